#pragma once

namespace kivrel::ui {

// Whether the application has begun to end (its Quit, a quit signal, an
// update's restart). A window that only hides when the user closes it
// closes for good then: nothing may hold the end up.
bool applicationEnding();
void setApplicationEnding(bool ending);

} // namespace kivrel::ui
