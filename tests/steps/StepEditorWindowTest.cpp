// The step editor window on the test desktop: opening guide folders, the
// canvas and text edits reaching doc.json, the missing-screenshot look,
// failed saves, reordering, undo keys, the list, the text panel and the
// tool tiles, with real files and real X input.

#include "annotate/AnnotationManager.h"
#include "annotate/ToolStyles.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/AppInfo.h"
#include "config/ToolbarLayout.h"
#include "edit/EditCanvas.h"
#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepImageCache.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepNotePreview.h"
#include "steps/editor/StepThumbnailer.h"
#include "StepEditorFixture.h"
#include "support/FileSizeLimit.h"
#include "AlsoAt2x.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "ui/PanelResizeHandle.h"
#include "ui/ToolTile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QPointer>
#include <QSettings>
#include <QSlider>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {
namespace {

using ui::StepListView;

TEST_F(StepEditorWindowTest, ImageNumbersOfFileNames)
{
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        { "step-001.png", 1 },
        { "step-007.png", 7 },
        { "shot.png", 0 },
        { "step-abc.png", 0 },
        { "step-99999999999.png", 0 },
        { "a-b-12.tar.png", 0 },
        { "my-shot-12.png", 12 },
        { "step--3.png", 3 },
        { "step-2147483648.png", 0 },
        { "step-2147483647.png", 2147483647 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::imageNumberOf(QString::fromLatin1(c.name)), c.number) << c.name;

    const QString dir = makeGuide(QStringLiteral("numbers"),
        { imageStep(QStringLiteral("step-001.png"), QStringLiteral("a")),
            imageStep(QStringLiteral("step-007.png"), QStringLiteral("b")),
            imageStep(QStringLiteral("shot.png"), QStringLiteral("c")),
            imageStep(QStringLiteral("step-99999999999.png"), QStringLiteral("d")) });
    ASSERT_TRUE(window()->openDocument(dir, nullptr));
    EXPECT_EQ(window()->imageNumber(), 7);
}

TEST_F(StepEditorWindowTest, OpeningShowsTheFirstStepAndAnEmptyTitleGetsTheDefault)
{
    QList<Step> list { imageStep(QStringLiteral("step-001.png"), QStringLiteral("第一步")) };
    const QString dir = makeGuide(QStringLiteral("untitled"), list, QString());
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepDocument expected;
    expected.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    const QString title = steps::defaultDocTitle(expected);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(w->docTitleField()->text(), title);
    EXPECT_TRUE(w->windowTitle().contains(title));
    EXPECT_EQ(w->currentStepIndex(), 0);
    EXPECT_EQ(w->centerPages()->currentIndex(), int(StepEditorWindow::CanvasPage));
    EXPECT_EQ(w->canvas()->document.base.size(), QSize(640, 400));
    EXPECT_EQ(w->stepTitleField()->text(), QStringLiteral("第一步"));
    EXPECT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(dir).title, title);
}

TEST_F(StepEditorWindowTest, AFolderWithoutOrWithABrokenGuideKeepsTheOpenOne)
{
    const QString good = threeStepGuide();
    const QString missing = m_root.filePath(QStringLiteral("nothing"));
    QDir().mkpath(missing);
    const QString notObject = m_root.filePath(QStringLiteral("array"));
    QDir().mkpath(notObject);
    QFile array(notObject + QStringLiteral("/doc.json"));
    ASSERT_TRUE(array.open(QIODevice::WriteOnly));
    array.write("[1, 2, 3]");
    array.close();
    const QString cut = m_root.filePath(QStringLiteral("cut"));
    QDir().mkpath(cut);
    QFile cutFile(cut + QStringLiteral("/doc.json"));
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write("{\"title\": \"x\", \"steps\": [");
    cutFile.close();

    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, good));
    ASSERT_TRUE(selectAndSettle(w, 1));
    for (const QString& bad : { missing, notObject, cut }) {
        QString error;
        EXPECT_FALSE(w->openDocument(bad, &error)) << qPrintable(bad);
        EXPECT_FALSE(error.isEmpty()) << qPrintable(bad);
        EXPECT_EQ(w->documentDir(), good);
        EXPECT_EQ(w->currentStepIndex(), 1);
        EXPECT_EQ(w->document().steps.size(), 3);
    }
    // The guide that stayed is still edited and saved.
    w->stepTitleField()->setText(QStringLiteral("改过的标题"));
    Q_EMIT w->stepTitleField()->textEdited(w->stepTitleField()->text());
    EXPECT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(good).steps.at(1).title, QStringLiteral("改过的标题"));
}

// A doc.json written to do harm: wrong types, absurd history positions, a
// picture name leading out of the folder. It opens, every step shows, and
// nothing outside the folder is read.
TEST_F(StepEditorWindowTest, AHostileGuideOpensSafely)
{
    const QString dir = m_root.filePath(QStringLiteral("hostile"));
    QDir().mkpath(dir);
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(KIVREL_STEPS_REGRESSIONS "/hostile.json"), dir + QStringLiteral("/doc.json")));
    QList<Step> list { imageStep(QStringLiteral("step-001.png"), QStringLiteral("a")) };
    list[0].ann = QStringLiteral("[{\"type\":\"rect\",\"x\":1,\"y\":2,\"w\":30,\"h\":40}]");
    list[0].annHistory = { QStringLiteral("[]"), QStringLiteral("not json"), list[0].ann };
    list[0].annIndex = 1000000;
    const QString absurd = makeGuide(QStringLiteral("absurd"), list);

    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    EXPECT_FALSE(w->docTitleField()->text().isEmpty());
    for (int i = 0; i < w->document().steps.size(); ++i) {
        ASSERT_TRUE(selectAndSettle(w, i));
        EXPECT_EQ(w->currentStepIndex(), i);
    }
    EXPECT_EQ(w->centerPages()->currentIndex(), int(StepEditorWindow::HintPage)); // "../../etc/passwd"
    EXPECT_TRUE(w->flushSave());

    ASSERT_TRUE(openAndSettle(w, absurd));
    EXPECT_EQ(w->canvas()->annotations.shapes.size(), 1u);
    w->canvas()->undo();
    w->canvas()->redo();
    EXPECT_TRUE(w->flushSave());
}

TEST_F(StepEditorWindowTest, DocumentClosedOnlyWhenTheGuideChangesAndOnClose)
{
    const QString first = threeStepGuide(QStringLiteral("first"));
    const QString second = threeStepGuide(QStringLiteral("second"));
    StepEditorWindow* w = shown();
    QSignalSpy closed(w, &StepEditorWindow::documentClosed);
    ASSERT_TRUE(openAndSettle(w, first));
    ASSERT_TRUE(openAndSettle(w, first));
    EXPECT_EQ(closed.count(), 0);
    ASSERT_TRUE(openAndSettle(w, second));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), first);

    // Closing during a crop cancels it, saves and lets the guide go.
    w->canvas()->startCrop();
    ASSERT_EQ(w->canvas()->mode, ui::EditCanvas::Crop);
    w->close();
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed.at(1).at(0).toString(), second);
    EXPECT_EQ(w->canvas()->mode, ui::EditCanvas::Annotate);
    EXPECT_EQ(readDoc(second).steps.size(), 3);
}

