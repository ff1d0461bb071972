// What the X server shows of an overlay, and overlays kept between
// screenshots: prepared ahead, parked, reused and pooled.
#include "OverlayFixture.h"

#include "capture/overlay/OverlayPool.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QBackingStore>
#include <QScreen>

using kivrel::SettingsConfig;
using kivrel::ToolType;
using kivrel::test::makeDisplay;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::ui::CaptureOverlay;

namespace {

// The darkening of the background: every channel halved.
QRgb darkened(QRgb pixel)
{
    return qRgb(qRed(pixel) / 2, qGreen(pixel) / 2, qBlue(pixel) / 2);
}

// The overlay's pixels as the X server has them.
QImage onScreen(CaptureOverlay& overlay)
{
    return overlay.screen()->grabWindow(overlay.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The start of the buffer the window paints into: the same address after a
// new show means the buffer was kept.
const uchar* bufferOf(CaptureOverlay& overlay)
{
    QBackingStore* store = overlay.backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(store->paintDevice())->constBits();
}

const QString kRect = QStringLiteral(
    R"([{"type":"rect","id":"a000001","x":300,"y":300,"w":80,"h":60,"color":"#F93442","thickness":3}])");

// Paint events that cover the whole overlay.
class FullPaints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect() == static_cast<QWidget*>(watched)->rect())
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class OverlayReuseTest : public OverlayTest {
protected:
    void showAgain()
    {
        overlay->winId();
        controller->configure(overlay->windowHandle(), kivrel::platform::IWindowController::Overlay);
        overlay->show();
        controller->configure(overlay->windowHandle(), kivrel::platform::IWindowController::Overlay);
        ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->hasPainted(); }, kDeliveryMs));
        overlay->windowHandle()->installEventFilter(&delivered);
    }

    // Every probe point outside the selection shows the frozen pixel
    // darkened, every one inside shows it unchanged, on the X server and in
    // a grab of the widget alike.
    void expectExactPixels(const QImage& frozen, const QRect& selection)
    {
        // The magnifier follows the pointer: keep it clear of the probes.
        moveTo(QPointF(1500, 150));
        const QImage screen = onScreen(*overlay);
        const QImage grabbed = overlay->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), overlay->size());
        for (const QPoint p : {QPoint(5, 5), QPoint(210, 160), QPoint(300, 280), QPoint(1700, 1000),
                               QPoint(selection.left() + 20, selection.top() + 20), QPoint(selection.center()),
                               QPoint(selection.right() - 20, selection.bottom() - 20)}) {
            const QRgb expected = selection.contains(p) ? frozen.pixel(p) | 0xff000000u : darkened(frozen.pixel(p));
            EXPECT_EQ(screen.pixel(p), expected) << "screen " << p.x() << "," << p.y();
            EXPECT_EQ(grabbed.pixel(p), expected) << "grab " << p.x() << "," << p.y();
        }
    }
};

TEST_F(OverlayReuseTest, TheServerShowsTheDarkenedImageAndTheSelectionExactly)
{
    open();
    const QRect selection(600, 200, 500, 400);
    overlay->setSelection(selection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs));
    pumpEvents(50);
    // The tool bar covers a part of the screen below the selection; the
    // probe points stay clear of it.
    expectExactPixels(makeDisplay(QRect(0, 0, 1920, 1080)).image, selection);
}

TEST_F(OverlayReuseTest, ActivationAfterTheFirstPaintDoesNotRepaintTheWholeWindow)
{
    // Desktop themes often give inactive windows other colours.
    const QPalette appPalette = QApplication::palette();
    QPalette themed = appPalette;
    themed.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 40, 40));
    QApplication::setPalette(themed);
    FullPaints paints;
    overlay = std::make_unique<CaptureOverlay>(makeDisplay(QRect(0, 0, 1920, 1080)), config);
    overlay->installEventFilter(&paints);
    showAgain();
    EXPECT_EQ(paints.count, 1);
    overlay->activateWindow();
    const bool active = QTest::qWaitForWindowActive(overlay.get(), kDeliveryMs);
    pumpEvents(100);
    QApplication::setPalette(appPalette);
    ASSERT_TRUE(active);
    EXPECT_EQ(paints.count, 1);
}

