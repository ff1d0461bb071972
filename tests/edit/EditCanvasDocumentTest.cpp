// The editing canvas's undo history, document operations, in-place text
// editor and derived sources, on a real window of the test desktop.

#include "EditCanvasTestSupport.h"

#include "annotate/AnnotationClock.h"
#include "annotate/SequenceShape.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/TextShape.h"
#include "annotate/MosaicSource.h"
#include "annotate/erase/EraseSource.h"
#include "ocr/OcrService.h"
#include "support/TestImages.h"
#include "ui/OutlinedTextEdit.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using kivrel::AnnotationClock;
using kivrel::TextShape;
using kivrel::ToolType;
using kivrel::test::CanvasTest;
using kivrel::test::pumpEvents;
using kivrel::ui::EditCanvas;

QImage picture(int width = 400, int height = 300)
{
    return kivrel::test::noiseImage(width, height);
}

// Adds one rectangle as its own annotation step.
void drawRect(kivrel::AnnotationManager& manager, double x, double y)
{
    manager.setTool(ToolType::Rect);
    manager.handleTouchStart(x, y, 1);
    manager.handleTouchMove(x, y, x + 20, y + 15, false);
    manager.handleTouchEnd();
    manager.setTool(ToolType::None);
    manager.clearSelection();
}

// ---------------------------------------------------------------- undo

TEST_F(CanvasTest, DocumentStepsJoinOnlyUnderOneKeyWithinTheWindow)
{
    showPicture(picture());
    struct Case {
        const char* first;
        const char* second;
        qint64 gapMs;
        size_t steps;
    };
    const Case cases[] = {
        { "bg-padding", "bg-padding", 500, 1 },
        { "bg-padding", "bg-padding", 1200, 2 },
        { "bg-padding", "bg-shadow", 100, 2 },
        { "", "", 0, 2 },
    };
    for (const Case& c : cases) {
        canvas->undoStack.clear();
        canvas->lastEditKey.clear();
        qint64 now = 5'000'000;
        const AnnotationClock::Scope clock([&] { return now; });
        canvas->beginDocEdit(QString::fromLatin1(c.first));
        canvas->redoStack.resize(1);
        now += c.gapMs;
        canvas->beginDocEdit(QString::fromLatin1(c.second));
        EXPECT_EQ(canvas->undoStack.size(), c.steps) << c.first << " " << c.second << " " << c.gapMs;
        EXPECT_TRUE(canvas->redoStack.empty()) << "every step, joined or not, ends the redo list";
    }

    // The 31st step drops the oldest.
    canvas->undoStack.clear();
    for (int i = 0; i < 31; ++i)
        canvas->beginDocEdit(QString());
    EXPECT_EQ(canvas->undoStack.size(), size_t(EditCanvas::kMaxDocSteps));
    EXPECT_TRUE(canvas->canUndo());
}

TEST_F(CanvasTest, UndoTakesWhicheverStepIsNewer)
{
    // Crop, arrow, two undos: the arrow goes first, then the crop.
    showPicture(picture());
    drawRect(canvas->annotations, 10, 10);
    canvas->startCrop();
    canvas->cropRect = QRectF(0, 0, 200, 150);
    ASSERT_TRUE(canvas->confirmCrop());
    EXPECT_EQ(canvas->document.base.size(), QSize(200, 150));
    drawRect(canvas->annotations, 50, 50);
    ASSERT_EQ(canvas->annotations.shapes.size(), 2u);
    canvas->undo();
    EXPECT_EQ(canvas->annotations.shapes.size(), 1u);
    EXPECT_EQ(canvas->document.base.size(), QSize(200, 150));
    canvas->undo();
    EXPECT_EQ(canvas->document.base.size(), QSize(400, 300));
    EXPECT_EQ(canvas->annotations.shapes.size(), 1u);
    // Redo of the crop: the uncropped annotation history has nothing to redo.
    canvas->redo();
    EXPECT_EQ(canvas->document.base.size(), QSize(200, 150));

    // Annotation steps beyond the capped history's length stay newer than a
    // document step made after 30 earlier ones.
    showPicture(picture());
    for (int i = 0; i < 30; ++i)
        drawRect(canvas->annotations, 5 + (i % 10) * 35, 5 + (i / 10) * 25);
    canvas->rotateCcw();
    ASSERT_EQ(canvas->document.base.size(), QSize(300, 400));
    for (int i = 0; i < 5; ++i)
        drawRect(canvas->annotations, 150 + i * 30, 300);
    ASSERT_EQ(canvas->annotations.shapes.size(), 35u);
    ASSERT_EQ(canvas->annotations.historyIndex, kivrel::AnnotationManager::kMaxHistory - 1);
    for (int i = 1; i <= 5; ++i) {
        canvas->undo();
        EXPECT_EQ(canvas->annotations.shapes.size(), size_t(35 - i)) << "undo " << i;
        EXPECT_EQ(canvas->document.base.size(), QSize(300, 400)) << "undo " << i;
    }
    canvas->undo();
    EXPECT_EQ(canvas->document.base.size(), QSize(400, 300));
    EXPECT_EQ(canvas->annotations.shapes.size(), 30u);
}

