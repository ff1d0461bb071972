#include "app/AppController.h"
#include "app/GuiStart.h"
#include "config/AppInfo.h"
#include "config/AtomicFile.h"
#include "config/SanitizerBuild.h"
#include "app/CommandLine.h"
#include "app/HandOverServer.h"
#include "app/LanguageManager.h"
#include "app/QuitSignals.h"
#include "config/SettingsStore.h"
#include "app/SingleInstance.h"
#include "platform/linux/x11/X11Connection.h"
#include "devtools/qa/QaSuites.h"
#include "devtools/selftests/SelfTests.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/dev/SyntheticInput.h"
#include "ui/AppIcon.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDir>
#include <QFileOpenEvent>
#include <QLocale>
#include <QLockFile>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcMain, "kivrel.main")

// Recordings opened from the desktop (a file-open event) go to the controller.
class FileOpenFilter : public QObject {
public:
    explicit FileOpenFilter(kivrel::AppController* controller)
        : QObject(controller)
        , m_controller(controller)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FileOpen) {
            const QString file = static_cast<QFileOpenEvent*>(event)->file();
            if (!file.isEmpty()) {
                QTimer::singleShot(0, m_controller,
                    [c = m_controller, file] { c->openRecording(file, QString(), QString()); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    kivrel::AppController* m_controller;
};

// One line per language: the code it resolves to, two texts of the tray
// menu from the application's catalogue, one of Qt's own and the locale, so
// that a person sees every catalogue is loaded.
void runLanguageProbe(kivrel::LanguageManager& languages)
{
    // A text of Qt's own catalogue; kept out of ours by not being a literal here.
    static const char qtCancel[] = "Cancel";
    QStringList settings { QStringLiteral("system") };
    settings += kivrel::supportedLanguageCodes();
    for (const QString& setting : settings) {
        const QString code = languages.apply(setting);
        const QString app = QObject::tr("截图") + QStringLiteral(" · ") + QObject::tr("设置…");
        const QString line
            = QStringLiteral("setting=%1 -> %2 | app: %3 | qt: %4 | locale: %5\n")
                  .arg(setting, code, app, QCoreApplication::translate("QPlatformTheme", qtCancel),
                      QLocale().name());
        std::fputs(line.toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
}

// Saves the visible top-level window named `objectName` as the window server
// shows it; 0 on success, else 1.
int grabWindow(const QString& objectName, const QString& path)
{
    int result = 1;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (widget->objectName() != objectName || !widget->isVisible())
            continue;
        QScreen* screen = widget->screen();
        if (!screen)
            continue;
        const QPixmap picture = screen->grabWindow(widget->winId());
        result = kivrel::writeImageAtomically(path, picture.toImage(), "png") ? 0 : 1;
    }
    return result;
}

// Empty when the GUI can open its display; else "-" when DISPLAY is not set,
// or the display that does not answer. A platform other than X11 chosen
// through QT_QPA_PLATFORM (such as offscreen) needs none.
QString missingDisplayReason()
{
    const QString platformName = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platformName.isEmpty() && !platformName.startsWith(QLatin1String("xcb")))
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("-");
    if (kivrel::platform::x11::OwnConnection().isValid())
        return {};
    return qEnvironmentVariable("DISPLAY");
}

using DirProbe = int (*)(kivrel::AppController&, const QString&);

struct ProbeOption {
    const char* name;
    int delayMs;
    DirProbe run;
};

// Sanitizer builds take the whole teardown, which their leak check needs.
constexpr bool kEndWithoutTeardown = !kivrel::kSanitizerBuild;

// Whether the clipboard still has to be handed on at the end, which the
// application object's teardown does: it is ours, and a clipboard manager
// runs to take it (without one it ends with the process either way).
bool clipboardToHandOver()
{
    if (!QGuiApplication::clipboard()->ownsClipboard())
        return false;
    namespace x11 = kivrel::platform::x11;
    xcb_connection_t* connection = x11::hasQtConnection() ? x11::qtConnection() : nullptr;
    if (!connection)
        return true;
    const xcb_atom_t manager = x11::atom(connection, "CLIPBOARD_MANAGER");
    if (manager == XCB_NONE)
        return true;
    const auto owner = x11::reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr));
    return !owner || owner->owner != XCB_NONE;
}

} // namespace

