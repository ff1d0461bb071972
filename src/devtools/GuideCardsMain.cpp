// Makes the welcome window's card pictures from Kivrel's own windows: the
// capture overlay over a desktop showing the settings and welcome windows,
// with a selection, with annotations and stepping through the history, a
// pinned screenshot, and a long capture of the settings page. Run it on a
// desktop (scripts/make-guide-cards does, on the test desktop):
//   kivrel_guide_cards <folder>
// writes guide_*.jpg into the folder.
#include "capture/overlay/CaptureOverlay.h"
#include "config/SettingsStore.h"
#include "pin/PinWindow.h"
#include "settings/SettingsWindow.h"
#include "settings/WelcomeWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCardWidth = 1200;
constexpr int kCardHeight = 1000;
constexpr int kQuality = 88;

void settle(int ms = 150)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

QImage grabShown(QWidget* widget)
{
    widget->show();
    settle();
    return widget->grab().toImage();
}

// A desktop with `window` on it, shadowed, at `at`.
QImage desktopWith(const QImage& window, QPoint at)
{
    QImage desktop(kCardWidth, kCardHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&desktop);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, kCardWidth, kCardHeight);
    sky.setColorAt(0, QColor(0x4B, 0x6C, 0xB7));
    sky.setColorAt(1, QColor(0x18, 0x28, 0x48));
    painter.fillRect(desktop.rect(), sky);
    const QRectF frame(at, window.deviceIndependentSize());
    for (int i = 12; i > 0; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawRoundedRect(frame.adjusted(-i, -i + 6, i, i + 6), 12 + i, 12 + i);
    }
    painter.drawImage(frame, window);
    return desktop;
}

kivrel::platform::CapturedDisplay displayOf(const QImage& desktop)
{
    kivrel::platform::CapturedDisplay display;
    display.displayId = 1;
    display.name = QStringLiteral("guide");
    display.geometry = QRect(0, 0, desktop.width(), desktop.height());
    display.devicePixelRatio = 1.0;
    display.primary = true;
    display.image = desktop;
    return display;
}

// The overlay over `desktop` with a selection and shapes, as a user sees it.
QImage overlayShot(const QImage& desktop, const QRectF& selection, const QString& shapes)
{
    kivrel::SettingsConfig config = kivrel::SettingsConfig::defaults();
    config.showOperationTips = false;
    config.toolGuideShown = true;
    kivrel::ui::CaptureOverlay overlay(displayOf(desktop), config);
    overlay.setAttribute(Qt::WA_DeleteOnClose, false);
    overlay.setGeometry(0, 0, desktop.width(), desktop.height());
    overlay.show();
    settle();
    kivrel::ui::CaptureOverlay::HistoryState state = overlay.captureState();
    state.image = desktop;
    state.selection = selection;
    state.annotations = shapes;
    overlay.restoreState(state);
    overlay.setSelection(selection);
    settle(300);
    const QImage shot = overlay.grab().toImage();
    overlay.hide();
    return shot;
}

bool save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    const bool ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", kQuality);
    std::fprintf(stdout, "%s %s\n", qPrintable(path), ok ? "written" : "FAILED");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: kivrel_guide_cards <folder>\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);

    QTemporaryDir dir;
    kivrel::SettingsStore store(dir.filePath(QStringLiteral("Kivrel.conf")));
    kivrel::ui::SettingsWindow settings(&store, nullptr);
    settings.resize(820, 600);
    settings.showPage(1);
    const QImage settingsShot = grabShown(&settings);
    settings.showPage(2);
    const QImage savePageShot = grabShown(&settings);
    kivrel::ui::WelcomeWindow welcome(kivrel::SettingsConfig::defaults());
    welcome.resize(760, 660);
    const QImage welcomeShot = grabShown(&welcome);

    const QPoint at(190, 200);
    const QImage desktop = desktopWith(settingsShot, at);
    const QRectF selection(at.x() - 20, at.y() - 20, settingsShot.width() + 40, 440);
    // The plain selection is also the newer shot of the history card.
    const QImage selected = overlayShot(desktop, selection, QStringLiteral("[]"));
    bool ok = save(selected, folder, "guide_capture.jpg");

    const QString shapes = QStringLiteral(
        R"([{"type":"rect","x":%1,"y":%2,"w":300,"h":70,"color":"#FF3B30","thickness":4},)"
        R"({"type":"arrow","startX":%3,"startY":%4,"endX":%5,"endY":%6,"color":"#FF3B30","thickness":5},)"
        R"({"type":"sequence","cx":%7,"cy":%8,"ex":%7,"ey":%8,"seqNumber":1,"fontSize":30,"color":"#007AFF"},)"
        R"({"type":"text","x":%9,"y":%10,"w":260,"h":50,"text":"Kivrel","fontSize":30,"color":"#FF3B30","textStyle":"border"}])")
                               .arg(at.x() + 200)
                               .arg(at.y() + 80)
                               .arg(at.x() + 700)
                               .arg(at.y() + 360)
                               .arg(at.x() + 520)
                               .arg(at.y() + 160)
                               .arg(at.x() + 150)
                               .arg(at.y() + 300)
                               .arg(at.x() + 560)
                               .arg(at.y() + 380);
    ok = save(overlayShot(desktop, selection, shapes), folder, "guide_annotate.jpg") && ok;

    // Stepping back through the history: the shot before, then this one.
    const QImage before = desktopWith(welcomeShot, QPoint(220, 170));
    ok = save(overlayShot(before, QRectF(200, 150, welcomeShot.width() + 40, welcomeShot.height() + 40),
                  QStringLiteral("[]")),
             folder, "guide_history_prev.jpg")
        && ok;
    ok = save(selected, folder, "guide_history_new.jpg") && ok;

    // A pinned shot over the desktop it was taken from.
    const QImage pinned = settingsShot.copy(0, 0, 520, 300);
    kivrel::ui::PinWindow pin(pinned, QRect(QPoint(60, 60), pinned.size()), 1.0, false);
    const QImage pinShot = grabShown(&pin);
    QImage pinCard = desktopWith(savePageShot, QPoint(300, 320));
    {
        QPainter painter(&pinCard);
        painter.drawImage(QPoint(90, 90), pinShot);
    }
    ok = save(pinCard, folder, "guide_pin.jpg") && ok;

    // The whole capture page, scrolled and stitched into one long picture.
    QWidget* content = nullptr;
    settings.showPage(1);
    settle();
    for (QScrollArea* scroll : settings.findChildren<QScrollArea*>()) {
        if (scroll->isVisible())
            content = scroll->widget();
    }
    QImage longCard = desktopWith(settingsShot, QPoint(60, 120));
    if (content) {
        const QImage page = content->grab().toImage();
        QPainter painter(&longCard);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(longCard.rect(), QColor(0, 0, 0, 110));
        const double scale = std::min(1.0, (kCardHeight - 80.0) / page.height());
        const QRectF strip(
            kCardWidth - 40 - page.width() * scale, 40, page.width() * scale, page.height() * scale);
        painter.fillRect(strip.adjusted(-6, -6, 6, 6), QColor(0x25, 0x7F, 0xF9));
        painter.drawImage(strip, page);
    }
    ok = save(longCard, folder, "guide_long_shot.jpg") && ok;
    return ok ? 0 : 1;
}