TEST_F(CanvasTest, UndoKeepsWithinItsPixelBudget)
{
    const QImage image = picture(200, 100);
    showPicture(image);
    canvas->undoByteBudget = 4 * image.sizeInBytes();
    for (int i = 0; i < 10; ++i)
        canvas->rotateCcw();
    EXPECT_LE(canvas->undoPixelBytes(), canvas->undoByteBudget);
    EXPECT_GE(canvas->undoStack.size(), 1u);
    const size_t kept = canvas->undoStack.size();
    for (size_t i = 0; i < kept; ++i)
        canvas->undo();
    EXPECT_FALSE(canvas->canUndo());
    EXPECT_EQ(canvas->document.base.size(), (10 - kept) % 2 ? QSize(100, 200) : QSize(200, 100));
}

TEST_F(CanvasTest, RefusedCropAndDamagedInputChangeNothing)
{
    showPicture(picture());
    canvas->document.background.type = kivrel::edit::BackgroundType::Color;
    canvas->documentChanged(true);
    drawRect(canvas->annotations, 10, 10);
    const qint64 key = canvas->document.base.cacheKey();
    const QString shapes = canvas->annotations.serializeAnnotations();
    canvas->startCrop();
    canvas->cropRect = QRectF(90000, 90000, 20, 20);
    QSignalSpy toasts(canvas.get(), &EditCanvas::toast);
    EXPECT_FALSE(canvas->confirmCrop());
    EXPECT_EQ(toasts.count(), 1);
    EXPECT_EQ(canvas->mode, EditCanvas::Crop);
    EXPECT_EQ(canvas->document.base.cacheKey(), key);
    EXPECT_EQ(canvas->document.background.type, kivrel::edit::BackgroundType::Color);
    EXPECT_EQ(canvas->annotations.serializeAnnotations(), shapes);
    EXPECT_TRUE(canvas->undoStack.empty());
    canvas->cancelCrop();

    // Damaged annotation JSON and history from a stored capture: an empty
    // set, the picture kept, undo still sound.
    const QStringList damaged[] = {
        { QStringLiteral("{not json"), QStringLiteral("[1, 2") },
        { QStringLiteral("[{\"type\": 99999}]"), QStringLiteral("null") },
        { QStringLiteral("\"text\""), QString() },
    };
    for (const QStringList& input : damaged) {
        canvas->annotations.loadFromJson(input.at(0), input.at(1), { input.at(0), input.at(1) }, 7);
        canvas->annotationsReplaced();
        EXPECT_TRUE(canvas->annotations.shapes.empty()) << input.at(0).toStdString();
        EXPECT_EQ(canvas->document.base.cacheKey(), key);
        canvas->undo();
        canvas->redo();
        EXPECT_FALSE(canvas->exportImage().isNull());
    }
}

// ---------------------------------------------------------------- text editor

