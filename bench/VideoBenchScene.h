#pragma once

// Synthetic recordings for the video benchmarks: input events, an effects
// value with every effect on, the scene the renderer reads of them, and a
// frame with text on a gradient beside a one-colour camera picture.

#include "record/InputStore.h"
#include "video/AutoZoom.h"
#include "video/VideoEffects.h"
#include "video/VideoScene.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::bench {

// `presses` key presses spread evenly over `seconds`, every fourth with ⌘
// held around it.
inline QList<record::InputEvent> syntheticKeys(double seconds, double presses)
{
    QList<record::InputEvent> keys;
    const double step = seconds * 1000 / std::max(presses, 1.0);
    const auto key = [&](double time, const char* code, int keyCode, const QString& name) {
        record::InputEvent e;
        e.time = time;
        e.code = QString::fromLatin1(code);
        e.keyCode = keyCode;
        e.keyName = name;
        keys.append(e);
    };
    for (int n = 0; n < int(presses); ++n) {
        const double t = n * step;
        const bool command = n % 4 == 0;
        const QString name(QChar(u'A' + n % 20));
        if (command)
            key(t, "kd", 133, QStringLiteral("⌘"));
        key(t + step * 0.05, "kd", 38 + n % 20, name);
        key(t + step * 0.45, "ku", 38 + n % 20, name);
        if (command)
            key(t + step * 0.6, "ku", 133, QStringLiteral("⌘"));
    }
    return keys;
}

// Moves at 60 Hz along a loop, 2 clicks a second, 5 key presses a second
// (every fourth with ⌘ held), for `seconds`.
inline record::InputStore syntheticInput(double seconds, QSize size, int keyPressesPerSecond = 5)
{
    record::InputStore input;
    input.valid = true;
    input.rw = size.width();
    input.rh = size.height();
    const double ms = seconds * 1000;
    for (double t = 0; t < ms; t += 1000.0 / 60) {
        record::InputEvent move;
        move.time = t;
        move.code = QStringLiteral("m");
        move.x = size.width() * (0.5 + 0.35 * std::sin(t / 1700));
        move.y = size.height() * (0.5 + 0.35 * std::cos(t / 1300));
        input.mouse.append(move);
        if (std::fmod(t, 500) < 1000.0 / 60) {
            record::InputEvent down = move;
            down.code = QStringLiteral("cd");
            down.button = 1;
            record::InputEvent up = down;
            up.code = QStringLiteral("cu");
            up.time = t + 80;
            input.mouse.append(down);
            input.mouse.append(up);
        }
    }
    input.keys = syntheticKeys(seconds, keyPressesPerSecond * seconds);
    video::sortEventsByTime(input);
    return input;
}

inline video::VideoEffects everyEffect(double seconds)
{
    video::VideoEffects effects;
    effects.bg.type = edit::BackgroundType::Blurred;
    effects.bg.bgBlur = 20;
    effects.cursor.trail = true;
    effects.keys.show = true;
    effects.camera.show = true;
    effects.camera.shape = QStringLiteral("rounded");
    effects.camera.size = 0.3;
    effects.zoom.enabled = true;
    for (double t = 2000; t + 3000 < seconds * 1000; t += 6000)
        effects.zoom.segments.append({ t, t + 3000, 480, 270, 960, 540 });
    return effects;
}

inline QImage testFrame(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0xF4, 0xF6, 0xFA));
    gradient.setColorAt(1, QColor(0x30, 0x50, 0x90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::black);
    for (int y = 40; y < size.height(); y += 40)
        painter.drawText(40, y, QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789"));
    return image;
}

// A 1280 x 720 camera picture of one colour.
inline QImage testCamera()
{
    QImage camera(1280, 720, QImage::Format_RGB32);
    camera.fill(QColor(0x3A, 0x6E, 0xA5));
    return camera;
}

// The scene of a recording of `size` and `durationMs` with `input` (which
// must outlive it) and the zoom segments of `effects`.
inline video::VideoScene sceneOf(
    const record::InputStore& input, const video::VideoEffects& effects, QSize size, double durationMs)
{
    video::VideoScene scene;
    scene.videoSize = size;
    scene.input = &input;
    scene.inputIndex = video::buildInputIndex(input);
    scene.zoomTrack = video::AutoZoom::buildTrack(effects.zoom.segments, &input, size.width(), size.height(),
        0, durationMs, video::AutoZoom::kInMs, video::AutoZoom::kOutMs, effects.zoom.smoothness,
        video::AutoZoom::kStepMs);
    return scene;
}

} // namespace kivrel::bench
