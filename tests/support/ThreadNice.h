#pragma once

// The nice values of this process's threads, for tests of work that runs
// below the GUI thread's priority.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

namespace kivrel::test {

// From the kernel's view of each thread (on Linux every thread has its own).
inline QList<int> threadNiceValues()
{
    QList<int> values;
    const QStringList tasks
        = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile file(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!file.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        const QByteArray stat = file.readAll();
        // After the name in parentheses: the state is the first field, the
        // nice value the seventeenth.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 16)
            values.append(fields.at(16).toInt());
    }
    return values;
}

} // namespace kivrel::test
