// What the X server shows of an overlay, and overlays kept between
// screenshots: prepared ahead, parked, reused and pooled.
#include "OverlayFixture.h"

#include "capture/overlay/OverlayPool.h"
#include "capture/overlay/OverlayRehearsal.h"
#include "capture/overlay/ToolbarWidget.h"
#include "platform/WindowBuffer.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using kivrel::SettingsConfig;
using kivrel::ToolType;
using kivrel::platform::BufferReadAhead;
using kivrel::test::makeDisplay;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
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
        if (event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(event)->rect() == static_cast<QWidget*>(watched)->rect())
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class OverlayReuseTest : public OverlayTest {
protected:
    // Leaves a screenshot's state behind, parks the overlay and reuses it
    // (in one step or two) on another picture with other settings; it must
    // show and export what a new overlay does.
    void reuseAndCompareWithANewOne(bool inTwoSteps);

    void showAgain()
    {
        overlay->winId();
        controller->configure(overlay->windowHandle(), kivrel::platform::IWindowController::Overlay);
        overlay->show();
        controller->configure(overlay->windowHandle(), kivrel::platform::IWindowController::Overlay);
        ASSERT_TRUE(waitUntil([&] { return overlay->hasPainted(); }, kDeliveryMs));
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
        for (const QPoint p : { QPoint(5, 5), QPoint(210, 160), QPoint(300, 280), QPoint(1700, 1000),
                 QPoint(selection.left() + 20, selection.top() + 20), QPoint(selection.center()),
                 QPoint(selection.right() - 20, selection.bottom() - 20) }) {
            const QRgb expected
                = selection.contains(p) ? frozen.pixel(p) | 0xff000000u : darkened(frozen.pixel(p));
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
    ASSERT_TRUE(waitUntil([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs));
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

void OverlayReuseTest::reuseAndCompareWithANewOne(bool inTwoSteps)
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
    if (inTwoSteps) {
        overlay->prepareFor(settings);
        overlay->takePicture(next);
    } else {
        overlay->reuse(next, settings);
    }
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
    EXPECT_TRUE(waitUntil([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs))
        << "pick mode was left behind";
    pumpEvents(50);
    expectExactPixels(next.image, selection);
    EXPECT_EQ(overlay->exportImage(), fresh.exportImage());
}

// Started over at once, or in two steps as during a grab (the settings and
// the bars first, the picture when it comes): the same overlay either way.
TEST_F(OverlayReuseTest, AReusedOverlayStartsOverLikeANewOne)
{
    for (const bool inTwoSteps : { false, true }) {
        SCOPED_TRACE(inTwoSteps ? "prepared, then given the picture" : "reused at once");
        reuseAndCompareWithANewOne(inTwoSteps);
        if (HasFatalFailure())
            return;
    }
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
    EXPECT_EQ(overlay->windowHandle()->cursor().shape(), Qt::CrossCursor)
        << "the window has its cursor before it shows";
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
    ASSERT_TRUE(waitUntil([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs));
    pumpEvents(50);
    expectExactPixels(display.image, selection);
}

// The start's offscreen painting paints what a screenshot shows with a
// selection: the picture darkened outside it and unchanged inside it, the
// bars below it. It leaves no widget behind.
TEST_F(OverlayReuseTest, ARehearsalPaintsAScreenshotWithItsSelectionAndBarsWithoutAWindow)
{
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    kivrel::ui::OverlayRehearsal rehearsal(QSize(960, 540));
    while (rehearsal.step()) {
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (before.contains(w))
                continue;
            EXPECT_FALSE(w->isVisible()) << "it shows";
            EXPECT_FALSE(w->testAttribute(Qt::WA_WState_Created)) << "it has a window";
        }
    }
    EXPECT_TRUE(rehearsal.done());
    EXPECT_EQ(QApplication::topLevelWidgets(), before);
    const QImage painted = rehearsal.painted();
    ASSERT_EQ(painted.size(), QSize(960, 540));
    // The made-up picture: a colour ramp, red across and green down.
    const auto picture = [](QPoint p) { return qRgb(p.x() * 255 / 960, p.y() * 255 / 540, 128); };
    for (const QPoint p : { QPoint(50, 50), QPoint(900, 100), QPoint(60, 500) })
        EXPECT_EQ(painted.pixel(p), darkened(picture(p))) << "outside " << p.x() << "," << p.y();
    for (const QPoint p : { QPoint(300, 200), QPoint(650, 180) })
        EXPECT_EQ(painted.pixel(p), picture(p)) << "inside " << p.x() << "," << p.y();
    // The tool bar's light card under the selection.
    EXPECT_GT(qGray(painted.pixel(125, 445)), 200);
}

// The pool writes a prepared buffer's pages on a thread of its own; taking
// the overlay stops that writing before anything is painted. Taken at once
// (the writing still under way) or after it ended, the buffer holds exactly
// what the overlay paints, also at the first byte of every page, the one the
// pool writes; once the writing ended every page is mapped, and the X
// server was asked to read the buffer once as well. Where Qt shares no
// memory with it (run again in a child without MIT-SHM), the overlay paints
// the same.
TEST_F(OverlayReuseTest, ThePoolMapsPreparedBuffersAheadAndStopsBeforeATakenOverlayPaints)
{
    const bool sharedMemory = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    const QRect left(0, 0, 1920, 1080);
    const kivrel::platform::CapturedDisplay display = makeDisplay(left);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (const bool waited : { false, true }) {
        SCOPED_TRACE(waited ? "taken after the writing" : "taken at once");
        kivrel::ui::OverlayPool pool;
        while (pool.prepare(left, 1.0)) { }
        if (waited)
            pool.waitForPreparedBuffers();
        overlay = pool.take(display, config);
        const uchar* buffer = bufferOf(*overlay);
        ASSERT_NE(buffer, nullptr);
        const QImage* painted = static_cast<const QImage*>(overlay->backingStore()->paintDevice());
        const size_t bytes = size_t(painted->sizeInBytes());
        if (waited || !sharedMemory) {
            EXPECT_EQ(kivrel::platform::readWindowBufferAhead({ buffer, bytes }),
                sharedMemory ? BufferReadAhead::AlreadyAsked : BufferReadAhead::NotShared);
        }
        if (waited) {
            // mincore wants the start of a page.
            const auto start = reinterpret_cast<uintptr_t>(buffer) / page * page;
            const size_t length = reinterpret_cast<uintptr_t>(buffer) + bytes - start;
            std::vector<unsigned char> resident((length + page - 1) / page);
            ASSERT_EQ(mincore(reinterpret_cast<void*>(start), length, resident.data()), 0);
            EXPECT_TRUE(std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }))
                << "a page of the prepared buffer was not mapped";
        }
        showAgain();
        moveTo(QPointF(1500, 150));
        pumpEvents(100);
        const QImage drawn = overlay->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), painted->size());
        int wrong = 0;
        for (size_t offset = 0; offset < bytes; offset += page) {
            const qsizetype pixel = qsizetype(offset / 4);
            const int x = int(pixel % painted->width());
            const int y = int(pixel / painted->width());
            wrong += (painted->pixel(x, y) | 0xff000000u) != drawn.pixel(x, y);
        }
        EXPECT_EQ(wrong, 0) << "pixels at the start of a page differ from a fresh paint";
        overlay.reset();
    }
    if (sharedMemory) {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(environment, &output)) << output.toStdString();
    }
}

