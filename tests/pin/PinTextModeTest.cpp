#include "PinTestSupport.h"

#include "ocr/OcrResult.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

using kivrel::ocr::OcrLine;
using kivrel::ocr::OcrResult;
using kivrel::test::PinDesktopTest;
using kivrel::test::pumpEvents;
using kivrel::ui::PinWindow;

namespace {

constexpr int kMargin = PinWindow::kMargin;

// Three lines of text drawn on a light page, with the boxes a recogniser
// would report for them (in image pixels).
struct TextFixture {
    QImage image;
    OcrResult result;
};

TextFixture threeLines(double dpr = 1.0)
{
    const QStringList texts = { QStringLiteral("The quick brown fox"), QStringLiteral("jumps over the"),
        QStringLiteral("lazy dog 42") };
    TextFixture fixture;
    fixture.image = QImage(int(420 * dpr), int(200 * dpr), QImage::Format_ARGB32_Premultiplied);
    fixture.image.fill(QColor(0xF6, 0xF4, 0xEE));
    QPainter painter(&fixture.image);
    QFont font = painter.font();
    font.setPixelSize(int(26 * dpr));
    painter.setFont(font);
    painter.setPen(QColor(0x22, 0x22, 0x22));
    fixture.result.ok = true;
    for (int i = 0; i < texts.size(); ++i) {
        const QRect box(int(20 * dpr), int((20 + 56 * i) * dpr),
            int(QFontMetrics(font).horizontalAdvance(texts[i])), int(34 * dpr));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
        fixture.result.lines.append(OcrLine { box, 0.95f, texts[i] });
    }
    painter.end();
    fixture.image.setDevicePixelRatio(dpr);
    return fixture;
}

class PinTextModeTest : public PinDesktopTest {
protected:
    // The global point at a fraction of a line's width, on its middle.
    QPoint onLine(const PinWindow& pin, int line, double fraction) const
    {
        const QRectF r = pin.textLineRect(line);
        return global(pin, QPointF(r.left() + r.width() * fraction, r.center().y()));
    }
};

} // namespace

TEST_F(PinTextModeTest, ResultsBecomeLinesOrToasts)
{
    auto pin = makePin(threeLines().image, QPoint(300, 300));
    OcrResult failed;
    pin->finishTextScan(failed);
    EXPECT_TRUE(pin->toastText().isEmpty()) << "a result without a scan is dropped";

    pin->beginTextScan();
    EXPECT_TRUE(pin->isTextScanning());
    EXPECT_EQ(pin->toastText(), QStringLiteral("正在识别文字…"));
    pin->finishTextScan(failed);
    EXPECT_FALSE(pin->isTextScanning());
    EXPECT_EQ(pin->toastText(), QStringLiteral("文字识别失败"));

    OcrResult blank;
    blank.ok = true;
    blank.lines = { OcrLine { QRect(0, 0, 40, 20), 0.5f, QStringLiteral("   ") } };
    pin->beginTextScan();
    pin->finishTextScan(blank);
    EXPECT_EQ(pin->toastText(), QStringLiteral("没有识别到文字"));
    EXPECT_FALSE(pin->isTextMode());

    // Escape during the scan stops it; the late result is ignored.
    ASSERT_TRUE(focus(pin.get()));
    QSignalSpy close(pin.get(), &PinWindow::closeRequested);
    pin->beginTextScan();
    EXPECT_TRUE(tapUntil(QStringLiteral("Escape"), {}, [&] { return !pin->isTextScanning(); }));
    EXPECT_TRUE(pin->toastText().isEmpty());
    pin->finishTextScan(threeLines().result);
    EXPECT_FALSE(pin->isTextMode());
    EXPECT_EQ(close.count(), 0) << "Escape ends the scan, not the pin";

    pin->beginTextScan();
    pin->finishTextScan(threeLines().result);
    ASSERT_TRUE(pin->isTextMode());
    EXPECT_TRUE(pin->toastText().startsWith(QStringLiteral("拖动选取文字 · ")));
    EXPECT_EQ(pin->textSelection().lines().size(), 3);
    EXPECT_EQ(pin->textLineRect(0),
        QRectF(kMargin + 18, kMargin + 19, pin->textSelection().lines()[0].rect.width(), 36));
    EXPECT_EQ(pin->textLineRect(3), QRectF());
    // Zooming keeps the lines on their words.
    pin->setScale(2.0, QPointF(kMargin, kMargin));
    EXPECT_EQ(pin->textLineRect(0).topLeft(), QPointF(kMargin + 36, kMargin + 38));

    // A new scan first leaves text mode; Escape in text mode leaves it too.
    pin->beginTextScan();
    EXPECT_FALSE(pin->isTextMode());
    pin->finishTextScan(threeLines().result);
    EXPECT_TRUE(tapUntil(QStringLiteral("Escape"), {}, [&] { return !pin->isTextMode(); }));
    EXPECT_EQ(close.count(), 0);
    EXPECT_TRUE(tapUntil(QStringLiteral("Escape"), {}, [&] { return close.count() == 1; }))
        << "outside text mode Escape closes";

    // Boxes in device pixels map to logical ones.
    auto retina = makePin(threeLines(2.0).image, QPoint(900, 300));
    OcrResult one;
    one.ok = true;
    one.lines = { OcrLine { QRect(100, 60, 200, 40), 0.9f, QStringLiteral("x") } };
    retina->beginTextScan();
    retina->finishTextScan(one);
    ASSERT_EQ(retina->textSelection().lines().size(), 1);
    EXPECT_EQ(retina->textSelection().lines()[0].rect, QRectF(48, 29, 104, 22));
}

