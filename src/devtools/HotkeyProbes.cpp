// Probes of the global hot keys: the registration rules without a key
// press, and real presses through XTest.

#include "config/KeyCombo.h"
#include "devtools/ArtTools.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "platform/GlobalHotkey.h"
#include "platform/InputMonitor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace kivrel {
namespace devtools {

int ansiKeyCodeForQtKey(int qtKey)
{
    // Index: letter - 'A', digit - '0'.
    static constexpr int kLetters[26]
        = { 0, 11, 8, 2, 14, 3, 5, 4, 34, 38, 40, 37, 46, 45, 31, 35, 12, 15, 1, 17, 32, 9, 13, 7, 16, 6 };
    static constexpr int kDigits[10] = { 29, 18, 19, 20, 21, 23, 22, 26, 28, 25 };
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return kLetters[qtKey - Qt::Key_A];
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return kDigits[qtKey - Qt::Key_0];
    switch (qtKey) {
    case Qt::Key_Comma:
        return 43;
    case Qt::Key_Period:
        return 47;
    case Qt::Key_Escape:
        return 53;
    case Qt::Key_Return:
        return 36;
    default:
        return -1;
    }
}

KeyCombo commandDigitCombo(int digit)
{
    KeyCombo combo;
    combo.key = Qt::Key_0 + digit;
    combo.meta = true; // the primary command modifier: Ctrl
    return combo;
}

void pauseMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace devtools

namespace {

using devtools::commandDigitCombo;
using devtools::pauseMs;

struct ProbeKey {
    const char* name;
    int digit;
    int id;
};

// Command+digit is Ctrl+digit here, as the hot-key service grabs it.
constexpr ProbeKey kProbeKeys[] = {
    { "截图", 1, 71 },
    { "长截图", 2, 72 },
    { "录屏", 3, 73 },
    { "录制指南", 4, 74 },
    { "贴图剪贴板", 5, 75 },
    { "截图历史", 6, 76 },
    { "图片编辑", 7, 77 },
};

// Counts the key presses a widget is given, by Qt key.
class KeyPressCounter : public QObject {
public:
    QHash<int, int> presses;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses[static_cast<QKeyEvent*>(event)->key()];
        return QObject::eventFilter(watched, event);
    }
};

bool postCombo(int keyCode, bool down, const KeyCombo& combo)
{
    return dev::postGlobalKeyWithModifiers(keyCode, down, combo.meta, combo.ctrl, combo.alt, combo.shift);
}

} // namespace

int hotkeySelftest(const QStringList&)
{
    if (!devtools::requireX11Session("--hotkey-selftest"))
        return 1;
    QTextStream& out = stdoutStream();
    CheckReporter report;
    auto first = platform::createGlobalHotkey();
    auto second = platform::createGlobalHotkey();
    const KeyCombo ctrl1 = commandDigitCombo(1);
    const KeyCombo ctrl2 = commandDigitCombo(2);
    QString error;
    report.check(QStringLiteral("注册 Ctrl+1"), first->registerHotkey(1, ctrl1, &error), error);
    error.clear();
    report.check(QStringLiteral("注册 Ctrl+2"), first->registerHotkey(2, ctrl2, &error), error);
    error.clear();
    report.check(QStringLiteral("同一进程第二个实例重复注册 Ctrl+1 被拒绝"),
        !second->registerHotkey(1, ctrl1, &error));
    out << "     占用提示: " << error << '\n';
    first->unregisterHotkey(1);
    error.clear();
    report.check(QStringLiteral("注销后可重新注册 Ctrl+1"), second->registerHotkey(1, ctrl1, &error), error);
    error.clear();
    KeyCombo invalid;
    invalid.key = Qt::Key_unknown;
    report.check(QStringLiteral("无效组合被拒绝"), !first->registerHotkey(9, invalid, &error));
    first->unregisterAll();
    second->unregisterAll();
    out << "展示字符串: " << ctrl1.toDisplayString() << '\n';
    out.flush();
    second.reset();
    first.reset();
    return report.failures() == 0 ? 0 : 1;
}

