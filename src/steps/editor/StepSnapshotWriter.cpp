#include "steps/editor/StepSnapshotWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kivrel::ui {

QByteArray StepSnapshotWriter::write(const steps::StepDocument& doc)
{
    QHash<QString, Entry> seen;
    seen.reserve(doc.steps.size());
    QByteArray list = "[";
    for (const steps::Step& step : doc.steps) {
        auto cached = m_steps.constFind(step.id);
        QByteArray json;
        if (cached != m_steps.constEnd() && cached->step == step)
            json = cached->json;
        else
            json = QJsonDocument(step.toJson()).toJson(QJsonDocument::Compact);
        if (list.size() > 1)
            list.append(',');
        list.append(json);
        seen.insert(step.id, Entry { step, json });
    }
    list.append(']');
    m_steps = std::move(seen);

    // The rest of the guide with an empty step list, into which the steps go.
    steps::StepDocument shell = doc;
    shell.steps.clear();
    QByteArray text = QJsonDocument(shell.toJson()).toJson(QJsonDocument::Compact);
    // Quotes inside strings are escaped: this is the key and its empty array.
    static const QByteArray kEmptySteps = QByteArrayLiteral("\"steps\":[]");
    const qsizetype at = text.indexOf(kEmptySteps);
    if (at < 0)
        return QJsonDocument(doc.toJson()).toJson(QJsonDocument::Compact);
    text.replace(at + kEmptySteps.size() - 2, 2, list);
    return text;
}

} // namespace kivrel::ui
