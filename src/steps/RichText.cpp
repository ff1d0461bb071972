#include "steps/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace kivrel::steps::rich {

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// A document that never loads what the HTML refers to: a pasted <img> or
// style sheet must not make Kivrel read local files.
class InertDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Reads HTML the one way every function here reads it.
void readHtml(QTextDocument& doc, const QString& html)
{
    doc.setDocumentMargin(0);
    doc.setHtml(html);
}

int listKind(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return kNoList;
    switch (list->format().style()) {
    case QTextListFormat::ListStyleUndefined:
        return kNoList;
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return kNumbered;
    default:
        return kBulleted;
    }
}

QString colourText(const QBrush& brush)
{
    if (brush.style() != Qt::SolidPattern || !brush.color().isValid() || brush.color().alpha() <= 0)
        return {};
    return brush.color().name(QColor::HexRgb).toLower();
}

// What the subset keeps of one fragment.
struct Piece {
    bool skip = true;
    QString text; // paragraph separators as "\n", line separators kept
    bool anchor = false;
    QString link;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString color;
    QString background;
};

Piece readFragment(const QTextFragment& fragment)
{
    Piece p;
    if (!fragment.isValid())
        return p;
    const QTextCharFormat format = fragment.charFormat();
    p.text = fragment.text();
    if (p.text.isEmpty() || format.isImageFormat())
        return p;
    p.skip = false;
    p.text.replace(QChar(kParagraphSeparator), QLatin1Char('\n'));
    p.anchor = format.isAnchor();
    if (p.anchor) {
        const QString target = format.anchorHref().trimmed();
        if (target.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive)
            || target.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive))
            p.link = target;
    }
    p.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
    p.italic = format.fontItalic();
    p.underline = format.fontUnderline() && !p.anchor;
    p.strike = format.fontStrikeOut();
    if (!p.anchor)
        p.color = colourText(format.foreground());
    p.background = colourText(format.background());
    return p;
}

template <typename Visit> void forEachPiece(const QTextBlock& block, Visit visit)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const Piece piece = readFragment(it.fragment());
        if (!piece.skip)
            visit(piece);
    }
}

// How a format writes underline, strike-through, italic and bold, applied
// from the inside out in that order.
struct Emphasis {
    QLatin1StringView underline, strike, italic, bold;
};
constexpr Emphasis kHtmlEmphasis { QLatin1StringView("<u>%1</u>"), QLatin1StringView("<s>%1</s>"),
    QLatin1StringView("<em>%1</em>"), QLatin1StringView("<strong>%1</strong>") };
constexpr Emphasis kMarkdownEmphasis { QLatin1StringView("<u>%1</u>"), QLatin1StringView("~~%1~~"),
    QLatin1StringView("*%1*"), QLatin1StringView("**%1**") };

QString emphasised(QString s, const Piece& p, const Emphasis& e)
{
    if (p.underline)
        s = QString(e.underline).arg(s);
    if (p.strike)
        s = QString(e.strike).arg(s);
    if (p.italic)
        s = QString(e.italic).arg(s);
    if (p.bold)
        s = QString(e.bold).arg(s);
    return s;
}

QString htmlPiece(const Piece& p)
{
    QStringList lines = p.text.split(QChar(kLineSeparator));
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    QString s = lines.join(QLatin1StringView("<br>"));
    s = emphasised(s, p, kHtmlEmphasis);
    QString style;
    if (!p.color.isEmpty())
        style += QStringLiteral("color:%1;").arg(p.color);
    if (!p.background.isEmpty())
        style += QStringLiteral("background-color:%1;").arg(p.background);
    if (!style.isEmpty())
        s = QStringLiteral("<span style=\"%1\">%2</span>").arg(style, s);
    if (!p.link.isEmpty())
        s = QStringLiteral("<a href=\"%1\">%2</a>").arg(p.link.toHtmlEscaped(), s);
    return s;
}

// --- Markdown

// Characters that mark up Markdown wherever they stand (an ampersand
// would turn "&lt;" in the text into "<").
bool isInlineMarker(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('[') || c == QLatin1Char('\\') || c == QLatin1Char(']')
        || c == QLatin1Char('_') || c == QLatin1Char('`') || c == QLatin1Char('<') || c == QLatin1Char('>')
        || c == QLatin1Char('&');
}

// Characters that open a block (heading, list, quote, fence, setext
// underline, table) at the start of a line.
bool isLineStartMarker(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('=')
        || c == QLatin1Char('~') || c == QLatin1Char('|');
}

// One line of text as Markdown shows it literally. At the start of a line
// indentation is dropped (it would open a code block) and a block marker
// or the "1." of a numbered list is escaped.
QString markdownText(const QString& line, bool atLineStart)
{
    QString out;
    out.reserve(line.size() + 8);
    qsizetype i = 0;
    if (atLineStart) {
        while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
            ++i;
        if (i < line.size() && isLineStartMarker(line.at(i)))
            out += QLatin1Char('\\');
        qsizetype digits = i;
        while (digits < line.size() && line.at(digits).isDigit() && line.at(digits).unicode() < 0x80)
            ++digits;
        if (digits > i && digits < line.size()
            && (line.at(digits) == QLatin1Char('.') || line.at(digits) == QLatin1Char(')'))) {
            out += QStringView(line).mid(i, digits - i);
            out += QLatin1Char('\\');
            i = digits;
        }
    }
    for (; i < line.size(); ++i) {
        if (isInlineMarker(line.at(i)))
            out += QLatin1Char('\\');
        out += line.at(i);
    }
    return out;
}

