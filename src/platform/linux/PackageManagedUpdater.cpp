#include "platform/Updater.h"
#include "platform/linux/Backends.h"

namespace kivrel::platform {
namespace {

// Debian updates Kivrel through its package manager, so the application has
// no updater of its own: nothing to check, nothing to switch.
class PackageManagedUpdater final : public IUpdater {
public:
    bool isAvailable() override { return false; }
    void checkForUpdates() override { }
    bool automaticallyChecks() override { return false; }
    void setAutomaticallyChecks(bool on) override { Q_UNUSED(on); }
};

} // namespace

std::unique_ptr<IUpdater> backends::makeUpdater()
{
    return std::make_unique<PackageManagedUpdater>();
}

} // namespace kivrel::platform
