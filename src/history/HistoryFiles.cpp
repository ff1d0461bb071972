// The side files of the history: record images, thumbnails, application icons.

#include "history/CaptureHistory.h"

#include "config/AtomicFile.h"
#include "history/HistoryStorage.h"
#include "history/ImageFileReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace kivrel {

namespace {

constexpr int kThumbnailSide = 360;
constexpr int kThumbnailQuality = 85;

QString iconName(const QString& appId)
{
    const QByteArray digest = QCryptographicHash::hash(appId.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(digest.left(20));
}

} // namespace

QString CaptureHistory::imagePath(const HistoryRecord& record) const
{
    return insideRoot(record.imageFile);
}

QImage CaptureHistory::loadImage(const HistoryRecord& record, bool premultiplied) const
{
    const QString path = insideRoot(record.imageFile);
    if (path.isEmpty() || !history::isInsideFolder(path, m_root, true))
        return {};
    QImage image = readImageFile(path, premultiplied);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(record.dpr > 0 ? record.dpr : 1.0);
    return image;
}

QString CaptureHistory::renderedPath(const HistoryRecord& record) const
{
    return insideRoot(record.renderedFile);
}

QImage CaptureHistory::loadRendered(const HistoryRecord& record) const
{
    const QString path = renderedPath(record);
    if (path.isEmpty() || !history::isInsideFolder(path, m_root, true))
        return {};
    return readImageFile(path);
}

QString CaptureHistory::thumbnailPath(const HistoryRecord& record) const
{
    return QDir(m_root).filePath(QStringLiteral("thumbs/%1.jpg").arg(record.id));
}

QImage CaptureHistory::makeThumbnail(const HistoryRecord&, const QImage& image) const
{
    if (image.isNull())
        return {};
    QImage source = image;
    source.setDevicePixelRatio(1.0);
    // A page taller than the grid's narrowest tile (a scrolling capture)
    // shows its top in the tile's shape: a page to read, not a thin strip.
    const int tallest = int(std::lround(source.width() / kThumbnailMinAspect));
    if (source.height() > tallest && tallest > 0)
        source = source.copy(0, 0, source.width(), tallest);
    QSize target = source.size();
    if (target.width() > kThumbnailSide || target.height() > kThumbnailSide)
        target.scale(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio);
    const QImage scaled = target == source.size()
        ? source
        : source.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage thumb(scaled.size(), QImage::Format_RGB32);
    thumb.fill(Qt::white);
    QPainter painter(&thumb);
    painter.drawImage(0, 0, scaled);
    painter.end();
    return thumb;
}

void CaptureHistory::saveThumbnail(const HistoryRecord& record, const QImage& thumb) const
{
    const QString folder = QDir(m_root).filePath(QStringLiteral("thumbs"));
    // A linked thumbnail folder leads elsewhere: nothing is written there.
    if (thumb.isNull() || QFileInfo(folder).isSymLink() || !ensureFolder(folder)
        || !history::isPlainlyInside(thumbnailPath(record), m_root))
        return;
    writeImageAtomically(thumbnailPath(record), thumb, "jpg", kThumbnailQuality, history::kPrivateFileMode);
}

QImage CaptureHistory::loadThumbnail(const HistoryRecord& record) const
{
    QImage stored(thumbnailPath(record));
    if (!stored.isNull())
        return stored;
    if (record.isMedia())
        return {};
    const QImage image = loadImage(record);
    if (image.isNull())
        return {};
    const double d = record.dpr > 0 ? record.dpr : 1.0;
    const QRect selection(int(std::lround(record.rect.x() * d)), int(std::lround(record.rect.y() * d)),
        int(std::lround(record.rect.width() * d)), int(std::lround(record.rect.height() * d)));
    const QRect clipped = selection.intersected(QRect(QPoint(0, 0), image.size()));
    const QImage thumb = makeThumbnail(record, clipped.isEmpty() ? image : image.copy(clipped));
    saveThumbnail(record, thumb);
    return thumb;
}

QString CaptureHistory::appIconPath(const QString& appId) const
{
    return QDir(m_root).filePath(QStringLiteral("appicons/%1.png").arg(iconName(appId)));
}

bool CaptureHistory::hasAppIcon(const QString& appId) const
{
    return !appId.isEmpty() && QFileInfo::exists(appIconPath(appId));
}

void CaptureHistory::saveAppIcon(const QString& appId, const QImage& icon) const
{
    if (appId.isEmpty() || icon.isNull() || !ensureFolder(QDir(m_root).filePath(QStringLiteral("appicons"))))
        return;
    writeImageAtomically(appIconPath(appId), icon, "png", -1, history::kPrivateFileMode);
}

QImage CaptureHistory::loadAppIcon(const QString& appId) const
{
    if (appId.isEmpty())
        return {};
    return QImage(appIconPath(appId));
}

} // namespace kivrel
