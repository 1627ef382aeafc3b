// The loopback gateway's means for the running game's data commands, seen from
// the client over 127.0.0.1: the push list after the log-in's answer, bodies
// sent while the link runs, scripted replies on a command id or on a 2134 of a
// type, the 2134 builder, and bodies that arrive with exactly their length.
#include <vector>

#include "LoginRoadFixture.h"
#include "massive.pb.h"
#include "newmassive.pb.h"

namespace {

#pragma pack(push, 1)
// A record no handler uses, so the test can see every delivery of its id.
struct stProbe : Cmd::CmdBase<240, 8> {};
#pragma pack(pop)
constexpr uint16_t kProbeId = 240 + 256 * 8;

class LoopGatewayTest : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        lengths().clear();
        zeroTimes().clear();
        CmdHandler* connection = CmdHandler::instance();
        connection->cmd_dispatcher().func_reg<stProbe>([](const stProbe*, uint32_t length) {
            lengths().push_back(length);
            return true;
        });
        connection->msg_dispatcher().func_reg<newmassive::ZeroInfo>(
            [](const newmassive::ZeroInfo& info) { zeroTimes().push_back(info.time()); });
    }
    static std::vector<uint32_t>& lengths() {
        static std::vector<uint32_t> seen;
        return seen;
    }
    static std::vector<uint32_t>& zeroTimes() {
        static std::vector<uint32_t> seen;
        return seen;
    }
    static loopservers::Bytes zeroInfo(uint32_t time) {
        newmassive::ZeroInfo info;
        info.set_time(time);
        return loopservers::protoCommand(info);
    }
};

TEST_F(LoopGatewayTest, BodiesArriveWithExactlyTheirLengthWhateverItIs) {
    const std::vector<size_t> sizes = {10, 13, 47, 115, 300, 4096, 65531};
    loopservers::Config config;
    // Shorter than a header: refused by the client, as they would not be if
    // the cipher's pad had been added to them.
    config.push.push_back(loopservers::commandBody(kProbeId, 2));
    config.push.push_back(loopservers::commandBody(kProbeId, 9));
    for (size_t size : sizes) {
        config.push.push_back(loopservers::commandBody(kProbeId, size));
    }
    configure(config);
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(pumpUntil([&] { return lengths().size() >= sizes.size(); }));
    pumpFor(50);
    ASSERT_EQ(lengths().size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(lengths()[i], sizes[i]) << "push " << i;
    }
}

TEST_F(LoopGatewayTest, ThePushListFollowsTheMainRecordAndSendGoesOutWhileRunning) {
    loopservers::Config config;
    config.push = {zeroInfo(11), zeroInfo(12)};
    configure(config);
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(pumpUntil([] { return zeroTimes().size() == 2; }));
    EXPECT_EQ(zeroTimes(), (std::vector<uint32_t>{11, 12}));
    _gateway->send({zeroInfo(13), loopservers::commandBody(kProbeId, 20)});
    ASSERT_TRUE(pumpUntil([] { return zeroTimes().size() == 3 && lengths().size() == 1; }));
    EXPECT_EQ(zeroTimes().back(), 13u);
    EXPECT_EQ(lengths().back(), 20u);
}

TEST_F(LoopGatewayTest, ScriptsAnswerACommandIdAndA2134OfAType) {
    loopservers::Config config;
    // Every heartbeat answer 2/3 brings one probe; the first diamond-balance
    // request (a 2134 of massive.ChargeReqGoldInfo, sent on a time sync once the
    // player data exists) a ZeroInfo.
    loopservers::Script onBeat;
    onBeat.commandId = 2 + 256 * 3;
    onBeat.replies = {loopservers::commandBody(kProbeId, 12)};
    onBeat.times = 2;
    loopservers::Script onGold;
    onGold.protoType = "massive.ChargeReqGoldInfo";
    onGold.replies = {zeroInfo(77)};
    onGold.times = 1;
    config.scripts = {onBeat, onGold};
    loopservers::Bytes sync = loopservers::commandBody(2143, 14);
    loopservers::putLE32(sync, 10, 1700000100);
    config.push = {sync};
    config.heartbeatMs = 20;
    configure(config);
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(pumpUntil([] { return zeroTimes().size() == 1 && lengths().size() == 2; }));
    EXPECT_EQ(zeroTimes().front(), 77u);
    EXPECT_TRUE(_gateway->waitForProto("massive.ChargeReqGoldInfo", 1000));
    // Scripts answer no more often than they were told.
    pumpFor(150);
    EXPECT_GE(_gateway->heartbeatAnswers(), 3u);
    EXPECT_EQ(lengths().size(), 2u);
    EXPECT_EQ(zeroTimes().size(), 1u);
}

TEST(LoopGatewayBuilders, A2134CarriesTheTypeNameAndTheSerialisedMessage) {
    massive::CommNetConnectRet reply;
    reply.set_result(massive::CommNetConnectRet::REQ_INTO_MAP);
    const loopservers::Bytes body = loopservers::protoCommand(reply);
    const std::string bytes = reply.SerializeAsString();
    ASSERT_EQ(body.size(), 47 + bytes.size());
    EXPECT_EQ(loopservers::commandId(body), 2134);
    EXPECT_EQ(loopservers::protoTypeOf(body), "massive.CommNetConnectRet");
    EXPECT_EQ(le32(body, 43), bytes.size());
    EXPECT_EQ(std::string(body.begin() + 47, body.end()), bytes);
    EXPECT_EQ(loopservers::commandId(loopservers::Bytes{7}), 0) << "a 1-byte body has no id";
    EXPECT_EQ(loopservers::protoTypeOf(loopservers::commandBody(2134, 46)), "") << "shorter than its head";
}

}  // namespace
