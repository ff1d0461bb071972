#pragma once

// A real kivrel on the test desktop with one kind of window open, opened as
// a user opens it (the command line, the tray's menu, keys and the pointer
// through XTest), and then asked to end. Shared by the quit test and the
// quit benchmark: each row of windowScenes() is one kind of window.

#include "WelcomeSeen.h"
#include "XTree.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kivrel::test {

class QuitScene {
public:
    static QString logPath()
    {
        return qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log");
    }

    static QString logText()
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A folder of Kivrel's data in the scenes' shared data folder.
    static QString dataDir(const QString& name)
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/brumel.cn/Kivrel/") + name;
    }

    static QString historyDir() { return dataDir(QStringLiteral("history")); }

    // The history's index; nullopt when it is there but cannot be read whole.
    static std::optional<QJsonArray> historyIndex()
    {
        QFile file(historyDir() + QStringLiteral("/index.json"));
        if (!file.exists())
            return QJsonArray();
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            return std::nullopt;
        return document.array();
    }

    static QString recordsDir() { return dataDir(QStringLiteral("records")); }

    static QString stepsDir() { return dataDir(QStringLiteral("steps")); }

    static int recordsOf(const QString& action)
    {
        int count = 0;
        for (const QJsonValue& value : historyIndex().value_or(QJsonArray()))
            count += value.toObject().value(QStringLiteral("action")).toString() == action ? 1 : 0;
        return count;
    }

    // A fresh start: no log, an empty history, the welcome seen (unless
    // `welcomeSeen` is false), saves going to a folder of this scene.
    QuitScene(bool welcomeSeen = true)
    {
        m_input.moveTo(QPoint(900, 700));
        QFile::remove(logPath());
        QDir(historyDir()).removeRecursively();
        SettingsStore store(startedKivrelSettingsPath());
        SettingsConfig config = store.config();
        config.welcomeShownVersion = welcomeSeen ? appVersion() : QString();
        config.saveToSpecifiedPath = true;
        config.savePath = m_dir.filePath(QStringLiteral("shots"));
        config.recordHotkey = { true, KeyCombo::fromStorageString(QStringLiteral("meta+51")) }; // Ctrl+3
        store.update(config);
        QDir(recordsDir()).removeRecursively();
        // A guide recorded by the scene before (one quit while recording)
        // would come back into this scene's history as a second record.
        QDir(stepsDir()).removeRecursively();
    }

    ~QuitScene()
    {
        for (const auto& process : m_processes)
            stopProcess(*process);
        m_input.releaseKey(QStringLiteral("Control_L"));
    }

    QuitScene(const QuitScene&) = delete;
    QuitScene& operator=(const QuitScene&) = delete;

    bool isValid() const { return haveX11Display() && m_input.isValid() && m_dir.isValid(); }
    // What went wrong last, for the report.
    const QString& failure() const { return m_failure; }
    XTestInput& input() { return m_input; }
    QString savedFolder() const { return m_dir.filePath(QStringLiteral("shots")); }
    // Set for every program the scene starts from here on.
    void setEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }
    QString folder(const QString& name) const { return m_dir.filePath(name); }

    QProcess* start(const QString& program, const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        env.insert(QStringLiteral("KIVREL_NO_TELEMETRY"), QStringLiteral("1"));
        env.insert(m_environment);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        if (!process->waitForStarted(kHangGuardMs))
            fail(program + QStringLiteral(" did not start"));
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // Kivrel, started and ready; null when it did not get there.
    QProcess* startKivrel(const QStringList& arguments = {})
    {
        QProcess* kivrel = start(builtProgram(QStringLiteral("kivrel")), arguments);
        return waitForLog(QStringLiteral("controller started")) ? kivrel : nullptr;
    }

    // A second start hands its request to the running kivrel and ends.
    bool handOver(const QStringList& arguments)
    {
        QProcess* second = start(builtProgram(QStringLiteral("kivrel")), arguments);
        return (second->waitForFinished(kHangGuardMs) && second->exitCode() == 0)
            || fail(QStringLiteral("the second start did not hand over"));
    }

    void startTrayer()
    {
        start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                QStringLiteral("--height"), QStringLiteral("32"), QStringLiteral("--SetDockType"),
                QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false") });
    }

    bool waitForLog(const QString& text, int count = 1)
    {
        return waitUntil([&] { return logText().count(text) >= count; })
            || fail(QStringLiteral("the log never said \"%1\"").arg(text));
    }

    // A viewable kivrel window that `accept` takes.
    bool waitForWindow(const std::function<bool(const QRect&)>& accept, const char* what)
    {
        return waitUntil([&] {
            return bool(m_tree.find(
                "kivrel", {}, true, [&](const XTree::Window& window) { return accept(window.rect); }));
        }) || fail(QStringLiteral("no %1 on screen").arg(QLatin1String(what)));
    }

    // The large windows on screen (history, editors, settings).
    int studioWindows() const
    {
        int count = 0;
        m_tree.find("kivrel", {}, true, [&](const XTree::Window& w) {
            count += w.rect.width() >= 760 && w.rect.width() < 1920 ? 1 : 0;
            return false;
        });
        return count;
    }

    // Every mapped window of kivrel with its place, for a report.
    QString kivrelWindows() const
    {
        QString list;
        m_tree.find("kivrel", {}, true, [&](const XTree::Window& w) {
            list += QStringLiteral(" [%1 %2]").arg(w.id).arg(rectText(w.rect));
            return false;
        });
        return list;
    }

    // The capture hotkey and the overlay up. A capture the X server was too
    // slow for is given up by Kivrel, which says so; the key is pressed
    // again then, as a user would.
    bool openOverlay()
    {
        const QString ready = QStringLiteral("capture ready:");
        const QString timedOut = QStringLiteral("screen grab timed out");
        const int readyBefore = logText().count(ready);
        const bool shown = waitUntil([&] {
            const int timeoutsBefore = logText().count(timedOut);
            m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") });
            waitUntil([&] {
                const QString text = logText();
                return text.count(ready) > readyBefore || text.count(timedOut) > timeoutsBefore;
            });
            return logText().count(ready) > readyBefore;
        });
        return (shown || fail(QStringLiteral("no capture")))
            && waitForWindow([](const QRect& rect) { return rect.width() == 1920; }, "overlay");
    }

    bool selectOnOverlay()
    {
        if (!openOverlay())
            return false;
        m_input.drag(QPoint(300, 250), QPoint(640, 480), 12);
        QTest::qWait(200);
        return true;
    }

    // An output key on a selection; its history record shows it was done.
    bool selectAndOutput(const QString& key, const QString& action)
    {
        const int before = recordsOf(action);
        if (!selectOnOverlay())
            return false;
        m_input.tapKey(key, { QStringLiteral("Control_L") });
        return waitUntil([&] { return recordsOf(action) > before; })
            || fail(QStringLiteral("no %1 record").arg(action));
    }

    // The history window from a second start with --history, with a picture
    // in it (`seed`) as a capture copied leaves it.
    bool openHistory(bool seed = true)
    {
        if (seed && !selectAndOutput(QStringLiteral("c"), QStringLiteral("copy")))
            return false;
        if (!handOver({ QStringLiteral("--history") })
            || !waitForLog(QStringLiteral("history window opened")))
            return false;
        if (!waitUntil([this] { return studioWindows() >= 1; }))
            return fail(QStringLiteral("no history window"));
        QTest::qWait(500);
        return true;
    }

    // Ctrl+A selects the history's one record, `key` acts on it; again
    // until `done` (a key the window took before it had the focus is lost).
    bool actOnTheRecord(const QString& key, const std::function<bool()>& done)
    {
        return waitUntil([&] {
            m_input.tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
            m_input.tapKey(key);
            return waitUntil(done, 3000);
        })
            || fail(QStringLiteral("the history's record did not open (keys went to window %1, the active "
                                   "one is %2, studio windows %3)")
                        .arg(m_input.inputFocus())
                        .arg(m_input.activeWindow())
                        .arg(studioWindows())
                + kivrelWindows()
                + QStringLiteral("; %1 records in the history")
                      .arg(historyIndex().value_or(QJsonArray()).size()));
    }

    // Ctrl+W closes the image editor, which has the keyboard; the history
    // window stays.
    bool closeEditor()
    {
        m_input.tapKey(QStringLiteral("w"), { QStringLiteral("Control_L") });
        return waitUntil([this] { return studioWindows() == 1; })
            || fail(QStringLiteral("the editor did not close"));
    }

    // `count` older captures written into the history from outside, as
    // another Kivrel of the same user would.
    bool addCaptures(int count)
    {
        const CaptureHistory history(historyDir());
        for (int i = 0; i < count; ++i) {
            HistoryRecord record;
            record.createdAt = QDateTime::currentDateTime().addSecs(-3600 - 60 * i);
            QImage image(640, 400, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 37 % 360, 160, 200));
            record.rect = QRectF(QPointF(0, 0), QSizeF(image.size()));
            if (history.add(record, image, QImage()).id == 0)
                return fail(QStringLiteral("capture %1 did not go into the history").arg(i));
        }
        return true;
    }

    // A recording as the history keeps it: the video and its poster.
    bool addRecordingToHistory()
    {
        const QString video = m_dir.filePath(QStringLiteral("clip.mp4"));
        const ProcessResult made = runProgram(QStringLiteral("ffmpeg"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=duration=20:size=640x360:rate=25"), QStringLiteral("-pix_fmt"),
                QStringLiteral("yuv420p"), video });
        if (!made.finished || made.exitCode != 0)
            return fail(QStringLiteral("ffmpeg made no video: ") + QString::fromUtf8(made.err));
        HistoryRecord record;
        record.kind = QStringLiteral("video");
        record.mediaPath = video;
        record.createdAt = QDateTime::currentDateTime();
        record.durationMs = 20000;
        record.sourceW = 640;
        record.sourceH = 360;
        QImage poster(640, 360, QImage::Format_RGB32);
        poster.fill(Qt::darkCyan);
        return CaptureHistory(historyDir()).addMedia(record, poster).id != 0
            || fail(QStringLiteral("the recording did not go into the history"));
    }

    // Buttons of the record panel, from its centre: "record and edit",
    // which spans its foot, and the quick recording above it on the left.
    static constexpr QPoint kRecordAndEdit { 0, 102 };
    static constexpr QPoint kQuickRecording { -67, 41 };

    // The record hotkey over the primary display and `button` of the record
    // panel centred on it; the new recording's folder once its video is
    // being written (empty when none).
    QString startRecording(QPoint button = kRecordAndEdit)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int ready = logText().count(QStringLiteral("capture ready:"));
        m_input.moveTo(screen.topLeft() + QPoint(40, 40));
        m_input.tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") });
        if (!waitForLog(QStringLiteral("capture ready:"), ready + 1))
            return {};
        QTest::qWait(300);
        m_input.click(screen.center() + button);
        QString folder;
        waitUntil([&] {
            for (const QString& name : QDir(recordsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString path = recordsDir() + u'/' + name;
                if (QFileInfo(path + QStringLiteral("/video.mp4.tmp")).size() > 0)
                    folder = path;
            }
            return !folder.isEmpty();
        });
        if (folder.isEmpty())
            fail(QStringLiteral("the recording did not start"));
        return folder;
    }

    // A click on the running recording's pause button (the same button
    // resumes), and the log saying it took: `logged` is "recording paused"
    // or "recording resumed".
    bool clickRecordPause(const QString& logged)
    {
        std::optional<XTree::Window> bar;
        const auto toolbar
            = [](const XTree::Window& w) { return w.rect.width() == 388 && w.rect.height() == 58; };
        if (!waitUntil([&] { return bool(bar = m_tree.find("kivrel", {}, true, toolbar)); }))
            return fail(QStringLiteral("no record toolbar"));
        const int before = logText().count(logged);
        m_input.click(bar->rect.topLeft() + QPoint(4 + 204, 4 + 28));
        return waitForLog(logged, before + 1);
    }

    // The record hotkey again: a quick recording stops and asks where to
    // save it; Escape leaves the question, the recording waits, paused.
    // The recording's first part (empty when it did not get there).
    QString stopQuickRecordingAndCancelSave(const QString& folder)
    {
        m_input.tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") });
        if (!waitUntilSavePanel(folder))
            return {};
        QTest::qWait(500);
        m_input.tapKey(QStringLiteral("Escape"));
        if (!waitUntil([this] { return studioWindows() == 0; })) {
            fail(QStringLiteral("the save panel stayed"));
            return {};
        }
        return folder + QStringLiteral("/video.mp4");
    }

    // A stopped quick recording's first part written and the save panel
    // (the large window that takes the keyboard) asking where it goes.
    bool waitUntilSavePanel(const QString& folder)
    {
        if (!waitUntil([&] { return QFileInfo(folder + QStringLiteral("/video.mp4")).size() > 0; }))
            return fail(QStringLiteral("the recording did not stop"));
        return waitUntil([this] { return studioWindows() >= 1; }) || fail(QStringLiteral("no save panel"));
    }

    // The playing time of a video by ffprobe, in seconds; 0 when unreadable.
    static double videoSeconds(const QString& path)
    {
        const ProcessResult probe = runProgram(QStringLiteral("ffprobe"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"),
                path });
        return probe.finished && probe.exitCode == 0 ? probe.out.trimmed().toDouble() : 0.0;
    }

    // The media of the history's recording records.
    static QStringList recordedVideos()
    {
        QStringList videos;
        for (const QJsonValue& value : historyIndex().value_or(QJsonArray())) {
            const QJsonObject record = value.toObject();
            const QString media = record.value(QStringLiteral("mediaPath")).toString();
            if (record.value(QStringLiteral("action")).toString() == QLatin1String("record")
                && media.startsWith(recordsDir()) && QFileInfo(media).size() > 0)
                videos.append(media);
        }
        return videos;
    }

    // The pause button resumes the recording, which runs on for a second;
    // clock() counts from just before the click.
    bool resumeForASecond()
    {
        m_clock.start();
        m_resumeClickedAtMs = QDateTime::currentMSecsSinceEpoch();
        if (!clickRecordPause(QStringLiteral("recording resumed")))
            return false;
        QTest::qWait(1000);
        return true;
    }

    // Time kept by a scene for its check after the end.
    QElapsedTimer& clock() { return m_clock; }
    // Called as soon as kivrel has ended: a bound on what the recording can
    // have taken after the resume. It runs to where kivrel's log says the
    // end began to finish the recording (its line's time less the finish's
    // own), so neither the rest of a slow shutdown nor the checks made
    // after the end count; without that line, to kivrel's end.
    void noteEnded()
    {
        m_resumeToEndMs = m_clock.isValid() ? m_clock.elapsed() : -1;
        if (m_resumeClickedAtMs <= 0)
            return;
        static const QRegularExpression finished(
            QStringLiteral(
                R"(^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) .*recording finished at the end in (\d+) ms)"),
            QRegularExpression::MultilineOption);
        QRegularExpressionMatch last;
        for (QRegularExpressionMatchIterator it = finished.globalMatch(logText()); it.hasNext();)
            last = it.next();
        if (!last.hasMatch())
            return;
        const QDateTime loggedAt
            = QDateTime::fromString(last.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        if (!loggedAt.isValid())
            return;
        const qint64 untilStopMs
            = loggedAt.toMSecsSinceEpoch() - last.captured(2).toLongLong() - m_resumeClickedAtMs;
        if (untilStopMs > 0 && untilStopMs < m_resumeToEndMs)
            m_resumeToEndMs = untilStopMs;
    }
    double secondsFromResumeToEnd() const
    {
        return double(m_resumeToEndMs >= 0 ? m_resumeToEndMs : m_clock.elapsed()) / 1000.0;
    }
    void setFirstPartSeconds(double seconds) { m_firstPartSeconds = seconds; }
    double firstPartSeconds() const { return m_firstPartSeconds; }

    // The tray's popup at the icon.
    std::optional<XTree::Window> trayPopup()
    {
        std::optional<XTree::Window> icon;
        if (!waitUntil([&] { return bool(icon = m_tree.embeddedIcon()); })) {
            fail(QStringLiteral("icon never embedded"));
            return std::nullopt;
        }
        QString seen;
        std::optional<XTree::Window> popup = openTrayPopup(m_tree, m_input, *icon, &seen);
        if (!popup)
            fail(QStringLiteral("no popup (%1)").arg(seen));
        return popup;
    }

    bool chooseTrayRow(int rowsAbove, int separatorsAbove)
    {
        const std::optional<XTree::Window> popup = trayPopup();
        if (popup)
            m_input.click(trayPopupRow(popup->rect, rowsAbove, separatorsAbove));
        return bool(popup);
    }

    // Its last row, 退出 Kivrel.
    bool quitFromTray()
    {
        const std::optional<XTree::Window> popup = trayPopup();
        if (popup)
            m_input.click(QPoint(popup->rect.left() + 80, popup->rect.bottom() - 6 - 15));
        return bool(popup);
    }

private:
    bool fail(const QString& what)
    {
        m_failure = what + QStringLiteral("\n") + logText();
        return false;
    }

    XTestInput m_input;
    XTree m_tree;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QProcessEnvironment m_environment;
    QString m_failure;
    QElapsedTimer m_clock;
    qint64 m_resumeToEndMs = -1;
    qint64 m_resumeClickedAtMs = 0;
    double m_firstPartSeconds = 0;
};

