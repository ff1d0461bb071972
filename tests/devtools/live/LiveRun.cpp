// kivrel_live_run: runs a real kivrel for one live test on the test desktop
// it was started on (scripts/test-desktop), and judges the run.
//
//   kivrel_live_run --kivrel <program> --out <dir> [--verdict <text>]...
//       [--file <name>]... [--picture <name>]... [--video <name>]... [--export <name>]... [--gif <name>]...
//       [--on-screen <window.png>:<screen.png>]...
//       [--history <n>]
//       [--demo-history <n>] [--keep-settings] [--trayer] [--xmessage] [--ibus]
//       [--timeout-ms <ms>] [--desktops <n>] [--one-monitor] [--env NAME=VALUE]...
//       [--capture-hotkey <combo>] [--exit-code <n>] [--fail-lines <n>]
//       [--settings-unchanged] [--save-folder] -- <kivrel arguments, "@OUT@" for the folder>
//
// --desktops sets the window manager's number of desktops and --one-monitor
// takes the right monitor away before kivrel starts; --env sets a variable
// for kivrel alone; --capture-hotkey stores that capture hot key ("ctrl+
// shift+1", as the settings keep it) in the profile. --exit-code is the code
// the run must end with (a negative control ends with 1), --fail-lines the
// exact number of "FAIL " lines it must print, and --settings-unchanged
// fails a run after which the stored configuration (read as JSON) differs
// from the one before. --save-folder gives the profile a folder for
// direct saves (<out>/saves), as a user who chose one has.
//
// It seeds the private profile (welcome seen, n history records: plain
// pictures, or with --demo-history the demo builder's pictures, GIF and
// video), starts the
// tray, a foreign window or the input method as asked and waits until each
// is up, runs "kivrel --lang zh <arguments>" and passes when kivrel ends
// with 0, printed every verdict text, left every file in the folder, the
// history still holds the n records and every helper still runs. A --video
// file must read in ffprobe as a video of two frames or more, as long as
// kivrel's own reader found it ("video size=WxH dur=D"; whether that length
// is right is kivrel's check, by the recording's clock, not the runner's),
// its frames the size of the selection kivrel printed ("selection
// pixels=WxH"); an --export file, the editor's framing of it on a
// background, as long as kivrel read it ("exported size=WxH dur=D") and of
// the selection's shape (within 2 %); a --gif file must read in
// ImageMagick's identify as an animation; an --on-screen window picture
// must be found on the desktop picture where kivrel said it stood
// ("<window.png> at X,Y"). With --keep-settings the
// history's layout is preset to 1 and the run must leave it so, and leave
// the settings as they were (compared as JSON). Otherwise
// it prints why and kivrel's FAIL lines, and ends with 1; without an input
// method installed an IBus run is skipped (77). kivrel's output is kept in
// the folder as output.txt beside its evidence.

#include "config/AppInfo.h"
#include "config/AtomicFile.h"
#include "config/SettingsStore.h"
#include "devtools/history/DemoHistory.h"
#include "history/CaptureHistory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Options {
    QString kivrel;
    QString out;
    QStringList verdicts;
    QStringList files;
    // Window pictures: files that must also show more than one colour.
    QStringList pictures;
    QStringList videos;
    QStringList exports;
    QStringList gifs;
    // "window.png:screen.png": a window's own picture that must be found on
    // a picture of the desktop, where kivrel said it stood.
    QStringList onScreen;
    int history = 0;
    bool demoHistory = false; // history records from the demo builder
    bool keepSettings = false;
    QString theme; // the settings' theme; left as it is when empty
    bool trayer = false;
    bool xmessage = false;
    bool ibus = false;
    int timeoutMs = 240000;
    int desktops = 0; // left as the test desktop has it when 0
    bool oneMonitor = false;
    QStringList environment; // NAME=VALUE
    QString captureHotkey;
    int exitCode = 0;
    int failLines = -1; // not counted when negative
    bool settingsUnchanged = false;
    bool saveFolder = false;
    QStringList arguments;
};

