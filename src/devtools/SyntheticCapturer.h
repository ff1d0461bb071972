#pragma once

#include "platform/ScreenCapturer.h"

#include <memory>

namespace kivrel {

// A screen capturer that needs no screen access: every capture answers with
// one generated picture per screen, labelled with the screen's name, size and
// device pixel ratio.
std::unique_ptr<platform::IScreenCapturer> makeSyntheticCapturer();

} // namespace kivrel
