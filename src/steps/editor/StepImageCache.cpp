#include "steps/editor/StepImageCache.h"

namespace kivrel::ui {

StepImageCache::StepImageCache(qint64 capBytes)
    : m_cap(capBytes)
{ }

bool StepImageCache::contains(const QString& name) const
{
    return m_images.contains(name) || m_missing.contains(name);
}

QImage StepImageCache::take(const QString& name)
{
    const auto found = m_images.constFind(name);
    if (found == m_images.constEnd())
        return {};
    m_order.removeOne(name);
    m_order.append(name);
    return *found;
}

void StepImageCache::insert(const QString& name, const QImage& image)
{
    if (image.isNull()) {
        m_missing.insert(name);
        return;
    }
    m_missing.remove(name);
    const auto old = m_images.constFind(name);
    if (old != m_images.constEnd()) {
        m_bytes -= old->sizeInBytes();
        m_order.removeOne(name);
    }
    m_images.insert(name, image);
    m_bytes += image.sizeInBytes();
    m_order.append(name);
    evict();
}

void StepImageCache::clear()
{
    m_images.clear();
    m_missing.clear();
    m_order.clear();
    m_bytes = 0;
}

void StepImageCache::evict()
{
    while (m_bytes > m_cap && m_order.size() > 1) {
        const QString oldest = m_order.takeFirst();
        m_bytes -= m_images.take(oldest).sizeInBytes();
    }
}

} // namespace kivrel::ui
