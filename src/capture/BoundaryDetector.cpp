#include "capture/BoundaryDetector.h"

#include "capture/SelectionGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kivrel::detect {

namespace {

// A working column or row is a line when more than this share of it, over
// the span in question, lies on an edge.
constexpr double kLineCoverage = 0.55;
// Grey difference that makes an edge pixel.
constexpr int kEdgeContrast = 15;
// The long side of the working image is at most about this many pixels.
constexpr int kWorkingLongSide = 900;
constexpr int kMaxGrowPasses = 10;
constexpr int kMaxRawLevels = 40;
constexpr int kMaxKeptLevels = 5;
// Text on an edge: rows of glyphs stop the growth as lines do, but a level
// must not cut through them. Along an edge, stretches of kTextStretch
// logical pixels are looked at; a stretch runs through text when the rows
// (columns) on each side of the edge show sharp changes of brightness
// (kStrokeContrast) as glyph strokes do: at least kRowStrokes per row
// across a line of text, kColumnStrokes per column down one (fewer
// strokes cross a column of letters than a row of them), in bands of
// kRowBand rows or kColumnBand columns, on one side and at least one
// stroke on the other.
constexpr int kStrokeContrast = 40;
constexpr int kTextStretch = 32;
constexpr int kRowBand = 2;
constexpr int kRowStrokes = 5;
constexpr int kColumnBand = 3;
constexpr double kColumnStrokes = 2.7;
// Fewer strokes run down a column of letters than across a row of them:
// a vertical edge that is no line itself also runs through text where at
// least kTextRows rows have strokes within kGlyphReach pixels on both sides
// of it (the space between two words), placed differently from the row
// above (glyphs; the lines of a double frame look the same in every row).
constexpr int kTextRows = 4;
constexpr int kGlyphReach = 16;
// Beyond the rows of a line of text, its glyphs' ascenders and descenders
// reach at most this many logical pixels further.
constexpr int kTextFringe = 6;

inline int greyOf(QRgb pixel)
{
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
}

inline bool isEdge(int here, int prev1, int prev2)
{
    return std::max(std::abs(here - prev1), std::abs(here - prev2)) >= kEdgeContrast;
}

// floor(v) clamped into 0..hi; anything not a number counts as 0.
int floorClamped(double v, int hi)
{
    if (!(v > 0))
        return 0;
    if (v >= hi)
        return hi;
    return std::min(static_cast<int>(std::floor(v)), hi);
}

double area(const QRectF& r)
{
    return r.width() * r.height();
}

void sortByArea(QList<QRectF>& rects)
{
    std::stable_sort(
        rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return area(a) < area(b); });
}

} // namespace

