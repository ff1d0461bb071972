// A guide recorded on the test desktop as a user makes one: real XInput2
// clicks from XTest, real frames of both monitors, AT-SPI titles from a
// window of another process, the bar's own 完成 button.

#include "TestWindowProcess.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include "platform/ElementDetector.h"
#include "platform/WindowController.h"
#include "steps/StepDocStore.h"
#include "steps/StepRecordBar.h"
#include "steps/StepRecordController.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

using steps::StepKind;
using test::waitUntil;

QMutex logMutex;
QByteArray logText;
QtMessageHandler previousHandler = nullptr;

void keepLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&logMutex);
        logText += message.toUtf8() + '\n';
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

QPointF ellipseCentre(const QString& ann)
{
    const QJsonObject shape = QJsonDocument::fromJson(ann.toUtf8()).array().first().toObject();
    return QPointF(
        (shape.value(QStringLiteral("startX")).toDouble() + shape.value(QStringLiteral("endX")).toDouble())
            / 2,
        (shape.value(QStringLiteral("startY")).toDouble() + shape.value(QStringLiteral("endY")).toDouble())
            / 2);
}

// A recorder on the live desktop, writing its guides into a folder of its own.
struct DesktopRecorder {
    DesktopRecorder()
    {
        StepRecordController::Services services;
        services.stepsRoot = root.path();
        recorder = std::make_unique<StepRecordController>(windows.get(), detector.get(), std::move(services));
    }

    QTemporaryDir root;
    const std::unique_ptr<platform::IElementDetector> detector = platform::createElementDetector();
    const std::unique_ptr<platform::IWindowController> windows = platform::createWindowController();
    std::unique_ptr<StepRecordController> recorder;
};

