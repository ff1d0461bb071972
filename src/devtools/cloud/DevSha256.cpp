#include "devtools/cloud/DevSha256.h"

#include <QIODevice>

#include <openssl/evp.h>

namespace kivrel::devtools {

namespace {

constexpr qint64 kReadChunkBytes = 1024 * 1024;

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

bool DevSha256::addData(QIODevice* device)
{
    QByteArray chunk(kReadChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device->read(chunk.data(), chunk.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        addData(QByteArrayView(chunk.constData(), read));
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

} // namespace kivrel::devtools
