#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace kivrel::qa {

// The descendant of `root` of type T named `name`: its direct children
// first, then deeper; null when none.
template <typename T> T* findDescendant(const QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (T* direct = root->findChild<T*>(name, Qt::FindDirectChildrenOnly))
        return direct;
    return root->findChild<T*>(name);
}

// The colour board opened in `root`, found by its object name "colorBoard"
// (other frames, a label or the OCR panel, may come first); null when none.
QWidget* findColorBoard(const QWidget* root);
// How many colour boards `root` holds.
int countColorBoards(const QWidget* root);

// The palette's order after its first colour was dropped 8 px right of the
// second chip's centre: the row turns that point into insertion slot 2 and
// the library's move into that slot puts the colour at index 1, so c0, c1,
// c2, c3 ... becomes c1, c0, c2, c3 .... Lists shorter than two stay.
QList<QString> paletteAfterFirstDroppedPastSecond(const QList<QString>& before);

// The last six characters of a colour text (all of it when shorter), in
// upper case: "#80FF0000" and "#ff0000" both give "FF0000".
QString rgbDigits(const QString& colour);

} // namespace kivrel::qa
