#include "video/VideoEffects.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace kivrel::video {

namespace {

double readNumber(const QJsonValue& value, double fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    return std::isfinite(number) ? number : fallback;
}

void readNumber(const QJsonObject& obj, const char* key, double& field)
{
    field = readNumber(obj.value(QLatin1String(key)), field);
}

void readBool(const QJsonObject& obj, const char* key, bool& field)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    if (value.isBool())
        field = value.toBool();
}

void readString(const QJsonObject& obj, const char* key, QString& field)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    if (value.isString())
        field = value.toString();
}

QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray array;
    for (const double value : values)
        array.append(value);
    return array;
}

QJsonObject cameraToJson(const CameraEffects& camera)
{
    return QJsonObject {
        { QStringLiteral("show"), camera.show },
        { QStringLiteral("mirror"), camera.mirror },
        { QStringLiteral("size"), camera.size },
        { QStringLiteral("fx"), camera.fx },
        { QStringLiteral("fy"), camera.fy },
        { QStringLiteral("shape"), camera.shape },
        { QStringLiteral("radius"), camera.radius },
        { QStringLiteral("shadow"), camera.shadow },
    };
}

CameraEffects cameraFromJson(const QJsonObject& obj)
{
    CameraEffects camera;
    readBool(obj, "show", camera.show);
    readBool(obj, "mirror", camera.mirror);
    readNumber(obj, "size", camera.size);
    readNumber(obj, "fx", camera.fx);
    readNumber(obj, "fy", camera.fy);
    readString(obj, "shape", camera.shape);
    readNumber(obj, "radius", camera.radius);
    readNumber(obj, "shadow", camera.shadow);
    return camera;
}

QJsonObject laneToJson(const AudioLane& lane)
{
    QJsonArray blocks;
    for (const auto& block : lane.segments)
        blocks.append(QJsonArray { block.start, block.end, block.on ? 1 : 0 });
    return QJsonObject { { QStringLiteral("on"), lane.on }, { QStringLiteral("segments"), blocks } };
}

AudioLane laneFromJson(const QJsonObject& obj)
{
    AudioLane lane;
    readBool(obj, "on", lane.on);
    for (const QJsonValue& element : obj.value(QLatin1String("segments")).toArray()) {
        const QJsonArray block = element.toArray();
        if (!element.isArray() || block.size() != 3)
            continue;
        // The third element is an integer; anything but 0 (a bool, a
        // fraction, a string) reads as on.
        const QJsonValue on = block.at(2);
        const bool isZero = on.isDouble() && on.toDouble() == 0;
        lane.segments.append({ readNumber(block.at(0), 0), readNumber(block.at(1), 0), !isZero });
    }
    return lane;
}

// The first entry with start <= t < end; the last entry also matches at its
// end. -1 when none.
template <typename List, typename Start, typename End>
qsizetype entryAt(const List& list, double timeMs, Start startOf, End endOf)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const double start = startOf(list[i]);
        const double end = endOf(list[i]);
        const bool last = i + 1 == list.size();
        if (start <= timeMs && (timeMs < end || (last && timeMs <= end)))
            return i;
    }
    return -1;
}

} // namespace

bool AudioLane::isOnAt(double timeMs) const
{
    if (!on)
        return false;
    const qsizetype index = entryAt(
        segments, timeMs, [](const AudioLaneSegment& s) { return s.start; },
        [](const AudioLaneSegment& s) { return s.end; });
    return index < 0 || segments[index].on;
}

bool AudioLane::hasMutedSegment() const
{
    for (const auto& block : segments) {
        if (!block.on)
            return true;
    }
    return false;
}

