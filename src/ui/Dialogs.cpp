#include "ui/Dialogs.h"

#include "platform/WindowController.h"
#include "ui/ColorChooser.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui::dialogs {

namespace {

constexpr int kCardWidth = 400;
constexpr int kColorCardWidth = 312;

struct LayerState {
    platform::IWindowController* windowController = nullptr;
    platform::IFileDialogs* fileDialogs = nullptr;
    FileResponder responder;
    int fallbackPanels = 0;
};

LayerState& state()
{
    static LayerState instance;
    return instance;
}

// Holds a caller's callback: never calls an empty one, nor one whose
// context object is gone.
template <typename... Args> struct CallbackGuard {
    std::function<void(Args...)> callback;
    bool hasContext = false;
    QPointer<QObject> context;

    CallbackGuard(std::function<void(Args...)> done, QObject* contextObject)
        : callback(std::move(done))
        , hasContext(contextObject != nullptr)
        , context(contextObject)
    { }

    void operator()(Args... args) const
    {
        if (!callback || (hasContext && !context))
            return;
        callback(args...);
    }
};

QWindow* nativeWindowOf(QWidget* parent)
{
    QWidget* window = parent ? parent->window() : nullptr;
    return window ? window->windowHandle() : nullptr;
}

QString translated(const char* source)
{
    return QCoreApplication::translate("Dialogs", source);
}

// The "取消" button every question card carries (id 2, answers Escape).
Button cancelButton()
{
    return Button { translated(QT_TRANSLATE_NOOP("Dialogs", "取消")), 2, Button::Cancel, false };
}

DialogCard* newCard(const Theme& theme, Icon icon, const QString& title, const QString& text)
{
    auto* card = new DialogCard(theme);
    card->setIcon(icon);
    card->setTitle(title);
    card->setText(text);
    return card;
}

// "*.png" of a name filter such as "Images (*.png *.jpg)" gives "png";
// wildcards give nothing.
QString firstSuffix(const QString& nameFilter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)(?=[\\s)]|$)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void setUpSavePanel(QFileDialog* panel, const QString& suggestedName)
{
    const QString suffix = QFileInfo(suggestedName).suffix();
    if (!suffix.isEmpty()) {
        const QString wanted = QStringLiteral("*.") + suffix;
        const QStringList filters = panel->nameFilters();
        for (const QString& filter : filters) {
            if (filter.contains(wanted, Qt::CaseInsensitive)) {
                panel->selectNameFilter(filter);
                break;
            }
        }
    }
    panel->setDefaultSuffix(firstSuffix(panel->selectedNameFilter()));
    QObject::connect(panel, &QFileDialog::filterSelected, panel,
        [panel](const QString& filter) { panel->setDefaultSuffix(firstSuffix(filter)); });
    if (!suggestedName.isEmpty())
        panel->selectFile(suggestedName);
}

void openFallbackPanel(
    QWidget* parent, const platform::FileDialogRequest& request, CallbackGuard<const QList<QString>&> guard)
{
    QWidget* window = parent ? parent->window() : nullptr;
    // The request's folder may name a file: its folder is the start folder
    // and, for a save panel, its name the suggested name.
    QString directory = request.directory;
    QString suggestedName = request.fileName;
    const QFileInfo info(request.directory);
    if (!request.directory.isEmpty() && !info.isDir()) {
        directory = info.absolutePath();
        if (suggestedName.isEmpty())
            suggestedName = info.fileName();
    }
    auto* panel = new QFileDialog(window, request.title, directory, request.filter);
    panel->setObjectName(QStringLiteral("kivrelFilePanel"));
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    panel->setAttribute(Qt::WA_DeleteOnClose, true);
    panel->setWindowModality(window ? Qt::WindowModal : Qt::NonModal);
    switch (request.mode) {
    case platform::FileDialogRequest::OpenFile:
        panel->setFileMode(QFileDialog::ExistingFile);
        panel->setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case platform::FileDialogRequest::OpenFiles:
        panel->setFileMode(QFileDialog::ExistingFiles);
        panel->setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case platform::FileDialogRequest::PickDirectory:
        panel->setFileMode(QFileDialog::Directory);
        panel->setOption(QFileDialog::ShowDirsOnly, true);
        break;
    case platform::FileDialogRequest::SaveFile:
        panel->setFileMode(QFileDialog::AnyFile);
        panel->setAcceptMode(QFileDialog::AcceptSave);
        setUpSavePanel(panel, suggestedName);
        break;
    }
    ++state().fallbackPanels;
    QObject::connect(panel, &QDialog::finished, panel, [panel, guard](int result) {
        --state().fallbackPanels;
        const QList<QString> chosen = result == QDialog::Accepted ? panel->selectedFiles() : QList<QString>();
        guard(chosen);
    });
    // open() would make it window-modal even without a window to block.
    if (window)
        panel->open();
    else
        panel->show();
}