// A guide opened and left as it was is not written again when another one
// opens or the window closes (a write waits for the disk on the GUI
// thread); a change is, and so is a doc.json gone from under the window.
TEST_F(StepEditorWindowTest, AnUnchangedGuideIsNotWrittenAgain)
{
    const QString first = threeStepGuide(QStringLiteral("first"));
    const QString second = threeStepGuide(QStringLiteral("second"));
    // The same guide laid out otherwise than the window writes it: still
    // there after the window let it go only when nothing was written.
    const auto relaidOut = [](const QString& dir) {
        QFile file(QDir(dir).filePath(QStringLiteral("doc.json")));
        if (!file.open(QIODevice::ReadWrite))
            return QByteArray();
        const QByteArray indented = QJsonDocument::fromJson(file.readAll()).toJson(QJsonDocument::Indented);
        file.resize(0);
        file.write(indented);
        return indented;
    };
    const auto docBytes = [](const QString& dir) {
        QFile file(QDir(dir).filePath(QStringLiteral("doc.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, first));
    const QByteArray firstBytes = relaidOut(first);
    ASSERT_FALSE(firstBytes.isEmpty());
    ASSERT_TRUE(selectAndSettle(w, 1));
    ASSERT_TRUE(selectAndSettle(w, 0));
    ASSERT_TRUE(openAndSettle(w, second));
    EXPECT_EQ(docBytes(first), firstBytes);
    const QByteArray secondBytes = relaidOut(second);
    EXPECT_TRUE(w->flushSave());
    EXPECT_EQ(docBytes(second), secondBytes);

    w->setDocumentTitle(QStringLiteral("renamed"));
    EXPECT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(second).title, QStringLiteral("renamed"));
    const QByteArray renamedBytes = relaidOut(second);
    EXPECT_TRUE(w->flushSave());
    EXPECT_EQ(docBytes(second), renamedBytes);

    ASSERT_TRUE(QFile::remove(QDir(second).filePath(QStringLiteral("doc.json"))));
    w->close();
    EXPECT_EQ(readDoc(second).title, QStringLiteral("renamed"));
    EXPECT_EQ(readDoc(second).steps.size(), 3);
}

TEST_F(StepEditorWindowTest, TypedTitleReachesDocJsonAfterTheLastKey)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    XTestInput input;
    ASSERT_TRUE(input.isValid());
    QLineEdit* title = w->stepTitleField();
    input.click(centreOf(title));
    ASSERT_TRUE(waitUntil([title] { return title->hasFocus(); }));
    input.tapKey(QStringLiteral("End"));
    for (const char* key : { "space", "o", "k" })
        ASSERT_TRUE(input.tapKey(QString::fromLatin1(key)));
    ASSERT_TRUE(waitUntil([title] { return title->text().endsWith(QStringLiteral(" ok")); }));
    // The list row follows at once; doc.json after the save delay.
    EXPECT_TRUE(
        w->stepList()->item(0)->data(StepListView::TitleRole).toString().endsWith(QStringLiteral(" ok")));
    ASSERT_TRUE(waitUntil([&] { return readDoc(dir).steps.at(0).title == QStringLiteral("打开设置 ok"); }));

    // A description typed just before the window closes is saved by the close.
    QTextEdit* desc = w->descriptionField();
    input.click(centreOf(desc));
    ASSERT_TRUE(waitUntil([desc] { return desc->hasFocus(); }));
    for (const char* key : { "n", "o", "t", "e" })
        ASSERT_TRUE(input.tapKey(QString::fromLatin1(key)));
    ASSERT_TRUE(waitUntil([desc] { return desc->toPlainText() == QStringLiteral("note"); }));
    w->close();
    const StepDocument saved = readDoc(dir);
    EXPECT_EQ(saved.steps.at(0).desc, QStringLiteral("note"));
    EXPECT_TRUE(saved.steps.at(0).descRich.isEmpty());
}

TEST_F(StepEditorWindowTest, DrawnRectangleReachesDocJsonAndTheThumbnailBeforeTheSave)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString id = w->document().steps.at(0).id;
    ASSERT_TRUE(waitUntil([&] { return w->stepList()->hasThumb(id); }));
    const QImage before = w->stepList()->item(0)->data(StepListView::ThumbRole).value<QPixmap>().toImage();

    w->canvas()->setTool(ToolType::Rect);
    XTestInput input;
    const QPoint centre = centreOf(w->canvas());
    input.drag(centre - QPoint(80, 50), centre + QPoint(60, 40));
    ASSERT_TRUE(waitUntil([w] { return w->canvas()->annotations.shapes.size() == 1; }));
    // The thumbnail shows the rectangle before doc.json has it.
    ASSERT_TRUE(waitUntil([&] {
        return w->stepList()->item(0)->data(StepListView::ThumbRole).value<QPixmap>().toImage() != before;
    }));
    ASSERT_TRUE(waitUntil([&] {
        const QJsonArray shapes = QJsonDocument::fromJson(readDoc(dir).steps.at(0).ann.toUtf8()).array();
        return shapes.size() == 1;
    }));
    const Step saved = readDoc(dir).steps.at(0);
    EXPECT_GE(saved.annHistory.size(), 2);
    EXPECT_EQ(saved.annIndex, saved.annHistory.size() - 1);
}

TEST_F(StepEditorWindowTest, UnreadableScreenshotEmptiesTheCanvasAndKeepsTheStepsAnnotations)
{
    QList<Step> list { imageStep(QStringLiteral("step-001.png"), QStringLiteral("a")),
        imageStep(QStringLiteral("step-002.png"), QStringLiteral("b")) };
    list[1].ann = QStringLiteral("[{\"type\":\"rect\",\"x\":1,\"y\":2,\"w\":30,\"h\":40}]");
    list[1].seq = QStringLiteral("{}");
    list[1].annHistory = { QStringLiteral("[]"), list[1].ann };
    list[1].annIndex = 1;
    const QString dir = makeGuide(QStringLiteral("broken"), list);
    QFile garbage(StepDocStore::imagePath(dir, QStringLiteral("step-002.png")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("not a picture at all");
    garbage.close();

    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    ASSERT_FALSE(w->canvas()->document.base.isNull());
    ASSERT_TRUE(selectAndSettle(w, 1));
    EXPECT_EQ(w->centerPages()->currentIndex(), int(StepEditorWindow::HintPage));
    EXPECT_FALSE(w->hint()->text().isEmpty());
    EXPECT_TRUE(w->canvas()->document.base.isNull());
    for (ui::ToolTile* tile : w->tools())
        EXPECT_FALSE(tile->isEnabled());
    EXPECT_FALSE(w->cropAction()->isEnabled());
    ASSERT_TRUE(selectAndSettle(w, 0));
    for (ui::ToolTile* tile : w->tools())
        EXPECT_TRUE(tile->isEnabled());
    ASSERT_TRUE(w->flushSave());
    const Step kept = readDoc(dir).steps.at(1);
    EXPECT_EQ(kept.ann, list[1].ann);
    EXPECT_EQ(kept.annHistory, list[1].annHistory);
    EXPECT_EQ(kept.annIndex, 1);
}

TEST_F(StepEditorWindowTest, FailedSaveIsReportedAndTheFirstCloseRefused)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    QSignalSpy closed(w, &StepEditorWindow::documentClosed);
    w->stepTitleField()->setText(QStringLiteral("一个很长的新标题，写不进满了的磁盘"));
    Q_EMIT w->stepTitleField()->textEdited(w->stepTitleField()->text());
    {
        FileSizeLimit full(64);
        QString error;
        EXPECT_FALSE(w->flushSave(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(w->statusText().contains(error)) << qPrintable(w->statusText());
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(closed.count(), 0);
        ASSERT_TRUE(waitUntil([&] { return ui::dialogs::activeCard(w) != nullptr; }));
    }
    // What was there survives the failed writes.
    EXPECT_EQ(readDoc(dir).steps.at(0).title, QStringLiteral("打开设置"));
    ui::dialogs::closeFloating();
    // With room again the next close saves and goes through.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(readDoc(dir).steps.at(0).title, QStringLiteral("一个很长的新标题，写不进满了的磁盘"));
}

TEST_F(StepEditorWindowTest, ReorderAppliesOnlyWhenEveryIdNamesOneStep)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString a = w->document().steps.at(0).id;
    const QString b = w->document().steps.at(1).id;
    const QString c = w->document().steps.at(2).id;
    const QList<QList<QString>> refused {
        { a, a, c }, // one id twice drops b
        { a, b }, // one short
        { a, b, QStringLiteral("nobody") },
    };
    for (const QList<QString>& ids : refused) {
        w->reorderSteps(ids);
        ASSERT_EQ(w->document().steps.size(), 3);
        EXPECT_EQ(w->document().steps.at(0).id, a);
        EXPECT_EQ(w->document().steps.at(1).id, b);
        EXPECT_EQ(w->document().steps.at(2).id, c);
        EXPECT_EQ(w->stepList()->ids(), (QList<QString> { a, b, c }));
    }
    w->reorderSteps({ c, a, b });
    EXPECT_EQ(w->stepList()->ids(), (QList<QString> { c, a, b }));
    EXPECT_EQ(w->currentStepIndex(), 1); // a stays current
    ASSERT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(dir).steps.at(0).id, c);
}

TEST_F(StepEditorWindowTest, UndoKeyReachesTheFieldTheListOrTheCanvas)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    w->canvas()->setTool(ToolType::Rect);
    XTestInput input;
    const QPoint centre = centreOf(w->canvas());
    input.drag(centre - QPoint(60, 40), centre + QPoint(40, 30));
    ASSERT_TRUE(waitUntil([w] { return w->canvas()->annotations.shapes.size() == 1; }));

    // In the title field Ctrl+Z undoes typing, not the rectangle. (The
    // tool folded the panel away.)
    w->setTextPanelOpen(true);
    QLineEdit* title = w->stepTitleField();
    ASSERT_TRUE(waitUntil([title] { return title->isVisible() && title->height() > 10; }));
    pumpEvents(50);
    input.click(centreOf(title));
    ASSERT_TRUE(waitUntil([title] { return title->hasFocus(); }));
    input.tapKey(QStringLiteral("End"));
    input.tapKey(QStringLiteral("x"));
    ASSERT_TRUE(waitUntil([title] { return title->text().endsWith(u'x'); }));
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([title] { return !title->text().endsWith(u'x'); }));
    EXPECT_EQ(w->canvas()->annotations.shapes.size(), 1);

    // With the list focused it is the structural undo's: the canvas stays.
    w->stepList()->setFocus();
    ASSERT_TRUE(waitUntil([w] { return w->stepList()->hasFocus(); }));
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    pumpEvents(100);
    EXPECT_EQ(w->canvas()->annotations.shapes.size(), 1);

    // On the canvas it undoes the rectangle.
    w->canvas()->setFocus();
    ASSERT_TRUE(waitUntil([w] { return w->canvas()->hasFocus(); }));
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([w] { return w->canvas()->annotations.shapes.empty(); }));
}

