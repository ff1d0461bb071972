#pragma once

#include "net/FeedbackService.h"

#include <QDialog>
#include <QImage>
#include <QJsonObject>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kivrel::ui {

// The window the user writes a feedback report in: category, message,
// e-mail, up to three screenshots from files or the clipboard, and whether
// the environment line and the recent log go along. Shows the outcome in
// place; a failed send keeps everything for another try.
class FeedbackDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxImages = 3;
    static constexpr qint64 kLogTailBytes = 512000;
    static constexpr int kMinMessageChars = 3;

    using LogTail = std::function<QByteArray(qint64 maxBytes)>;

    FeedbackDialog(feedback::IFeedbackService* service, const QJsonObject& diagnostics,
        const QString& diagnosticsText, LogTail logTail, const QString& email, QWidget* parent = nullptr);

    // False (nothing changed) for an attachment without data, one over the
    // size limit, or when three are attached.
    bool addImage(const feedback::Attachment& attachment);
    const QList<feedback::Attachment>& images() const { return m_images; }
    // Picture files and clipboard images being made into attachments.
    int pendingImageJobs() const { return m_pendingJobs; }

    void submit();
    void showResult(const feedback::Result& result);

    // The text shown for a failed report's error code.
    static QString errorText(const QString& code);

private:
    static constexpr int kThumbWidthPx = 96;
    static constexpr int kThumbHeightPx = 64;

    bool append(const feedback::Attachment& attachment, const QImage& thumbnail);
    void addFiles(const QList<QString>& paths);
    void pasteImage();
    void refreshImages();
    void setBusy(bool busy);
    void showStatus(const QString& text, const char* colourStyle);
    void updateAddButton();

    feedback::IFeedbackService* m_service;
    QJsonObject m_diagnostics;
    LogTail m_logTail;
    QList<feedback::Attachment> m_images;
    // Their thumbnails, made with them (off the GUI thread where slow).
    QList<QImage> m_thumbnails;
    bool m_sent = false;
    bool m_busy = false;
    int m_pendingJobs = 0;

    QComboBox* m_category = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLineEdit* m_email = nullptr;
    QWidget* m_thumbs = nullptr;
    QHBoxLayout* m_thumbsLayout = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_pasteButton = nullptr;
    QCheckBox* m_diagBox = nullptr;
    QCheckBox* m_logBox = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace kivrel::ui
