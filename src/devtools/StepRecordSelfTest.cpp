// The step recorder end to end: real clicks, a double click, a drag and the
// trigger key sent through XTest at a small window of the tool's own, then
// the guide read back from disk, once over the whole screen and once over a
// region.

#include "config/KeyCombo.h"
#include "devtools/ArtTools.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "platform/ElementDetector.h"
#include "platform/WindowController.h"
#include "steps/StepDocStore.h"
#include "steps/StepDocument.h"
#include "steps/StepRecordController.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <memory>

namespace kivrel {
namespace {

// F12 in the key codes kivrel::dev's key functions take.
constexpr int kF12KeyCode = 111;

// A left click held for `holdMs` at a global point.
void holdClick(const QPointF& point, int holdMs)
{
    dev::warpCursor(point);
    dev::pump(60);
    dev::postGlobalMouseButton(point, true);
    dev::pump(holdMs);
    dev::postGlobalMouseButton(point, false);
}

// A recorder that is still recording or paused when the tool leaves it is
// discarded, so that no half-written guide stays behind.
struct RecorderDeleter {
    void operator()(StepRecordController* recorder) const
    {
        if (recorder->state() == StepRecordController::Recording
            || recorder->state() == StepRecordController::Paused)
            recorder->discard();
        delete recorder;
    }
};
using Recorder = std::unique_ptr<StepRecordController, RecorderDeleter>;

class StepRecordRun {
public:
    explicit StepRecordRun(const QString& outDir)
        : folder(outDir)
    { }

    int run();

private:
    // One check line: "PASS "/"FAIL ", the text and, when there is one, two
    // spaces and the detail.
    void check(const char* text, bool passed, const QString& detail = {});
    Recorder makeRecorder(const char* root);
    // Finishes `recorder` and waits up to 8 s for its guide folder; empty
    // when it never came.
    QString finishAndWait(StepRecordController* recorder);
    void checkScreenGuide(const QString& docDir);
    void regionRun();

