#include "steps/editor/StepCoverPreview.h"

#include "edit/CanvasBackdrop.h"
#include "ui/PanelPainters.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kTitleInk(0x1D, 0x1D, 0x1F);
const QColor kSubtleInk(0x6E, 0x6E, 0x73);

QFont sized(const QFont& base, int pixels, int weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

double wrappedHeight(const QString& text, const QFont& font, double width)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 1000000), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

void drawBox(
    QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour)
{
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.restore();
}

} // namespace

StepCoverPreview::StepCoverPreview(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("coverPreview"));
    setMinimumSize(160, 160);
}

void StepCoverPreview::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void StepCoverPreview::setCover(
    const QString& title, const steps::GuideCover& cover, const QImage& logo, const QString& dateText)
{
    m_title = title;
    m_cover = cover;
    m_logo = logo;
    m_dateText = dateText;
    update();
}

QRectF StepCoverPreview::pageRect() const
{
    if (width() < 228 || height() < 200)
        return {};
    const double pw = std::min({ width() - 88.0, (height() - 60.0) / kPageRatio, 640.0 });
    if (pw < 140)
        return {};
    const double ph = pw * kPageRatio;
    return QRectF((width() - pw) / 2, (height() - ph) / 2, pw, ph);
}

void StepCoverPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_backdrop.paint(painter, size(), m_theme);
    const QRectF page = pageRect();
    if (page.isEmpty())
        return;
    const double pw = page.width();
    const double ph = page.height();
    paintSoftShadow(painter, page, 6, 14, 3, QColor(0, 0, 0, m_theme.dark ? 62 : 22));
    painter.setPen(QPen(m_theme.dark ? QColor(0, 0, 0, 90) : QColor(15, 23, 42, 24), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(page, 6, 6);
    QPainterPath clip;
    clip.addRoundedRect(page.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setClipPath(clip);

    const double k = pw / 620;
    const auto px = [](double value) { return int(std::lround(value)); };
    const QFont titleFont = sized(font(), std::max(12, px(30 * k)), QFont::Bold);
    const QFont subtitleFont = sized(font(), std::max(9, px(16 * k)));
    const QFont metaFont = sized(font(), std::max(8, px(12 * k)));

    QImage logo;
    double logoBlock = 0;
    if (!m_logo.isNull()) {
        const double f = std::min(230 * k / m_logo.width(), 60 * k / m_logo.height());
        logo = m_logo.scaled(std::max(1, px(f * m_logo.width())), std::max(1, px(f * m_logo.height())),
            Qt::KeepAspectRatio, Qt::SmoothTransformation);
        logoBlock = logo.height() + 30 * k;
    }
    const QString subtitle = m_cover.subtitle.trimmed();
    QStringList metaParts;
    for (const QString& part : { m_cover.author.trimmed(), m_dateText.trimmed() }) {
        if (!part.isEmpty())
            metaParts.append(part);
    }
    const QString meta = metaParts.join(QStringLiteral(" · "));
    const double m = 54 * k;
    const double tw = pw - 2 * m;
    const double tH = wrappedHeight(m_title, titleFont, tw);
    const double sH = wrappedHeight(subtitle, subtitleFont, tw);
    const double metaHeight = QFontMetricsF(metaFont).height();
    double block = logoBlock + tH + 16 * k + 5 * k + 16 * k;
    if (sH > 0)
        block += 10 * k + sH;
    if (!meta.isEmpty())
        block += 12 * k + metaHeight;

    painter.setOpacity(m_cover.enabled ? 1.0 : 0.45);
    const double left = page.left() + m;
    double top = page.top() + std::max(m, (ph - block) * 0.34);
    if (!logo.isNull()) {
        painter.drawImage(QPointF(left, top), logo);
        top += logoBlock;
    }
    drawBox(painter, QRectF(left, top, tw, std::min(tH, 3 * QFontMetricsF(titleFont).lineSpacing())), m_title,
        titleFont, kTitleInk);
    const QColor parsed = QColor::fromString(m_cover.accent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(parsed.isValid() ? parsed : QColor(0x00, 0x7D, 0xFF));
    const QRectF bar(left, top + tH + 16 * k, 64 * k, 5 * k);
    painter.drawRoundedRect(bar, 2.5 * k, 2.5 * k);
    double y = bar.top() + 5 * k + 16 * k;
    if (!subtitle.isEmpty()) {
        drawBox(painter, QRectF(left, y, tw, sH), subtitle, subtitleFont, kSubtleInk);
        y += 10 * k + sH;
    }
    if (!meta.isEmpty())
        drawBox(painter, QRectF(left, y, tw, metaHeight), meta, metaFont, kSubtleInk);
    painter.setOpacity(1.0);

    if (!m_cover.enabled) {
        const QFont pillFont = sized(font(), std::max(8, px(11 * k)));
        const QString notice
            = QCoreApplication::translate("kivrel::ui::StepEditorWindow", "封面未启用 · 导出时不含这一页");
        const double pillWidth = QFontMetricsF(pillFont).horizontalAdvance(notice) + 22 * k;
        const QRectF pill(page.center().x() - pillWidth / 2, page.top() + 27 * k, pillWidth, 24 * k);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(pill, 12 * k, 12 * k);
        painter.setFont(pillFont);
        painter.setPen(QColor(0, 0, 0, 120));
        painter.drawText(pill, Qt::AlignCenter, notice);
    }
}

} // namespace kivrel::ui
