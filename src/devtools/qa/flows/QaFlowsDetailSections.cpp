// Section 19 of the flow suite: a text turned by its rotation handle,
// numbered markers with A and renumbering, the mosaic strength slider held
// and let go, and one real wheel turn over the overlay and over a pin with
// the reversed zoom setting off and on.
#include "annotate/AnnotationManager.h"
#include "annotate/MosaicShape.h"
#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"
#include "app/AppController.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "config/SettingsStore.h"
#include "devtools/qa/flows/QaFlows.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace kivrel {

namespace {

void escapeAndWait(QaFlowsState& s)
{
    qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 3000);
    if (!qaFlowsSessionClosed(s))
        qaFlowsEndSession(s);
}

QSlider* firstSlider(const QaFlowsState& s)
{
    QWidget* bar = s.overlay ? s.overlay->attributeBarWidget() : nullptr;
    return bar ? bar->findChild<QSlider*>() : nullptr;
}

void textRotation(QaFlowsState& s, const QPointF& sel0)
{
    qaFlowsClickTool(s, ToolType::Text);
    qaFlowsClick(s, sel0 + QPointF(120, 120));
    if (qaFlowsEditing(s)) {
        if (QWidget* focus = QApplication::focusWidget()) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("Hello"), false, 1);
            QCoreApplication::sendEvent(focus, &typed);
        }
        qaFlowsWait(100);
        qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    }
    const auto text = [&s]() -> TextShape* {
        if (!s.overlay || s.overlay->annotationManager().shapes.empty())
            return nullptr;
        return dynamic_cast<TextShape*>(s.overlay->annotationManager().shapes.back().get());
    };
    if (qaFlowsCheck(s, QStringLiteral("放下了一个文字"), text() != nullptr)) {
        const TextShape* shape = text();
        qaFlowsClick(s, QPointF(shape->x + shape->w / 2, shape->y + shape->h / 2));
        if (const TextShape* selected = text(); selected && selected->controlPoints().size() > 2) {
            const QPointF handle = selected->controlPoints().at(2);
            const double before = selected->rotation;
            qaFlowsDrag(s, handle, handle + QPointF(70, 40), 6);
            const double after = text() ? text()->rotation : before;
            qaFlowsCheck(s, QStringLiteral("真实拖动顶部旋转图标 → 文字旋转了"),
                std::abs(after - before) > 0.2, QStringLiteral("%1 -> %2").arg(before).arg(after));
        }
    }
    qaFlowsDeselectTool(s);
}

void numberedMarkers(QaFlowsState& s, const QPointF& sel0, double selH)
{
    qaFlowsClickTool(s, ToolType::Sequence);
    const QPointF p1(sel0.x() + 60, sel0.y() + selH - 70);
    for (int i = 0; i < 3; ++i) {
        qaFlowsClick(s, p1 + QPointF(60 * i, 0));
        qaFlowsCheck(s, QStringLiteral("放下序号 %1 后没有自动进入输入").arg(i + 1), !qaFlowsEditing(s));
    }
    qaFlowsKey(s, qaflows::kKeyA, false, false);
    const bool describing = qaFlowsEditing(s);
    qaFlowsCheck(s, QStringLiteral("按 A 进入描述文字输入"), describing);
    if (describing)
        qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    if (s.overlay) {
        AnnotationManager& manager = s.overlay->annotationManager();
        if (const SequenceShape* marker = manager.selectedSequence()) {
            const int old = marker->seqNumber;
            manager.setSequenceValue(old + 5);
            int max = 0;
            for (const auto& shape : manager.shapes) {
                if (const auto* other = dynamic_cast<const SequenceShape*>(shape.get()))
                    max = std::max(max, other->seqNumber);
            }
            const int next = manager.sequenceCounters.value(SequenceNumberType::Arabic, 1);
            qaFlowsCheck(s, QStringLiteral("改号后序号仍是正整数、下一个号 > 最大号"),
                max >= old + 5 && next == max + 1,
                QStringLiteral("old=%1 max=%2 next=%3").arg(old).arg(max).arg(next));
        }
    }
    qaFlowsDeselectTool(s);
}

