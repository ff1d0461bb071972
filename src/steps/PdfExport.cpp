// The A4 PDF of a guide: an optional cover page, the title and step count,
// then the steps and text blocks flowing down the pages.

#include "annotate/AnnotationJson.h"
#include "history/SaveService.h"
#include "steps/RichText.h"
#include "steps/StepDocExporter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kivrel::steps {

namespace {

constexpr int kDpi = 150;

// A length in points as whole device pixels.
constexpr int pt(double points)
{
    return int(points * kDpi / 72);
}

const QColor kInk(0x1D, 0x1D, 0x1F);
const QColor kSubtle(0x6E, 0x6E, 0x73);
const QColor kFrame(0xE5, 0xE5, 0xEA);

// A description longer than this many characters is cut with a visible
// "…", as the overlay caps typed text: a word of a page or more is broken
// letter by letter, which for a text of megabytes took minutes.
constexpr qsizetype kMaxTextChars = annotation_limits::kMaxTextLength;
// A title is drawn in one piece on one page: longer ones are cut where the
// largest (the cover's) still fits a page, so that the "…" shows.
constexpr qsizetype kMaxTitleChars = 300;

QString capped(const QString& text, qsizetype most = kMaxTitleChars)
{
    return text.size() <= most ? text : text.left(most) + QChar(0x2026);
}

// The description's HTML; one longer than the cap comes as its plain text,
// cut.
QString cappedDescHtml(const ExportItem& item)
{
    const QString plain = item.descRich.trimmed().isEmpty() ? item.desc : rich::toPlain(item.descRich);
    if (plain.size() <= kMaxTextChars)
        return exportdetail::descHtml(item);
    return rich::fromPlain(capped(plain, kMaxTextChars));
}

QFont font(double points, bool bold)
{
    QFont f;
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// The lines of a laid-out document in order: where each starts and ends in
// the text and how far from the top. Taken once per document, so that
// cutting a long one into pages costs no walk over all of its lines for
// every page.
struct DocLine {
    int start = 0;
    int end = 0;
    double top = 0;
    double bottom = 0;
};

QList<DocLine> docLines(const QTextDocument& doc)
{
    QList<DocLine> lines;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLines = block.layout();
        if (!blockLines)
            continue;
        const double top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < blockLines->lineCount(); ++i) {
            const QTextLine line = blockLines->lineAt(i);
            const int start = block.position() + line.textStart();
            lines.append(
                { start, start + line.textLength(), top + line.y(), top + line.y() + line.height() });
        }
    }
    return lines;
}

// The lines of `doc` between `from` and `to` (from its top) as a document
// of their own, laid out the same way. A clipped drawing of the whole would
// still carry the text of the lines next to the clip in the file.
// With `ordered` lines (tops rising in document order, as in text without
// tables) only those near the slice are looked at.
void copyLines(const QTextDocument& doc, const QList<DocLine>& lines, bool ordered, double from, double to,
    QTextDocument& slice)
{
    int start = -1;
    int end = -1;
    auto it = ordered ? std::lower_bound(lines.cbegin(), lines.cend(), from - 0.5,
                  [](const DocLine& line, double value) { return line.top < value; })
                      : lines.cbegin();
    for (; it != lines.cend() && (!ordered || it->top <= to + 0.5); ++it) {
        if (it->top >= from - 0.5 && it->bottom <= to + 0.5) {
            if (start < 0)
                start = it->start;
            end = it->end;
        }
    }
    slice.setDocumentMargin(0);
    slice.setDefaultFont(doc.defaultFont());
    slice.setIndentWidth(doc.indentWidth());
    slice.documentLayout()->setPaintDevice(doc.documentLayout()->paintDevice());
    slice.setTextWidth(doc.textWidth());
    if (start < 0)
        return;
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCursor(&slice).insertFragment(cursor.selection());
}

class PdfPainter {
public:
    PdfPainter(QPdfWriter& writer, QPainter& painter, const ExportOptions& options)
        : writer(writer)
        , painter(painter)
        , width(writer.width())
        , height(writer.height())
        , accent(options.accent.isValid() ? options.accent : QColor(0x00, 0x7D, 0xFF))
    { }

    QPdfWriter& writer;
    QPainter& painter;
    const int width;
    const int height;
    const QColor accent;
    int y = 0;
    int pages = 1;

    void newPage()
    {
        writer.newPage();
        y = 0;
        ++pages;
    }

