#pragma once

#include "history/browser/TileSprites.h"
#include "ui/Theme.h"

#include <QList>
#include <QSize>
#include <QStyledItemDelegate>

namespace kivrel {
struct HistoryRecord;
}

namespace kivrel::ui {

class HistoryModel;

// Layouts of the history grid.
enum HistoryLayout : qint32 {
    HistoryGridLayout = 0,
    HistoryJustifiedLayout = 1,
    HistoryListLayout = 2,
};

// Sizes and paints the rows of the history model as grid tiles, justified
// rows or list rows, with badges, kind marks, the check circle and the two
// hover buttons, whose clicks it reports.
class HistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Geo {
        QRect card;
        QRect thumb;
        QRect check;
        QRect favoriteButton;
        QRect shareButton;
    };

    HistoryDelegate(HistoryModel* model, const Theme& theme, QObject* parent = nullptr);
    ~HistoryDelegate() override;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    Geo geometry(const QRect& rect) const;
    bool actionHit(const QRect& rect, const QPoint& pos) const;
    bool actionHit(const QModelIndex& index, const QRect& rect, const QPoint& pos) const;
    bool triggerAction(const QModelIndex& index, const QRect& rect, const QPoint& pos);
    void recomputeJustified();

    void paintHeader(QPainter* painter, const QStyleOptionViewItem& option, int row) const;
    void paintFocus(QPainter* painter, const QRect& box, double radius) const;
    void paintThumb(QPainter* painter, const QRect& rect, const kivrel::HistoryRecord& record, double radius,
        bool fill) const;
    void paintOverlay(QPainter* painter, const Geo& geo, const kivrel::HistoryRecord& record, bool selected,
        bool hovered, bool showTags) const;

    // Text of the kind pill of layouts 0 and 1 (empty for screenshots).
    static QString kindPillText(const kivrel::HistoryRecord& record);
    // Whether the tile shows an upload badge, and in which colour.
    bool uploadBadge(const kivrel::HistoryRecord& record, QColor* colour) const;

    HistoryModel* model = nullptr;
    Theme theme;
    qint32 viewWidth = 204;
    qint32 tileWidth = 204;
    qint32 layout = HistoryGridLayout;
    QList<QSize> justifiedSizes;
    // Cards, check circles and rounded thumbnails drawn once and copied.
    mutable TileSprites sprites;

Q_SIGNALS:
    void favoriteClicked(qint64 id);
    void shareClicked(qint64 id);
};

} // namespace kivrel::ui
