#pragma once

#include "history/HistoryRecord.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QThreadPool;

namespace kivrel::ui {

class ActionButton;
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
    // Asks before the record and its files go (the history browser asks
    // the same way).
    void askToDelete(qint64 id);

    QListWidget* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    QLabel* statusLabel() const { return m_status; }
    ActionButton* showAllButton() const { return m_showAll; }
    MenuPanel* menu() const;
    // The window and its controls in `theme`, at once.
    void setTheme(const Theme& theme) override;

Q_SIGNALS:
    void imageChosen(const QImage& image);
    void historyChosen(const kivrel::HistoryRecord& record);
    void historyDeleted(long long id);
    void showAllHistoryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void restyle();
    void openMenu(const QPoint& pos);
    // Removed on the store worker with the history lock held (a running
    // history job holds it for as long as its write takes); once removed,
    // announced and the list read again while the page exists.
    void deleteRecord(qint64 id);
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
    bool m_opening = false;
    // The page's changes of the store, one at a time in the order asked.
    QThreadPool* m_storePool = nullptr;
};

} // namespace kivrel::ui
