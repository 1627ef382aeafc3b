// The battle scene's sequences played through the action queue on the
// virtual clock: the start with its music, title, entrances and bonds, the
// treasure battle's start, the area changes with their scrolls, and the
// revival; over stage 101, a three-area stage with a boss and an elite
// area, the battle's fixture layouts and a Lua script that records the
// battle's events.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "BattleAnimateKinds.h"
#include "BattleSceneTestSupport.h"
#include "BattleViewServices.h"
#include "CardAnimateKinds.h"
#include "RelationBattleQueries.h"
#include "RelationData.h"
#include "SceneEvent.h"
#include "animatedata.pb.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "sounddata.pb.h"
#include "unitdata.pb.h"

namespace {

using Step = SceneEvent::Step;

// Three areas: three enemies (the second a boss) and four heroes in the
// first, a boss area and an elite area (type 3) after it.
const char* kThreeAreaStage =
    "mapid: 120 sceneid: 7 ownerid: 88 random_value: [499, 10, 700, 3, 8]\n"
    "atkteam { baseid: 1 maxhp: 5000 attack: 2000 thisid: 501 posx: 0 posy: 0 leader: true }\n"
    "atkteam { baseid: 1 maxhp: 5000 attack: 2000 thisid: 502 posx: 1 posy: 0 }\n"
    "atkteam { baseid: 1 maxhp: 5000 attack: 2000 thisid: 503 posx: 2 posy: 0 }\n"
    "atkteam { baseid: 1 maxhp: 5000 attack: 2000 thisid: 504 posx: 3 posy: 0 }\n"
    "area { area: 1001 npcdata { npcid: 1 npcinfo { baseid: 2001 maxhp: 3000 attack: 500 posx: 0 posy: 4 } }"
    " npcdata { npcid: 2 npcinfo { baseid: 2003 maxhp: 3000 attack: 500 posx: 2 posy: 4 } }"
    " npcdata { npcid: 3 npcinfo { baseid: 2001 maxhp: 3000 attack: 500 posx: 4 posy: 4 } } }\n"
    "area { area: 1004 npcdata { npcid: 4 npcinfo { baseid: 2001 maxhp: 3000 attack: 500 posx: 4 posy: 4 } } "
    "}\n"
    "area { area: 1005 npcdata { npcid: 5 npcinfo { baseid: 2001 maxhp: 3000 attack: 500 posx: 4 posy: 4 } } "
    "}\n";

// Records the battle's script events as "name(values)" lines.
const char* kRecordingScript =
    "events = ''\n"
    "local function note(text) events = events .. text .. ';' end\n"
    "function levelInitOver(map) note('levelInitOver(' .. map .. ')') end\n"
    "function areaInitOver(area) note('areaInitOver(' .. area .. ')') end\n"
    "function playerBegin(area, round) note('playerBegin(' .. area .. ',' .. round .. ')') end\n"
    "function playerRoundEnd(area, round) note('playerRoundEnd(' .. area .. ',' .. round .. ')') end\n"
    "function NpcRound(area, round) note('NpcRound(' .. area .. ',' .. round .. ')') end\n"
    "function Win(area, round) note('Win(' .. area .. ',' .. round .. ')') end\n"
    "function unitOnDeadBegin(id, area) note('unitOnDeadBegin(' .. id .. ',' .. area .. ')') end\n";

// The music the view asks for.
class RecordingServices : public battle::BattleViewServices, public ZovTest::CallLog {
  public:
    // The loop flag is written as a trailing 1 or 0, so a test can compare the calls, their
    // arguments and their order as plain strings.
    void playBackgroundMusic(const std::string& file, bool loop) override {
        record("playBackgroundMusic " + file + (loop ? " 1" : " 0"));
    }
    void setMusicState(bool on) override { record(on ? "setMusicState 1" : "setMusicState 0"); }
    void startAllMusic() override { record("startAllMusic"); }
    void stopAllMusic() override { record("stopAllMusic"); }
};

// The bonds of each side of the battle.
class FixtureBonds : public RelationBattleQueries {
  public:
    // Appends to the caller's list without clearing it and keeps duplicates, so {5, 5} reaches the
    // view as two entries. An empty side still returns true: having no bonds is an answer, not a
    // failure.
    bool getBattleRelationIds(bool playerSide, std::vector<uint32_t>& ids) const override {
        const std::vector<uint32_t>& side = playerSide ? player : enemy;
        ids.insert(ids.end(), side.begin(), side.end());
        return true;
    }
    // Both sides start empty, so a battle started before a test fills them has no bonds to show.
    std::vector<uint32_t> player;
    std::vector<uint32_t> enemy;
};

// Stands in for the action queue while it is set on the control. It takes ownership of each pushed
// record, so the steps can be inspected but are not played.
class CapturingSink : public ActionSink {
  public:
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { records.push_back(std::move(cmd)); }
    // Gives one entry per record, in push order. A record that is not a SceneEvent becomes a null
    // step instead of being skipped, so the indices match those of `records` and a stray command
    // makes a comparison with an expected list fail.
    std::vector<Step> steps() const {
        std::vector<Step> out;
        for (const auto& record : records) {
            const auto* event = dynamic_cast<const SceneEvent*>(record.get());
            out.push_back(event != nullptr ? event->step : nullptr);
        }
        return out;
    }
    std::vector<std::unique_ptr<BaseActionCmd>> records;
};

// Adds to the scene fixture a boss with a skill, the music rows, the three-area map, the recording
// script and the two recording services. The services are members registered by address, so they
// have to be withdrawn before the fixture is destroyed.
class BattleSequencesTest : public BattleViewTest::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Together with the animatedata row below, these rows form one chain for the boss: unit
        // 2003 has skill 7001, whose effect is 8001, whose cast animation is 9001. A break in any
        // link means that nothing is preloaded for tag 9001.
        loadTables({
            {"unitdata",
             "datas { tbxid: 2003 id: 2003 scale: 1 actionType: 0 attackType: 0 selfProtectWeight: 1"
             " artRes: 'U_boss' isBoss: 1 bossskill: '[7001]' }"},
            {"areadata",
             "datas { tbxid: 1004 id: 1004 type: 1 factor: 1000 tmx: 'map/r.tmx' }"
             "datas { tbxid: 1005 id: 1005 type: 3 factor: 1000 tmx: 'map/r.tmx' }"},
            {"skillbody", "datas { tbxid: 7001 id: 7001 effect: '8001' }"},
            {"skilleffect", "datas { tbxid: 8001 id: 8001 castAnimationID: 9001 }"},
        });
        loadRows(tbx::animatedata(), "datas { tbxid: 9001 animateID: 9001 fileName: 'skill_cast' }");
        // Each row has its own file name, so the name that reaches playBackgroundMusic tells which
        // row was picked.
        loadRows(tbx::sounddata(),
                 "datas { tbxid: 3 id: 3 filename: 'music_stage' }"
                 "datas { tbxid: 6 id: 6 filename: 'music_other' }"
                 "datas { tbxid: 9 id: 9 filename: 'music_eight' }"
                 "datas { tbxid: 10 id: 10 filename: 'music_nine' }");
        // Map 120 lists its areas in the same order as kThreeAreaStage: 1001, 1004, 1005. Maps 108
        // and 109 differ from each other just in id and FuBen_type (8 and 9), which isolates the
        // battle type as the reason for their different music.
        loadRows(tbx::mapdata(),
                 std::string(BattleViewTest::kSceneMaps) +
                     "datas { tbxid: 120 id: 120 name: 'Forest' areaId: '[1001, 1004, 1005]' FuBen_type: 1"
                     " BattleArea: 5 bg_1: 'bg_near' bg_2: 'bg_middle' bg_3: 'bg_far' battle_bg: "
                     "'battle_floor.png' }"
                     "datas { tbxid: 108 id: 108 areaId: '[1001]' FuBen_type: 8 BattleArea: 5 }"
                     "datas { tbxid: 109 id: 109 areaId: '[1001]' FuBen_type: 9 BattleArea: 5 }");
        // Running the script also sets the global `events` back to an empty string, so no events
        // carry over from an earlier test. A nonzero result is a Lua error, and the assertion then
        // leaves SetUp early.
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(kRecordingScript));
        BattleControl::setServices(&services);
        setRelationBattleQueries(&bonds);
        RelationData::instance();
    }
    void TearDown() override {
        // The pointers to `bonds` and `services` are withdrawn while both members still exist, and
        // the base fixture is torn down last.
        setRelationBattleQueries(nullptr);
        RelationData::destroy();
        BattleControl::setServices(nullptr);
        SceneFixture::TearDown();
    }

    // Returns the events recorded since the last call and clears them. Calling it and ignoring the
    // result is therefore a way to drop old events, and text that is needed twice has to be kept
    // by the caller.
    static std::string luaEvents() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "events");
        // The text is copied before the pop, because Lua may free the string once it is off the
        // stack. A missing or non-text global gives an empty string.
        std::string out = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        lua_pushstring(L, "");
        lua_setglobal(L, "events");
        return out;
    }

    // The three-area stage loaded and started, its opening captured.
    GameScene* startThreeAreaStage(CapturingSink* sink = nullptr) {
        enterBattleView(120);
        control()->createSceneMap(120);
        GameScene* scene = control()->getGameScene();
        // The characters left in the scene are dropped first, so that the heroes of the battle are
        // the four of the stage text.
        scene->getPlayerCharacters().clearData();
        msg::RefreshMapData map;
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(kThreeAreaStage, &map));
        scene->initWithMapData(map);
        // The sink is set just around gameStart, so it receives the opening steps and nothing from
        // the setup before. With a null sink the steps go to the real queue and play as the clock
        // advances.
        control()->setActionSink(sink);
        control()->gameStart();
        control()->setActionSink(nullptr);
        return scene;
    }

    // The rules' unit ids of one side, in id order.
    static std::vector<uint32_t> ids(uint32_t side) {
        std::vector<uint32_t> out;
        for (const auto& [id, unit] : control()->getGameScene()->getEntryMap()) {
            if (unit->getType() == side) {
                out.push_back(id);
            }
        }
        return out;
    }
    // The fight of the area is decided: the rules may move on.
    static void areaOver() { control()->getGameScene()->setAreaOver(true); }

    // The node whose x shows how far a background layer has scrolled. The callers use the result
    // unchecked, so the layer must already have its backgrounds.
    engine::Node* holder(int layer) const {
        return control()->getBattleScene()->getOrderLayer(layer)->getChildByTag(
            BattleScene::kBackgroundHolderTag);
    }

    RecordingServices services;
    FixtureBonds bonds;
};

