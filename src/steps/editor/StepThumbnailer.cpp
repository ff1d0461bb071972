#include "steps/editor/StepThumbnailer.h"

#include "annotate/ParallelBands.h"
#include "steps/StepDocExporter.h"
#include "platform/HandOver.h"
#include "platform/ThreadPlacement.h"
#include "steps/StepDocStore.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace kivrel::ui {

namespace {

constexpr int kThumbNiceSteps = 8;

// Qt converts and smoothly scales a large picture in slices on the shared
// thread pool, where the GUI thread's own painting then waits behind them:
// the workers here keep to their own thread instead.

// Averages each factor x factor block of a 32-bit picture whose channels
// add up (opaque RGB or premultiplied ARGB) into one pixel.
QImage boxReduced(const QImage& image, int factor)
{
    if (factor <= 1)
        return image;
    const int width = image.width() / factor;
    const int height = image.height() / factor;
    if (width < 1 || height < 1)
        return image;
    QImage out(width, height, image.format());
    if (out.isNull())
        return {};
    const int area = factor * factor;
    std::vector<quint32> sums(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int row = 0; row < factor; ++row) {
            const auto* line = reinterpret_cast<const uchar*>(image.constScanLine(y * factor + row));
            for (int x = 0; x < width; ++x) {
                const uchar* pixel = line + size_t(x) * factor * 4;
                quint32* sum = &sums[size_t(x) * 4];
                for (int i = 0; i < factor; ++i, pixel += 4) {
                    sum[0] += pixel[0];
                    sum[1] += pixel[1];
                    sum[2] += pixel[2];
                    sum[3] += pixel[3];
                }
            }
        }
        auto* target = reinterpret_cast<uchar*>(out.scanLine(y));
        for (size_t i = 0; i < sums.size(); ++i)
            target[i] = uchar((sums[i] + quint32(area / 2)) / quint32(area));
    }
    return out;
}

} // namespace

QImage StepThumbnailer::paintReady(QImage image)
{
    if (image.format() == QImage::Format_RGB32) {
        // Opaque pixels are stored as 0xffRRGGBB: already premultiplied.
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        return image;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage StepThumbnailer::scaledThumb(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage source = image;
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32_Premultiplied)
        source = paintReady(source);
    // Box-averaged down to no less than twice the thumbnail's width; the
    // smooth scale of that small picture is done in one piece.
    source = boxReduced(source, source.width() / (2 * kThumbWidth));
    if (source.isNull())
        return {};
    return source.scaledToWidth(kThumbWidth, Qt::SmoothTransformation);
}

StepThumbnailer::StepThumbnailer(QObject* parent)
    : QObject(parent)
{
    // One thread is left to the GUI thread and the canvas's own decode.
    m_pool.setMaxThreadCount(std::max(1, platform::processorsAtHand() - 1));
    m_pool.setExpiryTimeout(5000);
    m_canvasPool.setMaxThreadCount(1);
}

StepThumbnailer::~StepThumbnailer()
{
    m_pool.clear();
    m_canvasPool.clear();
    m_pool.waitForDone();
    m_canvasPool.waitForDone();
}

void StepThumbnailer::load(quint64 generation, const QString& dir, const QString& name)
{
    // Only the latest request matters: one still waiting is dropped.
    m_canvasPool.clear();
    QPointer<StepThumbnailer> self(this);
    m_canvasPool.start([self, generation, dir, name, mark = platform::HandOverMark()] {
        mark.take();
        // In strips, but with a processor left beside the GUI thread: a new
        // window paints itself meanwhile, and Qt paints large areas in
        // slices on threads of its own.
        const BandThreadLimit strips(std::max(1, platform::processorsAtHand() - 2));
        const QImage image = steps::StepDocStore::readPaintImage(dir, name);
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, name, image, mark = platform::HandOverMark()] {
                mark.take();
                if (self)
                    Q_EMIT self->loaded(generation, name, image);
            },
            Qt::QueuedConnection);
    });
}

QImage StepThumbnailer::renderThumb(const QImage& image, const QString& annotations, const QString& sequence)
{
    if (image.isNull())
        return {};
    // Not composed by painting the picture: that would hand Qt's shared
    // thread pool, where the GUI thread's painting waits its turn, a slice
    // of work for every few lines of it.
    const QImage rendered = steps::StepDocExporter::renderStepCopied(image, annotations, sequence);
    if (rendered.isNull())
        return {};
    return scaledThumb(rendered);
}

void StepThumbnailer::render(Job job)
{
    ++m_pending;
    QPointer<StepThumbnailer> self(this);
    m_pool.start([self, job = std::move(job), mark = platform::HandOverMark()] {
        mark.take();
        // Thumbnails are background work: the GUI thread, the X server and
        // the picture the canvas waits for run first.
        platform::lowerThisThreadPriorityOnce(kThumbNiceSteps);
        // The workers decode side by side, each picture on its own worker.
        const BandThreadLimit oneThread(1);
        QImage image = job.image;
        if (image.isNull() && !job.name.isEmpty())
            image = steps::StepDocStore::readPaintImage(job.dir, job.name);
        const QImage thumb = renderThumb(image, job.annotations, job.sequence);
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation = job.generation, id = job.id, thumb, mark = platform::HandOverMark()] {
                mark.take();
                if (!self)
                    return;
                --self->m_pending;
                Q_EMIT self->rendered(generation, id, thumb);
            },
            Qt::QueuedConnection);
    });
}

} // namespace kivrel::ui