// The GUI application, from the display check to the end of the event loop.
extern "C" __attribute__((visibility("default"))) int kivrelGuiMain(kivrel::GuiStart& start)
{
    const QCommandLineParser& parser = *start.parser;
    const bool testRun = start.testRun;
    const bool langGiven = parser.isSet(QStringLiteral("lang"));
    const QString langOption = parser.value(QStringLiteral("lang"));
    const QString noDisplay = missingDisplayReason();
    if (!noDisplay.isEmpty()) {
        // Said in the user's language, in one line, instead of the GUI
        // library's abort.
        kivrel::SettingsStore settings;
        kivrel::LanguageManager language;
        language.apply(langGiven ? langOption : settings.config().language);
        const QString line = noDisplay == QLatin1String("-")
            ? QCoreApplication::translate("main", "Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。")
            : QCoreApplication::translate("main", "Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。")
                  .arg(noDisplay);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return 1;
    }

    // The GUI application replaces the core one from here on; the name,
    // version, log and parsed options stay.
    start.core.reset();
    QApplication app(*start.argc, start.argv);
    QGuiApplication::setDesktopFileName(kivrel::bundleIdentifier());
    QApplication::setQuitOnLastWindowClosed(false);
    // The end's steps, timed at --verbose: the first of the handlers.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { qCDebug(lcMain) << "end: about to quit"; });
    if (testRun)
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &kivrel::dev::releaseAllModifiers);

    auto store = std::make_unique<kivrel::SettingsStore>();
    auto languages = std::make_unique<kivrel::LanguageManager>();
    // --lang holds for the whole run; it is never written to the settings.
    languages->apply(langGiven ? langOption : store->config().language);

    if (parser.isSet(QStringLiteral("language-probe"))) {
        runLanguageProbe(*languages);
        languages.reset();
        store.reset();
        return 0;
    }

    kivrel::AppServices services;
    const bool fakeCapture = parser.isSet(QStringLiteral("fake-capture"));
    if (fakeCapture) {
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        services.longFramesFromCapturer = true;
    }
    const QString recordMode = parser.value(QStringLiteral("record-mode"));
    if (parser.isSet(QStringLiteral("record-selftest"))) {
        const QString dir = parser.value(QStringLiteral("record-selftest"));
        QDir().mkpath(dir);
        if (recordMode != QLatin1String("dialog")) {
            services.savePathProvider = [dir](const QString&, const QString& suffix) {
                const QString path = QDir(dir).filePath(QStringLiteral("saved.") + suffix);
                QFile::remove(path);
                return path;
            };
        }
        services.recordsDir = QDir(dir).filePath(QStringLiteral("records"));
    }

    auto controller = std::make_unique<kivrel::AppController>(store.get(), std::move(services));
    kivrel::AppController* c = controller.get();
    // Log-out and kill send SIGTERM: the shut-down still finishes the
    // history writes. Caught from before the start, which may already show
    // a window (the welcome window of a new version): a signal sent once it
    // is seen ends Kivrel as its Quit does, in the event loop.
    auto quitSignals = std::make_unique<kivrel::QuitSignals>([c] { c->quit(); });
    // A desktop shortcut running kivrel --capture: the capture goes first.
    if (parser.isSet(QStringLiteral("capture")))
        controller->startCaptureAtStart();
    controller->start();
    // Every window's icon property carries the icon at each listed size, drawn
    // and sent to the display when the window is made: given once the tray
    // icon has asked to be docked, the start does not wait for it.
    QApplication::setWindowIcon(kivrel::ui::windowIcon());
    std::unique_ptr<kivrel::HandOverServer> handOverServer;
    if (start.lock) {
        handOverServer = std::make_unique<kivrel::HandOverServer>();
        QString error;
        if (!handOverServer->listen(start.serverPath, &error)) {
            qCWarning(lcMain).noquote() << "single-instance server did not start:" << error;
        } else {
            QObject::connect(handOverServer.get(), &kivrel::HandOverServer::requestReceived, c,
                [c](const kivrel::HandOverRequest& request) {
                    kivrel::carryOutHandOver(request,
                        {
                            [c](const QString& path) { c->openRecording(path, QString(), QString()); },
                            [c] { c->showHistory(); },
                            [c] { c->startCapture(); },
                            // A plain second start: the user looks for Kivrel.
                            // Without a tray its menu window comes back too,
                            // over the settings.
                            [c] {
                                c->showSettings();
                                c->showMenuWindow();
                            },
                        });
                });
        }
    }

    kivrel::LanguageManager* lm = languages.get();
    kivrel::SettingsStore* st = store.get();
    QObject::connect(st, &kivrel::SettingsStore::changed, c, [c, lm, st, langGiven, langOption] {
        const QString before = lm->currentCode();
        if (lm->apply(langGiven ? langOption : st->config().language) != before)
            c->retranslateUi();
    });
    app.installEventFilter(new FileOpenFilter(c));

    // Option actions, in the order they run.
    for (const QString& file : kivrel::recordingArguments(parser.positionalArguments()))
        QTimer::singleShot(0, c, [c, file] { c->openRecording(file, QString(), QString()); });
    if (parser.isSet(QStringLiteral("history")))
        QTimer::singleShot(0, c, [c] { c->showHistory(); });
    if (parser.isSet(QStringLiteral("settings")))
        QTimer::singleShot(0, c, [c] { c->showSettings(); });
    if (parser.isSet(QStringLiteral("grab-settings"))) {
        const QString png = parser.value(QStringLiteral("grab-settings"));
        QTimer::singleShot(0, c, [c] { c->showSettings(); });
        QTimer::singleShot(
            1200, &app, [png] { QCoreApplication::exit(grabWindow(QStringLiteral("settingsWindow"), png)); });
    }
    if (parser.isSet(QStringLiteral("grab-welcome"))) {
        const QString png = parser.value(QStringLiteral("grab-welcome"));
        QTimer::singleShot(0, c, [c] { c->showWelcome(); });
        QTimer::singleShot(
            1200, &app, [png] { QCoreApplication::exit(grabWindow(QStringLiteral("welcomeWindow"), png)); });
    }

    const auto exitWith = [&app](int delayMs, std::function<int()> run) {
        QTimer::singleShot(delayMs, &app, [run = std::move(run)] { QCoreApplication::exit(run()); });
    };
    if (parser.isSet(QStringLiteral("overlay-selftest"))) {
        const QString dir = parser.value(QStringLiteral("overlay-selftest"));
        exitWith(0, [c, dir, fakeCapture] { return kivrel::runOverlaySelfTest(*c, dir, fakeCapture); });
    }
    if (parser.isSet(QStringLiteral("record-selftest"))) {
        const QString dir = parser.value(QStringLiteral("record-selftest"));
        exitWith(0, [c, dir, recordMode] { return kivrel::runRecordSelfTest(*c, dir, recordMode); });
    }
    static const ProbeOption probes[] = {
        { "long-selftest", 0, &kivrel::runLongSelfTest },
        { "long-own-probe", 0, &kivrel::runLongOwnProbe },
        { "long-history-probe", 0, &kivrel::runLongHistoryProbe },
        { "pin-selftest", 0, &kivrel::runPinSelfTest },
        { "qa-hotkeys", 1500, &kivrel::runQaHotkeys },
        { "qa-tray", 1500, &kivrel::runQaTray },
        { "qa-video", 0, &kivrel::runQaVideo },
        { "qa-pins", 0, &kivrel::runQaPins },
        { "qa-windows", 0, &kivrel::runQaWindows },
        { "qa-attr-typing", 0, &kivrel::runQaAttrTyping },
        { "activation-probe", 0, &kivrel::runActivationProbe },
        { "session-switch-probe", 0, &kivrel::runSessionSwitchProbe },
        { "display-space-probe", 0, &kivrel::runDisplaySpaceProbe },
        { "space-probe", 0, &kivrel::runSpaceProbe },
        { "save-dialog-probe", 0, &kivrel::runSaveDialogProbe },
    };
    for (const ProbeOption& probe : probes) {
        const QString name = QString::fromLatin1(probe.name);
        if (!parser.isSet(name))
            continue;
        const QString dir = parser.value(name);
        exitWith(probe.delayMs, [c, dir, run = probe.run] { return run(*c, dir); });
    }
    if (parser.isSet(QStringLiteral("modifier-state")))
        exitWith(0, [] { return kivrel::runModifierState(QString()); });
    static const ProbeOption laterProbes[] = {
        { "hid-toggle-probe", 0, &kivrel::runHidToggleProbe },
        { "pin-offscreen-probe", 0, &kivrel::runPinOffscreenProbe },
        { "qa-flows", 0, &kivrel::runQaFlows },
        { "history-key-probe", 0, &kivrel::runHistoryKeyProbe },
    };
    for (const ProbeOption& probe : laterProbes) {
        const QString name = QString::fromLatin1(probe.name);
        if (!parser.isSet(name))
            continue;
        const QString dir = parser.value(name);
        exitWith(probe.delayMs, [c, dir, run = probe.run] { return run(*c, dir); });
    }
    if (parser.isSet(QStringLiteral("step-dogfood"))) {
        const QString dir = parser.value(QStringLiteral("step-dogfood"));
        const QString texts = parser.value(QStringLiteral("step-texts"));
        exitWith(0, [c, dir, texts] { return kivrel::runStepDogfood(*c, dir, texts); });
    }
    if (parser.isSet(QStringLiteral("ime-probe"))) {
        const QString dir = parser.value(QStringLiteral("ime-probe"));
        exitWith(0, [c, dir] { return kivrel::runImeProbe(*c, dir); });
    }
    if (parser.isSet(QStringLiteral("quit-after-ms"))) {
        if (const auto delay = kivrel::quitDelayMs(parser.value(QStringLiteral("quit-after-ms"))))
            QTimer::singleShot(*delay, c, &kivrel::AppController::quit);
    }

    const int exitCode = QApplication::exec();
    qCDebug(lcMain) << "end: event loop ended";

    handOverServer.reset();
    if (kEndWithoutTeardown)
        controller->leaveOverlaysToProcessEnd();
    controller.reset();
    qCDebug(lcMain) << "end: controller gone";
    languages.reset();
    store.reset();
    start.lock.reset();
    // Last: a quit signal that comes while Kivrel ends (a second SIGTERM of
    // a log-out) finds it ending, and does not kill it half-way.
    quitSignals.reset();
    qCDebug(lcMain) << "end: settings and lock gone";
    // All of Kivrel's own is written and closed now. Of the application
    // object's teardown only the clipboard's hand-over to the desktop's
    // clipboard manager matters to the user: with nothing to hand over the
    // process ends here, and the display server frees the windows and shared
    // buffers left (the kept capture overlays) when the connection closes,
    // rather than being asked to, window by window, with a round trip each.
    if (kEndWithoutTeardown && !clipboardToHandOver()) {
        qCDebug(lcMain) << "end: ending without the application's teardown";
        // Requests still in the connection's buffer go out first.
        if (kivrel::platform::x11::hasQtConnection())
            xcb_flush(kivrel::platform::x11::qtConnection());
        std::fflush(nullptr);
        ::_exit(exitCode);
    }
    return exitCode;
}
