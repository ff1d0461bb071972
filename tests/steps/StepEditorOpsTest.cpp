// The step editor's structural undo and its operations on the guide:
// undo snapshots and their merging, delete, move, insert, duplicate, kinds,
// image steps from the clipboard and from files, crops with their click
// points, the click marker, mosaic boxes copied to every step, failed
// picture writes and the pictures removed after the last save.

#include "StepEditorFixture.h"

#include "annotate/AnnotationManager.h"
#include "edit/EditCanvas.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepSnapshotWriter.h"
#include "steps/editor/StepUndoStack.h"
#include "support/FileSizeLimit.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/MenuPanel.h"

#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>

namespace kivrel::test {
namespace {

using ui::StepListView;
using ui::StepUndoStack;

class StepEditorOpsTest : public StepEditorWindowTest { };

// What the operations change, one line per step.
std::string outline(const StepDocument& doc)
{
    QStringList lines { doc.title };
    for (const Step& step : doc.steps)
        lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8,%9|%10")
                         .arg(step.id, step.title, step.image)
                         .arg(int(step.callout))
                         .arg(step.sub)
                         .arg(step.hidden)
                         .arg(step.desc)
                         .arg(step.click.x())
                         .arg(step.click.y())
                         .arg(step.ann.isEmpty() ? QStringLiteral("[]") : step.ann));
    return lines.join(u'\n').toStdString();
}

QStringList titlesOf(const StepDocument& doc)
{
    QStringList titles;
    for (const Step& step : doc.steps)
        titles.append(step.title);
    return titles;
}

int shapesOfType(const QString& ann, const QString& type)
{
    int count = 0;
    for (const QJsonValue& shape : QJsonDocument::fromJson(ann.toUtf8()).array())
        count += shape.toObject().value(QStringLiteral("type")).toString() == type ? 1 : 0;
    return count;
}

QByteArray snapshot(char c)
{
    return QByteArray(1, c);
}

TEST(StepUndoStackTest, KeepsThirtyStepsAndMergesOneLabelWithinTheMergeTime)
{
    qint64 now = 1000;
    StepUndoStack stack;
    stack.setClock([&now] { return now; });
    for (int i = 0; i < 31; ++i) {
        EXPECT_TRUE(stack.push(QString(), [i] { return QByteArray::number(i); }));
        now += 1;
    }
    EXPECT_EQ(stack.undoCount(), 30);
    // The oldest went: the last one to take back is change 1.
    QByteArray last;
    while (stack.canUndo())
        last = stack.undo(QByteArray("now"));
    EXPECT_EQ(last, QByteArray("1"));
    EXPECT_EQ(stack.redoCount(), 30);

    struct Case {
        const char* what;
        QString first;
        QString second;
        qint64 gapMs;
        int steps;
    };
    const Case cases[] = {
        { "same label under the merge time", QStringLiteral("text:a"), QStringLiteral("text:a"), 899, 1 },
        { "same label at the merge time", QStringLiteral("text:a"), QStringLiteral("text:a"), 900, 2 },
        { "other label", QStringLiteral("text:a"), QStringLiteral("text:b"), 10, 2 },
        { "empty labels", QString(), QString(), 0, 2 },
    };
    for (const Case& c : cases) {
        stack.clear();
        stack.push(c.first, [] { return snapshot('a'); });
        now += c.gapMs;
        stack.push(c.second, [] { return snapshot('b'); });
        EXPECT_EQ(stack.undoCount(), c.steps) << c.what;
    }

    // A steady stream merges however long it lasts; a merged change still
    // empties the redo stack; after an undo nothing merges into the step.
    stack.clear();
    for (int i = 0; i < 20; ++i) {
        stack.push(QStringLiteral("text:a"), [] { return snapshot('x'); });
        now += 800;
    }
    EXPECT_EQ(stack.undoCount(), 1);
    stack.push(QString(), [] { return snapshot('y'); });
    stack.push(QStringLiteral("text:a"), [] { return snapshot('z'); });
    EXPECT_EQ(stack.undo(snapshot('n')), snapshot('z'));
    EXPECT_TRUE(stack.canRedo());
    EXPECT_TRUE(stack.push(QStringLiteral("text:a"), [] { return snapshot('w'); }));
    EXPECT_FALSE(stack.canRedo());
    EXPECT_FALSE(stack.push(QStringLiteral("text:a"), [] { return snapshot('v'); }));
    stack.undo(snapshot('n'));
    EXPECT_TRUE(stack.canRedo());
    now += 1;
    stack.redo(snapshot('n'));
    stack.undo(snapshot('n'));
    EXPECT_FALSE(stack.push(QString(), [] { return snapshot('u'); }) && stack.canRedo());
    EXPECT_TRUE(stack.undo(QByteArray()).size() > 0);
    stack.clear();
    EXPECT_TRUE(stack.undo(snapshot('n')).isEmpty());
    EXPECT_TRUE(stack.redo(snapshot('n')).isEmpty());
}

TEST(StepSnapshotWriterTest, WritesTheSameBytesAsAWholeDocumentThroughEveryChange)
{
    StepDocument doc;
    doc.title = QStringLiteral(R"(标题 "steps":[] 与 \ 反斜杠)");
    doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    for (int i = 0; i < 5; ++i) {
        Step step
            = imageStep(QStringLiteral("step-%1.png").arg(i), QStringLiteral("第 %1 步 \"引号\"").arg(i));
        step.annHistory = { QStringLiteral("[]"), QStringLiteral(R"([{"type":"rect","x":%1}])").arg(i) };
        step.annIndex = 1;
        step.ann = step.annHistory.last();
        doc.steps.append(step);
    }
    ui::StepSnapshotWriter writer;
    const auto whole = [&doc] { return QJsonDocument(doc.toJson()).toJson(QJsonDocument::Compact); };
    const std::function<void()> changes[] = {
        [] {},
        [&] { doc.steps[1].title = QStringLiteral("改过"); },
        [&] { doc.steps.move(0, 4); },
        [&] { doc.steps.removeAt(2); },
        [&] { doc.steps.insert(1, noteStep(QStringLiteral("新"), steps::Callout::Warning)); },
        [&] { doc.steps[3].annHistory.append(QStringLiteral("[1]")); },
        [&] { doc.cover.subtitle = QStringLiteral("副标题"); },
        [&] { doc.steps.clear(); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_EQ(writer.write(doc), whole());
    }
}

TEST_F(StepEditorOpsTest, TypingInOneStepIsOneUndoStepAndTheWindowsButtonsFollow)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    qint64 now = 0;
    w->undoHistory().setClock([&now] { return now; });
    ASSERT_TRUE(openAndSettle(w, dir));
    EXPECT_FALSE(w->structUndoAction()->isEnabled());
    EXPECT_FALSE(w->undoStructure());
    EXPECT_FALSE(w->redoStructure());
    const std::string before = outline(w->document());
    for (const QString& text : { QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc") }) {
        w->stepTitleField()->setText(text);
        Q_EMIT w->stepTitleField()->textEdited(text);
        now += 500;
    }
    EXPECT_EQ(w->document().steps.at(0).title, QStringLiteral("abc"));
    EXPECT_EQ(w->undoHistory().undoCount(), 1);
    EXPECT_TRUE(w->structUndoAction()->isEnabled());
    // Another step's text is another undo step.
    w->setStepText(1, QStringLiteral("B"), QStringLiteral("b"));
    EXPECT_EQ(w->undoHistory().undoCount(), 2);
    ASSERT_TRUE(w->undoStructure());
    ASSERT_TRUE(w->undoStructure());
    EXPECT_EQ(outline(w->document()), before);
    EXPECT_EQ(w->stepTitleField()->text(), QStringLiteral("打开设置"));
    EXPECT_TRUE(w->structRedoAction()->isEnabled());
    ASSERT_TRUE(w->redoStructure());
    EXPECT_EQ(w->document().steps.at(0).title, QStringLiteral("abc"));
    // Undo and redo reach doc.json.
    ASSERT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(dir).steps.at(0).title, QStringLiteral("abc"));
}

TEST_F(StepEditorOpsTest, UndoOfADeleteBringsTheStepAndItsPictureBackAndLeavesTheCover)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString deletedId = w->document().steps.at(1).id;
    ASSERT_TRUE(selectAndSettle(w, 1));
    w->deleteStep(deletedId);
    EXPECT_EQ(w->statusText(), QStringLiteral("已删除一个步骤（Ctrl+Z / 撤销可恢复）"));
    EXPECT_EQ(w->document().steps.size(), 2);
    EXPECT_EQ(w->currentStepIndex(), 1); // the text step moved up
    // The cover is edited on its own; undo leaves it as it is now.
    steps::StepDocument withCover = w->document();
    const_cast<steps::StepDocument&>(w->document()).cover.subtitle = QStringLiteral("封面副标题");
    ASSERT_TRUE(w->undoStructure());
    ASSERT_EQ(w->document().steps.size(), 3);
    EXPECT_EQ(w->document().steps.at(1).id, deletedId);
    EXPECT_EQ(w->document().cover.subtitle, QStringLiteral("封面副标题"));
    // The step shown when undo was pressed is found again by its id.
    EXPECT_EQ(w->currentStepIndex(), 2);
    ASSERT_TRUE(selectAndSettle(w, 1));
    EXPECT_EQ(w->canvas()->document.base.size(), QSize(640, 400));

