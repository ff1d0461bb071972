// The scrolling-capture clip and the clips of single windows: every frame is
// composed here from the painted desktop and the windows' own pictures, so
// nothing else on the screen reaches it.

#include "devtools/render/PromoClipScenes.h"

#include "capture/overlay/CaptureOverlay.h"
#include "config/AppInfo.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/OcrPinScenes.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"
#include "net/ui/ShareSettingsDialog.h"
#include "pin/PinWindow.h"
#include "ui/BusyCard.h"

#include <QDateTime>
#include <QLineEdit>
#include <QUrl>

#include <memory>

namespace kivrel::render {
namespace {

constexpr int kClipScrollStep = 80;
constexpr int kClipLastScroll = 1440;

// Six letters and digits after the host: a made-up link, the same every run.
constexpr char kDemoShareCode[] = "q7Rk2M";
constexpr char kDemoPassword[] = "harbor7731";

} // namespace

QString demoShareLink(bool withScheme)
{
    const QUrl site(siteUrl());
    const QString path = site.host() + u'/' + QLatin1String(kDemoShareCode);
    return withScheme ? site.scheme() + QStringLiteral("://") + path : path;
}

void clipLongCapture(Clip& clip, const SettingsConfig& config)
{
    DemoLongCapture capture(config, 40);
    ui::CaptureOverlay& overlay = *capture.overlay;
    if (!overlay.startLongCapture()) {
        demoOut() << "pc_long: did not start\n";
        overlay.close();
        return;
    }
    const LongFrameInputs& inputs = capture.inputs;
    capture.inputs.toolbar = grabLongCaptureToolbar(overlay);
    clip.addImage(composeLongFrame(inputs, capture.display.image, {}), 700);
    clip.caption = QStringLiteral("scroll_down");
    for (int offset = kClipScrollStep; offset <= kClipLastScroll; offset += kClipScrollStep) {
        capture.scrollTo(offset);
        pumpEvents(320);
        clip.addImage(composeLongFrame(inputs, capture.display.image, overlay.longCapturePreview()), 160);
    }
    clip.caption.clear();
    pumpEvents(500);
    overlay.finishLongCapture(true);
    clip.addImage(composeLongFrame(inputs, capture.display.image, overlay.longCaptureResult()), 1500);
    overlay.close();
    demoOut() << "pc_long frames=" << clip.frames << '\n';
}

void clipPin(Clip& clip, const SettingsConfig& config)
{
    Q_UNUSED(config);
    const double ratio = primaryScreenRatio();
    DesktopLayout layout;
    const QImage desktop = paintDemoDesktop(ratio, &layout);
    const PinSource source = demoPinSource(desktop, layout, ratio);
    const QRect place(int(source.origin.x() - 40), int(source.origin.y() - 20),
        int(source.size.width() * 0.62), int(source.size.height() * 0.62));
    auto pin = std::make_unique<ui::PinWindow>(source.image, place, 1.0, false);
    pin->show();
    pumpEvents(250);

    WindowFrameLook look;
    look.settleMs = 50;
    look.veilAlpha = 40;
    addWindowFrame(clip, desktop, *pin, look, 700);
    const QPointF centre(pin->geometry().width() / 2.0, pin->geometry().height() / 2.0);
    for (int i = 0; i < 4; ++i) {
        sendDemoPinch(pin.get(), centre, -0.07);
        addWindowFrame(clip, desktop, *pin, look, 80);
    }
    for (int i = 0; i < 8; ++i) {
        sendDemoPinch(pin.get(), centre, 0.075);
        addWindowFrame(clip, desktop, *pin, look, 80);
    }
    addWindowFrame(clip, desktop, *pin, look, 1000);
    pin->close();
    demoOut() << "pc_pin frames=" << clip.frames << '\n';
}

void clipUpload(Clip& clip, const SettingsConfig& config)
{
    const QImage desktop = paintDemoDesktop(primaryScreenRatio(), nullptr);
    auto card = std::make_unique<ui::BusyCard>();
    card->setTheme(ui::Theme::fromMode(config.theme));
    card->setCancellable(true);
    card->setText(demoTr(QStringLiteral("Uploading…")));
    card->setProgress(0.0);
    card->show();
    pumpEvents(250);

    WindowFrameLook look;
    look.place = [](QSizeF grab) { return QPointF(kDemoDesktopSize.width() - grab.width() - 18, 40); };
    addWindowFrame(clip, desktop, *card, look, 500);
    for (int i = 1; i <= 16; ++i) {
        card->setProgress(easeStep(i / 16.0));
        addWindowFrame(clip, desktop, *card, look, 100);
    }
    card->showDone(demoTr(QStringLiteral("Upload complete")), demoShareLink(false));
    addWindowFrame(clip, desktop, *card, look, 500);
    for (int i = 0; i < 6; ++i)
        addWindowFrame(clip, desktop, *card, look, 150);
    demoOut() << "pc_upload frames=" << clip.frames << '\n';
}

QLineEdit* sharePasswordField(QWidget& dialog)
{
    QLineEdit* found = nullptr;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (edit->placeholderText().contains(QLatin1String("password"), Qt::CaseInsensitive)
            || edit->echoMode() != QLineEdit::Normal)
            found = edit;
    }
    return found;
}

void clipShareSettings(Clip& clip, const SettingsConfig& config)
{
    const QImage desktop = paintDemoDesktop(primaryScreenRatio(), nullptr);
    ui::ShareSettingsDialog::State state;
    state.shareUrl = demoShareLink(true);
    state.expiresAtMs = QDateTime::currentMSecsSinceEpoch() + 7LL * 24 * 3600 * 1000;
    state.hasPassword = false;
    auto dialog = std::make_unique<ui::ShareSettingsDialog>(state, ui::Theme::fromMode(config.theme));
    dialog->show();
    pumpEvents(300);

    WindowFrameLook look;
    look.settleMs = 60;
    look.veilAlpha = 70;
    look.place = [](QSizeF grab) {
        return QPointF(
            (kDemoDesktopSize.width() - grab.width()) / 2, (kDemoDesktopSize.height() - grab.height()) / 2);
    };
    addWindowFrame(clip, desktop, *dialog, look, 900);
    const std::pair<int, int> choices[] = { { 1, 450 }, { 7, 450 }, { 30, 450 }, { 90, 450 }, { 30, 500 } };
    for (const auto& [days, durationMs] : choices) {
        dialog->setExpiryChoice(days);
        addWindowFrame(clip, desktop, *dialog, look, durationMs);
    }
    if (QLineEdit* field = sharePasswordField(*dialog)) {
        field->setFocus(Qt::OtherFocusReason);
        const QString password = QString::fromLatin1(kDemoPassword);
        for (int k = 1; k <= password.size(); ++k) {
            field->setText(password.left(k));
            addWindowFrame(clip, desktop, *dialog, look, 110);
        }
    }
    addWindowFrame(clip, desktop, *dialog, look, 1400);
    dialog->close();
    demoOut() << "pc_share_settings frames=" << clip.frames << '\n';
}

} // namespace kivrel::render
