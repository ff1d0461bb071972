#include "ocr/TextDetection.h"

#include "ocr/LineInk.h"
#include "ocr/TensorFill.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <onnxruntime_cxx_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace kivrel::ocr {

namespace {

constexpr float kMean[3] = { 0.485f, 0.456f, 0.406f };
constexpr float kStd[3] = { 0.229f, 0.224f, 0.225f };
constexpr float kPixelThreshold = 0.2f;
constexpr float kBoxThreshold = 0.4f;
constexpr float kUnclipRatio = 1.4f;
// The detection input: at most about a million pixels, whatever the
// image's shape, so a 1080p screen is reduced only to 0.69 (13 px text
// keeps its lines apart) and a long single line is enlarged rather than
// squeezed; never longer than 4,096 pixels. Small images grow to a long
// side of 960 (at most 32-fold), others at most twofold: larger glyphs
// break lines into words.
constexpr double kMaxInputArea = 1'000'000.0;
constexpr double kMaxInputSide = 4096.0;
constexpr double kSmallImageSide = 960.0;
constexpr double kMaxEnlargement = 2.0;
// Reading order: a gutter is a strip free of text through consecutive rows,
// at least this share of the median box height wide (narrower gaps between
// words are joined into one box already).
constexpr double kGutterHeightShare = 0.8;
// A detected line is split where an ink-free run of columns at least the
// gutter's width crosses its middle rows and goes on, with ink on both sides
// of it, through the rows this share of its height above or below it (the
// neighbouring lines of the same two columns): the detector joins the lines
// of two columns a narrow gutter apart, while a wide space inside one line
// (code, a log line) has the lines around it inked there or ending before.
constexpr double kGutterReachShare = 1.0;
// A split line's pieces keep this share of the box height as margin beside
// their ink, as far as the gutter between them stays wide enough to order
// them as columns.
constexpr double kSplitMarginShare = 0.25;
// Boxes share a baseline when their centres differ by at most this share of
// the lower box's height.
constexpr double kAlignedCentreShare = 0.35;
// Pieces of one line: detection breaks a line of CJK prose at the blank a
// pair of full-width punctuation marks leaves (a colon before an opening
// quote, a closing quote before a comma), about a character wide. Two boxes
// are such pieces when their heights differ by at most kPieceHeightShare of
// the taller, their centres by at most kPieceCentreShare of the shorter, and
// the blank between them is at most kPieceGapShare of the taller: wider
// than the spaces detection joins, narrower than the gutters of columns.
// The blank must not go on as a gutter in the lines above and below.
constexpr double kPieceHeightShare = 0.25;
constexpr double kPieceCentreShare = 0.25;
constexpr double kPieceGapShare = 1.6;
// Neighbouring columns are table columns when at least this share of the
// lines on each side has a partner on the same baseline.
constexpr double kTableAlignedShare = 0.7;
// A column is running text when its median line is this many times as wide
// as it is high.
constexpr double kRunningTextAspect = 12.0;
// Beside a paragraph of running text, a column whose median line is at most
// this share of the paragraph's is a sidebar (navigation, a table of
// contents) even when its entries sit on the paragraph's baselines. A
// paragraph's lines are wrapped: at least kWrappedShare of them end within
// kWrappedEndShare of its width from its right edge (messages in a log
// table, cut wherever they end, are read across with their times).
constexpr double kSidebarWidthShare = 0.35;
constexpr double kWrappedShare = 0.6;
constexpr double kWrappedEndShare = 0.15;
// A narrow column is the start of a table's rows, not a sidebar, when it
// holds cells side by side (times and levels of a log) or when its entries
// are all of one width, within this share of their median (times, dates,
// numbers of one format): a log viewer's messages, cut at the column's
// edge, end at one width like the lines of a paragraph.
constexpr double kEvenWidthShare = 0.15;
// A glyph standing alone beside a line (a one-digit line number left of a
// line of code, a lone brace right of one) is often not found by the
// detector. Ink beside a box that no box covers is taken into the box when
// it is one glyph: no wider than kLoneGlyphWidthShare of the box's height,
// inked through at least kLoneGlyphHeightShare of its rows and, unless
// it is a single stem (no wider than kLoneGlyphStemShare of the height),
// over at most kLoneGlyphFillShare of the area of its inked rows, at most
// kLoneGlyphGapShare of its height away, and followed by at least
// kLoneGlyphSpaceShare of blank columns (else it is a word or picture the
// detector left out on purpose), and not going on above and below the box.
constexpr double kLoneGlyphWidthShare = 0.7;
constexpr double kLoneGlyphHeightShare = 0.3;
constexpr double kLoneGlyphFillShare = 0.6;
constexpr double kLoneGlyphStemShare = 0.25;
constexpr double kLoneGlyphGapShare = 3.0;
constexpr double kLoneGlyphSpaceShare = 0.5;

// The margin of background around the image in the detection input: none
// around a screen or a region, kThinMargin around a strip holding a single
// line selected tightly (its text reaches the edges, and without some
// background around it the detector breaks it into pieces).
constexpr int kMargin = 0;
constexpr int kThinMargin = 32;
constexpr int kThinInputSide = 256;

struct TextRun {
    int row = 0;
    int start = 0;
    int end = 0;
    float sum = 0.0f;
};

struct TextComponent {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    qint64 pixelCount = 0;
    double probabilitySum = 0.0;
};

// Union-find over run indexes; the smaller index becomes the root.
struct RunSets {
    std::vector<int> parent;

