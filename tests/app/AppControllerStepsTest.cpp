// The controller's guide glue: the hotkey toggle and its 500 ms guard, the
// settings that override what a caller asks for, and the history record of
// a finished guide.

#include "ControllerFixture.h"
#include "history/CaptureHistory.h"
#include "steps/RecorderDoubles.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "capture/overlay/CaptureOverlay.h"
#include "ui/BusyCard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace kivrel {
namespace {

using test::waitUntil;

class AppControllerStepsTest : public test::ControllerFixture {
protected:
    void TearDown() override
    {
        ControllerFixture::TearDown();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppController* make()
    {
        AppServices services = trayless();
        services.stepsDir = m_dir.filePath(QStringLiteral("steps"));
        auto monitor = std::make_unique<test::ScriptedInputMonitor>();
        auto source = std::make_unique<test::ScriptedFrameSource>();
        input = monitor.get();
        frames = source.get();
        services.stepInputMonitor = std::move(monitor);
        services.stepFrameSource = std::move(source);
        return startController(std::move(services));
    }

    // A whole-screen guide of one click on a 640 x 480 display.
    StepRecordController* recordingWithOneStep(AppController* app)
    {
        app->startStepRecording({});
        StepRecordController* recorder = app->stepRecordSessionForTest();
        if (!recorder)
            return nullptr;
        const double now = platform::hostNowMs();
        frames->send(QRect(0, 0, 640, 480), now);
        if (!waitUntil([recorder] { return recorder->heldFrameCount() == 0; }))
            return nullptr;
        input->click(1, { 100, 100 }, now + 10);
        return recorder;
    }

    // The folder of a one-step guide recorded and finished; empty when
    // the recording did not come about.
    QString finishedGuide(AppController* app)
    {
        StepRecordController* recorder = recordingWithOneStep(app);
        if (!recorder)
            return {};
        const QString folder = recorder->folder();
        recorder->finish();
        return recorderGone() ? folder : QString();
    }

    // Guides of one text step each, titled as their folders under steps/;
    // the folders of those written.
    QStringList textGuides(std::initializer_list<const char*> names)
    {
        QStringList folders;
        for (const char* name : names) {
            const QString folder = m_dir.filePath(QStringLiteral("steps/")) + QString::fromLatin1(name);
            steps::StepDocument doc;
            doc.title = QString::fromLatin1(name);
            steps::Step step;
            step.id = steps::newStepId();
            step.title = QStringLiteral("文字步骤");
            doc.steps = { step };
            if (steps::StepDocStore::save(doc, folder))
                folders.append(folder);
        }
        return folders;
    }

    bool recorderGone()
    {
        return waitUntil([this] { return m_controller->stepRecordSessionForTest() == nullptr; });
    }

    test::ScriptedInputMonitor* input = nullptr;
    test::ScriptedFrameSource* frames = nullptr;
};

TEST_F(AppControllerStepsTest, SettingsOverrideMarksAndTriggerButTheLastOptionsKeepTheCallers)
{
    struct Case {
        const char* name;
        bool markClicks;
        HotkeyConfig trigger;
        bool expectMarks;
        KeyCombo expectTrigger;
    };
    const KeyCombo ctrlK { Qt::Key_K, false, false, false, true };
    const QList<Case> cases {
        { "marks off, trigger on", false, { true, ctrlK }, false, ctrlK },
        { "trigger set but off", true, { false, ctrlK }, true, KeyCombo() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsConfig config = m_store->config();
        config.stepMarkClicks = c.markClicks;
        config.stepKeyTrigger = c.trigger;
        m_store->update(config);
        AppController* app = make();
        StepRecordController::Options asked;
        asked.scope = steps::RecordScope::Region;
        asked.region = QRect(10, 20, 300, 200);
        asked.markClicks = !c.expectMarks;
        app->startStepRecording(asked);
        StepRecordController* recorder = app->stepRecordSessionForTest();
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->recordOptions().markClicks, c.expectMarks);
        EXPECT_EQ(recorder->recordOptions().keyTrigger, c.expectTrigger);
        EXPECT_EQ(input->liveKeys, !c.expectTrigger.isEmpty());
        // A second start while one runs is ignored.
        app->startStepRecording({});
        EXPECT_EQ(app->stepRecordSessionForTest(), recorder);

        // Ending it and toggling starts the caller's options again (the
        // settings are applied anew).
        recorder->finish();
        ASSERT_TRUE(recorderGone());
        app->toggleStepRecording();
        StepRecordController* again = app->stepRecordSessionForTest();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->recordOptions().scope, steps::RecordScope::Region);
        EXPECT_EQ(again->recordOptions().region, asked.region);
        EXPECT_EQ(again->recordOptions().markClicks, c.expectMarks);
        again->discard();
        ASSERT_TRUE(recorderGone());
        m_controller.reset();
    }
}

// The guide scope's "select region": a capture overlay in pick mode whose
// dragged selection becomes the region the new guide records.
TEST_F(AppControllerStepsTest, ARegionDraggedOnTheOverlayStartsARegionGuide)
{
    test::XTestInput mouse;
    ASSERT_TRUE(mouse.isValid());
    AppController* app = make();
    app->startStepRegionPick();
    ASSERT_TRUE(waitUntil([&] { return !app->overlays().isEmpty() && !app->isCapturePending(); }));
    ui::CaptureOverlay* overlay = app->overlays().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay, test::kHangGuardMs));
    const QPoint origin = overlay->geometry().topLeft();
    mouse.drag(origin + QPoint(100, 80), origin + QPoint(420, 300));
    ASSERT_TRUE(waitUntil([&] { return app->stepRecordSessionForTest() != nullptr; }))
        << "no guide after the pick";
    EXPECT_TRUE(app->overlays().isEmpty());
    StepRecordController* recorder = app->stepRecordSessionForTest();
    EXPECT_EQ(recorder->recordOptions().scope, steps::RecordScope::Region);
    const QRect region = recorder->recordOptions().region;
    EXPECT_LE((region.topLeft() - (origin + QPoint(100, 80))).manhattanLength(), 2)
        << region.x() << ',' << region.y();
    EXPECT_LE(std::abs(region.width() - 320) + std::abs(region.height() - 220), 4)
        << region.width() << 'x' << region.height();
    recorder->discard();
    ASSERT_TRUE(recorderGone());
}

