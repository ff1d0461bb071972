#include "edit/ColorBg.h"

#include "edit/ColorBgMesh.h"
#include "edit/ColorBgStyles.h"
#include "edit/ColorBgUniforms.h"
#include "platform/KeptPictures.h"
#include "platform/ThreadPlacement.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace ColorBg {

QOpenGLFunctions* g_gl = nullptr;

namespace {

// GL_PACK_INVERT_MESA of GL_MESA_pack_invert.
constexpr GLenum kPackInvertMesa = 0x8758;
// GL_BGRA: bytes blue, green, red, alpha, which is QImage's 32-bit ARGB on a
// little-endian machine.
constexpr GLenum kBgra = 0x80E1;
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "ARGB32 pictures are read back as BGRA bytes");

// Where a render's pixels go: W x H x 4 bytes, rows one after the other, in
// RGBA order or in BGRA order; null when there is no memory for them.
struct ReadBack {
    uint8_t* bytes = nullptr;
    bool bgra = false;
};
using ReadBackFor = std::function<ReadBack(int w, int h)>;

struct RenderTarget {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
};

struct GpuContext {
    bool tried = false;
    bool ok = false;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFunctions> gl;
    bool packInvert = false; // GL_MESA_pack_invert: read-back top row first
    // Programs linked in this context by fragment shader text, kept for the
    // next render; 0 for a text that failed, which is not tried again.
    std::map<const char*, GLuint> programs;
    // Targets kept for the next render: allocating them anew costs more than
    // drawing small pictures, and llvmpipe clears a new one, which at 4K is
    // eight thousand fresh pages. The scenes of the fixed sizes (512 and
    // 1024 square) each keep one, those that follow the output size share
    // the third. The final pass keeps one with a depth buffer (the fluid
    // plane) and one without, each as large as the largest picture drawn
    // so far: a smaller one is drawn and read in its corner.
    std::array<RenderTarget, 3> sceneTargets;
    std::array<RenderTarget, 2> finalTargets;
};

// Touched only on the application thread. Never freed: destroying a GL
// context after the application object is gone crashes; the release at
// aboutToQuit frees what it holds.
GpuContext& gpu()
{
    static GpuContext* state = new GpuContext;
    return *state;
}

// The preparation thread owns `gpu()` while it runs; every other use of it
// is on the application thread, which claims it back first.
struct StylePreparation {
    std::mutex mutex;
    std::condition_variable ended;
    QThread* thread = nullptr; // never freed, like the context
    bool running = false;
    bool stopAsked = false;
    bool ending = false; // StopPreparation: no preparation from now on
};

StylePreparation& stylePreparation()
{
    static StylePreparation* state = new StylePreparation;
    return *state;
}

// On the preparation thread: whether the application thread wants the
// context back. Its render then gives up between its steps (the picture was
// only drawn to warm the caches), so that a quit does not wait for a whole
// render on a slow software rasteriser.
bool preparationStopAsked()
{
    StylePreparation& prep = stylePreparation();
    std::lock_guard lock(prep.mutex);
    return prep.stopAsked && QThread::currentThread() == prep.thread;
}

// Application thread: stops the preparation after its current step and
// waits until it has handed the context over.
void claimContext()
{
    StylePreparation& prep = stylePreparation();
    QThread* thread = nullptr;
    {
        std::unique_lock lock(prep.mutex);
        if (!prep.thread)
            return;
        prep.stopAsked = true;
        prep.ended.wait(lock, [&] { return !prep.running; });
        // A claim stops this preparation alone.
        prep.stopAsked = prep.ending;
        thread = prep.thread;
    }
    thread->wait();
}

std::atomic<bool> g_released { false };
std::atomic<bool> g_probeRan { false };
std::atomic<int> g_lastPasses { 0 };
std::once_flag g_quitHook;

void releaseContext()
{
    claimContext();
    GpuContext& state = gpu();
    if (state.context)
        state.context->doneCurrent();
    state.programs.clear(); // they go with the context
    state.sceneTargets = {};
    state.finalTargets = {};
    state.gl.reset();
    state.surface.reset();
    state.context.reset();
    state.tried = true;
    state.ok = false;
    g_gl = nullptr;
}

// Whether the preparation thread still owns the context.
bool preparationRunning()
{
    StylePreparation& prep = stylePreparation();
    std::lock_guard lock(prep.mutex);
    return prep.running;
}

