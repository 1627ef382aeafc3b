// The battle controller with its battle scene on the virtual clock, over
// stage 101: the start, end and exits of a battle, and the shared effects
// (bullet time, the shake, the dark layer, buff rounds, healing numbers,
// the revive animation, heroes placed by the scripts, the boss's repel and
// the preloaded skill animations), with the layouts they read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "BattleAnimateKinds.h"
#include "BattleStepRecords.h"
#include "BattleViewTestSupport.h"
#include "GameDataListener.h"
#include "Panel.h"
#include "SessionBattleSender.h"
#include "TableCatalogue.h"
#include "ZovScene.h"
#include "animatedata.pb.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "support/TableLoad.h"

namespace {

using BattleTest::RecordingScene;
using BattleTest::RecordingUnit;

// The device clock the battle reads, set by the test.
class TestClock : public GameDataListener {
  public:
    uint64_t systemMsTime() override { return ms; }
    // Starts at 1000, not 0, and moves only when a test adds to it, so a test decides whether two
    // events share a millisecond. The logged "BulletTimeStart 1000" and "BulletTimeEnd 1001"
    // follow from this value.
    uint64_t ms = 1000;
};

// Puts a settable device clock under the view fixture. Frames come from the director's virtual
// time and the device clock from _clock.ms. The two don't move together: advancing the director
// leaves _clock.ms where it was.
class BattleControlViewTest : public BattleViewTest::ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Installed after the base SetUp, so the test's clock is the listener in place once set-up
        // ends. The listener is passed as a plain pointer to a member of this fixture, hence the
        // reset in TearDown.
        setGameDataListener(&_clock);
    }
    void TearDown() override {
        // Taken out before the base TearDown and before _clock is destroyed with the fixture, so
        // nothing that runs later can read the time through a dangling pointer.
        setGameDataListener(nullptr);
        ViewFixture::TearDown();
    }

    // A recording battle scene on the screen's scene, its map loaded.
    RecordingScene* recordingScene(bool load = true) {
        // The addChild below needs a running scene. The switch takes effect in a director frame,
        // so one main loop of zero length is run, which makes the scene current without moving the
        // virtual time.
        if (m_director->getRunningScene() == nullptr) {
            GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
            m_director->mainLoop(0.0f);
        }
        RecordingScene* scene = ZovTest::make<RecordingScene>();
        m_director->getRunningScene()->addChild(scene);
        control()->setBattleScene(scene);
        // With load false the scene is set on the controller but has no map, which is the state a
        // battle start meets when it comes ahead of the transition.
        if (load) {
            scene->loadGameMap(101);
        }
        return scene;
    }

    // The player-side units of the rules' battle.
    std::vector<const SceneUnit*> heroes() const {
        // The pointers still belong to the rules' game scene. They are good until that scene is
        // replaced or cleared, so a test collects them after its last createSceneMap.
        std::vector<const SceneUnit*> out;
        for (const auto& [id, unit] : control()->getGameScene()->getEntryMap()) {
            if (unit->getType() == kSceneUnitPlayer) {
                out.push_back(unit);
            }
        }
        return out;
    }

    TestClock _clock;
};

// --- the life cycle --------------------------------------------------------------