TEST_F(PinTextModeTest, DragAcrossLinesClickAndShiftClickThenCopy)
{
    const TextFixture fixture = threeLines();
    auto pin = makePin(fixture.image, QPoint(300, 300));
    pin->beginTextScan();
    pin->finishTextScan(fixture.result);
    ASSERT_TRUE(pin->isTextMode());
    const QPoint pinPos = pin->pos();

    // Drag from the middle of line 0 to the middle of line 2.
    m_input.drag(onLine(*pin, 0, 0.5), onLine(*pin, 2, 0.5));
    pumpEvents(100);
    EXPECT_EQ(pin->pos(), pinPos) << "a drag over text selects, it does not move the pin";
    const auto ranges = pin->textSelection().ranges();
    ASSERT_EQ(ranges.size(), 3);
    EXPECT_GT(ranges[0].first, 0);
    EXPECT_EQ(ranges[0].second, 19);
    EXPECT_EQ(ranges[1], std::make_pair(0, 14)) << "the middle line whole";
    EXPECT_EQ(ranges[2].first, 0);
    EXPECT_LT(ranges[2].second, 11);
    const QString selected = pin->textSelection().text(false);
    keepLook(*pin, QStringLiteral("text-selection"));
    EXPECT_TRUE(selected.contains(QStringLiteral("fox\njumps over the\nlazy"))) << selected.toStdString();

    // Ctrl+C copies the selection.
    ASSERT_TRUE(focus(pin.get()));
    EXPECT_TRUE(tapUntil(QStringLiteral("c"), { QStringLiteral("Control_L") },
        [&] { return QGuiApplication::clipboard()->text() == selected; }));
    EXPECT_EQ(pin->toastText(), QStringLiteral("已复制所选文字"));

    // A click on a line selects the whole line; Shift adds another; a
    // Shift-click on a selected line takes it away again.
    pumpEvents(400);
    m_input.click(onLine(*pin, 1, 0.3));
    pumpEvents(100);
    EXPECT_EQ(pin->textSelection().text(false), QStringLiteral("jumps over the"));
    pumpEvents(400);
    m_input.pressKey(QStringLiteral("Shift_L"));
    m_input.click(onLine(*pin, 2, 0.6));
    pumpEvents(100);
    EXPECT_EQ(pin->textSelection().text(false), QStringLiteral("jumps over the\nlazy dog 42"));
    pumpEvents(400);
    m_input.click(onLine(*pin, 1, 0.6));
    m_input.releaseKey(QStringLiteral("Shift_L"));
    pumpEvents(100);
    EXPECT_EQ(pin->textSelection().text(false), QStringLiteral("lazy dog 42"));

    // A double click on text neither closes the pin nor loses the line.
    QSignalSpy close(pin.get(), &PinWindow::closeRequested);
    pumpEvents(400);
    doubleClick(onLine(*pin, 0, 0.5));
    pumpEvents(150);
    EXPECT_EQ(close.count(), 0);
    EXPECT_EQ(pin->textSelection().text(false), QStringLiteral("The quick brown fox"));
    // A triple click does the same as a click: still the whole line.
    pumpEvents(400);
    doubleClick(onLine(*pin, 2, 0.5));
    m_input.pressButton(1);
    m_input.releaseButton(1);
    pumpEvents(150);
    EXPECT_EQ(close.count(), 0);
    EXPECT_EQ(pin->textSelection().text(false), QStringLiteral("lazy dog 42"));

    // A press on empty image area clears the selection and drags the pin.
    pumpEvents(400);
    const QPoint empty = global(*pin, QPointF(kMargin + 400, kMargin + 190));
    m_input.drag(empty, empty + QPoint(30, 0));
    pumpEvents(100);
    EXPECT_FALSE(pin->textSelection().hasSelection());
    EXPECT_EQ(pin->pos(), pinPos + QPoint(30, 0));

    // Nothing selected: Ctrl+C copies every line; Ctrl+A selects all.
    const QString allText = QStringLiteral("The quick brown fox\njumps over the\nlazy dog 42");
    EXPECT_TRUE(tapUntil(QStringLiteral("c"), { QStringLiteral("Control_L") },
        [&] { return QGuiApplication::clipboard()->text() == allText; }));
    EXPECT_EQ(pin->toastText(), QStringLiteral("已复制全部文字"));
    EXPECT_TRUE(tapUntil(QStringLiteral("a"), { QStringLiteral("Control_L") },
        [&] { return pin->textSelection().text(false) == allText; }));

    // Locked, text selection still works, the pin does not move.
    pin->setLocked(true);
    const QPoint lockedPos = pin->pos();
    m_input.drag(onLine(*pin, 1, 0.1), onLine(*pin, 1, 0.9));
    pumpEvents(100);
    EXPECT_EQ(pin->pos(), lockedPos);
    EXPECT_EQ(pin->textSelection().ranges().size(), 1);
}
