#include "ocr/TextRecognition.h"

#include "ocr/TensorFill.h"

#include <QCoreApplication>

#include <onnxruntime_cxx_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivrel::ocr {

namespace {

constexpr int kModelHeight = 48;
constexpr int kMaxWindowColumns = 3200;
constexpr int kMinTensorWidth = 320;
constexpr float kHalf[3] = { 0.5f, 0.5f, 0.5f };
// Columns right of the resized line hold the model's neutral value (mid
// grey), as in the recogniser's training; black padding is read as an extra
// glyph after short dark-on-light lines.
constexpr float kPaddingValue = 0.0f;

// Reading rows: a pixel is ink when its luminance differs from the box's
// background by more than kInkContrast. The line's core is the rows holding
// at least kCoreShare of its fullest middle row's ink. Its band widens from
// the core through rows with ink (ascenders, descenders, accents): within
// the box as far as it goes, beyond it at most kRiseShare of the core's
// height up and kDropShare down. The crop is the band over kInkBandShare,
// and at least kCoreCrop times the core, so lines without ascenders or
// descenders are not enlarged (the recogniser then drops the spaces between
// words). Measured on 13 px pages in four fonts: with the band filling half
// the crop, 1.3 to 39 % of the characters were lost. A band filling 0.8 of
// the crop (2.3 times the core) drops spaces in wide glyphs instead: around
// "=" and "<" in 14 px monospaced code (5.2 % lost) and between words of
// hinted 16 px text (2.8 %); as below, 2.5 % and 1.0 %, while the dense
// 13 px page stays under 0.7 %.
constexpr double kCoreShare = 0.25;
constexpr double kRiseShare = 0.5;
constexpr double kDropShare = 0.5;
constexpr double kInkBandShare = 0.65;
constexpr double kCoreCrop = 2.0;
constexpr double kBlankShare = 0.05;
// Blank columns kept beside a line's ink, as a share of its band's height.
constexpr double kSideMarginShare = 0.25;
// The recogniser's output has one time step per kColumnsPerStep input
// columns. Small text (a crop under kSmallCropRows rows, enlarged more than
// 1.5-fold to the model's 48) read at more than kDenseCharsPerStep
// characters a step had too few steps for its glyphs: doubled letters
// merged ("little" became "litle") and spaces dropped. Such a line is read
// again with its columns stretched by the excess, at most kMostStretch.
// Measured on the fixtures: stretching every small line, or lines from 0.5
// characters a step, or enlarged 2x text, loses more than it mends; the
// surer of the two reads (mean class value) is the worse one as often as
// not.
//
// Both reads still merge a space or a doubled letter now and then, mostly
// beside thin glyphs ("small files", "still finishes"), and rarely at the
// same place twice, so the line is read a third time, stretched alike with
// its band framed as a lone glyph's (filling kLoneGlyphBandShare of the
// rows, so its glyphs are larger and get more time steps still); the
// stretched read gains the spaces and doubled letters only the others hold.
// Measured on the fixtures: the errors on lines read again fell from 5 to 3
// and no fixture read worse; stretching the third read a tenth more changed
// nothing, a third frame at 0.7 of the rows brought a doubled letter that is
// not on the screen ("middlle"), and spaces alone mend only part of it.
constexpr double kColumnsPerStep = 8.0;
constexpr double kDenseCharsPerStep = 0.55;
constexpr double kMostStretch = 1.5;
constexpr int kSmallCropRows = 32;
// A page's dense lines come one after another: a line within
// kDenseNeighbourRows of the last dense line's crop height, expected (at that
// line's characters per column) to hold kDenseNeighbourShare of a dense
// line's characters or more, is read dense without the read at its height's
// scale, which only tells it is dense. Measured on the fixtures: the same
// text everywhere, and 17 of the dense page's 18 lines of body text read in
// two model runs instead of three.
constexpr int kDenseNeighbourRows = 1;
constexpr double kDenseNeighbourShare = 0.9;
// A lone glyph (a brace, a digit: a crop at most kLoneGlyphAspect times as
// wide as high, read as at most kLoneGlyphChars characters) has no
// neighbours to settle how big it is: framed as a line (the band filling
// kInkBandShare of the rows) a lone "}" came back as "1" or a full-width
// brace. It is read again with the band filling kLoneGlyphBandShare, and
// the surer read (mean class value) is kept. Measured on the fixtures: the
// code listing lost 1.1 % at 1x and 0.23 % at 2x, now 0.9 % and none, and
// no other fixture changed; a looser second frame (band at half the rows)
// mends neither.
constexpr int kLoneGlyphChars = 2;
constexpr int kLoneGlyphAspect = 2;
constexpr double kLoneGlyphBandShare = 0.8;

struct Background {
    int luminance = 255;
    quint32 rgb = 0xffffffffu;
};

// The box's background: the colour around its text.
Background backgroundOf(const ImagePixels& image, int x, int y, int w, int h)
{
    Background bg;
    bg.rgb = edgeColour(image.pixels, image.stride, x, y, w, h);
    bg.luminance = luminance(bg.rgb);
    return bg;
}

} // namespace

