// OCR mode of the overlay, driven through the X server over a frozen
// screen with English and Chinese paragraphs, recognised by the real engine
// with the project's models.
#include "OverlayFixture.h"

#include "OcrFixtures.h"
#include "OcrServiceDrain.h"

#include "annotate/ExportService.h"
#include "capture/overlay/OcrPanel.h"
#include "capture/overlay/OverlayPool.h"
#include "capture/overlay/ToolbarWidget.h"
#include "ocr/OcrService.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <functional>
#include <memory>

using kivrel::SettingsConfig;
using kivrel::ToolType;
using kivrel::ocr::OcrLine;
using kivrel::ocr::OcrResult;
using kivrel::ocr::OcrService;
using kivrel::ocr::testing::drainOcrService;
using kivrel::test::makeDisplay;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::OcrPanel;
using kivrel::ui::OcrTextSelection;
using Ranges = OcrTextSelection::Ranges;

namespace {

const QPoint kEnglishAt(300, 150);
const QPoint kChineseAt(300, 420);

kivrel::platform::CapturedDisplay textDisplay()
{
    kivrel::platform::CapturedDisplay display = makeDisplay(QRect(0, 0, 1920, 1080));
    QPainter p(&display.image);
    p.drawImage(kEnglishAt, kivrel::ocr::fixtures::englishParagraph().image);
    p.drawImage(kChineseAt, kivrel::ocr::fixtures::chineseParagraph().image);
    return display;
}

// Both paragraphs with a margin.
QRectF textArea()
{
    const QImage english = kivrel::ocr::fixtures::englishParagraph().image;
    const QImage chinese = kivrel::ocr::fixtures::chineseParagraph().image;
    const int right = std::max(kEnglishAt.x() + english.width(), kChineseAt.x() + chinese.width());
    return QRectF(
        QPointF(kEnglishAt) - QPointF(10, 10), QPointF(right + 10, kChineseAt.y() + chinese.height() + 10));
}

QPointF mid(const QRectF& r)
{
    return r.center();
}

class OcrOverlayTest : public OverlayTest {
protected:
    static void SetUpTestSuite()
    {
        OcrService::instance()->setModelRoot(QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr"));
    }

    void openText(const QString& theme = QStringLiteral("dark"))
    {
        const QString keep = config.theme;
        config = SettingsConfig::defaults(); // with the in-app keys
        config.theme = theme.isEmpty() ? keep : theme;
        open(textDisplay());
    }

    QWidget* toolButton(ToolType tool) const
    {
        for (QWidget* w : overlay->toolbarWidget()->findChildren<QWidget*>()) {
            if (w->property("kivrelTool").toInt() == int(tool) && w->isVisible())
                return w;
        }
        return nullptr;
    }

    // The tool bar's text recognition, as the user starts it.
    void clickOcr()
    {
        QWidget* button = toolButton(ToolType::Ocr);
        ASSERT_NE(button, nullptr) << "no visible OCR button";
        const QPoint centre = button->mapTo(overlay.get(), button->rect().center());
        click(QPointF(centre));
    }

    void selectText()
    {
        drag(textArea().topLeft(), textArea().bottomRight());
        ASSERT_EQ(overlay->selectionRect(), textArea());
    }

    void recognise()
    {
        selectText();
        clickOcr();
        ASSERT_TRUE(waitUntil([&] { return overlay->ocrModeActive(); })) << overlay->hintText().toStdString();
        pumpEvents(30);
    }

    // Where the reference selection puts the caret for a point.
    int caretAt(const QPointF& p) const
    {
        OcrTextSelection reference;
        QList<OcrTextSelection::Line> lines;
        for (int row = 0; row < overlay->ocrLineCount(); ++row)
            lines.append({ overlay->ocrLineRect(row), overlay->ocrLineText(row) });
        reference.setLines(lines, overlay->font());
        return reference.caretAt(p).second;
    }
    std::pair<int, int> whole(int row) const { return { 0, int(overlay->ocrLineText(row).size()) }; }
    QPointF lineMid(int row) const { return mid(overlay->ocrLineRect(row)); }

    void withKey(const QString& modifier, const std::function<void()>& action)
    {
        input.pressKey(modifier);
        action();
        input.releaseKey(modifier);
        pumpEvents(30);
    }

    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    QStringList lineTexts() const
    {
        QStringList texts;
        for (int row = 0; row < overlay->ocrLineCount(); ++row)
            texts.append(overlay->ocrLineText(row));
        return texts;
    }
    void saveArtifact(const QString& name)
    {
        QDir().mkpath(QStringLiteral(KIVREL_TEST_ARTIFACTS));
        const QString path = QDir(QStringLiteral(KIVREL_TEST_ARTIFACTS)).filePath(name);
        EXPECT_TRUE(overlay->grab().save(path)) << path.toStdString();
    }
};

TEST_F(OcrOverlayTest, PanelListsWhatTheEngineReadsBesideTheSelection)
{
    openText();
    recognise();
    // The same crop through the engine directly.
    const QImage crop = kivrel::ExportService::renderSelection(
        overlay->captureState().image, overlay->selectionRect(), nullptr);
    const OcrResult direct = OcrService::instance()->run(crop);
    ASSERT_TRUE(direct.ok) << direct.error.toStdString();
    QStringList expected;
    for (const OcrLine& line : direct.lines) {
        if (!line.text.trimmed().isEmpty())
            expected.append(line.text);
    }
    EXPECT_EQ(lineTexts(), expected);
    EXPECT_GE(overlay->ocrLineCount(), 8); // five English and four Chinese lines, give or take a merge
    EXPECT_TRUE(lineTexts().join(u'\n').contains(QStringLiteral("searchable history")));
    EXPECT_TRUE(lineTexts().join(u'\n').contains(QStringLiteral("剪贴板")));

    OcrPanel* panel = overlay->ocrResultPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->lineCount(), overlay->ocrLineCount());
    for (int row = 0; row < panel->lineCount(); ++row) {
        EXPECT_EQ(panel->textView()->document()->findBlockByNumber(row).text(),
            QString(overlay->ocrLineText(row)).replace(u'\n', u' '));
        EXPECT_TRUE(overlay->selectionRect().adjusted(-2, -1, 2, 1).contains(overlay->ocrLineRect(row)));
    }
    // Right of the selection, its top with the selection's.
    const QRectF s = overlay->selectionRect();
    EXPECT_EQ(panel->geometry().left(), int(s.right() + 12));
    EXPECT_EQ(panel->geometry().top(), int(s.top()));
    EXPECT_EQ(panel->width(), 300);
    EXPECT_TRUE(overlay->hintText().isEmpty());
    EXPECT_TRUE(overlay->ocrRanges().isEmpty()); // nothing selected at first
}

// Gestures on the image, in order; each leaves the selection the next
// starts from. The panel shows the same selection throughout.
TEST_F(OcrOverlayTest, ImageGesturesSelectCharactersLinesAndToggles)
{
    openText();
    recognise();
    ASSERT_GE(overlay->ocrLineCount(), 4);
    // Inside the selection, between the paragraphs: off every line.
    const QPointF offLines(textArea().left() + 40, (kEnglishAt.y() + 218 + kChineseAt.y() + 20) / 2.0);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<Ranges()> expected;
    };
    const std::vector<Case> cases = {
        { "drag from mid line 0 to mid line 2", [&] { drag(lineMid(0), lineMid(2)); },
            [&] {
                return Ranges { { 0, { caretAt(lineMid(0)), whole(0).second } }, { 1, whole(1) },
                    { 2, { 0, caretAt(lineMid(2)) } } };
            } },
        { "drag back above the anchor swaps the ends", [&] { drag(lineMid(2), lineMid(1)); },
            [&] {
                return Ranges { { 1, { caretAt(lineMid(1)), whole(1).second } },
                    { 2, { 0, caretAt(lineMid(2)) } } };
            } },
        { "click a line", [&] { click(lineMid(1)); },
            [&] {
                return Ranges { { 1, whole(1) } };
            } },
        { "shift click adds a line", [&] { withKey(QStringLiteral("Shift_L"), [&] { click(lineMid(3)); }); },
            [&] {
                return Ranges { { 1, whole(1) }, { 3, whole(3) } };
            } },
        { "ctrl click toggles a selected line off",
            [&] { withKey(QStringLiteral("Control_L"), [&] { click(lineMid(1)); }); },
            [&] {
                return Ranges { { 3, whole(3) } };
            } },
        { "click off every line clears", [&] { click(offLines); }, [&] { return Ranges {}; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        const Ranges expected = c.expected();
        EXPECT_EQ(overlay->ocrRanges(), expected);
        EXPECT_EQ(overlay->ocrResultPanel()->selectedRanges(), expected);
        // A selection made on the image is not outlined.
        for (const CaptureOverlay::OcrMark& mark : overlay->ocrMarks())
            EXPECT_LT(mark.outlineFill, 0);
        EXPECT_TRUE(overlay->ocrModeActive());
    }
    moveTo(lineMid(0));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::IBeamCursor);
    moveTo(offLines);
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::ArrowCursor);
}

