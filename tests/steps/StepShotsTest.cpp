// The recorder's pure pieces: the click filter, the frame ring, the step
// shot, the trigger key and the click ring.

#include "steps/ClickFilter.h"
#include "steps/FrameRing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <gtest/gtest.h>

namespace kivrel::steps {
namespace {

using Ev = ClickFilter::Event;

struct FilterStep {
    Ev event;
    qint32 kind; // expected answer
    ClickFilter::Reason reason;
    StepKind stepKind;
};

struct FilterCase {
    const char* name;
    std::function<void(ClickFilter&)> setup;
    QList<FilterStep> steps;
    QList<QPair<ClickFilter::Reason, quint32>> counts;
};

Ev press(qint32 button, double x, double y, double t)
{
    return { true, button, QPointF(x, y), t };
}
Ev release(qint32 button, double x, double y, double t)
{
    return { false, button, QPointF(x, y), t };
}

TEST(ClickFilterTest, PressesAndReleasesBecomeClicksDoublesOrIgnoredPresses)
{
    const auto none = ClickFilter::NoReason;
    const auto click = StepKind::Click;
    const QList<FilterCase> cases {
        { "5 px apart is a click", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(1, 15, 10, 50), 1, none, click } }, {} },
        { "7 px apart is a drag", {},
            { { press(1, 10, 10, 0), 0, none, click },
                { release(1, 17, 10, 50), 0, ClickFilter::Dragged, click } },
            { { ClickFilter::Dragged, 1 } } },
        { "400 ms and 8 px make a double click", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(1, 10, 10, 30), 1, none, click },
                { press(1, 18, 10, 400), 0, none, click },
                { release(1, 18, 10, 430), 2, none, StepKind::Double } },
            {} },
        { "401 ms makes two clicks", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(1, 10, 10, 30), 1, none, click },
                { press(1, 10, 10, 401), 0, none, click }, { release(1, 10, 10, 430), 1, none, click } },
            {} },
        { "9 px makes two clicks", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(1, 10, 10, 30), 1, none, click },
                { press(1, 19, 10, 300), 0, none, click }, { release(1, 19, 10, 330), 1, none, click } },
            {} },
        { "a double right click stays Right", {},
            { { press(2, 10, 10, 0), 0, none, click }, { release(2, 10, 10, 30), 1, none, StepKind::Right },
                { press(2, 10, 10, 200), 0, none, click },
                { release(2, 10, 10, 230), 2, none, StepKind::Right } },
            {} },
        { "a middle press is OtherButton and its release answers nothing", {},
            { { press(3, 10, 10, 0), 0, ClickFilter::OtherButton, click },
                { release(3, 10, 10, 30), 0, none, click } },
            { { ClickFilter::OtherButton, 1 } } },
        { "a left press 50 ms after a left press repeats", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(1, 10, 10, 20), 1, none, click },
                { press(1, 10, 10, 50), 0, ClickFilter::RepeatedPress, click },
                { release(1, 10, 10, 60), 0, none, click } },
            { { ClickFilter::RepeatedPress, 1 } } },
        { "a right press 50 ms after a left one counts", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(1, 10, 10, 20), 1, none, click },
                { press(2, 10, 10, 50), 0, none, click },
                { release(2, 10, 10, 60), 1, none, StepKind::Right } },
            {} },
        { "paused presses are counted", [](ClickFilter& f) { f.setPaused(true); },
            { { press(1, 10, 10, 0), 0, ClickFilter::Paused, click },
                { release(1, 10, 10, 20), 0, none, click } },
            { { ClickFilter::Paused, 1 } } },
        { "a release of another button leaves the press waiting", {},
            { { press(1, 10, 10, 0), 0, none, click }, { release(2, 10, 10, 20), 0, none, click },
                { release(1, 10, 10, 40), 1, none, click } },
            {} },
        { "the bar's zone grown by 4", [](ClickFilter& f) { f.zones = { QRectF(100, 100, 50, 20) }; },
            { { press(1, 96, 100, 0), 0, ClickFilter::OnExcludedZone, click },
                { release(1, 96, 100, 10), 0, none, click }, { press(1, 95, 100, 200), 0, none, click },
                { release(1, 95, 100, 210), 1, none, click } },
            { { ClickFilter::OnExcludedZone, 1 } } },
        { "quiet time before the zone",
            [](ClickFilter& f) {
                f.zones = { QRectF(100, 100, 50, 20) };
                f.ignoreUntil = 300;
            },
            { { press(1, 110, 110, 299), 0, ClickFilter::QuietPeriod, click },
                { release(1, 110, 110, 310), 0, none, click } },
            { { ClickFilter::QuietPeriod, 1 }, { ClickFilter::OnExcludedZone, 0 } } },
        { "out of scope", [](ClickFilter& f) { f.inScope = [](const QPointF& p) { return p.x() < 50; }; },
            { { press(1, 60, 10, 0), 0, ClickFilter::OutOfScope, click },
                { release(1, 60, 10, 10), 0, none, click } },
            { { ClickFilter::OutOfScope, 1 } } },
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClickFilter filter;
        if (c.setup)
            c.setup(filter);
        for (int i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const FilterStep& step = c.steps[i];
            const ClickFilter::Outcome out = filter.feed(step.event);
            EXPECT_EQ(out.kind, step.kind);
            EXPECT_EQ(out.reason, step.reason);
            if (out.kind != 0) {
                EXPECT_EQ(out.stepKind, step.stepKind);
            }
        }
        for (const auto& [reason, count] : c.counts)
            EXPECT_EQ(filter.ignored(reason), count) << reason;
    }
}

