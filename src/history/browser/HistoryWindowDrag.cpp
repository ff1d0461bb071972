// How records leave the history window as files and how images enter it
// by drag and drop.
#include "history/browser/HistoryWindow.h"

#include "config/AtomicFile.h"
#include "history/BoundedPicture.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/HistoryStorage.h"
#include "history/browser/HistoryWidgets.h"
#include "ui/Dialogs.h"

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
    struct Outcome {
        std::atomic<int> added { 0 };
        // Pictures refused for their size or for being cut short, with the
        // reason; files that are no pictures are passed over silently.
        QStringList refused;
    };
    auto outcome = std::make_shared<Outcome>();
    runOnStoreWorker(
        [paths, outcome](const QString& dir) {
            for (const QString& path : paths) {
                // Read before the history lock is taken: refused by its
                // header's size before decoding, a JPEG cut short too.
                const BoundedPicture picture = readBoundedPicture(path);
                if (picture.fault == PictureFault::TooLarge)
                    outcome->refused << tr("%1：图片太大（%2 × %3 像素）")
                                            .arg(QFileInfo(path).fileName())
                                            .arg(picture.fileSize.width())
                                            .arg(picture.fileSize.height());
                else if (picture.fault == PictureFault::Incomplete)
                    outcome->refused << tr("%1：图片不完整，文件可能被截断").arg(QFileInfo(path).fileName());
                else if (addImported(dir, picture.image))
                    ++outcome->added;
            }
        },
        [this, outcome] {
            if (outcome->added > 0)
                reload();
            if (!outcome->refused.isEmpty())
                dialogs::message(this, m_theme, dialogs::Icon::Warning, tr("没有导入的图片"),
                    outcome->refused.join(QLatin1Char('\n')), {}, this);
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