    explicit RunSets(std::size_t n)
        : parent(n)
    {
        std::iota(parent.begin(), parent.end(), 0);
    }

    int find(int i)
    {
        int root = i;
        while (parent[root] != root)
            root = parent[root];
        while (parent[i] != root) {
            const int next = parent[i];
            parent[i] = root;
            i = next;
        }
        return root;
    }

    void unite(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a == b)
            return;
        if (a < b)
            parent[b] = a;
        else
            parent[a] = b;
    }
};

std::vector<TextRun> collectRuns(
    const float* map, int mapStride, int width, int height, std::vector<int>& rowStart)
{
    std::vector<TextRun> runs;
    runs.reserve(4096);
    rowStart.assign(std::size_t(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        rowStart[y] = int(runs.size());
        const float* row = map + std::ptrdiff_t(y) * mapStride;
        int x = 0;
        while (x < width) {
            if (!(row[x] > kPixelThreshold)) {
                ++x;
                continue;
            }
            TextRun run { y, x, x, 0.0f };
            while (x < width && row[x] > kPixelThreshold)
                run.sum += row[x++];
            run.end = x;
            runs.push_back(run);
        }
    }
    rowStart[height] = int(runs.size());
    return runs;
}

// Joins runs of neighbouring rows that overlap or touch at a corner.
void uniteRows(const std::vector<TextRun>& runs, const std::vector<int>& rowStart, int height, RunSets& sets)
{
    for (int y = 0; y + 1 < height; ++y) {
        int p = rowStart[y];
        const int pEnd = rowStart[y + 1];
        int c = rowStart[y + 1];
        const int cEnd = rowStart[y + 2];
        while (p < pEnd && c < cEnd) {
            if (runs[c].end < runs[p].start) {
                ++c;
            } else if (runs[p].end < runs[c].start) {
                ++p;
            } else {
                sets.unite(p, c);
                if (runs[p].end < runs[c].end)
                    ++p;
                else
                    ++c;
            }
        }
    }
}

std::vector<TextComponent> components(const std::vector<TextRun>& runs, RunSets& sets)
{
    std::vector<TextComponent> list;
    std::vector<int> componentOfRoot(runs.size(), -1);
    for (int i = 0; i < int(runs.size()); ++i) {
        const TextRun& run = runs[i];
        int& index = componentOfRoot[sets.find(i)];
        if (index < 0) {
            index = int(list.size());
            list.push_back({ run.start, run.row, run.end, run.row + 1, 0, 0.0 });
        }
        TextComponent& comp = list[index];
        comp.left = std::min(comp.left, run.start);
        comp.top = std::min(comp.top, run.row);
        comp.right = std::max(comp.right, run.end);
        comp.bottom = std::max(comp.bottom, run.row + 1);
        comp.pixelCount += run.end - run.start;
        comp.probabilitySum += run.sum;
    }
    return list;
}

// Filters the components and expands the survivors (in model input space).
std::vector<TextBox> expandedBoxes(const std::vector<TextComponent>& comps, int inputW, int inputH)
{
    std::vector<TextBox> boxes;
    for (const TextComponent& comp : comps) {
        if (comp.pixelCount < 4)
            continue;
        const int width = comp.right - comp.left;
        const int height = comp.bottom - comp.top;
        if (width < 3 || height < 3)
            continue;
        const float score = float(comp.probabilitySum / double(comp.pixelCount));
        if (score < kBoxThreshold)
            continue;
        const float d = float(width) * float(height) * kUnclipRatio / (2.0f * float(width + height));
        TextBox box;
        box.left = std::max(0, int(std::floor(float(comp.left) - d)));
        box.top = std::max(0, int(std::floor(float(comp.top) - d)));
        box.right = std::min(inputW, int(std::ceil(float(comp.right) + d)));
        box.bottom = std::min(inputH, int(std::ceil(float(comp.bottom) + d)));
        if (box.right - box.left < 3 || box.bottom - box.top < 3)
            continue;
        box.score = score;
        box.pixelCount = int(std::min<qint64>(comp.pixelCount, std::numeric_limits<int>::max()));
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<TextBox> toImagePixels(
    const std::vector<TextBox>& input, int inputW, int inputH, int w, int h, int margin)
{
    const float sx = float(w) / float(inputW - 2 * margin);
    const float sy = float(h) / float(inputH - 2 * margin);
    std::vector<TextBox> boxes;
    boxes.reserve(input.size());
    for (TextBox box : input) {
        box.left = std::max(0, int(std::floor(float(box.left - margin) * sx)));
        box.top = std::max(0, int(std::floor(float(box.top - margin) * sy)));
        box.right = std::min(w, int(std::ceil(float(box.right - margin) * sx)));
        box.bottom = std::min(h, int(std::ceil(float(box.bottom - margin) * sy)));
        if (box.right - box.left < 3 || box.bottom - box.top < 3)
            continue;
        boxes.push_back(box);
    }
    return boxes;
}

// Joins word boxes that share a line into line boxes.
std::vector<TextBox> joinWords(std::vector<TextBox> boxes)
{
    std::stable_sort(
        boxes.begin(), boxes.end(), [](const TextBox& a, const TextBox& b) { return a.score > b.score; });
    std::vector<TextBox> joined;
    for (const TextBox& b : boxes) {
        bool absorbed = false;
        for (TextBox& m : joined) {
            const int overlap = std::min(m.bottom, b.bottom) - std::max(m.top, b.top);
            if (overlap < 1)
                continue;
            const int mh = m.bottom - m.top;
            const int bh = b.bottom - b.top;
            if (double(overlap) < 0.5 * std::min(mh, bh))
                continue;
            const int gap = std::max(m.left, b.left) - std::min(m.right, b.right);
            if (double(gap) > 0.8 * std::max(mh, bh))
                continue;
            m.score = (m.score * float(m.pixelCount) + b.score * float(b.pixelCount))
                / float(std::max(1, m.pixelCount + b.pixelCount));
            m.pixelCount += b.pixelCount;
            m.left = std::min(m.left, b.left);
            m.top = std::min(m.top, b.top);
            m.right = std::max(m.right, b.right);
            m.bottom = std::max(m.bottom, b.bottom);
            absorbed = true;
            break;
        }
        if (!absorbed)
            joined.push_back(b);
    }
    return joined;
}

double centreY(const TextBox& b)
{
    return (b.top + b.bottom) * 0.5;
}

// Whether the blank [lo, hi) between boxes a and b runs on as a gutter in
// the nearest line above or below: there, no box crosses its middle while
// boxes lie on both sides of it.
bool blankIsGutter(const std::vector<TextBox>& boxes, std::size_t a, std::size_t b, int lo, int hi)
{
    const TextBox& left = boxes[a];
    const TextBox& right = boxes[b];
    const double cy = (left.top + left.bottom + right.top + right.bottom) * 0.25;
    const double h = std::max(left.bottom - left.top, right.bottom - right.top);
    const double middle = (lo + hi) * 0.5;
    for (const int side : { -1, 1 }) {
        // The nearest line on that side: boxes whose centre lies between
        // half a line and two lines away.
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const double d = side * (centreY(boxes[i]) - cy);
            if (i != a && i != b && d >= 0.5 * h && d <= 2.0 * h)
                nearest = std::min(nearest, d);
        }
        if (nearest == std::numeric_limits<double>::max())
            continue;
        bool crossed = false;
        bool inkLeft = false;
        bool inkRight = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const TextBox& o = boxes[i];
            const double d = side * (centreY(o) - cy);
            if (i == a || i == b || std::abs(d - nearest) > 0.5 * h)
                continue;
            crossed |= o.left < middle && o.right > middle;
            inkLeft |= o.right <= middle && o.right > left.left;
            inkRight |= o.left >= middle && o.left < right.right;
        }
        if (!crossed && inkLeft && inkRight)
            return true;
    }
    return false;
}

} // namespace

