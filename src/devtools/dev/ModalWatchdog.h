#pragma once

#include <QRectF>
#include <QString>

#include <atomic>
#include <functional>

class QObject;
class QWidget;

// Finding, photographing and dismissing the application's modal window or
// file dialog while a self-test waits for it. Everything runs on the GUI
// thread, also while that thread sits in a dialog's own event loop.
namespace kivrel::dev {

struct ModalWatchdogResult {
    bool found = false; // a dialog was up when the delay ran out
    QRectF rect; // its frame, global coordinates (only when found)
    int level = 0; // its window level (only when found), see WindowQueries.h
    bool callbackResult = false; // what the callback returned (only with one)
    std::atomic<bool> done { false }; // set last, after the picture is written
};

// The application's active modal widget, else its first visible file
// dialog; null when neither is up.
QWidget* findSavePanel();
// Frame and level of findSavePanel(); false (nothing written) when none.
bool savePanelInfo(QRectF* rect, int* level);
// The active modal widget alone.
bool currentModalWindow(QRectF* rect, int* level);
// Queues the dialog's reject() (or close() for a widget that is no dialog);
// returns at once.
void cancelSavePanels();
// Rejects (closes) the active modal widget now.
void abortModalWindow();

// The whole desktop (every screen at its place) as one picture, written
// atomically as PNG; false when there is no screen or it cannot be written.
bool writeDesktopPicture(const QString& pngPath);

// After `delayMs` (at once for 0 or less) a timer owned by `context` looks
// up the dialog into `result`, runs `callback` while it is still up (when
// given), writes the desktop to `pngPath`, queues the dialog's dismissal and
// sets `done`. When `context` is destroyed first (the caller gave up), none
// of this happens and `result` is not touched again: it must live as long
// as `context`.
void startModalWatchdog(QObject* context, int delayMs, const QString& pngPath, std::function<bool()> callback,
    ModalWatchdogResult* result);

} // namespace kivrel::dev