ReadingRows lineReadingRows(
    const ImagePixels& image, int imageHeight, int x, int y, int w, int h, int lineHeight)
{
    ReadingRows rows { y, y + h, y, y + h, 0xffffffffu };
    if (w <= 0 || h <= 0)
        return rows;
    const Background background = backgroundOf(image, x, y, w, h);
    rows.background = background.rgb;
    // The ink of the box's rows and of half its height above and below (or
    // half the page's line height, when the box is smaller): a tight box may
    // cut the line's ascenders or descenders, and a lone brace or digit may
    // get a box of only its middle.
    const int reach = std::max(h, lineHeight) / 2;
    const int from = std::max(0, y - reach);
    const int to = std::min(imageHeight, y + h + reach);
    std::vector<int> ink(std::size_t(to - from), 0);
    for (int r = from; r < to; ++r)
        ink[std::size_t(r - from)] = inkInRow(image, background.luminance, x, w, r);
    const auto inkAt = [&](int r) { return ink[std::size_t(r - from)]; };

    // The fullest row in the box's middle half is the line's own.
    const int middleTop = y + h / 4;
    const int middleBottom = std::max(middleTop + 1, y + h - h / 4);
    int peak = middleTop;
    for (int r = middleTop; r < middleBottom; ++r) {
        if (inkAt(r) > inkAt(peak))
            peak = r;
    }
    if (inkAt(peak) == 0)
        return rows;
    const double core = std::max(1.0, kCoreShare * inkAt(peak));
    int coreTop = peak;
    int coreBottom = peak + 1;
    while (coreTop > from && inkAt(coreTop - 1) >= core)
        --coreTop;
    while (coreBottom < to && inkAt(coreBottom) >= core)
        ++coreBottom;
    const int coreHeight = coreBottom - coreTop;
    // Within the box the band follows the ink to the first blank row;
    // beyond it, at most kRiseShare / kDropShare of the core. Rows of a
    // noisy background (grain, texture) holding no more ink than the
    // emptiest row, and at most kBlankShare of the core's, count as blank.
    const int highest = std::max(from, std::min(y, coreTop - int(std::ceil(kRiseShare * coreHeight))));
    const int lowest = std::min(to, std::max(y + h, coreBottom + int(std::ceil(kDropShare * coreHeight))));
    const int blank = std::min(*std::min_element(ink.begin(), ink.end()), int(kBlankShare * inkAt(peak)));
    int top = coreTop;
    int bottom = coreBottom;
    while (top > highest && inkAt(top - 1) > blank)
        --top;
    while (bottom < lowest && inkAt(bottom) > blank)
        ++bottom;

    const int band = bottom - top;
    const int wanted = int(std::ceil(std::max(double(band) / kInkBandShare, kCoreCrop * coreHeight)));
    rows.inkTop = top;
    rows.inkBottom = bottom;
    rows.top = top - (wanted - band) / 2;
    rows.bottom = rows.top + wanted;
    return rows;
}

ColumnSpan lineReadingColumns(const ImagePixels& image, int imageWidth, int x, int w, const ReadingRows& rows)
{
    ColumnSpan span { x, x + w };
    const int band = rows.inkBottom - rows.inkTop;
    if (w <= 0 || band <= 0)
        return span;
    // Glyphs reach at most about one band height past a box edge; the
    // margin is what a detector's box leaves around a line's ink.
    const int from = std::max(0, x - band);
    const int to = std::min(imageWidth, x + w + band);
    const std::vector<int> ink
        = inkInColumns(image, luminance(rows.background), from, to - from, rows.inkTop, rows.inkBottom);
    const auto inkAt = [&](int c) { return ink[std::size_t(c - from)] > 0; };
    const int margin = int(std::ceil(kSideMarginShare * band));
    while (span.left > from && inkAt(span.left - 1))
        --span.left;
    for (int blank = 0; blank < margin && span.left > from && !inkAt(span.left - 1); ++blank)
        --span.left;
    while (span.right < to && inkAt(span.right))
        ++span.right;
    for (int blank = 0; blank < margin && span.right < to && !inkAt(span.right); ++blank)
        ++span.right;
    return span;
}

namespace {

// The first index holding the largest of count values, as a scan that moves
// on only when a value is strictly greater: NaN never wins, and a NaN first
// value wins alone. A line's 150 steps over 6,625 classes were 3 ms of plain
// scanning; this finds the maximum four lanes at a time and then its first
// position.
int firstLargest(const float* values, int count)
{
#if defined(__SSE2__)
    if (count >= 8 && !std::isnan(values[0])) {
        // _mm_max_ps(x, acc) keeps acc when x is NaN.
        __m128 acc0 = _mm_set1_ps(values[0]);
        __m128 acc1 = acc0;
        int k = 0;
        for (; k + 8 <= count; k += 8) {
            acc0 = _mm_max_ps(_mm_loadu_ps(values + k), acc0);
            acc1 = _mm_max_ps(_mm_loadu_ps(values + k + 4), acc1);
        }
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, _mm_max_ps(acc0, acc1));
        float largest = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
        for (; k < count; ++k)
            largest = values[k] > largest ? values[k] : largest;
        const __m128 wanted = _mm_set1_ps(largest);
        int j = 0;
        for (; j + 4 <= count; j += 4) {
            const int hits = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(values + j), wanted));
            if (hits != 0)
                return j + __builtin_ctz(unsigned(hits));
        }
        for (; j < count; ++j) {
            if (values[j] == largest)
                return j;
        }
    }
