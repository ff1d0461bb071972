#include "devtools/SelfTests.h"

#include "devtools/dev/SyntheticInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace kivrel {
namespace {

// Suites that this build does not carry report one failed check, so that a
// caller never mistakes a missing suite for a passing one.
int unavailable(const char* name, const QString& dir)
{
    std::printf("FAIL %s [not available in this build; output folder %s]\n", name, qPrintable(dir));
    std::fflush(stdout);
    return 1;
}

} // namespace

int runOverlaySelfTest(AppController&, const QString& dir, bool)
{
    return unavailable("overlay-selftest", dir);
}
int runRecordSelfTest(AppController&, const QString& dir, const QString&)
{
    return unavailable("record-selftest", dir);
}
int runLongSelfTest(AppController&, const QString& dir)
{
    return unavailable("long-selftest", dir);
}
int runLongOwnProbe(AppController&, const QString& dir)
{
    return unavailable("long-own-probe", dir);
}
int runLongHistoryProbe(AppController&, const QString& dir)
{
    return unavailable("long-history-probe", dir);
}
int runPinSelfTest(AppController&, const QString& dir)
{
    return unavailable("pin-selftest", dir);
}
int runHistoryKeyProbe(AppController&, const QString& dir)
{
    return unavailable("history-key-probe", dir);
}
int runImeProbe(AppController&, const QString& dir)
{
    return unavailable("ime-probe", dir);
}
int runStepDogfood(AppController&, const QString& dir, const QString&)
{
    return unavailable("step-dogfood", dir);
}
int runActivationProbe(AppController&, const QString& dir)
{
    return unavailable("activation-probe", dir);
}
int runSessionSwitchProbe(AppController&, const QString& dir)
{
    return unavailable("session-switch-probe", dir);
}
int runDisplaySpaceProbe(AppController&, const QString& dir)
{
    return unavailable("display-space-probe", dir);
}
int runSpaceProbe(AppController&, const QString& dir)
{
    return unavailable("space-probe", dir);
}
int runPinOffscreenProbe(AppController&, const QString& dir)
{
    return unavailable("pin-offscreen-probe", dir);
}
int runSaveDialogProbe(AppController&, const QString& dir)
{
    return unavailable("save-dialog-probe", dir);
}
int runHidToggleProbe(AppController&, const QString& dir)
{
    return unavailable("hid-toggle-probe", dir);
}
int runQaFlows(AppController&, const QString& dir)
{
    return unavailable("qa-flows", dir);
}
int runQaWindows(AppController&, const QString& dir)
{
    return unavailable("qa-windows", dir);
}
int runQaPins(AppController&, const QString& dir)
{
    return unavailable("qa-pins", dir);
}
int runQaVideo(AppController&, const QString& dir)
{
    return unavailable("qa-video", dir);
}
int runQaTray(AppController&, const QString& dir)
{
    return unavailable("qa-tray", dir);
}
int runQaHotkeys(AppController&, const QString& dir)
{
    return unavailable("qa-hotkeys", dir);
}
int runQaAttrTyping(AppController&, const QString& dir)
{
    return unavailable("qa-attr-typing", dir);
}

int runModifierState(const QString&)
{
    const auto before = dev::heldModifierMask();
    std::printf("修饰键状态(前)=0x%x\n", before.value_or(0));
    dev::releaseAllModifiers();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    const auto after = dev::heldModifierMask();
    std::printf("修饰键状态(后)=0x%x\n", after.value_or(0));
    std::fflush(stdout);
    return after.value_or(0) != 0 ? 1 : 0;
}

} // namespace kivrel
