// Sections 1 to 7 of the flow suite: one capture session from the first
// selection through every drawing tool, undo and redo, the discarded redo
// branch, a stroke across the edge, resizing and moving the selection,
// dragging the toolbar and thirty tool switches.
#include "annotate/AnnotationManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/qa/flows/QaFlows.h"

#include <QDir>
#include <QImage>

#include <array>
#include <cmath>
#include <cstdlib>

namespace kivrel {

namespace {

struct LabelledTool {
    ToolType tool;
    const char* label;
};

// The six drawing tools, in the order sections 2 and 7 use them.
constexpr std::array<LabelledTool, 6> kDrawingTools { {
    { ToolType::Rect, "矩形" },
    { ToolType::Arrow, "箭头" },
    { ToolType::Pen, "画笔" },
    { ToolType::Marker, "马克笔" },
    { ToolType::Mosaic, "马赛克" },
    { ToolType::Sequence, "序号" },
} };

QString count(int n)
{
    return QString::number(n);
}

QString points(double x0, double y0, double x1, double y1)
{
    return QStringLiteral("%1,%2 -> %3,%4").arg(x0).arg(y0).arg(x1).arg(y1);
}

QPoint toolbarPos(const QaFlowsState& s)
{
    return s.overlay && s.overlay->toolbarWidget() ? s.overlay->toolbarWidget()->pos() : QPoint();
}

} // namespace

void qaFlowsSection1(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("1. 框选"));
    qaFlowsDrag(s, { 0.2 * s.w, 0.25 * s.h }, { 0.7 * s.w, 0.65 * s.h }, 8);
    const QRectF sel = s.selection();
    qaFlowsCheck(s, QStringLiteral("框选出选区"), sel.width() > 0 && sel.height() > 0 && sel.width() > 100);
    qaFlowsLayoutProblems(s, QStringLiteral("框选后"));
    s.s1 = s.selection();
}

void qaFlowsSection2(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("2. 各工具画一笔"));
    const double y = s.s1.y() + 0.2 * s.s1.height();
    int k = 0;
    int expected = 0;
    for (const LabelledTool& row : kDrawingTools) {
        const QString label = QString::fromUtf8(row.label);
        if (!qaFlowsClickTool(s, row.tool)) {
            qaFlowsCheck(s, QStringLiteral("选中工具：") + label, false);
            continue;
        }
        const double x = s.s1.x() + s.s1.width() * (0.15 + 0.1 * k);
        const QPointF from(x, y);
        if (row.tool == ToolType::Sequence)
            qaFlowsClick(s, from);
        else
            qaFlowsDrag(s, from, from + QPointF(70, 50), 7);
        ++expected;
        qaFlowsCheck(s, QStringLiteral("画出：") + label, s.shapeCount() == expected,
            QStringLiteral("shapes=%1 期望=%2").arg(s.shapeCount()).arg(expected));
        qaFlowsLayoutProblems(s, QStringLiteral("画完 ") + label);
        ++k;
    }
    const auto [image, rect] = qaFlowsRenderOutput(s);
    qaFlowsCheck(s, QStringLiteral("导出尺寸 = 选区物理尺寸"),
        image.width() == rect.width() && image.height() == rect.height(),
        QStringLiteral("%1x%2 vs %3x%4")
            .arg(image.width())
            .arg(image.height())
            .arg(rect.width())
            .arg(rect.height()));
    image.save(QDir(s.outDir).filePath(QStringLiteral("s2-export.png")));
}

