#include "devtools/render/EditorScenes.h"

#include "capture/overlay/RecordPanel.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/RenderFrame.h"
#include "edit/BackgroundGenerator.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "record/ui/RecordToolbar.h"
#include "ui/Theme.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <memory>

namespace kivrel::render {
namespace {

using ui::EditWindow;

constexpr QSize kEditorWindowSize(1180, 760);

QImage demoPicture(QSize size, int variant, int highlightedCard, const char* title)
{
    return paintDemoApp(size, variant, highlightedCard, demoTr(QString::fromLatin1(title)));
}

void closeDemoEditor(std::unique_ptr<EditWindow>& window, Clip& clip, int* failedWrites)
{
    window->close();
    window.reset();
    reportClipFailures(clip, failedWrites);
}

// The margin, rounding and shadow of the document's background.
void setFrame(ui::EditCanvas* canvas, double padding, double cornerRadius, double shadowSize)
{
    edit::BackgroundSettings& background = canvas->document.background;
    background.padding = padding;
    background.cornerRadius = cornerRadius;
    background.shadowSize = shadowSize;
}

} // namespace

std::unique_ptr<EditWindow> openDemoEditor(const SettingsConfig& config, const QImage& picture)
{
    auto window = std::make_unique<EditWindow>(config);
    window->resize(kEditorWindowSize);
    window->openImage(picture);
    window->show();
    pumpEvents(300);
    return window;
}

QImage overviewPicture(int height)
{
    return demoPicture(QSize(kDemoAppCanvas.width(), height), 0, -1, "Overview");
}

QImage composeOverRegion(const QImage& desktop, const QRectF& region, const QPointF& centre, QWidget* widget)
{
    QImage frame = desktop.copy();
    frame.setDevicePixelRatio(desktop.devicePixelRatio());
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    veilAround(painter, region, QColor(6, 8, 20, 120), QColor(0x0B, 0x6B, 0xFF), 2);
    if (widget) {
        const QPixmap picture = widget->grab();
        const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
        painter.drawPixmap(centre - QPointF(size.width(), size.height()) / 2, picture);
    }
    painter.end();
    return frame;
}

record::RecordPrefs dressDemoRecordPanel(ui::RecordPanel& panel, const ui::Theme& theme)
{
    panel.setTheme(theme);
    panel.setSizeText(QStringLiteral("940 \u00D7 640"));
    panel.setCameraAvailable(true);
    panel.setMicAvailable(true);
    record::RecordPrefs prefs;
    prefs.microphone = false;
    prefs.systemAudio = true;
    prefs.camera = false;
    prefs.clickEffect = true;
    prefs.keyCaptions = true;
    panel.setPrefs(prefs);
    return prefs;
}

void sceneBackground(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("background"));
    std::unique_ptr<EditWindow> window = openDemoEditor(config, overviewPicture(kDemoAppCanvas.height()));
    ui::EditCanvas* canvas = window->canvas();
    clip.grab(window.get(), 800, 100);
    window->setSection(EditWindow::Background);
    clip.grab(window.get(), 500, 300);

    // The last repeats the second: the frame grows on it.
    constexpr std::array<const char*, 5> styles { "blur-gradient", "aesthetic-fluid", "blur-dot",
        "grid-array", "aesthetic-fluid" };
    for (std::size_t i = 0; i < styles.size(); ++i) {
        canvas->beginDocEdit(QString());
        edit::BackgroundSettings& background = canvas->document.background;
        background.type = edit::BackgroundType::Generated;
        background.genStyle = QString::fromLatin1(styles[i]);
        setFrame(canvas, 36, 22, 22);
        // A fixed request, whatever the editor's output size: five renders
        // in all, the frame animation below reuses the last.
        canvas->assets.generated = edit::generateBackground(background, 1400, 1000, 640);
        // Laid out anew in the view as it is: the frame grows past the
        // canvas's edges rather than the picture shrinking to fit.
        canvas->documentChanged(false);
        clip.grab(window.get(), i + 1 < styles.size() ? 650 : 600, 180);
    }