#endif
    int best = 0;
    for (int k = 1; k < count; ++k) {
        if (values[k] > values[best])
            best = k;
    }
    return best;
}

} // namespace

std::vector<DecodedChar> decodeGreedy(
    const float* scores, int steps, int classes, int tensorWidth, int dictionarySize)
{
    std::vector<DecodedChar> chars;
    const float stepWidth = float(tensorWidth) / float(steps);
    int prev = -1;
    for (int t = 0; t < steps; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        const int idx = classes >= 2 ? firstLargest(row, classes) : 0;
        if (idx != prev && idx != 0 && idx < dictionarySize)
            chars.push_back({ idx, row[idx], (float(t) + 0.5f) * stepWidth, t, t });
        else if (idx == prev && idx != 0 && idx < dictionarySize)
            chars.back().lastStep = t;
        prev = idx;
    }
    return chars;
}

namespace {

// Prefix beam search: a step whose winner scores below kSureStep is unsure,
// and there every class scoring at least kCandidateFloor (the best
// kMostCandidates of them) may extend a prefix; a sure step extends only by
// its winner. The kBeamWidth likeliest prefixes are kept. Where a space or
// the second of two letters is spread over neighbouring steps (each step's
// winner is the blank), the sum over the paths still finds it, while greedy
// decoding drops it.
constexpr float kSureStep = 0.98f;
constexpr float kCandidateFloor = 0.02f;
constexpr std::size_t kMostCandidates = 4;
constexpr std::size_t kBeamWidth = 5;
constexpr float kTinyScore = 1e-30f;

// A score as a probability: NaN and negatives count as nothing.
double probabilityOf(float score)
{
    return score > 0.0f ? double(score) : 0.0;
}

// The blank's probability on a step: classes beyond the dictionary separate
// repeats as the blank does, and count as it.
double blankProbability(const float* row, int classes, int usable)
{
    double p = probabilityOf(row[0]);
    for (int k = usable; k < classes; ++k)
        p += probabilityOf(row[k]);
    return p;
}

// Prefixes form a tree: a node is its parent's prefix plus one class.
struct PrefixNode {
    int parent = -1;
    int index = 0;
    std::vector<std::pair<int, int>> children; // class, node
};

struct Beam {
    int node = 0;
    double blankEnding = 0.0; // paths of this prefix ending in a blank
    double classEnding = 0.0; // paths ending in its last class
    double total() const { return blankEnding + classEnding; }
};

int childOf(std::vector<PrefixNode>& nodes, int node, int index)
{
    for (const auto& [k, child] : nodes[std::size_t(node)].children) {
        if (k == index)
            return child;
    }
    const int child = int(nodes.size());
    nodes.push_back({ node, index, {} });
    nodes[std::size_t(node)].children.push_back({ index, child });
    return child;
}

Beam& beamFor(std::vector<Beam>& beams, int node)
{
    for (Beam& b : beams) {
        if (b.node == node)
            return b;
    }
    beams.push_back({ node, 0.0, 0.0 });
    return beams.back();
}

// The likeliest label sequence over the steps' class values.
std::vector<int> beamLabels(const float* scores, int steps, int classes, int usable)
{
    std::vector<PrefixNode> nodes(1);
    std::vector<Beam> beams { { 0, 1.0, 0.0 } };
    std::vector<Beam> next;
    std::vector<std::pair<float, int>> candidates;
    for (int t = 0; t < steps; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        const double blank = blankProbability(row, classes, usable);
        candidates.clear();
        const int winner = firstLargest(row, classes);
        if (row[winner] >= kSureStep) {
            if (winner > 0 && winner < usable)
                candidates.push_back({ row[winner], winner });
        } else {
            for (int k = 1; k < usable; ++k) {
                if (row[k] >= kCandidateFloor)
                    candidates.push_back({ row[k], k });
            }
            const std::size_t kept = std::min(candidates.size(), kMostCandidates);
            std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(kept), candidates.end(),
                [](const auto& a, const auto& b) { return a.first > b.first; });
            candidates.resize(kept);
        }
        next.clear();
        for (const Beam& b : beams) {
            const int last = nodes[std::size_t(b.node)].index;
            beamFor(next, b.node).blankEnding += b.total() * blank;
            if (b.node != 0)
                beamFor(next, b.node).classEnding += b.classEnding * probabilityOf(row[last]);
            for (const auto& [score, k] : candidates) {
                const double p = probabilityOf(score);
                const int child = childOf(nodes, b.node, k);
                // A class equal to the prefix's last extends it only after a blank.
                beamFor(next, child).classEnding
                    += (b.node != 0 && k == last ? b.blankEnding : b.total()) * p;
            }
        }
        const std::size_t kept = std::min(next.size(), kBeamWidth);
        std::partial_sort(next.begin(), next.begin() + std::ptrdiff_t(kept), next.end(),
            [](const Beam& a, const Beam& b) { return a.total() > b.total(); });
        next.resize(kept);
        // Kept relative to the best, so long lines never underflow.
        const double scale = next.front().total();
        if (scale > 0.0) {
            for (Beam& b : next) {
                b.blankEnding /= scale;
                b.classEnding /= scale;
            }
        }
        std::swap(beams, next);
    }
    std::vector<int> labels;
    for (int node = beams.front().node; node != 0; node = nodes[std::size_t(node)].parent)
        labels.push_back(nodes[std::size_t(node)].index);
    std::reverse(labels.begin(), labels.end());
    return labels;
}

