#pragma once

// A small GIF of given pictures, written with the project's own encoder.

#include "video/gif/GifEncoder.h"

#include <QFile>
#include <QImage>
#include <QList>

#include <string>
#include <vector>

namespace kivrel::test {

// Writes the pictures (any format) as a GIF; false with a message on failure.
inline bool writeFixtureGif(const QString& path, const QList<QImage>& pictures, std::string* error)
{
    std::vector<QImage> images;
    std::vector<GifEncoder::FrameInput> frames;
    for (const QImage& picture : pictures)
        images.push_back(picture.convertToFormat(QImage::Format_RGBA8888));
    for (const QImage& image : images)
        frames.push_back({ image.constBits(), image.width(), image.height(), 2, int(image.sizeInBytes()) });
    return GifEncoder::Encode(frames, 10, QFile::encodeName(path).toStdString(), error) == 0;
}

} // namespace kivrel::test
