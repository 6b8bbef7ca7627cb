#pragma once
// A test fixture with a real chronyd on 127.0.0.1, started before each test and stopped after
// it; skipped with a clear message when chronyd is not installed. The port is a free one unless
// a derived fixture asks for another (123 for the program's own queries).
#include "support/ChronydServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace velunor::test {

class ChronydTest : public ::testing::Test {
protected:
    virtual uint16_t chronydPort() const { return ChronydServer::freeUdpPort(); }

    void SetUp() override
    {
        if (!ChronydServer::isInstalled())
            GTEST_SKIP() << ChronydServer::kNotInstalled;
        chronyd_ = std::make_unique<ChronydServer>(chronydPort());
        ASSERT_TRUE(chronyd_->isServing()) << chronyd_->problem();
    }

    std::unique_ptr<ChronydServer> chronyd_;
};

}  // namespace velunor::test
