// The player-property handler's battle-map rows over loopback: a map builds
// and starts a battle; a map during the intro rebuilds it; during a running
// battle it is dropped while the battle is undecided, and a decided battle is
// reported again instead (a dungeon map then also sends 2177). The server's
// answer to a skipped battle unlocks the action queue, sets the listed units'
// HP and ends a lost skill battle.
#include "BattleControl.h"
#include "Classes/battle/RoundTestSupport.h"
#include "GameScene.h"
#include "PropertyRoadFixture.h"
#include "SceneUnit.h"
#include "battle.pb.h"
#include "message.pb.h"

namespace {

constexpr uint16_t kOtherLogin = 2177;

class PropertyBattleMap : public PropertyRoadTest {
  protected:
    static loopservers::Bytes dungeonMap(uint32_t mapId) {
        msg::RefreshMapData map;
        map.set_mapid(mapId);
        map.set_sceneid(40 + mapId);
        return loopservers::protoCommand(map);
    }
    static loopservers::Bytes pvpMap(uint32_t mapId) {
        msg::RefreshPvpMapData map;
        map.set_mapid(mapId);
        return loopservers::protoCommand(map);
    }
    size_t sent(const std::string& type) const { return _gateway->protoMessages(type).size(); }
    size_t sentCommands(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PropertyBattleMap, AMapBuildsAndStartsTheBattle) {
    configure(loopservers::Config());
    logInRunning();
    BattleControl* control = BattleControl::instance();
    control->setLockPush(true);
    ASSERT_TRUE(deliver(dungeonMap(7)));
    GameScene* scene = control->getGameScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMapId(), 7u);
    EXPECT_EQ(scene->getSceneid(), 47u) << "filled from the message";
    EXPECT_TRUE(control->getInBattle());
    EXPECT_FALSE(control->getLockPush()) << "the queue takes actions again";
    EXPECT_EQ(control->getBattleType(), 1u) << "no stage row";
    EXPECT_EQ(scene->getActionSink(), &control->actionQueue());
}

struct RunningCase {
    const char* name;
    bool pvp;
    bool intro;
    bool decided;
    // expected
    bool rebuilt;
    size_t results;  // results sent again
    size_t notices;  // 2177 sent
};

void PrintTo(const RunningCase& c, std::ostream* out) {
    *out << c.name;
}

class PropertyBattleMapRunning : public PropertyBattleMap,
                                 public ::testing::WithParamInterface<RunningCase> {};

TEST_P(PropertyBattleMapRunning, DropsReportsOrRebuilds) {
    const RunningCase& c = GetParam();
    configure(loopservers::Config());
    logInRunning();
    BattleControl* control = BattleControl::instance();
    ASSERT_TRUE(deliver(c.pvp ? pvpMap(7) : dungeonMap(7)));
    GameScene* first = control->getGameScene();
    ASSERT_NE(first, nullptr);
    // A battle without units is decided by the next frame's timer; once its
    // result counts as sent the timer leaves the state set here alone. A lost
    // battle's result is sent again whole.
    first->setCleanState(GameScene::CleanSent);
    first->setWinState(false);
    first->setAreaOver(c.decided);
    control->setInIntro(c.intro);

    ASSERT_TRUE(deliver(c.pvp ? pvpMap(8) : dungeonMap(8)));
    // The probe after the map has been handled; whatever was sent is on its way.
    pumpFor(100);
    GameScene* now = control->getGameScene();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getMapId(), c.rebuilt ? 8u : 7u);
    EXPECT_EQ(sent("battle.ReqLeaveMap"), c.results);
    EXPECT_EQ(sentCommands(kOtherLogin), c.notices);