// The steps each label wins on the likeliest path that reads labels (CTC
// alignment), as decoded characters.
std::vector<DecodedChar> alignedChars(
    const float* scores, int steps, int classes, int usable, float stepWidth, const std::vector<int>& labels)
{
    const std::size_t states = 2 * labels.size() + 1; // blank, label, blank, ..., blank
    const auto stateClass = [&](std::size_t s) { return s % 2 == 0 ? 0 : labels[s / 2]; };
    const auto logScore = [&](const float* row, std::size_t s) {
        double p = 0.0;
        if (s % 2 != 0) {
            p = probabilityOf(row[labels[s / 2]]);
        } else {
            p = blankProbability(row, classes, usable);
        }
        return std::log(std::max(p, double(kTinyScore)));
    };
    constexpr double kImpossible = -std::numeric_limits<double>::infinity();
    std::vector<double> path(states, kImpossible);
    std::vector<double> nextPath(states, kImpossible);
    // from[t * states + s]: how many states back the path into s at step t came from.
    std::vector<std::uint8_t> from(std::size_t(steps) * states, 0);
    path[0] = logScore(scores, 0);
    if (states > 1)
        path[1] = logScore(scores, 1);
    for (int t = 1; t < steps; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        for (std::size_t s = 0; s < states; ++s) {
            double best = path[s];
            std::uint8_t back = 0;
            if (s >= 1 && path[s - 1] > best) {
                best = path[s - 1];
                back = 1;
            }
            if (s >= 2 && s % 2 != 0 && stateClass(s) != stateClass(s - 2) && path[s - 2] > best) {
                best = path[s - 2];
                back = 2;
            }
            nextPath[s] = best == kImpossible ? kImpossible : best + logScore(row, s);
            from[std::size_t(t) * states + s] = back;
        }
        std::swap(path, nextPath);
    }
    std::size_t s = states - 1;
    if (states > 1 && path[states - 2] > path[s])
        s = states - 2;
    std::vector<DecodedChar> chars(labels.size());
    std::vector<bool> seen(labels.size(), false);
    for (int t = steps - 1; t >= 0; --t) {
        if (s % 2 != 0) {
            DecodedChar& c = chars[s / 2];
            if (!seen[s / 2]) {
                seen[s / 2] = true;
                c.index = labels[s / 2];
                c.lastStep = t;
            }
            c.firstStep = t;
        }
        if (t > 0)
            s -= from[std::size_t(t) * states + s];
    }
    for (DecodedChar& c : chars) {
        c.probability = scores[std::ptrdiff_t(c.firstStep) * classes + c.index];
        c.position = (float(c.firstStep) + 0.5f) * stepWidth;
    }
    return chars;
}

} // namespace

std::vector<DecodedChar> decodeBeam(
    const float* scores, int steps, int classes, int tensorWidth, int dictionarySize)
{
    std::vector<DecodedChar> greedy = decodeGreedy(scores, steps, classes, tensorWidth, dictionarySize);
    const int usable = std::min(classes, dictionarySize);
    if (steps <= 0 || usable < 2)
        return greedy;
    bool unsure = false;
    for (int t = 0; t < steps && !unsure; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        unsure = !(row[firstLargest(row, classes)] >= kSureStep);
    }
    if (!unsure)
        return greedy;
    const std::vector<int> labels = beamLabels(scores, steps, classes, usable);
    bool same = labels.size() == greedy.size();
    for (std::size_t i = 0; same && i < labels.size(); ++i)
        same = labels[i] == greedy[i].index;
    if (same)
        return greedy;
    return alignedChars(scores, steps, classes, usable, float(tensorWidth) / float(steps), labels);
}

LatinClasses latinClasses(const QStringList& dictionary)
{
    LatinClasses latin;
    std::vector<ClassScript>& scripts = latin.scripts;
    scripts.assign(std::size_t(dictionary.size()), ClassScript::Neutral);
    latin.capitals.assign(std::size_t(dictionary.size()), -1);
    for (qsizetype i = 0; i < dictionary.size(); ++i) {
        const QString& entry = dictionary.at(i);
        if (entry.size() != 1)
            continue;
        const QChar c = entry.at(0);
        ClassScript& script = scripts[std::size_t(i)];
        if (c.isSpace())
            script = ClassScript::Space;
        else if (c == QLatin1Char('0'))
            script = ClassScript::Zero;
        else if (c.isDigit())
            script = ClassScript::Digit;
        else if (!c.isLetter())
            continue;
        else if (c.script() == QChar::Script_Latin)
            script = c.isUpper() ? ClassScript::LatinCapital : ClassScript::Latin;
        else if (c.script() == QChar::Script_Greek)
            script = ClassScript::Greek;
        else
            script = ClassScript::Other;
        if (script == ClassScript::Latin && c.toUpper() != c)
            latin.capitals[std::size_t(i)] = int(dictionary.indexOf(QString(c.toUpper())));
    }
    return latin;
}

