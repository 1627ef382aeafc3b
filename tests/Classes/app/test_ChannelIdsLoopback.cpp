// The publisher SDK's channel ids on their way to the gateway over real
// loopback TCP: the SDK stand-in reports two ids, the login cache asks for
// them as it loads, and the gateway log-in carries them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/net/LoginRoadFixture.h"
#include "ObPlatform.h"
#include "platform/FakeJvm.h"
#include "platform/FakePublisherSdk.h"
#include "platform/JniSupport.h"

namespace {

class ChannelIdsLoopback : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        platform::JniSupport::setJavaVM(jvm.vm());
        ObPlatform::GetInstance()->init(jvm.vm());
    }
    void TearDown() override {
        sdk->waitIdle();
        sdk.reset();
        ObPlatform::GetInstance()->shutdown();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        LoginRoadTest::TearDown();
    }

    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakePublisherSdk> sdk = std::make_unique<platform::FakePublisherSdk>(jvm);
};

TEST_F(ChannelIdsLoopback, TheSdksChannelIdsReachTheGatewayLogIn) {
    sdk->setStringResult("ObGetRegisterChannelId", std::string("5101"));
    sdk->setStringResult("ObGetChannelId", std::string("6202"));
    useSignIn(SignIn::Platform);
    userLogoManager* cache = userLogoManager::instance();
    cache->loadUserData();
    EXPECT_EQ("5101", cache->rechannelId());
    EXPECT_EQ("6202", cache->channelId());
    ASSERT_TRUE(logIn());

    bool seen = false;
    for (const loopservers::Received& r : _gateway->received().all()) {
        if (r.body.size() >= 100 && r.body[0] == 4 && r.body[1] == 8) {  // 2052, the log-in
            seen = true;
            EXPECT_EQ(5101u, le32(r.body, 92));
            EXPECT_EQ(6202u, le32(r.body, 96));
        }
    }
    EXPECT_TRUE(seen);
}

}  // namespace