using platform::FileDialogRequest;

FileDialogRequest fileRequest(
    FileDialogRequest::Mode mode, const QString& title, const QString& directory, const QString& filter)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = title;
    request.directory = directory;
    request.filter = filter;
    return request;
}

std::function<void(const QList<QString>&)> firstPath(std::function<void(const QString&)> done)
{
    return [done = std::move(done)](const QList<QString>& paths) {
        if (done)
            done(paths.isEmpty() ? QString() : paths.constFirst());
    };
}

} // namespace

void setPlatform(platform::IWindowController* windowController, platform::IFileDialogs* fileDialogs)
{
    state().windowController = windowController;
    state().fileDialogs = fileDialogs;
}

DialogCard* present(QWidget* parent, DialogCard* card, QObject* context, std::function<void(int)> done)
{
    if (!card)
        return nullptr;
    if (!parent || !DialogSheet::attach(parent, card))
        FloatingDialog::open(card, state().windowController);
    QObject::connect(card, &DialogCard::finished, card, CallbackGuard<int>(std::move(done), context));
    return card;
}

DialogCard* message(QWidget* parent, const Theme& theme, Icon icon, const QString& title, const QString& text,
    std::function<void()> done, QObject* context)
{
    DialogCard* card = newCard(theme, icon, title, text);
    card->setButtons({ Button { translated(QT_TRANSLATE_NOOP("Dialogs", "好")), 1, Button::Primary, true } });
    return present(parent, card, context, [done = std::move(done)](int) {
        if (done)
            done();
    });
}

void confirm(QWidget* parent, const Theme& theme, Icon icon, const QString& title, const QString& text,
    const ConfirmOptions& options, std::function<void(bool)> done, QObject* context)
{
    DialogCard* card = newCard(theme, icon, title, text);
    const QString cancelText = options.cancelText.isEmpty() ? cancelButton().text : options.cancelText;
    const QString confirmText = options.confirmText.isEmpty()
        ? translated(QT_TRANSLATE_NOOP("Dialogs", "确定"))
        : options.confirmText;
    card->setButtons({
        Button { cancelText, 2, Button::Cancel, !options.confirmIsDefault },
        Button { confirmText, 1, options.destructive ? Button::Destructive : Button::Primary,
            options.confirmIsDefault },
    });
    present(parent, card, context, [done = std::move(done)](int id) {
        if (done)
            done(id == 1);
    });
}