// One kind of window: how the user opens it, and what must be on disk after
// the end (empty when all is there).
struct WindowScene {
    const char* name;
    std::function<bool(QuitScene&)> open;
    QStringList arguments = {}; // the start's
    std::function<QString(QuitScene&)> missing = {};
    bool withTray = true; // the tray's menu can be reached with it open
    bool needsTray = false; // opened with the tray's menu
    bool welcomeSeen = true;
};

inline const std::vector<WindowScene>& windowScenes()
{
    // The rows of the tray's popup that open windows.
    constexpr int kStepGuideRow = 4;
    // The user-state scene's history besides its first capture.
    constexpr int kUserStateCaptures = 46;
    constexpr int kUserStatePins = 3;
    const auto settingsShown = [](QuitScene& s) {
        return s.waitForWindow(
            [](const QRect& r) { return r.width() >= 760 && r.width() < 1920; }, "settings");
    };
    // A recording resumed: the history's one recording is longer than what
    // came after the resume can be (the time from its click to kivrel's
    // end) and than a first part on its own.
    const auto holdsEveryStretch = [](QuitScene& s) {
        const QStringList videos = QuitScene::recordedVideos();
        if (videos.size() != 1)
            return QStringLiteral("%1 recordings in the history").arg(videos.size());
        const double seconds = QuitScene::videoSeconds(videos.front());
        const double sinceResume = s.secondsFromResumeToEnd();
        return seconds > sinceResume && seconds > s.firstPartSeconds()
            ? QString()
            : QStringLiteral("the video plays %1 s; the first part %2 s, %3 s from the resume to the end")
                  .arg(seconds)
                  .arg(s.firstPartSeconds())
                  .arg(sinceResume);
    };
    static const std::vector<WindowScene> scenes = {
        { .name = "Settings", .open = settingsShown, .arguments = { QStringLiteral("--settings") } },
        // Ctrl+A selects the one record, Space opens it in the viewer.
        { .name = "HistoryWithViewer",
            .open =
                [](QuitScene& s) {
                    if (!s.openHistory())
                        return false;
                    s.input().tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
                    s.input().tapKey(QStringLiteral("space"));
                    QTest::qWait(500);
                    return true;
                } },
        // Return edits the record: the editor comes beside the history.
        { .name = "ImageEditor",
            .open =
                [](QuitScene& s) {
                    return s.openHistory()
                        && s.actOnTheRecord(QStringLiteral("Return"), [&] { return s.studioWindows() >= 2; });
                } },
        // A recording in the history, opened from there with Return and
        // played with Space.
        { .name = "VideoEditorPlaying",
            .open =
                [](QuitScene& s) {
                    if (!s.addRecordingToHistory() || !s.openHistory(false)
                        || !s.actOnTheRecord(QStringLiteral("Return"), [] {
                               return QuitScene::logText().contains(
                                   QStringLiteral("video editor shows the recording at"));
                           }))
                        return false;
                    QTest::qWait(300);
                    s.input().tapKey(QStringLiteral("space"));
                    QTest::qWait(500);
                    return true;
                } },
        // 录制指南 from the tray, and a step: a click on the desktop.
        { .name = "StepRecorderBar",
            .open =
                [](QuitScene& s) {
                    if (!s.chooseTrayRow(kStepGuideRow, 0)
                        || !s.waitForLog(QStringLiteral("guide recording started in")))
                        return false;
                    QTest::qWait(500);
                    s.input().click(QPoint(700, 500));
                    QTest::qWait(1000);
                    return true;
                },
            .missing =
                [](QuitScene&) {
                    return QuitScene::logText().contains(QStringLiteral("guide finished with"))
                        ? QString()
                        : QStringLiteral("the guide was not finished");
                },
            .needsTray = true },
        { .name = "Welcome",
            .open =
                [](QuitScene& s) {
                    return s.waitForLog(QStringLiteral("welcome window opened"))
                        && s.waitForWindow(
                            [](const QRect& r) { return r.width() >= 900 && r.width() < 1920; }, "welcome");
                },
            .welcomeSeen = false },
        { .name = "MenuWindow",
            .open =
                [](QuitScene& s) {
                    return s.waitForWindow(
                        [](const QRect& r) { return r.width() == 300 && r.height() > 200; }, "menu window");
                },
            .withTray = false },
        { .name = "Pins",
            .open =
                [](QuitScene& s) {
                    return s.selectAndOutput(QStringLiteral("p"), QStringLiteral("pin"))
                        && s.waitForWindow(
                            [](const QRect& r) { return r.width() >= 300 && r.width() < 400; }, "pin");
                } },
        // Two seconds into a screen recording: the end finishes its video,
        // which the history then holds.
        { .name = "Recording",
            .open =
                [](QuitScene& s) {
                    if (s.startRecording().isEmpty())
                        return false;
                    QTest::qWait(2000);
                    return true;
                },
            .missing =
                [](QuitScene&) {
                    return QuitScene::recordedVideos().isEmpty()
                        ? QStringLiteral("the recording is not in the history")
                        : QString();
                } },
        // Four seconds recorded, a pause, one more after the resume: the
        // video holds both stretches. What came after the resume cannot be
        // longer than the time since the resume was clicked; the first
        // stretch makes the whole longer than that.
        { .name = "RecordingPausedAndResumed",
            .open =
                [](QuitScene& s) {
                    if (s.startRecording().isEmpty())
                        return false;
                    QTest::qWait(4000);
                    if (!s.clickRecordPause(QStringLiteral("recording paused")))
                        return false;
                    QTest::qWait(1000);
                    return s.resumeForASecond();
                },
            .missing = holdsEveryStretch },
        // A quick recording stopped (its first part written), the question
        // where to save it left, resumed into a second part for a second:
        // the end joins both as the stop would. The whole is longer than
        // the first part and than the time since the resume.
        { .name = "QuickRecordingResumedAfterStop",
            .open =
                [](QuitScene& s) {
                    const QString folder = s.startRecording(QuitScene::kQuickRecording);
                    if (folder.isEmpty())
                        return false;
                    QTest::qWait(3000);
                    const QString first = s.stopQuickRecordingAndCancelSave(folder);
                    if (first.isEmpty())
                        return false;
                    s.setFirstPartSeconds(QuitScene::videoSeconds(first));
                    return s.resumeForASecond();
                },
            .missing = holdsEveryStretch },
        // A quick recording stopped, the question where to save it open:
        // the end keeps the recording, which the history then holds.
        { .name = "QuickRecordingAskingWhereToSave",
            .open =
                [](QuitScene& s) {
                    const QString folder = s.startRecording(QuitScene::kQuickRecording);
                    if (folder.isEmpty())
                        return false;
                    QTest::qWait(1500);
                    s.input().tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") });
                    return s.waitUntilSavePanel(folder);
                },
            .missing =
                [](QuitScene&) {
                    return QuitScene::recordedVideos().size() == 1
                        ? QString()
                        : QStringLiteral("the recording is not in the history");
                } },
        // A session's worth of state: an editor opened from the history
        // and closed again (Ctrl+W), the history window left open, 46 older
        // captures beside it and three pins on screen — 50 records in all.
        { .name = "UserState",
            .open =
                [](QuitScene& s) {
                    if (!s.openHistory() || !s.actOnTheRecord(QStringLiteral("Return"), [&] {
                            return s.studioWindows() >= 2;
                        }))
                        return false;
                    QTest::qWait(500);
                    if (!s.closeEditor() || !s.addCaptures(kUserStateCaptures))
                        return false;
                    for (int pin = 0; pin < kUserStatePins; ++pin) {
                        if (!s.selectAndOutput(QStringLiteral("p"), QStringLiteral("pin")))
                            return false;
                    }
                    QTest::qWait(500);
                    return true;
                },
            .missing =
                [](QuitScene&) {
                    const int records = int(QuitScene::historyIndex().value_or(QJsonArray()).size());
                    return records == 1 + kUserStateCaptures + kUserStatePins
                        ? QString()
                        : QStringLiteral("%1 records in the history").arg(records);
                } },
        // A user cannot reach the tray over an overlay.
        { .name = "OpenOverlay",
            .open = [](QuitScene& s) { return s.selectOnOverlay(); },
            .withTray = false },
        // The card says "已保存"; the end comes while it shows.
        { .name = "SavedCard",
            .open
            = [](QuitScene& s) { return s.selectAndOutput(QStringLiteral("s"), QStringLiteral("save")); },
            .missing =
                [](QuitScene& s) {
                    return QDir(s.savedFolder()).entryList(QDir::Files).isEmpty()
                        ? QStringLiteral("no saved file")
                        : QString();
                } },
    };
    return scenes;
}

} // namespace kivrel::test