TEST_F(BattleControlViewTest, TheRegistrysSwitchMakesTheBattleSceneAndTheTransitionLoadsItsMap) {
    BattleScene* scene = enterBattleView();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getParent(), m_director->getRunningScene()) << "shown on \"gameMapScene\"";
    EXPECT_EQ(control()->getMapId(), 101);
    EXPECT_EQ(scene->getMapId(), 101);
    EXPECT_EQ(control()->getBattleTileNum(), 5u);
    // An order layer's tag is also its z order, so the tags alone fix what is drawn over what. The
    // loop checks the whole range and would catch a layer left out or created under another
    // number.
    for (int tag = BattleScene::kFirstOrderLayer; tag <= BattleScene::kLastOrderLayer; ++tag) {
        engine::Node* layer = scene->getOrderLayer(tag);
        ASSERT_NE(layer, nullptr) << tag;
        EXPECT_EQ(layer->getZOrder(), tag);
        // The layers that lie on the scaled field are at 0.8, the others at full size: tag 10005
        // gives 0.8, while 10007 and 10009 fall between the ranges and give 1.0.
        const bool scaled = (tag >= 10004 && tag <= 10006) || tag == 10008 || (tag >= 10010 && tag <= 10015);
        EXPECT_FLOAT_EQ(layer->getScale(), scaled ? 0.8f : 1.0f) << tag;
        // The store, the move areas and the dark layer start hidden.
        const bool hidden = tag == BattleScene::kCacheLayer || tag == BattleScene::kPlayerMoveLayer ||
                            tag == BattleScene::kEnemyMoveLayer || tag == BattleScene::kDarkLayer;
        EXPECT_EQ(layer->isVisible(), !hidden) << tag;
    }
    const engine::Size visible = m_director->getVisibleSize();
    // The field is 640 wide and centred, and its lower edge is 248 up on a screen 1136 high, moved
    // by half of any height beyond that. At 640 x 1136 the origin is (0, 248), so a touch at (10,
    // 268) is field point (10, 20).
    const engine::Vec2 field((visible.width - 640) / 2, 248 + (visible.height - 1136) / 2);
    EXPECT_EQ(control()->touchPointToScene(field + engine::Vec2(10, 20)), engine::Vec2(10, 20));
    // createBattleScene takes the old scene off its parent, which may drop the last reference to
    // it. The extra retain keeps the pointer valid for the getParent check, and the release below
    // balances it.
    scene->retain();
    BattleScene* next = control()->createBattleScene();
    EXPECT_EQ(scene->getParent(), nullptr) << "the old scene is taken off";
    scene->release();
    EXPECT_EQ(control()->getBattleScene(), next);
    EXPECT_EQ(next->getOrderLayer(BattleScene::kUnitLayer), nullptr) << "empty until its map loads";
    // With no map loaded there are no layers to convert against, so a touch gives the zero point
    // and not the raw screen point.
    EXPECT_EQ(control()->touchPointToScene(engine::Vec2(10, 20)), engine::Vec2(0, 0));
}

// The view has its map here, but no rules battle was created. gameStart still raises the in-battle
// flag, yet it makes no call on the scene and leaves the push lock as it was set.
TEST_F(BattleControlViewTest, AStartWithoutABattleStartsNothing) {
    RecordingScene* scene = recordingScene();
    control()->setLockPush(true);
    control()->gameStart();
    EXPECT_TRUE(control()->getInBattle());
    EXPECT_TRUE(scene->getCalls().empty());
    EXPECT_TRUE(control()->getLockPush()) << "nothing started";
}

