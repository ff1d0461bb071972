// The video effects value, its queries and its JSON object.

#include "video/VideoEffects.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace kivrel::video;

namespace {

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(VideoEffectsTest, DefaultJsonObject)
{
    const QJsonObject json = VideoEffects().toJson();
    EXPECT_EQ(json.size(), 11);
    const QJsonObject expected = parse(R"({
        "trimStartMs": 0, "trimEndMs": -1, "segments": [],
        "zoom": {"enabled": false, "level": 0.67, "focusMs": 1200, "smoothness": 0.6, "segments": []},
        "camera": {"show": false, "mirror": true, "size": 0.4, "fx": 1, "fy": 0, "shape": "circle",
                   "radius": 0.22, "shadow": 0.08},
        "cameraSegments": [],
        "sysAudio": {"on": true, "segments": []},
        "micAudio": {"on": true, "segments": []},
        "keys": {"show": false, "size": 22, "style": "fill", "color": "#FFFFFF", "opacity": 0.9,
                 "fx": 0.5, "fy": 1},
        "cursor": {"show": true, "size": 16, "preset": "default", "smooth": true, "bounce": true,
                   "motionBlur": true, "color": "", "edgeBlur": 0.4, "bounceSpeedMs": 350,
                   "idleHide": true, "trail": false, "click": true, "rippleScale": 1, "rippleWidth": 1.5,
                   "rippleColor": "#007DFF", "rippleOpacity": 0.7}})");
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(json.value(it.key()), it.value()) << qPrintable(it.key());
    EXPECT_EQ(json.value(QStringLiteral("bg")).toObject(), kivrel::edit::BackgroundSettings().toJson());
    EXPECT_EQ(VideoEffects::fromJson(QJsonObject()), VideoEffects());
}

TEST(VideoEffectsTest, ReadsWhatItCanAndDefaultsTheRest)
{
    const VideoEffects v = VideoEffects::fromJson(parse(R"({
        "trimStartMs": "5", "trimEndMs": null,
        "segments": [[0, 1000], [1, 2, 3], 7, [3000, "x"]],
        "cursor": {"trail": 1, "size": "20", "preset": "mac", "click": false},
        "keys": [1, 2],
        "zoom": {"level": 0.5, "segments": [[1, 2, 3, 4, 5, 6], [1, 2, 3], [9, 8, 7, 6, 5, 4]]},
        "cameraSegments": [4, {"startMs": 10, "endMs": 20, "show": true, "size": 0.7}],
        "sysAudio": {"on": false, "segments": [[0, 1000, false], [1000, 2000, 0], [0, 1000], [5, 6, 0.5]]},
        "micAudio": "loud"})"));
    EXPECT_EQ(v.trimStartMs, 0);
    EXPECT_EQ(v.trimEndMs, -1);
    EXPECT_EQ(v.segments, (TimeRanges { { 0, 1000 }, { 3000, 0 } }));
    EXPECT_FALSE(v.cursor.trail);
    EXPECT_EQ(v.cursor.size, 16);
    EXPECT_EQ(v.cursor.preset, QStringLiteral("mac"));
    EXPECT_FALSE(v.cursor.click);
    EXPECT_EQ(v.keys, KeyEffects());
    EXPECT_EQ(v.zoom.level, 0.5);
    EXPECT_EQ(v.zoom.segments, (QList<ZoomSegment> { { 1, 2, 3, 4, 5, 6 }, { 9, 8, 7, 6, 5, 4 } }));
    ASSERT_EQ(v.cameraSegments.size(), 2);
    EXPECT_EQ(v.cameraSegments[0], CameraSegment());
    EXPECT_EQ(v.cameraSegments[1].startMs, 10);
    EXPECT_TRUE(v.cameraSegments[1].camera.show);
    EXPECT_EQ(v.cameraSegments[1].camera.size, 0.7);
    EXPECT_FALSE(v.sysAudio.on);
    EXPECT_EQ(v.sysAudio.segments,
        (QList<AudioLaneSegment> { { 0, 1000, true }, { 1000, 2000, false }, { 5, 6, true } }));
    EXPECT_EQ(v.micAudio, AudioLane());

    // Numbers that are not finite read as their defaults.
    const double inf = std::numeric_limits<double>::infinity();
    QJsonObject cursor { { QStringLiteral("size"), inf } };
    QJsonObject odd { { QStringLiteral("trimEndMs"), -inf }, { QStringLiteral("cursor"), cursor },
        { QStringLiteral("segments"), QJsonArray { QJsonArray { std::nan(""), 100 } } } };
    const VideoEffects read = VideoEffects::fromJson(odd);
    EXPECT_EQ(read.trimEndMs, -1);
    EXPECT_EQ(read.cursor.size, 16);
    EXPECT_EQ(read.segments, (TimeRanges { { 0, 100 } }));
}

