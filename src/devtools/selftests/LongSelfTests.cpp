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
#include "history/browser/HistoryWindow.h"
#include "settings/WelcomeWindow.h"
#include "capture/overlay/PanelButton.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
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
    if (!selftest::prepareOutputDir(report, dir))
        return selftest::kOutputUnwritable;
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

// The output folder made and writable, the welcome window out of the way;
// false when the folder cannot take the evidence.
bool prepareProbe(AppController& controller, CheckReporter& report, const QString& dir)
{
    if (!selftest::prepareOutputDir(report, dir))
        return false;
    if (QWidget* welcome = controller.welcomeWindow()) {
        welcome->close();
        dev::pump(200);
    }
    return true;
}

struct ScrollRun {
    QRectF selection;
    double before = 0; // preview picture height once the capture runs
    int start = 0; // scroll bar value then
    bool wheeled = false; // real wheels moved the content
};

struct Scrolling {
    QScrollBar* bar;
    int lines; // per wheel event
    int stepMs;
};

// Starts a scrolling capture with the pointer over `target` (global), draws
// the selection over it less `margin`, and scrolls the content under the
// overlay: real wheels through the hole first, the scroll bar when they
// do not move it. False at a stop that ends the probe.
bool scrollUnderOverlay(AppController& controller, CheckReporter& report, selftest::OverlayDriver& drive,
    const QRect& target, int margin, const Scrolling& scrolling, ScrollRun& run)
{
    dev::warpCursor(QPointF(target.center()));
    dev::pump(150);
    controller.startLongCapture();
    const bool opened = dev::waitFor([&] { return !controller.overlays().isEmpty(); }, selftest::kWaitMs);
    if (!report.check(QStringLiteral("长截图会话启动"), opened))
        return false;
    dev::pump(400);
    if (!drive.take(selftest::overlayUnderTest(controller)))
        return false;
    ui::CaptureOverlay* overlay = drive.overlay();
    const QRectF r
        = QRectF(QPointF(target.topLeft() - overlay->mapToGlobal(QPoint(0, 0))), QSizeF(target.size()))
              .adjusted(margin, margin, -margin, -margin)
              .intersected(QRectF(0, 0, overlay->width(), overlay->height()));
    if (!drive.mouse(dev::NativeMouse::Press, r.topLeft()) || !drive.wait(60)
        || !drive.dragRest(r.topLeft(), r.bottomRight(), 8, 20) || !drive.wait(400))
        return false;
    run.selection = drive.overlay()->selectionRect();
    report.check(QStringLiteral("选区已建立"), run.selection.width() > 0 && run.selection.height() > 0,
        QStringLiteral("%1x%2").arg(run.selection.width()).arg(run.selection.height()));
    if (!report.check(QStringLiteral("框完自动进入长截图"), drive.overlay()->longCaptureActive())
        || !drive.wait(1200))
        return false;
    run.before = drive.overlay()->longPreviewLayout().second.height();
    QScrollBar* bar = scrolling.bar;
    run.start = bar->value();
    if (dev::accessibilityTrusted()) {
        const QPointF p = QPointF(drive.overlay()->mapToGlobal(run.selection.center().toPoint()));
        for (int i = 0; i < 8; ++i) {
            dev::postGlobalScroll(p, scrolling.lines);
            if (!drive.wait(scrolling.stepMs))
                return false;
        }
        if (!drive.wait(400))
            return false;
        run.wheeled = bar->value() > run.start;
    }
    if (!run.wheeled) {
        for (int i = 0; i < 8; ++i) {
            bar->setValue(bar->value() + 160);
            if (!drive.wait(scrolling.stepMs))
                return false;
        }
    }
    return drive.wait(600);
}

} // namespace