TEST_F(OverlayReuseTest, AReusedOverlayStartsOverLikeANewOne)
{
    open();
    const uchar* buffer = bufferOf(*overlay);
    ASSERT_NE(buffer, nullptr);
    // Leave state behind: a selection with a shape, a tool, pick mode, a
    // hint, the rgb colour format and the owner's flags.
    kivrel::ui::CaptureOverlay::HistoryState state = overlay->captureState();
    state.selection = QRectF(250, 250, 400, 300);
    state.annotations = kRect;
    overlay->restoreState(state);
    moveTo(QPointF(900, 500));
    key(QStringLiteral("Shift_L"));
    ASSERT_EQ(overlay->colorReadoutFormat(), QStringLiteral("rgb"));
    overlay->setTool(ToolType::Spotlight);
    ASSERT_TRUE(overlay->toolbarWidget()->isExpanded()) << "a collapsed tool expands the bar";
    overlay->setPickMode(true);
    overlay->showHint(QStringLiteral("hint"));
    overlay->autoOcr = true;
    overlay->autoLong = true;

    overlay->park();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(overlay->captureState().image.isNull()) << "the parked overlay holds no image";
    EXPECT_FALSE(overlay->hasPainted());

    // A different image on the same display, other settings.
    kivrel::platform::CapturedDisplay next = makeDisplay(QRect(0, 0, 1920, 1080));
    next.image.fill(QColor(10, 200, 100));
    QPainter(&next.image).fillRect(QRect(700, 300, 200, 200), QColor(250, 250, 20));
    SettingsConfig settings = config;
    settings.showMagnifier = false;
    overlay->reuse(next, settings);
    CaptureOverlay fresh(next, settings);

    EXPECT_EQ(overlay->selectionRect(), fresh.selectionRect());
    EXPECT_TRUE(overlay->annotationManager().shapes.empty());
    EXPECT_EQ(overlay->annotationManager().history, fresh.annotationManager().history);
    EXPECT_EQ(overlay->annotationManager().tool, ToolType::None);
    EXPECT_EQ(overlay->annotationManager().color, fresh.annotationManager().color);
    EXPECT_EQ(overlay->colorReadoutFormat(), fresh.colorReadoutFormat());
    EXPECT_TRUE(overlay->hintText().isEmpty());
    EXPECT_FALSE(overlay->autoOcr);
    EXPECT_FALSE(overlay->autoLong);
    EXPECT_EQ(overlay->dragState(), 0);
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::CrossCursor);
    EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
    EXPECT_FALSE(overlay->toolbarWidget()->isExpanded());
    EXPECT_EQ(overlay->geometry(), fresh.geometry());
    EXPECT_EQ(overlay->captureState().image, next.image);

    showAgain();
    EXPECT_EQ(bufferOf(*overlay), buffer) << "the window's buffer was kept";
    const QRect selection(650, 250, 300, 300);
    overlay->setSelection(selection);
    fresh.setSelection(selection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs))
        << "pick mode was left behind";
    pumpEvents(50);
    expectExactPixels(next.image, selection);
    EXPECT_EQ(overlay->exportImage(), fresh.exportImage());
}

TEST_F(OverlayReuseTest, APreparedOverlayOpensOnTheBufferMadeAhead)
{
    kivrel::platform::CapturedDisplay empty = makeDisplay(QRect(0, 0, 1920, 1080));
    empty.image = QImage();
    overlay = std::make_unique<CaptureOverlay>(empty, config);
    overlay->prepareWindow();
    EXPECT_FALSE(overlay->isVisible());
    ASSERT_NE(overlay->windowHandle(), nullptr);
    EXPECT_FALSE(overlay->windowHandle()->isExposed());
    const uchar* buffer = bufferOf(*overlay);
    ASSERT_NE(buffer, nullptr);

    const kivrel::platform::CapturedDisplay display = makeDisplay(QRect(0, 0, 1920, 1080));
    overlay->reuse(display, config);
    FullPaints paints;
    overlay->installEventFilter(&paints);
    showAgain();
    EXPECT_EQ(paints.count, 1) << "the first paint covers the whole window";
    EXPECT_EQ(bufferOf(*overlay), buffer);
    const QRect selection(600, 200, 500, 400);
    overlay->setSelection(selection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs));
    pumpEvents(50);
    expectExactPixels(display.image, selection);
}

TEST_F(OverlayReuseTest, ThePoolHandsOutKeptOverlaysPerDisplayWithoutOldConnections)
{
    kivrel::ui::OverlayPool pool;
    const QRect left(0, 0, 1920, 1080);
    pool.prepare(left, 1.0);
    pool.prepare(left, 1.0);
    EXPECT_EQ(pool.keptCount(), 1) << "one per geometry";

    const kivrel::platform::CapturedDisplay display = makeDisplay(left);
    overlay = pool.take(display, config);
    EXPECT_EQ(pool.keptCount(), 0);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->captureState().image, display.image);
    int closes = 0;
    QObject::connect(overlay.get(), &CaptureOverlay::closeRequested, [&closes] { ++closes; });
    showAgain();
    Q_EMIT overlay->closeRequested();
    EXPECT_EQ(closes, 1);

    pool.giveBack(std::move(overlay));
    EXPECT_EQ(pool.keptCount(), 1);
    overlay = pool.take(display, config);
    Q_EMIT overlay->closeRequested();
    EXPECT_EQ(closes, 1) << "the earlier screenshot's connection is gone";

    // A display of another size gets a new overlay; giving back a second
    // overlay of a kept geometry deletes it.
    const QRect other(0, 0, 1280, 720);
    std::unique_ptr<CaptureOverlay> second = pool.take(makeDisplay(other), config);
    EXPECT_EQ(second->geometry(), other);
    pool.giveBack(std::move(second));
    pool.giveBack(pool.take(makeDisplay(other), config));
    EXPECT_EQ(pool.keptCount(), 1);
    pool.clear();
    EXPECT_EQ(pool.keptCount(), 0);
}
