#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace kivrel::ui {

// A text a widget paints itself: the font it is drawn in, the width it is
// given there and where that room starts (widget x; negative: centred in
// the widget). `part` names where it is (a row's id, "header", ...).
struct ShownText {
    QString text;
    QFont font;
    double room = 0;
    QString part;
    double left = -1;
};

// Widgets that paint their own texts list them here, so that whoever checks
// a window for texts cut off or elided finds them as it finds a QLabel's.
class ShownTexts {
public:
    virtual ~ShownTexts() = default;
    virtual QList<ShownText> shownTexts() const = 0;
};

} // namespace kivrel::ui
