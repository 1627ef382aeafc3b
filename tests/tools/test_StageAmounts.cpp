// The amounts a won dungeon stage's reward 2042 carries: the stage's coins
// and experience on top of the player's, the level's experience to go and the
// flag stones gathered, at their places in the command; and the gateway's
// battle mode on the sample set's tables answering stage 101's win with them.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BattleMode.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"
#include "ReplayScripts.h"
#include "StageAmounts.h"

namespace {

using loopservers::Bytes;

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

class NoSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

uint64_t le(const Bytes& body, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | body[at + static_cast<size_t>(i)];
    }
    return value;
}

TEST(StageAmounts, TheRewardCarriesTheStagesAmountsOnTopOfThePlayers) {
    const struct Case {
        uint32_t money;
        uint64_t exp;
        uint32_t stones;
        loopservers::StageAmounts stage;
        uint32_t newGold;
        uint32_t newStones;
    } cases[] = {
        {5000, 300, 2, {100, 50, 1200, 3}, 5100, 5},
        {0, 0, 0, {0, 0, 0, 0}, 0, 0},
        {UINT32_MAX - 10, 0, UINT32_MAX, {100, 7, 1300, 1}, UINT32_MAX, UINT32_MAX},  // saturated
    };
    for (const Case& c : cases) {
        loopservers::RewardFields reward;
        reward.passId = 101;
        loopservers::addStageAmounts(reward, c.money, c.exp, c.stones, c.stage);
        const Bytes body = loopservers::passMapReward(reward, 0);
        ASSERT_EQ(loopservers::kPassMapRewardFixed, body.size());
        EXPECT_EQ(c.exp, le(body, 34, 8)) << "experience before";
        EXPECT_EQ(c.exp + c.stage.exp, le(body, 42, 8)) << "after";
        EXPECT_EQ(c.stage.levelExp, le(body, 58, 8)) << "the level's";
        EXPECT_EQ(c.stage.exp, le(body, 66, 8)) << "gained";
        EXPECT_EQ(c.money, le(body, 74, 4)) << "coins before";
        EXPECT_EQ(c.newGold, le(body, 78, 4)) << "coins after";
        EXPECT_EQ(c.stones, le(body, 90, 4)) << "stones before";
        EXPECT_EQ(c.newStones, le(body, 94, 4)) << "stones after";
    }
}

// Stage 101 won on the sample set's tables: its mapdata row gives 100 coins
// and 50 experience, level 12 needs 1200.
TEST(StageAmounts, TheBattleModeAnswersAWonStageWithItsRowsAmounts) {
    std::string error;
    ASSERT_TRUE(loopservers::loadBattleData(ZOV_SAMPLE_ROOT, error)) << error;
    std::ifstream in(std::string(ZOV_BATTLE_DATA) + "/stage101.txt");
    std::ostringstream text;
    text << in.rdbuf();
    msg::RefreshMapData map;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &map));

    FixedClock clock;
    NoSender sender;
    loopservers::ReplayScripts scripts(ZOV_SAMPLE_ROOT);
    ASSERT_TRUE(scripts.load(error)) << error;
    GameScene scene(map.mapid(), &clock, &scripts);
    scripts.attachBattle(&scene);
    scene.setSender(&sender);
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(map);
    scene.setPlayerAutoMode(1);
    ASSERT_EQ(HeadlessBattleDriver::Outcome::Won, driver.run());
    scripts.attachBattle(nullptr);
    const battle::ReqLeaveMap result = scene.getStoredResult();

    loopservers::BattleSettings settings;
    settings.dataDir = ZOV_SAMPLE_ROOT;
    settings.level = 12;
    settings.stamina = 48;
    settings.money = 5000;
    loopservers::BattleMode mode(settings);
    mode.setMap(map);
    const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
    ASSERT_FALSE(answer.empty());
    ASSERT_EQ(2042, loopservers::commandId(answer[0]));
    EXPECT_EQ(5000u, le(answer[0], 74, 4));
    EXPECT_EQ(5100u, le(answer[0], 78, 4));
    EXPECT_EQ(50u, le(answer[0], 42, 8));
    EXPECT_EQ(50u, le(answer[0], 66, 8));
    EXPECT_EQ(1200u, le(answer[0], 58, 8));
    EXPECT_EQ(result.boardnum(), le(answer[0], 94, 4)) << "the stones the battle gathered";
}

}  // namespace