TEST(ClickFilterTest, ClickKeepsPressPlaceAndTimeAndPausingDropsAPendingPress)
{
    ClickFilter filter;
    filter.feed(press(1, 10, 20, 100));
    const auto out = filter.feed(release(1, 14, 22, 180));
    EXPECT_EQ(out.pos, QPointF(10, 20));
    EXPECT_EQ(out.time, 100);

    filter.feed(press(1, 300, 300, 1000));
    filter.setPaused(true);
    filter.setPaused(false);
    EXPECT_EQ(filter.feed(release(1, 300, 300, 1050)).kind, 0);

    filter.ignoreUntil = 5;
    filter.reset();
    EXPECT_EQ(filter.ignoreUntil, -1);
    EXPECT_FALSE(filter.hasLastClick);
    EXPECT_EQ(filter.ignored(ClickFilter::Dragged), 0u);
}

FrameRing::Frame frameOf(quint32 id, const QRect& geometry, double time, double scale = 1.0)
{
    FrameRing::Frame frame;
    frame.displayId = id;
    frame.geometry = geometry;
    frame.scale = scale;
    frame.time = time;
    frame.image = QImage(geometry.size() * scale, QImage::Format_ARGB32_Premultiplied);
    frame.image.fill(Qt::white);
    return frame;
}

TEST(FrameRingTest, KeepsThreeFramesPerDisplayAndPicksTheFrameOfTheClick)
{
    FrameRing ring;
    const QRect left(0, 0, 100, 100);
    const QRect right(100, 0, 100, 100);
    for (double t : { 10.0, 20.0, 30.0, 40.0 })
        ring.add(frameOf(1, left, t));
    ring.add(frameOf(2, right, 25));
    EXPECT_EQ(ring.count(), 4);
    EXPECT_EQ(ring.displayFor(1).frames.front().time, 20);
    EXPECT_EQ(ring.displayFor(1).frames.back().seq, 4u);

    struct Pick {
        QPointF point;
        double time;
        double expected; // -1: null
    };
    const QList<Pick> picks {
        { { 50, 50 }, 35, 30 }, // newest not later than the click
        { { 50, 50 }, 40, 40 },
        { { 50, 50 }, 5, -1 }, // older than every frame
        { { 150, 50 }, 100, 25 },
        { { 100, 50 }, 100, 40 }, // on the edge of both: the later frame
        { { 202, 50 }, 100, -1 },
    };
    for (const Pick& p : picks) {
        const FrameRing::Frame* frame = ring.pick(p.point, p.time);
        if (p.expected < 0) {
            EXPECT_EQ(frame, nullptr) << p.point.x() << " " << p.time;
        } else {
            ASSERT_NE(frame, nullptr) << p.point.x() << " " << p.time;
            EXPECT_EQ(frame->time, p.expected);
        }
    }
    // The right and bottom edges belong to the display.
    ASSERT_NE(ring.latestAt(QPointF(200, 100)), nullptr);
    EXPECT_EQ(ring.latestAt(QPointF(200, 100))->displayId, 2u);
    EXPECT_EQ(ring.latestAt(QPointF(201.5, 50)), nullptr);
    ring.clear();
    EXPECT_EQ(ring.count(), 0);
    ring.add(frameOf(1, left, 50));
    EXPECT_EQ(ring.displayFor(1).frames.back().seq, 6u);
}

