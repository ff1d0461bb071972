#include "video/AutoZoom.h"

#include "record/InputStore.h"
#include "video/VideoRounding.h"
#include "video/ZoomMotion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivrel::video {

namespace {

using record::InputEvent;
using record::InputStore;

// A run of segments closer than this stays zoomed between them.
constexpr double kCloseGapMs = 1350;
constexpr double kMinSegmentMs = 200;
constexpr double kFollowMargin = 0.3;
constexpr double kCursorMargin = 0.15;

// Index of the first event later than timeMs. A plain bisection: on events
// out of time order it still ends, with some index.
qsizetype firstAfter(const QList<InputEvent>& events, double timeMs)
{
    qsizetype lo = 0;
    qsizetype hi = events.size();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (events[mid].time > timeMs)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

double scaleOf(double videoSize, qint32 recordedSize)
{
    return recordedSize > 0 ? videoSize / recordedSize : 1.0;
}

// Whether a mouse event lies in the recorded region (pixels of the recorded
// display, the region's right and bottom edges outside). A store that does
// not know its region's size takes every point.
bool inRegion(const InputEvent& event, const InputStore& input)
{
    const double dx = event.x - input.rx;
    const double dy = event.y - input.ry;
    const bool inX = input.rw <= 0 || (dx >= 0 && dx < input.rw);
    const bool inY = input.rh <= 0 || (dy >= 0 && dy < input.rh);
    return inX && inY;
}

bool startsInOrder(const QList<ZoomSegment>& segments)
{
    for (qsizetype i = 1; i < segments.size(); ++i) {
        if (orderKey(segments[i - 1].startMs) > orderKey(segments[i].startMs))
            return false;
    }
    return true;
}

void sortByStart(QList<ZoomSegment>& segments)
{
    std::stable_sort(segments.begin(), segments.end(),
        [](const ZoomSegment& a, const ZoomSegment& b) { return orderKey(a.startMs) < orderKey(b.startMs); });
}

// Strength of segment j of a list sorted by start at time t.
double strengthAt(const QList<ZoomSegment>& segments, qsizetype j, double t, double inMs, double outMs)
{
    const ZoomSegment& s = segments[j];
    const bool closeNext = j + 1 < segments.size() && segments[j + 1].startMs - s.endMs <= kCloseGapMs;
    const bool closePrev = j > 0 && s.startMs - segments[j - 1].endMs <= kCloseGapMs;
    if (closeNext) {
        if (t >= s.endMs + 200)
            return 0;
        if (s.endMs - 300 <= t)
            return 1;
    }
    if (closePrev) {
        const double prevEnd = segments[j - 1].endMs;
        if (t < prevEnd + 200)
            return 0;
        if (t < s.endMs - 300)
            return 1;
    }
    return computeZoomStrength(s.startMs, s.endMs, t, inMs, outMs);
}

// Fills the state for the winning segment.
void fillState(const ZoomSegment& s, double strength, double t, double W, double H, const InputStore* input,
    ZoomState* state)
{
    const double k = s.width > 0 ? W / s.width : 1.0;
    const QPointF centre(s.x + s.width / 2, s.y + s.height / 2);
    QPointF focus = centre;
    QPointF cursor;
    if (input && AutoZoom::mousePosAt(*input, t, &cursor)) {
        const double px = cursor.x() * scaleOf(W, input->rw);
        const double py = cursor.y() * scaleOf(H, input->rh);
        const double loX = std::min(W / 2, s.width / 2);
        const double loY = std::min(H / 2, s.height / 2);
        focus = QPointF(clampTo(px, loX, W - loX), clampTo(py, loY, H - loY));
    }
    *state = { (k - 1) * strength + 1, focus.x(), focus.y(), strength, k, centre.x(), centre.y(), s.startMs };
}

} // namespace

void sortEventsByTime(InputStore& input)
{
    const auto byTime
        = [](const InputEvent& a, const InputEvent& b) { return orderKey(a.time) < orderKey(b.time); };
    std::stable_sort(input.mouse.begin(), input.mouse.end(), byTime);
    std::stable_sort(input.keys.begin(), input.keys.end(), byTime);
}

bool AutoZoom::mousePosAt(const InputStore& input, double timeMs, QPointF* pos)
{
    const QList<InputEvent>& mouse = input.mouse;
    if (mouse.isEmpty())
        return false;
    const qsizetype i = firstAfter(mouse, timeMs);
    if (i == 0)
        return false;
    QPointF point;
    if (i == mouse.size()) {
        point = QPointF(mouse.last().x, mouse.last().y);
    } else {
        const InputEvent& prev = mouse[i - 1];
        const InputEvent& next = mouse[i];
        const double span = next.time - prev.time;
        const double f = span > 0 ? (timeMs - prev.time) / span : 0.0;
        point = QPointF(prev.x + (next.x - prev.x) * f, prev.y + (next.y - prev.y) * f);
    }
    if (pos)
        *pos = point - QPointF(input.rx, input.ry);
    return true;
}

QList<ZoomSegment> AutoZoom::detect(const InputStore& input, const AutoZoomOptions& options)
{
    const double W = options.videoWidth;
    const double H = options.videoHeight;
    if (!options.enabled || input.mouse.isEmpty() || !(W > 0) || !(H > 0))
        return {};
    const double cw = std::min(W, lowerToEven(roundHalfAway(options.level * W)));
    const double ch = std::min(H, lowerToEven(roundHalfAway(options.level * H)));
    const double sx = scaleOf(W, input.rw);
    const double sy = scaleOf(H, input.rh);
    const auto place = [](double origin, double limit) {
        return std::max(lowerToEven(std::max(std::min(roundHalfAway(origin), limit), 0.0)), 0.0);
    };

    QList<ZoomSegment> candidates;
    for (const InputEvent& event : input.mouse) {
        // A click outside the picture (on another window, on the record
        // toolbar beside the region) is nothing the viewer could follow.
        if (event.code != QLatin1String("cd") || !inRegion(event, input))
            continue;
        const double left = place((event.x - input.rx) * sx - cw / 2, W - cw);
        const double top = place((event.y - input.ry) * sy - ch / 2, H - ch);
        candidates.append({ event.time, event.time + options.focusMs, left, top, cw, ch });
    }
    if (candidates.isEmpty())
        return {};
    sortByStart(candidates);

    QList<ZoomSegment> result;
    const auto close = [&](ZoomSegment segment) {
        segment.startMs = std::max(segment.startMs, options.spanStartMs);
        segment.endMs = std::min(segment.endMs, options.spanEndMs);
        if (segment.endMs - segment.startMs >= kMinSegmentMs)
            result.append(segment);
    };
    ZoomSegment current = candidates.first();
    for (qsizetype i = 1; i < candidates.size(); ++i) {
        const ZoomSegment& next = candidates[i];
        if (next.startMs <= current.endMs + options.mergeGapMs) {
            current.endMs = std::max(current.endMs, next.endMs);
        } else {
            close(current);
            current = next;
        }
    }
    close(current);
    return result;
}

bool AutoZoom::zoomState(const QList<ZoomSegment>& segments, double timeMs, double inMs, double outMs,
    double videoWidth, double videoHeight, const InputStore* input, ZoomState* state)
{
    if (segments.isEmpty())
        return false;
    QList<ZoomSegment> sorted = segments;
    if (!startsInOrder(sorted))
        sortByStart(sorted);
    double best = 0;
    qsizetype winner = -1;
    for (qsizetype j = 0; j < sorted.size(); ++j) {
        const double s = strengthAt(sorted, j, timeMs, inMs, outMs);
        if (s > best) {
            best = s;
            winner = j;
        }
    }
    if (winner < 0)
        return false;
    if (state)
        fillState(sorted[winner], best, timeMs, videoWidth, videoHeight, input, state);
    return true;
}

ZoomTrack AutoZoom::buildTrack(const QList<ZoomSegment>& segments, const InputStore* input, double videoWidth,
    double videoHeight, double spanStartMs, double spanEndMs, double inMs, double outMs, double smoothness,
    double stepMs)
{
    const double W = videoWidth;
    const double H = videoHeight;
    if (!(spanStartMs < spanEndMs) || !(W > 0) || !(H > 0) || segments.isEmpty())
        return {};

    // Sorted once for the whole track; a segment with a time that is not a
    // number never zooms.
    QList<ZoomSegment> sorted;
    sorted.reserve(segments.size());
    for (const ZoomSegment& s : segments) {
        if (std::isfinite(s.startMs) && std::isfinite(s.endMs))
            sorted.append(s);
    }
    if (sorted.isEmpty())
        return {};
    if (!startsInOrder(sorted))
        sortByStart(sorted);

    // Where each segment can have a strength above 0 (see strengthAt): from
    // its ease-in, the end of a close predecessor or its hand-over, to its
    // ease-out. Outside it the strength is 0, so each sample looks only at
    // the segments whose window holds it.
    const double in = std::max(inMs, 1.0);
    const double out = std::max(outMs, 1.0);
    const qsizetype n = sorted.size();
    std::vector<double> windowStart(static_cast<size_t>(n));
    std::vector<double> windowEnd(static_cast<size_t>(n));
    for (qsizetype j = 0; j < n; ++j) {
        const ZoomSegment& s = sorted[j];
        double lo = std::min(s.startMs - in + 200, s.endMs - 300);
        if (j > 0)
            lo = std::min(lo, sorted[j - 1].endMs + 200);
        double hi = s.endMs + out + 200;
        if (std::isnan(lo) || std::isnan(hi)) {
            lo = -INFINITY;
            hi = INFINITY;
        }
        windowStart[static_cast<size_t>(j)] = lo;
        windowEnd[static_cast<size_t>(j)] = hi;
    }
    std::vector<qsizetype> byWindowStart(static_cast<size_t>(n));
    for (qsizetype j = 0; j < n; ++j)
        byWindowStart[static_cast<size_t>(j)] = j;
    std::stable_sort(byWindowStart.begin(), byWindowStart.end(),
        [&](qsizetype a, qsizetype b) { return windowStart[size_t(a)] < windowStart[size_t(b)]; });
    std::vector<qsizetype> activeList;
    activeList.reserve(static_cast<size_t>(n));
    size_t nextToAdd = 0;

    double step = std::max(roundHalfAway(stepMs), 16.0);
    const double span = spanEndMs - spanStartMs;
    if (!(span / step <= double(kMaxSamples)))
        step = std::ceil(span / double(kMaxSamples));
    const double fullW = std::max(16.0, lowerToEven(roundHalfAway(W)));
    const double fullH = std::max(16.0, lowerToEven(roundHalfAway(H)));
    const double sm = clampTo(smoothness, 0, 1);
    const SpringConfig zoomConfig = zoomSpringConfig(sm);
    const SpringConfig followConfig = centerFollowConfig();
    SpringState zoomSpring { 1, 0, false };
    SpringState xSpring { W / 2, 0, false };
    SpringState ySpring { H / 2, 0, false };
    FollowCameraState follow;
    follow.segmentKey = -1;

    ZoomTrack track;
    const qsizetype expected = std::min<qsizetype>(qsizetype(span / step) + 3, kMaxSamples + 3);
    track.times.reserve(expected);
    track.xs.reserve(expected);
    track.ys.reserve(expected);
    track.widths.reserve(expected);
    track.heights.reserve(expected);

    const auto cropOrigin = [](double centre, double size, double frame) {
        double origin = std::max(0.0, lowerToEven(roundHalfAway(centre - size / 2)));
        if (frame - size >= 0 && origin > frame - size)
            origin = std::max(lowerToEven(frame - size), 0.0);
        return origin;
    };

    for (qsizetype i = 0; i <= kMaxSamples + 2; ++i) {
        const double t = spanStartMs + double(i) * step;
        if (i > 0 && !(t <= spanEndMs + step))
            break;
        const double tc = std::min(t, spanEndMs);

        // The segments whose window holds tc, ties to the earlier one.
        while (nextToAdd < byWindowStart.size() && windowStart[size_t(byWindowStart[nextToAdd])] <= tc)
            activeList.push_back(byWindowStart[nextToAdd++]);
        double best = 0;
        qsizetype winner = -1;
        for (size_t a = 0; a < activeList.size();) {
            const qsizetype j = activeList[a];
            if (windowEnd[size_t(j)] < tc) {
                activeList[a] = activeList.back();
                activeList.pop_back();
                continue;
            }
            const double s = strengthAt(sorted, j, tc, inMs, outMs);
            if (s > best || (s == best && s > 0 && j < winner)) {
                best = s;
                winner = j;
            }
            ++a;
        }
        ZoomState zs;
        const bool found = winner >= 0;
        if (found)
            fillState(sorted[winner], best, tc, W, H, input, &zs);

        QPointF focus(W / 2, H / 2);
        if (found) {
            focus = computeFollowFocus(follow, zs.focusX, zs.focusY, zs.targetZoom, zs.strength, zs.centerX,
                zs.centerY, W, H, tc, zs.segmentStartMs, kFollowMargin);
        }
        const double z = zoomSpring.started ? zoomSpring.value : 1.0;
        const double loX = std::min(W / 2, W / (2 * std::max(z, 1.0)));
        const double loY = std::min(H / 2, H / (2 * std::max(z, 1.0)));
        const double fx = clampTo(focus.x(), loX, W - loX);
        const double fy = clampTo(focus.y(), loY, H - loY);

        const double zv = stepSpringValue(zoomSpring, found ? zs.zoom : 1.0, step, zoomConfig);
        double xv = stepSpringValue(xSpring, fx, step, followConfig);
        double yv = stepSpringValue(ySpring, fy, step, followConfig);
        if (found) {
            const QPointF kept
                = clampCenterToCursor(xv, yv, zs.focusX, zs.focusY, W, H, std::max(zv, 1.0), kCursorMargin);
            xv = kept.x();
            yv = kept.y();
        }

        double left = 0;
        double top = 0;
        double sw = fullW;
        double sh = fullH;
        if (!(zv <= 1.0001)) {
            sw = std::min(fullW, std::max(16.0, lowerToEven(roundHalfAway(W / zv))));
            sh = std::min(fullH, std::max(16.0, lowerToEven(roundHalfAway(H / zv))));
            left = cropOrigin(xv, sw, W);
            top = cropOrigin(yv, sh, H);
        }
        track.times.append(tc);
        track.xs.append(left);
        track.ys.append(top);
        track.widths.append(sw);
        track.heights.append(sh);
        if (t > spanEndMs)
            break;
    }
    return track;
}

QRectF ZoomTrack::rectAt(double timeMs, double videoWidth, double videoHeight) const
{
    const qsizetype n = std::min({ times.size(), xs.size(), ys.size(), widths.size(), heights.size() });
    if (n == 0)
        return QRectF(0, 0, videoWidth, videoHeight);
    const auto sample = [this](qsizetype i) { return QRectF(xs[i], ys[i], widths[i], heights[i]); };
    if (timeMs <= times[0])
        return sample(0);
    if (timeMs >= times[n - 1])
        return sample(n - 1);
    qsizetype lo = 1;
    qsizetype hi = n - 1;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (times[mid] > timeMs)
            hi = mid;
        else
            lo = mid + 1;
    }
    const qsizetype i = lo;
    const double gap = times[i] - times[i - 1];
    const double f = gap > 0 ? (timeMs - times[i - 1]) / gap : 0.0;
    const auto lerp = [f](double a, double b) { return a + (b - a) * f; };
    return QRectF(lerp(xs[i - 1], xs[i]), lerp(ys[i - 1], ys[i]), lerp(widths[i - 1], widths[i]),
        lerp(heights[i - 1], heights[i]));
}

} // namespace kivrel::video
