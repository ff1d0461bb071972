#pragma once

#include <QImage>
#include <QSize>

class QObject;

namespace kivrel::edit {

struct BackgroundSettings;

// The size a generated background of width x height is drawn at: at most
// `maxSide` on the longer side (never enlarged), each side at least 8.
QSize backgroundOutputSize(int width, int height, int maxSide);

// The generated background of `settings` as a premultiplied ARGB32 image:
// drawn on the GPU when it can be, else by the CPU approximation (always when
// KIVREL_NO_GPU_BG is set). Callable from any thread; never fails.
QImage generateBackground(const BackgroundSettings& settings, int width, int height, int maxSide);

// Gets the GPU generator ready off the calling thread (the GL context and
// every style's code), so that a style's first render does not wait for
// them; for editors to call when they open. Nothing when KIVREL_NO_GPU_BG is
// set. Application thread only.
void prepareBackgrounds();
// prepareBackgrounds the first time the pointer comes over `control` (the
// way to the styles) or the focus comes to it: the preparation keeps the
// processor busy for seconds on a software rasteriser, and a step of it in
// progress when the application ends holds the end up, so it does not run
// for an editor whose user never goes near the styles.
void prepareBackgroundsOnApproach(QObject* control);

// The CPU approximation alone, at exactly `size` (at least 8 x 8). Rows are
// split over `threads` threads (0: as many as the machine has); the bytes do
// not depend on it.
QImage generateBackgroundCpu(const BackgroundSettings& settings, QSize size, int threads = 0);

} // namespace kivrel::edit
