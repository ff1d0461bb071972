// The capture overlay's self-test: one real screenshot session driven with
// real input, its state and pixels checked step by step.
#include "devtools/selftests/SelfTests.h"

#include "annotate/AnnotationManager.h"
#include "annotate/SmartEraseShape.h"
#include "app/AppController.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/selftests/OverlayDriver.h"
#include "devtools/selftests/PixelChecks.h"
#include "annotate/ExportService.h"
#include "platform/ScreenCapturer.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <array>

namespace kivrel {
namespace {

struct Placement {
    const char* name;
    double x, y, w, h; // shares of the overlay's size
    double extraW = 0, extraH = 0; // logical pixels added
    bool fixedW = false, fixedH = false; // w / h are pixels
};

QRectF placementRect(const Placement& p, double W, double H)
{
    const double w = p.fixedW ? p.w : p.w * W + p.extraW;
    const double h = p.fixedH ? p.h : p.h * H + p.extraH;
    return { p.x * W, p.y * H, w, h };
}

using selftest::rectText;

class OverlayRun {
public:
    OverlayRun(AppController& controller, const QString& dir, bool synthetic)
        : controller(controller)
        , dir(dir)
        , synthetic(synthetic)
        , drive(report, dir)
    { }

    int run();

private:
    bool phaseSelection();
    bool phaseToolClick();
    bool phaseMatrix();
    void phaseScreen();
    bool phaseAutoDetect();
    bool phaseSmartErase();
    bool phaseExtraShapes();
    bool phaseToolbarDrag();

    bool wait(int ms) { return drive.wait(ms); }
    // No tool, no shapes, then the given selection.
    bool freshSelection(const QRectF& selection, int waitMs)
    {
        if (!drive.alive())
            return false;
        drive.overlay()->setTool(ToolType::None);
        drive.overlay()->resetSelection();
        drive.overlay()->setSelection(selection);
        return wait(waitMs);
    }
    QString path(const QString& name) const { return QDir(dir).filePath(name); }
    QString saved(const QImage& image, const QString& name) const
    {
        return !image.isNull() && image.save(path(name)) ? path(name) : QStringLiteral("FAILED");
    }