TEST_F(OcrOverlayTest, PanelSelectionAndHoverOutlineTheImageLines)
{
    openText();
    recognise();
    OcrPanel* panel = overlay->ocrResultPanel();
    QTextEdit* view = panel->textView();
    // A drag in the panel from the start of row 0 to the middle of row 1.
    QTextCursor from(view->document()->findBlockByNumber(0));
    QTextCursor to(view->document()->findBlockByNumber(1));
    to.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 6);
    const QPoint start
        = view->viewport()->mapTo(overlay.get(), view->cursorRect(from).center() + QPoint(1, 0));
    const QPoint end = view->viewport()->mapTo(overlay.get(), view->cursorRect(to).center());
    drag(QPointF(start), QPointF(end));
    const Ranges ranges = panel->selectedRanges();
    ASSERT_TRUE(ranges.contains(0) && ranges.contains(1)) << ranges.size();
    EXPECT_EQ(overlay->ocrRanges(), ranges);
    const QMap<int, CaptureOverlay::OcrMark> marks = overlay->ocrMarks();
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        ASSERT_TRUE(marks.contains(it.key()));
        EXPECT_EQ(marks[it.key()].outlineFill, 0.0) << "row " << it.key();
    }
    // The row under the pointer in the panel is outlined on the image.
    const QPoint row3 = view->viewport()->mapTo(overlay.get(),
        view->cursorRect(QTextCursor(view->document()->findBlockByNumber(3))).center() + QPoint(4, 0));
    moveTo(QPointF(row3));
    EXPECT_EQ(overlay->ocrHoveredRow(), 3);
    EXPECT_EQ(overlay->ocrMarks().value(3).outlineFill, 0.12);
    // What the screen shows of the outline: the accent on the line's top edge.
    const QRectF line = overlay->ocrLineRect(3);
    const QImage shown = overlay->grab().toImage();
    const QColor edge = shown.pixelColor(QPointF(line.center().x(), line.top()).toPoint());
    const QColor before
        = overlay->captureState().image.pixelColor(QPointF(line.center().x(), line.top()).toPoint());
    EXPECT_NE(edge.rgb(), before.rgb());
    saveArtifact(QStringLiteral("ocr-mode-dark.png"));
}

