#pragma once

// Step descriptions with light formatting. Whatever HTML a description
// comes with (typed, pasted from a browser or an office program) is read
// with Qt's rich-text document and reduced to one small subset: paragraphs,
// flat bulleted and numbered lists, bold, italic, underline, strike-through,
// text and background colours, line breaks and web links. Only that subset
// is stored and exported. Nothing here fails on bad HTML, and reading never
// loads what the HTML refers to.

#include <QList>
#include <QString>

class QColor;
class QFont;
class QPaintDevice;
class QTextDocument;

namespace kivrel::steps::rich {

// List kinds of a paragraph.
inline constexpr int kNoList = 0;
inline constexpr int kBulleted = 1;
inline constexpr int kNumbered = 2;

struct Span {
    QString text; // line breaks as "\n"
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString href; // a web link, else empty
    QString color; // "#rrggbb", else empty
    QString background; // "#rrggbb", else empty

    bool operator==(const Span&) const = default;
};

struct Paragraph {
    QList<Span> spans;
    qint32 listKind = kNoList;
    qint32 number = 0; // position in a numbered list, from 1; else 0

    bool operator==(const Paragraph&) const = default;
};

// The description in the rich subset; empty when nothing is left.
QString sanitize(const QString& html);
// The plain text of the HTML, blocks separated by "\n".
QString toPlain(const QString& html);
// One paragraph holding the text, lines joined by "<br>".
QString fromPlain(const QString& text);
// Whether the description holds more than paragraphs and line breaks.
bool hasFormatting(const QString& html);
// The description as formatted runs, for writers that build their own.
QList<Paragraph> paragraphs(const QString& html);
// Markdown of the description: no raw HTML but underline's "<u>", only
// web links, and text that cannot open a heading, list, quote or code block.
QString toMarkdown(const QString& html);
// Lays out the sanitised description in `doc` at `width` in the text colour
// (links in the link colour), for painting on `device` (null: the screen);
// returns its height, 0 for an empty description.
double prepareDocument(QTextDocument& doc, const QString& html, const QFont& font, double width,
    const QColor& textColor, const QColor& linkColor, QPaintDevice* device);

} // namespace kivrel::steps::rich
