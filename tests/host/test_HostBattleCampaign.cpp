// The campaign around a dungeon battle over 127.0.0.1: the stages' progress
// the gateway's battle mode sends at log-in, the reward and then the stage's
// new progress after a verified win, the map before its map screen, the
// sweep's reward and progress, and a chapter chest's item and state in
// either order, each answer byte for byte as the client received it.
#include <algorithm>
#include <cstring>
#include <fstream>

#include "CmdHandler.h"
#include "EnterBattleTips.h"
#include "FeatureCmds.h"
#include "GamePassInfo.h"
#include "HostBattleFixture.h"
#include "HostBattleNotes.h"
#include "support/TempDir.h"

namespace {

using hostbattle::noted;

using Phase = host::HostBattle::Phase;
using loopservers::BattleSettings;
using loopservers::Bytes;
using loopservers::StageProgress;

}  // namespace

class HostBattleCampaignTest : public HostBattleTest {
  protected:
    // The gateway's battle mode on stage 101 with this progress file.
    void useProgress(BattleSettings settings, const std::string& text) {
        const std::string path = _dir.path() + "progress.txt";
        std::ofstream(path) << text;
        settings.progressFile = path;
        useBattle(settings, stage("stage101.txt"));
        std::string error;
        ASSERT_TRUE(_mode->loadProgress(error)) << error;
    }

    // The replies to the first command the client sent that `match` picks, once it came.
    std::vector<Bytes> repliesTo(const std::function<bool(const Bytes&)>& match) {
        std::vector<Bytes> replies;
        bool found = false;
        pumpBattle([&] {
            for (const loopservers::Exchange& e : _gateway->exchanges()) {
                if (match(e.request)) {
                    replies = e.replies;
                    found = true;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(found);
        return replies;
    }

    void claimChest(loopservers::ChestOrder order);

    TempDir _dir;
};

// 2039 at log-in, from the progress file: the client's stages as listed.
TEST_F(HostBattleCampaignTest, TheProgressFileIsTheLogInsStageList) {
    useProgress(BattleSettings(),
                "# 101 and 102 cleared\ncount=2\nstage=101 rounds=4 stars=3\n"
                "stage=102 rounds=6 stars=2\n");
    const Bytes list = _mode->logInCommand();
    EXPECT_EQ(list, loopservers::passMapList({{101, 4, 3}, {102, 6, 2}}, 2));
    loopservers::Config config = _config;
    config.push = {list};
    configure(config);
    logInRunning();
    ASSERT_TRUE(pumpBattle([] { return GamePassInfo::instance()->getPassInfoWithId(102).star == 2; }));
    EXPECT_EQ(GamePassInfo::instance()->getPassInfoWithId(101).star, 3u);
    EXPECT_EQ(GamePassInfo::instance()->getPassInfoWithId(101).roundNum, 4u);

    // Without a file nothing is cleared: an empty list.
    useBattle(BattleSettings(), stage("stage101.txt"));
    EXPECT_EQ(_mode->logInCommand(), loopservers::passMapList({}, 0));
}

// A verified win: 2042, then 2040 with the stage's rounds and stars, which the
// client's dungeon store takes.
TEST_F(HostBattleCampaignTest, AVerifiedWinIsAnsweredWithTheRewardThenTheStagesProgress) {
    BattleSettings settings;
    settings.attempts = 5;
    settings.purchases = 2;
    settings.level = 12;
    settings.stamina = 48;
    useBattle(settings, stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Answered));
    const battle::ReqLeaveMap& result = _battle->scene()->getStoredResult();
    ASSERT_TRUE(result.win());
    const std::vector<Bytes> replies =
        repliesTo([](const Bytes& r) { return loopservers::protoTypeOf(r) == "battle.ReqLeaveMap"; });
    ASSERT_EQ(replies.size(), 2u);
    loopservers::RewardFields reward;
    reward.passId = 101;
    reward.stars = 3;
    // The main record's level and stamina, unchanged by the battle.
    reward.oldLevel = reward.newLevel = 12;
    reward.oldTili = reward.newTili = 48;
    for (const auto& item : result.pick_items()) {
        reward.items.emplace_back(item.objid(), item.objnum());
    }
    EXPECT_EQ(replies[0], loopservers::passMapReward(reward, static_cast<uint16_t>(reward.items.size())));
    EXPECT_EQ(replies[1], loopservers::passMapOne({101, result.round(), 3}, 5, 2));
    EXPECT_TRUE(
        noted(*_mode, "answer: 2040 stage 101, " + std::to_string(result.round()) + " rounds, 3 stars"));
    // The reward marks the stars already; the attempts come with 2040 alone.
    ASSERT_TRUE(pumpBattle([] { return GamePassInfo::instance()->getPassInfoWithId(101).leftCount == 5; }));
    const STPassInfo stage = GamePassInfo::instance()->getPassInfoWithId(101);
    EXPECT_EQ(stage.roundNum, result.round());
    EXPECT_EQ(stage.star, 3u);
    EXPECT_EQ(stage.leftBuy, 2);
}

// map_first: the map message before its map screen 2037, then the entry's
// connect result; the battle still plays.
TEST_F(HostBattleCampaignTest, TheMapBeforeItsScreenStillStartsTheBattle) {
    BattleSettings settings;
    settings.mapFirst = true;
    useBattle(settings, stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Answered));
    const std::vector<Bytes> replies =
        repliesTo([](const Bytes& r) { return loopservers::commandId(r) == 2036; });
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(loopservers::protoTypeOf(replies[0]), "msg.RefreshMapData");
    EXPECT_EQ(replies[1], loopservers::mapScreenCommand(101));
    EXPECT_EQ(replies[2], loopservers::mapEnteredCommand());
    ASSERT_NE(_battle->reward(), nullptr);
}

// The sweep 2045 of a 3-star stage: 2047, then 2040; a stage below 3 stars gets nothing.
TEST_F(HostBattleCampaignTest, ASweepOfAThreeStarStageIsRewardedThenProgressed) {
    useProgress(BattleSettings(), "stage=101 rounds=4 stars=3\nstage=102 rounds=6 stars=2\n");
    logInRunning();
    for (const uint32_t stageId : {102u, 101u}) {
        Cmd::stRaidMap request;
        std::memset(&request, 0, sizeof request);
        request.byCmd = Cmd::stRaidMap::CMD;
        request.byParam = Cmd::stRaidMap::PARA;
        request.passId = stageId;
        request.num = 3;
        std::lock_guard<std::mutex> lock(_world);
        CmdHandler::instance()->sendcmd(&request, sizeof request);
    }
    const auto sweepOf = [](uint32_t stageId) {
        return [stageId](const Bytes& r) {
            return loopservers::commandId(r) == 2045 && r.size() >= 18 && le32(r, 10) == stageId;
        };
    };
    const std::vector<Bytes> swept = repliesTo(sweepOf(101));
    loopservers::RewardFields reward;
    reward.passId = 101;
    reward.stars = 3;
    ASSERT_EQ(swept.size(), 2u);
    EXPECT_EQ(swept[0], loopservers::raidMapReward(reward, 0));
    EXPECT_EQ(swept[1], loopservers::passMapOne({101, 4, 3}, 0, 0));
    EXPECT_TRUE(repliesTo(sweepOf(102)).empty());
    EXPECT_TRUE(noted(*_mode, "sweep of stage 102 refused: not at 3 stars"));
    EXPECT_TRUE(noted(*_mode, "sweep of stage 101 x3, answer: 2047, 2040"));
    // The request as the stage entry writes it, within its 18 bytes.
    const std::vector<Bytes> kept = _mode->commands();
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                            [](const Bytes& b) { return loopservers::commandId(b) == 2045; }),
              2);
}