TEST_F(StepEditorWindowTest, ListNumbersBadgesAndKeepsThumbnailsOverARebuild)
{
    QList<Step> list { imageStep(QStringLiteral("step-001.png"), QStringLiteral("one")),
        imageStep(QStringLiteral("step-002.png"), QStringLiteral("hidden")),
        imageStep(QStringLiteral("step-003.png"), QStringLiteral("sub")),
        noteStep(QStringLiteral("tip"), steps::Callout::Tip),
        imageStep(QStringLiteral("step-004.png"), QStringLiteral("two")) };
    list[1].hidden = true;
    list[2].sub = true;
    const QString dir = makeGuide(QStringLiteral("numbers"), list);
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepListView* view = w->stepList();
    const auto label = [view](int row) {
        const QListWidgetItem* item = view->item(row);
        return QStringLiteral("%1.%2")
            .arg(item->data(StepListView::NumberRole).toInt())
            .arg(item->data(StepListView::SubNumberRole).toInt());
    };
    EXPECT_EQ(label(0), QStringLiteral("1.0"));
    EXPECT_EQ(label(1), QStringLiteral("0.0"));
    EXPECT_EQ(label(2), QStringLiteral("1.1"));
    EXPECT_EQ(label(3), QStringLiteral("0.0"));
    EXPECT_EQ(label(4), QStringLiteral("2.0"));
    const QString id = list[0].id;
    ASSERT_TRUE(waitUntil([&] { return view->hasThumb(id); }));
    w->rebuildList(id);
    EXPECT_TRUE(view->hasThumb(id));

    // A sub-step at the top gets the next main number.
    QList<StepListView::Row> rows(2);
    rows[0].id = QStringLiteral("x");
    rows[0].sub = true;
    rows[1].id = QStringLiteral("y");
    rows[1].sub = true;
    view->setRows(rows, QString());
    view->rebuildNumbers();
    EXPECT_EQ(label(0), QStringLiteral("1.0"));
    EXPECT_EQ(label(1), QStringLiteral("1.1"));
}

// A thumbnail that arrives repaints its own row, on screen, and no other: a
// guide's thumbnails come one after another while the user works.
TEST_F(StepEditorWindowTest, AThumbnailRepaintsItsOwnRowOnly)
{
    StepListView view;
    view.resize(320, 420);
    QList<StepListView::Row> rows(4);
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].id = QStringLiteral("row%1").arg(i);
        rows[i].title = QStringLiteral("Step %1").arg(i);
        rows[i].number = i + 1;
    }
    view.setRows(rows, QStringLiteral("row0"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, kHangGuardMs));
    pumpEvents(100);
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    view.viewport()->installEventFilter(&spy);
    QPixmap thumb(240, 136);
    thumb.fill(Qt::magenta);
    thumb.setDevicePixelRatio(2.0);
    view.setThumb(QStringLiteral("row2"), thumb);
    ASSERT_TRUE(waitUntil([&] { return !spy.painted.isEmpty(); }));
    pumpEvents(50);
    view.viewport()->removeEventFilter(&spy);
    for (int i = 0; i < rows.size(); ++i) {
        const QRect row = view.visualItemRect(view.item(i));
        if (i == 2)
            EXPECT_EQ(spy.painted.intersected(row), QRegion(row));
        else
            EXPECT_TRUE(spy.painted.intersected(row).isEmpty()) << i;
    }
    // What the row shows: the thumbnail in its box.
    const QImage shown = view.viewport()->grab().toImage();
    const QRect row = view.visualItemRect(view.item(2));
    EXPECT_EQ(shown.pixelColor(row.x() + 10 + 56, row.center().y()), QColor(Qt::magenta));
}

TEST_F(StepEditorWindowTest, EyeTogglesOnALeftReleaseOnly)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepListView* view = w->stepList();
    QSignalSpy toggled(view, &StepListView::hideToggled);
    XTestInput input;
    const QPoint eye = view->viewport()->mapToGlobal(view->eyeRect(1).center());
    input.moveTo(eye);
    input.pressButton(1);
    pumpEvents(100);
    EXPECT_EQ(toggled.count(), 0);
    input.releaseButton(1);
    ASSERT_TRUE(waitUntil([&] { return toggled.count() == 1; }));
    EXPECT_EQ(toggled.at(0).at(0).toString(), w->document().steps.at(1).id);
    input.click(eye, 2);
    pumpEvents(150);
    EXPECT_EQ(toggled.count(), 1);
    // The step is hidden: its badge turns to "–", the count drops, and
    // doc.json has it after the save delay.
    EXPECT_TRUE(w->document().steps.at(1).hidden);
    EXPECT_TRUE(view->item(1)->data(StepListView::HiddenRole).toBool());
    EXPECT_EQ(view->item(2)->data(StepListView::NumberRole).toInt(), 2);
    ASSERT_TRUE(waitUntil([&] { return readDoc(dir).steps.at(1).hidden; }));
}