TEST_F(CanvasTest, TextBoxesOpenTheEditorAndCloseAsUsersExpect)
{
    showPicture(kivrel::test::filledImage(400, 300, Qt::white));
    canvas->setTool(ToolType::Text);

    // A new box opens the editor; Escape keeps what was typed.
    ASSERT_TRUE(clickOn(canvas.get(), viewPoint({ 60, 60 })));
    ASSERT_TRUE(waitFor([&] { return canvas->editingText != nullptr; }));
    EXPECT_TRUE(canvas->textEditor->isVisible());
    type(QStringLiteral("hi"));
    tap(QStringLiteral("Return"));
    type(QStringLiteral("yo"));
    EXPECT_TRUE(canvas->editingText) << "a plain Return starts a new line";
    tap(QStringLiteral("Escape"));
    EXPECT_EQ(canvas->editingText, nullptr);
    EXPECT_FALSE(canvas->textEditor->isVisible());
    ASSERT_EQ(canvas->annotations.shapes.size(), 1u);
    auto* kept = dynamic_cast<TextShape*>(canvas->annotations.shapes.front().get());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, QStringLiteral("hi\nyo"));
    EXPECT_FALSE(kept->editing);

    // Ctrl+Return ends the editor of a text box; a box of spaces goes away.
    ASSERT_TRUE(clickOn(canvas.get(), viewPoint({ 60, 200 })));
    ASSERT_TRUE(waitFor([&] { return canvas->editingText != nullptr; }));
    for (int i = 0; i < 3; ++i)
        tap(QStringLiteral("space"));
    tap(QStringLiteral("Return"), { QStringLiteral("Control_L") });
    EXPECT_EQ(canvas->editingText, nullptr);
    EXPECT_EQ(canvas->annotations.shapes.size(), 1u);

    // A marker description: Return ends, pasted line breaks are dropped.
    canvas->setTool(ToolType::Sequence);
    ASSERT_TRUE(clickOn(canvas.get(), viewPoint({ 250, 100 })));
    ASSERT_TRUE(waitFor([&] { return canvas->annotations.shapes.size() == 2u; }));
    auto* marker = dynamic_cast<kivrel::SequenceShape*>(canvas->annotations.shapes.back().get());
    ASSERT_TRUE(marker);
    canvas->startEditingSequence(marker);
    EXPECT_GE(canvas->textEditor->width(), 120) << "even an empty description gets room";
    canvas->textEditor->setPlainText(QStringLiteral("one\ntwo\r\n"));
    tap(QStringLiteral("Return"));
    EXPECT_EQ(canvas->editingSequence, nullptr);
    EXPECT_EQ(marker->seqText, QStringLiteral("onetwo"));
}

TEST_F(CanvasTest, TextEditorFollowsZoomAndComposition)
{
    showPicture(kivrel::test::filledImage(400, 300, Qt::white));
    canvas->annotations.setColor(QStringLiteral("#FF0000"));
    canvas->annotations.setFontSize(20);
    canvas->setTool(ToolType::Text);
    ASSERT_TRUE(clickOn(canvas.get(), viewPoint({ 40, 60 })));
    ASSERT_TRUE(waitFor([&] { return canvas->editingText != nullptr; }));
    type(QStringLiteral("wide"));
    TextShape* text = canvas->editingText;
    text->fontSize = 20;
    canvas->finishEditing(false);

    // The editor lies over where the shape draws its text.
    for (double zoom : { 0.5, 1.0, 2.0 }) {
        canvas->applyCamera(kivrel::edit::Camera { zoom, QPointF(50, 40) }, true);
        const QImage drawn = canvas->grab().toImage();
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    ink |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(ink.isEmpty()) << zoom;
        canvas->startEditing(text);
        const QRect editor = canvas->textEditor->geometry().adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(editor.contains(ink))
            << "zoom " << zoom << ": editor " << editor.x() << "," << editor.y() << " " << editor.width()
            << "x" << editor.height() << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height();
        EXPECT_EQ(canvas->textEditor->font().pixelSize(), std::max(4, int(std::lround(20 * zoom))));
        canvas->finishEditing(false);
    }

    struct FontCase {
        double zoom;
        double fontSize;
        int pixels;
    };
    for (const FontCase& c : { FontCase { 2.0, 20, 40 }, FontCase { 0.1, 12, 4 } }) {
        canvas->applyCamera(kivrel::edit::Camera { c.zoom, QPointF(50, 40) }, true);
        text->fontSize = c.fontSize;
        canvas->startEditing(text);
        EXPECT_EQ(canvas->textEditor->font().pixelSize(), c.pixels) << c.zoom;
        canvas->finishEditing(false);
    }

    // A composition (synthesised: no input method runs on the test desktop)
    // longer than the box widens it; committing restores the width.
    canvas->applyCamera(kivrel::edit::Camera { 1.0, QPointF(50, 40) }, true);
    text->fontSize = 20;
    canvas->startEditing(text);
    const double width = text->w;
    QInputMethodEvent composing(QStringLiteral("a very long composition text"), {});
    QApplication::sendEvent(canvas->textEditor, &composing);
    EXPECT_GT(text->w, width + 50);
    EXPECT_GT(canvas->textEditor->width(), int(width));
    QInputMethodEvent cancelled(QString(), {});
    QApplication::sendEvent(canvas->textEditor, &cancelled);
    EXPECT_DOUBLE_EQ(text->w, width);
    canvas->finishEditing(false);
    EXPECT_EQ(text->text, QStringLiteral("wide"));
}

// ---------------------------------------------------------------- sources

