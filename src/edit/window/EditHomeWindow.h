#pragma once

#include "history/HistoryRecord.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QThreadPool;

namespace kivrel::ui {

class ActionButton;
class HistoryTrashCard;
class MenuPanel;
class WindowChrome;
class WindowDragBar;

// The image editor's start page: an image file (panel or drop), the
// clipboard, or one of the latest captures of the history. It edits
// nothing itself and announces the choice; the controller opens it.
class EditHomeWindow : public QWidget, public ThemeTarget {
    Q_OBJECT

public:
    static constexpr int kRecentCount = 12;

    EditHomeWindow(const QString& historyDirectory, const Theme& theme, QWidget* parent = nullptr);
    ~EditHomeWindow() override;

    void reloadHistory();
    int historyCount() const;
    void chooseFile();
    void useClipboard();
    void openItem(QListWidgetItem* item);
    // Moves the record to the history's trash, as the history window's
    // delete does; the card that then shows (or Ctrl+Z) puts it back.
    void deleteRecord(qint64 id);
    // Puts back the records of the latest move to the trash.
    void undoDelete();

    QListWidget* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    QLabel* statusLabel() const { return m_status; }
    ActionButton* showAllButton() const { return m_showAll; }
    MenuPanel* menu() const;
    HistoryTrashCard* trashCard() const { return m_trashCard; }
    // The window and its controls in `theme`, at once.
    void setTheme(const Theme& theme) override;

Q_SIGNALS:
    void imageChosen(const QImage& image);
    void historyChosen(const kivrel::HistoryRecord& record);
    void historyDeleted(long long id);
    void historyRestored(const QList<qint64>& ids);
    void showAllHistoryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restyle();
    void openMenu(const QPoint& pos);
    // Runs `change` with the history folder on the store worker with the
    // history lock held (a running history job holds it for as long as its
    // write takes), then `done` on the GUI thread while the page exists.
    void changeStore(std::function<void(const QString&)> change, std::function<void()> done);
    void setStatus(const QString& text);
    // Clears the status and announces the picture.
    void choose(const QImage& image);

    QPointer<MenuPanel> m_menu;
    QString m_dir;
    Theme m_theme;
    WindowChrome* m_chrome = nullptr;
    QListWidget* m_list = nullptr;
    WindowDragBar* m_dragBar = nullptr;
    QLabel* m_emptyLabel = nullptr;
    ActionButton* m_showAll = nullptr;
    QLabel* m_status = nullptr;
    HistoryTrashCard* m_trashCard = nullptr;
    bool m_opening = false;
    // The page's changes of the store, one at a time in the order asked.
    QThreadPool* m_storePool = nullptr;
};

} // namespace kivrel::ui
