#include "steps/editor/StepImageSweep.h"

#include "steps/StepDocStore.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace kivrel::ui {

QFuture<QStringList> sweepUnusedImages(const QString& dir, const QSet<QString>& candidates)
{
    return QtConcurrent::run([dir, candidates] {
        QStringList removed;
        steps::StepDocument doc;
        if (dir.isEmpty() || candidates.isEmpty() || !steps::StepDocStore::load(dir, &doc))
            return removed;
        QSet<QString> named;
        for (const steps::Step& step : std::as_const(doc.steps))
            named.insert(step.image);
        named.insert(doc.cover.logo);
        for (const QString& name : candidates) {
            // Only plain names inside the folder: never a path that leads out.
            if (name.isEmpty() || named.contains(name) || QFileInfo(name).fileName() != name || name == u".."
                || name == steps::StepDocStore::kDocFileName)
                continue;
            if (QFile::remove(steps::StepDocStore::imagePath(dir, name)))
                removed.append(name);
        }
        return removed;
    });
}

} // namespace kivrel::ui
