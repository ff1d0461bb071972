// Pointer sequences as a canvas hands them over: press, moves, release.

#include "annotate/AnnotationManager.h"
#include "annotate/ArrowShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/SequenceShape.h"

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

BaseShape* drag(AnnotationManager& m, QPointF from, QPointF to, bool shift = false, int steps = 4)
{
    m.handleTouchStart(from.x(), from.y(), 15);
    for (int i = 1; i <= steps; ++i) {
        const QPointF p = from + (to - from) * (double(i) / steps);
        m.handleTouchMove(from.x(), from.y(), p.x(), p.y(), shift);
    }
    return m.handleTouchEnd();
}

} // namespace

TEST(AnnotationPointer, DrawClickAndDegenerateShapes)
{
    AnnotationManager m;
    m.setTool(ToolType::Rect);
    BaseShape* made = drag(m, { 10, 10 }, { 60, 40 });
    ASSERT_TRUE(made);
    EXPECT_EQ(dynamic_cast<RectShape&>(*made).rect, QRectF(10, 10, 50, 30));
    EXPECT_EQ(m.history.size(), 2);

    // A click without movement on empty canvas leaves nothing and records nothing.
    EXPECT_FALSE(drag(m, { 300, 300 }, { 300, 300 }));
    EXPECT_EQ(m.shapes.size(), 1u);
    EXPECT_EQ(m.history.size(), 2);

    // A click of the rect tool on an arrow selects the arrow.
    m.setTool(ToolType::Arrow);
    BaseShape* arrow = drag(m, { 100, 100 }, { 200, 100 });
    m.setTool(ToolType::Rect);
    m.clearSelection();
    BaseShape* picked = drag(m, { 150, 100 }, { 150, 100 });
    EXPECT_EQ(picked, arrow);
    EXPECT_EQ(m.pickedShape, arrow);
    EXPECT_EQ(m.consumeActivatedShape(), arrow);
    EXPECT_TRUE(arrow->selected);
}

TEST(AnnotationPointer, ShiftConstraints)
{
    AnnotationManager m;
    m.setTool(ToolType::Rect);
    BaseShape* square = drag(m, { 10, 10 }, { 40, -5 }, true);
    EXPECT_EQ(dynamic_cast<RectShape&>(*square).rect.normalized(), QRectF(10, -20, 30, 30));

    m.setTool(ToolType::Pen);
    m.handleTouchStart(300, 300, 15);
    m.handleTouchMove(300, 300, 330, 340, false);
    m.handleTouchMove(300, 300, 350, 310, true);
    auto* stroke = dynamic_cast<PathShape*>(m.handleTouchEnd());
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->points, (QList<QPointF> { QPointF(300, 300), QPointF(350, 310) }));
}

TEST(AnnotationPointer, HandlesWinAndDragsWithoutMovementRecordNothing)
{
    AnnotationManager m;
    m.setTool(ToolType::Rect);
    auto* r = dynamic_cast<RectShape*>(drag(m, { 100, 100 }, { 200, 160 }));
    ASSERT_TRUE(r);
    m.setTool(ToolType::Rect);
    drag(m, { 150, 130 }, { 250, 230 }); // another rectangle over the first's corner area
    m.activateShape(r);
    const auto steps = m.history.size();
    // A press on r's bottom-right corner drags the corner though a shape lies on top.
    m.handleTouchStart(200, 160, 15);
    EXPECT_NE(m.handleIndex, -1);
    m.handleTouchMove(200, 160, 220, 170, false);
    m.handleTouchEnd();
    EXPECT_EQ(r->rect.bottomRight(), QPointF(220, 170));
    EXPECT_EQ(m.history.size(), steps + 1);

    m.setTool(ToolType::None);
    m.handleTouchStart(120, 120, 15);
    m.handleTouchEnd();
    EXPECT_EQ(m.history.size(), steps + 1);
    // A press on empty canvas deselects without a step.
    m.handleTouchStart(900, 900, 15);
    m.handleTouchEnd();
    EXPECT_FALSE(m.activeShape);
    EXPECT_EQ(m.history.size(), steps + 1);
}

TEST(AnnotationPointer, EraserRemovesEverythingItCrossesInOneStep)
{
    AnnotationManager m;
    m.setTool(ToolType::Sequence);
    for (int i = 0; i < 3; ++i)
        drag(m, { 50.0 + 100 * i, 50 }, { 50.0 + 100 * i, 50 });
    ASSERT_EQ(m.shapes.size(), 3u);
    const auto steps = m.history.size();
    m.setTool(ToolType::Eraser);
    drag(m, { 150, 50 }, { 150, 50 }); // the middle marker
    EXPECT_EQ(m.shapes.size(), 2u);
    EXPECT_EQ(dynamic_cast<SequenceShape&>(*m.shapes.back()).seqNumber, 2);
    EXPECT_TRUE(m.consumeSequenceRemoved());
    EXPECT_EQ(m.history.size(), steps + 1);
    drag(m, { 0, 50 }, { 300, 50 }, false, 60);
    EXPECT_TRUE(m.shapes.empty());
    EXPECT_EQ(m.history.size(), steps + 2);
}

TEST(AnnotationPointer, MarkerSnapsToTextLinesInOneStep)
{
    AnnotationManager m;
    m.markerSnapText = true;
    m.textLineProvider = [] {
        return QList<QRectF> { QRectF(10, 10, 200, 20), QRectF(10, 40, 200, 20), QRectF(10, 200, 50, 20) };
    };
    m.setTool(ToolType::Marker);
    BaseShape* result = drag(m, { 20, 20 }, { 30, 50 });
    ASSERT_EQ(m.shapes.size(), 2u);
    auto* second = dynamic_cast<MarkerRectShape*>(result);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->selected);
    EXPECT_EQ(second->rect, QRectF(8, 38.5, 204, 23));
    m.undo();
    EXPECT_TRUE(m.shapes.empty());
}

TEST(AnnotationPointer, DegenerateRules)
{
    AnnotationManager m;
    PathShape stroke(ToolType::Pen);
    stroke.points = { QPointF(0, 0), QPointF(1.5, -1.5), QPointF(1, 1) };
    EXPECT_TRUE(m.isDegenerateShape(stroke));
    stroke.points.append(QPointF(1.6, 0));
    EXPECT_FALSE(m.isDegenerateShape(stroke));
    SequenceShape marker;
    EXPECT_FALSE(m.isDegenerateShape(marker));
    EXPECT_TRUE(m.isClickActivateTool(ToolType::Rect));
    EXPECT_FALSE(m.isClickActivateTool(ToolType::Sequence));
    EXPECT_FALSE(m.isClickActivateTool(ToolType::Text));
}