TEST_F(BattleSequencesTest, TheStartPushesItsTenStepsAndPlaysTheMusicOfItsBattleType) {
    CapturingSink sink;
    startThreeAreaStage(&sink);
    const std::vector<Step> expected = {&BattleScene::sceneInitLuaCall, &BattleScene::gameStartAni,
                                        &BattleScene::flagstoneAppear,  &BattleScene::heroEnterScene,
                                        &BattleScene::EnemyAppear,      &BattleScene::blockAppear,
                                        &BattleScene::arrowAppear,      &BattleScene::showRelation,
                                        &BattleScene::areaLuaCall,      &BattleScene::startAutoFight};
    // Comparing whole lists checks the order and the number of steps as well as their presence.
    EXPECT_TRUE(sink.steps() == expected);
    for (const auto& record : sink.records) {
        EXPECT_EQ(record->getSceneType(), 0u);
    }
    EXPECT_EQ(services.getCalls(), (std::vector<std::string>{"playBackgroundMusic music_stage 1",
                                                             "setMusicState 1", "startAllMusic"}));

    const struct {
        uint32_t map;
        const char* music;
    } types[] = {{105, "music_other"}, {108, "music_eight"}, {109, "music_nine"}, {110, "music_other"}};
    // Both recorders are cleared on each turn, so the first call and the step list belong to the
    // map under test and not to the one before.
    for (const auto& t : types) {
        SCOPED_TRACE(t.map);
        services.clearCalls();
        sink.records.clear();
        enterBattleView(static_cast<int>(t.map));
        // The sink has to be in place before the battle starts, because the opening steps are
        // pushed during the start.
        control()->setActionSink(&sink);
        startBattle(t.map);
        control()->setActionSink(nullptr);
        // Stops the test before front() is called on an empty list, which would be undefined.
        ASSERT_FALSE(services.getCalls().empty());
        EXPECT_EQ(services.getCalls().front(), std::string("playBackgroundMusic ") + t.music + " 1");
        if (t.map == 110) {
            // The treasure battle: no title, no enemies, no bonds; the chest timer last.
            const std::vector<Step> treasure = {
                &BattleScene::flagstoneAppear,    &BattleScene::heroEnterScene,
                &BattleScene::blockAppear,        &BattleScene::arrowAppear,
                &BattleScene::areaLuaCall,        &BattleScene::treaStartTimeAni,
                &BattleScene::treaTimeUpdateStart};
            EXPECT_TRUE(sink.steps() == treasure);
            for (const auto& record : sink.records) {
                EXPECT_EQ(record->getSceneType(), 10u) << "it passes the treasure battle's filter";
            }
        }
    }
}

