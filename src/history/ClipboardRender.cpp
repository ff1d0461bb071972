#include "history/ClipboardRender.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kivrel::clipboard {

namespace {

const QColor kLightCard(0xFF, 0xFF, 0xFF);
const QColor kLightInk(0x1C, 0x20, 0x30);
const QColor kDarkCard(0x1E, 0x23, 0x30);
const QColor kDarkInk(0xE8, 0xEA, 0xF0);

double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

QFont generalFont(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    return font;
}

void wrapAnywhere(QTextDocument& doc)
{
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
}

QImage renderDocument(
    QTextDocument& doc, const QColor& background, const QColor& ink, int maxWidth, double dpr)
{
    if (dpr <= 0)
        dpr = 1.0;
    doc.setDocumentMargin(0);
    const double limit = std::max(maxWidth, 100) - 2 * kCardPadding;
    doc.setTextWidth(limit);
    const double ideal = doc.idealWidth();
    const int width = int(std::ceil(std::min(std::max(ideal, 1.0), limit))) + 1;
    doc.setTextWidth(width);
    const int height = std::min(int(std::ceil(doc.size().height())), kMaxTextHeight);
    const int cardWidth = std::max(width, 100) + 2 * kCardPadding;
    const int cardHeight = height + 2 * kCardPadding;

    QImage image(int(std::ceil(cardWidth * dpr)), int(std::ceil(cardHeight * dpr)),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(kCardPadding, kCardPadding);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        context.palette.setColor(QPalette::ColorGroup(group), QPalette::Text, ink);
    context.clip = QRectF(0, 0, width, height);
    painter.setClipRect(context.clip);
    doc.documentLayout()->draw(&painter, context);
    painter.end();
    return image;
}

const QSet<QString>& shownSuffixes()
{
    static const QSet<QString> suffixes = {
        QStringLiteral("txt"),
        QStringLiteral("md"),
        QStringLiteral("markdown"),
        QStringLiteral("json"),
        QStringLiteral("xml"),
        QStringLiteral("csv"),
        QStringLiteral("tsv"),
        QStringLiteral("log"),
        QStringLiteral("yml"),
        QStringLiteral("yaml"),
        QStringLiteral("toml"),
        QStringLiteral("ini"),
        QStringLiteral("conf"),
        QStringLiteral("js"),
        QStringLiteral("jsx"),
        QStringLiteral("ts"),
        QStringLiteral("tsx"),
        QStringLiteral("py"),
        QStringLiteral("rb"),
        QStringLiteral("go"),
        QStringLiteral("rs"),
        QStringLiteral("java"),
        QStringLiteral("kt"),
        QStringLiteral("swift"),
        QStringLiteral("c"),
        QStringLiteral("h"),
        QStringLiteral("cc"),
        QStringLiteral("cpp"),
        QStringLiteral("hpp"),
        QStringLiteral("cs"),
        QStringLiteral("sh"),
        QStringLiteral("zsh"),
        QStringLiteral("bat"),
        QStringLiteral("ps1"),
        QStringLiteral("sql"),
        QStringLiteral("css"),
        QStringLiteral("scss"),
        QStringLiteral("php"),
        QStringLiteral("lua"),
        QStringLiteral("r"),
        QStringLiteral("m"),
        QStringLiteral("mm"),
        QStringLiteral("gradle"),
        QStringLiteral("cmake"),
        QStringLiteral("html"),
        QStringLiteral("htm"),
    };
    return suffixes;
}

RenderResult renderFileUrls(const QList<QUrl>& urls, int maxWidth, double dpr)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            paths.append(url.toLocalFile());
    }
    if (paths.isEmpty())
        return {};
    if (paths.size() == 1 && QFileInfo(paths.first()).isFile()) {
        const QString path = paths.first();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        if (reader.canRead()) {
            reader.setAutoTransform(true);
            const QImage image = reader.read();
            if (!image.isNull())
                return { image, ContentKind::Files };
        }
        const QFileInfo info(path);
        const QString suffix = info.suffix().toLower();
        QFile file(path);
        if (shownSuffixes().contains(suffix) && info.size() <= kMaxFileBytes
            && file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll()).left(kMaxTextChars);
            if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
                return { renderHtml(text, dpr, maxWidth), ContentKind::Files };
            if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown")) {
                QTextDocument doc;
                doc.setDefaultFont(generalFont(16));
                doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
                return { renderDocument(doc, kLightCard, kLightInk, maxWidth, dpr), ContentKind::Files };
            }
            const bool prose = suffix == QLatin1String("txt") || suffix == QLatin1String("log");
            return { renderText(text, !prose, dpr, maxWidth), ContentKind::Files };
        }
    }
    return { renderHtml(fileListHtml(paths), dpr, maxWidth), ContentKind::Files };
}

} // namespace

