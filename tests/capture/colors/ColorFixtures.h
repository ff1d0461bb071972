#pragma once

#include <QList>
#include <QString>

namespace kivrel::test {

// `count` different valid colours "#RRGGNN" (NN counting up from 00).
inline QList<QString> distinctColours(int count, const QString& prefix = QStringLiteral("#3060"))
{
    QList<QString> colours;
    for (int i = 0; i < count; ++i)
        colours.append((prefix + QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0'))).toUpper());
    return colours;
}

} // namespace kivrel::test
