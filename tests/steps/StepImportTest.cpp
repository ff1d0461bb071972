// Steps taken from other guides: the import dialog's offer and list (read
// on a worker), and
// the editor inserting the copies after the current step, with image names
// and links that point outside the source guide.

#include "EditorWindowOnScreen.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepImportDialog.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {
namespace {

using steps::Step;
using steps::StepDocStore;
using steps::StepDocument;
using ui::StepEditorWindow;
using ui::StepImportDialog;

struct StepSpec {
    QString title;
    bool image = true;
    bool hidden = false;
    steps::Callout callout = steps::Callout::Plain;
};

class StepImportTest : public EditorOnScreenTest {
protected:
    void TearDown() override
    {
        ui::dialogs::closeFloating();
        EditorOnScreenTest::TearDown();
    }

    // A guide folder under the root; image steps get a small picture each.
    QString makeGuide(const QString& name, const QString& title, const QList<StepSpec>& specs)
    {
        const QString dir = m_root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(dir));
        StepDocument doc;
        doc.title = title;
        doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        int k = 0;
        for (const StepSpec& spec : specs) {
            Step step;
            step.id = steps::newStepId();
            step.title = spec.title;
            step.hidden = spec.hidden;
            step.callout = spec.callout;
            if (spec.image) {
                step.image = QStringLiteral("step-%1.png").arg(++k, 3, 10, QLatin1Char('0'));
                QImage image(160, 100, QImage::Format_RGB32);
                image.fill(QColor::fromHsv(30 * k, 200, 220));
                EXPECT_TRUE(StepDocStore::writeImage(dir, step.image, image));
            }
            doc.steps.append(step);
        }
        EXPECT_TRUE(StepDocStore::save(doc, dir));
        return dir;
    }

    static bool loaded(const StepImportDialog& dialog)
    {
        return waitUntil([&] { return !dialog.isLoadingGuides(); });
    }

    static QStringList titles(const StepDocument& doc)
    {
        QStringList list;
        for (const Step& step : doc.steps)
            list.append(step.title);
        return list;
    }
};

