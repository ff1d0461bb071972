#pragma once

#include "ui/Theme.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QMovie;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kivrel::platform {
class IAudioPlayer;
}

namespace kivrel::ui {

class ActionButton;
class FrameSource;
class ModernSlider;
class ZoomView;

// The history viewer's preview of what is not a plain screenshot: a
// recording played with its sound, an animated GIF frame by frame (both
// with a transport bar: play/pause, seek slider, time or frame number), or a
// step guide as a scrolling list of its visible steps with their rendered
// images. The space key plays and pauses.
class MediaPreview : public QWidget {
    Q_OBJECT
public:
    enum Kind { None = 0, Video = 1, Gif = 2, Steps = 3 };

    MediaPreview(const Theme& theme, QWidget* parent = nullptr);
    ~MediaPreview() override;

    void setTheme(const Theme& theme);
    void clear();
    void showVideo(const QString& path, const QImage& poster, const QSize& sourceSize);
    void showGif(const QString& path, const QImage& poster);
    void showSteps(const QString& folder);
    void togglePlay();
    void seekFraction(double f);

    int kind() const { return m_kind; }
    bool isPlaying() const { return m_playing; }
    bool isReady() const { return m_ready; }
    const QString& path() const { return m_path; }
    double durationMs() const { return m_durationMs; }
    double positionMs() const { return m_positionMs; }
    bool hasAudio() const { return m_audio != nullptr; }
    ZoomView* frameView() const { return m_frameView; }
    QWidget* transportBar() const { return m_transport; }
    ModernSlider* seekSlider() const { return m_seek; }
    QLabel* timeLabel() const { return m_time; }
    ActionButton* playButton() const { return m_play; }
    QScrollArea* stepScrollArea() const { return m_stepScroll; }
    QWidget* stepContent() const { return m_stepContent; }
    FrameSource* frameSource() const { return m_source; }
    QMovie* movie() const { return m_movie; }
    // The image label of each visible step (null for a step without an
    // image), in list order.
    QList<QLabel*> stepImageLabels() const;
    // Whether step pictures still wait to be read and rendered (off the GUI
    // thread, one after the other).
    bool stepRenderPending() const { return !m_queuedRows.isEmpty() || m_stepRenderRunning; }
    // "m:ss" of a time; minutes are not limited to 59.
    QString timeText(double ms) const;

Q_SIGNALS:
    void playingChanged(bool playing);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct StepRow {
        QLabel* imageLabel = nullptr; // null for a step without an image
        QString imageName;
        QString annotations;
        QString sequence;
        QImage rendered;
    };

    void setPlaying(bool playing);
    void stopAll();
    // Clears, then shows the frame view with the transport bar and the
    // poster (if any) of a video or GIF; `missingText` shows without one.
    void showFrameMedia(Kind kind, const QString& path, const QImage& poster, const QString& missingText);
    void updateTransport();
    void applyStepColors();
    void renderNextStep();
    void takeRenderedStep(quint64 generation, int rowIndex, const QImage& rendered);
    void layoutSteps();
    void layoutStepRow(StepRow& row, int width, double dpr);
    QString positionText() const;
    void onFrame(const QImage& image, double ms);
    void onPlaybackFinished();
    void onMovieFrame();
    void jumpMovieTo(int frame);
    void addStepHint(const QString& text, bool atTop);

    Theme m_theme;
    int m_kind = None;
    bool m_playing = false;
    bool m_ready = false;
    QString m_path;
    QStackedWidget* m_stack = nullptr;
    ZoomView* m_frameView = nullptr;
    QScrollArea* m_stepScroll = nullptr;
    QWidget* m_stepContent = nullptr;
    QVBoxLayout* m_stepLayout = nullptr;
    QWidget* m_transport = nullptr;
    ActionButton* m_play = nullptr;
    ModernSlider* m_seek = nullptr;
    QLabel* m_time = nullptr;
    bool m_syncingSlider = false;
    FrameSource* m_source = nullptr;
    std::unique_ptr<platform::IAudioPlayer> m_audio;
    double m_durationMs = 0.0;
    double m_positionMs = 0.0;
    QMovie* m_movie = nullptr;
    QList<StepRow> m_stepRows;
    // Rows whose image waits to be rendered, in list order.
    QList<int> m_queuedRows;
    QString m_guideFolder;
    // Counts the guides shown: a step rendered for an earlier one is dropped.
    quint64 m_stepGeneration = 0;
    bool m_stepRenderRunning = false;
};

} // namespace kivrel::ui
