#pragma once

// Pages like the ones people capture, drawn with real fonts, and the ways
// people scroll them: the hard cases of scrolling capture.

#include <QImage>

#include <cstdint>
#include <vector>

namespace kivrel::test {

enum class RealPage {
    Code, // a light code listing: thin monospaced text, mostly blank lines
    Article, // headings and serif paragraphs with large blank sections
    Sheet, // a spreadsheet grid whose cells repeat a few values
    Chinese, // a Chinese article (Noto CJK)
    SmoothPhoto, // photos of smooth gradients without grain, in a grid
    DarkChat, // chat bubbles on a dark theme
};

// A page of `width` x `height` physical pixels (Format_RGB32) drawn at the
// given device pixel ratio, the same for the same seed.
QImage makeRealPage(RealPage kind, int width, int height, double devicePixelRatio, std::uint32_t seed);

enum class ScrollPattern {
    Wheel, // notches of three lines, now and then two notches at once
    Trackpad, // 1 to 10 rows a frame
    Fling, // steps leaving under 30 % of the frame in common
    KineticAfterRest, // frames at rest, a few 1-row steps, then a decaying fling
    DownThenUp, // down, back up past the start, down again
};

// Page rows at the selection's top, frame by frame, for a selection
// `frameRows` high on a page `pageRows` high; never outside the page.
std::vector<int> scrollOffsets(ScrollPattern pattern, int frameRows, int pageRows, std::uint32_t seed);

} // namespace kivrel::test