TEST_F(OcrOverlayTest, CopyKeysTakeTheSelectionOrEveryLine)
{
    openText(QStringLiteral("light"));
    recognise();
    saveArtifact(QStringLiteral("ocr-mode-light.png"));
    drag(lineMid(0), lineMid(2));
    const Ranges ranges = overlay->ocrRanges();
    ASSERT_EQ(ranges.size(), 3);
    QStringList pieces;
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it)
        pieces.append(overlay->ocrLineText(it.key()).mid(it->first, it->second - it->first));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    key(QStringLiteral("c"), { QStringLiteral("Control_L") });
    EXPECT_TRUE(waitUntil([&] { return clipboardText() == pieces.join(u'\n'); }))
        << clipboardText().toStdString();
    EXPECT_EQ(overlay->hintText(), QStringLiteral("已复制所选文字"));

    // Nothing selected: Return copies every line (not the image).
    click(QPointF(textArea().left() + 40, (kEnglishAt.y() + 218 + kChineseAt.y() + 20) / 2.0));
    ASSERT_TRUE(overlay->ocrRanges().isEmpty());
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([&] { return clipboardText() == lineTexts().join(u'\n'); }))
        << clipboardText().toStdString();
    EXPECT_EQ(overlay->hintText(), QStringLiteral("已复制全部文字"));
    // The select-all key selects every line.
    key(QStringLiteral("a"), { QStringLiteral("Control_L") });
    EXPECT_EQ(overlay->ocrRanges().size(), overlay->ocrLineCount());
    EXPECT_EQ(overlay->ocrResultPanel()->selectedRows().size(), overlay->ocrLineCount());
}