namespace {

bool isLatinLetterClass(ClassScript script)
{
    return script == ClassScript::Latin || script == ClassScript::LatinCapital;
}

bool isDigitClass(ClassScript script)
{
    return script == ClassScript::Digit || script == ClassScript::Zero;
}

// The class scoring highest over the time steps [first, last] among those
// wanted accepts, or -1.
template <typename Wanted>
int bestClassOverSteps(const float* scores, int classes, int usable, int first, int last,
    const std::vector<ClassScript>& scripts, Wanted wanted, float& bestScore)
{
    int best = -1;
    bestScore = -std::numeric_limits<float>::infinity();
    for (int t = first; t <= last; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        for (int k = 1; k < usable; ++k) { // class 0 is the blank
            if (wanted(scripts[std::size_t(k)]) && row[k] > bestScore) {
                bestScore = row[k];
                best = k;
            }
        }
    }
    return best;
}

} // namespace

void readLatinLookalikes(
    const float* scores, int classes, const LatinClasses& latinClasses, std::vector<DecodedChar>& chars)
{
    const std::vector<ClassScript>& scripts = latinClasses.scripts;
    const auto at = [&](std::ptrdiff_t i) {
        if (i < 0 || i >= std::ptrdiff_t(chars.size()))
            return ClassScript::Space;
        const std::size_t index = std::size_t(chars[std::size_t(i)].index);
        return index < scripts.size() ? scripts[index] : ClassScript::Neutral;
    };
    int latin = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const ClassScript script = at(std::ptrdiff_t(i));
        if (script == ClassScript::Other)
            return;
        latin += isLatinLetterClass(script) ? 1 : 0;
    }
    // One Latin letter beside a Greek one is no line of Latin text.
    if (latin < 2)
        return;
    const int usable = std::min(classes, int(scripts.size()));

    // The word (run of letters and digits) around each zero: a zero with
    // letters on both sides, or ending a word of two or more capitals, in a
    // word holding no other digit, is the letter O.
    const auto wordHoldsOtherDigits = [&](std::ptrdiff_t i) {
        for (std::ptrdiff_t j = i - 1; isLatinLetterClass(at(j)) || isDigitClass(at(j)); --j) {
            if (isDigitClass(at(j)))
                return true;
        }
        for (std::ptrdiff_t j = i + 1; isLatinLetterClass(at(j)) || isDigitClass(at(j)); ++j) {
            if (isDigitClass(at(j)))
                return true;
        }
        return false;
    };
    const auto zeroIsLetter = [&](std::ptrdiff_t i) {
        if (wordHoldsOtherDigits(i))
            return false;
        if (isLatinLetterClass(at(i - 1)) && isLatinLetterClass(at(i + 1)))
            return true;
        return at(i - 1) == ClassScript::LatinCapital && at(i - 2) == ClassScript::LatinCapital
            && !isLatinLetterClass(at(i + 1));
    };

    // What each changed character is read again as.
    enum class Wanted { NotGreek, Letter, Capital };
    std::vector<std::pair<std::size_t, Wanted>> changes;
    for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(chars.size()); ++i) {
        const ClassScript script = at(i);
        if (script == ClassScript::Greek && at(i - 1) != ClassScript::Greek
            && at(i + 1) != ClassScript::Greek)
            changes.push_back({ std::size_t(i), Wanted::NotGreek });
        else if (script == ClassScript::Zero && zeroIsLetter(i))
            changes.push_back({ std::size_t(i),
                at(i - 1) == ClassScript::LatinCapital && at(i + 1) != ClassScript::Latin ? Wanted::Capital
                                                                                          : Wanted::Letter });
    }
    for (const auto& [i, wanted] : changes) {
        DecodedChar& c = chars[i];
        float score = 0.0f;
        const int best = bestClassOverSteps(
            scores, classes, usable, c.firstStep, c.lastStep, scripts,
            [wanted](ClassScript s) {
                switch (wanted) {
                case Wanted::NotGreek:
                    return s != ClassScript::Greek && s != ClassScript::Space;
                case Wanted::Letter:
                case Wanted::Capital:
                    return isLatinLetterClass(s);
                }
                return false;
            },
            score);
        // The model reads a monospaced O as a zero with next to no doubt:
        // the word around it decides, the scores only which letter.
        if (best <= 0)
            continue;
        c.index = best;
        c.probability = score;
        const int capital = latinClasses.capitals[std::size_t(best)];
        if (wanted == Wanted::Capital && capital > 0)
            c.index = capital;
    }
}

int recognitionTargetWidth(int w, int h, double stretch)
{
    const double tw = std::ceil(double(w) * kModelHeight / double(h) * stretch);
    return int(std::clamp(tw, 1.0, double(kMaxWindowColumns)));
}

