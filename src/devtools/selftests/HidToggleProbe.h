#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMouseEvent;

namespace kivrel::hidtoggle {

// "P:<class>(btn=<b> btns=<bs> pos=<x>,<y> src=<s> mod=<m>)" for a press,
// "R:…" for a release: the watched object's class name, the event's button,
// held buttons, position (shortest form), source and keyboard modifiers as
// decimal numbers.
QString mouseEventLine(const QMouseEvent& event, const QObject& watched);

// Collects one line per mouse press and release that any object of the
// process is given, while installed on the application; lets every event
// pass.
class Counter : public QObject {
public:
    QStringList lines;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kivrel::hidtoggle
