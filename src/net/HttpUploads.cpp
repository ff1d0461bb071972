#include "net/HttpUploads.h"

#include <QIODevice>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace kivrel::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kProgressInterval = std::chrono::milliseconds(50);
// Bytes read from the device and handed to TLS at a time.
constexpr long kUploadBufferBytes = 512 * 1024;
constexpr int kIdlePollMs = 1000;

void initialiseCurl()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

bool startsWithNoCase(const QByteArray& line, const char* prefix)
{
    const qsizetype length = qsizetype(qstrlen(prefix));
    return line.size() >= length && qstrnicmp(line.constData(), prefix, length) == 0;
}

} // namespace

struct HttpUploads::Transfer {
    std::uint64_t id = 0;
    Request request;
    Progress progress;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    qint64 startPos = 0;
    qint64 read = 0;
    bool readFailed = false;
    Clock::time_point lastProgress {};
    bool allSentReported = false;
    bool sentAgain = false;
    Result result;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t readBody(char* buffer, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const qint64 wanted = std::min<qint64>(qint64(size * count), self->request.size - self->read);
        if (wanted <= 0)
            return 0;
        const qint64 got = self->request.device->read(buffer, wanted);
        if (got <= 0) {
            // The device ended or failed before the size the request
            // announced: the server would wait for the rest forever.
            self->readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        self->read += got;
        return size_t(got);
    }

    // A request sent again on a new connection starts its body over.
    static int seekBody(void* user, curl_off_t offset, int origin)
    {
        auto* self = static_cast<Transfer*>(user);
        if (origin != SEEK_SET || offset < 0 || offset > self->request.size)
            return CURL_SEEKFUNC_CANTSEEK;
        if (!self->request.device->seek(self->startPos + offset))
            return CURL_SEEKFUNC_FAIL;
        self->read = offset;
        return CURL_SEEKFUNC_OK;
    }

    static size_t header(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const size_t length = size * count;
        const QByteArray line = QByteArray::fromRawData(data, qsizetype(length)).trimmed();
        if (startsWithNoCase(line, "HTTP/")) {
            // A new answer (after an interim "100 Continue") starts afresh.
            self->result.contentType.clear();
        } else if (startsWithNoCase(line, "content-type:")) {
            self->result.contentType = line.mid(13).trimmed();
        } else if (startsWithNoCase(line, "content-length:")) {
            bool ok = false;
            const qint64 announced = line.mid(15).trimmed().toLongLong(&ok);
            if (ok && announced > self->request.maxBodyBytes) {
                self->result.tooLarge = true;
                return 0;
            }
        }
        return length;
    }

    static size_t writeBody(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (self->result.body.size() + qint64(length) > self->request.maxBodyBytes) {
            self->result.tooLarge = true;
            self->result.body.clear();
            return 0;
        }
        self->result.body.append(data, qsizetype(length));
        return length;
    }

    static int transferred(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        auto* self = static_cast<Transfer*>(user);
        if (!self->progress || self->allSentReported || uploaded <= 0)
            return 0;
        const Clock::time_point now = Clock::now();
        const bool all = uploaded >= self->request.size;
        if (all || now - self->lastProgress >= kProgressInterval) {
            self->lastProgress = now;
            self->allSentReported = all;
            self->progress(qint64(uploaded), self->request.size);
        }
        return 0;
    }

    bool setUp()
    {
        easy = curl_easy_init();
        if (!easy || !request.device)
            return false;
        startPos = request.device->pos();
        for (const QByteArray& line : request.headers)
            headers = curl_slist_append(headers, line.constData());
        // No "Expect: 100-continue" wait before each body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_URL, request.url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.size));
        curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::readBody);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Transfer::seekBody);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::transferred);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        const long inactivitySeconds = std::max(1L, long((request.inactivityMs + 999) / 1000));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(request.inactivityMs));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, inactivitySeconds);
        if (request.noProxy)
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        if (!request.caPem.isEmpty()) {
            curl_blob blob { request.caPem.data(), size_t(request.caPem.size()), CURL_BLOB_COPY };
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        return true;
    }

    // A PUT is idempotent: one whose connection broke before any answer
    // came (a reset, a server gone) goes again once, from the body's start,
    // as Qt's client did. libcurl does so by itself only on a connection it
    // kept from an earlier request.
    bool startOver(CURLcode code)
    {
        const bool broken = code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING;
        if (sentAgain || !broken || responseStatus() != 0 || readFailed || result.tooLarge
            || !request.device->seek(startPos))
            return false;
        sentAgain = true;
        read = 0;
        allSentReported = false;
        result = Result {};
        return true;
    }

    // The HTTP status of the answer, 0 before one came.
    int responseStatus() const
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return int(status);
    }

    void collect(CURLcode code)
    {
        result.status = responseStatus();
        if (readFailed || (code != CURLE_OK && !result.tooLarge))
            result.transportFailed = true;
    }
};

HttpUploads::HttpUploads()
{
    initialiseCurl();
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { run(); });
}

HttpUploads::~HttpUploads()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    wake();
    m_thread.join();
    m_ended.clear();
    m_queued.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

std::uint64_t HttpUploads::start(Request request, Progress progress, Done done)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->progress = std::move(progress);
    transfer->done = std::move(done);
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        transfer->id = id;
        m_queued.push_back(std::move(transfer));
    }
    wake();
    return id;
}

void HttpUploads::cancel(std::uint64_t id)
{
    {
        std::lock_guard lock(m_mutex);
        m_cancels.push_back(id);
    }
    wake();
}

void HttpUploads::wake()
{
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void HttpUploads::run()
{
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> running;
    auto end = [&](std::vector<std::unique_ptr<Transfer>>::iterator at) {
        std::unique_ptr<Transfer> transfer = std::move(*at);
        running.erase(at);
        curl_multi_remove_handle(multi, transfer->easy);
        if (transfer->done)
            transfer->done(std::move(transfer->result));
    };
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::vector<std::uint64_t> cancels;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            added.swap(m_queued);
            cancels.swap(m_cancels);
        }
        for (std::unique_ptr<Transfer>& transfer : added) {
            if (transfer->setUp() && curl_multi_add_handle(multi, transfer->easy) == CURLM_OK) {
                running.push_back(std::move(transfer));
            } else {
                transfer->result.transportFailed = true;
                if (transfer->done)
                    transfer->done(std::move(transfer->result));
            }
        }
        for (const std::uint64_t id : cancels) {
            const auto at = std::find_if(running.begin(), running.end(),
                [id](const std::unique_ptr<Transfer>& transfer) { return transfer->id == id; });
            if (at == running.end())
                continue;
            (*at)->result.cancelled = true;
            end(at);
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto at = std::find_if(running.begin(), running.end(),
                [easy = message->easy_handle](
                    const std::unique_ptr<Transfer>& transfer) { return transfer->easy == easy; });
            if (at == running.end())
                continue;
            const CURLcode code = message->data.result;
            Transfer& transfer = **at;
            if (transfer.startOver(code)) {
                curl_multi_remove_handle(multi, transfer.easy);
                if (curl_multi_add_handle(multi, transfer.easy) == CURLM_OK)
                    continue;
            }
            transfer.collect(code);
            end(at);
        }
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    for (const std::unique_ptr<Transfer>& transfer : running)
        curl_multi_remove_handle(multi, transfer->easy);
    // Their callbacks, never called, go on the destroying thread.
    m_ended = std::move(running);
}

} // namespace kivrel::net
