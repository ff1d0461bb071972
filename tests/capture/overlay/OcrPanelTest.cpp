// The OCR result panel on its own, shown as a window and driven through the
// X server.
#include "OverlayFixture.h"

#include "capture/overlay/OcrPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>

using kivrel::test::DeliveredInput;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::OcrPanel;
using Ranges = OcrPanel::Ranges;

namespace {

class OcrPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.isValid());
        panel = std::make_unique<OcrPanel>();
        panel->setFixedHeight(420);
        panel->move(200, 150);
    }

    void show()
    {
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get(), kivrel::test::kHangGuardMs));
        panel->windowHandle()->installEventFilter(&delivered);
        pumpEvents(50);
    }

    QTextEdit* view() const { return panel->textView(); }
    QTextBlock block(int row) const { return view()->document()->findBlockByNumber(row); }
    // A global point inside a row's text, `offset` characters in.
    QPoint rowPoint(int row, int offset = 2) const
    {
        QTextCursor cursor(block(row));
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, offset);
        return view()->viewport()->mapToGlobal(view()->cursorRect(cursor).center() + QPoint(1, 0));
    }
    void moveTo(const QPoint& global)
    {
        input.moveTo(global);
        static_cast<void>(
            QTest::qWaitFor([&] { return delivered.lastMove == global; }, kivrel::test::kHangGuardMs));
        pumpEvents(30);
    }
    void click(const QPoint& global)
    {
        const int before = delivered.releases;
        input.click(global);
        static_cast<void>(
            QTest::qWaitFor([&] { return delivered.releases > before; }, kivrel::test::kHangGuardMs));
        pumpEvents(30);
    }
    void drag(const QPoint& from, const QPoint& to)
    {
        const int before = delivered.releases;
        input.drag(from, to, 8);
        static_cast<void>(
            QTest::qWaitFor([&] { return delivered.releases > before; }, kivrel::test::kHangGuardMs));
        pumpEvents(30);
    }

    XTestInput input;
    DeliveredInput delivered;
    std::unique_ptr<OcrPanel> panel;
};

TEST_F(OcrPanelTest, LinesAndFooterFollowTheContent)
{
    panel->setLines({});
    EXPECT_EQ(view()->document()->toPlainText(), QString());
    EXPECT_EQ(panel->countLabel()->text(), QStringLiteral("0 行"));
    EXPECT_FALSE(panel->copyButton()->isEnabled());
    EXPECT_EQ(panel->copyButton()->text(), QStringLiteral("复制全部"));
    EXPECT_EQ(panel->copyText(), QString());

    // A text's own line breaks become spaces, so offsets stay those of the
    // stored text.
    panel->setLines({ QStringLiteral("first"), QStringLiteral("a\nb c\r\nd"), QStringLiteral("last") });
    EXPECT_EQ(view()->document()->blockCount(), 3);
    EXPECT_EQ(block(1).text(), QStringLiteral("a b c  d"));
    EXPECT_EQ(panel->countLabel()->text(), QStringLiteral("3 行"));
    EXPECT_TRUE(panel->copyButton()->isEnabled());
    QTextCursor cursor(block(1));
    cursor.setPosition(block(1).position() + 2);
    cursor.setPosition(block(1).position() + 5, QTextCursor::KeepAnchor);
    QSignalSpy changed(panel.get(), &OcrPanel::selectionChanged);
    view()->setTextCursor(cursor);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel->selectedRanges(), (Ranges { { 1, { 2, 5 } } }));
    EXPECT_EQ(panel->copyText(), QStringLiteral("b c"));
    EXPECT_EQ(panel->copyButton()->text(), QStringLiteral("复制所选（1 行）"));

    // Set from outside: the own selection goes, no signal.
    panel->setSelectedRows({ 0, 2, 7 }, false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(view()->textCursor().hasSelection());
    EXPECT_EQ(panel->selectedRanges(), (Ranges { { 0, { 0, 5 } }, { 2, { 0, 4 } } }));
    EXPECT_EQ(panel->copyText(), QStringLiteral("first\nlast"));
    EXPECT_EQ(panel->copyButton()->text(), QStringLiteral("复制所选（2 行）"));
    panel->setLines({});
    EXPECT_TRUE(panel->selectedRanges().isEmpty());
}

