// The battle HUD and its skill buttons over stage 101 on a 640 x 1136
// screen, built from their layouts: entering (speed marks, the auto fight
// remembered per stage), the layout of each game type, the counters, the
// speed, auto, skip and exit buttons, the skill information and both kinds
// of release, and the buttons' rage, gray state and taps.
#include <gtest/gtest.h>

#include "BattleAnimateKinds.h"
#include "DataPool.h"
#include "GamePassInfo.h"
#include "GuildFB_settings.pb.h"
#include "HudTestSupport.h"
#include "battleconfigdata.pb.h"
#include "characterdata.pb.h"
#include "engine/files/UserDefault.h"
#include "engine/sprites/ProgressTimer.h"
#include "pk_All_Servers_settings.pb.h"
#include "pksettings.pb.h"
#include "red_cliff_settings.pb.h"
#include "rules/ActionRecords.h"
#include "rules/SceneUnit.h"
#include "vipRight_base.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

// Fixture shared by this file's tests, the two parameterised suites included. SetUp gives every
// limit and setting a distinct or known value, so that a number read back from the HUD can be
// traced to its table row. The lookups below find units and buttons by what they hold rather than
// by fixed ids, and give nullptr when nothing matches.
class BattleSceneLayerTest : public HudTest::Fixture {
  protected:
    void SetUp() override {
        // The base fixture goes first, so the rows and stored values below are put in after
        // whatever it prepares.
        Fixture::SetUp();
        // VIP 3 opens the third speed (row 1) and the auto fight anywhere (row 6);
        // skipping needs `FastBattle` of row VIP + 1.
        loadRows(tbx::vipRight_funcOn(),
                 "datas { tbxid: 1 id: 1 unlockVipLevel: 3 }"
                 "datas { tbxid: 6 id: 6 unlockVipLevel: 3 }");
        // The row read is VIP + 1: VIP 0 reads row 1, where FastBattle is 0, and VIP 3 reads row
        // 4, where it is 1. The skip tests log in with VIP 3 for this reason.
        loadRows(tbx::vipRight_base(), "datas { tbxid: 1 FastBattle: 0 } datas { tbxid: 4 FastBattle: 1 }");
        // Row 9 is the arena's round limit and row 10 its time limit in seconds; the type 3 case
        // expects exactly 30 and 180.
        loadRows(tbx::pksettings(), "datas { tbxid: 9 value1: 30 } datas { tbxid: 10 value1: 180 }");
        loadRows(tbx::red_cliff_settings(), "datas { tbxid: 2 settings_value: 12 }");
        loadRows(tbx::GuildFB_settings(), "datas { tbxid: 4 value: 240 }");
        loadRows(tbx::pk_All_Servers_settings(), "datas { tbxid: 7 value1: 15 }");
        // The treasure countdown takes 3 s off this value, so it starts at 27. The value is text,
        // which lets a later test feed it words and numbers too big for an int.
        loadRows(tbx::battleconfigdata(), "datas { tbxid: 19 value: '30' }");
        // UserDefault is a singleton that outlives a test, so both keys are written anew each
        // time. 2.0 means that no choice was made about the auto fight, and 1.2 is the slowest of
        // the three speeds.
        engine::UserDefault::getInstance()->setFloatForKey("Fuben_81234567890123", 2.0f);
        engine::UserDefault::getInstance()->setFloatForKey("AnimateSpeed_81234567890123", 1.2f);
        // Starts with no stage passed. Whether stage 101 counts as passed decides if the auto
        // fight is remembered and whether it needs the VIP right, so a pass left over from another
        // test would change the results.
        GamePassInfo::destroy();
    }
    void TearDown() override {
        GamePassInfo::destroy();
        Fixture::TearDown();
    }
    // Reads the stored auto fight choice. The default of -1.0 differs from 0.0 (manual), 1.0
    // (auto) and 2.0 (no choice), so a missing key cannot pass for any of them.
    static float storedAuto() {
        return engine::UserDefault::getInstance()->getFloatForKey("Fuben_81234567890123", -1.0f);
    }
    // Counts only valid player units, in the order in which the entry map is walked. Once a hero
    // is removed the same index can name another one, so keep the pointer if the unit is needed
    // after that. Past the last hero the result is nullptr; the callers that use the result
    // directly rely on the battle having two heroes.
    SceneUnit* hero(size_t index) const {
        std::vector<SceneUnit*> heroes;
        for (const auto& [id, unit] : battle->getEntryMap()) {
            if (!unit->isInvalid() && unit->getType() == kSceneUnitPlayer) {
                heroes.push_back(unit);
            }
        }
        return index < heroes.size() ? heroes[index] : nullptr;
    }
    SceneUnit* anEnemy() const {
        for (const auto& [id, unit] : battle->getEntryMap()) {
            if (!unit->isInvalid() && unit->getType() != kSceneUnitPlayer) {
                return unit;
            }
        }
        return nullptr;
    }
    // Looks through the player's slots alone, skips the empty ones and returns the first button
    // with that skill. Callers assert on the result before they tap it, since nullptr means that
    // no hero brought the skill.
    BattleSkillCell* cellWithSkill(uint32_t skillId) const {
        for (int i = 0; i < BattleSceneLayer::kSlots; ++i) {
            BattleSkillCell* cell = layer()->getPlayerCell(i);
            if (cell != nullptr && cell->getSkillId() == skillId) {
                return cell;
            }
        }
        return nullptr;
    }
};

