// The live click and key overlay: its timed rules on the overlay's own
// clock, and what it shows on the test desktop, which has no compositor:
// only its ripples and caps may reach the screen, and clicks go through.

#include "RecordWindowTestSupport.h"

#include "record/ui/LiveEffectsOverlay.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using kivrel::test::grabScreen;
using kivrel::test::keepScreenShot;
using kivrel::test::PatternWindow;
using kivrel::test::pumpEvents;
using kivrel::test::screenPixel;
using kivrel::test::shownOnScreen;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::LiveEffectsOverlay;

namespace {

const QRect kRegion(300, 250, 480, 320);

// Key codes as the input monitor reports them (X keycodes) with labels.
constexpr int kShift = 50;
constexpr int kCommand = 133;
constexpr int kFour = 13;
constexpr int kC = 54;
constexpr int kV = 55;

} // namespace

TEST(LiveEffectsOverlayRules, RippleLifetimeAndRadius)
{
    EXPECT_DOUBLE_EQ(LiveEffectsOverlay::rippleRadius(0), 10);
    EXPECT_DOUBLE_EQ(LiveEffectsOverlay::rippleRadius(-40), 10);
    EXPECT_DOUBLE_EQ(LiveEffectsOverlay::rippleRadius(260), 29.5);
    EXPECT_DOUBLE_EQ(LiveEffectsOverlay::rippleRadius(520), 36);
    EXPECT_DOUBLE_EQ(LiveEffectsOverlay::rippleRadius(5000), 36);

    LiveEffectsOverlay overlay(kRegion, true, true);
    overlay.freezeClockForTest();

    struct Click {
        const char* what;
        QPointF at;
        bool added;
    };
    const Click clicks[] = {
        { "outside", QPointF(kRegion.left() - 1, kRegion.top() + 10), false },
        { "on the bottom-right pixel", QPointF(kRegion.bottomRight()), true },
        { "rounds onto the left edge", QPointF(kRegion.left() - 0.4, kRegion.top() + 10), true },
    };
    for (const Click& c : clicks) {
        const int before = overlay.rippleCount();
        overlay.addClick(c.at, 1);
        EXPECT_EQ(overlay.rippleCount() - before, c.added ? 1 : 0) << c.what;
    }
    EXPECT_TRUE(overlay.timerActive());
    overlay.advanceClockForTest(519);
    overlay.tick();
    EXPECT_EQ(overlay.rippleCount(), 2) << "still drawn at 519 ms";
    overlay.advanceClockForTest(1);
    overlay.tick();
    EXPECT_EQ(overlay.rippleCount(), 0) << "gone at 520 ms";
    EXPECT_FALSE(overlay.timerActive()) << "nothing left to animate";

    LiveEffectsOverlay off(kRegion, false, true);
    off.freezeClockForTest();

    off.addClick(QPointF(kRegion.center()), 1);
    EXPECT_EQ(off.rippleCount(), 0);
    EXPECT_FALSE(off.timerActive()) << "disabled ripples start no timer";
}

