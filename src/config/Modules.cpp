#include "config/Modules.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace kivrel {

namespace {

QStringList moduleFolders()
{
    QStringList folders;
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        folders << QFileInfo(exe).dir().absoluteFilePath(QStringLiteral("../lib/kivrel"));
#ifdef KIVREL_BUILD_MODULE_DIR
    folders << QStringLiteral(KIVREL_BUILD_MODULE_DIR);
#endif
    return folders;
}

} // namespace

void* moduleSymbol(const char* name, const char* symbol, QString* error)
{
    static QMutex mutex;
    // Never unloaded: objects made by a module live until the process ends.
    // So the table that holds the libraries is never destroyed either: gone
    // with the other statics at exit, it would leave them unreachable.
    static auto* const opened = new QHash<QString, QLibrary*>;
    const QMutexLocker locker(&mutex);
    const QString fileName = QStringLiteral("lib%1.so").arg(QLatin1String(name));
    QLibrary* library = opened->value(fileName);
    QStringList reasons;
    if (!library) {
        for (const QString& folder : moduleFolders()) {
            const QString path = QDir(folder).filePath(fileName);
            if (!QFileInfo::exists(path))
                continue;
            auto* candidate = new QLibrary(path);
            if (candidate->load()) {
                library = candidate;
                break;
            }
            reasons << candidate->errorString();
            delete candidate;
        }
        if (!library) {
            if (error) {
                *error = reasons.isEmpty()
                    ? QStringLiteral("%1 not found in %2").arg(fileName, moduleFolders().join(u", "))
                    : reasons.join(u"; ");
            }
            return nullptr;
        }
        opened->insert(fileName, library);
    }
    void* entry = reinterpret_cast<void*>(library->resolve(symbol));
    if (!entry && error)
        *error = library->errorString();
    return entry;
}

} // namespace kivrel
