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
        deleteIds(viewing ? QList<qint64> { m_viewedId } : selected);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (viewing) {
            Q_EMIT editRequested(viewedRecord());
        } else if (selected.size() == 1) {
            const QList<HistoryRecord> records = recordsOf(selected);
            if (!records.isEmpty())
                Q_EMIT editRequested(records.first());
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!viewing) {
            QWidget::keyPressEvent(event);
            return;
        }
        stepViewer(event->key() == Qt::Key_Left ? -1 : 1);
        break;
    case Qt::Key_Space:
        if (viewing) {
            const bool playable = m_media->isVisible()
                && (m_media->kind() == MediaPreview::Video || m_media->kind() == MediaPreview::Gif);
            if (playable)
                m_media->togglePlay();
            else
                closeViewer();
        } else if (selected.size() == 1) {
            openViewer(selected.first());
        }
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
