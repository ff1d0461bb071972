#include "ui/FrameSource.h"

#include "ui/FrameSourceWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>
#include <QThread>

#include <filesystem>
#include <utility>

namespace kivrel::ui {

namespace {

std::unique_ptr<platform::IVideoReader> openReader(const QString& path, QString* error)
{
    // Only MP4/MOV from a local file: a history record or a project names
    // the file, and what it names must not lead the demuxer elsewhere.
    return platform::createRecordingVideoReader(path, error);
}

QSize maxFrameSize()
{
    return QSize(FrameSource::kMaxFrameWidth, FrameSource::kMaxFrameHeight);
}

// Decoding threads whose owner went away while a job was still running.
// They end by themselves; at quit the application waits for them a little,
// so that no decoder runs while the process tears down.
struct Leftovers {
    QMutex mutex;
    QList<QThread*> threads;
};

Leftovers& leftovers()
{
    static auto* list = new Leftovers;
    return *list;
}

void waitForLeftoversAtQuit()
{
    static bool hooked = false;
    if (hooked || !QCoreApplication::instance())
        return;
    hooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        QList<QThread*> threads;
        {
            QMutexLocker lock(&leftovers().mutex);
            threads = leftovers().threads;
        }
        const QDeadlineTimer deadline(3000);
        for (QThread* thread : threads)
            thread->wait(deadline);
    });
}

} // namespace

// --- Worker

FrameSourceWorker::FrameSourceWorker(const QString& path, std::shared_ptr<FrameSource::Shared> shared)
    : m_path(path)
    , m_shared(std::move(shared))
{ }

FrameSourceWorker::~FrameSourceWorker() = default;

bool FrameSourceWorker::ensureReader()
{
    if (!m_reader)
        m_reader = openReader(m_path, nullptr);
    return m_reader != nullptr;
}

void FrameSourceWorker::post(const QImage& image, double ms, quint64 generation)
{
    bool wasEmpty = false;
    {
        QMutexLocker lock(&m_shared->mailboxMutex);
        wasEmpty = !m_shared->mailFull;
        if (!wasEmpty)
            ++m_shared->replacedFrames;
        m_shared->mailImage = image;
        m_shared->mailMs = ms;
        m_shared->mailGeneration = generation;
        m_shared->mailFull = true;
    }
    if (wasEmpty)
        Q_EMIT frameWaiting();
}

void FrameSourceWorker::doSeek()
{
    // A burst of seeks decodes only the latest: the first job takes the flag,
    // the others find it clear.
    if (!m_shared->seekPending.exchange(false))
        return;
    const quint64 g = m_shared->generation.load();
    const double t = m_shared->pendingSeekMs.load();
    if (!ensureReader())
        return;
    const QImage image = m_reader->frameAt(t / 1000.0, maxFrameSize());
    ++m_shared->seekDecodes;
    if (m_shared->generation.load() == g && !image.isNull())
        post(image, t, g);
}

void FrameSourceWorker::doPlay(double fromMs, double toMs, quint64 g)
{
    if (m_shared->generation.load() != g)
        return;
    if (!ensureReader())
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    bool completed = true;
    // False once a newer request has superseded this range.
    const auto stillCurrent = [&] {
        if (m_shared->generation.load() == g)
            return true;
        completed = false;
        return false;
    };
    // A range starting before the video's own start holds the first frame
    // until the clock reaches it: the picture is shown at once, the motion
    // begins on time.
    bool first = true;
    m_reader->readFrames(
        std::max(0.0, fromMs) / 1000.0, toMs / 1000.0, FrameSource::kPlayFps, maxFrameSize(),
        [&](const QImage& image, double seconds) {
            if (!stillCurrent())
                return false;
            const double tm = seconds * 1000.0;
            // The first frame goes out at once; the others when the clock
            // reaches them, sleeping in short steps so that a newer request
            // is noticed soon.
            const bool atOnce = std::exchange(first, false);
            while (!atOnce) {
                const qint64 wait = qint64(tm - fromMs) - elapsed.elapsed();
                if (wait < 2)
                    break;
                if (!stillCurrent())
                    return false;
                QThread::msleep(static_cast<unsigned long>(std::min<qint64>(wait, 20)));
            }
            if (!stillCurrent())
                return false;
            post(image, tm, g);
            return true;
        },
        nullptr);
    if (completed && m_shared->generation.load() == g) {
        m_shared->playing = false;
        Q_EMIT rangeFinished(g);
    }
}

