#include "app/StepMenus.h"

#include "app/TrayMenu.h"
#include "steps/StepDocStore.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QSet>

namespace kivrel {

namespace {

// An action's text shows "&" as it stands.
QString escapedAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QAction* addEntry(QMenu* menu, const QString& text, std::function<void()> run, bool enabled)
{
    QAction* action = menu->addAction(escapedAmpersands(text));
    action->setEnabled(enabled && run);
    if (run)
        QObject::connect(action, &QAction::triggered, action, std::move(run));
    return action;
}

} // namespace

QList<GuideScopeApp> guideScopeApps(const QList<platform::WindowInfo>& windows, qint64 ownPid, int limit)
{
    QList<GuideScopeApp> apps;
    QSet<qint64> seen;
    for (const platform::WindowInfo& window : windows) {
        if (apps.size() >= limit)
            break;
        if (window.pid <= 0 || window.pid == ownPid || window.appName.trimmed().isEmpty()
            || seen.contains(window.pid))
            continue;
        seen.insert(window.pid);
        apps.append({ window.pid, window.appName });
    }
    return apps;
}

void fillGuideScopeMenu(QMenu* menu, const QList<GuideScopeApp>& apps, const StepMenuActions& actions)
{
    if (!menu)
        return;
    menu->clear(); // deletes the entries of the last filling
    addEntry(menu, QObject::tr("整个屏幕"), actions.recordScreen, actions.enabled);
    addEntry(menu, QObject::tr("选择区域…"), actions.pickRegion, actions.enabled);
    if (apps.isEmpty())
        return;
    menu->addSeparator();
    menu->addAction(QObject::tr("只记录某个应用："))->setEnabled(false);
    for (const GuideScopeApp& app : apps) {
        std::function<void()> run;
        if (actions.recordApp)
            run = [record = actions.recordApp, app] { record(app.pid, app.name); };
        // Another program chose the name: it is cleaned for the row.
        QAction* action = addEntry(menu, menuRowText(app.name), std::move(run), actions.enabled);
        const QImage icon = actions.appIcon ? actions.appIcon(app.pid) : QImage();
        if (!icon.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(icon)));
    }
}

QList<RecentGuide> recentGuides(const QString& root, int limit)
{
    QList<RecentGuide> guides;
    for (const QString& path : steps::StepDocStore::recentDocs(root, limit)) {
        steps::StepDocument document;
        if (!steps::StepDocStore::load(path, &document, nullptr))
            continue;
        guides.append({ path, document.title, int(document.steps.size()) });
    }
    return guides;
}

void fillRecentGuidesMenu(QMenu* menu, const QList<RecentGuide>& guides, const StepMenuActions& actions)
{
    if (!menu)
        return;
    menu->clear(); // deletes the entries of the last filling
    if (guides.isEmpty()) {
        menu->addAction(QObject::tr("还没有操作指南"))->setEnabled(false);
        return;
    }
    for (const RecentGuide& guide : guides) {
        const QString title = guide.title.isEmpty() ? QFileInfo(guide.path).fileName() : guide.title;
        std::function<void()> run;
        if (actions.openGuide)
            run = [open = actions.openGuide, path = guide.path] { open(path); };
        addEntry(menu, QObject::tr("%1（%2 步）").arg(menuRowText(title), QString::number(guide.stepCount)),
            std::move(run), actions.enabled);
    }
}

} // namespace kivrel