TEST_F(BattleSceneLayerTest, EnteringShowsTheStoredSpeedsMarks) {
    struct Case {
        float stored;
        bool second, third;
    };
    start(0);
    // The marks add up: 1.2 shows none, 1.6 the second and 2.0 the second and third together. The
    // fight speed has to follow the stored value as well, not just the marks.
    for (const Case c : {Case{1.2f, false, false}, Case{1.6f, true, false}, Case{2.0f, true, true}}) {
        SCOPED_TRACE(c.stored);
        DataPool::instance()->setAnimateSpeed(c.stored);
        reenter();  // VIP 0: a stored 2.0 still shows its third mark
        EXPECT_EQ(shown("_speed_double"), c.second);
        EXPECT_EQ(shown("_speed_triple"), c.third);
        EXPECT_FLOAT_EQ(control()->getFightSpeed(), c.stored);
    }
}

// The stored choice and the pass must both agree: 1.0 on a passed stage turns the auto fight on,
// while the same 1.0 on a stage not passed leaves it manual. The two buttons swap places, so
// exactly one of them shows in each case.
TEST_F(BattleSceneLayerTest, EnteringRemembersTheAutoFightOfAPassedStage) {
    struct Case {
        const char* what;
        float stored;  // 2.0: what nothing stored reads as
        bool passed;
        bool on;
    };
    const Case cases[] = {
        {"nothing stored", 2.0f, true, false},
        {"on, on a passed stage", 1.0f, true, true},
        {"on, on a stage not passed", 1.0f, false, false},
        {"off", 0.0f, true, false},
    };
    start(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::UserDefault::getInstance()->setFloatForKey("Fuben_81234567890123", c.stored);
        // Drops the pass that the previous case may have added; without this the third case would
        // still find stage 101 passed.
        GamePassInfo::destroy();
        if (c.passed) {
            GamePassInfo::instance()->addToUnlocData(101, 2, false);
        }
        reenter();
        EXPECT_EQ(battle->getPlayerAutoMode(), c.on ? 1u : 0u);
        EXPECT_EQ(shown("handBtn"), c.on);
        EXPECT_EQ(shown("autoBtn"), !c.on);
        // Back to manual before the next round of the loop, so that an auto mode seen there can
        // only come from entering and not from the case before.
        battle->setPlayerAutoMode(0);
    }
}

// What the HUD should show for one game type. A limit of 0 in `rounds` or `time` stands for no
// limit, and its label is then expected to be hidden.
struct TypeCase {
    uint32_t type;
    int rounds, time;
    bool roundShown, timeShown, areaShown, skip;
};

class BattleSceneLayerTypeTest : public BattleSceneLayerTest,
                                 public ::testing::WithParamInterface<TypeCase> {};

