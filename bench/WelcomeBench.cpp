// The welcome window: its first show, and one carousel frame at the window's
// default size painted from the copy scaled once per widget size, against
// scaling the full-size picture on every frame in the same run; the first
// paint of a card (its picture decoded and scaled to cover the carousel) for
// today's 1400 x 1500 cards and the former 1200 x 1000 one.
#include "DesktopScene.h"
#include "config/SettingsConfig.h"
#include "settings/WelcomeCarousel.h"
#include "settings/WelcomeWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using kivrel::ui::WelcomeCarousel;
using kivrel::ui::WelcomeWindow;

namespace {

constexpr int kFrameWidth = 940;
constexpr int kFrameHeight = 700;

void settle()
{
    QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A card picture as large as a HiDPI screenshot, stored as JPEG like the
// card resources.
QString cardPicture(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("card.jpg"));
    QImage picture = kivrel::bench::desktop4k();
    picture.setDevicePixelRatio(1.0);
    picture.save(path, "JPG", 90);
    return path;
}

void BM_WelcomeFirstShow(benchmark::State& state)
{
    const kivrel::SettingsConfig config = kivrel::SettingsConfig::defaults();
    for (auto _ : state) {
        auto* window = new WelcomeWindow(config);
        window->show();
        settle();
        state.PauseTiming();
        delete window;
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WelcomeFirstShow)->Unit(benchmark::kMillisecond);

// One frame of the carousel as it paints itself.
void BM_CarouselFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    WelcomeCarousel carousel;
    carousel.resize(kFrameWidth, kFrameHeight);
    carousel.setCards({ { cardPicture(dir), QString(), QStringLiteral("随时截图"),
        QStringLiteral("按下快捷键，截取屏幕任意区域") } });
    QPixmap target(carousel.size());
    carousel.render(&target); // the picture is read and scaled here, once
    for (auto _ : state) {
        carousel.render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMillisecond);

// The same frame's picture scaled from the full-size image every time.
void BM_CarouselFrameScalingEachTime(benchmark::State& state)
{
    QTemporaryDir dir;
    const QImage picture(cardPicture(dir));
    QPixmap target(kFrameWidth, kFrameHeight);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double scale
            = std::max(double(kFrameWidth) / picture.width(), double(kFrameHeight) / picture.height());
        const QSizeF size(picture.width() * scale, picture.height() * scale);
        painter.drawImage(
            QRectF(QPointF((kFrameWidth - size.width()) / 2, (kFrameHeight - size.height()) / 2), size),
            picture);
        painter.end();
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_CarouselFrameScalingEachTime)->Unit(benchmark::kMillisecond);

// The carousel's size in the welcome window at its default size.
QSize defaultCarouselSize()
{
    static const QSize size = [] {
        WelcomeWindow window(kivrel::SettingsConfig::defaults());
        window.show();
        settle();
        return window.carousel()->size();
    }();
    return size;
}

// A fresh carousel's first paint of the card `picture`: read, decoded and
// scaled to cover.
void firstCardPaint(benchmark::State& state, const QString& picture)
{
    const QSize size = defaultCarouselSize();
    QPixmap target(size);
    for (auto _ : state) {
        state.PauseTiming();
        auto carousel = std::make_unique<WelcomeCarousel>();
        carousel->resize(size);
        carousel->setCards({ { picture, QString(), QStringLiteral("随时截图"),
            QStringLiteral("按下快捷键，截取屏幕任意区域") } });
        state.ResumeTiming();
        carousel->render(&target);
        benchmark::DoNotOptimize(target);
        state.PauseTiming();
        carousel.reset();
        state.ResumeTiming();
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}

void BM_CarouselFirstPaintCard1400x1500(benchmark::State& state)
{
    firstCardPaint(state, QStringLiteral(":/guide/guide_capture.jpg"));
}
BENCHMARK(BM_CarouselFirstPaintCard1400x1500)->Unit(benchmark::kMillisecond);

void BM_CarouselFirstPaintCard1200x1000(benchmark::State& state)
{
    firstCardPaint(state, QStringLiteral(KIVREL_BENCH_FIXTURES "/welcome-card-1200x1000.jpg"));
}
BENCHMARK(BM_CarouselFirstPaintCard1200x1000)->Unit(benchmark::kMillisecond);

} // namespace