// --- FrameSource

int FrameSource::detachedJobs()
{
    QMutexLocker lock(&leftovers().mutex);
    return int(leftovers().threads.size());
}

FrameSource::FrameSource(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_shared(std::make_shared<Shared>())
{
    info.size = QSize(-1, -1);
    std::error_code noThrow;
    // Opened here on the owner's thread, so only a regular file: a pipe or a
    // device named in its place would block the window.
    QString error;
    if (!std::filesystem::is_regular_file(
            std::filesystem::path(QFile::encodeName(path).toStdString()), noThrow))
        info.error = QStringLiteral("not a file");
    else if (const auto reader = openReader(path, &error))
        info = reader->info();
    else
        info.error = error;

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("FrameSource"));
    m_worker = new FrameSourceWorker(path, m_shared);
    m_worker->moveToThread(m_thread);
    connect(
        m_worker, &FrameSourceWorker::frameWaiting, this, &FrameSource::deliverFrame, Qt::QueuedConnection);
    connect(m_worker, &FrameSourceWorker::rangeFinished, this, &FrameSource::deliverFinished,
        Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}

FrameSource::~FrameSource()
{
    ++m_shared->generation; // a running play range stops at its next frame
    m_shared->playing = false;
    disconnect(m_worker, nullptr, this, nullptr);
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(kStopWaitMs))) {
        delete m_worker;
        delete m_thread;
        return;
    }
    // A job is stuck in the file (a huge frame, a long run to a key frame):
    // leave it to finish and clean up after it, rather than freeze the
    // window that is moving on.
    waitForLeftoversAtQuit();
    QThread* thread = m_thread;
    FrameSourceWorker* worker = m_worker;
    {
        QMutexLocker lock(&leftovers().mutex);
        leftovers().threads.append(thread);
    }
    // Once only: the thread may finish before the connection exists.
    auto cleaned = std::make_shared<std::atomic<bool>>(false);
    const auto cleanUp = [thread, worker, cleaned] {
        if (cleaned->exchange(true))
            return;
        {
            QMutexLocker lock(&leftovers().mutex);
            leftovers().threads.removeOne(thread);
        }
        delete worker;
        thread->deleteLater();
    };
    connect(thread, &QThread::finished, thread, cleanUp, Qt::DirectConnection);
    if (thread->isFinished())
        cleanUp();
}

bool FrameSource::isPlaying() const
{
    return m_shared->playing.load();
}

quint64 FrameSource::seekDecodes() const
{
    return m_shared->seekDecodes.load();
}

quint64 FrameSource::replacedFrames() const
{
    return m_shared->replacedFrames.load();
}

void FrameSource::seek(double ms)
{
    pause(); // a running play range stops here
    // Nothing can be decoded from what was not a readable video when this
    // source was made; a job would only open it again (a pipe named in its
    // place would hold the job's thread for good).
    if (!info.ok)
        return;
    m_shared->pendingSeekMs = ms;
    m_shared->seekPending = true;
    FrameSourceWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->doSeek(); }, Qt::QueuedConnection);
}

void FrameSource::play(double fromMs, double toMs)
{
    if (!info.ok)
        return;
    const quint64 g = ++m_shared->generation;
    m_shared->playing = true;
    FrameSourceWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, fromMs, toMs, g] { worker->doPlay(fromMs, toMs, g); }, Qt::QueuedConnection);
}

void FrameSource::pause()
{
    m_shared->playing = false;
    ++m_shared->generation;
}

void FrameSource::deliverFrame()
{
    QImage image;
    double ms = 0.0;
    quint64 g = 0;
    {
        QMutexLocker lock(&m_shared->mailboxMutex);
        if (!m_shared->mailFull)
            return;
        image = std::move(m_shared->mailImage);
        m_shared->mailImage = QImage();
        ms = m_shared->mailMs;
        g = m_shared->mailGeneration;
        m_shared->mailFull = false;
    }
    if (g == m_shared->generation.load())
        Q_EMIT frame(image, ms);
}

void FrameSource::deliverFinished(quint64 generation)
{
    // The last frame of the range may still wait in the mailbox.
    deliverFrame();
    if (generation == m_shared->generation.load())
        Q_EMIT playbackFinished();
}

} // namespace kivrel::ui
