// What the real kivrel keeps resident after large work, driven as a user
// drives it on the test desktop (hotkeys, clicks and the wheel through
// XTest): recordings stopped into the video editor, and scrolling captures
// opened in the image editor, each editor closed again; then 30 s idle with
// every window closed. Each row runs its work in equal cycles (two, or
// KIVREL_BENCH_MEMORY_CYCLES; KIVREL_BENCH_MEMORY_COUNT changes the pieces
// of work in each); the counters are the resident sizes (VmRSS,
// MB) at start and after each cycle's idle, split into anonymous memory,
// mapped files' pages and shared memory, the open descriptors and threads,
// and the growth from the first cycle to the second and to the last. With
// KIVREL_BENCH_MEMORY_DUMP=<folder> the process's maps (smaps), descriptors
// and threads are copied there at start and after each idle, to find what
// grew. Run it under scripts/test-desktop: build/bench/bench_memory.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "QuitScenes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using kivrel::test::QuitScene;
using kivrel::test::waitUntil;

// The idle time before each reading, as a user leaves the tray alone.
constexpr int kIdleMs = 30000;

// A field of /proc/<pid>/status in MB; -1 when it cannot be read.
double statusMb(qint64 pid, const QByteArray& field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// One reading of the process.
struct Reading {
    double rss = 0;
    double anon = 0;
    double file = 0;
    double shmem = 0;
    int fds = 0;
    int threads = 0;
};

// The test desktop's two monitors: 1920 x 1080 at 0,0 and 4K beside it.
const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 3840, 2160);

