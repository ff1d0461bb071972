#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kivrel::test {

// The package the fixture package_build packed, and the tree it unpacked
// from it (outside the build tree, so nothing there can stand in for a
// missing file).
QString packageFile();
QString packageRoot();
// A path below the unpacked /usr ("bin/kivrel").
QString installedPath(const QString& relative);

// The long option names (without dashes) and short ones (one letter) that
// a --help text lists, in its order.
QStringList optionsOfHelp(const QByteArray& helpText);

} // namespace kivrel::test