    double measure(const QString& text, const QFont& f, double boxWidth, int flags)
    {
        painter.setFont(f);
        return painter.boundingRect(QRectF(0, 0, boxWidth, 100000), flags, text).height();
    }

    void drawText(const QRectF& box, const QString& text, const QFont& f, const QColor& colour, int flags)
    {
        painter.setFont(f);
        painter.setPen(colour);
        painter.drawText(box, flags, text);
    }

    // Paints `doc` (laid out `docHeight` high) at x from `top`, continuing
    // on new pages at line boundaries when it runs past the page; each
    // slice is announced to `beforeSlice` (page top, slice height) first.
    // Returns the y where it ends on the last page it used.
    double drawFlowing(QTextDocument& doc, int docHeight, double x, double boxWidth, double top,
        double bottomRoom, const std::function<void(double, double)>& beforeSlice, double nextTop)
    {
        const QList<DocLine> lines = docLines(doc);
        QList<double> ends;
        ends.reserve(lines.size());
        for (const DocLine& line : lines)
            ends.append(line.bottom);
        const bool ordered
            = std::adjacent_find(lines.cbegin(), lines.cend(),
                  [](const DocLine& a, const DocLine& b) { return b.top < a.top || b.bottom < a.bottom; })
            == lines.cend();
        std::sort(ends.begin(), ends.end());
        double offset = 0;
        double sliceTop = top;
        while (true) {
            const double room = height - bottomRoom - sliceTop;
            const double rest = docHeight - offset;
            double cut = docHeight;
            if (rest > room) {
                // The last line end that fits on this page.
                const auto fits = std::upper_bound(ends.cbegin(), ends.cend(), offset + room);
                cut = fits != ends.cbegin() && *(fits - 1) > offset ? *(fits - 1) : offset;
                if (cut <= offset)
                    cut = offset + std::max(room, 1.0); // one line taller than the page
            }
            if (beforeSlice)
                beforeSlice(sliceTop, cut - offset);
            painter.save();
            if (offset == 0 && cut >= docHeight) {
                painter.translate(x, sliceTop);
                doc.drawContents(&painter, QRectF(0, 0, boxWidth, docHeight));
            } else {
                QTextDocument part;
                copyLines(doc, lines, ordered, offset, cut, part);
                painter.translate(x, sliceTop);
                part.drawContents(&painter, QRectF(0, 0, boxWidth, cut - offset));
            }
            painter.restore();
            if (cut >= docHeight)
                return sliceTop + (cut - offset);
            offset = cut;
            newPage();
            sliceTop = nextTop;
        }
    }
};

int roundHalfAway(double value)
{
    return int(std::round(value));
}

void paintCover(PdfPainter& p, const QString& title, const ExportOptions& options)
{
    const int coverWidth = p.width - pt(40);
    QImage logo;
    int logoBlock = 0;
    if (!options.logo.isNull()) {
        const double factor
            = std::min(56.0 * kDpi / 72 / options.logo.height(), 200.0 * kDpi / 72 / options.logo.width());
        const int w = std::max(1, int(options.logo.width() * factor));
        const int h = std::max(1, int(options.logo.height() * factor));
        logo = options.logo.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        logoBlock = logo.height() + pt(36);
    }
    const QFont titleFont = font(34, true);
    const int wrap = Qt::AlignLeft | Qt::TextWordWrap;
    const int titleHeight = int(p.measure(title, titleFont, coverWidth, wrap));
    const QString subtitle = options.subtitle.trimmed();
    const QFont subtitleFont = font(16, false);
    const int subtitleHeight
        = subtitle.isEmpty() ? 0 : int(p.measure(subtitle, subtitleFont, coverWidth, wrap));
    const int subtitleBlock = subtitle.isEmpty() ? 0 : subtitleHeight + pt(10);
    const QString by = exportdetail::byLine(options);
    const int byBlock = by.isEmpty() ? 0 : pt(22);
    const int total = logoBlock + titleHeight + subtitleBlock + pt(5) + 2 * pt(18) + byBlock;
    int top = std::max(0, int(0.3 * p.height) - total / 2);
    if (!logo.isNull()) {
        p.painter.drawImage(0, top, logo);
        top += logoBlock;
    }
    p.drawText(QRectF(0, top, coverWidth, titleHeight), title, titleFont, kInk, wrap);
    const int barTop = top + titleHeight + pt(18);
    p.painter.setPen(Qt::NoPen);
    p.painter.setBrush(p.accent);
    p.painter.drawRoundedRect(QRectF(0, barTop, pt(64), pt(5)), pt(5) / 2.0, pt(5) / 2.0);
    p.painter.setBrush(Qt::NoBrush);
    top = barTop + pt(5) + pt(18);
    if (!subtitle.isEmpty()) {
        p.drawText(QRectF(0, top, coverWidth, subtitleHeight), subtitle, subtitleFont, kSubtle, wrap);
        top += subtitleHeight + pt(10);
    }
    if (!by.isEmpty())
        p.drawText(QRectF(0, top, coverWidth, pt(20)), by, font(11, false), kSubtle, Qt::AlignLeft);
    p.newPage();
}

