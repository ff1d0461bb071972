#pragma once

#include "ui/Theme.h"

#include <QAbstractButton>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

class AddChip;

// One round chip of a saved colour. A click picks the colour; on a removable
// chip a press on the badge in the top-right corner removes it; a drag of
// more than 6 px hands the chip to its row (always its parent) to reorder.
class ColorChip : public QAbstractButton {
    Q_OBJECT
public:
    ColorChip(const QString& colour, int size, QWidget* parent);

    void setState(bool selected, bool removable, int index);
    void setDimmed(bool dimmed);
    // The removal badge: a 10 px square in the top-right corner.
    QRectF badge() const;

    QString color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    bool isRemovable() const { return m_removable; }
    bool isDimmed() const { return m_dimmed; }
    int index() const { return m_index; }

    std::function<void()> onRemove;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_color;
    bool m_selected = false;
    bool m_removable = false;
    int m_index = -1;
    QPoint m_pressPoint;
    bool m_leftPress = false;
    bool m_dragging = false;
    bool m_dimmed = false;
};

// The saved colours of the ColorLibrary as a grid of chips, optionally
// followed by an add chip. `columns` below 1 puts every chip on one line;
// `maxCount` below 1 shows every saved colour. The row does not watch the
// library: its owner calls reload() when the library changes.
class ColorChipRow : public QWidget {
    Q_OBJECT
public:
    ColorChipRow(int chipSize, int columns, int maxCount, QWidget* parent = nullptr);
    ~ColorChipRow() override;

    // Called with a chip's colour when the chip is clicked.
    std::function<void(const QString&)> onPick;
    // Whether the chips show the removal badge (handed over at reload).
    bool removable = true;

    void setTheme(const Theme& theme);
    void setAddButton(bool show, const std::function<void()>& onAdd);
    // Rebuilds every chip from the library; the chip of `current` (any
    // case) is drawn selected.
    void reload(const QString& current);

    const QList<ColorChip*>& chips() const { return m_chips; }
    QAbstractButton* addChip() const;
    int dropIndex() const { return m_dropIndex; }

    void relayout();
    QPoint slotPos(int slot) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The insertion slot (0 .. chips) nearest to `p` in row coordinates.
    int insertIndexAt(const QPoint& p) const;

    // The chips' side of a drag to reorder: p in row coordinates.
    void beginReorder(int index);
    void moveReorder(const QPoint& p);
    void endReorder(const QPoint& p);
    void dropColor(int from, const QPoint& p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int effectiveColumns() const;
    int slotCount() const;
    void paintGhost(QWidget* ghost);

    Theme m_theme = Theme::light();
    int m_chipSize = 22;
    int m_columns = 0;
    int m_maxCount = 0;
    QList<ColorChip*> m_chips;
    AddChip* m_addChip = nullptr;
    std::function<void()> m_onAdd;
    bool m_showAdd = false;
    int m_dropIndex = -1;
    int m_dragSource = -1;
    // A child of the window, which may go first.
    QPointer<QWidget> m_ghost;
};

} // namespace kivrel::ui