TEST_F(BattleSequencesTest, TheStartShowsTheTitleThenTheEntrancesAtTheirTimes) {
    startThreeAreaStage();
    BattleScene* view = control()->getBattleScene();
    // The records pushed join the queue in the first frame and run in the next.
    m_director->advance(m_director->getAnimationInterval());
    m_director->advance(m_director->getAnimationInterval());
    // Reading the events here also empties them, which the enemy loop further down relies on: it
    // stops at the first new event.
    EXPECT_EQ(luaEvents(), "levelInitOver(120);");
    engine::Node* top = view->getOrderLayer(BattleScene::kTopEffectLayer);
    ASSERT_EQ(top->getChildrenCount(), 1u);
    auto* title = dynamic_cast<BattleAnimateNode*>(top->getChildren()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), engine::Vec2(320, 320));
    ASSERT_NE(title->getLabelTTF(), nullptr);
    EXPECT_EQ(title->getLabelTTF()->getString(), "Forest");

    // The title holds the queue 1.5 s; the heroes come in from + 640.
    const std::vector<uint32_t> heroes = ids(kSceneUnitPlayer);
    ASSERT_EQ(heroes.size(), 4u);
    const double start = queueTime();
    // Steps frame by frame until the first hero exists. The 3 s limit keeps a hero that never
    // comes from hanging the test; the time check after the loop then fails instead.
    while (view->getBaseUnitByID(heroes[0]) == nullptr && queueTime() - start < 3.0) {
        m_director->advance(m_director->getAnimationInterval());
    }
    EXPECT_NEAR(queueTime() - start, 1.5, 0.05);
    const double heroesAt = queueTime();
    std::vector<engine::Vec2> targets;
    for (uint32_t id : heroes) {
        BaseUnit* hero = view->getBaseUnitByID(id);
        ASSERT_NE(hero, nullptr);
        // The rules already hold the hero's final cells while the view's unit still stands 640 to
        // the right, so the target comes from the rules. This must be read in the frame the heroes
        // appear, before they walk.
        const engine::Vec2 p =
            control()->positionAt(control()->getGameScene()->findEntryBaseById(id)->getPosList(), false);
        EXPECT_FLOAT_EQ(hero->getPosition().x, p.x + 640.0f) << id;
        targets.push_back(p);
    }
    // Each starts 0.1 s after the one before and walks 0.3 s.
    m_director->advance(0.35);
    // At 0.35 s hero 0 (0 to 0.3 s) has arrived, while hero 1 (0.1 to 0.4 s) is still to the right
    // of its place. At 0.65 s hero 3 (0.3 to 0.6 s) has arrived too.
    EXPECT_EQ(view->getBaseUnitByID(heroes[0])->getPosition(), targets[0]);
    EXPECT_GT(view->getBaseUnitByID(heroes[1])->getPosition().x, targets[1].x);
    m_director->advance(0.3);
    EXPECT_EQ(view->getBaseUnitByID(heroes[3])->getPosition(), targets[3]);

    // The enemies follow 0.8 s after the heroes: at 0, 0.2 and, after the boss, 2.9 s.
    const std::vector<uint32_t> npcs = ids(kSceneUnitNpc);
    ASSERT_EQ(npcs.size(), 3u);
    while (view->getBaseUnitByID(npcs[0]) == nullptr && queueTime() - heroesAt < 2.0) {
        m_director->advance(m_director->getAnimationInterval());
    }
    EXPECT_NEAR(queueTime() - heroesAt, 0.8, 0.05);
    const double enemiesAt = queueTime();
    // -1 marks an enemy not seen yet. Just the first visible frame is stored, and an enemy that
    // never shows keeps -1 and fails its check.
    std::vector<double> shown(3, -1.0);
    const std::vector<uint32_t>& enemies = npcs;
    // The second enemy of the stage text has baseid 2003, the boss row. Its unit exists from the
    // start of the step, before it is visible, which is why the loop below tests isVisible and not
    // just existence.
    ASSERT_NE(dynamic_cast<BossUnit*>(view->getBaseUnitByID(enemies[1])), nullptr);
    // Ends when the script's next event arrives, which marks the end of the enemies' entrance, or
    // after 4 s if none does.
    while (queueTime() - enemiesAt < 4.0 && luaEvents().empty()) {
        for (size_t i = 0; i < 3; ++i) {
            BaseUnit* enemy = view->getBaseUnitByID(enemies[i]);
            if (shown[i] < 0.0 && enemy != nullptr && enemy->isVisible()) {
                shown[i] = queueTime() - enemiesAt;
            }
        }
        m_director->advance(m_director->getAnimationInterval());
    }
    EXPECT_NEAR(shown[0], 0.0, 0.05);
    EXPECT_NEAR(shown[1], 0.2, 0.05);
    EXPECT_NEAR(shown[2], 2.9, 0.05);
    // "playerBegin" came once the enemies' step gave the queue back at 3.2 s.
    EXPECT_NEAR(queueTime() - enemiesAt, 3.2, 0.05);
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(BattleSequencesTest, ThePlayersBondsShowOnePopupForItsLengthAndNoBondsHoldNothing) {
    enterBattleView(120);
    startThreeAreaStage();
    BattleScene* view = control()->getBattleScene();
    // Lets the opening play out, so that its locks and nodes are not mistaken for those of the
    // bonds.
    drain();
    engine::Node* top = view->getOrderLayer(BattleScene::kTopEffectLayer);
    top->removeAllChildren();

    // The two equal ids must collapse into one, so the popup's count below is 1 and not 2.
    bonds.player = {5, 5};  // one bond on two main cards
    expectHeld(heldFor([&] { view->showRelation(); }), 1.0);
    ASSERT_EQ(top->getChildrenCount(), 1u);
    auto* popup = dynamic_cast<RelationAnimate*>(top->getChildren()[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCount(), 1u);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(320, 320));
    top->removeAllChildren();

    bonds.player.clear();
    const double at = queueTime();
    view->showRelation();
    // Right after the call, a lock may or may not be held; both are accepted. What matters is that
    // none is left one frame later.
    EXPECT_TRUE(heldLocks().size() <= 1u);
    m_director->advance(m_director->getAnimationInterval());
    EXPECT_FALSE(control()->getActionQueue().checkActionLock()) << "given back at once";
    EXPECT_LT(queueTime() - at, 0.05);
    EXPECT_EQ(top->getChildrenCount(), 0u);
}

