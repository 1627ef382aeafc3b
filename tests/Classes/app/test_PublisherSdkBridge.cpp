#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "MovraThirdPlatform.h"

using platform::RecordedArg;

namespace {

class PublisherSdkBridgeTest : public BridgeFixture {};

TEST_F(PublisherSdkBridgeTest, LogOutReachesTheSdk) {
    sdk->setBoolResult("ObLogout", true);
    MovraThirdPlatform::VnLogOut();
    const auto calls = sdk->calls().named("ObLogout");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("()Z", calls[0].signature);
    EXPECT_TRUE(ObPlatform::GetInstance()->ObLogout());
}

}  // namespace
