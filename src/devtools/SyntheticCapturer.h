#pragma once

#include "platform/ScreenCapturer.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

namespace kivrel {

// A painted, deterministic screen of `size` logical pixels, `pages` screen
// heights tall, at `ratio` physical pixels per logical one: a gradient, a
// grid every 100 px, "x,y" labels every 200 px and rows of grey word blocks
// that differ per row and repeat on every run.
QImage paintSyntheticScreen(const QSize& size, int pages, double ratio);

// A screen capturer that needs no screen access (--fake-capture): each
// capture freezes one painted picture per screen, with the screen's real
// geometry and pixel ratio. The main screen looks into a picture three
// screens tall; in scroll mode every capture moves that view 137 logical
// pixels further down, until it reaches the bottom, so the long-capture
// stitcher can be checked against the picture itself.
class SyntheticCapturer final : public platform::IScreenCapturer {
public:
    struct Screen {
        QString name;
        QRect geometry; // logical, global
        double ratio = 1.0;
        bool primary = false;
    };

    static constexpr int kPages = 3;
    static constexpr int kScrollStep = 137;

    SyntheticCapturer() = default;
    ~SyntheticCapturer() override;

    platform::PermissionState permission() const override { return platform::PermissionState::Granted; }
    bool requestPermission() override { return true; }
    // Answers on a later pass of the event loop.
    void captureAll(const platform::CaptureOptions& options) override;

    // One capture of these screens (main screen first in the result), at
    // once. `elapsedMs` is left 0.
    platform::CaptureResult captureScreens(const QList<Screen>& screens);

    // The main screen's picture for its current size and ratio (null before
    // the first capture).
    QImage primaryImage() const { return m_primary.image; }

    bool scrolling = false;
    int scrollOffset = 0; // top of the main screen's view, logical pixels
    platform::CaptureOptions lastOptions;

private:
    struct Painted {
        QSize size;
        double ratio = 0;
        QImage image;
    };
    const QImage& picture(Painted& cache, const QSize& size, double ratio, int pages);

    Painted m_primary;
    QHash<QString, Painted> m_secondaries; // by screen name
};

// The capturer most recently made by makeSyntheticCapturer(); null before.
// Not owning: valid while its owner (the controller's services) lives.
extern SyntheticCapturer* currentSyntheticCapturer;

std::unique_ptr<platform::IScreenCapturer> makeSyntheticCapturer();

} // namespace kivrel