// `image` with a yellow box at (150, 120), 40 x 30: what the smart-erase
// cases erase.
QImage withYellowBox(QImage image)
{
    QPainter painter(&image);
    painter.fillRect(QRect(150, 120, 40, 30), Qt::yellow);
    return image;
}

TEST_F(CanvasTest, SmartEraseShowsProcessingThenTheErasedPicture)
{
    const QImage image = kivrel::test::filledImage(400, 300, QColor(40, 120, 200));
    const QImage marked = withYellowBox(image);
    showPicture(marked);
    canvas->setTool(ToolType::SmartErase);
    // The state the release leaves, read before the first tick can run.
    bool processingAtRelease = false, tickingAtRelease = false;
    const QMetaObject::Connection watch = QObject::connect(canvas.get(), &EditCanvas::historyChanged, [&] {
        if (canvas->annotations.shapes.empty() || canvas->drag != EditCanvas::None)
            return;
        auto* shape = dynamic_cast<kivrel::SmartEraseShape*>(canvas->annotations.shapes.front().get());
        processingAtRelease = shape && shape->processing;
        tickingAtRelease = canvas->eraseTimer->isActive();
    });
    ASSERT_TRUE(dragOn(viewPoint({ 140, 110 }), viewPoint({ 200, 160 })));
    QObject::disconnect(watch);
    ASSERT_EQ(canvas->annotations.shapes.size(), 1u);
    auto* erase = dynamic_cast<kivrel::SmartEraseShape*>(canvas->annotations.shapes.front().get());
    ASSERT_TRUE(erase);
    EXPECT_TRUE(processingAtRelease);
    EXPECT_TRUE(tickingAtRelease);

    ASSERT_TRUE(waitFor([&] { return !canvas->eraseTimer->isActive(); }));
    EXPECT_FALSE(erase->processing);
    EXPECT_EQ(canvas->eraseSource->regions().size(), 1);
    const QImage result = canvas->exportImage();
    EXPECT_NE(result.pixelColor(170, 135), QColor(Qt::yellow)) << "the box is erased";

    // Deleting the shape hands over the remaining (no) regions at once.
    canvas->annotations.activateShape(erase);
    tap(QStringLiteral("Delete"));
    EXPECT_TRUE(canvas->annotations.shapes.empty());
    EXPECT_FALSE(canvas->eraseTimer->isActive());
    EXPECT_TRUE(canvas->eraseSource->regions().isEmpty());
}

// Annotations replaced over an unchanged picture (a step editor loading a
// step's shapes) keep the sources made of it, and what they worked out; a
// smart-erase box among the new shapes is still erased, and another picture
// gets sources of its own.
TEST_F(CanvasTest, ReplacedAnnotationsKeepTheSourcesOfAnUnchangedPicture)
{
    const QImage image = kivrel::test::filledImage(400, 300, QColor(40, 120, 200));
    const QImage marked = withYellowBox(image);
    showPicture(marked);
    const kivrel::MosaicSource* mosaic = canvas->mosaicSource.get();
    const kivrel::erase::EraseSource* erase = canvas->eraseSource.get();
    ASSERT_TRUE(mosaic && erase);

    kivrel::AnnotationManager stored;
    stored.setTool(ToolType::SmartErase);
    stored.handleTouchStart(140, 110, 1);
    stored.handleTouchMove(140, 110, 200, 160, false);
    stored.handleTouchEnd();
    canvas->annotations.loadFromJson(stored.serializeAnnotations(), QStringLiteral("{}"), {}, 0);
    canvas->annotationsReplaced();
    EXPECT_EQ(canvas->mosaicSource.get(), mosaic);
    EXPECT_EQ(canvas->eraseSource.get(), erase);
    ASSERT_TRUE(waitFor([&] { return !canvas->eraseTimer->isActive(); }));
    EXPECT_EQ(canvas->eraseSource->regions().size(), 1);
    EXPECT_NE(canvas->exportImage().pixelColor(170, 135), QColor(Qt::yellow)) << "the box is erased";

    showPicture(image);
    EXPECT_NE(canvas->eraseSource.get(), erase);
    EXPECT_NE(canvas->mosaicSource.get(), mosaic);
    EXPECT_EQ(canvas->eraseSource->image().pixelColor(170, 135), QColor(40, 120, 200));
}

QImage textPicture()
{
    QImage image(900, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(40, 80), QStringLiteral("Markers snap onto recognised lines"));
    painter.drawText(QPointF(40, 190), QStringLiteral("A second line of plain words"));
    return image;
}