TEST(LiveEffectsOverlayRules, KeyCaptions)
{
    struct Press {
        int key;
        const char* label;
    };
    struct Case {
        const char* what;
        std::vector<Press> downs;
        std::vector<int> ups; // released after all downs
        const char* text;
    };
    const Case cases[] = {
        { "⇧ ⌘ 4 in press order", { { kShift, "⇧" }, { kCommand, "⌘" }, { kFour, "4" } }, {}, "⇧ ⌘ 4" },
        { "⇧ ⌘ 4 by rank whatever the order", { { kFour, "4" }, { kCommand, "⌘" }, { kShift, "⇧" } }, {},
            "⇧ ⌘ 4" },
        { "auto-repeat is one cap", { { kC, "C" }, { kC, "C" }, { kC, "C" } }, {}, "C" },
        { "a released key stays listed", { { kCommand, "⌘" }, { kC, "C" } }, { kC }, "⌘ C" },
        { "an empty label changes nothing", { { kC, "" } }, {}, "" },
    };
    for (const Case& c : cases) {
        LiveEffectsOverlay overlay(kRegion, true, true);
        overlay.freezeClockForTest();
        for (const Press& p : c.downs)
            overlay.keyDown(p.key, QString::fromUtf8(p.label));
        for (int key : c.ups)
            overlay.keyUp(key);
        EXPECT_EQ(overlay.keyText(), QString::fromUtf8(c.text)) << c.what;
    }

    LiveEffectsOverlay overlay(kRegion, true, true);
    overlay.freezeClockForTest();

    overlay.keyDown(kCommand, QStringLiteral("⌘"));
    overlay.keyDown(kC, QStringLiteral("C"));
    overlay.keyUp(kC);
    overlay.keyDown(kV, QStringLiteral("V"));
    EXPECT_EQ(overlay.keyText(), QStringLiteral("⌘ V"));

    LiveEffectsOverlay silent(kRegion, true, false);
    silent.freezeClockForTest();

    silent.keyDown(kC, QStringLiteral("C"));
    EXPECT_TRUE(silent.keyText().isEmpty());
    EXPECT_FALSE(silent.timerActive());
}

TEST(LiveEffectsOverlayRules, CaptionStaysFadesAndANewKeyStartsAfresh)
{
    LiveEffectsOverlay overlay(kRegion, true, true);
    overlay.freezeClockForTest();
    overlay.keyDown(kCommand, QStringLiteral("⌘"));
    overlay.keyDown(kC, QStringLiteral("C"));
    overlay.advanceClockForTest(5000);
    EXPECT_DOUBLE_EQ(overlay.captionOpacity(), 1) << "held keys stay";
    overlay.keyUp(kC);
    overlay.keyUp(kCommand);
    const std::pair<int, double> fade[] = { { 0, 1 }, { 450, 1 }, { 575, 0.5 }, { 700, 0 } };
    int at = 0;
    for (const auto& [ms, opacity] : fade) {
        overlay.advanceClockForTest(ms - at);
        at = ms;
        EXPECT_NEAR(overlay.captionOpacity(), opacity, 1e-9) << ms << " ms after release";
        EXPECT_EQ(overlay.keyText().isEmpty(), ms >= 700) << ms;
    }
    // The timer stops at the first tick past the mark.
    overlay.tick();
    EXPECT_FALSE(overlay.timerActive());

    // A key within the 700 ms starts a new caption.
    overlay.keyDown(kC, QStringLiteral("C"));
    overlay.keyUp(kC);
    overlay.advanceClockForTest(300);
    overlay.keyDown(kV, QStringLiteral("V"));
    EXPECT_EQ(overlay.keyText(), QStringLiteral("V"));
    EXPECT_TRUE(overlay.timerActive());
}

namespace {

class LiveEffectsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the test desktop";
        if (kivrel::ui::dialogs::translucentWindowsAvailable())
            GTEST_SKIP() << "a compositor runs: the overlay is translucent there";
        backdrop = std::make_unique<PatternWindow>(kRegion.adjusted(-60, -60, 60, 60));
        ASSERT_TRUE(shownOnScreen(*backdrop));
    }

    QColor patternAt(const QPoint& global) const
    {
        return QColor(backdrop->pattern().pixel(global - backdrop->geometry().topLeft()));
    }

    std::unique_ptr<PatternWindow> backdrop;
};

} // namespace