TEST_F(AppControllerStepsTest, HotkeyTogglesWithAHalfSecondGuard)
{
    AppController* app = make();
    app->toggleStepRecording(); // before any recording: the whole screen
    StepRecordController* first = app->stepRecordSessionForTest();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->recordOptions().scope, steps::RecordScope::Screen);
    app->toggleStepRecording(); // at once: ignored
    EXPECT_EQ(first->state(), StepRecordController::Recording);
    QTest::qWait(600);
    app->toggleStepRecording(); // finishes
    app->toggleStepRecording(); // at once again: ignored, nothing starts
    ASSERT_TRUE(recorderGone());
    QTest::qWait(100);
    EXPECT_EQ(app->stepRecordSessionForTest(), nullptr);
}

TEST_F(AppControllerStepsTest, FinishedGuideGetsOneStepsHistoryRecord)
{
    AppController* app = make();
    const QString folder = finishedGuide(app);
    ASSERT_FALSE(folder.isEmpty());
    historyPool()->waitForDone(-1);
    const CaptureHistory history(historyDir(), { m_dir.filePath(QStringLiteral("steps")) });
    const QList<HistoryRecord> records = history.loadAll();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].kind, QStringLiteral("steps"));
    EXPECT_EQ(records[0].mediaPath, folder);
    EXPECT_EQ(records[0].ownedDir, folder);
    EXPECT_EQ(records[0].stepCount, 1);
    EXPECT_EQ(records[0].sourceW, 640);
    EXPECT_EQ(records[0].outH, 480);
    // Kept once: a second sync with keepExisting changes nothing.
    app->syncStepsHistory(folder, true);
    historyPool()->waitForDone(-1);
    EXPECT_EQ(history.loadAll().size(), 1);
}

TEST_F(AppControllerStepsTest, QuitFinishesARunningGuideIntoTheHistory)
{
    AppController* app = make();
    StepRecordController* recorder = recordingWithOneStep(app);
    ASSERT_NE(recorder, nullptr);
    const QString folder = recorder->folder();
    m_controller.reset(); // the process ends with the guide still recording
    const CaptureHistory history(historyDir(), { m_dir.filePath(QStringLiteral("steps")) });
    const QList<HistoryRecord> records = history.loadAll();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].mediaPath, folder);
    steps::StepDocument doc;
    ASSERT_TRUE(steps::StepDocStore::load(folder, &doc));
    EXPECT_EQ(doc.steps.size(), 1);
}