TEST_F(OverlayReuseTest, ThePoolHandsOutKeptOverlaysPerDisplayWithoutOldConnections)
{
    kivrel::ui::OverlayPool pool;
    const QRect left(0, 0, 1920, 1080);
    EXPECT_TRUE(pool.prepare(left, 1.0)) << "the overlay";
    EXPECT_TRUE(pool.prepare(left, 1.0)) << "its window and buffer";
    EXPECT_FALSE(pool.prepare(left, 1.0)) << "nothing left to do";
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

// The pool's overlay of the display under the pointer is started over while
// the grab runs; the take that follows only hands it the picture, unless the
// settings changed in between: then it opens with the take's settings. A
// screenshot's state left behind (the colour read-out switched to rgb, a
// selection) is gone either way.
TEST_F(OverlayReuseTest, AnOverlayPreparedDuringTheGrabOpensWithTheTakesSettingsAndPicture)
{
    const QRect left(0, 0, 1920, 1080);
    SettingsConfig hex = config;
    hex.colorFormat = QStringLiteral("hex");
    SettingsConfig rgb = config;
    rgb.colorFormat = QStringLiteral("rgb");
    struct Case {
        const char* name;
        const SettingsConfig& prepared;
        const SettingsConfig& taken;
    };
    const Case cases[] = {
        { "same settings", hex, hex },
        { "settings changed during the grab", hex, rgb },
        { "settings changed back during the grab", rgb, hex },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivrel::ui::OverlayPool pool;
        while (pool.prepare(left, 1.0)) { }
        overlay = pool.take(makeDisplay(left), hex);
        showAgain();
        overlay->setSelection(QRect(250, 250, 400, 300));
        moveTo(QPointF(900, 100));
        key(QStringLiteral("Shift_L"));
        ASSERT_EQ(overlay->colorReadoutFormat(), QStringLiteral("rgb"));
        pool.giveBack(std::move(overlay));

        kivrel::platform::CapturedDisplay next = makeDisplay(left);
        next.image.fill(QColor(10, 200, 100));
        QPainter(&next.image).fillRect(QRect(700, 300, 200, 200), QColor(250, 250, 20));
        pool.prepareFor(left, c.prepared);
        overlay = pool.take(next, c.taken);
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->colorReadoutFormat(), c.taken.colorFormat);
        EXPECT_TRUE(overlay->selectionRect().isEmpty());
        EXPECT_EQ(overlay->captureState().image, next.image);
        showAgain();
        const QRect selection(650, 250, 300, 300);
        overlay->setSelection(selection);
        ASSERT_TRUE(waitUntil([&] { return overlay->toolbarWidget()->isVisible(); }, kDeliveryMs));
        pumpEvents(50);
        expectExactPixels(next.image, selection);
        overlay.reset();
    }
}

