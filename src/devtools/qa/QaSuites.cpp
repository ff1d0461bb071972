#include "devtools/qa/QaSuites.h"

#include "devtools/selftests/Unavailable.h"

namespace kivrel {

int runQaPins(AppController&, const QString& dir)
{
    return unavailable("qa-pins", dir);
}

int runQaAttrTyping(AppController&, const QString& dir)
{
    return unavailable("qa-attr-typing", dir);
}

} // namespace kivrel
