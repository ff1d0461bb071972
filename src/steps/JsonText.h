#pragma once

// JSON text of guide documents, written and read a few times faster than
// QJsonDocument does it: a guide of a long recording holds megabytes of
// annotation snapshots, and the recorder saves it on the GUI thread after
// every step.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kivrel::steps {

// The object as compact JSON in UTF-8, equal in content to
// QJsonDocument(object).toJson(QJsonDocument::Compact).
QByteArray compactJson(const QJsonObject& object);

// Parses a JSON text that must hold an object. Accepts what
// QJsonDocument::fromJson accepts; false with the parser's words in *error
// otherwise.
bool parseJsonObject(const QByteArray& text, QJsonObject* object, QString* error = nullptr);

} // namespace kivrel::steps