class MemoryScene {
public:
    MemoryScene()
    {
        kivrel::SettingsStore store(kivrel::test::startedKivrelSettingsPath());
        kivrel::SettingsConfig config = store.config();
        // Ctrl+1 is the capture key; Ctrl+2 a scrolling capture, Ctrl+3 records.
        config.longCaptureHotkey = { true, kivrel::KeyCombo::fromStorageString(QStringLiteral("meta+50")) };
        config.recordHotkey = { true, kivrel::KeyCombo::fromStorageString(QStringLiteral("meta+51")) };
        store.update(config);
        // KIVREL_BENCH_MEMORY_ENV=NAME=VALUE;...: set for kivrel alone (a
        // heap profiler's preload, say).
        for (const QString& pair :
            qEnvironmentVariable("KIVREL_BENCH_MEMORY_ENV").split(u';', Qt::SkipEmptyParts))
            m_scene.setEnvironment(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    }

    bool isValid() const { return m_scene.isValid(); }
    QString failure() const { return m_scene.failure(); }

    bool start()
    {
        m_kivrel = m_scene.startKivrel();
        if (!m_kivrel)
            return false;
        QTest::qWait(5000);
        return true;
    }

    Reading reading() const
    {
        const qint64 pid = m_kivrel->processId();
        const QString proc = QStringLiteral("/proc/%1/").arg(pid);
        Reading reading;
        reading.rss = statusMb(pid, "VmRSS");
        reading.anon = statusMb(pid, "RssAnon");
        reading.file = statusMb(pid, "RssFile");
        reading.shmem = statusMb(pid, "RssShmem");
        reading.fds = int(
            QDir(proc + QStringLiteral("fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
        reading.threads
            = int(QDir(proc + QStringLiteral("task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
        return reading;
    }

    // Idle with no window of kivrel's open.
    void idle() { QTest::qWait(kIdleMs); }

    // The process's maps, descriptors, threads and shared memory segments into `folder`/`name`-*.txt; nothing
    // when `folder` is empty.
    void dump(const QString& folder, const QString& name) const
    {
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString proc = QStringLiteral("/proc/%1/").arg(m_kivrel->processId());
        const auto write = [&](const QString& part, const QByteArray& text) {
            QFile out(folder + u'/' + name + u'-' + part + QStringLiteral(".txt"));
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(text);
        };
        const auto copy = [&](const QString& file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        write(QStringLiteral("smaps"), copy(proc + QStringLiteral("smaps")));
        write(QStringLiteral("rollup"), copy(proc + QStringLiteral("smaps_rollup")));
        write(QStringLiteral("status"), copy(proc + QStringLiteral("status")));
        // The shared memory segments this process made or last attached.
        const QByteArray pid = QByteArray::number(m_kivrel->processId());
        QByteArray segments;
        for (const QByteArray& line : copy(QStringLiteral("/proc/sysvipc/shm")).split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 5 && (fields[4] == pid || fields[5] == pid))
                segments += line + '\n';
        }
        write(QStringLiteral("shm"), segments);
        QByteArray fds;
        const QString fdDir = proc + QStringLiteral("fd");
        for (const QString& fd :
            QDir(fdDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            char target[4096];
            const ssize_t size
                = ::readlink(QFile::encodeName(fdDir + u'/' + fd).constData(), target, sizeof target);
            fds += fd.toUtf8() + ' ' + QByteArray(target, std::max<ssize_t>(size, 0)) + '\n';
        }
        write(QStringLiteral("fds"), fds);
        QByteArray threads;
        const QString taskDir = proc + QStringLiteral("task");
        for (const QString& task : QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            threads += task.toUtf8() + ' ' + copy(taskDir + u'/' + task + QStringLiteral("/comm"));
        write(QStringLiteral("threads"), threads);
    }

    // The record key over `monitor`, "record and edit" on the panel (the
    // whole display), `seconds` of recording, the key again: the video
    // editor shows the recording; Alt+F4 closes it.
    bool recordAndEdit(const QRect& monitor, int seconds)
    {
        const QString ready = QStringLiteral("capture ready:");
        const QString shown = QStringLiteral("video editor shows the recording at");
        const int readyBefore = QuitScene::logText().count(ready);
        const int shownBefore = QuitScene::logText().count(shown);
        m_recordsBefore = QDir(recordsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        m_scene.input().moveTo(monitor.topLeft() + QPoint(40, 40));
        m_scene.input().tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") });
        if (!m_scene.waitForLog(ready, readyBefore + 1))
            return false;
        QTest::qWait(300);
        // The record panel sits centred on the display it records; "record
        // and edit" spans its foot, 102 px below the centre.
        m_scene.input().click(monitor.center() + QPoint(0, 102));
        if (!waitUntil([&] { return newRecordingWritten(); }))
            return false;
        QTest::qWait(seconds * 1000);
        m_scene.input().moveTo(kLeft.topLeft() + QPoint(40, 40));
        m_scene.input().tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") });
        if (!m_scene.waitForLog(shown, shownBefore + 1))
            return false;
        QTest::qWait(500);
        return closeStudioWindows();
    }

    // A page of 300 numbered lines at 300,150, 900 x 700, in this process.
    void showPage()
    {
        if (m_page)
            return;
        m_page = std::make_unique<QPlainTextEdit>();
        m_page->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QStringList lines;
        for (int i = 1; i <= 300; ++i)
            lines << QStringLiteral("line number %1 of the page that is scrolled by the wheel").arg(i);
        m_page->setPlainText(lines.join(u'\n'));
        m_page->setGeometry(300, 150, 900, 700);
        m_page->show();
        QTest::qWait(500);
    }

    // The scrolling-capture key, a region dragged over the page, `steps`
    // wheel steps in it, then the bar's edit: the image editor opens with
    // the stitched page; Alt+F4 closes it.
    bool longCaptureAndEdit(int steps)
    {
        showPage();
        m_page->verticalScrollBar()->setValue(0);
        QTest::qWait(200);
        const QRect region(400, 250, 600, 400);
        const QString ready = QStringLiteral("capture ready:");
        const QString opened = QStringLiteral("image editor opened");
        const int readyBefore = QuitScene::logText().count(ready);
        const int openedBefore = QuitScene::logText().count(opened);
        m_scene.input().moveTo(QPoint(100, 100));
        m_scene.input().tapKey(QStringLiteral("2"), { QStringLiteral("Control_L") });
        if (!m_scene.waitForLog(ready, readyBefore + 1)
            || !m_scene.waitForWindow([](const QRect& r) { return r.width() == 1920; }, "overlay"))
            return false;
        QTest::qWait(300);
        m_scene.input().drag(region.topLeft(), region.bottomRight(), 12);
        QTest::qWait(1000);
        for (int step = 0; step < steps; ++step) {
            m_scene.input().click(region.center(), 5);
            m_scene.input().click(region.center(), 5);
            QTest::qWait(250);
        }
        QTest::qWait(800);
        // The bar lies 8 px below the region at its left edge; a click on
        // its margin gives it the keys, and Return is its edit.
        m_scene.input().click(QPoint(region.left() + 3, region.bottom() + 1 + 8 + 12));
        QTest::qWait(200);
        m_scene.input().tapKey(QStringLiteral("Return"));
        if (!m_scene.waitForLog(opened, openedBefore + 1))
            return false;
        QTest::qWait(1000);
        return closeStudioWindows();
    }

    // Alt+F4 on each large window until none is left.
    bool closeStudioWindows()
    {
        return waitUntil([&] {
            if (m_scene.studioWindows() == 0)
                return true;
            m_scene.input().tapKey(QStringLiteral("F4"), { QStringLiteral("Alt_L") });
            QTest::qWait(1000);
            return m_scene.studioWindows() == 0;
        });
    }

private:
    static QString recordsDir()
    {
        return QFileInfo(QuitScene::historyDir()).absolutePath() + QStringLiteral("/records");
    }

    // A recording folder made since the record key, its video being written.
    bool newRecordingWritten() const
    {
        for (const QString& name : QDir(recordsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!m_recordsBefore.contains(name)
                && QFileInfo(recordsDir() + u'/' + name + QStringLiteral("/video.mp4.tmp")).size() > 0)
                return true;
        }
        return false;
    }

    QuitScene m_scene;
    QStringList m_recordsBefore;
    QProcess* m_kivrel = nullptr;
    std::unique_ptr<QPlainTextEdit> m_page;
};

// One cycle's work; false with the scene's failure when a step did not come.
using Cycle = std::function<bool(MemoryScene&, int count)>;

// `name` names the dumped files.
void measureCycles(benchmark::State& state, const QString& name, const Cycle& cycle)
{
    // KIVREL_BENCH_MEMORY_COUNT: fewer (or more) pieces of work a cycle.
    const int count = qEnvironmentVariableIsSet("KIVREL_BENCH_MEMORY_COUNT")
        ? std::max(1, qEnvironmentVariableIntValue("KIVREL_BENCH_MEMORY_COUNT"))
        : int(state.range(0));
    const int cycles = std::max(2, qEnvironmentVariableIntValue("KIVREL_BENCH_MEMORY_CYCLES"));
    const QString dump = qEnvironmentVariable("KIVREL_BENCH_MEMORY_DUMP");
    for (auto _ : state) {
        MemoryScene scene;
        if (!scene.isValid() || !scene.start()) {
            state.SkipWithError("kivrel did not start (run under scripts/test-desktop)");
            break;
        }
        const Reading start = scene.reading();
        scene.dump(dump, name + QStringLiteral("-0"));
        std::vector<Reading> after;
        double peak = start.rss;
        bool done = true;
        for (int c = 0; c < cycles; ++c) {
            if (!(done = cycle(scene, count)))
                break;
            peak = std::max(peak, scene.reading().rss);
            scene.idle();
            after.push_back(scene.reading());
            scene.dump(dump, name + u'-' + QString::number(c + 1));
        }
        if (!done) {
            state.SkipWithError(
                qPrintable(QStringLiteral("a step did not come: ") + scene.failure().left(4000)));
            break;
        }
        state.counters["StartMB"] = start.rss;
        state.counters["PeakAfterWorkMB"] = peak;
        for (int c = 0; c < cycles; ++c) {
            const std::string n = std::to_string(c + 1);
            state.counters["IdleAfterCycle" + n + "MB"] = after[c].rss;
            // Where it lies: the heaps and pictures, mapped files' pages
            // (libraries, GL drivers) or shared memory (X images).
            state.counters["Anon" + n + "MB"] = after[c].anon;
            state.counters["File" + n + "MB"] = after[c].file;
            state.counters["Shmem" + n + "MB"] = after[c].shmem;
            state.counters["Fds" + n] = after[c].fds;
            state.counters["Threads" + n] = after[c].threads;
        }
        state.counters["StartAnonMB"] = start.anon;
        state.counters["StartFileMB"] = start.file;
        state.counters["StartFds"] = start.fds;
        state.counters["StartThreads"] = start.threads;
        const Reading& last = after.back();
        state.counters["OverStartMB"] = last.rss - start.rss;
        state.counters["AnonOverStartMB"] = last.anon - start.anon;
        state.counters["FileOverStartMB"] = last.file - start.file;
        state.counters["GrowthCycle2MB"] = after[1].rss - after[0].rss;
        state.counters["AnonGrowthCycle2MB"] = after[1].anon - after[0].anon;
        state.counters["FileGrowthCycle2MB"] = after[1].file - after[0].file;
        // From the second cycle to the last: what a cycle adds once the
        // first has warmed up every library and pool.
        if (cycles > 2) {
            state.counters["GrowthCycle2ToLastMB"] = last.rss - after[1].rss;
            state.counters["AnonGrowthCycle2ToLastMB"] = last.anon - after[1].anon;
            state.counters["FileGrowthCycle2ToLastMB"] = last.file - after[1].file;
        }
    }
}

// `count` recordings of 3 s a cycle, the first on the 4K monitor, each
// opened in the video editor and closed.
void BM_MemoryAfterRecordings(benchmark::State& state)
{
    measureCycles(state, QStringLiteral("recordings"), [](MemoryScene& scene, int count) {
        for (int i = 0; i < count; ++i) {
            if (!scene.recordAndEdit(i == 0 ? kRight : kLeft, 3))
                return false;
        }
        return true;
    });
}
BENCHMARK(BM_MemoryAfterRecordings)->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);

// `count` scrolling captures of a 300-line page a cycle, each opened in the
// image editor and closed.
void BM_MemoryAfterLongCaptures(benchmark::State& state)
{
    measureCycles(state, QStringLiteral("long-captures"), [](MemoryScene& scene, int count) {
        for (int i = 0; i < count; ++i) {
            if (!scene.longCaptureAndEdit(20))
                return false;
        }
        return true;
    });
}
BENCHMARK(BM_MemoryAfterLongCaptures)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