std::vector<TextBox> joinLinePieces(std::vector<TextBox> boxes)
{
    std::stable_sort(
        boxes.begin(), boxes.end(), [](const TextBox& a, const TextBox& b) { return a.left < b.left; });
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t a = 0; a < boxes.size() && !joined; ++a) {
            const TextBox& l = boxes[a];
            const int lh = l.bottom - l.top;
            // The nearest box right of it on its baseline.
            std::size_t best = boxes.size();
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                const TextBox& r = boxes[b];
                const int rh = r.bottom - r.top;
                if (b == a || r.left < l.right || lh <= 0 || rh <= 0)
                    continue;
                const int taller = std::max(lh, rh);
                const int shorter = std::min(lh, rh);
                if (taller - shorter > kPieceHeightShare * taller
                    || std::abs(centreY(l) - centreY(r)) > kPieceCentreShare * shorter
                    || r.left - l.right > kPieceGapShare * taller)
                    continue;
                if (best == boxes.size() || r.left < boxes[best].left)
                    best = b;
            }
            if (best == boxes.size())
                continue;
            // A box in the blank (a punctuation mark found on its own) is
            // taken in when it lies within the line's rows; one reaching
            // above or below them belongs to something else, and the
            // pieces stay apart.
            const TextBox& r = boxes[best];
            const int top = std::min(l.top, r.top);
            const int bottom = std::max(l.bottom, r.bottom);
            std::vector<std::size_t> inBlank;
            bool blocked = false;
            for (std::size_t o = 0; o < boxes.size(); ++o) {
                const TextBox& x = boxes[o];
                if (o == a || o == best || x.left >= r.left || x.right <= l.right
                    || std::min(x.bottom, bottom) <= std::max(x.top, top))
                    continue;
                if (x.top >= top && x.bottom <= bottom && x.left >= l.left && x.right <= r.right)
                    inBlank.push_back(o);
                else
                    blocked = true;
            }
            if (blocked || blankIsGutter(boxes, a, best, l.right, r.left))
                continue;
            inBlank.push_back(best);
            TextBox m = l;
            double weighted = double(l.score) * l.pixelCount;
            for (const std::size_t o : inBlank) {
                const TextBox& x = boxes[o];
                weighted += double(x.score) * x.pixelCount;
                m.pixelCount += x.pixelCount;
                m.top = std::min(m.top, x.top);
                m.bottom = std::max(m.bottom, x.bottom);
                m.right = std::max(m.right, x.right);
            }
            m.score = float(weighted / double(std::max(1, m.pixelCount)));
            boxes[a] = m;
            std::sort(inBlank.begin(), inBlank.end(), std::greater<>());
            for (const std::size_t o : inBlank)
                boxes.erase(boxes.begin() + std::ptrdiff_t(o));
            joined = true;
        }
    }
    return boxes;
}