TEST_F(StepImportTest, OfferLeavesOutTheOpenGuideAndUnreadableOnes)
{
    QString open;
    for (int i = 0; i < 30; ++i) {
        const QString dir = makeGuide(QStringLiteral("20260304-0930%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("指南 %1").arg(i), { { QStringLiteral("一步") } });
        if (i == 17)
            open = dir;
    }
    {
        StepImportDialog dialog(ui::Theme::light(), m_root.path(), open + QStringLiteral("/."));
        ASSERT_TRUE(loaded(dialog));
        EXPECT_EQ(dialog.guideBox()->count(), 29);
        for (int i = 0; i < dialog.guideBox()->count(); ++i)
            EXPECT_NE(dialog.guideBox()->itemData(i).toString(), open);
        // Newest first, however the reads on the workers end.
        QStringList expected;
        for (int i = 29; i >= 0; --i) {
            if (i != 17)
                expected.append(QStringLiteral("指南 %1（1 步）").arg(i));
        }
        QStringList offered;
        for (int i = 0; i < dialog.guideBox()->count(); ++i)
            offered.append(dialog.guideBox()->itemText(i));
        EXPECT_EQ(offered, expected);
    }

    // A doc.json that is not JSON: not offered, and nothing said about it.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    QDir().mkpath(other.filePath(QStringLiteral("a")));
    QDir().mkpath(other.filePath(QStringLiteral("broken")));
    QFile broken(other.filePath(QStringLiteral("broken/doc.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    StepDocument doc;
    doc.title = QStringLiteral("好的");
    ASSERT_TRUE(StepDocStore::save(doc, other.filePath(QStringLiteral("a"))));
    StepImportDialog dialog(ui::Theme::darkTheme(), other.path(), QString());
    ASSERT_TRUE(loaded(dialog));
    ASSERT_EQ(dialog.guideBox()->count(), 1);
    EXPECT_EQ(dialog.guideBox()->itemText(0), QStringLiteral("好的（0 步）"));
    EXPECT_TRUE(dialog.statusText().isEmpty());
    EXPECT_FALSE(dialog.setSource(other.filePath(QStringLiteral("broken"))));
    EXPECT_EQ(dialog.statusText(), QStringLiteral("这个文件夹里没有操作指南（缺少 doc.json）"));
    EXPECT_EQ(dialog.guideBox()->count(), 1);

    StepImportDialog empty(ui::Theme::light(), m_root.filePath(QStringLiteral("nothing")), QString());
    ASSERT_TRUE(loaded(empty));
    EXPECT_EQ(empty.guideBox()->count(), 0);
    EXPECT_EQ(empty.statusText(), QStringLiteral("还没有其他的操作指南。可以点「选择文件夹…」指定一份。"));
    EXPECT_TRUE(empty.sourceDir().isEmpty());
    EXPECT_TRUE(empty.selectedIds().isEmpty());
}

// The newest readable guide is read and listed first, the others after it:
// unreadable guides before, among or after the readable ones leave the
// order newest first and the list showing the newest readable guide.
TEST_F(StepImportTest, TheNewestReadableGuideIsListedWhereverUnreadableOnesStand)
{
    struct Case {
        const char* name;
        QList<int> broken; // of the guides 0..5, 5 the newest
        QList<int> offered;
    };
    const Case cases[] = {
        { "none broken", {}, { 5, 4, 3, 2, 1, 0 } },
        { "the newest two and one between", { 5, 4, 2 }, { 3, 1, 0 } },
        { "all but the oldest", { 5, 4, 3, 2, 1 }, { 0 } },
        { "the oldest", { 0 }, { 5, 4, 3, 2, 1 } },
        { "all", { 5, 4, 3, 2, 1, 0 }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (int i = 0; i < 6; ++i) {
            const QString dir = root.filePath(QStringLiteral("20260304-09300%1").arg(i));
            ASSERT_TRUE(QDir().mkpath(dir));
            if (c.broken.contains(i)) {
                QFile broken(dir + QStringLiteral("/doc.json"));
                ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
                broken.write("{ not json");
                continue;
            }
            StepDocument doc;
            doc.title = QStringLiteral("指南 %1").arg(i);
            for (int k = 0; k <= i; ++k) {
                Step step;
                step.id = steps::newStepId();
                step.title = QStringLiteral("%1-%2").arg(i).arg(k);
                doc.steps.append(step);
            }
            ASSERT_TRUE(StepDocStore::save(doc, dir));
        }
        StepImportDialog dialog(ui::Theme::light(), root.path(), QString());
        ASSERT_TRUE(loaded(dialog));
        QStringList offered;
        for (int i = 0; i < dialog.guideBox()->count(); ++i)
            offered.append(dialog.guideBox()->itemText(i));
        QStringList expected;
        for (int i : c.offered)
            expected.append(QStringLiteral("指南 %1（%2 步）").arg(i).arg(i + 1));
        EXPECT_EQ(offered, expected);
        if (c.offered.isEmpty()) {
            EXPECT_EQ(dialog.stepBox()->count(), 0);
            EXPECT_FALSE(dialog.statusText().isEmpty());
            continue;
        }
        EXPECT_EQ(dialog.guideBox()->currentIndex(), 0);
        ASSERT_EQ(dialog.stepBox()->count(), c.offered.first() + 1);
        EXPECT_TRUE(
            dialog.stepBox()->item(0)->text().endsWith(QStringLiteral("%1-0").arg(c.offered.first())));
    }
}

// The guides are read on a worker: a dialog closed or destroyed before they
// arrive takes nothing in, and a folder picked meanwhile stays chosen.
TEST_F(StepImportTest, GuidesArrivingAfterTheDialogClosedAreDropped)
{
    QList<StepSpec> many;
    for (int i = 0; i < 300; ++i)
        many.append({ QStringLiteral("步骤 %1").arg(i), false });
    for (int i = 0; i < 30; ++i)
        makeGuide(
            QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("指南 %1").arg(i), many);
    // A guide outside the offered folder, as a folder panel would give it.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString pickedDir = elsewhere.filePath(QStringLiteral("picked"));
    ASSERT_TRUE(QDir().rename(
        makeGuide(QStringLiteral("picked"), QStringLiteral("选的"), { { QStringLiteral("一") } }),
        pickedDir));

    enum class End { Reject, Accept, Destroy, PickFolder };
    for (const End end : { End::Reject, End::Accept, End::Destroy, End::PickFolder }) {
        SCOPED_TRACE(int(end));
        auto dialog = std::make_unique<StepImportDialog>(ui::Theme::light(), m_root.path(), QString());
        ASSERT_TRUE(dialog->isLoadingGuides());
        EXPECT_TRUE(dialog->statusText().isEmpty()) << "no \"no guides\" while they are read";
        switch (end) {
        case End::Reject:
            dialog->reject();
            break;
        case End::Accept:
            dialog->accept();
            break;
        case End::Destroy:
            dialog.reset();
            break;
        case End::PickFolder:
            ASSERT_TRUE(dialog->setSource(pickedDir));
            break;
        }
        QThreadPool::globalInstance()->waitForDone();
        pumpEvents(50);
        if (!dialog)
            continue;
        EXPECT_FALSE(dialog->isLoadingGuides());
        if (end == End::PickFolder) {
            EXPECT_EQ(dialog->guideBox()->count(), 31);
            EXPECT_EQ(dialog->sourceDir(), pickedDir);
            ASSERT_EQ(dialog->stepBox()->count(), 1);
            EXPECT_EQ(dialog->stepBox()->item(0)->text(), QStringLiteral("1. 一"));
        } else {
            EXPECT_EQ(dialog->guideBox()->count(), 0);
            EXPECT_EQ(dialog->stepBox()->count(), 0);
        }
    }
}

TEST_F(StepImportTest, ListShowsEveryStepNumberedAndChecked)
{
    const QString dir = makeGuide(QStringLiteral("source"), QStringLiteral("来源"),
        { { QStringLiteral("打开") }, { QStringLiteral("隐藏的"), true, true },
            { QString(), false, false, steps::Callout::Tip }, { QString(), false },
            { QStringLiteral("保存") } });
    StepImportDialog dialog(ui::Theme::light(), m_root.path(), m_root.filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(loaded(dialog));
    ASSERT_EQ(dialog.guideBox()->count(), 1);
    EXPECT_EQ(dialog.guideBox()->itemText(0), QStringLiteral("来源（4 步）"));
    QListWidget* list = dialog.stepBox();
    ASSERT_EQ(list->count(), 5);
    const QStringList expected
        = { QStringLiteral("1. 打开"), QStringLiteral("2. 隐藏的"), QStringLiteral("3. [提示块] （无标题）"),
              QStringLiteral("4. [文字] （无标题）"), QStringLiteral("5. 保存") };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->item(i)->text(), expected.at(i));
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    }
    ASSERT_TRUE(waitUntil([&] { return !dialog.isLoadingIcons(); }));
    EXPECT_FALSE(list->item(0)->icon().isNull());
    EXPECT_TRUE(list->item(2)->icon().isNull());
    StepDocument doc;
    ASSERT_TRUE(StepDocStore::load(dir, &doc));
    EXPECT_EQ(dialog.selectedIds().size(), 5);
    EXPECT_EQ(dialog.selectedIds().first(), doc.steps.first().id);

    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.selectedIds(),
        (QList<QString> { doc.steps.at(0).id, doc.steps.at(2).id, doc.steps.at(3).id, doc.steps.at(4).id }));
    dialog.findChild<QPushButton*>(QStringLiteral("importNone"))->click();
    EXPECT_TRUE(dialog.selectedIds().isEmpty());
    dialog.findChild<QPushButton*>(QStringLiteral("importAll"))->click();
    EXPECT_EQ(dialog.selectedIds().size(), 5);

    // The folder already offered is selected, not added twice; switching
    // guides checks every step again.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.setSource(dir));
    EXPECT_EQ(dialog.guideBox()->count(), 1);
    EXPECT_EQ(dialog.selectedIds().size(), 5);
}

// A folder picked in the panel is read on a worker (it may hold any
// doc.json up to the reader's bound): the dialog lists its steps when the
// answer comes, says so when the folder holds no guide, and a dialog gone
// meanwhile takes nothing. A guide offered once is listed again from what
// was read, not read anew.
TEST_F(StepImportTest, AFolderPickedInThePanelIsReadOffTheGuiThread)
{
    makeGuide(QStringLiteral("offered"), QStringLiteral("给的"), { { QStringLiteral("甲") } });
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString picked = elsewhere.filePath(QStringLiteral("picked"));
    ASSERT_TRUE(QDir().rename(makeGuide(QStringLiteral("picked"), QStringLiteral("选的"),
                                  { { QStringLiteral("一") }, { QStringLiteral("二") } }),
        picked));
    const QString empty = elsewhere.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    QString answer;
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest&) -> std::optional<QList<QString>> {
        return QList<QString> { answer };
    });
    const auto browse = [](StepImportDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("importBrowse"))->click();
    };

    auto dialog = std::make_unique<StepImportDialog>(ui::Theme::light(), m_root.path(), QString());
    ASSERT_TRUE(loaded(*dialog));
    ASSERT_EQ(dialog->guideBox()->count(), 1);
    answer = picked;
    browse(*dialog);
    EXPECT_LT(dialog->guideBox()->findData(picked), 0) << "read on this thread";
    ASSERT_TRUE(waitUntil([&] { return dialog->sourceDir() == picked; }));
    EXPECT_EQ(dialog->guideBox()->count(), 2);
    ASSERT_EQ(dialog->stepBox()->count(), 2);
    EXPECT_EQ(dialog->stepBox()->item(1)->text(), QStringLiteral("2. 二"));

    // Back to the offered guide, whose doc.json is gone by now: listed from
    // what the dialog read.
    ASSERT_TRUE(QFile::remove(m_root.filePath(QStringLiteral("offered/doc.json"))));
    dialog->guideBox()->setCurrentIndex(0);
    ASSERT_EQ(dialog->stepBox()->count(), 1);
    EXPECT_EQ(dialog->stepBox()->item(0)->text(), QStringLiteral("1. 甲"));

    answer = empty;
    browse(*dialog);
    ASSERT_TRUE(waitUntil(
        [&] { return dialog->statusText() == QStringLiteral("这个文件夹里没有操作指南（缺少 doc.json）"); }));
    EXPECT_EQ(dialog->guideBox()->count(), 2);

    answer = picked;
    browse(*dialog);
    dialog.reset();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kHangGuardMs));
    pumpEvents(50);
    ui::dialogs::setFileResponder({});
}

