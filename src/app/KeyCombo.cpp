#include "app/KeyCombo.h"

#include <QStringList>

namespace kivrel {

QString KeyCombo::toDisplayString() const
{
    if (isEmpty())
        return {};
    QString text;
    if (ctrl)
        text += QChar(0x2303); // ⌃
    if (alt)
        text += QChar(0x2325); // ⌥
    if (shift)
        text += QChar(0x21E7); // ⇧
    if (meta)
        text += QChar(0x2318); // ⌘
    text += QKeySequence(key).toString(QKeySequence::NativeText);
    return text;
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
    const QStringList parts = text.trimmed().split(QLatin1Char('+'));
    KeyCombo combo;
    for (int i = 0; i + 1 < parts.size(); ++i) {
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
    const int key = parts.last().trimmed().toInt(&ok);
    if (!ok || key <= 0)
        return {};
    combo.key = key;
    return combo;
}

QJsonObject HotkeyConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("enabled"), enabled},
                       {QStringLiteral("combo"), combo.toStorageString()}};
}

HotkeyConfig HotkeyConfig::fromJson(const QJsonObject& object, const HotkeyConfig& fallback)
{
    HotkeyConfig result = fallback;
    const QJsonValue enabledValue = object.value(QStringLiteral("enabled"));
    if (enabledValue.isBool())
        result.enabled = enabledValue.toBool();
    const QJsonValue comboValue = object.value(QStringLiteral("combo"));
    if (comboValue.isString()) {
        const KeyCombo combo = KeyCombo::fromStorageString(comboValue.toString());
        if (!combo.isEmpty())
            result.combo = combo;
    }
    return result;
}

} // namespace kivrel
