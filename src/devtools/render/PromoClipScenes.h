#pragma once

// The promotional clips that show single windows, and the scrolling capture
// composed from the overlay's own stitching.

#include "config/SettingsConfig.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace kivrel::render {

class Clip;

// Each runs its script into `clip` and prints its report line.
void clipLongCapture(Clip& clip, const SettingsConfig& config);
void clipPin(Clip& clip, const SettingsConfig& config);
void clipUpload(Clip& clip, const SettingsConfig& config);
void clipShareSettings(Clip& clip, const SettingsConfig& config);

// The demo share link on the product's site: "https://<host>/<code>";
// without its scheme for the upload card.
QString demoShareLink(bool withScheme);
// The last line edit below `dialog` that takes a password: a placeholder
// that says so, or an echo mode that hides what is typed. Null for none.
QLineEdit* sharePasswordField(QWidget& dialog);

} // namespace kivrel::render
