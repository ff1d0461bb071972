#include "pin/OcrTextSelection.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using kivrel::ui::OcrTextSelection;
using Line = OcrTextSelection::Line;

namespace {

QFont testFont()
{
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    return font;
}

// Two lines one above the other and a third, shorter one below.
OcrTextSelection threeLines()
{
    OcrTextSelection selection;
    selection.setLines({ { QRectF(10, 10, 200, 30), QStringLiteral("first line") },
                           { QRectF(10, 60, 200, 30), QStringLiteral("second line") },
                           { QRectF(10, 110, 120, 30), QStringLiteral("third") } },
        testFont());
    return selection;
}

QPointF atCaret(const OcrTextSelection& selection, int row, int character)
{
    return QPointF(selection.charEdges(row).at(character), selection.lines().at(row).rect.center().y());
}

} // namespace

TEST(OcrTextSelection, EdgesShareTheWidthByAdvance)
{
    // Two characters of different advance; the edges follow their ratio.
    OcrTextSelection selection;
    const QString text = QStringLiteral("iW");
    selection.setLines({ { QRectF(100, 0, 84, 20), text } }, testFont());
    QFont font = testFont();
    font.setPixelSize(16); // 20 x 0.8
    const QFontMetricsF metrics(font);
    const double w1 = metrics.horizontalAdvance(text.at(0));
    const double w2 = metrics.horizontalAdvance(text.at(1));
    const QList<qreal> edges = selection.charEdges(0);
    ASSERT_EQ(edges.size(), 3);
    EXPECT_DOUBLE_EQ(edges[0], 102);
    EXPECT_NEAR(edges[1], 102 + 80 * w1 / (w1 + w2), 1e-9);
    EXPECT_DOUBLE_EQ(edges[2], 182);

    selection.setLines({ { QRectF(5, 0, 50, 6), QString() } }, testFont());
    EXPECT_EQ(selection.charEdges(0), QList<qreal> { 7 }) << "an empty line has one edge";
    EXPECT_TRUE(selection.charEdges(1).isEmpty());
    EXPECT_TRUE(selection.charEdges(-1).isEmpty());
}

TEST(OcrTextSelection, HitTestingPicksTheNearestAndSmallestLine)
{
    OcrTextSelection selection;
    EXPECT_EQ(selection.caretAt(QPointF(1, 1)), std::make_pair(-1, 0));
    selection.setLines({ { QRectF(0, 0, 300, 30), QStringLiteral("upper") },
                           { QRectF(0, 75, 300, 30), QStringLiteral("lower") },
                           { QRectF(20, 5, 50, 20), QStringLiteral("inner") } },
        testFont());
    // 20 px below the upper line, 5 px above the lower one: the lower wins.
    EXPECT_EQ(selection.caretAt(QPointF(100, 70)).first, 1);
    EXPECT_EQ(selection.lineAt(QPointF(100, 70)), -1);
    // Inside two overlapping lines: the smaller.
    EXPECT_EQ(selection.lineAt(QPointF(30, 10)), 2);
    EXPECT_EQ(selection.caretAt(QPointF(30, 10)).first, 2);
    // Beyond the ends of a line: its length and 0.
    EXPECT_EQ(selection.caretAt(QPointF(900, 90)), std::make_pair(1, 5));
    EXPECT_EQ(selection.caretAt(QPointF(-50, 90)), std::make_pair(1, 0));
}

TEST(OcrTextSelection, DragsSelectCharactersAcrossLines)
{
    OcrTextSelection selection = threeLines();
    // Within 4 px of the press nothing happens; beyond it the drag starts.
    selection.press(atCaret(selection, 0, 6), false);
    EXPECT_FALSE(selection.move(atCaret(selection, 0, 6) + QPointF(3, 2)));
    EXPECT_TRUE(selection.move(atCaret(selection, 1, 6)));
    selection.release();
    EXPECT_EQ(selection.text(false), QStringLiteral("line\nsecond"));

    // Back above the anchor: from the caret to the anchor.
    selection.press(atCaret(selection, 2, 3), false);
    selection.move(atCaret(selection, 1, 2));
    EXPECT_EQ(selection.text(false), QStringLiteral("cond line\nthi"));
    // Ending exactly on the anchor selects nothing.
    EXPECT_TRUE(selection.move(atCaret(selection, 2, 3) + QPointF(0, 6)));
    EXPECT_FALSE(selection.hasSelection());
    selection.release();
    EXPECT_FALSE(selection.hasSelection());
    EXPECT_EQ(selection.text(false), QString());
    EXPECT_EQ(selection.text(true), QStringLiteral("first line\nsecond line\nthird"));
}

