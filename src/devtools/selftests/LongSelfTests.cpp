#include "devtools/selftests/SelfTests.h"

#include "devtools/selftests/Unavailable.h"

namespace kivrel {

int runLongSelfTest(AppController&, const QString& dir)
{
    return unavailable("long-selftest", dir);
}
int runLongOwnProbe(AppController&, const QString& dir)
{
    return unavailable("long-own-probe", dir);
}
int runLongHistoryProbe(AppController&, const QString& dir)
{
    return unavailable("long-history-probe", dir);
}

} // namespace kivrel