std::vector<LineWindow> lineWindows(int bw, int bh, double stretch)
{
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    const double scale = double(kModelHeight) / double(bh) * stretch;
    const double tw = std::ceil(double(bw) * scale);
    if (tw <= kMaxWindowColumns)
        return { { 0, bw, 0.0f, kUnbounded } };

    const int window = std::max(2 * bh, int(std::trunc(kMaxWindowColumns / scale)));
    const int overlap = bh < 2 ? 1 : bh;
    int step = window - overlap;
    if (step < 2)
        step = 1;
    const float halfOverlap = float(overlap) * 0.5f;
    std::vector<LineWindow> windows;
    for (qint64 offset = 0;; offset += step) {
        const qint64 end = offset + window;
        LineWindow win;
        win.offset = int(offset);
        win.width = int(std::min<qint64>(end, bw) - offset);
        win.lo = offset > 0 ? halfOverlap : 0.0f;
        win.hi = end < bw ? float(win.width) - halfOverlap : kUnbounded;
        windows.push_back(win);
        if (end >= bw)
            break;
    }
    return windows;
}

void asciiPunctuationInLatinText(QString& text)
{
    constexpr char16_t kFullWidthFirst = 0xff01;
    constexpr char16_t kFullWidthLast = 0xff5e;
    constexpr char16_t kCjkFirst = 0x2e80;
    bool fullWidth = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= kFullWidthFirst && u <= kFullWidthLast)
            fullWidth = true;
        else if (u >= kCjkFirst)
            return;
    }
    if (!fullWidth)
        return;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= kFullWidthFirst && u <= kFullWidthLast)
            c = QChar(char16_t(u - kFullWidthFirst + 0x21));
    }
}