TEST(StepShotTest, CropsDisplayRegionOrApplicationAndPlacesTheClick)
{
    FrameRing::Frame frame = frameOf(1, QRect(1000, 0, 800, 600), 0, 2.0);
    QPainter(&frame.image).fillRect(QRect(200, 200, 2, 2), Qt::red); // logical (1100, 100)
    const WindowRect app { 7, 42, QRectF(1100, 100, 300, 200), QStringLiteral("App"), QStringLiteral("Doc") };
    struct Case {
        const char* name;
        RecordScope scope;
        const WindowRect* window;
        QRectF region;
        QPointF point;
        QRectF crop;
    };
    const QList<Case> cases {
        { "whole display", RecordScope::Screen, nullptr, {}, { 1100, 100 }, { 1000, 0, 800, 600 } },
        { "region", RecordScope::Region, nullptr, { 1100, 100, 200, 100 }, { 1150, 150 },
            { 1100, 100, 200, 100 } },
        { "thin region falls back", RecordScope::Region, nullptr, { 1100, 100, 5, 100 }, { 1102, 150 },
            { 1000, 0, 800, 600 } },
        { "region half outside", RecordScope::Region, nullptr, { 1700, 500, 300, 300 }, { 1750, 550 },
            { 1700, 500, 100, 100 } },
        { "click in the window", RecordScope::App, &app, {}, { 1200, 150 }, { 1100, 100, 300, 200 } },
        { "menu outside the window", RecordScope::App, &app, {}, { 1500, 500 },
            QRectF(1100, 100, 300, 200)
                .united(QRectF(1180, 180, 640, 640))
                .intersected(QRectF(1000, 0, 800, 600)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepShot shot = makeStepShot(frame, c.point, c.scope, c.window, 320, c.region);
        EXPECT_EQ(shot.crop, c.crop);
        EXPECT_EQ(shot.image.size(), (c.crop.size() * 2).toSize());
        EXPECT_EQ(shot.image.devicePixelRatio(), 1.0);
        EXPECT_EQ(shot.click, (c.point - c.crop.topLeft()) * 2);
    }
    // The picture is the frame's own pixels.
    const StepShot shot
        = makeStepShot(frame, { 1100, 100 }, RecordScope::Region, nullptr, 320, { 1100, 100, 50, 50 });
    EXPECT_EQ(shot.image.pixelColor(0, 0), QColor(Qt::red));
    // A whole display at pixel ratio 1 is the frame itself, not a copy of it.
    FrameRing::Frame plain = frameOf(1, QRect(0, 0, 400, 300), 0, 1.0);
    const StepShot whole = makeStepShot(plain, { 10, 10 }, RecordScope::Screen, nullptr, 320, {});
    EXPECT_EQ(whole.image.constBits(), std::as_const(plain.image).constBits());
    EXPECT_EQ(whole.image.devicePixelRatio(), 1.0);
    frame.image = QImage();
    EXPECT_TRUE(makeStepShot(frame, { 1100, 100 }, RecordScope::Screen, nullptr, 320, {}).image.isNull());
}

TEST(StepShotTest, WindowsUnderAPointDecideTheApplication)
{
    const QList<WindowRect> windows {
        { 1, 10, QRectF(0, 0, 100, 100), {}, {} },
        { 2, 20, QRectF(50, 50, 200, 200), {}, {} },
    };
    EXPECT_EQ(windowIndexAt(windows, { 60, 60 }), 0);
    EXPECT_EQ(windowIndexAt(windows, { 150, 150 }), 1);
    EXPECT_EQ(windowIndexAt(windows, { 500, 500 }), -1);
    EXPECT_TRUE(pointBelongsToApp(windows, 20, { 150, 150 }));
    EXPECT_FALSE(pointBelongsToApp(windows, 20, { 60, 60 }));
    EXPECT_TRUE(pointBelongsToApp(windows, 10, { 500, 500 })); // the frontmost decides
    EXPECT_FALSE(pointBelongsToApp({}, 10, { 0, 0 }));
}

TEST(StepShotTest, TriggerKeysMatchTheBitsTheMonitorReports)
{
    // The monitor's bits: 1 Ctrl, 2 Shift, 4 Alt, 8 Super. A combo's command
    // flag (meta, shown Ctrl) is X's Control; its control flag is Super.
    const KeyCombo ctrlK { Qt::Key_K, false, false, false, true };
    const KeyCombo superK { Qt::Key_K, true, false, false, false };
    const KeyCombo enter { Qt::Key_Enter, false, false, false, false };
    struct Case {
        KeyCombo combo;
        int key;
        quint8 bits;
        bool match;
    };
    const QList<Case> cases {
        { ctrlK, Qt::Key_K, 1, true },
        { ctrlK, Qt::Key_K, 8, false },
        { ctrlK, Qt::Key_K, 1 | 2, false }, // extra Shift
        { ctrlK, Qt::Key_K, 0, false },
        { superK, Qt::Key_K, 8, true },
        { enter, Qt::Key_Return, 0, true },
        { KeyCombo { Qt::Key_Return }, Qt::Key_Enter, 0, true },
        { KeyCombo {}, Qt::Key_K, 0, false },
        { ctrlK, 0, 1, false },
        { KeyCombo { Qt::Key_F5, false, true, true, false }, Qt::Key_F5, 2 | 4, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyTriggerMatches(c.combo, c.key, c.bits), c.match)
            << c.combo.toStorageString().toStdString();
}

TEST(StepShotTest, ClickRingIsOneRedEllipseAroundThePoint)
{
    EXPECT_EQ(markerRadiusFor(QSizeF(1920, 1080)), 0.024 * 1080);
    EXPECT_EQ(markerRadiusFor(QSizeF(300, 200)), 18);
    EXPECT_EQ(markerRadiusFor(QSizeF(7680, 4320)), 48);

    QString seq;
    const QString json = clickMarkerAnnotations(QPointF(200, 100), 25.92, &seq);
    const QJsonArray shapes = QJsonDocument::fromJson(json.toUtf8()).array();
    ASSERT_EQ(shapes.size(), 1);
    const QJsonObject shape = shapes.first().toObject();
    EXPECT_EQ(shape.value(QStringLiteral("type")).toString(), QStringLiteral("circle"));
    EXPECT_EQ(shape.value(QStringLiteral("color")).toString().toUpper(), QStringLiteral("#F93442"));
    EXPECT_NEAR(shape.value(QStringLiteral("thickness")).toDouble(), 0.14 * 25.92, 1e-9);
    // Inscribed in the square of side 2r centred on the point.
    EXPECT_NEAR(shape.value(QStringLiteral("startX")).toDouble(), 200 - 25.92, 1e-9);
    EXPECT_NEAR(shape.value(QStringLiteral("startY")).toDouble(), 100 - 25.92, 1e-9);
    EXPECT_NEAR(shape.value(QStringLiteral("endX")).toDouble(), 200 + 25.92, 1e-9);
    EXPECT_NEAR(shape.value(QStringLiteral("endY")).toDouble(), 100 + 25.92, 1e-9);
    EXPECT_FALSE(seq.isEmpty());
    EXPECT_TRUE(QJsonDocument::fromJson(seq.toUtf8()).isObject());
}

} // namespace
} // namespace kivrel::steps