TEST_F(LiveEffectsOnScreen, OnlyRipplesAndCapsReachTheScreenAndClicksPassThrough)
{
    LiveEffectsOverlay overlay(kRegion, true, true);
    overlay.freezeClockForTest();
    overlay.show();
    pumpEvents(100);
    EXPECT_FALSE(overlay.isVisible()) << "nothing to show: unmapped";

    const QPoint left = kRegion.topLeft() + QPoint(120, 110);
    const QPoint right = kRegion.topLeft() + QPoint(330, 110);
    overlay.addClick(QPointF(left), 1);
    overlay.addClick(QPointF(right), 2);
    overlay.keyDown(kShift, QStringLiteral("⇧"));
    overlay.keyDown(kFour, QStringLiteral("4"));
    overlay.advanceClockForTest(260);
    overlay.tick();
    ASSERT_TRUE(waitUntil([&] { return overlay.isVisible(); }));
    ASSERT_TRUE(shownOnScreen(overlay));

    // Ripples at radius 29.5: blue for the left button, orange for the
    // right; the ring only, so what is under its middle stays visible.
    struct Probe {
        const char* what;
        QPoint at;
        std::function<bool(const QColor&)> looks;
    };
    const Probe probes[] = {
        { "left ring is blue", left + QPoint(29, 0),
            [](const QColor& c) { return c.blue() > c.red() + 40; } },
        { "right ring is orange", right + QPoint(0, -29),
            [](const QColor& c) { return c.red() > c.blue() + 40 && c.red() > c.green(); } },
    };
    for (const Probe& probe : probes) {
        ASSERT_TRUE(waitUntil([&] { return probe.looks(screenPixel(probe.at)); }))
            << probe.what << ": " << screenPixel(probe.at).name().toStdString();
    }

    // Everything outside the drawn shapes shows the pattern below.
    const QRegion shape = overlay.effectsShape().translated(kRegion.topLeft());
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_EQ(overlay.windowShape(), overlay.effectsShape());
    EXPECT_TRUE(overlay.mask().isEmpty()) << "the X shape only; repaints are not clipped to it";
    const QImage seen = grabScreen(kRegion);
    const QImage pattern = backdrop->pattern();
    int covered = 0;
    int changedInside = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QPoint global = kRegion.topLeft() + QPoint(x, y);
            const bool same = seen.pixel(x, y) == pattern.pixel(global - backdrop->geometry().topLeft());
            if (shape.contains(global))
                changedInside += same ? 0 : 1;
            else
                covered += same ? 0 : 1;
        }
    }
    EXPECT_EQ(covered, 0) << "pixels outside the ripples and caps not showing the window below";
    EXPECT_GT(changedInside, 2000) << "ripples and caps not drawn";
    EXPECT_EQ(seen.pixel(left - kRegion.topLeft()), pattern.pixel(left - backdrop->geometry().topLeft()))
        << "ripple centre covered";
    EXPECT_TRUE(keepScreenShot(kRegion, QStringLiteral("live-effects-overlay")));

    // Real clicks on a ring and on a cap reach the window below.
    XTestInput input;
    const QPoint onRing = left + QPoint(29, 0);
    const QRect caps = overlay.effectsShape().boundingRect().translated(kRegion.topLeft());
    const QPoint onCap(kRegion.center().x(), kRegion.bottom() - 82 + 23);
    for (const QPoint& at : { onRing, onCap }) {
        backdrop->presses.clear();
        input.click(at);
        ASSERT_TRUE(waitUntil([&] { return !backdrop->presses.isEmpty(); })) << at.x() << "," << at.y();
        EXPECT_EQ(backdrop->presses.first(), at);
    }
    EXPECT_TRUE(caps.contains(onCap));

    // Once everything has expired and faded the window is unmapped again.
    overlay.keyUp(kShift);
    overlay.keyUp(kFour);
    overlay.advanceClockForTest(800);
    overlay.tick();
    EXPECT_FALSE(overlay.timerActive());
    ASSERT_TRUE(waitUntil([&] { return !overlay.isVisible(); }));
    overlay.addClick(QPointF(left), 1);
    EXPECT_TRUE(overlay.isVisible()) << "a new ripple maps it again";
}