void paintStep(PdfPainter& p, const ExportItem& item)
{
    const int halfGap = pt(10) / 2;
    const bool sub = item.sub >= 1;
    const int indent = sub ? pt(24) : 0;
    const int textX = pt(36) + indent;
    const int textWidth = p.width - textX;
    const int wrap = Qt::AlignLeft | Qt::TextWordWrap;
    const QFont titleFont = font(14, true);
    const QString title = capped(item.title);
    const int titleHeight = int(p.measure(title, titleFont, textWidth, wrap));
    int headHeight = std::max(titleHeight, pt(36) / 2);
    QTextDocument doc;
    int descHeight = 0;
    if (exportdetail::hasDescription(item)) {
        descHeight = roundHalfAway(rich::prepareDocument(
            doc, cappedDescHtml(item), font(11, false), textWidth, kSubtle, p.accent, &p.writer));
        if (descHeight > 0)
            headHeight += halfGap + descHeight;
    }
    int drawnWidth = 0;
    int drawnHeight = 0;
    int stepHeight = headHeight;
    if (!item.image.isNull()) {
        const double natural = double(item.image.height()) * textWidth / std::max(1, item.image.width());
        double scale = 1;
        const double emptyRoom = p.height - (pt(10) + headHeight);
        if (emptyRoom > 0 && emptyRoom < natural)
            scale = emptyRoom / natural;
        if (p.y > 0) {
            const double roomLeft = p.height - (pt(10) + p.y + headHeight);
            if (roomLeft > 0 && roomLeft < natural * scale && roomLeft / (natural * scale) >= 0.62)
                scale = roomLeft / natural;
        }
        drawnWidth = std::max(1, int(scale * textWidth));
        drawnHeight = std::max(1, int(natural * scale));
        stepHeight = headHeight + pt(10) + drawnHeight;
    }
    if (p.y > 0 && p.y + stepHeight > p.height)
        p.newPage();

    // The number badge.
    const QString label = item.label();
    const int badgeHeight = sub ? pt(24) : pt(26);
    const QFont badgeFont = font(sub ? 10 : 12, true);
    const double advance = QFontMetricsF(badgeFont, &p.writer).horizontalAdvance(label);
    const int badgeWidth = std::clamp(int(advance + pt(12)), badgeHeight, pt(36) - pt(6));
    const QRectF badge(indent, p.y, badgeWidth, badgeHeight);
    if (sub) {
        p.painter.setPen(QPen(p.accent, std::max(1.0, 1.2 * kDpi / 72)));
        p.painter.setBrush(Qt::NoBrush);
    } else {
        p.painter.setPen(Qt::NoPen);
        p.painter.setBrush(p.accent);
    }
    p.painter.drawRoundedRect(badge, badgeHeight / 2.0, badgeHeight / 2.0);
    p.painter.setBrush(Qt::NoBrush);
    p.drawText(badge, label, badgeFont, sub ? p.accent : QColor(Qt::white), Qt::AlignCenter);

    p.drawText(QRectF(textX, p.y, textWidth, titleHeight), title, titleFont, kInk, wrap);
    double cursor = p.y + std::max(badgeHeight, titleHeight);
    const int startPage = p.pages;
    if (descHeight > 0)
        cursor = p.drawFlowing(doc, descHeight, textX, textWidth, cursor + halfGap, 0, {}, 0);
    if (!item.image.isNull()) {
        cursor += pt(10);
        if (p.pages != startPage && cursor + drawnHeight > p.height) {
            p.newPage(); // a description that ran over left no room for the picture
            cursor = 0;
        }
        const QImage scaled
            = item.image.scaled(drawnWidth, drawnHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRectF frame(textX, cursor, drawnWidth, drawnHeight);
        p.painter.drawImage(frame.topLeft(), scaled);
        p.painter.setPen(QPen(kFrame, std::max(1.0, 0.75 * kDpi / 72)));
        p.painter.drawRect(frame);
        cursor += drawnHeight;
    }
    p.y = int(cursor) + pt(22);
}

void paintBlock(PdfPainter& p, const ExportItem& item)
{
    const int halfGap = pt(10) / 2;
    const int pad = pt(8);
    const int stripe = std::max(2, pt(3));
    const int textWidth = p.width - 3 * pad;
    QColor fill;
    QColor border;
    StepDocExporter::calloutColors(item.callout, &fill, &border);
    const QString label = capped(exportdetail::calloutTitle(item));
    const QFont labelFont = font(10, true);
    const int labelHeight = int(p.measure(label, labelFont, textWidth, Qt::AlignLeft));
    QTextDocument doc;
    int bodyHeight = 0;
    if (exportdetail::hasDescription(item)) {
        bodyHeight = roundHalfAway(rich::prepareDocument(
            doc, cappedDescHtml(item), font(11, false), textWidth, kInk, p.accent, &p.writer));
    }
    const int bodyBlock = bodyHeight > 0 ? halfGap + bodyHeight : 0;
    const int boxHeight = 2 * pad + labelHeight + bodyBlock;
    if (p.y > 0 && p.y + boxHeight > p.height)
        p.newPage();
    const auto box = [&](double top, double h) {
        p.painter.setPen(Qt::NoPen);
        p.painter.setBrush(fill);
        p.painter.drawRect(QRectF(0, top, p.width, h));
        p.painter.setBrush(border);
        p.painter.drawRect(QRectF(0, top, stripe, h));
        p.painter.setBrush(Qt::NoBrush);
    };
    const double boxTop = p.y;
    if (boxHeight <= p.height - p.y) {
        box(boxTop, boxHeight);
        p.drawText(
            QRectF(2 * pad, boxTop + pad, textWidth, labelHeight), label, labelFont, border, Qt::AlignLeft);
        if (bodyHeight > 0)
            p.drawFlowing(
                doc, bodyHeight, 2 * pad, textWidth, boxTop + pad + labelHeight + halfGap, 0, {}, 0);
        p.y = int(boxTop) + boxHeight + pt(18);
        return;
    }
    // Taller than a page: the box continues on the next pages with the body.
    const double bodyTop = boxTop + pad + labelHeight + halfGap;
    bool first = true;
    const auto slice = [&](double top, double h) {
        if (first) {
            box(boxTop, top + h + pad - boxTop);
            p.drawText(QRectF(2 * pad, boxTop + pad, textWidth, labelHeight), label, labelFont, border,
                Qt::AlignLeft);
            first = false;
        } else {
            box(top - pad, h + 2 * pad);
        }
    };
    const double end = p.drawFlowing(doc, bodyHeight, 2 * pad, textWidth, bodyTop, pad, slice, pad);
    p.y = int(end) + pad + pt(18);
}

} // namespace

