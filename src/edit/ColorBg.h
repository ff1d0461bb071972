#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QOpenGLFunctions;

// The GPU background generator: draws the background styles with shaders on
// one offscreen OpenGL context and hands back RGBA bytes. The context lives on
// a render thread of its own where the platform allows, else on the
// application thread. Result codes: 0 success, negative failures (see below).
namespace ColorBg {

struct ColorBgOptions {
    std::string style;
    int64_t seed = 0;
    std::vector<std::string> colors;
    int width = 0;
    int height = 0;
    std::map<std::string, float> params;
};

enum ResultCode : int {
    kOk = 0,
    kBadRequest = -1, // no buffer, a side below 1, no application object
    kUnknownStyle = -2,
    kUniformsRefused = -3,
    kShaderFailed = -4, // compile or link
    kTargetIncomplete = -5,
    kNoContext = -1001, // no usable context, released at quit, or no answer in time
};

// How long a call from a thread other than the application's waits for the
// render (or, before the first render, for the application thread).
constexpr int kHandOverWaitMs = 2000;

// Whether the GL context exists and works; probes once per process.
bool GpuAvailable();
// Renders the request into `out` (W x H x 4 bytes, RGBA, top row first, W x H
// by OutputSize). `out` changes only on success. From any thread: the
// application thread waits for its render, others at most kHandOverWaitMs.
int GenerateBackground(const ColorBgOptions& options, std::vector<uint8_t>* out);
// Application thread: draws each of `requests`, in this order, on the render
// thread whenever no render waits, and drops the pictures, so that the first
// renders of their styles compile nothing. Returns at once; unknown styles and
// styles asked for before are skipped. Without a render thread it does
// nothing (a compile there would stall the application).
void PrepareStyles(const std::vector<ColorBgOptions>& requests);
// Waits until every style handed to PrepareStyles is prepared; false after
// `timeoutMs`. For benchmarks and tests.
bool WaitForPreparedStyles(int timeoutMs);
// Whether the probe has run in this process (for tests).
bool ProbeHasRun();
// How many passes the last successful render drew (for tests).
int LastRenderPasses();
// How many programs this process has linked, failed ones included (for tests).
int ProgramsLinked();

// The functions of the current render's context; valid only inside a render.
extern QOpenGLFunctions* g_gl;

} // namespace ColorBg