QJsonObject VideoEffects::toJson() const
{
    QJsonArray kept;
    for (const auto& [start, end] : segments)
        kept.append(numbers({ start, end }));

    const QJsonObject cursorObj {
        { QStringLiteral("show"), cursor.show },
        { QStringLiteral("size"), cursor.size },
        { QStringLiteral("preset"), cursor.preset },
        { QStringLiteral("smooth"), cursor.smooth },
        { QStringLiteral("bounce"), cursor.bounce },
        { QStringLiteral("motionBlur"), cursor.motionBlur },
        { QStringLiteral("color"), cursor.color },
        { QStringLiteral("edgeBlur"), cursor.edgeBlur },
        { QStringLiteral("bounceSpeedMs"), cursor.bounceSpeedMs },
        { QStringLiteral("idleHide"), cursor.idleHide },
        { QStringLiteral("trail"), cursor.trail },
        { QStringLiteral("click"), cursor.click },
        { QStringLiteral("rippleScale"), cursor.rippleScale },
        { QStringLiteral("rippleWidth"), cursor.rippleWidth },
        { QStringLiteral("rippleColor"), cursor.rippleColor },
        { QStringLiteral("rippleOpacity"), cursor.rippleOpacity },
    };
    const QJsonObject keysObj {
        { QStringLiteral("show"), keys.show },
        { QStringLiteral("size"), keys.size },
        { QStringLiteral("style"), keys.style },
        { QStringLiteral("color"), keys.color },
        { QStringLiteral("opacity"), keys.opacity },
        { QStringLiteral("fx"), keys.fx },
        { QStringLiteral("fy"), keys.fy },
    };
    QJsonArray zoomSegments;
    for (const auto& s : zoom.segments)
        zoomSegments.append(numbers({ s.startMs, s.endMs, s.x, s.y, s.width, s.height }));
    const QJsonObject zoomObj {
        { QStringLiteral("enabled"), zoom.enabled },
        { QStringLiteral("level"), zoom.level },
        { QStringLiteral("focusMs"), zoom.focusMs },
        { QStringLiteral("smoothness"), zoom.smoothness },
        { QStringLiteral("segments"), zoomSegments },
    };
    QJsonArray cameraList;
    for (const auto& segment : cameraSegments) {
        QJsonObject obj = cameraToJson(segment.camera);
        obj.insert(QStringLiteral("startMs"), segment.startMs);
        obj.insert(QStringLiteral("endMs"), segment.endMs);
        cameraList.append(obj);
    }
    return QJsonObject {
        { QStringLiteral("trimStartMs"), trimStartMs },
        { QStringLiteral("trimEndMs"), trimEndMs },
        { QStringLiteral("segments"), kept },
        { QStringLiteral("bg"), bg.toJson() },
        { QStringLiteral("cursor"), cursorObj },
        { QStringLiteral("keys"), keysObj },
        { QStringLiteral("zoom"), zoomObj },
        { QStringLiteral("camera"), cameraToJson(camera) },
        { QStringLiteral("cameraSegments"), cameraList },
        { QStringLiteral("sysAudio"), laneToJson(sysAudio) },
        { QStringLiteral("micAudio"), laneToJson(micAudio) },
    };
}