TEST_F(StepEditorWindowTest, DraggingARowReordersTheGuideOnce)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepListView* view = w->stepList();
    const QList<QString> before = view->ids();
    QSignalSpy orders(view, &StepListView::orderChanged);
    XTestInput input;
    const QRect last = view->visualItemRect(view->item(2));
    const QRect first = view->visualItemRect(view->item(0));
    const QPoint from = view->viewport()->mapToGlobal(QPoint(last.x() + 60, last.center().y()));
    const QPoint to = view->viewport()->mapToGlobal(QPoint(first.x() + 60, first.top() + 6));
    // The drag runs its own event loop from the first moves on: the rest
    // of the gesture comes from a timer, which that loop serves.
    input.moveTo(from);
    input.pressButton(1);
    int step = 0;
    QTimer gesture;
    gesture.setInterval(20);
    QObject::connect(&gesture, &QTimer::timeout, [&] {
        if (++step <= 20) {
            input.moveTo(from + (to - from) * step / 20);
        } else if (step == 26) {
            input.releaseButton(1);
            gesture.stop();
        }
    });
    gesture.start();
    ASSERT_TRUE(waitUntil([&] { return orders.count() >= 1; }));
    pumpEvents(200);
    EXPECT_EQ(orders.count(), 1);
    const QList<QString> after { before[2], before[0], before[1] };
    EXPECT_EQ(view->ids(), after);
    QList<QString> guide;
    for (const Step& step : w->document().steps)
        guide.append(step.id);
    EXPECT_EQ(guide, after);
    ASSERT_TRUE(waitUntil([&] { return readDoc(dir).steps.at(0).id == after[0]; }));
}

TEST_F(StepEditorWindowTest, TabMakesASubStepButNotOfTheFirstStep)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepListView* view = w->stepList();
    XTestInput input;
    input.click(view->viewport()->mapToGlobal(view->visualItemRect(view->item(1)).center()));
    ASSERT_TRUE(waitUntil([&] { return w->currentStepIndex() == 1 && view->hasFocus(); }));
    input.tapKey(QStringLiteral("Tab"));
    ASSERT_TRUE(waitUntil([&] { return w->document().steps.at(1).sub; }));
    EXPECT_EQ(view->item(1)->data(StepListView::SubNumberRole).toInt(), 1);
    EXPECT_EQ(view->currentRow(), 1);
    EXPECT_TRUE(view->hasFocus());
    input.tapKey(QStringLiteral("Tab"), { QStringLiteral("Shift_L") });
    ASSERT_TRUE(waitUntil([&] { return !w->document().steps.at(1).sub; }));

    w->setStepSub(w->document().steps.at(0).id, true);
    EXPECT_FALSE(w->document().steps.at(0).sub);
    EXPECT_FALSE(w->statusText().isEmpty());
}

TEST_F(StepEditorWindowTest, TitlesWrapAfterSpacesOrAnywhereInCjk)
{
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(QStringLiteral("Open the settings"));
    const QStringList latin
        = ui::wrapStepTitle(QStringLiteral("Open the settings window and press Save"), metrics, width, 3);
    ASSERT_GE(latin.size(), 2);
    for (const QString& line : latin.mid(0, latin.size() - 1))
        EXPECT_TRUE(line.endsWith(u' ')) << qPrintable(line);
    const QString cjk = QStringLiteral("打开设置窗口然后点击保存按钮再关闭窗口");
    const QStringList wrapped
        = ui::wrapStepTitle(cjk, metrics, metrics.horizontalAdvance(QStringLiteral("打开设置窗口")), 3);
    ASSERT_EQ(wrapped.size(), 3);
    EXPECT_TRUE(wrapped.last().endsWith(QChar(0x2026)));
    // Two lines are balanced: neither is much wider than the other.
    const QStringList two = ui::wrapStepTitle(QStringLiteral("打开设置窗口然后点"), metrics,
        metrics.horizontalAdvance(QStringLiteral("打开设置窗口然后")), 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_LE(std::abs(two[0].size() - two[1].size()), 1);
}

TEST_F(StepEditorWindowTest, TextPanelHeightFromTheSettingAndWithinTheWindow)
{
    struct Case {
        QVariant stored;
        int height;
    };
    const Case cases[]
        = { { QVariant(), 200 }, { 500, 420 }, { 100, 172 }, { QStringLiteral("tall"), 172 }, { 300, 300 } };
    for (const Case& c : cases) {
        if (c.stored.isValid())
            appSettings().setValue(QStringLiteral("steps/textPanelHeight"), c.stored);
        else
            appSettings().remove(QStringLiteral("steps/textPanelHeight"));
        StepEditorWindow w { SettingsConfig() };
        EXPECT_EQ(w.textPanelHeightValue(), c.height) << qPrintable(c.stored.toString());
    }
    appSettings().remove(QStringLiteral("steps/textPanelHeight"));

    StepEditorWindow* w = shown();
    for (const auto& [windowHeight, highest] : { std::pair { 560, 260 }, std::pair { 900, 600 } }) {
        w->resize(1100, windowHeight);
        // A named copy: a lambda cannot take a structured binding before clang 16.
        const int wanted = windowHeight;
        ASSERT_TRUE(waitUntil([&] { return w->height() == wanted; }));
        w->setTextPanelHeight(2000);
        EXPECT_EQ(w->textPanelHeightValue(), highest);
        w->setTextPanelHeight(10);
        EXPECT_EQ(w->textPanelHeightValue(), 172);
    }
    // Dragging the handle up ends at the same limit and is stored on release.
    ui::PanelResizeHandle* handle = w->textPanelResizeHandle();
    pumpEvents(50);
    ASSERT_TRUE(handle->isVisible());
    XTestInput input;
    const QPoint grip = handle->mapToGlobal(handle->rect().center());
    input.drag(grip, grip - QPoint(0, 900), 12);
    ASSERT_TRUE(waitUntil(
        [&] { return appSettings().value(QStringLiteral("steps/textPanelHeight")).toInt() == 600; }));
    EXPECT_EQ(w->textPanelWidget()->height(), 600);

    w->setTextPanelOpen(false);
    EXPECT_EQ(w->textPanelWidget()->height(), StepEditorWindow::kCollapsedPanelHeight);
    EXPECT_FALSE(handle->isVisible());
    w->setTextPanelOpen(true);
    EXPECT_EQ(w->textPanelWidget()->height(), 600);
}

TEST_F(StepEditorWindowTest, ToolTilesFollowTheLayoutAndATextStepOpensThePanel)
{
    QList<ToolbarToolEntry> entries = toolbar_layout::defaultEntries();
    for (ToolbarToolEntry& entry : entries) {
        if (entry.id == ToolType::Mosaic)
            entry.visible = false;
    }
    SettingsConfig config;
    config.toolbarConfig = toolbar_layout::serialize(entries);
    m_window = std::make_unique<StepEditorWindow>(config);
    StepEditorWindow* w = m_window.get();
    const QList<ui::ToolTile*>& tiles = w->tools();
    ASSERT_FALSE(tiles.isEmpty());
    QList<int> hidden;
    for (const ToolbarToolEntry& entry : entries) {
        if (!entry.visible)
            hidden.append(int(entry.id));
    }
    // Hidden tools after all visible ones, mosaic among them.
    const int visibleCount = int(tiles.size()) - int(hidden.size());
    for (int i = 0; i < tiles.size(); ++i) {
        const int tool = tiles.at(i)->property("kivrelTool").toInt();
        EXPECT_NE(tool, int(ToolType::Ocr));
        EXPECT_NE(tool, int(ToolType::Record));
        EXPECT_NE(tool, int(ToolType::LongScreenshot));
        EXPECT_EQ(hidden.contains(tool), i >= visibleCount) << i;
    }
    EXPECT_TRUE(hidden.contains(int(ToolType::Mosaic)));
    auto* grid = static_cast<QGridLayout*>(tiles.first()->parentWidget()->layout());
    EXPECT_EQ(grid->rowCount(), (tiles.size() + 3) / 4);
    // A layout text that is no array gives the default tools.
    StepEditorWindow standard { SettingsConfig() };
    for (const char* text : { "{\"id\":\"rect\"}", "not json" }) {
        SettingsConfig odd;
        odd.toolbarConfig = QString::fromLatin1(text);
        StepEditorWindow other(odd);
        ASSERT_EQ(other.tools().size(), standard.tools().size()) << text;
        for (int i = 0; i < other.tools().size(); ++i)
            EXPECT_EQ(
                other.tools().at(i)->property("kivrelTool"), standard.tools().at(i)->property("kivrelTool"));
    }

    // Choosing a tool on an image step folds the text panel; a text step opens it.
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->canvas()->setTool(ToolType::Circle);
    EXPECT_FALSE(w->isTextPanelOpen());
    for (ui::ToolTile* tile : tiles)
        EXPECT_EQ(tile->isChecked(), tile->property("kivrelTool").toInt() == int(ToolType::Rect))
            << tile->property("kivrelTool").toInt();
    ASSERT_TRUE(selectAndSettle(w, 2));
    EXPECT_TRUE(w->isTextPanelOpen());
    EXPECT_EQ(w->centerPages()->currentIndex(), int(StepEditorWindow::NotePage));
    // Another step starts without a tool: no tile stays checked.
    ASSERT_TRUE(selectAndSettle(w, 1));
    EXPECT_EQ(w->canvas()->annotations.tool, ToolType::None);
    for (ui::ToolTile* tile : tiles)
        EXPECT_FALSE(tile->isChecked()) << tile->property("kivrelTool").toInt();
}

TEST_F(StepEditorWindowTest, ZoomControlsAndStatusPillSitAtTheFootOfThePage)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    pumpEvents(50);
    QWidget* hud = w->zoomControls();
    EXPECT_EQ(hud->geometry().bottom(), w->canvas()->height() - 16 - 1);
    EXPECT_EQ(hud->x(), (w->canvas()->width() - hud->width()) / 2);
    w->setStatusText(QStringLiteral("已复制"));
    QLabel* pill = w->statusLabel();
    ASSERT_TRUE(pill->isVisible());
    // Its vertical centre is the controls'.
    const QPoint pillCentre = pill->mapTo(w, pill->rect().center());
    const QPoint hudCentre = hud->mapTo(w, hud->rect().center());
    EXPECT_LE(std::abs(pillCentre.y() - hudCentre.y()), 1);
    EXPECT_EQ(pill->mapTo(w, QPoint()).x(), w->canvas()->mapTo(w, QPoint()).x() + 16);
    // Over a text step's card too.
    ASSERT_TRUE(selectAndSettle(w, 2));
    w->setStatusText(QStringLiteral("第一步不能是子步骤"));
    EXPECT_TRUE(pill->isVisible());
    w->setStatusText(QString());
    EXPECT_FALSE(pill->isVisible());
}