void BoundaryDetector::prepare(const QImage& capture)
{
    if (capture.isNull())
        return;
    if (capture.cacheKey() == m_cacheKey && capture.size() == m_size)
        return;

    m_image = capture.convertToFormat(QImage::Format_RGB32);
    m_dpr = capture.devicePixelRatio() > 0 ? capture.devicePixelRatio() : 1.0;
    const int width = m_image.width();
    const int height = m_image.height();
    const int longSide = std::max(width, height);
    m_scale = std::max(2, (longSide + kWorkingLongSide - 1) / kWorkingLongSide);
    m_workWidth = std::max(1, width / m_scale);
    m_workHeight = std::max(1, height / m_scale);
    const int ww = m_workWidth;
    const int wh = m_workHeight;

    const QImage small = m_image.scaled(ww, wh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_grey.resize(size_t(ww) * wh);
    for (int y = 0; y < wh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        uint8_t* out = m_grey.data() + size_t(y) * ww;
        for (int x = 0; x < ww; ++x)
            out[x] = uint8_t(greyOf(line[x]));
    }

    // The edge maps are folded straight into their running sums: a pixel is
    // a left edge when it differs from one of the two pixels to its left, a
    // top edge likewise with the two pixels above. Column 0 and row 0 never
    // are.
    m_rowEdgeSums.assign(size_t(wh) * (ww + 1), 0);
    m_colEdgeSums.assign(size_t(ww) * (wh + 1), 0);
    const size_t colStride = size_t(wh) + 1;
    for (int y = 0; y < wh; ++y) {
        const uint8_t* g = m_grey.data() + size_t(y) * ww;
        const uint8_t* up1 = y >= 1 ? g - ww : nullptr;
        const uint8_t* up2 = y >= 2 ? g - 2 * ww : up1;
        uint32_t* rowSums = m_rowEdgeSums.data() + size_t(y) * (ww + 1);
        for (int x = 0; x < ww; ++x) {
            const bool top = up1 && isEdge(g[x], up1[x], up2[x]);
            rowSums[x + 1] = rowSums[x] + (top ? 1 : 0);
            const bool left = x >= 1 && isEdge(g[x], g[x - 1], g[x >= 2 ? x - 2 : x - 1]);
            uint32_t* colSums = m_colEdgeSums.data() + size_t(x) * colStride;
            colSums[y + 1] = colSums[y] + (left ? 1 : 0);
        }
    }

    m_rowStrokeSums.assign(size_t(height), {});
    m_colStrokeSums.assign(size_t(width), {});
    m_cacheKey = capture.cacheKey();
    m_size = capture.size();
}

double BoundaryDetector::colCoverage(int column, int top, int bottom) const
{
    if (column < 1 || bottom < top)
        return 1.0;
    const uint32_t* sums = m_colEdgeSums.data() + size_t(column) * (m_workHeight + 1);
    return double(sums[bottom + 1] - sums[top]) / double(bottom - top + 1);
}

double BoundaryDetector::rowCoverage(int row, int left, int right) const
{
    if (row < 1 || right < left)
        return 1.0;
    const uint32_t* sums = m_rowEdgeSums.data() + size_t(row) * (m_workWidth + 1);
    return double(sums[right + 1] - sums[left]) / double(right - left + 1);
}

BoundaryDetector::Box BoundaryDetector::growFrom(int left, int right, int top, int bottom) const
{
    const int lastCol = m_workWidth - 1;
    const int lastRow = m_workHeight - 1;
    Box b { std::clamp(left, 0, lastCol), std::clamp(right, 0, lastCol), std::clamp(top, 0, lastRow),
        std::clamp(bottom, 0, lastRow) };

    // A side that does not sit on a line walks outwards to the next line:
    // the left and top sides stop on it (it stays inside), the right and
    // bottom sides just before it. Coverage is taken over the box's current
    // span on the other axis; column 0 and row 0 count as lines.
    auto walkBack = [](int& edge, const auto& coverage) {
        if (edge < 1 || coverage(edge) > kLineCoverage)
            return false;
        do {
            --edge;
        } while (edge > 0 && coverage(edge) <= kLineCoverage);
        return true;
    };
    auto walkOn = [](int& edge, int last, const auto& coverage) {
        if (edge >= last || coverage(edge + 1) > kLineCoverage)
            return false;
        int next = edge + 2;
        while (next <= last && coverage(next) <= kLineCoverage)
            ++next;
        edge = next - 1;
        return true;
    };
    const auto column = [&](int x) { return colCoverage(x, b.top, b.bottom); };
    const auto row = [&](int y) { return rowCoverage(y, b.left, b.right); };
    for (int pass = 0; pass < kMaxGrowPasses; ++pass) {
        bool moved = walkBack(b.left, column);
        moved |= walkOn(b.right, lastCol, column);
        moved |= walkBack(b.top, row);
        moved |= walkOn(b.bottom, lastRow, row);
        if (!moved)
            break;
    }
    return b;
}

QRect BoundaryDetector::fullEdges(const Box& box) const
{
    // A side that reached the working image's border lies on the capture's
    // border, including the few pixels the reduction drops.
    const int fullW = m_image.width();
    const int fullH = m_image.height();
    const int x0 = m_scale * box.left;
    const int y0 = m_scale * box.top;
    const int x1 = box.right >= m_workWidth - 1 ? fullW : std::min(m_scale * (box.right + 1), fullW);
    const int y1 = box.bottom >= m_workHeight - 1 ? fullH : std::min(m_scale * (box.bottom + 1), fullH);
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

namespace {

inline bool isStroke(QRgb here, QRgb before)
{
    return std::abs(greyOf(here) - greyOf(before)) >= kStrokeContrast;
}

int bandWidth(int logical, double dpr)
{
    return std::max(1, int(std::lround(logical * dpr)));
}

} // namespace

int BoundaryDetector::strokesInRow(int row, int from, int to) const
{
    // Running counts of the row's strokes, made on first use: entry k is
    // the number of pixels 1..k - 1 that differ sharply from their left
    // neighbour.
    std::vector<uint32_t>& sums = m_rowStrokeSums[size_t(row)];
    if (sums.empty()) {
        const int w = m_image.width();
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(row));
        sums.assign(size_t(w) + 1, 0);
        for (int x = 1; x < w; ++x)
            sums[size_t(x) + 1] = uint32_t(sums[size_t(x)] + (isStroke(line[x], line[x - 1]) ? 1 : 0));
    }
    // The strokes at pixels from + 1 .. to - 1: changes within the run.
    return from + 1 >= to ? 0 : sums[size_t(to)] - sums[size_t(from) + 1];
}

int BoundaryDetector::strokesInColumn(int column, int from, int to) const
{
    std::vector<uint32_t>& sums = m_colStrokeSums[size_t(column)];
    if (sums.empty()) {
        const int h = m_image.height();
        sums.assign(size_t(h) + 1, 0);
        for (int y = 1; y < h; ++y) {
            const QRgb here = reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[column];
            const QRgb above = reinterpret_cast<const QRgb*>(m_image.constScanLine(y - 1))[column];
            sums[size_t(y) + 1] = uint32_t(sums[size_t(y)] + (isStroke(here, above) ? 1 : 0));
        }
    }
    return from + 1 >= to ? 0 : sums[size_t(to)] - sums[size_t(from) + 1];
}

BoundaryDetector::TextOnEdge BoundaryDetector::textOnEdge(
    Qt::Orientation edge, int at, int from, int to) const
{
    // Rows above and below a horizontal edge, columns beside a vertical one.
    const bool horizontal = edge == Qt::Horizontal;
    const int band = bandWidth(horizontal ? kRowBand : kColumnBand, m_dpr);
    const int across = horizontal ? m_image.height() : m_image.width();
    const int along = horizontal ? m_image.width() : m_image.height();
    if (m_image.isNull() || at - band < 0 || at + band > across)
        return TextOnEdge::None;
    const int stretch = bandWidth(kTextStretch, m_dpr);
    // An edge shorter than a stretch (a box grown inside a glyph) is judged
    // over a stretch around its middle.
    if (to - from < stretch) {
        const int middle = (from + to) / 2;
        from = middle - stretch / 2;
        to = from + stretch;
    }
    const double strong = (horizontal ? kRowStrokes : kColumnStrokes) * band;
    const int any = 2; // one stroke: the tip of a descender
    const int textRows = bandWidth(kTextRows, m_dpr);

    TextOnEdge found = TextOnEdge::None;
    for (int a = std::max(0, from); a < std::min(to, along); a += stretch) {
        const int b = std::min({ a + stretch, to, along });
        const auto strokes = [&](int first) {
            int sum = 0;
            for (int k = first; k < first + band; ++k)
                sum += horizontal ? strokesInRow(k, a, b) : strokesInColumn(k, a, b);
            return sum;
        };
        const int before = strokes(at - band);
        const int after = strokes(at);
        if ((before >= strong && after >= any) || (before >= any && after >= strong))
            return TextOnEdge::Through;
        if (!horizontal && rowsWithStrokesBeside(at, a, b) >= textRows)
            return TextOnEdge::Through;
        if (before >= any && after >= any)
            found = TextOnEdge::Fringe;
    }
    return found;
}

int BoundaryDetector::rowsWithStrokesBeside(int column, int top, int bottom) const
{
    if (column < 1 || column >= m_image.width())
        return 0;
    const int reach = bandWidth(kGlyphReach, m_dpr);
    const int left = std::max(0, column - reach);
    const int right = std::min(m_image.width(), column + reach);
    int rows = 0;
    int onEdge = 0;
    int count = 0;
    uint64_t previous = 0;
    for (int y = std::max(0, top); y < std::min(bottom, m_image.height()); ++y, ++count) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        onEdge += std::abs(greyOf(line[column]) - greyOf(line[column - 1])) >= kEdgeContrast ? 1 : 0;
        // Strokes on both sides; the change at the edge itself counts on
        // neither.
        if (strokesInRow(y, left, column) == 0 || strokesInRow(y, column, right) == 0) {
            previous = 0;
            continue;
        }
        // Glyphs change from row to row; the lines of a frame do not.
        uint64_t pattern = 0;
        for (int x = left + 1; x < right; ++x) {
            if (x != column && isStroke(line[x], line[x - 1]))
                pattern = pattern * 1000003u + uint64_t(x - left + 1);
        }
        if (pattern != previous)
            ++rows;
        previous = pattern;
    }
    // An edge that is a line itself (a border) is no gap between glyphs.
    return 2 * onEdge > count ? 0 : rows;
}

