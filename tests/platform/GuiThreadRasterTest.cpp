// The GUI thread's painting kept on it: with every thread of Qt's shared
// pool held by other work, a large fill, conversion and smooth scale on the
// GUI thread still finish at once, with the pixels Qt's split work gives;
// every other question about the pool gets Qt's own answer.

#include "platform/linux/GuiThreadRaster.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A picture whose making Qt splits into pieces anywhere but on the GUI
// thread: a conversion of 3 million pixels, tall antialiased fills and a
// smooth scale.
QImage paintScene()
{
    QImage picture(2000, 1500, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgba(x % 256, y % 256, (x + y) % 256, 40 + (x * y) % 216);
    }
    const QImage converted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage canvas(1200, 800, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(10, 10, 1150, 760), converted);
    painter.setPen(QPen(QColor(20, 120, 240), 2));
    painter.setBrush(QColor(240, 80, 20, 120));
    painter.drawRoundedRect(QRectF(40.5, 30.5, 900, 700), 12, 12);
    painter.end();
    return canvas;
}

// Keeps every thread of Qt's shared pool busy until released, or until the
// hang guard lets them go by itself.
class HeldPool {
public:
    HeldPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        m_threads = pool->maxThreadCount();
        QSemaphore started;
        for (int i = 0; i < m_threads; ++i) {
            pool->start([this, &started] {
                started.release();
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!m_release.load() && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (!m_release.load())
                    m_timedOut.store(true);
            });
        }
        started.acquire(m_threads);
    }
    ~HeldPool()
    {
        m_release.store(true);
        QThreadPool::globalInstance()->waitForDone();
    }
    // Whether a holder let go by itself: something waited for the pool.
    bool timedOut() const { return m_timedOut.load(); }

private:
    int m_threads = 0;
    std::atomic<bool> m_release { false };
    std::atomic<bool> m_timedOut { false };
};

TEST(GuiThreadRasterTest, TheGuiThreadPaintsInOnePieceWhileQtsPoolIsHeld)
{
    QImage onGuiThread;
    bool waitedForPool = false;
    {
        const HeldPool held;
        onGuiThread = paintScene();
        waitedForPool = held.timedOut();
    }
    EXPECT_FALSE(waitedForPool);
    EXPECT_TRUE(kivrel::platform::raster::guiThreadAsked());
    // On another thread Qt splits the same work over its pool: the same pixels.
    QImage onWorker;
    std::thread worker([&] { onWorker = paintScene(); });
    worker.join();
    ASSERT_FALSE(onGuiThread.isNull());
    EXPECT_EQ(onGuiThread, onWorker);
}

TEST(GuiThreadRasterTest, OtherQuestionsGetQtsOwnAnswer)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // Asked by this program rather than by QtGui, on the GUI thread.
    EXPECT_FALSE(pool->contains(QThread::currentThread()));
    std::atomic<int> inPool { -1 };
    pool->start([&] { inPool.store(pool->contains(QThread::currentThread()) ? 1 : 0); });
    pool->waitForDone();
    EXPECT_EQ(inPool.load(), 1);
    std::atomic<int> outside { -1 };
    std::thread worker([&] { outside.store(pool->contains(QThread::currentThread()) ? 1 : 0); });
    worker.join();
    EXPECT_EQ(outside.load(), 0);
}

} // namespace