// After aboutToQuit every call answers kNoContext at once, whichever thread
// it comes from, and the context is gone. A preparation step still running
// then (llvmpipe compiling a style's code, which cannot be cut short) ends
// while the rest of the application ends: the context goes when the
// application object goes, before the display connection does.
void hookQuit()
{
    std::call_once(g_quitHook, [] {
        QCoreApplication* app = QCoreApplication::instance();
        QObject::connect(
            app, &QCoreApplication::aboutToQuit, app,
            [] {
                g_released = true;
                StopPreparation();
                if (!preparationRunning())
                    releaseContext();
            },
            Qt::DirectConnection);
    });
}

bool ensureContext()
{
    GpuContext& state = gpu();
    if (state.tried)
        return state.ok;
    state.tried = true;
    g_probeRan = true;
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::NoProfile);
    format.setDepthBufferSize(16);
    state.context = std::make_unique<QOpenGLContext>();
    state.context->setFormat(format);
    if (!state.context->create()) {
        qWarning() << "colorbg: cannot create an OpenGL context, backgrounds are approximated on the CPU";
        state.context.reset();
        return false;
    }
    state.surface = std::make_unique<QOffscreenSurface>();
    state.surface->setFormat(state.context->format());
    state.surface->create();
    if (!state.surface->isValid() || !state.context->makeCurrent(state.surface.get())) {
        qWarning()
            << "colorbg: cannot make the OpenGL context current, backgrounds are approximated on the CPU";
        state.context.reset();
        state.surface.reset();
        return false;
    }
    state.gl = std::make_unique<QOpenGLFunctions>();
    state.gl->initializeOpenGLFunctions();
    state.packInvert = state.context->hasExtension(QByteArrayLiteral("GL_MESA_pack_invert"));
    state.context->doneCurrent();
    state.ok = true;
    return true;
}