bool BoundaryDetector::edgeInText(Qt::Orientation edge, int at, int from, int to) const
{
    const TextOnEdge here = textOnEdge(edge, at, from, to);
    if (here != TextOnEdge::Fringe)
        return here == TextOnEdge::Through;
    // Strokes on both sides are the fringe of a line of text (the tips of
    // its descenders) when the line itself is a few pixels away.
    const int fringe = bandWidth(kTextFringe, m_dpr);
    for (int d = 1; d <= fringe; ++d) {
        if (textOnEdge(edge, at - d, from, to) == TextOnEdge::Through
            || textOnEdge(edge, at + d, from, to) == TextOnEdge::Through)
            return true;
    }
    return false;
}

bool BoundaryDetector::crossesTextRow(int row, int left, int right) const
{
    return edgeInText(Qt::Horizontal, row, left, right);
}

bool BoundaryDetector::crossesTextCol(int column, int top, int bottom) const
{
    return edgeInText(Qt::Vertical, column, top, bottom);
}

bool BoundaryDetector::crossesText(const QRect& edges) const
{
    const int x0 = edges.left();
    const int x1 = edges.right() + 1;
    const int y0 = edges.top();
    const int y1 = edges.bottom() + 1;
    return crossesTextRow(y0, x0, x1) || crossesTextRow(y1, x0, x1) || crossesTextCol(x0, y0, y1)
        || crossesTextCol(x1, y0, y1);
}

