#pragma once

// Real PNG files of any size made without holding their pixels, for tests
// and benchmarks of the bounds on pictures read from files. Needs zlib.

#include <QByteArray>

#include <zlib.h>

namespace kivrel::test {

inline QByteArray pngBigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

inline QByteArray pngChunk(const char* type, const QByteArray& body)
{
    const QByteArray named = QByteArray(type, 4) + body;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(named.constData()), uInt(named.size())));
    return pngBigEndian(quint32(body.size())) + named + pngBigEndian(crc);
}

// A whole, valid black RGB PNG of any size, made without holding its
// pixels: every row is compressed on its own behind a full flush, so the
// same bytes stand for every row after the first, and the Adler-32 of all
// the zero bytes is worked out. A 16000 × 16000 picture takes about 1 MB.
inline QByteArray blackPng(quint32 width, quint32 height)
{
    const QByteArray row(qsizetype(1 + 3 * qint64(width)), '\0');
    z_stream z {};
    deflateInit(&z, 9);
    const auto compress = [&z, &row](int flush) {
        QByteArray out(qsizetype(deflateBound(&z, uLong(row.size())) + 64), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = flush == Z_FINISH ? 0 : uInt(row.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.truncate(out.size() - qsizetype(z.avail_out));
        return out;
    };
    const QByteArray first = compress(Z_FULL_FLUSH); // with the zlib header
    const QByteArray next = compress(Z_FULL_FLUSH);
    QByteArray finish = compress(Z_FINISH);
    deflateEnd(&z);
    // All bytes zero: a stays 1, b counts the bytes.
    const quint64 total = quint64(row.size()) * height;
    finish.chop(4);
    finish += pngBigEndian(quint32((total % 65521) << 16 | 1));
    QByteArray data = first;
    data.reserve(first.size() + next.size() * qsizetype(height) + finish.size());
    for (quint32 y = 1; y < height; ++y)
        data += next;
    data += finish;
    const QByteArray header = pngBigEndian(width) + pngBigEndian(height) + QByteArray::fromHex("0802000000");
    QByteArray file = QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", header);
    for (qsizetype at = 0; at < data.size(); at += 1 << 20)
        file += pngChunk("IDAT", data.mid(at, 1 << 20));
    return file + pngChunk("IEND", {});
}

} // namespace kivrel::test
