#include "PinTestSupport.h"

#include "pin/PinManager.h"
#include "platform/linux/X11WindowController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>

using kivrel::SettingsConfig;
using kivrel::test::ClickCounter;
using kivrel::test::PinDesktopTest;
using kivrel::test::pumpEvents;
using kivrel::ui::PinManager;
using kivrel::ui::PinWindow;

namespace {

constexpr int kMargin = PinWindow::kMargin;

class PinManagerTest : public PinDesktopTest {
protected:
    void TearDown() override
    {
        manager.closeAll();
        pumpEvents(50);
    }

    kivrel::platform::X11WindowController controller;
    PinManager manager { &controller };
};

} // namespace

TEST_F(PinManagerTest, PinsShowForwardTheirRequestsAndCloseOnEdit)
{
    EXPECT_EQ(manager.pin(QImage(), QRect(10, 10, 10, 10)), nullptr);
    EXPECT_EQ(manager.count(), 0);

    SettingsConfig config = SettingsConfig::defaults();
    config.pinInitialOpacity = 0.6;
    config.theme = QStringLiteral("dark");
    manager.setConfig(config);
    manager.setOcrAvailable(true);
    PinWindow* pin = manager.pin(quadrants(200, 120), QRect(400, 300, 200, 120));
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pin, kivrel::test::kHangGuardMs));
    EXPECT_EQ(pin->imageGlobalRect(), QRect(400, 300, 200, 120));
    EXPECT_DOUBLE_EQ(pin->pinOpacity(), 0.6);
    EXPECT_TRUE(pin->ocrAvailable());
    EXPECT_TRUE(pin->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(pin->theme.dark);
    EXPECT_EQ(manager.count(), 1);

    QSignalSpy copy(&manager, &PinManager::copyRequested);
    QList<PinWindow*> savePins, cloudPins, extractPins;
    QObject::connect(
        &manager, &PinManager::saveRequested, &manager, [&](PinWindow* p, const QImage&) { savePins << p; });
    QList<QImage> extractImages;
    QObject::connect(&manager, &PinManager::cloudRequested, &manager,
        [&](PinWindow* p, const QImage&) { cloudPins << p; });
    QObject::connect(
        &manager, &PinManager::extractTextRequested, &manager, [&](PinWindow* p, const QImage& image) {
            extractPins << p;
            extractImages << image;
        });
    QSignalSpy edit(&manager, &PinManager::editRequested);
    Q_EMIT pin->copyRequested(pin->image());
    Q_EMIT pin->saveRequested(pin->image());
    Q_EMIT pin->cloudRequested(pin->image());
    Q_EMIT pin->extractTextRequested(pin->image());
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(savePins, QList<PinWindow*> { pin });
    EXPECT_EQ(cloudPins, QList<PinWindow*> { pin });
    EXPECT_EQ(extractPins, QList<PinWindow*> { pin });
    EXPECT_EQ(extractImages, QList<QImage> { pin->image() });

    // Light theme from now on, for the live pin as well.
    config.theme = QStringLiteral("light");
    manager.setConfig(config);
    EXPECT_FALSE(pin->theme.dark);

    // Ctrl+E from the keyboard: the image goes to the editor and the pin
    // stays where it was.
    const QImage pinned = pin->image();
    const QPointer<PinWindow> guard(pin);
    ASSERT_TRUE(focus(pin));
    ASSERT_TRUE(
        tapUntil(QStringLiteral("e"), { QStringLiteral("Control_L") }, [&] { return edit.count() == 1; }));
    EXPECT_EQ(edit.first().first().value<QImage>(), pinned);
    pumpEvents(300);
    ASSERT_FALSE(guard.isNull()) << "the pin is kept";
    EXPECT_TRUE(pin->isVisible());
    EXPECT_EQ(manager.count(), 1);
}

TEST_F(PinManagerTest, HideRestoreAndCloseAll)
{
    PinWindow* a = manager.pin(quadrants(120, 80), QRect(100, 100, 1, 1));
    PinWindow* b = manager.pin(quadrants(120, 80), QRect(300, 100, 1, 1));
    PinWindow* c = manager.pin(quadrants(120, 80), QRect(500, 100, 1, 1));
    ASSERT_TRUE(a && b && c);
    pumpEvents(100);
    c->hide(); // hidden by the user's own doing: not restored by the manager
    manager.hideAll();
    manager.hideAll(); // adds nothing
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    // A pin closed while hidden is skipped and no longer counted.
    const QPointer<PinWindow> closed(b);
    b->close();
    EXPECT_TRUE(waitFor([&] { return closed.isNull(); }));
    EXPECT_EQ(manager.count(), 2) << "counted right after the close, before pruning";

    manager.restoreAll();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(c->isVisible());
    manager.restoreAll();
    EXPECT_TRUE(a->isVisible());

    const QPointer<PinWindow> ga(a), gc(c);
    manager.closeAll();
    EXPECT_TRUE(waitFor([&] { return ga.isNull() && gc.isNull(); }));
    EXPECT_EQ(manager.count(), 0);
    EXPECT_TRUE(manager.livePins().isEmpty());
}