int BoundaryDetector::clearOfText(Qt::Orientation edge, int at, int step, int from, int to) const
{
    const int limit = edge == Qt::Horizontal ? m_image.height() : m_image.width();
    const auto inside = [limit](int v) { return v > 0 && v < limit; };
    while (inside(at) && edgeInText(edge, at, from, to))
        at += step;
    // The fringe is a few pixels at most: strokes beside the edge further
    // on belong to something else (a frame's side, a separator).
    const int fringe = bandWidth(kTextFringe, m_dpr);
    for (int i = 0; i < fringe && inside(at) && textOnEdge(edge, at, from, to) != TextOnEdge::None; ++i)
        at += step;
    return std::clamp(at, 0, limit);
}

BoundaryDetector::Box BoundaryDetector::growClearOfText(const Box& box) const
{
    Box g = growFrom(box.left, box.right, box.top, box.bottom);
    // Each round moves at least one side outwards by a working pixel, so
    // the rounds end at the capture's borders at the latest.
    for (int round = 0; round < m_workWidth + m_workHeight; ++round) {
        const QRect e = fullEdges(g);
        const int x0 = e.left();
        const int x1 = e.right() + 1;
        const int y0 = e.top();
        const int y1 = e.bottom() + 1;
        Box next = g;
        // A side in text moves past the rows (columns) of it at full
        // resolution and past the fringe of its glyphs (ascenders,
        // descenders) beyond them, then by at least one working pixel.
        if (g.top > 0 && crossesTextRow(y0, x0, x1))
            next.top = std::min(g.top - 1, clearOfText(Qt::Horizontal, y0, -1, x0, x1) / m_scale);
        if (g.bottom < m_workHeight - 1 && crossesTextRow(y1, x0, x1))
            next.bottom = std::max(
                g.bottom + 1, (clearOfText(Qt::Horizontal, y1, 1, x0, x1) + m_scale - 1) / m_scale - 1);
        if (g.left > 0 && crossesTextCol(x0, y0, y1))
            next.left = std::min(g.left - 1, clearOfText(Qt::Vertical, x0, -1, y0, y1) / m_scale);
        if (g.right < m_workWidth - 1 && crossesTextCol(x1, y0, y1))
            next.right = std::max(
                g.right + 1, (clearOfText(Qt::Vertical, x1, 1, y0, y1) + m_scale - 1) / m_scale - 1);
        if (next.left == g.left && next.right == g.right && next.top == g.top && next.bottom == g.bottom)
            break;
        g = growFrom(next.left, next.right, next.top, next.bottom);
    }
    return g;
}

