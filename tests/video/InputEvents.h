#pragma once

// Recorded input events for the renderer and export tests.

#include "record/InputStore.h"

namespace kivrel::test {

inline record::InputEvent mouseEvent(double time, const char* code, double x, double y)
{
    record::InputEvent event;
    event.time = time;
    event.code = QString::fromLatin1(code);
    event.x = x;
    event.y = y;
    event.button = 1;
    return event;
}

inline record::InputEvent keyEvent(double time, const char* code, int keyCode, const QString& name)
{
    record::InputEvent event;
    event.time = time;
    event.code = QString::fromLatin1(code);
    event.keyCode = keyCode;
    event.keyName = name;
    return event;
}

} // namespace kivrel::test
