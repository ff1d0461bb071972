#pragma once

// One local API server (kivrel-cloud-dev-server's library) for all the
// cases of a test suite: started before the first case, stopped after the
// last; each case starts with no replies set and an empty request log.

#include "devtools/cloud/CloudDevServer.h"

#include <gtest/gtest.h>

namespace kivrel::test {

template <typename Base = testing::Test> class CloudServerSuite : public Base {
protected:
    static void SetUpTestSuite()
    {
        s_server = new devtools::CloudDevServer;
        ASSERT_TRUE(s_server->start()) << qPrintable(s_server->errorString());
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_NE(s_server, nullptr);
        s_server->clearReplies();
        s_server->clearRequests();
    }

    static inline devtools::CloudDevServer* s_server = nullptr;
};

} // namespace kivrel::test
