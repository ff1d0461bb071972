#pragma once

// The demo frames tool's scenes of the image editor (its backgrounds, crop
// ratios and stitching) and of the record panel and recording bar.

#include "config/SettingsConfig.h"
#include "record/RecordTypes.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class QWidget;

namespace kivrel::ui {
class EditWindow;
class RecordPanel;
struct Theme;
} // namespace kivrel::ui

namespace kivrel::render {

// The image editor at 1180 x 760 on `picture`, shown and settled for 300 ms.
std::unique_ptr<ui::EditWindow> openDemoEditor(const SettingsConfig& config, const QImage& picture);
// The application's "Overview" page, as wide as its canvas and `height` high.
QImage overviewPicture(int height);

// The desktop veiled outside `region` (framed in blue) with `widget`'s grab
// centred on `centre`; the desktop alone under the veil for no widget.
QImage composeOverRegion(const QImage& desktop, const QRectF& region, const QPointF& centre, QWidget* widget);
// The record panel as the demos show it: the region's size, camera and
// microphone present, system audio, click effect and key captions on. Its
// preferences.
record::RecordPrefs dressDemoRecordPanel(ui::RecordPanel& panel, const ui::Theme& theme);

// Each writes the clip of its name into `outDir` and adds the clip's failed
// writes to *failedWrites; nothing else is printed.
void sceneBackground(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneCrop(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneStitch(const QString& outDir, const SettingsConfig& config, int* failedWrites);
void sceneRecord(const QString& outDir, const SettingsConfig& config, int* failedWrites);

} // namespace kivrel::render
