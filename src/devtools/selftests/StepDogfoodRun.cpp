// The step-guide dogfood run: a guide of the image editor recorded by
// using the application on itself with real clicks, then given its texts
// and exported as HTML and PDF.

#include "app/AppController.h"
#include "config/AtomicFile.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/selftests/SelfTests.h"
#include "devtools/selftests/StepDogfood.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "steps/StepDocStore.h"
#include "steps/StepRecordBar.h"
#include "steps/StepRecordController.h"
#include "steps/editor/StepEditorWindow.h"
#include "ui/Chip.h"
#include "ui/Clipboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

namespace kivrel {
namespace {

// How long the run waits for a discarded recording to let go of its
// sources and folder.
constexpr int kDiscardWaitMs = 10000;
// How long the background page may take to show its style tiles.
constexpr int kStyleChipWaitMs = 3000;
// How long a window the run opened may take on a busy machine to appear,
// and one it moved to be on top where it now lies.
constexpr int kWindowWaitMs = 10000;
constexpr int kOnTopWaitMs = 5000;

// The top-level window whose class name holds the fragment, once it is
// shown.
QWidget* findWindow(const char* classFragment)
{
    QWidget* found = nullptr;
    dev::waitFor([&] { return (found = stepDogfoodFindTopLevel(classFragment)) != nullptr; }, kWindowWaitMs);
    return found;
}

// Waits until the window is the topmost one at its own centre, as the
// guard will ask of every click; the guard still decides each click.
void waitOnTop(const QPointer<QWidget>& window)
{
    dev::waitFor(
        [&] {
            return !window
                || dev::windowNumberAtPoint(QPointF(window->geometry().center()))
                == dev::windowNumberOf(quint64(window->winId()));
        },
        kOnTopWaitMs);
}

QFont pixelFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

// A weekly sales report: header, three figure cards, a bar chart and three
// note lines, one of them a phone number for the mosaic to cover.
QImage samplePicture()
{
    QImage image(1100, 680, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(QColor(0xF7, 0xF8, 0xFC));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, 1100, 56), QColor(0x29, 0x2F, 0x42));
    p.setPen(Qt::white);
    p.setFont(pixelFont(20, true));
    p.drawText(
        QRect(24, 0, 600, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("销售周报 · 第 41 周"));

    const QString labels[]
        = { QStringLiteral("本周销售额"), QStringLiteral("新增客户"), QStringLiteral("转化率") };
    const QString values[] = { QStringLiteral("¥ 128,400"), QStringLiteral("312"), QStringLiteral("8.6%") };
    for (int i = 0; i < 3; ++i) {
        const QRect card(32 + 350 * i, 90, 320, 130);
        p.setPen(QColor(0xDE, 0xE2, 0xEE));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 16, 16);
        p.setPen(QColor(0x6E, 0x74, 0x8C));
        p.setFont(pixelFont(15, false));
        p.drawText(card.adjusted(24, 18, 0, 0), Qt::AlignLeft | Qt::AlignTop, labels[i]);
        p.setPen(QColor(0x1E, 0x24, 0x38));
        p.setFont(pixelFont(38, true));
        p.drawText(card.adjusted(24, 50, 0, 0), Qt::AlignLeft | Qt::AlignTop, values[i]);
    }

    const int heights[] = { 120, 180, 150, 230, 200, 270, 240 };
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 7; ++k) {
        p.setBrush(k == 5 ? QColor(0x00, 0x7D, 0xFF) : QColor(0xBE, 0xCD, 0xEB));
        p.drawRoundedRect(QRect(60 + 62 * k, 560 - heights[k], 40, heights[k]), 6, 6);
    }

    const QString notes[] = { QStringLiteral("负责人：林晓雯"), QStringLiteral("联系电话：138 2468 1357"),
        QStringLiteral("备注：周六销量创新高，需要补货。") };
    p.setPen(QColor(0x3C, 0x42, 0x5A));
    p.setFont(pixelFont(15, false));
    for (int j = 0; j < 3; ++j)
        p.drawText(QRect(560, 270 + 40 * j, 500, 30), Qt::AlignLeft, notes[j]);
    return image;
}