TEST_P(BattleSceneLayerTypeTest, EachGameTypeShowsItsLimits) {
    const TypeCase c = GetParam();
    // VIP 3: FastBattle of row 4 is 1, so the skip shows where it may.
    logIn(3);
    DataPool::instance()->setAnimateSpeed(1.6f);
    // Each type gets a map of its own, so that only FuBen_type varies: type 3 plays on map 903,
    // type 10 on map 910. The shared scene maps go into the same text, so the table holds them
    // beside the new row.
    const uint32_t mapId = 900 + c.type;
    loadRows(tbx::mapdata(), std::string(BattleViewTest::kSceneMaps) +
                                 "datas { tbxid: " + std::to_string(mapId) + " id: " + std::to_string(mapId) +
                                 " areaId: '[1001]' FuBen_type: " + std::to_string(c.type) +
                                 " BattleArea: 5 }");
    start(0, mapId);
    // Guards the rest: if the map did not yield the wanted type, the checks below would be
    // measuring another layout.
    ASSERT_EQ(control()->getBattleType(), c.type);
    reenter();
    BattleSceneLayer* hud = layer();
    EXPECT_EQ(hud->getLeftRound(), c.rounds);
    EXPECT_EQ(hud->getTimeLimit(), c.time);
    // The clock's update runs only where there is a time limit, here types 3 and 8. A type limited
    // by rounds alone has nothing to count down.
    EXPECT_EQ(hud->isScheduled("pvpTimeUpdate"), c.time != 0) << "every 0.5 s";
    EXPECT_EQ(shown("_roundTxt_"), c.roundShown);
    EXPECT_EQ(shown("_leftTime_"), c.timeShown);
    EXPECT_EQ(shown("areaLabel"), c.areaShown);
    EXPECT_EQ(shown("m_pSkipBattleBtn"), c.skip);
    if (c.roundShown) {
        EXPECT_EQ(text("_roundTxt_"), std::to_string(c.rounds));
    }
    // Type 10 is the reward battle. It swaps the speed and auto buttons for the treasure countdown
    // and runs at 1.0 whatever speed is stored, which is why 1.6 was set above: elsewhere that
    // speed must come through with its second mark.
    const bool reward = c.type == 10;
    EXPECT_EQ(shown("_speed_button"), !reward);
    EXPECT_EQ(shown("autoBtn"), !reward);
    EXPECT_EQ(shown("_speed_double"), !reward);
    EXPECT_EQ(shown("treaTimeLabel"), reward);
    EXPECT_EQ(hud->isScheduled("treaTimeUpdate"), reward);
    EXPECT_FLOAT_EQ(control()->getFightSpeed(), reward ? 1.0f : 1.6f);
}

// The limits come from the rows loaded in SetUp: type 5 gets 12 rounds from red_cliff_settings,
// type 11 gets 15 from pk_All_Servers_settings and type 8 gets 240 s from GuildFB_settings. Even
// with VIP 3 the skip is expected for types 3 and 4 only, and the area label for type 1 only.
INSTANTIATE_TEST_SUITE_P(GameTypes, BattleSceneLayerTypeTest,
                         ::testing::Values(TypeCase{1, 0, 0, false, false, true, false},
                                           TypeCase{3, 30, 180, true, true, false, true},
                                           TypeCase{4, 30, 0, true, false, false, true},
                                           TypeCase{5, 12, 0, true, false, false, false},
                                           TypeCase{8, 0, 240, false, true, false, false},
                                           TypeCase{11, 15, 0, true, false, false, false},
                                           TypeCase{10, 0, 0, false, false, false, false}));

TEST_F(BattleSceneLayerTest, TheCountersRoundAreaAndTimeLabels) {
    loadRows(tbx::mapdata(), std::string(BattleViewTest::kSceneMaps) +
                                 "datas { tbxid: 101 id: 101 areaId: '[1001, 1002, 1003]' FuBen_type: 1"
                                 " BattleArea: 5 threeStar: 5 twoStar: 8 }");
    start(0);
    struct Round {
        uint32_t round;
        const char* label;
    };
    // The number after the slash is the next star limit still within reach. Round 3 is inside
    // threeStar 5; round 7 is past 5 but inside twoStar 8; round 9 is past both, and the label
    // falls back to 99.
    for (const Round r : {Round{3, "3/5"}, Round{7, "7/8"}, Round{9, "9/99"}}) {
        battle->setRoundCount(r.round);
        layer()->updateTitleInfo();
        EXPECT_EQ(text("_round_info_label"), r.label);
    }
    // The label gives the area's place in the map's areaId list, not its id: 1002 is the second of
    // three, hence 2/3.
    battle->setAreaId(1002);
    layer()->updateTitleInfo();
    EXPECT_EQ(text("areaLabel"), "区域：2/3");
}

TEST_F(BattleSceneLayerTest, TheArenasClockShowsMinutesCappedAtFive) {
    // A limit of 600 s: 125 s and 400 s left.
    loadRows(tbx::pksettings(), "datas { tbxid: 9 value1: 30 } datas { tbxid: 10 value1: 600 }");
    startArena(1000, 500);
    ASSERT_EQ(control()->getBattleType(), 3u);
    reenter();
    // Every later time is set from this moment, not added to the one before, so the cases do not
    // depend on each other's order.
    const auto began = clock.at;
    struct Left {
        int64_t left;
        const char* label;
    };
    // To have 125 s left of 600 the clock is set 475 s after the start, giving 2 min 5 s. With 400
    // s left the true time is 6 min 40 s: the minutes are capped at 5 while the seconds stay, so
    // the label reads 00:05:40 and not 00:05:00.
    for (const Left l : {Left{125, "00:02:05"}, Left{400, "00:05:40"}}) {
        clock.at = began + std::chrono::seconds(600 - l.left);
        layer()->pvpTimeUpdate();
        EXPECT_EQ(text("_leftTime_"), l.label);
    }
    // Run out: once the fight is decided it shows no time left; else it stops.
    clock.at = began + std::chrono::seconds(1000);
    battle->setAreaOver(true);
    layer()->pvpTimeUpdate();
    EXPECT_EQ(text("_leftTime_"), "00:00:00");
    // With the time used up and the fight still open, the same call takes itself off the schedule
    // instead of writing a label.
    battle->setAreaOver(false);
    layer()->pvpTimeUpdate();
    EXPECT_FALSE(layer()->isScheduled("pvpTimeUpdate"));
}

