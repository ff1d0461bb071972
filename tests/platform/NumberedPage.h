#pragma once

// Tall pages drawn by the test window's scroll area and, for the expected
// image, offscreen by the tests that capture them: numbered rows, each unlike
// its neighbours, and a list whose rows are all alike.

#include <QImage>

class QPainter;
class QRect;

namespace kivrel::test {

constexpr int kNumberedRowHeight = 40;

// Paints the page's rows that meet `area` (page coordinates), `width` wide.
void paintNumberedPage(QPainter& painter, const QRect& area, int width);
// The page's rows [top, top + height) as an opaque image.
QImage renderNumberedPage(int width, int top, int height);

// A list of identical rows kNumberedRowHeight high under a heading of
// kListHeadingHeight rows, like a mailbox of alike messages: below the
// heading every view of the page repeats with the rows' period.
constexpr int kListHeadingHeight = 80;
void paintRepeatedList(QPainter& painter, const QRect& area, int width);
QImage renderRepeatedList(int width, int top, int height);

} // namespace kivrel::test
