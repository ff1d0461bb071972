#include "devtools/cloud/DevSha256.h"

#include <QFile>
#include <QIODevice>

#include <openssl/evp.h>

#include <sys/resource.h>
#include <unistd.h>

namespace kivrel::devtools {

namespace {

// What is read between looks at whether to stop: a few milliseconds of
// hashing.
constexpr qint64 kReadChunkBytes = 256 * 1024;

} // namespace

void DevSha256::Free::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

DevSha256::DevSha256()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        qFatal("libcrypto cannot take SHA-256");
}

DevSha256::~DevSha256() = default;

void DevSha256::addData(QByteArrayView data)
{
    if (!data.isEmpty())
        EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size()));
}

bool DevSha256::addData(QIODevice* device, const std::function<bool()>& stop)
{
    QByteArray chunk(kReadChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device->read(chunk.data(), chunk.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        addData(QByteArrayView(chunk.constData(), read));
        if (stop && stop())
            return true;
    }
}

QByteArray DevSha256::result() const
{
    // Finished on a copy, so the running state can take more data.
    const std::unique_ptr<evp_md_ctx_st, Free> copy(EVP_MD_CTX_new());
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (!copy || EVP_MD_CTX_copy_ex(copy.get(), m_context.get()) != 1
        || EVP_DigestFinal_ex(copy.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
        qFatal("libcrypto cannot finish SHA-256");
    digest.truncate(length);
    return digest;
}

DevPartsHash::DevPartsHash()
    : m_thread([this] { run(); })
{ }

DevPartsHash::~DevPartsHash()
{
    {
        std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void DevPartsHash::add(const QString& file)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back({ file, 0 });
    }
    m_wake.notify_all();
}

QByteArray DevPartsHash::result()
{
    {
        std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_all();
    // The thread stops within a chunk; what it left is hashed here.
    if (m_thread.joinable())
        m_thread.join();
    while (!m_failed && !m_pending.empty()) {
        m_failed = !hash(m_pending.front());
        m_pending.pop_front();
    }
    return m_failed ? QByteArray() : m_hash.result().toHex();
}

void DevPartsHash::run()
{
    // The lowest priority (Linux sets it per thread); the server's
    // connections and everything else on the machine come first.
    ::setpriority(PRIO_PROCESS, ::gettid(), 19);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_finishing || !m_pending.empty(); });
        if (m_finishing)
            return;
        Pending next = m_pending.front();
        lock.unlock();
        const bool read = hash(next, [this] {
            std::lock_guard stopLock(m_mutex);
            return m_finishing;
        });
        lock.lock();
        if (!read) {
            m_failed = true;
            return;
        }
        // Either whole, or stopped where result() goes on.
        if (m_finishing) {
            m_pending.front().offset = next.offset;
            return;
        }
        m_pending.pop_front();
    }
}

bool DevPartsHash::hash(Pending& pending, const std::function<bool()>& stop)
{
    QFile file(pending.file);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(pending.offset))
        return false;
    const bool read = m_hash.addData(&file, stop);
    pending.offset = file.pos();
    return read;
}

} // namespace kivrel::devtools