TEST_F(StepEditorWindowTest, PlaceholdersFollowTheKindOfStep)
{
    QList<Step> list { imageStep(QStringLiteral("step-001.png"), QStringLiteral("a")),
        noteStep(QString(), steps::Callout::Tip), noteStep(QString()) };
    const QString dir = makeGuide(QStringLiteral("kinds"), list);
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString stepTitle = w->stepTitleField()->placeholderText();
    const QString stepDesc = w->descriptionField()->placeholderText();
    ASSERT_TRUE(selectAndSettle(w, 1));
    EXPECT_NE(w->stepTitleField()->placeholderText(), stepTitle);
    EXPECT_NE(w->descriptionField()->placeholderText(), stepDesc);
    ASSERT_TRUE(selectAndSettle(w, 2));
    EXPECT_EQ(w->stepTitleField()->placeholderText(), stepTitle);
    EXPECT_EQ(w->descriptionField()->placeholderText(), stepDesc);
}

TEST_F(StepEditorWindowTest, ContextMenuOffersTheBlockTypeOnlyForStepsWithoutAPicture)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepListView* view = w->stepList();
    XTestInput input;
    const auto menuFor = [&](int row) {
        if (ui::MenuPanel* open = view->contextMenuPanel())
            open->dismiss();
        pumpEvents(50);
        input.click(view->viewport()->mapToGlobal(view->visualItemRect(view->item(row)).center()), 3);
        EXPECT_TRUE(
            waitUntil([view] { return view->contextMenuPanel() && view->contextMenuPanel()->isVisible(); }));
        return view->contextMenuPanel() ? view->contextMenuPanel()->items() : QList<ui::MenuPanel::Item> {};
    };
    const QList<ui::MenuPanel::Item> image = menuFor(0);
    EXPECT_EQ(image.size(), 8);
    for (const ui::MenuPanel::Item& item : image)
        EXPECT_FALSE(item.checked);
    EXPECT_TRUE(image.last().danger);
    const QList<ui::MenuPanel::Item> text = menuFor(2);
    ASSERT_EQ(text.size(), 12);
    int checked = 0;
    for (const ui::MenuPanel::Item& item : text)
        checked += item.checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(text.at(7).checked); // plain text step

    // Its first entry hides the step under the cursor.
    QSignalSpy toggled(view, &StepListView::hideToggled);
    view->contextMenuPanel()->items().first().action();
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toString(), w->document().steps.at(2).id);
    view->contextMenuPanel()->dismiss();
}

TEST_F(StepEditorWindowTest, ZoomLabelRoundsToWholePercent)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    for (const auto& [percent, text] : { std::pair { 149.6, "150%" }, std::pair { 100.0, "100%" } }) {
        Q_EMIT w->canvas()->zoomChanged(percent);
        EXPECT_EQ(w->zoomText()->text(), QString::fromLatin1(text));
    }
}

