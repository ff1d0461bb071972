// The zoom view as a real widget on the test desktop, driven by Qt's own
// input events: fitting, zoom limits, panning, wheel and pinch, double-click,
// keys and the zoom menu.

#include "history/browser/ZoomView.h"

#include "config/ZoomInput.h"
#include "ui/MenuPanel.h"

#include "support/TestEnv.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

using namespace kivrel::ui;

namespace {

QImage filled(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Black and white single-pixel checks: smoothing turns them grey.
QImage checkers(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
    return image;
}

struct View {
    QWidget window;
    ZoomView* view = nullptr;
    int changes = 0;

    explicit View(QSize size)
    {
        window.resize(size);
        view = new ZoomView(Theme::light(), &window);
        view->setGeometry(QRect(QPoint(0, 0), size));
        view->onChanged = [this] { ++changes; };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void wheel(QPointF at, QPoint angle, bool inverted = false)
    {
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, inverted);
        QApplication::sendEvent(view, &event);
        lastWheelAccepted = event.isAccepted();
    }

    void gesture(Qt::NativeGestureType type, QPointF at, double value)
    {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
            view->mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(view, &event);
    }

    void key(int keyCode) { QTest::keyClick(view, Qt::Key(keyCode), Qt::ControlModifier); }

    bool lastWheelAccepted = false;
};

TEST(ZoomView, FitsTheSourceImageIntoTheView)
{
    View v(QSize(1000, 800));
    struct Case {
        const char* name;
        QSize image;
        QSize source;
        bool upscale;
        double percent;
        double shownWidth;
    } cases[] = {
        // min(976 / 4000, 776 / 3000)
        { "large", { 4000, 3000 }, { -1, -1 }, false, 0.244, 976 },
        { "small", { 200, 100 }, { -1, -1 }, false, 1.0, 200 },
        // enlarged until 12 px from the nearer pair of edges
        { "small enlarged", { 200, 100 }, { -1, -1 }, true, 4.88, 976 },
        { "thumbnail of a large source", { 400, 300 }, { 4000, 3000 }, false, 0.244, 976 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v.view->setSourceSize(c.source);
        v.view->setAllowUpscale(c.upscale);
        v.view->setImage(filled(c.image.width(), c.image.height()), false);
        EXPECT_NEAR(v.view->percent(), c.percent, 1e-9);
        EXPECT_NEAR(v.view->imageRect().width(), c.shownWidth, 1e-6);
        EXPECT_NEAR(v.view->imageRect().center().x(), 500, 1e-6);
        EXPECT_TRUE(v.view->fitMode());
    }

    // The full image replaces the thumbnail without a jump, zoomed or not.
    v.view->setSourceSize(QSize(4000, 3000));
    v.view->setAllowUpscale(false);
    v.view->setImage(filled(400, 300), false);
    v.view->zoomAt(QPointF(300, 200), 2.0);
    const QRectF before = v.view->imageRect();
    const double percent = v.view->percent();
    v.view->setImage(filled(4000, 3000), true);
    EXPECT_NEAR(v.view->percent(), percent, 1e-9);
    EXPECT_NEAR(v.view->imageRect().left(), before.left(), 1e-6);
    EXPECT_NEAR(v.view->imageRect().width(), before.width(), 1e-6);

    // Too small to fit into: 1.0.
    v.view->setGeometry(0, 0, 7, 300);
    EXPECT_EQ(v.view->fitScale(), 1.0);
}

TEST(ZoomView, ZoomStaysBetween5And800PercentAroundThePoint)
{
    View v(QSize(400, 300));
    v.view->setImage(filled(8000, 6000), false); // fitted at 4.6 %
    ASSERT_LT(v.view->percent(), 0.05);
    v.view->zoomBy(0.5);
    EXPECT_NEAR(v.view->percent(), 0.05, 1e-9); // zooming out enlarged it

    v.view->setImage(filled(400, 300), false);
    const QPointF at(100, 80);
    const QPointF before = (at - v.view->imageRect().topLeft()) / v.view->scale();
    v.view->zoomAt(at, 1.5);
    const QPointF after = (at - v.view->imageRect().topLeft()) / v.view->scale();
    EXPECT_NEAR(before.x(), after.x(), 1e-6); // the image point stays under the pointer
    EXPECT_NEAR(before.y(), after.y(), 1e-6);
    v.view->zoomAt(at, 100.0);
    EXPECT_NEAR(v.view->percent(), 8.0, 1e-9);
    // Back to the fit zoom: centred again.
    v.view->zoomAt(at, 1.0 / v.view->zoom());
    EXPECT_TRUE(v.view->fitMode());
    EXPECT_EQ(v.view->offset(), QPointF());
    EXPECT_GT(v.changes, 3);
}

TEST(ZoomView, DrawsSharpPixelsFrom300Percent)
{
    View v(QSize(300, 300));
    v.view->setImage(checkers(40, 40), false);
    const auto greyPixels = [&] {
        const QImage shot = v.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside = v.view->imageRect().toAlignedRect().adjusted(4, 4, -4, -4) & shot.rect();
        int grey = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const int g = qGray(shot.pixel(x, y));
                grey += g > 40 && g < 215;
            }
        return grey;
    };
    v.view->setPercent(2.5, QPointF(150, 150));
    EXPECT_GT(greyPixels(), 100);
    v.view->setPercent(3.0, QPointF(150, 150));
    EXPECT_EQ(greyPixels(), 0);
}

// A picture drawn smaller than it is goes through a scaled copy: a copy
// handed in is used as it is, one far off the size drawn is made again, and
// a new picture never shows the old copy.
TEST(ZoomView, ScaledCopyFollowsZoomAndPicture)
{
    View v(QSize(524, 324));
    QImage quads(2000, 1000, QImage::Format_RGB32);
    {
        QPainter p(&quads);
        p.fillRect(0, 0, 1000, 500, Qt::red);
        p.fillRect(1000, 0, 1000, 500, Qt::green);
        p.fillRect(0, 500, 1000, 500, Qt::blue);
        p.fillRect(1000, 500, 1000, 500, Qt::yellow);
    }
    // Colours a quarter and three quarters across and down the picture.
    const auto corners = [&] {
        const QImage shot = v.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRectF r = v.view->imageRect();
        QList<QColor> out;
        for (const QPointF f :
            { QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75) })
            out << QColor(
                shot.pixel(QPointF(r.left() + f.x() * r.width(), r.top() + f.y() * r.height()).toPoint()));
        return out;
    };
    const QList<QColor> expected { Qt::red, Qt::green, Qt::blue, Qt::yellow };

    QImage grey(v.view->fittedPixels(quads.size()), QImage::Format_RGB32);
    grey.fill(Qt::gray);
    EXPECT_EQ(grey.size(), QSize(500, 250) * v.view->devicePixelRatioF());
    v.view->setImage(quads, false, grey);
    EXPECT_EQ(v.view->imageRect().size(), QSizeF(500, 250));
    EXPECT_EQ(corners(), QList<QColor>(4, QColor(Qt::gray)));
    // Far smaller: scaled again from the picture, as it is back at fit.
    v.view->zoomBy(0.4);
    EXPECT_EQ(corners(), expected);
    v.view->zoomBy(2.5);
    EXPECT_EQ(corners(), expected);
    // Zoomed in past the view: drawn from the picture itself.
    v.view->zoomBy(3.0);
    const QImage shot = v.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(shot.pixel(302, 202)), QColor(Qt::yellow));