TEST_F(OcrOverlayTest, EscLeavesTheModeAndAHandlePressResizes)
{
    openText();
    recognise();
    key(QStringLiteral("Escape"));
    EXPECT_FALSE(overlay->ocrModeActive());
    EXPECT_EQ(overlay->ocrLineCount(), 0);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(overlay->ocrResultPanel()->isVisible());
    EXPECT_EQ(overlay->selectionRect(), textArea());

    clickOcr();
    ASSERT_TRUE(waitUntil([&] { return overlay->ocrModeActive(); }));
    const QRectF before = overlay->selectionRect();
    drag(before.bottomRight(), before.bottomRight() + QPointF(40, 30));
    EXPECT_FALSE(overlay->ocrModeActive());
    EXPECT_FALSE(overlay->ocrResultPanel()->isVisible());
    EXPECT_EQ(overlay->selectionRect().size(), before.size() + QSizeF(40, 30));
}

TEST_F(OcrOverlayTest, AResultForAnotherSelectionIsDropped)
{
    openText();
    selectText();
    // Work ahead in the service's queue keeps the overlay's request waiting.
    QObject receiver;
    int blockersDone = 0;
    for (int i = 0; i < 3; ++i)
        OcrService::instance()->recognize(kivrel::ocr::fixtures::textPage1080().image, &receiver,
            [&blockersDone](const OcrResult&) { ++blockersDone; });
    clickOcr();
    ASSERT_TRUE(overlay->ocrRecognising());
    EXPECT_EQ(overlay->hintText(), QStringLiteral("正在识别..."));
    const QRectF before = overlay->selectionRect();
    drag(before.bottomRight(), before.bottomRight() + QPointF(-30, -20));
    ASSERT_NE(overlay->selectionRect(), before);
    ASSERT_TRUE(overlay->ocrRecognising()) << "the blocking work ended too soon to tell";
    overlay->runOcr(); // still waiting: nothing happens
    EXPECT_TRUE(waitUntil([&] { return !overlay->ocrRecognising(); }));
    pumpEvents(30);
    EXPECT_FALSE(overlay->ocrModeActive());
    EXPECT_EQ(overlay->ocrLineCount(), 0);
    EXPECT_NE(overlay->hintText(), QStringLiteral("未识别到文字，请重试"));
    // Afterwards it works again.
    overlay->runOcr();
    EXPECT_TRUE(waitUntil([&] { return overlay->ocrModeActive(); }));
    EXPECT_EQ(blockersDone, 3);
}

