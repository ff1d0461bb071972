#pragma once

// The demo frames tool's scenes of text recognition in the capture overlay
// and of a pinned image being zoomed and faded.

#include "config/SettingsConfig.h"
#include "devtools/render/DemoDesktop.h"

#include <QImage>
#include <QRectF>
#include <QString>

namespace kivrel::render {

// What the demos pin, in desktop coordinates: the application's statistics
// cards and revenue chart.
QRectF demoPinSource(const DesktopLayout& layout);
// The part of the painted desktop under `area` (desktop coordinates) at the
// desktop's pixel ratio.
QImage desktopPiece(const QImage& desktop, const QRectF& area);

// "ocr": the overlay recognises the text of a selection; prints
// "ocr shown=1" when the result reached the screen, "ocr shown=0" otherwise.
void sceneOcr(const QString& outDir, const SettingsConfig& config, int* failedWrites);
// "pin": a real pin window, pinched in and out and faded, composed over the
// painted desktop from its own grabs. Prints nothing on success.
void scenePin(const QString& outDir, const SettingsConfig& config, int* failedWrites);

} // namespace kivrel::render