int runLongSelfTest(AppController& controller, const QString& dir)
{
    LongRun run(controller, dir);
    return run.run();
}
int runLongOwnProbe(AppController& controller, const QString& dir)
{
    CheckReporter report;
    QTextStream& out = stdoutStream();
    if (!prepareProbe(controller, report, dir))
        return selftest::kOutputUnwritable;
    // A window of this application with thirty coloured paragraphs.
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kivrel 长截图自检（本应用窗口）"));
    window->resize(420, 460);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().topLeft() + QPoint(80, 80));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(window.get());
    area->setWidgetResizable(true);
    layout->addWidget(area);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QColor> colours;
    QList<int> tops;
    int top = 0;
    static const char* const kinds[] = { "段落文本与数字", "more words here", "另一行不一样的说明" };
    for (int i = 0; i < 30; ++i) {
        const QColor colour = QColor::fromHsv((47 * i) % 360, 190, 210);
        const int height = 70 + (53 * i) % 130;
        auto* label = new QLabel(QStringLiteral("第 %1 段 · %2\nKivrel 长截图自检 %3 %4")
                                     .arg(i + 1)
                                     .arg(QString::fromUtf8(kinds[i % 3]))
                                     .arg(7919 * i)
                                     .arg(QStringLiteral("abcdefghij").left(i % 10)));
        label->setFixedHeight(height);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3); color: #ffffff; font-size: 20px;")
                                 .arg(colour.red())
                                 .arg(colour.green())
                                 .arg(colour.blue()));
        column->addWidget(label);
        colours << colour;
        tops << top;
        top += height;
    }
    column->addStretch();
    area->setWidget(content);
    window->show();
    window->raise();
    window->activateWindow();
    dev::pump(900);
    report.check(QStringLiteral("自检窗口（本应用自己的窗口）已显示"), window->isVisible());
    ScrollRun run;
    selftest::OverlayDriver drive(report, dir);
    QWidget* viewport = area->viewport();
    QScrollBar* bar = area->verticalScrollBar();
    if (!scrollUnderOverlay(controller, report, drive,
            QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()), 4, { bar, -4, 280 }, run))
        return 1;
    out << "滚动前预览高度 " << run.before << '\n';
    const QRectF sel = run.selection;
    const bool wheeled = run.wheeled;
    const int start = run.start;
    report.check(wheeled ? QStringLiteral("真实滚轮让窗口滚动") : QStringLiteral("程序化滚动让窗口滚动"),
        bar->value() > start, QStringLiteral("滚动 %1 → %2").arg(start).arg(bar->value()));
    drive.grabWindow(QStringLiteral("10-own-long-in-progress.png"));
    const double after = drive.overlay()->longPreviewLayout().second.height();
    out << "滚动后预览高度 " << after << '\n';
    report.check(QStringLiteral("右侧预览随滚动变长（不再停在第一帧）"), after > run.before + 20.0,
        QStringLiteral("%1 -> %2").arg(run.before).arg(after));
    sendKey(drive.overlay(), Qt::Key_Return);
    if (!drive.wait(900))
        return 1;
    report.check(QStringLiteral("已退出长截图模式"), !drive.overlay()->longCaptureActive());
    const QImage result = drive.overlay()->longCaptureResult();
    if (report.check(QStringLiteral("拼出了长图"), !result.isNull())) {
        const double d = result.devicePixelRatio() > 0 ? result.devicePixelRatio() : 1.0;
        const QString path = QDir(dir).filePath(QStringLiteral("11-own-long-result.png"));
        out << "成品 " << result.width() << 'x' << result.height() << " (dpr " << d << ")\n";
        out << "成品已保存 " << path << '\n';
        result.save(path);
        report.check(QStringLiteral("长图比选区高（拼进了滚动后的画面）"),
            result.height() > sel.height() * d + 40.0,
            QStringLiteral("成品高 %1，选区高 %2").arg(result.height()).arg(sel.height() * d));
        const QImage rgb = result.convertToFormat(QImage::Format_RGB32);
        const int centre = bar->value() + viewport->height() / 2;
        int row = 0;
        for (int i = 0; i < tops.size(); ++i) {
            if (tops[i] <= centre)
                row = i;
        }
        report.check(QStringLiteral("成品含滚动后新出现的行（视口中心那行）"),
            selftest::containsColour(rgb, colours[row].rgb()),
            QStringLiteral("第 %1 行，滚动 %2").arg(row + 1).arg(bar->value()));
        int found = 0;
        for (int i = 0; i < 30 && found < 6; i += 3)
            found += selftest::containsColour(rgb, colours[i].rgb());
        report.check(
            QStringLiteral("成品含多行内容（不是空桌面）"), found >= 3, QStringLiteral("%1 行").arg(found));
    }
    sendKey(drive.overlay(), Qt::Key_Escape);
    dev::pump(400);
    report.check(QStringLiteral("Esc 关闭截图会话"),
        !controller.isCapturePending() && controller.overlays().isEmpty());
    window->close();
    return report.finish(QStringLiteral("LONG OWN PROBE"));
}
int runLongHistoryProbe(AppController& controller, const QString& dir)
{
    CheckReporter report;
    QTextStream& out = stdoutStream();
    if (!prepareProbe(controller, report, dir))
        return selftest::kOutputUnwritable;
    controller.showHistory();
    dev::pump(1500);
    const QPointer<QWidget> history = controller.historyWindow();
    if (!report.check(QStringLiteral("历史页已打开"), history && history->isVisible()))
        return 1;
    // The session opens under the pointer, on one monitor: the window goes
    // onto the primary one, where the test's pointer is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (!area.contains(history->frameGeometry()))
            history->move(area.topLeft() + QPoint(40, 40));
    }
    history->raise();
    dev::pump(300);
    if (!history) {
        report.check(QStringLiteral("历史页一直开着"), false);
        return 1;
    }
    QPointer<QListView> grid;
    for (QListView* view : history->findChildren<QListView*>()) {
        if (view->isVisible() && view->verticalScrollBar() && view->verticalScrollBar()->maximum() > 0)
            grid = view;
    }
    if (!report.check(QStringLiteral("找到可滚动的历史网格"), grid != nullptr))
        return 1;
    const QPoint g = grid->mapToGlobal(QPoint(0, 0));
    out << "历史网格 " << g.x() << ',' << g.y() << ' ' << grid->width() << 'x' << grid->height()
        << "，滚动范围 0.." << grid->verticalScrollBar()->maximum() << '\n';
    ScrollRun run;
    selftest::OverlayDriver drive(report, dir);
    QScrollBar* bar = grid->verticalScrollBar();
    // One wheel notch moves the grid by wheelScrollLines single steps, a
    // step a good part of a tile row: frames further apart than the
    // selection share no rows, and nothing can be stitched. A third of the
    // grid per wheel event at most.
    const int notchPx = std::max(1, bar->singleStep() * QApplication::wheelScrollLines());
    const int notches = std::clamp(grid->height() / 3 / notchPx, 1, 6);
    out << "每格滚轮 " << notchPx << " 像素，每次滚 " << notches << " 格\n";
    if (!scrollUnderOverlay(
            controller, report, drive, QRect(g, grid->size()), 6, { bar, -notches, 300 }, run))
        return 1;
    if (!grid) {
        report.check(QStringLiteral("历史网格一直开着"), false);
        return 1;
    }
    report.check(
        run.wheeled ? QStringLiteral("真实滚轮让历史页滚动") : QStringLiteral("程序化滚动让历史页滚动"),
        bar->value() > run.start, QStringLiteral("%1 → %2").arg(run.start).arg(bar->value()));
    drive.grabWindow(QStringLiteral("20-history-long-in-progress.png"));
    // What the hole shows now, at rest: the stitched picture must end with it.
    const QPoint holeAt = drive.overlay()->mapToGlobal(run.selection.topLeft().toPoint());
    QImage view;
    if (QScreen* screen = QGuiApplication::screenAt(holeAt)) {
        const QPoint local = holeAt - screen->geometry().topLeft();
        view = screen
                   ->grabWindow(
                       0, local.x(), local.y(), int(run.selection.width()), int(run.selection.height()))
                   .toImage()
                   .convertToFormat(QImage::Format_RGB32);
        view.save(QDir(dir).filePath(QStringLiteral("22-history-view-at-rest.png")));
    }
    const double after = drive.overlay()->longPreviewLayout().second.height();
    out << "预览高度 " << run.before << " -> " << after << '\n';
    report.check(QStringLiteral("右侧预览随滚动变长（不再停在第一帧）"), after > run.before + 20.0,
        QStringLiteral("%1 -> %2").arg(run.before).arg(after));
    sendKey(drive.overlay(), Qt::Key_Return);
    if (!drive.wait(900))
        return 1;
    const QImage result = drive.overlay()->longCaptureResult();
    if (report.check(QStringLiteral("拼出了长图"), !result.isNull())) {
        const double d = result.devicePixelRatio() > 0 ? result.devicePixelRatio() : 1.0;
        result.save(QDir(dir).filePath(QStringLiteral("21-history-long-result.png")));
        out << "成品 " << result.width() << 'x' << result.height() << "（选区高 "
            << run.selection.height() * d << "）\n";
        report.check(QStringLiteral("长图比选区高（拼进了滚动后的画面）"),
            result.height() > run.selection.height() * d + 40.0,
            QStringLiteral("成品高 %1").arg(result.height()));
        const int w = std::min(result.width(), view.width());
        const int h = std::min(result.height(), view.height());
        const selftest::RowMatch end = w > 0 && h > 0
            ? selftest::matchRows(
                result.copy(0, result.height() - h, w, h).convertToFormat(QImage::Format_RGB32),
                view.copy(0, view.height() - h, w, h))
            : selftest::RowMatch();
        report.check(QStringLiteral("长图的末尾是滚动后视口里的画面（拼的位置对）"),
            end.mean >= 0 && end.mean <= 8 && end.offset == 0,
            QStringLiteral("偏移 %1 平均差 %2 最大差 %3").arg(end.offset).arg(end.mean).arg(end.largest));
    }
    sendKey(drive.overlay(), Qt::Key_Escape);
    dev::pump(400);
    report.check(QStringLiteral("Esc 关闭截图会话"),
        !controller.isCapturePending() && controller.overlays().isEmpty());
    if (history)
        history->close();
    return report.finish(QStringLiteral("LONG HISTORY PROBE"));
}

} // namespace kivrel
