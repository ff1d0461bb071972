// The welcome window's card pictures: the capture overlay, pins, the history
// keys, a scrolling capture, the record panel and both editors, each from
// the real windows over the painted desktop, framed on the promotional card.

#include "devtools/render/WelcomeArt.h"

#include "app/LanguageManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/RecordPanel.h"
#include "config/AtomicFile.h"
#include "devtools/DevToolFlags.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoRecording.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/EditorScenes.h"
#include "devtools/render/OcrPinScenes.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"
#include "devtools/render/VideoScenes.h"
#include "edit/BackgroundGenerator.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "pin/PinWindow.h"
#include "ui/Theme.h"
#include "video/window/VideoEditWindow.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <memory>

namespace kivrel {
namespace render {
namespace {

constexpr char kWelcomeFlag[] = "--render-welcome-art";

QImage grabOverlay(OverlaySession& session, int settleMs)
{
    pumpEvents(settleMs);
    const QImage shot = session.overlay->grab().toImage();
    session.overlay->close();
    return shot;
}

QImage shootCaptureCard(const SettingsConfig& config)
{
    OverlaySession s(config, false);
    dragPointer(s.overlay.get(), s.app(176, 56), s.app(1092, 672));
    return framePromoShot(grabOverlay(s, 250), QRectF(180, 40, 980, 760));
}

QImage shootAnnotateCard(const SettingsConfig& config)
{
    OverlaySession s(config, true);
    drawDemoAnnotations(s);
    return framePromoShot(grabOverlay(s, 300), QRectF(180, 0, 980, 800));
}

// Two pins over the lightly veiled desktop: a shrunk piece of the desktop's
// own application and another page of it, slightly translucent.
QImage shootPinCard(const SettingsConfig&)
{
    const double dpr = primaryScreenRatio();
    DesktopLayout layout;
    const QImage desktop = paintDemoDesktop(dpr, &layout);
    const PinSource source = demoPinSource(desktop, layout, dpr);
    ui::PinWindow first(source.image,
        QRect(int(source.origin.x() - 20), int(source.origin.y() - 10), int(source.size.width()),
            int(source.size.height())),
        1.0, false);
    QImage page = paintDemoApp(QSize(int(900 * dpr), int(560 * dpr)), 3, 1, demoTr("Customers"));
    page.setDevicePixelRatio(dpr);
    ui::PinWindow second(page, QRect(620, 330, 900, 560), 1.0, false);
    first.show();
    second.show();
    first.setScale(0.66, QPointF(0, 0));
    second.setScale(0.44, QPointF(0, 0));
    second.setPinOpacity(0.92);
    pumpEvents(300);

    QImage composite = desktop.copy();
    {
        QPainter painter(&composite);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kDemoDesktopSize)), QColor(0, 0, 0, 40));
        painter.drawPixmap(first.geometry().topLeft(), first.grab());
        painter.drawPixmap(second.geometry().topLeft(), second.grab());
    }
    first.close();
    second.close();
    return framePromoShot(composite, QRectF(130, 40, 960, 760));
}

