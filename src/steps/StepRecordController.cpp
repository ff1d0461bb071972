#include "steps/StepRecordController.h"

#include "ocr/OcrService.h"
#include "platform/HostClock.h"
#include "platform/WindowController.h"
#include "steps/StepDocStore.h"
#include "steps/StepRecordBar.h"
#include "steps/StepText.h"
#include "steps/StepTitles.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

Q_LOGGING_CATEGORY(lcStepRecorder, "kivrel.steps.recorder")

namespace kivrel {

using platform::hostNowMs;
using steps::ClickFilter;
using steps::FrameRing;
using steps::StepDocStore;
using steps::StepKind;

namespace {

// Gap between the bar and the bottom of the screen's work area.
constexpr int kBarBottomGap = 36;
// Gap between the bar and a recorded region it is kept out of.
constexpr int kBarRegionGap = 12;

QRectF realRect(const QRect& r)
{
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

bool validRegion(const QRect& r)
{
    return r.left() <= r.right() && r.top() <= r.bottom();
}

} // namespace

StepRecordController::StepRecordController(platform::IWindowController* windowController,
    platform::IElementDetector* elementDetector, Services services, QObject* parent)
    : QObject(parent)
    , windowController(windowController)
    , elementDetector(elementDetector)
    , inputMonitor(std::move(services.inputMonitor))
    , frameSource(std::move(services.frameSource))
    , stepsRoot(std::move(services.stepsRoot))
    , regionMarkerFactory(std::move(services.regionMarkerFactory))
    , textAt(std::move(services.textAt))
{
    if (!textAt)
        textAt = steps::textReaderAt(ocr::OcrService::instance());
    elementPool.setMaxThreadCount(1);
    imagePool.setMaxThreadCount(1);
    windowPool.setMaxThreadCount(1);
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(300);
    if (!inputMonitor)
        inputMonitor = platform::createInputMonitor(this);
    if (!frameSource)
        frameSource = platform::createFrameSource(this);
    inputMonitor->setParent(this);
    frameSource->setParent(this);
    if (stepsRoot.isEmpty())
        stepsRoot = StepDocStore::defaultRoot();
    connect(&saveTimer, &QTimer::timeout, this, &StepRecordController::saveNow);
    connect(
        inputMonitor.get(), &platform::IInputMonitor::eventRecorded, this, &StepRecordController::onInput);
    connect(frameSource.get(), &platform::IFrameSource::frame, this, &StepRecordController::onFrame);
}

StepRecordController::~StepRecordController()
{
    // A recording that is still running is finished, not dropped: what was
    // recorded reaches its folder and its listeners.
    finish();
    stopSources();
    if (marker) {
        marker->hide();
        marker->deleteLater();
    }
    if (bar) {
        bar->hide();
        bar->deleteLater();
    }
    elementPool.waitForDone(-1);
    imagePool.waitForDone(-1);
    windowPool.waitForDone(-1);
    if (m_state == Finishing) {
        // The jobs' reports are still queued for this object: take them now.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (m_state == Finishing) {
            pendingTasks = 0;
            maybeFinish();
        }
    }
}

bool StepRecordController::begin(const Options& requested, QString* error)
{
    if (m_state != Idle) {
        if (error)
            *error = QStringLiteral("already running");
        return false;
    }
    if (!inputMonitor->hasPermission()) {
        inputMonitor->requestPermission();
        // X11 lets every client hear the pointer; a Wayland session lets no one.
        const QString text = QCoreApplication::translate("StepRecordController",
            "录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话"
            "（如「GNOME on Xorg」），然后重试。");
        if (error)
            *error = text;
        Q_EMIT permissionHint(text);
        return false;
    }
    options = requested;
    docDir = StepDocStore::createDocDir(stepsRoot, QDateTime::currentDateTime());
    if (docDir.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("StepRecordController", "无法创建操作指南目录");
        return false;
    }
    doc = steps::StepDocument();
    doc.created = QDateTime::currentDateTime();
    doc.scope = options.scope;
    doc.appName = options.appName;

    filter = ClickFilter();
    const bool region = options.scope == steps::RecordScope::Region && validRegion(options.region);
    if (region) {
        const QRectF area = realRect(options.region);
        scopeTest = [area](const QPointF& p) {
            return p.x() >= area.left() && p.x() <= area.right() && p.y() >= area.top()
                && p.y() <= area.bottom();
        };
    } else if (options.scope == steps::RecordScope::App && options.pid > 0) {
        const qint64 pid = options.pid;
        scopeTest = [this, pid](const QPointF& p) {
            const FrameRing::Frame* frame = ring.latestAt(p);
            if (!frame || frame->windows.isEmpty())
                return true;
            return steps::pointBelongsToApp(frame->windows, pid, p);
        };
    } else {
        scopeTest = {};
    }
    filter.inScope = scopeTest;
    lastTriggerMs = -1e9;
    lastTriggerKey = 0;

    bar = new ui::StepRecordBar(nullptr);
    bar->setAttribute(Qt::WA_DeleteOnClose, false);
    if (region) {
        bar->setScopeText(QCoreApplication::translate("StepRecordController", "选区 %1×%2")
                              .arg(options.region.width())
                              .arg(options.region.height()));
    } else if (options.scope == steps::RecordScope::App && !options.appName.isEmpty()) {
        bar->setScopeText(options.appName);
    } else {
        bar->setScopeText(QCoreApplication::translate("StepRecordController", "整个屏幕"));
    }
    connect(bar, &ui::StepRecordBar::pauseToggled, this, [this] {
        filter.ignoreUntil = hostNowMs() + filter.config.barQuietMs;
        togglePause();
    });
    connect(bar, &ui::StepRecordBar::finishRequested, this, [this] {
        filter.ignoreUntil = hostNowMs() + filter.config.barQuietMs;
        finish();
    });
    connect(bar, &ui::StepRecordBar::discardConfirmed, this, &StepRecordController::discard);
    placeBar();

    bar->winId();
    QList<QWindow*> excluded;
    if (QWindow* handle = bar->windowHandle()) {
        if (windowController)
            windowController->configure(handle, platform::IWindowController::Panel);
        excluded.append(handle);
    }
    if (region && regionMarkerFactory) {
        marker = regionMarkerFactory(options.region);
        if (marker) {
            marker->show();
            marker->winId();
            if (QWindow* handle = marker->windowHandle()) {
                if (windowController)
                    windowController->configure(handle, platform::IWindowController::Panel);
                excluded.append(handle);
            }
        }
    }

    inputMonitor->setClicksOnly(true);
    inputMonitor->setLiveKeys(!options.keyTrigger.isEmpty());
    frameSource->setExcludedWindows(excluded);
    QString text;
    if (!frameSource->start(200, &text)) {
        failBegin(text.isEmpty()
                ? QCoreApplication::translate("StepRecordController", "无法开始取帧（需要「屏幕录制」权限）")
                : text,
            error);
        return false;
    }
    text.clear();
    if (!inputMonitor->start(&text)) {
        frameSource->stop();
        failBegin(
            text.isEmpty() ? QCoreApplication::translate("StepRecordController", "无法监听鼠标点击") : text,
            error);
        return false;
    }
    startMs = hostNowMs();
    m_state = Recording;
    qCInfo(lcStepRecorder) << "guide recording started in" << docDir << "scope" << int(options.scope);
    saveNow();
    return true;
}

void StepRecordController::failBegin(const QString& text, QString* error)
{
    if (marker) {
        marker->hide();
        marker->deleteLater();
    }
    if (bar) {
        bar->hide();
        bar->deleteLater();
    }
    StepDocStore::removeDoc(docDir);
    docDir.clear();
    if (error)
        *error = text;
    Q_EMIT permissionHint(text);
}

void StepRecordController::placeBar()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    bar->show();
    QRect at(QPoint(work.center().x() - bar->width() / 2, work.bottom() - bar->height() - kBarBottomGap),
        bar->size());
    // X11 cannot leave the bar out of the frames: keep it off a recorded
    // region when the work area has room below or above it.
    if (options.scope == steps::RecordScope::Region && validRegion(options.region)) {
        const QRect card = at.adjusted(ui::StepRecordBar::kMargin, ui::StepRecordBar::kMargin,
            -ui::StepRecordBar::kMargin, -ui::StepRecordBar::kMargin);
        if (card.intersects(options.region)) {
            const int below = options.region.bottom() + 1 + kBarRegionGap - ui::StepRecordBar::kMargin;
            const int above
                = options.region.top() - kBarRegionGap - bar->height() + ui::StepRecordBar::kMargin;
            if (below + bar->height() - ui::StepRecordBar::kMargin <= work.bottom() + 1)
                at.moveTop(below);
            else if (above + ui::StepRecordBar::kMargin >= work.top())
                at.moveTop(above);
        }
    }
    bar->move(at.topLeft());
}

