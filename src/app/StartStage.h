#pragma once

// The start-up stage in the shared library kivrel_start (StartStage.cpp):
// log, options, single instance, then the GUI application. The executable
// (Launcher.cpp) opens it for every start it does not finish by itself.
// Plain declarations: the launcher loads no Qt.

namespace kivrel {

inline constexpr char kStartModule[] = "libkivrel_start.so";
inline constexpr char kStartEntry[] = "kivrelStartMain";
// The log line of a start handed over to the running instance.
inline constexpr char kHandedOverLogText[]
    = "Another Kivrel is running: the start request was handed over, this process ends";
// Takes the process's arguments; returns its exit code.
using StartEntry = int (*)(int* argc, char** argv);

} // namespace kivrel
