#pragma once

#include "history/CaptureHistory.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel::test {

inline QImage filledImage(int width, int height, QColor color = QColor(200, 40, 40), double ratio = 1.0)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    image.setDevicePixelRatio(ratio);
    return image;
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A fresh folder per test with the history in "history" inside it, beside
// the media folders "records" and "steps".
class HistoryFolder : public ::testing::Test {
protected:
    QString base() const { return m_dir.path(); }
    QString root() const { return m_dir.filePath(QStringLiteral("history")); }
    QString file(const QString& name) const { return QDir(root()).filePath(name); }
    CaptureHistory history() const { return CaptureHistory(root()); }

    HistoryRecord addScreenshot(const QImage& image = filledImage(40, 30), const QImage& output = QImage())
    {
        HistoryRecord record;
        record.rect = QRectF(0, 0, 10, 10);
        return history().add(record, image, output);
    }

    QTemporaryDir m_dir;
};

} // namespace kivrel::test
