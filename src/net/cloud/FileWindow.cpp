#include "net/cloud/FileWindow.h"

#include <QFile>

#include <algorithm>

namespace kivrel::net {

FileWindow::FileWindow(QFile* file, qint64 start, qint64 length, QObject* parent)
    : QIODevice(parent)
    , m_file(file)
    , m_start(start)
    , m_length(std::max<qint64>(0, length))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 FileWindow::readData(char* data, qint64 maxSize)
{
    const qint64 at = pos();
    const qint64 wanted = std::min(maxSize, m_length - at);
    if (wanted <= 0)
        return 0;
    if (!m_file->seek(m_start + at)) {
        m_shortfall = true;
        return -1;
    }
    qint64 got = 0;
    while (got < wanted) {
        const qint64 read = m_file->read(data + got, wanted - got);
        if (read <= 0)
            break;
        got += read;
    }
    if (got < wanted) {
        // The file ended (or failed) before the bytes it was announced with.
        m_shortfall = true;
        return got > 0 ? got : -1;
    }
    return got;
}

} // namespace kivrel::net