void say(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

std::optional<Options> parse(const QStringList& args, QString* error)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
                *error = a + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            return args.at(++i);
        };
        if (a == QLatin1String("--")) {
            o.arguments = args.mid(i + 1);
            break;
        }
        if (a == QLatin1String("--trayer")) {
            o.trayer = true;
        } else if (a == QLatin1String("--keep-settings")) {
            // The stored configuration is compared as --settings-unchanged does.
            o.keepSettings = true;
            o.settingsUnchanged = true;
        } else if (a == QLatin1String("--xmessage")) {
            o.xmessage = true;
        } else if (a == QLatin1String("--ibus")) {
            o.ibus = true;
        } else if (a == QLatin1String("--one-monitor")) {
            o.oneMonitor = true;
        } else if (a == QLatin1String("--settings-unchanged")) {
            o.settingsUnchanged = true;
        } else if (a == QLatin1String("--save-folder")) {
            o.saveFolder = true;
        } else if (a == QLatin1String("--env") || a == QLatin1String("--capture-hotkey")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            if (a == QLatin1String("--capture-hotkey")) {
                o.captureHotkey = *v;
            } else if (v->indexOf(u'=') > 0) {
                o.environment << *v;
            } else {
                *error = QStringLiteral("--env: ") + *v + QStringLiteral(" is no NAME=VALUE");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--on-screen")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            const QStringList names = v->split(u':');
            if (names.size() != 2 || names.contains(QString())) {
                *error = a + QStringLiteral(": ") + *v + QStringLiteral(" is not window.png:screen.png");
                return std::nullopt;
            }
            o.onScreen << *v;
        } else if (a == QLatin1String("--desktops") || a == QLatin1String("--exit-code")
            || a == QLatin1String("--fail-lines")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            bool ok = false;
            const int number = v->toInt(&ok);
            if (!ok || number < 0 || number > 64) {
                *error = a + QStringLiteral(": ") + *v + QStringLiteral(" is no fit number");
                return std::nullopt;
            }
            if (a == QLatin1String("--desktops"))
                o.desktops = number;
            else if (a == QLatin1String("--exit-code"))
                o.exitCode = number;
            else
                o.failLines = number;
        } else if (a == QLatin1String("--kivrel") || a == QLatin1String("--out")
            || a == QLatin1String("--verdict") || a == QLatin1String("--file")
            || a == QLatin1String("--picture") || a == QLatin1String("--history")
            || a == QLatin1String("--demo-history") || a == QLatin1String("--timeout-ms")
            || a == QLatin1String("--theme") || a == QLatin1String("--video") || a == QLatin1String("--gif")
            || a == QLatin1String("--export")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            bool ok = true;
            if (a == QLatin1String("--kivrel"))
                o.kivrel = *v;
            else if (a == QLatin1String("--out"))
                o.out = *v;
            else if (a == QLatin1String("--verdict"))
                o.verdicts << *v;
            else if (a == QLatin1String("--file"))
                o.files << *v;
            else if (a == QLatin1String("--picture"))
                o.pictures << *v;
            else if (a == QLatin1String("--video"))
                o.videos << *v;
            else if (a == QLatin1String("--export"))
                o.exports << *v;
            else if (a == QLatin1String("--gif"))
                o.gifs << *v;
            else if (a == QLatin1String("--history") || a == QLatin1String("--demo-history")) {
                o.history = v->toInt(&ok);
                o.demoHistory = a == QLatin1String("--demo-history");
            } else if (a == QLatin1String("--theme"))
                o.theme = *v;
            else
                o.timeoutMs = v->toInt(&ok);
            if (!ok || o.history < 0 || (o.demoHistory && o.history < 2) || o.timeoutMs < 60000) {
                *error = a + QStringLiteral(": ") + *v + QStringLiteral(" is no fit number");
                return std::nullopt;
            }
        } else {
            *error = QStringLiteral("unknown option ") + a;
            return std::nullopt;
        }
    }
    if (o.kivrel.isEmpty() || o.out.isEmpty()) {
        *error = QStringLiteral("--kivrel and --out are needed");
        return std::nullopt;
    }
    return o;
}