    if (c.notices > 0) {
        // The report first, then the notice.
        const std::vector<loopservers::Received> all = _gateway->gameCommands();
        size_t report = all.size();
        size_t notice = all.size();
        for (size_t i = 0; i < all.size(); ++i) {
            if (loopservers::protoTypeOf(all[i].body) == "battle.ReqLeaveMap" && report == all.size()) {
                report = i;
            }
            if (loopservers::commandId(all[i].body) == kOtherLogin) {
                notice = i;
                EXPECT_GE(all[i].body.size(), 10u);
            }
        }
        EXPECT_LT(report, notice);
    }
    control->setInIntro(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyBattleMapRunning,
    ::testing::Values(RunningCase{"dungeon_undecided_dropped", false, false, false, false, 0, 0},
                      RunningCase{"dungeon_decided_reported", false, false, true, false, 1, 1},
                      RunningCase{"dungeon_intro_rebuilds", false, true, false, true, 0, 0},
                      RunningCase{"dungeon_intro_decided_rebuilds", false, true, true, true, 0, 0},
                      RunningCase{"pvp_undecided_dropped", true, false, false, false, 0, 0},
                      RunningCase{"pvp_decided_reported_without_notice", true, false, true, false, 1, 0},
                      RunningCase{"pvp_ignores_the_intro", true, true, false, false, 0, 0}),
    [](const ::testing::TestParamInfo<RunningCase>& info) { return std::string(info.param.name); });

TEST_F(PropertyBattleMap, AReplacedBattleIsNoLongerInProgress) {
    configure(loopservers::Config());
    logInRunning();
    BattleControl* control = BattleControl::instance();
    ASSERT_TRUE(deliver(dungeonMap(7)));
    control->deleteGameScene();
    EXPECT_FALSE(control->getInBattle());
    // With the scene gone the next map builds again.
    ASSERT_TRUE(deliver(dungeonMap(9)));
    ASSERT_NE(control->getGameScene(), nullptr);
    EXPECT_EQ(control->getGameScene()->getMapId(), 9u);
}

// The skip's answer on a stage battle of stage 101's line-up: hero 1 of
// 5,000,000,001 HP (past 32 bits), hero 2 of 6000, the first area's enemy of
// 3000; map 104 is a skill battle (game type 4), 103 an arena battle (3).
class PropertySkillBattleRet : public PropertyBattleMap {
  protected:
    void SetUp() override {
        PropertyBattleMap::SetUp();
        RoundTest::loadTables({{"mapdata",
                                "datas { tbxid: 103 id: 103 areaId: '[1001]' FuBen_type: 3 }"
                                "datas { tbxid: 104 id: 104 areaId: '[1001]' FuBen_type: 4 }"}});
        configure(loopservers::Config());
        logInRunning();
    }
    void TearDown() override {
        PropertyBattleMap::TearDown();
        BattleTest::loadTables({});
    }

    // A started battle on the map, skipped: the queue is locked until the answer.
    GameScene* skipped(uint32_t mapId) {
        BattleControl* control = BattleControl::instance();
        msg::RefreshMapData map = RoundTest::stage(mapId);
        map.mutable_atkteam(0)->set_maxhp(kBigHp);
        control->createSceneMap(mapId);
        GameScene* scene = control->getGameScene();
        scene->initWithMapData(map);
        control->gameStart();
        control->skipBattle();
        EXPECT_TRUE(control->getLockPush());
        return scene;
    }
    // The scene's units by id: hero, hero, enemy.
    static std::vector<SceneUnit*> units(const GameScene* scene) {
        std::vector<SceneUnit*> out;
        for (const auto& [id, unit] : scene->getEntryMap()) {
            out.push_back(unit);
        }
        return out;
    }
    static void list(battle::SkillBattleRet& answer, uint64_t id, uint32_t pct) {
        battle::ChibiBattleCardInfo* entry = answer.mutable_info()->mutable_chibi_res()->add_infos();
        entry->set_id(id);
        entry->set_lefthp_pct(pct);
    }

