#include "video/window/EditorState.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace kivrel::video {

namespace {

double& startOf(CameraSegment& block)
{
    return block.startMs;
}
double& endOf(CameraSegment& block)
{
    return block.endMs;
}
double& startOf(AudioLaneSegment& block)
{
    return block.start;
}
double& endOf(AudioLaneSegment& block)
{
    return block.end;
}

template <typename Block> QList<Block> normalized(QList<Block> blocks, double durationMs)
{
    constexpr double kMinBlockMs = 1;
    const auto clamp = [durationMs](double ms) {
        if (!std::isfinite(ms))
            return 0.0;
        return std::clamp(ms, 0.0, std::max(durationMs, 0.0));
    };
    // A value that is no number reads as 0, before sorting: NaN has no order.
    for (Block& block : blocks) {
        if (!std::isfinite(startOf(block)))
            startOf(block) = 0;
        if (!std::isfinite(endOf(block)))
            endOf(block) = 0;
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](Block a, Block b) { return startOf(a) < startOf(b); });
    QList<Block> kept;
    for (Block block : blocks) {
        startOf(block) = clamp(startOf(block));
        endOf(block) = clamp(endOf(block));
        if (endOf(block) - startOf(block) >= kMinBlockMs)
            kept.append(block);
    }
    if (!(durationMs > 0) || kept.isEmpty())
        return {};
    startOf(kept.first()) = 0;
    for (qsizetype i = 1; i < kept.size(); ++i) {
        startOf(kept[i]) = endOf(kept[i - 1]);
        if (endOf(kept[i]) - startOf(kept[i]) < kMinBlockMs)
            endOf(kept[i]) = startOf(kept[i]);
    }
    kept.removeIf([](Block block) { return endOf(block) - startOf(block) < kMinBlockMs; });
    if (kept.isEmpty())
        return {};
    endOf(kept.last()) = durationMs;
    return kept;
}

} // namespace

QList<CameraSegment> normalizedBlocks(QList<CameraSegment> blocks, double durationMs)
{
    return normalized(std::move(blocks), durationMs);
}

QList<AudioLaneSegment> normalizedBlocks(QList<AudioLaneSegment> blocks, double durationMs)
{
    return normalized(std::move(blocks), durationMs);
}

QByteArray stateFileBytes(
    const VideoEffects& effects, const TimeRanges& kept, double durationMs, const QString& photoPath)
{
    VideoEffects copy = effects;
    copy.segments = kept;
    QJsonObject object = copy.toJson();
    object.insert(QStringLiteral("durationMs"), durationMs);
    if (!photoPath.isEmpty())
        object.insert(QStringLiteral("bgPhotoPath"), photoPath);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

StateFile readStateFile(const QByteArray& bytes, double durationMs, double maxDurationSlackMs)
{
    StateFile state;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return state;
    const QJsonObject object = document.object();
    const QJsonValue written = object.value(QStringLiteral("durationMs"));
    const double writtenMs = written.isDouble() ? written.toDouble() : -1;
    if (!std::isfinite(writtenMs) || std::abs(writtenMs - durationMs) > maxDurationSlackMs)
        return state;
    state.effects = VideoEffects::fromJson(object);
    state.effects.cameraSegments = normalizedBlocks(state.effects.cameraSegments, durationMs);
    state.effects.sysAudio.segments = normalizedBlocks(state.effects.sysAudio.segments, durationMs);
    state.effects.micAudio.segments = normalizedBlocks(state.effects.micAudio.segments, durationMs);
    // Ranges are taken as playback plays them: a file made elsewhere may
    // hold them out of order or overlapping, and played as written the
    // overlap would be kept twice.
    state.kept = normalizedRanges(state.effects.segments, durationMs);
    state.kept.removeIf([](const std::pair<double, double>& range) {
        return range.second - range.first < VideoSegments::kMinRangeMs;
    });
    const QJsonValue photoPath = object.value(QStringLiteral("bgPhotoPath"));
    if (photoPath.isString())
        state.photoPath = photoPath.toString();
    state.ok = true;
    return state;
}

VideoEffects recordingIndependent(VideoEffects effects)
{
    effects.zoom.segments.clear();
    effects.trimStartMs = 0;
    effects.trimEndMs = -1;
    effects.segments.clear();
    effects.cameraSegments.clear();
    effects.sysAudio = AudioLane {};
    effects.micAudio = AudioLane {};
    return effects;
}

} // namespace kivrel::video
