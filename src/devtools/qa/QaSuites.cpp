#include "devtools/qa/QaSuites.h"

#include "devtools/selftests/Unavailable.h"

namespace kivrel {

int runQaFlows(AppController&, const QString& dir)
{
    return unavailable("qa-flows", dir);
}

int runQaPins(AppController&, const QString& dir)
{
    return unavailable("qa-pins", dir);
}

int runQaVideo(AppController&, const QString& dir)
{
    return unavailable("qa-video", dir);
}

int runQaTray(AppController&, const QString& dir)
{
    return unavailable("qa-tray", dir);
}

int runQaHotkeys(AppController&, const QString& dir)
{
    return unavailable("qa-hotkeys", dir);
}

int runQaAttrTyping(AppController&, const QString& dir)
{
    return unavailable("qa-attr-typing", dir);
}

} // namespace kivrel
