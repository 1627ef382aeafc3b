// The player-property handler's battle-map rows over loopback: a map builds
// and starts a battle; a map during the intro rebuilds it; during a running
// battle it is dropped while the battle is undecided, and a decided battle is
// reported again instead (a dungeon map then also sends 2177).
#include "BattleControl.h"
#include "GameScene.h"
#include "PropertyRoadFixture.h"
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

}  // namespace
