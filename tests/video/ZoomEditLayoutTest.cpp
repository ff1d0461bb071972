// Zoom editing rules, audio pieces and frame layout.

#include "video/AudioPieces.h"
#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"
#include "video/ZoomSegmentEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace kivrel::video;
using Range = std::pair<double, double>;

TEST(ZoomEditTest, EvenClampAndRectangles)
{
    const double cases[][3] = { { 1285.5, 1920, 1286 }, { 1287.4, 1920, 1286 }, { -7, 100, 0 },
        { 500, 301, 300 }, { 500, -1, 500 }, { 1e300, -1, 4503599627370496.0 },
        { 1e30, 1e300, 4503599627370496.0 }, { std::nan(""), 100, 0 }, { -1e300, 100, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomSegmentEditor::evenClamp(c[0], c[1]), c[2]) << c[0] << " " << c[1];

    const struct {
        double level, cx, cy;
        ZoomSegment rect;
    } rects[] = {
        { 2, 960, 540, { 7, 8, 480, 270, 960, 540 } },
        { 10, 960, 540, { 7, 8, 720, 404, 480, 270 } },
        { 1, 960, 540, { 7, 8, 10, 6, 1900, 1068 } },
        { std::nan(""), 960, 540, { 7, 8, 10, 6, 1900, 1068 } },
        { 2, 0, 0, { 7, 8, 0, 0, 960, 540 } },
        { 2, 1920, 1080, { 7, 8, 960, 540, 960, 540 } },
    };
    for (const auto& c : rects) {
        ZoomSegment segment { 7, 8, 1, 1, 1, 1 };
        ZoomSegmentEditor::applyRect(segment, c.level, c.cx, c.cy, 1920, 1080);
        EXPECT_EQ(segment, c.rect) << c.level;
    }
    ZoomSegment tiny;
    ZoomSegmentEditor::applyRect(tiny, 2, 5, 5, 10, 10);
    EXPECT_EQ(tiny, (ZoomSegment { 0, 0, 0, 0, 16, 16 }));
    ZoomSegment same { 1, 2, 3, 4, 5, 6 };
    ZoomSegmentEditor::applyRect(same, 2, 5, 5, 0, 10);
    EXPECT_EQ(same, (ZoomSegment { 1, 2, 3, 4, 5, 6 }));

    EXPECT_EQ(ZoomSegmentEditor::levelOf({ 0, 0, 0, 0, 960, 540 }, 1920), 2);
    EXPECT_EQ(ZoomSegmentEditor::levelOf({}, 1920), 1);
}

TEST(ZoomEditTest, RangesOnTheGridInsideTheSpan)
{
    EXPECT_EQ(ZoomSegmentEditor::clampTapRange(5003, 1200, 0, 60000, 60000), Range(4400, 5600));
    EXPECT_EQ(ZoomSegmentEditor::clampTapRange(59900, 1200, 0, 60000, 60000), Range(58800, 60000));
    EXPECT_EQ(ZoomSegmentEditor::clampTapRange(1100, 1200, 1000, 1200, 60000), Range(1000, 1200));
    EXPECT_EQ(ZoomSegmentEditor::clampTapRange(100, 1200, 5000, 5000, 60000), Range(5000, 6200));
    EXPECT_EQ(ZoomSegmentEditor::clampAddRange(5003, 100, 0, 60000, 60000), Range(5000, 5300));
    EXPECT_EQ(ZoomSegmentEditor::clampDragRange(9000, 8996, 0, 60000, 60000, 300), Range(9000, 9300));
    EXPECT_EQ(ZoomSegmentEditor::clampDragRange(59950, 59990, 0, 60000, 60000, 300), Range(59700, 60000));
    EXPECT_EQ(ZoomSegmentEditor::clampDragRange(100, 5000, 0, 60000, 60000, 10), Range(100, 5000));

    EXPECT_EQ(cameraQuad(QRectF(0, 0, 100, 50), 25, 25, 1), QRectF(0, 0, 100, 50));
    EXPECT_EQ(cameraQuad(QRectF(0, 0, 100, 50), 25, 25, 0), QRectF(0, 0, 100, 50));
    EXPECT_EQ(cameraQuad(QRectF(0, 0, 100, 50), 25, 25, 2), QRectF(0, -25, 200, 100));
}

TEST(AudioTest, LayoutSelectionAndPieces)
{
    const struct {
        int count;
        const char* tag;
        AudioTrackLayout layout;
    } layouts[] = { { 2, "mic", { 0, 1 } }, { 1, "mic", { -1, 0 } }, { 1, "Mic", { 0, -1 } },
        { 1, "", { 0, -1 } }, { 0, "both", { -1, -1 } }, { -3, "sys", { -1, -1 } } };
    for (const auto& c : layouts)
        EXPECT_EQ(audioTrackLayout(c.count, QString::fromUtf8(c.tag)), c.layout) << c.count << c.tag;

    bool none = true;
    EXPECT_EQ(selectAudioTracks({ 0, 1 }, true, true, &none), (QList<int> { 0, 1 }));
    EXPECT_FALSE(none);
    EXPECT_EQ(selectAudioTracks({ -1, 0 }, true, false, &none), QList<int>());
    EXPECT_TRUE(none);
    EXPECT_EQ(selectAudioTracks({ -1, 0 }, true, true, nullptr), QList<int> { 0 });

    const AudioLane plain;
    AudioLane systemBlocks;
    systemBlocks.segments = { { 0, 4000, true }, { 4000, 10000, false } };
    AudioLane slivers;
    slivers.segments = { { 0.3, 5000, true }, { 5000, 9999.8, true }, { 5000, 20000, true } };
    AudioLane off;
    off.on = false;
    const struct {
        TimeRanges kept;
        const AudioLane& system;
        const AudioLane& mic;
        QList<AudioPiece> pieces;
    } cases[] = {
        { { { 0, 10000 } }, plain, plain, { { 0, 10000, { 0, 1 } } } },
        { { { 0, 10000 } }, systemBlocks, plain, { { 0, 4000, { 0, 1 } }, { 4000, 10000, { 1 } } } },
        { { { 0, 5000 }, { 5000, 9000 } }, plain, plain,
            { { 0, 5000, { 0, 1 } }, { 5000, 9000, { 0, 1 } } } },
        { { { 0, 10000 } }, slivers, plain, { { 0, 10000, { 0, 1 } } } },
        { { { 0, 1000 }, { 2000, 3000 } }, off, off, { { 0, 1000, {} }, { 2000, 3000, {} } } },
        { { { 3000, 3000 }, { 5000, 4000 } }, plain, plain, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(audioPieces(c.kept, c.system, c.mic, { 0, 1 }), c.pieces);
}

TEST(AudioTest, PiecesOfOverlappingBlocksFollowTheLanes)
{
    // Blocks that overlap, repeat bounds, run backwards or sit outside the
    // ranges: every piece carries what each lane says inside it, and
    // the pieces tile the kept ranges.
    std::mt19937 random(51);
    std::uniform_int_distribution<int> at(0, 200);
    for (int round = 0; round < 300; ++round) {
        AudioLane lanes[2];
        for (AudioLane& lane : lanes) {
            lane.on = round % 7 != 0;
            const int count = at(random) % 9;
            for (int i = 0; i < count; ++i)
                lane.segments.append({ at(random) * 50.0, at(random) * 50.0, at(random) % 3 != 0 });
        }
        TimeRanges kept;
        for (int i = 0; i < 3; ++i) {
            const double start = at(random) * 50.0 + 0.25 * (i % 2);
            kept.append({ start, start + at(random) * 20.0 });
        }
        const QList<AudioPiece> pieces = audioPieces(kept, lanes[0], lanes[1], { 0, 1 });
        double covered = 0;
        for (const AudioPiece& piece : pieces) {
            // Block bounds are multiples of 50; look between them.
            for (double t = piece.startMs + 1; t < piece.endMs; t += 25) {
                QList<int> tracks;
                if (lanes[0].isOnAt(t))
                    tracks.append(0);
                if (lanes[1].isOnAt(t))
                    tracks.append(1);
                EXPECT_EQ(piece.tracks, tracks) << round << " " << t;
            }
            covered += piece.endMs - piece.startMs;
        }
        double expected = 0;
        for (const auto& [start, end] : kept)
            expected += std::max(end - start, 0.0);
        EXPECT_NEAR(covered, expected, 1e-9) << round;
    }
}

TEST(FrameLayoutTest, CanvasVideoRectAndPlacement)
{
    VideoEffects plain;
    FrameLayout frame = VideoRenderer::layout(QSize(1920, 1080), plain);
    EXPECT_EQ(frame.canvasWidth, 1920);
    EXPECT_EQ(frame.canvasHeight, 1080);
    EXPECT_EQ(frame.videoRect, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(frame.radius, 0);
    EXPECT_EQ(frame.shadow, 0);
    EXPECT_FALSE(frame.hasBackground);

    VideoEffects square;
    square.bg.type = kivrel::edit::BackgroundType::Color;
    square.bg.padding = 40;
    square.bg.aspectRatio = QStringLiteral("1:1");
    frame = VideoRenderer::layout(QSize(1920, 1080), square);
    EXPECT_EQ(frame.canvasHeight, 1920);
    EXPECT_EQ(frame.videoRect, QRectF(60, 453.75, 1800, 1012.5));
    EXPECT_EQ(frame.radius, 27 * 1.5);
    EXPECT_EQ(frame.shadow, 15 * 4 * 1.5);
    EXPECT_EQ(VideoRenderer::canvasSize(QSize(1920, 1080), square), QSize(1920, 1920));
    square.bg.position = kivrel::edit::BackgroundPosition::TopLeft;
    EXPECT_EQ(VideoRenderer::layout(QSize(1920, 1080), square).videoRect.topLeft(), QPointF(0, 0));

    frame = VideoRenderer::layout(QSize(0, 0), plain);
    EXPECT_EQ(frame.canvasWidth, 1280);
    EXPECT_EQ(frame.canvasHeight, 720);
    EXPECT_EQ(VideoRenderer::canvasSize(QSize(1001, 563), plain), QSize(1000, 562));
    EXPECT_EQ(VideoRenderer::canvasSize(QSize(9, 9), plain), QSize(16, 16));
    EXPECT_DOUBLE_EQ(VideoRenderer::aspectOf(QSize(100, 0), plain.bg), 16.0 / 9.0);
    EXPECT_EQ(VideoRenderer::aspectOf(QSize(100, 50), plain.bg), 2);
    EXPECT_EQ(VideoRenderer::aspectOf(QSize(100, 50), square.bg), 1);

    EXPECT_EQ(placeAnchored(1000, 500, 100, 50, 1, 1), QPointF(894, 444));
    EXPECT_EQ(placeAnchored(1000, 500, 100, 50, std::nan(""), -3), QPointF(450, 6));
    EXPECT_EQ(placeAnchored(1000, 500, 995, 50, 1, 0), QPointF(2.5, 6));
    EXPECT_EQ(placeAnchored(1000, 500, 1200, 50, 1, 0), QPointF(0, 6));
    const double fractions[][2] = { { 0, 0 }, { 0.25, 0.75 }, { 1, 1 } };
    for (const auto& f : fractions) {
        const QPointF at = placeAnchored(1000, 500, 100, 50, f[0], f[1]);
        const QPointF back = anchoredFraction(1000, 500, 100, 50, at.x(), at.y());
        EXPECT_NEAR(back.x(), f[0], 1e-12);
        EXPECT_NEAR(back.y(), f[1], 1e-12);
    }
    EXPECT_EQ(anchoredFraction(1000, 500, 995, 50, 0, -100), QPointF(0.5, 0));

    CameraEffects camera;
    camera.size = 2;
    EXPECT_EQ(cameraPipRect(QSizeF(1000, 500), camera, 16.0 / 9).size(), QSizeF(450, 450));
    camera.size = 0.8;
    camera.shape = QStringLiteral("rect");
    EXPECT_EQ(cameraPipRect(QSizeF(1000, 500), camera, 16.0 / 9).size(), QSizeF(400, 225));
    EXPECT_EQ(cameraPipRect(QSizeF(1000, 500), camera, 16.0 / 9).topLeft(), QPointF(594, 6));

    const KeyEffects keys;
    const QSizeF sample = keysSampleSize(QSizeF(1280, 720), keys);
    EXPECT_NEAR(sample.width(), 5.73 * 720 / 34, 1e-9);
    EXPECT_NEAR(sample.height(), 2.2 * 720 / 34, 1e-9);
    EXPECT_NEAR(keysSampleSize(QSizeF(500, 300), keys).height(), 2.2 * 12, 1e-9);
}