// A link target that cannot end the link early or break out of it.
QString markdownTarget(const QString& link)
{
    QString out;
    out.reserve(link.size());
    for (const QChar c : link) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('<')
            || c == QLatin1Char('>') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString markdownPiece(const Piece& p, bool* atLineStart)
{
    const QStringList parts = p.text.split(QChar(kLineSeparator));
    QStringList escaped;
    escaped.reserve(parts.size());
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const bool lineStart = k > 0 || *atLineStart;
        escaped.append(markdownText(parts.at(k), lineStart));
        *atLineStart = lineStart && parts.at(k).trimmed().isEmpty();
    }
    const QString plain = escaped.join(QLatin1StringView("  \n"));
    if (!p.link.isEmpty())
        return QStringLiteral("[%1](%2)").arg(plain, markdownTarget(p.link));
    return emphasised(plain, p, kMarkdownEmphasis);
}

} // namespace

QString sanitize(const QString& html)
{
    if (html.trimmed().isEmpty())
        return {};
    InertDocument doc;
    readHtml(doc, html);
    QString out;
    QStringList items;
    int current = kNoList;
    const auto closeList = [&] {
        if (current == kNoList)
            return;
        const bool numbered = current == kNumbered;
        out += numbered ? QLatin1StringView("<ol>") : QLatin1StringView("<ul>");
        for (const QString& item : std::as_const(items))
            out += QStringLiteral("<li>%1</li>").arg(item);
        out += numbered ? QLatin1StringView("</ol>") : QLatin1StringView("</ul>");
        items.clear();
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int kind = listKind(block);
        QString text;
        forEachPiece(block, [&text](const Piece& piece) { text += htmlPiece(piece); });
        if (text.isEmpty() && kind == kNoList)
            continue;
        if (kind != current) {
            closeList();
            current = kind;
        }
        if (current != kNoList)
            items.append(text);
        else
            out += QStringLiteral("<p>%1</p>").arg(text);
    }
    closeList();
    return out;
}

QString toPlain(const QString& html)
{
    if (html.trimmed().isEmpty())
        return {};
    InertDocument doc;
    readHtml(doc, html);
    return doc.toPlainText();
}

QString fromPlain(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p>%1</p>").arg(lines.join(QLatin1StringView("<br>")));
}

bool hasFormatting(const QString& html)
{
    const QString s = sanitize(html);
    if (s.isEmpty())
        return false;
    static const char* const markers[]
        = { "<strong>", "<em>", "<u>", "<s>", "<ul>", "<ol>", "<a ", "<span style=\"" };
    return std::any_of(std::begin(markers), std::end(markers),
        [&s](const char* marker) { return s.contains(QLatin1StringView(marker)); });
}

QList<Paragraph> paragraphs(const QString& html)
{
    QList<Paragraph> result;
    if (html.trimmed().isEmpty())
        return result;
    InertDocument doc;
    readHtml(doc, html);
    int previous = kNoList;
    int counter = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        paragraph.listKind = listKind(block);
        if (paragraph.listKind != previous)
            counter = 0;
        if (paragraph.listKind == kNumbered)
            paragraph.number = ++counter;
        previous = paragraph.listKind;
        forEachPiece(block, [&paragraph](const Piece& piece) {
            Span span;
            span.text = piece.text;
            span.text.replace(QChar(kLineSeparator), QLatin1Char('\n'));
            span.bold = piece.bold;
            span.italic = piece.italic;
            span.underline = piece.underline;
            span.strike = piece.strike;
            span.href = piece.link;
            span.color = piece.color;
            span.background = piece.background;
            paragraph.spans.append(span);
        });
        if (!paragraph.spans.isEmpty() || paragraph.listKind != kNoList)
            result.append(paragraph);
    }
    return result;
}

QString toMarkdown(const QString& html)
{
    InertDocument doc;
    if (!html.trimmed().isEmpty())
        readHtml(doc, html);
    QString out;
    int previous = kNoList;
    int counter = 0;
    bool wasList = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int kind = listKind(block);
        QString line;
        bool atLineStart = true;
        forEachPiece(block, [&](const Piece& piece) { line += markdownPiece(piece, &atLineStart); });
        if (kind != kNoList) {
            const bool continuing = wasList && kind == previous;
            if (!continuing) {
                counter = 0;
                if (wasList)
                    out += QLatin1Char('\n');
            }
            if (kind == kNumbered)
                out += QStringLiteral("%1. %2\n").arg(++counter).arg(line);
            else
                out += QStringLiteral("- %1\n").arg(line);
            previous = kind;
        } else {
            if (wasList) {
                out += QLatin1Char('\n');
                previous = kNoList;
            }
            if (!line.trimmed().isEmpty())
                out += line + QLatin1StringView("\n\n");
        }
        wasList = kind != kNoList;
    }
    return out.trimmed();
}

double prepareDocument(QTextDocument& doc, const QString& html, const QFont& font, double width,
    const QColor& textColor, const QColor& linkColor, QPaintDevice* device)
{
    doc.clear();
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    if (device)
        doc.documentLayout()->setPaintDevice(device);
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    doc.setIndentWidth(std::max(0.95 * (metrics.ascent() + metrics.descent()), 12.0));
    const QString s = sanitize(html);
    if (s.isEmpty())
        return 0.0;
    doc.setDefaultStyleSheet(QStringLiteral("a{color:%1}").arg(linkColor.name(QColor::HexRgb)));
    doc.setHtml(s);
    doc.setTextWidth(width);
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextCharFormat text;
    text.setForeground(QBrush(textColor));
    all.mergeCharFormat(text);
    QTextCharFormat link;
    link.setForeground(QBrush(linkColor));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor())
                continue;
            QTextCursor range(&doc);
            range.setPosition(fragment.position());
            range.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            range.mergeCharFormat(link);
        }
    }
    return doc.size().height();
}

} // namespace kivrel::steps::rich