TEST_F(BattleControlViewTest, AStartBeforeTheMapHasLoadedWaitsForTheTransition) {
    // The map decides which start the scene receives: 101 begins with gameStart and 110 with
    // treaGameStart. Both must survive the wait for the transition.
    struct Case {
        uint32_t map;
        const char* start;
    } cases[] = {{101, "gameStart"}, {110, "treaGameStart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        RecordingScene* scene = recordingScene(false);
        startBattle(c.map);  // the map data overtook the transition
        EXPECT_TRUE(control()->getInBattle());
        EXPECT_TRUE(scene->getCalls().empty());
        // This is the call that ends the transition. It loads the map and then carries out the
        // start that had to wait. The second call must find nothing pending, otherwise the opening
        // would play twice.
        control()->enterBattleScene(static_cast<int>(c.map));
        EXPECT_EQ(scene->getCalls(), std::vector<std::string>{c.start});
        control()->enterBattleScene(static_cast<int>(c.map));
        EXPECT_EQ(scene->getCalls().size(), 1u) << "started once";
        // Takes this case's scene off the screen before the next case adds its own to the same
        // running scene.
        scene->removeFromParent();
    }
}

// The first gameOver wins and later ones are ignored until gameStart opens a new battle. Here the
// loss after the win leaves no call, while the same loss after a restart reaches the scene as
// gameLost.
TEST_F(BattleControlViewTest, TheEndIsShownOnceAndNotForADavOzediLoss) {
    RecordingScene* scene = recordingScene();
    startBattle();
    control()->gameOver(true);
    control()->gameOver(false);
    EXPECT_EQ(scene->getCalls(), (std::vector<std::string>{"gameStart", "gameWin"}));
    EXPECT_TRUE(control()->getGameOver());
    control()->gameStart();
    control()->gameOver(false);
    EXPECT_EQ(scene->getCalls().back(), "gameLost");
    control()->createSceneMap(105);  // a Dav Ozedi map
    control()->gameStart();
    // The start on map 105 may have recorded calls of its own. Clearing them makes the empty list
    // below speak for the loss alone; the game-over state is still set although nothing is shown.
    scene->clearCalls();
    control()->gameOver(false);
    EXPECT_TRUE(scene->getCalls().empty());
    EXPECT_TRUE(control()->getGameOver());
}

TEST_F(BattleControlViewTest, ASkippedBattleIsPlayedOnUnseen) {
    RoundTest::RecordingSender sent;
    // The sender is a global pointer, here to an object on this test's stack, so the session's
    // sender must be put back before the function ends. Until then the request is recorded by name
    // and doesn't go to a session.
    BattleSender::setCurrent(&sent);
    enterBattleView();
    startBattle();
    control()->setSkipBattle(true);
    // A queued command and a held lock stand for a battle caught in the middle. The skip has to
    // release the lock as well as empty the queue, since a queue that stayed locked would never
    // run on.
    ASSERT_TRUE(control()->pushActionCmd(std::make_unique<stMoneyUpdate>()));
    control()->LockActionQueue(1040);
    control()->skipBattle();
    EXPECT_FALSE(control()->getSkipBattle());
    EXPECT_FALSE(control()->checkActionQueueLock());
    // The lock is gone as soon as skipBattle returns, but the queue is looked at after some frames
    // have run.
    m_director->advance(0.1);
    EXPECT_TRUE(control()->getActionQueue().isAcionEmpty()) << "the queue was cleared";
    EXPECT_FALSE(control()->pushActionCmd(std::make_unique<stMoneyUpdate>())) << "pushes are blocked";
    EXPECT_TRUE(control()->checkTouchEventLock());
    EXPECT_EQ(sent.names, std::vector<std::string>{"battle.SkipBattle"});
    BattleSender::setCurrent(&SessionBattleSender::shared());
}

TEST_F(BattleControlViewTest, LeavingTheViewForTheGuildKeepsTheSceneAndForTheMainScreenClearsIt) {
    BattleScene* scene = enterBattleView();
    startBattle();
    // Any speed other than 1 would do: the exit has to put the scheduler's scale back to 1.0, or
    // the screens after the battle would run at double speed.
    control()->setFightSpeed(2.0f);
    // False is the way to the guild: the rules' battle, the map id and the in-battle flag are
    // reset, but the scene object stays and the guild flag is raised. True, further down, also
    // drops the scene and lowers that flag.
    control()->exitBattleScene(false);
    EXPECT_EQ(control()->getBattleScene(), scene);
    EXPECT_TRUE(control()->getGuildBattle());
    EXPECT_EQ(control()->getGameScene(), nullptr);
    EXPECT_FALSE(control()->getInBattle());
    EXPECT_EQ(control()->getMapId(), 0);
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f);

    startBattle();
    control()->exitBattleScene(true);
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi");
    EXPECT_EQ(control()->getBattleScene(), nullptr);
    EXPECT_EQ(control()->getGameScene(), nullptr);
    EXPECT_FALSE(control()->getGuildBattle());

    control()->clearWhenNetError();
    EXPECT_TRUE(control()->getGuildBattle()) << "the reconnect finishes the pending switch";
}

// --- effects -------------------------------------------------------------------------

TEST_F(BattleControlViewTest, BulletTimeEndedInItsStartsMillisecondEndsAStepLater) {
    enterBattleView();
    engine::Scheduler* scheduler = m_director->getScheduler();
    // A speed of 1.5 differs from both the normal 1.0 and the slow 0.02, so the scale seen after
    // bullet time shows which value was restored.
    control()->setFightSpeed(1.5f);
    control()->BulletTimeStart();
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.02f);
    // The clock hasn't moved since the start, so this end can't restore the speed at once and is
    // put off by a step of scheduler time.
    control()->BulletTimeEnd();
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.02f) << "same millisecond";
    // The postponed end reads the clock again, so it needs a later millisecond to succeed. It then
    // logs 1001, the time at which it took effect and not the time at which it was asked for.
    _clock.ms += 1;
    // 0.02 s of scaled time is a second of frames.
    m_director->advance(0.9);
    // At scale 0.02 the 0.9 s of frames make 0.018 s of scheduler time, short of the 0.02 s step.
    // The next 0.2 s bring it to 0.022 s, past the step.
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.02f);
    m_director->advance(0.2);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.5f) << "the speed the battle was set to";
    EXPECT_TRUE(logged("BulletTimeStart 1000"));
    EXPECT_TRUE(logged("BulletTimeEnd 1001"));

    control()->BulletTimeStart();
    // With the clock 5 ms on, the end works directly: the scale is back before any frame is run.
    _clock.ms += 5;
    control()->BulletTimeEnd();
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.5f) << "not the stored preference";
}

