#include "devtools/qa/AttrTypingSupport.h"

namespace kivrel::qa {

namespace {

const QString kBoardName = QStringLiteral("colorBoard");

} // namespace

QWidget* findColorBoard(const QWidget* root)
{
    return findDescendant<QWidget>(root, kBoardName);
}

int countColorBoards(const QWidget* root)
{
    return root ? int(root->findChildren<QWidget*>(kBoardName).size()) : 0;
}

QList<QString> paletteAfterFirstDroppedPastSecond(const QList<QString>& before)
{
    QList<QString> after = before;
    if (after.size() >= 2)
        after.move(0, 1);
    return after;
}

QString rgbDigits(const QString& colour)
{
    return colour.right(6).toUpper();
}

} // namespace kivrel::qa