// The last visible button below `root` with the text, carrying the property
// `needed` (when given) and not `excluded` (when given).
QToolButton* lastButton(QWidget* root, const QString& text, const char* needed, const char* excluded)
{
    QToolButton* last = nullptr;
    if (!root)
        return nullptr;
    for (QToolButton* button : root->findChildren<QToolButton*>()) {
        if (!button->isVisible() || button->text() != text)
            continue;
        if (needed && !button->property(needed).isValid())
            continue;
        if (excluded && button->property(excluded).isValid())
            continue;
        last = button;
    }
    return last;
}

// The first visible style chip of the background panel wide enough to be a
// style tile, not a small toggle.
QWidget* backgroundStyleChip(QWidget* panel)
{
    if (!panel)
        return nullptr;
    for (QToolButton* button : panel->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->width() > 69 && dynamic_cast<ui::Chip*>(button))
            return button;
    }
    return nullptr;
}

QString kindName(steps::StepKind kind)
{
    switch (kind) {
    case steps::StepKind::Double:
        return QStringLiteral("double");
    case steps::StepKind::Right:
        return QStringLiteral("right");
    case steps::StepKind::Click:
    case steps::StepKind::Key:
        break;
    }
    return QStringLiteral("click");
}

class DogfoodRun {
public:
    DogfoodRun(AppController& controller, const QString& dir, const QString& textsPath)
        : controller(controller)
        , folder(dir)
        , textsPath(textsPath)
    { }
    // A recording the run leaves behind while it still records or is
    // paused would be saved as a half-made guide of the user's when the
    // application ends: it is discarded instead.
    ~DogfoodRun() { discardRecording(); }

    int run();

private:
    void discardRecording();
    QPointF canvasPoint(const QPointF& documentPoint) const;
    void clickButton(const QString& text, int mode, const QString& label);
    void recordEditor();
    void listSteps(ui::StepEditorWindow* editor);
    void applyTexts(ui::StepEditorWindow* editor);
    bool exportGuide(
        ui::StepEditorWindow* editor, ui::StepEditorWindow::ExportFormat format, const char* name);

    AppController& controller;
    QString folder;
    QString textsPath;
    GuardedInput input;
    QPointer<QWidget> editWindow;
    QPointer<ui::EditCanvas> canvas;
};

void DogfoodRun::discardRecording()
{
    QPointer<StepRecordController> recorder = controller.stepRecordSessionForTest();
    if (!recorder)
        return;
    if (recorder->state() != StepRecordController::Recording
        && recorder->state() != StepRecordController::Paused)
        return;
    recorder->discard();
    dev::waitFor(
        [&recorder] { return !recorder || recorder->state() == StepRecordController::Done; }, kDiscardWaitMs);
}

QPointF DogfoodRun::canvasPoint(const QPointF& documentPoint) const
{
    if (!canvas)
        return {};
    return canvas->mapToGlobal(canvas->toView(documentPoint));
}

void DogfoodRun::clickButton(const QString& text, int mode, const QString& label)
{
    input.clickWidget(stepDogfoodFindButton(editWindow, text, mode), label);
}

void DogfoodRun::recordEditor()
{
    QWidget* target = canvas ? canvas->window() : editWindow.data();
    clickButton(QStringLiteral("形状"), 1, QStringLiteral("形状"));
    input.guardedDrag(canvasPoint({ 24, 82 }), canvasPoint({ 358, 232 }), target);
    clickButton(QStringLiteral("线条"), 1, QStringLiteral("线条"));
    input.guardedDrag(canvasPoint({ 640, 480 }), canvasPoint({ 450, 300 }), target);
    clickButton(QStringLiteral("马赛克"), 1, QStringLiteral("马赛克"));
    input.guardedDrag(canvasPoint({ 640, 300 }), canvasPoint({ 860, 336 }), target);
    clickButton(QStringLiteral("序号"), 1, QStringLiteral("序号"));
    input.guardedClick(canvasPoint({ 100, 300 }), target, 800);
    stepDogfoodPrint(QStringLiteral("click 画布放序号 ok"));

    input.clickWidget(lastButton(editWindow, QStringLiteral("裁剪"), "section", "kivrelTool"),
        QStringLiteral("裁剪（竖栏）"));
    input.clickWidget(
        lastButton(editWindow, QStringLiteral("16:9"), nullptr, nullptr), QStringLiteral("16:9"));
    clickButton(QStringLiteral("确认"), -1, QStringLiteral("确认"));
    input.clickWidget(
        lastButton(editWindow, QStringLiteral("背景"), "section", nullptr), QStringLiteral("背景（竖栏）"));
    if (qobject_cast<ui::EditWindow*>(editWindow.data())) {
        // The page lays out its style tiles a moment after it opens.
        QWidget* chip = nullptr;
        dev::waitFor(
            [&] {
                auto* edit = qobject_cast<ui::EditWindow*>(editWindow.data());
                chip = edit ? backgroundStyleChip(edit->panel(ui::EditWindow::Background)) : nullptr;
                return chip != nullptr || !edit;
            },
            kStyleChipWaitMs);
        if (chip)
            input.clickWidget(chip, QStringLiteral("背景风格"));
    }
    clickButton(QStringLiteral("复制"), -1, QStringLiteral("复制"));
}