TEST_F(BattleSequencesTest, TheAreasScriptCallCachesTheFirstLivingBosssSkills) {
    startThreeAreaStage();
    drain();
    EXPECT_NE(luaEvents().find("playerBegin(1001,1)"), std::string::npos);
    engine::Node* cache = control()->getBattleScene()->getOrderLayer(BattleScene::kCacheLayer);
    // The preloaded animation is found by its id, which serves as the child's tag in the cache
    // layer.
    EXPECT_NE(cache->getChildByTag(9001), nullptr) << "the boss's skill 7001 preloads its cast animation";

    // A second chain, 7002 to 8002 to 9002, has a tag of its own, so the animation cached during
    // the opening cannot satisfy the checks below.
    loadRows(tbx::skillbody(), "datas { tbxid: 7002 id: 7002 effect: '8002' }");
    loadRows(tbx::skilleffect(), "datas { tbxid: 8002 id: 8002 castAnimationID: 9002 }");
    loadRows(tbx::animatedata(), "datas { tbxid: 9002 animateID: 9002 fileName: 'skill_cast' }");
    // '7002' is valid JSON but a bare number. The later row differs just by its brackets, so the
    // list form alone decides whether 9002 is cached.
    loadRows(tbx::unitdata(), "datas { tbxid: 2003 id: 2003 artRes: 'U_boss' isBoss: 1 bossskill: '7002' }");
    control()->getBattleScene()->cacheBossSkill(2003);
    EXPECT_EQ(cache->getChildByTag(9002), nullptr) << "a text that is not a JSON list preloads nothing";
    loadRows(tbx::unitdata(),
             "datas { tbxid: 2003 id: 2003 artRes: 'U_boss' isBoss: 1 bossskill: '[7002]' }");
    control()->getBattleScene()->cacheBossSkill(2003);
    EXPECT_NE(cache->getChildByTag(9002), nullptr);
}

