#pragma once

#include "ui/Theme.h"

#include <QList>
#include <QWidget>

namespace kivrel::ui {

// Every descendant widget of type T. The widget kit declares no meta-object
// of its own, so qobject_cast cannot tell its types apart.
template <class T> QList<T*> descendantsOf(const QWidget* root)
{
    QList<T*> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (auto* typed = dynamic_cast<T*>(widget))
            found.append(typed);
    }
    return found;
}

// Hands `theme` to every descendant of type T (a kit widget with a public
// `theme`) and repaints it.
template <class T> void giveTheme(const QWidget* root, const Theme& theme)
{
    for (T* widget : descendantsOf<T>(root)) {
        widget->theme = theme;
        widget->update();
    }
}

} // namespace kivrel::ui
