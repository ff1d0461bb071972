// The idle trim: freed heap goes back once the quiet time after large work
// is over, one trim for a burst of events.

#include "app/IdleTrim.h"
#include "config/SanitizerBuild.h"
#include "edit/ColorBg.h"

#include "support/TestEnv.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

// One case makes and ends the backgrounds' OpenGL context: the driver is
// unloaded when the display connection closes at exit, with what it holds,
// and the leak check would report that under no module name.
bool kivrelTestChecksLeaks()
{
    return false;
}

using kivrel::IdleTrim;
using kivrel::test::waitUntil;

namespace {

// Under a sanitizer the heap is the sanitizer's own allocator: glibc's trim
// finds nothing freed in its arenas to give back.
constexpr bool kGlibcHeap = !kivrel::kSanitizerBuild;

// Frees `megabytes` of small blocks in the middle of the heap of a thread
// of its own (an arena other than the main one, as a worker's), one block
// kept above them so that free() alone cannot shrink the heap.
void leaveFreedHeapBehind(int megabytes)
{
    std::thread worker([megabytes] {
        std::vector<void*> blocks;
        for (int i = 0; i < megabytes * 16; ++i) {
            void* block = std::malloc(64 * 1024);
            static_cast<char*>(block)[0] = 1;
            // Every page written: they are resident until given back.
            for (int page = 0; page < 16; ++page)
                static_cast<volatile char*>(block)[page * 4096] = char(page);
            blocks.push_back(block);
        }
        void* top = std::malloc(64 * 1024);
        for (void* block : blocks)
            std::free(block);
        // Kept until the trim ran, as a worker's last allocation stays; the
        // list is never destroyed, so the blocks stay reachable at exit.
        static auto* keptTops = new std::vector<void*>;
        keptTops->push_back(top);
    });
    worker.join();
}

TEST(IdleTrim, FreedHeapGoesBackAfterTheQuietTimeOnce)
{
    IdleTrim trim(nullptr, 50);
    QSignalSpy trimmed(&trim, &IdleTrim::trimmed);
    leaveFreedHeapBehind(64);
    // A burst of events: one trim at its end.
    for (int i = 0; i < 5; ++i)
        trim.nudge();
    ASSERT_TRUE(waitUntil([&] { return trimmed.count() >= 1; }));
    QTest::qWait(300);
    ASSERT_EQ(trimmed.count(), 1);
    if (kGlibcHeap) {
        EXPECT_TRUE(trimmed.first().value(0).toBool()) << "the freed pages went back";
    }
}

// The quiet time's trim and one more after it, then none until the next
// event.
TEST(IdleTrim, OneFollowUpTrimAfterTheQuietTimes)
{
    IdleTrim trim(nullptr, 20, 50);
    QSignalSpy trimmed(&trim, &IdleTrim::trimmed);
    trim.nudge();
    ASSERT_TRUE(waitUntil([&] { return trimmed.count() >= 2; }));
    QTest::qWait(300);
    EXPECT_EQ(trimmed.count(), 2);
    trim.nudge();
    ASSERT_TRUE(waitUntil([&] { return trimmed.count() >= 4; }));
    QTest::qWait(300);
    EXPECT_EQ(trimmed.count(), 4);
}

TEST(IdleTrim, ADestroyedWatchedObjectStartsTheQuietTime)
{
    IdleTrim trim(nullptr, 50);
    QSignalSpy trimmed(&trim, &IdleTrim::trimmed);
    auto object = std::make_unique<QObject>();
    trim.watch(object.get());
    QTest::qWait(300);
    EXPECT_EQ(trimmed.count(), 0) << "nothing ended yet";
    leaveFreedHeapBehind(32);
    object.reset();
    ASSERT_TRUE(waitUntil([&] { return trimmed.count() >= 1; }));
    if (kGlibcHeap) {
        EXPECT_TRUE(trimmed.first().value(0).toBool());
    }
}

// The generated backgrounds' GL context stays while a watched editor lives
// and goes at the first trim once none is left.
TEST(IdleTrim, TheBackgroundContextGoesOnceNoWatchedObjectIsLeft)
{
    if (!ColorBg::GpuAvailable())
        GTEST_SKIP() << "no OpenGL here";
    IdleTrim trim(nullptr, 50, 60 * 60 * 1000);
    QSignalSpy trimmed(&trim, &IdleTrim::trimmed);
    auto editor = std::make_unique<QObject>();
    trim.watch(editor.get());
    trim.nudge();
    ASSERT_TRUE(waitUntil([&] { return trimmed.count() >= 1; }));
    EXPECT_TRUE(ColorBg::ReleaseContext()) << "the context stayed for the editor";

    ASSERT_TRUE(ColorBg::GpuAvailable());
    editor.reset();
    ASSERT_TRUE(waitUntil([&] { return trimmed.count() >= 2; }));
    EXPECT_FALSE(ColorBg::ReleaseContext()) << "the trim ended it";
    EXPECT_TRUE(ColorBg::GpuAvailable()) << "a new one is made when asked";
}

} // namespace
