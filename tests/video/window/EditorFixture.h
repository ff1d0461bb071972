#pragma once
// The recording the editor tests open: 12.3 s of 1080p at 30 fps (H.264, a
// key frame every 60 frames), each frame showing its own number as bars, a
// 440 Hz system-sound track and a 1 kHz microphone track, with recorded
// clicks and keys. Made once per build folder and shared by the test
// processes.
#include "record/InputStore.h"

#include <QString>

namespace kivrel::test {

struct EditorFixture {
    QString video; // the .mp4
    QString package; // the same recording as a .kivrel package
    record::InputStore input;
};

constexpr double kFixtureFps = 30;
constexpr int kFixtureFrames = 369;
constexpr double kSystemTone = 440;
constexpr double kMicTone = 1000;

// False with the reason in *error when the files cannot be made.
bool editorFixture(EditorFixture* fixture, QString* error);

} // namespace kivrel::test