    // When the shown step is not in the restored guide, the nearest
    // position is shown.
    w->insertNoteAfter(2, steps::Callout::Tip);
    ASSERT_EQ(w->currentStepIndex(), 3);
    ASSERT_TRUE(w->undoStructure());
    EXPECT_EQ(w->currentStepIndex(), 2);
}

TEST_F(StepEditorOpsTest, DeleteMoveInsertAndDuplicateAsATable)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    struct Case {
        const char* what;
        int current;
        std::function<void(StepEditorWindow*)> change;
        QStringList titles; // afterwards
        int currentAfter;
    };
    const auto idAt = [](StepEditorWindow* w, int i) { return w->document().steps.at(i).id; };
    const Case cases[] = {
        { "delete the current last step", 2, [&](StepEditorWindow* w) { w->deleteStep(idAt(w, 2)); },
            { QStringLiteral("打开设置"), QStringLiteral("点击「保存」") }, 1 },
        { "delete before the current", 2, [&](StepEditorWindow* w) { w->deleteStep(idAt(w, 0)); },
            { QStringLiteral("点击「保存」"), QStringLiteral("记得检查结果") }, 1 },
        { "delete the current first", 0, [&](StepEditorWindow* w) { w->deleteStep(idAt(w, 0)); },
            { QStringLiteral("点击「保存」"), QStringLiteral("记得检查结果") }, 0 },
        { "move first to last", 0, [](StepEditorWindow* w) { w->moveStep(0, 2); },
            { QStringLiteral("点击「保存」"), QStringLiteral("记得检查结果"), QStringLiteral("打开设置") },
            2 },
        { "insert at the top", 1, [](StepEditorWindow* w) { w->insertNoteAfter(-1, steps::Callout::Plain); },
            { QStringLiteral("新步骤"), QStringLiteral("打开设置"), QStringLiteral("点击「保存」"),
                QStringLiteral("记得检查结果") },
            0 },
        { "insert after an unknown id", 1,
            [](StepEditorWindow* w) {
                w->insertNoteAfter(w->indexOfId(QStringLiteral("nope")), steps::Callout::Plain);
            },
            { QStringLiteral("新步骤"), QStringLiteral("打开设置"), QStringLiteral("点击「保存」"),
                QStringLiteral("记得检查结果") },
            0 },
        { "append a warning after the last", 0,
            [](StepEditorWindow* w) { w->insertNoteAfter(2, steps::Callout::Warning); },
            { QStringLiteral("打开设置"), QStringLiteral("点击「保存」"), QStringLiteral("记得检查结果"),
                QString() },
            3 },
        { "duplicate the second", 0, [](StepEditorWindow* w) { w->duplicateStep(1); },
            { QStringLiteral("打开设置"), QStringLiteral("点击「保存」"), QStringLiteral("点击「保存」"),
                QStringLiteral("记得检查结果") },
            2 },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(selectAndSettle(w, c.current)) << c.what;
        const std::string before = outline(w->document());
        const int undoBefore = w->undoHistory().undoCount();
        c.change(w);
        EXPECT_EQ(titlesOf(w->document()), c.titles) << c.what;
        EXPECT_EQ(w->currentStepIndex(), c.currentAfter) << c.what;
        EXPECT_EQ(w->stepList()->currentId(), w->document().steps.at(c.currentAfter).id) << c.what;
        EXPECT_EQ(w->undoHistory().undoCount(), undoBefore + 1) << c.what;
        ASSERT_TRUE(w->undoStructure()) << c.what;
        EXPECT_EQ(outline(w->document()), before) << c.what;
    }
    // The duplicate shares the picture file of its original.
    w->duplicateStep(0);
    EXPECT_EQ(w->document().steps.at(1).image, w->document().steps.at(0).image);
    EXPECT_NE(w->document().steps.at(1).id, w->document().steps.at(0).id);
    w->undoStructure();

    // Deleting the only step leaves no current step.
    const QString single = makeGuide(QStringLiteral("single"), { noteStep(QStringLiteral("唯一")) });
    ASSERT_TRUE(openAndSettle(w, single));
    w->deleteStep(w->document().steps.at(0).id);
    EXPECT_TRUE(w->document().steps.isEmpty());
    EXPECT_EQ(w->currentStepIndex(), -1);
    ASSERT_TRUE(w->undoStructure());
    EXPECT_EQ(w->currentStepIndex(), 0);
}

