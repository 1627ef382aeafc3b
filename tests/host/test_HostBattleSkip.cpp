// An arena battle skipped on the battle's views through the running program:
// the host binary on a copy of the sample set drives host/arena301skip.steps
// against the loopback login server and gateway in this process (the sample
// world, the battle mode with the arena's map of 魏文长). The battle's skip
// button sends battle.SkipBattle with the battle's record; the gateway fights
// the battle out and answers battle.SkillBattleRet (every unit's HP left),
// then the arena result 2200; the action queue, locked by the skip, takes the
// result again and the win panel shows. No result of the client's own goes
// out for the skipped battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleMode.h"
#include "HostCampaignServers.h"
#include "LoopServers.h"
#include "battle.pb.h"

namespace {

using loopservers::Bytes;

template <class Message>
Message carried(const Bytes& body) {
    Message message;
    const std::string bytes = loopservers::protoMessageOf(body);
    EXPECT_TRUE(message.ParseFromString(bytes));
    return message;
}

class HostBattleSkipTest : public ::testing::Test, protected HostCampaignServers {
  protected:
    void SetUp() override {
        loopservers::BattleSettings settings;
        settings.arenaMapFiles = {std::string(ZOV_SOURCE_DIR) + "/assets/sample/battle/arena301.txt"};
        settings.arenaFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/arena.txt";
        settings.progressFile = std::string(ZOV_SOURCE_DIR) + "/host/campaign101.progress";
        startServers(settings, true);
    }
    void TearDown() override { stopServers(); }
};

TEST_F(HostBattleSkipTest, ASkippedArenaBattleEndsOnTheServersVerdict) {
    int status = -1;
    const std::string out = runCommand(
        std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() + " --private=" + dir.path() +
            "private --update=http://127.0.0.1:" + std::to_string(update.port()) + " --script " +
            ZOV_SOURCE_DIR + "/host/arena301skip.steps --seconds 120 --wait-timeout 30 2>&1",
        &status);
    ASSERT_EQ(0, status) << out;

    // One skip, carrying the battle's record, answered by the verdict and the result.
    const std::vector<loopservers::Exchange> skips = exchangesOf(
        [](const Bytes& request) { return loopservers::protoTypeOf(request) == "battle.SkipBattle"; });
    ASSERT_EQ(1u, skips.size()) << out;
    EXPECT_TRUE(carried<battle::SkipBattle>(skips[0].request).has_battleinfo());
    ASSERT_EQ(2u, skips[0].replies.size());
    EXPECT_EQ("battle.SkillBattleRet", loopservers::protoTypeOf(skips[0].replies[0]));
    EXPECT_EQ(2200u, loopservers::commandId(skips[0].replies[1]));
    const auto verdict = carried<battle::SkillBattleRet>(skips[0].replies[0]);
    EXPECT_TRUE(verdict.info().win());
    // Each unit's HP left: the player's line-up standing, the opponent's fallen.
    ASSERT_EQ(4, verdict.info().chibi_res().infos_size()) << verdict.info().chibi_res().DebugString();
    for (const battle::ChibiBattleCardInfo& unit : verdict.info().chibi_res().infos()) {
        EXPECT_EQ(unit.id() <= 2, unit.lefthp_pct() > 0) << unit.DebugString();
    }
    const std::vector<std::string> notes = mode->notes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "answer: battle.SkillBattleRet, 2200"), notes.end());

    // The win panel the arena result opens, with nothing of the client's own after the skip.
    const size_t panel = out.find("show PvpWin\n");
    ASSERT_NE(std::string::npos, panel) << out;
    EXPECT_NE(std::string::npos, out.find("\"挑战胜利\"", panel)) << out.substr(panel);
    EXPECT_TRUE(exchangesOf([](const Bytes& request) {
                    return loopservers::protoTypeOf(request) == "battle.ReqLeaveMap";
                }).empty());
}

}  // namespace