namespace {

// The rows (columns) a refinement compares: from `edge` − radius − 1 up to
// `edge` + radius, within 0..limit. Empty when fewer than two remain.
struct Band {
    int first = 0;
    int count = 0;
};

std::optional<Band> bandAround(int edge, int radius, int limit)
{
    const int first = std::max(0, edge - radius - 1);
    const int count = std::min(edge + radius, limit) - first;
    if (count < 2)
        return std::nullopt;
    return Band { first, count };
}

// The number of pixels along the edge that take part: the span's length,
// or 1 for a span shorter than 2.
int spanLength(int from, int to)
{
    return to - from >= 2 ? to - from : 1;
}

// sums[j] is the transition between band lines j − 1 and j (j ≥ 1); the
// answer is the first line after the strongest one, the earliest on ties.
int firstAfterStrongest(const Band& band, const std::vector<long long>& sums)
{
    int best = 1;
    for (int j = 2; j < band.count; ++j) {
        if (sums[size_t(j)] > sums[size_t(best)])
            best = j;
    }
    return band.first + best;
}

} // namespace

int BoundaryDetector::refineRow(int left, int right, int row, int radius) const
{
    const std::optional<Band> band = bandAround(row, radius, m_image.height());
    if (m_image.isNull() || !band)
        return -1;
    const int n = spanLength(left, right);
    const int lastX = m_image.width() - 1;
    std::vector<int> above(static_cast<size_t>(n));
    std::vector<long long> sums(size_t(band->count), 0);
    for (int j = 0; j < band->count; ++j) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(band->first + j));
        long long sum = 0;
        for (int i = 0; i < n; ++i) {
            const int g = greyOf(line[std::clamp(left + i, 0, lastX)]);
            sum += std::abs(g - above[size_t(i)]);
            above[size_t(i)] = g;
        }
        if (j > 0)
            sums[size_t(j)] = sum;
    }
    return firstAfterStrongest(*band, sums);
}

int BoundaryDetector::refineCol(int top, int bottom, int column, int radius) const
{
    const std::optional<Band> band = bandAround(column, radius, m_image.width());
    if (m_image.isNull() || !band)
        return -1;
    const int n = spanLength(top, bottom);
    const int lastY = m_image.height() - 1;
    std::vector<long long> sums(size_t(band->count), 0);
    for (int i = 0; i < n; ++i) {
        const auto* line
            = reinterpret_cast<const QRgb*>(m_image.constScanLine(std::clamp(top + i, 0, lastY)));
        int left = greyOf(line[band->first]);
        for (int j = 1; j < band->count; ++j) {
            const int g = greyOf(line[band->first + j]);
            sums[size_t(j)] += std::abs(g - left);
            left = g;
        }
    }
    return firstAfterStrongest(*band, sums);
}

