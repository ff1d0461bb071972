#include "devtools/IconSheet.h"

#include "ui/AppIcon.h"
#include "ui/GlyphIcons.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <functional>
#include <vector>

namespace kivrel::devtools {

namespace {

constexpr int kColumns = 10;
constexpr int kCellWidth = 104;
constexpr int kCellHeight = 66;
constexpr int kTile = 40;
constexpr int kIconSize = 24;
constexpr int kMargin = 16;
constexpr int kHeading = 30;

const QColor kLightTile(0xF4, 0xF4, 0xF6);
const QColor kLightInk(0x33, 0x33, 0x33);
const QColor kDarkTile(0x2B, 0x2B, 0x2F);
const QColor kDarkInk(0xE6, 0xE6, 0xE6);

// Paints one icon in `ink` centred in `box`.
using IconPaint = std::function<void(QPainter&, const QRectF& box, const QColor& ink)>;

struct Entry {
    QString label;
    IconPaint paint;
};

struct Section {
    QString title;
    std::vector<Entry> entries;
};

IconPaint fromIcon(std::function<QIcon(const QColor&)> make)
{
    return [make](QPainter& painter, const QRectF& box, const QColor& ink) {
        const QRectF target(
            box.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0), QSizeF(kIconSize, kIconSize));
        const QPixmap pixmap
            = make(ink).pixmap(QSize(kIconSize, kIconSize), painter.device()->devicePixelRatioF());
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    };
}

IconPaint fromImage(std::function<QImage()> make)
{
    return [make](QPainter& painter, const QRectF& box, const QColor&) {
        const QImage image = make();
        const QRectF target(
            box.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0), QSizeF(kIconSize, kIconSize));
        painter.drawImage(target, image);
    };
}

std::vector<Section> sections(double ratio)
{
    std::vector<Section> all;

    Section tools { QStringLiteral("Tools (paintToolIcon)"), {} };
    for (int value = 0; value < kToolTypeCount; ++value) {
        const ToolType tool = static_cast<ToolType>(value);
        const QString name = value == 0 ? QStringLiteral("none") : enumToString(tool);
        tools.entries.push_back({ QStringLiteral("%1 %2").arg(value).arg(name),
            fromIcon([tool](const QColor& ink) { return ui::toolIcon(tool, ink, kIconSize); }) });
    }
    all.push_back(std::move(tools));

    Section attrs { QStringLiteral("Attribute bar (paintAttrIcon), gear and arrow styles"), {} };
    for (const QString& name : ui::attrIconNames()) {
        attrs.entries.push_back(
            { name, fromIcon([name](const QColor& ink) { return ui::attrIcon(name, ink, kIconSize); }) });
    }
    attrs.entries.push_back(
        { QStringLiteral("gear"), [](QPainter& painter, const QRectF& box, const QColor& ink) {
             const QRectF target(
                 box.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0), QSizeF(kIconSize, kIconSize));
             ui::paintGearIcon(painter, target, ink);
         } });
    const char* const styles[] = { "standard", "wedge", "wedge_outline", "line", "double" };
    for (int value = 0; value < 5; ++value) {
        const ArrowStyle style = static_cast<ArrowStyle>(value);
        attrs.entries.push_back({ QStringLiteral("arrow %1").arg(QLatin1String(styles[value])),
            fromIcon([style](const QColor& ink) { return ui::arrowStyleIcon(style, ink, kIconSize); }) });
    }
    all.push_back(std::move(attrs));

    Section glyphs { QStringLiteral("Glyphs (glyphIcon)"), {} };
    for (const QString& name : ui::glyphNames())
        glyphs.entries.push_back(
            { name, fromIcon([name](const QColor& ink) { return ui::glyphIcon(name, ink, kIconSize); }) });
    glyphs.entries.push_back({ QStringLiteral("(unknown)"), fromIcon([](const QColor& ink) {
                                  return ui::glyphIcon(QStringLiteral("unknown"), ink, kIconSize);
                              }) });
    all.push_back(std::move(glyphs));

    Section editor { QStringLiteral("Editor glyphs (editorGlyphIcon)"), {} };
    for (const QString& name : ui::editorGlyphNames()) {
        editor.entries.push_back({ name.mid(3),
            fromIcon([name](const QColor& ink) { return ui::editorGlyphIcon(name, ink, kIconSize); }) });
    }
    all.push_back(std::move(editor));

    const int pixels = static_cast<int>(std::lround(kIconSize * ratio));
    Section app { QStringLiteral("Application and upload tray icons"), {} };
    app.entries.push_back(
        { QStringLiteral("app icon"), fromImage([pixels] { return ui::renderAppIcon(pixels, false); }) });
    app.entries.push_back({ QStringLiteral("app icon inset"),
        fromImage([pixels] { return ui::renderAppIcon(pixels, true); }) });
    for (const double progress : { 0.0, 0.35, 0.7, 1.0 }) {
        app.entries.push_back({ QStringLiteral("upload %1%").arg(std::lround(progress * 100)),
            fromImage([pixels, progress] { return ui::renderUploadTrayIcon(pixels, progress, false); }) });
    }
    app.entries.push_back({ QStringLiteral("upload done"),
        fromImage([pixels] { return ui::renderUploadTrayIcon(pixels, 1.0, true); }) });
    all.push_back(std::move(app));
    return all;
}

int rowsOf(const Section& section)
{
    return (static_cast<int>(section.entries.size()) + kColumns - 1) / kColumns;
}

} // namespace

QImage renderIconSheet(double ratio)
{
    const std::vector<Section> all = sections(ratio);
    int height = kMargin;
    for (const Section& section : all)
        height += kHeading + rowsOf(section) * kCellHeight + kMargin;
    const int width = 2 * kMargin + kColumns * kCellWidth;

    QImage sheet(static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio)),
        QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(Qt::white);

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QFont headingFont = painter.font();
    headingFont.setPixelSize(14);
    headingFont.setBold(true);
    QFont labelFont = painter.font();
    labelFont.setPixelSize(10);
    const QFontMetrics labelMetrics(labelFont);

    int y = kMargin;
    for (const Section& section : all) {
        painter.setFont(headingFont);
        painter.setPen(kLightInk);
        painter.drawText(QRectF(kMargin, y, width - 2 * kMargin, kHeading - 6),
            Qt::AlignLeft | Qt::AlignBottom, section.title);
        y += kHeading;
        for (int i = 0; i < static_cast<int>(section.entries.size()); ++i) {
            const Entry& entry = section.entries[i];
            const QPointF cell(kMargin + (i % kColumns) * kCellWidth, y + (i / kColumns) * kCellHeight);
            const QRectF light(cell + QPointF((kCellWidth - 2 * kTile - 4) / 2.0, 2), QSizeF(kTile, kTile));
            const QRectF dark = light.translated(kTile + 4, 0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kLightTile);
            painter.drawRoundedRect(light, 6, 6);
            painter.setBrush(kDarkTile);
            painter.drawRoundedRect(dark, 6, 6);
            painter.setBrush(Qt::NoBrush);
            entry.paint(painter, light, kLightInk);
            entry.paint(painter, dark, kDarkInk);

            painter.setFont(labelFont);
            painter.setPen(kLightInk);
            const QRectF labelBox(cell.x() + 2, light.bottom() + 3, kCellWidth - 4, 14);
            painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
                labelMetrics.elidedText(entry.label, Qt::ElideMiddle, kCellWidth - 4));
        }
        y += rowsOf(section) * kCellHeight + kMargin;
    }
    painter.end();
    return sheet;
}

} // namespace kivrel::devtools
