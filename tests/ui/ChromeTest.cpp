#include "DialogTestSupport.h"
#include "support/TestImages.h"

#include "ui/PanelResizeHandle.h"
#include "ui/ShellBar.h"
#include "ui/ShellHeadBar.h"
#include "ui/WindowBorder.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"
#include "ui/WindowControlButton.h"
#include "ui/WindowResizeEdge.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

using kivrel::test::DesktopTest;
using kivrel::test::pumpEvents;
using kivrel::ui::PanelResizeHandle;
using kivrel::ui::ShellBar;
using kivrel::ui::ShellHeadBar;
using kivrel::ui::Theme;
using kivrel::ui::WindowChrome;
using kivrel::ui::WindowControlButton;
using kivrel::ui::WindowResizeEdge;

namespace {

WindowResizeEdge* edgeOf(const WindowChrome& chrome, Qt::Edges edges)
{
    for (WindowResizeEdge* edge : chrome.resizeEdges) {
        if (edge->edges == edges)
            return edge;
    }
    return nullptr;
}

// Hears the _NET_WM_MOVERESIZE requests one window's client sends to the
// window manager, as any client watching the root's children may.
class MoveResizeWatch {
public:
    explicit MoveResizeWatch(xcb_window_t window)
        : m_conn(xcb_connect(nullptr, nullptr))
        , m_window(window)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_MOVERESIZE";
        auto* r = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, uint16_t(sizeof(name) - 1), name), nullptr);
        m_atom = r ? r->atom : XCB_NONE;
        std::free(r);
    }
    ~MoveResizeWatch() { xcb_disconnect(m_conn); }

    // The root position the first request asked the move to start from.
    std::optional<QPoint> start()
    {
        while (!m_start) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_conn);
            if (!event)
                break;
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == m_atom
                && message->window == m_window && message->format == 32)
                m_start = QPoint(int32_t(message->data.data32[0]), int32_t(message->data.data32[1]));
            std::free(event);
        }
        return m_start;
    }

private:
    xcb_connection_t* m_conn;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_atom = XCB_NONE;
    std::optional<QPoint> m_start;
};

} // namespace

class ChromeTest : public DesktopTest {
protected:
    // A frameless studio window with a top bar, as the editors build it.
    std::unique_ptr<QWidget> makeStudioWindow(WindowChrome** chrome, ShellBar** bar)
    {
        auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window->resize(600, 400);
        window->move(300, 200);
        *bar = new ShellBar(window.get());
        (*bar)->fill = Theme::light().surface;
        (*bar)->setGeometry(0, 0, 600, 52);
        *chrome = new WindowChrome(window.get(), Theme::light(), 52, false);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
        activate(window.get());
        pumpEvents(100);
        return window;
    }

    bool waitFor(const std::function<bool()>& condition) { return kivrel::test::waitUntil(condition); }

    // Drags with the left button from `local` in `widget` by `delta` while
    // the window manager moves or resizes the window.
    void windowManagerDrag(
        QWidget* widget, const QPoint& local, const QPoint& delta, const std::function<bool()>& started)
    {
        ASSERT_TRUE(hover(widget, local));
        const QPoint from = m_input.pointerPosition();
        EXPECT_TRUE(m_input.windowManagerDrag(from, from + delta, started));
    }
};

