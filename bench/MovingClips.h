#pragma once

// Recordings like users' own for the video benchmarks: moving content, a
// frame number drawn in, 30 fps with the writer's key frame every 60
// frames.

#include "platform/VideoWriter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace kivrel::bench {

inline QTemporaryDir& clipDir()
{
    static QTemporaryDir dir;
    return dir;
}

inline QImage movingFrame(QSize size, int n)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30 + n % 200, 60, 90));
    QPainter painter(&image);
    const int w = size.width();
    const int h = size.height();
    painter.fillRect((n * 13) % (w - w / 6), h / 5, w / 6, h / 4, Qt::white);
    painter.fillRect(w / 20, (n * 7) % (h - h / 10), w / 3, h / 14, QColor(240, 120, 20));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(h / 12);
    painter.setFont(font);
    painter.drawText(QRect(0, h / 2, w, h / 4), Qt::AlignCenter, QString::number(n));
    return image;
}

// `frames` frames at 30 fps in clipDir(), written once per name; empty when
// the writer fails.
inline QString movingClip(const QString& name, QSize size, int frames)
{
    const QString path = clipDir().filePath(name);
    if (QFile::exists(path))
        return path;
    auto writer = platform::createVideoWriter();
    platform::VideoWriterOptions options;
    options.path = path;
    options.size = size;
    options.fps = 30;
    if (!writer->open(options, nullptr))
        return {};
    for (int n = 0; n < frames; ++n)
        writer->appendFrame(movingFrame(size, n), n / 30.0);
    writer->finish(nullptr);
    return path;
}

} // namespace kivrel::bench