    static constexpr uint64_t kBigHp = 5000000001ull;
    RoundTest::StageFiles _files;
};

TEST_F(PropertySkillBattleRet, ListedUnitsTakeTheirShareOfTheMaximumAndTheQueueOpens) {
    GameScene* scene = skipped(101);
    std::vector<SceneUnit*> u = units(scene);
    ASSERT_EQ(u.size(), 3u);
    ASSERT_EQ(u[0]->getMaxHp(), kBigHp);
    ASSERT_EQ(u[1]->getMaxHp(), 6000u);
    ASSERT_EQ(u[2]->getMaxHp(), 3000u);
    u[2]->setCurrentHp(10);
    battle::SkillBattleRet answer;
    list(answer, u[0]->getId(), 500);   // half, rounded down, in 64 bits
    list(answer, u[1]->getId(), 0);     // fallen
    list(answer, u[2]->getId(), 1000);  // whole again
    // The first hero's id past 32 bits names no unit: it keeps its half.
    list(answer, (uint64_t{1} << 32) + u[0]->getId(), 1000);
    ASSERT_TRUE(deliver(loopservers::protoCommand(answer)));
    EXPECT_FALSE(BattleControl::instance()->getLockPush()) << "the queue takes actions again";
    EXPECT_EQ(u[0]->getCurrentHp(), 2500000000u);
    EXPECT_EQ(u[1]->getCurrentHp(), 0u);
    EXPECT_EQ(u[2]->getCurrentHp(), 3000u);
    EXPECT_FALSE(BattleControl::instance()->getGameOver()) << "a stage battle is not ended";
}

struct VerdictCase {
    const char* name;
    uint32_t mapId;
    bool win;
    bool ended;
};

void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.name;
}

class PropertySkillBattleVerdict : public PropertySkillBattleRet,
                                   public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(PropertySkillBattleVerdict, OnlyALostSkillBattleEnds) {
    const VerdictCase& c = GetParam();
    skipped(c.mapId);
    battle::SkillBattleRet answer;
    answer.mutable_info()->set_win(c.win);
    ASSERT_TRUE(deliver(loopservers::protoCommand(answer)));
    EXPECT_FALSE(BattleControl::instance()->getLockPush());
    EXPECT_EQ(BattleControl::instance()->getGameOver(), c.ended);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertySkillBattleVerdict,
                         ::testing::Values(VerdictCase{"skill_battle_lost_ends", 104, false, true},
                                           VerdictCase{"skill_battle_won_goes_on", 104, true, false},
                                           VerdictCase{"arena_lost_goes_on", 103, false, false},
                                           VerdictCase{"stage_lost_goes_on", 101, false, false}),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) {
                             return std::string(info.param.name);
                         });

struct EmptyCase {
    const char* name;
    void (*fill)(battle::SkillBattleRet&);
};

void PrintTo(const EmptyCase& c, std::ostream* out) {
    *out << c.name;
}

class PropertySkillBattleEmpty : public PropertySkillBattleRet,
                                 public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(PropertySkillBattleEmpty, ChangesNoHpButOpensTheQueue) {
    GameScene* scene = skipped(101);
    std::vector<uint64_t> before;
    for (const SceneUnit* unit : units(scene)) {
        before.push_back(unit->getCurrentHp());
    }
    battle::SkillBattleRet answer;
    GetParam().fill(answer);
    ASSERT_TRUE(deliver(loopservers::protoCommand(answer)));
    EXPECT_FALSE(BattleControl::instance()->getLockPush());
    std::vector<uint64_t> after;
    for (const SceneUnit* unit : units(scene)) {
        after.push_back(unit->getCurrentHp());
    }
    EXPECT_EQ(before, after);
    EXPECT_FALSE(BattleControl::instance()->getGameOver());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertySkillBattleEmpty,
    ::testing::Values(
        EmptyCase{"no_info", [](battle::SkillBattleRet&) {}},
        EmptyCase{"no_chibi_res", [](battle::SkillBattleRet& a) { a.mutable_info()->set_round(3); }},
        EmptyCase{"no_entries",
                  [](battle::SkillBattleRet& a) { a.mutable_info()->mutable_chibi_res()->set_score(5); }}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

TEST_F(PropertySkillBattleRet, WithoutABattleSceneOnlyTheQueueOpens) {
    BattleControl* control = BattleControl::instance();
    control->setLockPush(true);
    ASSERT_EQ(control->getGameScene(), nullptr);
    battle::SkillBattleRet answer;
    list(answer, 1, 0);
    ASSERT_TRUE(deliver(loopservers::protoCommand(answer)));
    EXPECT_FALSE(control->getLockPush());
    EXPECT_FALSE(control->getGameOver());
    EXPECT_EQ(control->getGameScene(), nullptr);
}

}  // namespace
