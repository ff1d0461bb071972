// The record bar as a user clicks it: hit areas, the drag threshold, the
// confirmation panel and the step count's highlight.

#include "support/CatalogueScope.h"
#include "support/TestEnv.h"

#include "steps/StepRecordBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kivrel::ui {
namespace {

using Bar = StepRecordBar;

TEST(StepRecordBarTest, HitAreasFollowTheLookOfTheBar)
{
    Bar bar;
    EXPECT_EQ(bar.size(), QSize(368, 88));
    struct Area {
        Bar::Element element;
        QRect rect; // null: absent
    };
    const QList<Area> normal {
        { Bar::DiscardButton, QRect(QPoint(301, 25), QPoint(336, 60)) },
        { Bar::FinishButton, QRect(QPoint(219, 25), QPoint(294, 60)) },
        { Bar::PauseButton, QRect(QPoint(177, 25), QPoint(212, 60)) },
        { Bar::ConfirmDiscard, QRect() },
        { Bar::CancelDiscard, QRect() },
    };
    const QList<Area> confirming {
        { Bar::CancelDiscard, QRect(QPoint(201, 79), QPoint(276, 116)) },
        { Bar::ConfirmDiscard, QRect(QPoint(289, 79), QPoint(380, 116)) },
        { Bar::FinishButton, QRect() },
        { Bar::PauseButton, QRect() },
        { Bar::DiscardButton, QRect() },
    };
    for (const Area& area : normal)
        EXPECT_EQ(bar.elementRect(area.element), area.rect) << area.element;
    EXPECT_EQ(bar.hitAt(QPoint(336, 60)), 0);
    EXPECT_EQ(bar.hitAt(QPoint(337, 60)), -1);
    bar.showDiscardConfirm();
    EXPECT_EQ(bar.size(), QSize(416, 152));
    EXPECT_EQ(bar.contentSize(), QSize(380, 116));
    for (const Area& area : confirming)
        EXPECT_EQ(bar.elementRect(area.element), area.rect) << area.element;
}

// In every interface language the step count, recording or paused, with
// one step or a thousand, is painted whole in a box that ends left of the
// pause button; the bar grows for it where it must, its buttons keep their
// places from its right edge.
TEST(StepRecordBarTest, StepCountFitsLeftOfThePauseButtonInEveryLanguage)
{
    for (const LanguageInfo& language : supportedLanguages()) {
        const test::CatalogueScope catalogue(language, QStringLiteral(KIVREL_QM_DIR));
        ASSERT_TRUE(catalogue.loaded()) << language.code;
        for (const bool scoped : { false, true }) {
            for (const bool paused : { false, true }) {
                for (const int count : { 0, 1, 12, 1000 }) {
                    Bar bar;
                    if (scoped)
                        bar.setScopeText(QStringLiteral("选区 800×560"));
                    bar.setPaused(paused);
                    bar.setStepCount(count);
                    const std::string name = std::string(language.code) + (paused ? " paused " : " ")
                        + std::to_string(count) + (scoped ? " scoped" : "");
                    const QRect box = bar.countTextRect();
                    const QRect pause = bar.elementRect(Bar::PauseButton);
                    const int text = QFontMetrics(bar.countFont()).horizontalAdvance(bar.countText());
                    EXPECT_LE(text, box.width()) << name << " " << bar.countText().toStdString();
                    EXPECT_LT(box.right(), pause.left()) << name;
                    EXPECT_GE(box.left(), Bar::kMargin + 30) << name << ": right of the dot";
                    // The buttons keep their places from the right edge.
                    const int w = bar.contentSize().width();
                    EXPECT_EQ(pause, QRect(QPoint(w - 155, 25), QPoint(w - 120, 60))) << name;
                    EXPECT_EQ(bar.size(), bar.contentSize() + QSize(36, 36)) << name;
                    EXPECT_GE(w, 332) << name;
                }
            }
        }
    }
}

TEST(StepRecordBarTest, ClicksDragsAndConfirmationAsTheMouseMakesThem)
{
    Bar bar;
    bar.move(200, 200);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy pause(&bar, &Bar::pauseToggled);
    QSignalSpy finish(&bar, &Bar::finishRequested);
    QSignalSpy discard(&bar, &Bar::discardConfirmed);
    const QPoint onFinish = bar.elementRect(Bar::FinishButton).center();
    const QPoint onPause = bar.elementRect(Bar::PauseButton).center();

    struct Gesture {
        const char* name;
        Qt::MouseButton button;
        QPoint from;
        QPoint to;
        int pauses;
        int finishes;
    };
    const QList<Gesture> gestures {
        { "a click on pause", Qt::LeftButton, onPause, onPause, 1, 0 },
        { "3 px of drag still clicks finish", Qt::LeftButton, onFinish, onFinish + QPoint(3, 0), 0, 1 },
        { "pause pressed, released on finish", Qt::LeftButton, onPause, onFinish, 0, 0 },
        { "a right click does nothing", Qt::RightButton, onFinish, onFinish, 0, 0 },
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        pause.clear();
        finish.clear();
        QTest::mousePress(&bar, g.button, {}, g.from);
        QMouseEvent move(QEvent::MouseMove, g.to, bar.mapToGlobal(g.to), Qt::NoButton,
            g.button == Qt::LeftButton ? Qt::LeftButton : Qt::RightButton, {});
        QApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, g.button, {}, g.to);
        EXPECT_EQ(pause.size(), g.pauses);
        EXPECT_EQ(finish.size(), g.finishes);
    }