// --- Repainting only what changed: after every kind of edit the X server
// shows what a repaint of the whole window shows. A part the overlay forgot
// to repaint keeps the old pixels on screen and shows up as a difference.

namespace {

// Shapes around the selection (500, 300, 700, 450): some wholly inside, some
// reaching well past its edges, so that a repaint limited to the selection
// leaves strokes behind.
const QString kShapes = QStringLiteral(R"([
{"type":"rect","id":"d000001","x":420,"y":230,"w":260,"h":170,"color":"#F93442","thickness":6},
{"type":"circle","id":"d000002","startX":1000,"startY":600,"endX":1320,"endY":820,"color":"#2F7BF6","thickness":4},
{"type":"arrow","id":"d000003","startX":560,"startY":700,"endX":880,"endY":520,"color":"#FFC300","thickness":5},
{"type":"pen","id":"d000004","points":[{"x":700,"y":340},{"x":760,"y":380},{"x":820,"y":350},{"x":900,"y":420}],"color":"#40D651","thickness":4}
])");

// Paint events of a widget.
class Paints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class OverlayDamageTest : public OverlayReuseTest {
protected:
    void openWithShapes()
    {
        open();
        overlay->installEventFilter(&paints);
        CaptureOverlay::HistoryState state = overlay->captureState();
        state.selection = kSelection;
        state.annotations = kShapes;
        overlay->restoreState(state);
        ASSERT_EQ(overlay->annotationManager().shapes.size(), 4u);
    }

