#pragma once

// The demo frames tool's scenes of text recognition in the capture overlay
// and of a pinned image being zoomed and faded.

#include "config/SettingsConfig.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace kivrel::render {

struct DesktopLayout;

// The part of the painted application a pin shows: its pixels cut from
// `desktop` (at `ratio`), where that part lies on the desktop and its size.
struct PinSource {
    QImage image;
    QPointF origin;
    QSizeF size;
};
PinSource demoPinSource(const QImage& desktop, const DesktopLayout& layout, double ratio);

// "ocr": the overlay recognises the text of a selection; prints
// "ocr shown=1" when the result reached the screen, "ocr shown=0" otherwise.
void sceneOcr(const QString& outDir, const SettingsConfig& config, int* failedWrites);
// "pin": a real pin window, pinched in and out and faded, composed over the
// painted desktop from its own grabs. Prints nothing on success.
void scenePin(const QString& outDir, const SettingsConfig& config, int* failedWrites);

} // namespace kivrel::render
