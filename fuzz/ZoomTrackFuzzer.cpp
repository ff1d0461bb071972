// Builds a zoom track from arbitrary bytes: the first 16 bytes choose the
// video size, the span and the step, the rest is read as the recorded input
// files. Every sample must be an even crop of at least 16 pixels inside the
// frame.

#include "record/InputStore.h"
#include "video/AutoZoom.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kivrel::video;
    if (size < 16)
        return 0;
    uint16_t header[8];
    std::memcpy(header, data, sizeof(header));
    const double width = 16 + 2 * (header[0] % 2000);
    const double height = 16 + 2 * (header[1] % 1200);
    const double spanStart = double(int16_t(header[2])) * 10;
    const double spanEnd = spanStart + header[3] * 2.0;
    const double step = header[4] % 200;
    const double smoothness = header[5] / 32768.0 - 0.5;
    const QByteArray rest(reinterpret_cast<const char*>(data + 16), static_cast<qsizetype>(size - 16));
    const qsizetype split = static_cast<qsizetype>(header[6] % (rest.size() + 1));
    kivrel::record::InputStore input = kivrel::record::parseInputStore(rest.left(split), rest.mid(split));
    if (header[7] & 1)
        sortEventsByTime(input);

    AutoZoomOptions options { true, header[7] / 65536.0 + 0.2, 1200, 300, spanStart, spanEnd, width, height };
    QList<ZoomSegment> segments = AutoZoom::detect(input, options);
    for (const auto& event : input.mouse) {
        if (segments.size() > 64)
            break;
        segments.append({ event.time, event.time + event.x, event.y, event.x, event.y * 3, event.x * 2 });
    }
    const ZoomTrack track = AutoZoom::buildTrack(segments, &input, width, height, spanStart, spanEnd,
        AutoZoom::kInMs, AutoZoom::kOutMs, smoothness, step);
    for (qsizetype i = 0; i < track.times.size(); ++i) {
        const double x = track.xs[i], y = track.ys[i], w = track.widths[i], h = track.heights[i];
        if (w < 16 || h < 16 || std::fmod(w, 2) != 0 || std::fmod(h, 2) != 0 || std::fmod(x, 2) != 0
            || std::fmod(y, 2) != 0 || x < 0 || y < 0 || x + w > width || y + h > height)
            std::abort();
    }
    track.rectAt(spanStart + 500, width, height);
    return 0;
}
