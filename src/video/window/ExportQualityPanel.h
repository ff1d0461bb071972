#pragma once
// The content of the export quality dialog: one choice per quality level
// with its estimated bit rate, size and time, a hint on what the levels do
// with this edit, and the two sound switches.
#include "video/VideoExport.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace kivrel::ui {

struct Theme;

class ExportQualityPanel : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QList<ExportLevel> levels; // low, medium, high
        bool burnIn = true;
        bool hasSystemTrack = false;
        bool systemOn = true; // the system-sound lane's master switch
        bool hasMicrophoneTrack = false;
        bool microphoneOn = true;
    };

    ExportQualityPanel(const Setup& setup, const Theme& theme, QWidget* parent = nullptr);
    ~ExportQualityPanel() override;

    ExportQuality quality() const;
    // The switches as the user left them.
    bool includeSystem() const { return m_system; }
    bool includeMicrophone() const { return m_microphone; }

    QButtonGroup* levelGroup() const { return m_group; }
    QAbstractButton* levelButton(int index) const;
    QWidget* systemRow() const { return m_systemRow; }
    QWidget* microphoneRow() const { return m_microphoneRow; }
    QString hintText() const;

    // The text of one level's choice.
    static QString levelText(const ExportLevel& level);

private:
    QButtonGroup* m_group = nullptr;
    QWidget* m_systemRow = nullptr;
    QWidget* m_microphoneRow = nullptr;
    QWidget* m_hint = nullptr;
    bool m_system = false;
    bool m_microphone = false;
};

} // namespace kivrel::ui
