#include "devtools/qa/QaSuites.h"

#include "devtools/selftests/Unavailable.h"

namespace kivrel {

int runQaVideo(AppController&, const QString& dir)
{
    return unavailable("qa-video", dir);
}

} // namespace kivrel
