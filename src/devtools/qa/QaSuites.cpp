#include "devtools/qa/QaSuites.h"

#include "devtools/selftests/Unavailable.h"

namespace kivrel {

int runQaVideo(AppController&, const QString& dir)
{
    return unavailable("qa-video", dir);
}

int runQaAttrTyping(AppController&, const QString& dir)
{
    return unavailable("qa-attr-typing", dir);
}

} // namespace kivrel
