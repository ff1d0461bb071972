#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QIODevice;
struct evp_md_ctx_st;

namespace kivrel::devtools {

// SHA-256 through libcrypto, which uses the processor's SHA instructions
// where it has them: about ten times the speed of QCryptographicHash in Qt
// 6.4, whose byte-at-a-time input made hashing the bodies the server's
// bottleneck.
class DevSha256 {
public:
    DevSha256();
    ~DevSha256();
    DevSha256(const DevSha256&) = delete;
    DevSha256& operator=(const DevSha256&) = delete;

    void addData(QByteArrayView data);
    // Everything left in `device`; false when reading it fails.
    bool addData(QIODevice* device);
    // The hash of all data so far (32 bytes); more data may follow.
    QByteArray result() const;

private:
    struct Free {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_context;
};

// A SHA-256 fed by one thread and taken on a thread of its own (started at
// the first bytes), so that the feeding thread pays only a copy: a second
// hash over every byte (the whole object's, beside each part's own) then no
// longer halves what one connection's thread takes in. Bytes waiting are
// held to 64 MiB; more wait for the hash to catch up.
class DevBackgroundSha256 {
public:
    DevBackgroundSha256() = default;
    // Drops what is still waiting.
    ~DevBackgroundSha256();
    DevBackgroundSha256(const DevBackgroundSha256&) = delete;
    DevBackgroundSha256& operator=(const DevBackgroundSha256&) = delete;

    void addData(QByteArrayView data);
    // The hash of all data added so far, once it is all hashed.
    QByteArray result();

private:
    static constexpr qint64 kMaxWaitingBytes = 64 * 1024 * 1024;
    void run();

    DevSha256 m_hash;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_waiting;
    qint64 m_waitingBytes = 0;
    bool m_hashing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace kivrel::devtools