TEST_F(CanvasTest, MarkerStrokesSnapToRecognisedLines)
{
    showPicture(textPicture());
    canvas->annotations.markerSnapText = true;
    canvas->annotations.markerStyle = kivrel::MarkerStyle::Freehand;

    // One recognition per picture, however often the marker is chosen.
    canvas->setTool(ToolType::Marker);
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->recognitionsStarted, 1);
    ASSERT_TRUE(waitFor([&] { return !canvas->textLinesPending; }));
    EXPECT_EQ(canvas->textLinesKey, canvas->document.base.cacheKey());
    if (canvas->textLines.isEmpty())
        GTEST_SKIP() << "text recognition found no lines (models missing?)";
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->recognitionsStarted, 1);

    const QRectF line = canvas->textLines.first();
    canvas->applyCamera(kivrel::edit::Camera { 0.8, QPointF(20, 100) }, true);
    const double y = line.center().y();
    ASSERT_TRUE(dragOn(viewPoint({ line.left() + 20, y }), viewPoint({ line.right() - 30, y + 4 }), 12));
    ASSERT_EQ(canvas->annotations.shapes.size(), 1u);
    const QRectF snapped = canvas->annotations.shapes.front()->bounds().value();
    EXPECT_NEAR(snapped.left(), line.left(), 6);
    EXPECT_NEAR(snapped.right(), line.right(), 6);

    // A result that arrives after the picture changed is kept under the old
    // key, the provider gives nothing for the new picture, and a new
    // recognition starts for it.
    canvas->setBaseImage(textPicture());
    canvas->annotations.markerSnapText = true;
    canvas->setTool(ToolType::Marker);
    const qint64 first = canvas->document.base.cacheKey();
    const int started = canvas->recognitionsStarted;
    canvas->rotateCcw(); // before the result can come back to the event loop
    ASSERT_TRUE(
        waitFor([&] { return canvas->textLinesKey == first || canvas->recognitionsStarted > started; }));
    ASSERT_TRUE(waitFor([&] { return canvas->recognitionsStarted == started + 1; }));
    EXPECT_TRUE(canvas->annotations.textLineProvider().isEmpty() || canvas->textLinesKey != first);
    ASSERT_TRUE(waitFor([&] { return !canvas->textLinesPending; }));
    EXPECT_EQ(canvas->textLinesKey, canvas->document.base.cacheKey());
}

} // namespace

namespace {

TEST_F(CanvasTest, FailedRecognitionIsTriedAgainOnlyForANewPicture)
{
    // Models once loaded stay in use for the rest of the process, whatever
    // folder is named later, and an earlier case may have loaded them: this
    // one runs in a process of its own, where nothing has.
    if (!kivrel::test::isRerunChild()) {
        canvas.reset();
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild({}, &output)) << output.toStdString();
        return;
    }
    // A model folder without models: every recognition fails.
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    kivrel::ocr::OcrService::instance()->setModelRoot(empty.path());
    showPicture(textPicture());
    canvas->annotations.markerSnapText = true;
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->recognitionsStarted, 1);
    ASSERT_TRUE(waitFor([&] { return !canvas->textLinesPending; }));
    EXPECT_TRUE(canvas->annotations.textLineProvider().isEmpty());

    // Marker presses on the same picture do not ask again.
    ASSERT_TRUE(dragOn(viewPoint({ 60, 70 }), viewPoint({ 300, 72 })));
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->recognitionsStarted, 1);

    // A changed picture does.
    canvas->rotateCcw();
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->recognitionsStarted, 2);
    ASSERT_TRUE(waitFor([&] { return !canvas->textLinesPending; }));
}

} // namespace

namespace {

// The marker starts as wide as a line of text, not as a hairline; a width
// chosen for a tool comes back with the tool, in this canvas and the next.
TEST_F(CanvasTest, ToolsStartWithTheirOwnWidthAndKeepTheChosenOne)
{
    showPicture(textPicture());
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->annotations.baseThickness, 12);
    canvas->setTool(ToolType::Pen);
    EXPECT_EQ(canvas->annotations.baseThickness, 3);
    canvas->annotations.setThickness(9);
    canvas->annotations.setColor(QStringLiteral("#007AFF"));
    canvas->setTool(ToolType::Marker);
    EXPECT_EQ(canvas->annotations.baseThickness, 12);
    canvas->setTool(ToolType::Pen);
    EXPECT_EQ(canvas->annotations.baseThickness, 9);

    canvas = std::make_unique<kivrel::ui::EditCanvas>();
    canvas->setTool(ToolType::Pen);
    EXPECT_EQ(canvas->annotations.baseThickness, 9);
    EXPECT_EQ(canvas->annotations.color, QStringLiteral("#007AFF"));
}

} // namespace