TEST_F(ChromeTest, FramelessWindowGetsButtonsEdgesAndABorderOnTop)
{
    WindowChrome* chrome = nullptr;
    ShellBar* bar = nullptr;
    auto window = makeStudioWindow(&chrome, &bar);
    ASSERT_TRUE(chrome->buttons) << "nothing else draws buttons on a frameless window";
    EXPECT_EQ(chrome->buttons->geometry(), QRect(600 - 138, 10, 138, 32));
    EXPECT_EQ(chrome->resizeEdges.size(), 8);
    EXPECT_EQ(chrome->border->geometry(), window->rect());
    EXPECT_TRUE(chrome->border->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Children added later end up below the chrome after the next event.
    auto* late = new QLabel(QStringLiteral("内容"), window.get());
    late->show();
    window->resize(640, 420);
    pumpEvents(50);
    const QObjectList& children = window->children();
    EXPECT_GT(children.indexOf(chrome->border), children.indexOf(late));
    EXPECT_GT(children.indexOf(chrome->buttons), children.indexOf(late));
    EXPECT_EQ(chrome->border->geometry(), QRect(0, 0, 640, 420));
    EXPECT_EQ(chrome->buttons->x(), 640 - 138);
    EXPECT_EQ(edgeOf(*chrome, Qt::RightEdge)->geometry(), QRect(634, 12, 6, 420 - 24));
    EXPECT_EQ(edgeOf(*chrome, Qt::BottomEdge | Qt::RightEdge)->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(edgeOf(*chrome, Qt::TopEdge | Qt::RightEdge)->cursor().shape(), Qt::SizeBDiagCursor);

    // Hovered, the close button turns red with a white cross; the others
    // use the hover fill and keep their glyph colour.
    const auto hoveredImage = [&](WindowControlButton* button) {
        EXPECT_TRUE(hover(button, QPoint(6, 6)));
        pumpEvents(30);
        return button->grab().toImage();
    };
    WindowControlButton* close = chrome->buttons->closeButton;
    QImage image = hoveredImage(close);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xC4, 0x2B, 0x1C));
    const QPoint c(int(std::round(close->width() / 2.0)), int(std::round(close->height() / 2.0)));
    EXPECT_EQ(image.pixelColor(c), QColor(Qt::white)) << "centre of the cross";
    WindowControlButton* minimize = chrome->buttons->minimizeButton;
    image = hoveredImage(minimize);
    EXPECT_EQ(image.pixelColor(2, 2), Theme::light().controlHoverFill);
    EXPECT_EQ(image.pixelColor(c), Theme::light().primaryText) << "the minimise line";
    // A new theme reaches every button, not only the row holding them.
    const Theme dark = Theme::darkTheme();
    ASSERT_NE(dark.primaryText, Theme::light().primaryText);
    chrome->setTheme(dark);
    for (WindowControlButton* button : { minimize, chrome->buttons->maximizeButton }) {
        image = hoveredImage(button);
        EXPECT_EQ(image.pixelColor(2, 2), dark.controlHoverFill) << qPrintable(button->objectName());
    }
    EXPECT_EQ(image.pixelColor(c.x() - 5, c.y()), dark.primaryText) << "the maximise square's left side";
    m_input.moveTo(QPoint(100, 100));
    pumpEvents(30);
    image = close->grab().toImage();
    EXPECT_EQ(image.pixelColor(c), dark.primaryText) << "the close cross at rest";

    window->showFullScreen();
    EXPECT_TRUE(waitFor([&] { return !chrome->border->isVisible(); })) << "no border in full screen";
    EXPECT_FALSE(edgeOf(*chrome, Qt::LeftEdge)->isVisible());
    window->showNormal();
    EXPECT_TRUE(waitFor([&] { return chrome->border->isVisible(); }));

    QPointer<WindowChrome> guard(chrome);
    window.reset();
    EXPECT_TRUE(guard.isNull()) << "the chrome dies with its window";
}

