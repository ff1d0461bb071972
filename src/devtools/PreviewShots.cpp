#include "devtools/PreviewShots.h"

#include "devtools/ArtTools.h"
#include "devtools/dev/Report.h"
#include "ui/MenuPanel.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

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

namespace {

// The open menus of `window`: its children and the menus over it that are
// windows of their own. MenuPanel has no meta-object of its own:
// findChildren<MenuPanel*> would hand back every widget.
QList<ui::MenuPanel*> openMenus(QWidget* window)
{
    QList<ui::MenuPanel*> menus;
    for (QWidget* widget : window->findChildren<QWidget*>() + QApplication::topLevelWidgets()) {
        auto* panel = dynamic_cast<ui::MenuPanel*>(widget);
        if (panel && panel->isVisible() && !menus.contains(panel))
            menus.append(panel);
    }
    return menus;
}

} // namespace

bool saveShotWithMenus(QWidget* window, const QString& folder, const QString& name, int settleMs)
{
    dev::pump(settleMs);
    QPixmap shot = window->grab();
    {
        QPainter painter(&shot);
        for (ui::MenuPanel* panel : openMenus(window)) {
            if (panel->isWindow())
                painter.drawPixmap(window->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->grab());
        }
    }
    return saveReported(QDir(folder).filePath(name), shot.toImage());
}

void dismissMenus(QWidget* window)
{
    for (ui::MenuPanel* panel : openMenus(window))
        panel->dismiss();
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