bool StepDocExporter::writePdf(const QString& path, const QString& title, const QList<ExportItem>& items,
    QString* error, const ExportOptions& options)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kivrel"));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "无法生成 PDF 文档")));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        PdfPainter p(writer, painter, options);
        const QString shownTitle = capped(title);
        if (options.cover)
            paintCover(p, shownTitle, options);

        const int wrap = Qt::AlignLeft | Qt::TextWordWrap;
        const QFont heading = font(22, true);
        const int titleHeight = int(p.measure(shownTitle, heading, p.width, wrap));
        p.drawText(QRectF(0, 0, p.width, titleHeight), shownTitle, heading, kInk, wrap);
        const QFont body = font(11, false);
        const int lineHeight = int(QFontMetricsF(body, &writer).height());
        const QString count = exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "共 %1 步"))
                                  .arg(exportdetail::stepCount(items));
        p.drawText(QRectF(0, titleHeight + pt(4), p.width, lineHeight), count, body, kSubtle, Qt::AlignLeft);
        p.y = titleHeight + pt(4) + lineHeight + pt(22);

        for (const ExportItem& item : items) {
            if (exportdetail::cancelled(options)) {
                painter.end();
                return exportdetail::stopped(error);
            }
            if (item.callout == Callout::Plain)
                paintStep(p, item);
            else
                paintBlock(p, item);
        }
        if (!painter.end())
            return fail(exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "无法生成 PDF 文档")));
    }
    buffer.close();
    if (exportdetail::cancelled(options))
        return exportdetail::stopped(error);
    return SaveService::writeFile(path, bytes, error);
}

} // namespace kivrel::steps
