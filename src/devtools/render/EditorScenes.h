#pragma once

// The demo frames tool's scenes of the image editor (its backgrounds, crop
// ratios and stitching) and of the record panel and recording bar.

#include "config/SettingsConfig.h"

#include <QString>

namespace kivrel::render {

// Each writes the clip of its name into `outDir` and adds the clip's failed
// writes to *failedWrites; nothing else is printed.
void sceneBackground(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneCrop(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneStitch(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneRecord(const QString& outDir, const SettingsConfig& config, int* failedWrites);

} // namespace kivrel::render