TEST_F(StepEditorOpsTest, ChangesThatChangeNothingRecordNoUndo)
{
    QList<Step> list { imageStep(QStringLiteral("step-001.png"), QStringLiteral("一")),
        noteStep(QStringLiteral("提示"), steps::Callout::Tip),
        imageStep(QStringLiteral("step-002.png"), QStringLiteral("三")) };
    const QString dir = makeGuide(QStringLiteral("noops"), list);
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString first = w->document().steps.at(0).id;
    const QString tip = w->document().steps.at(1).id;
    const QString image = w->document().steps.at(2).id;
    struct Case {
        const char* what;
        std::function<void()> change;
        QString status;
    };
    const Case cases[] = {
        { "move onto itself", [&] { w->moveStep(1, 1); }, {} },
        { "move from outside", [&] { w->moveStep(-1, 1); }, {} },
        { "move past the end", [&] { w->moveStep(0, 3); }, {} },
        { "first step as a sub-step", [&] { w->setStepSub(first, true); },
            QStringLiteral("第一步不能是子步骤") },
        { "callout block as a sub-step", [&] { w->setStepSub(tip, true); }, {} },
        { "sub flag it has", [&] { w->setStepSub(image, false); }, {} },
        { "retype an image step", [&] { w->setStepCallout(image, steps::Callout::Warning); }, {} },
        { "retype to its kind", [&] { w->setStepCallout(tip, steps::Callout::Tip); }, {} },
        { "hide with the flag it has", [&] { w->setStepHidden(image, false); }, {} },
        { "delete an unknown id", [&] { w->deleteStep(QStringLiteral("x")); }, {} },
        { "duplicate outside", [&] { w->duplicateStep(7); }, {} },
        { "text of a step outside", [&] { w->setStepText(-1, QStringLiteral("t"), QString()); }, {} },
        { "marker without a click point", [&] { w->resetClickMarker(); }, {} },
        { "crop mode",
            [&] {
                w->startCropForCurrent();
                w->canvas()->cancelCrop();
            },
            {} },
        { "a new file name", [&] { w->newImageFileName(); }, {} },
        { "a crop outside the picture",
            [&] {
                w->startCropForCurrent();
                w->canvas()->cropRect = QRectF(700, 500, 10, 10);
                w->confirmCropForCurrent();
                w->canvas()->cancelCrop();
            },
            QStringLiteral("裁切区域无效") },
    };
    for (const Case& c : cases) {
        w->setStatusText(QString());
        const std::string before = outline(w->document());
        c.change();
        EXPECT_EQ(outline(w->document()), before) << c.what;
        EXPECT_EQ(w->undoHistory().undoCount(), 0) << c.what;
        EXPECT_EQ(w->statusText(), c.status) << c.what;
    }
    // What does change records one step each, and one undo takes it back.
    const std::function<void()> changes[] = {
        [&] { w->setStepCallout(tip, steps::Callout::Note); },
        [&] { w->setStepSub(image, true); },
        [&] { w->setStepHidden(first, true); },
        [&] { w->setDocumentTitle(QStringLiteral("新标题")); },
    };
    for (const auto& change : changes) {
        const std::string before = outline(w->document());
        change();
        EXPECT_NE(outline(w->document()), before);
        ASSERT_TRUE(w->undoStructure());
        EXPECT_EQ(outline(w->document()), before);
    }
    EXPECT_EQ(w->docTitleField()->text(), QStringLiteral("指南"));
}

