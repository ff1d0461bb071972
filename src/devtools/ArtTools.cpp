// Renderers of the code-drawn artwork and the smart-erase demo.

#include "devtools/ArtTools.h"

#include "annotate/erase/EraseSource.h"
#include "devtools/DevToolFlags.h"
#include "devtools/dev/Report.h"
#include "config/AtomicFile.h"
#include "ui/AppIcon.h"
#include "ui/EditorGlyphs.h"
#include "ui/GlyphIcons.h"
#include "ui/ToolIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <functional>

#include <cmath>

namespace kivrel {
namespace devtools {

QString valueAfter(const QStringList& arguments, const QString& flag)
{
    const qsizetype at = arguments.indexOf(flag);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QString withNameSuffix(const QString& path, const QString& suffix)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot that starts the name ("/x/.png") is no extension either.
    if (dot <= slash + 1)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

bool writeToolImage(const QString& path, const QImage& image)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    const QByteArray bytes = encodeImage(image, jpeg ? "jpg" : "png");
    if (bytes.isEmpty())
        return false;
    // A planted link at the name is replaced, not written through.
    return replaceFileWithBytes(path, bytes, 0644, true);
}

bool saveReported(const QString& path, const QImage& image)
{
    const bool saved = writeToolImage(path, image);
    stdoutStream() << (saved ? "saved=" : "FAILED ") << path << '\n';
    stdoutStream().flush();
    return saved;
}

bool saveSideFile(const QString& path, const QImage& image)
{
    if (writeToolImage(path, image))
        return true;
    stdoutStream() << "FAILED " << path << '\n';
    stdoutStream().flush();
    return false;
}

bool temporaryFolderMade(const QTemporaryDir& folder)
{
    if (folder.isValid())
        return true;
    stdoutStream() << "FAILED open: " << QDir::tempPath() << ": " << folder.errorString() << '\n';
    stdoutStream().flush();
    return false;
}

int usage(const char* flag)
{
    stdoutStream() << devToolUsage(QString::fromLatin1(flag));
    stdoutStream().flush();
    return 2;
}

namespace {

const QColor kSheetLightInk(0x26, 0x26, 0x26);
const QColor kSheetDarkBackground(0x28, 0x28, 0x2C);
const QColor kSheetDarkInk(0xEE, 0xEE, 0xEE);

// The toolbar tools in the sheet's order, by storage name.
const char* const kSheetTools[] = { "rect", "arrow", "pen", "marker", "eraser", "mosaic", "text", "sequence",
    "ocr", "record", "long_screenshot", "smart_erase", "spotlight", "magnifier", "watermark", "undo", "redo",
    "cancel", "pin", "save", "copy", "cloud" };

QImage toolSheet()
{
    QList<ToolType> tools;
    for (const char* name : kSheetTools) {
        for (int value = 0; value < kToolTypeCount; ++value) {
            if (enumToString(static_cast<ToolType>(value)) == QLatin1String(name))
                tools.append(static_cast<ToolType>(value));
        }
    }
    QImage sheet(1320, 520, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 1320, 240), Qt::white);
    painter.fillRect(QRect(0, 240, 1320, 240), kSheetDarkBackground);
    painter.fillRect(QRect(0, 480, 1320, 40), Qt::white);
    for (int i = 0; i < tools.size(); ++i) {
        const int x = 12 + 120 * (i % 11);
        const int row = i < 11 ? 0 : 1;
        ui::paintToolIcon(painter, tools[i], QRectF(x, 12 + 120 * row, 96, 96), kSheetLightInk);
        ui::paintToolIcon(painter, tools[i], QRectF(x, 252 + 120 * row, 96, 96), kSheetDarkInk);
        ui::paintToolIcon(painter, tools[i], QRectF(8 + 40 * i, 491, 18, 18), kSheetLightInk);
    }
    painter.end();
    return sheet;
}

QImage attrSheet()
{
    const QStringList names = ui::attrIconNames();
    const int rows = (static_cast<int>(names.size()) + 9) / 10;
    QImage sheet(760, rows * 152 + 70, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 760, rows * 76), Qt::white);
    painter.fillRect(QRect(0, rows * 76, 760, rows * 76), kSheetDarkBackground);
    painter.fillRect(QRect(0, rows * 152, 760, 34), Qt::white);
    painter.fillRect(QRect(0, rows * 152 + 34, 760, 34), kSheetDarkBackground);
    for (int k = 0; k < names.size(); ++k) {
        const int x = 16 + 76 * (k % 10);
        ui::paintAttrIcon(painter, names[k], QRectF(x, 16 + 76 * (k / 10), 44, 44), kSheetLightInk);
        ui::paintAttrIcon(painter, names[k], QRectF(x, 16 + 76 * (rows + k / 10), 44, 44), kSheetDarkInk);
        ui::paintAttrIcon(painter, names[k], QRectF(10 + 36 * k, rows * 152 + 8, 18, 18), kSheetLightInk);
        ui::paintAttrIcon(painter, names[k], QRectF(10 + 36 * k, rows * 152 + 40, 22, 22), kSheetDarkInk);
    }
    painter.end();
    return sheet;
}

// One captioned cell of a sheet: paints its artwork in the ink given into
// the cell whose top-left corner is given.
struct SheetCell {
    QString caption;
    std::function<void(QPainter&, const QPoint& origin, const QColor& ink)> paint;
};

// Cells of 92 x 110, ten a row, the whole set on a light half and again on a
// dark half, each with its caption.
QImage captionedSheet(const QList<SheetCell>& cells, const QColor (&backgrounds)[2], const QColor (&inks)[2])
{
    const int rows = (static_cast<int>(cells.size()) + 9) / 10;
    QImage sheet(920, rows * 220, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int pass = 0; pass < 2; ++pass) {
        painter.fillRect(QRect(0, pass * rows * 110, 920, rows * 110), backgrounds[pass]);
        for (int k = 0; k < cells.size(); ++k) {
            const QPoint origin(92 * (k % 10), 110 * (k / 10 + pass * rows));
            cells[k].paint(painter, origin, inks[pass]);
            painter.setPen(inks[pass]);
            painter.drawText(QRect(origin.x(), origin.y() + 88, 92, 16), Qt::AlignCenter, cells[k].caption);
        }
    }
    painter.end();
    return sheet;
}

// What the two sheets leave out: the gear, the arrow styles, the application
// icon and the upload tray icons.
QImage extraSheet()
{
    const auto large = [](const QPoint& origin) { return QRect(origin + QPoint(24, 10), QSize(44, 44)); };
    QList<SheetCell> cells;
    cells.append({ QStringLiteral("gear"), [large](QPainter& p, const QPoint& origin, const QColor& ink) {
                      ui::paintGearIcon(p, large(origin), ink);
                  } });
    const char* const styles[] = { "standard", "wedge", "wedge_outline", "line", "double" };
    for (int value = 0; value < 5; ++value) {
        const auto style = static_cast<ArrowStyle>(value);
        cells.append({ QString::fromLatin1(styles[value]),
            [large, style](QPainter& p, const QPoint& origin, const QColor& ink) {
                ui::arrowStyleIcon(style, ink, 44).paint(&p, large(origin));
            } });
    }
    const auto image = [large](QImage made) {
        return [large, made](
                   QPainter& p, const QPoint& origin, const QColor&) { p.drawImage(large(origin), made); };
    };
    cells.append({ QStringLiteral("app"), image(ui::renderAppIcon(88, false)) });
    cells.append({ QStringLiteral("app inset"), image(ui::renderAppIcon(88, true)) });
    for (const double progress : { 0.0, 0.35, 0.7, 1.0 }) {
        cells.append({ QStringLiteral("upload %1%").arg(std::lround(progress * 100)),
            image(ui::renderUploadTrayIcon(88, progress, false)) });
    }
    cells.append({ QStringLiteral("upload done"), image(ui::renderUploadTrayIcon(88, 1.0, true)) });
    return captionedSheet(
        cells, { QColor(Qt::white), kSheetDarkBackground }, { kSheetLightInk, kSheetDarkInk });
}

const char* const kDefaultGlyphs[] = { "crop", "background", "stitch", "click", "camera", "keyboard",
    "fullscreen", "split", "trash", "restart", "speaker", "speakerOff", "mic", "micFill", "play", "pause",
    "move", "fit", "plus", "minus", "export", "rotate", "flip", "capture", "addImage", "folder", "clipboard",
    "reset", "check" };

// Each named glyph made at 44 and at 20 points; an unknown name keeps its
// cell and caption.
QImage glyphSheet(const QStringList& names)
{
    QList<SheetCell> cells;
    for (const QString& name : names) {
        cells.append(
            { name, [name](QPainter& p, const QPoint& origin, const QColor& ink) {
                 ui::glyphIcon(name, ink, 44).paint(&p, QRect(origin + QPoint(24, 10), QSize(44, 44)));
                 ui::glyphIcon(name, ink, 20).paint(&p, QRect(origin + QPoint(36, 62), QSize(20, 20)));
             } });
    }
    return captionedSheet(cells, { QColor(Qt::white), QColor(0x24, 0x25, 0x29) },
        { QColor(0x1B, 0x1D, 0x22), QColor(0xEC, 0xED, 0xEF) });
}

} // namespace