TEST_F(BattleControlViewTest, TheShakeDrawsFromTheViewsGeneratorAndStopsAtTheOrigin) {
    enterBattleView();
    engine::Node* root = GuiManager::instance()->getSceen(GuiManager::kBattleScene);
    ASSERT_NE(root, nullptr);
    const auto shaken = [&] {
        // _clock isn't moved in this test, so both runs of the lambda seed the generator with the
        // same value. That is what makes the two lists of positions comparable.
        startBattle();  // seeds the view's generator from the device clock
        // Seeding the C library's generator with a known value turns it into a detector. If the
        // shake drew even one number from it, the lrand48 after the shake would no longer equal
        // the first number after a fresh srand48(99).
        srand48(99);
        control()->ShakeScreenExtend(1.0f, 20.0f, 20.0f, 0.1f, 0.0f);
        EXPECT_NE(root->getActionByTag(BattleControl::kShakeTag), nullptr);
        std::vector<engine::Vec2> at;
        for (int i = 0; i < 8; ++i) {
            m_director->advance(m_director->getAnimationInterval());
            at.push_back(root->getPosition());
        }
        const long next = lrand48();
        srand48(99);
        EXPECT_EQ(next, lrand48()) << "the C library's generator is untouched";
        // Stopping must do two things: remove the tagged action and put the root back at the
        // origin. Without the second, the screen would stay displaced by the last offset.
        control()->StopShake();
        EXPECT_EQ(root->getActionByTag(BattleControl::kShakeTag), nullptr);
        EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
        return at;
    };
    const std::vector<engine::Vec2> first = shaken();
    EXPECT_EQ(first[0], engine::Vec2(0, 0)) << "the delay";
    // The generator decides the sign and not the size: each axis is off by the full 20, to one
    // side or the other, so the check takes the absolute value.
    EXPECT_EQ(std::abs(first.back().x), 20.0f);
    EXPECT_EQ(std::abs(first.back().y), 20.0f);
    EXPECT_EQ(shaken(), first) << "the same seed, the same shake";
}

TEST_F(BattleControlViewTest, TheDarkLayerAndTheBuffRoundsOfOneSide) {
    BattleScene* scene = enterBattleView();
    startBattle();
    control()->showDarkLayer();
    EXPECT_TRUE(scene->getOrderLayer(BattleScene::kDarkLayer)->isVisible());
    control()->hidenDarkLayer();
    EXPECT_FALSE(scene->getOrderLayer(BattleScene::kDarkLayer)->isVisible());

    std::vector<RecordingUnit*> views;
    for (const auto& [id, unit] : control()->getGameScene()->getEntryMap()) {
        // Each rules unit gets a recording view under the same id, 1 for the player's side and 2
        // for the other. The shared id is what lets the loop below find the unit that belongs to a
        // view.
        views.push_back(addUnit(static_cast<int>(id), unit->getType() == kSceneUnitPlayer ? 1 : 2));
    }
    ASSERT_FALSE(views.empty());
    // True picks the player's side: its views receive one call each and the others none.
    control()->updateBuffState(true);
    for (RecordingUnit* view : views) {
        const SceneUnit* unit =
            control()->getGameScene()->findEntryBaseById(static_cast<uint32_t>(view->getUnitId()));
        EXPECT_EQ(view->getCalls().size(), unit->getType() == kSceneUnitPlayer ? 1u : 0u);
    }
}