// The border is drawn wherever a repaint reaches it, corners included: the
// window's pixels on the X server after a repaint of only part of it are
// those of a repaint of all of it there, and unchanged elsewhere.
TEST_F(ChromeTest, BorderDrawnInEveryPieceARepaintReaches)
{
    WindowChrome* chrome = nullptr;
    ShellBar* bar = nullptr;
    auto window = makeStudioWindow(&chrome, &bar);
    const auto onScreen = [&](const QRegion& region) {
        window->repaint(region);
        pumpEvents(30);
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QColor colour = chrome->border->theme.windowBorder;
    const QImage whole = onScreen(QRegion(window->rect()));
    const int w = whole.width();
    const int h = whole.height();
    ASSERT_EQ(whole.size(), window->size());

    const struct {
        const char* name;
        QRegion region;
    } cases[] = {
        { "inside only", QRegion(40, 80, w - 80, h - 120) },
        { "top edge", QRegion(100, 0, 200, 3) },
        { "left edge, one pixel", QRegion(0, 60, 1, 200) },
        { "top-left corner", QRegion(0, 0, 12, 12) },
        { "bottom-right corner, partly", QRegion(w - 8, h - 8, 8, 8) },
        { "across the right edge", QRegion(w - 50, 150, 50, 40) },
        { "two pieces", QRegion(0, h - 30, 30, 30) + QRegion(w / 2, h - 1, 40, 1) },
    };
    for (const auto& c : cases) {
        // The window drawn without the border, then the border's colour
        // given back without a repaint of its own.
        chrome->border->theme.windowBorder = Qt::transparent;
        const QImage without = onScreen(QRegion(window->rect()));
        ASSERT_NE(without, whole) << "the border shows";
        chrome->border->theme.windowBorder = colour;
        const QImage image = onScreen(c.region);
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QImage& expected = c.region.contains(QPoint(x, y)) ? whole : without;
                wrong += image.pixel(x, y) != expected.pixel(x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(ChromeTest, DecoratedWindowGetsButtonsOnlyWhenAsked)
{
    QWidget plain;
    WindowChrome without(&plain, Theme::light(), 52, false);
    EXPECT_EQ(without.buttons, nullptr);
    EXPECT_TRUE(without.resizeEdges.isEmpty()) << "the window manager resizes a decorated window";
    QWidget other;
    other.resize(500, 300);
    auto* with = new WindowChrome(&other, Theme::darkTheme(), 40, true);
    ASSERT_TRUE(with->buttons);
    EXPECT_EQ(with->buttons->geometry(), QRect(500 - 138, 4, 138, 32));
    EXPECT_EQ(with->buttons->minimizeButton->objectName(), QStringLiteral("windowMinimize"));
    EXPECT_EQ(with->buttons->maximizeButton->objectName(), QStringLiteral("windowMaximize"));
    EXPECT_EQ(with->buttons->closeButton->objectName(), QStringLiteral("windowClose"));
    EXPECT_FALSE(with->buttons->closeButton->text().isEmpty());
    EXPECT_EQ(with->border->objectName(), QStringLiteral("windowBorder"));
}

TEST_F(ChromeTest, DragBarMovesAndButtonsMaximiseAndRestore)
{
    WindowChrome* chrome = nullptr;
    ShellBar* bar = nullptr;
    auto window = makeStudioWindow(&chrome, &bar);
    const QPoint before = window->pos();

    // The right button does not move the window.
    const QPoint grip = bar->mapToGlobal(QPoint(200, 26));
    m_input.moveTo(grip);
    m_input.pressButton(3);
    m_input.moveTo(grip + QPoint(80, 60));
    m_input.releaseButton(3);
    pumpEvents(200);
    EXPECT_EQ(window->pos(), before);

    const auto movedBy = [&](int dx, int dy) {
        return std::abs(window->x() - before.x() - dx) <= 20 && std::abs(window->y() - before.y() - dy) <= 20;
    };
    const auto id = static_cast<unsigned>(window->winId());
    const QPoint origin = m_input.windowOrigin(id);
    // Qt asks the window manager to start the move at the last pointer
    // position it has read, not where the drag crossed the threshold: on a
    // busy machine that lies further along the drag, and the window follows
    // the pointer from there. It travels as far as the pointer did since.
    MoveResizeWatch watch(id);
    windowManagerDrag(
        bar, QPoint(200, 26), QPoint(120, 70), [&] { return m_input.windowOrigin(id) != origin; });
    ASSERT_TRUE(waitFor([&] { return watch.start().has_value(); }));
    const QPoint travel = m_input.pointerPosition() - *watch.start();
    EXPECT_TRUE(waitFor([&] { return movedBy(travel.x(), travel.y()); })) << "the move ends with the release";
    EXPECT_NEAR(window->x() - before.x(), travel.x(), 20) << "the window manager moves the window";
    EXPECT_NEAR(window->y() - before.y(), travel.y(), 20);

    WindowControlButton* maximize = chrome->buttons->maximizeButton;
    ASSERT_TRUE(clickOn(maximize, maximize->rect().center()));
    EXPECT_TRUE(waitFor([&] { return window->isMaximized(); }));
    EXPECT_TRUE(waitFor([&] { return maximize->maximized; })) << "restore glyph while maximised";
    EXPECT_FALSE(edgeOf(*chrome, Qt::LeftEdge)->isVisible()) << "no resize edges while maximised";
    ASSERT_TRUE(clickOn(maximize, maximize->rect().center()));
    EXPECT_TRUE(waitFor([&] { return !window->isMaximized(); }));
    EXPECT_TRUE(waitFor([&] { return !maximize->maximized; }));

    // A double-click on the bar maximises too.
    ASSERT_TRUE(hover(bar, QPoint(100, 20)));
    m_input.doubleClick();
    EXPECT_TRUE(waitFor([&] { return window->isMaximized(); }));
    window->showNormal();
    EXPECT_TRUE(waitFor([&] { return !window->isMaximized(); }));

    QPointer<QWidget> alive(window.get());
    WindowControlButton* close = chrome->buttons->closeButton;
    // Where Qt and the server have the window when the close button cannot
    // be reached.
    const auto whereabouts = [&] {
        const QPoint pointer = m_input.pointerPosition();
        const QWidget* under = QApplication::widgetAt(pointer);
        return QStringLiteral("window %1,%2 %3x%4 (server %5,%6), state %7, pointer %8,%9 over %10")
            .arg(window->x())
            .arg(window->y())
            .arg(window->width())
            .arg(window->height())
            .arg(m_input.windowOrigin(id).x())
            .arg(m_input.windowOrigin(id).y())
            .arg(int(window->windowState()))
            .arg(pointer.x())
            .arg(pointer.y())
            .arg(under ? under->metaObject()->className() : "nothing")
            .toStdString();
    };
    ASSERT_TRUE(clickOn(close, close->rect().center())) << whereabouts();
    EXPECT_TRUE(waitFor([&] { return !window->isVisible(); })) << "close closes the window";
}

TEST_F(ChromeTest, ResizeEdgeResizesThroughTheWindowManager)
{
    WindowChrome* chrome = nullptr;
    ShellBar* bar = nullptr;
    auto window = makeStudioWindow(&chrome, &bar);
    const QSize before = window->size();
    WindowResizeEdge* corner = edgeOf(*chrome, Qt::BottomEdge | Qt::RightEdge);
    ASSERT_TRUE(corner && corner->isVisible());
    windowManagerDrag(
        corner, corner->rect().center(), QPoint(90, 50), [&] { return window->size() != before; });
    EXPECT_TRUE(waitFor([&] {
        return std::abs(window->width() - before.width() - 90) <= 20
            && std::abs(window->height() - before.height() - 50) <= 20;
    }));
    EXPECT_NEAR(window->width() - before.width(), 90, 20);
    EXPECT_NEAR(window->height() - before.height(), 50, 20);
    EXPECT_EQ(chrome->border->size(), window->size()) << "the border follows the window";
}

TEST_F(ChromeTest, PanelResizeHandleDrags)
{
    auto window = makeWindow(QPoint(200, 200), QSize(400, 300));
    auto* handle = new PanelResizeHandle(window.get(), 1);
    handle->setGeometry(200, 0, 8, 300);
    handle->show();
    EXPECT_EQ(handle->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(PanelResizeHandle(nullptr, 2).cursor().shape(), Qt::SplitVCursor);
    QList<int> positions;
    int ends = 0;
    int doubles = 0;
    pumpEvents(50);

    // Without callbacks the handle accepts and does nothing.
    ASSERT_TRUE(hover(handle, QPoint(4, 150)));
    QPoint start = m_input.pointerPosition();
    m_input.drag(start, start + QPoint(-30, 0), 3);
    pumpEvents(50);
    EXPECT_FALSE(handle->dragging);

    handle->onDrag = [&](int x) { positions.append(x); };
    handle->onDragEnd = [&] { ++ends; };
    handle->onDoubleClick = [&] { ++doubles; };
    ASSERT_TRUE(hover(handle, QPoint(4, 150)));
    start = m_input.pointerPosition();
    EXPECT_TRUE(waitFor([&] { return handle->hovered; }));
    m_input.drag(start, start + QPoint(-60, 10), 6);
    // The release comes after every move: once it is handled, all are.
    EXPECT_TRUE(waitFor([&] { return ends > 0; }));
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), start.x() - 60) << "global x of the pointer";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(handle->dragging);

    // A release without a press calls nothing.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
    EXPECT_EQ(ends, 1);

    pumpEvents(500);
    ASSERT_TRUE(hover(handle, QPoint(4, 100)));
    m_input.doubleClick();
    EXPECT_TRUE(waitFor([&] { return doubles == 1; }));
}

TEST(ShellPaintTest, HeadBarAndPanelLines)
{
    ShellHeadBar head;
    head.resize(100, 52);
    head.fill = QColor(240, 240, 240);
    head.line = QColor(200, 0, 0);
    head.lineInset = 14;
    QImage image = head.grab().toImage();
    EXPECT_EQ(image.pixelColor(99, 10), head.line) << "right edge line";
    EXPECT_EQ(image.pixelColor(50, 51), head.fill) << "no bottom line yet";
    head.bottomLine = true;
    image = head.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 51).red(), 200) << "bottom hairline";
    EXPECT_EQ(image.pixelColor(5, 51), head.fill) << "inset from the ends";
}

// The border's outline is drawn once and copied after that. At every size
// and colour, after a resize or a colour change, and for a paint of the
// whole window or of a part of it, it paints what a direct drawing of the
// outline paints there.
TEST_F(ChromeTest, BorderPaintsTheSameOutlineAsADirectDrawingAfterEveryChange)
{
    struct Case {
        QSize size;
        QColor colour;
        QRect painted; // empty: the whole window
    };
    const Case cases[] = {
        { QSize(640, 420), QColor(0, 0, 0, 40), QRect() },
        { QSize(640, 420), QColor(0, 0, 0, 40), QRect(0, 0, 30, 30) },
        { QSize(300, 200), QColor(0, 0, 0, 40), QRect() },
        { QSize(300, 200), QColor(255, 0, 0), QRect() },
        { QSize(300, 200), QColor(255, 0, 0), QRect(100, 50, 100, 100) },
        { QSize(301, 201), QColor(20, 90, 200, 160), QRect(280, 150, 21, 51) },
    };
    QWidget host;
    auto* border = new kivrel::ui::WindowBorder(Theme::light(), &host);
    ASSERT_DOUBLE_EQ(border->devicePixelRatioF(), 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3")
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(c.colour.name(QColor::HexArgb))
                         .toStdString());
        border->resize(c.size);
        border->theme.windowBorder = c.colour;
        const QRect painted = c.painted.isEmpty() ? QRect(QPoint(0, 0), c.size) : c.painted;

        QImage drawn(c.size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        border->render(&drawn, painted.topLeft(), QRegion(painted));

        QImage expected(c.size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setClipRect(painted);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(c.colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            const double radius = kivrel::ui::WindowBorder::kCornerRadius - 0.5;
            p.drawRoundedRect(QRectF(0.5, 0.5, c.size.width() - 1, c.size.height() - 1), radius, radius);
        }
        EXPECT_LE(kivrel::test::maxChannelDifference(drawn, expected), 1);
        const bool edgePainted = painted.left() == 0 || painted.top() == 0
            || painted.right() == c.size.width() - 1 || painted.bottom() == c.size.height() - 1;
        QImage white(c.size, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        EXPECT_EQ(drawn != white, edgePainted)
            << "an outline where the paint meets an edge, nothing elsewhere";
    }
}