    // Lets the repaints the last step asked for happen: returns once no
    // paint came for a while (bounded).
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        int seen = -1;
        while (seen != paints.count && clock.elapsed() < kDeliveryMs) {
            seen = paints.count;
            pumpEvents(60);
        }
    }

    // What the X server shows now equals what it shows after the whole
    // window is painted again.
    void expectShownAsFullRepaint(const std::string& step)
    {
        settle();
        const QImage shown = onScreen(*overlay);
        overlay->repaint();
        const QImage full = onScreen(*overlay);
        QPoint first;
        EXPECT_EQ(kivrel::test::differingPixels(shown, full, &first), 0)
            << "after " << step << ", first at " << first.x() << "," << first.y();
    }

    // A point on the left edge of a shape, clear of its handles.
    static QPointF leftEdgeOf(const kivrel::BaseShape& shape)
    {
        const QRectF r = shape.bounds().value_or(QRectF());
        return { r.left(), r.top() + 20 };
    }

    static constexpr QRect kSelection { 500, 300, 700, 450 };
    Paints paints;
};

TEST_F(OverlayDamageTest, EveryEditShowsWhatAFullRepaintShows)
{
    openWithShapes();
    const auto& shapes = overlay->annotationManager().shapes;
    // The rectangle reaching past the selection's top left.
    const auto bigRect = [&]() -> const kivrel::BaseShape* {
        for (const auto& shape : shapes) {
            if (shape->id == QLatin1String("d000001"))
                return shape.get();
        }
        return nullptr;
    };
    int historyIndex = 0;
    const struct {
        std::string name;
        std::function<void()> act;
        std::function<bool()> done;
    } steps[] = {
        { "restoring a state", [] {}, [&] { return shapes.size() == 4; } },
        { "drawing a rectangle",
            [&] {
                overlay->setTool(ToolType::Rect);
                drag(QPointF(800, 420), QPointF(960, 540));
            },
            [&] { return shapes.size() == 5; } },
        { "moving it",
            [&] { drag(leftEdgeOf(*shapes.back()), leftEdgeOf(*shapes.back()) + QPointF(-180, 150)); },
            [&] { return shapes.size() == 5 && leftEdgeOf(*shapes.back()).x() < 700; } },
        { "moving a shape reaching past the selection",
            [&] {
                click(QPointF(680, 380)); // a click on a shape picks it
                drag(QPointF(680, 380), QPointF(880, 530));
            },
            [&] { return bigRect() && bigRect()->bounds().value_or(QRectF()).left() == 620; } },
        { "thickening it with the wheel",
            [&] {
                for (int notch = 0; notch < 3; ++notch)
                    wheel(QPointF(1100, 450), 4);
            },
            [&] { return bigRect() && bigRect()->thickness != 6; } },
        { "deleting it", [&] { key(QStringLiteral("Delete")); }, [&] { return !bigRect(); } },
        { "undoing",
            [&] {
                historyIndex = overlay->annotationManager().historyIndex;
                key(QStringLiteral("z"), { QStringLiteral("Control_L") });
            },
            [&] { return bigRect() && overlay->annotationManager().historyIndex == historyIndex - 1; } },
        { "undoing again", [&] { key(QStringLiteral("z"), { QStringLiteral("Control_L") }); },
            [&] { return overlay->annotationManager().historyIndex == historyIndex - 2; } },
        { "redoing", [&] { key(QStringLiteral("y"), { QStringLiteral("Control_L") }); },
            [&] { return overlay->annotationManager().historyIndex == historyIndex - 1; } },
        { "drawing a spotlight, which dims the whole selection",
            [&] {
                overlay->setTool(ToolType::Spotlight);
                drag(QPointF(1050, 330), QPointF(1150, 430));
            },
            [&] { return shapes.back()->type == ToolType::Spotlight; } },
        { "undoing it", [&] { key(QStringLiteral("z"), { QStringLiteral("Control_L") }); },
            [&] { return shapes.back()->type != ToolType::Spotlight; } },
        { "hovering a shape", [&] { moveTo(QPointF(1000, 710)); }, [] { return true; } },
        { "switching the tool off", [&] { overlay->setTool(ToolType::None); },
            [&] { return overlay->annotationManager().tool == ToolType::None; } },
        { "moving the magnifier beside the selection", [&] { moveTo(QPointF(1240, 620)); },
            [&] { return overlay->magnifierActive(); } },
        { "moving into the selection, which hides the magnifier", [&] { moveTo(QPointF(1150, 620)); },
            [&] { return !overlay->magnifierActive(); } },
        { "moving the selection far (more than half a million pixels repainted, in bands)",
            [&] { drag(QPointF(850, 525), QPointF(1450, 775)); },
            [&] { return overlay->selectionRect().topLeft() == QPointF(1100, 550); } },
        { "clearing the selection with its shapes", [&] { click(QPointF(300, 900), 3); },
            [&] { return shapes.empty() && overlay->selectionRect().isEmpty(); } },
        { "selecting again", [&] { drag(QPointF(300, 200), QPointF(700, 500)); },
            [&] { return overlay->selectionRect().width() > 300; } },
        { "restoring a state again",
            [&] {
                CaptureOverlay::HistoryState state = overlay->captureState();
                state.selection = kSelection;
                state.annotations = kShapes;
                overlay->restoreState(state);
            },
            [&] { return shapes.size() == 4; } },
        { "a new selection dropping the shapes", [&] { drag(QPointF(100, 100), QPointF(300, 250)); },
            [&] { return shapes.empty(); } },
    };
    for (const auto& step : steps) {
        step.act();
        ASSERT_TRUE(step.done()) << step.name;
        expectShownAsFullRepaint(step.name);
    }
}

