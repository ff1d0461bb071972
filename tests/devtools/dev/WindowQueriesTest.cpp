#include "devtools/dev/WindowQueries.h"

#include "platform/linux/X11WindowController.h"
#include "support/TestEnv.h"

#include <QGuiApplication>
#include <QRasterWindow>
#include <QScreen>

#include <gtest/gtest.h>

using namespace kivrel;
using kivrel::platform::IWindowController;
using kivrel::test::waitUntil;

namespace {

class WindowQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
    }
    // A window in `role`, shown at `rect` and exposed.
    std::unique_ptr<QRasterWindow> show(IWindowController::Role role, const QRect& rect)
    {
        auto window = std::make_unique<QRasterWindow>();
        window->setGeometry(rect);
        controller.configure(window.get(), role);
        window->show();
        EXPECT_TRUE(waitUntil([&] { return window->isExposed(); }));
        controller.configure(window.get(), role);
        return window;
    }
    platform::X11WindowController controller;
};

} // namespace

TEST_F(WindowQueriesTest, LevelsDesktopsAndInputShapeOfEachRole)
{
    struct Case {
        const char* name;
        IWindowController::Role role;
        int level;
        bool allDesktops;
    };
    const Case cases[] = {
        { "overlay", IWindowController::Overlay, dev::kLevelOverride, false },
        { "pin", IWindowController::Pin, dev::kLevelAbove, true },
        { "panel", IWindowController::Panel, dev::kLevelAbove, true },
        { "document", IWindowController::Document, dev::kLevelNormal, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = show(c.role, QRect(300, 300, 200, 150));
        const quint64 id = window->winId();
        dev::NativeWindowInfo info;
        EXPECT_TRUE(waitUntil([&] { return dev::nativeWindowInfo(id, &info) && info.level == c.level; }))
            << info.level;
        EXPECT_TRUE(waitUntil([&] {
            dev::nativeWindowInfo(id, &info);
            return info.canJoinAllSpaces == c.allDesktops;
        }));
        EXPECT_EQ(info.collectionBehavior, c.allDesktops ? dev::kCanJoinAllSpaces : 0u);
        EXPECT_TRUE(info.visible);
        EXPECT_FALSE(info.ignoresMouseEvents);
        EXPECT_FALSE(info.fullScreenAuxiliary);
        EXPECT_EQ(dev::windowNumberOf(id), int(id));
        if (c.allDesktops) {
            EXPECT_GE(dev::spacesOfWindow(id).size(), 1);
        } else if (c.role != IWindowController::Overlay) {
            EXPECT_TRUE(
                waitUntil([&] { return dev::spacesOfWindow(id) == QList<int> { dev::activeSpaceId() }; }));
        }
        controller.setClickThrough(window.get(), true);
        EXPECT_TRUE(waitUntil([&] { return dev::nativeWindowInfo(id, &info) && info.ignoresMouseEvents; }));
        window->hide();
        EXPECT_TRUE(waitUntil([&] { return dev::nativeWindowInfo(id, &info) && !info.visible; }));
    }
}

TEST_F(WindowQueriesTest, UnknownWindowsAnswerNothing)
{
    dev::NativeWindowInfo info;
    info.level = 77;
    EXPECT_FALSE(dev::nativeWindowInfo(0, &info));
    EXPECT_EQ(info.level, 77);
    EXPECT_FALSE(dev::nativeWindowInfo(0x7ffffff1, &info));
    EXPECT_EQ(info.level, 77);
    EXPECT_EQ(dev::windowNumberOf(0), 0);
    EXPECT_EQ(dev::windowNumberOf(0x7ffffff1), 0);
    EXPECT_TRUE(dev::spacesOfWindow(0).isEmpty());
    EXPECT_FALSE(dev::windowHitsByAlpha(0));
}

TEST_F(WindowQueriesTest, DesktopsComeFromTheWindowManager)
{
    EXPECT_GE(dev::activeSpaceId(), 1);
    const QList<int> spaces = dev::displayCurrentSpaces();
    EXPECT_EQ(spaces.size(), QGuiApplication::screens().size());
    for (const int space : spaces)
        EXPECT_EQ(space, dev::activeSpaceId());
    // The test desktop runs openbox.
    EXPECT_TRUE(dev::windowManagerRunning());
}

TEST_F(WindowQueriesTest, WindowAtAPointLooksThroughAClickThroughPin)
{
    auto below = show(IWindowController::Document, QRect(400, 200, 300, 240));
    auto pin = show(IWindowController::Pin, QRect(450, 250, 120, 100));
    const QPointF both = QPointF(pin->geometry().center());
    const QPointF belowOnly = QPointF(below->geometry().bottomRight() - QPoint(10, 10));
    EXPECT_TRUE(waitUntil([&] { return dev::windowNumberAtPoint(both) == int(pin->winId()); }));
    EXPECT_EQ(dev::windowNumberAtPoint(belowOnly), int(below->winId()));
    const QString listed = dev::windowsAtPoint(both);
    EXPECT_LT(listed.indexOf(QString::number(pin->winId())), listed.indexOf(QString::number(below->winId())))
        << qPrintable(listed);

    controller.setClickThrough(pin.get(), true);
    EXPECT_TRUE(waitUntil([&] { return dev::windowNumberAtPoint(both) == int(below->winId()); }));
    // The pin is still there, only passing clicks on.
    EXPECT_TRUE(dev::windowsAtPoint(both).contains(QString::number(pin->winId())));

    controller.setClickThrough(pin.get(), false);
    EXPECT_TRUE(waitUntil([&] { return dev::windowNumberAtPoint(both) == int(pin->winId()); }));
}

// A hole cut from a window's shape (as the scrolling capture cuts its
// region out of the overlay) is no part of the window: a press there goes
// to the window below, while the rest of the window still takes it.
TEST_F(WindowQueriesTest, WindowAtAPointLooksThroughAHoleInTheShape)
{
    auto below = show(IWindowController::Document, QRect(400, 200, 300, 240));
    auto cover = show(IWindowController::Pin, QRect(420, 220, 200, 160));
    const QRect hole(60, 40, 80, 60);
    cover->setMask(QRegion(0, 0, 200, 160) - QRegion(hole));
    const QPointF inHole = QPointF(cover->geometry().topLeft() + hole.center());
    const QPointF onCover = QPointF(cover->geometry().topLeft() + QPoint(10, 10));
    EXPECT_TRUE(waitUntil([&] { return dev::windowNumberAtPoint(inHole) == int(below->winId()); }));
    EXPECT_EQ(dev::windowNumberAtPoint(onCover), int(cover->winId()));
}

// The frame the window manager draws: openbox frames an ordinary window
// (a title bar above it) and no frameless one; an unknown window has none.
TEST_F(WindowQueriesTest, FrameExtentsAreTheWindowManagersFrame)
{
    auto framed = show(IWindowController::Document, QRect(300, 300, 200, 150));
    EXPECT_TRUE(waitUntil([&] { return dev::frameExtentsOf(framed->winId()).top() > 0; }))
        << "openbox gives a decorated window a title bar";
    const QMargins frame = dev::frameExtentsOf(framed->winId());
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.bottom(), 0);

    auto frameless = std::make_unique<QRasterWindow>();
    frameless->setFlag(Qt::FramelessWindowHint);
    frameless->setGeometry(QRect(600, 300, 200, 150));
    frameless->show();
    ASSERT_TRUE(waitUntil([&] { return frameless->isExposed(); }));
    EXPECT_EQ(dev::frameExtentsOf(frameless->winId()), QMargins());
    EXPECT_EQ(dev::frameExtentsOf(0), QMargins());
}
