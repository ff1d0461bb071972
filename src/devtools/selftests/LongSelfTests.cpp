// The scrolling capture's self-test: one session on the synthetic screen,
// scrolled by the capturer itself, its stitched picture compared with the
// page it was taken from.
#include "devtools/selftests/SelfTests.h"

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/selftests/OverlayDriver.h"
#include "devtools/selftests/PixelChecks.h"
#include "devtools/selftests/Unavailable.h"
#include "capture/overlay/PanelButton.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace kivrel {
namespace {

// A plain window of one colour under the overlay that counts the wheel
// events reaching it.
class UnderWindow : public QWidget {
public:
    static constexpr QRgb kColour = 0xff20c040;
    UnderWindow()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor::fromRgb(kColour));
        setPalette(p);
    }
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

// Counts the wheel events an object receives, filtering none out.
class WheelCounter : public QObject {
public:
    using QObject::QObject;
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        return false;
    }
};

QRgb screenPixel(const QPoint& global)
{
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return 0;
    const QPoint local = global - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    return image.isNull() ? 0 : image.pixel(0, 0);
}

void sendKey(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class LongRun {
public:
    LongRun(AppController& controller, const QString& dir)
        : controller(controller)
        , dir(dir)
        , drive(report, dir)
    { }
    int run();

private:
    bool enterLongCapture();
    bool checkLayoutAndDrag();
    bool wheelProbe();
    bool scrollAndFinish(SyntheticCapturer& capturer);

    bool wait(int ms) { return drive.wait(ms); }
    ui::CaptureOverlay* overlay() const { return drive.overlay(); }

    AppController& controller;
    QString dir;
    CheckReporter report;
    selftest::OverlayDriver drive;
    double W = 0;
    double H = 0;
};

int LongRun::run()
{
    QDir().mkpath(dir);
    if (!drive.startSession(controller))
        return 1;
    W = overlay()->width();
    H = overlay()->height();
    if (!enterLongCapture())
        return 1;
    ui::LongCaptureToolbar* bar = overlay()->longCaptureToolbar();
    if (bar && bar->isVisible() && !checkLayoutAndDrag())
        return 1;
    if (!wheelProbe())
        return 1;
    SyntheticCapturer* capturer = currentSyntheticCapturer;
    if (!report.check(QStringLiteral("拿到合成抓屏（--fake-capture）"), capturer != nullptr))
        return 1;
    report.check(QStringLiteral("取帧要求排除本应用窗口"), capturer->lastOptions.excludeSelf);
    if (!scrollAndFinish(*capturer))
        return 1;
    drive.closeSession(controller);
    return report.finish(QStringLiteral("LONG SELFTEST"));
}

bool LongRun::enterLongCapture()
{
    const QPointF p0(0.25 * W, 0.2 * H);
    const QPointF d(0.4 * W, 0.5 * H);
    if (!drive.mouse(dev::NativeMouse::Press, p0) || !wait(60) || !drive.dragRest(p0, p0 + d, 8, 20)
        || !wait(250))
        return false;
    const QRectF s = overlay()->selectionRect();
    report.check(QStringLiteral("选区已建立"), s.width() > 0 && s.height() > 0,
        QStringLiteral("%1x%2").arg(s.width()).arg(s.height()));
    QToolButton* button = drive.toolButton(ToolType::LongScreenshot);
    if (!report.check(QStringLiteral("找到「长截图」按钮"), button != nullptr))
        return false;
    if (!drive.click(button, 30, 300))
        return false;
    report.check(QStringLiteral("进入长截图模式"), overlay()->longCaptureActive());
    report.check(QStringLiteral("进入后工具条收起（少挡画面）"), !overlay()->toolbarWidget()->isVisible());
    ui::LongCaptureToolbar* bar = overlay()->longCaptureToolbar();
    report.check(QStringLiteral("长截图工具条已显示"), bar && bar->isVisible());
    return true;
}

bool LongRun::checkLayoutAndDrag()
{
    QPointer<ui::LongCaptureToolbar> bar = overlay()->longCaptureToolbar();
    int buttons = 0;
    for (int a = ui::LongCaptureToolbar::Save; a <= ui::LongCaptureToolbar::Cancel; ++a)
        buttons += bar->button(ui::LongCaptureToolbar::Action(a)) != nullptr;
    report.check(QStringLiteral("长截图工具条有 5 个按钮"), buttons == 5, QString::number(buttons));
    const QRectF sel = overlay()->selectionRect();
    const QRectF t = overlay()->longToolbarRect();
    const auto [p, q] = overlay()->longPreviewLayout();
    report.check(QStringLiteral("工具条在屏幕内"), QRectF(0, 0, W, H).contains(t));
    report.check(QStringLiteral("工具条不压选区"), !t.intersects(sel));
    report.check(QStringLiteral("工具条贴选区下方（间距 8）或上方"),
        std::abs(t.y() - (sel.bottom() + 8)) < 1.5 || std::abs(t.bottom() - (sel.y() - 8)) < 1.5,
        QStringLiteral("tb=%1,%2 %3x%4").arg(t.x()).arg(t.y()).arg(t.width()).arg(t.height()));
    report.check(QStringLiteral("预览窗不压选区"), !p.intersects(sel));
    report.check(QStringLiteral("预览窗底边 = 选区底边"), std::abs(p.bottom() - sel.bottom()) < 1.5,
        QStringLiteral("预览 %1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height()));
    report.check(QStringLiteral("预览窗宽 ≤ 264"), p.width() <= 264.5);
    report.check(QStringLiteral("预览图落在窗内"), p.adjusted(-0.5, -0.5, 0.5, 0.5).contains(q));

    // The bar is a child of the overlay here: it is dragged on the overlay's
    // window, by its Save button.
    report.check(QStringLiteral("工具条是覆盖层里的部件（在覆盖层窗口上拖）"), bar->window() == overlay());
    const QPoint was = bar->pos();
    QWidget* save = bar->button(ui::LongCaptureToolbar::Save);
    const QPointF c = save ? QPointF(save->mapTo(overlay(), save->rect().center())) : QPointF(t.center());
    if (!drive.mouse(dev::NativeMouse::Press, c) || !wait(40))
        return false;
    for (int k = 1; k <= 6; ++k) {
        if (!drive.mouse(dev::NativeMouse::Drag, c - QPointF(0, 12 * k)) || !wait(20))
            return false;
    }
    if (!drive.mouse(dev::NativeMouse::Release, c - QPointF(0, 72)) || !wait(150))
        return false;
    if (!bar)
        return drive.alive() && report.check(QStringLiteral("拖动后工具条还在"), false);
    const QPoint now = bar->pos();
    report.check(QStringLiteral("拖动工具条：位置变了"), now != was,
        QStringLiteral("%1,%2 -> %3,%4").arg(was.x()).arg(was.y()).arg(now.x()).arg(now.y()));
    report.check(QStringLiteral("拖动工具条：抬手不触发按钮"), overlay()->longCaptureActive());
    bar->moveClamped(was);
    return true;
}

bool LongRun::wheelProbe()
{
    auto counter = std::make_unique<WheelCounter>();
    overlay()->installEventFilter(counter.get());
    auto under = std::make_unique<UnderWindow>();
    under->setGeometry(overlay()->geometry());
    under->show();
    overlay()->raise();
    if (!wait(300))
        return false;
    const QRectF sel = overlay()->selectionRect();
    const QPoint hole = overlay()->mapToGlobal(sel.center().toPoint());
    const QPoint mask = overlay()->mapToGlobal(QPoint(int(0.9 * W), int(0.9 * H)));
    dev::postGlobalScroll(mask, -3);
    if (!wait(300))
        return false;
    const int maskCount = under->wheels;
    const int overlayMask = counter->count;
    QTextStream& out = stdoutStream();
    out << "选区洞中心上方的窗口（从上到下）：\n" << dev::windowsAtPoint(hole);
    out << "蒙版区一点上方的窗口（从上到下）：\n" << dev::windowsAtPoint(mask);
    dev::postGlobalScroll(hole, -3);
    if (!wait(300))
        return false;
    const int holeCount = under->wheels - maskCount;
    const int overlayHole = counter->count - overlayMask;
    out << "穿透探针：蒙版区滚轮→下层 " << maskCount << " 次；选区洞滚轮→下层 " << holeCount
        << " 次；覆盖层共收到 " << counter->count << " 次\n";
    out.flush();

    const quint64 overlayNumber = quint64(dev::windowNumberOf(overlay()->winId()));
    dev::NativeWindowInfo o;
    const bool read = dev::nativeWindowInfo(overlay()->winId(), &o);
    const quint64 atHole = quint64(dev::windowNumberAtPoint(hole));
    const quint64 atMask = quint64(dev::windowNumberAtPoint(mask));
    report.check(QStringLiteral("选区洞不收输入、蒙版收输入（输入形状）"),
        atHole != overlayNumber && atMask == overlayNumber,
        QStringLiteral("覆盖层 #%1 洞 #%2 蒙版 #%3").arg(overlayNumber).arg(atHole).arg(atMask));
    ui::LongCaptureToolbar* bar = overlay()->longCaptureToolbar();
    report.check(QStringLiteral("长截图工具条可见且接收鼠标事件"),
        bar && bar->isVisible()
            && quint64(dev::windowNumberAtPoint(bar->mapToGlobal(bar->rect().center()))) == overlayNumber);
    report.check(QStringLiteral("覆盖层窗口仍在所有窗口之上（切穿透不得改层级）"),
        read && o.level >= dev::kLevelOverride, QStringLiteral("level=%1").arg(o.level));
    report.note(QStringLiteral("工具条是覆盖层的子部件，与覆盖层同一层级"));

    const QRgb holePixel = screenPixel(hole);
    const QRgb maskPixel = screenPixel(mask);
    const QRgb frozen = overlay()->frozenPixelAt(overlay()->mapFromGlobal(QPointF(mask))).rgb();
    out << "屏幕像素：选区洞=" << Qt::hex << holePixel << " 蒙版区=" << maskPixel << " 冻结图=" << frozen
        << Qt::dec << '\n';
    report.check(QStringLiteral("选区洞里看到的是下层窗口"),
        selftest::channelDistance(holePixel, UnderWindow::kColour) <= 8);
    report.check(QStringLiteral("蒙版区是压暗的冻结画面"),
        selftest::channelDistance(maskPixel, UnderWindow::kColour) > 8 && qRed(maskPixel) < qRed(frozen)
            && qGreen(maskPixel) < qGreen(frozen) && qBlue(maskPixel) < qBlue(frozen));
    report.check(
        QStringLiteral("选区洞里的滚轮没有落到覆盖层"), overlayHole == 0, QString::number(overlayHole));
    report.check(QStringLiteral("选区洞里的滚轮落到下层窗口"), holeCount > 0, QString::number(holeCount));
    report.check(
        QStringLiteral("蒙版区的滚轮不落到看不见的下层窗口"), maskCount == 0, QString::number(maskCount));

    under->close();
    overlay()->raise();
    overlay()->activateWindow();
    const bool alive = wait(200);
    under.reset();
    counter.reset();
    return alive;
}

bool LongRun::scrollAndFinish(SyntheticCapturer& capturer)
{
    capturer.scrolling = true;
    const bool alive = wait(3500);
    capturer.scrolling = false;
    if (!alive)
        return false;
    stdoutStream() << "合成抓屏滚动了 " << capturer.scrollOffset << " 逻辑点\n";
    stdoutStream().flush();
    drive.grabWindow(QStringLiteral("10-long-in-progress.png"));
    const QRectF sel = overlay()->selectionRect();
    sendKey(overlay(), Qt::Key_Return);
    if (!wait(900))
        return false;
    report.check(QStringLiteral("已退出长截图模式"), !overlay()->longCaptureActive());
    const QImage r = overlay()->longCaptureResult();
    if (report.check(QStringLiteral("拼出了长图"), !r.isNull())) {
        const double dpr = r.devicePixelRatio() > 0 ? r.devicePixelRatio() : 1.0;
        stdoutStream() << "成品 " << r.width() << 'x' << r.height() << " (dpr " << dpr << ")\n";
        report.check(QStringLiteral("长图确实比选区高"), sel.height() * dpr + 40 < r.height(),
            QStringLiteral("成品高 %1，选区高 %2").arg(r.height()).arg(sel.height() * dpr));
        const QString path = QDir(dir).filePath(QStringLiteral("11-long-result.png"));
        stdoutStream() << "long_result=" << (r.save(path) ? path : QStringLiteral("FAILED")) << '\n';
        stdoutStream().flush();
        const QImage truth = capturer.primaryImage().copy(
            int(std::trunc(dpr * sel.x())), int(std::trunc(dpr * sel.y())), r.width(), r.height());
        if (truth.isNull()) {
            report.note(QStringLiteral("真值超出整页范围，跳过比对"));
        } else {
            const selftest::RowMatch match = selftest::matchRows(r, truth);
            stdoutStream() << "与真值：最佳整体偏移 " << match.offset << " 行，平均差 " << match.mean
                           << "，最大差 " << match.largest << '\n';
            const QList<int> bands = selftest::bandOffsets(r, truth);
            for (int i = 0; i < bands.size(); ++i) {
                stdoutStream() << "  带 " << i << "（y " << truth.height() * i / 6 << '-'
                               << truth.height() * (i + 1) / 6 << "）最佳偏移 " << bands[i] << " 行\n";
            }
            stdoutStream().flush();
            report.check(QStringLiteral("长图与真值一致（对齐后平均差 ≤ 8）"),
                match.mean >= 0 && match.mean <= 8,
                QStringLiteral("平均 %1 最大 %2").arg(match.mean).arg(match.largest));
        }
    }
    drive.grabWindow(QStringLiteral("12-long-done.png"));
    report.check(QStringLiteral("退出长截图后工具条回来了"), overlay()->toolbarWidget()->isVisible());
    dev::NativeWindowInfo o;
    const bool read = dev::nativeWindowInfo(overlay()->winId(), &o);
    report.check(QStringLiteral("退出长截图后覆盖层恢复接收鼠标事件且层级不变"),
        read && !o.ignoresMouseEvents && o.level >= dev::kLevelOverride,
        QStringLiteral("ignoresMouse=%1 level=%2").arg(int(o.ignoresMouseEvents)).arg(o.level));
    return drive.alive();
}

} // namespace

int runLongSelfTest(AppController& controller, const QString& dir)
{
    LongRun run(controller, dir);
    return run.run();
}
int runLongOwnProbe(AppController&, const QString& dir)
{
    return unavailable("long-own-probe", dir);
}
int runLongHistoryProbe(AppController&, const QString& dir)
{
    return unavailable("long-history-probe", dir);
}

} // namespace kivrel
