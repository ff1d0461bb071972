#pragma once

#include "config/SettingsConfig.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace kivrel {

// "--render-welcome-art <out-dir> [--only a,b,c]": the welcome window's nine
// 1400 x 1500 card pictures as JPEG (quality 90), from "guide_capture.jpg" to
// "vip_trim.jpg", each reported as "wrote <path>" or "FAILED <path>"; a card
// that could not be made is counted without a line. 0 when every chosen card
// was written, 1 when one was not, 2 on a usage error.
int renderWelcomeArt(const QStringList& arguments);

namespace render {

// The history card's pair: the overlay with an earlier capture's selection
// and annotations (`previous`) or the current one, under the pill naming the
// "," and "." keys with the one in use lit.
QImage shootHistoryStill(const SettingsConfig& config, bool previous);

// Writes `card` as "<outDir>/<name>.jpg" (the folder made first), then
// "wrote <path>" or "FAILED <path>" (counted in `failures`); a null card is
// only counted.
void saveWelcomeJpg(const QString& outDir, const QImage& card, const char* name, int& failures);

} // namespace render
} // namespace kivrel
