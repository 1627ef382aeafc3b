// The round flow and the battle's lifecycle over real rounds: the phases'
// records, the ends of areas and battles, the revive offer, the limits of
// the special modes, the timer's resends and leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoundRecords.h"
#include "RoundTestSupport.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

bool has(const std::vector<uint32_t>& types, uint32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Position of the first record of the type; -1 when none.
long indexOf(const std::vector<uint32_t>& types, uint32_t type) {
    const auto it = std::find(types.begin(), types.end(), type);
    // The -1 for a missing type can mislead in sums: -1 + 1 is 0, a valid position. A test that
    // compares neighbouring positions should first assert that the earlier type is there.
    return it == types.end() ? -1 : it - types.begin();
}

class GameSceneRoundTest : public ::testing::Test {
  protected:
    // Three stages with the same single area that differ in one switch each: 106 is plain, 107
    // offers a revive when the side is wiped out, and 108 leaves the start of the NPC round to the
    // view.
    void SetUp() override {
        RoundTest::loadTables({
            {"mapdata",
             "datas { tbxid: 106 id: 106 areaId: '[1001]' FuBen_type: 1 }"
             "datas { tbxid: 107 id: 107 areaId: '[1001]' FuBen_type: 1 BattleContinue: 1 }"
             "datas { tbxid: 108 id: 108 areaId: '[1001]' FuBen_type: 1 luaAddUnitOrNot: 1 }"},
        });
    }
    // A battle of the stage, loaded, with this test's sink and sender.
    std::unique_ptr<GameScene> load(uint32_t mapId, const std::string& heroAttack = "2000",
                                    const std::string& enemyAttack = "500") {
        // With the default attacks the heroes outlast a round. The tests that need them dead pass
        // an enemy attack of 100000 against their 5000 HP. The scene works on the fixture's clock,
        // sink and sender, so two battles loaded in one test write to the same records.
        auto scene = std::make_unique<GameScene>(mapId, &clock);
        scene->setSender(&sender);
        scene->setActionSink(&sink);
        scene->initWithMapData(RoundTest::stage(mapId, heroAttack, enemyAttack));
        return scene;
    }
    // The cast gives null for a unit that is not a player character, and the callers use the
    // pointer unchecked. On these stages 1 and 2 are the heroes and 3 is the enemy.
    ScenePlayerCharacter* hero(GameScene& scene, uint32_t id) {
        return dynamic_cast<ScenePlayerCharacter*>(scene.findEntryBaseById(id));
    }

    RoundTest::StageFiles files;
    BattleTest::FixedClock clock;
    BattleTest::RecordingSink sink;
    RoundTest::RecordingSender sender;
};

TEST_F(GameSceneRoundTest, EveryEnemyDiesInThePlayersAttack) {
    auto scene = load(106);
    // Heroes on (1,1) and (2,1), the enemy on (0,0); the second hero joins
    // the first next to it and the joint attack kills it.
    ASSERT_TRUE(hero(*scene, 2)->moveAction(CPoint(1, 0), true));
    sink.clear();
    scene->playerRoundStart();
    const std::vector<uint32_t> types = sink.types();
    // This guard gives the next line its meaning: without an attack end, the position would be -1
    // and the sum 0.
    ASSERT_GE(indexOf(types, ACTION_TYPE_PLAYER_ATTACK_END), 0);
    // Adjacent records show the short cut: once no enemy is left, the round end follows the attack
    // directly, with neither the end of the player round nor an NPC round between.
    EXPECT_EQ(indexOf(types, ACTION_TYPE_PLAYER_ATTACK_END) + 1, indexOf(types, ACTION_TYPE_BUFF_REFRESH));
    EXPECT_EQ(2u, sink.all<stClientBuffRefresh>().front()->side);
    EXPECT_FALSE(has(types, ACTION_TYPE_PLAYER_ROUND_END));
    EXPECT_FALSE(has(types, ACTION_TYPE_NPC_ROUND_START));
    EXPECT_EQ(1, std::count(types.begin(), types.end(), ACTION_TYPE_ENERGY_UPDATE));  // one round end
    // The battle starts in round 1, and the round end raises the count even when that round
    // decided the battle.
    EXPECT_EQ(2u, scene->getRoundCount());
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_TRUE(sender.results[0].win());
    EXPECT_EQ((std::vector<std::string>{"battle.ReqLeaveMap", "msg.CombAttackUpdate"}), sender.names);
    // State 1 means sent but not yet answered. Before the result it is 0, and an answer sets it to
    // 2.
    EXPECT_EQ(1u, scene->getCleanState());
    const auto changes = sink.all<stChangeAreaData>();
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(1, changes[0]->gameOver);
    EXPECT_EQ(1, changes[0]->win);
    // Round processing after the result is refused.
    scene->roundEnd();
    // The extra roundEnd would have raised the count to 3 had it been let through.
    EXPECT_EQ(2u, scene->getRoundCount());
}

TEST_F(GameSceneRoundTest, LastHeroDiesInTheNpcRoundThenTheReviveIsDeclined) {
    auto scene = load(107, "2000", "100000");
    // The first hero steps away; the enemy walks between both and kills them.
    ASSERT_TRUE(hero(*scene, 1)->moveAction(CPoint(1, 2), true));
    sink.clear();
    scene->playerRoundStart();
    const std::vector<uint32_t> types = sink.types();
    EXPECT_TRUE(has(types, ACTION_TYPE_NPC_ROUND_START));
    // The NPC round breaks off at the death of the last hero, so its end record is missing and the
    // offer to revive is the last thing the view hears.
    EXPECT_FALSE(has(types, ACTION_TYPE_NPC_ROUND_END));
    EXPECT_EQ(ACTION_TYPE_RELIVE, types.back());
    EXPECT_EQ(0u, scene->getPlayerCount());
    // While the offer is open nothing is sent: the battle is neither lost nor won until relive is
    // called with the answer.
    EXPECT_TRUE(sender.results.empty());

    // Declining makes the defeat final. Only now is the lose type set and the result sent, with
    // code 2 and both heroes counted as dead.
    scene->relive(false);
    EXPECT_EQ(kGameLoseWiped, scene->getGameLoseType());
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_FALSE(sender.results[0].win());
    EXPECT_EQ(2u, sender.results[0].result());
    EXPECT_EQ(2u, sender.results[0].deadnum());
    // A lost result is sent once; the timer does not resend it.
    clock.at += seconds(60);
    // A minute is far beyond the five seconds after which a won result would go out again, so the
    // unchanged count shows that the repeat depends on the outcome.
    scene->timer();
    EXPECT_EQ(1u, sender.results.size());
}

TEST_F(GameSceneRoundTest, ReviveRestoresTheHeroesAndAWinAfterItIsAPlainWin) {
    auto scene = load(107, "2000", "100000");
    ASSERT_TRUE(hero(*scene, 1)->moveAction(CPoint(1, 2), true));
    scene->playerRoundStart();
    ASSERT_EQ(ACTION_TYPE_RELIVE, sink.types().back());
    // Accepting takes back the end of the area: the area is open again, both heroes stand with
    // their full 5000 HP and the lose type is cleared. A lose type left behind would turn the
    // later win into a result code other than 0.
    scene->relive(true);
    EXPECT_FALSE(scene->getAreaOver());
    EXPECT_TRUE(scene->getRevived());
    // Two heroes died, yet the count is 3, whereas a declined offer reports 2: the accepted revive
    // counts as one more.
    EXPECT_EQ(3, scene->getDeadNum());
    EXPECT_EQ(2u, scene->getPlayerCount());
    EXPECT_EQ(5000u, scene->findEntryBaseById(1)->getCurrentHp());
    EXPECT_EQ(kGameLoseNone, scene->getGameLoseType());
    // Revived, the side wins: the result says won, lose type 0.
    scene->findEntryBaseById(3)->setCurrentHp(0);
    // An enemy at 0 HP decides nothing by itself. checkGameOver has to mark the area as over and
    // won before roundEnd can send the result.
    scene->checkGameOver(true);
    scene->roundEnd();
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_TRUE(sender.results[0].win());
    EXPECT_EQ(0u, sender.results[0].result());
    EXPECT_EQ(3u, sender.results[0].deadnum());
}

TEST_F(GameSceneRoundTest, NpcRoundWaitsForTheViewOnlyOnScriptedStages) {
    auto plain = load(106);
    sink.clear();
    // On a stage without the script switch playerRoundStart runs the NPC round itself, so a call
    // from the view with false must do nothing, or the enemies would act twice in a round.
    plain->npcRoundStart(false);
    EXPECT_TRUE(sink.records.empty());

    auto scripted = load(108);
    sink.clear();
    scripted->playerRoundStart();
    std::vector<uint32_t> types = sink.types();
    // The scripted stage stops after the player's half. The round count stays at 1 because the
    // round end belongs to the NPC half, which runs once the view calls npcRoundStart.
    EXPECT_EQ(ACTION_TYPE_PLAYER_ROUND_END, types.back());
    EXPECT_FALSE(has(types, ACTION_TYPE_NPC_ROUND_START));
    EXPECT_EQ(1u, scripted->getRoundCount());
    scripted->npcRoundStart(false);
    types = sink.types();
    EXPECT_TRUE(has(types, ACTION_TYPE_NPC_ROUND_START));
    // Third from the end: of n records, index n - 3 is the end of the NPC round and the two after
    // it come from the buffs and the energy of the round end.
    EXPECT_EQ(ACTION_TYPE_NPC_ROUND_END, types[types.size() - 2 - 1]);  // then the NPC buffs and energy
    EXPECT_EQ(2u, scripted->getRoundCount());
}

TEST_F(GameSceneRoundTest, AnAreaWonThatIsNotTheLastIsFilledNotSent) {
    auto scene = load(101);
    scene->findEntryBaseById(3)->setCurrentHp(0);
    scene->checkGameOver(true);
    sink.clear();
    scene->roundEnd();
    EXPECT_TRUE(sender.results.empty());
    // State 0 means that no result has gone out, so the battle may go on. With state 1 the next
    // area's round ends would be refused.
    EXPECT_EQ(0u, scene->getCleanState());
    // The interim result is kept in the scene with the count already raised from 1 to 2, and its
    // area list stays empty.
    EXPECT_EQ(2u, scene->getStoredResult().round());
    EXPECT_EQ(0, scene->getStoredResult().data_size());
    const auto changes = sink.all<stChangeAreaData>();
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(0, changes[0]->nextArea);  // area 1002 is of type 1
    EXPECT_EQ(0, changes[0]->gameOver);
    EXPECT_TRUE(has(sink.types(), ACTION_TYPE_BATTLE_END));
    // Stepping on must also clear the flags of the area just won. If they stayed set, area 1002
    // would count as won before its first round.
    ASSERT_TRUE(scene->nextMapArea());
    EXPECT_EQ(1002u, scene->getAreaId());
    EXPECT_FALSE(scene->getAreaOver());
    EXPECT_FALSE(scene->getWinState());
}

TEST_F(GameSceneRoundTest, AWonResultIsResentEveryFiveSecondsWhileUnanswered) {
    auto scene = load(106);
    scene->findEntryBaseById(3)->setCurrentHp(0);
    scene->checkGameOver(true);
    scene->roundEnd();
    ASSERT_EQ(1u, sender.results.size());
    // The clock stands still unless a test moves it, so this is the very time at which the result
    // was sent.
    const auto sent = clock.at;
    clock.at = sent + milliseconds(4999);
    scene->timer();
    EXPECT_EQ(1u, sender.results.size());
    // The limit is inclusive: 4999 ms after the sending nothing happens, 5000 ms after it the
    // result goes out again. The wait then restarts, which brings the third sending at 10 seconds.
    clock.at = sent + seconds(5);
    scene->timer();
    EXPECT_EQ(2u, sender.results.size());
    EXPECT_EQ("addLoadingPanel 1", sender.names.back());
    clock.at = sent + seconds(10);
    scene->timer();
    EXPECT_EQ(3u, sender.results.size());
    // Answered: nothing more.
    scene->setCleanState(2);
    clock.at = sent + seconds(20);
    scene->timer();
    EXPECT_EQ(3u, sender.results.size());
}

TEST_F(GameSceneRoundTest, LeavingSendsOneResultAndALaterLimitSendsNothing) {
    RoundTest::loadTables(
        {{"mapdata", "datas { tbxid: 109 id: 109 areaId: '[1001, 1002, 1003]' FuBen_type: 8 }"},
         {"GuildFB_settings", "datas { tbxid: 4 id: 4 value: 60 }"}});
    // The stage has a limit of 60 seconds, which could decide the battle by itself. It is left at
    // once, long before that.
    auto scene = load(109);
    scene->leaveGame();
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_EQ(3u, sender.results[0].result());
    EXPECT_EQ((std::vector<std::string>{"battle.ReqLeaveMap", "updateLeaveMapInfo", "sendMsg 1"}),
              sender.names);
    EXPECT_EQ(1u, scene->getCleanState());
    // Twice the limit has passed, but the result is already out. The timer must neither replace
    // code 3 with the code of a limit nor send the result again, and roundEnd must not either.
    clock.at += seconds(120);
    scene->timer();
    scene->roundEnd();
    EXPECT_EQ(1u, sender.results.size());
    EXPECT_EQ(3u, scene->getStoredResult().result());
}

// The limits of the special modes, on a battle both sides still hold.
struct LimitCase {
    const char* name;
    uint32_t mapId;
    bool pvp;
    // The count of the round now running, which starts at 1: count 31 means that 30 rounds have
    // been played.
    uint32_t round;
    int64_t elapsed;  // seconds since the start
    bool decided;
};

class GameSceneLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(GameSceneLimitTest, DecidesAtItsLimit) {
    const LimitCase& c = GetParam();
    // Each mode reads its limit from its own table: 30 rounds for type 7, 20 for type 11, 60
    // seconds for type 8, and for a pvp battle on type 3 50 rounds, with 300 seconds added on map
    // 999999 only.
    BattleTest::loadTables({
        {"unitdata", RoundTest::kUnits},
        {"mapdata",
         "datas { tbxid: 7 id: 7 FuBen_type: 7 } datas { tbxid: 8 id: 8 FuBen_type: 8 }"
         "datas { tbxid: 11 id: 11 FuBen_type: 11 } datas { tbxid: 12 id: 12 FuBen_type: 3 }"
         "datas { tbxid: 999999 id: 999999 FuBen_type: 3 } datas { tbxid: 1 id: 1 FuBen_type: 1 }"},
        {"Castle_War_settings", "datas { tbxid: 4 id: 4 setValue: 30 }"},
        {"GuildFB_settings", "datas { tbxid: 4 id: 4 value: 60 }"},
        {"pk_All_Servers_settings", "datas { tbxid: 7 id: 7 value1: 20 }"},
        {"pksettings", "datas { tbxid: 9 id: 9 value1: 50 } datas { tbxid: 10 id: 10 value1: 300 }"},
    });
    BattleTest::Battle b(c.mapId);
    b.scene.setIsPvp(c.pvp);
    // One living unit on each side, in opposite corners. With a side empty, checkGameOver would
    // decide the area for that reason and the limit would go untested.
    b.hero("baseid: 1 maxhp: 5000", {{0, 0}});
    b.npc("baseid: 2002 maxhp: 5000", {{4, 4}});
    b.scene.setRoundCount(c.round);
    b.clock.at += seconds(c.elapsed);
    b.scene.checkGameOver(true);
    EXPECT_EQ(c.decided, b.scene.getAreaOver()) << c.name;
    EXPECT_EQ(c.decided ? kGameLoseLimit : kGameLoseNone, b.scene.getGameLoseType()) << c.name;
}

// The two kinds of limit differ at the edge. A round limit is passed when the count exceeds it, so
// 20 of 20 still plays and 21 ends; a time limit is met when it is reached, so 59 of 60 seconds
// plays on and 60 ends.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameSceneLimitTest,
    ::testing::Values(LimitCase{"castle war, 30 rounds played", 7, false, 30, 0, false},
                      LimitCase{"castle war, count 31", 7, false, 31, 0, true},
                      LimitCase{"cross-server, count 21", 11, false, 21, 0, true},
                      LimitCase{"cross-server, count 20", 11, false, 20, 0, false},
                      LimitCase{"guild dungeon at 59 s", 8, false, 1, 59, false},
                      LimitCase{"guild dungeon at 60 s", 8, false, 1, 60, true},
                      LimitCase{"arena, count 51", 12, true, 51, 0, true},
                      LimitCase{"arena at 300 s: no time limit", 12, true, 1, 300, false},
                      LimitCase{"map 999999 at 299 s", 999999, true, 1, 299, false},
                      LimitCase{"map 999999 at 300 s", 999999, true, 1, 300, true},
                      LimitCase{"a plain stage never", 1, false, 100000, 100000, false}));

