#pragma once

#include "config/KeyCombo.h"

#include <QPushButton>

namespace kivrel::ui {

// A button that records one key combination: a click (or Space) starts
// recording, the next accepted key press becomes the combination, Escape
// or leaving the button cancels, Backspace or Delete clears.
class HotkeyEdit : public QPushButton {
    Q_OBJECT
public:
    explicit HotkeyEdit(QWidget* parent = nullptr);
    ~HotkeyEdit() override;

    const KeyCombo& combo() const { return m_combo; }
    // Shows `combo`; emits nothing.
    void setCombo(const KeyCombo& combo);
    bool isRecording() const { return m_recording; }
    void setRecording(bool recording);

    // When set, a combination without any modifier is refused unless its
    // key is one of F1 to F35.
    bool requireModifier = false;

Q_SIGNALS:
    // Only on user input: a recorded or a cleared combination.
    void comboChanged(const kivrel::KeyCombo& combo);
    // Recording started or ended, so global grabs can step aside meanwhile.
    void recordingChanged(bool recording);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void updateText();

    KeyCombo m_combo;
    bool m_recording = false;
};

} // namespace kivrel::ui
