#pragma once

// The demo frames tool's step-guide scenes: the recording bar counting clicks
// over the painted desktop, and the step-guide editor driven on a demo guide
// of its own in each of the other scenes.

#include "config/SettingsConfig.h"

#include <QString>

namespace kivrel::render {

// Writes the four-step demo guide "Turn on email alerts" into a new folder
// below `root` (made when missing) through the guide store. The folder;
// empty, with nothing written anywhere, when `root` is empty or no folder
// can be made below it.
QString buildDemoGuide(const QString& root);

// Each writes the clip of its name into `outDir` and adds the clip's failed
// writes to *failedWrites. The editor's scenes each work on a demo guide of
// their own in a temporary folder; a guide the editor cannot open prints
// "steps open failed: <why>" and writes no folder for that scene.
void sceneStepBar(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneTitles(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneReorder(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneHide(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneAnnotate(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneSubsteps(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneBlurAll(const QString& outDir, const SettingsConfig& config, int* failedWrites);

} // namespace kivrel::render