TEST_F(OcrOverlayTest, SmallSelectionsHintAndAutoOcrRunsOnce)
{
    openText();
    overlay->setSelection(QRectF(400, 300, 10, 200));
    overlay->runOcr();
    EXPECT_EQ(overlay->hintText(), QStringLiteral("请先拖拽选定识别区域"));
    EXPECT_FALSE(overlay->ocrRecognising());
    overlay->setSelection(QRectF(400, 300, 200, 10));
    overlay->runOcr();
    EXPECT_FALSE(overlay->ocrRecognising());
    overlay->setSelection(QRectF(300, 150, 10.5, 11));
    overlay->runOcr();
    EXPECT_TRUE(overlay->ocrRecognising());
    EXPECT_TRUE(waitUntil([&] { return !overlay->ocrRecognising(); }));

    // The controller's text-recognition command: the first finished
    // selection is recognised, a later one is not.
    click(QPointF(5, 5), 3); // right click: no selection
    ASSERT_FALSE(overlay->selectionRect().isValid() && overlay->selectionRect().width() > 0);
    overlay->autoOcr = true;
    selectText();
    EXPECT_TRUE(waitUntil([&] { return overlay->ocrModeActive(); }));
    EXPECT_FALSE(overlay->autoOcr);
    click(QPointF(5, 5), 3);
    drag(textArea().topLeft(), textArea().bottomRight());
    pumpEvents(100);
    EXPECT_FALSE(overlay->ocrRecognising());
    EXPECT_FALSE(overlay->ocrModeActive());
}

// Overlays come back from the pool and step through history records: no
// line of an earlier image ever shows over a later one, not even when its
// result comes in late.
TEST_F(OcrOverlayTest, NewImagesStartWithoutOcrState)
{
    kivrel::ui::OverlayPool pool;
    std::unique_ptr<CaptureOverlay> kept = pool.take(textDisplay(), config);
    kept->setSelection(textArea());
    kept->runOcr();
    ASSERT_TRUE(waitUntil([&] { return kept->ocrModeActive(); }));
    // A history record shown in OCR mode leaves the mode.
    kept->restoreState(kept->captureState());
    EXPECT_FALSE(kept->ocrModeActive());
    EXPECT_EQ(kept->ocrLineCount(), 0);
    EXPECT_FALSE(kept->ocrResultPanel()->isVisible());

    kept->runOcr();
    ASSERT_TRUE(waitUntil([&] { return kept->ocrModeActive(); }));
    kept->runOcr(); // a second recognition still running when the overlay goes back
    ASSERT_TRUE(kept->ocrRecognising());
    CaptureOverlay* raw = kept.get();
    pool.giveBack(std::move(kept));
    std::unique_ptr<CaptureOverlay> again = pool.take(textDisplay(), config);
    ASSERT_EQ(again.get(), raw);
    EXPECT_FALSE(again->ocrModeActive());
    EXPECT_FALSE(again->ocrRecognising());
    EXPECT_EQ(again->ocrLineCount(), 0);
    EXPECT_FALSE(again->ocrResultPanel()->isVisible());
    again->setSelection(textArea());
    drainOcrService();
    pumpEvents(30);
    EXPECT_FALSE(again->ocrModeActive());
    EXPECT_EQ(again->ocrLineCount(), 0);
    // And it recognises its own image.
    again->runOcr();
    EXPECT_TRUE(waitUntil([&] { return again->ocrModeActive(); }));
    pool.giveBack(std::move(again));
}

