#include "annotate/AnnotationManager.h"
#include "annotate/LineShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/SequenceShape.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/SpotlightShape.h"
#include "annotate/TextShape.h"
#include "annotate/WatermarkShape.h"

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

RectShape* addRect(AnnotationManager& m, const QRectF& r)
{
    auto rect = std::make_unique<RectShape>();
    rect->rect = r;
    RectShape* raw = rect.get();
    m.shapes.push_back(std::move(rect));
    return raw;
}

SequenceShape* addMarker(
    AnnotationManager& m, int number, SequenceNumberType type = SequenceNumberType::Arabic)
{
    auto marker = std::make_unique<SequenceShape>();
    marker->seqNumber = number;
    marker->numberType = type;
    marker->centre = QPointF(10 * number, 10);
    SequenceShape* raw = marker.get();
    m.shapes.push_back(std::move(marker));
    return raw;
}

QList<int> numbers(const AnnotationManager& m, SequenceNumberType type)
{
    QList<int> list;
    for (const auto& s : m.shapes) {
        if (const auto* marker = dynamic_cast<SequenceShape*>(s.get()); marker && marker->numberType == type)
            list.append(marker->seqNumber);
    }
    return list;
}

} // namespace

TEST(AnnotationManager, HistoryBasics)
{
    AnnotationManager m;
    EXPECT_EQ(m.history, QStringList { QStringLiteral("[]") });
    m.undo();
    m.redo();
    m.saveHistory();
    EXPECT_EQ(m.history.size(), 1);

    addRect(m, QRectF(0, 0, 10, 10));
    m.saveHistory();
    m.saveHistory();
    EXPECT_EQ(m.history.size(), 2);
    m.undo();
    EXPECT_TRUE(m.shapes.empty());
    m.redo();
    EXPECT_EQ(m.shapes.size(), 1u);
}

TEST(AnnotationManager, ThirtySnapshotCapAndRedoTail)
{
    AnnotationManager m;
    for (int i = 0; i < 30; ++i) {
        addRect(m, QRectF(i, 0, 10, 10));
        m.saveHistory();
    }
    EXPECT_EQ(m.history.size(), 30);
    EXPECT_EQ(m.historyIndex, 29);
    int undos = 0;
    while (m.canUndo()) {
        m.undo();
        ++undos;
    }
    EXPECT_EQ(undos, 29);
    EXPECT_EQ(m.shapes.size(), 1u); // the oldest kept snapshot

    for (int i = 0; i < 27; ++i)
        m.redo();
    addRect(m, QRectF(500, 500, 5, 5));
    m.saveHistory();
    EXPECT_FALSE(m.canRedo());
    EXPECT_EQ(m.historyIndex, m.history.size() - 1);

    // A stored history longer than the cap keeps the current entry.
    QList<QString> stored;
    for (int i = 0; i < 50; ++i)
        stored.append(QStringLiteral("[{\"type\":\"rect\",\"x\":%1}]").arg(i));
    AnnotationManager loaded;
    loaded.loadFromJson(stored.at(40), QStringLiteral("{}"), stored, 40);
    EXPECT_EQ(loaded.history.size(), 30);
    EXPECT_EQ(loaded.history.at(loaded.historyIndex), stored.at(40));
    AnnotationManager clamped;
    clamped.loadFromJson(QStringLiteral("[]"), QStringLiteral("{}"), stored.mid(0, 3), 99);
    EXPECT_EQ(clamped.historyIndex, 2);
    clamped.loadFromJson(QStringLiteral("[]"), QStringLiteral("{}"), stored.mid(0, 3), -1);
    EXPECT_EQ(clamped.historyIndex, 0);
    clamped.loadFromJson(QStringLiteral("[{\"type\":\"rect\"}]"), QStringLiteral("{}"), {}, 0);
    EXPECT_EQ(clamped.history, QStringList { clamped.serializeAnnotations() });
}