void StepRecordController::togglePause()
{
    if (m_state == Recording) {
        m_state = Paused;
        filter.setPaused(true);
    } else if (m_state == Paused) {
        m_state = Recording;
        filter.setPaused(false);
    } else {
        return;
    }
    if (bar)
        bar->setPaused(m_state == Paused);
}

void StepRecordController::saveNow()
{
    saveTimer.stop();
    if (docDir.isEmpty() || discarding)
        return;
    steps::StepDocument copy = doc;
    if (copy.title.isEmpty())
        copy.title = steps::defaultDocTitle(copy);
    QString error;
    if (!StepDocStore::save(copy, docDir, &error))
        qCWarning(lcStepRecorder) << "guide not saved:" << error;
}

void StepRecordController::scheduleSave()
{
    saveTimer.start();
}

void StepRecordController::finish()
{
    if (m_state != Recording && m_state != Paused)
        return;
    stopping = true;
    m_state = Finishing;
    stopSources();
    queuedClicks.clear();
    heldFrames.clear();
    if (bar)
        bar->hide();
    maybeFinish();
}

void StepRecordController::discard()
{
    if (m_state != Recording && m_state != Paused)
        return;
    stopping = true;
    discarding = true;
    m_state = Finishing;
    stopSources();
    queuedClicks.clear();
    heldFrames.clear();
    saveTimer.stop();
    if (bar)
        bar->hide();
    maybeFinish();
}

