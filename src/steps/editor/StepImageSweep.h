#pragma once

#include <QFuture>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kivrel::ui {

// Removes, on a worker, those of `candidates` (image file names in the
// guide folder `dir`) that the guide's doc.json, as read there, no longer
// names: screenshots of deleted steps and pictures replaced by crops,
// which only the closed window's undo could have brought back. Nothing is
// removed when doc.json cannot be read. The future gives the names removed.
QFuture<QStringList> sweepUnusedImages(const QString& dir, const QSet<QString>& candidates);

} // namespace kivrel::ui
