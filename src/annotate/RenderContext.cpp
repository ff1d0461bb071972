#include "annotate/RenderContext.h"

#include "annotate/HandlePainter.h"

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

double RenderContext::effectiveHandleUnit() const
{
    return handleUnit > 0 ? handleUnit : HandlePainter::unit;
}

} // namespace kivrel