namespace {

using BoxRow = std::vector<TextBox>;

// Groups line boxes into rows (a box joins the first row whose mean centre
// is within 0.6 of the larger height), rows sorted by their top, boxes
// within a row by their left.
std::vector<BoxRow> groupRows(std::vector<TextBox> boxes)
{
    std::stable_sort(
        boxes.begin(), boxes.end(), [](const TextBox& a, const TextBox& b) { return a.top < b.top; });
    std::vector<BoxRow> rows;
    for (const TextBox& b : boxes) {
        const double cy = (b.top + b.bottom) * 0.5;
        const double bh = b.bottom - b.top;
        BoxRow* home = nullptr;
        for (BoxRow& row : rows) {
            double centres = 0.0;
            double heights = 0.0;
            for (const TextBox& r : row) {
                centres += (r.top + r.bottom) * 0.5;
                heights += r.bottom - r.top;
            }
            const double c = centres / double(row.size());
            const double hgt = heights / double(row.size());
            if (std::abs(cy - c) <= 0.6 * std::max(hgt, bh)) {
                home = &row;
                break;
            }
        }
        if (home)
            home->push_back(b);
        else
            rows.push_back({ b });
    }
    auto rowTop = [](const BoxRow& row) {
        int top = row.front().top;
        for (const TextBox& b : row)
            top = std::min(top, b.top);
        return top;
    };
    std::stable_sort(
        rows.begin(), rows.end(), [&](const BoxRow& a, const BoxRow& b) { return rowTop(a) < rowTop(b); });
    for (BoxRow& row : rows)
        std::stable_sort(
            row.begin(), row.end(), [](const TextBox& a, const TextBox& b) { return a.left < b.left; });
    return rows;
}

// A vertical strip [lo, hi) of columns free of text.
struct Gap {
    int lo = 0;
    int hi = 0;
};

// The free strips of a row (boxes sorted by left) between lo and hi.
std::vector<Gap> rowGaps(const BoxRow& row, int lo, int hi)
{
    std::vector<Gap> gaps;
    int at = lo;
    for (const TextBox& b : row) {
        if (b.left > at)
            gaps.push_back({ at, b.left });
        at = std::max(at, b.right);
    }
    if (at < hi)
        gaps.push_back({ at, hi });
    return gaps;
}

// The strips free in both lists that are at least minWidth wide.
std::vector<Gap> commonGaps(const std::vector<Gap>& a, const std::vector<Gap>& b, int minWidth)
{
    std::vector<Gap> out;
    for (const Gap& x : a) {
        for (const Gap& y : b) {
            const Gap g { std::max(x.lo, y.lo), std::min(x.hi, y.hi) };
            if (g.hi - g.lo >= minWidth)
                out.push_back(g);
        }
    }
    return out;
}

// Gutters: common free strips with text on both sides within [left, right).
std::vector<Gap> guttersWithin(const std::vector<Gap>& gaps, int left, int right)
{
    std::vector<Gap> out;
    for (const Gap& g : gaps) {
        if (g.lo > left && g.hi < right)
            out.push_back(g);
    }
    return out;
}

struct Extent {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();

