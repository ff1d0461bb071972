#pragma once

// Marks for ThreadSanitizer where work passes between threads through Qt.
// Qt is built without the sanitizer, so the locks inside QThreadPool and
// the posted-event queue order nothing it can see: all that a job reads of
// what its starter wrote (and a queued call of what its poster wrote) would
// be reported as a race. A job or queued call that carries a HandOverMark as
// its last capture and calls take() first says what Qt's lock guarantees:
// everything the giving thread did before it handed the callable to Qt
// happens before everything the taking thread does after take(). The mark
// is let go when the callable is moved into the storage Qt keeps it in (a
// capture is moved after the captures before it), so it covers the whole
// callable. Empty, and nothing but a byte, in builds without the sanitizer.

#if defined(__SANITIZE_THREAD__)
#define KIVREL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KIVREL_THREAD_SANITIZER 1
#endif
#endif

#if defined(KIVREL_THREAD_SANITIZER)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace kivrel::platform {

// Keyed by its own address: take() reads nothing the giving thread wrote,
// and where the callable is moved more than once the last move, into the
// storage the taking thread runs it from, is the one that counts. A
// callable destroyed unrun (a queued call whose receiver is deleted, a job
// cleared from its pool) takes the mark as it goes: being the last capture
// it is destroyed first.
class HandOverMark {
public:
    HandOverMark() = default;
    HandOverMark(const HandOverMark&) noexcept { let(); }
    HandOverMark(HandOverMark&&) noexcept { let(); }
    HandOverMark& operator=(const HandOverMark&) = delete;
    HandOverMark& operator=(HandOverMark&&) = delete;
    ~HandOverMark() { take(); }

    void take() const
    {
#if defined(KIVREL_THREAD_SANITIZER)
        __tsan_acquire(const_cast<HandOverMark*>(this));
#endif
    }

private:
    void let()
    {
#if defined(KIVREL_THREAD_SANITIZER)
        __tsan_release(this);
#endif
    }
};

} // namespace kivrel::platform
