#pragma once

#include <QLayout>
#include <QList>

namespace kivrel::ui {

// Lays its items out left to right and starts a new row when the next item
// would cross the right edge, like words in a paragraph. An item is never
// shrunk: one wider than the row sits alone on it. Hidden widgets take no
// room. The spacings are fixed at construction.
class FlowLayout : public QLayout {
public:
    FlowLayout(QWidget* parent, int hSpacing, int vSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int horizontalSpacing() const { return m_hSpacing; }
    int verticalSpacing() const { return m_vSpacing; }

private:
    // Walks the items through `rect`, placing them when `place` is set, and
    // returns the height used.
    int walk(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_hSpacing = 0;
    int m_vSpacing = 0;
};

} // namespace kivrel::ui