    QImage swapped = quads.mirrored(true, true);
    v.view->setImage(swapped, false);
    EXPECT_EQ(corners(), (QList<QColor> { Qt::yellow, Qt::blue, Qt::green, Qt::red }));
}

// Scaled pictures are drawn in bands of rows on the GUI thread: what shows
// is pixel for pixel what one plain drawing of the picture into the same
// place gives, with no seam, gap or shift between bands.
TEST(ZoomView, ScaledPicturesShowAsOneDrawingWould)
{
    QImage noise(400, 240, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, 0xff000000u | (seed >> 8));
        }
    struct Case {
        const char* name;
        QSize source; // what the picture stands for; empty for itself
        double percent; // 0 for the fit
        QPointF anchor;
        double previewScale; // a scaled copy handed in this much larger; 0 for none
    };
    const Case cases[] = {
        { "thumbnail fitted for a 4K source", QSize(3840, 2304), 0, {}, 0 },
        { "zoomed in, reaching past the view", {}, 2.7, QPointF(211.5, 97.25), 0 },
        { "sharp blocks from 300 %", {}, 4.0, QPointF(37, 251), 0 },
        { "copy handed in larger than drawn", {}, 0, {}, 1.6 },
        { "copy handed in at the size drawn", {}, 0, {}, 1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v(QSize(523, 331));
        v.view->setShowPill(false);
        v.view->sourceSize = c.source.isEmpty() ? QSize(-1, -1) : c.source;
        QImage drawn = noise;
        if (c.previewScale > 0) {
            const QSize fitted = v.view->fittedPixels(QSize(1600, 960));
            drawn = noise.scaled(fitted * c.previewScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            v.view->setImage(noise.scaled(1600, 960), false, drawn);
        } else {
            v.view->setImage(noise, false);
        }
        if (c.percent > 0)
            v.view->setPercent(c.percent, c.anchor);
        const QImage shot = v.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(shot.size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(shot.devicePixelRatio());
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform, v.view->percent() < 3.0);
            QRectF target = v.view->imageRect();
            // A copy of the size drawn goes at the whole device pixel
            // nearest the corner, unscaled.
            const double ratio = expected.devicePixelRatio();
            if (c.previewScale == 1.0)
                target = QRectF(
                    QPointF(std::round(target.left() * ratio), std::round(target.top() * ratio)) / ratio,
                    QSizeF(drawn.size()) / ratio);
            p.drawImage(target, drawn);
        }
        // Whole pixels of the picture; the edges' partly covered ones show
        // what lies below.
        const double ratio = shot.devicePixelRatio();
        const QRectF r = v.view->imageRect();
        const QRect inside
            = QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect().adjusted(1, 1, -1, -1)
            & shot.rect();
        ASSERT_GT(inside.width() * inside.height(), 50000);
        int different = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                different += shot.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(different, 0);
    }
}

