#include "app/FileLog.h"

namespace kivrel {

QString installFileLogging()
{
    return {};
}

} // namespace kivrel
