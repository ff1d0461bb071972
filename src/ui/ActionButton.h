#pragma once

#include "ui/IconCache.h"
#include "ui/ShownTexts.h"
#include "ui/Theme.h"

#include <QToolButton>

namespace kivrel::ui {

// The shared push button of the studio windows: optional icon, text and
// drop-down chevron in one of four looks, painted from its own theme copy.
// The flags are set by the owner right after construction.
class ActionButton : public QToolButton, public ShownTexts {
public:
    enum Variant : qint32 {
        Ghost = 0, // no fill until hovered or pressed
        Soft = 1, // always filled
        Outline = 2, // filled and outlined
        Primary = 3, // brand-blue fill, white text
    };

    ActionButton(const QString& text, const IconRef& icon, Variant variant, const Theme& theme,
        QWidget* parent = nullptr);
    ~ActionButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The label, with the room the button leaves it beside its icon.
    QList<ShownText> shownTexts() const override;

    IconRef icon;
    Variant variant = Ghost;
    Theme theme;
    bool iconOnly = false; // icon only, 32 x 32
    bool dropDown = false; // chevron after the text, 20 px wider
    bool round = false; // corner radius half the smaller side instead of 10

    // Fill and text colour for the present state (see paintEvent).
    QColor fillColour() const;
    QColor textColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
};

} // namespace kivrel::ui