TEST_F(AppControllerStepsTest, AFinishedGuideOpensInTheEditorAndItsRecordFollowsARename)
{
    AppController* app = make();
    const QString folder = finishedGuide(app);
    ASSERT_FALSE(folder.isEmpty());
    ui::StepEditorWindow* editor = app->stepEditorWindowForTest();
    ASSERT_NE(editor, nullptr);
    // A new window opens its guide and shows a few turns of the event loop on.
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }));
    EXPECT_EQ(editor->documentDir(), folder);
    EXPECT_EQ(editor->document().steps.size(), 1);

    // The user renames the guide; closing the window brings the history
    // record up to date.
    historyPool()->waitForDone(-1);
    QLineEdit* title = editor->docTitleField();
    title->setText(QStringLiteral("改名后的指南"));
    Q_EMIT title->textEdited(title->text());
    QPointer<ui::StepEditorWindow> guard(editor);
    editor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    historyPool()->waitForDone(-1);
    const CaptureHistory history(historyDir(), { m_dir.filePath(QStringLiteral("steps")) });
    const QList<HistoryRecord> records = history.loadAll();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].sourceTitle, QStringLiteral("改名后的指南"));
}

TEST_F(AppControllerStepsTest, QuitWithTheEditorOpenSavesTheGuideAndItsRecord)
{
    AppController* app = make();
    const QString folder = finishedGuide(app);
    ASSERT_FALSE(folder.isEmpty());
    ui::StepEditorWindow* editor = app->stepEditorWindowForTest();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }));
    historyPool()->waitForDone(-1);
    QLineEdit* title = editor->docTitleField();
    title->setText(QStringLiteral("退出前改的名字"));
    Q_EMIT title->textEdited(title->text());
    m_controller.reset(); // the application quits with the window open
    steps::StepDocument doc;
    ASSERT_TRUE(steps::StepDocStore::load(folder, &doc));
    EXPECT_EQ(doc.title, QStringLiteral("退出前改的名字"));
    const CaptureHistory history(historyDir(), { m_dir.filePath(QStringLiteral("steps")) });
    const QList<HistoryRecord> records = history.loadAll();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].sourceTitle, QStringLiteral("退出前改的名字"));
}

TEST_F(AppControllerStepsTest, OpeningGuidesReusesOneWindowAndAFailureIsShownWithoutATray)
{
    AppController* app = make();
    const QString root = m_dir.filePath(QStringLiteral("steps"));
    const QStringList folders = textGuides({ "20260101-100000", "20260101-110000" });
    ASSERT_EQ(folders.size(), 2);
    // The tray's recent guides and the history window both ask for this.
    app->openStepDocument(folders[0]);
    ui::StepEditorWindow* editor = app->stepEditorWindowForTest();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }));
    EXPECT_EQ(editor->documentDir(), folders[0]);
    app->openStepDocument(folders[1]);
    EXPECT_EQ(app->stepEditorWindowForTest(), editor);
    EXPECT_EQ(editor->documentDir(), folders[1]);

    // A folder without a guide: the open one stays, and the user is told
    // on a card since there is no tray.
    app->openStepDocument(root + QStringLiteral("/missing"));
    EXPECT_EQ(editor->documentDir(), folders[1]);
    ui::BusyCard* card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("cloudCard") && w->isVisible())
                card = static_cast<ui::BusyCard*>(w);
        }
        return card != nullptr;
    }));
    EXPECT_TRUE(card->detail().startsWith(QStringLiteral("无法打开操作指南：")))
        << qPrintable(card->detail());
    EXPECT_GT(card->detail().size(), QStringLiteral("无法打开操作指南：").size());
    editor->close();
}

// A second guide asked for while the new window is still on its way to the
// screen is the one it shows; the first one's turns do not open it over it.
TEST_F(AppControllerStepsTest, ASecondOpenBeforeTheNewWindowShowsWins)
{
    AppController* app = make();
    const QStringList folders = textGuides({ "20260102-100000", "20260102-110000" });
    ASSERT_EQ(folders.size(), 2);
    app->openStepDocument(folders[0]);
    ui::StepEditorWindow* editor = app->stepEditorWindowForTest();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    app->openStepDocument(folders[1]);
    EXPECT_EQ(app->stepEditorWindowForTest(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->documentDir(), folders[1]);
    // The turns the first open left behind have run.
    kivrel::test::pumpEvents(200);
    EXPECT_EQ(editor->documentDir(), folders[1]);
    EXPECT_EQ(editor->document().title, QStringLiteral("20260102-110000"));
    editor->close();
}

TEST_F(AppControllerStepsTest, AFailedFirstOpenLeavesNoWindowBehind)
{
    AppController* app = make();
    app->openStepDocument(m_dir.filePath(QStringLiteral("steps/none")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->stepEditorWindowForTest(), nullptr);
}

} // namespace
} // namespace kivrel
