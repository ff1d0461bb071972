#include "annotate/RenderContext.h"

namespace kivrel {

thread_local QRectF CanvasBounds::s_rect;

CanvasBounds::Scope::Scope(const QRectF& rect)
    : m_previous(s_rect)
{
    s_rect = rect;
}

CanvasBounds::Scope::~Scope()
{
    s_rect = m_previous;
}

QRectF RenderContext::effectiveCanvasRect() const
{
    if (canvasRect.width() > 0 && canvasRect.height() > 0)
        return canvasRect;
    return CanvasBounds::s_rect;
}

} // namespace kivrel
