#include "history/browser/HistoryDelegate.h"

#include "history/CaptureHistory.h"
#include "history/HistoryRecord.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryTexts.h"
#include "ui/IconCache.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kUploadProblem(0xFF, 0x45, 0x3A);
const QColor kStar(0xFF, 0xB8, 0x00);

QRect edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QPen linePen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool isMediaKind(const HistoryRecord& record)
{
    return !record.kind.isEmpty() && record.kind != QLatin1String("image");
}

// What the tile sprites draw (TileSprites::Key::shape).
enum Sprite : quint8 {
    SpriteCard = 1,
    SpriteThumb,
    SpriteCheck,
    SpriteRing,
    SpritePlay,
    SpriteBadge,
};

void drawIcon(QPainter* painter, const QString& name, const QColor& colour, int size, const QRect& box)
{
    const QIcon icon = cachedIcon(IconRef { name }, colour, size);
    const QRect target(box.center().x() - size / 2 + (box.width() % 2 == 0 ? 1 : 0),
        box.center().y() - size / 2 + (box.height() % 2 == 0 ? 1 : 0), size, size);
    icon.paint(painter, target);
}

} // namespace

HistoryDelegate::HistoryDelegate(HistoryModel* model, const Theme& theme, QObject* parent)
    : QStyledItemDelegate(parent)
    , model(model)
    , theme(theme)
{ }

HistoryDelegate::~HistoryDelegate() = default;

HistoryDelegate::Geo HistoryDelegate::geometry(const QRect& rect) const
{
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    const int cy = (t + b) / 2;
    Geo geo;
    if (layout == HistoryListLayout) {
        geo.card = edges(l + 6, t + 3, r - 6, b - 3);
        geo.thumb = edges(l + 52, t + 9, l + 127, b - 9);
        geo.check = edges(l + 20, cy - 11, l + 41, cy + 10);
        geo.favoriteButton = edges(r - 74, cy - 12, r - 51, cy + 11);
        geo.shareButton = edges(r - 44, cy - 12, r - 21, cy + 11);
        return geo;
    }
    if (layout == HistoryJustifiedLayout) {
        geo.card = edges(l + 3, t + 3, r - 3, b - 3);
        geo.thumb = geo.card;
    } else {
        geo.card = edges(l + 5, t + 5, r - 5, b - 5);
        geo.thumb = edges(l + 13, t + 13, r - 13, b - 55);
    }
    const QRect& th = geo.thumb;
    geo.check = edges(th.left() + 6, th.top() + 6, th.left() + 27, th.top() + 27);
    geo.favoriteButton = edges(th.right() - 60, th.bottom() - 28, th.right() - 37, th.bottom() - 5);
    geo.shareButton = edges(th.right() - 28, th.bottom() - 28, th.right() - 5, th.bottom() - 5);
    return geo;
}

bool HistoryDelegate::actionHit(const QRect& rect, const QPoint& pos) const
{
    const Geo geo = geometry(rect);
    return geo.favoriteButton.contains(pos) || geo.shareButton.contains(pos);
}

bool HistoryDelegate::actionHit(const QModelIndex& index, const QRect& rect, const QPoint& pos) const
{
    if (!index.isValid() || !model || !model->recordAtRow(index.row()))
        return false;
    return actionHit(rect, pos);
}

bool HistoryDelegate::triggerAction(const QModelIndex& index, const QRect& rect, const QPoint& pos)
{
    if (!index.isValid() || !model)
        return false;
    const HistoryRecord* record = model->recordAtRow(index.row());
    if (!record)
        return false;
    const Geo geo = geometry(rect);
    const qint64 id = record->id;
    if (geo.favoriteButton.contains(pos)) {
        Q_EMIT favoriteClicked(id);
        return true;
    }
    if (geo.shareButton.contains(pos)) {
        Q_EMIT shareClicked(id);
        return true;
    }
    return false;
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    if (model && row >= 0 && row < model->rows.size() && model->rows.at(row).recordIndex < 0)
        return QSize(viewWidth, 40);
    if (layout == HistoryListLayout)
        return QSize(viewWidth, 64);
    if (layout == HistoryJustifiedLayout && row >= 0 && row < justifiedSizes.size()) {
        const QSize size = justifiedSizes.at(row);
        if (size.width() >= 0 && size.height() >= 0)
            return size;
    }
    return QSize(tileWidth, tileWidth * 178 / 204);
}

