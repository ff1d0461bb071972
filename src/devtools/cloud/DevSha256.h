#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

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

} // namespace kivrel::devtools