void StepRecordController::maybeFinish()
{
    if (!stopping || pendingTasks > 0 || m_state != Finishing)
        return;
    m_state = Done;
    saveTimer.stop();
    if (!discarding && !doc.steps.isEmpty()) {
        doc.title = steps::defaultDocTitle(doc);
        QString error;
        if (!StepDocStore::save(doc, docDir, &error)) {
            // The pictures stay: a later save from the folder can keep them.
            qCWarning(lcStepRecorder) << "guide not saved at the end:" << error;
            Q_EMIT saveFailed(docDir, error);
            return;
        }
        qCInfo(lcStepRecorder) << "guide finished with" << doc.steps.size() << "steps";
        Q_EMIT finished(docDir, int(doc.steps.size()));
        return;
    }
    StepDocStore::removeDoc(docDir);
    Q_EMIT discarded();
}

void StepRecordController::taskDone()
{
    if (pendingTasks > 0)
        --pendingTasks;
    maybeFinish();
}

void StepRecordController::stopSources()
{
    if (marker)
        marker->hide();
    if (inputMonitor->isRunning())
        inputMonitor->stop();
    if (frameSource->isRunning())
        frameSource->stop();
}

int StepRecordController::ignoredClicks() const
{
    int total = 0;
    for (const ClickFilter::Reason reason :
        { ClickFilter::Paused, ClickFilter::OnExcludedZone, ClickFilter::RepeatedPress, ClickFilter::Dragged,
            ClickFilter::OutOfScope, ClickFilter::QuietPeriod })
        total += int(filter.ignored(reason));
    return total;
}

ui::StepRecordBar* StepRecordController::recordBar() const
{
    return bar.data();
}

QWidget* StepRecordController::regionMarker() const
{
    return marker.data();
}

QRect StepRecordController::barRect() const
{
    return bar && bar->isVisible() ? bar->contentGlobalRect() : QRect();
}

} // namespace kivrel