void HistoryDelegate::recomputeJustified()
{
    const int count = model ? int(model->rows.size()) : 0;
    justifiedSizes = QList<QSize>(count, QSize(-1, -1));
    const double availW = std::max(200.0, double(viewWidth));
    const double targetH = std::max(60.0, 0.72 * double(tileWidth));
    QList<int> lineRows;
    QList<double> aspects;
    double sum = 0.0;
    const auto close = [&](bool last) {
        if (lineRows.isEmpty())
            return;
        const double h0 = availW / sum;
        double h = last ? std::min(targetH, h0) : h0;
        h = std::min(1.7 * targetH, h);
        const int height = int(std::round(h));
        for (int i = 0; i < lineRows.size(); ++i)
            justifiedSizes[lineRows.at(i)] = QSize(int(std::floor(aspects.at(i) * h)), height);
        lineRows.clear();
        aspects.clear();
        sum = 0.0;
    };
    for (int row = 0; row < count; ++row) {
        const HistoryRecord* record = model->recordAtRow(row);
        if (!record) {
            close(true);
            justifiedSizes[row] = QSize(int(availW), 40);
            continue;
        }
        double a = record->outW > 0 && record->outH > 0 ? double(record->outW) / double(record->outH) : 1.5;
        a = std::min(a, 3.2);
        a = std::max(a, CaptureHistory::kThumbnailMinAspect);
        if (!lineRows.isEmpty() && (sum + a) * targetH > availW)
            close(false);
        lineRows.append(row);
        aspects.append(a);
        sum += a;
    }
    close(true);
}

