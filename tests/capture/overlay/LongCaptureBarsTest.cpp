// The scrolling-capture action bar, its placement and the preview's, the
// tool-guide bubble, and the element probe's handling of what other
// programs answer.

#include "capture/overlay/ElementProbe.h"
#include "capture/overlay/LongCaptureLayout.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/PanelButton.h"
#include "capture/overlay/ToolGuideBubble.h"
#include "platform/ElementDetector.h"
#include "support/TestEnv.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>

using kivrel::ui::ElementProbe;
using kivrel::ui::LongCaptureToolbar;
using kivrel::ui::ToolGuideBubble;

namespace {

TEST(LongCaptureToolbarTest, MoveClampedKeepsTheBarInsideItsBounds)
{
    QWidget host;
    host.resize(1440, 900);
    LongCaptureToolbar bar(&host);
    bar.setFixedSize(300, 38);
    struct Case {
        const char* name;
        QRect bounds;
        QPoint from;
        QPoint to;
        QPoint expected;
        bool moves;
    } const cases[] = {
        { "over the top right corner", { 0, 0, 1440, 900 }, { 10, 10 }, { 1200, -20 }, { 1140, 0 }, true },
        { "past the bottom left", { 0, 0, 1440, 900 }, { 10, 10 }, { -50, 2000 }, { 0, 862 }, true },
        { "inside: as asked", { 0, 0, 1440, 900 }, { 10, 10 }, { 400, 300 }, { 400, 300 }, true },
        { "to where it is: no signal", { 0, 0, 1440, 900 }, { 400, 300 }, { 400, 300 }, { 400, 300 }, false },
        { "clamped to where it is: no signal", { 0, 0, 1440, 900 }, { 1140, 0 }, { 1300, -9 }, { 1140, 0 },
            false },
        { "no bounds: anywhere", {}, { 10, 10 }, { -500, 3000 }, { -500, 3000 }, true },
        { "bounds narrower than the bar: their left edge", { 100, 50, 200, 400 }, { 0, 0 }, { 500, 70 },
            { 100, 70 }, true },
        { "offset bounds", { 1920, 0, 1440, 900 }, { 0, 0 }, { 0, 0 }, { 1920, 0 }, true },
    };
    for (const Case& c : cases) {
        bar.bounds = QRect();
        bar.move(c.from);
        bar.bounds = c.bounds;
        QSignalSpy moved(&bar, &LongCaptureToolbar::moved);
        bar.moveClamped(c.to);
        EXPECT_EQ(bar.pos(), c.expected) << c.name;
        EXPECT_EQ(moved.count(), c.moves ? 1 : 0) << c.name;
    }
}

TEST(LongCaptureToolbarTest, ButtonsKeysAndLabels)
{
    LongCaptureToolbar bar(nullptr);
    QSignalSpy actions(&bar, &LongCaptureToolbar::actionTriggered);
    const struct {
        LongCaptureToolbar::Action action;
        const char* label;
    } buttons[] = { { LongCaptureToolbar::Save, "保存" }, { LongCaptureToolbar::Pin, "贴图" },
        { LongCaptureToolbar::Copy, "复制" }, { LongCaptureToolbar::Edit, "编辑" },
        { LongCaptureToolbar::Cancel, "取消" } };
    for (const auto& b : buttons) {
        kivrel::ui::PanelButton* button = bar.button(b.action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.label));
        EXPECT_EQ(button->size(), QSize(40, 44)) << "two characters: the narrowest labelled button";
        button->click();
        ASSERT_FALSE(actions.isEmpty());
        EXPECT_EQ(actions.takeLast().at(0).value<LongCaptureToolbar::Action>(), b.action);
    }
    bar.setShowText(false);
    EXPECT_EQ(bar.button(LongCaptureToolbar::Save)->size(), QSize(30, 30));

    const struct {
        int key;
        int expected; // -1: not handled
    } keys[] = { { Qt::Key_Return, LongCaptureToolbar::Edit }, { Qt::Key_Enter, LongCaptureToolbar::Edit },
        { Qt::Key_Escape, LongCaptureToolbar::Cancel }, { Qt::Key_Space, -1 }, { Qt::Key_S, -1 } };
    for (const auto& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &press);
        if (k.expected < 0) {
            EXPECT_TRUE(actions.isEmpty()) << k.key;
        } else {
            ASSERT_EQ(actions.size(), 1) << k.key;
            EXPECT_EQ(int(actions.takeFirst().at(0).value<LongCaptureToolbar::Action>()), k.expected);
            EXPECT_TRUE(press.isAccepted());
        }
    }
}