namespace {

// The overlay's look drawn straight from its rules, for comparison with
// what it paints from its drawn-once images.
QImage lookByTheRules(const QSize& size, const QList<std::tuple<QPointF, int, int>>& ripples,
    const QStringList& caps, const QFont& base, double capsOpacity)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [at, ageMs, button] : ripples) {
        const double f = 1.0 - std::min(ageMs / 520.0, 1.0);
        const double r = 10 + 26 * (1 - f * f);
        QColor fill = button == 2 ? QColor(0xFF, 0x95, 0x00) : QColor(0x00, 0x7D, 0xFF);
        QColor ring = fill;
        fill.setAlphaF(float(f * 0.22));
        ring.setAlphaF(float(f * 0.85));
        p.setPen(QPen(ring, 3));
        p.setBrush(fill);
        p.drawEllipse(at, r, r);
    }
    p.setOpacity(capsOpacity);
    QFont font = base;
    font.setPixelSize(22);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    const QFontMetricsF fm(font);
    QList<double> widths;
    double total = 8.0 * double(caps.size() - 1);
    for (const QString& cap : caps) {
        widths.append(std::max(fm.horizontalAdvance(cap), 14.0) + 26);
        total += widths.last();
    }
    double x = (size.width() - total) / 2;
    for (int i = 0; i < caps.size(); ++i) {
        const QRectF rect(x, size.height() - 82, widths.at(i), 46);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 24, 29, 215));
        p.drawRoundedRect(rect, 11, 11);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
        p.setPen(Qt::white);
        p.drawText(rect, Qt::AlignCenter, caps.at(i));
        x += widths.at(i) + 8;
    }
    return image;
}

// Channels apart by at most `tolerance` (rounding of the blend order).
int pixelsApart(const QImage& a, const QImage& b, int tolerance)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++apart;
        }
    }
    return apart;
}

} // namespace

TEST(LiveEffectsOverlayLook, CopiedRipplesAndCapsLookAsDrawnByTheRules)
{
    const QRect region(0, 0, 480, 320);
    LiveEffectsOverlay overlay(region, true, true);
    overlay.freezeClockForTest();
    // Whole and fractional centres, both colours, overlapping rings.
    overlay.addClick(QPointF(120, 110), 1);
    overlay.addClick(QPointF(300.25, 90.5), 2);
    overlay.advanceClockForTest(100);
    overlay.addClick(QPointF(140, 120), 3);
    overlay.keyDown(kShift, QStringLiteral("⇧"));
    overlay.keyDown(kCommand, QStringLiteral("⌘"));
    overlay.keyDown(kFour, QStringLiteral("4"));
    struct Frame {
        const char* what;
        int atMs; // since the first two clicks
        double capsOpacity;
    };
    const Frame frames[] = {
        { "drawn first", 260, 1 },
        { "copied from the drawn images", 260, 1 },
        { "later ages", 308, 1 },
        { "ripples gone, caption fading", 808, 0.8 },
    };
    int atMs = 100;
    for (const Frame& frame : frames) {
        if (frame.capsOpacity < 1) {
            for (int key : { kShift, kCommand, kFour })
                overlay.keyUp(key);
        }
        overlay.advanceClockForTest(frame.atMs - atMs);
        atMs = frame.atMs;
        overlay.tick();
        QList<std::tuple<QPointF, int, int>> ripples;
        if (atMs < 520) {
            ripples = { { QPointF(120, 110), atMs, 1 }, { QPointF(300.25, 90.5), atMs, 2 },
                { QPointF(140, 120), atMs - 100, 3 } };
        }
        EXPECT_NEAR(overlay.captionOpacity(), frame.capsOpacity, 1e-9) << frame.what;
        const QImage expected = lookByTheRules(region.size(), ripples,
            { QStringLiteral("⇧"), QStringLiteral("⌘"), QStringLiteral("4") }, overlay.font(),
            frame.capsOpacity);
        QImage seen(region.size(), QImage::Format_ARGB32_Premultiplied);
        seen.fill(Qt::transparent);
        overlay.render(&seen, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(pixelsApart(seen, expected, 2), 0) << frame.what;
    }
}