// Results no engine should give still have a clear outcome.
TEST_F(OcrOverlayTest, OddResultsKeepRowsWithoutGaps)
{
    openText();
    const QRectF s(300, 150, 600, 400);
    overlay->setSelection(s);
    auto line = [](QRect box, const QString& text) {
        OcrLine l;
        l.box = box;
        l.text = text;
        return l;
    };
    OcrResult blankOnly;
    blankOnly.ok = true;
    blankOnly.lines = { line(QRect(10, 10, 100, 20), QStringLiteral("  ")),
        line(QRect(10, 40, 100, 20), QStringLiteral("	")) };
    overlay->showOcrResult(blankOnly, 1.0);
    EXPECT_FALSE(overlay->ocrModeActive());
    EXPECT_EQ(overlay->hintText(), QStringLiteral("未识别到文字，请重试"));

    OcrResult odd;
    odd.ok = true;
    odd.lines = { line(QRect(10, 10, 200, 20), QStringLiteral("  ")),
        line(QRect(10, 40, 200, 20), QStringLiteral("alpha")),
        line(QRect(-50, 70, 200, 20), QStringLiteral("partly outside")),
        line(QRect(5000, 5000, 20, 20), QStringLiteral("wholly outside")),
        line(QRect(20, 100, 120, 20), QStringLiteral("two\nlines")) };
    for (int i = 0; i < 80; ++i)
        odd.lines.append(
            line(QRect(10 + (i % 4) * 140, 130 + (i / 4) * 13, 120, 12), QStringLiteral("box %1").arg(i)));
    overlay->showOcrResult(odd, 1.0);
    ASSERT_TRUE(overlay->ocrModeActive());
    ASSERT_EQ(overlay->ocrLineCount(), 83);
    EXPECT_EQ(overlay->ocrLineText(0), QStringLiteral("alpha"));
    EXPECT_EQ(overlay->ocrLineText(1), QStringLiteral("partly outside"));
    EXPECT_EQ(overlay->ocrLineText(2), QStringLiteral("two\nlines"));
    EXPECT_EQ(overlay->ocrLineText(82), QStringLiteral("box 79"));
    EXPECT_EQ(overlay->ocrLineRect(1).left(), s.left() - 2);
    EXPECT_EQ(overlay->ocrResultPanel()->lineCount(), 83);
    // The panel's paragraph keeps the offsets of the stored text.
    EXPECT_EQ(overlay->ocrResultPanel()->textView()->document()->findBlockByNumber(2).text(),
        QStringLiteral("two lines"));
    drag(lineMid(2), QPointF(overlay->ocrLineRect(2).right() + 20, lineMid(2).y()));
    pumpEvents(30);
    const QString all = overlay->ocrResultPanel()->copyText();
    EXPECT_TRUE(all.endsWith(QStringLiteral("lines"))) << all.toStdString();

    // The process ends while a recognition runs: it ends cleanly.
    overlay->runOcr();
    EXPECT_TRUE(overlay->ocrRecognising());
}

} // namespace

namespace {

OcrResult manyLines(int count, const QRectF& selection)
{
    OcrResult result;
    result.ok = true;
    const int rowHeight = std::max(1, int(selection.height()) / count);
    for (int i = 0; i < count; ++i) {
        OcrLine line;
        line.box = QRect(4, i * rowHeight, int(selection.width()) - 8, std::max(1, rowHeight - 1));
        line.text = QStringLiteral("Line %1 of a long recognised text").arg(i + 1);
        result.lines.append(line);
    }
    return result;
}

} // namespace

// A low selection of a long text: the panel grows with the text up to the
// display's height, and a text that fits shows whole without scrolling.
TEST_F(OcrOverlayTest, ThePanelIsAsTallAsTheTextAllowsOnTheDisplay)
{
    for (const int displayHeight : { 1080, 600 }) {
        SCOPED_TRACE(displayHeight);
        config = SettingsConfig::defaults();
        config.theme = QStringLiteral("dark");
        open(makeDisplay(QRect(0, 0, 1920, displayHeight)));
        const QRectF s(300, 150, 600, 120);
        overlay->setSelection(s);
        OcrPanel* panel = overlay->ocrResultPanel();

        overlay->showOcrResult(manyLines(80, s), 1.0);
        ASSERT_TRUE(overlay->ocrModeActive());
        pumpEvents(30);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->height(), displayHeight - 16);
        EXPECT_GE(panel->geometry().top(), 8);
        EXPECT_LE(panel->geometry().bottom() + 1, displayHeight - 8);
        const QTextEdit* view = panel->textView();
        const int shownRows = view->viewport()->height() * panel->lineCount()
            / std::max(1, int(view->document()->size().height()));
        EXPECT_GE(shownRows, displayHeight == 1080 ? 25 : 12);

        // Twelve lines fit on either display: no scrolling at all.
        overlay->exitOcr();
        overlay->showOcrResult(manyLines(12, s), 1.0);
        ASSERT_TRUE(overlay->ocrModeActive());
        pumpEvents(30);
        EXPECT_GT(panel->height(), 200);
        EXPECT_LT(panel->height(), displayHeight - 16);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}