// A drag with any button moves the bar and clicks nothing; a short press
// and release without moving is a click.
TEST(LongCaptureToolbarTest, DragWithAnyButtonMovesTheBarAndClicksNothing)
{
    QWidget host;
    host.resize(1000, 800);
    LongCaptureToolbar bar(&host);
    bar.bounds = host.rect();
    bar.move(100, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QSignalSpy actions(&bar, &LongCaptureToolbar::actionTriggered);
    QWidget* button = bar.button(LongCaptureToolbar::Copy);
    const QPoint local = button->rect().center();
    for (Qt::MouseButton which : { Qt::RightButton, Qt::LeftButton, Qt::MiddleButton }) {
        const QPoint start = bar.pos();
        auto send = [&](QEvent::Type type, QPoint delta) {
            const QPointF p = local + delta;
            QMouseEvent event(type, p, button->mapToGlobal(p),
                type == QEvent::MouseMove ? Qt::NoButton : which,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : which, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &event);
        };
        send(QEvent::MouseButtonPress, {});
        send(QEvent::MouseMove, { 3, 1 }); // within the slop: not yet a drag
        EXPECT_EQ(bar.pos(), start);
        send(QEvent::MouseMove, { 60, 25 });
        send(QEvent::MouseButtonRelease, { 60, 25 });
        EXPECT_EQ(bar.pos(), start + QPoint(60, 25)) << int(which);
        EXPECT_TRUE(actions.isEmpty()) << "a drag is no click";
    }
}

TEST(LongCaptureLayoutTest, ActionBarSpot)
{
    const QSize bar(250, 52);
    const QSize area(1920, 1080);
    struct Case {
        const char* name;
        QRectF region;
        QPoint expected;
        bool inside;
    } const cases[] = {
        { "8 px below", { 300, 200, 800, 500 }, { 300, 708 }, false },
        { "at the display's bottom: 8 px above", { 300, 400, 800, 680 }, { 300, 340 }, false },
        { "12 px to spare is not enough below", { 300, 400, 800, 609 }, { 300, 340 }, false },
        { "just enough room below", { 300, 400, 800, 608 }, { 300, 1016 }, false },
        { "whole display: inside at its bottom", { 0, 0, 1920, 1080 }, { 0, 1020 }, true },
        { "short region at the top, tall display: inside, at least 8 from the top", { 0, 0, 1920, 1070 },
            { 0, 1010 }, true },
        { "right edge: the bar stays on the display", { 1800, 100, 120, 300 }, { 1670, 408 }, false },
        { "left of the display: x 0", { -40, 100, 400, 300 }, { 0, 408 }, false },
    };
    for (const Case& c : cases) {
        bool inside = false;
        EXPECT_EQ(kivrel::ui::longToolbarSpot(c.region, bar, area, &inside), c.expected) << c.name;
        EXPECT_EQ(inside, c.inside) << c.name;
    }
    bool inside = false;
    EXPECT_EQ(kivrel::ui::longToolbarSpot({ 0, 0, 1920, 40 }, bar, { 1920, 60 }, &inside), QPoint(0, 8))
        << "never above 8 px";
}

TEST(LongCaptureLayoutTest, PreviewBesideTheRegion)
{
    const QSize area(1920, 1080);
    struct Case {
        const char* name;
        QRectF region;
        QSizeF image;
        double ratio;
        QRectF panel;
        QRectF image_;
    } const cases[] = {
        { "right of the region, tall: up to the space above its bottom, the newest rows",
            { 100, 100, 600, 500 }, { 600, 2000 }, 1.0, { 708, 0, 264, 600 }, { 708, -280, 264, 880 } },
        { "wide region: 264 px", { 100, 100, 1000, 300 }, { 1000, 600 }, 1.0, { 1108, 241.6, 264, 158.4 },
            { 1108, 242, 264, 158 } },
        { "narrow region: at least 120", { 100, 100, 60, 300 }, { 60, 300 }, 1.0, { 168, 0, 120, 400 },
            { 168, -200, 120, 600 } },
        { "right edge: left of the region", { 1500, 100, 420, 500 }, { 420, 500 }, 1.0,
            { 1228, 285.714, 264, 314.286 }, { 1228, 286, 264, 314 } },
        { "full width: no room, hidden", { 0, 100, 1920, 500 }, { 1920, 800 }, 1.0, {}, {} },
        { "full display: hidden", { 0, 0, 1920, 1080 }, {}, 1.0, {}, {} },
        { "before the first stitch: the region's shape", { 100, 600, 200, 400 }, {}, 1.0,
            { 308, 600, 200, 400 }, { 308, 600, 200, 400 } },
        { "tall stitch: no taller than the space above the bottom, never a thin column",
            { 100, 100, 300, 500 }, { 300, 60000 }, 1.0, { 408, 0, 264, 600 }, { 408, -52200, 264, 52800 } },
        { "device pixels at ratio 2", { 100, 100, 1000, 301 }, { 1000, 603 }, 2.0,
            { 1108, 241.808, 264, 159.192 }, { 1108, 242, 264, 159 } },
    };
    for (const Case& c : cases) {
        const kivrel::ui::LongPreviewRects r = kivrel::ui::longPreviewRects(c.region, c.image, area, c.ratio);
        const auto near = [](const QRectF& a, const QRectF& b) {
            return std::abs(a.x() - b.x()) < 0.06 && std::abs(a.y() - b.y()) < 0.06
                && std::abs(a.width() - b.width()) < 0.06 && std::abs(a.height() - b.height()) < 0.06;
        };
        EXPECT_TRUE(near(r.panel, c.panel)) << c.name << ": panel " << r.panel.x() << "," << r.panel.y()
                                            << " " << r.panel.width() << "x" << r.panel.height();
        EXPECT_TRUE(near(r.image, c.image_)) << c.name << ": image " << r.image.x() << "," << r.image.y()
                                             << " " << r.image.width() << "x" << r.image.height();
        if (!r.panel.isEmpty()) {
            EXPECT_DOUBLE_EQ(r.panel.bottom(), std::min(c.region.bottom(), 1080.0)) << c.name << ": level";
            EXPECT_LE(r.panel.width(), 264) << c.name;
            EXPECT_FALSE(r.panel.intersects(c.region)) << c.name << ": never over the region";
            // The image covers the panel: no screen shows beside or above it.
            EXPECT_NEAR(r.image.width(), r.panel.width(), 0.5) << c.name;
            EXPECT_LE(r.image.top(), r.panel.top() + 0.5) << c.name;
            EXPECT_NEAR(r.image.bottom(), r.panel.bottom(), 0.5) << c.name;
        }
    }
}

TEST(ToolGuideBubbleTest, PointerHeightsAndCloseBox)
{
    ToolGuideBubble bubble(nullptr);
    EXPECT_EQ(bubble.width(), 260);
    EXPECT_EQ(bubble.bodyHeight(), 36) << "an empty text";
    EXPECT_EQ(bubble.height(), 43);
    bubble.setText(QStringLiteral(
        "马赛克、放大镜和水印收在展开按钮里，点击箭头即可找到它们。再点一次齿轮可以调整工具栏。"));
    EXPECT_GT(bubble.bodyHeight(), 36) << "wrapped to more lines";
    EXPECT_EQ(bubble.height(), bubble.bodyHeight() + 7);

    const struct {
        int x;
        bool below;
        int tip;
    } pointers[] = { { 5, false, 16 }, { 300, true, 244 }, { 100, false, 100 }, { 16, true, 16 } };
    for (const auto& p : pointers) {
        bubble.setPointer(p.x, p.below);
        EXPECT_EQ(bubble.pointerX(), p.tip) << p.x;
        EXPECT_EQ(bubble.pointerBelow(), p.below);
    }

    bubble.setText(QString());
    const struct {
        bool below;
        QPoint press;
        bool dismisses;
    } presses[] = {
        { false, { 242, 25 }, true }, // the box's centre: y0 = 7 + 8
        { false, { 229, 12 }, true }, // 3 px outside the drawn box
        { false, { 256, 38 }, false }, // 5 px outside
        { false, { 60, 25 }, false }, // on the text
        { true, { 242, 18 }, true }, // pointer below: y0 = 8
        { true, { 242, 33 }, false },
    };
    for (const auto& p : presses) {
        bubble.setPointer(100, p.below);
        EXPECT_EQ(bubble.closeRect(), QRect(232, (p.below ? 0 : 7) + 8, 20, 20));
        QSignalSpy dismissed(&bubble, &ToolGuideBubble::dismissed);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p.press), bubble.mapToGlobal(QPointF(p.press)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bubble, &press);
        EXPECT_EQ(dismissed.count(), p.dismisses ? 1 : 0) << p.press.x() << "," << p.press.y();
        EXPECT_TRUE(press.isAccepted()) << "a press on the bubble goes no further";
    }
}