// A chapter chest: the drop list's item 2048 and the chapter's chest state, in
// the order set; the client stores the chest claimed; a second claim and an unknown threshold get nothing.
void HostBattleCampaignTest::claimChest(loopservers::ChestOrder order) {
    BattleSettings settings;
    settings.chestOrder = order;
    useProgress(settings, "stage=101 rounds=4 stars=3\n");
    logInRunning();
    // The threshold twice, then one the chapter's row does not have.
    for (const uint32_t star : {3u, 3u, 5u}) {
        msg::GetMapPhaseReward chest;
        chest.set_mapid(101);
        chest.set_star(star);
        chest.set_type(0);
        std::lock_guard<std::mutex> lock(_world);
        CmdHandler::instance()->send_protomsg(chest);
    }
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
    std::vector<Bytes> replies;
    ASSERT_TRUE(pumpBattle([&] {
        size_t claims = 0;
        for (const loopservers::Exchange& e : _gateway->exchanges()) {
            if (loopservers::protoTypeOf(e.request) == "msg.GetMapPhaseReward" && claims++ == 0) {
                replies = e.replies;
            }
        }
        return claims == 3;
    }));
    const std::vector<Bytes> expected = order == loopservers::ChestOrder::NoticeFirst
                                            ? std::vector<Bytes>{notice, stateBody}
                                            : std::vector<Bytes>{stateBody, notice};
    EXPECT_EQ(replies, expected);
    EXPECT_TRUE(noted(*_mode, "chest 101/3 refused: already claimed"));
    EXPECT_TRUE(noted(*_mode, "chest 101/5 refused: no such threshold"));
    ASSERT_TRUE(pumpBattle([] { return GamePassInfo::instance()->getRewardMapWithId(101).taken1; }));
    EXPECT_FALSE(GamePassInfo::instance()->getRewardMapWithId(101).taken2);
}

TEST_F(HostBattleCampaignTest, AChestIsAnsweredNoticeFirstAndOnlyOnce) {
    claimChest(loopservers::ChestOrder::NoticeFirst);
}

TEST_F(HostBattleCampaignTest, AChestIsAnsweredStateFirstAndOnlyOnce) {
    claimChest(loopservers::ChestOrder::StateFirst);
}