// After the selection is moved and resized (each move repainting only
// what changed), the pixels across its edges are exact: darkened up to the
// outline, the frozen image from the first pixel inside on. Over an opaque
// picture the background pass copies the selection itself; over one with
// translucent pixels the frozen image is laid over the darkened one as a
// painter does.
TEST_F(OverlayDamageTest, EdgesOfAMovedSelectionAreExactOverOpaqueAndTranslucentPictures)
{
    for (const bool translucent : { false, true }) {
        SCOPED_TRACE(translucent ? "translucent picture" : "opaque picture");
        kivrel::platform::CapturedDisplay display = makeDisplay(QRect(0, 0, 1920, 1080));
        if (translucent) {
            QPainter p(&display.image);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(0, 0, 1920, 540), QColor(250, 30, 30, 120)); // the top half
        }
        open(display);
        overlay->installEventFilter(&paints);
        const QImage frozen = display.image;
        QImage background(frozen.size(), QImage::Format_RGB32);
        for (int y = 0; y < frozen.height(); ++y) {
            for (int x = 0; x < frozen.width(); ++x)
                background.setPixel(x, y, darkened(frozen.pixel(x, y)) | 0xff000000u);
        }
        // What a painter gives for the selection: the frozen image over the
        // darkened one.
        QImage inside = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&inside);
            p.drawImage(0, 0, frozen);
        }
        inside = inside.convertToFormat(QImage::Format_RGB32);

        overlay->setSelection(QRectF(300, 250, 600, 500));
        pumpEvents(50);
        // Moved by its inside, then its bottom-right corner pulled out.
        drag(QPointF(600, 500), QPointF(733, 411));
        drag(QPointF(1033, 661), QPointF(1180, 700));
        const QRect expected(433, 161, 747, 539);
        ASSERT_EQ(overlay->selectionRect(), QRectF(expected));
        moveTo(QPointF(1700, 950));
        settle();
        const QImage screen = onScreen(*overlay);
        // A row and a column a quarter along, clear of the handles and of
        // the tool bar 15 pixels below; the outline takes the two pixels
        // outside each edge.
        const int row = expected.top() + expected.height() / 4;
        const int column = expected.left() + expected.width() / 4;
        std::vector<QPoint> probes;
        for (int d = -30; d < 12; ++d) {
            probes.push_back({ expected.left() + d, row });
            probes.push_back({ expected.right() + d, row });
            probes.push_back({ column, expected.top() + d });
            probes.push_back({ column, expected.bottom() + d });
        }
        int wrong = 0;
        for (const QPoint p : probes) {
            const QRect outline = expected.adjusted(-2, -2, 2, 2);
            if (outline.contains(p) && !expected.contains(p))
                continue;
            const QRgb want = expected.contains(p) ? inside.pixel(p) : background.pixel(p);
            if (screen.pixel(p) != want && wrong++ < 5)
                ADD_FAILURE() << p.x() << "," << p.y() << ": " << std::hex << screen.pixel(p) << " vs "
                              << want;
        }
        EXPECT_EQ(wrong, 0);
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}

