#include "ui/IconResources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKivrelIconResources()
{
    Q_INIT_RESOURCE(kivrel_icons);
}

namespace kivrel::ui {

void ensureIconResources()
{
    static std::once_flag once;
    std::call_once(once, initKivrelIconResources);
}

} // namespace kivrel::ui