TEST_F(PinManagerTest, ClickThroughFromTheSettingAndOffForAll)
{
    ClickCounter below;
    below.setGeometry(700, 500, 400, 300);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below, kivrel::test::kHangGuardMs));
    pumpEvents(100);

    SettingsConfig config = SettingsConfig::defaults();
    config.pinClickThrough = true;
    manager.setConfig(config);
    PinWindow* pin = manager.pin(quadrants(240, 160), QRect(760, 560, 1, 1));
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pin, kivrel::test::kHangGuardMs));
    EXPECT_TRUE(pin->isClickThrough()) << "click-through from the start";
    // Rests the pointer on a point of `below` that the pin covers, aiming at
    // where the X server has `below`, until `over` says the pointer is on it:
    // through the pin while it lets clicks through, on the pin otherwise.
    // Each try comes in from outside both windows: a pointer that already
    // rests there gets no crossing event when the pin's input shape changes
    // under it later, so it would never be seen entering.
    const auto restOn = [&](const QPoint& local, const std::function<bool()>& over) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kivrel::test::kHangGuardMs) {
            const QPoint target = m_input.windowOrigin(static_cast<unsigned>(below.winId())) + local;
            m_input.moveTo(QPoint(40, 40));
            pumpEvents(20);
            m_input.moveTo(target);
            if (QTest::qWaitFor([&] { return over() && m_input.pointerPosition() == target; }, 300))
                return true;
        }
        return false;
    };
    const QPoint underPin(120, 120); // (820, 620) on the desktop: inside the pin
    ASSERT_TRUE(restOn(underPin, [&] { return below.underMouse(); })) << "the pin lets the pointer through";
    m_input.pressButton(1);
    m_input.releaseButton(1);
    EXPECT_TRUE(waitFor([&] { return below.presses == 1; })) << "the first click already passes through";

    QSignalSpy changed(pin, &PinWindow::clickThroughChanged);
    manager.disableAllClickThrough();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.first().first().toBool());
    manager.disableAllClickThrough();
    EXPECT_EQ(changed.count(), 1);
    pin->raise();
    ASSERT_TRUE(restOn(underPin + QPoint(4, 0), [&] { return pin->underMouse(); }))
        << "the pin takes the pointer";
    m_input.pressButton(1);
    m_input.releaseButton(1);
    pumpEvents(200);
    EXPECT_EQ(below.presses, 1) << "the pin takes clicks again";
}

TEST(PinPlacement, ClipboardPinsCoverAtMostEightyPercentCentred)
{
    struct Case {
        QSizeF size;
        QRect area;
        QRect expected;
    };
    const Case cases[] = {
        // 4000 x 3000 on 1440 x 875: height limits, f = 700 / 3000.
        { { 4000, 3000 }, { 0, 25, 1440, 875 }, { 719 - 466, 462 - 350, 933, 700 } },
        // Small enough: its own size, centred.
        { { 300, 200 }, { 0, 0, 1920, 1080 }, { 959 - 150, 539 - 100, 300, 200 } },
        { { 301, 201 }, { 1920, 0, 3840, 2160 }, { 3839 - 150, 1079 - 100, 301, 201 } },
    };
    for (const Case& c : cases) {
        const auto placement = kivrel::ui::placeClipboardImage(c.size, c.area);
        EXPECT_EQ(placement.rect, c.expected) << c.size.width() << "x" << c.size.height();
        EXPECT_LE(placement.scale, 1.0);
    }
    EXPECT_NEAR(
        kivrel::ui::placeClipboardImage({ 4000, 3000 }, { 0, 25, 1440, 875 }).scale, 700.0 / 3000.0, 1e-12);
}

TEST_F(PinManagerTest, PinFromClipboardRendersAndCentresOnTheScreenUnderTheCursor)
{
    QGuiApplication::clipboard()->clear();
    pumpEvents(100);
    EXPECT_EQ(manager.pinFromClipboard(), nullptr) << "an empty clipboard pins nothing";

    m_input.moveTo(QPoint(400, 400));
    pumpEvents(50);
    QScreen* screen = QGuiApplication::screenAt(QPoint(400, 400));
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    QImage big = quadrants(4000, 3000);
    QGuiApplication::clipboard()->setImage(big);
    pumpEvents(100);
    PinWindow* pin = manager.pinFromClipboard();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->image().size(), QSize(4000, 3000)) << "every pixel kept";
    const auto expected = kivrel::ui::placeClipboardImage(QSizeF(4000, 3000), area);
    EXPECT_EQ(pin->imageGlobalRect().size(), expected.rect.size());
    EXPECT_LE(pin->imageGlobalRect().width(), area.width() * 0.8 + 1);
    EXPECT_LE(pin->imageGlobalRect().height(), area.height() * 0.8 + 1);
    EXPECT_EQ(pin->imageGlobalRect().topLeft(), expected.rect.topLeft());

    QGuiApplication::clipboard()->setText(QStringLiteral("A note to keep in sight\nwhile typing elsewhere."));
    pumpEvents(100);
    PinWindow* text = manager.pinFromClipboard();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->image().pixelColor(2, 2), QColor(Qt::white)) << "prose on a light card";
    EXPECT_EQ(manager.count(), 2);
}

TEST_F(PinDesktopTest, WithoutAWindowControllerPinsUseQtForClickThrough)
{
    PinManager plain(nullptr);
    SettingsConfig config = SettingsConfig::defaults();
    config.pinClickThrough = true;
    plain.setConfig(config);
    PinWindow* pin = plain.pin(quadrants(120, 80), QRect(200, 200, 1, 1));
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pin, kivrel::test::kHangGuardMs));
    EXPECT_TRUE(pin->isClickThrough());
    EXPECT_TRUE(pin->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    plain.disableAllClickThrough();
    EXPECT_FALSE(pin->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    plain.closeAll();
    pumpEvents(50);
}
