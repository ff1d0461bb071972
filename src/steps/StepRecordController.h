#pragma once

// Records one step guide: global clicks and trigger keys become steps with
// a picture cut from live display frames, a click ring and a title from the
// clicked element. One object serves one recording.

#include "config/KeyCombo.h"
#include "platform/ElementDetector.h"
#include "platform/FrameSource.h"
#include "platform/InputMonitor.h"
#include "steps/ClickFilter.h"
#include "steps/FrameRing.h"
#include "steps/StepDocument.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace kivrel::platform {
class IWindowController;
}

namespace kivrel {

namespace ui {
class StepRecordBar;
}

class StepRecordController : public QObject {
    Q_OBJECT
public:
    struct Options {
        steps::RecordScope scope = steps::RecordScope::Screen;
        qint64 pid = 0;
        QString appName;
        bool markClicks = true;
        QRect region; // global logical
        KeyCombo keyTrigger; // empty: no key steps
    };

    struct Services {
        Services() = default;
        Services(Services&&) = default;
        Services& operator=(Services&&) = default;

        std::unique_ptr<platform::IInputMonitor> inputMonitor; // empty: the platform's
        std::unique_ptr<platform::IFrameSource> frameSource; // empty: the platform's
        QString stepsRoot; // empty: StepDocStore::defaultRoot()
        // Makes the frame drawn around a recorded region (a top-level
        // widget without parent); empty: a region shows no frame. The
        // recorder shows, excludes from frames, hides and deletes it.
        std::function<QWidget*(const QRect& region)> regionMarkerFactory;
        // Reads the text under a point of an image (pixels of the image),
        // on a worker thread; empty when there is none. It names the steps
        // whose element nothing else names (windows without accessibility).
        // Empty: the text recognition service.
        std::function<QString(const QImage& image, const QPointF& point)> textAt;
    };

    enum State : qint32 {
        Idle = 0,
        Recording = 1,
        Paused = 2,
        Finishing = 3,
        Done = 4,
    };

    struct PendingClick {
        steps::ClickFilter::Outcome click;
        qint64 elementToken = 0;
        QString keyText;
    };

    // How long a click waits for a frame of its display.
    static constexpr double kClickWaitMs = 3000;

    StepRecordController(platform::IWindowController* windowController,
        platform::IElementDetector* elementDetector, Services services, QObject* parent = nullptr);
    // A recording still running is finished: its pending work is waited
    // for, the guide saved and finished() or discarded() emitted.
    ~StepRecordController() override;

    bool begin(const Options& options, QString* error = nullptr);
    void togglePause();
    void finish();
    void discard();
    int ignoredClicks() const;
    QRect barRect() const;
    void saveNow();
    void scheduleSave();

    State state() const { return m_state; }
    const steps::StepDocument& document() const { return doc; }
    QString folder() const { return docDir; }
    ui::StepRecordBar* recordBar() const;
    QWidget* regionMarker() const;
    int pendingTaskCount() const { return pendingTasks; }
    int queuedClickCount() const { return int(queuedClicks.size()); }
    // Frames that wait for the window list read after them.
    int heldFrameCount() const { return int(heldFrames.size()); }
    const Options& recordOptions() const { return options; }

    void onInput(const platform::InputEventRecord& event);
    void onFrame(const platform::DisplayInfo& display, const QImage& image, double time);

Q_SIGNALS:
    void stepAdded(int count);
    void finished(const QString& docDir, int stepCount);
    void discarded();
    // The final doc.json could not be written; the folder and its images
    // stay where they are.
    void saveFailed(const QString& docDir, const QString& error);
    void permissionHint(const QString& message);

private:
    void maybeFinish();
    void taskDone();
    void stopSources();
    void onKeyDown(const platform::InputEventRecord& event);
    void readWindowsNow();
    bool askWindows();
    void onWindows(const QList<platform::WindowInfo>& all);
    void takeHeldFrames();
    bool addStep(const PendingClick& pending);
    void queryElement(const QPointF& point, qint64 pid, qint64 token);
    void onElementAnswer(qint64 token, const platform::ElementInfo& info);
    void applyElement(const QString& stepId, const platform::ElementInfo& info);
    // A step whose element has no name yet is named by the text under its
    // click, read on the element pool.
    void readTextIfUnnamed(const QString& stepId);
    void applyText(const QString& stepId, const QString& text);
    void mergeDouble();
    qint64 pidAt(const QPointF& point) const;
    void placeBar();
    void failBegin(const QString& text, QString* error);

    platform::IWindowController* windowController = nullptr;
    platform::IElementDetector* elementDetector = nullptr;
    std::unique_ptr<platform::IInputMonitor> inputMonitor;
    std::unique_ptr<platform::IFrameSource> frameSource;
    QString stepsRoot;
    std::function<QWidget*(const QRect&)> regionMarkerFactory;
    QString docDir;
    Options options;
    steps::StepDocument doc;
    steps::ClickFilter filter;
    steps::FrameRing ring;
    QList<steps::WindowRect> windows;
    double lastWindowRefreshMs = -1e9;
    // The window list is read off the GUI thread; the frames that came
    // meanwhile wait for it, so that each frame still gets the list read
    // after it arrived.
    bool windowsAsked = false;
    QList<steps::FrameRing::Frame> heldFrames;
    QPointer<ui::StepRecordBar> bar;
    QPointer<QWidget> marker;
    std::function<bool(const QPointF&)> scopeTest;
    double lastTriggerMs = -1e9;
    qint32 lastTriggerKey = 0;
    State m_state = Idle;
    double startMs = 0;
    qint32 imageCounter = 0;
    QHash<quint64, QString> frameImages;
    qint64 lastToken = 0;
    qint64 pressToken = 0;
    QHash<qint64, platform::ElementInfo> elementResults;
    QHash<qint64, QString> waitingSteps;
    std::function<QString(const QImage&, const QPointF&)> textAt;
    // The picture around the click of each step that may still be named by
    // its text, and the click in it.
    struct TextCrop {
        QImage image;
        QPointF click;
    };
    QHash<QString, TextCrop> textCrops;
    QList<PendingClick> queuedClicks;
    QThreadPool elementPool;
    QThreadPool imagePool;
    QThreadPool windowPool;
    qint32 pendingTasks = 0;
    bool stopping = false;
    bool discarding = false;
    QTimer saveTimer;
};

} // namespace kivrel
