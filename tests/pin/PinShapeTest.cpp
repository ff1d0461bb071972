// The look of pins and their menu on a desktop without a compositor (the
// test desktop has none): what the window does not paint must show the
// windows below it, not black.

#include "PinTestSupport.h"

#include "support/ScreenPixels.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/MenuPanel.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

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

namespace {

// Fine stripes over a gradient: smooth scaling shows in every pixel.
QImage stripedPicture(int width, int height, bool translucentBand)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, width, height);
    fill.setColorAt(0, QColor(240, 200, 40));
    fill.setColorAt(1, QColor(30, 60, 200));
    painter.fillRect(image.rect(), fill);
    for (int x = 0; x < width; x += 5)
        painter.fillRect(QRect(x, 0, 1 + x % 3, height), QColor::fromHsv(x % 360, 200, 160));
    for (int y = 0; y < height; y += 7)
        painter.fillRect(QRect(0, y, width, 2), QColor(250, 250, 250));
    if (translucentBand) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, height / 3, width, height / 3), QColor(200, 30, 30, 90));
        painter.fillRect(QRect(width / 4, 0, 12, height), Qt::transparent);
    }
    painter.end();
    return image;
}

// The pin's look at rest, painted the plain way: every shadow ring over the
// whole rectangle, the whole picture smooth-scaled into the image rectangle,
// the border; shown over the black that lies below a pin without a
// compositor.
QImage plainLook(const PinWindow& pin)
{
    QImage look(pin.size(), QImage::Format_ARGB32_Premultiplied);
    look.fill(Qt::transparent);
    QPainter painter(&look);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rect = pin.imageRect();
    const double r = pin.roundedCorners() ? 8.0 : 0.0;
    if (pin.shadowEnabled()) {
        painter.setPen(Qt::NoPen);
        for (int i = PinWindow::kMargin; i >= 1; --i) {
            const double k = 1.0 - i / 15.0;
            painter.setBrush(QColor(0, 0, 0, int(std::lround(22 * k * k))));
            painter.drawRoundedRect(
                QRectF(rect.x() - i, rect.y() - i + 2, rect.width() + 2 * i, rect.height() + 2 * i),
                r + i + 3, r + i + 3);
        }
    }
    painter.save();
    if (r > 0) {
        QPainterPath clip;
        clip.addRoundedRect(rect, r, r);
        painter.setClipPath(clip);
    }
    const QImage& image = pin.image();
    painter.drawImage(rect, image, QRectF(0, 0, image.width(), image.height()));
    painter.restore();
    if (pin.borderEnabled()) {
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        if (r > 0)
            painter.drawRoundedRect(inner, r - 0.5, r - 0.5);
        else
            painter.drawRect(inner);
    }
    painter.end();
    QImage shown(look.size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter over(&shown);
    over.drawImage(0, 0, look);
    return shown;
}

// Pixels inside the window's shape where `shown` (the screen, unless given)
// differs from `look`.
int differingPixels(const PinWindow& pin, const QImage& look, QString* first, QImage shown = {})
{
    const QImage screen = shown.isNull() ? kivrel::test::screenImage(pin.geometry()) : shown;
    if (screen.size() != look.size())
        return -1;
    int count = 0;
    for (const QRect& rect : pin.mask()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb want = look.pixel(x, y);
                const QRgb got = screen.pixel(x, y);
                if ((want & 0xFFFFFF) == (got & 0xFFFFFF))
                    continue;
                if (count++ == 0 && first)
                    *first = QStringLiteral("(%1,%2) screen %3, expected %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(QColor(got).name(), QColor(want).name());
            }
        }
    }
    return count;
}

} // namespace

TEST_F(PinShapeTest, AtRestTheScreenShowsThePlainlyPaintedLook)
{
    struct Case {
        const char* what;
        bool translucentBand;
        double scale;
        bool rounded;
        bool shadow;
        bool border;
    };
    const Case cases[] = {
        { "actual size", false, 1.0, false, true, true },
        { "zoomed in by wheel steps", false, std::pow(PinWindow::kWheelZoomStep, 3), false, true, true },
        { "zoomed out, rounded", false, 0.8, true, true, true },
        { "translucent pixels over the shadow", true, 1.0 / PinWindow::kWheelZoomStep, false, true, true },
        { "rounded, no shadow, no border", true, 1.1, true, false, false },
    };
    for (const Case& c : cases) {
        auto pin = makePin(stripedPicture(320, 200, c.translucentBand), QPoint(420, 380));
        pin->setRoundedCorners(c.rounded);
        pin->setShadowEnabled(c.shadow);
        pin->setBorderEnabled(c.border);
        pin->setScale(c.scale, QPointF(PinWindow::kMargin + 40, PinWindow::kMargin + 30));
        const QImage look = plainLook(*pin);
        QString first;
        const bool same = waitFor([&] { return differingPixels(*pin, look, nullptr) == 0; }, 10000);
        EXPECT_TRUE(same) << c.what << ": " << differingPixels(*pin, look, &first) << " pixels differ, first "
                          << first.toStdString();
    }
}

