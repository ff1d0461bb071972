#pragma once

#include <QStringList>

namespace kivrel {

// "--render-demo-frames <out-dir> [dark] [--lang en] [--only a,b,c]": one
// frame-sequence folder per demo scene. 0 when every frame was written, 1
// when some were not, 2 on a usage error.
int renderDemoFrames(const QStringList& arguments);

} // namespace kivrel
