// Feeds arbitrary answers of the API server (a status, then the body)
// through the cloud reply parser and every endpoint's check: nothing may
// crash, and every reply must keep the rules callers rely on.

#include "net/cloud/CloudReplyCheck.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!kivrel::net::cloudReplyHolds(bytes))
        std::abort();
    return 0;
}
