#include "record/InputBuild.h"

#include "platform/FrameSource.h"
#include "platform/InputMonitor.h"
#include "platform/ScreenRecorder.h"

#include <cmath>
#include <limits>

namespace kivrel::record {

namespace {

qint32 roundToInt(double value)
{
    if (!(value > std::numeric_limits<qint32>::min()))
        return std::isnan(value) ? 0 : std::numeric_limits<qint32>::min();
    if (value >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::round(value));
}

} // namespace

InputStore buildInputStore(const QList<platform::InputEventRecord>& records,
    const platform::RecordResult& result, const platform::DisplayInfo& display,
    const InputBuildOptions& options)
{
    using Record = platform::InputEventRecord;
    InputStore store;
    const double scale = result.scale > 0 ? result.scale : display.devicePixelRatio;
    const QRect& geometry = display.geometry;
    store.rx = roundToInt((options.region.left() - geometry.left()) * scale);
    store.ry = roundToInt((options.region.top() - geometry.top()) * scale);
    store.rw = result.size.width();
    store.rh = result.size.height();

    for (const Record& record : records) {
        const double t = alignEventTime(record.hostMs, result.firstFrameHostMs, result.pauses);
        if (t < 0)
            continue;
        InputEvent event;
        event.time = t;
        switch (record.kind) {
        case Record::Move:
        case Record::Press:
        case Record::Release:
            if (!options.clickEffect)
                continue;
            event.code = record.kind == Record::Move ? QStringLiteral("m")
                : record.kind == Record::Press       ? QStringLiteral("cd")
                                                     : QStringLiteral("cu");
            event.x = (record.pos.x() - geometry.left()) * scale;
            event.y = (record.pos.y() - geometry.top()) * scale;
            if (record.kind != Record::Move)
                event.button = record.button;
            store.mouse.append(event);
            break;
        case Record::KeyDown:
        case Record::KeyUp:
            if (!options.keyCaptions)
                continue;
            event.code = record.kind == Record::KeyDown ? QStringLiteral("kd") : QStringLiteral("ku");
            event.keyCode = record.keyCode;
            event.keyName = record.keyLabel;
            store.keys.append(event);
            break;
        default: // scrolls
            break;
        }
    }
    store.valid = !store.mouse.isEmpty() || !store.keys.isEmpty();
    if (result.hasSystemAudio && result.hasMicrophone)
        store.au = QStringLiteral("both");
    else if (result.hasSystemAudio)
        store.au = QStringLiteral("sys");
    else if (result.hasMicrophone)
        store.au = QStringLiteral("mic");
    return store;
}

} // namespace kivrel::record