TEST_F(StepEditorOpsTest, NewImageNamesSkipTakenFilesAndCountIn64Bits)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    EXPECT_EQ(w->newImageFileName(), QStringLiteral("step-003.png"));
    w->setImageNumber(998);
    ASSERT_TRUE(StepDocStore::writeImage(dir, QStringLiteral("step-1000.png"), picture(4, 4, Qt::red)));
    EXPECT_EQ(w->newImageFileName(), QStringLiteral("step-999.png"));
    EXPECT_EQ(w->newImageFileName(), QStringLiteral("step-1001.png"));
    // A name once given is not given again, though its file never came.
    w->setImageNumber(998);
    EXPECT_EQ(w->newImageFileName(), QStringLiteral("step-999.png"));
    w->setImageNumber(2147483646);
    EXPECT_EQ(w->newImageFileName(), QStringLiteral("step-2147483647.png"));
    EXPECT_EQ(w->newImageFileName(), QStringLiteral("step-2147483648.png"));
}

TEST_F(StepEditorOpsTest, CropMovesTheClickPointAndTheCanvasUndoMovesItBack)
{
    Step clicked = imageStep(QStringLiteral("step-001.png"), QStringLiteral("点击"));
    clicked.click = QPointF(500, 300);
    const QString dir = makeGuide(
        QStringLiteral("crop"), { clicked, imageStep(QStringLiteral("step-002.png"), QStringLiteral("二")) });
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QByteArray original = [&] {
        QFile file(StepDocStore::imagePath(dir, QStringLiteral("step-001.png")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A duplicate shares the file; cropping it leaves the original's alone.
    w->duplicateStep(0);
    ASSERT_TRUE(settled(w));
    ASSERT_EQ(w->currentStepIndex(), 1);
    const int undoBefore = w->undoHistory().undoCount();
    w->startCropForCurrent();
    ASSERT_EQ(w->canvas()->mode, ui::EditCanvas::Crop);
    w->canvas()->cropRect = QRectF(100, 50, 500, 320);
    w->confirmCropForCurrent();
    const Step& cropped = w->document().steps.at(1);
    EXPECT_EQ(cropped.click, QPointF(400, 250));
    EXPECT_EQ(cropped.image, QStringLiteral("step-003.png"));
    EXPECT_EQ(w->undoHistory().undoCount(), undoBefore + 1);
    EXPECT_EQ(StepDocStore::readImage(dir, cropped.image).size(), QSize(500, 320));
    EXPECT_EQ(w->document().steps.at(0).image, QStringLiteral("step-001.png"));
    QFile file(StepDocStore::imagePath(dir, QStringLiteral("step-001.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);

    // The canvas's own undo and redo move the click point and the picture.
    w->canvas()->undo();
    EXPECT_EQ(w->document().steps.at(1).click, QPointF(500, 300));
    EXPECT_EQ(w->document().steps.at(1).image, QStringLiteral("step-001.png"));
    w->canvas()->redo();
    EXPECT_EQ(w->document().steps.at(1).click, QPointF(400, 250));
    EXPECT_EQ(w->document().steps.at(1).image, QStringLiteral("step-003.png"));
    ASSERT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(dir).steps.at(1).click, QPointF(400, 250));

    // One structural undo takes the crop back.
    ASSERT_TRUE(w->undoStructure());
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(w->document().steps.at(1).click, QPointF(500, 300));
    EXPECT_EQ(w->document().steps.at(1).image, QStringLiteral("step-001.png"));
    EXPECT_EQ(w->canvas()->document.base.size(), QSize(640, 400));
}

TEST_F(StepEditorOpsTest, ClickMarkerResetDrawsOneMoreRingEachTime)
{
    Step clicked = imageStep(QStringLiteral("step-001.png"), QStringLiteral("点击"));
    clicked.click = QPointF(200, 100);
    const QString dir = makeGuide(QStringLiteral("marker"), { clicked });
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    EXPECT_TRUE(w->markerAction()->isEnabled());
    w->resetClickMarker();
    w->resetClickMarker();
    EXPECT_EQ(shapesOfType(w->document().steps.at(0).ann, QStringLiteral("circle")), 2);
    EXPECT_EQ(w->canvas()->annotations.shapes.size(), 2);
    EXPECT_EQ(w->undoHistory().undoCount(), 0);
    // The canvas's history starts again at the last reset.
    EXPECT_FALSE(w->canvas()->canUndo());
    EXPECT_FALSE(w->topUndoAction()->isEnabled());
}

TEST_F(StepEditorOpsTest, MosaicBoxesReachEveryOtherPictureScaledAndOnlyOnce)
{
    Step source = imageStep(QStringLiteral("step-001.png"), QStringLiteral("源"));
    source.ann = QStringLiteral(
        R"([{"type":"mosaic","id":"m1","x":100,"y":100,"w":200,"h":50,"mosaicMode":"mosaic","mosaicIntensity":12,"color":"#ff0000"}])");
    Step big = imageStep(QStringLiteral("step-002.png"), QStringLiteral("大"));
    big.hidden = true;
    const QString dir = makeGuide(QStringLiteral("blur"), { source, noteStep(QStringLiteral("文字")), big },
        QStringLiteral("打码"), false);
    ASSERT_TRUE(StepDocStore::writeImage(dir, source.image, picture(1920, 1080, Qt::blue)));
    ASSERT_TRUE(StepDocStore::writeImage(dir, big.image, picture(3840, 2160, Qt::green)));
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    int changed = -1;
    EXPECT_EQ(w->applyBlurToAllSteps(&changed), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(w->statusText(), QStringLiteral("已把 1 处打码应用到 1 个步骤"));
    const QJsonArray added = QJsonDocument::fromJson(w->document().steps.at(2).ann.toUtf8()).array();
    ASSERT_EQ(added.size(), 1);
    const QJsonObject box = added.at(0).toObject();
    EXPECT_EQ(QRectF(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble(),
                  box.value(QStringLiteral("w")).toDouble(), box.value(QStringLiteral("h")).toDouble()),
        QRectF(200, 200, 400, 100));
    EXPECT_TRUE(w->document().steps.at(1).ann.isEmpty());
    EXPECT_EQ(w->undoHistory().undoCount(), 1);
    // The second call finds nothing to add and records nothing.
    EXPECT_EQ(w->applyBlurToAllSteps(&changed), 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(w->statusText(), QStringLiteral("所有步骤都已经有这些打码了"));
    EXPECT_EQ(w->undoHistory().undoCount(), 1);
    ASSERT_TRUE(w->undoStructure());
    EXPECT_TRUE(w->document().steps.at(2).ann.isEmpty());
    // Without boxes on the current step it says how to make them.
    ASSERT_TRUE(selectAndSettle(w, 2));
    EXPECT_EQ(w->applyBlurToAllSteps(nullptr), 0);
    EXPECT_EQ(w->statusText(), QStringLiteral("先在当前步骤上用「马赛克」框住要遮住的内容"));
}

TEST_F(StepEditorOpsTest, ImageStepsFromFilesAndBadFilesAddNothing)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString good = m_root.filePath(QStringLiteral("登录页.jpg"));
    ASSERT_TRUE(picture(300, 200, Qt::darkCyan).save(good, "JPG"));
    const QString truncated = m_root.filePath(QStringLiteral("cut.png"));
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture(300, 200, Qt::red).save(&buffer, "PNG");
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(bytes.size() / 3));
    }
    const QString text = m_root.filePath(QStringLiteral("notes.png"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const QString webp = m_root.filePath(QStringLiteral("shot.webp"));
    const bool webpWritten = picture(120, 80, Qt::yellow).save(webp, "WEBP");
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest&) -> std::optional<QList<QString>> {
        return QList<QString> { good };
    });
    w->chooseImageStep();
    ui::dialogs::setFileResponder({});
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.size() == 4; }));
    const Step& added = w->document().steps.at(1);
    EXPECT_EQ(added.title, QStringLiteral("登录页"));
    EXPECT_EQ(added.click, QPointF(-1, -1));
    EXPECT_EQ(StepDocStore::readImage(dir, added.image).size(), QSize(300, 200));
    EXPECT_EQ(w->currentStepIndex(), 1);
    const QString empty = m_root.filePath(QStringLiteral("empty.png"));
    QFile(empty).open(QIODevice::WriteOnly);
    for (const QString& bad : { truncated, text, empty, m_root.filePath(QStringLiteral("missing.png")) }) {
        w->setStatusText(QString());
        w->addImageFileStep(bad);
        EXPECT_EQ(w->document().steps.size(), 4) << bad.toStdString();
        EXPECT_EQ(w->statusText(), QStringLiteral("无法读取这张图片")) << bad.toStdString();
    }
    if (webpWritten) {
        w->addImageFileStep(webp);
        EXPECT_EQ(w->document().steps.size(), 5);
    }
    ASSERT_TRUE(w->flushSave());
    EXPECT_EQ(readDoc(dir).steps.size(), w->document().steps.size());
}

TEST_F(StepEditorOpsTest, FailedPictureWritesAddNoStepAndKeepTheUncroppedPicture)
{
    Step clicked = imageStep(QStringLiteral("step-001.png"), QStringLiteral("点击"));
    clicked.click = QPointF(500, 300);
    const QString dir = makeGuide(QStringLiteral("full"), { clicked });
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    {
        FileSizeLimit full(64);
        EXPECT_FALSE(w->addImageStep(picture(400, 300, Qt::red), QStringLiteral("新步骤")));
        EXPECT_EQ(w->document().steps.size(), 1);
        EXPECT_TRUE(w->statusText().startsWith(QStringLiteral("无法保存图片：")))
            << w->statusText().toStdString();
        EXPECT_EQ(w->undoHistory().undoCount(), 0);

        w->startCropForCurrent();
        w->canvas()->cropRect = QRectF(100, 50, 300, 200);
        w->confirmCropForCurrent();
        EXPECT_TRUE(w->statusText().startsWith(QStringLiteral("无法保存裁剪后的图片：")))
            << w->statusText().toStdString();
        EXPECT_EQ(w->document().steps.at(0).image, QStringLiteral("step-001.png"));
        EXPECT_EQ(w->document().steps.at(0).click, QPointF(500, 300));
        EXPECT_EQ(w->canvas()->document.base.size(), QSize(640, 400));
        EXPECT_EQ(w->undoHistory().undoCount(), 0);
        EXPECT_FALSE(w->canvas()->canRedo());
    }
    // Once there is room again both work.
    EXPECT_TRUE(w->addImageStep(picture(400, 300, Qt::red), QStringLiteral("新步骤")));
    EXPECT_EQ(w->document().steps.size(), 2);
}

TEST_F(StepEditorOpsTest, PicturesNoLongerNamedGoAfterTheLastSave)
{
    const QString dir = makeGuide(QStringLiteral("sweep"),
        { imageStep(QStringLiteral("step-001.png"), QStringLiteral("一")),
            imageStep(QStringLiteral("step-002.png"), QStringLiteral("二")),
            imageStep(QStringLiteral("step-003.png"), QStringLiteral("三")) });
    // A picture the window never saw named stays, whatever it is.
    ASSERT_TRUE(StepDocStore::writeImage(dir, QStringLiteral("other.png"), picture(4, 4, Qt::red)));
    const auto exists = [&](const char* name) {
        return QFileInfo::exists(StepDocStore::imagePath(dir, QString::fromLatin1(name)));
    };
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, dir));
    w->deleteStep(w->document().steps.at(1).id);
    ASSERT_TRUE(selectAndSettle(w, 1));
    w->startCropForCurrent();
    w->canvas()->cropRect = QRectF(0, 0, 100, 100);
    w->confirmCropForCurrent();
    ASSERT_EQ(w->document().steps.at(1).image, QStringLiteral("step-004.png"));
    // While the window is open, undo may still need them.
    ASSERT_TRUE(w->flushSave());
    EXPECT_TRUE(exists("step-002.png"));
    EXPECT_TRUE(exists("step-003.png"));
    w->close();
    ASSERT_TRUE(w->imageSweep().isValid());
    w->imageSweep().waitForFinished();
    EXPECT_TRUE(exists("step-001.png"));
    EXPECT_FALSE(exists("step-002.png"));
    EXPECT_FALSE(exists("step-003.png"));
    EXPECT_TRUE(exists("step-004.png"));
    EXPECT_TRUE(exists("other.png"));
    EXPECT_EQ(readDoc(dir).steps.size(), 2);

    // A guide that could not be saved keeps everything.
    const QString kept = makeGuide(QStringLiteral("kept"),
        { imageStep(QStringLiteral("step-001.png"), QStringLiteral("一")),
            imageStep(QStringLiteral("step-002.png"), QStringLiteral("二")) });
    m_window.reset();
    w = window();
    ASSERT_TRUE(openAndSettle(w, kept));
    w->deleteStep(w->document().steps.at(1).id);
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(w->flushSave());
        m_window.reset();
    }
    EXPECT_TRUE(QFileInfo::exists(StepDocStore::imagePath(kept, QStringLiteral("step-002.png"))));
}