TEST(StepRecordEndToEndTest, ClicksKeysAndTheBarMakeAGuideWithAccessibilityTitles)
{
    if (!test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2) << "the test desktop has two monitors";
    const QRect left = screens[0]->geometry();
    const QRect right = screens[1]->geometry();

    test::TestWindowProcess leftWindow({ QStringLiteral("Guide Left"), QString::number(left.x() + 200),
        QString::number(left.y() + 150), QStringLiteral("guide") });
    test::TestWindowProcess rightWindow({ QStringLiteral("Guide Right"), QString::number(right.x() + 600),
        QString::number(right.y() + 400), QStringLiteral("guide") });
    ASSERT_TRUE(leftWindow.isReady());
    ASSERT_TRUE(rightWindow.isReady());
    const QPoint leftOrigin = input.windowOrigin(leftWindow.windowId());
    const QPoint rightOrigin = input.windowOrigin(rightWindow.windowId());
    const QPoint saveButton(100, 60);
    const QPoint passwordField(200, 135);
    const QPoint fileMenu(20, 14);

    previousHandler = qInstallMessageHandler(keepLog);
    DesktopRecorder desktop;
    std::unique_ptr<StepRecordController>& recorder = desktop.recorder;
    StepRecordController::Options options;
    options.keyTrigger = KeyCombo { Qt::Key_K, false, false, false, true }; // Ctrl+K
    QString error;
    ASSERT_TRUE(recorder->begin(options, &error)) << error.toStdString();
    QSignalSpy added(recorder.get(), &StepRecordController::stepAdded);
    QSignalSpy finished(recorder.get(), &StepRecordController::finished);
    const auto stepsReach = [&](int count) {
        return waitUntil([&] { return int(recorder->document().steps.size()) >= count; });
    };
    test::pumpEvents(500); // the first frames

    input.click(leftOrigin + saveButton);
    ASSERT_TRUE(stepsReach(1));
    input.moveTo(rightOrigin + saveButton);
    test::pumpEvents(100);
    input.doubleClick(1, 150);
    ASSERT_TRUE(stepsReach(2));
    test::pumpEvents(500);
    input.click(rightOrigin + saveButton + QPoint(0, 100), 3); // a right click beside the field
    ASSERT_TRUE(stepsReach(3));
    test::pumpEvents(500);
    input.drag(leftOrigin + QPoint(300, 250), leftOrigin + QPoint(400, 300));
    test::pumpEvents(300);
    const QRect bar = recorder->barRect();
    ASSERT_FALSE(bar.isNull());
    const QPoint onBarText = bar.topLeft() + QPoint(60, bar.height() / 2);
    input.click(onBarText);
    test::pumpEvents(500);
    EXPECT_EQ(recorder->document().steps.size(), 3);
    EXPECT_EQ(recorder->ignoredClicks(), 2); // the drag and the bar

    input.click(leftOrigin + passwordField);
    ASSERT_TRUE(stepsReach(4));
    for (const char* key : { "h", "u", "n", "t", "e", "r", "2" })
        input.tapKey(QString::fromLatin1(key));
    input.tapKey(QStringLiteral("k"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(stepsReach(5));
    test::pumpEvents(400);
    QByteArray leftSaid = leftWindow.readOutput();
    const auto leftSays = [&](const QByteArray& line) {
        return waitUntil([&] {
            leftSaid += leftWindow.readOutput();
            return leftSaid.contains(line);
        });
    };
    input.click(leftOrigin + fileMenu);
    ASSERT_TRUE(stepsReach(6));
    // An open menu holds the pointer: a click on the bar while it is open
    // would only close it. It opens once the window has answered the
    // element query of the click, so Escape waits for it.
    ASSERT_TRUE(leftSays("menu shown"));
    input.tapKey(QStringLiteral("Escape"));
    ASSERT_TRUE(leftSays("menu hidden"));
    test::pumpEvents(300);

    QDir artifacts(QStringLiteral(KIVREL_STEPS_ARTIFACTS));
    artifacts.mkpath(QStringLiteral("."));
    recorder->recordBar()->grab().save(artifacts.filePath(QStringLiteral("step-record-bar.png")));
    recorder->recordBar()->showDiscardConfirm();
    recorder->recordBar()->grab().save(artifacts.filePath(QStringLiteral("step-record-bar-confirm.png")));
    recorder->recordBar()->activate(ui::StepRecordBar::CancelDiscard);
    test::pumpEvents(300);

    // 完成 on the bar, as the user presses it.
    const QRect finish = recorder->recordBar()->elementRect(ui::StepRecordBar::FinishButton);
    input.click(recorder->recordBar()->mapToGlobal(finish.center()));
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    const QString dir = recorder->folder();
    recorder.reset();
    qInstallMessageHandler(previousHandler);

    steps::StepDocument doc;
    ASSERT_TRUE(steps::StepDocStore::load(dir, &doc));
    QString summary;
    for (const steps::Step& step : std::as_const(doc.steps))
        summary += QStringLiteral("%1 %2,%3 %4 %5 | ")
                       .arg(int(step.kind))
                       .arg(step.click.x())
                       .arg(step.click.y())
                       .arg(step.role, step.element);
    SCOPED_TRACE(summary.toStdString());
    ASSERT_EQ(doc.steps.size(), 6);
    struct Expect {
        StepKind kind;
        QString element; // empty: not checked
        QSize imageSize;
    };
    const QList<Expect> expected {
        { StepKind::Click, QStringLiteral("保存"), left.size() },
        { StepKind::Double, QStringLiteral("保存"), right.size() },
        { StepKind::Right, QString(), right.size() },
        { StepKind::Click, QStringLiteral("密码"), left.size() },
        { StepKind::Key, QString(), left.size() },
        { StepKind::Click, QStringLiteral("文件"), left.size() },
    };
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const steps::Step& step = doc.steps[i];
        EXPECT_EQ(step.kind, expected[i].kind);
        if (!expected[i].element.isEmpty()) {
            EXPECT_EQ(step.element, expected[i].element);
        }
        const QImage image = steps::StepDocStore::readImage(dir, step.image);
        EXPECT_EQ(image.size(), expected[i].imageSize);
        if (step.kind != StepKind::Key) {
            EXPECT_LT((ellipseCentre(step.ann) - step.click).manhattanLength(), 0.01);
            EXPECT_TRUE(QRectF(image.rect()).contains(step.click));
        }
    }
    EXPECT_EQ(doc.steps[0].title, QStringLiteral("点击「保存」按钮"));
    EXPECT_EQ(doc.steps[0].app.isEmpty(), false);
    EXPECT_EQ(doc.steps[4].keyText, options.keyTrigger.toDisplayString());

    // What was typed into the password field is nowhere.
    QDirIterator files(dir, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("hunter2")) << file.fileName().toStdString();
    }
    QMutexLocker lock(&logMutex);
    EXPECT_FALSE(logText.contains("hunter2"));
}