TEST(GameSceneTimerTest, TheTimeLimitEndsTheRoundBetweenMoves) {
    BattleTest::loadTables({
        {"unitdata", RoundTest::kUnits},
        {"mapdata", "datas { tbxid: 999999 id: 999999 FuBen_type: 3 }"},
        {"pksettings", "datas { tbxid: 9 id: 9 value1: 50 } datas { tbxid: 10 id: 10 value1: 300 }"},
    });
    BattleTest::Battle b(999999);
    RoundTest::RecordingSender sender;
    b.scene.setSender(&sender);
    b.scene.setIsPvp(true);
    b.hero("baseid: 1 maxhp: 5000", {{0, 0}});
    b.npc("baseid: 2002 maxhp: 5000", {{4, 4}});
    b.clock.at += seconds(299);
    // The timer returns 1 while the battle runs on, here one second short of the 300.
    EXPECT_EQ(1, b.scene.timer());
    EXPECT_FALSE(b.scene.getAreaOver());
    b.clock.at += seconds(1);
    // No move and no round start is needed: the timer finds the limit reached, ends the area and
    // runs the round end itself, which raises the count to 2 and sends a result with code 1.
    b.scene.timer();
    EXPECT_TRUE(b.scene.getAreaOver());
    EXPECT_EQ(2u, b.scene.getRoundCount());  // the round end ran
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_EQ(1u, sender.results[0].result());
}