void qaFlowsSection3(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("3. 撤销 / 重做（按钮 + 真实 ⌘Z / ⌘⇧Z）"));
    s.total = s.shapeCount();
    const int total = s.total;
    qaFlowsClickButton(s, ToolType::Undo);
    qaFlowsCheck(s, QStringLiteral("按钮撤销一步"), s.shapeCount() == total - 1, count(s.shapeCount()));
    qaFlowsKey(s, qaflows::kKeyZ, true, false);
    qaFlowsCheck(s, QStringLiteral("⌘Z 再撤一步"), s.shapeCount() == total - 2, count(s.shapeCount()));
    qaFlowsKey(s, qaflows::kKeyZ, true, true);
    qaFlowsCheck(s, QStringLiteral("⌘⇧Z 重做一步"), s.shapeCount() == total - 1, count(s.shapeCount()));
    qaFlowsClickButton(s, ToolType::Redo);
    qaFlowsCheck(s, QStringLiteral("按钮重做回到全部"), s.shapeCount() == total, count(s.shapeCount()));
    for (int i = 0; i < total + 3; ++i)
        qaFlowsClickButton(s, ToolType::Undo);
    qaFlowsCheck(s, QStringLiteral("撤销到底 = 0 个标注"), s.shapeCount() == 0, count(s.shapeCount()));
    for (int i = 0; i < total + 3; ++i)
        qaFlowsClickButton(s, ToolType::Redo);
    qaFlowsCheck(s, QStringLiteral("重做到底 = 全部回来"), s.shapeCount() == total, count(s.shapeCount()));
    qaFlowsLayoutProblems(s, QStringLiteral("撤销重做后"));
}

void qaFlowsSection4(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("4. 撤销后接着画（redo 分支应作废）"));
    qaFlowsClickButton(s, ToolType::Undo);
    qaFlowsClickButton(s, ToolType::Undo);
    qaFlowsCheck(s, QStringLiteral("撤了两步"), s.shapeCount() == s.total - 2);
    qaFlowsClickTool(s, ToolType::Rect);
    const QRectF& s1 = s.s1;
    qaFlowsDrag(
        s, { s1.x() + 40, s1.y() + s1.height() - 90 }, { s1.x() + 140, s1.y() + s1.height() - 30 }, 7);
    qaFlowsCheck(
        s, QStringLiteral("再画一个后是 total-1"), s.shapeCount() == s.total - 1, count(s.shapeCount()));
    qaFlowsClickButton(s, ToolType::Redo);
    qaFlowsCheck(s, QStringLiteral("此时重做无效（分支已作废）"), s.shapeCount() == s.total - 1,
        count(s.shapeCount()));
}

void qaFlowsSection5(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("5. 标注伸出选区 + 缩放 / 移动选区"));
    const int before = s.shapeCount();
    const QRectF& s1 = s.s1;
    qaFlowsClickTool(s, ToolType::Rect);
    qaFlowsDrag(s, { s1.x() + s1.width() - 40, s1.y() + 40 }, { s1.x() + s1.width() + 90, s1.y() + 120 }, 7);
    qaFlowsCheck(s, QStringLiteral("起笔在选区内、拖到选区外：仍记为一个标注"), s.shapeCount() == before + 1,
        count(s.shapeCount()));
    const auto [image, rect] = qaFlowsRenderOutput(s);
    qaFlowsCheck(s, QStringLiteral("伸出选区的标注：成品仍只含选区"), image.size() == rect.size());

    s.kept = s.shapeCount();
    qaFlowsDrag(s, { 0.9 * s.w, 0.9 * s.h }, { 0.95 * s.w, 0.95 * s.h }, 7);
    qaFlowsCheck(s, QStringLiteral("选区外起笔不新增标注"), s.shapeCount() == s.kept, count(s.shapeCount()));
    qaFlowsDeselectTool(s);
    qaFlowsCheck(s, QStringLiteral("取消工具"), s.currentTool() == ToolType::None);

    const QRectF sized = s.selection();
    qaFlowsDrag(s, sized.bottomRight(), sized.bottomRight() + QPointF(-60, -40), 7);
    const QRectF resized = s.selection();
    qaFlowsCheck(s, QStringLiteral("拖右下手柄缩小选区"),
        resized.width() < sized.width() - 30 && resized.height() < sized.height() - 20,
        QStringLiteral("%1x%2 -> %3x%4")
            .arg(sized.width())
            .arg(sized.height())
            .arg(resized.width())
            .arg(resized.height()));
    qaFlowsCheck(s, QStringLiteral("缩放选区后标注数不变"), s.shapeCount() == s.kept);
    qaFlowsLayoutProblems(s, QStringLiteral("缩放选区后"));

    const QRectF placed = s.selection();
    const QPointF p(placed.x() + 0.8 * placed.width(), placed.y() + placed.height() - 12);
    qaFlowsDrag(s, p, p + QPointF(40, 30), 7);
    const QRectF moved = s.selection();
    qaFlowsCheck(s, QStringLiteral("拖动选区内部 = 移动选区"),
        std::abs(moved.x() - placed.x()) > 20 || std::abs(moved.y() - placed.y()) > 15,
        points(placed.x(), placed.y(), moved.x(), moved.y()));
    qaFlowsLayoutProblems(s, QStringLiteral("移动选区后"));
}

