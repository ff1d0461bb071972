#include "devtools/render/Clip.h"

#include "devtools/render/RenderFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kivrel::render {
namespace {

// Opens `path` for writing from its start without following a link planted
// at its name: such a link is removed and a plain file made in its place.
int openPlainFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), flags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), flags | O_EXCL, 0644);
    return fd;
}

// Frames waiting for a writer at most, per clip.
constexpr int kMaxQueuedFrames = 8;

} // namespace

Clip::Clip(const QString& outDir, const QString& clipName)
    : name(clipName)
    , dir(QDir(outDir).filePath(clipName))
    , m_queueRoom(kMaxQueuedFrames)
{
    m_writers.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
    m_folderUsable = !QFileInfo(dir).isSymLink() && QDir().mkpath(dir);
    if (!m_folderUsable)
        return;
    const int fd = openPlainFile(QDir(dir).filePath(QStringLiteral("durations.txt")));
    if (fd >= 0 && !m_durations.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
}

Clip::~Clip()
{
    m_writers.waitForDone();
}

int Clip::failedWrites()
{
    m_writers.waitForDone();
    return m_failedLines + m_failedFrames.load();
}

QString Clip::frameName(int number)
{
    return QStringLiteral("frame_%1.png").arg(number, 4, 10, QLatin1Char('0'));
}

QByteArray Clip::durationLine(const QString& file, int durationMs, const QString& caption)
{
    QString line = QStringLiteral("%1 %2").arg(file).arg(durationMs);
    if (!caption.isEmpty())
        line += u' ' + caption;
    return line.toUtf8() + '\n';
}

bool Clip::writeFrame(const QString& path, const QImage& image) const
{
    return m_folderUsable && writePngNoFollow(path, image);
}

void Clip::appendLine(const QString& file, int durationMs)
{
    const QByteArray line = durationLine(file, durationMs, caption);
    if (!m_durations.isOpen() || m_durations.write(line) != line.size() || !m_durations.flush())
        ++m_failedLines;
}

void Clip::addImage(const QImage& image, int durationMs)
{
    ++frames;
    const QString file = frameName(frames);
    m_queueRoom.acquire();
    m_writers.start([this, path = QDir(dir).filePath(file), image] {
        if (!writeFrame(path, image))
            ++m_failedFrames;
        m_queueRoom.release();
    });
    appendLine(file, durationMs);
}

void Clip::grab(QWidget* widget, int durationMs, int settleMs)
{
    pumpEvents(settleMs);
    addImage(widget->grab().toImage(), durationMs);
}

void sendDemoMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
    const QPointF& local)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier,
        QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(widget, &event);
}

void sendDemoKey(QWidget* target, QEvent::Type type, int key, const QString& text)
{
    QKeyEvent event(type, key, Qt::NoModifier, text, false, 1);
    QCoreApplication::sendEvent(target, &event);
}

void sendDemoPinch(QWidget* widget, const QPointF& local, double value)
{
    const QPointF global = widget->mapToGlobal(local);
    const std::pair<Qt::NativeGestureType, double> steps[] = { { Qt::BeginNativeGesture, 0.0 },
        { Qt::ZoomNativeGesture, value }, { Qt::EndNativeGesture, 0.0 } };
    for (const auto& [type, stepValue] : steps) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, local, global, global,
            stepValue, QPointF(0, 0), 0);
        QCoreApplication::sendEvent(widget, &event);
    }
}

void sendDemoWheel(QWidget* widget, const QPointF& local, int delta)
{
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(0, delta), QPoint(0, 4 * delta), Qt::NoButton,
        Qt::NoModifier, Qt::ScrollUpdate, false, Qt::MouseEventNotSynthesized,
        QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(widget, &event);
}

void hoverMove(QWidget* widget, const QPointF& at)
{
    sendDemoMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
}

void pressAt(QWidget* widget, const QPointF& at)
{
    sendDemoMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
}

void dragMove(QWidget* widget, const QPointF& at)
{
    sendDemoMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
}

void releaseAt(QWidget* widget, const QPointF& at)
{
    sendDemoMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

void clickAt(QWidget* widget, const QPointF& at)
{
    hoverMove(widget, at);
    pressAt(widget, at);
    releaseAt(widget, at);
}

void dragPointer(QWidget* widget, const QPointF& from, const QPointF& to)
{
    hoverMove(widget, from);
    pressAt(widget, from);
    for (const double f : { 0.25, 0.5, 0.75, 1.0 }) {
        dragMove(widget, from + (to - from) * f);
        pumpEvents(15);
    }
    releaseAt(widget, to);
    pumpEvents(120);
}

void recordDrag(QWidget* widget, Clip& clip, int steps, const QPointF& from, const QPointF& to)
{
    hoverMove(widget, from);
    pressAt(widget, from);
    for (int i = 1; i <= steps; ++i) {
        dragMove(widget, from + (to - from) * easeStep(double(i) / steps));
        clip.grab(widget, 40, 12);
    }
    releaseAt(widget, to);
    clip.grab(widget, 300, 40);
}

void addWindowFrame(
    Clip& clip, const QImage& desktop, QWidget& window, const WindowFrameLook& look, int durationMs)
{
    pumpEvents(look.settleMs);
    const QPixmap grab = window.grab();
    const QPointF at
        = look.place ? look.place(grab.deviceIndependentSize()) : QPointF(window.geometry().topLeft());
    QImage frame = desktop.copy();
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (look.veilAlpha > 0)
            painter.fillRect(
                QRectF(QPointF(0, 0), frame.deviceIndependentSize()), QColor(0, 0, 0, look.veilAlpha));
        painter.setOpacity(look.opacity);
        painter.drawPixmap(at, grab);
    }
    clip.addImage(frame, durationMs);
}

} // namespace kivrel::render
