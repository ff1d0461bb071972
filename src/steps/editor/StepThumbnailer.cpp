#include "steps/editor/StepThumbnailer.h"

#include "steps/StepDocExporter.h"
#include "platform/ThreadPlacement.h"
#include "steps/StepDocStore.h"

#include <QPointer>

namespace kivrel::ui {

namespace {

constexpr int kThumbNiceSteps = 8;

} // namespace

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
    m_canvasPool.start([self, generation, dir, name] {
        QImage image = steps::StepDocStore::readImage(dir, name);
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, name, image] {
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
    const QImage rendered = steps::StepDocExporter::renderStep(image, annotations, sequence);
    if (rendered.isNull())
        return {};
    return rendered.scaledToWidth(kThumbWidth, Qt::SmoothTransformation);
}

void StepThumbnailer::render(Job job)
{
    ++m_pending;
    QPointer<StepThumbnailer> self(this);
    m_pool.start([self, job = std::move(job)] {
        // Thumbnails are background work: the GUI thread, the X server and
        // the picture the canvas waits for run first.
        platform::lowerThisThreadPriorityOnce(kThumbNiceSteps);
        QImage image = job.image;
        if (image.isNull() && !job.name.isEmpty())
            image = steps::StepDocStore::readImage(job.dir, job.name);
        const QImage thumb = renderThumb(image, job.annotations, job.sequence);
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation = job.generation, id = job.id, thumb] {
                if (!self)
                    return;
                --self->m_pending;
                Q_EMIT self->rendered(generation, id, thumb);
            },
            Qt::QueuedConnection);
    });
}

} // namespace kivrel::ui
