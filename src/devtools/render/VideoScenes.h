#pragma once

// The demo frames tool's scenes of the video editor: zoom segments, cursor
// presets, key captions, splitting and undoing, backgrounds and aspect
// ratios, each driven through the editor's own operations on the demo
// recording.

#include "config/SettingsConfig.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kivrel::ui {
class VideoEditWindow;
}

namespace kivrel::render {

struct DemoRecording;

// The editor on `recording` at 1280 x 800, shown, settled and dressed in the
// generated "aesthetic-fluid" background with its frame; null when the
// editor refuses the video. The caller closes the window.
std::unique_ptr<ui::VideoEditWindow> openDemoVideoEditor(
    const DemoRecording& recording, const SettingsConfig& config);

// Whether `scenes` runs any of "zoom", "cursor", "keys", "trim" and "look".
bool videoScenesChosen(const QStringList& scenes);

// The chosen scenes on a finished recording, each in its folder of `outDir`,
// its failed writes reported and added to *failedWrites. A scene whose
// editor refuses the recording leaves its folder with no frames.
void recordVideoScenes(const QString& outDir, const SettingsConfig& config, const QStringList& scenes,
    const DemoRecording& recording, int* failedWrites);

// When any is chosen: one demo recording for them all, the scenes, and the
// recording's folder removed after. A recording that cannot be made (its
// reason printed) writes none of the five folders.
void runVideoScenes(
    const QString& outDir, const SettingsConfig& config, const QStringList& scenes, int* failedWrites);

} // namespace kivrel::render
