// The chosen selection as the user changes and sees it: moves and resizes
// are undo steps among the shapes', its edge shows over any content, and
// the loupe keeps off it.
#include "OverlayFixture.h"

#include "annotate/RectShape.h"
#include "capture/overlay/SelectionHistory.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QToolButton>

using kivrel::ToolType;
using kivrel::test::makeDisplay;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;

namespace {

const QRectF kChosen(400, 300, 400, 300);

class SelectionChangesTest : public OverlayTest {
protected:
    void openWithSelection()
    {
        config = kivrel::SettingsConfig::defaults(); // with the in-app keys
        open();
        drag(kChosen.topLeft(), kChosen.bottomRight());
        ASSERT_EQ(overlay->selectionRect(), kChosen);
    }
    void pickTool(ToolType tool)
    {
        QToolButton* button = overlay->toolbarWidget()->buttonFor(tool);
        ASSERT_NE(button, nullptr);
        click(button->mapTo(overlay.get(), button->rect().center()));
        ASSERT_EQ(overlay->annotationManager().tool, tool);
    }
    size_t shapeCount() const { return overlay->annotationManager().shapes.size(); }
    void undo() { key(QStringLiteral("z"), { QStringLiteral("Control_L") }); }
    void redo() { key(QStringLiteral("z"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") }); }
    bool undoEnabled() const { return overlay->toolbarWidget()->buttonFor(ToolType::Undo)->isEnabled(); }
    bool redoEnabled() const { return overlay->toolbarWidget()->buttonFor(ToolType::Redo)->isEnabled(); }
};

int grey(QRgb c)
{
    return qGray(c);
}

} // namespace

// With the arrow tool, a drag that starts just outside the right edge takes
// the edge; Undo then puts the edge back before it removes any shape, and
// Redo replays both in order.
TEST_F(SelectionChangesTest, AResizeWithAToolIsOneUndoStepBeforeTheShapes)
{
    openWithSelection();
    pickTool(ToolType::Arrow);
    drag(QPointF(450, 350), QPointF(700, 500));
    ASSERT_EQ(shapeCount(), 1u);

    drag(QPointF(kChosen.right() + 12, 450), QPointF(650, 450));
    const QRectF resized = overlay->selectionRect();
    ASSERT_LT(resized.width(), kChosen.width()) << "the press outside the edge did not take it";
    EXPECT_EQ(resized.left(), kChosen.left());
    EXPECT_EQ(shapeCount(), 1u) << "the edge drag drew a shape";
    EXPECT_TRUE(undoEnabled());

    undo();
    EXPECT_EQ(overlay->selectionRect(), kChosen);
    EXPECT_EQ(shapeCount(), 1u) << "Undo removed the shape instead of the resize";
    EXPECT_TRUE(redoEnabled());
    undo();
    EXPECT_EQ(shapeCount(), 0u);
    EXPECT_EQ(overlay->selectionRect(), kChosen);
    EXPECT_FALSE(undoEnabled());

    redo();
    EXPECT_EQ(shapeCount(), 1u);
    EXPECT_EQ(overlay->selectionRect(), kChosen);
    redo();
    EXPECT_EQ(overlay->selectionRect(), resized);
    EXPECT_EQ(shapeCount(), 1u);
    EXPECT_FALSE(redoEnabled());
}

// Steps made in between: a shape drawn after the resize is undone first; a
// shape drawn after the resize was undone ends the resize's redo.
TEST_F(SelectionChangesTest, UndoKeepsTheOrderOfShapesAndSelectionChanges)
{
    openWithSelection();
    // Without a tool the move is a step as well.
    drag(QPointF(600, 450), QPointF(650, 480));
    const QRectF moved = kChosen.translated(50, 30);
    ASSERT_EQ(overlay->selectionRect(), moved);
    pickTool(ToolType::Rect);
    drag(QPointF(500, 400), QPointF(600, 480));
    ASSERT_EQ(shapeCount(), 1u);

    undo();
    EXPECT_EQ(shapeCount(), 0u);
    EXPECT_EQ(overlay->selectionRect(), moved);
    undo();
    EXPECT_EQ(overlay->selectionRect(), kChosen);

    // A new shape now: the move cannot be redone any more.
    drag(QPointF(500, 400), QPointF(560, 460));
    ASSERT_EQ(shapeCount(), 1u);
    EXPECT_FALSE(redoEnabled());
    undo();
    EXPECT_EQ(shapeCount(), 0u);
    redo();
    EXPECT_EQ(shapeCount(), 1u);
    EXPECT_EQ(overlay->selectionRect(), kChosen);
    redo();
    EXPECT_EQ(overlay->selectionRect(), kChosen) << "a stale move came back";

    // A new selection starts a new history.
    overlay->setTool(ToolType::None);
    drag(QPointF(100, 100), QPointF(300, 250));
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
}

// The overlay's own pixels along each edge, over a white and a black
// screen: one ring just outside the selection stands out from the content
// inside it and one from the darkened surroundings.
TEST_F(OverlayTest, TheSelectionEdgeShowsOverWhiteAndBlackContent)
{
    config.showMagnifier = false;
    config.showColorPicker = false;
    for (const QColor background : { QColor(Qt::white), QColor(Qt::black), QColor(128, 128, 128) }) {
        SCOPED_TRACE(background.name().toStdString());
        kivrel::platform::CapturedDisplay display = makeDisplay(QRect(0, 0, 1920, 1080));
        display.image.fill(background);
        open(display);
        overlay->setSelection(kChosen);
        moveTo(QPointF(1500, 900));
        const QImage shown = overlay->grab().toImage();
        ASSERT_EQ(shown.size(), QSize(1920, 1080));
        const QRect s = kChosen.toRect();
        struct Side {
            const char* name;
            QPoint inside;
            QPoint step; // one pixel outward
        };
        const Side sides[] = {
            { "left", QPoint(s.left(), s.center().y() + 40), QPoint(-1, 0) },
            { "right", QPoint(s.left() + s.width() - 1, s.center().y() + 40), QPoint(1, 0) },
            { "top", QPoint(s.center().x() + 40, s.top()), QPoint(0, -1) },
            { "bottom", QPoint(s.center().x() + 40, s.top() + s.height() - 1), QPoint(0, 1) },
        };
        for (const Side& side : sides) {
            SCOPED_TRACE(side.name);
            const int content = grey(shown.pixel(side.inside));
            const int surroundings = grey(shown.pixel(side.inside + side.step * 12));
            int fromContent = 0, fromSurroundings = 0;
            for (int k = 1; k <= 3; ++k) {
                const int ring = grey(shown.pixel(side.inside + side.step * k));
                fromContent = std::max(fromContent, std::abs(ring - content));
                fromSurroundings = std::max(fromSurroundings, std::abs(ring - surroundings));
            }
            EXPECT_GE(fromContent, 96) << "content " << content;
            EXPECT_GE(fromSurroundings, 96) << "surroundings " << surroundings;
        }
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}

// The loupe helps to choose and to resize; over a chosen selection it
// would only cover the content.
TEST_F(OverlayTest, TheLoupeKeepsOffAChosenSelection)
{
    config.showMagnifier = true;
    open();
    moveTo(QPointF(380, 280));
    EXPECT_TRUE(overlay->magnifierActive()) << "while choosing";
    drag(kChosen.topLeft(), kChosen.bottomRight());
    ASSERT_EQ(overlay->selectionRect(), kChosen);

    struct Case {
        const char* where;
        QPointF at;
        bool loupe;
    };
    const Case cases[] = {
        { "inside", kChosen.center(), false },
        { "inside near the top edge", QPointF(kChosen.center().x() + 60, kChosen.top() + 30), false },
        { "on the bottom-right handle", kChosen.bottomRight() - QPointF(6, 6), true },
        { "outside", QPointF(300, 200), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        moveTo(c.at);
        EXPECT_EQ(overlay->magnifierActive(), c.loupe);
    }
    // Painted as it says: the pixels right below and beside the pointer
    // inside the selection are the screenshot's own.
    moveTo(kChosen.center());
    const QImage shown = overlay->grab().toImage();
    const QImage frozen = overlay->captureState().image;
    const QPoint probe = (kChosen.center() + QPointF(60, 60)).toPoint();
    EXPECT_EQ(shown.pixel(probe), frozen.pixel(probe));
}

// More shape steps than the shapes' history keeps: a resize made before the
// oldest kept step still comes back by Undo once nothing older is left, and
// Redo replays it first from there.
TEST(SelectionHistoryTest, AStepOlderThanTheCappedShapeHistory)
{
    kivrel::AnnotationManager shapes;
    kivrel::ui::SelectionHistory history;
    auto addRect = [&shapes](int i) {
        auto rect = std::make_unique<kivrel::RectShape>();
        rect->rect = QRectF(i, 0, 10, 10);
        shapes.shapes.push_back(std::move(rect));
        shapes.saveHistory();
    };
    addRect(0);
    QRectF current(100, 100, 300, 200);
    const QRectF first = current;
    current = QRectF(100, 100, 250, 200);
    history.record(first, shapes);
    for (int i = 1; i <= 40; ++i)
        addRect(i);
    ASSERT_GT(shapes.historyDropped, 0);

    QStringList steps;
    for (;;) {
        if (const std::optional<QRectF> back = history.undo(current, shapes)) {
            current = *back;
            steps.append(QStringLiteral("selection"));
        } else if (shapes.canUndo()) {
            shapes.undo();
            steps.append(QStringLiteral("shape"));
        } else {
            break;
        }
    }
    EXPECT_EQ(current, first);
    EXPECT_EQ(steps.count(QStringLiteral("selection")), 1);
    EXPECT_EQ(steps.last(), QStringLiteral("selection")) << "the resize is older than every kept shape step";
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.canRedo(shapes));
    const std::optional<QRectF> again = history.redo(current, shapes);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, QRectF(100, 100, 250, 200));
    EXPECT_FALSE(history.canRedo(shapes));
    EXPECT_TRUE(shapes.canRedo());
}