QImage smartEraseDemoImage()
{
    QImage demo(560, 320, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&demo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, 0, 320);
    gradient.setColorAt(0, QColor(240, 242, 247));
    gradient.setColorAt(1, QColor(212, 219, 232));
    painter.fillRect(demo.rect(), gradient);
    const auto rounded = [&painter](const QRectF& rect, const QColor& colour, double radius) {
        painter.setBrush(colour);
        painter.drawRoundedRect(rect, radius, radius);
    };
    rounded(QRectF(24, 24, 512, 272), QColor(255, 255, 255), 12);
    for (int k = 0; k < 7; ++k)
        rounded(QRectF(54 + 30 * k, 54, 22, 12), QColor(48, 54, 68), 3);
    for (const int y : { 104, 126 }) {
        for (int k = 0; k < 22; ++k)
            rounded(QRectF(54 + 21 * k, y, 14, 8), QColor(122, 128, 142), 2);
    }
    painter.end();
    quint32 state = 20261012u;
    for (int y = 190; y <= 261; ++y) {
        for (int x = 330; x <= 499; ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = static_cast<int>((state >> 24) % 60);
            demo.setPixel(x, y, qRgb(120 + n, 110 + n, 90 + n));
        }
    }
    painter.begin(&demo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    rounded(QRectF(54, 186, 150, 46), QColor(233, 62, 78), 10);
    for (int k = 0; k < 4; ++k)
        rounded(QRectF(84 + 26 * k, 202, 16, 12), QColor(255, 255, 255), 3);
    painter.end();
    return demo;
}

} // namespace devtools