void askText(QWidget* parent, const Theme& theme, const QString& title, const QString& prompt,
    const QString& initialText, std::function<void(const std::optional<QString>&)> done, QObject* context)
{
    DialogCard* card = newCard(theme, Icon::None, title, QString());
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("dlgBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (!prompt.isEmpty()) {
        auto* label = new QLabel(prompt, body);
        label->setObjectName(QStringLiteral("dlgText"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* field = new QLineEdit(initialText, body);
    field->setObjectName(QStringLiteral("dlgInput"));
    layout->addWidget(field);
    card->setContent(body);
    card->setButtons({ cancelButton(),
        Button { translated(QT_TRANSLATE_NOOP("Dialogs", "确定")), 1, Button::Primary, true } });

    QPointer<QLineEdit> guardedField(field);
    present(parent, card, context, [done = std::move(done), guardedField](int id) {
        if (!done)
            return;
        if (id == 1 && guardedField)
            done(guardedField->text());
        else
            done(std::nullopt);
    });
    field->selectAll();
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

DialogCard* custom(QWidget* parent, const Theme& theme, const QString& title, QWidget* content,
    const QList<Button>& buttons, std::function<void(int)> done, QObject* context, int width)
{
    DialogCard* card = newCard(theme, Icon::None, title, QString());
    card->setContent(content);
    card->setButtons(buttons);
    card->setCardWidth(width > 0 ? width : kCardWidth);
    return present(parent, card, context, std::move(done));
}

DialogCard* embedDialog(QWidget* parent, const Theme& theme, QDialog* dialog, std::function<void(int)> done,
    QObject* context, int width)
{
    DialogCard* card = newCard(theme, Icon::None, QString(), QString());
    // A dialog's minimum width holds too: below it the card clips its right side.
    const int cardWidth
        = width > 0 ? width : std::max({ dialog->sizeHint().width(), dialog->minimumWidth(), 356 }) + 44;
    dialog->setWindowFlags(Qt::Widget);
    dialog->setModal(false);
    card->setContent(dialog);
    card->setWindowTitle(dialog->windowTitle());
    card->setCardWidth(cardWidth);
    QObject::connect(dialog, &QDialog::finished, card, [card](int result) { card->done(result); });
    return present(parent, card, context, std::move(done));
}

void pickColor(QWidget* parent, const Theme& theme, const QString& initialColor,
    std::function<void(const QString&)> done, QObject* context)
{
    ColorChooser* board = createColorChooser();
    if (!board) {
        qWarning("No colour chooser is installed: the colour dialog cannot open");
        return;
    }
    board->setTheme(theme);
    board->setColor(initialColor, true);
    board->setEyedropperVisible(false);
    QPointer<ColorChooser> guardedBoard(board);
    DialogCard* card = custom(
        parent, theme, QString(), board,
        { cancelButton(),
            Button { translated(QT_TRANSLATE_NOOP("Dialogs", "使用")), 1, Button::Primary, true } },
        [done = std::move(done), guardedBoard](int id) {
            if (done && id == 1 && guardedBoard)
                done(guardedBoard->colorHex());
        },
        context, kColorCardWidth);
    QObject::connect(board, &ColorChooser::closeRequested, card, [card] { card->done(2); });
}

DialogCard* activeCard(QWidget* parent)
{
    if (parent)
        return DialogSheet::activeCard(parent);
    if (FloatingDialog::count() > 0) {
        FloatingDialog* latest = FloatingDialog::latest();
        return latest ? latest->card() : nullptr;
    }
    return DialogSheet::activeCard(nullptr);
}

void setSheetTheme(QWidget* window, const Theme& theme)
{
    DialogSheet::setTheme(window, theme);
}

int openDialogCount()
{
    return DialogSheet::count() + FloatingDialog::count();
}

void closeFloating()
{
    FloatingDialog::closeAll();
}

int openFilePanels()
{
    const int platformPanels = state().fileDialogs ? state().fileDialogs->openPanelCount() : 0;
    return platformPanels + state().fallbackPanels;
}

void chooseFiles(QWidget* parent, const platform::FileDialogRequest& request,
    std::function<void(const QList<QString>&)> done, QObject* context)
{
    CallbackGuard<const QList<QString>&> guard(std::move(done), context);
    if (state().responder) {
        if (const std::optional<QList<QString>> answer = state().responder(request)) {
            guard(*answer);
            return;
        }
    }
    if (state().fileDialogs) {
        state().fileDialogs->showPanel(nativeWindowOf(parent), request, guard);
        return;
    }
    openFallbackPanel(parent, request, guard);
}

void openFile(QWidget* parent, const QString& title, const QString& directory, const QString& filter,
    std::function<void(const QString&)> done, QObject* context)
{
    chooseFiles(parent, fileRequest(FileDialogRequest::OpenFile, title, directory, filter),
        firstPath(std::move(done)), context);
}

void openFiles(QWidget* parent, const QString& title, const QString& directory, const QString& filter,
    std::function<void(const QList<QString>&)> done, QObject* context)
{
    chooseFiles(parent, fileRequest(FileDialogRequest::OpenFiles, title, directory, filter), std::move(done),
        context);
}

void pickDirectory(QWidget* parent, const QString& title, const QString& directory,
    std::function<void(const QString&)> done, QObject* context)
{
    chooseFiles(parent, fileRequest(FileDialogRequest::PickDirectory, title, directory, QString()),
        firstPath(std::move(done)), context);
}

void saveFile(QWidget* parent, const QString& title, const QString& path, const QString& filter,
    std::function<void(const QString&)> done, QObject* context)
{
    chooseFiles(parent, fileRequest(FileDialogRequest::SaveFile, title, path, filter),
        firstPath(std::move(done)), context);
}

void setFileResponder(FileResponder responder)
{
    state().responder = std::move(responder);
}

} // namespace kivrel::ui::dialogs
