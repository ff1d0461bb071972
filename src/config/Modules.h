#pragma once

#include <QString>

namespace kivrel {

// Opens the shared library lib<name>.so of Kivrel's own, looked up in
// lib/kivrel beside the executable's folder, then in the build's library
// folder, and returns its entry `symbol`. A library opens once per process
// and stays loaded; one already mapped (a test that links it) is reused.
// Null, with the reason in `error`, when neither opens.
void* moduleSymbol(const char* name, const char* symbol, QString* error = nullptr);

} // namespace kivrel
