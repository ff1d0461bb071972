#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

namespace kivrel::ui {

// Decoded step images by file name, least recently used first out once
// their pixels pass a byte cap; the image asked for last always stays.
// Names whose file was missing or unreadable are remembered as such.
class StepImageCache {
public:
    static constexpr qint64 kDefaultCapBytes = qint64(512) << 20;

    explicit StepImageCache(qint64 capBytes = kDefaultCapBytes);

    bool contains(const QString& name) const;
    // The image (null for a remembered failure), marked as used last.
    QImage take(const QString& name);
    void insert(const QString& name, const QImage& image);
    void clear();

    qint64 bytes() const { return m_bytes; }
    int size() const { return int(m_images.size()) + int(m_missing.size()); }
    qint64 capBytes() const { return m_cap; }

private:
    void evict();

    qint64 m_cap;
    qint64 m_bytes = 0;
    QHash<QString, QImage> m_images;
    QSet<QString> m_missing;
    QList<QString> m_order; // least recently used first
};

} // namespace kivrel::ui
