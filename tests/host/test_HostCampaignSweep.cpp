// Chapter 101's sweep and first chest through the running program: the host
// binary on a copy of the sample set drives host/campaign101sweep.steps
// against the loopback login server and gateway in this process (the sample
// world, and the battle mode with host/campaign101sweep.progress: 101 at three
// stars). The stage entry's slider is dragged to 3 and its tag 1 sends 2045
// {101, 3}; 2047 and 2040 show the result screen in sweep mode, whose confirm
// returns to the popup; the chapter screen's first chest sends
// GetMapPhaseReward {101, 3, 0}, and in either reply order the chest notice
// shows and the chest ends claimed. Each request is checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleMode.h"
#include "FeatureCmds.h"
#include "HostCampaignServers.h"
#include "LoopServers.h"
#include "message.pb.h"

namespace fs = std::filesystem;

namespace {

using loopservers::Bytes;

uint32_t le32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The part of the output from "show NAME" (the n-th, from 0) to the next "show".
std::string section(const std::string& out, const std::string& name, int nth = 0) {
    size_t at = std::string::npos;
    for (int i = 0; i <= nth; ++i) {
        at = out.find("show " + name + "\n", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) {
            return std::string();
        }
    }
    return out.substr(at, out.find("\nshow ", at + 1) - at);
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

class HostCampaignSweepTest : public ::testing::TestWithParam<loopservers::ChestOrder>,
                              protected HostCampaignServers {
  protected:
    void SetUp() override {
        loopservers::BattleSettings settings;
        settings.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage101.txt";
        settings.progressFile = std::string(ZOV_SOURCE_DIR) + "/host/campaign101sweep.progress";
        settings.chestOrder = GetParam();
        startServers(settings, true);
    }
    void TearDown() override { stopServers(); }

    std::string runHost(int* status) {
        const std::string command =
            std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() + " --private=" + dir.path() +
            "private --update=http://127.0.0.1:" + std::to_string(update.port()) + " --script " +
            ZOV_SOURCE_DIR + "/host/campaign101sweep.steps --seconds 120 --wait-timeout 30 --quiet 2>&1";
        return runCommand(command, status);
    }
};

TEST_P(HostCampaignSweepTest, TheSweepAndTheFirstChestOverTheWire) {
    int status = -1;
    const std::string out = runHost(&status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;

    // The popup on 101 at three stars: the slider, then at 3 after the drag (three battles' stamina).
    const std::string before = section(out, "EnterBattleTips", 0);
    const std::string dragged = section(out, "EnterBattleTips", 1);
    ASSERT_FALSE(dragged.empty()) << out;
    EXPECT_NE(std::string::npos, before.find("\"1次\"")) << before;
    EXPECT_NE(std::string::npos, dragged.find("\"3次\"")) << dragged;
    EXPECT_NE(std::string::npos, dragged.find("\"18\"")) << dragged;

    // One 2045: 18 bytes (and the batch's pad of zeros when it came last), the
    // id, the link's order and stamp, then stage 101 and count 3.
    const auto sweeps = exchangesOf([](const Bytes& r) { return loopservers::commandId(r) == 2045; });
    ASSERT_EQ(1u, sweeps.size()) << out;
    const Bytes& sweep = sweeps[0].request;
    ASSERT_GE(sweep.size(), 18u);
    ASSERT_LE(sweep.size(), 25u);
    EXPECT_TRUE(std::all_of(sweep.begin() + 18, sweep.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ((Bytes{0xFD, 0x07}), Bytes(sweep.begin(), sweep.begin() + 2));
    EXPECT_EQ((Bytes{101, 0, 0, 0, 3, 0, 0, 0}), Bytes(sweep.begin() + 10, sweep.begin() + 18));
    EXPECT_EQ(101u, le32(sweep, 10));
    // Answered 2047 (the sweep's reward, no items) and then 2040 with the stage's progress.
    loopservers::RewardFields reward;
    reward.passId = 101;
    reward.stars = 3;
    reward.oldLevel = reward.newLevel = 12;
    reward.oldTili = reward.newTili = 48;
    ASSERT_EQ(2u, sweeps[0].replies.size());
    EXPECT_EQ(loopservers::raidMapReward(reward, 0), sweeps[0].replies[0]);
    EXPECT_EQ(loopservers::passMapOne({101, 4, 3}, 0, 0), sweeps[0].replies[1]);

    // The result screen in sweep mode, and after its confirm the popup again, redrawn.
    const std::string result = section(out, "BattleEndLayer");
    ASSERT_FALSE(result.empty()) << out;
    EXPECT_NE(std::string::npos, result.find("\"确定\"")) << result;
    EXPECT_NE(std::string::npos, result.find("\"12\"")) << "the level the 2047 carries\n" << result;
    const std::string after = section(out, "EnterBattleTips", 2);
    ASSERT_FALSE(after.empty()) << out;
    EXPECT_NE(std::string::npos, after.find("\"3次\"")) << after;
    EXPECT_NE(std::string::npos, after.find("\"桃林渡口\"")) << after;
    EXPECT_LT(out.find("show BattleEndLayer\n"), out.rfind("show EnterBattleTips\n"));

    // The first chest: one GetMapPhaseReward {101, 3, 0}, as the chapter screen writes it.
    const auto claims = exchangesOf(
        [](const Bytes& r) { return loopservers::protoTypeOf(r) == msg::GetMapPhaseReward().GetTypeName(); });
    ASSERT_EQ(1u, claims.size()) << out;
    msg::GetMapPhaseReward expected;
    expected.set_mapid(101);
    expected.set_star(3);
    expected.set_type(0);
    const std::vector<Bytes> sent = gateway->protoMessages(msg::GetMapPhaseReward().GetTypeName());
    ASSERT_EQ(1u, sent.size());
    const std::string wanted = expected.SerializeAsString();
    EXPECT_EQ(Bytes(wanted.begin(), wanted.end()), sent[0]);
    // The item notice 2048 of the chest's drop list (item 900 x5) and the chapter's state, in the order set.
    msg::MapPhaseRewardInfo state;
    msg::t_MapPhaseReward* chapter = state.add_mapreward();
    chapter->set_mapid(101);
    msg::t_MapStarReward* first = chapter->add_reward();
    first->set_star(3);
    first->set_getflag(true);
    msg::t_MapStarReward* second = chapter->add_reward();
    second->set_star(9);
    second->set_getflag(false);
    const Bytes notice = loopservers::mapPhaseReward(3, 900, 5);
    const Bytes stateBody = loopservers::protoCommand(state);
    const std::vector<Bytes> replies = GetParam() == loopservers::ChestOrder::NoticeFirst
                                           ? std::vector<Bytes>{notice, stateBody}
                                           : std::vector<Bytes>{stateBody, notice};
    EXPECT_EQ(replies, claims[0].replies);

    // The chest notice shows; the chapter screen, redrawn, shows the first chest claimed.
    EXPECT_FALSE(section(out, "ChoosePassTips").empty()) << out;
    EXPECT_NE(std::string::npos, section(out, "ChoosePassTips").find("\"5\"")) << out;
    // The first chest's node, from its button to the second chest's: the claimed mark only after the claim.
    const auto firstChest = [](const std::string& screen) {
        const size_t from = screen.find("ControlButton tag 1 at (0, 0) size 60x60");
        const size_t to = screen.find("ControlButton tag 2 at (0, 0) size 60x60");
        return from == std::string::npos || to == std::string::npos ? std::string()
                                                                    : screen.substr(from, to - from);
    };
    const std::string open = firstChest(section(out, "CopyMainFun", 0));
    const std::string claimed = firstChest(section(out, "CopyMainFun", 1));
    ASSERT_FALSE(open.empty()) << out;
    ASSERT_FALSE(claimed.empty()) << out;
    EXPECT_NE(std::string::npos, section(out, "CopyMainFun", 0).find("\"3/9\"")) << out;
    EXPECT_EQ(0u, count(open, "Sprite tag -1")) << open;
    EXPECT_EQ(1u, count(claimed, "Sprite tag -1")) << "the claimed mark\n" << claimed;
}

INSTANTIATE_TEST_SUITE_P(BothReplyOrders, HostCampaignSweepTest,
                         ::testing::Values(loopservers::ChestOrder::NoticeFirst,
                                           loopservers::ChestOrder::StateFirst),
                         [](const ::testing::TestParamInfo<loopservers::ChestOrder>& info) {
                             return info.param == loopservers::ChestOrder::NoticeFirst
                                        ? std::string("NoticeFirst")
                                        : std::string("StateFirst");
                         });