TEST(OcrTextSelection, ClicksSelectWholeLinesAndModifiersAdd)
{
    OcrTextSelection selection = threeLines();
    auto click = [&](const QPointF& p, bool additive) {
        selection.press(p, additive);
        selection.release();
    };
    click(QPointF(50, 70), false);
    EXPECT_EQ(selection.text(false), QStringLiteral("second line"));
    click(QPointF(50, 120), true);
    EXPECT_EQ(selection.text(false), QStringLiteral("second line\nthird"));
    click(QPointF(50, 70), true); // toggles the selected line away
    EXPECT_EQ(selection.text(false), QStringLiteral("third"));
    click(QPointF(400, 400), true);
    EXPECT_EQ(selection.text(false), QStringLiteral("third"))
        << "an additive click off the lines keeps everything";
    click(QPointF(400, 400), false);
    EXPECT_FALSE(selection.hasSelection()) << "a plain click off the lines empties the selection";

    // An additive drag keeps the base and replaces the lines it covers.
    click(QPointF(50, 20), false);
    selection.press(atCaret(selection, 1, 0), true);
    selection.move(atCaret(selection, 2, 2));
    selection.release();
    EXPECT_EQ(selection.text(false), QStringLiteral("first line\nsecond line\nth"));
    selection.press(atCaret(selection, 0, 0), true);
    selection.move(atCaret(selection, 0, 5));
    selection.release();
    EXPECT_EQ(selection.ranges().value(0), std::make_pair(0, 5));
    EXPECT_EQ(selection.ranges().size(), 3);

    selection.selectAll();
    EXPECT_EQ(selection.text(false), QStringLiteral("first line\nsecond line\nthird"));
    selection.clearSelection();
    EXPECT_EQ(selection.lines().size(), 3);
    selection.clear();
    EXPECT_TRUE(selection.lines().isEmpty());
    EXPECT_FALSE(selection.move(QPointF(1, 1))) << "no gesture after clear";
}

TEST(OcrTextSelection, FlashRunsOverTheLinesInTurn)
{
    OcrTextSelection selection = threeLines();
    EXPECT_EQ(selection.flashDurationMs(), 3 * 70 + 620);
    QImage canvas(300, 160, QImage::Format_ARGB32_Premultiplied);
    auto paintAt = [&](qint64 elapsed) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        const bool running = selection.paintFlash(painter, QColor(0, 0x7D, 0xFF), elapsed);
        painter.end();
        return running;
    };
    EXPECT_TRUE(paintAt(0));
    EXPECT_EQ(canvas.pixelColor(100, 25), QColor(Qt::white)) << "line 0 starts at alpha 0";
    EXPECT_TRUE(paintAt(124));
    EXPECT_NE(canvas.pixelColor(100, 25), QColor(Qt::white)) << "line 0 at full strength";
    EXPECT_EQ(canvas.pixelColor(50, 125), QColor(Qt::white)) << "line 2 has not started";
    EXPECT_FALSE(paintAt(761));
    EXPECT_EQ(canvas.pixelColor(50, 125), QColor(Qt::white));

    OcrTextSelection none;
    QPainter painter(&canvas);
    EXPECT_FALSE(none.paintFlash(painter, Qt::blue, 0));
}

TEST(OcrTextSelection, SelectionPaintsOnlyTheSelectedCharacters)
{
    OcrTextSelection selection = threeLines();
    selection.press(atCaret(selection, 1, 7), false);
    selection.move(atCaret(selection, 1, 11));
    selection.release();
    QImage canvas(300, 160, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    selection.paintSelection(painter, QColor(0, 0x7D, 0xFF));
    painter.end();
    const QList<qreal> edges = selection.charEdges(1);
    const int inside = int((edges[7] + edges[11]) / 2);
    EXPECT_NE(canvas.pixelColor(inside, 75), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(int(edges[3]), 75), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(inside, 25), QColor(Qt::white)) << "other lines untouched";
}
