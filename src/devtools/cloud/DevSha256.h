#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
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
    // Everything left in `device`, or up to where `stop` (asked after each
    // chunk read) says so; false when reading it fails.
    bool addData(QIODevice* device, const std::function<bool()>& stop = {});
    // The hash of all data so far (32 bytes); more data may follow.
    QByteArray result() const;

private:
    struct Free {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_context;
};

// The hash of a multipart object's content, taken from its parts' files in
// order on a thread of its own while the next parts arrive, so that the
// thread of a connection hashes each byte once (for the part's own hash).
// That thread runs at the lowest priority, taking what processor time the
// machine leaves; the caller of result() hashes whatever it has not.
class DevPartsHash {
public:
    DevPartsHash();
    ~DevPartsHash();
    DevPartsHash(const DevPartsHash&) = delete;
    DevPartsHash& operator=(const DevPartsHash&) = delete;

    // The next part's file, in order. Not after result().
    void add(const QString& file);
    // The hash over every file added, in hex; empty when one could not be
    // read. Once.
    QByteArray result();

private:
    struct Pending {
        QString file;
        qint64 offset = 0;
    };
    void run();
    // Hashes `pending` on from its offset until its end, or until `stop`
    // says so (then its offset is where it stopped). False when reading
    // fails.
    bool hash(Pending& pending, const std::function<bool()>& stop = {});

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Pending> m_pending;
    bool m_finishing = false;
    bool m_failed = false;
    DevSha256 m_hash;
    std::thread m_thread;
};

} // namespace kivrel::devtools