// Stands in for a misbehaving application behind the platform detector:
// what it answers is set by the test, and it can hang until released. (No
// real program on the test desktop answers broken frames on demand.)
class ScriptedDetector : public kivrel::platform::IElementDetector {
public:
    QList<kivrel::platform::WindowInfo> visibleWindows() const override { return {}; }
    QList<kivrel::platform::WindowInfo> allWindows() const override { return {}; }
    bool elementsAvailable() const override { return true; }
    void requestElementAccess() override { }
    QList<QRectF> elementChainAt(const QPointF&, qint64) const override
    {
        std::unique_lock lock(mutex);
        ++calls;
        changed.notify_all();
        changed.wait(lock, [this] { return !hang; });
        return answer;
    }
    QString pageUrlAt(const QPointF&, qint64) const override { return {}; }
    kivrel::platform::ElementInfo elementInfoAt(const QPointF&, qint64) const override { return {}; }
    QImage appIconForPid(qint64, int) const override { return {}; }

    void release()
    {
        std::lock_guard lock(mutex);
        hang = false;
        changed.notify_all();
    }
    bool waitForCalls(int n)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(
            lock, std::chrono::milliseconds(kivrel::test::kHangGuardMs), [&] { return calls >= n; });
    }

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    mutable int calls = 0;
    bool hang = false;
    QList<QRectF> answer;
};

