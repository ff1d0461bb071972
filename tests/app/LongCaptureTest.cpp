// Scrolling capture from start to saved file, through the controller, over
// a page of another process on the test desktop: the real screen capturer,
// the controller's region grabs, real wheel scrolling in the overlay's hole
// and a real click on the action bar.

#include "app/AppController.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/PanelButton.h"
#include "capture/scroll/LongCaptureSession.h"
#include "config/SettingsStore.h"

#include "NumberedPage.h"
#include "TestWindowProcess.h"
#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::test::pumpEvents;
using kivrel::test::TestWindowProcess;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::LongCaptureToolbar;

namespace {

// Pixels that differ by more than a few levels in any channel (text is drawn
// by two processes; their antialiasing may differ by a level or two).
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 6 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 6
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 6)
                ++count;
        }
    }
    return count;
}

QImage screenRect(const QRect& global)
{
    QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        return {};
    const QRect local = global.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}

TEST(LongCaptureTest, ScrollsThePageThroughTheHoleAndSavesTheStitchedPage)
{
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    // The page: a frameless window at 300,150 of 900 x 700, scrolled by the
    // wheel 60 px a notch.
    const QRect pageWindow(300, 150, 900, 700);
    TestWindowProcess page({ QStringLiteral("Page"), QString::number(pageWindow.x()),
        QString::number(pageWindow.y()), QStringLiteral("page"), QStringLiteral("900x700") });
    ASSERT_TRUE(page.isReady());
    ASSERT_TRUE(waitUntil([&] { return input.windowOrigin(page.windowId()) == pageWindow.topLeft(); }));
    input.moveTo(QPoint(100, 100)); // the overlay opens on the display under the pointer
    pumpEvents(200);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    SettingsConfig config = store.config();
    config.saveToSpecifiedPath = true;
    config.savePath = dir.filePath(QStringLiteral("saved"));
    config.filenameFormat = QStringLiteral("long");
    store.update(config);
    AppServices services;
    services.trayMode = false;
    services.historyDir = dir.filePath(QStringLiteral("history"));
    auto controller = std::make_unique<AppController>(&store, std::move(services));
    controller->start();
    controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return !controller->overlays().isEmpty(); }));
    CaptureOverlay* overlay = controller->overlays().first();
    ASSERT_TRUE(waitUntil([&] { return overlay->isVisible(); }));
    pumpEvents(200);

    // The region: page x 100..700, page rows from 100, 400 high.
    const QRect region(400, 250, 600, 400);
    const QPoint inPage = region.topLeft() - pageWindow.topLeft();
    overlay->setSelection(region);
    QSignalSpy started(overlay, &CaptureOverlay::longCaptureStarted);
    ASSERT_TRUE(overlay->startLongCapture());
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(overlay->startLongCapture()) << "a second start changes nothing";
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(overlay->longCaptureRect(), QRectF(region));
    ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= 2; }))
        << "the controller grabs the region";

    // Through the hole the live page shows, not the darkened screenshot.
    pumpEvents(200);
    const QImage atStart = kivrel::test::renderNumberedPage(pageWindow.width(), inPage.y(), region.height())
                               .copy(inPage.x(), 0, region.width(), region.height());
    EXPECT_LT(differing(screenRect(region), atStart), region.width() * region.height() / 200);

    // A click on the overlay beside the region reaches nothing below; one
    // in the hole reaches the page.
    page.readOutput();
    input.click(QPoint(350, 200));
    input.click(QPoint(1100, 700));
    pumpEvents(300);
    EXPECT_FALSE(page.readOutput().contains("press")) << "a click outside the region went through";
    input.click(region.center());
    EXPECT_TRUE(waitUntil([&] { return page.readOutput().contains("press"); }))
        << "the hole lets clicks through";

    // Scroll the page with the wheel in the hole, a notch at a time.
    for (int notch = 0; notch < 6; ++notch) {
        const int before = overlay->longCaptureSession().frameCount();
        input.click(region.center(), 5);
        ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= before + 3; }));
    }
    pumpEvents(200);
    const int frames = overlay->longCaptureSession().frameCount();
    ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= frames + 3; }));
    EXPECT_FALSE(overlay->longCapturePreview().isNull()) << "the preview follows";
    const auto [panel, image] = overlay->longPreviewLayout();
    EXPECT_GT(panel.left(), region.right()) << "the preview stands beside the region";
    const QRect bar = overlay->longToolbarRect();
    EXPECT_EQ(bar.top(), region.bottom() + 1 + 8) << "the bar 8 px below the region";
    kivrel::test::keepScreenShot(QRect(280, 130, 1000, 620), QStringLiteral("long-capture-preview-and-bar"));

    // Save on the bar: the stitched page is the output.
    QWidget* save = overlay->longCaptureToolbar()->button(LongCaptureToolbar::Save);
    input.click(save->mapToGlobal(save->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return controller->overlays().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !controller->lastSavedPath().isEmpty(); }));
    QImageReader reader(controller->lastSavedPath());
    const QImage saved = reader.read();
    ASSERT_FALSE(saved.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(saved.width(), region.width());
    EXPECT_GE(saved.height(), region.height() + 5 * 60) << "the scrolled rows were stitched";
    const QImage truth = kivrel::test::renderNumberedPage(pageWindow.width(), inPage.y(), saved.height())
                             .copy(inPage.x(), 0, region.width(), saved.height());
    EXPECT_LT(differing(saved, truth), saved.width() * saved.height() / 500)
        << "the saved image is the page over the scrolled span";
}

} // namespace
