#pragma once

#include "platform/ElementDetector.h"

#include <QList>
#include <QString>

#include <functional>

class QMenu;

namespace kivrel {

// One running application a guide can be limited to.
struct GuideScopeApp {
    qint64 pid = 0;
    QString name; // as the window reports it
};

// The applications of `windows` (front to back) in the order of their
// frontmost window: one per process, none without a process id, of process
// `ownPid` (Kivrel itself) or with a blank name, at most `limit`.
QList<GuideScopeApp> guideScopeApps(
    const QList<platform::WindowInfo>& windows, qint64 ownPid, int limit = 12);

// One guide on disk as the recent-guides menu lists it.
struct RecentGuide {
    QString path; // the guide's folder
    QString title; // empty: the folder's name stands in
    int stepCount = 0; // hidden steps included
};

// The guides under `root` as the recent-guides menu lists them: the newest
// `limit` guide folders, less those whose document does not load.
QList<RecentGuide> recentGuides(const QString& root, int limit = 10);

// What the guide menus' entries do. Without `enabled`, or with an empty
// member, the entries show disabled.
struct StepMenuActions {
    bool enabled = true;
    std::function<void()> recordScreen;
    std::function<void()> pickRegion;
    std::function<void(qint64 pid, const QString& name)> recordApp;
    std::function<void(const QString& path)> openGuide;
    // The application's icon, 32 px; a null image for none.
    std::function<QImage(qint64 pid)> appIcon;
};

// Refills the guide-scope submenu: the whole screen, a region, then the
// applications with windows on screen.
void fillGuideScopeMenu(QMenu* menu, const QList<GuideScopeApp>& apps, const StepMenuActions& actions);

// Refills the recent-guides submenu, "还没有操作指南" when there are none.
void fillRecentGuidesMenu(QMenu* menu, const QList<RecentGuide>& guides, const StepMenuActions& actions);

} // namespace kivrel