TEST_F(StepEditorOpsTest, AClipboardPictureOfAnotherClientBecomesAStep)
{
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty())
        GTEST_SKIP() << "xclip is not installed (scripts/packages.txt lists it)";
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    const QString png = m_root.filePath(QStringLiteral("clip.png"));
    ASSERT_TRUE(picture(320, 180, Qt::magenta).save(png, "PNG"));
    const QString cut = m_root.filePath(QStringLiteral("clip-cut.png"));
    {
        QFile in(png);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().left(200));
    }
    // xclip keeps serving the selection until another client takes it.
    const auto offer = [&](const QString& file) {
        QProcess::execute(xclip,
            { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                QStringLiteral("image/png"), QStringLiteral("-i"), file });
        return waitUntil([] {
            return QGuiApplication::clipboard()->mimeData()
                && QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/png"));
        });
    };
    XTestInput input;
    const auto choose = [&](int row) {
        input.click(centreOf(w->addAction()));
        ui::MenuPanel* menu = w->addMenuPanel();
        EXPECT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
        pumpEvents(50);
        input.click(menu->mapToGlobal(menu->rowRect(row).center()));
        EXPECT_TRUE(waitUntil([menu] { return !menu->isVisible(); }));
    };
    ASSERT_TRUE(offer(png));
    choose(4);
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.size() == 4; }));
    EXPECT_EQ(w->document().steps.at(1).title, QStringLiteral("新步骤"));
    EXPECT_EQ(StepDocStore::readImage(dir, w->document().steps.at(1).image).size(), QSize(320, 180));

    // A cut picture is no picture.
    ASSERT_TRUE(offer(cut));
    choose(4);
    ASSERT_TRUE(waitUntil([w] { return w->statusText() == QStringLiteral("剪贴板里没有图片"); }));
    EXPECT_EQ(w->document().steps.size(), 4);
    // Text on the clipboard ends xclip.
    QGuiApplication::clipboard()->setText(QStringLiteral("done"));
    pumpEvents(100);

    // The text entries of the add menu insert after the current step.
    choose(1);
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.size() == 5; }));
    EXPECT_EQ(w->document().steps.at(2).callout, steps::Callout::Tip);
    EXPECT_TRUE(waitUntil([w] { return w->stepTitleField()->hasFocus(); }));
}