TEST_F(BattleSceneLayerTest, TheTreasureCountdownWarnsAtFiveAndLeavesFiveTicksLater) {
    start(0, 110);
    ASSERT_EQ(control()->getBattleType(), 10u);
    reenter();
    BattleSceneLayer* hud = layer();
    EXPECT_EQ(hud->getTreasureCount(), 27);
    EXPECT_EQ(text("treaTimeLabel"), "27");
    // Restarts the count at 27. The ticks are then called by hand, so the test needs no running
    // time: 27 - 22 = 5, the count at which the warning takes over from the label.
    hud->startTreaTime();
    for (int i = 0; i < 22; ++i) {
        hud->treaTimeUpdate();
    }
    EXPECT_EQ(hud->getTreasureCount(), 5);
    AnimateNode* warn = nullptr;
    // The warning has no member to ask for, so it is picked out of the HUD's children by its z
    // order of 999. If the child there were not an AnimateNode, the cast would give nullptr and
    // the assertion below would stop the test.
    for (engine::Node* child : hud->getChildren()) {
        if (child->getZOrder() == 999) {
            warn = dynamic_cast<AnimateNode*>(child);
        }
    }
    ASSERT_NE(warn, nullptr) << "UI_time";
    EXPECT_EQ(warn->getPosition(), engine::Vec2(320, 871));
    EXPECT_FALSE(shown("treaTimeLabel"));
    // Five are left, so four ticks bring the count to 1 and the battle goes on. The fifth tick
    // uses up the last one, leaves the battle and ends the schedule.
    for (int i = 0; i < 4; ++i) {
        hud->treaTimeUpdate();
    }
    EXPECT_FALSE(battle->getAreaOver()) << "not yet left";
    hud->treaTimeUpdate();
    EXPECT_TRUE(battle->getAreaOver()) << "the reward battle was left";
    EXPECT_FALSE(hud->isScheduled("treaTimeUpdate"));
}

TEST_F(BattleSceneLayerTest, TheTreasureCountdownReadsItsRowClampedToTheIntRange) {
    // Row 19 less the 3 s lead, read as atoi does and clamped: never an
    // overflow, not even when the lowest start ticks on.
    const struct {
        // Text without a leading number reads as 0, so "abc" gives 0 - 3 = -3. "99999999999" is
        // first clamped to 2147483647 and then loses 3, while "-2147483646" less 3 would fall
        // below the range and stops at the lowest int.
        const char* value;
        int count;
    } cases[] = {{"30", 27},
                 {"abc", -3},
                 {"2147483647", 2147483644},
                 {"99999999999", 2147483644},
                 {"-2147483646", -2147483647 - 1},
                 {"-99999999999", -2147483647 - 1}};
    start(0, 110);
    BattleSceneLayer* hud = layer();
    // The order matters at the end: the last row must leave the lowest int as the count, because
    // the tick after the loop starts from there. Each call to startTreaTime reads the row again,
    // so one HUD serves all the cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        loadRows(tbx::battleconfigdata(), std::string("datas { tbxid: 19 value: '") + c.value + "' }");
        hud->startTreaTime();
        EXPECT_EQ(hud->getTreasureCount(), c.count);
    }
    // The last start is the lowest int: a tick leaves the battle and the count where it is.
    hud->treaTimeUpdate();
    EXPECT_EQ(hud->getTreasureCount(), -2147483647 - 1);
    EXPECT_TRUE(battle->getAreaOver());
}