TEST(VideoEffectsTest, KeptRangesFromTrimOrSegments)
{
    const struct {
        double trimStart, trimEnd;
        TimeRanges segments;
        TimeRanges kept;
    } cases[] = {
        { 2000, -1, {}, { { 2000, 10000 } } },
        { 12000, 5000, {}, { { 10000, 10000 } } },
        { -5, 20000, {}, { { 0, 10000 } } },
        { 3000, 1000, {}, { { 3000, 3000 } } },
        { 0, -1, { { 0, 500 }, { 800, 20000 } }, { { 0, 500 }, { 800, 20000 } } },
    };
    for (const auto& c : cases) {
        VideoEffects v;
        v.trimStartMs = c.trimStart;
        v.trimEndMs = c.trimEnd;
        v.segments = c.segments;
        EXPECT_EQ(v.keptRanges(10000), c.kept);
    }
    VideoEffects overlapping;
    overlapping.segments = { { 5000, 9000 }, { 0, 6000 }, { 9500, 20000 } };
    EXPECT_EQ(overlapping.keptDuration(10000), 20500);
    EXPECT_EQ(overlapping.playedRanges(10000), (TimeRanges { { 0, 9000 }, { 9500, 10000 } }));
}

TEST(VideoEffectsTest, CameraAndLanesByTime)
{
    VideoEffects v;
    CameraEffects first;
    first.show = true;
    first.size = 0.3;
    CameraEffects second;
    second.show = true;
    second.size = 0.5;
    v.cameraSegments = { { 0, 1000, first }, { 1000, 2000, second } };
    EXPECT_FALSE(v.cameraAt(500).show); // master switch off
    EXPECT_EQ(v.cameraAt(500).size, 0.3);
    EXPECT_FALSE(v.cameraEverShown());
    v.camera.show = true;
    const struct {
        double t;
        double size;
    } cases[] = { { 500, 0.3 }, { 1000, 0.5 }, { 2000, 0.5 }, { 2500, 0.4 } };
    for (const auto& c : cases)
        EXPECT_EQ(v.cameraAt(c.t).size, c.size) << c.t;
    EXPECT_TRUE(v.cameraEverShown());
    v.cameraSegments[0].camera.show = v.cameraSegments[1].camera.show = false;
    EXPECT_FALSE(v.cameraEverShown());
    v.cameraSegments.clear();
    EXPECT_TRUE(v.cameraEverShown());

    AudioLane lane;
    lane.segments = { { 0, 1000, false }, { 1000, 2000, true } };
    EXPECT_FALSE(lane.isOnAt(500));
    EXPECT_TRUE(lane.isOnAt(1000));
    EXPECT_TRUE(lane.isOnAt(5000));
    EXPECT_TRUE(lane.hasMutedSegment());
    lane.on = false;
    EXPECT_FALSE(lane.isOnAt(1500));
    lane.segments = { { 0, 1000, true } };
    EXPECT_FALSE(lane.isOnAt(5000));
    EXPECT_FALSE(lane.hasMutedSegment());
}

TEST(VideoEffectsTest, JsonRoundTripOfRandomValues)
{
    std::mt19937_64 random(51);
    std::uniform_real_distribution<double> number(-1e6, 1e6);
    std::bernoulli_distribution flip;
    for (int round = 0; round < 200; ++round) {
        VideoEffects v;
        v.trimStartMs = number(random);
        v.trimEndMs = number(random);
        for (int i = 0; i < 3; ++i)
            v.segments.append({ number(random), number(random) });
        v.bg.padding = 12;
        v.cursor.show = flip(random);
        v.cursor.size = number(random);
        v.cursor.color = QStringLiteral("#123456");
        v.cursor.rippleOpacity = number(random);
        v.keys.fy = number(random);
        v.keys.style = QStringLiteral("stroke");
        v.zoom.enabled = flip(random);
        v.zoom.smoothness = number(random);
        v.zoom.segments.append({ number(random), number(random), number(random), number(random),
            number(random), number(random) });
        v.camera.mirror = flip(random);
        v.camera.shadow = number(random);
        CameraEffects c;
        c.shape = QStringLiteral("rect");
        c.fx = number(random);
        v.cameraSegments.append({ number(random), number(random), c });
        v.sysAudio.on = flip(random);
        v.micAudio.segments.append({ number(random), number(random), flip(random) });
        const QJsonObject json = v.toJson();
        const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
        EXPECT_EQ(VideoEffects::fromJson(QJsonDocument::fromJson(text).object()), v) << text.constData();
    }
}
