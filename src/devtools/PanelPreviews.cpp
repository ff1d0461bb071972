// Contact sheets of the recording set-up panel and bar, of the capture
// tool bar with its attribute bars and of its layout card, in both themes;
// the welcome window and the numbered markers beside them.

#include "annotate/AnnotationManager.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarConfigDialog.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/SettingsConfig.h"
#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "record/RecordTypes.h"
#include "record/ui/RecordToolbar.h"
#include "settings/WelcomeWindow.h"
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

// The tools with an attribute bar, in the sheet's order.
constexpr ToolType kAttributeTools[] = { ToolType::Rect, ToolType::Arrow, ToolType::Pen, ToolType::Marker,
    ToolType::Eraser, ToolType::Mosaic, ToolType::SmartErase, ToolType::Spotlight, ToolType::Magnifier,
    ToolType::Watermark, ToolType::Text, ToolType::Sequence };

// The tool bar with the arrow chosen, then every attribute bar, in the
// theme; each over the same fresh annotations.
void grabToolbarRows(const ui::Theme& theme, QList<QPixmap>* rows)
{
    AnnotationManager annotations;
    ui::ToolbarWidget toolbar;
    toolbar.setTheme(theme);
    toolbar.setCurrentTool(ToolType::Arrow);
    toolbar.setExpanded(true);
    toolbar.setUndoRedoEnabled(true, false);
    toolbar.adjustSize();
    rows->append(toolbar.grab());
    for (const ToolType tool : kAttributeTools) {
        ui::AttributeBar bar(&annotations, nullptr, 0);
        bar.setTheme(theme);
        bar.setTool(tool);
        bar.adjustSize();
        rows->append(bar.grab());
    }
}

// The layout card light above dark on a sheet of `sheetSize` at ratio 1,
// each card `cardSize` with the dark one at `darkTop`: grabbed, or
// rendered straight into an image when `rendered`.
QImage toolbarConfigSheet(
    const QSize& sheetSize, const QColor& ground, const QSize& cardSize, int darkTop, bool rendered)
{
    QImage sheet(sheetSize, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(ground);
    QPainter painter(&sheet);
    const struct {
        ui::Theme theme;
        int y;
    } passes[] = { { ui::Theme::light(), 0 }, { ui::Theme::darkTheme(), darkTop } };
    for (const auto& pass : passes) {
        ui::ToolbarConfigDialog dialog;
        dialog.setTheme(pass.theme);
        dialog.resize(cardSize);
        dialog.setConfig(QString());
        if (rendered) {
            QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            dialog.render(
                &image, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            painter.drawImage(QPoint(0, pass.y), image);
        } else {
            const QPixmap grab = dialog.grab();
            painter.drawPixmap(
                QRectF(QPointF(0, pass.y), QSizeF(logicalSize(grab))), grab, QRectF(grab.rect()));
        }
    }
    painter.end();
    return sheet;
}

// Numbered markers 1 to 8 growing left to right, without overlap.
QImage markerStrip()
{
    QImage strip(760, 140, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const RenderContext context;
    const double sizes[] = { 8, 12, 16, 20, 28, 40, 56, 80 };
    double x = 30;
    int number = 1;
    for (const double size : sizes) {
        SequenceShape marker;
        marker.centre = QPointF(x + 0.6 * size, 70);
        marker.end = marker.centre;
        marker.fontSize = size;
        marker.color = QStringLiteral("#F93442");
        marker.seqNumber = number++;
        marker.numberType = SequenceNumberType::Arabic;
        marker.hasArrow = false;
        marker.seqText.clear();
        marker.textOff = QPointF();
        marker.draw(painter, context);
        x += 1.2 * size + 18;
    }
    painter.end();
    return strip;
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

int renderToolbarPreview(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-toolbar-preview"));
    if (path.isEmpty())
        return devtools::usage("--render-toolbar-preview");

    QList<QPixmap> rows;
    grabToolbarRows(ui::Theme::light(), &rows);
    const qsizetype firstDark = rows.size();
    grabToolbarRows(ui::Theme::darkTheme(), &rows);

    int width = 0;
    int height = 8;
    for (const QPixmap& row : std::as_const(rows)) {
        const QSize size = logicalSize(row);
        width = std::max(width, size.width());
        height += size.height() + 8;
    }
    width += 16;
    const qreal ratio = rows.first().devicePixelRatio();
    QImage sheet(int(width * ratio), int(height * ratio), QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    qreal y = 8;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QPixmap& row = rows.at(i);
        if (i == firstDark)
            painter.fillRect(QRectF(0, y - 4, width, height - y + 4), QColor(40, 40, 40));
        painter.drawPixmap(QPointF(8, y), row);
        y += row.height() / row.devicePixelRatio() + 8;
    }
    painter.end();

    // The side files come first; one that is not written fails the run
    // as the sheet would, though the others are still written.
    bool sideFilesSaved = devtools::saveSideFile(path + QStringLiteral(".config.png"),
        toolbarConfigSheet(QSize(960, 1060), QColor(120, 120, 120), QSize(960, 520), 540, false));
    {
        ui::WelcomeWindow welcome(SettingsConfig::defaults());
        welcome.resize(940, 600);
        sideFilesSaved
            = devtools::saveSideFile(path + QStringLiteral(".welcome.png"), welcome.grab().toImage())
            && sideFilesSaved;
        welcome.resize(560, 760);
        sideFilesSaved
            = devtools::saveSideFile(path + QStringLiteral(".welcome-narrow.png"), welcome.grab().toImage())
            && sideFilesSaved;
    }
    sideFilesSaved
        = devtools::saveSideFile(path + QStringLiteral(".seq.png"), markerStrip()) && sideFilesSaved;
    const bool saved = devtools::saveReported(path, sheet);
    return saved && sideFilesSaved ? 0 : 1;
}

int renderToolbarConfigPreview(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-toolbar-config-preview"));
    if (path.isEmpty())
        return devtools::usage("--render-toolbar-config-preview");

    // At ratio 1 on any display: the dialogs are rendered into plain
    // images, not grabbed.
    const QImage sheet
        = toolbarConfigSheet(QSize(1000, 1100), QColor(120, 120, 128), QSize(1000, 550), 550, true);
    return devtools::saveReported(path, sheet) ? 0 : 1;
}

} // namespace kivrel