TEST_F(BattleControlViewTest, AHealingNumberStandsOnItsUnitsTileWhateverTheAreaSize) {
    writeLayout("num_cure", R"(<layout>
  <sequence name="up" duration="1.0" autoPlay="true"/>
  <node class="CCNode" customClass="LabelAnimateNode">
    <node class="CCLabelBMFont" memberName="_LabelBMFont"/>
  </node>
</layout>)");
    BattleScene* scene = enterBattleView();
    startBattle();
    ASSERT_EQ(control()->getBattleTileNum(), 5u);
    RecordingUnit* view = addUnit(77, BaseUnit::kPlayerKind);
    // Column and row differ on purpose, so that swapped coordinates would show up as another
    // place.
    const engine::Vec2 tile(2, 3);
    view->setPosition(control()->tileCenterPoint(tile, false));
    // In the first entry 120 is the number shown and 900 the blood passed to the view. Unit 78 has
    // no view, so its entry must be passed over without leaving a number behind.
    control()->cureUnit({stHpChangeData{77, 120, 900}, stHpChangeData{78, 5, 5}});
    engine::Node* numbers = scene->getOrderLayer(BattleScene::kUnitEffectLayer);
    ASSERT_EQ(numbers->getChildrenCount(), 1u) << "none for a unit not shown";
    auto* number = dynamic_cast<LabelAnimateNode*>(numbers->getChildren()[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getPosition(), control()->tileCenterPoint(tile, false));
    // Keeps the case telling. Turning the view's position into a tile and back gives a different
    // point here, so a number placed by that round trip would fail the check above.
    EXPECT_NE(number->getPosition(),
              control()->tileCenterPoint(control()->tileAtPosition(view->getPosition(), false), false))
        << "a 640-high field would put it a row off";
    EXPECT_EQ(number->getLabelBMFont(0)->getString(), "120");
    EXPECT_EQ(view->getCalls(), std::vector<std::string>{"setUnitBlood 900"});
}

TEST_F(BattleControlViewTest, ThePhoenixHoldsTheQueueUntilItsKeyFrameRevives) {
    writeLayout("UI_phoenix", R"(<layout>
  <sequence name="rise" duration="1.0" autoPlay="true">
    <callback time="0.5" selector="ReliveKeyFrame" target="root"/>
  </sequence>
  <node class="CCNode" customClass="BattleAnimateNode"/>
</layout>)");
    BattleScene* scene = enterBattleView();
    GameScene* battle = startBattle();
    // The opening holds queue locks of its own. They have to run out first, since the list of held
    // locks is compared as a whole just after the animation starts.
    drain();  // the opening
    addUnit(5, BaseUnit::kPlayerKind);
    // Area over with a lose type set is the state of a lost fight. The revive has to undo both,
    // otherwise the battle would still count as ended.
    battle->setAreaOver(true);
    battle->setGameLoseType(2);
    control()->showReliveAnimate();
    EXPECT_EQ(heldLocks(), std::vector<std::string>{"lock name:ACTION_TYPE_RELIVE lockNum:1"});
    // The callback is at 0.5 s of a 1.0 s sequence. Looking at 0.4 s and 0.6 s shows that the
    // revive hangs on the key frame and not on the end of the animation.
    m_director->advance(0.4);
    EXPECT_TRUE(battle->getAreaOver()) << "not before the key frame";
    m_director->advance(0.2);
    // Other locks may be held by now, as the fight has gone on, so the check is for the revive's
    // own lock and not for an empty list.
    for (const std::string& lock : heldLocks()) {
        EXPECT_EQ(lock.find("ACTION_TYPE_RELIVE"), std::string::npos) << lock;
    }
    EXPECT_FALSE(battle->getAreaOver()) << "the fight goes on";
    EXPECT_TRUE(battle->getRevived());
    EXPECT_EQ(battle->getGameLoseType(), 0u);
    EXPECT_EQ(scene->getBaseUnitByID(5), nullptr) << "the views come back anew";
    EXPECT_FALSE(logged("unlock error"));
}

// No UI_phoenix layout is written here, so no key frame can ever come. The revive must then run
// directly and leave no lock, or the queue would wait for good. The log check also rules out an
// unlock without its lock.
TEST_F(BattleControlViewTest, WithoutThePhoenixTheReviveComesAtOnce) {
    enterBattleView();
    GameScene* battle = startBattle();
    battle->setAreaOver(true);
    control()->showReliveAnimate();
    EXPECT_FALSE(battle->getAreaOver());
    EXPECT_FALSE(control()->checkActionQueueLock());
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(BattleControlViewTest, HeroesPlacedByTheScriptsComeInFromTheRight) {
    RecordingScene* scene = recordingScene();
    // The scripts' hero takes its values from the map's extra team, its
    // base id too: a view needs its row's body.
    control()->createSceneMap(101);
    GameScene* battle = control()->getGameScene();
    battle->getPlayerCharacters().clearData();
    msg::RefreshMapData map = RoundTest::stage(101);
    map.add_extra_team()->set_baseid(1);
    battle->initWithMapData(map);
    control()->gameStart();
    ASSERT_NE(battle->addUnit(1, CPoint(3, 4), false), 0u);
    const std::vector<const SceneUnit*> placed = heroes();
    ASSERT_EQ(placed.size(), 3u);
    // Taken just before the heroes are added, so that the time measured below is the length of the
    // lock alone.
    const double start = queueTime();
    control()->addUnitByLua(1);
    EXPECT_EQ(scene->getCalls().back(), "arrowAppear");
    for (const SceneUnit* hero : placed) {
        BaseUnit* view = control()->getBaseUnitByID(hero->getId());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getUnitType(), BaseUnit::kPlayerKind);
        EXPECT_NE(dynamic_cast<PlayerUnit*>(view), nullptr);
        // The views are created 640, a whole field's width, to the right of their tiles and walk
        // in from there. Their place in the rules is final from the beginning.
        EXPECT_EQ(view->getPosition(),
                  control()->positionAt(hero->getPosList(), false) + engine::Vec2(640, 0));
    }
    // Starts negative, so if the queue was never locked the loop doesn't run and the lower bound
    // below fails. The 5 s limit ends the loop if the lock is never released.
    double freed = -1;
    while (control()->checkActionQueueLock() && m_director->getTotalTime() < 5) {
        m_director->advance(m_director->getAnimationInterval());
        freed = queueTime() - start;
    }
    EXPECT_GT(freed, 0.6);
    // The lock lasts 0.6 s. The 0.04 on top allows for the frames in which the release is noticed,
    // as time moves in whole frames.
    EXPECT_LT(freed, 0.6 + 0.04) << "1045 held for the three entries";
    m_director->advance(0.1);
    for (const SceneUnit* hero : placed) {
        EXPECT_EQ(control()->getBaseUnitByID(hero->getId())->getPosition(),
                  control()->positionAt(hero->getPosList(), false));
    }
    // The other kind announces the enemies first and then shows the arrows, without a lock. The
    // first call has already recorded an arrowAppear, so the last two entries are compared as a
    // pair.
    control()->addUnitByLua(2);
    EXPECT_EQ(std::vector<std::string>(scene->getCalls().end() - 2, scene->getCalls().end()),
              (std::vector<std::string>{"EnemyAppear", "arrowAppear"}));
    EXPECT_FALSE(control()->checkActionQueueLock());
}

TEST_F(BattleControlViewTest, TheBossRepelsTheHeroesAlongTheirLines) {
    BattleScene* scene = enterBattleView();
    GDController::instance()->setBossRepel(true);
    addUnit(1, BaseUnit::kBossKind)->setPosition(engine::Vec2(320, 320));
    // A hero flies 640 sideways, away from the boss at (320, 320), and keeps to the line through
    // both. From (160, 480) the slope is 160 / -160 = -1, so x goes to 160 - 640 = -480 and y to
    // 480 + 640 = 1120. Straight above, the slope would divide by zero, so the height is kept and
    // the hero goes left.
    struct Case {
        engine::Vec2 from, to;
    } cases[] = {{{480, 480}, {1120, 1120}},  // above right: out to the right
                 {{160, 480}, {-480, 1120}},  // above left
                 {{100, 320}, {-540, 320}},   // level with the boss: left
                 {{320, 600}, {-320, 600}}};  // straight above: sideways, not to infinity
    std::vector<RecordingUnit*> views;
    for (size_t i = 0; i < std::size(cases); ++i) {
        views.push_back(addUnit(static_cast<int>(10 + i), BaseUnit::kPlayerKind));
        views.back()->setPosition(cases[i].from);
    }
    control()->heroGoneAndRevert();
    m_director->advance(0.7);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(views[i]->getPosition(), cases[i].to) << i;
    }
    // The boss is in the unit layer with the heroes but must not be moved by its own blow.
    EXPECT_EQ(scene->getOrderLayer(BattleScene::kUnitLayer)->getChildByTag(1)->getPosition(),
              engine::Vec2(320, 320));
}

