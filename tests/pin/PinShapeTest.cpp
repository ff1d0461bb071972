// The look of pins and their menu on a desktop without a compositor (the
// test desktop has none): what the window does not paint must show the
// windows below it, not black.

#include "PinTestSupport.h"

#include "support/ScreenPixels.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/MenuPanel.h"

#include <QContextMenuEvent>

using kivrel::test::keepScreenShot;
using kivrel::test::nearColour;
using kivrel::test::PinDesktopTest;
using kivrel::test::pumpEvents;
using kivrel::test::screenPixel;
using kivrel::ui::MenuPanel;
using kivrel::ui::PinWindow;

namespace {

const QColor kBackdrop(0x22, 0xCC, 0x66);

class PinShapeTest : public PinDesktopTest {
protected:
    void SetUp() override
    {
        PinDesktopTest::SetUp();
        if (kivrel::ui::dialogs::translucentWindowsAvailable())
            GTEST_SKIP() << "a compositor runs: the margin is translucent there";
        kivrel::test::showBackdrop(backdrop, QRect(200, 200, 700, 560), kBackdrop);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
        pumpEvents(50);
    }

    QWidget backdrop;
};

} // namespace

TEST_F(PinShapeTest, NoBlackMarginAndTheShadowChangesTheShape)
{
    auto pin = makePin(quadrants(300, 200), QPoint(400, 350));
    pin->setRoundedCorners(true);
    const QRect image = pin->imageGlobalRect();
    ASSERT_TRUE(waitFor([&] {
        return nearColour(screenPixel(image.center() + QPoint(-60, -40)), QColor(0x30, 0x80, 0xE0));
    }));

    struct Probe {
        const char* what;
        QPoint at;
        bool shadowOn; // the pixel shows the backdrop with the shadow on
        bool shadowOff;
    };
    const Probe probes[] = {
        { "margin left of the image", QPoint(image.left() - 8, image.center().y()), true, true },
        { "margin above the image", QPoint(image.center().x(), image.top() - 8), true, true },
        { "outer corner of the margin",
            QPoint(image.left() - PinWindow::kMargin, image.top() - PinWindow::kMargin), true, true },
        { "image corner outside the rounded shape", image.topLeft(), true, true },
        { "dense shadow edge below the image", QPoint(image.center().x(), image.bottom() + 2), false, true },
    };
    for (bool shadow : { true, false }) {
        pin->setShadowEnabled(shadow);
        pumpEvents(80);
        ASSERT_TRUE(waitFor([&] { return nearColour(screenPixel(probes[4].at), kBackdrop) != shadow; }))
            << "shadow " << shadow;
        for (const Probe& probe : probes) {
            const bool backdropShows = shadow ? probe.shadowOn : probe.shadowOff;
            EXPECT_EQ(nearColour(screenPixel(probe.at), kBackdrop), backdropShows)
                << probe.what << ", shadow " << shadow << ": " << screenPixel(probe.at).name().toStdString();
        }
        EXPECT_TRUE(nearColour(screenPixel(image.topLeft() + QPoint(10, 10)), QColor(0x30, 0x80, 0xE0)));
    }
    pin->setShadowEnabled(true);
    pumpEvents(80);
    EXPECT_TRUE(keepScreenShot(pin->geometry().adjusted(-30, -30, 30, 30), QStringLiteral("pin")));
}

TEST_F(PinShapeTest, MenuStaysOnItsScreenAndShowsNoBlackCorners)
{
    auto pin = makePin(quadrants(300, 200), QPoint(1000, 350));
    auto openAt = [&](const QPoint& at) -> MenuPanel* {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pin->mapFromGlobal(at), at);
        QApplication::sendEvent(pin.get(), &event);
        MenuPanel* menu = pin->menuPanel();
        if (!menu || !waitFor([&] { return menu->isVisible(); }))
            return nullptr;
        pumpEvents(100);
        return menu;
    };
    auto close = [&](MenuPanel* menu) {
        menu->dismiss();
        EXPECT_TRUE(waitFor([&] { return !menu->isVisible(); }));
        pumpEvents(450);
    };

    // Over the backdrop: the margin and the rounded corners show it.
    MenuPanel* menu = openAt(QPoint(250, 250));
    ASSERT_NE(menu, nullptr);
    const QRect card(menu->mapToGlobal(menu->cardRect().topLeft()), menu->cardRect().size());
    ASSERT_TRUE(QRect(backdrop.geometry()).contains(menu->geometry().topLeft()));
    ASSERT_TRUE(waitFor([&] { return !nearColour(screenPixel(card.center()), kBackdrop); }));
    EXPECT_TRUE(nearColour(screenPixel(menu->geometry().topLeft() + QPoint(2, 2)), kBackdrop));
    EXPECT_TRUE(nearColour(screenPixel(card.topLeft()), kBackdrop)) << "corner outside the rounded card";
    EXPECT_TRUE(keepScreenShot(menu->geometry().adjusted(-20, -20, 20, 20), QStringLiteral("pin-menu")));
    close(menu);

    // Opened at the bottom and the top of every monitor, it lies inside it.
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        for (const QPoint& at :
            { QPoint(area.left() + 40, area.bottom() - 3), QPoint(area.left() + 40, area.top() + 3),
                QPoint(area.right() - 3, area.bottom() - 3), QPoint(area.right() - 3, area.center().y()) }) {
            menu = openAt(at);
            ASSERT_NE(menu, nullptr);
            const QRect shown(menu->mapToGlobal(menu->cardRect().topLeft()), menu->cardRect().size());
            EXPECT_TRUE(area.contains(shown))
                << screen->name().toStdString() << " at " << at.x() << "," << at.y() << ": card " << shown.x()
                << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            close(menu);
        }
    }
}
