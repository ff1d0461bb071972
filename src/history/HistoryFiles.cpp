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

#include <algorithm>
#include <cmath>

namespace kivrel {

namespace {

constexpr int kThumbnailSide = 360;
constexpr int kThumbnailQuality = 85;
// The most pixels a picture too large to read whole is decoded to for its
// thumbnail (64 MB of 32-bit pixels).
constexpr double kScaledDownMaxPixels = 16.0 * 1024 * 1024;

QString iconName(const QString& appId)
{
    const QByteArray digest = QCryptographicHash::hash(appId.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(digest.left(20));
}

// `source` shrunk to `target` smoothly. Smooth scaling works on a converted
// copy of the whole picture; where memory for it is refused, the picture is
// first sampled down to a few times the target and that is smoothed.
QImage scaledForThumbnail(const QImage& source, const QSize& target)
{
    QImage scaled = source.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!scaled.isNull())
        return scaled;
    const QSize sampledSize = (target * 4).boundedTo(source.size());
    const QImage sampled = source.scaled(sampledSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    return sampled.isNull() ? QImage()
                            : sampled.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
    // A strip far wider than high would round to no rows at all.
    target = target.expandedTo(QSize(1, 1));
    const QImage scaled = target == source.size() ? source : scaledForThumbnail(source, target);
    // Memory refused for a picture this large leaves the record without a
    // thumbnail (the grid shows its placeholder), never a painter on nothing.
    QImage thumb = scaled.isNull() ? QImage() : QImage(scaled.size(), QImage::Format_RGB32);
    if (thumb.isNull()) {
        qWarning("history: no thumbnail for a %dx%d picture: no memory to scale it", image.width(),
            image.height());
        return {};
    }
    thumb.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&thumb)) {
        qWarning("history: no thumbnail for a %dx%d picture: cannot paint it", image.width(), image.height());
        return {};
    }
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
    double scale = 1.0;
    QImage image = loadImage(record);
    if (image.isNull())
        image = loadScaledDown(record, &scale);
    if (image.isNull())
        return {};
    const double d = (record.dpr > 0 ? record.dpr : 1.0) * scale;
    const QRect selection(int(std::lround(record.rect.x() * d)), int(std::lround(record.rect.y() * d)),
        int(std::lround(record.rect.width() * d)), int(std::lround(record.rect.height() * d)));
    const QRect clipped = selection.intersected(QRect(QPoint(0, 0), image.size()));
    const QImage thumb = makeThumbnail(record, clipped.isEmpty() ? image : image.copy(clipped));
    saveThumbnail(record, thumb);
    return thumb;
}

QImage CaptureHistory::loadScaledDown(const HistoryRecord& record, double* scale) const
{
    const QString path = insideRoot(record.imageFile);
    if (path.isEmpty() || !history::isInsideFolder(path, m_root, true))
        return {};
    QImageReader reader(path);
    const QSize full = reader.size();
    if (full.isEmpty())
        return {};
    // Enough pixels for a thumbnail of any part of the picture the grid
    // shows, and few enough for the reader's memory limit.
    const double pixels = double(full.width()) * double(full.height());
    const double factor = std::min({ 1.0, 2.0 * kThumbnailSide / std::min(full.width(), full.height()),
        std::sqrt(kScaledDownMaxPixels / pixels) });
    const QSize size(std::max(1, int(std::lround(full.width() * factor))),
        std::max(1, int(std::lround(full.height() * factor))));
    reader.setScaledSize(size);
    const QImage image = reader.read();
    if (image.isNull()) {
        qWarning("history: cannot read %s even scaled down: %s", qPrintable(path),
            qPrintable(reader.errorString()));
        return {};
    }
    *scale = double(image.width()) / full.width();
    return image;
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
