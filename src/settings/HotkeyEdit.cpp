#include "settings/HotkeyEdit.h"

#include <QKeyEvent>

namespace kivrel::ui {

namespace {

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// With Shift held the key reports the shifted symbol ("!" for Shift+1);
// a shortcut names the key itself, so the common shifted symbols go back
// to the key they are typed on.
int unshiftedKey(int key)
{
    static const QLatin1String shifted("!@#$%^&*()_+{}|:\"<>?~");
    static const QLatin1String plain("1234567890-=[]\\;',./`");
    const int at = key < 0x80 ? int(shifted.indexOf(QLatin1Char(char(key)))) : -1;
    return at < 0 ? key : plain.at(at).unicode();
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
    const int key = mods.testFlag(Qt::ShiftModifier) ? unshiftedKey(event->key()) : event->key();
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
    // The native keysym is the shifted one too; it only helps to fold keys
    // of an input method, which a changed key does not need.
    const int nativeKey = key == event->key() ? static_cast<int>(event->nativeVirtualKey()) : 0;
    const KeyCombo candidate = KeyCombo::fromKeyEvent(key, event->modifiers(), nativeKey);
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
