#pragma once

// The demo recordings the previews, the video suite and the benchmarks
// write: a painter fills each frame and the platform's video writer encodes
// them, so every tool gets a real file the editors and readers accept.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace kivrel::render {

// Paints frame `index` into `frame` (RGB32 of the video's size, cleared to
// black before each call).
using DemoFramePainter = std::function<void(QImage& frame, int index)>;

struct DemoVideoResult {
    enum class Stage {
        Written, // the whole file is there
        NotOpened, // no writer, or the writer refused the path or size
        NotWritten, // a frame or the closing of the file failed
    };
    Stage stage = Stage::NotOpened;
    QString error; // the writer's reason, when it gave one

    bool ok() const { return stage == Stage::Written; }
};

// Writes `frames` frames of `size` at `fps` frames per second to `path`
// (an H.264 MP4; frame i at i / fps seconds). Whatever stood at `path` stays
// until the file is complete. A folder that does not exist, an empty size,
// no frames or a rate of 0 or less is refused as NotOpened with the cause.
DemoVideoResult writeDemoVideo(
    const QString& path, const QSize& size, int frames, double fps, const DemoFramePainter& paint);

// The editor preview's recording, 960 x 600: a title bar, three cards whose
// hues turn one degree a frame and five text bars whose widths change every
// 12 frames, so no two neighbouring frames are alike.
inline constexpr QSize kEditorDemoVideoSize(960, 600);
void paintEditorDemoFrame(QImage& frame, int index);

// The video suite's recording, 640 x 400: a colour whose hue runs two
// degrees a frame and "frame <i>  t=<seconds>s" in black.
inline constexpr QSize kSuiteDemoVideoSize(640, 400);
void paintSuiteDemoFrame(QImage& frame, int index);

// The history demo's frame, 640 x 400: a blue-grey ground, a dark top bar,
// a white card and a brand-blue dot that crosses the card as `index` runs
// from 0 to `count` (its left edge at 40 + 500 * index / count).
inline constexpr QSize kHistoryDemoFrameSize(640, 400);
void paintDemoVideoFrame(QImage& frame, int index, int count);

} // namespace kivrel::render
