#include "record/session/LiveInputFiles.h"

#include <QDir>

namespace kivrel::record {

namespace {

bool create(QFile& file, const QString& path, const QByteArray& first)
{
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(first) == first.size();
}

bool appendAll(QFile& file, const QByteArray& bytes)
{
    return bytes.isEmpty() || file.write(bytes) == bytes.size();
}

} // namespace

bool LiveInputFiles::open(const QString& folder, const InputStore& header)
{
    close();
    InputStore head = header;
    head.mouse.clear();
    head.keys.clear();
    const QDir dir(folder);
    if (create(m_mouse, dir.filePath(QStringLiteral("mouse.json")), serializeMouse(head))
        && create(m_keys, dir.filePath(QStringLiteral("key.json")), {}))
        return true;
    close();
    return false;
}

bool LiveInputFiles::append(const InputStore& events)
{
    if (!isOpen())
        return false;
    // Unbuffered: each write reaches the system, which keeps it when the
    // process is killed.
    if (appendAll(m_mouse, serializeMouseEvents(events)) && appendAll(m_keys, serializeKey(events)))
        return true;
    close();
    return false;
}

void LiveInputFiles::close()
{
    m_mouse.close();
    m_keys.close();
}

} // namespace kivrel::record
