// Contact sheets of the recording set-up panel and bar, and of the capture
// tool bar's layout card, in both themes.

#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarConfigDialog.h"
#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "record/RecordTypes.h"
#include "record/ui/RecordToolbar.h"
#include "ui/Theme.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace kivrel {
namespace {

const QColor kLightBand(200, 205, 215);
const QColor kDarkBand(48, 48, 52);

struct ToolbarVariant {
    ui::RecordToolbar::State state;
    bool collapsed;
    const char* confirm;
    bool quick;
};

constexpr ToolbarVariant kToolbarVariants[] = {
    { ui::RecordToolbar::SetUp, false, "", true },
    { ui::RecordToolbar::SetUp, false, "", false },
    { ui::RecordToolbar::Recording, false, "", true },
    { ui::RecordToolbar::Paused, false, "", true },
    { ui::RecordToolbar::Recording, true, "", true },
    { ui::RecordToolbar::Recording, false, "stop", true },
    { ui::RecordToolbar::Recording, false, "delete", true },
};

struct Band {
    QPixmap grab;
    QColor colour;
};

// The panel in its two sizes and the bar in each of its variants, grabbed
// in the theme.
void grabRecordRows(const ui::Theme& theme, QList<Band>* bands)
{
    const QColor colour = theme.dark ? kDarkBand : kLightBand;
    {
        ui::RecordPanel panel;
        panel.setTheme(theme);
        panel.setSizeText(QStringLiteral("1280 × 800"));
        panel.setCameraAvailable(true);
        record::RecordPrefs everything;
        everything.microphone = true;
        everything.systemAudio = true;
        everything.camera = true;
        everything.clickEffect = true;
        everything.keyCaptions = true;
        panel.setPrefs(everything);
        bands->append({ panel.grab(), colour });
    }
    {
        ui::RecordPanel panel;
        panel.setTheme(theme);
        panel.setSizeText(QStringLiteral("2560 × 1440"));
        panel.setFullscreen(true);
        bands->append({ panel.grab(), colour });
    }
    for (const ToolbarVariant& variant : kToolbarVariants) {
        ui::RecordToolbar bar;
        bar.setTheme(theme);
        bar.setQuick(variant.quick);
        bar.setMicrophone(true);
        bar.setMicLevel(0.55);
        bar.setState(variant.state);
        bar.setElapsedMs(83000);
        bar.setCollapsed(variant.collapsed);
        const QString confirm = QString::fromLatin1(variant.confirm);
        if (!confirm.isEmpty())
            bar.showConfirm(confirm);
        bands->append({ bar.grab(), colour });
    }
}

// The logical size of a grab, truncated.
QSize logicalSize(const QPixmap& grab)
{
    const qreal ratio = grab.devicePixelRatio();
    return QSize(int(grab.width() / ratio), int(grab.height() / ratio));
}

} // namespace

int renderRecordPreview(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-record-preview"));
    if (path.isEmpty())
        return devtools::usage("--render-record-preview");

    QList<Band> bands;
    grabRecordRows(ui::Theme::light(), &bands);
    grabRecordRows(ui::Theme::darkTheme(), &bands);

    int width = 16;
    int height = 8;
    for (const Band& band : std::as_const(bands)) {
        const QSize size = logicalSize(band.grab);
        width = std::max(width, size.width() + 16);
        height += size.height() + 4;
    }
    const qreal ratio = bands.first().grab.devicePixelRatio();
    QImage sheet(int(width * ratio), int(height * ratio), QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(kLightBand);
    QPainter painter(&sheet);
    qreal y = 4;
    for (const Band& band : std::as_const(bands)) {
        const qreal bandHeight = band.grab.height() / band.grab.devicePixelRatio() + 4;
        painter.fillRect(QRectF(0, y, width, bandHeight), band.colour);
        painter.drawPixmap(QPointF(8, y + 2), band.grab);
        y += bandHeight;
    }
    painter.end();
    return devtools::saveReported(path, sheet) ? 0 : 1;
}

int renderToolbarConfigPreview(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-toolbar-config-preview"));
    if (path.isEmpty())
        return devtools::usage("--render-toolbar-config-preview");

    // At ratio 1 on any display: the dialogs are rendered into plain
    // images, not grabbed.
    QImage sheet(1000, 1100, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(120, 120, 128));
    QPainter painter(&sheet);
    const struct {
        ui::Theme theme;
        int y;
    } passes[] = { { ui::Theme::light(), 0 }, { ui::Theme::darkTheme(), 550 } };
    for (const auto& pass : passes) {
        ui::ToolbarConfigDialog dialog;
        dialog.setTheme(pass.theme);
        dialog.resize(1000, 550);
        dialog.setConfig(QString());
        QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        dialog.render(&image, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.drawImage(QPoint(0, pass.y), image);
    }
    painter.end();
    return devtools::saveReported(path, sheet) ? 0 : 1;
}

} // namespace kivrel
