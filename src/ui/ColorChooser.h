#pragma once

#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QFrame>
#include <QString>

#include <functional>

namespace kivrel::ui {

// What the dialog layer needs of a colour chooser to put one in a card.
// The chooser itself (the colour board with the saved colours) lives above
// this layer; the application hands its factory over at start.
// Colours travel as "#RRGGBB", or "#AARRGGBB" when not opaque. Its card
// hands it a new theme (setTheme) while it is open.
class ColorChooser : public QFrame, public ThemeTarget {
    Q_OBJECT
public:
    using QFrame::QFrame;

    // `asOld`: the colour is also the one the chooser started from.
    virtual void setColor(const QString& text, bool asOld) = 0;
    virtual void setEyedropperVisible(bool visible) = 0;
    virtual QString colorHex() const = 0;

Q_SIGNALS:
    void eyedropperRequested();
    // The user is changing the colour (dragging, typing): a preview.
    void colorChanged(const QString& hex);
    // The user settled on a colour.
    void colorCommitted(const QString& hex);
    void closeRequested();
};

using ColorChooserFactory = std::function<ColorChooser*()>;

// The chooser pickColor embeds; without one pickColor shows nothing and
// reports no colour.
void setColorChooserFactory(ColorChooserFactory factory);
ColorChooser* createColorChooser();

} // namespace kivrel::ui
