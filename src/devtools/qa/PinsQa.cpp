// The pins of the running application under real pointer input: a double
// click closes a pin, with Kivrel in front and behind another program's
// window; the wheel zooms it both ways; a drag moves it; of two pins lying
// over each other a double click closes only the upper one.

#include "app/AppController.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/qa/QaSuites.h"
#include "devtools/selftests/ProbeSupport.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <cstdlib>

namespace kivrel {
namespace {

// The window of another program the suite sends Kivrel behind (the test
// desktop starts xmessage for it).
constexpr char kOtherWindowClass[] = "Xmessage";
constexpr int kEscape = 53;

QImage testImage()
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(60, 130, 220));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("PIN QA"));
    return image;
}

QPointF centreOf(const ui::PinWindow* pin)
{
    return QPointF(pin->mapToGlobal(QPoint(0, 0))) + QPointF(pin->width() * 0.5, pin->height() * 0.5);
}

// A single click, or a double click as the server delivers it (the second
// press 90 ms after the first, whatever the load).
void clickAt(const QPointF& point, int clicks)
{
    dev::postGlobalMouseMove(point);
    dev::pump(150);
    if (clicks == 2) {
        dev::postGlobalDoubleClick(point);
        dev::pump(160);
    } else {
        dev::postGlobalMouseButton(point, true);
        dev::pump(90);
        dev::postGlobalMouseButton(point, false);
        dev::pump(70);
    }
    dev::pump(250);
}

// Whether another program holds the keyboard focus. The X server's focus
// is asked, not Qt's application state: a focused pin that closes hands the
// focus to another program without Kivrel hearing of it, and Qt goes on
// calling the application active.
bool applicationBehind()
{
    return !probes::isOwnApplication(probes::frontmost());
}

class PinsQa {
public:
    explicit PinsQa(AppController& controller)
        : m_pins(controller.pins())
    { }

    int run();

private:
    ui::PinWindow* pinAt(const QPoint& topLeft)
    {
        return m_pins ? m_pins->pin(m_image, QRect(topLeft, QSize(300, 200))) : nullptr;
    }
    int count() const { return m_pins ? m_pins->count() : 0; }
    void closeAll()
    {
        if (m_pins)
            m_pins->closeAll();
    }
    // Waits until the pin count is `expected`, at most `timeoutMs`.
    void waitForCount(int expected, int timeoutMs)
    {
        dev::waitFor([&] { return count() == expected; }, timeoutMs);
    }
    void doubleClickCloses();
    void backgroundCycles();
    void zoomAndDrag();
    void overlapping();

    ui::PinManager* m_pins;
    CheckReporter m_report;
    QImage m_image = testImage();
    const QPoint m_standard { 400, 300 };
};

int PinsQa::run()
{
    dev::pump(1500);
    // Warm-up: the first pin of a process pays for its window's setup.
    if (QPointer<ui::PinWindow> pin = pinAt(m_standard)) {
        dev::waitFor([&] { return !pin || pin->isVisible(); }, 5000);
        dev::pump(500);
        if (pin)
            clickAt(centreOf(pin), 1);
        closeAll();
        dev::pump(500);
    }
    doubleClickCloses();
    backgroundCycles();
    zoomAndDrag();
    overlapping();
    closeAll();
    m_report.check(QStringLiteral("全部关闭"), count() == 0);
    return m_report.finish(QStringLiteral("QA PINS"));
}

void PinsQa::doubleClickCloses()
{
    QPointer<ui::PinWindow> pin = pinAt(m_standard);
    dev::waitFor([&] { return !pin || pin->isVisible(); }, 5000);
    dev::pump(500);
    m_report.check(QStringLiteral("贴出一个贴图"), pin && pin->isVisible());
    if (!pin)
        return;
    const int before = count();
    clickAt(centreOf(pin), 2);
    waitForCount(before - 1, 2000);
    m_report.check(QStringLiteral("真实双击关闭贴图"), count() == before - 1,
        QStringLiteral("%1 -> %2").arg(before).arg(count()));
}

void PinsQa::backgroundCycles()
{
    for (int n = 1; n <= 3; ++n) {
        // Another program's window comes to the front, as a pager or a
        // launcher would bring it.
        dev::activateWindowOfClass(QString::fromLatin1(kOtherWindowClass));
        dev::waitFor(applicationBehind, 4000);
        dev::pump(400);
        QPointer<ui::PinWindow> pin = pinAt(m_standard);
        dev::waitFor([&] { return !pin || pin->isVisible(); }, 5000);
        dev::pump(500);
        if (pin) {
            const int before = count();
            const bool behind = applicationBehind();
            clickAt(centreOf(pin), 2);
            waitForCount(before - 1, 2000);
            m_report.check(QStringLiteral("应用在后台时真实双击关闭贴图 #%1").arg(n), count() == before - 1,
                QStringLiteral("%1 -> %2 (后台=%3)").arg(before).arg(count()).arg(behind ? 1 : 0));
        }
        closeAll();
        dev::pump(300);
    }
}