// Shift switches the loupe's colour readout between hex and RGB: the card
// shows the other text at once, with and without a selection, and the rest
// of the screen stays as a full repaint gives it.
TEST_F(OverlayDamageTest, TheColourFormatKeyRepaintsTheLoupesCard)
{
    for (const bool selected : { false, true }) {
        SCOPED_TRACE(selected ? "with a selection" : "without a selection");
        config.showMagnifier = true;
        config.showColorPicker = true;
        open();
        overlay->installEventFilter(&paints);
        if (selected)
            overlay->setSelection(QRectF(500, 300, 700, 450));
        // On a selection's handle the loupe stays.
        const QPointF pointer = selected ? QPointF(500, 300) : QPointF(330, 275);
        moveTo(pointer);
        settle();
        const QRect card = overlay->currentSlots().rect[6].toAlignedRect();
        ASSERT_FALSE(card.isEmpty()) << "the loupe is shown";
        const QImage before = onScreen(*overlay).copy(card);
        key(QStringLiteral("Shift_L"));
        ASSERT_EQ(overlay->colorReadoutFormat(), QStringLiteral("rgb"));
        settle();
        QPoint first;
        EXPECT_GT(kivrel::test::differingPixels(onScreen(*overlay).copy(card), before, &first), 0)
            << "the card shows the new format";
        expectShownAsFullRepaint("Shift");
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}

TEST_F(OverlayDamageTest, AKeptOverlayShowsOnlyItsNewShapes)
{
    openWithShapes();
    overlay->setTool(ToolType::Rect);
    drag(QPointF(800, 420), QPointF(960, 540));
    expectShownAsFullRepaint("drawing");

    overlay->park();
    overlay->reuse(makeDisplay(QRect(0, 0, 1920, 1080)), config);
    showAgain();
    expectShownAsFullRepaint("showing the kept overlay");
    CaptureOverlay::HistoryState state = overlay->captureState();
    state.selection = QRectF(300, 200, 500, 400);
    state.annotations = kRect;
    overlay->restoreState(state);
    expectShownAsFullRepaint("restoring into it");
    overlay->setTool(ToolType::Circle);
    drag(QPointF(400, 300), QPointF(520, 420));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 2u);
    expectShownAsFullRepaint("drawing in it");
}

TEST_F(OverlayDamageTest, EachToolsShapeComesAndGoesWithoutATrace)
{
    openWithShapes();
    const ToolType tools[] = { ToolType::Rect, ToolType::Circle, ToolType::Line, ToolType::Arrow,
        ToolType::Pen, ToolType::Marker, ToolType::Mosaic, ToolType::MosaicPen, ToolType::SmartErase,
        ToolType::Spotlight, ToolType::Magnifier, ToolType::Sequence };
    const auto& shapes = overlay->annotationManager().shapes;
    for (ToolType tool : tools) {
        const std::string name = kivrel::enumToString(tool).toStdString();
        overlay->setTool(tool);
        drag(QPointF(620, 440), QPointF(760, 540));
        ASSERT_EQ(shapes.size(), 5u) << name;
        expectShownAsFullRepaint("drawing with " + name);
        key(QStringLiteral("Delete"));
        ASSERT_EQ(shapes.size(), 4u) << name;
        expectShownAsFullRepaint("deleting " + name);
    }
}

