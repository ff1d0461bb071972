// The self-contained HTML page of a guide.

#include "history/SaveService.h"
#include "steps/ExportItem.h"
#include "steps/StepDocExporter.h"

#include <QCoreApplication>

namespace kivrel::steps {

namespace exportdetail {

namespace {

// The style sheet; %ACCENT% and %HEAD% are filled in.
constexpr const char* kStyleLines[] = {
    "<style>",
    ":root{color-scheme:light dark;--fg:#1d1d1f;--sub:#6e6e73;--bg:#fff;--line:#e5e5ea;--accent:%ACCENT%}",
    "@media (prefers-color-scheme:dark){:root{--fg:#f5f5f7;--sub:#a1a1a6;--bg:#1c1c1e;--line:#3a3a3c}}",
    "*{box-sizing:border-box}",
    "body{margin:0;background:var(--bg);color:var(--fg);font:16px/1.6 "
    "-apple-system,BlinkMacSystemFont,'Segoe "
    "UI','PingFang SC','Microsoft YaHei',sans-serif}",
    "main{max-width:880px;margin:0 auto;padding:48px 24px 80px}",
    "h1{font-size:28px;margin:0 0 6px}",
    ".meta{color:var(--sub);font-size:14px;margin-bottom:36px}",
    ".cover{min-height:70vh;display:flex;flex-direction:column;justify-content:center;align-items:flex-start;"
    "padding:0 0 48px;margin-bottom:48px;border-bottom:1px solid var(--line)}",
    ".cover img.logo{max-height:72px;max-width:260px;margin-bottom:40px}",
    ".cover h1{font-size:44px;line-height:1.15;margin:0 0 14px}",
    ".cover .bar{width:64px;height:5px;border-radius:3px;background:var(--accent);margin:0 0 20px}",
    ".cover .subtitle{font-size:20px;color:var(--sub);margin:0 0 8px}",
    ".cover .by{font-size:14px;color:var(--sub)}",
    ".step{margin:0 0 40px;padding-bottom:32px;border-bottom:1px solid var(--line)}",
    ".step:last-child{border-bottom:0}",
    ".step h2{display:flex;gap:12px;align-items:flex-start;font-size:19px;margin:0 0 8px}",
    ".n{flex:none;min-width:30px;height:30px;border-radius:15px;background:var(--accent);color:#fff;font-"
    "size:"
    "15px;line-height:30px;text-align:center;padding:0 8px}",
    ".step p{margin:0 0 14px 42px;color:var(--sub)}",
    ".step img{display:block;max-width:100%;height:auto;margin-left:42px;max-width:calc(100% - "
    "42px);border:1px "
    "solid var(--line);border-radius:10px}",
    ".step.sub{margin-left:36px;padding-left:18px;border-left:2px solid var(--line)}",
    ".step.sub h2{font-size:17px}",
    ".step.sub .n{background:transparent;color:var(--accent);border:2px solid "
    "var(--accent);line-height:26px}",
    ".callout{margin:0 0 32px;padding:14px 18px;border-radius:10px;border-left:4px solid "
    "var(--c);background:color-mix(in srgb,var(--c) 12%,transparent)}",
    ".callout.tip{--c:#2EA04F}.callout.warning{--c:#E67E00}.callout.note{--c:#007DFF}",
    ".callout b{display:block;color:var(--c);font-size:13px;letter-spacing:.04em;margin-bottom:2px}",
    ".callout p{margin:4px 0 0}",
    ".step .desc{margin:0 0 14px 42px;color:var(--sub)}",
    ".step .desc p{margin:0 0 6px}",
    ".callout-body{margin:4px 0 0}",
    ".callout-body p{margin:0 0 4px}",
    ".desc ul,.desc ol,.callout-body ul,.callout-body ol{margin:4px 0 6px;padding-left:22px}",
    ".desc a,.callout-body a{color:var(--accent);text-decoration:underline}",
    "@media print{.step,.callout{break-inside:avoid}.cover{break-after:page;min-height:90vh}}",
    "</style>",
    "%HEAD%</head>",
    "<body>",
    "<main>",
};

// Appends texts to a UTF-8 page, one piece at a time.
class Page {
public:
    Page& operator<<(const char* text)
    {
        bytes.append(text);
        return *this;
    }
    Page& operator<<(const QString& text)
    {
        bytes.append(text.toUtf8());
        return *this;
    }
    QByteArray bytes;
};

} // namespace

QByteArray buildHtmlUtf8(const QString& title, const QList<ExportItem>& items, const ExportOptions& options,
    const ImageSource& imageSource, const QString& headExtra, const QString& bodyExtra)
{
    Page page;
    page << "<!DOCTYPE html>\n<html lang=\"" << htmlLine(langAttr(options))
         << "\">\n<head>\n<meta charset=\"utf-8\">\n";
    page << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    const QString titleLine = htmlLine(title);
    const QString titleText = htmlText(title);
    page << "<title>" << titleLine << "</title>\n";
    for (const char* line : kStyleLines) {
        const QByteArray text(line);
        if (text.contains("%ACCENT%"))
            page.bytes.append(QByteArray(text).replace("%ACCENT%", accentHex(options).toUtf8()));
        else if (text.startsWith("%HEAD%"))
            page << headExtra << "</head>";
        else
            page.bytes.append(text);
        page.bytes.append('\n');
    }
    if (options.cover) {
        page << "<header class=\"cover\">\n";
        if (!options.logo.isNull()) {
            ExportItem logo;
            logo.image = options.logo;
            page << "<img class=\"logo\" alt=\"\" src=\"" << imageSource(-1, logo) << "\">\n";
        }
        page << "<h1>" << titleText << "</h1>\n<div class=\"bar\"></div>\n";
        const QString subtitle = options.subtitle.trimmed();
        if (!subtitle.isEmpty())
            page << "<p class=\"subtitle\">" << htmlText(subtitle) << "</p>\n";
        const QString by = byLine(options);
        if (!by.isEmpty())
            page << "<div class=\"by\">" << htmlText(by) << "</div>\n";
        page << "</header>\n";
    } else {
        page << "<h1>" << titleText << "</h1>\n";
    }
    page << "<div class=\"meta\">"
         << exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "共 %1 步")).arg(stepCount(items))
         << "</div>\n";
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ExportItem& item = items.at(i);
        if (item.callout != Callout::Plain) {
            page << "<aside class=\"callout " << calloutCssClass(item.callout) << "\"><b>"
                 << htmlText(calloutTitle(item)) << "</b>";
            if (hasDescription(item))
                page << "<div class=\"callout-body\">" << descHtml(item) << "</div>";
            page << "</aside>\n";
            continue;
        }
        page << "<section class=\"" << (item.sub < 1 ? "step" : "step sub") << "\">\n<h2><span class=\"n\">"
             << item.label() << "</span><span>" << htmlText(item.title) << "</span></h2>\n";
        if (hasDescription(item))
            page << "<div class=\"desc\">" << descHtml(item) << "</div>\n";
        if (!item.image.isNull())
            page << "<img alt=\"" << htmlLine(item.title) << "\" src=\"" << imageSource(int(i), item)
                 << "\">\n";
        page << "</section>\n";
    }
    page << "<div id=\"guide-end\"></div>\n</main>\n" << bodyExtra << "</body>\n</html>\n";
    return page.bytes;
}

