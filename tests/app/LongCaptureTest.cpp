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
#include "OcrServiceDrain.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/HistoryQuery.h"
#include "ocr/OcrService.h"
#include "TestWindowProcess.h"
#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMutexLocker>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::ocr::OcrService;
using kivrel::test::pumpEvents;
using kivrel::test::TestWindowProcess;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::LongCaptureToolbar;

namespace {

// Pixels that differ by more than `tolerance` levels in any channel (text is
// drawn by two processes; their antialiasing may differ by a level or two).
int differing(const QImage& a, const QImage& b, int tolerance = 6)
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
            if (std::abs(qRed(p[col]) - qRed(q[col])) > tolerance
                || std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance)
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

// The road's fixture: a page of another process (a frameless window at
// 300,150 of 900 x 700 over a 200-row page, scrolled by the wheel 60 px a
// notch) and a controller whose capture overlay is open over it.
class LongCaptureRoad : public ::testing::Test {
protected:
    QRect pageWindow { 300, 150, 900, 700 };
    // The region: page x 100..700, page rows from 100, 400 high.
    const QRect region { 400, 250, 600, 400 };

    void SetUp() override
    {
        ASSERT_TRUE(input.isValid());
        page = std::make_unique<TestWindowProcess>(
            QStringList { QStringLiteral("Page"), QString::number(pageWindow.x()),
                QString::number(pageWindow.y()), pageKind, QStringLiteral("900x700") });
        ASSERT_TRUE(page->isReady());
        ASSERT_TRUE(waitUntil([&] { return input.windowOrigin(page->windowId()) == pageWindow.topLeft(); }));
        input.moveTo(QPoint(100, 100)); // the overlay opens on the display under the pointer
        pumpEvents(200);

        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        SettingsConfig config = store->config();
        config.saveToSpecifiedPath = true;
        config.savePath = dir.filePath(QStringLiteral("saved"));
        config.filenameFormat = QStringLiteral("long");
        store->update(config);
        AppServices services;
        services.trayMode = false;
        services.historyDir = historyDir();
        controller = std::make_unique<AppController>(store.get(), std::move(services));
        controller->start();
        controller->startCapture();
        ASSERT_TRUE(waitUntil([&] { return !controller->overlays().isEmpty(); }));
        overlay = controller->overlays().first();
        ASSERT_TRUE(waitUntil([&] { return overlay->isVisible(); }));
        pumpEvents(200);
    }

    QString historyDir() const { return dir.filePath(QStringLiteral("history")); }
    QPoint inPage() const { return region.topLeft() - pageWindow.topLeft(); }

    // Turns the wheel in the hole (button 5, 60 px a notch) `steps` times,
    // `notches` each, and waits for the page to show every step and the
    // grabs to follow it. A grab before the page has painted the step shows
    // the page where it was; and a page slow to answer would paint the next
    // step together with this one, a jump the grabs never saw in between.
    void scroll(int steps, int notches = 1)
    {
        for (int step = 0; step < steps; ++step) {
            const int target = std::min(shownOffset + notches * 60, maxOffset);
            for (int notch = 0; notch < notches; ++notch)
                input.click(region.center(), 5);
            ASSERT_TRUE(waitUntil([&] { return pageOffset() == target; }))
                << "the page shows offset " << shownOffset << ", not " << target;
            const int before = overlay->longCaptureSession().frameCount();
            ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= before + 3; }));
        }
        pumpEvents(200);
        const int frames = overlay->longCaptureSession().frameCount();
        ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= frames + 3; }));
    }

    // The scroll offset the page last painted at, from its "shown" lines.
    int pageOffset()
    {
        for (const QByteArray& line : page->readOutput().split('\n')) {
            if (line.startsWith("shown "))
                shownOffset = line.mid(6).toInt();
        }
        return shownOffset;
    }

    // The page's rows the stitched image of `height` rows should show.
    QImage pageTruth(int height) const
    {
        return kivrel::test::renderNumberedPage(pageWindow.width(), inPage().y(), height)
            .copy(inPage().x(), 0, region.width(), height);
    }

    void clickBar(LongCaptureToolbar::Action action)
    {
        QWidget* button = overlay->longCaptureToolbar()->button(action);
        input.click(button->mapToGlobal(button->rect().center()));
    }

    // Save on the bar; `saved` is the file written, as wide as the region.
    void saveOnTheBar(QImage* saved)
    {
        clickBar(LongCaptureToolbar::Save);
        ASSERT_TRUE(waitUntil([&] { return controller->overlays().isEmpty(); }));
        ASSERT_TRUE(waitUntil([&] { return !controller->lastSavedPath().isEmpty(); }));
        QImageReader reader(controller->lastSavedPath());
        *saved = reader.read();
        ASSERT_FALSE(saved->isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(saved->width(), region.width());
    }

    QString pageKind = QStringLiteral("page"); // of the test window: numbered rows, or "list"
    // The page's 200 rows scroll until its end meets the window's.
    int maxOffset = 200 * kivrel::test::kNumberedRowHeight - pageWindow.height();
    int shownOffset = 0;
    kivrel::test::XTestInput input;
    std::unique_ptr<TestWindowProcess> page;
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<AppController> controller;
    CaptureOverlay* overlay = nullptr;
};

