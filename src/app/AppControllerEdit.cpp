// The image editor and its start page: opening pictures and history
// captures, the editor's outputs as "edit" records, and the capture overlay
// lent to an editor for a screenshot to stitch.
#include "app/AppController.h"
#include "ui/ClosedWindow.h"
#include "app/CloudUploads.h"

#include "app/IdleTrim.h"
#include "config/SettingsStore.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"
#include "edit/window/ImageFiles.h"
#include "history/CaptureHistory.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/WindowController.h"
#include "ui/Dialogs.h"
#include "ui/WindowPlacement.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QTimer>
#include <QUuid>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

using ui::EditWindow;

ui::EditWindow* AppController::ensureEditWindow()
{
    otherEditWindows.removeIf([](const QPointer<EditWindow>& editor) { return editor.isNull(); });
    if (editWindow && editWindow->isVisible()) {
        // A visible editor keeps its picture: the next one opens beside it.
        otherEditWindows.append(editWindow);
        editWindow = nullptr;
    }
    if (editWindow) {
        editWindow->applyConfig(store->config());
        return editWindow;
    }
    auto* editor = new EditWindow(store->config(), nullptr);
    editWindow = editor;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    ui::keepOnPointerScreen(editor);
    if (editor->winId()) {
        windowController->configure(editor->windowHandle(), platform::IWindowController::Document);
        windowController->setTitlebarHeight(editor->windowHandle(), 52);
    }
    connectEditWindow(editor);
    return editor;
}

void AppController::connectEditWindow(EditWindow* editor)
{
    idleTrim->watch(editor);
    const QPointer<EditWindow> guard(editor);
    // A closed editor deletes itself once its event is over: it is never
    // handed the next picture.
    connect(editor, &EditWindow::closed, this, [this, guard] {
        if (editWindow == guard)
            editWindow = nullptr;
        otherEditWindows.removeAll(guard);
    });
    connect(editor, &EditWindow::markerSnapChanged, this, [this](bool on) {
        if (on == store->config().markerSnapText)
            return;
        SettingsConfig config = store->config();
        config.markerSnapText = on;
        store->update(config);
    });
    connect(editor, &EditWindow::copyRequested, this, [this, guard](const QImage& image) {
        recordEditorOutput(image, QStringLiteral("edit"), guard);
        copyImage(image, {});
    });
    connect(editor, &EditWindow::saveRequested, this, [this, guard](const QImage& image) {
        recordEditorOutput(image, QStringLiteral("edit"), guard);
        saveImage(image, {}, false, nullptr);
    });
    connect(editor, &EditWindow::pinRequested, this, [this, guard](const QImage& image, const QRect& rect) {
        const QString uuid = recordEditorOutput(image, QStringLiteral("edit"), guard);
        if (ui::PinWindow* pin = pinManager->pin(image, rect))
            pin->historyUuid = uuid;
    });
    connect(editor, &EditWindow::cloudRequested, this, [this, guard](const QImage& image) {
        uploads->shareImage(image, recordEditorOutput(image, QStringLiteral("edit"), guard));
    });
    connect(editor, &EditWindow::autosaveRequested, this, [this, guard] {
        if (!guard || guard->canvas()->document.base.isNull())
            return;
        recordEditorOutput(guard->canvas()->exportImage(), QStringLiteral("edit"), guard);
    });
    connect(editor, &EditWindow::stitchCaptureRequested, this, [this, guard] {
        if (!guard)
            return;
        if (editWindow != guard) {
            // The editor asking becomes the one that receives the picture.
            if (editWindow)
                otherEditWindows.append(editWindow);
            otherEditWindows.removeAll(guard);
            editWindow = guard;
        }
        startStitchCapture();
    });
}

void AppController::openEditor(const QImage& image)
{
    if (image.isNull()) {
        ui::dialogs::openFile(
            nullptr, tr("选择要编辑的图片"), QString(), ui::editableImageFilter(),
            [this](const QString& path) {
                if (path.isEmpty())
                    return;
                QString why;
                const QImage chosen = ui::readEditableImage(path, &why);
                if (chosen.isNull()) {
                    ui::dialogs::message(nullptr, ui::Theme::fromMode(store->config().theme),
                        ui::dialogs::Icon::Warning, tr("打开失败"),
                        tr("无法读取图片：%1").arg(QDir::toNativeSeparators(path)) + QLatin1Char('\n') + why,
                        {}, this);
                    return;
                }
                openEditor(chosen);
            },
            this);
        return;
    }
    qCInfo(lcController) << "image editor opened" << image.size();
    EditWindow* editor = ensureEditWindow();
    editor->setProperty("historyUuid", QString());
    editor->openImage(image);
    ++activationSerial;
    windowController->activateApplication(editor->windowHandle());
}

