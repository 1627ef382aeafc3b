// The result of a battle as fillResult, leaving and the reward check give it,
// the Dav Ozedi score and the upload of long round logs.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "RoundRecords.h"
#include "RoundTestSupport.h"

namespace {

// Copies the repeated field into a vector, so a test can compare the whole area list, order
// included, in one expectation.
std::vector<uint32_t> areasOf(const battle::ReqLeaveMap& r) {
    return std::vector<uint32_t>(r.data().begin(), r.data().end());
}

class GameSceneResultTest : public ::testing::Test {
  protected:
    // Row 106 has a single area and serves only the test of the oversized result; the other
    // battles of this fixture run on stage 101, which has the areas 1001, 1002 and 1003.
    void SetUp() override {
        RoundTest::loadTables({{"battleconfigdata", "datas { tbxid: 20 id: 20 value: '3' }"},
                               {"mapdata", "datas { tbxid: 106 id: 106 areaId: '[1001]' FuBen_type: 1 }"}});
    }
    // The scene is handed the addresses of the fixture's clock, sink and sender. A test holds it
    // in a local variable, so it is destroyed before they are. The sink is attached before the map
    // is initialised, hence a test that counts records has to clear it first.
    std::unique_ptr<GameScene> load() {
        auto scene = std::make_unique<GameScene>(101, &clock);
        scene->setSender(&sender);
        scene->setActionSink(&sink);
        scene->initWithMapData(RoundTest::stage(101));
        return scene;
    }
    RoundTest::StageFiles files;
    BattleTest::FixedClock clock;
    BattleTest::RecordingSink sink;
    RoundTest::RecordingSender sender;
};

// Picks carry over nextMapArea and are summed by object id: 2 of item 1001 in the first area and 3
// in the second give one entry of 5, while 1007 gets an entry of its own behind it, in the order
// of the first pick.
TEST_F(GameSceneResultTest, PicksOfTwoAreasAreListedOncePerItem) {
    auto scene = load();
    GameBlockData first;
    first.objectId = 1001;
    first.count = 2;
    scene->pickupItem(first);
    // The two flags stand in for a fight that was won. They have to be set before gameOver, which
    // works on them, and gameOver has to run before nextMapArea can step on to area 1002.
    scene->setAreaOver(true);
    scene->setWinState(true);
    scene->gameOver(true);  // area 1001 won
    ASSERT_TRUE(scene->nextMapArea());
    GameBlockData second = first;
    second.count = 3;
    scene->pickupItem(second);
    GameBlockData other = first;
    other.objectId = 1007;
    other.count = 1;
    scene->pickupItem(other);
    battle::ReqLeaveMap result;
    scene->fillResult(result);
    ASSERT_EQ(2, result.pick_items_size());
    EXPECT_EQ(1001u, result.pick_items(0).objid());
    EXPECT_EQ(5u, result.pick_items(0).objnum());
    EXPECT_EQ(1007u, result.pick_items(1).objid());
    EXPECT_EQ(1u, result.pick_items(1).objnum());
}

// Both endings are checked in area 1002 of 1001, 1002 and 1003. The result names the current area
// apart and lists the others, so 1003 is in the list although it was not entered.
TEST_F(GameSceneResultTest, LostOrLeftInTheSecondArea) {
    auto scene = load();
    scene->setAreaOver(true);
    scene->setWinState(true);
    scene->gameOver(true);
    ASSERT_TRUE(scene->nextMapArea());
    ASSERT_EQ(1002u, scene->getAreaId());

    scene->leaveGame();
    ASSERT_EQ(1u, sender.results.size());
    const battle::ReqLeaveMap& left = sender.results[0];
    EXPECT_FALSE(left.win());
    // The result code tells how the battle ended: 3 for leaving, 2 for a side wiped out, further
    // down in this test.
    EXPECT_EQ(3u, left.result());
    EXPECT_EQ(1002u, left.currentarea());
    EXPECT_EQ((std::vector<uint32_t>{1001, 1003}), areasOf(left));
    EXPECT_EQ(7u, left.scene_id());
    EXPECT_EQ(1700000000u, left.battle_log_info().end_time());

    // leaveGame has already sent its result, so the lost one is read through fillResult on a fresh
    // message. The lose type set here replaces the code 3 of leaving with 2.
    scene->setGameLoseType(kGameLoseWiped);
    scene->setWinState(false);
    scene->setAreaOver(true);
    battle::ReqLeaveMap lost;
    scene->fillResult(lost);
    EXPECT_FALSE(lost.win());
    EXPECT_EQ(2u, lost.result());
    EXPECT_EQ(1002u, lost.currentarea());
    EXPECT_EQ((std::vector<uint32_t>{1001, 1003}), areasOf(lost));
}

TEST_F(GameSceneResultTest, WonInTheLastAreaListsEveryArea) {
    auto scene = load();
    // The loop wins areas 1001 and 1002 and steps on after each. The third win stays outside it
    // because no area follows, and it is the only one of the three that sends a result.
    for (int i = 0; i < 2; ++i) {
        scene->setAreaOver(true);
        scene->setWinState(true);
        scene->gameOver(true);
        ASSERT_TRUE(scene->nextMapArea());
    }
    scene->setAreaOver(true);
    scene->setWinState(true);
    scene->gameOver(true);
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_TRUE(sender.results[0].win());
    // With the whole battle won there is no current area to name: the field is 0 and the list
    // holds all three areas, where a battle left or lost in 1002 omits that one.
    EXPECT_EQ(0u, sender.results[0].currentarea());
    EXPECT_EQ((std::vector<uint32_t>{1001, 1002, 1003}), areasOf(sender.results[0]));
}

TEST_F(GameSceneResultTest, ChibiScoreWeighsTheHpLostByFightPoints) {
    auto scene = load();
    // Loading may have filled the map. Emptied, it holds just the three entries below, so the
    // expected score depends on them alone.
    scene->chibiUnitMap().clear();
    // A killed card (no longer in the battle) that started at 1000 per mille
    // and whose 32-bit product would wrap.
    scene->chibiUnitMap()[900] = ChibiUnitData{1000, 0, kSceneUnitNpc, 5000000, 0, 2001};
    // A card that gained HP contributes nothing; nor does the player's.
    scene->chibiUnitMap()[3] = ChibiUnitData{100, 0, kSceneUnitNpc, 8000, 0, 2001};
    // The hero falls to 2500 of 5000 HP, 500 per mille lost. Were the player's side counted, 8000
    // * 500 / 1000 = 4000 points would show up in the score.
    scene->chibiUnitMap()[1] = ChibiUnitData{1000, 0, kSceneUnitPlayer, 8000, 0, 1};
    scene->findEntryBaseById(1)->setCurrentHp(2500);
    // Card 900 is gone, so its share left is 0: 5000000 points * 1000 per mille lost = 5000000000,
    // above the 32-bit limit of 4294967295, then / 1000 = 5000000. The call also writes the share
    // left into each entry, which the next lines read.
    EXPECT_EQ(5000000u, scene->getChibiScore());
    EXPECT_EQ(0u, scene->chibiUnitMap()[900].lefthp_pct);
    EXPECT_EQ(1000u, scene->chibiUnitMap()[3].lefthp_pct);
    EXPECT_EQ(500u, scene->chibiUnitMap()[1].lefthp_pct);
    // Half the HP of a 1000-point card lost: 500.
    scene->chibiUnitMap()[3].lefthp = 1000;
    scene->findEntryBaseById(3)->setCurrentHp(1500);
    scene->chibiUnitMap()[3].fightpoint = 1000;
    // The score is worked out anew on each call: 5000000 for card 900 plus 1000 * (1000 - 500) /
    // 1000 = 500. A total carried over from the first call would give 10000500.
    EXPECT_EQ(5000500u, scene->getChibiScore());
}

TEST_F(GameSceneResultTest, LongRoundLogsAreCutToTheirTextLinesThatFit) {
    auto scene = load();
    const std::string line(1000, 'x');
    for (int i = 0; i < 80; ++i) {
        scene->logGame(line);
    }
    scene->getLogData().add_move_infos()->set_id(42);
    scene->sendLogs();
    ASSERT_EQ(1u, sender.logs.size());
    const battle::BattleRoundLog& sent = sender.logs[0];
    EXPECT_LE(sent.ByteSizeLong(), GameScene::kMaxMessage);
    const int total = scene->getLogData().infos_size();
    // The last text line sent is the notice of the cut and not a line of the battle, so it is
    // taken off. If 60 of 80 lines were kept, 61 would be sent and the last would read "cut 20
    // lines".
    const int kept = sent.infos_size() - 1;
    EXPECT_GT(kept, 50);
    EXPECT_EQ("cut " + std::to_string(total - kept) + " lines", sent.infos(sent.infos_size() - 1));
    // Only text lines are given up to meet the size limit; the structured move entry goes out
    // whole.
    EXPECT_EQ(1, sent.move_infos_size());
    // The battle keeps them all.
    EXPECT_EQ(total, scene->getLogData().infos_size());
}

TEST_F(GameSceneResultTest, AResultTooLargeToSendEndsTheBattleAsRefused) {
    // Ten enemies that neither walk nor strike, two rows off the heroes: the
    // sides never meet and every round adds a snapshot of twelve units.
    msg::RefreshMapData map = RoundTest::stage(106);
    msg::t_AreaData* area = map.mutable_area(0);
    area->clear_npcdata();
    for (int i = 0; i < 10; ++i) {
        msg::t_NpcData* npc = area->add_npcdata();
        npc->set_npcid(static_cast<uint32_t>(10 + i));
        npc->mutable_npcinfo()->set_baseid(2002);
        npc->mutable_npcinfo()->set_maxhp(3000);
        // Five enemies to a row: i = 0 to 4 stand on (0,3) to (4,3), i = 5 to 9 on (0,4) to (4,4).
        // With the two heroes that makes the twelve units asserted below.
        npc->mutable_npcinfo()->set_posx(static_cast<uint32_t>(i % 5));
        npc->mutable_npcinfo()->set_posy(static_cast<uint32_t>(3 + i / 5));
    }
    GameScene scene(106, &clock);
    scene.setSender(&sender);
    scene.setActionSink(&sink);
    scene.initWithMapData(map);
    ASSERT_EQ(12u, scene.getEntryMap().size());
    std::vector<size_t> bytes;  // the result's size after each round
    // The size is taken before each round is played, so the first entry belongs to an untouched
    // battle and the last is the one entry above the limit. The bound of 500 keeps the loop finite
    // should the result stop growing.
    for (uint32_t round = 1; round <= 500; ++round) {
        battle::ReqLeaveMap probe;
        scene.fillResult(probe);
        bytes.push_back(probe.ByteSizeLong());
        if (bytes.back() > GameScene::kMaxMessage) {
            break;
        }
        scene.playerRoundStart();
        ASSERT_FALSE(scene.getAreaOver());
    }
    ASSERT_GT(bytes.back(), GameScene::kMaxMessage);
    std::ostringstream table;
    for (size_t i = 0; i < bytes.size(); i += 50) {
        table << "round " << i + 1 << ": " << bytes[i] << " bytes\n";
    }
    table << "round " << bytes.size() << ": " << bytes.back() << " bytes\n";
    std::cout << table.str();
    // Every round adds the same amount: one snapshot and one action entry.
    EXPECT_EQ(bytes[2] - bytes[1], bytes[3] - bytes[2]);

    // The rounds have filled the sink. Cleared, it shows that leaving writes exactly one record,
    // the failed check.
    sink.clear();
    scene.leaveGame();
    EXPECT_TRUE(sender.names.empty());
    // State 2 is the one the timer takes as answered. A result that cannot be sent must end there,
    // or the battle would go on waiting for a reply.
    EXPECT_EQ(2u, scene.getCleanState());
    ASSERT_EQ(1u, sink.records.size());
    EXPECT_EQ(ACTION_TYPE_BATTLE_VERIFY_FAIL, sink.records[0]->getType());
    EXPECT_EQ(1u, sink.records[0]->getSceneType());
    const std::vector<std::string>& lines =
        std::vector<std::string>(scene.getLogData().infos().begin(), scene.getLogData().infos().end());
    bool logged = false;
    for (const std::string& line : lines) {
        logged = logged || line.rfind("result too large ", 0) == 0;
    }
    EXPECT_TRUE(logged);
    // Answered: the timer sends nothing either.
    clock.at += std::chrono::seconds(30);
    scene.timer();
    EXPECT_TRUE(sender.names.empty());
}

TEST(GameSceneRewardTest, APickUpToTheRemainingAllowancePasses) {
    BattleTest::loadTables({{"battleconfigdata", "datas { tbxid: 20 id: 20 value: '3' }"}});
    struct Case {
        uint32_t pick;
        bool pass;
    };
    // The list grants 2 of item 1001 and the table value is 3, so the edge lies at 2 * 3 = 6: 6
    // passes and 7 is refused. A pass also ends the area, which is why each case needs a battle of
    // its own.
    for (const Case c : {Case{5, true}, Case{6, true}, Case{7, false}}) {
        BattleTest::Battle b;
        b.scene.setRewardItems({SceneItem{1001, 2}});
        battle::ReqLeaveMap result;
        msg::t_NpcDropData* pick = result.add_pick_items();
        pick->set_objid(1001);
        pick->set_objnum(c.pick);
        EXPECT_EQ(c.pass, b.scene.verifyRewardBattleData(result)) << c.pick;
        EXPECT_EQ(c.pass, b.scene.getAreaOver());
    }
    BattleTest::Battle empty;
    // A result without picks, on a battle without a reward list, is refused and not waved through
    // as having nothing to check.
    EXPECT_FALSE(empty.scene.verifyRewardBattleData(battle::ReqLeaveMap()));
}

}  // namespace