    // 4 px turn the press into a move of the bar: no click. A bar without
    // a native window (as without a window manager) moves itself.
    {
        Bar unmapped;
        unmapped.move(100, 100);
        QSignalSpy finished(&unmapped, &Bar::finishRequested);
        QTest::mousePress(&unmapped, Qt::LeftButton, {}, onFinish);
        const QPoint moved = onFinish + QPoint(4, 0);
        QMouseEvent drag(
            QEvent::MouseMove, moved, unmapped.mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&unmapped, &drag);
        QTest::mouseRelease(&unmapped, Qt::LeftButton, {}, moved);
        EXPECT_EQ(finished.size(), 0);
        EXPECT_EQ(unmapped.pos(), QPoint(104, 100));
    }

    // Opening and cancelling the confirmation keeps the bar's centre.
    const int centre = bar.geometry().center().x();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.elementRect(Bar::DiscardButton).center());
    EXPECT_TRUE(bar.isConfirming());
    EXPECT_EQ(bar.size(), QSize(416, 152));
    EXPECT_NEAR(bar.geometry().center().x(), centre, 1);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.elementRect(Bar::CancelDiscard).center());
    EXPECT_FALSE(bar.isConfirming());
    EXPECT_EQ(bar.size(), QSize(368, 88));
    EXPECT_NEAR(bar.geometry().center().x(), centre, 1);
    EXPECT_EQ(discard.size(), 0);
    bar.showDiscardConfirm();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.elementRect(Bar::ConfirmDiscard).center());
    EXPECT_EQ(discard.size(), 1);
    EXPECT_FALSE(bar.isConfirming());
}

TEST(StepRecordBarTest, StepCountHighlightsOnlyWhenItGrowsAndTooltipCountsIgnoredClicks)
{
    Bar bar;
    bar.setStepCount(0);
    EXPECT_FALSE(bar.isFlashing());
    bar.setStepCount(2);
    EXPECT_TRUE(bar.isFlashing());
    ASSERT_TRUE(test::waitUntil([&] { return !bar.isFlashing(); }));
    bar.setStepCount(1);
    EXPECT_FALSE(bar.isFlashing());
    EXPECT_EQ(bar.stepCountShown(), 1);

    bar.setIgnoredCount(3);
    EXPECT_TRUE(bar.toolTip().contains(QLatin1String("3")));
    bar.setIgnoredCount(0);
    EXPECT_TRUE(bar.toolTip().isEmpty());
}

} // namespace
} // namespace kivrel::ui