int renderAppIconSet(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--render-app-icon"));
    if (folder.isEmpty())
        return devtools::usage("--render-app-icon");
    const struct {
        const char* name;
        int size;
    } files[] = { { "icon_16x16.png", 16 }, { "icon_16x16@2x.png", 32 }, { "icon_32x32.png", 32 },
        { "icon_32x32@2x.png", 64 }, { "icon_128x128.png", 128 }, { "icon_128x128@2x.png", 256 },
        { "icon_256x256.png", 256 }, { "icon_256x256@2x.png", 512 }, { "icon_512x512.png", 512 },
        { "icon_512x512@2x.png", 1024 } };
    QDir().mkpath(folder);
    for (const auto& file : files) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(file.name));
        if (!devtools::writeToolImage(path, ui::renderAppIcon(file.size, true))) {
            stdoutStream() << "FAILED " << path << '\n';
            stdoutStream().flush();
            return 1;
        }
    }
    stdoutStream() << "iconset=" << folder << '\n';
    stdoutStream().flush();
    return 0;
}

int renderIconSheet(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-icon-sheet"));
    if (path.isEmpty())
        return devtools::usage("--render-icon-sheet");
    if (!devtools::saveReported(path, devtools::toolSheet()))
        return 1;
    const bool attrSaved = devtools::saveReported(
        devtools::withNameSuffix(path, QStringLiteral("-attr")), devtools::attrSheet());
    const bool extraSaved = devtools::saveReported(
        devtools::withNameSuffix(path, QStringLiteral("-extra")), devtools::extraSheet());
    return attrSaved && extraSaved ? 0 : 1;
}

int renderGlyphSheet(const QStringList& arguments)
{
    const QString flag = QStringLiteral("--render-glyph-sheet");
    const QString path = devtools::valueAfter(arguments, flag);
    if (path.isEmpty())
        return devtools::usage("--render-glyph-sheet");
    QStringList names = arguments.mid(arguments.indexOf(flag) + 2);
    if (names == QStringList { QStringLiteral("ed") }) {
        names = ui::editorGlyphNames();
    } else if (names.isEmpty()) {
        for (const char* name : devtools::kDefaultGlyphs)
            names.append(QString::fromLatin1(name));
    }
    return devtools::saveReported(path, devtools::glyphSheet(names)) ? 0 : 1;
}

int renderSmartErasePreview(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-smart-erase-preview"));
    if (path.isEmpty())
        return devtools::usage("--render-smart-erase-preview");
    const QImage demo = devtools::smartEraseDemoImage();
    erase::EraseSource source(demo);
    const QList<EraseRegion> regions { { QRect(46, 178, 166, 62), EraseSolver::Auto },
        { QRect(46, 96, 450, 60), EraseSolver::Auto } };
    source.setRegions(regions);
    const QImage& erased = source.image();
    for (int i = 0; i < source.stats().size() && i < regions.size(); ++i) {
        const erase::RegionMaskStats& stats = source.stats()[i];
        stdoutStream() << QStringLiteral("框 %1: %2 掩膜 %3 px 前景 %4 px 环带色偏 %5 阈值 %6")
                              .arg(i)
                              .arg(stats.whole ? QStringLiteral("整块") : QStringLiteral("稀疏"))
                              .arg(stats.maskPixels)
                              .arg(stats.foregroundPixels)
                              .arg(stats.bandDeviation, 0, 'f', 2)
                              .arg(stats.threshold);
        int lowest = 255;
        int highest = 0;
        const QRect box = regions[i].rect.intersected(erased.rect());
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb pixel = erased.pixel(x, y);
                const int brightness = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
                lowest = std::min(lowest, brightness);
                highest = std::max(highest, brightness);
            }
        }
        stdoutStream() << QStringLiteral("  框内亮度 %1..%2（原图 255）\n").arg(lowest).arg(highest);
    }
    QImage result(560, 648, QImage::Format_ARGB32_Premultiplied);
    result.fill(QColor(40, 40, 40));
    QPainter painter(&result);
    painter.drawImage(0, 0, demo);
    painter.drawImage(0, 328, erased);
    painter.end();
    return devtools::saveReported(path, result) ? 0 : 1;
}

} // namespace kivrel