TEST_F(BattleSequencesTest, ABossAreaJumpsFourTimesAndScrollsTheBackgroundsByTheirShares) {
    startThreeAreaStage();
    drain();
    BattleScene* view = control()->getBattleScene();
    // Both floors are remembered before the move, since the getters return them swapped
    // afterwards.
    engine::Sprite* front = view->getFrontFloor();
    engine::Sprite* back = view->getBackFloor();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    // Drops the opening's events, so the search at the end sees those of the area change.
    luaEvents();
    areaOver();
    view->moveToNextArea(true);
    std::vector<double> jumps;
    // Starts at the present end of the log, so jumps logged earlier are not counted. The index is
    // kept between frames, and each new line is read once and timed by the frame it appeared in.
    size_t seen = m_log.size();
    const double from = queueTime();
    // Runs until four jumps are logged and the queue is both unlocked and empty. The time limits
    // end the loop if that never happens.
    for (double t = 0; t < 6.0 && (jumps.size() < 4 || control()->getActionQueue().checkActionLock() ||
                                   !control()->getActionQueue().isAcionEmpty());
         t += m_director->getAnimationInterval()) {
        m_director->advance(m_director->getAnimationInterval());
        for (; seen < m_log.size(); ++seen) {
            if (m_log[seen] == "hero Jump") {
                jumps.push_back(queueTime() - from);
            }
        }
        if (queueTime() - from > 5.5) {
            break;
        }
    }
    ASSERT_EQ(jumps.size(), 4u);
    for (size_t i = 1; i < jumps.size(); ++i) {
        EXPECT_NEAR(jumps[i] - jumps[i - 1], 0.43, 0.04);
    }
    drain();
    // Near 640 (back at 0), middle 320, far 160.
    EXPECT_NEAR(holder(BattleScene::kNearBackgroundLayer)->getPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(holder(BattleScene::kMiddleBackgroundLayer)->getPosition().x, 320.0f, 0.5f);
    EXPECT_NEAR(holder(BattleScene::kFarBackgroundLayer)->getPosition().x, 160.0f, 0.5f);
    EXPECT_EQ(view->getFrontFloor(), back) << "the floors swap";
    EXPECT_EQ(view->getBackFloor(), front);
    EXPECT_EQ(back->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(front->isVisible());
    EXPECT_NE(luaEvents().find("areaInitOver(1004)"), std::string::npos);
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(BattleSequencesTest, AnEliteAreaSlidesTheFieldAndTheHeroesEnterAgain) {
    GameScene* scene = startThreeAreaStage();
    drain();
    areaOver();
    // Moves the rules alone from 1001 to 1004, without playing the change in the view, so that the
    // next move leads to the elite area 1005.
    scene->nextMapArea();  // to the boss area, whose next is the elite one
    BattleScene* view = control()->getBattleScene();
    CapturingSink sink;
    control()->setActionSink(&sink);
    areaOver();
    // The rules change area during this call, so the area id is already 1005 although the captured
    // steps have not run.
    view->moveToNextArea(false);
    control()->setActionSink(nullptr);
    EXPECT_EQ(scene->getAreaId(), 1005u);
    // Guards the indexing of steps 2 and 3 below. The slide has to come before the entrance,
    // because it leaves the heroes off screen for heroEnterScene to bring in.
    ASSERT_GE(sink.records.size(), 4u);
    EXPECT_TRUE(sink.steps()[2] == &BattleScene::heroMoveToEliteArea);
    EXPECT_TRUE(sink.steps()[3] == &BattleScene::heroEnterScene);

    // The step was captured and not played, so it is called directly here. The layers it slides
    // must be back at the origin when it ends, or later positions on them would be shifted.
    expectHeld(heldFor([&] { view->heroMoveToEliteArea(); }), 2.4);
    EXPECT_EQ(view->getOrderLayer(BattleScene::kUnitLayer)->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(view->getOrderLayer(BattleScene::kFloorLayer)->getPosition(), engine::Vec2(0, 0));
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const uint32_t first = ids(kSceneUnitPlayer).front();
    BaseUnit* hero = view->getBaseUnitByID(first);
    ASSERT_NE(hero, nullptr);
    const engine::Vec2 p = control()->positionAt(scene->findEntryBaseById(first)->getPosList(), false);
    EXPECT_FLOAT_EQ(hero->getPosition().x, p.x + width) << "off the screen to the right";
}

TEST_F(BattleSequencesTest, ABackgroundLegPastSixHundredAndFortyResetsAndEndsBeyondIt) {
    startThreeAreaStage();
    drain();
    BattleScene* view = control()->getBattleScene();
    engine::Node* near = holder(BattleScene::kNearBackgroundLayer);
    // The second argument is a share of 640, so 600/640 puts the near layer at x = 600 within 0.1
    // s.
    near->runAction(view->getScrollAction(BattleScene::kNearBackgroundLayer, 600.0f / 640.0f, 0.1f));
    m_director->advance(0.2);
    ASSERT_NEAR(near->getPosition().x, 600.0f, 0.01f);
    // This leg covers 80 in 1 s, from 600 towards 680. At 0.45 s it is near 636; it reaches 640 at
    // 0.5 s and starts again from 0, so at 0.55 s it is near 4, and it ends at 680 - 640 = 40.
    near->runAction(view->getScrollAction(BattleScene::kNearBackgroundLayer, 80.0f / 640.0f, 1.0f));
    m_director->advance(0.45);
    EXPECT_GT(near->getPosition().x, 630.0f);
    m_director->advance(0.1);
    EXPECT_LT(near->getPosition().x, 10.0f) << "at 640 in half its time, then back to 0";
    m_director->advance(0.6);
    EXPECT_NEAR(near->getPosition().x, 40.0f, 0.01f);
}

TEST_F(BattleSequencesTest, TheAreaCounterShowsTheAreasPlaceAndTheRevivalEndsWithAutoFightOff) {
    GameScene* scene = startThreeAreaStage();
    drain();
    areaOver();
    // The rules now stand in the second of the stage's three areas, hence "2/3" on the counter.
    scene->nextMapArea();
    BattleScene* view = control()->getBattleScene();
    engine::Node* top = view->getOrderLayer(BattleScene::kTopEffectLayer);
    // Clears what the opening left on the layer, so the one child found below is the counter.
    top->removeAllChildren();
    view->showAreaChange();
    ASSERT_EQ(top->getChildrenCount(), 1u);
    auto* counter = dynamic_cast<LabelAnimateNode*>(top->getChildren()[0]);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->getLabelBMFont(0), nullptr);
    EXPECT_EQ(counter->getLabelBMFont(0)->getString(), "2/3");

    CapturingSink sink;
    control()->setActionSink(&sink);
    view->reliveUnit();
    control()->setActionSink(nullptr);
    const std::vector<Step> revival = {&BattleScene::EnemyAppear, &BattleScene::heroEnterScene,
                                       &BattleScene::arrowAppear, &BattleScene::reliveFinish};
    EXPECT_TRUE(sink.steps() == revival);
    // Drops the calls made to the HUD so far, because the list below must match exactly what
    // reliveFinish sends.
    hud()->clearCalls();
    view->reliveFinish();
    EXPECT_EQ(hud()->getCalls(), (std::vector<std::string>{"setAutoFight 0 0", "updateSkill 1"}));
}

}  // namespace
