#pragma once

#include "history/HistoryRecord.h"
#include "ui/Theme.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kivrel::ui {

class ElidedLabel;
class InsetCard;
class MenuPanel;

// The viewer's list of a record's cloud uploads, newest first: state,
// link, expiry and password marks, and the actions on each link. It never
// talks to the cloud: every action is a signal carrying the record as it
// was when the list was built and the upload's object id. Hidden while the
// record has no uploads.
class HistoryUploadsCard : public QWidget {
    Q_OBJECT
public:
    // `host` is the window the confirmations and the rename question open
    // over.
    HistoryUploadsCard(const Theme& theme, QWidget* host, QWidget* parent = nullptr);
    ~HistoryUploadsCard() override;

    // Rebuilds the list from `record`. The list of another record starts
    // collapsed to the newest three uploads.
    void refresh(const kivrel::HistoryRecord& record);
    void setTheme(const Theme& theme);

    qint64 recordId() const { return m_recordId; }
    bool expanded() const { return m_expanded; }
    // The menu of the rows' "more" buttons, while it exists.
    MenuPanel* menu() const;
    // Opens the "more" menu of the upload with this object id.
    void openMenu(const QString& objectId);
    // Copies the upload's full link, as a click on its link does.
    void copyLink(const QString& objectId);
    // Asks for a new cloud file name of the upload.
    void rename(const QString& objectId);

    static constexpr int kCollapsedRows = 3;
    static constexpr int kCopiedMs = 1300;

Q_SIGNALS:
    void settingsRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void revokeRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void deleteRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void forgetRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void renameRequested(const kivrel::HistoryRecord& record, const QString& objectId, const QString& name);

private:
    struct Flags {
        bool blocked = false;
        bool review = false;
        bool deleted = false;
        bool revoked = false;
        bool expired = false;
        bool inactive() const { return blocked || review || deleted || revoked; }
    };
    static Flags flagsOf(const kivrel::HistoryUpload& upload, qint64 nowMs);
    QWidget* buildRow(const kivrel::HistoryUpload& upload, qint64 nowMs);
    QWidget* separator();
    QColor colour(int index, double alpha = -1.0) const;
    const kivrel::HistoryUpload* uploadOf(const QString& objectId) const;
    void copyWith(ElidedLabel* link, const QString& url);

    Theme m_theme;
    QPointer<QWidget> m_host;
    QLabel* m_title = nullptr;
    InsetCard* m_card = nullptr;
    QVBoxLayout* m_list = nullptr;
    kivrel::HistoryRecord m_record;
    qint64 m_recordId = 0;
    bool m_expanded = false;
    QPointer<MenuPanel> m_menu;
};

} // namespace kivrel::ui
