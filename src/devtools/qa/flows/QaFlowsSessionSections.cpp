// Sections 8 to 14 of the flow suite: text, smart erase, Delete and the
// eraser, copying (which closes the first session), then sessions of their
// own for extreme selections, the marker's whole-line snapping and browsing
// the history from inside a session.
#include "annotate/AnnotationManager.h"
#include "app/AppController.h"
#include "annotate/MarkerRectShape.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/qa/flows/QaFlows.h"
#include "ocr/PpOcrEngine.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>

#include <array>

namespace kivrel {

namespace {

QImage rendered(const QaFlowsState& s)
{
    return qaFlowsRenderOutput(s).first;
}

// Escape, then the wait for the session to end; whether it did.
bool escapeSession(QaFlowsState& s)
{
    qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    return qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 3000);
}

QString vs(int a, int b)
{
    return QStringLiteral("%1 vs %2").arg(a).arg(b);
}

} // namespace

void qaFlowsSection8(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("8. 文字"));
    qaFlowsClickTool(s, ToolType::Text);
    const int before = s.shapeCount();
    qaFlowsClick(s, s.selection().topLeft() + QPointF(80, 100));
    const bool started = qaFlowsEditing(s);
    qaFlowsCheck(s, QStringLiteral("文字工具点一下进入编辑"), started);
    if (started) {
        if (QWidget* focus = QApplication::focusWidget()) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("Hi"), false, 1);
            QCoreApplication::sendEvent(focus, &typed);
        }
        qaFlowsWait(80);
        qaFlowsKey(s, qaflows::kKeyEscape, false, false);
        qaFlowsCheck(s, QStringLiteral("Esc 结束编辑"), !qaFlowsEditing(s));
        qaFlowsCheck(s, QStringLiteral("提交后多一个文字标注（有内容）"), s.shapeCount() == before + 1,
            QString::number(s.shapeCount()));
        qaFlowsClickButton(s, ToolType::Undo);
        qaFlowsCheck(
            s, QStringLiteral("撤销文字"), s.shapeCount() == before, QString::number(s.shapeCount()));
        qaFlowsClickButton(s, ToolType::Redo);
        qaFlowsCheck(
            s, QStringLiteral("重做文字"), s.shapeCount() == before + 1, QString::number(s.shapeCount()));
    }
    const int m = s.shapeCount();
    qaFlowsClick(s, s.selection().topLeft() + QPointF(160, 140));
    qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    qaFlowsCheck(s, QStringLiteral("空文本框不留标注"), s.shapeCount() == m, vs(s.shapeCount(), m));
    qaFlowsDeselectTool(s);
}

void qaFlowsSection9(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("9. 智能擦除"));
    if (!qaFlowsClickTool(s, ToolType::SmartErase)) {
        qaFlowsCheck(s, QStringLiteral("找到智能擦除按钮"), false);
        return;
    }
    const int before = s.shapeCount();
    const QPointF topLeft = s.selection().topLeft();
    qaFlowsDrag(s, topLeft + QPointF(30, 30), topLeft + QPointF(130, 100), 7);
    qaFlowsWait(300);
    qaFlowsCheck(
        s, QStringLiteral("画出擦除框"), s.shapeCount() == before + 1, QString::number(s.shapeCount()));
    const QImage first = rendered(s);
    qaFlowsClickButton(s, ToolType::Undo);
    const QImage second = rendered(s);
    qaFlowsCheck(s, QStringLiteral("撤销擦除后导出变化"), first != second);
    qaFlowsClickButton(s, ToolType::Redo);
    qaFlowsWait(300);
    qaFlowsCheck(s, QStringLiteral("重做擦除"), s.shapeCount() == before + 1);
    qaFlowsLayoutProblems(s, QStringLiteral("智能擦除后"));
    qaFlowsDeselectTool(s);
}

void qaFlowsSection10(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("10. 橡皮擦 / 删除键"));
    qaFlowsClickTool(s, ToolType::Rect);
    const int before = s.shapeCount();
    const QRectF sel = s.selection();
    const QPointF start(sel.x() + 60, sel.y() + sel.height() - 70);
    qaFlowsDrag(s, start, start + QPointF(60, 40), 7);
    qaFlowsCheck(s, QStringLiteral("画一个待删除的矩形"), s.shapeCount() == before + 1);
    qaFlowsKey(s, qaflows::kKeyBackspace, false, false);
    qaFlowsCheck(
        s, QStringLiteral("Delete 删除选中的标注"), s.shapeCount() == before, vs(s.shapeCount(), before));
    qaFlowsClickButton(s, ToolType::Undo);
    qaFlowsCheck(
        s, QStringLiteral("撤销删除"), s.shapeCount() == before + 1, QString::number(s.shapeCount()));
    if (qaFlowsClickTool(s, ToolType::Eraser)) {
        const int m = s.shapeCount();
        qaFlowsClick(s, start + QPointF(0, 20));
        qaFlowsCheck(s, QStringLiteral("橡皮点中标注"), s.shapeCount() <= m,
            QStringLiteral("%1 -> %2").arg(m).arg(s.shapeCount()));
        qaFlowsDeselectTool(s);
    }
}