namespace {

// Counts the pin's paints, and those drawn unsmoothed while a zoom went on.
class ZoomPaints : public QObject {
public:
    explicit ZoomPaints(PinWindow* pin)
        : m_pin(pin)
    {
        pin->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pin && event->type() == QEvent::Paint) {
            ++paints;
            if (m_pin->isZoomingQuickly())
                ++quick;
        }
        return false;
    }
    int paints = 0;
    int quick = 0;

private:
    PinWindow* m_pin;
};

} // namespace

// Wheel steps on a large picture are drawn unsmoothed; once the wheel rests
// the screen shows the same pixels as a plain smooth paint at that scale.
TEST_F(PinShapeTest, AfterTheWheelRestsALargePinShowsThePlainlyPaintedLook)
{
    struct Case {
        const char* what;
        QSize picture;
        int notches;
        bool rounded;
        bool quickSteps; // the steps are drawn unsmoothed
    };
    const Case cases[] = {
        { "large, one step in", QSize(1800, 1250), 1, false, true },
        { "large, rounded, two steps out", QSize(1800, 1250), -2, true, true },
        { "small, one step in", QSize(320, 200), 1, false, false },
    };
    for (const Case& c : cases) {
        auto pin = makePin(stripedPicture(c.picture.width(), c.picture.height(), false), QPoint(60, 60));
        pin->setRoundedCorners(c.rounded);
        pumpEvents(80);
        ZoomPaints paints(pin.get());
        wheel(pin->mapToGlobal(QPoint(PinWindow::kMargin + 150, PinWindow::kMargin + 100)), c.notches);
        ASSERT_TRUE(waitFor([&] { return pin->scale() != 1.0 && paints.paints > 0; })) << c.what;
        // The close button shows only under the pointer.
        m_input.moveTo(QPoint(3000, 1700));
        ASSERT_TRUE(waitFor([&] { return !pin->isZoomingQuickly() && !pin->isCloseHovered(); })) << c.what;
        EXPECT_EQ(paints.quick > 0, c.quickSteps)
            << c.what << ": " << paints.quick << " of " << paints.paints;
        const QImage look = plainLook(*pin);
        QString first;
        const bool same = waitFor([&] { return differingPixels(*pin, look, nullptr) == 0; });
        EXPECT_TRUE(same) << c.what << ": " << differingPixels(*pin, look, &first) << " pixels differ, first "
                          << first.toStdString();
    }
}

// A large pin drawn somewhere other than its window (grab(), as previews
// and tests take it) shows the same picture as on the screen.
TEST_F(PinShapeTest, ALargePinRenderedElsewhereShowsItsPicture)
{
    struct Case {
        const char* what;
        double scale;
        bool rounded;
    };
    const Case cases[] = {
        { "zoomed in", PinWindow::kWheelZoomStep, false },
        { "zoomed out, rounded", 1.0 / PinWindow::kWheelZoomStep, true },
    };
    m_input.moveTo(QPoint(3000, 1700));
    for (const Case& c : cases) {
        auto pin = makePin(stripedPicture(1800, 1250, false), QPoint(60, 60));
        pin->setRoundedCorners(c.rounded);
        pin->setScale(c.scale, QPointF(PinWindow::kMargin + 40, PinWindow::kMargin + 30));
        ASSERT_TRUE(waitFor([&] { return !pin->isZoomingQuickly(); })) << c.what;
        pumpEvents(100);
        const QImage look = plainLook(*pin);
        const QImage grabbed = pin->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QString first;
        EXPECT_EQ(differingPixels(*pin, look, &first, grabbed), 0)
            << c.what << ": first " << first.toStdString();
        EXPECT_TRUE(waitFor([&] { return differingPixels(*pin, look, nullptr) == 0; }))
            << c.what << ": the screen, " << differingPixels(*pin, look, &first) << " pixels differ, first "
            << first.toStdString();
    }
}
