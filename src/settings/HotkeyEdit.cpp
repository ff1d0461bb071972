#include "settings/HotkeyEdit.h"

#include <QKeyEvent>

namespace kivrel::ui {

namespace {

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

} // namespace

HotkeyEdit::HotkeyEdit(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(false);
    setMinimumWidth(130);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { setRecording(true); });
    updateText();
}

HotkeyEdit::~HotkeyEdit() = default;

void HotkeyEdit::setCombo(const KeyCombo& combo)
{
    m_combo = combo;
    updateText();
}

void HotkeyEdit::setRecording(bool recording)
{
    const bool was = m_recording;
    m_recording = recording;
    updateText();
    if (was != recording)
        Q_EMIT recordingChanged(recording);
}

void HotkeyEdit::updateText()
{
    if (m_recording)
        setText(tr("请按下新的快捷键…"));
    else if (!m_combo.isEmpty())
        setText(m_combo.toDisplayString());
    else
        setText(tr("未设置"));
}

bool HotkeyEdit::event(QEvent* event)
{
    if (m_recording && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

bool HotkeyEdit::focusNextPrevChild(bool next)
{
    if (m_recording)
        return false;
    return QPushButton::focusNextPrevChild(next);
}

void HotkeyEdit::focusOutEvent(QFocusEvent* event)
{
    if (m_recording)
        setRecording(false);
    QPushButton::focusOutEvent(event);
}

void HotkeyEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_recording) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const Qt::KeyboardModifiers mods
        = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        setRecording(false);
        return;
    }
    if (mods == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        m_combo = KeyCombo {};
        setRecording(false);
        Q_EMIT comboChanged(m_combo);
        return;
    }
    const KeyCombo candidate
        = KeyCombo::fromKeyEvent(key, event->modifiers(), static_cast<int>(event->nativeVirtualKey()));
    // A modifier alone, a dead key or a key Qt cannot name records nothing.
    if (candidate.isEmpty() || key == Qt::Key_unknown
        || (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay))
        return;
    if (requireModifier && !candidate.hasModifier() && !isFunctionKey(candidate.key))
        return;
    m_combo = candidate;
    setRecording(false);
    Q_EMIT comboChanged(m_combo);
}

} // namespace kivrel::ui