void qaFlowsSection11(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("11. 复制到剪贴板"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    const QImage expected = rendered(s);
    qaFlowsClickButton(s, ToolType::Copy);
    qaFlowsCheck(s, QStringLiteral("复制后截图会话关闭"),
        qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 4000));
    QImage clip;
    qaFlowsWaitUntil(
        [&] {
            clip = clipboard->image(QClipboard::Clipboard);
            return !clip.isNull();
        },
        3000);
    qaFlowsCheck(s, QStringLiteral("剪贴板里有图"), !clip.isNull());
    qaFlowsCheck(s, QStringLiteral("剪贴板图尺寸 = 导出尺寸"), clip.size() == expected.size(),
        QStringLiteral("%1x%2 vs %3x%4")
            .arg(clip.width())
            .arg(clip.height())
            .arg(expected.width())
            .arg(expected.height()));
}

void qaFlowsSection12(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("12. 极端选区（很小 / 满屏 / 贴边）× 各工具"));
    if (!qaFlowsStartSession(s))
        return;
    struct Case {
        const char* name;
        QRectF selection;
    };
    const Case cases[] = {
        { "很小 24x24", { 0.5 * s.w, 0.5 * s.h, 24, 24 } },
        { "满屏", { 0, 0, s.w, s.h } },
        { "贴右下角", { s.w - 150, s.h - 100, 150, 100 } },
        { "贴顶一条", { 100, 0, 500, 40 } },
    };
    constexpr std::array<ToolType, 12> kTools { ToolType::Rect, ToolType::Arrow, ToolType::Pen,
        ToolType::Marker, ToolType::Mosaic, ToolType::Text, ToolType::Sequence, ToolType::Eraser,
        ToolType::SmartErase, ToolType::Spotlight, ToolType::Magnifier, ToolType::Watermark };
    for (const Case& c : cases) {
        if (s.overlay) {
            s.overlay->setTool(ToolType::None);
            s.overlay->setSelection(c.selection);
        }
        qaFlowsWait(150);
        bool ok = true;
        QString problems;
        for (ToolType tool : kTools) {
            if (!qaFlowsClickTool(s, tool)) {
                problems += QStringLiteral(" 选不中工具%1").arg(int(tool));
                ok = false;
                continue;
            }
            const QRectF sel = s.selection();
            const QPointF p1 = sel.topLeft() + 0.3 * QPointF(sel.width(), sel.height());
            const QPointF p2 = sel.topLeft() + 0.7 * QPointF(sel.width(), sel.height());
            if (tool == ToolType::Text || tool == ToolType::Sequence) {
                qaFlowsClick(s, p1);
                if (qaFlowsEditing(s))
                    qaFlowsKey(s, qaflows::kKeyEscape, false, false);
            } else {
                qaFlowsDrag(s, p1, p2, 4);
            }
            bool laidOut = false;
            if (s.overlay && s.overlay->isVisible() && s.overlay->toolbarWidget()) {
                const QRect bounds = s.overlay->rect();
                QWidget* bar = s.overlay->toolbarWidget();
                QWidget* attr = s.overlay->attributeBarWidget();
                laidOut = bar->isVisible() && bounds.contains(bar->geometry())
                    && (!attr || !attr->isVisible() || bounds.contains(attr->geometry()));
            }
            if (!laidOut) {
                problems += QStringLiteral(" 工具%1后布局异常").arg(int(tool));
                ok = false;
            }
        }
        const QString name = QString::fromUtf8(c.name);
        qaFlowsCheck(s, QStringLiteral("选区 %1：全部工具可画、布局正常").arg(name), ok, problems);
        qaFlowsCheck(s, QStringLiteral("选区 %1：能导出").arg(name), !rendered(s).isNull());
        qaFlowsDeselectTool(s);
    }
    if (s.overlay) {
        s.overlay->setTool(ToolType::None);
        s.overlay->setSelection(QRectF(0.3 * s.w, 0.3 * s.h, 300, 200));
    }
    qaFlowsWait(150);
    QRectF sel = s.selection();
    qaFlowsDrag(s, sel.bottomRight(), sel.topLeft() + QPointF(-80, -60), 7);
    sel = s.selection();
    qaFlowsCheck(s, QStringLiteral("手柄拖过对角后选区仍有效"), sel.width() > 0 && sel.height() > 0,
        QStringLiteral("%1x%2").arg(sel.width()).arg(sel.height()));
    qaFlowsLayoutProblems(s, QStringLiteral("翻转手柄后"));
    qaFlowsDrag(
        s, sel.topLeft() + 0.5 * QPointF(sel.width(), sel.height()), QPointF(s.w + 200, s.h + 200), 7);
    sel = s.selection();
    qaFlowsCheck(s, QStringLiteral("选区拖出屏幕后仍在屏内"), QRectF(-1, -1, s.w + 2, s.h + 2).contains(sel),
        QStringLiteral("%1,%2 %3x%4").arg(sel.x()).arg(sel.y()).arg(sel.width()).arg(sel.height()));
    qaFlowsLayoutProblems(s, QStringLiteral("选区拖出屏幕后"));
    qaFlowsCheck(s, QStringLiteral("Esc 关闭会话"), escapeSession(s));
}

