#include "config/KeyCombo.h"

#include <QStringList>

namespace kivrel {

namespace {

// X11 keysym of the comma key (XK_comma), reported as the native virtual
// key of its key events.
constexpr int kCommaKeysym = 0x002c;

// Keys that only modify others: pressed alone they record nothing.
bool isBareModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_CapsLock:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

bool exactlyOneCommand(const KeyCombo& c)
{
    return c.ctrl != c.meta;
}

} // namespace

QString KeyCombo::toDisplayString() const
{
    if (isEmpty())
        return {};
    return toQKeySequence().toString(QKeySequence::NativeText);
}

QKeySequence KeyCombo::toQKeySequence() const
{
    if (isEmpty())
        return {};
    Qt::KeyboardModifiers mods;
    if (ctrl)
        mods |= Qt::MetaModifier;
    if (meta)
        mods |= Qt::ControlModifier;
    if (shift)
        mods |= Qt::ShiftModifier;
    if (alt)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

QString KeyCombo::toStorageString() const
{
    if (isEmpty())
        return {};
    QStringList parts;
    if (ctrl)
        parts << QStringLiteral("ctrl");
    if (shift)
        parts << QStringLiteral("shift");
    if (alt)
        parts << QStringLiteral("alt");
    if (meta)
        parts << QStringLiteral("meta");
    parts << QString::number(key);
    return parts.join(QLatin1Char('+'));
}

KeyCombo KeyCombo::fromStorageString(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    KeyCombo combo;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString token = parts[i].trimmed().toLower();
        if (token == QLatin1String("ctrl"))
            combo.ctrl = true;
        else if (token == QLatin1String("shift"))
            combo.shift = true;
        else if (token == QLatin1String("alt"))
            combo.alt = true;
        else if (token == QLatin1String("meta"))
            combo.meta = true;
        else
            return {};
    }
    bool ok = false;
    const int key = parts.last().trimmed().toInt(&ok, 10);
    if (!ok || key < 1)
        return {};
    combo.key = normalizeKey(key, 0);
    if (combo.isEmpty())
        return {};
    return combo;
}

int KeyCombo::normalizeKey(int key, int nativeKey)
{
    if (key < 128 || key >= 65536)
        return key;
    const char16_t ch = static_cast<char16_t>(key);
    switch (ch) {
    case u'\u3000':
        return ' ';
    case u'\u3001': // 、 is typed on the comma key, and on the backslash key
        return nativeKey == kCommaKeysym ? ',' : '\\';
    case u'\u3002':
        return '.';
    case u'\u300A':
        return '<';
    case u'\u300B':
        return '>';
    case u'\u3010':
        return '[';
    case u'\u3011':
        return ']';
    case u'\u2018':
    case u'\u2019':
        return '\'';
    case u'\u201C':
    case u'\u201D':
        return '"';
    default:
        break;
    }
    const QString folded = QString(QChar(ch)).normalized(QString::NormalizationForm_KC);
    if (folded.size() == 1 && folded.at(0).unicode() < 128)
        return folded.at(0).unicode();
    return key;
}

KeyCombo KeyCombo::fromKeyEvent(int key, Qt::KeyboardModifiers modifiers, int nativeKey)
{
    if (isBareModifier(key))
        return {};
    KeyCombo combo;
    combo.key = normalizeKey(key, nativeKey);
    combo.ctrl = modifiers.testFlag(Qt::MetaModifier);
    combo.shift = modifiers.testFlag(Qt::ShiftModifier);
    combo.alt = modifiers.testFlag(Qt::AltModifier);
    combo.meta = modifiers.testFlag(Qt::ControlModifier);
    return combo;
}

bool KeyCombo::matchesInApp(const KeyCombo& pressed) const
{
    if (isEmpty() || key != pressed.key)
        return false;
    if (shift != pressed.shift || alt != pressed.alt)
        return false;
    if (ctrl == pressed.ctrl && meta == pressed.meta)
        return true;
    // The command modifiers swapped: Ctrl+C configured also fires for
    // Super+C and the other way round, but Ctrl+Super+C never matches Ctrl+C.
    return exactlyOneCommand(*this) && exactlyOneCommand(pressed);
}

QJsonObject HotkeyConfig::toJson() const
{
    return QJsonObject { { QStringLiteral("enabled"), enabled },
        { QStringLiteral("combo"), combo.toStorageString() } };
}

HotkeyConfig HotkeyConfig::fromJson(
    const QJsonObject& object, const HotkeyConfig& fallback, bool requireModifier)
{
    if (object.isEmpty())
        return fallback;
    HotkeyConfig result = fallback;
    const QJsonValue enabledValue = object.value(QStringLiteral("enabled"));
    if (enabledValue.isBool())
        result.enabled = enabledValue.toBool();
    const KeyCombo combo = KeyCombo::fromStorageString(object.value(QStringLiteral("combo")).toString());
    // A function key alone is a usable global hotkey, as the recorder allows.
    const bool functionKey = combo.key >= Qt::Key_F1 && combo.key <= Qt::Key_F35;
    if (!combo.isEmpty() && (!requireModifier || combo.hasModifier() || functionKey))
        result.combo = combo;
    return result;
}

} // namespace kivrel