TEST(ElementProbeTest, BrokenAnswersAreCleanedAndCut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QPointF at(500, 400);
    QList<QRectF> chain = { QRectF(480, 390, 40, 20), QRectF(nan, 0, 100, 100), QRectF(0, 0, inf, 900),
        QRectF(600, 300, -80, 200), QRectF(499, 399, 1, 1), QRectF(-1e9, -1e9, 2e9, 2e9),
        QRectF(2000, 2000, 300, 300), QRectF(400, 300, 300, 200) };
    for (int i = 0; i < 40; ++i)
        chain.append(QRectF(400 - i, 300 - i, 300 + 2 * i, 200 + 2 * i));
    const QList<QRectF> clean = ElementProbe::cleanChain(chain, at);
    ASSERT_EQ(clean.size(), ElementProbe::kMaxChain);
    EXPECT_EQ(clean[0], QRectF(480, 390, 40, 20));
    EXPECT_EQ(clean[1], QRectF(400, 300, 300, 200)) << "NaN, infinite, negative, tiny, huge and off-point go";
    EXPECT_EQ(clean.last(), QRectF(400 - 21, 300 - 21, 342, 242)) << "the innermost kept";
}

TEST(ElementProbeTest, AHungProgramBlocksNothingAndOnlyTheLatestRequestIsAnswered)
{
    ScriptedDetector detector;
    detector.hang = true;
    detector.answer = { QRectF(10, 10, 50, 50) };
    QList<QPointF> answered;
    {
        ElementProbe probe(&detector);
        QObject::connect(&probe, &ElementProbe::ready, &probe,
            [&](const QPointF& p, qint64, const QList<QRectF>&) { answered.append(p); });
        probe.request(QPointF(20, 20), 7);
        ASSERT_TRUE(detector.waitForCalls(1)) << "the first lookup runs";
        // The GUI thread goes on while the program hangs; newer requests
        // overtake the hung one and each other.
        probe.request(QPointF(21, 21), 7);
        probe.request(QPointF(22, 22), 7);
        detector.release();
        ASSERT_TRUE(kivrel::test::waitUntil([&] { return !answered.isEmpty(); }));
        kivrel::test::waitUntil([&] { return false; }, 200);
        EXPECT_EQ(answered, QList<QPointF> { QPointF(22, 22) })
            << "the hung and the skipped ones never answer";
        EXPECT_EQ(detector.calls, 2) << "the middle request was skipped before its lookup";

        detector.hang = true;
        probe.request(QPointF(30, 30), 7);
        ASSERT_TRUE(detector.waitForCalls(3));
        detector.release(); // the probe goes while a lookup is under way
    }
    EXPECT_EQ(answered.size(), 1);
    ElementProbe none(nullptr);
    EXPECT_FALSE(none.elementsAvailable());
    none.request(QPointF(1, 1), 1); // nothing to ask: nothing happens
}

} // namespace