void DogfoodRun::listSteps(ui::StepEditorWindow* editor)
{
    const steps::StepDocument& doc = editor->document();
    stepDogfoodPrint(QStringLiteral("document=%1 steps=%2").arg(editor->documentDir()).arg(doc.steps.size()));
    for (qsizetype i = 0; i < doc.steps.size(); ++i) {
        const steps::Step& step = doc.steps.at(i);
        const QSize size = step.image.isEmpty()
            ? QSize(0, 0)
            : steps::StepDocStore::readImage(editor->documentDir(), step.image).size();
        stepDogfoodPrint(
            QStringLiteral(
                "  #%1 [%2] \"%3\"  app=%4 window=%5 role=%6 element=%7  img=%8x%9 click=(%10,%11)")
                .arg(i + 1)
                .arg(kindName(step.kind), step.title, step.app, step.window, step.role, step.element)
                .arg(qMax(0, size.width()))
                .arg(qMax(0, size.height()))
                .arg(shortestDecimal(step.click.x()), shortestDecimal(step.click.y())));
    }
}

void DogfoodRun::applyTexts(ui::StepEditorWindow* editor)
{
    QString why;
    const std::optional<StepTexts> texts = readStepTexts(textsPath, &why);
    if (!texts) {
        stepDogfoodPrint(why);
        return;
    }
    if (!texts->title.isEmpty())
        editor->setDocumentTitle(texts->title);
    const qsizetype stepCount = editor->document().steps.size();
    if (texts->steps.size() != stepCount) {
        stepDogfoodPrint(QStringLiteral("texts 有 %1 条，指南有 %2 步：%3")
                             .arg(texts->steps.size())
                             .arg(stepCount)
                             .arg(texts->steps.size() < stepCount ? QStringLiteral("后面的步骤保留录下的文字")
                                                                  : QStringLiteral("多出的条目不用")));
    }
    for (qsizetype i = 0; i < texts->steps.size() && i < editor->document().steps.size(); ++i) {
        const StepTexts::Entry& entry = texts->steps.at(i);
        if (entry.hidden)
            editor->setStepHidden(editor->document().steps.at(i).id, true);
        else
            editor->setStepText(int(i), entry.title, entry.desc);
    }
}

bool DogfoodRun::exportGuide(
    ui::StepEditorWindow* editor, ui::StepEditorWindow::ExportFormat format, const char* name)
{
    QString error;
    const bool ok = editor->exportTo(
        format, QDir(folder).filePath(QStringLiteral("guide.") + QLatin1String(name)), &error);
    stepDogfoodPrint(
        QStringLiteral("export %1: %2 %3")
            .arg(QLatin1String(name), ok ? QStringLiteral("ok") : QStringLiteral("FAILED"), error));
    return ok;
}

// The step editor went away while the run waited for it.
int editorClosed()
{
    stepDogfoodPrint(QStringLiteral("操作指南编辑页在运行中被关闭了"));
    return 1;
}

