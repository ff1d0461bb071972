#pragma once

// Little-endian integers as ZIP archives store them.

#include <QByteArray>

namespace kivrel::le {

inline void put16(QByteArray& out, quint16 v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

inline void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

inline void put64(QByteArray& out, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

inline quint16 get16(const unsigned char* p)
{
    return quint16(p[0] | (p[1] << 8));
}

inline quint32 get32(const unsigned char* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

inline quint64 get64(const unsigned char* p)
{
    return quint64(get32(p)) | (quint64(get32(p + 4)) << 32);
}

} // namespace kivrel::le
