#pragma once

// A folder on a file system that really is full: a 64 KiB tmpfs, filled up
// in its folder "filler", mounted in a helper process's own user and mount
// namespaces (no privilege needed where the kernel allows unprivileged
// namespaces) and reached from this process through /proc/<helper>/root.
// Writes into it fail with ENOSPC. isValid() is false where the namespaces
// cannot be made; the helper ends with the object.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace kivrel::test {

class FullFolder {
public:
    FullFolder()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            return;
        m_helper.start(QStringLiteral("unshare"),
            { QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("mount -t tmpfs -o size=64k tmpfs /mnt && mkdir /mnt/filler"
                               " && { head -c 1048576 /dev/zero > /mnt/filler/zeros 2>/dev/null; true; }"
                               " && echo ready && exec sleep 3600") });
        if (!m_helper.waitForStarted(10000) || !m_helper.waitForReadyRead(10000)
            || !m_helper.readAllStandardOutput().contains("ready"))
            return;
        m_path = QStringLiteral("/proc/%1/root/mnt").arg(m_helper.processId());
        if (!QFileInfo(m_path).isDir())
            m_path.clear();
    }
    ~FullFolder()
    {
        if (m_helper.state() != QProcess::NotRunning) {
            m_helper.kill();
            m_helper.waitForFinished(10000);
        }
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }

private:
    QProcess m_helper;
    QString m_path;
};

} // namespace kivrel::test