int DogfoodRun::run()
{
    QDir().mkpath(folder);
    if (!dev::accessibilityTrusted()) {
        stepDogfoodPrint(QStringLiteral("需要「辅助功能」授权（用来注入真实鼠标点击）"));
        return 1;
    }
    ui::setClipboardImage(samplePicture());

    controller.showEditHome();
    dev::pump(900);
    QPointer<QWidget> home = findWindow("EditHomeWindow");
    if (!home) {
        stepDogfoodPrint(QStringLiteral("没有找到图片编辑入口页"));
        return 1;
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    home->move(available.center() - QPoint(home->width() / 2, home->height() / 2) - QPoint(0, 60));
    home->raise();
    dev::pump(400);
    waitOnTop(home);

    StepRecordController::Options options;
    options.scope = steps::RecordScope::App;
    options.pid = QCoreApplication::applicationPid();
    options.appName = QStringLiteral("Kivrel");
    options.markClicks = true;
    controller.startStepRecording(options);
    StepRecordController* recorder = controller.stepRecordSessionForTest();
    if (!recorder
        || (recorder->state() != StepRecordController::Recording
            && recorder->state() != StepRecordController::Paused
            && recorder->state() != StepRecordController::Finishing)) {
        stepDogfoodPrint(QStringLiteral("录制指南没有启动（权限？）"));
        return 1;
    }
    dev::pump(1500);

    input.clickWidget(
        stepDogfoodFindButton(home, QStringLiteral("从剪贴板打开"), -1), QStringLiteral("从剪贴板打开"));
    dev::pump(700);
    editWindow = input.aborted() ? nullptr : findWindow("EditWindow");
    if (!editWindow) {
        stepDogfoodPrint(QStringLiteral("没有打开图片编辑窗口"));
        // What the start page shows instead, for whoever reads the report.
        if (home && home->isVisible()) {
            const auto* status = home->findChild<QLabel*>(QStringLiteral("editHomeStatus"));
            stepDogfoodPrint(QStringLiteral("入口页还开着，提示：")
                + (status && status->isVisible() ? status->text() : QStringLiteral("（无）")));
        }
        return 1;
    }
    editWindow->move(available.topLeft() + QPoint(40, 30));
    editWindow->raise();
    editWindow->activateWindow();
    dev::pump(900);
    waitOnTop(editWindow);
    canvas = editWindow ? editWindow->findChild<ui::EditCanvas*>() : nullptr;

    recordEditor();
    dev::pump(600);

    QPointer<StepRecordController> session = controller.stepRecordSessionForTest();
    if (session && session->recordBar()) {
        ui::StepRecordBar* bar = session->recordBar();
        const QPoint finish = bar->elementRect(ui::StepRecordBar::FinishButton).center();
        input.guardedClick(QPointF(bar->mapToGlobal(finish)), bar, 300);
    }
    for (int i = 0; i < 300 && !controller.stepEditorWindowForTest(); ++i)
        dev::pump(20);
    QPointer<ui::StepEditorWindow> editor = controller.stepEditorWindowForTest();
    if (!editor) {
        stepDogfoodPrint(QStringLiteral("没有打开操作指南编辑页"));
        return 1;
    }
    dev::pump(800);
    if (!editor)
        return editorClosed();
    listSteps(editor);
    if (!textsPath.isEmpty())
        applyTexts(editor);

    editor->openAfterExport = false;
    editor->selectStep(0);
    dev::pump(600);
    if (!editor)
        return editorClosed();
    const QString shot = QDir(folder).filePath(QStringLiteral("editor.png"));
    const bool shotSaved = writeImageAtomically(shot, editor->grab().toImage(), "png");
    if (!shotSaved)
        stepDogfoodPrint(QStringLiteral("FAILED ") + shot);
    const bool html = exportGuide(editor, ui::StepEditorWindow::Html, "html");
    const bool pdf = exportGuide(editor, ui::StepEditorWindow::Pdf, "pdf");
    editor->flushSave();

    if (input.aborted()) {
        stepDogfoodPrint(QStringLiteral("RESULT: ABORTED"));
        return 1;
    }
    const bool ok = html && pdf && shotSaved;
    stepDogfoodPrint(ok ? QStringLiteral("RESULT: OK") : QStringLiteral("RESULT: FAILED"));
    return ok ? 0 : 1;
}

} // namespace

int runStepDogfood(AppController& controller, const QString& dir, const QString& textsJson)
{
    DogfoodRun run(controller, dir, textsJson);
    return run.run();
}

} // namespace kivrel
