#include "devtools/render/StepScenes.h"

#include "devtools/DemoGuide.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/RenderFrame.h"
#include "edit/EditCanvas.h"
#include "steps/StepRecordBar.h"
#include "steps/editor/StepEditorWindow.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace kivrel::render {
namespace {

constexpr QSize kGuidePageSize(1200, 760);
constexpr int kGuideSteps = 4;
constexpr QSize kStepEditorSize(1320, 820);

struct GuideStepRow {
    const char* title;
    const char* page;
    QPointF click;
};

constexpr std::array<GuideStepRow, kGuideSteps> kGuideStepRows { {
    { "Open Settings", "General", QPointF(1118, 28) },
    { "Select Notifications", "Notifications", QPointF(110, 167) },
    { "Turn on Email alerts", "Notifications", QPointF(1079, 197) },
    { "Click Save changes", "Notifications", QPointF(1000, 588) },
} };

QFont pageFont(int pixelSize, int weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// A rounded box with its label on the left and an off or on switch on the
// right, at `y` of the notifications page.
void paintSwitchRow(QPainter& painter, double y, const QString& label, bool on)
{
    painter.setPen(QPen(QColor(0xE4, 0xE7, 0xF0), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(260, y, 880, 72), 16, 16);
    painter.setPen(QColor(0x1C, 0x20, 0x30));
    painter.setFont(pageFont(18, 600));
    painter.drawText(QRectF(290, y, 500, 72), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor(0x00, 0x71, 0xE3) : QColor(0xCE, 0xD2, 0xDE));
    painter.drawRoundedRect(QRectF(1050, y + 23, 58, 28), 14, 14);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(on ? 1083 : 1054, y + 26, 22, 22));
}

void paintGuidePage(QPainter& painter, int index, const QString& pageName)
{
    const bool home = index == 0;
    painter.fillRect(QRect(0, 0, 1200, 56), QColor(0x28, 0x2C, 0x3E));
    painter.setPen(Qt::white);
    painter.setFont(pageFont(19, 600));
    painter.drawText(QRect(24, 0, 600, 56), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Acme - %1").arg(demoTr(home ? "Home" : "Settings")));
    painter.setFont(pageFont(17, 600));
    painter.drawText(QRect(1040, 0, 150, 56), Qt::AlignRight | Qt::AlignVCenter, demoTr("Settings"));
    painter.fillRect(QRect(0, 56, 220, 704), Qt::white);

    const char* const items[] = { "General", "Notifications", "Billing", "Team", "Security" };
    for (int k = 0; k < int(std::size(items)); ++k) {
        const int y = 80 + 64 * k;
        const QString item = demoTr(items[k]);
        const bool highlighted = !home && item == pageName;
        if (highlighted) {
            painter.setPen(Qt::NoPen);
            QColor fill(0x00, 0x71, 0xE3);
            fill.setAlpha(40);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(14, y, 192, 46), 10, 10);
        }
        painter.setPen(highlighted ? QColor(0x00, 0x5A, 0xBE) : QColor(0x5A, 0x60, 0x73));
        painter.setFont(pageFont(17, highlighted ? 600 : 400));
        painter.drawText(QRect(36, y, 160, 46), Qt::AlignLeft | Qt::AlignVCenter, item);
    }

    painter.setPen(QColor(0x1C, 0x20, 0x30));
    painter.setFont(pageFont(28, 700));
    painter.drawText(QRect(260, 76, 600, 50), Qt::AlignLeft | Qt::AlignVCenter,
        demoTr(home ? "Welcome back" : "Notifications"));
    if (home)
        return;

    const QString labels[]
        = { demoTr("Email alerts"), demoTr("Push notifications"), demoTr("Weekly digest") };
    paintSwitchRow(painter, 160, labels[0], index == 3);
    for (int r = 1; r <= 2; ++r)
        paintSwitchRow(painter, 250 + 90 * (r - 1), labels[r], false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x71, 0xE3));
    painter.drawRoundedRect(QRectF(860, 560, 280, 56), 28, 28);
    painter.setPen(Qt::white);
    painter.setFont(pageFont(18, 600));
    painter.drawText(QRect(860, 560, 280, 56), Qt::AlignCenter, demoTr("Save changes"));
}

QImage guidePage(int index, const QString& pageName)
{
    QImage image(kGuidePageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF6, 0xF7, 0xFB));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGuidePage(painter, index, pageName);
    return image;
}

