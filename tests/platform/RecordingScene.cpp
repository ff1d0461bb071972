#include "RecordingScene.h"

#include "MediaFixtures.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QList>
#include <QPainter>
#include <QProcessEnvironment>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kivrel::test {

MovingPattern::MovingPattern(const QRect& geometry)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setGeometry(geometry.isValid() ? geometry : QGuiApplication::primaryScreen()->geometry());
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 64;
        update();
    });
    m_timer.start(16);
    show();
}

void MovingPattern::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 40, 80));
    painter.fillRect(m_step * width() / 64, 0, width() / 16, height(), QColor(240, 200, 40));
}

TonePlayer::TonePlayer(double frequency, double seconds)
{
    QByteArray data;
    const int frames = static_cast<int>(seconds * 48000);
    data.resize(frames * 8);
    auto* out = reinterpret_cast<float*>(data.data());
    for (int i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = 0.5f * static_cast<float>(std::sin(2 * M_PI * frequency * i / 48000.0));
    if (!m_samples.open() || m_samples.write(data) != data.size() || !m_samples.flush())
        return;
    m_process.setStandardInputFile(m_samples.fileName());
    // A short latency, like a media player's: the null sink then runs in
    // small blocks and its monitor delivers at once.
    m_process.start(QStringLiteral("pacat"),
        { QStringLiteral("--latency-msec=60"), QStringLiteral("--playback"), QStringLiteral("--raw"),
            QStringLiteral("--format=float32le"), QStringLiteral("--rate=48000"),
            QStringLiteral("--channels=2") });
    m_started = m_process.waitForStarted(5000);
}

TonePlayer::~TonePlayer()
{
    m_process.kill();
    m_process.waitForFinished(2000);
}

double typicalToneStrength(const QString& path, int stream, double frequency, double from, double to)
{
    QList<double> strengths;
    for (double t = from; t + 0.2 <= to + 1e-9; t += 0.2)
        strengths.append(toneStrength(path, stream, frequency, t, t + 0.2));
    std::sort(strengths.begin(), strengths.end());
    return strengths.isEmpty() ? 0 : strengths.at(strengths.size() / 2);
}

platform::CapturedDisplay capturedDisplayNamed(const QString& name)
{
    auto capturer = platform::createScreenCapturer();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kHangGuardMs) {
        QSignalSpy captured(capturer.get(), &platform::IScreenCapturer::captured);
        capturer->captureAll(platform::CaptureOptions {});
        if (!captured.wait(int(kHangGuardMs - clock.elapsed())))
            break;
        const auto result = captured.first().first().value<platform::CaptureResult>();
        for (const platform::CapturedDisplay& display : result.displays) {
            if (display.name == name)
                return display;
        }
        if (!result.displays.isEmpty())
            break; // a whole answer without that display
    }
    return {};
}

DenseMonitor runWithDenseRightMonitor()
{
    QScreen* right = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String("RIGHT"))
            right = screen;
    }
    if (!right)
        return DenseMonitor::Missing;
    if (right->devicePixelRatio() == 2)
        return DenseMonitor::Here;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("LEFT=1;RIGHT=2"));
    QByteArray output;
    EXPECT_TRUE(rerunCurrentTestInChild(environment, &output)) << output.toStdString();
    return DenseMonitor::RanInChild;
}

} // namespace kivrel::test