namespace {

QString translatedError(const char* text)
{
    return QCoreApplication::translate("kivrel::ocr::PpOcrEngine", text);
}

// Fills one sample of the recogniser's input with the crop: the line's ink
// rows resized into their share of the 48 rows, the rows above and below in
// the line's background colour.
void fillWindow(
    const ImagePixels& image, const LineRect& r, float* sample, std::size_t plane, int tensorWidth)
{
    const int width = std::min(recognitionTargetWidth(r.w, r.h, r.stretch), tensorWidth);
    const auto tensorRow = [&r](int sourceRow) {
        return std::clamp(
            int(std::lround(double(sourceRow - r.y) * kModelHeight / double(r.h))), 0, kModelHeight);
    };
    int inkFirst = tensorRow(r.inkTop);
    int inkEnd = std::max(inkFirst + 1, tensorRow(r.inkBottom));
    if (inkEnd > kModelHeight) {
        inkEnd = kModelHeight;
        inkFirst = inkEnd - 1;
    }
    for (int c = 0; c < 3; ++c) {
        const float value = float((r.background >> (8 * c)) & 0xffu) / (255.0f * kHalf[c]) - 1.0f;
        float* out = sample + std::size_t(c) * plane;
        for (int row = 0; row < kModelHeight; ++row) {
            if (row == inkFirst)
                row = inkEnd;
            if (row < kModelHeight)
                std::fill_n(out + std::ptrdiff_t(row) * tensorWidth, width, value);
        }
    }
    fillImageTensor(
        { image.pixels, image.stride, r.x, r.inkTop, r.w, r.inkBottom - r.inkTop, width, inkEnd - inkFirst,
            sample + std::ptrdiff_t(inkFirst) * tensorWidth, plane, tensorWidth, kHalf, kHalf });
}

// Reads the windows in one run of batch size windows.size(), each resized to
// its target width and padded to tensorWidth columns; chars[i] receives the
// characters of windows[i].
bool recognizeWindows(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const std::vector<LineRect>& windows, int tensorWidth, std::vector<std::vector<DecodedChar>>& chars,
    QString& error)
{
    const std::size_t plane = std::size_t(kModelHeight) * std::size_t(tensorWidth);
    const std::size_t sample = 3 * plane;
    std::vector<float> tensor(sample * windows.size(), kPaddingValue);
    for (std::size_t i = 0; i < windows.size(); ++i)
        fillWindow(image, windows[i], tensor.data() + i * sample, plane, tensorWidth);

    try {
        const Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
        const std::array<int64_t, 4> shape { int64_t(windows.size()), 3, kModelHeight, tensorWidth };
        const Ort::Value in = Ort::Value::CreateTensor<float>(
            memory, tensor.data(), tensor.size(), shape.data(), shape.size());
        const Ort::RunOptions defaults { nullptr };
        std::vector<Ort::Value> out = model.session->Run(
            model.runOptions ? *model.runOptions : defaults, &model.inputName, &in, 1, &model.outputName, 1);
        if (out.empty() || !out.front().IsTensor()) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 没有输出"));
            return false;
        }
        const Ort::TensorTypeAndShapeInfo info = out.front().GetTensorTypeAndShapeInfo();
        const std::vector<int64_t> dims = info.GetShape();
        if (dims.size() < 2 || info.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 输出形状异常"));
            return false;
        }
        const int64_t steps = dims[dims.size() - 2];
        const int64_t classes = dims[dims.size() - 1];
        if (steps <= 0 || classes <= 0) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 输出为空"));
            return false;
        }
        // Leading dimensions of 0, or fewer than one T x C block per window,
        // would be read out of bounds.
        const std::size_t block = std::size_t(steps) * std::size_t(classes);
        if (info.GetElementCount() < block * windows.size()) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 输出形状异常"));
            return false;
        }
        const float* scores = out.front().GetTensorData<float>();
        chars.resize(windows.size());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            chars[i] = decodeBeam(scores + i * block, int(steps), int(classes), tensorWidth, dictionarySize);
            if (model.latin)
                readLatinLookalikes(scores + i * block, int(classes), *model.latin, chars[i]);
        }
    } catch (const Ort::Exception& e) {
        error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 推理失败：%1"))
                    .arg(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

LineText lineTextOf(const QStringList& dictionary, const std::vector<DecodedChar>& chars)
{
    LineText line;
    float sum = 0.0f;
    for (const DecodedChar& c : chars) {
        line.text += dictionary.at(c.index);
        sum += c.probability;
    }
    line.confidence = chars.empty() ? 0.0f : sum / float(chars.size());
    // The blank columns beside the ink come back as spaces.
    line.text = line.text.trimmed();
    asciiPunctuationInLatinText(line.text);
    return line;
}

} // namespace

bool recognizeTextLine(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const LineRect& crop, std::vector<DecodedChar>& chars, QString& error)
{
    const int tensorWidth = std::max(recognitionTargetWidth(crop.w, crop.h, crop.stretch), kMinTensorWidth);
    std::vector<std::vector<DecodedChar>> read;
    if (!recognizeWindows(model, dictionarySize, image, { crop }, tensorWidth, read, error))
        return false;
    chars = std::move(read.front());
    return true;
}

namespace {

// Reads the crop, windowed when long, into kept.
bool readLineWindows(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const LineRect& crop, std::vector<DecodedChar>& kept, QString& error)
{
    const float backScale = float(double(crop.h) / kModelHeight / crop.stretch);
    kept.clear();
    std::vector<DecodedChar> chars;
    for (const LineWindow& win : lineWindows(crop.w, crop.h, crop.stretch)) {
        LineRect part = crop;
        part.x += win.offset;
        part.w = win.width;
        if (!recognizeTextLine(model, dictionarySize, image, part, chars, error))
            return false;
        for (const DecodedChar& c : chars) {
            const float at = c.position * backScale;
            if (at >= win.lo && at < win.hi)
                kept.push_back(c);
        }
    }
    return true;
}

// Reads a dense line with its columns stretched by stretch, and once more
// framed tighter (loneGlyphTighterFrame); the stretched read gains the spaces
// and doubled letters of first (a read at the height's scale, or nothing)
// and of the tighter one (withMergedLettersOf).
bool readDenseLine(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const LineRect& crop, double stretch, const std::vector<DecodedChar>& first,
    std::vector<DecodedChar>& chars, QString& error)
{
    LineRect wider = crop;
    wider.stretch = stretch;
    const LineRect tighter = loneGlyphTighterFrame(wider);
    std::vector<DecodedChar> third;
    if (!readLineWindows(model, dictionarySize, image, wider, chars, error)
        || !readLineWindows(model, dictionarySize, image, tighter, third, error))
        return false;
    // The dictionary's last class is the space (PpOcrEngine::load).
    const int space = dictionarySize - 1;
    chars = withMergedLettersOf(withMergedLettersOf(chars, first, space), third, space);
    return true;
}

// A small line read with too few time steps per character is read again
// as a dense line (denseLineStretch, readDenseLine).
bool readAgainIfDense(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const LineRect& crop, std::vector<DecodedChar>& chars, QString& error)
{
    const double stretch = denseLineStretch(int(chars.size()), crop.w, crop.h);
    if (stretch <= 1.0)
        return true;
    const std::vector<DecodedChar> first = std::move(chars);
    return readDenseLine(model, dictionarySize, image, crop, stretch, first, chars, error);
}

float meanProbability(const std::vector<DecodedChar>& chars)
{
    float sum = 0.0f;
    for (const DecodedChar& c : chars)
        sum += c.probability;
    return chars.empty() ? 0.0f : sum / float(chars.size());
}

// Lone glyphs (isLoneGlyph) are read again framed tighter
// (loneGlyphTighterFrame), all in one run; the surer read is kept.
bool readLoneGlyphsFramedTighter(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const std::vector<LineRect>& lines, std::vector<std::vector<DecodedChar>>& chars, QString& error)
{
    std::vector<LineRect> framed;
    std::vector<std::size_t> of;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isLoneGlyph(int(chars[i].size()), lines[i].w, lines[i].h)) {
            framed.push_back(loneGlyphTighterFrame(lines[i]));
            of.push_back(i);
        }
    }
    if (framed.empty())
        return true;
    std::vector<std::vector<DecodedChar>> again;
    if (!recognizeWindows(model, dictionarySize, image, framed, kMinTensorWidth, again, error))
        return false;
    for (std::size_t k = 0; k < framed.size(); ++k) {
        std::vector<DecodedChar>& first = chars[of[k]];
        if (!again[k].empty() && meanProbability(again[k]) > meanProbability(first))
            first = std::move(again[k]);
    }
    return true;
}

} // namespace