    void add(const BoxRow& row)
    {
        for (const TextBox& b : row) {
            left = std::min(left, b.left);
            right = std::max(right, b.right);
        }
    }
};

// The share of boxes in a that have a box in b on the same baseline.
double alignedShare(const std::vector<TextBox>& a, const std::vector<TextBox>& b)
{
    if (a.empty())
        return 0.0;
    int aligned = 0;
    for (const TextBox& x : a) {
        const bool found = std::any_of(b.begin(), b.end(), [&x](const TextBox& y) {
            const int shorter = std::min(x.bottom - x.top, y.bottom - y.top);
            return std::abs(centreY(x) - centreY(y)) <= kAlignedCentreShare * shorter;
        });
        aligned += found ? 1 : 0;
    }
    return double(aligned) / double(a.size());
}

double medianOf(std::vector<int> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double medianWidth(const std::vector<TextBox>& column)
{
    std::vector<int> widths;
    for (const TextBox& b : column)
        widths.push_back(b.right - b.left);
    return medianOf(widths);
}

// Whether the lines of a column are running text (long lines) rather than
// cells, labels or keys.
bool isRunningText(const std::vector<TextBox>& column)
{
    std::vector<int> widths;
    std::vector<int> heights;
    for (const TextBox& b : column) {
        widths.push_back(b.right - b.left);
        heights.push_back(b.bottom - b.top);
    }
    return medianOf(widths) >= kRunningTextAspect * medianOf(heights);
}

// Whether most lines of a column end near its right edge, as wrapped text.
bool isWrapped(const std::vector<TextBox>& column)
{
    Extent extent;
    extent.add(column);
    const double near = extent.right - kWrappedEndShare * (extent.right - extent.left);
    const auto ending
        = std::count_if(column.begin(), column.end(), [near](const TextBox& b) { return b.right >= near; });
    return double(ending) >= kWrappedShare * double(column.size());
}

// Whether a narrow column is a table's first columns: cells side by side on
// most of its baselines, or entries of one width.
bool isTableStart(const std::vector<TextBox>& column)
{
    int besideAnother = 0;
    for (std::size_t i = 0; i < column.size(); ++i) {
        const TextBox& x = column[i];
        for (std::size_t j = 0; j < column.size(); ++j) {
            const TextBox& y = column[j];
            const int shorter = std::min(x.bottom - x.top, y.bottom - y.top);
            if (i != j && std::abs(centreY(x) - centreY(y)) <= kAlignedCentreShare * shorter) {
                ++besideAnother;
                break;
            }
        }
    }
    if (double(besideAnother) >= kTableAlignedShare * double(column.size()))
        return true;
    const auto [narrowest, widest] = std::minmax_element(column.begin(), column.end(),
        [](const TextBox& a, const TextBox& b) { return a.right - a.left < b.right - b.left; });
    const int spread = (widest->right - widest->left) - (narrowest->right - narrowest->left);
    return column.size() >= 3 && double(spread) <= kEvenWidthShare * medianWidth(column);
}

// The boxes whose centre lies between top and bottom.
std::vector<TextBox> boxesWithin(const std::vector<TextBox>& boxes, double top, double bottom)
{
    std::vector<TextBox> out;
    for (const TextBox& b : boxes) {
        if (centreY(b) >= top && centreY(b) <= bottom)
            out.push_back(b);
    }
    return out;
}

// Text left of a gutter and the column right of it are read as one table,
// row by row, when over the height they share nearly every line of each has
// a partner on the same baseline in the other, and they are neither two
// columns of running text nor a sidebar beside a paragraph. Lines above or
// below the other side (a heading, a tool bar) do not count.
bool readAcross(const std::vector<TextBox>& left, const std::vector<TextBox>& right)
{
    const auto span = [](const std::vector<TextBox>& boxes) {
        double top = std::numeric_limits<double>::max();
        double bottom = std::numeric_limits<double>::lowest();
        for (const TextBox& b : boxes) {
            top = std::min(top, double(b.top));
            bottom = std::max(bottom, double(b.bottom));
        }
        return std::make_pair(top, bottom);
    };
    const auto [leftTop, leftBottom] = span(left);
    const auto [rightTop, rightBottom] = span(right);
    const double top = std::max(leftTop, rightTop);
    const double bottom = std::min(leftBottom, rightBottom);
    const std::vector<TextBox> a = boxesWithin(left, top, bottom);
    const std::vector<TextBox> b = boxesWithin(right, top, bottom);
    if (a.empty() || b.empty())
        return true; // one above the other: row order reads them in turn
    if (alignedShare(a, b) < kTableAlignedShare || alignedShare(b, a) < kTableAlignedShare)
        return false;
    const bool runningA = isRunningText(a);
    const bool runningB = isRunningText(b);
    if (runningA && runningB)
        return false;
    if (runningA != runningB) {
        const std::vector<TextBox>& text = runningA ? a : b;
        const std::vector<TextBox>& narrow = runningA ? b : a;
        return !isWrapped(text) || medianWidth(narrow) > kSidebarWidthShare * medianWidth(text)
            || isTableStart(narrow);
    }
    return true;
}

std::vector<TextBox> readingOrder(const std::vector<TextBox>& boxes);

// Reads a group of consecutive rows that share the gutters: the columns
// set apart by gutters that do not separate table cells are read one after
// another, each in its own reading order; otherwise row by row.
void readGroup(const std::vector<BoxRow>& rows, std::size_t first, std::size_t end,
    const std::vector<Gap>& gutters, std::vector<TextBox>& ordered)
{
    std::vector<std::vector<TextBox>> columns(gutters.size() + 1);
    for (std::size_t r = first; r < end; ++r) {
        for (const TextBox& b : rows[r]) {
            std::size_t c = 0;
            while (c < gutters.size() && b.left >= gutters[c].hi)
                ++c;
            columns[c].push_back(b);
        }
    }
    // Columns that read across with the block left of them join it.
    std::vector<std::vector<TextBox>> blocks { columns.front() };
    for (std::size_t c = 1; c < columns.size(); ++c) {
        if (readAcross(blocks.back(), columns[c]))
            blocks.back().insert(blocks.back().end(), columns[c].begin(), columns[c].end());
        else
            blocks.push_back(columns[c]);
    }
    if (blocks.size() == 1) {
        for (std::size_t r = first; r < end; ++r)
            ordered.insert(ordered.end(), rows[r].begin(), rows[r].end());
        return;
    }
    for (const std::vector<TextBox>& block : blocks) {
        const std::vector<TextBox> inner = readingOrder(block);
        ordered.insert(ordered.end(), inner.begin(), inner.end());
    }
}

// Reading order: rows top to bottom, boxes left to right within a row,
// except where a clear vertical gutter runs through consecutive rows
// (columns of an article, a sidebar beside the content): the text on each
// side of it is read as a block of its own, left block first. Rows of a
// table or a menu, whose cells share their baselines, are read across.
std::vector<TextBox> readingOrder(const std::vector<TextBox>& boxes)
{
    std::vector<TextBox> ordered;
    ordered.reserve(boxes.size());
    if (boxes.size() < 2)
        return boxes;
    const std::vector<BoxRow> rows = groupRows(boxes);
    std::vector<int> heights;
    for (const TextBox& b : boxes)
        heights.push_back(b.bottom - b.top);
    const int minGutter = std::max(4, int(std::lround(kGutterHeightShare * medianOf(heights))));
    Extent all;
    for (const BoxRow& row : rows)
        all.add(row);

    std::size_t first = 0;
    while (first < rows.size()) {
        std::vector<Gap> common
            = commonGaps(rowGaps(rows[first], all.left, all.right), { { all.left, all.right } }, minGutter);
        Extent extent;
        extent.add(rows[first]);
        std::vector<Gap> gutters = guttersWithin(common, extent.left, extent.right);
        std::size_t end = first + 1;
        for (; end < rows.size(); ++end) {
            const std::vector<Gap> next
                = commonGaps(common, rowGaps(rows[end], all.left, all.right), minGutter);
            Extent grown = extent;
            grown.add(rows[end]);
            const std::vector<Gap> nextGutters = guttersWithin(next, grown.left, grown.right);
            if (nextGutters.empty())
                break;
            common = next;
            extent = grown;
            gutters = nextGutters;
        }
        readGroup(rows, first, end, gutters, ordered);
        first = end;
    }
    return ordered;
}

// The runs of zero ink at least minWidth wide between a column's first and
// last inked columns, as [lo, hi) indexes.
std::vector<Gap> inkFreeRuns(const std::vector<int>& ink, int minWidth)
{
    std::vector<Gap> runs;
    const auto first = std::find_if(ink.begin(), ink.end(), [](int v) { return v > 0; });
    if (first == ink.end())
        return runs;
    const int last = int(ink.rend() - std::find_if(ink.rbegin(), ink.rend(), [](int v) { return v > 0; }));
    int start = -1;
    for (int c = int(first - ink.begin()); c < last; ++c) {
        if (ink[std::size_t(c)] == 0) {
            if (start < 0)
                start = c;
        } else {
            if (start >= 0 && c - start >= minWidth)
                runs.push_back({ start, c });
            start = -1;
        }
    }
    return runs;
}

int longestInkFreeRun(const std::vector<int>& ink)
{
    int longest = 0;
    int run = 0;
    for (int v : ink) {
        run = v == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Splits each line box where an ink-free run of columns at least minGutter
// wide crosses its middle rows and goes on above or below it, the gutter
// between two columns that detection joined.
std::vector<TextBox> splitAtGutters(const std::vector<TextBox>& boxes, const ImagePixels& image, int h)
{
    std::vector<int> heights;
    for (const TextBox& b : boxes)
        heights.push_back(b.bottom - b.top);
    const int minGutter = std::max(4, int(std::lround(kGutterHeightShare * medianOf(heights))));
    std::vector<TextBox> out;
    out.reserve(boxes.size());
    for (const TextBox& b : boxes) {
        const int bw = b.right - b.left;
        const int bh = b.bottom - b.top;
        if (bw < 3 * minGutter) {
            out.push_back(b);
            continue;
        }
        const int background = luminance(edgeColour(image.pixels, image.stride, b.left, b.top, bw, bh));
        const int middleTop = b.top + bh / 4;
        const int middleBottom = std::max(middleTop + 1, b.bottom - bh / 4);
        const int reach = std::max(2, int(std::lround(kGutterReachShare * bh)));
        const auto piece = [&b, bw](int left, int right) {
            TextBox p = b;
            p.left = left;
            p.right = right;
            p.pixelCount = int(qint64(b.pixelCount) * (right - left) / std::max(1, bw));
            return p;
        };
        int at = b.left;
        const std::vector<int> ink = inkInColumns(image, background, b.left, bw, middleTop, middleBottom);
        for (const Gap& run : inkFreeRuns(ink, minGutter)) {
            const int lo = b.left + run.lo;
            const int hi = b.left + run.hi;
            const auto gutterIn = [&](int top, int bottom) {
                if (bottom - top < reach / 2)
                    return false;
                const std::vector<int> band = inkInColumns(image, background, b.left, bw, top, bottom);
                const auto at = band.begin();
                return std::any_of(at, at + run.lo, [](int v) { return v > 0; })
                    && std::any_of(at + run.hi, band.end(), [](int v) { return v > 0; })
                    && longestInkFreeRun({ at + run.lo, at + run.hi }) >= minGutter;
            };
            if (!gutterIn(std::max(0, b.top - reach), b.top)
                && !gutterIn(b.bottom, std::min(h, b.bottom + reach)))
                continue;
            const int margin = std::min((hi - lo - minGutter) / 2, int(std::lround(kSplitMarginShare * bh)));
            out.push_back(piece(at, lo + margin));
            at = hi - margin;
        }
        out.push_back(piece(at, b.right));
    }
    return out;
}

// Where a lone glyph beside box b lies: scanning from column start away
// from the box by step (-1 left, +1 right) over the ink of b's rows, the
// glyph's outer column, or start when there is none. wall is the first
// column of another box on that side (or the image edge).
int loneGlyphEdge(const TextBox& b, const ImagePixels& image, int imageHeight, int background, int start,
    int step, int wall)
{
    const int bh = b.bottom - b.top;
    const int maxGap = int(kLoneGlyphGapShare * bh);
    const int maxWidth = int(kLoneGlyphWidthShare * bh);
    const int space = std::max(2, int(std::ceil(kLoneGlyphSpaceShare * bh)));
    const int reach = maxGap + maxWidth + space;
    const int lo = step < 0 ? std::max(wall + 1, start - reach + 1) : start;
    const int hi = step < 0 ? start + 1 : std::min(wall, start + reach);
    if (hi <= lo)
        return start;
    const std::vector<int> ink = inkInColumns(image, background, lo, hi - lo, b.top, b.bottom);
    const auto inked = [&](int c) { return ink[std::size_t(c - lo)] > 0; };
    const auto inside = [&](int c) { return c >= lo && c < hi; };
    int c = start;
    while (inside(c) && !inked(c))
        c += step;
    if (!inside(c) || std::abs(c - start) > maxGap)
        return start;
    const int near = c;
    int far = c;
    int blank = 0;
    for (; inside(c) && blank < space; c += step) {
        if (inked(c)) {
            far = c;
            blank = 0;
        } else {
            ++blank;
        }
    }
    // The glyph has background on both sides: ink running on to the image
    // edge or another box is the edge of a panel or a highlight.
    if (blank < space)
        return start;
    if (std::abs(far - near) + 1 > maxWidth)
        return start;
    const int left = std::min(near, far);
    const int width = std::abs(far - near) + 1;
    int rows = 0;
    int inkPixels = 0;
    for (int r = b.top; r < b.bottom; ++r) {
        const int rowInk = inkInRow(image, background, left, width, r);
        rows += rowInk > 0 ? 1 : 0;
        inkPixels += rowInk;
    }
    // Strokes, not a filled shape (a stem alone, as in "1" or "|", is as
    // thin as a stroke).
    if (rows < kLoneGlyphHeightShare * bh
        || (width > kLoneGlyphStemShare * bh && inkPixels > kLoneGlyphFillShare * width * rows))
        return start;
    // Ink going on above and below the line is the side of a field or a
    // frame around it.
    if (b.top > 0 && b.bottom < imageHeight && inkInRow(image, background, left, width, b.top - 1) > 0
        && inkInRow(image, background, left, width, b.bottom) > 0)
        return start;
    return far;
}

// Widens each box to take in a lone glyph on either side (see
// kLoneGlyphWidthShare).
std::vector<TextBox> takeInLoneGlyphs(std::vector<TextBox> boxes, const ImagePixels& image, int w, int h)
{
    const std::vector<TextBox> found = boxes;
    for (TextBox& b : boxes) {
        const int bw = b.right - b.left;
        const int bh = b.bottom - b.top;
        if (bh < 4 || bw <= 0)
            continue;
        // The nearest other boxes sharing rows with this one.
        int leftWall = -1;
        int rightWall = w;
        for (const TextBox& o : found) {
            const int overlap = std::min(o.bottom, b.bottom) - std::max(o.top, b.top);
            if (overlap <= 0 || (o.left == b.left && o.right == b.right && o.top == b.top))
                continue;
            if (o.right <= b.left)
                leftWall = std::max(leftWall, o.right - 1);
            else if (o.left >= b.right)
                rightWall = std::min(rightWall, o.left);
        }
        const int background = luminance(edgeColour(image.pixels, image.stride, b.left, b.top, bw, bh));
        const int left = loneGlyphEdge(b, image, h, background, b.left - 1, -1, leftWall);
        const int right = loneGlyphEdge(b, image, h, background, b.right, 1, rightWall);
        if (left < b.left - 1)
            b.left = left;
        if (right > b.right)
            b.right = right + 1;
    }
    return boxes;
}

} // namespace

QSize detectionInputSize(int w, int h)
{
    const double area = double(w) * double(h);
    const double longSide = double(std::max(w, h));
    const double enlargement = std::min(std::max(kSmallImageSide / longSide, kMaxEnlargement), 32.0);
    const double scale = std::min({ kMaxInputSide / longSide, std::sqrt(kMaxInputArea / area), enlargement });
    const auto side
        = [scale](int v) { return std::max(32, int(32 * std::lround(double(v) * scale / 32.0))); };
    return { side(w), side(h) };
}

int detectionMargin(QSize input)
{
    return std::min(input.width(), input.height()) < kThinInputSide ? kThinMargin : kMargin;
}

void boxesFromProbabilityMap(const float* map, int mapStride, int inputW, int inputH, int w, int h,
    std::vector<TextBox>& boxes, int& boxCount, int margin, const ImagePixels* image)
{
    std::vector<int> rowStart;
    const std::vector<TextRun> runs = collectRuns(map, mapStride, inputW, inputH, rowStart);
    RunSets sets(runs.size());
    uniteRows(runs, rowStart, inputH, sets);
    const std::vector<TextBox> expanded = expandedBoxes(components(runs, sets), inputW, inputH);
    boxCount = int(expanded.size());
    boxes = joinWords(toImagePixels(expanded, inputW, inputH, w, h, margin));
    if (image)
        boxes = takeInLoneGlyphs(splitAtGutters(boxes, *image, h), *image, w, h);
    boxes = readingOrder(joinLinePieces(boxes));
}

bool detectTextBoxes(Ort::Session& session, const Ort::RunOptions& runOptions, const char* inputName,
    const char* outputName, const quint32* pixels, int stride, int w, int h, DetectionOutput& output,
    QString& error)
{
    const QSize inner = detectionInputSize(w, h);
    const int margin = detectionMargin(inner);
    const int inW = inner.width() + 2 * margin;
    const int inH = inner.height() + 2 * margin;
    const std::size_t plane = std::size_t(inW) * std::size_t(inH);
    std::vector<float> tensor(3 * plane);
    const quint32 background = edgeColour(pixels, stride, 0, 0, w, h);
    for (int c = 0; c < 3; ++c) {
        const float value = float((background >> (8 * c)) & 0xffu) / (255.0f * kStd[c]) - kMean[c] / kStd[c];
        std::fill_n(tensor.begin() + std::ptrdiff_t(std::size_t(c) * plane), plane, value);
    }
    fillImageTensor({ pixels, stride, 0, 0, w, h, inner.width(), inner.height(),
        tensor.data() + std::ptrdiff_t(margin) * inW + margin, plane, inW, kMean, kStd });

    try {
        QElapsedTimer clock;
        clock.start();
        const Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
        const std::array<int64_t, 4> shape { 1, 3, inH, inW };
        const Ort::Value in = Ort::Value::CreateTensor<float>(
            memory, tensor.data(), tensor.size(), shape.data(), shape.size());
        std::vector<Ort::Value> out = session.Run(runOptions, &inputName, &in, 1, &outputName, 1);
        output.detMs = double(clock.nsecsElapsed()) / 1e6;

        if (out.empty() || !out.front().IsTensor()) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 没有输出");
            return false;
        }
        const Ort::TensorTypeAndShapeInfo info = out.front().GetTensorTypeAndShapeInfo();
        const std::vector<int64_t> dims = info.GetShape();
        if (dims.size() < 2 || info.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 输出形状异常");
            return false;
        }
        const int64_t outH = dims[dims.size() - 2];
        const int64_t outW = dims[dims.size() - 1];
        if (outH < inH || outW < inW) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 输出尺寸小于输入");
            return false;
        }
        // The map's leading dimensions may not leave room for one full plane.
        if (info.GetElementCount() < std::size_t(outH) * std::size_t(outW)) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 输出形状异常");
            return false;
        }
        const ImagePixels image { pixels, stride };
        boxesFromProbabilityMap(out.front().GetTensorData<float>(), int(outW), inW, inH, w, h, output.boxes,
            output.boxCount, margin, &image);
    } catch (const Ort::Exception& e) {
        error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 推理失败：%1")
                    .arg(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace kivrel::ocr
