#pragma once

// The layers the frame renderer draws over the video: the cursor with its
// click effects, and the key captions. Both leave the painter as they found
// it.

#include <QStringList>

class QPainter;

namespace kivrel::record {
struct InputStore;
}

namespace kivrel::video {

struct CursorEffects;
struct KeyEffects;
struct FrameContext;
struct InputIndex;

// `index` may be null (or made for another store): the layer then walks the
// events itself.
void paintCursorLayer(QPainter& painter, const FrameContext& frame, const CursorEffects& cursor,
    const record::InputStore& input, double timeMs, const InputIndex* index);
// The key captions shown at `timeMs`, in their drawn order.
QStringList keyCaptionsAt(const record::InputStore& input, double timeMs, const InputIndex* index);
void paintKeyCaptions(QPainter& painter, const FrameContext& frame, const KeyEffects& keys,
    const record::InputStore& input, double timeMs, const InputIndex* index);

} // namespace kivrel::video
