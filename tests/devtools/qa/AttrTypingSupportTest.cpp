// What the attribute-bar typing suite expects of the palette and how it
// finds the colour board, against a real bar in a window on the test
// desktop driven with XTest: a label and the OCR panel, both frames, lie in
// the window ahead of the board.

#include "devtools/qa/AttrTypingSupport.h"

#include "annotate/AnnotationManager.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorBoard.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/overlay/OcrPanel.h"
#include "ui/DialogTestSupport.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

using kivrel::AnnotationManager;
using kivrel::ToolType;
using kivrel::ui::AttributeBar;
using kivrel::ui::ColorLibrary;
namespace qa = kivrel::qa;

TEST(AttrTypingSupportTest, ThePaletteExpectationMovesTheFirstColourOnePlace)
{
    using List = QList<QString>;
    EXPECT_EQ(qa::paletteAfterFirstDroppedPastSecond({ "c0", "c1", "c2", "c3" }),
        (List { "c1", "c0", "c2", "c3" }));
    EXPECT_EQ(qa::paletteAfterFirstDroppedPastSecond({ "c0" }), (List { "c0" }));
    EXPECT_EQ(qa::paletteAfterFirstDroppedPastSecond({}), List {});
    EXPECT_EQ(qa::rgbDigits(QStringLiteral("#80ff0000")), QStringLiteral("FF0000"));
    EXPECT_EQ(qa::rgbDigits(QStringLiteral("#00aaff")), QStringLiteral("00AAFF"));
}

class AttrTypingBoardTest : public kivrel::test::DesktopTest {
protected:
    void SetUp() override
    {
        ColorLibrary::instance()->setColors(ColorLibrary::defaults());
        DesktopTest::SetUp();
    }
    void TearDown() override { ColorLibrary::instance()->setColors(ColorLibrary::defaults()); }
};

TEST_F(AttrTypingBoardTest, TheRealDragGivesTheExpectedOrderAndTheBoardIsFoundByName)
{
    AnnotationManager manager;
    std::unique_ptr<QWidget> window = makeWindow(QPoint(120, 160), QSize(900, 640));
    // Frames that come before the board among the window's children.
    auto* label = new QLabel(QStringLiteral("1248 × 594"), window.get());
    label->setGeometry(600, 20, 120, 24);
    auto* ocrPanel = new kivrel::ui::OcrPanel(window.get());
    ocrPanel->setGeometry(600, 60, 260, 200);
    label->show();
    ocrPanel->show();
    auto* bar = new AttributeBar(&manager, window.get(), 0);
    bar->move(20, 20);
    QObject::connect(bar, &AttributeBar::attributesChanged, bar, [&] { bar->setTool(manager.tool); });
    manager.setTool(ToolType::Rect);
    bar->setTool(ToolType::Rect);
    ASSERT_TRUE(waitFor([&] { return bar->isVisible(); }));
    ASSERT_NE(qobject_cast<QFrame*>(window->findChild<QFrame*>()), nullptr);
    EXPECT_EQ(qa::findColorBoard(window.get()), nullptr) << "frames that are no board are not taken for one";

    auto* row = qa::findDescendant<kivrel::ui::ColorChipRow>(bar, QStringLiteral("colorChipRow"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->chips().size(), 10);
    const QList<QString> before = ColorLibrary::instance()->colors();
    QWidget* first = row->chips().at(0);
    QWidget* second = row->chips().at(1);
    // 8 px right of the second chip's centre, from the first one's.
    const QPoint offset = second->mapToGlobal(second->rect().center() + QPoint(8, 0))
        - first->mapToGlobal(first->rect().center());
    ASSERT_TRUE(hover(first, first->rect().center()));
    const QPoint start = m_input.pointerPosition();
    m_input.pressButton(1);
    for (int k = 1; k <= 14; ++k) {
        m_input.moveTo(start + offset * k / 14);
        kivrel::test::pumpEvents(30);
    }
    m_input.releaseButton(1);
    ASSERT_TRUE(waitFor([&] { return ColorLibrary::instance()->colors() != before; }));
    EXPECT_EQ(ColorLibrary::instance()->colors(), qa::paletteAfterFirstDroppedPastSecond(before));
    QList<QString> movedToTwo = before;
    movedToTwo.move(0, 2);
    EXPECT_NE(ColorLibrary::instance()->colors(), movedToTwo) << "a drop at slot 2 lands at index 1";

    // The changed palette rebuilds the bar on the next turn.
    kivrel::test::pumpEvents(200);
    const auto more
        = [bar] { return qa::findDescendant<QAbstractButton>(bar, QStringLiteral("moreColors")); };
    ASSERT_TRUE(waitFor([&] { return more() && more()->isVisible(); }));
    ASSERT_TRUE(clickOn(more(), more()->rect().center()));
    ASSERT_TRUE(waitFor([&] { return bar->colorBoardWidget() && bar->colorBoardWidget()->isVisible(); }));
    EXPECT_EQ(qa::findColorBoard(window.get()), bar->colorBoardWidget());
    EXPECT_NE(window->findChild<QFrame*>(), bar->colorBoardWidget()) << "the first frame is another one";
    EXPECT_EQ(qa::countColorBoards(window.get()), 1);
}
