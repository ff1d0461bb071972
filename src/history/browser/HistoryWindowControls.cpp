// Handlers of the history window's controls that do work of their own: the
// day flash of the date rail and revealing a file in the file manager.
#include "history/browser/HistoryWindow.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWidgets.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>

namespace kivrel::ui {

namespace {
constexpr int kRevealTimeoutMs = 10000;
}

void HistoryWindow::flashDay(int day)
{
    if (day < 0 || day >= m_model->days.size())
        return;
    const HistoryModel::Day& d = m_model->days.at(day);
    m_grid->scrollTo(m_model->index(d.anchorRow), QAbstractItemView::PositionAtTop);
    m_grid->flashRows(d.firstRow, d.firstRow + d.count - 1, m_theme.accent);
}

bool HistoryWindow::revealInFileManager(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // The freedesktop file-manager interface selects the file in its
    // folder; without a file manager on the bus the folder opens.
    const QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList { uri } << QString();
    // Asynchronous: a slow file manager never holds up the window.
    auto* watcher
        = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kRevealTimeoutMs));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, folder = info.absolutePath()] {
            watcher->deleteLater();
            if (watcher->isError())
                QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        });
    return true;
}

} // namespace kivrel::ui