QString fileSizeText(qint64 bytes)
{
    const double kb = double(bytes) / 1024.0;
    if (kb >= 1024)
        return QStringLiteral("%1 MB").arg(kb / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 KB").arg(kb, 0, 'f', 1);
}

QString fileListHtml(const QStringList& paths)
{
    QString html = QStringLiteral("<table cellspacing='6'>");
    for (int i = 0; i < std::min<int>(int(paths.size()), kMaxFileRows); ++i) {
        const QFileInfo info(paths[i]);
        const bool folder = info.isDir();
        html += QStringLiteral("<tr><td style='font-size:22px'>%1</td><td><b>%2</b><br>"
                               "<span style='color:#7A8094'>%3</span></td></tr>")
                    .arg(folder ? QStringLiteral("📁") : QStringLiteral("📄"), info.fileName().toHtmlEscaped(),
                        folder ? QString() : fileSizeText(info.size()));
    }
    if (paths.size() > kMaxFileRows)
        html += QStringLiteral("<tr><td></td><td><i>… +%1</i></td></tr>").arg(paths.size() - kMaxFileRows);
    html += QStringLiteral("</table>");
    return html;
}

bool looksLikeCode(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(#include|#import|import |from .+ import|def |class |function |const |let |var |return |public |private |if \(|for \(|while \(|</?[a-zA-Z][^>]*>|\{|\}|//|/\*|\*/|@\w+))"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return false;
    int nonBlank = 0;
    int codeLike = 0;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        ++nonBlank;
        const bool code = line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1String("    "))
            || trimmed.endsWith(QLatin1Char(';')) || trimmed.endsWith(QLatin1Char('{'))
            || trimmed.endsWith(QLatin1Char('}')) || trimmed.endsWith(QLatin1String("=>"))
            || trimmed.endsWith(QLatin1Char(':')) || trimmed.contains(QLatin1String(" = "))
            || trimmed.contains(QLatin1String("();")) || pattern.match(line).hasMatch();
        if (code)
            ++codeLike;
    }
    return nonBlank >= 2 && codeLike * 10 >= nonBlank * 4;
}

QImage renderText(const QString& input, bool code, double dpr, int maxWidth)
{
    QString text = input.left(kMaxTextChars);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextDocument doc;
    wrapAnywhere(doc);
    QColor background = kLightCard;
    QColor ink = kLightInk;
    if (code) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(14);
        doc.setDefaultFont(font);
        QTextOption option = doc.defaultTextOption();
        option.setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
        doc.setDefaultTextOption(option);
        background = kDarkCard;
        ink = kDarkInk;
    } else {
        doc.setDefaultFont(generalFont(17));
    }
    doc.setPlainText(text);
    return renderDocument(doc, background, ink, maxWidth, dpr);
}

QImage renderHtml(const QString& html, double dpr, int maxWidth)
{
    QTextDocument doc;
    doc.setDefaultFont(generalFont(16));
    doc.setHtml(html);
    QColor background = kLightCard;
    QColor ink = kLightInk;
    const QBrush rootBackground = doc.rootFrame()->frameFormat().background();
    if (rootBackground.style() != Qt::NoBrush && rootBackground.color().alpha() > 0) {
        background = rootBackground.color();
        background.setAlpha(255);
        ink = luminance(background) < 0.5 ? kDarkInk : kLightInk;
    } else {
        double sum = 0;
        double total = 0;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.text().trimmed().isEmpty())
                    continue;
                const QBrush foreground = fragment.charFormat().foreground();
                if (foreground.style() == Qt::NoBrush)
                    continue;
                sum += luminance(foreground.color()) * fragment.length();
                total += fragment.length();
            }
        }
        if (total > 0 && sum / total > 0.72) {
            background = kDarkCard;
            ink = kDarkInk;
        }
    }
    return renderDocument(doc, background, ink, maxWidth, dpr);
}

RenderResult renderMimeData(const QMimeData* mimeData, double dpr, int maxWidth)
{
    if (!mimeData)
        return {};
    if (mimeData->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mimeData->imageData());
        if (!image.isNull())
            return { image, ContentKind::Image };
    }
    if (dpr <= 0)
        dpr = 1.0;
    if (mimeData->hasUrls()) {
        RenderResult files = renderFileUrls(mimeData->urls(), maxWidth, dpr);
        if (!files.image.isNull())
            return files;
    }
    if (mimeData->hasHtml()) {
        const QString html = mimeData->html();
        QTextDocument doc;
        doc.setHtml(html);
        // Images and other embedded objects are not text.
        QString plain = doc.toPlainText();
        plain.remove(QChar::ObjectReplacementCharacter);
        if (!plain.trimmed().isEmpty())
            return { renderHtml(html, dpr, maxWidth), ContentKind::Html };
    }
    if (mimeData->hasText()) {
        const QString text = mimeData->text();
        if (!text.trimmed().isEmpty())
            return { renderText(text, looksLikeCode(text), dpr, maxWidth), ContentKind::Text };
    }
    return {};
}

} // namespace kivrel::clipboard
