// Feeds arbitrary bytes to the video effects reader and asks every query of
// what it reads. Whatever is read must write and read back to itself.

#include "video/AudioPieces.h"
#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kivrel::video;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const VideoEffects effects = VideoEffects::fromJson(QJsonDocument::fromJson(bytes).object());
    if (VideoEffects::fromJson(effects.toJson()) != effects)
        std::abort();
    const double duration = 60000;
    const TimeRanges played = effects.playedRanges(duration);
    for (qsizetype i = 0; i < played.size(); ++i) {
        if (!(played[i].first < played[i].second) || (i > 0 && !(played[i - 1].second < played[i].first)))
            std::abort();
    }
    effects.keptDuration(duration);
    effects.cameraAt(1000);
    effects.cameraEverShown();
    audioPieces(played, effects.sysAudio, effects.micAudio, audioTrackLayout(2, QStringLiteral("both")));
    const QSize canvas = VideoRenderer::canvasSize(QSize(1920, 1080), effects);
    if (canvas.width() < 16 || canvas.height() < 16 || canvas.width() % 2 || canvas.height() % 2)
        std::abort();
    cameraPipRect(QSizeF(canvas), effects.camera, 16.0 / 9);
    keysSampleSize(QSizeF(canvas), effects.keys);
    return 0;
}