void qaFlowsSection6(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("6. 拖工具条 + 之后继续操作"));
    const QPoint p0 = toolbarPos(s);
    QRect bar = s.overlay && s.overlay->toolbarWidget() ? s.overlay->toolbarWidget()->geometry() : QRect();
    const QPointF grip(bar.left() + 6, (bar.top() + bar.bottom()) / 2);
    qaFlowsDrag(s, grip, grip + QPointF(-100, 70), 7);
    const QPoint dragged = toolbarPos(s);
    qaFlowsCheck(
        s, QStringLiteral("工具条被拖走"), dragged != p0, points(p0.x(), p0.y(), dragged.x(), dragged.y()));

    const QPoint p1 = toolbarPos(s);
    qaFlowsClickTool(s, ToolType::Arrow);
    const QPointF topLeft = s.selection().topLeft();
    qaFlowsDrag(s, topLeft + QPointF(30, 30), topLeft + QPointF(120, 90), 7);
    qaFlowsCheck(s, QStringLiteral("拖过工具条后能继续画"), s.shapeCount() > s.kept);
    const QPoint after = toolbarPos(s);
    qaFlowsCheck(s, QStringLiteral("画图不改变已拖到的工具条位置"), after == p1,
        QStringLiteral("%1,%2").arg(after.x()).arg(after.y()));
    qaFlowsLayoutProblems(s, QStringLiteral("拖工具条后"));
    qaFlowsDeselectTool(s);
}

void qaFlowsSection7(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("7. 中途按键 / 快速来回切工具"));
    qaFlowsClickTool(s, ToolType::Rect);
    const int before = s.shapeCount();
    const QPointF p = s.selection().topLeft() + QPointF(50, 60);
    qaFlowsMouse(s, dev::NativeMouse::Press, p);
    qaFlowsWait(22);
    qaFlowsWait(30);
    qaFlowsMouse(s, dev::NativeMouse::Drag, p + QPointF(30, 20));
    qaFlowsWait(22);
    qaFlowsMouse(s, dev::NativeMouse::Drag, p + QPointF(60, 40));
    qaFlowsWait(22);
    qaFlowsMouse(s, dev::NativeMouse::Release, p + QPointF(60, 40));
    qaFlowsWait(22);
    qaFlowsWait(100);
    qaFlowsCheck(s, QStringLiteral("正常画完一个矩形"), s.shapeCount() == before + 1);

    for (int i = 0; i < 30; ++i) {
        const ToolType tool = kDrawingTools.at(std::size_t(i) % kDrawingTools.size()).tool;
        if (s.currentTool() != tool)
            qaFlowsClickTool(s, tool);
    }
    qaFlowsCheck(s, QStringLiteral("30 次切工具后窗口状态正常"),
        s.overlay && s.overlay->isVisible() && s.overlay->toolbarWidget()
            && s.overlay->toolbarWidget()->isVisible());
    qaFlowsLayoutProblems(s, QStringLiteral("乱切工具后"));
    qaFlowsDeselectTool(s);
}

} // namespace kivrel