TEST(AnnotationManager, OptionsAndSteps)
{
    AnnotationManager m;
    RectShape* r = addRect(m, QRectF(0, 0, 10, 10));
    m.saveHistory();
    m.activeShape = r;
    r->selected = true;
    m.setColor(r->color);
    EXPECT_EQ(m.history.size(), 2);
    m.setColorLive(QStringLiteral("#123456"));
    m.setColor(QStringLiteral("#123456"));
    EXPECT_EQ(m.history.size(), 2);
    m.setThicknessLive(7);
    m.setThickness(7);
    EXPECT_EQ(m.history.size(), 2);
    m.setThickness(9);
    EXPECT_EQ(m.history.size(), 3);

    m.setWatermarkOpacity(0.01, false);
    EXPECT_EQ(m.watermarkOpacity, 0.05);
    m.setWatermarkOpacity(2, false);
    EXPECT_EQ(m.watermarkOpacity, 1);
    m.setWatermarkSize(4, false);
    EXPECT_EQ(m.watermarkSize, 8);
    m.setWatermarkSize(500, false);
    EXPECT_EQ(m.watermarkSize, 200);

    m.baseThickness = 3;
    m.setSizeScale(0.5);
    EXPECT_EQ(m.thickness, 1.5);
    m.setSizeScale(-1);
    EXPECT_EQ(m.sizeScale, 1);
    m.setSizeScale(std::nan(""));
    EXPECT_EQ(m.sizeScale, 1);

    for (const ToolType t :
        { ToolType::None, ToolType::Eraser, ToolType::Watermark, ToolType::Copy, ToolType::Cloud }) {
        m.tool = t;
        EXPECT_FALSE(m.createShapeForTool(0, 0));
    }
    m.tool = ToolType::Text;
    m.setSizeScale(2);
    m.baseFontSize = 5;
    m.setSizeScale(2);
    auto text = m.createShapeForTool(0, 0);
    EXPECT_GE(dynamic_cast<TextShape&>(*text).fontSize, 24);
}

TEST(AnnotationManager, WatermarkUndo)
{
    AnnotationManager m;
    m.setTool(ToolType::Watermark);
    m.setWatermarkText(QStringLiteral("draft"), false);
    m.setWatermarkSize(40, false);
    ASSERT_TRUE(m.watermarkShape());
    EXPECT_EQ(m.history.size(), 1);
    m.setTool(ToolType::Rect); // leaving the tool records the live edits once
    EXPECT_EQ(m.history.size(), 2);
    m.setSizeScale(2);
    m.setTool(ToolType::Watermark);
    EXPECT_EQ(m.watermarkText, QStringLiteral("draft"));
    EXPECT_EQ(m.watermarkSize, 20); // the shape's 40 divided by the scale
    m.undo();
    EXPECT_FALSE(m.watermarkShape());
    EXPECT_TRUE(m.watermarkText.isEmpty());
    m.redo();
    EXPECT_EQ(m.watermarkText, QStringLiteral("draft"));
    m.setWatermarkText(QString(), true);
    EXPECT_FALSE(m.watermarkShape());
    const auto steps = m.history.size();
    m.setWatermarkText(QString(), true); // nothing to remove: no step
    EXPECT_EQ(m.history.size(), steps);
}

TEST(AnnotationManager, MarkerNumbering)
{
    AnnotationManager m;
    addMarker(m, 1);
    SequenceShape* two = addMarker(m, 2);
    addMarker(m, 3);
    addMarker(m, 1, SequenceNumberType::RomanUpper);
    addMarker(m, 2, SequenceNumberType::RomanUpper);
    m.removeShape(two);
    EXPECT_EQ(numbers(m, SequenceNumberType::Arabic), (QList<int> { 1, 2 }));
    EXPECT_EQ(numbers(m, SequenceNumberType::RomanUpper), (QList<int> { 1, 2 }));
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::Arabic), 3);
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::RomanUpper), 3);
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::Chinese), 1);
    EXPECT_TRUE(m.consumeSequenceRemoved());
    EXPECT_FALSE(m.consumeSequenceRemoved());

    AnnotationManager n;
    addMarker(n, 1);
    SequenceShape* selected = addMarker(n, 2);
    addMarker(n, 3);
    addMarker(n, 4);
    n.activeShape = selected;
    selected->selected = true;
    EXPECT_TRUE(n.setSequenceValue(5));
    EXPECT_EQ(numbers(n, SequenceNumberType::Arabic), (QList<int> { 1, 5, 6, 7 }));
    EXPECT_EQ(n.sequenceCounters.value(SequenceNumberType::Arabic), 8);
    n.setSequenceValue(0);
    EXPECT_EQ(selected->seqNumber, 1);
    n.setSequenceValue(1500);
    EXPECT_EQ(selected->seqNumber, 999);

    AnnotationManager none;
    EXPECT_EQ(none.maxSeqNum(), 0);
    EXPECT_TRUE(none.setSequenceValue(4));
    EXPECT_EQ(none.sequenceValueForUi(), 4);
    EXPECT_FALSE(none.setSequenceValue(4));
}