TEST_F(OcrPanelTest, PreferredHeightGrowsWithTheTextWithinItsBounds)
{
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many.append(QStringLiteral("Recognised line number %1 of the page").arg(i));
    struct Case {
        QStringList lines;
        int maxHeight;
        int expected;
    };
    const Case cases[] = {
        { { QStringLiteral("short") }, 600, 200 },
        { many, 350, 350 },
        { many, 150, 200 },
    };
    for (const Case& c : cases) {
        panel->setLines(c.lines);
        EXPECT_EQ(panel->preferredHeight(c.maxHeight), c.expected)
            << c.lines.size() << " lines, max " << c.maxHeight;
    }
}

TEST_F(OcrPanelTest, PointerHoversClicksAndDrags)
{
    panel->setLines({ QStringLiteral("row zero text"), QStringLiteral("row one text"),
        QStringLiteral("row two text"), QStringLiteral("row three text") });
    show();
    QSignalSpy hovered(panel.get(), &OcrPanel::hoveredRow);
    QSignalSpy changed(panel.get(), &OcrPanel::selectionChanged);
    moveTo(rowPoint(0, 1));
    moveTo(rowPoint(0, 4)); // same row: no signal
    moveTo(rowPoint(1, 2));
    // Leaving the window: no move reaches it, the leave does.
    input.moveTo(panel->mapToGlobal(QPoint(-40, -40)));
    EXPECT_TRUE(waitUntil([&] { return hovered.count() >= 3; }));
    QList<int> rows;
    for (const QList<QVariant>& args : hovered)
        rows.append(args.at(0).toInt());
    EXPECT_EQ(rows, (QList<int> { 0, 1, -1 }));

    // A click in the gap under a paragraph selects nothing.
    const QRectF box = view()->document()->documentLayout()->blockBoundingRect(block(1));
    const QPoint gap = view()->viewport()->mapToGlobal(QPoint(30, int(box.bottom()) - 3));
    EXPECT_EQ(panel->rowAtViewportPos(view()->viewport()->mapFromGlobal(gap)), -1);
    click(gap);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(panel->selectedRanges().isEmpty());

    // A click on a row selects it whole, once.
    click(rowPoint(2, 3));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel->selectedRanges(), (Ranges { { 2, { 0, 12 } } }));

    // A drag from the middle of row 1 to the middle of row 3.
    drag(rowPoint(1, 4), rowPoint(3, 6));
    EXPECT_EQ(panel->selectedRanges(), (Ranges { { 1, { 4, 12 } }, { 2, { 0, 12 } }, { 3, { 0, 6 } } }));
    EXPECT_EQ(panel->copyButton()->text(), QStringLiteral("复制所选（3 行）"));

    // The copy key asks the owner; Esc goes on to the parent.
    QSignalSpy copy(panel.get(), &OcrPanel::copyRequested);
    ASSERT_TRUE(waitUntil([&] { return view()->hasFocus(); }));
    input.tapKey(QStringLiteral("c"), { QStringLiteral("Control_L") });
    EXPECT_TRUE(waitUntil([&] { return copy.count() == 1; }));
}

TEST_F(OcrPanelTest, RevealScrollsToTheFirstRowAndKeepsTheCursor)
{
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many.append(QStringLiteral("line %1").arg(i));
    panel->setLines(many);
    show();
    QScrollBar* bar = view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int cursorBefore = view()->textCursor().position();
    panel->setSelectedRanges({ { 50, { 0, 4 } }, { 55, { 1, 3 } } }, true);
    EXPECT_GT(bar->value(), 0);
    const QRect shown = view()->cursorRect(QTextCursor(block(50)));
    EXPECT_TRUE(view()->viewport()->rect().contains(shown)) << shown.y();
    EXPECT_EQ(view()->textCursor().position(), cursorBefore);
    EXPECT_EQ(panel->selectedRows(), (QList<int> { 50, 55 }));
}

} // namespace
