// The editor's input: its shortcuts, the edit buttons of the transport bar
// and the gestures the timeline and the canvas report. Ctrl is the command
// modifier; Super (Qt's meta) counts as well.
#include "video/window/VideoEditWindow.h"

#include "ui/ActionButton.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include <QKeyEvent>

namespace kivrel::ui {

void VideoEditWindow::connectEditInput()
{
    connect(m_undoButton, &QToolButton::clicked, this, [this] { undo(); });
    connect(m_redoButton, &QToolButton::clicked, this, [this] { redo(); });
    connect(m_splitButton, &QToolButton::clicked, this,
        [this] { showRefusal(splitTrackAtPlayhead(m_activeLane)); });
    connect(m_trashButton, &QToolButton::clicked, this, [this] {
        if (m_activeLane == QLatin1String("video"))
            deleteVideoSegment(m_selectedVideoSegment);
        else
            mergeTrackBlock(m_activeLane, m_selectedTrackBlocks.value(m_activeLane, -1));
    });

    connect(m_timeline, &VideoTimeline::videoSegmentSelected, this, [this](int index) {
        m_activeLane = QStringLiteral("video");
        m_timeline->setSelectedTrackBlock(QString(), -1);
        selectVideoSegment(index);
    });
    connect(m_timeline, &VideoTimeline::videoSegmentRangeChanged, this, &VideoEditWindow::onClipRangeChanged);
    connect(m_timeline, &VideoTimeline::segmentSelected, this, [this](int index) { selectSegment(index); });
    connect(m_timeline, &VideoTimeline::segmentRangeChanged, this, &VideoEditWindow::onZoomRangeChanged);
    connect(m_timeline, &VideoTimeline::segmentCreated, this, &VideoEditWindow::onZoomCreated);
    connect(m_timeline, &VideoTimeline::segmentTapped, this, &VideoEditWindow::onZoomTapped);
    connect(m_timeline, &VideoTimeline::trackBlockSelected, this,
        [this](const QString& lane, int index) { selectTrackBlock(lane, index); });
    connect(m_timeline, &VideoTimeline::trackBlockToggled, this,
        [this](const QString& lane, int index) { toggleTrackBlock(lane, index); });
    connect(m_timeline, &VideoTimeline::trackBoundaryChanged, this, &VideoEditWindow::moveTrackBoundary);

    connect(m_canvas, &VideoCanvas::overlayMoved, this,
        [this](VideoCanvas::DragTarget target, double fx, double fy, bool finished) {
            onOverlayMoved(int(target), fx, fy, finished);
        });
    connect(m_canvas, &VideoCanvas::focusDragged, this, &VideoEditWindow::onFocusDragged);
}

void VideoEditWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool command = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Space:
        togglePlay();
        return;
    case Qt::Key_Left:
        seekTo(m_playhead - (shift ? 5000 : 1000));
        return;
    case Qt::Key_Right:
        seekTo(m_playhead + (shift ? 5000 : 1000));
        return;
    case Qt::Key_B:
        if (command) {
            showRefusal(splitTrackAtPlayhead(m_activeLane));
            return;
        }
        break;
    case Qt::Key_Z:
        if (command) {
            if (shift)
                redo();
            else
                undo();
            return;
        }
        break;
    case Qt::Key_Y:
        if (command) {
            redo();
            return;
        }
        break;
    case Qt::Key_W:
        if (command && !shift) {
            close();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (exportRunning()) {
            requestExportCancel();
            return;
        }
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (m_activeLane == QLatin1String("video")) {
            if (m_selectedVideoSegment < 0)
                deleteSelectedSegment();
            else
                deleteVideoSegment(m_selectedVideoSegment);
        } else {
            mergeTrackBlock(m_activeLane, m_selectedTrackBlocks.value(m_activeLane, -1));
        }
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kivrel::ui
