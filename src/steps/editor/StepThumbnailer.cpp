#include "steps/editor/StepThumbnailer.h"

#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"

#include <QPointer>

namespace kivrel::ui {

StepThumbnailer::StepThumbnailer(QObject* parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    m_pool.setExpiryTimeout(5000);
}

StepThumbnailer::~StepThumbnailer()
{
    m_pool.clear();
    m_pool.waitForDone();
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