// ---- The recording bar over the desktop

// The six clicks the bar counts, on the fake application's canvas.
constexpr QPointF kStepBarClicks[] = { QPointF(1118, 28), QPointF(110, 190), QPointF(560, 160),
    QPointF(900, 330), QPointF(980, 590), QPointF(110, 330) };

// The desktop with a click ring at `at` (progress `ring` from 0 to 1: growing
// and fading out; negative: none) and the bar centred low on it.
void stepBarFrame(
    const QImage& desktop, ui::StepRecordBar& bar, Clip& clip, const QPointF& at, double ring, int durationMs)
{
    pumpEvents(40);
    QImage frame = desktop.copy();
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        if (ring >= 0) {
            const double r = 10 + 34 * ring;
            const int alpha = int((1 - ring) * 220);
            painter.setPen(
                QPen(QBrush(QColor(255, 59, 71, alpha)), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        }
        const QPixmap shown = bar.grab();
        const QSizeF size = QSizeF(shown.size()) / shown.devicePixelRatio();
        painter.drawPixmap(QPointF(640 - size.width() / 2, 718 - size.height() / 2), shown);
    }
    clip.addImage(frame, durationMs);
}

// ---- The editor's scenes

// One editor scene: its window on its own demo guide and its clip.
struct EditorScene {
    ui::StepEditorWindow& window;
    Clip& clip;

    void grab(int durationMs, int settleMs) { clip.grab(&window, durationMs, settleMs); }
    // The id of step `index` of the open guide; empty past its end.
    QString stepId(int index) const
    {
        const QList<steps::Step>& steps = window.document().steps;
        return index >= 0 && index < steps.size() ? steps.at(index).id : QString();
    }
    ui::EditCanvas* canvas() const { return window.canvas(); }
};

QPoint canvasPoint(const ui::EditCanvas& canvas, double x, double y)
{
    const edit::Camera& camera = canvas.camera;
    const auto round = [](double v) { return qRound(qBound(-2.0e9, v, 2.0e9)); };
    return { round(camera.pan.x() + camera.zoom * x), round(camera.pan.y() + camera.zoom * y) };
}

// A left-button drag over `steps` eased moves between two points of the
// step's picture, a 40 ms frame after each move. Without a canvas nothing
// is dragged and no frame written.
void dragOnCanvasFrames(EditorScene& scene, int steps, const QPointF& from, const QPointF& to)
{
    ui::EditCanvas* canvas = scene.canvas();
    if (!canvas)
        return;
    const QPoint p0 = canvasPoint(*canvas, from.x(), from.y());
    const QPoint p1 = canvasPoint(*canvas, to.x(), to.y());
    const QPoint delta = p1 - p0;
    sendDemoMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p0);
    for (int i = 1; i <= steps; ++i) {
        const double e = easeStep(double(i) / steps);
        const QPoint at = p0 + QPoint(qRound(e * delta.x()), qRound(e * delta.y()));
        sendDemoMouse(canvas, QEvent::MouseMove, Qt::LeftButton, Qt::LeftButton, at);
        scene.grab(40, 15);
    }
    sendDemoMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p1);
}

// The drag above with a 400 ms frame after the release: steps + 1 frames.
void dragOnCanvas(EditorScene& scene, int steps, const QPointF& from, const QPointF& to)
{
    dragOnCanvasFrames(scene, steps, from, to);
    scene.grab(400, 60);
}

void setCanvasTool(EditorScene& scene, ToolType tool)
{
    if (ui::EditCanvas* canvas = scene.canvas())
        canvas->setTool(tool);
}