// Without the right, the step after 1.6 goes back to 1.2 and says why with 25002; with VIP 3 it
// goes on to 2.0 and wraps from there without a toast. Each case begins at 1.2 with the toasts
// cleared, so it sees its own only.
TEST_F(BattleSceneLayerTest, TheSpeedButtonStepsAndWrapsByTheVipRight) {
    struct Case {
        uint32_t vip;
        std::vector<float> steps;
        bool toast;
    };
    start(0);
    for (const Case& c : {Case{0, {1.6f, 1.2f}, true}, Case{3, {1.6f, 2.0f, 1.2f}, false}}) {
        SCOPED_TRACE(c.vip);
        logIn(c.vip);
        DataPool::instance()->setAnimateSpeed(1.2f);
        notifymanager::instance()->clear();
        for (float step : c.steps) {
            layer()->speedChangeCallBack();
            EXPECT_NEAR(DataPool::instance()->getAnimateSpeed(), step, 1e-5);
            EXPECT_NEAR(control()->getFightSpeed(), step, 1e-5);
            // The bounds 1.3 and 1.7 lie between the steps 1.2, 1.6 and 2.0, so small rounding
            // errors in the speed cannot change which marks are expected.
            EXPECT_EQ(shown("_speed_double"), step > 1.3f);
            EXPECT_EQ(shown("_speed_triple"), step > 1.7f);
        }
        EXPECT_EQ(toasts(), c.toast ? std::vector<std::string>{"code 25002"} : std::vector<std::string>{});
    }
}

TEST_F(BattleSceneLayerTest, AutoFightNeedsItsFeatureAndOnAStageNotPassedTheVipRight) {
    start(0);
    // Not passed, VIP 0: refused with 25001.
    layer()->autoFight();
    EXPECT_EQ(battle->getPlayerAutoMode(), 0u);
    EXPECT_EQ(toasts(), std::vector<std::string>{"code 25001"});
    // Passed: on, stored 1.0, toast 12103; manual again: stored 0.0, toast 12102.
    notifymanager::instance()->clear();
    GamePassInfo::instance()->addToUnlocData(101, 1, false);
    layer()->autoFight();
    EXPECT_EQ(battle->getPlayerAutoMode(), 1u);
    EXPECT_FLOAT_EQ(storedAuto(), 1.0f);
    layer()->handFight();
    EXPECT_EQ(battle->getPlayerAutoMode(), 0u);
    EXPECT_FLOAT_EQ(storedAuto(), 0.0f);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"code 12103", "code 12102"}));

    // A locked feature (20 opens at level 99) without the GM switch: nothing.
    loadRows(tbx::characterdata(), "datas { tbxid: 99 level: 99 open_new: '20' }");
    // The character is built again so that it takes in the new table, in which feature 20 opens at
    // level 99. With VIP 3 and the stage already passed, the locked feature is the one thing left
    // to refuse the auto fight.
    SceneMainCharacter::destroy();
    logIn(3);
    SceneMainCharacter::instance()->initCharacterData();
    notifymanager::instance()->clear();
    layer()->autoFight();
    EXPECT_EQ(battle->getPlayerAutoMode(), 0u);
    DataPool::instance()->setGmAutoFight(true);
    layer()->autoFight();
    EXPECT_EQ(battle->getPlayerAutoMode(), 1u) << "the GM switch opens it";
    // DataPool is a singleton, so the switch is put back; left on, it would keep the feature open
    // for whatever runs next.
    DataPool::instance()->setGmAutoFight(false);

    // PvP: nothing stored.
    engine::UserDefault::getInstance()->setFloatForKey("Fuben_81234567890123", -1.0f);
    // The battle is in auto mode at this point. Outside PvP the change to manual would store 0.0,
    // as seen above, so a key still at -1.0 shows that nothing was written.
    battle->setIsPvp(true);
    layer()->handFight();
    layer()->autoFight();
    EXPECT_FLOAT_EQ(storedAuto(), -1.0f);
}

struct SkipCase {
    uint32_t enemyPoints;  // against the player's 1000
    bool skipped;
};

class BattleSceneLayerSkipTest : public BattleSceneLayerTest,
                                 public ::testing::WithParamInterface<SkipCase> {};

// Four fifths of 1000 is 800. An enemy with 810 is refused with a toast, while one with exactly
// 800 can still be skipped: the limit itself is allowed.
TEST_P(BattleSceneLayerSkipTest, TheSkipIsRefusedAboveFourFifthsOfThePlayersCapacity) {
    const SkipCase c = GetParam();
    logIn(3);
    startArena(1000, c.enemyPoints);
    // The limit is worked out from this capacity, so the 800 and 810 of the cases mean something
    // only if it is exactly 1000.
    ASSERT_EQ(battle->getFightCapacity(kSceneUnitPlayer), 1000u);
    layer()->callSkipBattle();
    EXPECT_EQ(control()->getLockPush(), c.skipped) << "a skip blocks pushing";
    EXPECT_EQ(toasts(), c.skipped ? std::vector<std::string>{}
                                  : std::vector<std::string>{"您与对手的实力旗鼓相当，请手动应战"});
}

INSTANTIATE_TEST_SUITE_P(Capacities, BattleSceneLayerSkipTest,
                         ::testing::Values(SkipCase{810, false}, SkipCase{800, true}));

