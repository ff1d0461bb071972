#include "annotate/AnnotationClock.h"

#include <QDateTime>

#include <utility>

namespace kivrel {

thread_local AnnotationClock::Source AnnotationClock::s_source;

qint64 AnnotationClock::nowMs()
{
    return s_source ? s_source() : QDateTime::currentMSecsSinceEpoch();
}

AnnotationClock::Scope::Scope(Source source)
    : m_previous(std::exchange(s_source, std::move(source)))
{ }

AnnotationClock::Scope::~Scope()
{
    s_source = std::move(m_previous);
}

} // namespace kivrel