    AppController& controller;
    QString dir;
    bool synthetic;
    CheckReporter report;
    selftest::OverlayDriver drive;
    double W = 0;
    double H = 0;
};

int OverlayRun::run()
{
    if (!selftest::prepareOutputDir(report, dir))
        return selftest::kOutputUnwritable;
    QTextStream& out = stdoutStream();
    if (!drive.startSession(controller))
        return 1;
    ui::CaptureOverlay* overlay = drive.overlay();
    W = overlay->width();
    H = overlay->height();
    const bool active = overlay->isActiveWindow();
    out << "overlay geometry=" << rectText(overlay->geometry()) << " visible=" << int(overlay->isVisible())
        << " active=" << int(active) << '\n';
    out << "appState=" << int(QGuiApplication::applicationState())
        << " activeWindow=" << int(QApplication::activeWindow() != nullptr)
        << " focusWindow=" << int(QGuiApplication::focusWindow() != nullptr) << '\n';
    out << (active ? "OK   " : "NOTE ") << "覆盖层窗口是活动窗口（能收键盘事件）\n";
    out.flush();

    if (!phaseSelection() || !phaseToolClick() || !phaseMatrix())
        return 1;
    phaseScreen();
    if (!drive.alive() || !phaseAutoDetect() || !phaseSmartErase() || !phaseExtraShapes()
        || !phaseToolbarDrag())
        return 1;

    drive.closeSession(controller);
    return report.finish(QStringLiteral("SELFTEST"));
}

bool OverlayRun::phaseSelection()
{
    const QPointF from(0.2 * W, 0.25 * H);
    const QPointF to(0.7 * W, 0.65 * H);
    report.check(QStringLiteral("投递原生按下"), drive.mouse(dev::NativeMouse::Press, from));
    if (!wait(60) || !drive.dragRest(from, to, 8, 20) || !wait(300))
        return false;
    ui::CaptureOverlay* overlay = drive.overlay();
    const QRectF s = overlay->selectionRect();
    stdoutStream() << "selection=" << rectText(s) << '\n';
    report.check(QStringLiteral("原生拖拽后有选区"), s.width() > 50 && s.height() > 50);
    QWidget* bar = overlay->toolbarWidget();
    report.check(QStringLiteral("选区建立后工具条可见"), bar && bar->isVisible(),
        bar ? QStringLiteral("toolbar=%1").arg(rectText(bar->geometry())) : QString());
    drive.grabWindow(QStringLiteral("01-after-selection.png"));
    return drive.alive();
}

bool OverlayRun::phaseToolClick()
{
    QToolButton* button = drive.toolButton(ToolType::Rect);
    report.check(QStringLiteral("找到「形状」按钮"), button != nullptr);
    if (button) {
        const QPoint centre = button->mapTo(drive.overlay(), button->rect().center());
        stdoutStream() << "click shape at overlay-local " << centre.x() << ',' << centre.y() << '\n';
        if (!drive.click(button, 50, 500))
            return false;
    }
    ui::CaptureOverlay* overlay = drive.overlay();
    report.check(
        QStringLiteral("原生点击后当前工具是矩形"), overlay->annotationManager().tool == ToolType::Rect);
    QWidget* attr = overlay->attributeBarWidget();
    const QRect g = attr ? attr->geometry() : QRect();
    const bool visible = attr && attr->isVisible();
    stdoutStream() << "attrbar visible=" << int(visible) << " hidden=" << int(attr && attr->isHidden())
                   << " geometry=" << rectText(g) << " parentVisible="
                   << int(attr && attr->parentWidget() && attr->parentWidget()->isVisible())
                   << " children=" << (attr ? attr->findChildren<QWidget*>().size() : 0) << '\n';
    report.check(QStringLiteral("属性栏可见"), visible);
    report.check(QStringLiteral("属性栏尺寸合理"), g.width() > 200 && g.height() > 20);
    report.check(QStringLiteral("属性栏在屏幕范围内"), QRect(0, 0, int(W), int(H)).contains(g));
    drive.grabWindow(QStringLiteral("02-after-tool-click.png"));
    const bool grabbed = overlay->grab().save(path(QStringLiteral("03-widget-grab.png")));
    stdoutStream() << "overlay_grab=" << (grabbed ? "saved" : "FAILED") << '\n';
    stdoutStream().flush();
    return true;
}

bool OverlayRun::phaseMatrix()
{
    static const Placement placements[] = {
        { "中部", 0.2, 0.25, 0.5, 0.4 },
        { "贴底部", 0.2, 0.6, 0.5, 0.4, 0, -1 },
        { "贴右下角", 0.7, 0.7, 0.3, 0.3 },
        { "全屏", 0, 0, 1, 1 },
        { "很小", 0.4, 0.4, 60, 40, 0, 0, true, true },
        { "贴顶", 0.1, 0, 0.5, 120, 0, 0, false, true },
    };
    for (const Placement& placement : placements) {
        ui::CaptureOverlay* overlay = drive.overlay();
        overlay->toolbarWidget()->setExpanded(true);
        overlay->setTool(ToolType::None);
        overlay->setSelection(placementRect(placement, W, H));
        if (!wait(150))
            return false;
        for (ToolType tool : selftest::kMatrixTools) {
            const QString name = QString::fromUtf8(placement.name);
            QToolButton* button = drive.toolButton(tool);
            // A button the bar keeps hidden is no button to click either.
            if (!button || !button->isVisible() || !drive.overlay()->toolbarWidget()->isVisible()) {
                report.check(QStringLiteral("场景工具按钮可用"), false,
                    QStringLiteral("%1/%2").arg(name).arg(int(tool)));
                continue;
            }
            if (!drive.click(button, 30, 120))
                return false;
            const auto [fits, detail] = drive.attributeBarFits(name, tool);
            report.check(QStringLiteral("属性栏"), fits, detail);
            if (!drive.click(button, 30, 100))
                return false;
        }
    }
    drive.grabWindow(QStringLiteral("04-scenarios-last.png"));
    return drive.alive();
}

void OverlayRun::phaseScreen()
{
    const std::unique_ptr<platform::IScreenCapturer> capturer = platform::createScreenCapturer();
    if (!capturer || capturer->permission() != platform::PermissionState::Granted) {
        stdoutStream() << "（无屏幕录制权限，跳过整屏抓取）\n";
        stdoutStream().flush();
        return;
    }
    platform::CaptureResult result;
    bool done = false;
    QObject::connect(
        capturer.get(), &platform::IScreenCapturer::captured, capturer.get(),
        [&](const platform::CaptureResult& r) {
            result = r;
            done = true;
        },
        Qt::DirectConnection);
    capturer->captureAll({});
    dev::waitFor([&] { return done; }, selftest::kWaitMs);
    if (!done)
        result = {};
    for (const platform::CapturedDisplay& d : result.displays) {
        stdoutStream() << "screen id=" << d.displayId << " saved="
                       << saved(d.image, QStringLiteral("screen-%1-with-overlay.png").arg(d.displayId))
                       << '\n';
    }
    stdoutStream().flush();
}

bool OverlayRun::phaseAutoDetect()
{
    drive.overlay()->resetSelection();
    if (!wait(150))
        return false;
    const QPointF p(0.35 * W, 0.5 * H);
    const QPointF remembered = dev::globalCursorPosition();
    dev::warpCursor(drive.overlay()->mapToGlobal(p.toPoint()));
    if (!wait(80) || !drive.mouse(dev::NativeMouse::Move, p) || !wait(300))
        return false;
    ui::CaptureOverlay* overlay = drive.overlay();
    const QRectF hover = overlay->highlightTarget();
    const QList<QRectF> levels = overlay->autoDetectLevels();
    const QSize grid = overlay->detectorGridSize();
    stdoutStream() << "自动识别：栅格 " << grid.width() << 'x' << grid.height() << " 层级 " << levels.size()
                   << " 悬停框 " << rectText(hover) << '\n';
    stdoutStream().flush();
    bool ok = true;
    if (hover.width() == 0 && hover.height() == 0) {
        report.note(QStringLiteral("光标位置没有可识别的边界（纯色区域），跳过悬停框断言"));
    } else {
        report.check(QStringLiteral("悬停识别出区域"), true);
        report.check(QStringLiteral("悬停框包含光标"), hover.contains(p));
        report.check(QStringLiteral("悬停框在屏幕内"), QRectF(0, 0, W, H).contains(hover));
        const QRectF outer = levels.isEmpty() ? QRectF() : levels.last();
        report.check(QStringLiteral("最外层是整屏"),
            !levels.isEmpty() && std::abs(outer.width() - W) <= 1.0 && std::abs(outer.height() - H) <= 1.0,
            levels.isEmpty() ? QStringLiteral("没有层级")
                             : QStringLiteral("%1x%2").arg(outer.width()).arg(outer.height()));
        drive.grabWindow(QStringLiteral("08-auto-detect-hover.png"));
        ok = drive.mouse(dev::NativeMouse::Press, p) && wait(40) && drive.mouse(dev::NativeMouse::Release, p)
            && wait(200);
        if (ok) {
            const QRectF s = drive.overlay()->selectionRect();
            const auto near = [](double a, double b) { return std::abs(a - b) < 2.0; };
            report.check(QStringLiteral("点击采纳了自动识别框"),
                s.width() > 0 && s.height() > 0 && near(s.x(), hover.x()) && near(s.y(), hover.y())
                    && near(s.width(), hover.width()) && near(s.height(), hover.height()),
                QStringLiteral("选区 %1 vs 悬停框 %2").arg(rectText(s), rectText(hover)));
            const QRectF after = drive.overlay()->highlightTarget();
            report.check(QStringLiteral("采纳后悬停框收起"), after.width() == 0 && after.height() == 0);
        }
    }
    dev::warpCursor(remembered);
    return ok;
}

bool OverlayRun::phaseSmartErase()
{
    ui::CaptureOverlay* overlay = drive.overlay();
    overlay->setTool(ToolType::None);
    overlay->setSelection(QRectF(0.2 * W, 0.3 * H, 0.4 * W, 0.3 * H));
    if (!wait(200))
        return false;
    report.check(QStringLiteral("智能擦除：选区已就位"), !drive.overlay()->selectionRect().isEmpty());
    drive.overlay()->toolbarWidget()->setExpanded(true);
    if (!wait(80))
        return false;
    QToolButton* button = drive.toolButton(ToolType::SmartErase);
    if (!report.check(QStringLiteral("找到「智能擦除」按钮"), button != nullptr))
        return true;
    if (!drive.click(button, 30, 150))
        return false;
    const ToolType tool = drive.overlay()->annotationManager().tool;
    report.check(QStringLiteral("点「智能擦除」后工具已切换"), tool == ToolType::SmartErase,
        QStringLiteral("tool=%1").arg(int(tool)));
    const QRectF s = drive.overlay()->selectionRect();
    const QImage before = drive.overlay()->exportImage();
    const QPointF from(s.x() + 0.25 * s.width(), s.y() + 0.3 * s.height());
    const QPointF to(s.x() + 0.75 * s.width(), s.y() + 0.7 * s.height());
    if (!drive.mouse(dev::NativeMouse::Press, from) || !wait(60) || !drive.dragRest(from, to, 8, 20)
        || !wait(700))
        return false;
    const SmartEraseShape* erase = nullptr;
    for (const auto& shape : drive.overlay()->annotationManager().shapes) {
        if (auto* e = dynamic_cast<const SmartEraseShape*>(shape.get()))
            erase = e;
    }
    if (report.check(QStringLiteral("原生拖拽生成了智能擦除框"), erase != nullptr)) {
        const QRectF r = erase->rect;
        report.check(QStringLiteral("智能擦除框几何正确"),
            std::abs(r.x() - from.x()) < 2.0 && std::abs(r.y() - from.y()) < 2.0
                && std::abs(r.width() - (to.x() - from.x())) < 2.0
                && std::abs(r.height() - (to.y() - from.y())) < 2.0,
            rectText(r));
        report.check(QStringLiteral("填充已算完（不再处于「分析中」）"), !erase->processing);
        const QImage after = drive.overlay()->exportImage();
        const QImage& frozen = drive.overlay()->frozenImage();
        const selftest::Sampling sampling { frozen.devicePixelRatio(),
            ExportService::physicalRect(frozen, s).topLeft() };
        const int jumpBefore = selftest::maxAdjacentJump(r, before, sampling);
        const int jumpAfter = selftest::maxAdjacentJump(r, after, sampling);
        if (!synthetic) {
            report.note(QStringLiteral("真实屏幕：框内相邻跳变 %1 → %2（合成画面下才有硬断言）")
                            .arg(jumpBefore)
                            .arg(jumpAfter));
        } else {
            report.check(QStringLiteral("（前提）框内原本确有强边缘"), jumpBefore >= 20,
                QStringLiteral("擦除前相邻跳变 %1").arg(jumpBefore));
            report.check(QStringLiteral("擦除框内网格线已消失（平滑背景）"), jumpAfter < 13,
                QStringLiteral("擦除后相邻跳变 %1").arg(jumpAfter));
            const selftest::Deviation truth = selftest::backgroundDeviation(r, after, sampling, QSizeF(W, H));
            report.check(QStringLiteral("补出来的背景接近真值（平均 ≤ 20 灰阶）"),
                truth.mean >= 0 && truth.mean <= 20,
                QStringLiteral("平均 %1 最大 %2").arg(truth.mean).arg(truth.largest));
        }
        const int outside = selftest::outsideDeviation(s, r, before, after, sampling);
        report.check(
            QStringLiteral("擦除框外逐像素未变"), outside == 0, QStringLiteral("最大偏差 %1").arg(outside));
        stdoutStream() << "smarterase_before=" << saved(before, QStringLiteral("05-smart-erase-before.png"))
                       << '\n'
                       << "smarterase_after=" << saved(after, QStringLiteral("06-smart-erase-after.png"))
                       << '\n';
        stdoutStream().flush();
    }
    drive.grabWindow(QStringLiteral("07-smart-erase-overlay.png"));
    return drive.alive();
}

bool OverlayRun::phaseExtraShapes()
{
    if (!freshSelection(QRectF(0.15 * W, 0.2 * H, 0.55 * W, 0.55 * H), 200))
        return false;
    const QRectF s = drive.overlay()->selectionRect();
    drive.overlay()->toolbarWidget()->setExpanded(true);
    const auto at
        = [&s](double x, double y) { return QPointF(s.x() + x * s.width(), s.y() + y * s.height()); };
    if (!drive.drawWithTool(ToolType::Spotlight, at(0.08, 0.12), at(0.42, 0.5)))
        return false;
    drive.overlay()->annotationManager().setSpotlightRound(true);
    if (!drive.drawWithTool(ToolType::Magnifier, at(0.5, 0.58), at(0.62, 0.78)))
        return false;
    drive.overlay()->setTool(ToolType::Watermark);
    AnnotationManager& shapes = drive.overlay()->annotationManager();
    shapes.setWatermarkMode(QStringLiteral("br"));
    shapes.setWatermarkText(QStringLiteral("Kivrel {{yyyy-MM-dd}}"), true);
    drive.overlay()->setTool(ToolType::None);
    if (!wait(200))
        return false;
    const auto count = drive.overlay()->annotationManager().shapes.size();
    report.check(QStringLiteral("聚光灯 / 放大镜 / 水印都画出来了"), count == 3,
        QStringLiteral("%1 个形状").arg(count));
    drive.grabWindow(QStringLiteral("09-spotlight-magnifier-watermark.png"));
    if (!drive.drawWithTool(ToolType::Rect, at(0.08, 0.62), at(0.38, 0.9)))
        return false;
    drive.overlay()->setTool(ToolType::Pen);
    drive.overlay()->annotationManager().clearSelection();
    if (!wait(100))
        return false;

    const BaseShape* rect = nullptr;
    for (const auto& shape : drive.overlay()->annotationManager().shapes) {
        if (shape->type == ToolType::Rect)
            rect = shape.get();
    }
    if (rect && rect->bounds()) {
        const QRectF b = *rect->bounds();
        if (!drive.hover(QPointF(b.x(), b.y() + 0.5 * b.height())))
            return false;
        report.check(
            QStringLiteral("悬停到矩形框线上：画出光晕（抓图 12-hover-rect.png 目视：框线两侧都应有蓝光）"),
            drive.overlay()->annotationManager().hoverShape == rect);
        drive.grabWindow(QStringLiteral("12-hover-rect.png"));
        dev::warpCursor(drive.hoverReturn());
    }
    const auto& list = drive.overlay()->annotationManager().shapes;
    if (!list.empty() && list.front()->bounds()) {
        const BaseShape* first = list.front().get();
        const QRectF b = *first->bounds();
        if (!drive.hover(QPointF(b.x() + 0.5 * b.width(), b.y())))
            return false;
        report.check(QStringLiteral("悬停到未激活的标注上：只出高亮光晕，光标不变成移动"),
            drive.overlay()->appliedCursorShape() != Qt::SizeAllCursor
                && drive.overlay()->annotationManager().hoverShape == first);
        drive.grabWindow(QStringLiteral("11-hover-annotation.png"));
        dev::warpCursor(drive.hoverReturn());
    }
    const QImage exported = drive.overlay()->exportImage();
    if (report.check(QStringLiteral("导出含三种标注（非空）"), !exported.isNull())) {
        stdoutStream() << "extra_export=" << saved(exported, QStringLiteral("10-extra-shapes-export.png"))
                       << '\n';
        stdoutStream().flush();
    }
    return drive.alive();
}

bool OverlayRun::phaseToolbarDrag()
{
    if (!freshSelection(QRectF(0.2 * W, 0.2 * H, 0.4 * W, 0.35 * H), 250))
        return false;
    QWidget* bar = drive.overlay()->toolbarWidget();
    const QPoint was = bar->pos();
    const QPointF start = bar->mapTo(drive.overlay(), QPoint(2, 2));
    const QPointF end = start + QPointF(-120, -90);
    if (!drive.mouse(dev::NativeMouse::Press, start) || !wait(60) || !drive.dragRest(start, end, 8, 30)
        || !wait(250))
        return false;
    const QPoint moved = drive.overlay()->toolbarWidget()->pos() - was;
    report.check(QStringLiteral("原生拖动工具条空白处：工具条跟着走"),
        std::abs(moved.x() + 120) < 3 && std::abs(moved.y() + 90) < 3,
        QStringLiteral("位移 %1,%2").arg(moved.x()).arg(moved.y()));
    const QRectF s = drive.overlay()->selectionRect();
    report.check(QStringLiteral("拖动工具条没有碰选区"), s.width() > 10 && s.height() > 0);
    drive.grabWindow(QStringLiteral("13-toolbar-dragged.png"));
    return drive.alive();
}

} // namespace

int runOverlaySelfTest(AppController& controller, const QString& dir, bool fakeCapture)
{
    OverlayRun run(controller, dir, fakeCapture);
    return run.run();
}

} // namespace kivrel