    constexpr int kGrowSteps = 24;
    for (int k = 0; k <= kGrowSteps; ++k) {
        const double s = easeStep(double(k) / kGrowSteps);
        canvas->beginDocEdit(QString());
        setFrame(canvas, 36 + 40 * s, 22 + 16 * s, 22 + 28 * s);
        canvas->documentChanged(false);
        clip.grab(window.get(), 40, 30);
    }

    // Round the rail and back, so that the panel shows the frame's values.
    window->setSection(EditWindow::Annotate);
    window->setSection(EditWindow::Background);
    clip.grab(window.get(), 1200, 350);
    closeDemoEditor(window, clip, failedWrites);
}

void sceneCrop(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("crop"));
    std::unique_ptr<EditWindow> window = openDemoEditor(config, overviewPicture(kDemoAppCanvas.height()));
    window->setSection(EditWindow::Crop);
    clip.grab(window.get(), 700, 300);
    for (const char* ratio : { "1:1", "16:9", "4:3", "9:16", "3:2" }) {
        window->canvas()->setCropRatioPreset(QString::fromLatin1(ratio));
        clip.grab(window.get(), 800, 250);
    }
    // Closed still cropping: nothing is confirmed.
    closeDemoEditor(window, clip, failedWrites);
}

void sceneStitch(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("stitch"));
    std::unique_ptr<EditWindow> window = openDemoEditor(config, overviewPicture(420));
    window->setSection(EditWindow::Stitch);
    clip.grab(window.get(), 700, 300);
    window->addStitchImage(demoPicture(QSize(900, 420), 2, 1, "Customers"));
    clip.grab(window.get(), 900, 300);
    window->addStitchImage(demoPicture(QSize(900, 420), 4, 2, "Billing"));
    clip.grab(window.get(), 1200, 300);
    closeDemoEditor(window, clip, failedWrites);
}

void sceneRecord(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("record"));
    DesktopLayout layout;
    const QImage desktop = paintDemoDesktop(primaryScreenRatio(), &layout);
    const QRectF region = layout.window;

    const auto composeRecordFrame = [&desktop, &region](const QPointF& centre, QWidget* widget) {
        return composeOverRegion(desktop, region, centre, widget);
    };
    const QPointF panelCentre = region.center();
    const QPointF barCentre(region.center().x(), region.y() + 56);

    const ui::Theme theme = ui::Theme::fromMode(config.theme);
    ui::RecordPanel panel;
    record::RecordPrefs prefs = dressDemoRecordPanel(panel, theme);

    ui::RecordToolbar toolbar;
    toolbar.setTheme(theme);
    toolbar.setQuick(true);

    // The switches one at a time, each frame showing the panel after it.
    const struct {
        bool record::RecordPrefs::*flag;
        bool value;
        int durationMs;
    } switches[] = {
        { &record::RecordPrefs::microphone, true, 700 },
        { &record::RecordPrefs::camera, true, 700 },
        { &record::RecordPrefs::clickEffect, false, 500 },
        { &record::RecordPrefs::clickEffect, true, 700 },
    };
    clip.addImage(composeRecordFrame(panelCentre, &panel), 900);
    for (const auto& change : switches) {
        prefs.*change.flag = change.value;
        panel.setPrefs(prefs);
        pumpEvents(60);
        clip.addImage(composeRecordFrame(panelCentre, &panel), change.durationMs);
    }

    toolbar.setMicrophone(true);
    toolbar.setState(ui::RecordToolbar::Recording);
    for (int i = 0; i < 35; ++i) {
        toolbar.setElapsedMs(i * 220);
        toolbar.setMicLevel(std::abs(std::sin(0.9 * i)) * 0.5 + 0.35);
        pumpEvents(30);
        clip.addImage(composeRecordFrame(barCentre, &toolbar), 90);
    }
    toolbar.setState(ui::RecordToolbar::Paused);
    pumpEvents(60);
    clip.addImage(composeRecordFrame(barCentre, &toolbar), 1000);
    toolbar.setState(ui::RecordToolbar::Recording);
    pumpEvents(60);
    clip.addImage(composeRecordFrame(barCentre, &toolbar), 900);
    reportClipFailures(clip, failedWrites);
}

} // namespace kivrel::render
