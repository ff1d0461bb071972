#pragma once

// A 4K desktop-like picture and an annotation document over it, shared by
// the benchmarks that render a screenshot with annotations.

#include <QImage>
#include <QJsonArray>

#include <memory>

namespace kivrel {
class AnnotationManager;
}

namespace kivrel::bench {

// 3840 x 2160 at device pixel ratio 2: panels, bars and text-like stripes.
QImage desktop4k();
// `count` rectangles, ellipses and lines (in turn) in logical pixels of
// desktop4k().
QJsonArray plainShapes(int count);
// A document of the shapes in `list`.
std::unique_ptr<AnnotationManager> annotationsFrom(const QJsonArray& list);
// 20 shapes, of which the last `eraseCount` are smart-erase boxes.
std::unique_ptr<AnnotationManager> sceneAnnotations(int eraseCount);

} // namespace kivrel::bench