TEST_F(StepEditorOpsTest, ListKeysAndContextMenuAndCtrlZFollowTheFocus)
{
    const QString dir = threeStepGuide();
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    StepListView* view = w->stepList();
    XTestInput input;
    const auto rowCentre = [view](int row) {
        return view->viewport()->mapToGlobal(view->visualItemRect(view->item(row)).center());
    };
    // The context menu's "复制步骤" duplicates the row under the pointer.
    input.click(rowCentre(1), 3);
    ASSERT_TRUE(
        waitUntil([view] { return view->contextMenuPanel() && view->contextMenuPanel()->isVisible(); }));
    ui::MenuPanel* menu = view->contextMenuPanel();
    int copyRow = -1;
    for (int i = 0; i < menu->items().size(); ++i) {
        if (menu->items().at(i).text == QStringLiteral("复制步骤"))
            copyRow = i;
    }
    ASSERT_GE(copyRow, 0);
    pumpEvents(50);
    input.click(menu->mapToGlobal(menu->rowRect(copyRow).center()));
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.size() == 4; }));
    EXPECT_EQ(w->document().steps.at(2).title, QStringLiteral("点击「保存」"));
    ASSERT_TRUE(settled(w));

    // Tab nests the current row, Delete removes it, Ctrl+Z in the list
    // takes the changes back one at a time.
    input.click(rowCentre(2));
    ASSERT_TRUE(waitUntil([w] { return w->currentStepIndex() == 2 && w->stepList()->hasFocus(); }));
    input.tapKey(QStringLiteral("Tab"));
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.at(2).sub; }));
    input.tapKey(QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.size() == 3; }));
    ASSERT_TRUE(waitUntil([view] { return view->hasFocus(); }));
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.size() == 4; }));
    EXPECT_TRUE(w->document().steps.at(2).sub);
    view->setFocus();
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([w] { return !w->document().steps.at(2).sub; }));

    // The top bar's undo follows the focus: typing in the field, else the canvas.
    ASSERT_TRUE(selectAndSettle(w, 0));
    w->setTextPanelOpen(true);
    QLineEdit* title = w->stepTitleField();
    ASSERT_TRUE(waitUntil([title] { return title->isVisible(); }));
    input.click(centreOf(title));
    ASSERT_TRUE(waitUntil([title] { return title->hasFocus(); }));
    input.tapKey(QStringLiteral("End"));
    input.tapKey(QStringLiteral("q"));
    ASSERT_TRUE(waitUntil([title] { return title->text().endsWith(u'q'); }));
    EXPECT_EQ(w->topUndoAction()->toolTip(), QStringLiteral("撤销输入"));
    EXPECT_TRUE(w->topUndoAction()->isEnabled());
    w->doUndo();
    EXPECT_FALSE(title->text().endsWith(u'q'));
    w->canvas()->setFocus();
    ASSERT_TRUE(waitUntil([w] { return w->topUndoAction()->toolTip() == QStringLiteral("撤销标注"); }));
    EXPECT_FALSE(w->topUndoAction()->isEnabled());
}