TEST_F(StepEditorWindowTest, TextStepCardWidthShrinkBadgeAndHiddenPill)
{
    using Preview = ui::StepNotePreview;
    Preview preview(ui::Theme::light());
    preview.resize(900, 600);
    const auto card = [&preview](const Preview::Content& content) {
        preview.setContent(content);
        return preview.cardLayout();
    };
    Preview::Content empty;
    EXPECT_EQ(card(empty).width, 320);
    Preview::Content wide;
    wide.title = QString(200, u'W');
    EXPECT_EQ(card(wide).width, 620);
    Preview::Content medium;
    medium.title = QStringLiteral("Open the settings window of the application");
    const double mediumWidth = card(medium).width;
    EXPECT_GT(mediumWidth, 320);
    EXPECT_LT(mediumWidth, 620);
    // Long text shrinks the type to 55 % at most; the card never leaves the widget.
    Preview::Content longText;
    longText.title = QStringLiteral("标题");
    longText.description = QStringList(60, QStringLiteral("很长的一段说明文字，一行又一行。")).join(u'\n');
    const Preview::Layout shrunk = card(longText);
    EXPECT_NEAR(shrunk.scale, 0.55, 1e-9);
    EXPECT_LE(shrunk.height, 600 - 64);
    Preview::Content oneLine;
    oneLine.title = QStringLiteral("短");
    EXPECT_EQ(card(oneLine).scale, 1);
    // Too small: the backdrop only.
    preview.resize(199, 123);
    EXPECT_EQ(card(oneLine).width, 0);

    // A top-level number is a filled accent circle, a sub-step's a ring
    // further in; a hidden step has its pill above the card.
    preview.resize(900, 600);
    const ui::Theme theme = ui::Theme::light();
    const auto badgeSample = [&](steps::StepLabel label, bool hidden) {
        Preview::Content content;
        content.label = label;
        content.title = QStringLiteral("保存");
        content.hidden = hidden;
        const Preview::Layout layout = card(content);
        const QImage shot = preview.grab().toImage();
        const double left = (900 - layout.width) / 2 + 26 + (label.minor > 0 ? 26 : 0);
        const double top = (600 - layout.height) / 2 + 26;
        const QColor inside = shot.pixelColor(int(left + 5), int(top + 12));
        const QColor pill = shot.pixelColor(int((900 + layout.width) / 2 - 6), int(top - 26 - 20));
        return std::pair { inside, pill };
    };
    const auto [filled, noPill] = badgeSample({ 3, 0 }, false);
    EXPECT_EQ(filled.rgb(), theme.accent.rgb());
    EXPECT_NE(noPill.rgb(), theme.controlFill.rgb());
    const auto [ring, pill] = badgeSample({ 3, 2 }, true);
    EXPECT_EQ(ring.rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(pill.rgb(), theme.controlFill.rgb());
}

TEST_F(StepEditorWindowTest, ATextStepShowsItsCardAndTypingFillsIt)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    ASSERT_TRUE(selectAndSettle(w, 2));
    ASSERT_EQ(w->centerPages()->currentIndex(), int(StepEditorWindow::NotePage));
    EXPECT_EQ(w->noteCard()->content().title, QStringLiteral("记得检查结果"));
    EXPECT_EQ(w->noteCard()->content().label.major, 3);
    w->descriptionField()->setPlainText(QStringLiteral("看一眼"));
    EXPECT_EQ(w->noteCard()->content().description, QStringLiteral("看一眼"));
    ASSERT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(dir).steps.at(2).desc, QStringLiteral("看一眼"));
}

// A guide of twelve steps with hidden steps, sub-steps and callouts, in both
// themes at 1x and (in a child process) 2x: the whole window, the list
// folded away, a text step's card and a tip's card.
TEST_F(StepEditorWindowTest, Screenshots)
{
    const QString scale = runAlsoAt2x();
    QList<Step> list;
    const QStringList titles { QStringLiteral("打开「设置」窗口"),
        QStringLiteral("Click the Network tab in the sidebar"), QStringLiteral("选择 Wi-Fi"),
        QStringLiteral("输入密码"), QStringLiteral("点击「连接」按钮，等待几秒钟直到状态变成已连接"),
        QStringLiteral("检查图标"),
        QStringLiteral("Open the advanced options and turn on the proxy settings"),
        QStringLiteral("填写地址"), QStringLiteral("保存") };
    for (int i = 0; i < titles.size(); ++i)
        list.append(
            imageStep(QStringLiteral("step-%1.png").arg(i + 1, 3, 10, QLatin1Char('0')), titles.at(i)));
    list[2].sub = true;
    list[3].sub = true;
    list[5].hidden = true;
    list[1].desc = QStringLiteral("The tab is the second one from the top.");
    Step tip = noteStep(QStringLiteral("密码区分大小写"), steps::Callout::Tip);
    tip.desc = QStringLiteral("输入前先确认大写锁定没有打开。");
    list.insert(4, tip);
    list.insert(8, noteStep(QString(), steps::Callout::Warning));
    Step text = noteStep(QStringLiteral("完成后重启浏览器"));
    text.desc = QStringLiteral("新的代理设置在浏览器重新启动之后才会生效。");
    list.append(text);
    ASSERT_EQ(list.size(), 12);
    const QString dir = makeGuide(QStringLiteral("shots"), list, QStringLiteral("连接公司 Wi-Fi"));
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/step-editor");
    QDir().mkpath(shots);
    for (const char* mode : { "light", "dark" }) {
        SettingsConfig config;
        config.theme = QString::fromLatin1(mode);
        m_window = std::make_unique<StepEditorWindow>(config);
        StepEditorWindow* w = shown();
        w->resize(1320, 800);
        ASSERT_TRUE(openAndSettle(w, dir));
        ASSERT_TRUE(waitUntil([w] {
            for (const Step& step : w->document().steps) {
                if (!step.image.isEmpty() && !w->stepList()->hasThumb(step.id))
                    return false;
            }
            return true;
        }));
        ASSERT_TRUE(selectAndSettle(w, 1));
        pumpEvents(100);
        const auto save = [&](const QString& name) {
            const QImage shot = w->grab().toImage();
            EXPECT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(
                QStringLiteral("%1/%2-%3-%4.png").arg(shots, name, QString::fromLatin1(mode), scale)));
        };
        save(QStringLiteral("window"));
        ASSERT_TRUE(selectAndSettle(w, 4));
        pumpEvents(50);
        save(QStringLiteral("tip-card"));
        ASSERT_TRUE(selectAndSettle(w, 11));
        pumpEvents(50);
        save(QStringLiteral("text-card"));
        w->setNavVisible(false);
        ASSERT_TRUE(selectAndSettle(w, 0));
        pumpEvents(100);
        save(QStringLiteral("list-folded"));
        w->setNavVisible(true);
        pumpEvents(50);
        w->startCropForCurrent();
        ASSERT_TRUE(waitUntil([w] { return w->canvas()->mode == ui::EditCanvas::Crop; }));
        pumpEvents(100);
        save(QStringLiteral("crop-mode"));
        w->canvas()->cancelCrop();
        ASSERT_TRUE(selectAndSettle(w, 11));
        w->descriptionField()->setHtml(QStringLiteral(
            "<p><b>重启</b>之后<i>再</i>检查 <s>旧的</s> <span style=\"color:#d93025\">代理</span> "
            "<span style=\"background-color:#ffe9a8\">设置</span>。</p><ul><li>浏览器</li><li>终端</li></ul>"
            "<ol><li>打开 <a href=\"https://example.com/proxy\">说明</a></li></ol>"));
        w->toggleBold();
        pumpEvents(100);
        save(QStringLiteral("formatted-description"));
        w->addMenuPanel()->toggleAt(w->addAction(), 1);
        ASSERT_TRUE(waitUntil([w] { return w->addMenuPanel()->isVisible(); }));
        pumpEvents(100);
        save(QStringLiteral("add-menu"));
        w->addMenuPanel()->dismiss();
        pumpEvents(50);
        StepListView* view = w->stepList();
        const QPoint rowCentre = view->visualItemRect(view->item(4)).center();
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Mouse, rowCentre, view->viewport()->mapToGlobal(rowCentre));
        QApplication::sendEvent(view->viewport(), &menuEvent);
        ASSERT_TRUE(
            waitUntil([view] { return view->contextMenuPanel() && view->contextMenuPanel()->isVisible(); }));
        pumpEvents(100);
        save(QStringLiteral("context-menu"));
        view->contextMenuPanel()->dismiss();
        m_window.reset();
    }
}

