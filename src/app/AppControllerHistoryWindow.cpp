// The history window: made on the first request, themed and raised on
// every one; its requests come back here.
#include "app/AppController.h"

#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"
#include "ocr/PpOcrEngine.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/WindowController.h"
#include "ui/Theme.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

void AppController::showHistory()
{
    qCInfo(lcController) << "history window requested";
    const SettingsConfig& config = store->config();
    const ui::Theme theme = ui::Theme::fromMode(config.theme);
    if (historyWin) {
        historyWin->applyTheme(theme);
    } else {
        qCInfo(lcController) << "history window opened";
        historyWin = new ui::HistoryWindow(historyDir, theme, nullptr);
        historyWin->setAttribute(Qt::WA_DeleteOnClose);
        if (historyWin->winId()) {
            windowController->configure(historyWin->windowHandle(), platform::IWindowController::Document);
            windowController->setTitlebarHeight(historyWin->windowHandle(), 52);
        }
        connectHistoryWindow();
    }
    historyWin->setOcrIndexEnabled(config.historyOcrIndex && ocr::PpOcrEngine::isAvailable());
    historyWin->show();
    historyWin->raise();
    historyWin->activateWindow();
    ++activationSerial;
    windowController->activateApplication(historyWin->windowHandle());
}

ui::HistoryWindow* AppController::historyWindow() const
{
    return historyWin;
}

void AppController::connectHistoryWindow()
{
    ui::HistoryWindow* window = historyWin;
    connect(window, &ui::HistoryWindow::editRequested, this, &AppController::editHistoryRecord);
    connect(window, &ui::HistoryWindow::copyRequested, this, [this](const HistoryRecord& record) {
        const QImage image = renderHistoryOutput(CaptureHistory(historyDir), record);
        if (!image.isNull())
            copyImage(image, FilenameContext {});
    });
    connect(window, &ui::HistoryWindow::saveRequested, this, [this](const HistoryRecord& record) {
        const QImage image = renderHistoryOutput(CaptureHistory(historyDir), record);
        if (image.isNull())
            return;
        lastHistoryUuid = record.uuid;
        FilenameContext context;
        context.windowTitle = record.sourceTitle;
        context.appName = record.sourceApp;
        saveImage(image, context, true, historyWin);
    });
    connect(window, &ui::HistoryWindow::pinRequested, this, &AppController::pinHistoryRecord);
    // No system share sheet on this desktop: the window keeps its button hidden.
    window->setSystemShareSupported(false);
    connect(window, &ui::HistoryWindow::shareRequested, this, [](const QList<HistoryRecord>& records) {
        qCInfo(lcController) << "cloud share of" << records.size() << "history records requested";
    });
    connect(window, &ui::HistoryWindow::recordsDeleted, this, [this](const QList<qint64>&) {
        if (!capturePending && !captureSessionActive)
            resetHistoryNavigation();
    });
}

void AppController::editHistoryRecord(const HistoryRecord& record)
{
    if (record.isMedia()) {
        // Recordings and guides open in their own editors.
        if (record.kind == QLatin1String("video"))
            openRecording(record.mediaPath, record.uuid);
        else
            qCInfo(lcController) << "editing of a" << record.kind << "history record requested";
        return;
    }
    const QImage image = renderHistoryOutput(CaptureHistory(historyDir), record);
    if (!image.isNull())
        openEditor(image);
}

void AppController::pinHistoryRecord(const HistoryRecord& record)
{
    const QImage image = renderHistoryOutput(CaptureHistory(historyDir), record);
    if (image.isNull())
        return;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    QRect rect(0, 0, qRound(image.width() / ratio), qRound(image.height() / ratio));
    rect.moveCenter(screen->geometry().center());
    if (ui::PinWindow* pin = pinManager->pin(image, rect))
        pin->historyUuid = record.uuid;
}

} // namespace kivrel