TEST_F(LongCaptureRoad, ScrollsThePageThroughTheHoleAndSavesTheStitchedPage)
{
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
    EXPECT_LT(
        differing(screenRect(region), pageTruth(region.height())), region.width() * region.height() / 200);

    // A click on the overlay beside the region reaches nothing below; one
    // in the hole reaches the page.
    page->readOutput();
    input.click(QPoint(350, 200));
    input.click(QPoint(1100, 700));
    pumpEvents(300);
    EXPECT_FALSE(page->readOutput().contains("press")) << "a click outside the region went through";
    input.click(region.center());
    EXPECT_TRUE(waitUntil([&] { return page->readOutput().contains("press"); }))
        << "the hole lets clicks through";

    // Scroll the page with the wheel in the hole.
    ASSERT_NO_FATAL_FAILURE(scroll(6));
    EXPECT_FALSE(overlay->longCapturePreview().isNull()) << "the preview follows";
    const auto [panel, image] = overlay->longPreviewLayout();
    EXPECT_GT(panel.left(), region.right()) << "the preview stands beside the region";
    const QRect bar = overlay->longToolbarRect();
    EXPECT_EQ(bar.top(), region.bottom() + 1 + 8) << "the bar 8 px below the region";
    kivrel::test::keepScreenShot(QRect(280, 130, 1000, 620), QStringLiteral("long-capture-preview-and-bar"));

    // Save on the bar: the stitched page is the output.
    QImage saved;
    ASSERT_NO_FATAL_FAILURE(saveOnTheBar(&saved));
    EXPECT_GE(saved.height(), region.height() + 5 * 60) << "the scrolled rows were stitched";
    EXPECT_LT(differing(saved, pageTruth(saved.height())), saved.width() * saved.height() / 500)
        << "the saved image is the page over the scrolled span";
}

