#pragma once

#include "steps/StepDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kivrel::ui {

// The compact JSON text of a guide, the same bytes as
// QJsonDocument(doc.toJson()).toJson(Compact), made again only for the
// steps that changed since the last call: a long guide's steps carry
// megabytes of annotation history, and the structural undo takes a
// snapshot before every change.
class StepSnapshotWriter {
public:
    QByteArray write(const steps::StepDocument& doc);

private:
    struct Entry {
        steps::Step step;
        QByteArray json;
    };
    QHash<QString, Entry> m_steps; // by step id
};

} // namespace kivrel::ui
