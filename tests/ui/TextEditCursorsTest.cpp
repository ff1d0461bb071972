#include "ui/Cursors.h"
#include "ui/OutlinedTextEdit.h"

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTextDocument>

#include <gtest/gtest.h>

using kivrel::ui::brushCursor;
using kivrel::ui::brushCursorImage;
using kivrel::ui::OutlinedTextEdit;
using kivrel::ui::platformCursor;

TEST(OutlinedTextEditTest, OutlinePadAndDocumentMargin)
{
    struct Case {
        double width;
        int pad;
    };
    const Case cases[] = { { 3, 3 }, { 0.5, 2 }, { 4, 3 }, { 0, 0 }, { -2, 0 } };
    for (const Case& c : cases) {
        OutlinedTextEdit edit;
        edit.setOutline(Qt::red, c.width);
        EXPECT_EQ(edit.outlinePad(), c.pad) << c.width;
        EXPECT_EQ(edit.document()->documentMargin(), c.pad) << c.width;
        EXPECT_GE(edit.outlineWidth(), 0.0) << "a negative width counts as none";
    }
    OutlinedTextEdit edit;
    edit.setOutline(Qt::black, 0);
    EXPECT_EQ(edit.outlineColour(), QColor(Qt::black));
    edit.document()->setDocumentMargin(7);
    edit.setOutline(Qt::black, -1);
    EXPECT_EQ(edit.document()->documentMargin(), 7) << "equal values change nothing";
}

TEST(OutlinedTextEditTest, OutlineIsDrawnAroundTheGlyphs)
{
    const auto render = [](double width) {
        OutlinedTextEdit edit;
        edit.setFrameShape(QFrame::NoFrame);
        edit.resize(200, 60);
        QFont f = edit.font();
        f.setPixelSize(28);
        edit.setFont(f);
        edit.setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: white; }"));
        edit.setPlainText(QStringLiteral("Hi"));
        edit.setOutline(Qt::black, width);
        edit.document()->setDocumentMargin(4); // same text position for both
        return edit.grab().toImage();
    };
    const auto darkPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(darkPixels(render(0)), 0) << "white text on white without outline";
    EXPECT_GT(darkPixels(render(4)), 50) << "the black outline shows around the white glyphs";
}

TEST(OutlinedTextEditTest, PreeditTextIsReported)
{
    OutlinedTextEdit edit;
    QSignalSpy changed(&edit, &OutlinedTextEdit::preeditChanged);
    QInputMethodEvent compose(QStringLiteral("ni hao"), {});
    QCoreApplication::sendEvent(&edit, &compose);
    EXPECT_EQ(edit.preeditText(), QStringLiteral("ni hao"));
    EXPECT_EQ(changed.count(), 1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你好"));
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.preeditText(), QString());
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("你好"));
    EXPECT_EQ(changed.count(), 2);
}

TEST(CursorsTest, PlatformCursorShapes)
{
    struct Case {
        Qt::CursorShape in;
        Qt::CursorShape out;
    };
    const Case cases[] = {
        { Qt::SizeAllCursor, Qt::OpenHandCursor },
        { Qt::ClosedHandCursor, Qt::ClosedHandCursor },
        { Qt::SizeFDiagCursor, Qt::SizeFDiagCursor },
        { Qt::SizeBDiagCursor, Qt::SizeBDiagCursor },
        { Qt::SizeHorCursor, Qt::SizeHorCursor },
        { Qt::SizeVerCursor, Qt::SizeVerCursor },
        { Qt::PointingHandCursor, Qt::PointingHandCursor },
        { Qt::IBeamCursor, Qt::IBeamCursor },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platformCursor(c.in).shape(), c.out) << int(c.in);
}

TEST(CursorsTest, BrushImageSizesAndCentre)
{
    struct Case {
        double diameter;
        double scale;
        int size;
    };
    // h = min(ceil(max(r + 3, a + 1)) + 2, 127), size 2h + 1.
    const Case cases[] = {
        { 0, 1, 2 * 12 + 1 }, // r 0.5, arms to 9: h = 10 + 2
        { 20, 1, 2 * 15 + 1 }, // r 10: h = 13 + 2
        { 500, 2, 211 }, // ring capped at radius 100 device pixels
        { 5000, 16, 255 }, // never larger than 255
        { 10, -1, 2 * 12 + 1 }, // scale <= 0 counts as 1
    };
    for (const Case& c : cases) {
        const QImage image = brushCursorImage(c.diameter, Qt::red, 1, c.scale);
        EXPECT_EQ(image.size(), QSize(c.size, c.size)) << c.diameter << " at " << c.scale;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.scale > 0 ? c.scale : 1.0);
    }
    const QCursor cursor = brushCursor(500, Qt::red, 1, 2);
    EXPECT_EQ(cursor.hotSpot(), QPoint(53, 53)) << "centre in logical pixels: (211 - 1) / 2 / 2 rounded";
    EXPECT_EQ(brushCursor(20, Qt::red, 1, 1).hotSpot(), QPoint(15, 15));
}

TEST(CursorsTest, BrushImagePixels)
{
    // Diameter 0: ring radius 0.5 and the whole crosshair through the centre.
    const QImage tiny = brushCursorImage(0, Qt::red, 1, 1);
    const int c0 = tiny.width() / 2;
    EXPECT_EQ(tiny.pixel(c0 + 5, c0), qRgba(0, 0, 0, 255)) << "black arm";
    EXPECT_EQ(tiny.pixel(c0 + 5, c0 + 1), qRgba(255, 255, 255, 255)) << "white outline of the arm";
    EXPECT_EQ(tiny.pixel(c0 + 11, c0), qRgba(0, 0, 0, 0)) << "beyond the arm";

    // A large brush: transparent corners, brush colour inside, contrast rim.
    const auto rimOf = [](const QColor& colour) {
        const QImage image = brushCursorImage(40, colour, 1, 1); // r 20, h 25
        const int c = image.width() / 2;
        return image.pixelColor(c + 19, c); // centre distance 19.5: the rim
    };
    const QColor whiteRim = rimOf(Qt::white);
    const QColor blueRim = rimOf(QColor(0, 0, 128));
    EXPECT_LT(whiteRim.lightness(), 200) << "a white brush gets a dark rim";
    EXPECT_GT(blueRim.lightness(), 100) << "a dark blue brush gets a light rim";

    const QImage big = brushCursorImage(40, QColor(255, 0, 0), 0.5, 1);
    const int c = big.width() / 2;
    EXPECT_EQ(qAlpha(big.pixel(0, 0)), 0);
    const QRgb inside = big.pixel(c + 12, c + 2);
    EXPECT_EQ(qAlpha(inside), 128) << "half opacity inside the disc";
    EXPECT_EQ(qRed(inside), 128);
    EXPECT_EQ(qGreen(inside), 0);
    const QRgb cross = big.pixel(c + 3, c);
    EXPECT_EQ(qAlpha(cross), int(std::round((0.5 * 0.6 + 0.4) * 255))) << "centre cross";
    EXPECT_EQ(qAlpha(big.pixel(c + 24, c)), 0) << "no arms on a large brush";
}
