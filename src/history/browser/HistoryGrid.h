#pragma once

#include <QListView>
#include <QPersistentModelIndex>

#include <functional>

namespace kivrel::ui {

class HistoryDelegate;

// The history window's tile view. A press on a tile's hover button is kept
// from selecting the tile; its release triggers the button.
class HistoryGrid : public QListView {
public:
    explicit HistoryGrid(QWidget* parent = nullptr);
    ~HistoryGrid() override;

    HistoryDelegate* tileDelegate = nullptr;
    std::function<QStringList(const QList<qint64>&)> filesForDrag;
    std::function<QList<qint64>()> selectedIdsFn;
    std::function<void(const QModelIndex&)> onActivate;
    std::function<void(int)> onViewportWidth;

    // Rows flashed after a jump of the date rail, and the flash's strength.
    void flashRows(int firstRow, int count);
    double flashStrength() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPersistentModelIndex m_actionIndex;
    int m_flashFirst = -1;
    int m_flashCount = 0;
    qint64 m_flashStartMs = 0;
};

} // namespace kivrel::ui
