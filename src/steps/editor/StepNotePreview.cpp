#include "steps/editor/StepNotePreview.h"

#include "edit/CanvasBackdrop.h"
#include "steps/RichText.h"
#include "steps/StepDocExporter.h"
#include "ui/PanelPainters.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kTitleText(0x1D, 0x1D, 0x1F);
const QColor kDescText(0x6E, 0x6E, 0x73);
const QColor kPlaceholder(0x9A, 0x9A, 0xA0);
constexpr int kMinCardWidth = 320;
constexpr int kMaxCardWidth = 620;

QString editorText(const char* text)
{
    return QCoreApplication::translate("kivrel::ui::StepEditorWindow", text);
}

int rounded(double value)
{
    return int(std::lround(value));
}

QFont fontAt(const QFont& base, int pixelSize, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

double widestLine(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double wrappedHeight(const QString& text, const QFont& font, double width)
{
    if (width <= 0)
        return 0;
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 1000000), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

} // namespace

struct StepNotePreview::Texts {
    bool callout = false;
    QString title;
    QString html;
    QString plain;
    bool emptyDescription = true;
    bool empty = true;
    QString number;
    bool subStep = false;
    QString headline;
    QString placeholder;
};

struct StepNotePreview::Measure {
    double padding = 0;
    double contentWidth = 0;
    QFont title;
    QFont body;
    QFont label;
    QFont rich;
    double badge = 0;
    double indent = 0;
    double textWidth = 0;
    double labelHeight = 0;
    double textHeight = 0;
    double titleHeight = 0;
    double descHeight = 0;
    double contentHeight = 0;
};

StepNotePreview::StepNotePreview(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("notePreview"));
    setMinimumSize(120, 120);
}

StepNotePreview::~StepNotePreview() = default;

void StepNotePreview::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void StepNotePreview::setContent(const Content& content)
{
    m_content = content;
    update();
}

StepNotePreview::Texts StepNotePreview::prepare() const
{
    Texts t;
    t.callout = m_content.callout != steps::Callout::Plain;
    t.title = m_content.title.trimmed();
    t.html = m_content.richDescription.trimmed().isEmpty() ? steps::rich::fromPlain(m_content.description)
                                                           : steps::rich::sanitize(m_content.richDescription);
    t.plain = steps::rich::toPlain(t.html).trimmed();
    t.emptyDescription = t.plain.isEmpty();
    t.empty = t.title.isEmpty() && t.emptyDescription;
    const steps::StepLabel& label = m_content.label;
    t.subStep = label.minor >= 1;
    t.number = label.minor >= 1 ? QStringLiteral("%1.%2").arg(label.major).arg(label.minor)
        : label.major > 0       ? QString::number(label.major)
                                : QString();
    t.headline = t.title.isEmpty() ? steps::StepDocExporter::calloutLabel(m_content.callout) : t.title;
    t.placeholder = t.callout
        ? editorText(QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "在下方填写内容"))
        : editorText(QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "在下方填写标题和说明"));
    return t;
}

double StepNotePreview::naturalWidth(const Texts& t) const
{
    const QFont title = fontAt(font(), 15, true);
    const QFont body = fontAt(font(), 13, false);
    const QFont label = fontAt(font(), 11, true);
    if (t.callout) {
        const QString text = t.emptyDescription ? t.placeholder : t.plain;
        return std::max(widestLine(text, body) + 38, widestLine(t.headline, label) + 30);
    }
    const QString text = t.empty ? t.placeholder : t.plain;
    return std::max(widestLine(t.title, title), widestLine(text, body)) + (t.number.isEmpty() ? 0 : 35) + 52;
}

StepNotePreview::Measure StepNotePreview::layOut(
    const Texts& t, double cardWidth, double s, QTextDocument* description)
{
    Measure m;
    m.padding = 26 * s;
    m.contentWidth = std::max(60.0, cardWidth - 2 * m.padding);
    m.title = fontAt(font(), std::max(10, rounded(15 * s)), true);
    m.body = fontAt(font(), std::max(10, rounded(12.5 * s)), false);
    m.label = fontAt(font(), std::max(9, rounded(11 * s)), true);
    m.rich = m.body;
    m.badge = (t.subStep ? 24 : 26) * s;
    m.indent = t.subStep ? 26 * s : 0;
    if (t.callout) {
        m.textWidth = m.contentWidth - 34 * s;
        m.labelHeight = QFontMetricsF(m.label).height();
        if (t.emptyDescription)
            m.textHeight = wrappedHeight(t.placeholder, m.rich, m.textWidth);
        else
            m.textHeight = steps::rich::prepareDocument(
                *description, t.html, m.rich, m.textWidth, kTitleText, m_theme.accent, this);
        m.contentHeight = 30 * s + m.labelHeight + m.textHeight;
        return m;
    }
    m.textWidth = m.contentWidth - m.indent - (t.number.isEmpty() ? 0 : m.badge + 9 * s);
    if (t.empty) {
        m.contentHeight = wrappedHeight(t.placeholder, m.body, m.textWidth);
        return m;
    }
    m.titleHeight = t.title.isEmpty() ? 0 : wrappedHeight(t.title, m.title, m.textWidth);
    if (!t.emptyDescription)
        m.descHeight = steps::rich::prepareDocument(
            *description, t.html, m.body, m.textWidth, kDescText, m_theme.accent, this);
    m.contentHeight = std::max(m.titleHeight + (m.descHeight > 0 ? 5 * s + m.descHeight : 0), m.badge);
    return m;
}