QList<QRectF> BoundaryDetector::detectLevels(const QPointF& point) const
{
    if (m_workWidth < 1 || m_image.isNull())
        return {};

    const int s = m_scale;
    const int ww = m_workWidth;
    const int wh = m_workHeight;
    const int fullW = m_image.width();
    const int fullH = m_image.height();
    const int minSize = std::max(16, 2 * s);
    const int seedCol = floorClamped(point.x() * m_dpr / s, ww - 1);
    const int seedRow = floorClamped(point.y() * m_dpr / s, wh - 1);

    QList<QRectF> raw;
    Box box { seedCol, seedCol, seedRow, seedRow };
    for (int iteration = 0; iteration < kMaxRawLevels; ++iteration) {
        const Box g = growClearOfText(box);
        const bool whole = g.left == 0 && g.top == 0 && g.right >= ww - 1 && g.bottom >= wh - 1;
        if (iteration == 0 && whole)
            return {};

        const QRect edges = fullEdges(g);
        const int x0 = edges.left();
        const int y0 = edges.top();
        const int x1 = edges.right() + 1;
        const int y1 = edges.bottom() + 1;
        if (x1 - x0 < minSize || y1 - y0 < minSize)
            break;

        int X0 = x0;
        int Y0 = y0;
        int X1 = x1;
        int Y1 = y1;
        if (iteration == 0) {
            // The innermost level's edges move onto the strongest transition
            // nearby at full resolution. An edge on the capture's border has
            // none to find and stays where it is.
            const int top = y0 == 0 ? 0 : refineRow(x0, x1, y0, s);
            const int bottom = y1 == fullH ? fullH : refineRow(x0, x1, y1, s);
            const int left = x0 == 0 ? 0 : refineCol(y0, y1, x0, s);
            const int right = x1 == fullW ? fullW : refineCol(y0, y1, x1, s);
            Y0 = (top >= 0 && top < bottom) ? top : y0;
            Y1 = bottom > Y0 ? (bottom > fullH ? y1 : bottom) : y1;
            X0 = (left >= 0 && left < right) ? left : x0;
            X1 = right > X0 ? (right > fullW ? x1 : right) : x1;
            // A refined edge that moved into text goes back.
            if (crossesText(QRect(QPoint(X0, Y0), QPoint(X1 - 1, Y1 - 1)))) {
                X0 = x0;
                Y0 = y0;
                X1 = x1;
                Y1 = y1;
            }
        }

        raw.append(QRectF(X0 / m_dpr, Y0 / m_dpr, (X1 - X0) / m_dpr, (Y1 - Y0) / m_dpr));
        if (whole)
            break;

        // The next box reaches one working pixel past the level just found.
        box.left = std::max(X0 / s, 1) - 1;
        box.top = std::max(Y0 / s, 1) - 1;
        box.right = std::min((X1 - 1) / s + 1, ww - 1);
        box.bottom = std::min((Y1 - 1) / s + 1, wh - 1);
    }
    if (raw.isEmpty())
        return {};

    // Keep the levels that differ enough from the previous kept one: much
    // larger, somewhat larger with a next level reaching more screen sides,
    // or the first to reach more (and at least two) sides.
    const double dW = fullW / m_dpr;
    const double dH = fullH / m_dpr;
    auto touchCount = [dW, dH](const QRectF& r) {
        return int(r.x() <= 2) + int(r.y() <= 2) + int(r.x() + r.width() >= dW - 2)
            + int(r.y() + r.height() >= dH - 2);
    };
    QList<QRectF> kept { raw.first() };
    for (qsizetype i = 1; i < raw.size() && kept.size() < kMaxKeptLevels; ++i) {
        const QRectF& r = raw[i];
        const QRectF& k = kept.last();
        const double areaR = area(r);
        const double areaK = area(k);
        if (!(areaR > areaK))
            continue;
        const int touchR = touchCount(r);
        const bool keep = areaR >= 1.4 * areaK
            || (areaR >= 1.15 * areaK && i + 1 < raw.size() && touchCount(raw[i + 1]) > touchR)
            || (touchR >= 2 && touchR > touchCount(k));
        if (keep)
            kept.append(r);
    }

    const QRectF& outer = kept.last();
    if (outer.x() > 0.5 || outer.y() > 0.5 || outer.width() < dW - 0.5 || outer.height() < dH - 0.5)
        kept.append(QRectF(0, 0, dW, dH));
    return kept;
}

std::optional<QRectF> BoundaryDetector::pickNextLevel(
    const QRectF& current, const QList<QRectF>& levels, bool outward)
{
    const qsizetype i = SelectionGeometry::nextLevelIndex(current, levels, outward);
    if (i < 0)
        return std::nullopt;
    return levels[i];
}

QList<QRectF> mergeLevels(const LevelSources& sources)
{
    const QRectF& bounds = sources.bounds;
    QRectF clip = bounds;
    QRectF window;
    bool windowValid = false;
    if (sources.window) {
        window = sources.window->intersected(bounds);
        if (window.width() >= 2 && window.height() >= 2) {
            clip = window;
            windowValid = true;
        }
    }

    QList<QRectF> elements;
    for (const QRectF& e : sources.elementLevels) {
        const QRectF r = e.intersected(clip);
        if (r.width() >= 2 && r.height() >= 2)
            elements.append(r);
    }
    sortByArea(elements);

    QList<QRectF> merged = elements;
    if (windowValid) {
        // The image levels help only where the elements say little about
        // the window: none at all, or the smallest covering most of it.
        if (elements.isEmpty() || area(elements.first()) >= 0.6 * area(window)) {
            const QRectF reach = window.adjusted(-1.5, -1.5, 1.5, 1.5);
            for (const QRectF& level : sources.imageLevels) {
                if (reach.contains(level))
                    merged.append(level);
            }
        }
        merged.append(window);
    } else if (elements.isEmpty()) {
        return sources.imageLevels;
    }
    if (bounds.width() > 0 && bounds.height() > 0)
        merged.append(bounds);
    sortByArea(merged);

    QList<QRectF> result;
    constexpr double kSameEdge = 1.5;
    for (const QRectF& r : merged) {
        if (!result.isEmpty()) {
            const QRectF& k = result.last();
            if (std::abs(r.left() - k.left()) <= kSameEdge && std::abs(r.top() - k.top()) <= kSameEdge
                && std::abs(r.right() - k.right()) <= kSameEdge
                && std::abs(r.bottom() - k.bottom()) <= kSameEdge)
                continue;
        }
        result.append(r);
    }
    return result;
}

} // namespace kivrel::detect
