#pragma once

#include "capture/overlay/RecordTypes.h"
#include "ui/Theme.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace kivrel::ui {

// The recording options panel that the capture overlay shows in record
// mode. This is the plain first form: the size of the region, the start
// buttons and a close button; the recorder's own panel replaces its
// insides behind the same signals.
class RecordPanel : public QWidget {
    Q_OBJECT
public:
    explicit RecordPanel(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    void setSizeText(const QString& text);
    void setPrefs(const record::RecordPrefs& prefs);
    record::RecordPrefs prefs() const { return m_prefs; }
    void setMicAvailable(bool available);
    void setCameraAvailable(bool available);
    void setFullscreen(bool fullscreen);

Q_SIGNALS:
    void closeRequested();
    void fullscreenToggled();
    void prefsChanged();
    void micToggleRequested();
    void cameraToggleRequested();
    void startRequested(kivrel::record::RecordKind kind, kivrel::record::RecordMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Theme m_theme = Theme::light();
    record::RecordPrefs m_prefs;
    bool m_micAvailable = false;
    bool m_cameraAvailable = false;
    bool m_fullscreen = false;
    QLabel* m_sizeLabel = nullptr;
};

} // namespace kivrel::ui