// The view paints a large picture with every thread of Qt's shared pool
// busy (on a loaded machine they wait for a processor): fitted, with its
// copy at the size drawn, and zoomed in. A paint that handed rows to the
// pool would wait until the guard let the pool go.
TEST(ZoomView, PaintsWithoutQtsSharedThreadPool)
{
    // Premultiplied, as renders are: an opaque format would only be copied.
    const QImage picture
        = checkers(300, 200).scaled(1600, 960).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    struct Case {
        const char* name;
        bool copyAtDrawnSize;
        double percent; // 0 for the fit
    };
    const Case cases[] = {
        { "fitted, copy at the size drawn", true, 0 },
        { "fitted, copy larger than drawn", false, 0 },
        { "zoomed in past the view", false, 1.7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v(QSize(523, 331));
        // As in the viewer; the pill's rounded fill is Qt's to split.
        v.view->setShowPill(false);
        const QSize fitted = v.view->fittedPixels(picture.size());
        const QImage copy = picture.scaled(
            c.copyAtDrawnSize ? fitted : fitted * 3 / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        v.view->setImage(picture, false, copy);
        if (c.percent > 0)
            v.view->setPercent(c.percent, QPointF(101, 77));
        QThreadPool* pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        QSemaphore started;
        QSemaphore release;
        for (int i = 0; i < threads; ++i) {
            pool->start([&] {
                started.release();
                release.acquire();
            });
        }
        started.acquire(threads);
        std::atomic<bool> guardLetGo { false };
        std::atomic<bool> painted { false };
        std::thread guard([&] {
            QElapsedTimer clock;
            clock.start();
            while (!painted.load() && clock.elapsed() < kivrel::test::kHangGuardMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!painted.load()) {
                guardLetGo = true;
                release.release(threads);
            }
        });
        const QImage shot = v.view->grab().toImage();
        painted = true;
        guard.join();
        if (!guardLetGo)
            release.release(threads);
        pool->waitForDone();
        EXPECT_FALSE(guardLetGo);
        EXPECT_FALSE(shot.isNull());
    }
}

// After each paint the view waits for the X server to have taken the frame,
// through its window's backing store: the window's pixels stay as painted,
// on screen and in the store that expose events show again.
TEST(ZoomView, SettlingWithTheServerKeepsTheWindowsPixels)
{
    const QImage picture = checkers(300, 200).scaled(1200, 800);
    struct Case {
        const char* name;
        double percent; // 0 for the fit
    };
    for (const Case& c : { Case { "fitted", 0 }, Case { "zoomed in past the view", 2.3 } }) {
        SCOPED_TRACE(c.name);
        View v(QSize(523, 331));
        v.view->setShowPill(false);
        v.view->setImage(picture, false);
        if (c.percent > 0)
            v.view->setPercent(c.percent, QPointF(101, 77));
        auto* settle = v.view->findChild<QTimer*>(QStringLiteral("zoomSettle"));
        ASSERT_NE(settle, nullptr);
        v.view->repaint();
        EXPECT_TRUE(settle->isActive());
        QElapsedTimer guard;
        guard.start();
        while (settle->isActive() && guard.elapsed() < kivrel::test::kHangGuardMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(settle->isActive());
        // What the store holds, put on screen as an expose would.
        v.window.backingStore()->flush(QRegion(v.window.rect()));
        const QImage onScreen
            = v.window.screen()->grabWindow(v.window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage painted = v.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), painted.size());
        int different = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                different += onScreen.pixel(x, y) != painted.pixel(x, y);
        EXPECT_EQ(different, 0);
    }
}

TEST(ZoomView, PansLargePicturesUpTo40PxPastTheirEdge)
{
    View v(QSize(400, 300));
    v.view->setImage(filled(200, 100), false);
    QTest::mousePress(v.view, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(v.view, QPoint(300, 250));
    QTest::mouseRelease(v.view, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(v.view->offset(), QPointF()); // fits: stays centred

    v.view->setPercent(4.0, QPointF(200, 150)); // 800 x 400 on screen
    const int changes = v.changes;
    QTest::mousePress(v.view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(v.view, QPoint(390, 290));
    QTest::mouseMove(v.view, QPoint(395, 295));
    EXPECT_NEAR(v.view->offset().x(), (800 - 400) / 2.0 + 40, 1e-6);
    EXPECT_NEAR(v.view->offset().y(), (400 - 300) / 2.0 + 40, 1e-6);
    QTest::mouseRelease(v.view, Qt::LeftButton, {}, QPoint(395, 295));
    EXPECT_EQ(v.changes, changes); // panning reports nothing
}

TEST(ZoomView, WheelPinchAndSmartZoom)
{
    View v(QSize(1000, 800));
    v.view->setImage(filled(4000, 3000), false);
    const QPointF at(300, 300);
    v.wheel(at, QPoint(0, 120));
    EXPECT_NEAR(v.view->zoom(), 1.1, 1e-9);
    EXPECT_TRUE(v.lastWheelAccepted);
    // Natural scrolling turns the direction round.
    v.wheel(at, QPoint(0, 120), true);
    EXPECT_NEAR(v.view->zoom(), 1.0, 1e-9);
    kivrel::input::setZoomReversed(true);
    v.wheel(at, QPoint(0, 240));
    kivrel::input::setZoomReversed(false);
    EXPECT_NEAR(v.view->zoom(), 1.0 / 1.21, 1e-9);
    v.wheel(at, QPoint(240, 0)); // sideways: no zoom, still taken
    EXPECT_NEAR(v.view->zoom(), 1.0 / 1.21, 1e-9);
    EXPECT_TRUE(v.lastWheelAccepted);

    v.view->fit();
    v.gesture(Qt::ZoomNativeGesture, at, 0.5);
    EXPECT_NEAR(v.view->zoom(), 1.5, 1e-9);
    // Smart zoom: from a zoomed view back to fit, from the fit to 100 %.
    v.gesture(Qt::SmartZoomNativeGesture, at, 0);
    EXPECT_TRUE(v.view->fitMode());
    v.gesture(Qt::SmartZoomNativeGesture, at, 0);
    EXPECT_NEAR(v.view->percent(), 1.0, 1e-9);
}

TEST(ZoomView, DoubleClickAndKeys)
{
    View v(QSize(1000, 800));
    v.view->setImage(filled(4000, 3000), false);
    QTest::mouseDClick(v.view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NEAR(v.view->percent(), 1.0, 1e-9);
    QTest::mouseDClick(v.view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(v.view->fitMode());
    // The pill's corner never zooms, even with the pill hidden.
    v.view->setShowPill(false);
    QTest::mouseDClick(v.view, Qt::LeftButton, {}, v.view->pillRect().center().toPoint());
    EXPECT_TRUE(v.view->fitMode());

    v.key(Qt::Key_Equal);
    EXPECT_NEAR(v.view->zoom(), 1.25, 1e-9);
    v.key(Qt::Key_Minus);
    EXPECT_NEAR(v.view->zoom(), 1.0, 1e-9);
    v.key(Qt::Key_0);
    EXPECT_NEAR(v.view->percent(), 1.0, 1e-9);
    v.key(Qt::Key_9);
    EXPECT_TRUE(v.view->fitMode());
}

TEST(ZoomView, ZoomMenuRowsAndChecks)
{
    View v(QSize(1000, 800));
    v.view->setImage(filled(2000, 1500), false); // 48.8 %
    v.view->setPercent(0.5, QPointF(500, 400));
    v.view->showMenu();
    MenuPanel* menu = v.view->zoomMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const QList<MenuPanel::Item>& rows = menu->items();
    QStringList ids;
    for (const auto& row : rows)
        ids << row.id;
    EXPECT_EQ(
        ids, (QStringList { "zoomFit", "zoom25", "zoom50", "zoom100", "zoom200", "zoom400", "zoom800" }));
    EXPECT_EQ(rows.at(3).text, QStringLiteral("原始大小（100%）"));
    EXPECT_EQ(rows.at(4).text, QStringLiteral("200%"));
    EXPECT_EQ(rows.at(0).shortcut, QKeySequence(Qt::CTRL | Qt::Key_9).toString(QKeySequence::NativeText));
    EXPECT_EQ(rows.at(3).shortcut, QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText));
    EXPECT_TRUE(rows.at(1).separatorBefore);
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i).checked, i == 2) << i;

    rows.at(5).action();
    EXPECT_NEAR(v.view->percent(), 4.0, 1e-9);
    v.view->showMenu();
    EXPECT_EQ(v.view->zoomMenu(), menu); // reused
    EXPECT_TRUE(menu->items().at(5).checked);
    menu->items().at(0).action();
    EXPECT_TRUE(v.view->fitMode());
    menu->dismiss();
}

// With zooming off only fitting is left.
TEST(ZoomView, ZoomDisabledOnlyFits)
{
    View v(QSize(1000, 800));
    v.view->setImage(filled(4000, 3000), false);
    v.view->setZoomEnabled(false);
    const double fitted = v.view->percent();
    v.wheel(QPointF(300, 300), QPoint(0, 360));
    EXPECT_TRUE(v.lastWheelAccepted);
    v.gesture(Qt::ZoomNativeGesture, QPointF(300, 300), 1.0);
    QTest::mouseDClick(v.view, Qt::LeftButton, {}, QPoint(300, 200));
    v.key(Qt::Key_0);
    v.key(Qt::Key_Equal);
    v.view->actualSize();
    v.view->showMenu();
    for (const auto& row : v.view->zoomMenu()->items())
        if (row.id != QLatin1String("zoomFit"))
            row.action();
    v.view->zoomMenu()->dismiss();
    EXPECT_NEAR(v.view->percent(), fitted, 1e-12);
    EXPECT_TRUE(v.view->fitMode());
    const int changes = v.changes;
    v.key(Qt::Key_9);
    EXPECT_EQ(v.changes, changes + 1);
}

TEST(ZoomView, EmptyViewShowsItsTextAndNoPill)
{
    View v(QSize(300, 200));
    v.view->setEmptyText(QStringLiteral("无法读取这个视频"));
    const QImage shot = v.view->grab().toImage();
    const QColor secondary = Theme::light().secondaryText;
    int text = 0;
    int pill = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - secondary.red()) < 30 && std::abs(c.blue() - secondary.blue()) < 30
                && c.alpha() > 200)
                ++(v.view->pillRect().contains(x, y) ? pill : text);
        }
    EXPECT_GT(text, 20);
    EXPECT_EQ(pill, 0);
    EXPECT_EQ(v.view->percent(), 1.0);
}

} // namespace