TEST(AnnotationManager, CropScaleBoundsAndRegions)
{
    AnnotationManager m;
    RectShape* inside = addRect(m, QRectF(150, 150, 20, 20));
    auto line = std::make_unique<LineShape>();
    line->x1 = 10;
    line->y1 = 10;
    line->x2 = 20;
    line->y2 = 20;
    m.shapes.push_back(std::move(line));
    auto stroke = std::make_unique<PathShape>(ToolType::Pen);
    stroke->points = { QPointF(90, 150), QPointF(130, 160) };
    PathShape* strokeRaw = stroke.get();
    m.shapes.push_back(std::move(stroke));
    addMarker(m, 1)->centre = QPointF(5, 5);
    SequenceShape* kept = addMarker(m, 2);
    kept->centre = QPointF(120, 120);
    m.saveHistory();
    const auto before = m.history.size();
    m.cropAll(QRectF(100, 100, 200, 200));
    EXPECT_EQ(inside->rect, QRectF(50, 50, 20, 20));
    EXPECT_EQ(m.shapes.size(), 3u); // line and marker 1 gone
    EXPECT_EQ(m.history.size(), before); // the canvas records the crop as one step
    EXPECT_EQ(strokeRaw->points.first(), QPointF(-10, 50)); // strokes move with the crop
    EXPECT_EQ(kept->seqNumber, 1);

    AnnotationManager s;
    RectShape* r = addRect(s, QRectF(0, 0, 100, 50));
    r->thickness = 4;
    EXPECT_EQ(s.shapesBounds(), QRectF(-26, -26, 152, 102));
    auto box = std::make_unique<SmartEraseShape>();
    box->rect = QRectF(5, 5, 10, 10);
    SmartEraseShape* boxRaw = box.get();
    s.shapes.push_back(std::move(box));
    const QList<EraseRegion> regions = s.eraseRegions(2, QPoint(10, 10));
    ASSERT_EQ(regions.size(), 1);
    EXPECT_EQ(regions.first().rect, QRect(QPoint(0, 0), QPoint(19, 19)));
    auto spot = std::make_unique<SpotlightShape>();
    spot->dim = 0.3;
    SpotlightShape* spotRaw = spot.get();
    s.shapes.push_back(std::move(spot));
    s.scaleAllGeometry(1);
    s.scaleAllGeometry(-2);
    EXPECT_EQ(r->rect, QRectF(0, 0, 100, 50));
    s.scaleAllGeometry(2);
    EXPECT_EQ(r->rect, QRectF(0, 0, 200, 100));
    EXPECT_EQ(boxRaw->rect, QRectF(10, 10, 20, 20)); // smart-erase boxes follow the image
    EXPECT_EQ(spotRaw->dim, 0.3);
}

TEST(AnnotationManager, DuplicateAndClearSelection)
{
    AnnotationManager m;
    RectShape* r = addRect(m, QRectF(0, 0, 10, 10));
    m.activeShape = r; // active but not selected
    EXPECT_FALSE(m.duplicateActiveShape(10));
    r->selected = true;
    BaseShape* copy = m.duplicateActiveShape(10);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id, r->id);
    EXPECT_EQ(dynamic_cast<RectShape&>(*copy).rect, QRectF(10, 10, 10, 10));
    EXPECT_EQ(m.activatedShape, copy);

    auto text = std::make_unique<TextShape>();
    text->text = QStringLiteral("   ");
    TextShape* t = text.get();
    m.shapes.push_back(std::move(text));
    m.activeShape = t;
    const auto steps = m.history.size();
    m.clearSelection();
    EXPECT_EQ(m.history.size(), steps);
    t->text = QStringLiteral("words");
    m.activeShape = t;
    m.clearSelection();
    EXPECT_EQ(m.history.size(), steps + 1);
}
