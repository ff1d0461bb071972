// Section 18 of the flow suite: seeded random walks of real operations over
// a capture session, two invariants checked after each.
#include "devtools/qa/flows/QaFlowsWalk.h"

#include "annotate/AnnotationManager.h"
#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/qa/flows/QaFlows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QToolButton>

#include <array>
#include <cstdlib>

namespace kivrel {

QPointF QaFlowsRandom::point(double w, double h)
{
    const double x = coordinate(w);
    const double y = coordinate(h);
    return { x, y };
}

QaFlowsWalkStep qaFlowsPlanStep(QaFlowsRandom& random, double w, double h, int candidates)
{
    using Kind = QaFlowsWalkStep::Kind;
    QaFlowsWalkStep step;
    step.op = random.below(10);
    switch (step.op) {
    case 0:
    case 1:
    case 2:
        step.kind = Kind::Drag;
        step.from = random.point(w, h);
        step.to = random.point(w, h);
        step.steps = 1 + random.below(5);
        break;
    case 3:
        step.kind = Kind::Click;
        step.from = random.point(w, h);
        break;
    case 4:
    case 5:
        step.kind = Kind::ToolSwitch;
        if (candidates > 0)
            step.pick = random.below(candidates);
        break;
    case 6:
        step.kind = Kind::UndoRedo;
        step.shift = random.bit() == 1;
        break;
    case 7:
        step.kind = Kind::Delete;
        break;
    case 8:
        step.kind = Kind::ToolbarToggle;
        step.toggle = random.below(3) == 0;
        break;
    default:
        step.kind = Kind::Wheel;
        step.from = random.point(w, h);
        step.lines = random.bit() == 1 ? -3 : 3;
        break;
    }
    return step;
}

namespace {

// The toolbar's visible checkable buttons, in child order.
QList<QToolButton*> toolCandidates(const QaFlowsState& s)
{
    QList<QToolButton*> found;
    if (!s.overlay || !s.overlay->toolbarWidget())
        return found;
    for (QToolButton* button : s.overlay->toolbarWidget()->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->isCheckable())
            found.append(button);
    }
    return found;
}

void perform(QaFlowsState& s, const QaFlowsWalkStep& step, const QList<QToolButton*>& candidates)
{
    using Kind = QaFlowsWalkStep::Kind;
    switch (step.kind) {
    case Kind::Drag:
        qaFlowsDrag(s, step.from, step.to, step.steps);
        break;
    case Kind::Click:
        qaFlowsClick(s, step.from);
        break;
    case Kind::ToolSwitch: {
        if (step.pick < 0)
            break;
        QToolButton* pick = candidates.at(step.pick);
        const ToolType tool = ToolType(pick->property("kivrelTool").toInt());
        // Text recognition, recording and scrolling capture leave the session.
        if (tool != ToolType::Ocr && tool != ToolType::Record && tool != ToolType::LongScreenshot)
            qaFlowsClickWidget(s, pick);
        break;
    }
    case Kind::UndoRedo:
        qaFlowsKey(s, qaflows::kKeyZ, true, step.shift);
        break;
    case Kind::Delete:
        qaFlowsKey(s, qaflows::kKeyBackspace, false, false);
        break;
    case Kind::ToolbarToggle:
        if (step.toggle && s.overlay && s.overlay->toolbarWidget()) {
            ui::ToolbarWidget* bar = s.overlay->toolbarWidget();
            bar->setExpanded(!bar->isExpanded());
            qaFlowsSettle(s, {}, { 60 });
        }
        break;
    case Kind::Wheel: {
        QaFlowsPosted posted;
        if (s.overlay) {
            posted.global = s.overlay->mapToGlobal(step.from);
            if (dev::postGlobalScroll(posted.global, step.lines)) {
                posted.kind = QaFlowsPosted::Kind::Wheel;
                posted.notches = std::abs(step.lines);
            }
        }
        qaFlowsSettle(s, posted, { 80 });
        break;
    }
    }
}

// What a pointer operation will land on: the toolbar button's tool, the
// toolbar, the attribute bar or the canvas; for the NOTE line of a failure.
QString landing(const QaFlowsState& s, const QaFlowsWalkStep& step)
{
    using Kind = QaFlowsWalkStep::Kind;
    if (step.kind != Kind::Click && step.kind != Kind::Drag && step.kind != Kind::Wheel)
        return {};
    QString where = QStringLiteral("画布");
    if (s.overlay) {
        const QPoint at = step.from.toPoint();
        QWidget* hit = s.overlay->childAt(at);
        if (const auto* button = qobject_cast<const QToolButton*>(hit))
            where = QStringLiteral("按钮 kivrelTool=%1").arg(button->property("kivrelTool").toInt());
        else if (hit)
            where = QString::fromLatin1(hit->metaObject()->className());
    }
    return QStringLiteral(" %1,%2 -> %3,%4 落在 %5")
        .arg(step.from.x())
        .arg(step.from.y())
        .arg(step.to.x())
        .arg(step.to.y())
        .arg(where);
}

// Whether a press or release at an overlay point would leave the session by
// design: a start button of the recording card, or a toolbar button that
// recognises text, records, scrolls, cancels, saves, copies, pins or
// uploads. The walk skips such pointer operations (their draws are made
// all the same), as its tool switch skips those buttons.
bool leavesSession(const QaFlowsState& s, const QPointF& point)
{
    if (!s.overlay)
        return false;
    QWidget* hit = s.overlay->childAt(point.toPoint());
    if (auto* panel = qobject_cast<ui::RecordPanel*>(hit)) {
        const int index = panel->hitAt(panel->mapFrom(s.overlay.data(), point.toPoint()));
        if (index < 0)
            return false;
        using E = ui::RecordPanel::Element;
        const E element = panel->hits().at(index).element;
        return element == E::QuickRecording || element == E::GifRecording || element == E::RecordAndEdit;
    }
    if (const auto* button = qobject_cast<const QToolButton*>(hit)) {
        switch (ToolType(button->property("kivrelTool").toInt())) {
        case ToolType::Ocr:
        case ToolType::Record:
        case ToolType::LongScreenshot:
        case ToolType::Cancel:
        case ToolType::Save:
        case ToolType::Copy:
        case ToolType::Pin:
        case ToolType::Cloud:
            return true;
        default:
            return false;
        }
    }
    return false;
}

bool skipped(const QaFlowsState& s, const QaFlowsWalkStep& step)
{
    using Kind = QaFlowsWalkStep::Kind;
    if (step.kind == Kind::Click)
        return leavesSession(s, step.from);
    if (step.kind == Kind::Drag)
        return leavesSession(s, step.from) || leavesSession(s, step.to);
    return false;
}

// Runs one seed's walk; the failure text, empty when both invariants held
// after every step.
QString walk(QaFlowsState& s, quint32 seed)
{
    QaFlowsRandom random(seed);
    qaFlowsWalkSelection(s);
    for (int step = 0; step < kQaFlowsWalkSteps; ++step) {
        const QaFlowsWalkOperation done = qaFlowsWalkOperate(s, random);
        const QString failure = qaFlowsWalkInvariants(s, step, done);
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace

void qaFlowsWalkSelection(QaFlowsState& s)
{
    qaFlowsDrag(s, { 0.2 * s.w, 0.2 * s.h }, { 0.75 * s.w, 0.7 * s.h }, 6);
}

QaFlowsWalkOperation qaFlowsWalkOperate(QaFlowsState& s, QaFlowsRandom& random)
{
    const QList<QToolButton*> candidates = toolCandidates(s);
    QaFlowsWalkOperation done;
    done.step = qaFlowsPlanStep(random, s.w, s.h, int(candidates.size()));
    done.target = landing(s, done.step);
    done.skipped = skipped(s, done.step);
    if (!done.skipped)
        perform(s, done.step, candidates);
    return done;
}

QString qaFlowsWalkInvariants(QaFlowsState& s, int step, const QaFlowsWalkOperation& done)
{
    if (!s.overlay || !s.overlay->isVisible() || s.controller.overlays().isEmpty()) {
        s.report.note(QStringLiteral("第 %1 步 op=%2%3").arg(step).arg(done.step.op).arg(done.target));
        return QStringLiteral("第 %1 步（op=%2）后覆盖层消失").arg(step).arg(done.step.op);
    }
    if (s.overlay->isEditing()) {
        qaFlowsKey(s, qaflows::kKeyEscape, false, false);
        if (s.controller.overlays().isEmpty())
            return QStringLiteral("第 %1 步 Esc 退出编辑时关闭了会话").arg(step);
    }
    return {};
}

void qaFlowsUndoToBottom(QaFlowsState& s)
{
    bool dropped = false;
    int oldestCount = 0;
    if (s.overlay) {
        const AnnotationManager& manager = s.overlay->annotationManager();
        dropped = manager.historyDropped > 0;
        if (!manager.history.isEmpty())
            oldestCount = int(QJsonDocument::fromJson(manager.history.front().toUtf8()).array().size());
    }
    for (int i = 0; i < 80; ++i)
        qaFlowsClickButton(s, ToolType::Undo);
    const bool exhausted = s.overlay && !s.overlay->annotationManager().canUndo();
    if (!dropped) {
        qaFlowsCheck(s, QStringLiteral("撤销到底 = 0 个标注"), exhausted && s.shapeCount() == 0,
            QString::number(s.shapeCount()));
        return;
    }
    s.report.note(QStringLiteral("撤销历史只保留最近 %1 步，撤销到底回到最早保留的一步（%2 个标注）")
                      .arg(AnnotationManager::kMaxHistory)
                      .arg(oldestCount));
    qaFlowsCheck(s, QStringLiteral("撤销到底 = 最早保留的一步"), exhausted && s.shapeCount() == oldestCount,
        QStringLiteral("%1 vs %2").arg(s.shapeCount()).arg(oldestCount));
}

void qaFlowsSection18(QaFlowsState& s)
{
    qaFlowsSection(
        s, QStringLiteral("18. 随机乱操作：拖 / 点 / 切工具 / 撤销 / 删除 / 滚轮，每步后查不变式"));
    static const QList<quint32> kSeeds { 7u, 20261017u, 424242u };
    for (quint32 seed : s.walkSeeds.isEmpty() ? kSeeds : s.walkSeeds) {
        if (!qaFlowsStartSession(s))
            return;
        const QString failure = walk(s, seed);
        if (!s.report.check(
                QStringLiteral("乱操作 seed=%1 全程没崩、覆盖层仍在").arg(seed), failure.isEmpty(), failure))
            continue;
        qaFlowsLayoutProblems(s, QStringLiteral("乱操作 seed=%1 之后").arg(seed));
        const QRectF sel = s.selection();
        if (sel.width() > 0 && sel.height() > 0) {
            qaFlowsCheck(s, QStringLiteral("乱操作 seed=%1 之后仍能导出").arg(seed),
                !qaFlowsRenderOutput(s).first.isNull());
        }
        qaFlowsUndoToBottom(s);
        for (int i = 0; i < 80; ++i)
            qaFlowsClickButton(s, ToolType::Redo);
        qaFlowsCheck(s, QStringLiteral("重做到底后窗口正常"), s.overlay && s.overlay->isVisible());
        qaFlowsKey(s, qaflows::kKeyEscape, false, false);
        qaFlowsWaitUntil([&] { return s.controller.overlays().isEmpty(); }, 3000);
    }
}

} // namespace kivrel