QFont hintFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The pill naming the history keys at the top of the overlay: "," steps back
// to the previous screenshot, "." returns; the key in use is lit.
void paintHistoryHint(QImage& shot, bool previous)
{
    const QString labels[] = { demoTr("Previous screenshot"), demoTr("Back to current") };
    const QFont labelFont = hintFont(15, QFont::DemiBold);
    const QFont keyFont = hintFont(16, QFont::Bold);
    const QFontMetricsF metrics(labelFont);
    const double advance[] = { metrics.horizontalAdvance(labels[0]), metrics.horizontalAdvance(labels[1]) };
    const double width = 18 + (advance[0] + 60) + (advance[1] + 60);
    const QRectF pill(640 - width / 2, 40, width, 46);

    QPainter painter(&shot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(pill.translated(0, 3), 23, 23);
    painter.setBrush(QColor(22, 26, 40, 236));
    painter.drawRoundedRect(pill, 23, 23);

    const QColor lit(0x00, 0x7D, 0xFF);
    const QColor dim(255, 255, 255, 40);
    const char* const keys[] = { ",", "." };
    double keyX = pill.x() + 18;
    for (int k = 0; k < 2; ++k) {
        const bool active = (k == 0) == previous;
        const QRectF cap(keyX, pill.y() + 10, 26, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(active ? lit : dim);
        painter.drawRoundedRect(cap, 7, 7);
        painter.setPen(Qt::white);
        painter.setFont(keyFont);
        painter.drawText(cap, Qt::AlignCenter, QString::fromLatin1(keys[k]));
        painter.setPen(QColor(255, 255, 255, active ? 255 : 170));
        painter.setFont(labelFont);
        painter.drawText(
            QRectF(cap.x() + 34, pill.y(), advance[k] + 4, 46), Qt::AlignLeft | Qt::AlignVCenter, labels[k]);
        keyX += advance[k] + 60;
    }
}

} // namespace

QImage shootHistoryStill(const SettingsConfig& config, bool previous)
{
    OverlaySession s(config, false);
    QWidget* w = s.overlay.get();
    if (previous) {
        dragPointer(w, s.app(176, 56), s.app(1092, 440));
        s.overlay->setTool(ToolType::Rect);
        dragPointer(w, s.app(224, 92) - QPointF(6, 6), s.app(496, 210) + QPointF(6, 6));
        s.overlay->setTool(ToolType::Arrow);
        dragPointer(w, s.app(640, 40), s.app(840, 112));
    } else {
        dragPointer(w, s.app(236, 462), s.app(1076, 660));
    }
    QImage shot = grabOverlay(s, 300);
    paintHistoryHint(shot, previous);
    return framePromoShot(shot, QRectF(180, 20, 980, 780));
}

namespace {

QImage shootHistoryPrevious(const SettingsConfig& config)
{
    return shootHistoryStill(config, true);
}

QImage shootHistoryNew(const SettingsConfig& config)
{
    return shootHistoryStill(config, false);
}

QImage shootLongCard(const SettingsConfig& config)
{
    return shootLongCapture(config, false);
}

// The record panel, never shown, over the desktop with the application's
// window marked as the region to record.
QImage shootRecordCard(const SettingsConfig& config)
{
    DesktopLayout layout;
    const QImage desktop = paintDemoDesktop(primaryScreenRatio(), &layout);
    ui::RecordPanel panel;
    dressDemoRecordPanel(panel, ui::Theme::fromMode(config.theme));
    pumpEvents(150);
    const QImage composite = composeOverRegion(desktop, layout.window, layout.window.center(), &panel);
    return framePromoShot(composite, QRectF(140, 36, 980, 740));
}

QImage shootBackgroundCard(const SettingsConfig& config)
{
    std::unique_ptr<ui::EditWindow> window = openDemoEditor(config, overviewPicture(kDemoAppCanvas.height()));
    window->setSection(ui::EditWindow::Background);
    pumpEvents(300);
    ui::EditCanvas* canvas = window->canvas();
    canvas->beginDocEdit(QString());
    edit::BackgroundSettings& background = canvas->document.background;
    background.type = edit::BackgroundType::Generated;
    background.genStyle = QStringLiteral("aesthetic-fluid");
    background.cornerRadius = 26;
    background.shadowSize = 30;
    background.padding = 52;
    canvas->assets.generated = edit::generateBackground(background, 1400, 1000, 640);
    canvas->documentChanged(true);
    pumpEvents(450);
    const QImage shot = window->grab().toImage();
    window->close();
    return framePromoShot(shot, QRectF());
}

// The video editor on the demo recording, dressed as in the demo frames'
// scenes: three zoom segments, the clip split at 2.6 s and the playhead at
// 3.3 s.
QImage shootTrimCard(const SettingsConfig& config)
{
    DemoRecording recording;
    recordDemoVideo(recording);
    if (!recording.ready)
        return {};
    const std::unique_ptr<ui::VideoEditWindow> window = openDemoVideoEditor(recording, config);
    if (!window)
        return {};
    window->setSection(ui::VideoEditWindow::Zoom);
    for (const double ms : { 2100.0, 4400.0, 6100.0 })
        window->addZoomSegmentAt(ms);
    window->selectSegment(-1);
    window->seekTo(2600);
    window->splitAtPlayhead();
    window->seekTo(3300);
    pumpEvents(500);
    const QImage shot = window->grab().toImage();
    window->close();
    return framePromoShot(shot, QRectF());
}

struct Card {
    const char* name;
    QImage (*shoot)(const SettingsConfig&);
};

constexpr std::array<Card, 9> kCards { {
    { "guide_capture", &shootCaptureCard },
    { "guide_annotate", &shootAnnotateCard },
    { "guide_pin", &shootPinCard },
    { "guide_history_prev", &shootHistoryPrevious },
    { "guide_history_new", &shootHistoryNew },
    { "guide_long_shot", &shootLongCard },
    { "vip_record", &shootRecordCard },
    { "vip_bg_edit", &shootBackgroundCard },
    { "vip_trim", &shootTrimCard },
} };

} // namespace

void saveWelcomeJpg(const QString& outDir, const QImage& card, const char* name, int& failures)
{
    if (card.isNull()) {
        ++failures;
        return;
    }
    QDir().mkpath(outDir);
    const QString path = QDir(outDir).filePath(QString::fromLatin1(name) + QStringLiteral(".jpg"));
    // Through a temporary renamed over the name: a link planted there is
    // replaced, not followed, and no cut-off card is left behind.
    const QByteArray bytes = encodeImage(card.convertToFormat(QImage::Format_RGB32), "jpg", 90);
    if (!bytes.isEmpty() && replaceFileWithBytes(path, bytes, 0644, false)) {
        demoOut() << "wrote " << path << '\n';
        return;
    }
    ++failures;
    demoOut() << "FAILED " << path << '\n';
}

} // namespace render

int renderWelcomeArt(const QStringList& arguments)
{
    using namespace render;
    const QString flag = QString::fromLatin1(kWelcomeFlag);
    const QString outDir = outputDirAfter(arguments, flag);
    if (outDir.isEmpty()) {
        demoOut() << devToolUsage(flag);
        demoOut().flush();
        return 2;
    }
    const PrivateSettings settings;
    LanguageManager language;
    language.apply(QStringLiteral("en"));
    SettingsConfig config = SettingsConfig::defaults();
    config.theme = QStringLiteral("light");
    const QStringList scenes = sceneListOf(arguments);

    int failures = 0;
    for (const Card& card : kCards) {
        if (sceneChosen(scenes, QString::fromLatin1(card.name)))
            saveWelcomeJpg(outDir, card.shoot(config), card.name, failures);
    }
    demoOut().flush();
    return failures > 0 ? 1 : 0;
}

} // namespace kivrel
