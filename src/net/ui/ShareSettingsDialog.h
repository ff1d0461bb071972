#pragma once

#include "net/cloud/CloudRecords.h"
#include "ui/Theme.h"

#include <QDate>
#include <QDialog>
#include <QTimer>

#include <functional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace kivrel::ui {

class ActionButton;
class SegmentedControl;

// The month grid that picks a link's last day: a popup under the date
// field, closed by a pick, Escape or a click outside.
class CalendarPopup : public QWidget {
    Q_OBJECT
public:
    CalendarPopup(const Theme& theme, QWidget* parent);

    std::function<void(const QDate&)> onPick;
    QDate selected;
    QDate minimum;
    QDate maximum;
    QDate shownMonth; // the first of the month shown
    int hovered = -1;

    static constexpr int kCells = 42;
    // The grid cell `index` (0..41) in widget coordinates.
    static QRect cellRect(int index);
    static QRect previousRect() { return { 12, 12, 36, 36 }; }
    static QRect nextRect() { return { 242, 12, 36, 36 }; }
    // The day cell `index` shows: the grid starts on the Monday on or
    // before the first of the month shown.
    QDate dateAt(int index) const;
    // Cell under a point, -1 outside the grid.
    static int cellAt(const QPoint& pos);
    bool selectable(const QDate& day) const;
    // The colour the day number of cell `index` is drawn in.
    QColor dayColour(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Theme m_theme;
};

// Edits one share link: a new expiry (a number of days, never, or a day
// from the calendar), a new or no access password, a copy of the link, and
// revoking it after a confirmation. It changes nothing itself: Save closes
// it as accepted and result() tells what was asked for; a confirmed revoke
// emits revokeRequested() and closes it as rejected.
class ShareSettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct State {
        QString shareUrl;
        qint64 expiresAtMs = 0; // below 1: the link never expires
        bool hasPassword = false;
    };

    ShareSettingsDialog(const State& state, const Theme& theme, QWidget* parent = nullptr);
    ~ShareSettingsDialog() override;

    // "永不过期", "<date> 到期" or "已于 <date> 过期" (local date).
    static QString expiryText(qint64 expiresAtMs);

    // Choices: 0 keep, 1/7/30/90 days, -1 never, -2 a chosen day. Any
    // other value is ignored.
    void setExpiryChoice(int choice);
    int expiryChoice() const;
    void setCustomDate(const QDate& date);
    cloud::ShareUpdate result() const;

    void accept() override;
    void popupCalendar();
    void refresh();

    static constexpr int kCopiedMs = 1600;
    static constexpr int kMinPasswordLength = 4;
    static constexpr int kMaxPasswordLength = 64;

Q_SIGNALS:
    void revokeRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeight();
    class Badge;
    void buildHeader(QVBoxLayout* layout);
    void buildPassword(QVBoxLayout* layout);
    void buildRevokeRow(QVBoxLayout* layout);
    void repolish(QWidget* widget);
    void copyLink();
    void confirmRevoke();
    void setEyeIcon(bool shown);

    State m_state;
    Theme m_theme;
    SegmentedControl* m_expiry = nullptr;
    QDateEdit* m_date = nullptr;
    QFrame* m_pwField = nullptr;
    QLineEdit* m_password = nullptr;
    QToolButton* m_eye = nullptr;
    QCheckBox* m_removePassword = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_error = nullptr;
    ActionButton* m_save = nullptr;
    ActionButton* m_copy = nullptr;
    QTimer m_copyReset;
};

} // namespace kivrel::ui