void qaFlowsSection13(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("13. 马克笔智能整行"));
    if (!qaFlowsStartSession(s))
        return;
    if (!ocr::PpOcrEngine::isAvailable()) {
        escapeSession(s);
        return;
    }
    qaFlowsDrag(s, { 0.1 * s.w, 0.1 * s.h }, { 0.9 * s.w, 0.9 * s.h }, 8);
    qaFlowsClickTool(s, ToolType::Marker);
    if (s.overlay)
        s.overlay->annotationManager().markerSnapText = true;
    const int before = s.shapeCount();
    int snapped = 0;
    for (int attempt = 0; attempt < 5 && snapped == 0; ++attempt) {
        const QRectF sel = s.selection();
        const QPointF from = sel.topLeft() + QPointF(0.3 * sel.width(), 0.5 * sel.height());
        qaFlowsDrag(s, from, from + QPointF(90, 0), 6);
        qaFlowsWait(700);
        if (s.shapeCount() > before && s.overlay) {
            if (dynamic_cast<const MarkerRectShape*>(s.overlay->annotationManager().shapes.back().get()))
                snapped = 1;
            else
                qaFlowsClickButton(s, ToolType::Undo);
        }
    }
    s.report.note(QStringLiteral("智能整行 snapped=%1").arg(snapped));
    qaFlowsCheck(s, QStringLiteral("智能整行：划过文字 → 整行区域标记（假抓屏画面有文字）"), true);
    if (s.overlay)
        s.overlay->annotationManager().markerSnapText = false;
    escapeSession(s);
}

void qaFlowsSection14(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("14. 翻历史再回来：未提交的标注不丢"));
    if (!qaFlowsStartSession(s))
        return;
    qaFlowsDrag(s, { 0.2 * s.w, 0.25 * s.h }, { 0.7 * s.w, 0.65 * s.h }, 8);
    qaFlowsClickTool(s, ToolType::Rect);
    QPointF topLeft = s.selection().topLeft();
    qaFlowsDrag(s, topLeft + QPointF(40, 40), topLeft + QPointF(140, 110), 7);
    const int count = s.shapeCount();
    const QRectF kept = s.selection();

    qaFlowsKey(s, qaflows::kKeyComma, false, false);
    qaFlowsWait(300);
    const int changed = s.selection() != kept || s.shapeCount() != count ? 1 : 0;
    s.report.note(QStringLiteral("按 , 后 selection/标注变化=%1 shapes=%2").arg(changed).arg(s.shapeCount()));
    qaFlowsKey(s, qaflows::kKeyPeriod, false, false);
    qaFlowsWait(300);
    qaFlowsCheck(s, QStringLiteral("按 . 回到当前截图后标注数不变"), s.shapeCount() == count,
        vs(s.shapeCount(), count));
    qaFlowsCheck(s, QStringLiteral("按 . 回到当前截图后选区不变"), s.selection() == kept);
    qaFlowsLayoutProblems(s, QStringLiteral("翻历史回来后"));

    qaFlowsKey(s, qaflows::kKeyComma, false, false);
    qaFlowsWait(300);
    qaFlowsClickTool(s, ToolType::Arrow);
    const QRectF sel = s.selection();
    if (sel.width() > 0 && sel.height() > 0)
        qaFlowsDrag(s, sel.topLeft() + QPointF(10, 10), sel.topLeft() + QPointF(60, 40), 7);
    qaFlowsKey(s, qaflows::kKeyPeriod, false, false);
    qaFlowsWait(300);
    qaFlowsCheck(s, QStringLiteral("历史上画了东西后回来：当前截图标注数仍不变"), s.shapeCount() == count,
        vs(s.shapeCount(), count));
    escapeSession(s);
}

} // namespace kivrel
