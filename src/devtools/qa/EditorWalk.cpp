#include "devtools/qa/EditorWalk.h"

#include "annotate/AnnotationTypes.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/qa/DeliveredInput.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "ui/DialogCard.h"

#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <array>

namespace kivrel {
namespace {

constexpr std::array kTools { ToolType::Rect, ToolType::Arrow, ToolType::Pen, ToolType::Marker,
    ToolType::Mosaic, ToolType::Sequence, ToolType::SmartErase, ToolType::Spotlight };
constexpr std::array kBackgroundTypes { 0, 1, 3, 4 }; // never the photo background
const char* const kAspectRatios[] = { "auto", "1:1", "16:9", "9:16", "4:3" };
const char* const kCropPresets[] = { "free", "original", "1:1", "4:3", "16:9" };
constexpr int kUndoToBottom = 200;
// Drag points closer to the canvas's edge than this are moved in.
constexpr double kDragMarginPx = 24;

void perform(ui::EditWindow& window, ui::EditCanvas& canvas, const EditorWalkStep& s)
{
    switch (s.op) {
    case 0:
    case 1:
    case 2:
    case 3: {
        if (!s.drawn)
            break;
        canvas.setTool(ToolType(s.tool));
        const double w = canvas.width();
        const double h = canvas.height();
        const auto clamp
            = [](double v, double high) { return v < kDragMarginPx ? kDragMarginPx : std::min(v, high); };
        const QPointF from(clamp(s.from.x(), w - kDragMarginPx), clamp(s.from.y(), h - kDragMarginPx));
        const QPointF to(clamp(s.to.x(), w - kDragMarginPx), clamp(s.to.y(), h - kDragMarginPx));
        dragOnCanvas(canvas, from, to, 4, 20, 12, 60);
        break;
    }
    case EditorWalkStep::Rotate:
        canvas.rotateCcw();
        break;
    case EditorWalkStep::Flip:
        canvas.flipHorizontal();
        break;
    case EditorWalkStep::Undo:
    case 7:
        canvas.undo();
        break;
    case EditorWalkStep::Redo:
        canvas.redo();
        break;
    case EditorWalkStep::Background: {
        window.setSection(ui::EditWindow::Background);
        canvas.beginDocEdit(QString());
        edit::BackgroundSettings& background = canvas.document.background;
        background.type = edit::BackgroundType(s.backgroundType);
        background.padding = s.padding;
        background.cornerRadius = s.cornerRadius;
        background.shadowSize = s.shadowSize;
        background.aspectRatio = s.aspectRatio;
        canvas.commitDocEdit();
        canvas.documentChanged(true);
        break;
    }
    case EditorWalkStep::Stitch: {
        window.setSection(ui::EditWindow::Stitch);
        QImage image(s.stitchSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(s.stitchColor);
        canvas.addStitchLayer(image, ui::EditCanvas::StitchSide(s.stitchSide));
        break;
    }
    case EditorWalkStep::Crop:
        window.setSection(ui::EditWindow::Crop);
        canvas.startCrop();
        canvas.setCropRatioPreset(s.cropPreset);
        if (s.cropCancelled)
            canvas.cancelCrop();
        else
            canvas.confirmCrop();
        break;
    case EditorWalkStep::Annotate:
        window.setSection(ui::EditWindow::Annotate);
        break;
    default:
        window.resize(s.windowSize);
        break;
    }
}

// The editor asks before cropping stitched pictures; the walk merges them,
// as the question's default button does.
void answerFlattenQuestion(ui::EditWindow& window)
{
    if (!window.isFlattenQuestionOpen())
        return;
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        auto* card = dynamic_cast<ui::dialogs::DialogCard::CardButton*>(button);
        if (card && card->isVisible() && card->button().id == 1) {
            card->click();
            break;
        }
    }
    dev::waitFor([&window] { return !window.isFlattenQuestionOpen(); }, 5000);
}

} // namespace

bool EditorWalkStep::editsDocument() const
{
    return op == Rotate || op == Flip || op == Background || op == Stitch || op == Crop;
}

QString EditorWalkStep::describe() const
{
    switch (op) {
    case 0:
    case 1:
    case 2:
    case 3:
        if (!drawn)
            return QStringLiteral("skip");
        return QStringLiteral("draw %1 (%2,%3)-(%4,%5)")
            .arg(tool)
            .arg(from.x(), 0, 'f', 1)
            .arg(from.y(), 0, 'f', 1)
            .arg(to.x(), 0, 'f', 1)
            .arg(to.y(), 0, 'f', 1);
    case Rotate:
        return QStringLiteral("rotate");
    case Flip:
        return QStringLiteral("flip");
    case Undo:
    case 7:
        return QStringLiteral("undo");
    case Redo:
        return QStringLiteral("redo");
    case Background:
        return QStringLiteral("background %1 %2/%3/%4 %5")
            .arg(backgroundType)
            .arg(padding, 0, 'f', 1)
            .arg(cornerRadius, 0, 'f', 1)
            .arg(shadowSize, 0, 'f', 1)
            .arg(aspectRatio);
    case Stitch:
        return QStringLiteral("stitch %1x%2 %3 side %4")
            .arg(stitchSize.width())
            .arg(stitchSize.height())
            .arg(stitchColor.name())
            .arg(stitchSide);
    case Crop:
        return QStringLiteral("crop %1 %2").arg(cropPreset, cropCancelled ? "cancel" : "confirm");
    case Annotate:
        return QStringLiteral("annotate");
    default:
        return QStringLiteral("resize %1x%2").arg(windowSize.width()).arg(windowSize.height());
    }
}

EditorWalkStep drawEditorWalkStep(
    WalkRandom& random, bool annotateMode, double canvasWidth, double canvasHeight)
{
    EditorWalkStep s;
    s.op = random.below(14);
    switch (s.op) {
    case 0:
    case 1:
    case 2:
    case 3:
        if (!annotateMode)
            break;
        s.drawn = true;
        s.tool = int(kTools[std::size_t(random.below(int(kTools.size())))]);
        {
            const double x1 = random.real(30, canvasWidth - 30);
            const double y1 = random.real(30, canvasHeight - 30);
            const double x2 = random.real(30, canvasWidth - 30);
            const double y2 = random.real(30, canvasHeight - 30);
            s.from = QPointF(x1, y1);
            s.to = QPointF(x2, y2);
        }
        break;
    case EditorWalkStep::Background:
        s.backgroundType = kBackgroundTypes[std::size_t(random.below(int(kBackgroundTypes.size())))];
        s.padding = random.real(0, 100);
        s.cornerRadius = random.real(0, 60);
        s.shadowSize = random.real(0, 100);
        s.aspectRatio = QString::fromLatin1(kAspectRatios[random.below(5)]);
        break;
    case EditorWalkStep::Stitch: {
        const int width = 20 + random.below(500);
        const int height = 20 + random.below(400);
        s.stitchSize = QSize(width, height);
        const int red = random.below(255);
        const int green = random.below(255);
        const int blue = random.below(255);
        s.stitchColor = QColor(red, green, blue);
        s.stitchSide = random.below(4);
        break;
    }
    case EditorWalkStep::Crop:
        s.cropPreset = QString::fromLatin1(kCropPresets[random.below(5)]);
        s.cropCancelled = random.below(3) == 0;
        break;
    case EditorWalkStep::Resize: {
        const int width = 750 + std::max(random.below(400), 150);
        const int height = 600 + std::max(random.below(300), 40);
        s.windowSize = QSize(width, height);
        break;
    }
    default:
        break;
    }
    return s;
}

QString editorWalkExportFault(int step, int op, const QSize& exported, const QSize& base)
{
    constexpr int kMaxExportPx = 20000;
    QString fault;
    if (exported.width() < 1 || exported.height() < 1 || base.width() < 1 || base.height() < 1)
        fault = QStringLiteral("第 %1 步（op=%2）后导出为空 / 底图为空").arg(step).arg(op);
    if (exported.width() > kMaxExportPx || exported.height() > kMaxExportPx)
        fault = QStringLiteral("第 %1 步导出尺寸失控 %2x%3")
                    .arg(step)
                    .arg(exported.width())
                    .arg(exported.height());
    return fault;
}

EditorWalkResult runEditorWalk(ui::EditWindow& window, quint32 seed, int steps)
{
    ui::EditCanvas& canvas = *window.canvas();
    WalkRandom random(seed);
    EditorWalkResult result;
    for (int step = 0; step < steps; ++step) {
        const EditorWalkStep s = drawEditorWalkStep(
            random, canvas.mode == ui::EditCanvas::Annotate, canvas.width(), canvas.height());
        perform(window, canvas, s);
        if (s.editsDocument())
            ++result.docOps;
        answerFlattenQuestion(window);
        dev::pump(40);
        result.steps = step + 1;
        if (!window.isVisible()) {
            result.failure = QStringLiteral("第 %1 步（op=%2）后窗口消失").arg(step).arg(s.op);
            break;
        }
        if (step % 8 == 0) {
            result.failure
                = editorWalkExportFault(step, s.op, canvas.exportImage().size(), canvas.document.base.size());
            if (!result.failure.isEmpty())
                break;
        }
    }
    return result;
}

EditorWalkReturn undoEditorWalk(ui::EditWindow& window, const QSize& startSize, int docOps)
{
    ui::EditCanvas& canvas = *window.canvas();
    for (int i = 0; i < kUndoToBottom; ++i)
        canvas.undo();
    dev::pump(300);
    const edit::EditDocument& document = canvas.document;
    const bool background = document.background.type != edit::BackgroundType::Transparent;
    EditorWalkReturn result;
    result.back = document.base.size() == startSize && !background && document.layers.isEmpty();
    result.detail = QStringLiteral("docOps=%1 %2x%3 bg=%4 layers=%5")
                        .arg(docOps)
                        .arg(document.base.width())
                        .arg(document.base.height())
                        .arg(background ? 1 : 0)
                        .arg(document.layers.size());
    return result;
}

void dragOnCanvas(ui::EditCanvas& canvas, const QPointF& from, const QPointF& to, int moves, int pressWaitMs,
    int moveWaitMs, int releaseWaitMs)
{
    QWidget* window = canvas.window();
    QWindow* handle = window->windowHandle();
    const QPointF origin = canvas.mapTo(window, QPoint(0, 0));
    const QPointF start = from + origin;
    const QPointF end = to + origin;
    dev::postNativeMouse(handle, dev::NativeMouse::Press, start);
    dev::pump(pressWaitMs);
    for (int k = 1; k <= moves; ++k) {
        dev::postNativeMouse(handle, dev::NativeMouse::Drag, start + (end - start) * k / moves);
        dev::pump(moveWaitMs);
    }
    releaseAndWait(handle, end);
    dev::pump(releaseWaitMs);
}

} // namespace kivrel