// Types `text` into step `index` as its title (or, with a title given, its
// description) `stride` characters at a time, an 80 ms frame after each; a
// loop that falls short of the whole text gets one frame more with all of it.
void typeStepText(EditorScene& scene, int index, const QString& text, int stride, const QString& title = {})
{
    const bool typingTitle = title.isNull();
    const auto show = [&](const QString& shown) {
        if (typingTitle)
            scene.window.setStepText(index, shown, QString());
        else
            scene.window.setStepText(index, title, shown);
        scene.grab(80, 40);
    };
    int last = 0;
    for (int n = 1; n <= text.size(); n += stride) {
        show(text.left(n));
        last = n;
    }
    if (last != text.size())
        show(text);
}

void scriptTitles(EditorScene& scene)
{
    scene.window.selectStep(1);
    scene.grab(500, 250);
    const QString title = demoTr("Open the Notifications page");
    typeStepText(scene, 1, title, 2);
    typeStepText(scene, 1, demoTr("Find it in the left sidebar."), 3, title);
    scene.grab(1200, 150);
}

void scriptReorder(EditorScene& scene)
{
    scene.window.selectStep(3);
    scene.grab(500, 250);
    for (int from = 3; from > 0; --from) {
        scene.window.moveStep(from, from - 1);
        scene.grab(from == 1 ? 900 : 600, 350);
    }
    for (int undo = 1; undo <= 3; ++undo) {
        scene.window.undoStructure();
        scene.grab(undo == 3 ? 900 : 600, 350);
    }
}

void scriptHide(EditorScene& scene)
{
    const QString id = scene.stepId(2);
    scene.window.selectStep(2);
    scene.grab(500, 250);
    scene.window.setStepHidden(id, true);
    scene.grab(900, 350);
    scene.window.insertNoteAfter(1, steps::Callout::Plain);
    scene.grab(700, 350);
    scene.window.setStepText(2, demoTr("Heads up: this takes a minute to apply"), QString());
    scene.grab(1000, 350);
    scene.window.setStepHidden(id, false);
    scene.grab(900, 350);
}

void scriptAnnotate(EditorScene& scene)
{
    scene.window.selectStep(2);
    scene.grab(600, 250);
    setCanvasTool(scene, ToolType::Arrow);
    dragOnCanvas(scene, 16, QPointF(700, 120), QPointF(930, 215));
    setCanvasTool(scene, ToolType::Rect);
    dragOnCanvas(scene, 16, QPointF(255, 150), QPointF(1145, 250));
    setCanvasTool(scene, ToolType::Mosaic);
    dragOnCanvas(scene, 14, QPointF(560, 420), QPointF(1130, 480));
    scene.grab(1200, 150);
}

void scriptSubsteps(EditorScene& scene)
{
    scene.window.selectStep(1);
    scene.grab(700, 250);
    for (int index = 2; index <= 3; ++index) {
        scene.window.setStepSub(scene.stepId(index), true);
        scene.grab(900, 350);
    }
    scene.window.insertNoteAfter(3, steps::Callout::Tip);
    scene.grab(700, 350);
    const QString tip = demoTr("Changes are saved automatically");
    for (int n = 1; n <= tip.size(); n += 3) {
        scene.window.setStepText(4, tip.left(n), QString());
        scene.grab(80, 40);
    }
    scene.window.setStepText(4, tip, QString());
    scene.grab(1400, 150);
}

void scriptBlurAll(EditorScene& scene)
{
    scene.window.selectStep(1);
    scene.grab(600, 250);
    setCanvasTool(scene, ToolType::Mosaic);
    dragOnCanvasFrames(scene, 14, QPointF(290, 170), QPointF(800, 228));
    setCanvasTool(scene, ToolType::None);
    scene.grab(900, 250);
    scene.window.applyBlurToAllSteps(nullptr);
    scene.grab(900, 350);
    scene.window.selectStep(2);
    scene.grab(900, 250);
    scene.window.selectStep(3);
    scene.grab(900, 250);
    scene.grab(900, 250);
}

using EditorScript = void (*)(EditorScene&);