void mosaicSlider(QaFlowsState& s, const QPointF& sel0)
{
    qaFlowsClickTool(s, ToolType::Mosaic);
    qaFlowsDrag(s, sel0 + QPointF(30, 30), sel0 + QPointF(200, 110), 7);
    const auto mosaic = [&s]() -> const MosaicShape* {
        return s.overlay ? dynamic_cast<const MosaicShape*>(s.overlay->annotationManager().activeShape)
                         : nullptr;
    };
    QPointer<QSlider> slider = firstSlider(s);
    if (!qaFlowsCheck(s, QStringLiteral("画出马赛克并找到强度滑块"), mosaic() && slider))
        return;
    slider->setSliderDown(true);
    for (int v = slider->minimum(); slider && v <= slider->maximum(); v += 3) {
        slider->setValue(v);
        qaFlowsWait(8);
    }
    if (!slider)
        return;
    const int value = slider->value();
    qaFlowsCheck(
        s, QStringLiteral("拖动中属性栏没有被重建（滑块还是同一个）"), firstSlider(s) == slider.data());
    const double strength = mosaic() ? mosaic()->mosaicIntensity : 0;
    qaFlowsCheck(s, QStringLiteral("选中的马赛克块大小实时跟着滑块"), std::abs(strength - value) < 0.5,
        QStringLiteral("%1 vs %2").arg(strength).arg(value));
    const int before = s.overlay ? s.overlay->annotationManager().historyIndex : 0;
    // setSliderDown(false) already reports the release, as a mouse release
    // would; a second report must record nothing more.
    slider->setSliderDown(false);
    if (slider)
        Q_EMIT slider->sliderReleased();
    qaFlowsWait(120);
    const int after = s.overlay ? s.overlay->annotationManager().historyIndex : before;
    qaFlowsCheck(s, QStringLiteral("松手只记一步历史"), after <= before + 1,
        QStringLiteral("%1 -> %2").arg(before).arg(after));
}

void wheelDirection(QaFlowsState& s)
{
    if (!dev::accessibilityTrusted())
        return;
    SettingsStore* store = s.controller.settingsStore();
    const SettingsConfig saved = store ? store->config() : SettingsConfig {};
    for (const bool reversed : { false, true }) {
        if (store) {
            SettingsConfig config = store->config();
            config.wheelZoomReversed = reversed;
            store->update(config);
        }
        qaFlowsWait(200);
        double penDelta = 0;
        if (qaFlowsStartSession(s)) {
            qaFlowsDrag(s, { 0.2 * s.w, 0.2 * s.h }, { 0.75 * s.w, 0.7 * s.h }, 8);
            qaFlowsClickTool(s, ToolType::Rect);
            const double before = s.overlay ? s.overlay->annotationManager().thickness : 0;
            if (s.overlay) {
                const QPointF point = s.overlay->mapToGlobal(QPointF(0.4 * s.w, 0.4 * s.h));
                dev::postGlobalScroll(point, 3);
            }
            qaFlowsWaitUntil(
                [&] { return s.overlay && s.overlay->annotationManager().thickness != before; }, 1000);
            qaFlowsWait(100);
            penDelta = s.overlay ? s.overlay->annotationManager().thickness - before : 0;
            escapeAndWait(s);
        }
        double pinDelta = 0;
        QImage image(160, 100, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ui::PinManager* pins = s.controller.pins();
        QPointer<ui::PinWindow> pin = pins ? pins->pin(image, QRect(500, 400, 160, 100)) : nullptr;
        if (pin) {
            qaFlowsWaitUntil([&] { return !pin || pin->isVisible(); }, 5000);
            qaFlowsWait(400);
            const double before = pin ? pin->scale() : 1;
            if (pin) {
                const QPointF point = pin->mapToGlobal(QPointF(pin->width() * 0.5, pin->height() * 0.5));
                dev::postGlobalMouseMove(point);
                qaFlowsWait(150);
                dev::postGlobalScroll(point, 3);
            }
            qaFlowsWaitUntil([&] { return pin && pin->scale() != before; }, 1000);
            qaFlowsWait(100);
            pinDelta = pin ? pin->scale() - before : 0;
            pins->closeAll();
        }
        qaFlowsCheck(s,
            QStringLiteral("真实滚轮 reversed=%1：截图页粗细与贴图缩放同向").arg(reversed ? 1 : 0),
            penDelta != 0 && pinDelta != 0 && (penDelta > 0) == (pinDelta > 0),
            QStringLiteral("粗细 %1 / 贴图 %2").arg(penDelta).arg(pinDelta));
        s.report.note(QStringLiteral("reversed=%1 同一个滚轮：粗细 %2，贴图 %3")
                          .arg(reversed ? 1 : 0)
                          .arg(penDelta > 0 ? QStringLiteral("变大") : QStringLiteral("变小"))
                          .arg(pinDelta > 0 ? QStringLiteral("变大") : QStringLiteral("变小")));
    }
    if (store)
        store->update(saved);
    qaFlowsWait(200);
}

} // namespace

void qaFlowsSection19(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("19. 文字旋转、序号、马赛克强度滑块、滚轮方向（真实事件）"));
    if (qaFlowsStartSession(s)) {
        qaFlowsDrag(s, { 0.2 * s.w, 0.2 * s.h }, { 0.75 * s.w, 0.7 * s.h }, 8);
        const QPointF sel0 = s.selection().topLeft();
        const double selH = s.selection().height();
        textRotation(s, sel0);
        numberedMarkers(s, sel0, selH);
        mosaicSlider(s, sel0);
        qaFlowsDeselectTool(s);
        escapeAndWait(s);
    }
    wheelDirection(s);
}

} // namespace kivrel
