#include "PinTestSupport.h"

#include "platform/linux/X11WindowController.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>

using kivrel::test::ClickCounter;
using kivrel::test::PinDesktopTest;
using kivrel::test::pumpEvents;
using kivrel::ui::PinWindow;

namespace {

constexpr int kMargin = PinWindow::kMargin;

} // namespace

TEST_F(PinDesktopTest, ConstructionPlacesTheImageAtTheRectangleAndClampsOpacity)
{
    // A rectangle larger than the image: the window still follows the image.
    PinWindow pin(quadrants(200, 100), QRect(300, 250, 900, 900), 0.0, false);
    EXPECT_EQ(pin.geometry(), QRect(300 - kMargin, 250 - kMargin, 200 + 2 * kMargin, 100 + 2 * kMargin));
    EXPECT_DOUBLE_EQ(pin.pinOpacity(), 0.1) << "a fully invisible pin cannot be made";
    EXPECT_NEAR(pin.windowOpacity(), 0.1, 0.01);
    EXPECT_EQ(pin.imageRect(), QRectF(kMargin, kMargin, 200, 100));
    EXPECT_EQ(pin.imageGlobalRect(), QRect(300, 250, 200, 100));
    EXPECT_EQ(pin.closeButtonRect(), QRectF(kMargin + 200 - 26, 20, 20, 20));
    EXPECT_EQ(pin.toImagePoint(QPointF(kMargin + 10, kMargin + 20)), QPointF(10, 20));

    // A device pixel ratio of 2 halves the logical size; 2.5 px round up.
    PinWindow retina(quadrants(401, 200, 2.0), QRect(0, 0, 1, 1), 3.0, false);
    EXPECT_EQ(retina.imageLogicalSize(), QSizeF(200.5, 100));
    EXPECT_EQ(retina.size(), QSize(201 + 2 * kMargin, 100 + 2 * kMargin));
    EXPECT_DOUBLE_EQ(retina.pinOpacity(), 1.0);

    PinWindow through(quadrants(50, 50), QRect(0, 0, 1, 1), 1.0, true);
    EXPECT_TRUE(through.isClickThrough());
    EXPECT_TRUE(through.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(PinDesktopTest, ZoomLimitsFollowTheShorterSide)
{
    struct Case {
        QSize size;
        double factor;
        double expected;
    };
    const Case cases[] = {
        { { 100, 20 }, 0.5, 1.0 }, // shorter side already under 40 px: never smaller than 1
        { { 400, 200 }, 0.05, 0.2 }, // shorter side stops at 40 px
        { { 400, 200 }, 0.5, 0.5 },
        { { 400, 200 }, 40.0, 16.0 }, // never beyond 16x
        { { 400, 200 }, 3.0, 3.0 },
    };
    for (const Case& c : cases) {
        PinWindow pin(quadrants(c.size.width(), c.size.height()), QRect(100, 100, 1, 1), 1.0, false);
        pin.setScale(c.factor, QPointF(kMargin, kMargin));
        EXPECT_DOUBLE_EQ(pin.scale(), c.expected)
            << c.size.width() << "x" << c.size.height() << " x" << c.factor;
        const QSizeF drawn = QSizeF(c.size) * pin.scale();
        EXPECT_EQ(pin.size(), QSize(int(std::ceil(drawn.width())) + 28, int(std::ceil(drawn.height())) + 28));
    }
    PinWindow empty(QImage(), QRect(100, 100, 1, 1), 1.0, false);
    empty.setScale(2.0, QPointF(20, 20));
    EXPECT_DOUBLE_EQ(empty.scale(), 1.0) << "an empty image cannot be zoomed";
}

TEST_F(PinDesktopTest, WheelZoomsAboutTheCursorAndFadesWithControl)
{
    auto pin = makePin(quadrants(300, 200), QPoint(400, 300));
    const QPointF anchorImage(75, 50);
    const QPoint anchor = global(*pin, QPointF(kMargin, kMargin) + anchorImage);
    wheel(anchor, 1);
    ASSERT_TRUE(waitFor([&] { return std::abs(pin->scale() - 1.03) < 1e-9; })) << pin->scale();
    wheel(anchor, 2);
    ASSERT_TRUE(waitFor([&] { return std::abs(pin->scale() - std::pow(1.03, 3)) < 1e-9; })) << pin->scale();
    // The image point under the cursor stays there, up to whole pixels.
    pumpEvents(100);
    const QPointF under = pin->toImagePoint(pin->mapFromGlobal(anchor));
    EXPECT_NEAR(under.x(), anchorImage.x(), 1.0);
    EXPECT_NEAR(under.y(), anchorImage.y(), 1.0);
    wheel(anchor, -3);
    ASSERT_TRUE(waitFor([&] { return std::abs(pin->scale() - 1.0) < 1e-9; })) << pin->scale();

    wheel(anchor, -2, { QStringLiteral("Control_L") });
    EXPECT_TRUE(waitFor([&] { return std::abs(pin->pinOpacity() - 0.9) < 1e-9; })) << pin->pinOpacity();
    EXPECT_DOUBLE_EQ(pin->scale(), 1.0) << "fading does not zoom";
    EXPECT_NEAR(pin->windowOpacity(), 0.9, 0.01);
    pin->setPinOpacity(0.12);
    wheel(anchor, -1, { QStringLiteral("Control_L") });
    EXPECT_TRUE(waitFor([&] { return pin->pinOpacity() == 0.1; })) << pin->pinOpacity();
    pin->setPinOpacity(0.9);
    wheel(anchor, 3, { QStringLiteral("Control_L") });
    EXPECT_TRUE(waitFor([&] { return pin->pinOpacity() == 1.0; })) << pin->pinOpacity();

    // A locked pin neither zooms nor fades.
    pin->setLocked(true);
    wheel(anchor, 2);
    wheel(anchor, -2, { QStringLiteral("Control_L") });
    EXPECT_DOUBLE_EQ(pin->scale(), 1.0);
    EXPECT_DOUBLE_EQ(pin->pinOpacity(), 1.0);
}

TEST_F(PinDesktopTest, PinchZoomsAboutTheGesturePoint)
{
    auto pin = makePin(quadrants(300, 200), QPoint(400, 300));
    const QPointF local(kMargin + 150, kMargin + 100);
    auto pinch = [&](double value) {
        const QPointF globalPos = pin->mapToGlobal(local);
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, local,
            local, globalPos, value, QPointF());
        const bool handled = QApplication::sendEvent(pin.get(), &event);
        pumpEvents(30);
        return handled;
    };
    EXPECT_TRUE(pinch(0.5));
    EXPECT_DOUBLE_EQ(pin->scale(), 1.5);
    EXPECT_TRUE(pinch(-2.0)) << "a pinch never shrinks by more than 90 % at once";
    EXPECT_NEAR(pin->scale(), 0.2, 1e-9) << "0.15 stops at the 40-px short side";
    EXPECT_TRUE(pinch(0.0));
    EXPECT_NEAR(pin->scale(), 0.2, 1e-9);
    pin->setLocked(true);
    EXPECT_TRUE(pinch(1.0)) << "handled even when locked";
    EXPECT_NEAR(pin->scale(), 0.2, 1e-9);
}

TEST_F(PinDesktopTest, OpacityKeysAndShortcutsWithTheKeyboard)
{
    auto pin = makePin(quadrants(240, 160), QPoint(500, 400));
    ASSERT_TRUE(focus(pin.get()));
    struct KeyCase {
        const char* key;
        double opacity;
    };
    for (const KeyCase& c : { KeyCase { "2", 0.2 }, KeyCase { "5", 0.5 }, KeyCase { "0", 1.0 } }) {
        EXPECT_TRUE(tapUntil(QString::fromLatin1(c.key), {}, [&] { return pin->pinOpacity() == c.opacity; }))
            << c.key << " gave " << pin->pinOpacity();
    }
    // The keypad flag is ignored (the test desktop's keymap has no keypad
    // digits, so this one key comes from Qt's test input).
    QTest::keyClick(pin.get(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(pin->pinOpacity(), 0.5);

    QSignalSpy copy(pin.get(), &PinWindow::copyRequested);
    QSignalSpy save(pin.get(), &PinWindow::saveRequested);
    QSignalSpy edit(pin.get(), &PinWindow::editRequested);
    QSignalSpy cloud(pin.get(), &PinWindow::cloudRequested);
    QSignalSpy close(pin.get(), &PinWindow::closeRequested);
    const QStringList ctrl { QStringLiteral("Control_L") };
    EXPECT_TRUE(tapUntil(QStringLiteral("c"), ctrl, [&] { return copy.count() == 1; }));
    EXPECT_TRUE(tapUntil(QStringLiteral("s"), ctrl, [&] { return save.count() == 1; }));
    EXPECT_TRUE(tapUntil(QStringLiteral("e"), ctrl, [&] { return edit.count() == 1; }));
    for (QSignalSpy* spy : { &copy, &save, &edit }) {
        ASSERT_EQ(spy->count(), 1);
        const QImage carried = spy->first().first().value<QImage>();
        EXPECT_EQ(carried, pin->image()) << "the pinned pixels, not the faded look";
        EXPECT_EQ(carried.devicePixelRatio(), pin->image().devicePixelRatio());
    }
    tap(QStringLiteral("u"), ctrl);
    pumpEvents(200);
    EXPECT_EQ(cloud.count(), 0) << "no upload until sharing exists";
    EXPECT_EQ(close.count(), 0) << "the window never closes itself";

    pin->setScale(2.5, QPointF(kMargin, kMargin));
    EXPECT_TRUE(tapUntil(QStringLiteral("0"), ctrl, [&] { return pin->scale() == 1.0; }));

    pin->setPinOpacity(1.0);
    ASSERT_TRUE(tapUntil(QStringLiteral("l"), ctrl, [&] { return pin->isLocked(); }));
    tap(QStringLiteral("5"));
    pin->setScale(2.0, QPointF(kMargin, kMargin)); // programmatic zoom still works
    pin->setLocked(true);
    tap(QStringLiteral("0"), ctrl);
    EXPECT_DOUBLE_EQ(pin->pinOpacity(), 1.0) << "a locked pin ignores the opacity keys";
    EXPECT_DOUBLE_EQ(pin->scale(), 2.0) << "and Ctrl+0";
    EXPECT_TRUE(tapUntil(QStringLiteral("l"), ctrl, [&] { return !pin->isLocked(); }));

    EXPECT_TRUE(tapUntil(QStringLiteral("w"), ctrl, [&] { return close.count() == 1; }));
    EXPECT_TRUE(tapUntil(QStringLiteral("Escape"), {}, [&] { return close.count() == 2; }))
        << "Escape closes outside text mode";
    tap(QStringLiteral("c"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") });
    EXPECT_EQ(copy.count(), 1) << "other modifier combinations are not shortcuts";
}

TEST_F(PinDesktopTest, DragStartsAfterFourPixelsAndLockRefusesIt)
{
    auto pin = makePin(quadrants(240, 160), QPoint(500, 400));
    const QPoint start = pin->pos();
    const QPoint press = global(*pin, QPointF(kMargin + 60, kMargin + 80));
    m_input.moveTo(press);
    pumpEvents(30);
    m_input.pressButton(1);
    pumpEvents(30);
    m_input.moveTo(press + QPoint(2, 2)); // Manhattan length 4: not yet a drag
    pumpEvents(60);
    EXPECT_EQ(pin->pos(), start);
    m_input.moveTo(press + QPoint(3, 2)); // 5: the whole 5 px at once
    ASSERT_TRUE(waitFor([&] { return pin->pos() == start + QPoint(3, 2); }))
        << pin->pos().x() << "," << pin->pos().y();
    m_input.moveTo(press + QPoint(83, -40));
    EXPECT_TRUE(waitFor([&] { return pin->pos() == start + QPoint(83, -40); }));
    m_input.releaseButton(1);
    pumpEvents(60);
    const QPoint dropped = pin->pos();
    m_input.moveTo(press + QPoint(120, 0));
    pumpEvents(60);
    EXPECT_EQ(pin->pos(), dropped) << "the release ends the drag";

    pin->setLocked(true);
    const QPoint lockedPress = global(*pin, QPointF(kMargin + 60, kMargin + 80));
    m_input.drag(lockedPress, lockedPress + QPoint(60, 60));
    pumpEvents(60);
    EXPECT_EQ(pin->pos(), dropped) << "a locked pin stays";
}

TEST_F(PinDesktopTest, CloseButtonAndDoubleClickCloseUnlessLocked)
{
    auto pin = makePin(quadrants(240, 160), QPoint(500, 400));
    QSignalSpy close(pin.get(), &PinWindow::closeRequested);
    const QPoint button = global(*pin, pin->closeButtonRect().center());
    m_input.moveTo(button);
    ASSERT_TRUE(waitFor([&] { return pin->isCloseHovered(); }));
    pin->setRoundedCorners(true);
    pin->showToast(QStringLiteral("已复制所选文字"), 0);
    pumpEvents(50);
    keepLook(*pin, QStringLiteral("hover-close-rounded-toast"));
    pin->clearToast();

    pin->setLocked(true);
    EXPECT_FALSE(pin->isCloseHovered()) << "locking clears the hover";
    m_input.click(button);
    const QPoint inside = global(*pin, QPointF(kMargin + 100, kMargin + 100));
    doubleClick(inside);
    pumpEvents(80);
    EXPECT_EQ(close.count(), 0) << "locked: neither the button nor a double click closes";
    // The padlock badge stands in for the close button.
    m_input.moveTo(button);
    pumpEvents(60);
    EXPECT_FALSE(pin->isCloseHovered());
    keepLook(*pin, QStringLiteral("hover-locked"));

    pin->setLocked(false);
    pumpEvents(400); // no double click with the clicks above
    m_input.moveTo(button + QPoint(1, 0));
    pumpEvents(60);
    m_input.click(button);
    EXPECT_TRUE(waitFor([&] { return close.count() == 1; }));
    pumpEvents(400);
    doubleClick(inside);
    EXPECT_TRUE(waitFor([&] { return close.count() == 2; })) << "a double click closes";
    m_input.click(inside, 2);
    pumpEvents(400);
    doubleClick(inside, 3);
    pumpEvents(300);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != pin.get() && w->isVisible())
            w->hide(); // the context menu the right clicks opened
    }
    EXPECT_EQ(close.count(), 2) << "other buttons do not close";
}

TEST_F(PinDesktopTest, ClickThroughLetsARealClickReachTheWindowBelow)
{
    ClickCounter below;
    below.setWindowTitle(QStringLiteral("below the pin"));
    below.setGeometry(560, 420, 400, 300);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below, kivrel::test::kHangGuardMs));
    pumpEvents(100);

    kivrel::platform::X11WindowController controller;
    auto pin = makePin(quadrants(300, 200), QPoint(600, 460));
    controller.configure(pin->windowHandle(), kivrel::platform::IWindowController::Pin);
    pin->clickThroughHook
        = [&controller](QWindow* window, bool on) { controller.setClickThrough(window, on); };
    pumpEvents(100);
    QSignalSpy changed(pin.get(), &PinWindow::clickThroughChanged);
    const QPoint target = global(*pin, QPointF(kMargin + 150, kMargin + 100));

    m_input.click(target);
    pumpEvents(150);
    EXPECT_EQ(below.presses, 0) << "the pin takes the click";

    pin->setClickThrough(true);
    EXPECT_EQ(changed.count(), 1);
    pin->setClickThrough(true);
    EXPECT_EQ(changed.count(), 1) << "no change, no signal";
    pumpEvents(200);
    m_input.moveTo(target + QPoint(3, 0));
    pumpEvents(60);
    m_input.click(target);
    EXPECT_TRUE(waitFor([&] { return below.presses == 1; }))
        << "the click passes through to the window below";
    EXPECT_TRUE(pin->isVisible());

    pin->setClickThrough(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.last().first().toBool());
    pin->raise();
    pumpEvents(200);
    m_input.click(target + QPoint(5, 5));
    pumpEvents(200);
    EXPECT_EQ(below.presses, 1) << "the pin takes clicks again";

    // Without a platform hook the Qt flag does the same.
    pin->clickThroughHook = nullptr;
    pin->setClickThrough(true);
    pumpEvents(200);
    EXPECT_TRUE(pin->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    pumpEvents(400);
    m_input.click(target + QPoint(-5, 5));
    EXPECT_TRUE(waitFor([&] { return below.presses == 2; }));
}
