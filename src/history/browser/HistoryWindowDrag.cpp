// How records leave the history window as files and how images enter it
// by drag and drop.
#include "history/browser/HistoryWindow.h"

#include "config/AtomicFile.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/HistoryStorage.h"
#include "history/browser/HistoryWidgets.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMutexLocker>
#include <QPixmap>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <memory>

namespace kivrel::ui {

namespace {

// An image file as the user's file manager would read it; null for
// anything that is not a whole image within the reader's allocation limit,
// and for what is not a plain file (a pipe or a device would never end).
QImage readImageFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return {};
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

// Adds `image` as a new "import" record, the history lock held for the
// write only; false for a null image or a failed write.
bool addImported(const QString& dir, const QImage& image)
{
    if (image.isNull())
        return false;
    HistoryRecord record;
    record.action = QStringLiteral("import");
    record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.rect = QRectF(0, 0, image.width(), image.height());
    record.dpr = 1.0;
    QMutexLocker lock(&historyMutex());
    return CaptureHistory(dir).add(record, image, image).id != 0;
}

} // namespace

QString HistoryWindow::dragFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/history-drag");
}

void HistoryWindow::removeExpiredDragFiles(const QString& folder, const QDateTime& now)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Links are never followed: only what lies in the folder goes.
        if (info.isSymLink() || !info.isFile())
            continue;
        if (info.lastModified().secsTo(now) >= kDragFileLifetimeS)
            QFile::remove(info.filePath());
    }
}

QStringList HistoryWindow::exportForDrag(const QList<qint64>& ids) const
{
    // Pictures of the user's screen: a private folder, private files, each
    // written whole under a temporary name first so that a drop target
    // never reads half a PNG.
    const QString folder = dragFolder();
    history::makePrivateFolder(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    removeExpiredDragFiles(folder, QDateTime::currentDateTime());

    QStringList files;
    const CaptureHistory history(m_dir);
    for (const HistoryRecord& record : recordsOf(ids)) {
        if (record.kind == QLatin1String("steps"))
            continue;
        if (record.isMedia()) {
            if (history.isTrustedMediaPath(record.mediaPath) && QFileInfo(record.mediaPath).isFile())
                files << record.mediaPath;
            continue;
        }
        const QImage output = renderHistoryOutput(history, record);
        if (output.isNull())
            continue;
        const QString path
            = QStringLiteral("%1/Kivrel %2.png")
                  .arg(folder, record.createdAt.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss.zzz")));
        if (writeImageAtomically(path, output, "png", -1, history::kPrivateFileMode))
            files << path;
    }
    return files;
}

void HistoryWindow::dragViewedOut()
{
    if (m_viewedId == 0)
        return;
    const QStringList files = exportForDrag({ m_viewedId });
    if (files.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    auto* drag = new QDrag(m_dragPill ? static_cast<QObject*>(m_dragPill) : this);
    drag->setMimeData(mime);
    QPixmap pixmap(files.first());
    if (pixmap.isNull()) {
        // A video: its thumbnail stands for it.
        const QList<HistoryRecord> records = recordsOf({ m_viewedId });
        if (!records.isEmpty())
            pixmap = QPixmap::fromImage(CaptureHistory(m_dir).loadThumbnail(records.first()));
    }
    if (!pixmap.isNull())
        drag->setPixmap(pixmap.scaled(160, 110, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    drag->exec(Qt::CopyAction);
}

void HistoryWindow::importImage(const QImage& image)
{
    if (image.isNull())
        return;
    auto added = std::make_shared<std::atomic<bool>>(false);
    runOnStoreWorker([image, added](const QString& dir) { *added = addImported(dir, image); },
        [this, added] {
            if (*added)
                reload();
        });
}

void HistoryWindow::importFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    auto added = std::make_shared<std::atomic<int>>(0);
    runOnStoreWorker(
        [paths, added](const QString& dir) {
            for (const QString& path : paths) {
                if (addImported(dir, readImageFile(path)))
                    ++*added;
            }
        },
        [this, added] {
            if (*added > 0)
                reload();
        });
}

void HistoryWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void HistoryWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime->hasUrls()) {
        if (!mime->hasImage())
            return;
        importImage(qvariant_cast<QImage>(mime->imageData()));
        event->acceptProposedAction();
        return;
    }
    QStringList paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    importFiles(paths);
    event->acceptProposedAction();
}

} // namespace kivrel::ui
