#pragma once

// The annotation scenes: one tool each, drawn on the real capture overlay
// over a preselected selection.

#include "config/SettingsConfig.h"

#include <QList>
#include <QPointF>

#include <functional>

class QWidget;

namespace kivrel::render {

class Clip;
class OverlaySession;

// What one scene does between the runner's opening and closing still.
using DemoScript = std::function<void(OverlaySession&, Clip&)>;

// Opens the clip `name`, the overlay with its selection, records a 600 ms
// still, the script and a 1200 ms still, closes the overlay and prints
// "<name> frames=<count>". The clip's failed writes are added to
// *failedWrites.
void runDemoScript(const QString& outDir, const SettingsConfig& config, const char* name,
    const DemoScript& script, int* failedWrites);

// A recorded left-button stroke through `points`: pressed at the first, a
// 40 ms frame after each further one and a 300 ms frame after the release.
void recordStroke(QWidget* widget, Clip& clip, const QList<QPointF>& points);

DemoScript demoShapes(const QString& outDir, const SettingsConfig& config);
DemoScript demoArrows(const QString& outDir, const SettingsConfig& config);
DemoScript demoPen(const QString& outDir, const SettingsConfig& config);
DemoScript demoText(const QString& outDir, const SettingsConfig& config);
DemoScript demoNumbers(const QString& outDir, const SettingsConfig& config);
DemoScript demoMosaic(const QString& outDir, const SettingsConfig& config);
DemoScript demoSpotlight(const QString& outDir, const SettingsConfig& config);
DemoScript demoMagnifier(const QString& outDir, const SettingsConfig& config);
DemoScript demoSmartErase(const QString& outDir, const SettingsConfig& config);
DemoScript demoEraser(const QString& outDir, const SettingsConfig& config);
DemoScript demoWatermark(const QString& outDir, const SettingsConfig& config);

// Where arrows start near the top of the preselected selection: low enough
// that the press lands inside it, below the band where a press with a tool
// drags the selection's top edge instead of drawing.
inline constexpr double kArrowStartAppY = 76;

// "FAILED <clip> <count>" when some of the clip's writes failed; adds them
// to *failedWrites.
void reportClipFailures(Clip& clip, int* failedWrites);

} // namespace kivrel::render