TEST_F(StepEditorOpsTest, ACropDraggedOnTheCanvasAndConfirmed)
{
    Step clicked = imageStep(QStringLiteral("step-001.png"), QStringLiteral("点击"));
    clicked.click = QPointF(320, 200);
    const QString dir = makeGuide(QStringLiteral("dragcrop"), { clicked });
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, dir));
    XTestInput input;
    input.click(centreOf(w->cropAction()));
    ASSERT_TRUE(waitUntil([w] { return w->canvas()->mode == ui::EditCanvas::Crop; }));
    ASSERT_TRUE(waitUntil([w] { return w->cropConfirmAction()->isVisible(); }));
    ui::EditCanvas* canvas = w->canvas();
    // Drag the top-left corner of the crop rectangle inwards.
    const QPoint corner = canvas->mapToGlobal(canvas->toView(QPointF(0, 0)).toPoint());
    const QPoint inside = canvas->mapToGlobal(canvas->toView(QPointF(160, 100)).toPoint());
    input.drag(corner + QPoint(2, 2), inside);
    ASSERT_TRUE(waitUntil([canvas] { return canvas->cropRect.x() > 20 && canvas->cropRect.y() > 10; }));
    const QPointF origin = canvas->cropRect.topLeft();
    input.click(centreOf(w->cropConfirmAction()));
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.at(0).image != QStringLiteral("step-001.png"); }));
    const QPointF click = w->document().steps.at(0).click;
    EXPECT_NEAR(click.x(), 320 - origin.x(), 1.0);
    EXPECT_NEAR(click.y(), 200 - origin.y(), 1.0);
    EXPECT_LT(canvas->document.base.width(), 640);
    // Ctrl+Z on the canvas takes the crop back with the click point.
    canvas->setFocus();
    ASSERT_TRUE(waitUntil([canvas] { return canvas->hasFocus(); }));
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.at(0).click == QPointF(320, 200); }));
    EXPECT_EQ(canvas->document.base.size(), QSize(640, 400));

    // Enter on the canvas confirms like the crop bar, with its undo step.
    const int undoBefore = w->undoHistory().undoCount();
    w->startCropForCurrent();
    ASSERT_EQ(canvas->mode, ui::EditCanvas::Crop);
    canvas->cropRect = QRectF(20, 10, 400, 300);
    canvas->setFocus();
    ASSERT_TRUE(waitUntil([canvas] { return canvas->hasFocus(); }));
    input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.at(0).click == QPointF(300, 190); }));
    EXPECT_EQ(canvas->document.base.size(), QSize(400, 300));
    EXPECT_EQ(w->undoHistory().undoCount(), undoBefore + 1);
}

} // namespace
} // namespace kivrel::test
