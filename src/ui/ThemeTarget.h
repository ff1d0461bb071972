#pragma once

#include "ui/Theme.h"

namespace kivrel::ui {

// A top-level window (or card, or overlay) that takes a new theme while it
// exists: its owner hands it the value when the theme changes, and the
// window repaints itself and its widgets in it at once. Windows made later
// are built in the theme of their time and need no call.
class ThemeTarget {
public:
    virtual ~ThemeTarget() = default;
    virtual void setTheme(const Theme& theme) = 0;

protected:
    ThemeTarget() = default;
    ThemeTarget(const ThemeTarget&) = default;
    ThemeTarget& operator=(const ThemeTarget&) = default;
};

} // namespace kivrel::ui