TEST(GameSceneEndTest, SlabAreaAndRewardBattle) {
    BattleTest::loadTables({
        {"unitdata", RoundTest::kUnits},
        {"mapdata", "datas { tbxid: 1 id: 1 FuBen_type: 1 } datas { tbxid: 10 id: 10 FuBen_type: 10 }"},
        {"battleconfigdata", "datas { tbxid: 11 id: 11 value: '1001' }"},
    });
    {
        BattleTest::Battle b(1);
        b.hero("baseid: 1 maxhp: 5000", {{0, 0}});
        b.npc("baseid: 2002 maxhp: 5000", {{4, 4}});
        // Area 1001 is the one named in row 11 of the battle configuration. In such an area the
        // slabs decide: the area stays open while one is left, even with the last enemy dead.
        b.scene.setAreaId(1001);
        auto* slab = new GameBlockData();
        slab->x = 2;
        slab->y = 2;
        slab->type = GameBlockData::kBoard;
        b.scene.insertBlockData(slab);
        b.scene.checkGameOver(true);
        EXPECT_FALSE(b.scene.getAreaOver());  // a slab is left, enemies alive or not
        b.scene.findEntryBaseById(2)->setCurrentHp(0);
        b.scene.checkGameOver(true);
        EXPECT_FALSE(b.scene.getAreaOver());
        // Taking the last slab away does not end the area by itself; the next checkGameOver finds
        // it missing and counts a win.
        b.scene.removeBlockData(CPoint(2, 2));
        b.scene.checkGameOver(true);
        EXPECT_TRUE(b.scene.getAreaOver());
        EXPECT_TRUE(b.scene.getWinState());
    }
    {
        BattleTest::Battle b(10);
        RoundTest::RecordingSender sender;
        b.scene.setSender(&sender);
        b.hero("baseid: 1 maxhp: 5000", {{0, 0}});
        // The area is the only one of the list and so the last, which lets its end send a result
        // instead of keeping it for a next area.
        b.scene.areaList() = {1005};
        b.scene.setAreaId(1005);
        b.scene.checkGameOver(true);
        b.scene.timer();
        EXPECT_FALSE(b.scene.getAreaOver());  // no enemy, still going
        // A battle of type 10 has no enemies from the start, so an empty enemy side must not count
        // as a win. It ends when the player leaves, and leaving this way is a win, unlike
        // leaveGame with its code 3.
        b.scene.leaveRewardGame();
        EXPECT_TRUE(b.scene.getAreaOver());
        EXPECT_TRUE(b.scene.getWinState());
        ASSERT_EQ(1u, sender.results.size());
        EXPECT_TRUE(sender.results[0].win());
    }
}

}  // namespace
