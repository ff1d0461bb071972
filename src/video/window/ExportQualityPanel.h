#pragma once
// The content of the export quality dialog: one choice per quality level
// with its estimated bit rate, size and time, a hint on what the levels do
// with this edit, and the two sound switches.
#include "ui/ThemeTarget.h"
#include "video/VideoExport.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace kivrel::ui {

struct Theme;

class ExportQualityPanel : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    struct Setup {
        QList<ExportLevel> levels; // low, medium, high, for canvasSize
        bool burnIn = true;
        QSize canvasSize; // the canvas at the recording's width
        int canvasPercent = 100; // the recording's share of its size there
        // The size that keeps the recording at 100 % and its levels; empty
        // when it is the canvas (nothing to choose).
        QSize fullScaleSize;
        QList<ExportLevel> fullScaleLevels;
        bool keepVideoScale = true; // the size chosen at first
        bool hasSystemTrack = false;
        bool systemOn = true; // the system-sound lane's master switch
        bool hasMicrophoneTrack = false;
        bool microphoneOn = true;
    };

    ExportQualityPanel(const Setup& setup, const Theme& theme, QWidget* parent = nullptr);
    ~ExportQualityPanel() override;

    ExportQuality quality() const;
    // The full-scale size is chosen (and offered).
    bool keepVideoScale() const;
    // The switches as the user left them.
    bool includeSystem() const { return m_system; }
    bool includeMicrophone() const { return m_microphone; }

    QButtonGroup* levelGroup() const { return m_group; }
    // The two output sizes (0: the recording at 100 %, 1: the canvas); null
    // when only one size is possible.
    QAbstractButton* sizeButton(int index) const;
    QAbstractButton* levelButton(int index) const;
    QWidget* systemRow() const { return m_systemRow; }
    QWidget* microphoneRow() const { return m_microphoneRow; }
    QString hintText() const;

    // The choices, the switches and the texts in `theme`, at once (while
    // its card is open over the editor).
    void setTheme(const Theme& theme) override;

    // The text of one level's choice.
    static QString levelText(const ExportLevel& level);

private:
    void applyStyle(const Theme& theme);
    void showLevels(const QList<ExportLevel>& levels);

    QButtonGroup* m_group = nullptr;
    QButtonGroup* m_sizes = nullptr;
    QWidget* m_systemRow = nullptr;
    QWidget* m_microphoneRow = nullptr;
    QWidget* m_hint = nullptr;
    bool m_system = false;
    bool m_microphone = false;
};

} // namespace kivrel::ui