VideoEffects VideoEffects::fromJson(const QJsonObject& obj)
{
    VideoEffects v;
    readNumber(obj, "trimStartMs", v.trimStartMs);
    readNumber(obj, "trimEndMs", v.trimEndMs);
    for (const QJsonValue& element : obj.value(QLatin1String("segments")).toArray()) {
        const QJsonArray pair = element.toArray();
        if (element.isArray() && pair.size() == 2)
            v.segments.append({ readNumber(pair.at(0), 0), readNumber(pair.at(1), 0) });
    }
    if (obj.value(QLatin1String("bg")).isObject())
        v.bg = edit::BackgroundSettings::fromJson(obj.value(QLatin1String("bg")).toObject());

    const QJsonObject c = obj.value(QLatin1String("cursor")).toObject();
    readBool(c, "show", v.cursor.show);
    readNumber(c, "size", v.cursor.size);
    readString(c, "preset", v.cursor.preset);
    readBool(c, "smooth", v.cursor.smooth);
    readBool(c, "bounce", v.cursor.bounce);
    readBool(c, "motionBlur", v.cursor.motionBlur);
    readString(c, "color", v.cursor.color);
    readNumber(c, "edgeBlur", v.cursor.edgeBlur);
    readNumber(c, "bounceSpeedMs", v.cursor.bounceSpeedMs);
    readBool(c, "idleHide", v.cursor.idleHide);
    readBool(c, "trail", v.cursor.trail);
    readBool(c, "click", v.cursor.click);
    readNumber(c, "rippleScale", v.cursor.rippleScale);
    readNumber(c, "rippleWidth", v.cursor.rippleWidth);
    readString(c, "rippleColor", v.cursor.rippleColor);
    readNumber(c, "rippleOpacity", v.cursor.rippleOpacity);

    const QJsonObject k = obj.value(QLatin1String("keys")).toObject();
    readBool(k, "show", v.keys.show);
    readNumber(k, "size", v.keys.size);
    readString(k, "style", v.keys.style);
    readString(k, "color", v.keys.color);
    readNumber(k, "opacity", v.keys.opacity);
    readNumber(k, "fx", v.keys.fx);
    readNumber(k, "fy", v.keys.fy);

    const QJsonObject z = obj.value(QLatin1String("zoom")).toObject();
    readBool(z, "enabled", v.zoom.enabled);
    readNumber(z, "level", v.zoom.level);
    readNumber(z, "focusMs", v.zoom.focusMs);
    readNumber(z, "smoothness", v.zoom.smoothness);
    for (const QJsonValue& element : z.value(QLatin1String("segments")).toArray()) {
        const QJsonArray a = element.toArray();
        if (!element.isArray() || a.size() != 6)
            continue;
        v.zoom.segments.append({ readNumber(a.at(0), 0), readNumber(a.at(1), 0), readNumber(a.at(2), 0),
            readNumber(a.at(3), 0), readNumber(a.at(4), 0), readNumber(a.at(5), 0) });
    }

    v.camera = cameraFromJson(obj.value(QLatin1String("camera")).toObject());
    for (const QJsonValue& element : obj.value(QLatin1String("cameraSegments")).toArray()) {
        const QJsonObject s = element.toObject();
        CameraSegment segment;
        readNumber(s, "startMs", segment.startMs);
        readNumber(s, "endMs", segment.endMs);
        segment.camera = cameraFromJson(s);
        v.cameraSegments.append(segment);
    }
    v.sysAudio = laneFromJson(obj.value(QLatin1String("sysAudio")).toObject());
    v.micAudio = laneFromJson(obj.value(QLatin1String("micAudio")).toObject());
    return v;
}

TimeRanges VideoEffects::keptRanges(double durationMs) const
{
    if (!segments.isEmpty())
        return segments;
    const double start = trimStartMs < 0 ? 0.0 : std::min(trimStartMs, durationMs);
    double end = durationMs;
    if (trimEndMs >= 0)
        end = start > trimEndMs ? start : std::min(trimEndMs, durationMs);
    return { { start, end } };
}

double VideoEffects::keptDuration(double durationMs) const
{
    double sum = 0;
    for (const auto& [start, end] : keptRanges(durationMs))
        sum += end - start;
    return sum;
}

TimeRanges VideoEffects::playedRanges(double durationMs) const
{
    return normalizedRanges(keptRanges(durationMs), durationMs);
}

CameraEffects VideoEffects::cameraAt(double timeMs) const
{
    const qsizetype index = entryAt(
        cameraSegments, timeMs, [](const CameraSegment& s) { return s.startMs; },
        [](const CameraSegment& s) { return s.endMs; });
    if (index < 0)
        return camera;
    CameraEffects result = cameraSegments[index].camera;
    if (!camera.show)
        result.show = false;
    return result;
}

bool VideoEffects::cameraEverShown() const
{
    if (!camera.show)
        return false;
    if (cameraSegments.isEmpty())
        return true;
    for (const auto& segment : cameraSegments) {
        if (segment.camera.show)
            return true;
    }
    return false;
}

} // namespace kivrel::video
