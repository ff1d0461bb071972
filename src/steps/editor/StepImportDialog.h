#pragma once

#include "steps/StepDocument.h"
#include "ui/Theme.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;

namespace kivrel::ui {

// Picks steps of another guide to copy into the open one: the other guides
// beside it (newest first) or any guide folder chosen in a panel, that
// guide's steps with check boxes and thumbnails. It copies nothing: the
// answer is the chosen folder and the ids of the checked steps.
class StepImportDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOfferedGuides = 30;

    StepImportDialog(const Theme& theme, const QString& guidesRoot, const QString& currentDocDir,
        QWidget* parent = nullptr);
    ~StepImportDialog() override;

    void reloadSteps();
    // Selects the guide in `dir` (adding it to the offer when needed);
    // false, with the reason shown, when the folder holds no guide.
    bool setSource(const QString& dir);
    QString sourceDir() const;
    QList<QString> selectedIds() const;
    QString statusText() const;
    QComboBox* guideBox() const { return m_docs; }
    QListWidget* stepBox() const { return m_steps; }
    // Thumbnails still being read.
    bool isLoadingIcons() const { return m_pendingIcons > 0; }
    // The offered guides are still being read on a worker.
    bool isLoadingGuides() const { return m_loadingGuides; }

    void done(int result) override;

private:
    struct Offer;
    void loadGuides(const QString& guidesRoot);
    // `more`: other guides are still being read.
    void addOffers(const QList<Offer>& offers, bool more);
    // setSource with the guide as read (`read` false: no guide there).
    bool showSource(const QString& dir, const steps::StepDocument& doc, bool read);
    void setAllChecked(bool checked);
    void browse();

    QComboBox* m_docs = nullptr;
    QListWidget* m_steps = nullptr;
    QLabel* m_status = nullptr;
    QString m_currentDir;
    quint64 m_generation = 0;
    int m_pendingIcons = 0;
    bool m_loadingGuides = false;
    bool m_closed = false;
    // Offers in the guide box, before any folder picked in the panel.
    int m_offered = 0;
    // The guides read so far by their folders, so that choosing one lists
    // its steps without reading its doc.json again on this thread.
    QHash<QString, steps::StepDocument> m_read;
};

} // namespace kivrel::ui
