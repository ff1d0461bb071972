#pragma once

// A tall page of numbered rows, each unlike its neighbours: drawn by the
// test window's scroll area and, for the expected image, offscreen by the
// tests that capture it.

#include <QImage>

class QPainter;
class QRect;

namespace kivrel::test {

constexpr int kNumberedRowHeight = 40;

// Paints the page's rows that meet `area` (page coordinates), `width` wide.
void paintNumberedPage(QPainter& painter, const QRect& area, int width);
// The page's rows [top, top + height) as an opaque image.
QImage renderNumberedPage(int width, int top, int height);

} // namespace kivrel::test
