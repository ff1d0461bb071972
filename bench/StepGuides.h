#pragma once

#include "steps/StepDocument.h"

namespace kivrel::bench {

// A long recording as the editor leaves it: 300 click steps of LibreOffice
// Calc, each with its click marker, a rectangle and a 30-snapshot
// annotation history (doc.json of about 3 MB). Every step names its own
// "step-NNN.png"; no picture is written.
steps::StepDocument longGuide();

} // namespace kivrel::bench
