// Screenshots of the timeline and the preview canvas in both themes, with
// track lanes, selections and an overlay frame, kept for a person to look
// at (build/screenshots/video-editor).

#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include "record/InputStore.h"
#include "support/TestEnv.h"
#include "ui/DialogTestSupport.h"
#include "video/AutoZoom.h"
#include "video/VideoEffects.h"
#include "video/VideoScene.h"

#include <QDir>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

QString shotsDir()
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/video-editor");
    QDir().mkpath(dir);
    return dir;
}

// A desktop-like frame: a window with a title bar and lines of text.
QImage desktopFrame(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x3B, 0x6E, 0xB4));
    sky.setColorAt(1, QColor(0x1D, 0x2E, 0x4F));
    painter.fillRect(image.rect(), sky);
    const QRect window(size.width() / 8, size.height() / 8, size.width() * 3 / 4, size.height() * 3 / 4);
    painter.fillRect(window, QColor(0xFA, 0xFA, 0xFB));
    painter.fillRect(QRect(window.topLeft(), QSize(window.width(), 48)), QColor(0xE4, 0xE6, 0xEA));
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(0x22, 0x24, 0x28));
    for (int y = window.top() + 100, n = 1; y < window.bottom() - 20; y += 40, ++n)
        painter.drawText(
            window.left() + 40, y, QStringLiteral("%1. The quick brown fox jumps over the lazy dog").arg(n));
    return image;
}

class VideoEditorShots : public test::DesktopTest { };

TEST_F(VideoEditorShots, TimelineAndCanvasInBothThemes)
{
    const QSize videoSize(1920, 1080);
    video::VideoSegments segments;
    segments.ranges = { { 0, 14000 }, { 17000, 26000 }, { 29500, 41000 } };
    QList<video::ZoomSegment> zooms { { 2000, 6000, 480, 270, 960, 540 },
        { 19000, 23500, 640, 360, 1280, 720 }, { 33000, 36000, 1200, 100, 640, 360 } };
    record::InputStore input;
    input.valid = true;
    input.rw = videoSize.width();
    input.rh = videoSize.height();
    record::InputEvent key;
    key.time = 4000;
    key.code = QStringLiteral("kd");
    key.keyCode = 38;
    key.keyName = QStringLiteral("A");
    input.keys = { key };

    video::VideoEffects effects;
    effects.bg.type = edit::BackgroundType::Color;
    effects.bg.padding = 64;
    effects.bg.cornerRadius = 16;
    effects.camera.show = true;
    effects.camera.shape = QStringLiteral("rounded");
    effects.keys.show = true;
    effects.zoom.enabled = true;
    effects.zoom.segments = zooms;
    video::VideoScene scene;
    scene.videoSize = videoSize;
    scene.input = &input;
    scene.zoomTrack = video::AutoZoom::buildTrack(zooms, nullptr, videoSize.width(), videoSize.height(), 0,
        41000, video::AutoZoom::kInMs, video::AutoZoom::kOutMs, effects.zoom.smoothness,
        video::AutoZoom::kStepMs);
    QImage camera(640, 480, QImage::Format_RGB32);
    camera.fill(QColor(0x6A, 0x8C, 0xB8));

    for (const bool dark : { false, true }) {
        const ui::Theme theme = dark ? ui::Theme::darkTheme() : ui::Theme::light();
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");

        QWidget window;
        window.setWindowTitle(QStringLiteral("kivrel video editor shots"));
        // The editor window's own colour behind the timeline.
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, dark ? theme.sunkenSurface : theme.surface);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* canvas = new ui::VideoCanvas(&window);
        auto* timeline = new ui::VideoTimeline(&window);
        layout->addWidget(canvas, 1);
        layout->addWidget(timeline);
        canvas->setTheme(theme);
        canvas->bind(&effects, &scene);
        canvas->setFrame(desktopFrame(videoSize), 4500);
        canvas->setCamera(camera);
        canvas->setDragTarget(dark ? ui::VideoCanvas::Keys : ui::VideoCanvas::Camera);
        timeline->setTheme(theme);
        timeline->setDuration(41000);
        timeline->setSegments(&segments);
        timeline->setZoomSegments(&zooms);
        timeline->setVideoWidth(videoSize.width());
        timeline->setTrackLanes({ { "camera", QStringLiteral("摄像头"), QColor(0x2F, 0xB3, 0x6A), true,
                                      { { 0, 9000, true, "Camera" }, { 9000, 30000, false, "Hidden" },
                                          { 30000, 41000, true, "Camera" } } },
            { "sys", QStringLiteral("系统声音"), QColor(0xF5, 0x9E, 0x0B), true,
                { { 0, 20000, true, "System sound" }, { 20000, 41000, true, "System sound" } } },
            { "mic", QStringLiteral("麦克风"), QColor(0xE1, 0x4D, 0x6B), !dark,
                { { 0, 41000, true, "Microphone" } } } });
        timeline->setSelectedVideoSegment(1);
        timeline->setSelectedSegment(1);
        timeline->setSelectedTrackBlock("camera", 1);
        timeline->setPlayhead(21000);
        window.resize(1280, 900);
        window.move(40, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kHangGuardMs));

        const QImage timelineShot = timeline->grab().toImage();
        const QImage canvasShot = canvas->grab().toImage();
        ASSERT_EQ(timelineShot.height(), 290);
        ASSERT_FALSE(canvasShot.isNull());
        EXPECT_TRUE(timelineShot.save(shotsDir() + "/timeline" + suffix + ".png"));
        EXPECT_TRUE(canvasShot.save(shotsDir() + "/canvas" + suffix + ".png"));
        EXPECT_TRUE(window.grab().save(shotsDir() + "/editor" + suffix + ".png"));

        // The backdrop follows the theme; the frame is the same in both.
        const QColor corner = canvasShot.pixelColor(3, 3);
        EXPECT_EQ(corner.lightness() < 128, dark) << corner.name().toStdString();

        // An edited segment: the whole frame with its focus rectangle.
        canvas->setEditingSegment(0);
        EXPECT_TRUE(canvas->grab().save(shotsDir() + "/canvas-focus" + suffix + ".png"));
    }
}

} // namespace