    QString folder;
    int failures = 0;
    std::unique_ptr<QWidget> target;
    QPointF centre;
    std::unique_ptr<platform::IWindowController> windows;
    std::unique_ptr<platform::IElementDetector> elements;
};

void StepRecordRun::check(const char* text, bool passed, const QString& detail)
{
    QTextStream& out = stdoutStream();
    out << (passed ? "PASS " : "FAIL ") << QString::fromUtf8(text);
    if (!detail.isEmpty())
        out << "  " << detail;
    out << '\n';
    out.flush();
    if (!passed)
        ++failures;
}

Recorder StepRecordRun::makeRecorder(const char* root)
{
    StepRecordController::Services services;
    services.stepsRoot = QDir(folder).filePath(QString::fromUtf8(root));
    return Recorder(new StepRecordController(windows.get(), elements.get(), std::move(services)));
}

QString StepRecordRun::finishAndWait(StepRecordController* recorder)
{
    bool done = false;
    QString docDir;
    QObject::connect(recorder, &StepRecordController::finished, recorder, [&](const QString& dir, int) {
        docDir = dir;
        done = true;
    });
    recorder->finish();
    for (int i = 0; i < 400 && !done; ++i)
        dev::pump(20);
    return done ? docDir : QString();
}

QString clickPointText(const QPointF& got, const QPointF& expected)
{
    return QStringLiteral("got=%1,%2 expect=%3,%4")
        .arg(got.x())
        .arg(got.y())
        .arg(expected.x())
        .arg(expected.y());
}

bool nearClick(const QPointF& got, const QPointF& expected)
{
    return std::abs(got.x() - expected.x()) < 3.0 && std::abs(got.y() - expected.y()) < 3.0;
}

void StepRecordRun::checkScreenGuide(const QString& docDir)
{
    steps::StepDocument doc;
    check("doc.json 可读", steps::StepDocStore::load(docDir, &doc));
    const qsizetype count = doc.steps.size();
    check("步骤数 3", count == 3, QString::number(count));
    if (count != 3)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen->geometry();
    const double r = screen->devicePixelRatio();
    const steps::Step& first = doc.steps.at(0);
    check("第 2 步合并为双击", doc.steps.at(1).kind == steps::StepKind::Double);
    const QImage image = steps::StepDocStore::readImage(docDir, first.image);
    check("图片 = 整屏物理像素",
        !image.isNull() && image.width() == qRound(g.width() * r) && image.height() == qRound(g.height() * r),
        QStringLiteral("%1x%2 dpr=%3").arg(image.width()).arg(image.height()).arg(r));
    const QPointF expected = (centre - QPointF(g.topLeft())) * r;
    check("点击位置换算", nearClick(first.click, expected), clickPointText(first.click, expected));
    const steps::Step& key = doc.steps.at(2);
    check("第 3 步是按键触发", key.kind == steps::StepKind::Key && key.click == QPointF(-1, -1),
        key.title + QStringLiteral(" / ") + key.keyText);
    check("默认标题非空", !first.title.isEmpty(), first.title);
    check("带点击标记", first.ann.size() >= 11);
    if (!image.isNull())
        image.save(QDir(folder).filePath(QStringLiteral("step1.png")));
}

void StepRecordRun::regionRun()
{
    Recorder recorder = makeRecorder("docs-region");
    StepRecordController::Options options;
    options.scope = steps::RecordScope::Region;
    options.region = target->geometry();
    QString error;
    if (!recorder->begin(options, &error)) {
        check("选区范围：开始录制", false, error);
        return;
    }
    dev::pump(1500);
    holdClick(centre, 50);
    dev::pump(900);
    const qsizetype recorded = recorder->document().steps.size();
    check("选区范围：区域内点击记 1 步", recorded == 1, QString::number(recorded));
    const QString docDir = finishAndWait(recorder.get());
    steps::StepDocument doc;
    if (docDir.isEmpty() || !steps::StepDocStore::load(docDir, &doc) || doc.steps.size() != 1) {
        check("选区范围：落盘", false);
        return;
    }
    const QRect region = options.region;
    const double r = QGuiApplication::primaryScreen()->devicePixelRatio();
    const steps::Step& step = doc.steps.at(0);
    const QImage image = steps::StepDocStore::readImage(docDir, step.image);
    check("选区范围：步骤图 = 区域那一块",
        !image.isNull() && image.width() == qRound(region.width() * r)
            && image.height() == qRound(region.height() * r),
        QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
    const QPointF expected = (centre - QPointF(region.topLeft())) * r;
    check("选区范围：点击位置换算进区域坐标", nearClick(step.click, expected),
        clickPointText(step.click, expected));
    if (!image.isNull())
        image.save(QDir(folder).filePath(QStringLiteral("region-step1.png")));
}

int StepRecordRun::run()
{
    QDir().mkpath(folder);
    target = std::make_unique<QWidget>();
    target->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    target->setStyleSheet(QStringLiteral("background: #223; color: white;"));
    target->resize(360, 240);
    target->move(QGuiApplication::primaryScreen()->geometry().center() - QPoint(180, 120));
    target->show();
    dev::pump(300);
    centre = QPointF(target->geometry().center());
    const QPointF doublePoint = centre + QPointF(60, 40);
    windows = platform::createWindowController();
    elements = platform::createElementDetector();

    // The whole screen: a click, a double click, a drag and the trigger key.
    Recorder screenRecorder = makeRecorder("docs");
    StepRecordController::Options options;
    options.scope = steps::RecordScope::Screen;
    options.keyTrigger.key = Qt::Key_F12;
    options.keyTrigger.ctrl = true;
    options.keyTrigger.alt = true;
    options.keyTrigger.shift = true;
    QString error;
    if (!screenRecorder->begin(options, &error)) {
        check("开始录制", false, error);
        return 1;
    }
    check("开始录制", true);
    dev::pump(1500);
    holdClick(centre, 50);
    dev::pump(900);
    holdClick(doublePoint, 40);
    dev::pump(110);
    holdClick(doublePoint, 40);
    dev::pump(900);
    const QPointF dragEnd = centre + QPointF(120, 0);
    dev::warpCursor(centre);
    dev::pump(60);
    dev::postGlobalMouseButton(centre, true);
    dev::pump(60);
    dev::postGlobalMouseMove(dragEnd);
    dev::pump(60);
    dev::postGlobalMouseButton(dragEnd, false);
    dev::pump(700);
    dev::warpCursor(centre);
    dev::pump(60);
    dev::postGlobalKeyWithModifiers(kF12KeyCode, true, false, true, true, true);
    dev::pump(40);
    dev::postGlobalKeyWithModifiers(kF12KeyCode, false, false, true, true, true);
    dev::pump(700);
    const qsizetype recorded = screenRecorder->document().steps.size();
    check("单击 + 双击 + 按键 → 3 步（拖拽不成步）", recorded == 3,
        QStringLiteral("steps=%1 ignored=%2").arg(recorded).arg(screenRecorder->ignoredClicks()));
    const QString docDir = finishAndWait(screenRecorder.get());
    check("结束并落盘", !docDir.isEmpty());
    if (!docDir.isEmpty()) {
        checkScreenGuide(docDir);
        stdoutStream() << "document=" << docDir << '\n';
    }

    regionRun();
    stdoutStream() << (failures != 0 ? "RESULT: FAILED" : "RESULT: OK") << '\n';
    stdoutStream().flush();
    screenRecorder.reset();
    elements.reset();
    windows.reset();
    target.reset();
    return failures != 0 ? 1 : 0;
}

} // namespace

int stepRecordSelftest(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--step-record-selftest"));
    if (folder.isEmpty())
        return devtools::usage("--step-record-selftest");
    StepRecordRun test(folder);
    return test.run();
}

} // namespace kivrel
