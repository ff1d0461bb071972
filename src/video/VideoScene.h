#pragma once

// What the frame renderer needs of a recording besides the frame, the time
// and the effects (VideoScene, held by the preview and by each export), and
// the layout and zoom of one frame that every layer drawn over the video
// shares (FrameContext).

#include "video/AutoZoom.h"
#include "video/VideoRenderer.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace kivrel::record {
struct InputStore;
}

namespace kivrel::video {

// Precomputed look-ups over an input store, so that a frame late in a long
// recording costs the same as an early one. Built by buildInputIndex; a
// scene without one (or with one made for another store) replays from the
// first event instead.
struct InputIndex {
    // Per mouse event: the index of the last "cd" or "cu" at or before it, -1 none.
    QList<qint32> lastButton;
    // Per key event: where the replay of the key captions may start so that
    // the state after this event comes out the same: the last event before
    // which no key was held.
    QList<qint32> keyReplayStart;
};

InputIndex buildInputIndex(const record::InputStore& input);

struct VideoScene {
    QSize videoSize { -1, -1 }; // negative: the frame's own size
    const record::InputStore* input = nullptr; // not owned
    InputIndex inputIndex; // of *input; see buildInputIndex
    ZoomTrack zoomTrack; // empty: no zoom
    QImage backgroundImage; // background type image
    QImage blurSource; // background type blurred; null: the current frame
    QImage generatedBackground; // background type generated
};

struct FrameContext {
    FrameLayout layout;
    QRectF canvas;
    double videoWidth = 0; // pixels of the recording
    double videoHeight = 0;
    double shownWidth = 0; // size of layout.videoRect
    double shownHeight = 0;
    double zoom = 1;
    QPointF focus; // relative to layout.videoRect's top-left
    QRectF zoomedRect;

    bool zoomed() const { return zoom > 1.0001; }
    // A canvas point of the unzoomed video moved where the zoom shows it.
    QPointF map(const QPointF& point) const;
};

FrameContext frameContext(
    const QSize& frameSize, double timeMs, const VideoEffects& effects, const VideoScene& scene);

} // namespace kivrel::video