QString glslFor(const char* source)
{
    static const QRegularExpression precisionLine(
        QStringLiteral("^\\s*precision\\s+\\w+\\s+\\w+\\s*;\\s*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression precisionWord(QStringLiteral("\\b(highp|mediump|lowp)\\b"));
    QString text = QString::fromUtf8(source);
    text.remove(precisionLine);
    text.remove(precisionWord);
    return QStringLiteral("#version 120\n") + text;
}

GLuint compileShader(GLenum type, const char* source)
{
    const QByteArray text = glslFor(source).toUtf8();
    const GLuint shader = g_gl->glCreateShader(type);
    const char* data = text.constData();
    const GLint length = GLint(text.size());
    g_gl->glShaderSource(shader, 1, &data, &length);
    g_gl->glCompileShader(shader);
    GLint status = 0;
    g_gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        char log[2048] = {};
        g_gl->glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        qWarning() << "colorbg: shader compilation failed, type=" << type << ":" << log;
        g_gl->glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(const char* fragmentSource)
{
    const GLuint program = g_gl->glCreateProgram();
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            g_gl->glDeleteShader(vertex);
        g_gl->glDeleteProgram(program);
        return 0;
    }
    g_gl->glAttachShader(program, vertex);
    g_gl->glAttachShader(program, fragment);
    g_gl->glBindAttribLocation(program, 0, "position");
    g_gl->glBindAttribLocation(program, 1, "uv");
    g_gl->glLinkProgram(program);
    g_gl->glDeleteShader(vertex);
    g_gl->glDeleteShader(fragment);
    GLint status = 0;
    g_gl->glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        char log[1024] = {};
        g_gl->glGetProgramInfoLog(program, sizeof log, nullptr, log);
        qWarning().nospace() << "colorbg: shader linking failed:" << log;
        g_gl->glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The program of `fragmentSource` in the current context, linked on first
// use; 0 when it cannot be built (logged once).
GLuint cachedProgram(const char* fragmentSource)
{
    std::map<const char*, GLuint>& programs = gpu().programs;
    const auto found = programs.find(fragmentSource);
    if (found != programs.end())
        return found->second;
    const GLuint program = linkProgram(fragmentSource);
    programs.emplace(fragmentSource, program);
    return program;
}

void bindFramebuffer(GLuint name)
{
    g_gl->glBindFramebuffer(
        GL_FRAMEBUFFER, name ? name : QOpenGLContext::currentContext()->defaultFramebufferObject());
}

void destroyRenderTarget(RenderTarget* target)
{
    if (target->depthBuffer)
        g_gl->glDeleteRenderbuffers(1, &target->depthBuffer);
    if (target->texture)
        g_gl->glDeleteTextures(1, &target->texture);
    if (target->framebuffer)
        g_gl->glDeleteFramebuffers(1, &target->framebuffer);
    *target = RenderTarget();
}

// A target with a colour texture, and with a depth buffer when `depth` is
// set: only a plane that can cover itself needs one (without it the depth
// test passes every fragment, as it does on a flat plane).
bool createRenderTarget(RenderTarget* target, int w, int h, bool depth)
{
    target->width = w;
    target->height = h;
    g_gl->glGenFramebuffers(1, &target->framebuffer);
    g_gl->glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    g_gl->glGenTextures(1, &target->texture);
    g_gl->glBindTexture(GL_TEXTURE_2D, target->texture);
    g_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
    if (depth) {
        g_gl->glGenRenderbuffers(1, &target->depthBuffer);
        g_gl->glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer);
        g_gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        g_gl->glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depthBuffer);
    }
    const GLenum status = g_gl->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    bindFramebuffer(0);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    qWarning() << "colorbg: framebuffer creation failed" << w << h << status;
    destroyRenderTarget(target);
    return false;
}

// `kept` with or without depth at w x h, or at least as large when
// `largerServes`; made anew when it does not serve (then also covering what
// it covered when `largerServes`); null when it cannot be made.
RenderTarget* keptTarget(RenderTarget* kept, int w, int h, bool depth, bool largerServes)
{
    const bool fits
        = largerServes ? kept->width >= w && kept->height >= h : kept->width == w && kept->height == h;
    if (kept->framebuffer && fits && (kept->depthBuffer != 0) == depth)
        return kept;
    if (largerServes && kept->framebuffer) {
        w = std::max(w, kept->width);
        h = std::max(h, kept->height);
    }
    destroyRenderTarget(kept);
    return createRenderTarget(kept, w, h, depth) ? kept : nullptr;
}

// Which kept scene target a scene of `sceneSize` (see StyleSpec) uses.
size_t sceneSlot(int sceneSize)
{
    return sceneSize == 512 ? 0 : sceneSize == 1024 ? 1 : 2;
}

void setCamera(
    float cameraZ, float left, float right, float bottom, float top, float farPlane, GLuint program)
{
    const float nearPlane = 0.1f;
    float modelView[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -cameraZ, 1 };
    float projection[16] = {};
    projection[0] = 2 / (right - left);
    projection[5] = 2 / (top - bottom);
    projection[10] = -2 / (farPlane - nearPlane);
    projection[12] = -(right + left) / (right - left);
    projection[13] = -(top + bottom) / (top - bottom);
    projection[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    projection[15] = 1;
    const GLint mv = g_gl->glGetUniformLocation(program, "modelViewMatrix");
    if (mv >= 0)
        g_gl->glUniformMatrix4fv(mv, 1, GL_FALSE, modelView);
    const GLint pr = g_gl->glGetUniformLocation(program, "projectionMatrix");
    if (pr >= 0)
        g_gl->glUniformMatrix4fv(pr, 1, GL_FALSE, projection);
}

void applyUniforms(GLuint program, const UniformBag& bag)
{
    // The factor of the loop counts the compiler must not see (see the shaders).
    const GLint one = g_gl->glGetUniformLocation(program, "u_one");
    if (one >= 0)
        g_gl->glUniform1i(one, 1);
    for (const auto& [name, u] : bag.entries) {
        const GLint at = g_gl->glGetUniformLocation(program, name.c_str());
        if (at < 0)
            continue;
        if (u.isInt) {
            g_gl->glUniform1i(at, u.intValue);
            continue;
        }
        switch (u.components) {
        case 1:
            g_gl->glUniform1f(at, u.values[0]);
            break;
        case 2:
            g_gl->glUniform2f(at, u.values[0], u.values[1]);
            break;
        case 3:
            g_gl->glUniform3f(at, u.values[0], u.values[1], u.values[2]);
            break;
        default:
            g_gl->glUniform4f(at, u.values[0], u.values[1], u.values[2], u.values[3]);
            break;
        }
    }
}

void flipRows(uint8_t* buffer, int w, int h)
{
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t> scratch(row);
    for (int k = 0; k < h / 2; ++k) {
        uint8_t* a = buffer + size_t(k) * row;
        uint8_t* b = buffer + size_t(h - 1 - k) * row;
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

// Draws on the context of whichever thread owns `gpu()` and reads the
// picture back where `readBackFor` says.
int renderOwned(const ColorBgOptions& options, const ReadBackFor& readBackFor)
{
    const StyleSpec* spec = GetStyleSpec(options.style);
    if (!spec)
        return kUnknownStyle;
    if (g_released)
        return kNoContext;
    int W = 0;
    int H = 0;
    OutputSize(options.width, options.height, &W, &H);
    const std::vector<std::string> palette = BuildPalette(options.colors);
    SeedRandom random(options.seed);
    UniformBag sceneBag;
    UniformBag finalBag;
    int sceneW = 0;
    int sceneH = 0;
    if (!PrepareUniforms(*spec, W, H, options.seed, palette, random, &sceneBag, &finalBag, &sceneW, &sceneH))
        return kUniformsRefused;
    ApplyParams(spec->name, options.params, &sceneBag, &finalBag);
    DeriveUniforms(spec->name, &sceneBag);

    if (!ensureContext())
        return kNoContext;
    GpuContext& state = gpu();
    if (!state.context->makeCurrent(state.surface.get()))
        return kNoContext;
    g_gl = state.gl.get();

    int code = kOk;
    GLuint sceneProgram = 0;
    GLuint finalProgram = 0;
    PlaneMesh finalPlane;
    PlaneMesh scenePlane;
    RenderTarget* sceneTarget = nullptr;
    RenderTarget* finalTarget = nullptr;
    const bool twoPass = spec->sceneShader != nullptr;
    if (twoPass)
        sceneProgram = cachedProgram(spec->sceneShader);
    if (preparationStopAsked())
        code = kNoContext;
    else if (!twoPass || sceneProgram)
        finalProgram = cachedProgram(spec->fragmentShader);
    if (code == kOk && ((twoPass && !sceneProgram) || !finalProgram))
        code = kShaderFailed;
    if (code == kOk && preparationStopAsked())
        code = kNoContext;
    if (code == kOk) {
        const float planeW = float(spec->squarePlane ? std::max(W, H) : W);
        const float planeH = float(spec->squarePlane ? std::max(W, H) : H);
        finalPlane = spec->fluidPlane ? BuildFluidPlane(planeW) : BuildPlane(planeW, planeH);
        scenePlane = BuildPlane(1, 1);
        if (twoPass)
            sceneTarget
                = keptTarget(&state.sceneTargets[sceneSlot(spec->sceneSize)], sceneW, sceneH, false, false);
        if (!twoPass || sceneTarget)
            finalTarget
                = keptTarget(&state.finalTargets[spec->fluidPlane ? 1 : 0], W, H, spec->fluidPlane, true);
        if ((twoPass && !sceneTarget) || !finalTarget)
            code = kTargetIncomplete;
    }
    if (code == kOk) {
        g_gl->glEnable(GL_CULL_FACE);
        g_gl->glCullFace(GL_BACK);
        g_gl->glFrontFace(GL_CCW);
        g_gl->glEnable(GL_DEPTH_TEST);
        g_gl->glDepthFunc(GL_LEQUAL);
        g_gl->glDepthMask(GL_TRUE);
        g_gl->glDisable(GL_BLEND);
        g_gl->glClearColor(0, 0, 0, 1);
        if (twoPass) {
            bindFramebuffer(sceneTarget->framebuffer);
            g_gl->glViewport(0, 0, sceneW, sceneH);
            g_gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            g_gl->glUseProgram(sceneProgram);
            setCamera(1, -0.5f, 0.5f, -0.5f, 0.5f, 100, sceneProgram);
            applyUniforms(sceneProgram, sceneBag);
            DrawPlane(scenePlane);
        }
    }
    if (code == kOk && twoPass && preparationStopAsked())
        code = kNoContext;
    if (code == kOk) {
        bindFramebuffer(finalTarget->framebuffer);
        g_gl->glViewport(0, 0, W, H);
        // The picture's corner of a larger kept target: the clear ignores
        // the viewport, the scissor does not.
        g_gl->glEnable(GL_SCISSOR_TEST);
        g_gl->glScissor(0, 0, W, H);
        g_gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g_gl->glUseProgram(finalProgram);
        setCamera(8000, -float(W) / 2, float(W) / 2, -float(H) / 2, float(H) / 2, 10001, finalProgram);
        if (twoPass) {
            g_gl->glActiveTexture(GL_TEXTURE0);
            g_gl->glBindTexture(GL_TEXTURE_2D, sceneTarget->texture);
        }
        applyUniforms(finalProgram, finalBag);
        DrawPlane(finalPlane);
        g_gl->glDisable(GL_SCISSOR_TEST);
        g_gl->glUseProgram(0);
        const ReadBack target = readBackFor(W, H);
        if (target.bytes) {
            g_gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
            // Mesa can hand the rows over top first, which saves the flip.
            const bool inverted = state.packInvert;
            if (inverted)
                g_gl->glPixelStorei(kPackInvertMesa, GL_TRUE);
            g_gl->glReadPixels(0, 0, W, H, target.bgra ? kBgra : GL_RGBA, GL_UNSIGNED_BYTE, target.bytes);
            if (inverted)
                g_gl->glPixelStorei(kPackInvertMesa, GL_FALSE);
            else
                flipRows(target.bytes, W, H);
            g_lastPasses = twoPass ? 2 : 1;
        } else {
            code = kBadRequest;
        }
    }

    bindFramebuffer(0);
    DestroyPlane(&finalPlane);
    DestroyPlane(&scenePlane);
    state.context->doneCurrent();
    return code;
}

// RGBA bytes into a vector of their own; `out` changes only on success.
int renderBytes(const ColorBgOptions& options, std::vector<uint8_t>* out)
{
    std::vector<uint8_t> pixels;
    const int code = renderOwned(options, [&pixels](int w, int h) {
        pixels.resize(size_t(w) * size_t(h) * 4);
        return ReadBack { pixels.data(), false };
    });
    if (code == kOk)
        *out = std::move(pixels);
    return code;
}

// An ARGB32 picture on kept memory: every style is opaque, so the bytes read
// back as BGRA are its premultiplied pixels too, with no conversion and, from
// the second picture of a size on, no fresh pages.
int renderImage(const ColorBgOptions& options, QImage* out)
{
    QImage picture;
    const int code = renderOwned(options, [&picture](int w, int h) {
        picture = kivrel::platform::pictureOnKeptMemory(QSize(w, h));
        return ReadBack { picture.isNull() ? nullptr : picture.bits(), true };
    });
    if (code == kOk)
        *out = std::move(picture);
    return code;
}

// The preparation thread: the context first, at the application's priority
// (llvmpipe starts its drawing threads with the context, and they inherit
// it), then each request drawn once, lower.
void prepareStyles(const std::vector<ColorBgOptions>& requests, QThread* appThread)
{
    // Asking makes a context on this thread; where that is refused the
    // application thread makes its own at its first render, as without this.
    if (QOpenGLContext::supportsThreadedOpenGL() && ensureContext()) {
        kivrel::platform::lowerThisThreadPriority(10);
        for (const ColorBgOptions& options : requests) {
            {
                std::lock_guard lock(stylePreparation().mutex);
                if (stylePreparation().stopAsked)
                    break;
            }
            QImage scratch;
            renderImage(options, &scratch);
        }
    }
    GpuContext& state = gpu();
    if (state.context)
        state.context->moveToThread(appThread);
    if (state.surface)
        state.surface->moveToThread(appThread);
    StylePreparation& prep = stylePreparation();
    std::lock_guard lock(prep.mutex);
    prep.running = false;
    prep.ended.notify_all();
}

// One render handed to the application thread; the caller may give up on
// it. The result lives in the job, so a late render writes nothing of the
// caller's.
template <typename Result> struct HandOver {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int code = kBadRequest;
    Result result {};
};

template <typename Result, typename Work> int handOver(Work work, Result* out)
{
    auto job = std::make_shared<HandOver<Result>>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [job, work] {
            {
                std::lock_guard lock(job->mutex);
                if (job->abandoned)
                    return;
            }
            Result result {};
            const int code = work(&result);
            std::lock_guard lock(job->mutex);
            job->code = code;
            job->result = std::move(result);
            job->finished = true;
            job->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(job->mutex);
    if (!job->done.wait_for(
            lock, std::chrono::milliseconds(kHandOverWaitMs), [&] { return job->finished; })) {
        job->abandoned = true; // a late render is dropped
        return kNoContext;
    }
    if (job->code == kOk && out)
        *out = std::move(job->result);
    return job->code;
}

bool onAppThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

bool GpuAvailable()
{
    if (!QCoreApplication::instance() || g_released)
        return false;
    hookQuit();
    if (onAppThread()) {
        claimContext();
        return ensureContext();
    }
    return handOver<bool>([](bool*) { return ensureContext() ? kOk : kNoContext; }, nullptr) == kOk;
}

namespace {

// The checks every entry makes, then `render(options, out)` on the
// application thread, directly or handed over.
template <typename Result>
int generate(const ColorBgOptions& options, Result* out, int (*render)(const ColorBgOptions&, Result*))
{
    if (!out || options.width < 1 || options.height < 1 || !QCoreApplication::instance())
        return kBadRequest;
    if (!GetStyleSpec(options.style))
        return kUnknownStyle;
    if (g_released)
        return kNoContext;
    hookQuit();
    // By value: a late render handed over runs after the caller has gone.
    const auto onApp = [options, render](Result* result) {
        claimContext();
        return render(options, result);
    };
    if (onAppThread())
        return onApp(out);
    return handOver<Result>(onApp, out);
}

} // namespace

int GenerateBackground(const ColorBgOptions& options, std::vector<uint8_t>* out)
{
    return generate(options, out, renderBytes);
}

int GenerateBackgroundImage(const ColorBgOptions& options, QImage* out)
{
    return generate(options, out, renderImage);
}

void PrepareInBackground(std::vector<ColorBgOptions> requests)
{
    if (!QCoreApplication::instance() || g_released || !onAppThread())
        return;
    StylePreparation& prep = stylePreparation();
    {
        std::lock_guard lock(prep.mutex);
        if (prep.thread || prep.ending)
            return;
    }
    if (gpu().tried)
        return;
    hookQuit();
    // The thread must not draw while the platform goes, whether the
    // application quit (then the context goes too, see hookQuit) or ended
    // without quitting.
    static std::once_flag postRoutine;
    std::call_once(postRoutine, [] {
        qAddPostRoutine([] {
            if (g_released)
                releaseContext();
            else
                claimContext();
        });
    });
    QThread* appThread = QCoreApplication::instance()->thread();
    QThread* thread = QThread::create(
        [appThread, requests = std::move(requests)] { prepareStyles(requests, appThread); });
    thread->setObjectName(QStringLiteral("colorbg-prepare"));
    {
        std::lock_guard lock(prep.mutex);
        prep.thread = thread;
        prep.running = true;
    }
    thread->start();
}

void StopPreparation()
{
    StylePreparation& prep = stylePreparation();
    std::lock_guard lock(prep.mutex);
    prep.stopAsked = true;
    prep.ending = true;
}

bool WaitForPreparation(int timeoutMs)
{
    StylePreparation& prep = stylePreparation();
    std::unique_lock lock(prep.mutex);
    return prep.ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !prep.running; });
}

int64_t ReleaseKeptTargets()
{
    if (!QCoreApplication::instance() || g_released || !onAppThread())
        return 0;
    {
        StylePreparation& prep = stylePreparation();
        std::lock_guard lock(prep.mutex);
        if (prep.running)
            return 0;
    }
    GpuContext& state = gpu();
    int64_t pixels = 0;
    for (const RenderTarget& target : state.sceneTargets)
        pixels += int64_t(target.width) * target.height;
    for (const RenderTarget& target : state.finalTargets)
        pixels += int64_t(target.width) * target.height;
    if (pixels == 0 || !state.ok || !state.context || !state.context->makeCurrent(state.surface.get()))
        return 0;
    g_gl = state.gl.get();
    for (RenderTarget& target : state.sceneTargets)
        destroyRenderTarget(&target);
    for (RenderTarget& target : state.finalTargets)
        destroyRenderTarget(&target);
    // Deleted objects are freed once the context has finished with them.
    g_gl->glFinish();
    state.context->doneCurrent();
    g_gl = nullptr;
    return pixels;
}

bool ReleaseContext()
{
    if (!QCoreApplication::instance() || g_released || !onAppThread())
        return false;
    StylePreparation& prep = stylePreparation();
    QThread* finished = nullptr;
    {
        std::lock_guard lock(prep.mutex);
        if (prep.running || prep.ending)
            return false;
        finished = std::exchange(prep.thread, nullptr);
    }
    // The preparation that made the context is over: a later one may run.
    if (finished) {
        finished->wait();
        delete finished;
    }
    GpuContext& state = gpu();
    if (!state.context)
        return false;
    releaseContext();
    state.tried = false;
    return true;
}

bool ProbeHasRun()
{
    return g_probeRan;
}

int LastRenderPasses()
{
    return g_lastPasses;
}

} // namespace ColorBg
