#pragma once

#include <QImage>

namespace kivrel::devtools {

// A contact sheet of every icon the UI draws (tools, attribute icons, the
// gear, arrow styles, glyphs, editor glyphs, the application and upload tray
// icons), each in dark ink on a light tile and light ink on a dark tile,
// with its name. Drawn at `ratio` device pixels per logical pixel.
QImage renderIconSheet(double ratio = 2.0);

} // namespace kivrel::devtools