QString buildHtmlDocument(const QString& title, const QList<ExportItem>& items, const ExportOptions& options,
    const ImageSource& imageSource, const QString& headExtra, const QString& bodyExtra)
{
    return QString::fromUtf8(buildHtmlUtf8(title, items, options, imageSource, headExtra, bodyExtra));
}

} // namespace exportdetail

namespace {

// The page with data: images, encoded in parallel before it is put together.
QByteArray dataUriPage(
    const QString& title, const QList<ExportItem>& items, int imageWidth, const ExportOptions& options)
{
    // Slot 0 is the logo, slot i + 1 the item at i.
    QList<QString> sources(items.size() + 1);
    exportdetail::parallelFor(int(items.size()) + 1, [&](int slot) {
        const QImage& image = slot == 0 ? options.logo : items.at(slot - 1).image;
        if (image.isNull() || (slot > 0 && items.at(slot - 1).callout != Callout::Plain))
            return;
        if ((slot == 0 && !options.cover) || exportdetail::cancelled(options))
            return;
        QString mime;
        const QString base64 = exportdetail::encodeImageBase64(image, imageWidth, &mime);
        sources[slot] = QStringLiteral("data:") + mime + QStringLiteral(";base64,") + base64;
    });
    const auto source = [&sources](int index, const ExportItem&) {
        QString taken;
        taken.swap(sources[index + 1]); // each is used once; free it as the page grows
        return taken;
    };
    return exportdetail::buildHtmlUtf8(title, items, options, source, QString(), QString());
}

} // namespace

QString StepDocExporter::toHtml(
    const QString& title, const QList<ExportItem>& items, int imageWidth, const ExportOptions& options)
{
    return QString::fromUtf8(dataUriPage(title, items, imageWidth, options));
}

bool StepDocExporter::writeHtml(const QString& path, const QString& title, const QList<ExportItem>& items,
    int imageWidth, QString* error, const ExportOptions& options)
{
    const QByteArray page = dataUriPage(title, items, imageWidth, options);
    if (exportdetail::cancelled(options))
        return exportdetail::stopped(error);
    return SaveService::writeFile(path, page, error);
}

} // namespace kivrel::steps
