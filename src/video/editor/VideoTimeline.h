#pragma once

// The timeline strip of the video editor: a time ruler, the kept clips side
// by side in display time (cut parts take no room), the zoom segments, up to
// a few track lanes (camera, system sound, microphone) and the playhead.
// It owns no editing state: the window binds its lists, and every gesture is
// reported by a signal in source milliseconds; the window applies it and
// hands the result back.

#include "ui/ShownTexts.h"
#include "ui/Theme.h"
#include "video/VideoSegments.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace kivrel::video {
struct ZoomSegment;
}

namespace kivrel::ui {

class VideoTimeline : public QWidget, public ShownTexts {
    Q_OBJECT
public:
    struct TrackBlock {
        double startMs = 0;
        double endMs = 0;
        bool on = true;
        QString label;
    };

    struct TrackLane {
        QString id; // reported as the lane id of the track signals
        QString label; // caption above the lane
        QColor color; // lit blocks
        bool enabled = true; // a disabled lane draws every block unlit
        QList<TrackBlock> blocks; // in time order
    };

    // The gesture under way; also what a hit test found under a point.
    enum Drag : int {
        None = 0,
        Seek = 1, // scrubbing; in videoBlockAt: inside a clip, away from its edges
        ClipStart = 2,
        ClipEnd = 3,
        ZoomStart = 4,
        ZoomEnd = 5,
        ZoomMove = 6,
        ZoomCreate = 7, // drawing a new zoom segment, or tapping the empty zoom lane
        TrackBoundary = 8,
    };
    Q_ENUM(Drag)

    static constexpr double kMinViewZoom = 1;
    static constexpr double kMaxViewZoom = 24;
    static constexpr int kBaseHeight = 158;
    static constexpr int kLaneStep = 44;

    explicit VideoTimeline(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    void setDuration(double ms);
    // Null binds the timeline's own ranges (one range over the duration).
    void setSegments(const video::VideoSegments* segments);
    void setPlayhead(double srcMs);
    // Null shows an empty zoom lane.
    void setZoomSegments(const QList<video::ZoomSegment>* segments);
    void setSelectedSegment(int index);
    void setSelectedVideoSegment(int index);
    void setVideoWidth(double width);
    void setViewZoom(double zoom);
    double viewZoom() const { return m_viewZoom; }
    double viewOffset() const { return m_viewOffset; }
    void setTrackLanes(const QList<TrackLane>& lanes);
    void setSelectedTrackBlock(const QString& laneId, int index);

    double duration() const { return m_duration; }
    double playhead() const { return m_playhead; }
    int selectedSegment() const { return m_selectedSegment; }
    int selectedVideoSegment() const { return m_selectedVideoSegment; }
    QString selectedLane() const { return m_selectedLane; }
    int selectedBlock() const { return m_selectedBlock; }
    const QList<TrackLane>& trackLanes() const { return m_lanes; }
    Drag drag() const { return m_drag; }

    // Keeps the view offset between 0 and the end (no repaint).
    void clampView();
    // Scrolls so that the playhead is in view (no repaint).
    void ensurePlayheadVisible();
    // Zooms the view by `factor` keeping the time under widget x where it is.
    void zoomAround(double x, double factor);

    // Time mapping: display time leaves the cut parts out.
    double dispDuration() const;
    double dispOf(double srcMs) const;
    double srcOfDisp(double dispMs) const;
    double xOfDisp(double dispMs) const;
    double dispAt(double x) const;
    double xOfSrc(double srcMs) const;
    double srcAt(double x) const;

    QRectF rulerRect() const;
    QRectF clipLaneRect() const;
    QRectF zoomLaneRect() const;
    QRectF trackLaneRect(int lane) const;
    QRectF videoBlockRect(int index) const;
    QRectF trackBlockRect(int lane, int block) const;

    // -1 when nothing is hit; `kind` (may be null) tells which part was hit.
    int videoBlockAt(double x, Drag* kind) const;
    int zoomSegmentAt(double x, Drag* kind) const;
    // The lane under pos (-1 none) and in it a boundary or else a block.
    int trackLaneAt(const QPointF& pos, int* block, int* boundary) const;

    // The lane captions, the empty zoom lane's hint and the labels of the
    // blocks as drawn. A block too narrow for its label shows a shorter one
    // or none, and the whole label as its tool tip.
    QList<ShownText> shownTexts() const override;

Q_SIGNALS:
    void seeked(double srcMs);
    void videoSegmentSelected(int index);
    void videoSegmentRangeChanged(int index, double startMs, double endMs, bool finished);
    void segmentSelected(int index);
    void segmentRangeChanged(int index, double startMs, double endMs, bool finished);
    void segmentCreated(double startMs, double endMs);
    void segmentTapped(double srcMs);
    void trackBlockSelected(QString laneId, int index);
    void trackBoundaryChanged(QString laneId, int boundary, double ms, bool finished);
    void trackBlockToggled(QString laneId, int index);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double laneWidth() const;
    double span() const;
    const video::TimeRanges& ranges() const { return m_segments->ranges; }
    int zoomSegmentCount() const;
    void updateHoverCursor(const QPointF& pos);
    void paintRuler(QPainter& painter) const;
    void paintClipLane(QPainter& painter) const;
    void paintZoomLane(QPainter& painter) const;
    void paintTrackLanes(QPainter& painter) const;
    void paintPlayhead(QPainter& painter) const;
    // The lane's caption above it and its rounded background.
    void paintLane(QPainter& painter, const QRectF& lane, const QString& caption, double radius) const;
    QFont textFont() const; // the ruler's and the blocks' labels
    QFont captionFont() const;
    static QRectF captionRect(const QRectF& lane);
    // A block's label and where it is drawn: the whole label, else a shorter
    // form, else nothing, whichever first fits the block.
    struct BlockLabel {
        QString full;
        QString shown;
        QRectF rect;
    };
    BlockLabel videoBlockLabel(int index) const;
    BlockLabel zoomBlockLabel(int index) const;
    BlockLabel trackBlockLabel(int lane, int block) const;
    QRectF zoomBlockRect(int index) const;
    QString emptyZoomHint() const;
    QRectF emptyZoomHintRect() const;
    // The whole label of the block under pos where it is drawn shortened.
    QString shortenedLabelAt(const QPointF& pos) const;

    Theme m_theme = Theme::light();
    double m_duration = 1000;
    video::VideoSegments m_ownSegments;
    const video::VideoSegments* m_segments = &m_ownSegments;
    double m_playhead = 0;
    const QList<video::ZoomSegment>* m_zoomSegments = nullptr;
    int m_selectedSegment = -1;
    int m_selectedVideoSegment = -1;
    double m_videoWidth = 0;
    double m_viewZoom = 1;
    double m_viewOffset = 0;
    Drag m_drag = None;
    int m_dragIndex = -1;
    double m_pressTime = 0;
    double m_startAtPress = 0;
    double m_endAtPress = 0;
    double m_currentStart = 0;
    double m_currentEnd = 0;
    bool m_moved = false;
    QList<TrackLane> m_lanes;
    QString m_selectedLane;
    int m_selectedBlock = -1;
    int m_dragLane = -1;
    int m_dragBoundary = -1;
};

} // namespace kivrel::ui
