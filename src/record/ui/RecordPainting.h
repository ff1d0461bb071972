#pragma once

// Painting and hit-testing shared by the hand-drawn recording widgets (the
// record set-up panel and the recording toolbar) and the floating windows
// that accompany a recording.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

class QPainter;
class QRegion;
class QString;
class QWidget;

namespace kivrel::platform {
class IWindowController;
}

namespace kivrel::record {

// One clickable element of a hand-drawn widget and where it is.
template <typename Element> struct HitEntry {
    Element element {};
    QRect rect;
    bool enabled = true;
};

// The rectangle of the first entry with `element`; null when absent.
template <typename Element> QRect elementRectIn(const QList<HitEntry<Element>>& hits, Element element)
{
    for (const HitEntry<Element>& hit : hits) {
        if (hit.element == element)
            return hit.rect;
    }
    return {};
}

// Index of the first entry containing `pos` (edges included, enabled or
// not); -1 when none.
template <typename Element> int hitIndexAt(const QList<HitEntry<Element>>& hits, const QPoint& pos)
{
    for (int i = 0; i < hits.size(); ++i) {
        const QRect& r = hits.at(i).rect;
        if (pos.x() >= r.left() && pos.x() <= r.right() && pos.y() >= r.top() && pos.y() <= r.bottom())
            return i;
    }
    return -1;
}

// `colour` with its alpha changed for a button background: min(alpha, 215)
// + 40 under the mouse, alpha / 2 + 8 at rest.
QColor buttonFill(const QColor& colour, bool hovered);

// The named glyph in `colour` at `size` px, in the size x size square
// centred in `area` (or with its top-left at `topLeft`).
void paintGlyphCentred(
    QPainter& painter, const QString& name, const QColor& colour, int size, const QRect& area);
void paintGlyphAt(
    QPainter& painter, const QString& name, const QColor& colour, int size, const QPoint& topLeft);

// `base` at a pixel size and weight.
QFont pixelFont(const QFont& base, int pixelSize, int weight = QFont::Normal);
// The desktop's fixed-pitch family, then `base`'s family, at a pixel size
// and weight: the face of the recording clock.
QFont clockFont(const QFont& base, int pixelSize, int weight);

// A label fitted to `width`: `base` at 10 px, then 9 px, on one line or, at
// 9 px, on two; then one line and two at 8 px; failing all, one line elided
// at the right to the width at 8 px (`elided`).
struct FittedLabel {
    QFont font;
    QString text;
    bool elided = false;
};
FittedLabel fitLabel(const QFont& base, const QString& text, int width);

// Without a compositor a translucent window shows black where it paints
// nothing, and that black would be recorded: such a window is cut to
// `shape` (an X shape). With one the shape is cleared. True when shaping
// applies (no compositor).
bool shapeWithoutCompositor(QWidget* window, const QRegion& shape);

// Runs `paint` (drawing into images of its own) on a free thread of Qt's
// global thread pool and waits for it; runs it here when none is free.
// Qt's raster engine hands every antialiased fill of more than about 96
// spans to that pool in pieces and waits for them, unless it already runs
// on one of the pool's threads: for images the size of a click ripple the
// hand-offs cost several times the drawing itself.
void paintUnsplit(const std::function<void()>& paint);

// platform::keepInputTransparent for a widget's native window (see there).
void keepInputTransparent(QWidget* window);

// Makes `window` a floating recording window: a frameless tool window
// above the others, without drop shadow, translucent, shown without
// activation. A click-through one also lets every click reach the windows
// below and never takes focus.
void makeFloatingWindow(QWidget* window, bool clickThrough);

// Shows a floating recording window without activating it and gives it the
// window role of floating panels (above, on every desktop). `controller`
// may be null.
void showFloating(QWidget* window, platform::IWindowController* controller);

} // namespace kivrel::record
