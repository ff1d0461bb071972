#pragma once

#include <QString>

// Where the engine's files lie below a model folder; shared by the model
// lookup and the engine.
namespace kivrel::ocr::model {

QString detModelPath(const QString& root);
QString recModelPath(const QString& root);
QString recConfigPath(const QString& root);
// A text of the engine, translated in its context.
QString translated(const char* text);

} // namespace kivrel::ocr::model
