#include "devtools/render/DemoRecording.h"

#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/DemoVideo.h"
#include "devtools/render/RenderFrame.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <array>

namespace kivrel::render {
namespace {

struct Keyframe {
    double timeMs;
    double x;
    double y;
};

// The pointer's path over the page: up to the first card, across the three
// and down again.
constexpr std::array<Keyframe, 9> kCursorKeyframes { {
    { 0, 260, 520 },
    { 1200, 330, 300 },
    { 2000, 380, 150 },
    { 3000, 400, 160 },
    { 4300, 640, 160 },
    { 5000, 680, 150 },
    { 6000, 870, 170 },
    { 7000, 900, 330 },
    { 8000, 700, 540 },
} };

constexpr std::array<double, 3> kClickTimesMs { 2000, 4300, 6000 };
constexpr double kClickHoldMs = 90;
constexpr int kMoves = 80;
constexpr double kMoveStepMs = 100;

// The eased point of the path at `timeMs`, in page units.
QPointF pathPoint(double timeMs)
{
    std::size_t b = 1;
    while (b + 1 < kCursorKeyframes.size() && timeMs > kCursorKeyframes[b].timeMs)
        ++b;
    const Keyframe& from = kCursorKeyframes[b - 1];
    const Keyframe& to = kCursorKeyframes[b];
    const double span = to.timeMs - from.timeMs;
    const double u = std::clamp((timeMs - from.timeMs) / (span > 0 ? span : 1), 0.0, 1.0);
    const double s = easeStep(u);
    return { from.x + s * (to.x - from.x), from.y + s * (to.y - from.y) };
}

record::InputEvent mouseEvent(double timeMs, const char* code, const QPointF& at, int button)
{
    record::InputEvent event;
    event.time = timeMs;
    event.code = QString::fromLatin1(code);
    event.x = at.x();
    event.y = at.y();
    event.button = button;
    return event;
}

record::InputStore demoRecordingInput()
{
    record::InputStore input;
    input.valid = true;
    input.rw = kDemoRecordingSize.width();
    input.rh = kDemoRecordingSize.height();
    for (int k = 0; k < kMoves; ++k) {
        const QPointF page = pathPoint(k * kMoveStepMs);
        input.mouse.append(mouseEvent(k * kMoveStepMs, "m", demoRecordingPoint(page.x(), page.y()), 0));
    }
    for (std::size_t j = 0; j < kClickTimesMs.size(); ++j) {
        const QPointF at = demoRecordingPoint(300 + 290 * double(j), 160);
        input.mouse.append(mouseEvent(kClickTimesMs[j], "cd", at, 1));
        input.mouse.append(mouseEvent(kClickTimesMs[j] + kClickHoldMs, "cu", at, 1));
    }
    // Stable, so that a move keeps its place before a click at its time.
    std::stable_sort(input.mouse.begin(), input.mouse.end(),
        [](const record::InputEvent& a, const record::InputEvent& b) { return a.time < b.time; });
    const char* const keyNames[] = { "\u2318", "\u21E7", "4" };
    for (int j = 0; j < 3; ++j) {
        record::InputEvent key;
        key.time = 6900 + 250 * j;
        key.code = QStringLiteral("kd");
        key.keyCode = 8 + j;
        key.keyName = QString::fromUtf8(keyNames[j]);
        input.keys.append(key);
    }
    return input;
}

} // namespace

int demoRecordingCard(int index)
{
    // Whole frames of 30 per second: 2.0, 4.4 and 6.2 s are frames 60, 132
    // and 186.
    if (index < 60)
        return -1;
    if (index < 132)
        return 0;
    return index < 186 ? 1 : 2;
}

QPointF demoRecordingPoint(double pageX, double pageY)
{
    return { pageX * kDemoRecordingSize.width() / kDemoAppCanvas.width(),
        pageY * kDemoRecordingSize.height() / kDemoAppCanvas.height() };
}

void recordDemoVideo(DemoRecording& recording)
{
    // Qt names no temporary location when TMPDIR is not a folder, and a
    // folder made from that would land at the filesystem root.
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty()) {
        demoOut() << "video writer: the temporary folder " << qEnvironmentVariable("TMPDIR")
                  << " does not exist\n";
        return;
    }
    recording.dir = std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/kivrel-demo-XXXXXX"));
    if (!recording.dir->isValid()) {
        demoOut() << "video writer: no folder can be made in " << temporary << " ("
                  << recording.dir->errorString() << ")\n";
        return;
    }
    recording.videoPath = recording.dir->filePath(QStringLiteral("demo.mp4"));
    const DemoVideoResult written = writeDemoVideo(recording.videoPath, kDemoRecordingSize,
        kDemoRecordingFrames, kDemoRecordingFps, [](QImage& frame, int index) {
            const QImage page = paintDemoApp(
                kDemoRecordingSize, 0, demoRecordingCard(index), demoTr(QStringLiteral("Overview")));
            QPainter(&frame).drawImage(0, 0, page);
        });
    if (written.stage == DemoVideoResult::Stage::NotOpened) {
        demoOut() << "video writer: " << written.error << '\n';
        return;
    }
    if (!written.ok())
        return;
    recording.input = demoRecordingInput();
    recording.ready = true;
}

} // namespace kivrel::render