std::vector<DecodedChar> withMergedLettersOf(
    const std::vector<DecodedChar>& base, const std::vector<DecodedChar>& other, int spaceIndex)
{
    const std::size_t n = base.size();
    const std::size_t m = other.size();
    // distance[i * (m + 1) + j]: the edit distance between base[i..] and
    // other[j..] by dictionary class.
    std::vector<int> distance((n + 1) * (m + 1), 0);
    const auto at
        = [&distance, m](std::size_t i, std::size_t j) -> int& { return distance[i * (m + 1) + j]; };
    const auto substitution
        = [&](std::size_t i, std::size_t j) { return base[i].index == other[j].index ? 0 : 1; };
    for (std::size_t i = n + 1; i-- > 0;) {
        for (std::size_t j = m + 1; j-- > 0;) {
            if (i == n || j == m)
                at(i, j) = int(n - i + m - j);
            else
                at(i, j)
                    = std::min({ at(i + 1, j) + 1, at(i, j + 1) + 1, at(i + 1, j + 1) + substitution(i, j) });
        }
    }
    // Along one cheapest alignment: base's characters all stay (paired or
    // its own); a character only other holds joins when it is a space
    // between two characters that are not spaces, or a letter beside its
    // own twin.
    std::vector<DecodedChar> merged;
    merged.reserve(n + m);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && at(i, j) == at(i + 1, j + 1) + substitution(i, j)) {
            merged.push_back(base[i++]);
            ++j;
        } else if (i < n && at(i, j) == at(i + 1, j) + 1) {
            merged.push_back(base[i++]);
        } else {
            const DecodedChar& c = other[j++];
            const int before = merged.empty() ? -1 : merged.back().index;
            const int after = i < n ? base[i].index : -1;
            const bool space = c.index == spaceIndex && before >= 0 && after >= 0 && before != spaceIndex
                && after != spaceIndex;
            const bool doubled = c.index != spaceIndex && (c.index == before || c.index == after);
            if (space || doubled) {
                DecodedChar joined = c;
                // Positions are base's: other's may be at another scale.
                joined.position = merged.empty() ? base.front().position : merged.back().position;
                joined.firstStep = merged.empty() ? base.front().firstStep : merged.back().lastStep;
                joined.lastStep = joined.firstStep;
                merged.push_back(joined);
            }
        }
    }
    return merged;
}

bool isLoneGlyph(int charCount, int w, int h)
{
    return charCount <= kLoneGlyphChars && w <= kLoneGlyphAspect * h;
}

LineRect loneGlyphTighterFrame(const LineRect& crop)
{
    LineRect framed = crop;
    const int band = crop.inkBottom - crop.inkTop;
    if (band <= 0)
        return framed;
    framed.h = int(std::ceil(double(band) / kLoneGlyphBandShare));
    framed.y = crop.inkTop - (framed.h - band) / 2;
    return framed;
}

double denseLineStretch(int charCount, int w, int h)
{
    if (w <= 0 || h <= 0 || h >= kSmallCropRows)
        return 1.0;
    const double steps = double(w) * kModelHeight / double(h) / kColumnsPerStep;
    const double perStep = double(charCount) / std::max(1.0, steps);
    return std::clamp(perStep / kDenseCharsPerStep, 1.0, kMostStretch);
}

bool recognizeLine(const RecognitionModel& model, const QStringList& dictionary, const ImagePixels& image,
    const LineRect& crop, LineText& line, QString& error, DenseLines* dense)
{
    const int dictionarySize = int(dictionary.size());
    std::vector<DecodedChar> chars;
    const auto nearlyDense = [&crop](double charCount) {
        return denseLineStretch(int(std::lround(charCount / kDenseNeighbourShare)), crop.w, crop.h) > 1.0;
    };
    // A line about as tall as the last dense one, and nearly as dense as it
    // at its characters per column, is read dense at once (lines of a
    // paragraph differ by a few characters around the limit); if it then
    // holds clearly fewer characters, it is read as usual after all.
    bool read = false;
    if (dense && std::abs(dense->height - crop.h) <= kDenseNeighbourRows && dense->charsPerColumn > 0.0) {
        const double expected = dense->charsPerColumn * crop.w;
        if (nearlyDense(expected)) {
            const double stretch = denseLineStretch(int(std::lround(expected)), crop.w, crop.h);
            if (!readDenseLine(model, dictionarySize, image, crop, stretch, {}, chars, error))
                return false;
            read = nearlyDense(double(chars.size()));
        }
    }
    if (!read) {
        if (!readLineWindows(model, dictionarySize, image, crop, chars, error))
            return false;
        read = denseLineStretch(int(chars.size()), crop.w, crop.h) > 1.0;
        if (!readAgainIfDense(model, dictionarySize, image, crop, chars, error))
            return false;
    }
    if (dense)
        *dense = read ? DenseLines { crop.h, double(chars.size()) / double(crop.w) } : DenseLines {};
    line = lineTextOf(dictionary, chars);
    return true;
}

bool isShortLine(int w, int h)
{
    return recognitionTargetWidth(w, h) <= kMinTensorWidth;
}

bool recognizeShortLines(const RecognitionModel& model, const QStringList& dictionary,
    const ImagePixels& image, const std::vector<LineRect>& lines, std::vector<LineText>& texts,
    QString& error)
{
    std::vector<std::vector<DecodedChar>> chars;
    if (!recognizeWindows(model, int(dictionary.size()), image, lines, kMinTensorWidth, chars, error))
        return false;
    if (!readLoneGlyphsFramedTighter(model, int(dictionary.size()), image, lines, chars, error))
        return false;
    texts.clear();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (!readAgainIfDense(model, int(dictionary.size()), image, lines[i], chars[i], error))
            return false;
        texts.push_back(lineTextOf(dictionary, chars[i]));
    }
    return true;
}

} // namespace kivrel::ocr