int hotkeyProbe(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--hotkey-probe"));
    if (!folder.isEmpty() && !folder.startsWith(QLatin1String("--")))
        QDir().mkpath(folder);
    if (!devtools::requireX11Session("--hotkey-probe"))
        return 1;
    QTextStream& out = stdoutStream();
    CheckReporter report;

    QHash<int, int> fired;
    QList<int> heardKeyCodes;
    auto hotkeys = platform::createGlobalHotkey();
    QObject::connect(
        hotkeys.get(), &platform::IGlobalHotkey::activated, hotkeys.get(), [&](int id) { ++fired[id]; });
    auto monitor = platform::createInputMonitor();
    // The monitor reports on its own thread: the list is filled on this one.
    QObject::connect(
        monitor.get(), &platform::IInputMonitor::eventRecorded, hotkeys.get(),
        [&](const platform::InputEventRecord& record) {
            if (record.kind == platform::InputEventRecord::KeyDown)
                heardKeyCodes.append(record.qtKey);
        },
        Qt::QueuedConnection);
    QString monitorError;
    const bool monitoring = monitor->start(&monitorError);
    out << "输入监听（钩子链顺序用）="
        << (monitoring ? QStringLiteral("已启动") : "启动失败：" + monitorError) << '\n';

    for (const ProbeKey& key : kProbeKeys) {
        const KeyCombo combo = commandDigitCombo(key.digit);
        QString error;
        report.check(
            QStringLiteral("注册 %1（%2）").arg(QString::fromUtf8(key.name), combo.toDisplayString()),
            hotkeys->registerHotkey(key.id, combo, &error), error);
    }

    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kivrel hotkey probe"));
    auto* layout = new QVBoxLayout(window.get());
    auto* field = new QLineEdit(window.get());
    layout->addWidget(field);
    KeyPressCounter fieldKeys;
    field->installEventFilter(&fieldKeys);
    window->resize(320, 80);
    window->show();
    window->raise();
    window->activateWindow();
    field->setFocus();
    dev::waitFor([&] { return window->isActiveWindow() && field->hasFocus(); }, 3000);
    pauseMs(300);
    const bool inFront = window->isActiveWindow() && field->hasFocus();
    out << "探针窗口在前台=" << (inFront ? "是" : "否") << '\n';
    if (!inFront)
        out << "NOTE "
               "焦点不在探针窗口上：跳过「放行」（会往别人的应用里打字），且请确认注入的组合没有被别的应用接"
               "走\n";
    out.flush();

    const KeyCombo firstCombo = commandDigitCombo(kProbeKeys[0].digit);
    const int firstCode = devtools::ansiKeyCodeForQtKey(firstCombo.key);
    if (!inFront) {
        out << "NOTE 探针窗口不在前台，跳过吞键 / 放行的断言\n";
    } else {
        heardKeyCodes.clear();
        fieldKeys.presses.clear();
        field->clear();
        postCombo(firstCode, true, firstCombo);
        pauseMs(30);
        postCombo(firstCode, false, firstCombo);
        const int bCode = devtools::ansiKeyCodeForQtKey(Qt::Key_B);
        const bool bDown = dev::postGlobalKey(bCode, true, false);
        pauseMs(30);
        const bool bUp = dev::postGlobalKey(bCode, false, false);
        pauseMs(400);
        // A grabbed key goes to the grabbing client alone: the focused
        // field must not get it. The desktop-wide raw listener hears every
        // key, grabbed or not, so its sighting is only noted.
        const int grabbedSeen = fieldKeys.presses.value(firstCombo.key);
        report.check(QStringLiteral("热键钩子吞掉的键不再往下传"), grabbedSeen == 0,
            QStringLiteral("输入框收到 %1 %2 次").arg(firstCombo.toDisplayString()).arg(grabbedSeen));
        if (monitoring) {
            out << "NOTE 原始输入监听也听到了被抓取的键=" << int(heardKeyCodes.contains(firstCombo.key))
                << "（X11 的原始输入在抓键之前，抓取挡不住它）\n";
        }
        report.check(QStringLiteral("没被占用的按键照常往下传"),
            bDown && bUp && fieldKeys.presses.value(Qt::Key_B) > 0,
            QStringLiteral("注入=%1/%2 输入框=\"%3\" 监听记录=%4")
                .arg(int(bDown))
                .arg(int(bUp))
                .arg(field->text())
                .arg(heardKeyCodes.size()));
    }

    for (const ProbeKey& key : kProbeKeys) {
        const KeyCombo combo = commandDigitCombo(key.digit);
        const QString shown = combo.toDisplayString();
        const int code = devtools::ansiKeyCodeForQtKey(combo.key);
        if (code < 0) {
            report.check(QStringLiteral("%1：探针不认识这个键").arg(shown), false);
            continue;
        }
        const int before = fired.value(key.id);
        if (!postCombo(code, true, combo) || !postCombo(code, false, combo)) {
            report.check(QStringLiteral("%1：合成注入被拒（XTest 不可用？）").arg(shown), false);
            continue;
        }
        const bool hit = dev::waitFor([&] { return fired.value(key.id) > before; }, 1500);
        report.check(QStringLiteral("%1 真实按键触发").arg(shown), hit);
    }

    const int before = fired.value(kProbeKeys[0].id);
    for (int i = 0; i < 5; ++i) {
        postCombo(firstCode, true, firstCombo);
        pauseMs(20);
    }
    postCombo(firstCode, false, firstCombo);
    pauseMs(300);
    const int grew = fired.value(kProbeKeys[0].id) - before;
    report.check(QStringLiteral("长按 %1 只触发一次").arg(firstCombo.toDisplayString()), grew == 1,
        QStringLiteral("触发 %1 次").arg(grew));

    hotkeys->unregisterAll();
    if (monitor->isRunning())
        monitor->stop();
    fired.clear();
    pauseMs(100);
    postCombo(firstCode, true, firstCombo);
    postCombo(firstCode, false, firstCombo);
    pauseMs(300);
    report.check(QStringLiteral("注销后不再触发"), fired.isEmpty());

    out << (report.failures() == 0 ? "\nALL OK\n" : "\nSOME FAILED\n");
    out.flush();
    window.reset();
    monitor.reset();
    hotkeys.reset();
    return report.failures() == 0 ? 0 : 1;
}

} // namespace kivrel