TEST_F(BattleSceneLayerTest, TheInformationPanelLocksWhileItMoves) {
    start(10);
    // At speed 1.0 the seconds below are the battle's own. At 1.2, the 0.45 s after hiding would
    // count as 0.54 s and the lock of 0.5 s would already be gone.
    control()->setFightSpeed(1.0f);  // the locks run on the battle's clock
    BattleSkillCell* cell = cellWithSkill(HudTest::kWholeFieldSkill);
    ASSERT_NE(cell, nullptr);
    tapCell(cell);
    BattleSceneLayer* hud = layer();
    EXPECT_TRUE(hud->getInfoShown());
    EXPECT_TRUE(shown("_skill_info_bkg"));
    EXPECT_EQ(text("_skill_name_label"), "Sweep");
    EXPECT_TRUE(hud->getEventLock());
    // Each lock is checked on both sides of its end. Showing: locked at 0.2 s, free at 0.3 s,
    // around 0.25 s. Hiding: locked at 0.45 s, free at 0.55 s, around 0.5 s.
    m_director->advance(0.2);
    EXPECT_TRUE(hud->getEventLock());
    m_director->advance(0.1);
    EXPECT_FALSE(hud->getEventLock()) << "0.25 s after showing";
    hud->closeSkillInfo();
    EXPECT_FALSE(hud->getInfoShown());
    EXPECT_FALSE(cell->getCellSelect());
    m_director->advance(0.45);
    EXPECT_TRUE(hud->getEventLock());
    m_director->advance(0.1);
    EXPECT_FALSE(hud->getEventLock()) << "0.5 s after hiding";
    EXPECT_FALSE(shown("_skill_info_bkg"));
}

// A skill that needs no target goes from the tap to the information panel and from there to the
// rules by the execute button. The release carries the hero's unit id and the tile 0, 0; once it
// is accepted, the panel closes and the button is no longer selected.
TEST_F(BattleSceneLayerTest, ANonAimedSkillReachesTheRulesAtTheOrigin) {
    start(10);
    BattleSkillCell* cell = cellWithSkill(HudTest::kWholeFieldSkill);
    ASSERT_NE(cell, nullptr);
    tapCell(cell);
    ASSERT_TRUE(layer()->getInfoShown());
    // 0.3 s outlasts the 0.25 s lock set when the panel opened. The assertions after it rule out
    // the other reasons for a refusal, so a missing release would point at the callback.
    m_director->advance(0.3);
    ASSERT_FALSE(layer()->getEventLock());
    ASSERT_TRUE(cell->canReleaseSkill());
    const size_t before = releases().size();
    layer()->runSkillBtnCallBack();
    EXPECT_EQ(toasts(), std::vector<std::string>{});
    ASSERT_EQ(releases().size(), before + 1);
    const battle::SkillReleaseData release = releases().back();
    EXPECT_EQ(release.id(), cell->getUnitId());
    EXPECT_EQ(release.posx(), 0u);
    EXPECT_EQ(release.posy(), 0u);
    EXPECT_FALSE(layer()->getInfoShown());
    EXPECT_FALSE(cell->getCellSelect());
}

TEST_F(BattleSceneLayerTest, AnAimedSkillReachesTheRulesAtTheTouchedTile) {
    start(10);
    BattleSkillCell* cell = cellWithSkill(HudTest::kAimedSkill);
    ASSERT_NE(cell, nullptr);
    tapCell(cell);  // ready and aimed: the target choice starts at once
    BattleSceneLayer* hud = layer();
    EXPECT_TRUE(hud->getChoosingTarget());
    AnimateNode* marker = hud->getTargetMarker();
    ASSERT_NE(marker, nullptr) << "selectSkillTarget";
    EXPECT_TRUE(marker->isVisible());
    // The marker is placed relative to the skill list icon, 320 to the right and 40 up, so the
    // check follows the layout if the icon is moved there.
    EXPECT_EQ(marker->getPosition(), member("_skill_list_icon_")->getPosition() + engine::Vec2(320, 40));
    EXPECT_TRUE(shown("skillIconbtn"));
    EXPECT_FALSE(shown("_skill_execute_btn"));
    m_director->advance(0.3);
    const size_t before = releases().size();
    // The touched tile must arrive unchanged, with x and y in order; 2 and 3 differ so that a swap
    // would show. The marker is only hidden by the release, and the pointer taken before is still
    // read after it.
    touchTile(engine::Vec2(2, 3));
    ASSERT_EQ(releases().size(), before + 1);
    const battle::SkillReleaseData release = releases().back();
    EXPECT_EQ(release.posx(), 2u);
    EXPECT_EQ(release.posy(), 3u);
    EXPECT_FALSE(hud->getChoosingTarget());
    EXPECT_FALSE(marker->isVisible());
}