void AppController::showEditHome()
{
    qCInfo(lcController) << "editor start page requested";
    ui::forgetClosedWindow(editHomeWindow);
    if (editHomeWindow) {
        editHomeWindow->reloadHistory();
    } else {
        auto* home = new ui::EditHomeWindow(historyDir, ui::Theme::fromMode(store->config().theme), nullptr);
        editHomeWindow = home;
        home->setAttribute(Qt::WA_DeleteOnClose);
        if (home->winId())
            windowController->configure(home->windowHandle(), platform::IWindowController::Document);
        connect(home, &ui::EditHomeWindow::imageChosen, this, [this, home](const QImage& image) {
            openEditor(image);
            home->close();
        });
        connect(home, &ui::EditHomeWindow::showAllHistoryRequested, this, [this, home] {
            showHistory();
            home->close();
        });
        connect(home, &ui::EditHomeWindow::historyChosen, this, [this, home](const HistoryRecord& record) {
            openHistoryRecord(record);
            home->close();
        });
    }
    ui::keepOnPointerScreen(editHomeWindow);
    editHomeWindow->show();
    editHomeWindow->raise();
    editHomeWindow->activateWindow();
    ++activationSerial;
    windowController->activateApplication(editHomeWindow->windowHandle());
}

void AppController::openHistoryRecord(const HistoryRecord& record)
{
    QImage image;
    QImage rendered;
    QString imagePath;
    {
        QMutexLocker lock(&historyMutex());
        const CaptureHistory history(historyDir);
        image = history.loadImage(record);
        imagePath = history.imagePath(record);
        if (!image.isNull())
            rendered = history.loadRendered(record);
    }
    if (image.isNull()) {
        if (!imagePath.isEmpty() && QFileInfo::exists(imagePath)) {
            // The file is there but does not decode: it may be readable
            // again later (a full disk, a file still being written), so the
            // record stays.
            qCWarning(lcController) << "history image unreadable:" << imagePath;
            ui::dialogs::message(nullptr, ui::Theme::fromMode(store->config().theme),
                ui::dialogs::Icon::Warning, tr("打开失败"),
                tr("无法读取图片：%1").arg(QDir::toNativeSeparators(imagePath)), {}, this);
            return;
        }
        {
            QMutexLocker lock(&historyMutex());
            CaptureHistory(historyDir).remove(record.id);
        }
        if (editHomeWindow)
            editHomeWindow->reloadHistory();
        notify(tr("截图历史"), tr("图像文件已不存在，已从历史中移除这条记录"), false);
        return;
    }
    QRectF crop = record.rect;
    if (!(crop.width() > 0) || !(crop.height() > 0)) {
        const double r = record.dpr > 0 ? record.dpr : 1.0;
        crop = QRectF(0, 0, image.width() / r, image.height() / r);
    }
    EditWindow* editor = ensureEditWindow();
    if (rendered.isNull())
        editor->openRecord(image, crop, record.dpr, record.annotations, record.seqCounter);
    else
        editor->openImage(rendered);
    editor->setProperty("historyUuid", record.uuid);
    ++activationSerial;
    windowController->activateApplication(editor->windowHandle());
}

QString AppController::recordEditorOutput(const QImage& image, const QString& action, EditWindow* editor)
{
    lastHistoryUuid.clear();
    const QString dir = historyDir;
    if (editor) {
        const QString uuid = editor->property("historyUuid").toString();
        if (!uuid.isEmpty() && !image.isNull()) {
            queueHistoryJob(tr("更新记录"), [dir, uuid, image] {
                CaptureHistory(dir).saveEditedByUuid(uuid, image);
                return true; // a record removed meanwhile is no failure
            });
            lastHistoryUuid = uuid;
            return uuid;
        }
    }
    if (image.isNull())
        return {};
    if (!store->config().saveHistory && action != QLatin1String("cloud"))
        return {};
    HistoryRecord record;
    record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const double r = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    record.rect = QRectF(0, 0, image.width() / r, image.height() / r);
    record.action = action;
    queueHistoryJob(
        tr("新截图"), [dir, record, image] { return CaptureHistory(dir).add(record, image, image).id != 0; });
    lastHistoryUuid = record.uuid;
    if (editor)
        editor->setProperty("historyUuid", record.uuid);
    return record.uuid;
}

void AppController::startStitchCapture()
{
    if (capturePending || !sessionOverlays.isEmpty() || !editWindow)
        return;
    beginStitchPick();
}

void AppController::beginStitchPick()
{
    stitchPickPending = true;
    editWindow->hide();
    QTimer::singleShot(160, this, [this] {
        if (!stitchPickPending)
            return;
        startCapture();
        if (!capturePending && sessionOverlays.isEmpty()) {
            stitchPickPending = false;
            if (editWindow)
                editWindow->show();
        }
    });
}

void AppController::onStitchPicked(const QImage& image)
{
    if (editWindow)
        editWindow->addStitchImage(image);
}

void AppController::showEditorAfterPick()
{
    if (editWindow && !editWindow->isVisible()) {
        editWindow->show();
        editWindow->raise();
        editWindow->activateWindow();
    }
}

int AppController::editWindowCountForTest() const
{
    int count = editWindow ? 1 : 0;
    for (const QPointer<EditWindow>& editor : otherEditWindows)
        count += editor ? 1 : 0;
    return count;
}

ui::EditWindow* AppController::editWindowForTest() const
{
    return editWindow;
}

ui::EditHomeWindow* AppController::editHomeWindowForTest() const
{
    return editHomeWindow;
}

} // namespace kivrel