// The editor on a new demo guide in a folder of its own, driven by `script`
// and recorded into the clip `name`; the folder goes with the scene.
void runEditorScene(const QString& outDir, const SettingsConfig& config, const char* name,
    EditorScript script, int* failedWrites)
{
    const QTemporaryDir root;
    const QString guide = buildDemoGuide(root.isValid() ? root.path() : QString());
    auto window = std::make_unique<ui::StepEditorWindow>(config);
    window->resize(kStepEditorSize);
    QString error;
    if (guide.isEmpty()) {
        error
            = QStringLiteral("cannot create a guide folder in the temporary folder \"%1\"").arg(root.path());
    } else if (window->openDocument(guide, &error)) {
        window->show();
        pumpEvents(700);
        Clip clip(outDir, QString::fromLatin1(name));
        clip.grab(window.get(), 700, 150);
        EditorScene scene { *window, clip };
        script(scene);
        window->flushSave();
        window->close();
        window.reset();
        reportClipFailures(clip, failedWrites);
        return;
    }
    demoOut() << "steps open failed: " << error << '\n';
}

} // namespace

QString buildDemoGuide(const QString& root)
{
    QStringList titles;
    QStringList pages;
    for (const GuideStepRow& row : kGuideStepRows)
        titles << demoTr(row.title);
    for (const GuideStepRow& row : kGuideStepRows)
        pages << demoTr(row.page);
    steps::StepDocument guide;
    guide.title = demoTr("Turn on email alerts");
    guide.created = QDateTime::currentDateTime();
    guide.scope = steps::RecordScope::App;
    guide.appName = QStringLiteral("Acme");
    QList<QImage> pictures;
    for (int i = 0; i < kGuideSteps; ++i) {
        pictures << guidePage(i, pages.at(i));
        steps::Step step = devtools::demoClickStep(i + 1, kGuideStepRows[std::size_t(i)].click, titles.at(i));
        step.app = guide.appName;
        guide.steps << step;
    }
    return devtools::writeDemoGuide(root, guide, pictures);
}

void sceneStepBar(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Q_UNUSED(config);
    Clip clip(outDir, QStringLiteral("stepbar"));
    DesktopLayout layout;
    const QImage desktop = paintDemoDesktop(primaryScreenRatio(), &layout);
    auto bar = std::make_unique<ui::StepRecordBar>();
    bar->setScopeText(QStringLiteral("Acme"));
    bar->setStepCount(0);
    bar->show();
    pumpEvents(250);

    stepBarFrame(desktop, *bar, clip, {}, -1, 700);
    int count = 0;
    for (const QPointF& click : kStepBarClicks) {
        const QPointF at = layout.toDesktop(click.x(), click.y());
        for (int k = 0; k <= 2; ++k)
            stepBarFrame(desktop, *bar, clip, at, k / 6.0, 40);
        bar->setStepCount(++count);
        for (int k = 3; k <= 6; ++k)
            stepBarFrame(desktop, *bar, clip, at, k / 6.0, 40);
        stepBarFrame(desktop, *bar, clip, at, -1, 180);
    }
    bar->setPaused(true);
    stepBarFrame(desktop, *bar, clip, {}, -1, 1000);
    bar->setPaused(false);
    stepBarFrame(desktop, *bar, clip, {}, -1, 700);
    bar->close();
    bar.reset();
    reportClipFailures(clip, failedWrites);
}

void sceneTitles(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    runEditorScene(outDir, config, "titles", &scriptTitles, failedWrites);
}

void sceneReorder(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    runEditorScene(outDir, config, "reorder", &scriptReorder, failedWrites);
}

void sceneHide(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    runEditorScene(outDir, config, "hide", &scriptHide, failedWrites);
}

void sceneAnnotate(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    runEditorScene(outDir, config, "annotate", &scriptAnnotate, failedWrites);
}

void sceneSubsteps(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    runEditorScene(outDir, config, "substeps", &scriptSubsteps, failedWrites);
}

void sceneBlurAll(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    runEditorScene(outDir, config, "blurall", &scriptBlurAll, failedWrites);
}

} // namespace kivrel::render