TEST_F(StepImportTest, StepsGoAfterTheCurrentOneOrToTheTop)
{
    const QString source = makeGuide(QStringLiteral("source"), QStringLiteral("来源"),
        { { QStringLiteral("甲") }, { QStringLiteral("乙"), false }, { QStringLiteral("丙") } });
    StepDocument sourceDoc;
    ASSERT_TRUE(StepDocStore::load(source, &sourceDoc));
    QList<QString> ids;
    for (const Step& step : sourceDoc.steps)
        ids.append(step.id);
    const QString target = makeGuide(QStringLiteral("target"), QStringLiteral("目标"),
        { { QStringLiteral("一") }, { QStringLiteral("二") }, { QStringLiteral("三") } });
    StepEditorWindow* w = shown(target);

    EXPECT_EQ(w->importSteps(target, ids, -1), 0) << "a guide is not imported into itself";
    EXPECT_EQ(w->importSteps(target + QStringLiteral("/."), ids, -1), 0);

    w->selectStep(1);
    ASSERT_EQ(w->importSteps(source, { ids.at(2), ids.at(0) }, -1), 2);
    EXPECT_EQ(titles(w->document()),
        (QStringList { QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("甲"), QStringLiteral("丙"),
            QStringLiteral("三") }))
        << "after the current step, in the source's order";
    EXPECT_EQ(w->currentStepIndex(), 2);
    EXPECT_EQ(w->statusText(), QStringLiteral("已导入 2 个步骤"));
    const Step& copied = w->document().steps.at(2);
    EXPECT_NE(copied.id, ids.at(0));
    EXPECT_FALSE(StepDocStore::readImage(target, copied.image).isNull()) << "the picture was copied";
    EXPECT_NE(copied.image, QStringLiteral("step-001.png")) << "under a free name";

    // One undo takes the whole import back; redo brings it again.
    w->undoStructure();
    EXPECT_EQ(titles(w->document()),
        (QStringList { QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三") }));
    w->redoStructure();
    EXPECT_EQ(w->document().steps.size(), 5);

    w->loadStep(-1);
    ASSERT_EQ(w->importSteps(source, ids, -1), 3);
    EXPECT_EQ(titles(w->document()).mid(0, 3),
        (QStringList { QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙") }))
        << "to the top when no step is current";
    EXPECT_EQ(w->currentStepIndex(), 0);
    ASSERT_TRUE(w->flushSave());
    StepDocument saved;
    ASSERT_TRUE(StepDocStore::load(target, &saved));
    EXPECT_EQ(saved.steps.size(), 8);
}

// Names that climb out of the source folder and links to files outside it
// copy nothing from outside: those steps come without picture.
TEST_F(StepImportTest, NamesAndLinksOutsideTheSourceCopyNothing)
{
    const QString secret = m_root.filePath(QStringLiteral("x.png"));
    QImage outside(40, 40, QImage::Format_RGB32);
    outside.fill(Qt::red);
    ASSERT_TRUE(outside.save(secret));
    const QString source = makeGuide(QStringLiteral("source"), QStringLiteral("来源"), {});
    ASSERT_TRUE(QFile::link(secret, source + QStringLiteral("/link.png")));
    StepDocument doc;
    doc.title = QStringLiteral("来源");
    for (const QString& name : { QStringLiteral("../x.png"), QStringLiteral("link.png"), secret }) {
        Step step;
        step.id = steps::newStepId();
        step.image = name;
        step.title = name;
        doc.steps.append(step);
    }
    ASSERT_TRUE(StepDocStore::save(doc, source));
    const QString target
        = makeGuide(QStringLiteral("target"), QStringLiteral("目标"), { { QStringLiteral("一") } });
    const QStringList before = QDir(target).entryList(QDir::Files);
    StepEditorWindow* w = shown(target);
    w->importSteps(source, {}, -1);
    for (const Step& step : w->document().steps) {
        if (step.title != QStringLiteral("一")) {
            EXPECT_TRUE(step.image.isEmpty()) << step.title.toStdString();
        }
    }
    ASSERT_TRUE(w->flushSave());
    EXPECT_EQ(QDir(target).entryList(QDir::Files), before);
}

// The dialog opened from the list card and answered with its button.
TEST_F(StepImportTest, ImportButtonOpensTheDialogAndItsAnswerInserts)
{
    XTestInput input;
    ASSERT_TRUE(input.isValid());
    makeGuide(QStringLiteral("source"), QStringLiteral("来源"),
        { { QStringLiteral("甲") }, { QStringLiteral("乙") } });
    const QString target
        = makeGuide(QStringLiteral("target"), QStringLiteral("目标"), { { QStringLiteral("一") } });
    StepEditorWindow* w = shown(target);
    ui::ActionButton* button = w->importAction();
    ASSERT_NE(button, nullptr);
    input.click(button->mapToGlobal(button->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return w->importDialog() && w->importDialog()->isVisible(); }));
    StepImportDialog* dialog = w->importDialog();
    ASSERT_TRUE(loaded(*dialog));
    ASSERT_EQ(dialog->guideBox()->count(), 1);
    dialog->stepBox()->item(0)->setCheckState(Qt::Unchecked);
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(waitUntil([&] { return ok->isVisible(); }));
    EXPECT_EQ(ok->text(), QStringLiteral("导入"));
    input.click(ok->mapToGlobal(ok->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return w->document().steps.size() == 2; }));
    EXPECT_EQ(titles(w->document()), (QStringList { QStringLiteral("一"), QStringLiteral("乙") }));
}

} // namespace
} // namespace kivrel::test
