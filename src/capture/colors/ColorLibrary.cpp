#include "capture/colors/ColorLibrary.h"

#include "config/SettingsConfig.h"

#include <QRegularExpression>

namespace kivrel::ui {

ColorLibrary::ColorLibrary()
    : m_colors(defaults())
{ }

ColorLibrary* ColorLibrary::instance()
{
    static ColorLibrary* const library = new ColorLibrary;
    return library;
}

QList<QString> ColorLibrary::defaults()
{
    return SettingsConfig::defaultPaletteColors();
}

QString ColorLibrary::normalized(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return QString();
    return QLatin1Char('#') + match.captured(1).toUpper();
}

void ColorLibrary::setColors(const QList<QString>& colors)
{
    QList<QString> cleaned;
    for (const QString& entry : colors) {
        const QString colour = normalized(entry);
        if (colour.isEmpty() || cleaned.contains(colour) || cleaned.size() >= kMaxColors)
            continue;
        cleaned.append(colour);
    }
    m_colors = cleaned;
}

bool ColorLibrary::add(const QString& colour)
{
    const QString entry = normalized(colour);
    if (entry.isEmpty() || m_colors.contains(entry) || m_colors.size() >= kMaxColors)
        return false;
    m_colors.append(entry);
    Q_EMIT changed();
    return true;
}

bool ColorLibrary::move(int from, int to)
{
    const int size = int(m_colors.size());
    if (from < 0 || to < 0 || to > size || from >= size)
        return false;
    // `to` counts the gaps before the entries; once the entry is taken out,
    // every gap after it moves one place to the left.
    const int target = from < to ? to - 1 : to;
    if (target == from)
        return false;
    m_colors.move(from, target);
    Q_EMIT changed();
    return true;
}

bool ColorLibrary::remove(const QString& colour)
{
    const QString entry = normalized(colour);
    if (entry.isEmpty() || m_colors.removeAll(entry) == 0)
        return false;
    Q_EMIT changed();
    return true;
}

void ColorLibrary::reset()
{
    if (isDefault())
        return;
    m_colors = defaults();
    Q_EMIT changed();
}

bool ColorLibrary::isDefault() const
{
    return m_colors == defaults();
}

} // namespace kivrel::ui
