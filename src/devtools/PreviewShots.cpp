#include "devtools/PreviewShots.h"

#include "devtools/ArtTools.h"
#include "devtools/dev/Report.h"

#include <QDir>
#include <QToolButton>
#include <QWidget>

namespace kivrel::devtools {

bool wantsDark(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("dark"));
}

QString languageOf(const QStringList& arguments)
{
    return valueAfter(arguments, QStringLiteral("--lang"));
}

bool saveShot(QWidget* widget, const QString& folder, const QString& name, int settleMs)
{
    dev::pump(settleMs);
    return saveReported(QDir(folder).filePath(name), widget->grab().toImage());
}

bool clickToolButton(QWidget* root, const QString& name)
{
    auto* button = root->findChild<QToolButton*>(name);
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace kivrel::devtools