TEST_F(BattleControlViewTest, ASkillsAnimationsArePreloadedOnceEach) {
    BattleViewTest::loadStageTables(
        {{"skillbody", "datas { tbxid: 77 id: 77 effect: '301,302,x' }"},
         {"skilleffect",
          "datas { tbxid: 301 id: 301 castAnimationID: 1 ballisticAnimationID: 2 }"
          "datas { tbxid: 302 id: 302 castAnimationID: 1 hitAnimationID: 3 }"}});
    ZovTest::loadTable(tbx::animatedata(),
                       "datas { tbxid: 1 animateID: 1 fileName: 'skill_a' }"
                       "datas { tbxid: 2 animateID: 2 fileName: 'skill_b' }"
                       "datas { tbxid: 3 animateID: 3 fileName: 'skill_c' }");
    for (const char* name : {"skill_a", "skill_b", "skill_c"}) {
        writeLayout(name, R"(<layout>
  <sequence name="play" duration="0.5" autoPlay="true"/>
  <node class="CCNode" customClass="SkillActionAnimate"/>
</layout>)");
    }
    BattleScene* scene = enterBattleView();
    engine::Node* store = scene->getOrderLayer(BattleScene::kCacheLayer);
    // Counted before the first cacheSkill, because the store isn't empty after the map has loaded.
    // The expectations below add 3 to this number.
    const size_t loaded = store->getChildrenCount();  // the scene's own
    control()->cacheSkill(77);
    control()->cacheSkill(77);
    ASSERT_EQ(store->getChildrenCount(), loaded + 3u);
    for (int id : {1, 2, 3}) {
        // The stored nodes carry their animation id as tag, which is how they are found again.
        // They stay hidden, since they are only a stock.
        engine::Node* node = store->getChildByTag(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_NE(dynamic_cast<SkillActionAnimate*>(node), nullptr);
        EXPECT_FALSE(node->isVisible());
    }
    // The new battle has a new, empty store. The record of what is already cached must go with the
    // old battle, otherwise cacheSkill would take skill 77 for loaded and add nothing here.
    control()->clearLastBattle();
    BattleScene* next = control()->createBattleScene();
    control()->enterBattleScene(101);
    control()->cacheSkill(77);
    EXPECT_EQ(next->getOrderLayer(BattleScene::kCacheLayer)->getChildrenCount(), loaded + 3u)
        << "once per battle";
}

TEST_F(BattleControlViewTest, TheBossTransformationHoldsTheQueueForItsLength) {
    writeLayout("UI_bosstransform", R"(<layout>
  <sequence name="change" duration="0.8" autoPlay="true"/>
  <node class="CCNode" customClass="AnimateNode"/>
</layout>)");
    BattleScene* scene = enterBattleView();
    startBattle();
    drain();  // the opening
    // The opening may have left effects on this layer. Removing them makes the count of 1 stand
    // for the transformation alone.
    scene->getOrderLayer(BattleScene::kTopEffectLayer)->removeAllChildren();
    const double start = queueTime();
    control()->bossTransfrom();
    EXPECT_EQ(scene->getOrderLayer(BattleScene::kTopEffectLayer)->getChildrenCount(), 1u);
    double freed = 0;
    while (control()->checkActionQueueLock() && m_director->getTotalTime() < 5) {
        m_director->advance(m_director->getAnimationInterval());
        freed = queueTime() - start;
    }
    // The hold comes from the layout's sequence of 0.8 s, with up to 0.04 s for the frames in
    // which the release is seen.
    EXPECT_GT(freed, 0.8);
    EXPECT_LT(freed, 0.8 + 0.04);
}

TEST_F(BattleControlViewTest, TheDefeatTipsAreCentredOverTheBattle) {
    // Has to come before the panel is shown, because its layout is looked up through the search
    // paths.
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);  // the panel layouts
    enterBattleView();
    control()->showLostTipLayer();
    const std::vector<Panel*>& stack = GuiManager::instance()->getPanelStack();
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0]->getTypeName(), "LoseBattleTip");
    // The anchor and the position belong together: half the visible size centres the panel only
    // when the panel hangs on its own middle.
    EXPECT_EQ(stack[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = m_director->getVisibleSize();
    EXPECT_EQ(stack[0]->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2));
}

}  // namespace
