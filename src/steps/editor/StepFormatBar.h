#pragma once

#include "ui/Theme.h"

#include <QColor>
#include <QToolButton>
#include <QWidget>

namespace kivrel::ui {

class ActionButton;

// The colour buttons of the description's format bar: a glyph ("A" for the
// text, a highlighter for the background) over a bar in the colour at the
// cursor.
class FmtColorButton : public QToolButton {
public:
    FmtColorButton(QWidget* parent, int kind, const Theme& theme);
    ~FmtColorButton() override;

    int kind = 0; // 0 text colour, 1 background colour
    Theme theme;
    QColor colour; // invalid until first set

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The row of format buttons over the step description: bold, italic,
// strike-through, the two lists, link, the two colours and clear. The
// window wires the buttons and sets their states from the cursor.
class StepFormatBar : public QWidget {
    Q_OBJECT

public:
    StepFormatBar(const Theme& theme, QWidget* parent);
    ~StepFormatBar() override;

    void setTheme(const Theme& theme);

    ActionButton* bold = nullptr;
    ActionButton* italic = nullptr;
    ActionButton* strike = nullptr;
    ActionButton* bullets = nullptr;
    ActionButton* numbers = nullptr;
    ActionButton* link = nullptr;
    FmtColorButton* textColour = nullptr;
    FmtColorButton* background = nullptr;
    ActionButton* clear = nullptr;
};

} // namespace kivrel::ui