// The profile a started kivrel finds: its welcome seen, the theme when one is
// given, `records` captures in its history.
QString historyFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/history");
}

bool seedProfile(int records, bool demo, const QString& theme, const QString& captureHotkey,
    const QString& saveFolder, QString* error)
{
    kivrel::SettingsStore store;
    kivrel::SettingsConfig config = store.config();
    config.welcomeShownVersion = kivrel::appVersion();
    if (!theme.isEmpty())
        config.theme = theme;
    if (!saveFolder.isEmpty()) {
        if (!QDir().mkpath(saveFolder)) {
            *error = QStringLiteral("cannot make the save folder ") + saveFolder;
            return false;
        }
        config.savePath = saveFolder;
    }
    if (!captureHotkey.isEmpty()) {
        config.captureHotkey.enabled = true;
        config.captureHotkey.combo = kivrel::KeyCombo::fromStorageString(captureHotkey);
        if (config.captureHotkey.combo.isEmpty()) {
            *error = QStringLiteral("no hot key in \"%1\"").arg(captureHotkey);
            return false;
        }
    }
    store.update(config);
    if (records == 0)
        return true;
    const QString dir = historyFolder();
    QDir().mkpath(dir);
    if (demo) {
        // Pictures, then a GIF and a video record.
        const kivrel::dev::DemoHistoryResult written
            = kivrel::dev::writeDemoHistory(dir, kivrel::dev::liveProfileHistoryTable(records - 2));
        if (!written.ok()) {
            *error = written.errors.join(QStringLiteral("; "));
            return false;
        }
    }
    const kivrel::CaptureHistory history(dir);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-60 * records);
    for (int i = 0; i < records && !demo; ++i) {
        QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromHsv((i * 37) % 360, 120, 230));
        kivrel::HistoryRecord record;
        record.createdAt = start.addSecs(60 * i);
        // Each its own selection, so that the newest one can be told apart.
        record.rect = QRectF(4 * i, 2 * i, 320 - 8 * i, 200 - 4 * i);
        if (history.add(record, image, QImage()).id == 0) {
            *error = QStringLiteral("cannot add history record %1 in %2").arg(i).arg(dir);
            return false;
        }
    }
    // Read back as kivrel reads them.
    const int found = kivrel::CaptureHistory(dir).count();
    if (found != records) {
        *error = QStringLiteral("%1 history records seeded, %2 read back from %3")
                     .arg(records)
                     .arg(found)
                     .arg(dir);
        return false;
    }
    say(QStringLiteral("seeded %1 history records").arg(records));
    return true;
}

// The stored configuration as kivrel keeps it: the JSON object of its
// settings file; empty when there is none.
QJsonObject storedSettings()
{
    const kivrel::SettingsStore store;
    const QSettings file(store.settingsFileName(), QSettings::IniFormat);
    return QJsonDocument::fromJson(file.value(QStringLiteral("settings_config")).toString().toUtf8())
        .object();
}

// Runs a helper command to its end; false when it did not end with 0.
bool runToEnd(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Whether the window manager keeps `count` desktops.
bool desktopsAre(const QString& count)
{
    QProcess probe;
    probe.start(QStringLiteral("xdotool"), { QStringLiteral("get_num_desktops") });
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished(5000);
        return false;
    }
    return probe.readAllStandardOutput().trimmed() == count.toUtf8();
}

// Whether `program arguments` ends with 0 and prints something.
bool commandAnswers(const QString& program, const QStringList& arguments)
{
    QProcess probe;
    probe.start(program, arguments);
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished(5000);
        return false;
    }
    return probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0
        && !probe.readAllStandardOutput().trimmed().isEmpty();
}