// Shapes without paint bounds of their own beside ordinary ones: a tiled
// watermark over the whole selection, a text and a blur box (the spotlight
// is drawn and undone above).
// Edits elsewhere repaint only their own surroundings, and every step must
// still show what a full repaint shows (a strip left from before is the
// typical fault).
TEST_F(OverlayDamageTest, ShapesOverTheWholeSelectionKeepPartialRepaintsExact)
{
    openWithShapes();
    CaptureOverlay::HistoryState state = overlay->captureState();
    state.selection = kSelection;
    state.annotations = QStringLiteral(R"([
{"type":"watermark","text":"Kivrel","mode":"tile","fontSize":24,"fontFamily":"DejaVu Sans","stamp":1700000000000},
{"type":"text","x":560,"y":330,"w":160,"h":44,"text":"hello","fontSize":24,"fontFamily":"DejaVu Sans","padX":10,"padY":6},
{"type":"mosaic","x":900,"y":350,"w":140,"h":90,"mosaicMode":"blur","mosaicIntensity":8},
{"type":"rect","id":"d000001","x":620,"y":480,"w":160,"h":110,"color":"#F93442","thickness":6}
])");
    overlay->restoreState(state);
    const auto& shapes = overlay->annotationManager().shapes;
    ASSERT_EQ(shapes.size(), 4u);
    expectShownAsFullRepaint("restoring the document");
    const auto rectShape = [&]() -> const kivrel::BaseShape* {
        for (const auto& shape : shapes) {
            if (shape->id == QLatin1String("d000001"))
                return shape.get();
        }
        return nullptr;
    };
    const struct {
        std::string name;
        std::function<void()> act;
        std::function<bool()> done;
    } steps[] = {
        { "drawing an arrow",
            [&] {
                overlay->setTool(ToolType::Arrow);
                drag(QPointF(820, 640), QPointF(960, 700));
            },
            [&] { return shapes.size() == 5; } },
        { "hovering the rectangle, which glows", [&] { moveTo(QPointF(620, 530)); }, [] { return true; } },
        { "hovering the arrow instead", [&] { moveTo(QPointF(890, 670)); }, [] { return true; } },
        { "hovering nothing", [&] { moveTo(QPointF(1150, 380)); }, [] { return true; } },
        { "moving the rectangle",
            [&] {
                overlay->setTool(ToolType::Rect);
                click(QPointF(620, 530));
                drag(QPointF(620, 530), QPointF(700, 590));
            },
            [&] { return rectShape() && rectShape()->bounds().value_or(QRectF()).left() == 700; } },
        { "moving the text",
            [&] {
                overlay->setTool(ToolType::Text);
                drag(QPointF(570, 340), QPointF(600, 380));
                key(QStringLiteral("Escape"));
            },
            [&] { return !overlay->isEditing(); } },
        { "deleting the rectangle",
            [&] {
                overlay->setTool(ToolType::Rect);
                click(QPointF(700, 630));
                key(QStringLiteral("Delete"));
            },
            [&] { return !rectShape(); } },
        { "undoing", [&] { key(QStringLiteral("z"), { QStringLiteral("Control_L") }); },
            [&] { return rectShape() != nullptr; } },
        { "moving the selection, which moves the watermark's tiles",
            [&] {
                overlay->setTool(ToolType::None);
                drag(QPointF(850, 400), QPointF(790, 430));
            },
            [&] { return overlay->selectionRect().left() == kSelection.left() - 60; } },
        { "resizing the selection by its corner",
            [&] {
                drag(overlay->selectionRect().bottomRight(),
                    overlay->selectionRect().bottomRight() + QPointF(-80, -40));
            },
            [&] { return overlay->selectionRect().width() == kSelection.width() - 80; } },
    };
    for (const auto& step : steps) {
        step.act();
        ASSERT_TRUE(step.done()) << step.name;
        expectShownAsFullRepaint(step.name);
    }

    // Each frame of a move shows the tiles where the selection now puts
    // them, not only the frame after the release.
    const QPointF inside = overlay->selectionRect().center();
    moveTo(inside);
    input.pressButton(1);
    pumpEvents(60);
    for (const QPointF by : { QPointF(-25, 15), QPointF(-50, 40) }) {
        moveTo(inside + by);
        ASSERT_EQ(overlay->dragState(), 2);
        expectShownAsFullRepaint("moving the selection by " + std::to_string(int(by.x())));
    }
    input.releaseButton(1);
    pumpEvents(60);
    expectShownAsFullRepaint("letting the selection go");
}
