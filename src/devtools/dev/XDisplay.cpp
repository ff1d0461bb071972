#include "devtools/dev/XDisplay.h"

#include <memory>

namespace kivrel::dev {

platform::x11::OwnConnection* display()
{
    static std::unique_ptr<platform::x11::OwnConnection> connection;
    if (!connection || !connection->isValid())
        connection = std::make_unique<platform::x11::OwnConnection>();
    return connection->isValid() && connection->root() != XCB_NONE ? connection.get() : nullptr;
}

} // namespace kivrel::dev