void PinsQa::zoomAndDrag()
{
    QPointer<ui::PinWindow> pin = pinAt(m_standard);
    dev::waitFor([&] { return !pin || pin->isVisible(); }, 5000);
    dev::pump(500);
    if (!pin)
        return;
    const QPointF c = centreOf(pin);
    const double z0 = pin->scale();
    dev::postGlobalMouseMove(c);
    dev::pump(200);
    const auto scaleOr = [&pin](double fallback) { return pin ? pin->scale() : fallback; };
    dev::postGlobalScroll(c, -5);
    dev::waitFor([&] { return std::abs(scaleOr(z0) - z0) > 0.001; }, 2000);
    dev::pump(300);
    const double z1 = scaleOr(z0);
    m_report.check(QStringLiteral("真实滚轮缩放（向下 → 变小或变大，总之变）"), std::abs(z1 - z0) > 0.001,
        QStringLiteral("%1 -> %2").arg(z0).arg(z1));
    dev::postGlobalScroll(c, 15);
    dev::waitFor([&] { return std::abs(scaleOr(z1) - z1) > 0.001; }, 2000);
    dev::pump(300);
    const double z2 = scaleOr(z1);
    m_report.check(QStringLiteral("反向滚动回去"), std::abs(z2 - z1) > 0.001,
        QStringLiteral("%1 -> %2").arg(z1).arg(z2));
    if (!pin)
        return;
    m_report.check(QStringLiteral("缩放后窗口有尺寸"), pin->width() >= 40 && pin->height() >= 40,
        QStringLiteral("%1x%2").arg(pin->width()).arg(pin->height()));

    const QPoint p0 = pin->pos();
    dev::postGlobalMouseMove(c);
    dev::pump(100);
    dev::postGlobalMouseButton(c, true);
    dev::pump(80);
    for (int k = 1; k <= 8; ++k) {
        dev::postGlobalMouseMove(c + QPointF(10 * k, 6 * k));
        dev::pump(25);
    }
    dev::postGlobalMouseButton(c + QPointF(80, 48), false);
    dev::pump(400);
    if (!pin)
        return;
    const QPoint p1 = pin->pos();
    m_report.check(QStringLiteral("真实拖动：贴图跟着鼠标移动"),
        std::abs(p1.x() - p0.x()) + std::abs(p1.y() - p0.y()) >= 41,
        QStringLiteral("%1,%2 -> %3,%4").arg(p0.x()).arg(p0.y()).arg(p1.x()).arg(p1.y()));

    // Escape closes a pin only while it holds the keyboard focus, which a
    // window manager need not give a window that was only clicked.
    const int before = count();
    dev::postGlobalKey(kEscape, true, false);
    dev::pump(30);
    dev::postGlobalKey(kEscape, false, false);
    dev::pump(300);
    m_report.note(QStringLiteral("Esc 后贴图数 %1 -> %2（Esc 需要贴图是键盘焦点）").arg(before).arg(count()));
}

void PinsQa::overlapping()
{
    closeAll();
    QPointer<ui::PinWindow> lower = pinAt({ 200, 200 });
    QPointer<ui::PinWindow> upper = pinAt({ 260, 240 });
    dev::waitFor([&] { return (!lower || lower->isVisible()) && (!upper || upper->isVisible()); }, 5000);
    dev::pump(400);
    m_report.check(QStringLiteral("两个贴图"), count() == 2);
    if (!lower || !upper)
        return;
    clickAt(QPointF(upper->mapToGlobal(QPoint(150, 100))), 2);
    m_report.check(QStringLiteral("双击上面那个只关上面那个"), count() == 1 && !upper && lower,
        QString::number(count()));
}

} // namespace

int runQaPins(AppController& controller, const QString& dir)
{
    QDir().mkpath(dir);
    if (!dev::accessibilityTrusted()) {
        CheckReporter report;
        report.check(QStringLiteral("需要辅助功能授权（注入真实键鼠）"), false);
        return 1;
    }
    return PinsQa(controller).run();
}

} // namespace kivrel
