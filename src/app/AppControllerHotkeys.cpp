#include "app/AppController.h"
#include "app/HotkeyPlan.h"

#include "config/SettingsStore.h"
#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWidget>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

void AppController::registerHotkeys()
{
    globalHotkey->unregisterAll();
    if (hotkeysSuspended)
        return;
    hotkeyStatus.clear();
    QStringList failures;
    const QList<HotkeyPlanRow> plan = planGlobalHotkeys(store->config());
    for (const HotkeyPlanRow& row : plan) {
        QString status = row.conflict;
        if (status.isEmpty()) {
            QString error;
            if (!globalHotkey->registerHotkey(row.id, row.combo, &error)) {
                qCWarning(lcController).noquote()
                    << "hotkey registration failed:" << row.name << row.combo.toDisplayString() << error;
                status = error;
            }
        }
        if (status.isEmpty())
            continue;
        hotkeyStatus.insert(row.name, status);
        failures += QObject::tr("%1：%2").arg(QCoreApplication::translate("QObject", row.label), status);
    }
    if (settingsWin)
        settingsWin->setHotkeyStatus(hotkeyStatus);
    // A running recording keeps its stop key.
    if (recording)
        syncRecordStopHotkey(true);
    refreshTrayTexts();
    // A lasting failure is told once, not again on every change of the
    // settings.
    if (failures == lastHotkeyFailures)
        return;
    lastHotkeyFailures = failures;
    if (!failures.isEmpty())
        notify(QObject::tr("Kivrel 快捷键注册失败"), failures.join(u'\n'), true);
}

void AppController::syncRecordStopHotkey(bool on)
{
    if (!on) {
        globalHotkey->unregisterHotkey(kRecordStopHotkeyId);
        return;
    }
    const SettingsConfig& config = store->config();
    const HotkeyConfig& stop = config.recordStopHotkey;
    const HotkeyConfig& record = config.recordHotkey;
    if (!stop.enabled)
        return;
    if (record.enabled && record.combo == stop.combo)
        return; // the record key already stops a running recording
    if (stop.combo.isEmpty())
        return;
    globalHotkey->unregisterHotkey(kRecordStopHotkeyId);
    QString error;
    if (!globalHotkey->registerHotkey(kRecordStopHotkeyId, stop.combo, &error))
        qCWarning(lcController).noquote()
            << "stop-recording hotkey registration failed:" << stop.combo.toDisplayString() << error;
}

bool AppController::blockedByModalDialog() const
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->windowModality() == Qt::ApplicationModal)
        qCWarning(lcController).noquote()
            << QStringLiteral("an application-modal dialog appeared (ui::dialogs is meant instead): ")
                + QString::fromLatin1(modal->metaObject()->className());
    return false;
}

void AppController::onHotkey(int id)
{
    switch (id) {
    case 1:
        startCapture();
        break;
    case 2:
        pinClipboard();
        break;
    case kRecordStopHotkeyId:
        stopRecordingFromHotkey();
        break;
    case 4:
        showHistory();
        break;
    case 5:
        toggleStepRecording();
        break;
    case 6:
        toggleRecording();
        break;
    case 7:
        startLongCapture();
        break;
    case 8:
        showEditHome();
        break;
    case 9:
        startOcrCapture();
        break;
    default:
        break;
    }
}

} // namespace kivrel
