// The tray menu of the running application: every entry has a text, the
// entries that open windows open one, "截图" opens one set of overlays
// however often it is triggered, and the pin entries work. Entries are
// triggered as the menu would trigger them; Escape is a real key press.

#include "app/AppController.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/qa/MenuSearch.h"
#include "devtools/qa/QaSuites.h"
#include "devtools/selftests/ProbeSupport.h"
#include "pin/PinManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSet>
#include <QSystemTrayIcon>

namespace kivrel {
namespace qa {

QAction* findAction(const QMenu* menu, const QString& label)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text().contains(label, Qt::CaseSensitive))
            return action;
    }
    return nullptr;
}

} // namespace qa

namespace {

struct WindowEntry {
    const char* label;
    bool opensWindow;
};

constexpr WindowEntry kWindowEntries[] = {
    { "截图历史", true },
    { "图片编辑", true },
    { "设置", true },
    { "使用指南", true },
};

QSet<QWidget*> visibleTopLevels()
{
    QSet<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown.insert(widget);
    }
    return shown;
}

} // namespace

int runQaTray(AppController& controller, const QString& dir)
{
    QDir().mkpath(dir);
    CheckReporter report;
    QTextStream& out = stdoutStream();
    QMenu* menu = controller.trayMenu();
    // The menu is built without a tray too (a menu window shows it then);
    // the suite is about the tray's own menu.
    const bool tray = QSystemTrayIcon::isSystemTrayAvailable();
    if (!report.check(QStringLiteral("有托盘菜单"), menu && tray,
            menu ? (tray ? QString() : QStringLiteral("桌面上没有系统托盘")) : QStringLiteral("没有菜单")))
        return 1;
    Q_EMIT menu->aboutToShow();
    QStringList labels;
    for (const QAction* action : menu->actions())
        labels << (action->isSeparator() ? QStringLiteral("—") : action->text());
    out << "菜单项：" << labels.join(QStringLiteral(" | ")) << '\n';
    out.flush();
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            report.check(
                QStringLiteral("菜单项有文案：") + action->text(), !action->text().trimmed().isEmpty());
    }

    const auto overlaysOpen = [&controller] { return !controller.overlays().isEmpty(); };
    const auto noOverlays = [&controller] { return controller.overlays().isEmpty(); };
    for (const WindowEntry& entry : kWindowEntries) {
        const QString label = QString::fromUtf8(entry.label);
        QAction* action = qa::findAction(menu, label);
        if (!report.check(QStringLiteral("找到菜单项：") + label, action != nullptr))
            continue;
        const QSet<QWidget*> before = visibleTopLevels();
        action->activate(QAction::Trigger);
        dev::pump(900);
        const QSet<QWidget*> after = visibleTopLevels();
        report.check(QStringLiteral("触发「%1」后出现窗口").arg(label),
            (after.size() > before.size()) == entry.opensWindow);
        for (QWidget* widget : after) {
            if (!before.contains(widget))
                widget->close();
        }
        dev::pump(300);
    }

    QAction* first = menu->actions().value(0);
    report.check(QStringLiteral("第一项是截图"), first && first->text() == QStringLiteral("截图"),
        first ? first->text() : QString());
    if (first) {
        first->activate(QAction::Trigger);
        report.check(QStringLiteral("托盘「截图」出现覆盖层"), dev::waitFor(overlaysOpen, 6000));
        dev::pump(400);
        probes::tapKey(probes::kKeyEscape, false);
        report.check(QStringLiteral("Esc 关闭覆盖层"), dev::waitFor(noOverlays, 3000));
    }

    if (QAction* pin = qa::findAction(menu, QStringLiteral("贴图剪贴板"))) {
        const auto pins = [&controller] { return controller.pins() ? controller.pins()->count() : 0; };
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        pin->activate(QAction::Trigger);
        dev::pump(300);
        report.check(QStringLiteral("剪贴板为空时「贴图剪贴板」不崩也不贴"), pins() == 0);
        QImage red(120, 80, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(red, QClipboard::Clipboard);
        dev::pump(200);
        pin->activate(QAction::Trigger);
        dev::pump(500);
        report.check(QStringLiteral("剪贴板有图时贴出一个"), pins() == 1, QString::number(pins()));
        if (QAction* closeAll = qa::findAction(menu, QStringLiteral("关闭所有贴图"))) {
            closeAll->activate(QAction::Trigger);
            dev::pump(300);
            report.check(QStringLiteral("「关闭所有贴图」"), pins() == 0);
        }
        if (QAction* clickThrough = qa::findAction(menu, QStringLiteral("取消贴图点击穿透"))) {
            clickThrough->activate(QAction::Trigger);
            dev::pump(200);
            report.check(QStringLiteral("「取消贴图点击穿透」不崩"), true);
        }
    }

    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            Q_EMIT sub->aboutToShow();
            dev::pump(200);
            report.check(QStringLiteral("子菜单可展开：") + action->text(), true,
                QStringLiteral("%1 项").arg(sub->actions().size()));
        }
    }

    if (QAction* capture = menu->actions().value(0)) {
        for (int i = 0; i < 10; ++i) {
            capture->activate(QAction::Trigger);
            dev::pump(60);
        }
        dev::pump(800);
        const int open = controller.overlays().size();
        report.check(QStringLiteral("连点 10 次「截图」只有一组覆盖层"), open < 3, QString::number(open));
        probes::tapKey(probes::kKeyEscape, false);
        report.check(QStringLiteral("一次 Esc 就关干净"), dev::waitFor(noOverlays, 3000));
    }
    probes::printLeftOver(controller);
    return report.finish(QStringLiteral("QA TRAY"));
}

} // namespace kivrel