// The whole page scrolled to its end and copied: the history record is the
// stitched page (not the first screen), its thumbnail a page-shaped top, and
// the text of its last line is found by the history's text index.
TEST_F(LongCaptureRoad, CopiedPageIsRecordedWholeAndIndexedToItsLastLine)
{
    OcrService::instance()->setModelRoot(QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr"));
    overlay->setSelection(region);
    ASSERT_TRUE(overlay->startLongCapture());
    ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= 2; }));
    // 7,300 px of scrolling at 120 px a step, and a few steps at the end.
    ASSERT_NO_FATAL_FAILURE(scroll(64, 2));
    clickBar(LongCaptureToolbar::Copy);
    ASSERT_TRUE(waitUntil([&] { return controller->overlays().isEmpty(); }));
    kivrel::historyPool()->waitForDone(-1);

    const CaptureHistory history(historyDir());
    QList<HistoryRecord> records;
    {
        QMutexLocker lock(&kivrel::historyMutex());
        records = history.loadAll();
    }
    ASSERT_EQ(records.size(), 1);
    const HistoryRecord record = records.first();
    const QImage stored = history.loadImage(record);
    ASSERT_FALSE(stored.isNull());
    // The page rows 100 .. 7,800 reach the region at the end of the scroll.
    EXPECT_EQ(stored.width(), region.width());
    EXPECT_GE(stored.height(), 7600) << "the record holds the page down to its end";
    EXPECT_EQ(QSize(record.outW, record.outH), stored.size());
    EXPECT_EQ(record.rect, QRectF(0, 0, stored.width(), stored.height()));
    EXPECT_EQ(record.annotations, QStringLiteral("[]"));
    EXPECT_LT(differing(stored, pageTruth(stored.height())), stored.width() * stored.height() / 500)
        << "the record's picture is the page over the scrolled span";

    // Copy, save, pin and edit take the record's output: the whole page.
    const QImage output = kivrel::renderHistoryOutput(history, record);
    EXPECT_EQ(output.size(), stored.size());

    const QImage thumb = history.loadThumbnail(record);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_NEAR(double(thumb.width()) / thumb.height(), CaptureHistory::kThumbnailMinAspect, 0.02)
        << "a page-shaped tile, not a strip";
    const QImage top = pageTruth(int(std::lround(stored.width() / CaptureHistory::kThumbnailMinAspect)))
                           .scaled(thumb.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A JPEG of small text: near everywhere, far off only at some edges.
    EXPECT_LT(differing(thumb, top, 48), thumb.width() * thumb.height() / 10)
        << "the thumbnail shows the top";

    // The text index reads the page to its end.
    const int lastRow = (inPage().y() + stored.height()) / kivrel::test::kNumberedRowHeight - 1;
    controller->indexHistoryNow();
    ASSERT_TRUE(waitUntil(
        [&] {
            QMutexLocker lock(&kivrel::historyMutex());
            return !history.loadAll().value(0).ocrState.isEmpty();
        },
        4 * kivrel::test::kHangGuardMs));
    kivrel::ocr::testing::drainOcrService();
    kivrel::historyPool()->waitForDone(-1);
    HistoryRecord indexed;
    {
        QMutexLocker lock(&kivrel::historyMutex());
        indexed = history.loadAll().value(0);
    }
    EXPECT_EQ(indexed.ocrState, QStringLiteral("done"));
    const QString last = QStringLiteral("line number %1").arg(lastRow);
    EXPECT_TRUE(indexed.ocrText.contains(last)) << last.toStdString() << "\n"
                                                << indexed.ocrText.toStdString();
    EXPECT_TRUE(kivrel::HistoryQuery::parse(last).matches(indexed));
}

// A list whose rows are all alike under its heading, the region over the
// page's top: once the heading has gone, every view matches itself shifted by
// whole rows, and only the steps the scrolling took tell how far it moved.
class LongCaptureListRoad : public LongCaptureRoad {
protected:
    LongCaptureListRoad()
    {
        pageKind = QStringLiteral("list");
        pageWindow.moveTop(region.top());
    }
    QImage listTruth(int height) const
    {
        return kivrel::test::renderRepeatedList(pageWindow.width(), inPage().y(), height)
            .copy(inPage().x(), 0, region.width(), height);
    }
};

TEST_F(LongCaptureListRoad, AListOfAlikeRowsIsStitchedToTheHeightScrolled)
{
    overlay->setSelection(region);
    ASSERT_TRUE(overlay->startLongCapture());
    ASSERT_TRUE(waitUntil([&] { return overlay->longCaptureSession().frameCount() >= 2; }));
    EXPECT_LT(
        differing(screenRect(region), listTruth(region.height())), region.width() * region.height() / 200)
        << "the list shows through the hole";
    // One notch (60 px, a row and a half) at a time, the page resting
    // between the steps while frames keep coming: frames at rest match the
    // canvas a row, or a step, further down just as well.
    constexpr int kSteps = 8;
    ASSERT_NO_FATAL_FAILURE(scroll(kSteps));
    pumpEvents(500);
    QImage saved;
    ASSERT_NO_FATAL_FAILURE(saveOnTheBar(&saved));
    EXPECT_EQ(saved.height(), region.height() + kSteps * 60) << "the image is as tall as the page moved";
    EXPECT_LT(differing(saved, listTruth(saved.height())), saved.width() * saved.height() / 500)
        << "the saved image is the list over the scrolled span";
}

} // namespace