StepNotePreview::Layout StepNotePreview::cardLayout()
{
    const double availableWidth = width() - 80;
    const double availableHeight = height() - 64;
    if (availableWidth < 120 || availableHeight < 60)
        return {};
    const Texts t = prepare();
    const double natural = naturalWidth(t);
    const double cardWidth = natural < kMinCardWidth
        ? kMinCardWidth
        : std::min({ natural, double(kMaxCardWidth), availableWidth });
    QTextDocument description;
    double s = 1;
    Measure m = layOut(t, cardWidth, s, &description);
    for (int i = 0; i < 6 && 2 * m.padding + m.contentHeight > availableHeight; ++i) {
        s = std::max(0.55, s * 0.9);
        m = layOut(t, cardWidth, s, &description);
    }
    return { cardWidth, std::min(availableHeight, 2 * m.padding + std::max(m.contentHeight, 8.0)), s };
}

void StepNotePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_backdrop.paint(painter, size(), m_theme);
    const Layout card = cardLayout();
    if (card.width <= 0)
        return;
    const Texts t = prepare();
    QTextDocument description;
    const Measure m = layOut(t, card.width, card.scale, &description);
    const double s = card.scale;
    const QRectF cardRect((width() - card.width) / 2, (height() - card.height) / 2, card.width, card.height);

    paintSoftShadow(painter, cardRect, 10, 13, 3, QColor(0, 0, 0, m_theme.dark ? 62 : 24));
    painter.setPen(QPen(m_theme.dark ? QColor(0, 0, 0, 90) : QColor(15, 23, 42, 26), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(cardRect, 10, 10);

    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(cardRect.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setClipPath(clip);
    const QPointF origin = cardRect.topLeft() + QPointF(m.padding, m.padding);
    const auto drawDocument = [&painter, &description](const QPointF& at, double w, double h) {
        painter.save();
        painter.translate(at);
        description.drawContents(&painter, QRectF(0, 0, w, h));
        painter.restore();
    };
    const auto drawWrapped
        = [&painter](const QRectF& box, const QFont& font, const QColor& colour, const QString& text) {
              painter.save();
              painter.setClipRect(box, Qt::IntersectClip);
              painter.setFont(font);
              painter.setPen(colour);
              painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
              painter.restore();
          };

    if (t.callout) {
        QColor fill;
        QColor border;
        steps::StepDocExporter::calloutColors(m_content.callout, &fill, &border);
        const QRectF box(origin, QSizeF(m.contentWidth, std::max(m.contentHeight, 8.0)));
        QPainterPath shape;
        shape.addRoundedRect(box, 10 * s, 10 * s);
        painter.fillPath(shape, fill);
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.fillRect(QRectF(box.left(), box.top(), 4 * s, box.height()), border);
        painter.restore();
        painter.setFont(m.label);
        painter.setPen(border);
        painter.drawText(QRectF(box.left() + 19 * s, box.top() + 12 * s, m.textWidth, m.labelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, t.headline);
        const QRectF text(
            box.left() + 19 * s, box.top() + 12 * s + m.labelHeight + 6 * s, m.textWidth, m.textHeight);
        if (t.emptyDescription) {
            if (m.textWidth > 0 && m.textHeight > 0)
                drawWrapped(text, m.rich, kPlaceholder, t.placeholder);
        } else {
            drawDocument(text.topLeft(), m.textWidth, m.textHeight);
        }
    } else {
        const double x = origin.x() + m.indent;
        double column = x;
        if (!t.number.isEmpty()) {
            const QRectF badge(x, origin.y(), m.badge, m.badge);
            if (t.subStep) {
                painter.setPen(QPen(m_theme.accent, std::max(1.0, 1.2 * s)));
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(m_theme.accent);
            }
            painter.drawRoundedRect(badge, m.badge / 2, m.badge / 2);
            painter.setFont(fontAt(font(), std::max(9, rounded((t.subStep ? 10 : 12) * s)), true));
            painter.setPen(t.subStep ? m_theme.accent : QColor(Qt::white));
            painter.drawText(badge, Qt::AlignCenter, t.number);
            column = x + m.badge + 9 * s;
        }
        if (t.empty) {
            if (m.textWidth > 0)
                drawWrapped(QRectF(column, origin.y(), m.textWidth, std::max(m.contentHeight, 8.0)), m.body,
                    kPlaceholder, t.placeholder);
        } else {
            double top = origin.y();
            if (!t.title.isEmpty()) {
                if (m.textWidth > 0 && m.titleHeight + 2 > 0)
                    drawWrapped(
                        QRectF(column, top, m.textWidth, m.titleHeight + 2), m.title, kTitleText, t.title);
                top += 5 * s + m.titleHeight;
            }
            if (!t.emptyDescription)
                drawDocument(QPointF(column, top), m.textWidth, m.descHeight);
        }
    }
    painter.restore();

    if (m_content.hidden) {
        QFont pillFont = font();
        pillFont.setPixelSize(11);
        const QString text
            = editorText(QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "已隐藏 · 导出时跳过"));
        const double pillWidth = QFontMetricsF(pillFont).horizontalAdvance(text) + 22;
        const QRectF pill(cardRect.right() - pillWidth, cardRect.top() - 32, pillWidth, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.controlFill);
        painter.drawRoundedRect(pill, 12, 12);
        painter.setFont(pillFont);
        painter.setPen(m_theme.secondaryText);
        painter.drawText(pill, Qt::AlignCenter, text);
    }
}

} // namespace kivrel::ui