TEST(StepImageCacheTest, KeepsTheRecentlyUsedWithinTheByteCap)
{
    const QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied); // 40,000 bytes
    ui::StepImageCache cache(100000);
    cache.insert(QStringLiteral("a"), picture);
    cache.insert(QStringLiteral("b"), picture);
    EXPECT_FALSE(cache.take(QStringLiteral("a")).isNull()); // a used after b
    cache.insert(QStringLiteral("c"), picture);
    EXPECT_TRUE(cache.contains(QStringLiteral("a")));
    EXPECT_FALSE(cache.contains(QStringLiteral("b")));
    EXPECT_TRUE(cache.contains(QStringLiteral("c")));
    EXPECT_LE(cache.bytes(), 100000);
    // A missing file is remembered without cost; one picture over the cap stays.
    cache.insert(QStringLiteral("gone"), QImage());
    EXPECT_TRUE(cache.contains(QStringLiteral("gone")));
    EXPECT_TRUE(cache.take(QStringLiteral("gone")).isNull());
    cache.insert(QStringLiteral("huge"), QImage(400, 400, QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(cache.contains(QStringLiteral("huge")));
    EXPECT_FALSE(cache.contains(QStringLiteral("a")));
    EXPECT_TRUE(cache.contains(QStringLiteral("gone")));
}

TEST_F(StepEditorWindowTest, ThumbnailsScheduledThreeTimesRenderOnceAndClosedGuidesAreDropped)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString id = w->document().steps.at(1).id;
    ASSERT_TRUE(waitUntil([&] {
        return w->stepList()->hasThumb(id) && w->thumbnailer()->pending() == 0 && w->queuedThumbs() == 0;
    }));
    QSignalSpy rendered(w->thumbnailer(), &ui::StepThumbnailer::rendered);
    for (int i = 0; i < 3; ++i)
        w->scheduleThumb(id, 0);
    ASSERT_TRUE(waitUntil(
        [&] { return rendered.count() >= 1 && w->thumbnailer()->pending() == 0 && w->queuedThumbs() == 0; }));
    pumpEvents(100);
    EXPECT_EQ(rendered.count(), 1);

    // Renders asked for a guide that is gone do not reach the next one's list.
    const QString other = makeGuide(
        QStringLiteral("other"), { imageStep(QStringLiteral("step-001.png"), QStringLiteral("x")) });
    w->scheduleThumb(id, 0);
    ASSERT_TRUE(openAndSettle(w, other));
    ASSERT_TRUE(waitUntil([&] { return w->thumbnailer()->pending() == 0 && w->queuedThumbs() == 0; }));
    EXPECT_EQ(w->stepList()->rowOf(id), -1);
}

// The thumbnail's own shrink (box average, then a small smooth scale)
// against Qt's smooth scale of the whole picture, over shapes whose sides
// are no multiple of the box and formats the reader or the renderer hand
// over: same size within a pixel and nearly the same pixels.
TEST(StepThumbnailerTest, ScaledThumbMatchesASmoothScaleOfTheWholePicture)
{
    struct Case {
        QSize size;
        QImage::Format format;
    };
    const Case cases[] = {
        { { 3840, 2160 }, QImage::Format_RGB32 }, { { 3840, 2160 }, QImage::Format_ARGB32_Premultiplied },
        { { 2560, 1440 }, QImage::Format_RGB32 }, { { 1366, 768 }, QImage::Format_RGB32 },
        { { 1001, 333 }, QImage::Format_ARGB32 }, { { 1920, 8000 }, QImage::Format_RGB32 },
        { { 700, 500 }, QImage::Format_RGB888 }, { { 300, 200 }, QImage::Format_Grayscale8 },
        { { 120, 80 }, QImage::Format_RGB32 }, // narrower than a thumbnail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 format %3")
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(c.format)
                         .toStdString());
        QImage source
            = picture(c.size.width(), c.size.height(), QColor(40, 160, 90)).convertToFormat(c.format);
        if (source.hasAlphaChannel()) {
            // A half-transparent band: averaged premultiplied, not as straight colour.
            QPainter painter(&source);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(0, 0, c.size.width() / 3, c.size.height(), QColor(250, 20, 20, 90));
        }
        const QImage thumb = ui::StepThumbnailer::scaledThumb(source);
        const QImage expected
            = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                  .scaledToWidth(ui::StepThumbnailer::kThumbWidth, Qt::SmoothTransformation);
        ASSERT_EQ(thumb.width(), ui::StepThumbnailer::kThumbWidth);
        ASSERT_NEAR(thumb.height(), expected.height(), 1);
        double difference = 0;
        int count = 0;
        const int rows = std::min(thumb.height(), expected.height());
        for (int y = 2; y < rows - 2; ++y) {
            for (int x = 2; x < thumb.width() - 2; ++x) {
                const QColor a = thumb.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                    + std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
                ++count;
            }
        }
        EXPECT_LT(difference / (4.0 * count), 6.0);
    }
    EXPECT_TRUE(ui::StepThumbnailer::scaledThumb(QImage()).isNull());
}

// Thumbnails are composed without painting the whole picture (copied, the
// shapes painted over): the same pixels as the exported step, a mosaic over a
// rectangle pixelating the picture under it and not the rectangle, and the
// caller's picture left as it was.
TEST(StepThumbnailerTest, RenderedCopyPaintsWhatTheExportedStepPaints)
{
    AnnotationManager manager;
    const auto drag = [&manager](ToolType tool, double x, double y, double w, double h) {
        manager.setTool(tool);
        manager.handleTouchStart(x, y, 4);
        manager.handleTouchMove(x, y, x + w, y + h, false);
        manager.handleTouchEnd();
    };
    drag(ToolType::Rect, 40, 30, 300, 160);
    drag(ToolType::Circle, 500, 200, 120, 90);
    drag(ToolType::Arrow, 100, 400, 400, -200);
    drag(ToolType::Mosaic, 200, 100, 250, 200);
    const QString shapes = manager.serializeAnnotations();
    const QString sequence = manager.serializeSeqCounter();
    QImage translucent = picture(640, 480, QColor(30, 90, 200, 120));
    struct Case {
        const char* name;
        QImage image;
        QString annotations;
    };
    const Case cases[] = {
        { "opaque with shapes", picture(800, 600, QColor(40, 160, 90)).convertToFormat(QImage::Format_RGB32),
            shapes },
        { "premultiplied with shapes",
            picture(800, 600, QColor(200, 60, 20)).convertToFormat(QImage::Format_ARGB32_Premultiplied),
            shapes },
        { "translucent with shapes", translucent, shapes },
        { "no shapes", picture(320, 200, QColor(10, 10, 10)).convertToFormat(QImage::Format_RGB32),
            QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = c.image.copy();
        const QImage expected = steps::StepDocExporter::renderStep(c.image, c.annotations, sequence);
        const QImage copied = steps::StepDocExporter::renderStepCopied(c.image, c.annotations, sequence);
        ASSERT_FALSE(expected.isNull());
        ASSERT_EQ(copied.size(), expected.size());
        EXPECT_EQ(copied.format(), QImage::Format_ARGB32_Premultiplied);
        int differing = 0;
        int worst = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = copied.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int d = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
                differing += d > 0 ? 1 : 0;
                worst = std::max(worst, d);
            }
        }
        // Converting a straight picture rounds as blending it does, within one step.
        EXPECT_LE(worst, 1);
        if (c.image.format() != QImage::Format_ARGB32) {
            EXPECT_EQ(differing, 0);
        }
        EXPECT_EQ(c.image, before);
        EXPECT_EQ(ui::StepThumbnailer::renderThumb(c.image, c.annotations, sequence),
            ui::StepThumbnailer::scaledThumb(expected));
    }
    EXPECT_TRUE(steps::StepDocExporter::renderStepCopied(QImage(), shapes, sequence).isNull());
}

