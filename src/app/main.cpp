#include "app/AppController.h"
#include "config/AppInfo.h"
#include "config/AtomicFile.h"
#include "app/CommandLine.h"
#include "app/FileLog.h"
#include "app/HandOverServer.h"
#include "app/LanguageManager.h"
#include "app/ProcessLimits.h"
#include "app/QuitSignals.h"
#include "config/SettingsStore.h"
#include "app/SingleInstance.h"
#include "devtools/DevProbe.h"
#include "devtools/SelfTests.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/SyntheticInput.h"
#include "ui/AppIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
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

namespace {

Q_LOGGING_CATEGORY(lcMain, "kivrel.main")

// Recordings opened from the desktop (a file-open event) go to the controller.
class FileOpenFilter : public QObject {
public:
    explicit FileOpenFilter(kivrel::AppController* controller)
        : QObject(controller)
        , m_controller(controller)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FileOpen) {
            const QString file = static_cast<QFileOpenEvent*>(event)->file();
            if (!file.isEmpty()) {
                QTimer::singleShot(0, m_controller, [c = m_controller, file] {
                    c->openRecording(file, QString(), QString());
                });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    kivrel::AppController* m_controller;
};

void runLanguageProbe(kivrel::LanguageManager& languages)
{
    // A text of Qt's own catalogue; kept out of ours by not being a literal here.
    static const char qtCancel[] = "Cancel";
    QStringList settings{QStringLiteral("system")};
    settings += kivrel::supportedLanguageCodes();
    for (const QString& setting : settings) {
        const QString code = languages.apply(setting);
        const QString line =
            QStringLiteral("setting=%1 -> %2 | app: %3 | qt: %4 | locale: %5\n")
                .arg(setting, code,
                     QCoreApplication::translate("kivrel::AppController", "设置…"),
                     QCoreApplication::translate("QPlatformTheme", qtCancel),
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

// The request a second start hands to the running instance; files go as
// absolute paths, since the instance runs in another folder.
kivrel::HandOverRequest handOverRequest(const QCommandLineParser& parser)
{
    kivrel::HandOverRequest request;
    request.capture = parser.isSet(QStringLiteral("capture"));
    request.history = parser.isSet(QStringLiteral("history"));
    request.settings = parser.isSet(QStringLiteral("settings"));
    for (const QString& file : parser.positionalArguments())
        request.files += QFileInfo(file).absoluteFilePath();
    return request;
}

using DirProbe = int (*)(kivrel::AppController&, const QString&);

struct ProbeOption {
    const char* name;
    int delayMs;
    DirProbe run;
};

} // namespace

int main(int argc, char* argv[])
{
    // Before any library opens its descriptors.
    const long descriptorLimit = kivrel::raiseDescriptorLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kivrel"));
    QApplication::setApplicationVersion(kivrel::appVersion());
    QApplication::setOrganizationName(kivrel::organisationName());
    QApplication::setOrganizationDomain(kivrel::organisationName());
    QGuiApplication::setDesktopFileName(QStringLiteral("kivrel"));
    QApplication::setWindowIcon(kivrel::ui::appIcon());
    kivrel::answerHelpOrVersion(app);

    const QString logPath = kivrel::installFileLogging();
    qCInfo(lcMain).noquote() << QStringLiteral("Kivrel %1 启动（日志：%2）").arg(kivrel::appVersion(), logPath);
    qCInfo(lcMain) << "open descriptor limit:" << descriptorLimit;

    const int devResult = kivrel::runDevProbe(QCoreApplication::arguments());
    if (devResult >= 0)
        return devResult;

    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    kivrel::setUpParser(parser);
    parser.process(app);

    const bool testRun = kivrel::isTestRun(parser.optionNames(), qEnvironmentVariableIsSet("KIVREL_ALLOW_MULTI"));
    if (testRun)
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &kivrel::dev::releaseAllModifiers);

    // Single instance: a normal run takes the lock or hands its request to the
    // instance that holds it.
    std::unique_ptr<QLockFile> lock;
    QString serverPath;
    if (!testRun) {
        QString error;
        const QString runtimeDir = kivrel::instanceRuntimeDir(&error);
        if (runtimeDir.isEmpty()) {
            qCWarning(lcMain).noquote() << QStringLiteral("没有私有的运行时目录，不做单实例检查：") + error;
        } else {
            serverPath = runtimeDir + u'/' + QLatin1String(kivrel::kInstanceName);
            lock = std::make_unique<QLockFile>(serverPath + QStringLiteral(".lock"));
            lock->setStaleLockTime(0);
            if (!lock->tryLock(50)) {
                lock.reset();
                if (kivrel::sendHandOver(serverPath, handOverRequest(parser))) {
                    qCInfo(lcMain).noquote() << QStringLiteral("已有一个 Kivrel 在运行：已转交启动请求，本进程退出");
                    return 0;
                }
                qCWarning(lcMain).noquote() << QStringLiteral("检测到另一个 Kivrel 持有单实例锁但连不上它：继续启动");
            }
        }
    }

    auto store = std::make_unique<kivrel::SettingsStore>();
    auto languages = std::make_unique<kivrel::LanguageManager>();
    // --lang holds for the whole run; it is never written to the settings.
    const bool langGiven = parser.isSet(QStringLiteral("lang"));
    const QString langOption = parser.value(QStringLiteral("lang"));
    languages->apply(langGiven ? langOption : store->config().language);

    if (parser.isSet(QStringLiteral("language-probe"))) {
        runLanguageProbe(*languages);
        languages.reset();
        store.reset();
        return 0;
    }

    kivrel::AppServices services;
    const bool fakeCapture = parser.isSet(QStringLiteral("fake-capture"));
    if (fakeCapture)
        services.screenCapturer = kivrel::makeSyntheticCapturer();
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
    controller->start();

    kivrel::AppController* c = controller.get();
    // Log-out and kill send SIGTERM: the shut-down still finishes the
    // history writes.
    auto quitSignals = std::make_unique<kivrel::QuitSignals>([c] { c->quit(); });
    std::unique_ptr<kivrel::HandOverServer> handOverServer;
    if (lock) {
        handOverServer = std::make_unique<kivrel::HandOverServer>();
        QString error;
        if (!handOverServer->listen(serverPath, &error)) {
            qCWarning(lcMain).noquote() << QStringLiteral("单实例服务启动失败：") + u' ' + error;
        } else {
            QObject::connect(handOverServer.get(), &kivrel::HandOverServer::requestReceived, c,
                             [c](const kivrel::HandOverRequest& request) {
                                 kivrel::carryOutHandOver(request, {
                                     [c](const QString& path) { c->openRecording(path, QString(), QString()); },
                                     [c] { c->showHistory(); },
                                     [c] { c->startCapture(); },
                                     [c] { c->showSettings(); },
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
        QTimer::singleShot(1200, &app, [png] {
            QCoreApplication::exit(grabWindow(QStringLiteral("settingsWindow"), png));
        });
    }
    if (parser.isSet(QStringLiteral("capture")))
        QTimer::singleShot(0, c, [c] { c->startCapture(); });
    if (parser.isSet(QStringLiteral("grab-welcome"))) {
        const QString png = parser.value(QStringLiteral("grab-welcome"));
        QTimer::singleShot(0, c, [c] { c->showWelcome(); });
        QTimer::singleShot(1200, &app, [png] {
            QCoreApplication::exit(grabWindow(QStringLiteral("welcomeWindow"), png));
        });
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
        {"long-selftest", 0, &kivrel::runLongSelfTest},
        {"long-own-probe", 0, &kivrel::runLongOwnProbe},
        {"long-history-probe", 0, &kivrel::runLongHistoryProbe},
        {"pin-selftest", 0, &kivrel::runPinSelfTest},
        {"qa-hotkeys", 1500, &kivrel::runQaHotkeys},
        {"qa-tray", 1500, &kivrel::runQaTray},
        {"qa-video", 0, &kivrel::runQaVideo},
        {"qa-pins", 0, &kivrel::runQaPins},
        {"qa-windows", 0, &kivrel::runQaWindows},
        {"qa-attr-typing", 0, &kivrel::runQaAttrTyping},
        {"activation-probe", 0, &kivrel::runActivationProbe},
        {"session-switch-probe", 0, &kivrel::runSessionSwitchProbe},
        {"display-space-probe", 0, &kivrel::runDisplaySpaceProbe},
        {"space-probe", 0, &kivrel::runSpaceProbe},
        {"save-dialog-probe", 0, &kivrel::runSaveDialogProbe},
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
        {"hid-toggle-probe", 0, &kivrel::runHidToggleProbe},
        {"pin-offscreen-probe", 0, &kivrel::runPinOffscreenProbe},
        {"qa-flows", 0, &kivrel::runQaFlows},
        {"history-key-probe", 0, &kivrel::runHistoryKeyProbe},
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
            QTimer::singleShot(*delay, &app, &QCoreApplication::quit);
    }

    const int exitCode = QApplication::exec();

    handOverServer.reset();
    controller.reset();
    quitSignals.reset();
    languages.reset();
    store.reset();
    lock.reset();
    return exitCode;
}
