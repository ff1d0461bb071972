#pragma once

class QWidget;

namespace kivrel::ui {

// Qt hands a flushed frame to the X server in memory both share, and its
// next paint over those pixels first asks the server for a reply, so as not
// to draw over what the server may still be copying. On a busy machine that
// round trip waits for the server to get a processor, in front of the next
// paint. Called a moment after a paint of `widget`, while the event loop is
// idle, the question finds the copy done and the next paint starts at once.
// Nothing is drawn: an opaque window's backing store is only waited for,
// and a translucent one (which Qt would clear) is left alone.
void settleWindowPixels(QWidget* widget);

// How long after a paint the window's pixels are settled: time enough for
// the server to copy a frame on a busy machine, well short of the next key
// or click.
constexpr int kSettleAfterPaintMs = 8;

} // namespace kivrel::ui
