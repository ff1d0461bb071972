#pragma once

#include "platform/FileDialogs.h"
#include "ui/Theme.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QObject;
class QWidget;

namespace kivrel::platform {
class IWindowController;
}

// The application's only dialog facility. Nothing here blocks or runs a
// nested event loop: every function shows a card (as a sheet over the
// caller's window, or as a floating card when there is no usable window)
// and returns at once; the answer arrives later through the callback.
//
// Callback rules: an empty callback is never called; a callback whose
// context object is gone is skipped; every callback runs at most once. A
// card destroyed before the user answered (its window closed, the window
// manager closed it, closeFloating()) answers as if cancelled.
namespace kivrel::ui::dialogs {

class DialogCard;

enum class Icon : int {
    None = 0,
    Info = 1,
    Warning = 2,
    Danger = 3,
    Question = 4,
};

struct Button {
    enum Kind : int {
        Primary = 1,
        Cancel = 2, // chosen by Escape
        Destructive = 3, // painted red
    };

    QString text;
    int id = 0;
    int kind = Primary;
    bool isDefault = false; // chosen by Return or Enter; painted with the accent
};

struct ConfirmOptions {
    QString confirmText; // empty: "确定"
    QString cancelText; // empty: "取消"
    bool destructive = false;
    bool confirmIsDefault = false; // false: Return cancels
};

using FileResponder = std::function<std::optional<QList<QString>>(const platform::FileDialogRequest&)>;

void setPlatform(platform::IWindowController* windowController, platform::IFileDialogs* fileDialogs);

DialogCard* present(QWidget* parent, DialogCard* card, QObject* context, std::function<void(int)> done);

DialogCard* message(QWidget* parent, const Theme& theme, Icon icon, const QString& title, const QString& text,
    std::function<void()> done = {}, QObject* context = nullptr);
void confirm(QWidget* parent, const Theme& theme, Icon icon, const QString& title, const QString& text,
    const ConfirmOptions& options, std::function<void(bool)> done, QObject* context = nullptr);
void askText(QWidget* parent, const Theme& theme, const QString& title, const QString& prompt,
    const QString& initialText, std::function<void(const std::optional<QString>&)> done,
    QObject* context = nullptr);
DialogCard* custom(QWidget* parent, const Theme& theme, const QString& title, QWidget* content,
    const QList<Button>& buttons, std::function<void(int)> done, QObject* context = nullptr, int width = 0);
DialogCard* embedDialog(QWidget* parent, const Theme& theme, QDialog* dialog, std::function<void(int)> done,
    QObject* context = nullptr, int width = 0);
void pickColor(QWidget* parent, const Theme& theme, const QString& initialColor,
    std::function<void(const QString&)> done, QObject* context = nullptr);

// With a parent: the card shown over its window. Without: the latest
// floating card, else the first shown sheet of any window.
DialogCard* activeCard(QWidget* parent);
// The cards shown over `window`'s window, and those waiting for it, take
// `theme` at once (the window's owner calls it as the window takes a new
// theme).
void setSheetTheme(QWidget* window, const Theme& theme);
// Shown sheets plus open floating cards (queued sheets do not count).
int openDialogCount();
// Closes every floating card; each answers as cancelled.
void closeFloating();

// Open file panels: the platform's plus the fallback dialogs.
int openFilePanels();
void chooseFiles(QWidget* parent, const platform::FileDialogRequest& request,
    std::function<void(const QList<QString>&)> done, QObject* context = nullptr);
void openFile(QWidget* parent, const QString& title, const QString& directory, const QString& filter,
    std::function<void(const QString&)> done, QObject* context = nullptr);
void openFiles(QWidget* parent, const QString& title, const QString& directory, const QString& filter,
    std::function<void(const QList<QString>&)> done, QObject* context = nullptr);
void pickDirectory(QWidget* parent, const QString& title, const QString& directory,
    std::function<void(const QString&)> done, QObject* context = nullptr);
// `path` may name the suggested file ("/folder/name.png") or just a folder.
void saveFile(QWidget* parent, const QString& title, const QString& path, const QString& filter,
    std::function<void(const QString&)> done, QObject* context = nullptr);
// Answers file requests instead of the panels (tests, scripted runs); a
// responder returning std::nullopt lets the real panel open. An empty
// function removes it.
void setFileResponder(FileResponder responder);

} // namespace kivrel::ui::dialogs
