// From global input and live frames to the steps of a guide.

#include "steps/StepRecordController.h"

#include "platform/HostClock.h"
#include "steps/StepDocStore.h"
#include "steps/StepRecordBar.h"
#include "steps/StepText.h"
#include "steps/StepTitles.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcStepRecorder)

namespace kivrel {

using platform::InputEventRecord;
using steps::ClickFilter;
using steps::FrameRing;
using steps::StepDocStore;
using steps::StepKind;

namespace {

// A trigger key held down or pressed again this soon makes one step.
constexpr double kTriggerRepeatMs = 250;
// How often the window list is read from the platform at most.
constexpr double kWindowRefreshMs = 150;
// Frames wait no longer than this for a window list that is late; they take
// the last one instead.
constexpr double kWindowWaitMs = 1000;
// Room kept around a click outside the recorded application's window.
constexpr double kAppShotMargin = 320;

QList<steps::WindowRect> windowRects(const QList<platform::WindowInfo>& all)
{
    QList<steps::WindowRect> rects;
    rects.reserve(all.size());
    for (const platform::WindowInfo& info : all)
        rects.append({ info.windowId, info.pid, info.bounds, info.appName, info.title });
    return rects;
}

} // namespace

void StepRecordController::onInput(const InputEventRecord& event)
{
    if (m_state != Recording && m_state != Paused)
        return;
    if (event.kind == InputEventRecord::KeyDown) {
        onKeyDown(event);
        return;
    }
    if (event.kind != InputEventRecord::Press && event.kind != InputEventRecord::Release)
        return;
    const bool down = event.kind == InputEventRecord::Press;
    if (down) {
        filter.zones.clear();
        const QRect barArea = barRect();
        if (!barArea.isNull())
            filter.zones.append(QRectF(barArea));
    }
    const double previousClickTime = filter.lastClickTime;
    const ClickFilter::Outcome outcome = filter.feed({ down, event.button, event.pos, event.hostMs });
    if (down) {
        pressToken = 0;
        if (outcome.kind == 0 && outcome.reason == ClickFilter::NoReason && elementDetector) {
            // Before the first frame of a display the current window list
            // names the window, so the click still gets its element.
            const FrameRing::Frame* frame = ring.latestAt(event.pos);
            if (!frame)
                readWindowsNow();
            const QList<steps::WindowRect>& list = frame ? frame->windows : windows;
            const int index = steps::windowIndexAt(list, event.pos);
            if (index >= 0 && list[index].pid >= 1 && elementDetector->elementsAvailable()) {
                pressToken = ++lastToken;
                queryElement(event.pos, list[index].pid, pressToken);
            }
        }
        return;
    }
    if (outcome.kind == 2 && !queuedClicks.isEmpty() && queuedClicks.last().click.time == previousClickTime) {
        // The first click still waits for its frame: it is the double
        // click, not the step before it.
        PendingClick& first = queuedClicks.last();
        if (first.click.stepKind == StepKind::Click)
            first.click.stepKind = StepKind::Double;
    } else if (outcome.kind == 2) {
        mergeDouble();
    } else if (outcome.kind == 1) {
        const PendingClick pending { outcome, pressToken, QString() };
        if (!addStep(pending))
            queuedClicks.append(pending);
    }
    pressToken = 0;
    if (bar)
        bar->setIgnoredCount(ignoredClicks());
}

void StepRecordController::onKeyDown(const InputEventRecord& event)
{
    // Typed keys are never kept or logged: only the trigger's own text is.
    if (m_state != Recording)
        return;
    if (!steps::keyTriggerMatches(options.keyTrigger, event.qtKey, event.modifiers))
        return;
    if (event.qtKey == lastTriggerKey && event.hostMs - lastTriggerMs < kTriggerRepeatMs)
        return;
    if (scopeTest && !scopeTest(event.pos))
        return;
    if (bar && bar->isVisible() && bar->contentGlobalRect().contains(event.pos.toPoint()))
        return;
    lastTriggerKey = event.qtKey;
    lastTriggerMs = event.hostMs;
    PendingClick pending;
    pending.click.kind = 1;
    pending.click.stepKind = StepKind::Key;
    pending.click.pos = event.pos;
    pending.click.time = event.hostMs;
    pending.keyText = options.keyTrigger.toDisplayString();
    if (!addStep(pending))
        queuedClicks.append(pending);
    if (bar)
        bar->setIgnoredCount(ignoredClicks());
}

void StepRecordController::onFrame(const platform::DisplayInfo& display, const QImage& image, double time)
{
    if (m_state != Recording && m_state != Paused)
        return;
    FrameRing::Frame frame;
    frame.displayId = display.displayId;
    frame.geometry = display.geometry;
    frame.scale = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1.0;
    frame.image = image;
    frame.time = time;
    heldFrames.append(std::move(frame));
    if (windowsAsked ? platform::hostNowMs() - lastWindowRefreshMs > kWindowWaitMs : !askWindows())
        takeHeldFrames();
}

void StepRecordController::takeHeldFrames()
{
    if (m_state != Recording && m_state != Paused) {
        heldFrames.clear();
        return;
    }
    for (FrameRing::Frame& frame : heldFrames) {
        frame.windows = windows;
        ring.add(std::move(frame));
    }
    heldFrames.clear();
    if (queuedClicks.isEmpty())
        return;
    const QList<PendingClick> taken = std::exchange(queuedClicks, {});
    const double now = platform::hostNowMs();
    for (const PendingClick& pending : taken) {
        if (pending.click.time < now - kClickWaitMs)
            continue;
        if (!addStep(pending))
            queuedClicks.append(pending);
    }
}

// The window list of the X server takes a round trip per window: it is read
// on a thread of its own (the detector has its own connection), at most
// every kWindowRefreshMs. False when no list is due.
bool StepRecordController::askWindows()
{
    if (!elementDetector)
        return false;
    const double now = platform::hostNowMs();
    if (now - lastWindowRefreshMs < kWindowRefreshMs)
        return false;
    lastWindowRefreshMs = now;
    windowsAsked = true;
    platform::IElementDetector* detector = elementDetector;
    windowPool.start([this, detector] {
        const QList<platform::WindowInfo> all = detector->allWindows();
        QMetaObject::invokeMethod(
            this, [this, all] { onWindows(all); }, Qt::QueuedConnection);
    });
    return true;
}

void StepRecordController::onWindows(const QList<platform::WindowInfo>& all)
{
    windowsAsked = false;
    windows = windowRects(all);
    takeHeldFrames();
}

// Before the first frame of a display: the list read at once.
void StepRecordController::readWindowsNow()
{
    if (!elementDetector)
        return;
    lastWindowRefreshMs = platform::hostNowMs();
    windows = windowRects(elementDetector->allWindows());
}

bool StepRecordController::addStep(const PendingClick& pending)
{
    // A frame that came before the click may still wait for its windows.
    if (!heldFrames.isEmpty())
        return false;
    const QPointF pos = pending.click.pos;
    const FrameRing::Frame* frame = ring.pick(pos, pending.click.time);
    if (!frame)
        frame = ring.latestAt(pos);
    if (!frame)
        return false;
    const int underIndex = steps::windowIndexAt(frame->windows, pos);
    const steps::WindowRect* under = underIndex >= 0 ? &frame->windows[underIndex] : nullptr;
    const steps::WindowRect* scopeWindow = nullptr;
    if (options.scope == steps::RecordScope::App) {
        if (under && under->pid == options.pid) {
            scopeWindow = under;
        } else {
            for (const steps::WindowRect& window : frame->windows) {
                if (window.pid == options.pid) {
                    scopeWindow = &window;
                    break;
                }
            }
        }
    }
    const steps::StepShot shot = steps::makeStepShot(
        *frame, pos, options.scope, scopeWindow, kAppShotMargin, QRectF(options.region));
    if (shot.image.isNull())
        return true;

    steps::Step step;
    step.id = steps::newStepId();
    step.kind = pending.click.stepKind;
    step.click = step.kind == StepKind::Key ? QPointF(-1, -1) : shot.click;
    step.keyText = pending.keyText;
    if (under) {
        step.app = under->appName;
        step.window = under->title;
    } else if (options.scope == steps::RecordScope::App) {
        step.app = options.appName;
    }
    step.title = steps::defaultStepTitle(step);
    step.t = qint64(std::max(0.0, std::trunc(pending.click.time - startMs)));
    if (step.kind != StepKind::Key && options.markClicks) {
        const double radius = steps::markerRadiusFor(QSizeF(shot.image.size()));
        step.ann = steps::clickMarkerAnnotations(shot.click, radius, &step.seq);
    }

    const quint64 seq = frame->seq;
    if (options.scope == steps::RecordScope::Screen && frameImages.contains(seq)) {
        // The same whole display: one file serves every step of the frame.
        step.image = frameImages.value(seq);
    } else {
        ++imageCounter;
        step.image = QStringLiteral("step-%1.png").arg(imageCounter, 3, 10, QLatin1Char('0'));
        if (options.scope == steps::RecordScope::Screen)
            frameImages.insert(seq, step.image);
        ++pendingTasks;
        imagePool.start([this, dir = docDir, name = step.image, image = shot.image] {
            QString error;
            if (!StepDocStore::writeImage(dir, name, image, &error))
                qCWarning(lcStepRecorder) << "step image not written:" << name << error;
            QMetaObject::invokeMethod(
                this, [this] { taskDone(); }, Qt::QueuedConnection);
        });
    }
    doc.steps.append(step);
    if (step.kind != StepKind::Key) {
        const QRect crop = steps::textCropAround(shot.image.size(), shot.click, frame->scale);
        if (!crop.isEmpty())
            textCrops.insert(step.id, { shot.image.copy(crop), shot.click - QPointF(crop.topLeft()) });
    }
    if (pending.elementToken >= 1) {
        const auto found = elementResults.constFind(pending.elementToken);
        if (found != elementResults.constEnd()) {
            const platform::ElementInfo info = found.value();
            elementResults.erase(found);
            applyElement(step.id, info);
        } else {
            waitingSteps.insert(pending.elementToken, step.id);
        }
    } else {
        readTextIfUnnamed(step.id);
    }
    const int count = int(doc.steps.size());
    if (bar)
        bar->setStepCount(count);
    scheduleSave();
    Q_EMIT stepAdded(count);
    return true;
}

void StepRecordController::queryElement(const QPointF& point, qint64 pid, qint64 token)
{
    ++pendingTasks;
    platform::IElementDetector* detector = elementDetector;
    elementPool.start([this, detector, point, pid, token] {
        const platform::ElementInfo info = detector->elementInfoAt(point, pid);
        QMetaObject::invokeMethod(
            this, [this, token, info] { onElementAnswer(token, info); }, Qt::QueuedConnection);
    });
}

void StepRecordController::onElementAnswer(qint64 token, const platform::ElementInfo& info)
{
    const auto waiting = waitingSteps.constFind(token);
    if (waiting != waitingSteps.constEnd()) {
        const QString stepId = waiting.value();
        waitingSteps.erase(waiting);
        applyElement(stepId, info);
    } else {
        elementResults.insert(token, info);
    }
    taskDone();
}

void StepRecordController::applyElement(const QString& stepId, const platform::ElementInfo& info)
{
    for (steps::Step& step : doc.steps) {
        if (step.id != stepId)
            continue;
        const bool generated = step.title == steps::defaultStepTitle(step);
        step.role = info.role;
        // A password field keeps only its label, whatever else it tells.
        const bool secret = info.role.compare(QLatin1String("password text"), Qt::CaseInsensitive) == 0;
        step.element = secret || !info.title.isEmpty() ? info.title : info.description;
        if (generated)
            step.title = steps::defaultStepTitle(step);
        scheduleSave();
        if (secret)
            textCrops.remove(stepId);
        else
            readTextIfUnnamed(stepId);
        return;
    }
}

void StepRecordController::readTextIfUnnamed(const QString& stepId)
{
    const auto crop = textCrops.constFind(stepId);
    if (crop == textCrops.constEnd())
        return;
    const TextCrop taken = crop.value();
    textCrops.erase(crop);
    for (const steps::Step& step : std::as_const(doc.steps)) {
        if (step.id != stepId)
            continue;
        if (!steps::isContainerRole(step.role) && !step.element.trimmed().isEmpty())
            return;
        ++pendingTasks;
        elementPool.start([this, read = textAt, stepId, taken] {
            const QString text = read(taken.image, taken.click);
            QMetaObject::invokeMethod(
                this,
                [this, stepId, text] {
                    applyText(stepId, text);
                    taskDone();
                },
                Qt::QueuedConnection);
        });
        return;
    }
}

void StepRecordController::applyText(const QString& stepId, const QString& text)
{
    if (text.isEmpty())
        return;
    for (steps::Step& step : doc.steps) {
        if (step.id != stepId)
            continue;
        const bool generated = step.title == steps::defaultStepTitle(step);
        // The container the click fell in names nothing; its text does.
        if (steps::isContainerRole(step.role))
            step.role.clear();
        step.element = text;
        if (generated)
            step.title = steps::defaultStepTitle(step);
        scheduleSave();
        return;
    }
}

void StepRecordController::mergeDouble()
{
    if (doc.steps.isEmpty())
        return;
    steps::Step& last = doc.steps.last();
    if (last.kind == StepKind::Right || last.kind == StepKind::Key)
        return;
    const bool generated = last.title == steps::defaultStepTitle(last);
    last.kind = StepKind::Double;
    if (generated)
        last.title = steps::defaultStepTitle(last);
    scheduleSave();
}

qint64 StepRecordController::pidAt(const QPointF& point) const
{
    const FrameRing::Frame* frame = ring.latestAt(point);
    if (!frame)
        return 0;
    const int index = steps::windowIndexAt(frame->windows, point);
    return index >= 0 ? frame->windows[index].pid : 0;
}

} // namespace kivrel
