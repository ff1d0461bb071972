// The history window's keys: on the grid page they act on the selection, on
// the viewer page on the record shown; the window's text fields keep theirs.
#include "history/browser/HistoryWindow.h"

#include "history/browser/HistoryGrid.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kivrel::ui {

void HistoryWindow::keyPressEvent(QKeyEvent* event)
{
    // Typing in a field keeps its keys; Esc leaves the field (and clears
    // the search text), a second Esc then reaches the window.
    if (m_search->hasFocus() || m_tagInput->hasFocus() || m_note->hasFocus()) {
        if (event->key() == Qt::Key_Escape) {
            if (m_search->hasFocus())
                m_search->clear();
            setFocus();
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    const bool viewing = m_viewedId != 0;
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (viewing && command && m_zoom->zoomKey(event->key())) {
        event->accept();
        return;
    }
    const QList<qint64> selected = viewing ? QList<qint64>() : selectedIds();
    // Without a selection the keys act on the tile with the focus.
    const qint64 focused = viewing || !selected.isEmpty() ? 0 : focusedTileId();
    const QList<qint64> targets = focused != 0 ? QList<qint64> { focused } : selected;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (viewing)
            closeViewer();
        else if (!selected.isEmpty())
            m_grid->clearSelection();
        else
            close();
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        deleteIds(viewing ? QList<qint64> { m_viewedId } : targets);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (viewing) {
            Q_EMIT editRequested(viewedRecord());
        } else if (selected.size() == 1) {
            const QList<HistoryRecord> records = recordsOf(selected);
            if (!records.isEmpty())
                Q_EMIT editRequested(records.first());
        } else if (focused != 0) {
            openViewer(focused); // as a click on the tile does
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (viewing && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
            stepViewer(event->key() == Qt::Key_Left ? -1 : 1);
            break;
        }
        // The first arrow brings the focus onto the tiles; the grid moves
        // it from there.
        if (viewing || !focusGrid()) {
            QWidget::keyPressEvent(event);
            return;
        }
        break;
    case Qt::Key_Space:
        if (viewing) {
            const bool playable = m_media->isVisible()
                && (m_media->kind() == MediaPreview::Video || m_media->kind() == MediaPreview::Gif);
            if (playable)
                m_media->togglePlay();
            else
                closeViewer();
        } else if (targets.size() == 1) {
            openViewer(targets.first());
        }
        break;
    case Qt::Key_Z:
        if (!command || (event->modifiers() & Qt::ShiftModifier)) {
            QWidget::keyPressEvent(event);
            return;
        }
        undoDelete();
        break;
    case Qt::Key_A:
        if (viewing || !command) {
            QWidget::keyPressEvent(event);
            return;
        }
        m_grid->selectAll();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace kivrel::ui
