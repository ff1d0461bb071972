#include "ui/AppEnding.h"

#include <atomic>

namespace kivrel::ui {

namespace {

std::atomic<bool> g_ending { false };

} // namespace

bool applicationEnding()
{
    return g_ending.load(std::memory_order_relaxed);
}

void setApplicationEnding(bool ending)
{
    g_ending.store(ending, std::memory_order_relaxed);
}

} // namespace kivrel::ui