TEST_F(BattleSceneLayerTest, RefusedReleasesToastTheirCodes) {
    start(10);
    BattleSkillCell* cell = cellWithSkill(HudTest::kAimedSkill);
    ASSERT_NE(cell, nullptr);
    // The rules refuse a tile far off the field: 12104, the choice stays open.
    tapCell(cell);
    m_director->advance(0.3);
    // A refusal returns false and keeps the target choice open, so the player can pick another
    // tile without tapping the button again.
    EXPECT_FALSE(layer()->executeSkill(static_cast<int>(cell->getUnitId()),
                                       static_cast<int>(cell->getSkillId()), engine::Vec2(40, 40)));
    EXPECT_EQ(toasts(), std::vector<std::string>{"code 12104"});
    EXPECT_TRUE(layer()->getChoosingTarget());
    // Presentation pending in manual mode: 801.
    notifymanager::instance()->clear();
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    // Makes sure that the queued move really counts as a lock; otherwise the 801 expected below
    // could not be put down to it.
    ASSERT_TRUE(control()->checkTouchEventLock());
    layer()->runSkillBtnCallBack();
    EXPECT_EQ(toasts(), std::vector<std::string>{"code 801"});
    control()->unLockActionQueue(ACTION_TYPE_MOVE);
}

TEST_F(BattleSceneLayerTest, TheNewButtonsShowTheRageTheHeroesStartWith) {
    // No energy record comes before the first round ends: the buttons read it.
    start(10);
    for (size_t i = 0; i < 2; ++i) {
        BattleSkillCell* cell = cellOf(hero(i)->getId());
        ASSERT_NE(cell, nullptr);
        // The battle starts with 10, yet the button holds just the skill's cost of 2, which is
        // enough to be ready.
        EXPECT_EQ(cell->getPower(), HudTest::kSkillCost);
        EXPECT_TRUE(cell->canReleaseSkill());
    }
}

TEST_F(BattleSceneLayerTest, AnEnergyRecordMakingTwoButtonsReadyPlaysTheSoundOnceMore) {
    start(0);
    stEnergyUpdate record;
    for (size_t i = 0; i < 2; ++i) {
        // 5 is above the cost of 2, so one record makes both buttons ready: each plays 1105, and
        // the HUD adds a third because the number of ready buttons went up.
        record.points.push_back(stEnergyPoint{hero(i)->getId(), 5});
    }
    layer()->updatePower(record);
    EXPECT_EQ(sounds.ids, (std::vector<int>{1105, 1105, 1105})) << "the two buttons' own, then the HUD's";
    // One becomes ready as the other stops: only the button's own.
    sounds.ids.clear();
    stEnergyUpdate swap;
    // This leaves only the second hero ready. The next record fills the first and empties the
    // second, so the count of ready buttons stays at one and the HUD adds no sound of its own.
    swap.points = {stEnergyPoint{hero(0)->getId(), 0}};
    layer()->updatePower(swap);
    swap.points = {stEnergyPoint{hero(0)->getId(), 2}, stEnergyPoint{hero(1)->getId(), 0}};
    layer()->updatePower(swap);
    EXPECT_EQ(sounds.ids, std::vector<int>{1105});
}

TEST_F(BattleSceneLayerTest, SkillButtonsRage) {
    start(0);
    BattleSkillCell* cell = cellOf(hero(0)->getId());
    ASSERT_NE(cell, nullptr);
    engine::ProgressTimer* bar = cell->getPowerBar();
    ASSERT_NE(bar, nullptr);

    // Above the cost: the cost kept, 1105; again: 1105 again; exactly the cost: silent.
    cell->setPower(5, false);
    EXPECT_EQ(cell->getPower(), HudTest::kSkillCost);
    cell->setPower(5, false);
    cell->setPower(2, false);
    EXPECT_EQ(sounds.ids, (std::vector<int>{1105, 1105}));
    // The bar takes 0.5 s to reach its new value, so it is read after 0.6 s.
    m_director->advance(0.6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    ASSERT_NE(cell->getFullEffect(), nullptr);
    EXPECT_EQ(cell->getFullEffect()->getPosition(), engine::Vec2(121, 35));
    ASSERT_NE(cell->getFullEffectB(), nullptr);
    EXPECT_EQ(cell->getFullEffectB()->getPosition(), engine::Vec2(78, 135));
    EXPECT_TRUE(cell->getSkillCached()) << "preloaded the first time it was ready";

    // Jump: at the new value at once; the callback still after 0.5 s.
    cell->setPower(1, true);
    // 0.05 s is far too short for the 0.5 s move, so a bar already at 50 must have jumped. The
    // value is 1 of a cost of 2, that is 50 percent.
    m_director->advance(0.05);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.0f);
    EXPECT_EQ(cell->getFullEffect(), nullptr) << "below the cost";
    m_director->advance(0.5);

    // resetPower above the cost keeps it, hides the missing rage, counts as ready.
    cell->resetPower(7);
    // Here 7 stays 7, whereas setPower cut 5 down to the cost of 2.
    EXPECT_EQ(cell->getPower(), 7u);
    EXPECT_TRUE(cell->canReleaseSkill());
}