void HistoryDelegate::paintHeader(QPainter* painter, const QStyleOptionViewItem& option, int row) const
{
    const QRect& r = option.rect;
    const QString label = model->rows.at(row).label;
    painter->save();
    QFont font = option.font;
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(theme.primaryText);
    painter->drawText(edges(r.left() + 10, r.top() + 8, r.right() - 10, r.bottom() - 4),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    const int w = QFontMetrics(font).horizontalAdvance(label);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(theme.secondaryText);
    painter->drawText(edges(r.left() + 10 + w + 8, r.top() + 9, r.right() - 10, r.bottom() - 4),
        Qt::AlignLeft | Qt::AlignVCenter, QString::number(model->headerCount(row)));
    painter->restore();
}

void HistoryDelegate::paintThumb(
    QPainter* painter, const QRect& rect, const HistoryRecord& record, double radius, bool fill) const
{
    const QPixmap pix = model->thumbnail(record);
    const bool picture = !pix.isNull() && pix.width() >= 2;
    const auto draw = [&](QPainter* p, const QRect& box) {
        QPainterPath path;
        path.addRoundedRect(QRectF(box), radius, radius);
        if (fill) {
            p->setPen(Qt::NoPen);
            p->setBrush(theme.controlFill);
            p->drawPath(path);
        }
        if (!picture)
            return;
        const QSize scaled
            = pix.size().scaled(box.size(), fill ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        const QRect target(box.left() + (box.width() - scaled.width()) / 2,
            box.top() + (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
        p->save();
        p->setClipPath(path);
        p->drawPixmap(target, pix);
        p->restore();
    };
    if (picture || fill) {
        const QRgb fillRgb = fill ? theme.controlFill.rgba() : 0;
        const auto variant = quint8(std::lround(radius * 4) << 1 | (fill ? 1 : 0));
        sprites.draw(painter, rect,
            { SpriteThumb, variant, rect.size(), 0, fillRgb, picture ? pix.cacheKey() : 0 }, draw);
    }
    if (!picture && !pix.isNull()) {
        painter->setPen(theme.disabledText);
        painter->drawText(rect, Qt::AlignCenter, QCoreApplication::translate("QObject", "图像缺失"));
    }
}

QString HistoryDelegate::kindPillText(const HistoryRecord& record)
{
    if (!isMediaKind(record))
        return {};
    if (record.kind == QLatin1String("gif"))
        return record.durationMs < 1 ? QStringLiteral("GIF")
                                     : QStringLiteral("GIF · ") + historyDurationText(record.durationMs);
    if (record.kind == QLatin1String("steps"))
        return QCoreApplication::translate("QObject", "%1 步").arg(record.stepCount);
    return record.durationMs >= 1 ? historyDurationText(record.durationMs)
                                  : QCoreApplication::translate("QObject", "视频");
}

bool HistoryDelegate::uploadBadge(const HistoryRecord& record, QColor* colour) const
{
    bool uploaded = false;
    QColor c = theme.accent;
    if (!record.cloudBlock.isEmpty()) {
        uploaded = true;
        c = kUploadProblem;
    } else if (record.shareUrl.isEmpty()) {
        uploaded = !record.cloudObjectId.isEmpty() || !record.uploadError.isEmpty();
        if (!record.uploadError.isEmpty())
            c = kUploadProblem;
    } else {
        uploaded = !record.cloudObjectId.isEmpty();
    }
    if (colour)
        *colour = c;
    return uploaded;
}

void HistoryDelegate::paintOverlay(QPainter* painter, const Geo& geo, const HistoryRecord& record,
    bool selected, bool hovered, bool showTags) const
{
    const QRect& th = geo.thumb;
    const int tL = th.left();
    const int tT = th.top();
    const int tR = th.right();
    const int tB = th.bottom();
    const bool list = layout == HistoryListLayout;
    QColor uploadColour;
    const bool uploaded = uploadBadge(record, &uploadColour);
    const QColor discFill = withAlpha(theme.dark ? QColor(Qt::black) : QColor(Qt::white), 0.82);

    if (!list) {
        int x = tR - 26;
        const auto badge = [&](bool star, const QColor& colour) {
            const QRect disc = edges(x, tT + 6, x + 19, tT + 25);
            sprites.draw(painter, disc,
                { SpriteBadge, quint8(star ? 1 : 0), disc.size(), colour.rgba(), discFill.rgba(), 0 },
                [&](QPainter* p, const QRect& box) {
                    p->setPen(Qt::NoPen);
                    p->setBrush(discFill);
                    p->drawEllipse(box);
                    drawIcon(p, star ? QStringLiteral("ed_starFill") : QStringLiteral("ed_cloud"), colour, 14,
                        box.adjusted(3, 3, -3, -3));
                });
        };
        if (uploaded) {
            badge(false, uploadColour);
            x = tR - 50;
        }
        if (record.favorite)
            badge(true, kStar);
    }

    // The play button: 40 px on tiles big enough for it, 18 px in the list.
    const bool video = record.kind == QLatin1String("video") || record.kind == QLatin1String("gif");
    if (video && (list || (th.width() >= 90 && th.height() >= 60))) {
        const int cx = (tL + tR) / 2;
        const int cy = (tT + tB) / 2;
        const int r = list ? 9 : 20;
        const double back = list ? 2.5 : 5.0;
        const double half = list ? 4.5 : 9.0;
        const double tip = list ? 4.5 : 10.0;
        sprites.draw(painter, edges(cx - r, cy - r, cx + r - 1, cy + r - 1),
            { SpritePlay, quint8(list ? 1 : 0), QSize(2 * r, 2 * r), 0, 0, 0 },
            [&](QPainter* p, const QRect& box) {
                const int x = box.left() + r;
                const int y = box.top() + r;
                p->setPen(Qt::NoPen);
                p->setBrush(withAlpha(Qt::black, 0.5));
                p->drawEllipse(box);
                p->setBrush(Qt::white);
                const QPointF triangle[3]
                    = { QPointF(x - back, y - half), QPointF(x - back, y + half), QPointF(x + tip, y) };
                p->drawPolygon(triangle, 3, Qt::OddEvenFill);
            });
    }
    if (isMediaKind(record) && !list) {
        const QString text = kindPillText(record);
        QFont font = painter->font();
        font.setPixelSize(11);
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        const bool steps = record.kind == QLatin1String("steps");
        const int iw = steps ? 14 : 0;
        const int tw = QFontMetrics(font).horizontalAdvance(text);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(Qt::black, 0.62));
        painter->drawRoundedRect(QRectF(tR - tw - iw - 17, tB - 23, tw + iw + 12, 18), 9, 9);
        if (steps) {
            const int py = (tB - 23 + tB - 6) / 2;
            drawIcon(painter, QStringLiteral("ed_steps"), Qt::white, 12,
                edges(tR - tw - 26, py - 6, tR - tw - 15, py + 5));
        }
        painter->setPen(Qt::white);
        painter->drawText(edges(tR - tw - 11, tB - 23, tR - 12, tB - 6), Qt::AlignCenter, text);
    }

    // The check circle.
    const QColor ring = selected ? theme.accent : list ? theme.secondaryText : withAlpha(Qt::white, 0.95);
    const QColor disc = selected ? theme.accent
        : list                   ? QColor(Qt::transparent)
                                 : withAlpha(Qt::black, hovered ? 0.38 : 0.22);
    sprites.draw(painter, geo.check,
        { SpriteCheck, quint8(selected ? 1 : 0), geo.check.size(), ring.rgba(), disc.rgba(), 0 },
        [&](QPainter* p, const QRect& ck) {
            p->setPen(linePen(ring, 1.6));
            if (disc.alpha() == 0)
                p->setBrush(Qt::NoBrush);
            else
                p->setBrush(disc);
            p->drawEllipse(QRectF(ck.left() + 1, ck.top() + 1, ck.width() - 2, ck.height() - 2));
            if (!selected)
                return;
            const double fx = ck.left() + ck.width() * 0.5;
            const double fy = ck.top() + ck.height() * 0.5;
            p->setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->setBrush(Qt::NoBrush);
            const QPointF tick[3]
                = { QPointF(fx - 4.5, fy + 0.5), QPointF(fx - 1.2, fy + 3.8), QPointF(fx + 4.5, fy - 3.2) };
            p->drawPolyline(tick, 3);
        });

    if (hovered) {
        const QColor fill = list ? theme.controlHoverFill : discFill;
        for (const bool star : { true, false }) {
            const QRect& button = star ? geo.favoriteButton : geo.shareButton;
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawEllipse(button);
            if (star && record.favorite)
                drawIcon(painter, QStringLiteral("ed_starFill"), kStar, 16, button.adjusted(4, 4, -4, -4));
            else
                drawIcon(painter, star ? QStringLiteral("ed_star") : QStringLiteral("ed_cloud"),
                    theme.primaryText, 16, button.adjusted(4, 4, -4, -4));
        }
    } else if (!list) {
        if (showTags && !record.tags.isEmpty()) {
            QFont font = painter->font();
            font.setPixelSize(10);
            painter->setFont(font);
            QString text = record.tags.first();
            if (record.tags.size() > 1)
                text += QStringLiteral(" +%1").arg(record.tags.size() - 1);
            const QFontMetrics metrics(font);
            const int w = std::min(metrics.horizontalAdvance(text) + 14, th.width() - 12);
            const QRect pill = edges(tL + 6, tB - 21, tL + 5 + w, tB - 5);
            painter->setPen(Qt::NoPen);
            painter->setBrush(withAlpha(Qt::black, 0.55));
            painter->drawRoundedRect(QRectF(pill), 8.5, 8.5);
            painter->setPen(Qt::white);
            painter->drawText(pill, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, w - 10));
        }
    } else {
        const int ccy = (geo.card.top() + geo.card.bottom()) / 2;
        int x = geo.card.right() - 38;
        if (uploaded) {
            cachedIcon(IconRef { QStringLiteral("ed_cloud") }, uploadColour, 16)
                .paint(painter, edges(x, ccy - 8, x + 15, ccy + 7));
            x = geo.card.right() - 62;
        }
        if (record.favorite)
            cachedIcon(IconRef { QStringLiteral("ed_starFill") }, kStar, 16)
                .paint(painter, edges(x, ccy - 8, x + 15, ccy + 7));
    }
}

void HistoryDelegate::paintFocus(QPainter* painter, const QRect& box, double radius) const
{
    // The keyboard's tile: a ring of the accent colour just outside the
    // tile, apart from the selection's ring on it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(linePen(theme.accent, 2.0));
    painter->drawRoundedRect(QRectF(box).adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    painter->restore();
}

void HistoryDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!model || index.row() < 0 || index.row() >= model->rowCount())
        return;
    const HistoryRecord* recordPtr = model->recordAtRow(index.row());
    if (!recordPtr) {
        paintHeader(painter, option, index.row());
        return;
    }
    const HistoryRecord& record = *recordPtr;
    const Geo geo = geometry(option.rect);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    bool today = false;
    const QString timeLabel = historyTimeLabel(model->effectiveTimeAtRow(index.row()), &today);
    const QRect& th = geo.thumb;
    const QRect& card = geo.card;

    if (layout == HistoryJustifiedLayout) {
        paintThumb(painter, th, record, 10, false);
        if (selected || hovered) {
            const QColor ring = selected ? theme.accent : withAlpha(theme.accent, 0.5);
            sprites.draw(painter, th, { SpriteRing, quint8(selected ? 1 : 0), th.size(), ring.rgba(), 0, 0 },
                [&](QPainter* p, const QRect& box) {
                    p->setPen(linePen(ring, selected ? 2.4 : 1.2));
                    p->setBrush(Qt::NoBrush);
                    p->drawRoundedRect(
                        QRectF(box.left() + 1, box.top() + 1, box.width() - 2, box.height() - 2), 10, 10);
                });
        }
        if (hovered) {
            QFont font = option.font;
            font.setPixelSize(11);
            painter->setFont(font);
            const QString text = record.sourceApp.isEmpty()
                ? timeLabel
                : record.sourceApp + QStringLiteral(" · ") + timeLabel;
            painter->setPen(Qt::NoPen);
            painter->setBrush(withAlpha(Qt::black, 0.45));
            painter->drawRect(edges(th.left(), th.bottom() - 25, th.right(), th.bottom()).intersected(th));
            painter->setPen(Qt::white);
            painter->drawText(edges(th.left() + 10, th.bottom() - 26, th.right() - 64, th.bottom() - 1),
                Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(font).elidedText(text, Qt::ElideRight, th.width() - 74));
        }
        paintOverlay(painter, geo, record, selected, hovered, true);
        if (option.state.testFlag(QStyle::State_HasFocus))
            paintFocus(painter, th, 10);
        painter->restore();
        return;
    }

    const QColor border = selected ? theme.accent
        : hovered                  ? withAlpha(theme.accent, 0.5)
                                   : theme.surfaceBorder;
    const QColor cardFill = selected ? withAlpha(theme.accent, theme.dark ? 0.14 : 0.07) : theme.surface;
    const bool list = layout == HistoryListLayout;
    sprites.draw(painter, card,
        { SpriteCard, quint8((selected ? 1 : 0) | (list ? 2 : 0)), card.size(), border.rgba(),
            cardFill.rgba(), 0 },
        [&](QPainter* p, const QRect& box) {
            p->setPen(linePen(border, selected ? 1.8 : 1.0));
            p->setBrush(cardFill);
            const double radius = list ? 10 : 14;
            p->drawRoundedRect(
                QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1), radius, radius);
        });
    paintThumb(painter, th, record, layout == HistoryListLayout ? 8 : 10, true);
    paintOverlay(painter, geo, record, selected, hovered, true);
    if (option.state.testFlag(QStyle::State_HasFocus))
        paintFocus(painter, card, list ? 10 : 14);

    const QPixmap icon = model->appIcon(record.sourceApp);
    if (layout != HistoryListLayout) {
        QFont font = option.font;
        font.setPixelSize(12);
        font.setWeight(QFont::Normal);
        painter->setFont(font);
        const QFontMetrics metrics(font);
        const int tw = metrics.horizontalAdvance(timeLabel);
        painter->setPen(withAlpha(theme.secondaryText, today ? 0.7 : 0.95));
        painter->drawText(edges(card.right() - tw - 12, th.bottom() + 6, card.right() - 11, th.bottom() + 23),
            Qt::AlignRight | Qt::AlignVCenter, timeLabel);
        QRect box = edges(card.left() + 10, th.bottom() + 6, card.right() - tw - 20, th.bottom() + 23);
        if (!icon.isNull()) {
            painter->drawPixmap(edges(box.left(), box.top() + 2, box.left() + 13, box.top() + 15), icon);
            box.setLeft(box.left() + 19);
        }
        QString title;
        if (isMediaKind(record))
            title = record.sourceTitle.isEmpty() ? historyKindText(record) : record.sourceTitle;
        else
            title = record.sourceApp.isEmpty() ? historyActionText(record.action) : record.sourceApp;
        painter->setPen(theme.primaryText);
        painter->drawText(
            box, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title, Qt::ElideRight, box.width()));
        const QString detail = historyDetailText(record);
        if (!detail.isEmpty()) {
            font.setPixelSize(11);
            painter->setFont(font);
            painter->setPen(withAlpha(theme.secondaryText, 0.9));
            painter->drawText(edges(card.left() + 10, th.bottom() + 24, card.right() - 10, th.bottom() + 39),
                Qt::AlignLeft | Qt::AlignVCenter, detail);
        }
        painter->restore();
        return;
    }

    // The list row: two lines right of the picture, the time at the right.
    const int m = std::max(40, card.right() - th.right() - 164);
    QFont font = option.font;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(theme.primaryText);
    const QRect titleBox = edges(th.right() + 14, card.top() + 10, th.right() + 13 + m, card.top() + 29);
    QString title = record.sourceTitle;
    if (title.isEmpty())
        title = record.sourceApp.isEmpty() ? historyActionText(record.action) : record.sourceApp;
    painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(title, Qt::ElideRight, titleBox.width()));
    font.setWeight(QFont::Normal);
    font.setPixelSize(11);
    painter->setFont(font);
    painter->setPen(theme.secondaryText);
    QRect line = edges(th.right() + 14, card.top() + 31, titleBox.right(), card.top() + 48);
    if (!icon.isNull()) {
        painter->drawPixmap(edges(line.left(), line.top() + 2, line.left() + 13, line.top() + 15), icon);
        line.setLeft(line.left() + 19);
    }
    QString text;
    if (isMediaKind(record)) {
        text = historyKindText(record);
        if (!record.sourceApp.isEmpty())
            text += QStringLiteral(" · ") + record.sourceApp;
    } else {
        text = record.sourceApp.isEmpty() ? historyActionText(record.action) : record.sourceApp;
    }
    const QString detail = historyDetailText(record);
    if (!detail.isEmpty())
        text += QStringLiteral(" · ") + detail;
    if (!record.tags.isEmpty())
        text += QStringLiteral(" · #") + record.tags.join(QStringLiteral(" #"));
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(text, Qt::ElideRight, line.width()));
    if (!hovered) {
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(today ? withAlpha(theme.secondaryText, 0.8) : theme.primaryText);
        painter->drawText(edges(card.right() - 140, card.top(), card.right() - 81, card.bottom()),
            Qt::AlignRight | Qt::AlignVCenter, timeLabel);
    }
    painter->restore();
}

bool HistoryDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.state.testFlag(QStyle::State_MouseOver))
        return false;
    if (!model || !model->recordAtRow(index.row()))
        return false;
    const QPoint pos = mouse->position().toPoint();
    if (!actionHit(option.rect, pos))
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        triggerAction(index, option.rect, pos);
    return true;
}

} // namespace kivrel::ui