// The canvas's picture format: an opaque RGB32 picture is relabelled in
// place, anything else converted, colours kept.
TEST(StepThumbnailerTest, PaintReadyKeepsThePixels)
{
    QImage opaque(64, 32, QImage::Format_RGB32);
    opaque.fill(QColor(10, 200, 30));
    const uchar* bits = opaque.constBits();
    const QImage relabelled = ui::StepThumbnailer::paintReady(std::move(opaque));
    EXPECT_EQ(relabelled.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(relabelled.constBits(), bits);
    EXPECT_EQ(relabelled.pixel(5, 5), qRgba(10, 200, 30, 255));

    QImage translucent(8, 8, QImage::Format_ARGB32);
    translucent.fill(QColor(200, 100, 50, 128));
    const QImage converted = ui::StepThumbnailer::paintReady(translucent);
    EXPECT_EQ(converted.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(converted.pixelColor(3, 3).alpha(), 128);
    EXPECT_NEAR(converted.pixelColor(3, 3).red(), 200, 2);

    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    EXPECT_EQ(ui::StepThumbnailer::paintReady(grey).pixel(1, 1), qRgb(90, 90, 90));
}

// `count` image steps, "step-001.png" on.
QList<Step> imageSteps(int count)
{
    QList<Step> stepList;
    for (int i = 1; i <= count; ++i)
        stepList.append(
            imageStep(QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("s")));
    return stepList;
}

// The picture the canvas waits for is decoded alone: no thumbnail is handed
// to the workers before it is in, and then every row gets its thumbnail.
TEST_F(StepEditorWindowTest, ThumbnailsWaitForTheCanvasPicture)
{
    const QString dir = makeGuide(QStringLiteral("twelve"), imageSteps(12));
    StepEditorWindow* w = window();
    ASSERT_TRUE(w->openDocument(dir, nullptr));
    // The decoded picture reaches the window through its event loop, which
    // has not run yet.
    ASSERT_TRUE(w->isImagePending());
    w->processThumbQueue();
    EXPECT_EQ(w->thumbnailer()->pending(), 0);
    EXPECT_EQ(w->queuedThumbs(), 12);
    ASSERT_TRUE(waitUntil([&] {
        for (const Step& step : w->document().steps) {
            if (!w->stepList()->hasThumb(step.id))
                return false;
        }
        return true;
    }));
    EXPECT_FALSE(w->isImagePending());
}

// Rows in sight get their thumbnails first: with the list scrolled to its
// end, the jobs handed out are those of the rows shown.
TEST_F(StepEditorWindowTest, ThumbnailsOfTheRowsInSightGoFirst)
{
    const QString dir = makeGuide(QStringLiteral("forty"), imageSteps(40));
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    ASSERT_TRUE(waitUntil([&] { return w->thumbnailer()->pending() == 0 && w->queuedThumbs() == 0; }));
    StepListView* list = w->stepList();
    list->scrollToBottom();
    pumpEvents(20);
    const QList<QString> visible = list->visibleIds();
    ASSERT_FALSE(visible.isEmpty());
    ASSERT_FALSE(visible.contains(w->document().steps.first().id));
    for (const Step& step : w->document().steps)
        w->scheduleThumb(step.id, 0); // the timer has not run before the call below
    w->processThumbQueue();
    const QList<QString> queued = w->queuedThumbIds();
    QList<QString> handed;
    for (const Step& step : w->document().steps) {
        if (!queued.contains(step.id))
            handed.append(step.id);
    }
    // Every worker gets a job; the rows in sight take the first ones, so with
    // more workers than rows in sight (a machine with many processors) all
    // of those rows are among the jobs, else the jobs are all rows in sight.
    const int workers = w->thumbnailer()->maxThreads();
    ASSERT_EQ(handed.size(), std::min(workers, int(w->document().steps.size())));
    if (workers >= visible.size()) {
        for (const QString& id : visible)
            EXPECT_TRUE(handed.contains(id)) << qPrintable(id);
    } else {
        for (const QString& id : handed)
            EXPECT_TRUE(visible.contains(id)) << qPrintable(id);
    }
    ASSERT_TRUE(waitUntil([&] { return w->thumbnailer()->pending() == 0 && w->queuedThumbs() == 0; }));
}

// A colour and width chosen for the arrow are the arrow's: the next step
// editor starts the arrow with them, and another tool keeps its own.
TEST_F(StepEditorWindowTest, ArrowKeepsItsColourAndWidthIntoTheNextEditor)
{
    const QString dir = threeStepGuide();
    const auto tileOf = [](StepEditorWindow* w, ToolType tool) -> ui::ToolTile* {
        for (ui::ToolTile* tile : w->tools()) {
            if (tile->property("kivrelTool").toInt() == int(ui::ToolbarWidget::representativeOf(tool)))
                return tile;
        }
        return nullptr;
    };
    XTestInput input;
    ASSERT_TRUE(input.isValid());
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    ui::ToolTile* arrowTile = tileOf(w, ToolType::Arrow);
    ASSERT_NE(arrowTile, nullptr);
    input.click(centreOf(arrowTile));
    ASSERT_TRUE(waitUntil([&] { return w->canvas()->annotations.tool == ToolType::Arrow; }));
    const AnnotationManager& annotations = w->canvas()->annotations;
    const QString defaultColour = annotations.color.toUpper();
    const double defaultWidth = annotations.baseThickness;
    auto* bar = w->findChild<ui::AttributeBar*>();
    ASSERT_NE(bar, nullptr);
    QList<ui::ColorChip*> chips = bar->findChildren<ui::ColorChip*>();
    auto other = std::find_if(chips.begin(), chips.end(),
        [&](ui::ColorChip* chip) { return chip->color().toUpper() != defaultColour && chip->isVisible(); });
    ASSERT_NE(other, chips.end());
    const QString picked = (*other)->color().toUpper();
    input.click(centreOf(*other));
    ASSERT_TRUE(waitUntil([&] { return annotations.color.toUpper() == picked; }));
    // The width slider is dragged past its right end (the bar builds its
    // controls again once a change is made: each is looked up anew).
    const auto thicknessSlider
        = [](QWidget* parent) { return parent->findChild<QSlider*>(QStringLiteral("thickness")); };
    const QPointer<QSlider> slider = thicknessSlider(bar);
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisible());
    const int widest = slider->maximum();
    input.drag(centreOf(slider), slider->mapToGlobal(QPoint(slider->width() + 30, slider->height() / 2)));
    ASSERT_TRUE(waitUntil(
        [&] { return annotations.baseThickness == widest && (!slider || !slider->isSliderDown()); }));
    const double chosenWidth = annotations.baseThickness;
    ASSERT_NE(chosenWidth, defaultWidth);
    // The editor closes with the arrow still chosen.
    ASSERT_TRUE(w->flushSave());
    m_window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    struct Case {
        ToolType tool;
        QString colour;
        double width;
    };
    for (const Case& c : { Case { ToolType::Arrow, picked, chosenWidth },
             Case { ToolType::Pen, defaultColour, 3 }, Case { ToolType::Arrow, picked, chosenWidth } }) {
        SCOPED_TRACE(enumToString(c.tool).toStdString());
        ui::ToolTile* tile = tileOf(w, c.tool);
        ASSERT_NE(tile, nullptr);
        input.click(centreOf(tile));
        ASSERT_TRUE(waitUntil([&] { return w->canvas()->annotations.tool == c.tool; }));
        EXPECT_EQ(w->canvas()->annotations.color.toUpper(), c.colour);
        EXPECT_EQ(w->canvas()->annotations.baseThickness, c.width);
        QSlider* shown = thicknessSlider(w);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->value(), int(c.width));
    }
}

} // namespace
} // namespace kivrel::test
