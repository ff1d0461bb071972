#include "steps/ExportItem.h"

#include "steps/RichText.h"
#include "steps/StepDocExporter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kivrel::steps {

namespace {

constexpr qsizetype kJpegThresholdBytes = 1500 * 1024;

QImage scaledToWidth(const QImage& image, int maxWidth)
{
    if (maxWidth > 0 && image.width() > maxWidth)
        return image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    return image;
}

QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        bytes.clear();
    return bytes;
}

// The entity of a character that means markup in HTML and XML; null for others.
const char* markupEntity(char16_t c)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

// Escapes the HTML markup characters; line feeds become `lineBreak`.
QString escapeHtml(const QString& text, QLatin1StringView lineBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (const char* entity = markupEntity(c.unicode()))
            out += QLatin1String(entity);
        else if (c == QLatin1Char('\n'))
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

} // namespace

QString ExportItem::label() const
{
    if (callout != Callout::Plain || number < 1)
        return {};
    if (sub < 1)
        return QString::number(number);
    return QString::number(number) + QLatin1Char('.') + QString::number(sub);
}

QString StepDocExporter::calloutLabel(Callout kind)
{
    switch (kind) {
    case Callout::Tip:
        return exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "提示"));
    case Callout::Warning:
        return exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "警告"));
    default:
        return exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "备注"));
    }
}

void StepDocExporter::calloutColors(Callout kind, QColor* fill, QColor* border)
{
    exportdetail::calloutPalette(kind, fill, border);
}

namespace exportdetail {

QString translated(const char* text)
{
    return QCoreApplication::translate("StepExport", text);
}

void calloutPalette(Callout kind, QColor* fill, QColor* border)
{
    switch (kind) {
    case Callout::Tip:
        *fill = QColor(0xE8, 0xF7, 0xEC);
        *border = QColor(0x2E, 0xA0, 0x4F);
        break;
    case Callout::Warning:
        *fill = QColor(0xFF, 0xF3, 0xE0);
        *border = QColor(0xE6, 0x7E, 0x00);
        break;
    default:
        *fill = QColor(0xE8, 0xF1, 0xFF);
        *border = QColor(0x00, 0x7D, 0xFF);
    }
}

QString calloutCssClass(Callout kind)
{
    switch (kind) {
    case Callout::Tip:
        return QStringLiteral("tip");
    case Callout::Warning:
        return QStringLiteral("warning");
    default:
        return QStringLiteral("note");
    }
}

QString calloutTitle(const ExportItem& item)
{
    const QString title = item.title.trimmed();
    return title.isEmpty() ? StepDocExporter::calloutLabel(item.callout) : title;
}

QString calloutBody(const ExportItem& item)
{
    return item.desc.trimmed();
}

QString descHtml(const ExportItem& item)
{
    const QString rich = rich::sanitize(item.descRich);
    return rich.isEmpty() ? rich::fromPlain(item.desc) : rich;
}

bool hasDescription(const ExportItem& item)
{
    return !item.desc.trimmed().isEmpty() || !item.descRich.trimmed().isEmpty();
}

int stepCount(const QList<ExportItem>& items)
{
    return int(std::count_if(
        items.begin(), items.end(), [](const ExportItem& item) { return item.callout == Callout::Plain; }));
}

QString imageFileName(const ExportItem& item)
{
    QString name = QStringLiteral("step-") + QString::number(item.number).rightJustified(2, QLatin1Char('0'));
    if (item.sub >= 1)
        name += QLatin1Char('-') + QString::number(item.sub);
    return name + QStringLiteral(".png");
}

QList<QString> uniqueImageFileNames(const QList<ExportItem>& items)
{
    QList<QString> names;
    names.reserve(items.size());
    QSet<QString> used;
    for (const ExportItem& item : items) {
        if (item.callout != Callout::Plain || item.image.isNull()) {
            names.append(QString());
            continue;
        }
        const QString name = imageFileName(item);
        QString candidate = name;
        for (int n = 2; used.contains(candidate.toLower()); ++n)
            candidate = name.chopped(4) + QLatin1Char('_') + QString::number(n) + QStringLiteral(".png");
        used.insert(candidate.toLower());
        names.append(candidate);
    }
    return names;
}

QString langAttr(const ExportOptions& options)
{
    return options.lang.isEmpty() ? translated(QT_TRANSLATE_NOOP("StepExport", "zh-CN")) : options.lang;
}

QString accentHex(const ExportOptions& options)
{
    if (!options.accent.isValid())
        return QStringLiteral("#007DFF");
    return options.accent.name(QColor::HexRgb).toUpper();
}

QString byLine(const ExportOptions& options)
{
    QStringList parts;
    for (const QString& part : { options.author.trimmed(), options.dateText.trimmed() }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString htmlText(const QString& text)
{
    return escapeHtml(text, QLatin1String("<br>"));
}

QString htmlLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return escapeHtml(line, QLatin1String(" "));
}

QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < size && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue; // a lone high surrogate
        }
        if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (const char* entity = markupEntity(u))
            out += QLatin1String(entity);
        else if (u > 0x1F || u == '\t' || u == '\n' || u == '\r')
            out += c;
    }
    return out;
}

QString markdownText(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\r') {
            out += QLatin1Char(' ');
        } else if (u < 0x80 && c.isPunct()) {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x80 && (c.isSymbol())) { // $ + < = > ^ ` | ~
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QString markdownLinkPath(const QString& path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

QByteArray pngBytes(const QImage& image, int maxWidth)
{
    return encode(scaledToWidth(image, maxWidth), "PNG", -1);
}

QString encodeImageBase64(const QImage& image, int maxWidth, QString* mimeType)
{
    const QImage scaled = scaledToWidth(image, maxWidth);
    QByteArray bytes = pngBytes(scaled, 0);
    *mimeType = QStringLiteral("image/png");
    if (bytes.size() > kJpegThresholdBytes) {
        // JPEG has no alpha: what is transparent shows white, not black.
        QImage flat(scaled.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        {
            QPainter painter(&flat);
            painter.drawImage(0, 0, scaled);
        }
        const QByteArray jpeg = encode(flat, "JPEG", 90);
        if (!jpeg.isEmpty() && jpeg.size() < bytes.size()) {
            bytes = jpeg;
            *mimeType = QStringLiteral("image/jpeg");
        }
    }
    return QString::fromLatin1(bytes.toBase64());
}

bool cancelled(const ExportOptions& options)
{
    return options.cancel && options.cancel->load(std::memory_order_relaxed);
}

bool stopped(QString* error)
{
    if (error)
        error->clear();
    return false;
}

void parallelFor(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, count);
    if (threads == 1) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<int> next { 0 };
    const auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace exportdetail

} // namespace kivrel::steps
