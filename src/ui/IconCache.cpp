#include "ui/IconCache.h"

#include "ui/GlyphIcons.h"

#include <QColor>
#include <QHash>

#include <list>

namespace kivrel::ui {

namespace {

// Least recently used first in `order`; each entry points at its place.
class IconLru {
public:
    const QIcon* find(const QString& key)
    {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return nullptr;
        m_order.splice(m_order.end(), m_order, it->position);
        return &it->icon;
    }

    void insert(const QString& key, const QIcon& icon)
    {
        while (m_entries.size() >= kIconCacheCapacity && !m_order.empty()) {
            m_entries.remove(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(key);
        m_entries.insert(key, Entry { icon, std::prev(m_order.end()) });
    }

    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        QIcon icon;
        std::list<QString>::iterator position;
    };
    QHash<QString, Entry> m_entries;
    std::list<QString> m_order;
};

IconLru& cache()
{
    static IconLru instance;
    return instance;
}

} // namespace

QString iconCacheKey(const IconRef& icon, const QColor& colour, int size)
{
    const QString name = icon.name.isEmpty() ? QStringLiteral("#%1").arg(qint32(icon.tool)) : icon.name;
    return name + QLatin1Char('|') + QString::number(colour.rgba(), 16) + QLatin1Char('|')
        + QString::number(size);
}

QIcon cachedIcon(const IconRef& icon, const QColor& colour, int size)
{
    const QString key = iconCacheKey(icon, colour, size);
    if (const QIcon* hit = cache().find(key))
        return *hit;
    const QIcon painted
        = icon.name.isEmpty() ? toolIcon(icon.tool, colour, size) : glyphIcon(icon.name, colour, size);
    cache().insert(key, painted);
    return painted;
}

int iconCacheSize()
{
    return cache().size();
}

} // namespace kivrel::ui
