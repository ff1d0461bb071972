#pragma once

// giflib's whole-file reading of a GIF (the calls of DGifSlurp), each image
// laid over the picture as soon as it is decoded: what the stills decoded
// side by side are held against.

#include <QByteArray>
#include <QImage>
#include <QList>

#include <functional>

namespace kivrel::test {

struct SequentialGif {
    QList<QImage> pictures; // after each image decoded cleanly (null where not kept)
    bool damaged = false; // the reading ended on an error
};

// `keep` says which images' pictures are kept (all when empty): a large
// screen's pictures take much memory.
SequentialGif readGifSequentially(const QByteArray& bytes, const std::function<bool(int)>& keep = {});

// Same size, format and bits (the unused byte of RGB32 too).
bool sameBits(const QImage& a, const QImage& b);

} // namespace kivrel::test
