#include "devtools/DevProbe.h"

namespace kivrel {

int runDevProbe(const QStringList& arguments)
{
    Q_UNUSED(arguments)
    // No developer tools are built into this version.
    return -1;
}

} // namespace kivrel
