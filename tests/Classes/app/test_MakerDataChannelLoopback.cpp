// The data channel's membership refresh over real loopback TCP: the Java side
// reports code 101 from its own thread while the game runs, and the gateway
// receives the empty ReqFreshMirraVipState in its 2134 carrier.
#include <gtest/gtest.h>

#include <string>

#include "Classes/net/LoginRoadFixture.h"
#include "Classes/net/SessionTestSupport.h"
#include "engine/director/Director.h"
#include "newmassive.pb.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JniSupport.h"

namespace {

class MakerDataChannelLoopback : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        platform::JniSupport::setJavaVM(jvm.vm());
    }
    void TearDown() override {
        maker.reset();
        platform::JniSupport::setJavaVM(nullptr);
        jvm.detachCurrentThread();
        LoginRoadTest::TearDown();
    }
    // One frame of the main thread: what the natives posted, then the session.
    static void mainFrame() {
        engine::Director::getInstance()->getMainThreadQueue().runPending();
        frame();
    }

    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};

TEST_F(MakerDataChannelLoopback, MembershipRefreshReachesTheGateway) {
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    _gateway->received().clear();

    maker->pushDataJavaToCPlus(101, std::string("vip"));
    maker->waitIdle();
    EXPECT_TRUE(_gateway->gameCommands().empty()) << "nothing is sent from the Java thread";
    const sessiontest::Bytes expected = sessiontest::protoCarrier(newmassive::ReqFreshMirraVipState());
    bool seen = false;
    ASSERT_TRUE(pumpUntil(
        [&] {
            engine::Director::getInstance()->getMainThreadQueue().runPending();
            for (const loopservers::Received& r : _gateway->gameCommands()) {
                if (r.body.size() >= expected.size() &&
                    std::equal(expected.begin() + 10, expected.end(), r.body.begin() + 10) &&
                    r.body[0] == expected[0] && r.body[1] == expected[1]) {
                    seen = true;
                }
            }
            return seen;
        },
        3000));
    EXPECT_TRUE(seen);
}

}  // namespace