// A window that tells the accessibility bus nothing (Tk): its steps are named
// by the text under the click where there is one, else by the window's title.
TEST(StepRecordEndToEndTest, StepsInAWindowWithoutAccessibilityTakeItsTextAndTitle)
{
    if (!test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QProcess form;
    form.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    form.start(QStringLiteral("python3"),
        { QStringLiteral(KIVREL_STEPS_TEST_SCRIPTS "/tk_form.py"), QStringLiteral("Invoice Form"),
            QString::number(screen.x() + 300), QString::number(screen.y() + 200),
            QStringLiteral("Save Report") });
    ASSERT_TRUE(form.waitForStarted(test::kHangGuardMs));
    QByteArray said;
    ASSERT_TRUE(waitUntil([&] {
        said += form.readAllStandardOutput();
        return said.contains('\n');
    }));
    if (said.startsWith("no tk")) {
        form.waitForFinished(test::kHangGuardMs);
        GTEST_SKIP() << "python3 has no tkinter here";
    }
    const QList<QByteArray> fields = said.trimmed().split(' ');
    ASSERT_EQ(fields.size(), 7) << said.toStdString();
    ASSERT_EQ(fields[0], QByteArray("ready"));
    const QRect button(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt());
    const QPoint window(fields[5].toInt(), fields[6].toInt());

    DesktopRecorder desktop;
    std::unique_ptr<StepRecordController>& recorder = desktop.recorder;
    QString error;
    ASSERT_TRUE(recorder->begin(StepRecordController::Options(), &error)) << error.toStdString();
    QSignalSpy finished(recorder.get(), &StepRecordController::finished);
    test::pumpEvents(500); // the first frames

    // On the button's caption, then on the empty form.
    input.click(button.center() + QPoint(20, 0));
    ASSERT_TRUE(waitUntil([&] { return recorder->document().steps.size() >= 1; }));
    test::pumpEvents(600);
    input.click(window + QPoint(380, 200));
    ASSERT_TRUE(waitUntil([&] { return recorder->document().steps.size() >= 2; }));
    test::pumpEvents(300);
    recorder->finish();
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    const QString dir = recorder->folder();
    recorder.reset();
    form.kill();
    form.waitForFinished(test::kHangGuardMs);

    steps::StepDocument doc;
    ASSERT_TRUE(steps::StepDocStore::load(dir, &doc));
    ASSERT_EQ(doc.steps.size(), 2);
    const steps::Step& onButton = doc.steps[0];
    const steps::Step& onForm = doc.steps[1];
    EXPECT_EQ(onButton.window, QStringLiteral("Invoice Form"));
    QString read = onButton.element.toLower();
    read.remove(QLatin1Char(' '));
    EXPECT_EQ(read, QStringLiteral("savereport")) << onButton.element.toStdString();
    EXPECT_EQ(onButton.title, QStringLiteral("点击「%1」").arg(onButton.element));
    EXPECT_TRUE(onForm.element.isEmpty()) << onForm.element.toStdString();
    EXPECT_EQ(onForm.title, QStringLiteral("在 Invoice Form 中点击"));
}

} // namespace
} // namespace kivrel