// Whether IBus names `engine` as its engine.
bool engineIs(const QString& engine)
{
    QProcess ibus;
    ibus.start(QStringLiteral("ibus"), { QStringLiteral("engine") });
    if (!ibus.waitForFinished(60000)) {
        ibus.kill();
        ibus.waitForFinished(5000);
        return false;
    }
    return QString::fromUtf8(ibus.readAllStandardOutput()).trimmed() == engine;
}

// Waits until `ready` answers, as long as `process` runs; false after the
// minute a loaded machine may take to start it.
bool waitUntilUp(const QProcess& process, const std::function<bool()>& ready)
{
    QElapsedTimer waited;
    waited.start();
    while (process.state() == QProcess::Running && waited.elapsed() < 60000) {
        if (ready())
            return true;
        QThread::msleep(100);
    }
    return false;
}

// A top-level window of the class `windowClass` on this desktop.
std::function<bool()> windowShown(const QString& windowClass)
{
    return [windowClass] {
        return commandAnswers(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                windowClass });
    };
}

// A helper program for the whole run; null when it does not start.
std::unique_ptr<QProcess> startHelper(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    if (!process->waitForStarted(60000))
        return nullptr;
    return process;
}

// What a reader program prints for `arguments`; nullopt, with the reason in
// *error, when it does not end with 0.
std::optional<QString> readerOutput(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess reader;
    reader.start(program, arguments);
    if (!reader.waitForFinished(60000)) {
        reader.kill();
        reader.waitForFinished(5000);
        *error = program + QStringLiteral(" did not answer");
        return std::nullopt;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromUtf8(reader.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The selection kivrel recorded, in pixels, from its "selection pixels=WxH"
// line; an invalid size without one.
QSize printedSelection(const QString& output)
{
    static const QRegularExpression line(
        QStringLiteral("^selection pixels=(\\d+)x(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(output);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// The length kivrel read from a video it made, in seconds, from its
// "<prefix> size=WxH dur=D" line; nullopt without one.
std::optional<double> printedLength(const QString& output, const QString& prefix)
{
    const QRegularExpression line(
        QStringLiteral("^%1 size=\\d+x\\d+ dur=([0-9.]+)").arg(prefix), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(output);
    bool ok = false;
    const double seconds = m.hasMatch() ? m.captured(1).toDouble(&ok) : 0.0;
    return ok ? std::optional<double>(seconds) : std::nullopt;
}

// Problems of a recorded video as ffprobe reads it: frames, length and
// frame size. Its length must be the one kivrel's own reader reported
// (`reported`; kivrel judges that length by the recording's clock), within
// a quarter of a second or a tenth. The recorder makes the frame
// even-sized (a pixel less at most).
QStringList videoProblems(
    const QString& file, const QSize& selection, bool framed, const std::optional<double>& reported)
{
    QString error;
    const std::optional<QString> text = readerOutput(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=width,height,nb_read_frames:format=duration"), QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1"), file },
        &error);
    if (!text)
        return { QFileInfo(file).fileName() + QStringLiteral(" does not read: ") + error };
    QMap<QString, QString> values;
    for (const QString& entry : text->split(u'\n', Qt::SkipEmptyParts))
        values.insert(entry.section(u'=', 0, 0).trimmed(), entry.section(u'=', 1).trimmed());
    const double seconds = values.value(QStringLiteral("duration")).toDouble();
    const int frames = values.value(QStringLiteral("nb_read_frames")).toInt();
    const QSize size(
        values.value(QStringLiteral("width")).toInt(), values.value(QStringLiteral("height")).toInt());
    say(QStringLiteral("%1: %2 s, %3 frames, %4x%5")
            .arg(QFileInfo(file).fileName())
            .arg(seconds)
            .arg(frames)
            .arg(size.width())
            .arg(size.height()));
    QStringList problems;
    if (frames < 2 || !(seconds > 0))
        problems << QStringLiteral("%1 holds %2 frames over %3 s, not a recording")
                        .arg(QFileInfo(file).fileName())
                        .arg(frames)
                        .arg(seconds);
    const QString name = QFileInfo(file).fileName();
    if (!reported)
        problems << QStringLiteral("kivrel reported no length of %1").arg(name);
    else if (std::abs(seconds - *reported) > std::max(0.25, 0.1 * *reported))
        problems << QStringLiteral("%1 lasts %2 s in ffprobe, %3 s as kivrel read it")
                        .arg(name)
                        .arg(seconds)
                        .arg(*reported);
    bool fits = false;
    if (selection.isValid() && !selection.isEmpty() && size.height() > 0) {
        const double shapeRatio
            = double(size.width()) / size.height() / selection.width() * selection.height();
        fits = framed ? std::abs(shapeRatio - 1) <= 0.02
                      : std::abs(size.width() - selection.width()) <= 1
                && std::abs(size.height() - selection.height()) <= 1;
    }
    if (!fits) {
        const QString wanted
            = framed ? QStringLiteral("not of the selection's shape") : QStringLiteral("the selection");
        problems << QStringLiteral("%1 is %2x%3, %4 %5x%6")
                        .arg(name)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(wanted)
                        .arg(selection.width())
                        .arg(selection.height());
    }
    return problems;
}

// Problems of a GIF as identify reads it: it must hold more than one frame.
QStringList gifProblems(const QString& file)
{
    QString error;
    const std::optional<QString> text = readerOutput(
        QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%w %h\n"), file }, &error);
    if (!text)
        return { QFileInfo(file).fileName() + QStringLiteral(" does not read: ") + error };
    const QStringList frames = text->split(u'\n', Qt::SkipEmptyParts);
    say(QStringLiteral("%1: %2 frames, first %3")
            .arg(QFileInfo(file).fileName())
            .arg(frames.size())
            .arg(frames.value(0)));
    if (frames.size() < 2)
        return { QStringLiteral("%1 holds %2 frames, no animation")
                     .arg(QFileInfo(file).fileName())
                     .arg(frames.size()) };
    return {};
}

// Where kivrel said a window's picture stands on the desktop, from its
// "<name> at X,Y" line; nullopt without one.
std::optional<QPoint> printedPlace(const QString& output, const QString& name)
{
    const QRegularExpression line(
        QStringLiteral("^%1 at (-?\\d+),(-?\\d+)$").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(output);
    if (!m.hasMatch())
        return std::nullopt;
    return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
}

// A window's own picture against the desktop picture at `at`: the window
// must show more than one colour, lie on the desktop picture whole, and
// nine in ten of its pixels (every second one of every second line) must
// be there within 24 in each channel. A blinking text cursor or a hover
// mark between the two grabs stays well under the rest.
QString onScreenProblem(const QString& windowPath, const QString& screenPath, const QPoint& at)
{
    const QImage window = QImage(windowPath).convertToFormat(QImage::Format_RGB32);
    const QImage screen = QImage(screenPath).convertToFormat(QImage::Format_RGB32);
    if (window.isNull() || screen.isNull())
        return QStringLiteral("does not decode as PNG");
    const QRect place(at, window.size());
    if (!screen.rect().contains(place))
        return QStringLiteral("%1x%2 at %3,%4 lies outside the %5x%6 desktop")
            .arg(window.width())
            .arg(window.height())
            .arg(at.x())
            .arg(at.y())
            .arg(screen.width())
            .arg(screen.height());
    qint64 samples = 0;
    qint64 matching = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < window.height(); y += 2) {
        const auto* own = reinterpret_cast<const QRgb*>(window.constScanLine(y));
        const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(at.y() + y)) + at.x();
        for (int x = 0; x < window.width(); x += 2) {
            if (colours.size() < 2)
                colours.insert(own[x]);
            ++samples;
            const QRgb a = own[x];
            const QRgb b = shown[x];
            if (std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24
                && std::abs(qBlue(a) - qBlue(b)) <= 24)
                ++matching;
        }
    }
    if (colours.size() < 2)
        return QStringLiteral("the window's own picture is of one colour");
    if (matching * 10 < samples * 9)
        return QStringLiteral("only %1 % of the window's pixels are on the desktop at %2,%3")
            .arg(100.0 * double(matching) / double(samples), 0, 'f', 1)
            .arg(at.x())
            .arg(at.y());
    say(QStringLiteral("%1: %2 % of %3's pixels at %4,%5")
            .arg(QFileInfo(screenPath).fileName())
            .arg(100.0 * double(matching) / double(samples), 0, 'f', 1)
            .arg(QFileInfo(windowPath).fileName())
            .arg(at.x())
            .arg(at.y()));
    return {};
}

void stopHelper(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Why a picture is no evidence: it does not decode, or, for a window's
// picture (`window`), shows one colour only (a window grabbed before it
// painted); empty when it is fine. A frame of a recording of the bare test
// desktop may well be of one colour.
QString pictureProblem(const QString& path, bool window)
{
    const QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return QStringLiteral("does not decode as PNG");
    if (!window)
        return {};
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] != first)
                return {};
        }
    }
    return QStringLiteral("%1x%2 of one colour").arg(picture.width()).arg(picture.height());
}

} // namespace

int main(int argc, char* argv[])
{
    // A GUI application for the demo history's painted pictures, off screen:
    // the desktop belongs to kivrel and the helpers.
    std::vector<char*> args(argv, argv + argc);
    char platformFlag[] = "-platform";
    char platformName[] = "offscreen";
    args.insert(args.begin() + 1, { platformFlag, platformName });
    int argCount = int(args.size());
    QGuiApplication app(argCount, args.data());
    // The names kivrel runs under, for the same settings and data folders.
    QCoreApplication::setApplicationName(QStringLiteral("Kivrel"));
    QCoreApplication::setOrganizationName(kivrel::organisationName());
    QCoreApplication::setOrganizationDomain(kivrel::organisationName());

    QString error;
    const std::optional<Options> options = parse(QCoreApplication::arguments(), &error);
    if (!options) {
        say(QStringLiteral("kivrel_live_run: ") + error);
        return 2;
    }
    const Options& o = *options;
    if (o.ibus && QStandardPaths::findExecutable(QStringLiteral("ibus-daemon")).isEmpty()) {
        say(QStringLiteral(
            "SKIP ibus-daemon is not installed (package ibus): no input method to run beside kivrel"));
        return 77;
    }
    if (!QDir().mkpath(o.out)) {
        say(QStringLiteral("FAIL cannot make the evidence folder ") + o.out);
        return 1;
    }
    // Evidence of an earlier run must not pass this one.
    QStringList outputs = o.files + o.pictures + o.videos + o.exports + o.gifs;
    for (const QString& pair : o.onScreen)
        outputs << pair.split(u':');
    for (const QString& file : outputs)
        QFile::remove(QDir(o.out).filePath(file));
    const QString saveFolder = o.saveFolder ? QDir(o.out).filePath(QStringLiteral("saves")) : QString();
    if (!seedProfile(o.history, o.demoHistory, o.theme, o.captureHotkey, saveFolder, &error)) {
        say(QStringLiteral("FAIL ") + error);
        return 1;
    }
    const QString layoutKey = QStringLiteral("history/layout");
    if (o.keepSettings) {
        QSettings settings = kivrel::appSettings();
        settings.setValue(layoutKey, 1);
        settings.sync();
    }

    struct Helper {
        QString name;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Helper> helpers;
    const auto helper
        = [&](const QString& program, const QStringList& arguments, const std::function<bool()>& ready) {
              auto process = startHelper(program, arguments);
              if (!process) {
                  say(QStringLiteral("FAIL cannot start ") + program);
                  return false;
              }
              const bool up = waitUntilUp(*process, ready);
              helpers.push_back({ program, std::move(process) });
              if (!up) {
                  say(QStringLiteral("FAIL ") + program + QStringLiteral(" started but never came up"));
                  return false;
              }
              say(program + QStringLiteral(" is up"));
              return true;
          };
    bool ready = true;
    if (o.trayer) {
        ready = helper(QStringLiteral("trayer"),
                    { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                        QStringLiteral("right"), QStringLiteral("--width"), QStringLiteral("10") },
                    windowShown(QStringLiteral("trayer")))
            && ready;
    }
    if (o.xmessage) {
        ready = helper(QStringLiteral("xmessage"),
                    { QStringLiteral("-center"), QStringLiteral("kivrel live test") },
                    windowShown(QStringLiteral("xmessage")))
            && ready;
    }
    if (o.ibus) {
        // The daemon with its configuration in memory (no dconf, no session
        // bus) and no panel; up once the pinyin engine is its engine.
        qputenv("GSETTINGS_BACKEND", "memory");
        ready
            = helper(QStringLiteral("ibus-daemon"),
                  { QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable"),
                      QStringLiteral("--config=/usr/libexec/ibus-memconf"), QStringLiteral("--cache=none") },
                  [] {
                      commandAnswers(
                          QStringLiteral("ibus"), { QStringLiteral("engine"), QStringLiteral("libpinyin") });
                      return engineIs(QStringLiteral("libpinyin"));
                  })
            && ready;
    }

    if (ready && o.desktops > 0) {
        const QString count = QString::number(o.desktops);
        ready = runToEnd(QStringLiteral("xdotool"), { QStringLiteral("set_num_desktops"), count });
        // The window manager takes the request in its own time.
        QElapsedTimer waited;
        waited.start();
        while (ready && !desktopsAre(count) && waited.elapsed() < 60000)
            QThread::msleep(100);
        ready = ready && desktopsAre(count);
        say(ready ? QStringLiteral("%1 desktops").arg(count)
                  : QStringLiteral("FAIL cannot set %1 desktops").arg(count));
    }
    if (ready && o.oneMonitor) {
        ready
            = runToEnd(QStringLiteral("xrandr"), { QStringLiteral("--delmonitor"), QStringLiteral("RIGHT") });
        say(ready ? QStringLiteral("one monitor")
                  : QStringLiteral("FAIL cannot take the right monitor away"));
    }
    const QJsonObject settingsBefore = storedSettings();

    QStringList arguments { QStringLiteral("--lang"), QStringLiteral("zh") };
    for (QString argument : o.arguments)
        arguments << argument.replace(QStringLiteral("@OUT@"), o.out);
    QProcess kivrel;
    kivrel.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    for (const QString& variable : o.environment)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    if (o.ibus) {
        env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("ibus"));
        env.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=ibus"));
    }
    // Under AddressSanitizer: at kivrel's exit the toolkit's plugins are
    // unloaded, and what they hold is reported as leaks under no module a
    // suppression could name (as for the kivrel processes gtests start).
    if (env.contains(QStringLiteral("ASAN_OPTIONS"))) {
        const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            options + (options.isEmpty() ? QString() : QStringLiteral(":"))
                + QStringLiteral("detect_leaks=0"));
    }
    kivrel.setProcessEnvironment(env);
    int exitCode = -1;
    bool finished = false;
    if (ready) {
        kivrel.start(o.kivrel, arguments);
        finished = kivrel.waitForFinished(o.timeoutMs);
        if (!finished) {
            kivrel.kill();
            kivrel.waitForFinished(5000);
        } else if (kivrel.exitStatus() == QProcess::NormalExit) {
            exitCode = kivrel.exitCode();
        }
    }
    QStringList problems;
    for (const Helper& h : helpers) {
        if (ready && h.process->state() != QProcess::Running)
            problems << h.name + QStringLiteral(" ended during the run");
        stopHelper(*h.process);
    }
    if (ready && o.history > 0) {
        const int left = kivrel::CaptureHistory(historyFolder()).count();
        if (left != o.history)
            problems << QStringLiteral("%1 history records seeded, %2 left after the run")
                            .arg(o.history)
                            .arg(left);
    }

    if (ready && o.keepSettings) {
        const QVariant layout = kivrel::appSettings().value(layoutKey);
        if (layout.toInt() != 1)
            problems << QStringLiteral("%1 was 1 before the run, %2 after").arg(layoutKey, layout.toString());
    }

    const QByteArray output = kivrel.readAll();
    kivrel::writeFileAtomically(QDir(o.out).filePath(QStringLiteral("output.txt")), output);
    const QString text = QString::fromUtf8(output);
    if (!ready)
        problems << QStringLiteral("a helper program did not start or never came up");
    else if (!finished)
        problems << QStringLiteral("kivrel did not end within %1 ms").arg(o.timeoutMs);
    else if (exitCode != o.exitCode)
        problems << QStringLiteral("kivrel ended with %1, not %2").arg(exitCode).arg(o.exitCode);
    if (o.failLines >= 0) {
        const qsizetype failed = text.count(QRegularExpression(QStringLiteral("(^|\\n)FAIL ")));
        if (failed != o.failLines)
            problems << QStringLiteral("%1 FAIL lines, not %2").arg(failed).arg(o.failLines);
    }
    if (ready && o.settingsUnchanged) {
        const QJsonObject settingsAfter = storedSettings();
        if (settingsAfter != settingsBefore) {
            QStringList changed;
            for (const QString& key : settingsBefore.keys() + settingsAfter.keys()) {
                if (settingsBefore.value(key) != settingsAfter.value(key) && !changed.contains(key))
                    changed << key;
            }
            problems << QStringLiteral("the stored settings changed: ") + changed.join(QStringLiteral(", "));
        }
    }
    for (const QString& verdict : o.verdicts) {
        if (!text.contains(verdict))
            problems << QStringLiteral("no line \"%1\"").arg(verdict);
    }
    for (const QString& file : o.files + o.pictures) {
        const QFileInfo info(QDir(o.out).filePath(file));
        if (!info.isFile() || info.size() == 0) {
            problems << QStringLiteral("no file ") + file;
            continue;
        }
        if (file.endsWith(QLatin1String(".png"))) {
            const QString problem = pictureProblem(info.filePath(), o.pictures.contains(file));
            if (!problem.isEmpty())
                problems << file + QStringLiteral(": ") + problem;
        }
    }
    const QSize selection = printedSelection(text);
    for (const QString& file : o.videos)
        problems << videoProblems(
            QDir(o.out).filePath(file), selection, false, printedLength(text, QStringLiteral("video")));
    for (const QString& file : o.exports)
        problems << videoProblems(
            QDir(o.out).filePath(file), selection, true, printedLength(text, QStringLiteral("exported")));
    for (const QString& file : o.gifs)
        problems << gifProblems(QDir(o.out).filePath(file));
    for (const QString& pair : o.onScreen) {
        const QString window = pair.section(u':', 0, 0);
        const QString screen = pair.section(u':', 1);
        const std::optional<QPoint> at = printedPlace(text, window);
        const QString problem = !at
            ? QStringLiteral("no line \"%1 at X,Y\"").arg(window)
            : onScreenProblem(QDir(o.out).filePath(window), QDir(o.out).filePath(screen), *at);
        if (!problem.isEmpty())
            problems << window + QStringLiteral(" on ") + screen + QStringLiteral(": ") + problem;
    }
    if (problems.isEmpty()) {
        say(QStringLiteral("PASS ") + o.arguments.join(u' '));
        return 0;
    }
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(QLatin1String("FAIL")))
            say(line);
    }
    for (const QString& problem : problems)
        say(QStringLiteral("FAIL ") + problem);
    say(QStringLiteral("(whole output: ") + QDir(o.out).filePath(QStringLiteral("output.txt")) + u')');
    return 1;
}