TEST_F(BattleSceneLayerTest, AFallenHerosButtonIsGrayAndShakesWhenTapped) {
    start(0);
    // Taken before the removal, since hero(0) may name another unit afterwards. The holder is kept
    // below for the same reason: the shake changes the button's parent for a while.
    SceneUnit* fallen = hero(0);
    BattleSkillCell* cell = cellOf(fallen->getId());
    ASSERT_NE(cell, nullptr);
    // Gives the button rage first, so the 0 read later shows that updateCell emptied it.
    cell->setPower(2, false);
    engine::Node* holder = cell->getParent();
    battle->removeEntry(fallen);
    cell->updateCell();
    EXPECT_FALSE(cell->getEnable());
    EXPECT_EQ(cell->getPower(), 0u);
    EXPECT_FALSE(cell->ccTouchBegan(nullptr)) << "no hero: the button claims nothing";
    cell->ccTouchEnded(nullptr);
    // During the shake the button sits two levels below the animation: the cell's parent is a node
    // inside the BattleAnimateNode, and that one hangs in the old holder. The null check keeps a
    // button without a parent from crashing the test.
    auto* shake = dynamic_cast<BattleAnimateNode*>(
        cell->getParent() != nullptr ? cell->getParent()->getParent() : nullptr);
    ASSERT_NE(shake, nullptr) << "skilldead carries the button";
    EXPECT_EQ(shake->getParent(), holder);
    EXPECT_FALSE(layer()->getInfoShown()) << "opens nothing";
    m_director->advance(0.5);
    EXPECT_EQ(cell->getParent(), holder) << "given back at its end";
}

TEST_F(BattleSceneLayerTest, TappingTheSelectedButtonClosesButNotWhileTheQueueIsLocked) {
    // The enemy of unit 2001 has a skill too: its button shows it.
    std::string rows = HudTest::units();
    const std::string enemy = "artRes: 'U_enemy' }";
    // If the text were not found, replace would throw for a position past the end, so a changed
    // unit table shows up at once. The rows must be loaded before start, which builds the battle
    // and its buttons from them.
    rows.replace(rows.find(enemy), enemy.size(), "artRes: 'U_enemy' quality: 1 updateSkill: '0,300' }");
    loadRows(tbx::unitdata(), rows);
    start(10);
    BattleSkillCell* cell = cellWithSkill(HudTest::kWholeFieldSkill);
    ASSERT_NE(cell, nullptr);
    tapCell(cell);
    m_director->advance(0.3);
    EXPECT_TRUE(cell->getCellSelect());
    // With an action locked in the queue, hidenSkillInfo leaves the selection as it is. After the
    // unlock a second tap on the same button takes it back and closes the panel.
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    cell->hidenSkillInfo();
    EXPECT_TRUE(cell->getCellSelect()) << "the queue is locked";
    control()->unLockActionQueue(ACTION_TYPE_MOVE);
    tapCell(cell);
    EXPECT_FALSE(cell->getCellSelect());
    EXPECT_FALSE(layer()->getInfoShown());

    // An enemy button claims no touch, and the HUD never answers with one.
    BattleSkillCell* enemyCell = layer()->getEnemyCell(0);
    ASSERT_NE(enemyCell, nullptr);
    EXPECT_TRUE(enemyCell->getIsEnemy());
    // A button without a hero claims no touch either, so the hero must be present here for the
    // refusal to come from the button being an enemy's.
    ASSERT_NE(battle->findEntryBaseById(enemyCell->getUnitId()), nullptr) << "it shows a present hero";
    EXPECT_FALSE(enemyCell->ccTouchBegan(nullptr));
    EXPECT_NE(layer()->getSkillCellByHeroID(static_cast<int>(enemyCell->getUnitId())), enemyCell);
}

TEST_F(BattleSceneLayerTest, TheExitButtonOpensTheMenuAtTheCentre) {
    start(0);
    layer()->exitGame();
    Panel* menu = GuiManager::instance()->getPanel("BattleMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Half of the 640 x 1136 screen is 320, 568; with the anchor at its middle, the menu is
    // centred whatever its size.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(320, 568));
}

}  // namespace
