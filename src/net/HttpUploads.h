#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace kivrel::net {

// PUT uploads of request bodies streamed from devices, sent by libcurl on a
// thread of their own: the body is read, encrypted and written there in
// large blocks, with connections kept between uploads to the same server,
// so neither the caller's thread nor a per-block hand-over between threads
// bounds the rate.
class HttpUploads {
public:
    struct Request {
        QByteArray url; // encoded
        QList<QByteArray> headers; // "Name: value", checked by the caller
        // Read from the upload thread only while the upload runs; the caller
        // leaves it alone until the upload has ended.
        QIODevice* device = nullptr;
        qint64 size = 0;
        // PEM certificates trusted for this request instead of libcurl's
        // default authorities; empty: the default ones.
        QByteArray caPem;
        bool noProxy = false;
        // Longest time without a byte either way before the upload fails.
        int inactivityMs = 60000;
        // Largest answer body kept; a larger one ends the transfer.
        qint64 maxBodyBytes = 16 * 1024 * 1024;
    };

    struct Result {
        int status = 0; // the HTTP status, 0 when none arrived
        bool transportFailed = false; // connection, TLS, time-out or a short body
        bool cancelled = false;
        bool tooLarge = false;
        QByteArray contentType;
        QByteArray body;
    };

    // Both run on the upload thread; `progress` at most every 50 ms and once
    // with everything sent.
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    using Done = std::function<void(Result)>;

    HttpUploads();
    // Ends every upload still running without calling anyone back, and
    // returns once no device is read any more.
    ~HttpUploads();
    HttpUploads(const HttpUploads&) = delete;
    HttpUploads& operator=(const HttpUploads&) = delete;

    // Starts an upload; `done` runs exactly once unless this object goes
    // first. The id is for cancel().
    std::uint64_t start(Request request, Progress progress, Done done);
    // Ends the upload if it still runs: `done` then runs with `cancelled`.
    void cancel(std::uint64_t id);

private:
    struct Transfer;

    void run();
    void wake();

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_queued;
    std::vector<std::unique_ptr<Transfer>> m_ended; // left running at the end
    std::vector<std::uint64_t> m_cancels;
    bool m_stopping = false;
    std::uint64_t m_nextId = 1;
    void* m_multi = nullptr; // CURLM: driven by the upload thread, woken from others
    std::thread m_thread;
};

} // namespace kivrel::net
