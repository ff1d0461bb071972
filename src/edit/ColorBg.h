#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QImage;
class QOpenGLFunctions;

// The GPU background generator: draws the background styles with shaders on
// one offscreen OpenGL context owned by the application thread and hands back
// RGBA bytes. Result codes: 0 success, negative failures (see below).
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

// How long a call from another thread waits for the application thread.
constexpr int kHandOverWaitMs = 2000;

// Whether the GL context exists and works; probes once per process.
bool GpuAvailable();
// Renders the request into `out` (W x H x 4 bytes, RGBA, top row first, W x H
// by OutputSize). `out` changes only on success. From any thread: other
// threads hand the render to the application thread and wait at most
// kHandOverWaitMs for it.
int GenerateBackground(const ColorBgOptions& options, std::vector<uint8_t>* out);
// The same picture as an opaque ARGB32 premultiplied image, read back in
// that byte order: no conversion, and memory that goes back to a store kept
// for the next picture of its size when the image is released (a fresh 4K
// picture's first touch of its pages costs more than drawing it). Same
// codes; `out` changes only on success.
int GenerateBackgroundImage(const ColorBgOptions& options, QImage* out);
// Starts making the context and drawing `requests` on a thread of its own,
// at low priority, so that first renders find both ready: llvmpipe builds a
// program's code in the context that draws it, at its first draw. The
// context then moves to the application thread, where every render still
// runs. A render asked meanwhile takes the context over once the step in
// progress ends. From the application thread; once per process; does nothing
// when the context exists already, and makes none when the platform cannot
// make GL contexts outside the application thread.
void PrepareInBackground(std::vector<ColorBgOptions> requests);
// Asks the preparation to stop between its steps, without waiting: for the
// start of the application's end, so that its last step runs while the
// windows close rather than after. Later preparations do not start.
void StopPreparation();
// Tests and benchmarks: waits at most `timeoutMs` for the preparation to end
// (true when none runs).
bool WaitForPreparation(int timeoutMs);
// Frees the render targets kept for the next render (each as large as the
// largest picture drawn so far, one with its depth buffer), for when Kivrel
// has gone idle after large work; the next render makes them again, the
// linked programs stay. Application thread; does nothing while a
// preparation draws. Returns the pixels the freed targets held.
int64_t ReleaseKeptTargets();
// Ends the GL context with everything made in it (programs, targets), for
// when no editor is left after large work: llvmpipe's drawing threads and the
// code it built for the styles stay resident with the context otherwise,
// some 60 MB for the process's life. The next render makes a new context,
// and the next preparation runs again. Application thread; does nothing
// while a preparation draws. True when a context went.
bool ReleaseContext();
// Whether the probe has run in this process (for tests).
bool ProbeHasRun();
// How many passes the last successful render drew (for tests).
int LastRenderPasses();

// The functions of the current render's context; valid only inside a render.
extern QOpenGLFunctions* g_gl;

} // namespace ColorBg
