// The castle-war popup queue over the real panel registry: the popups are
// read from their layout files (copies of the generated ones in a temp dir,
// so that a test can leave one out) and put up on the top UI layer; a popup
// counts as showing while it is on stage. Beside it, the login screens ending
// the stay in the war.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "CastleWarBattleLayer.h"
#include "CastleWarControl.h"
#include "CastleWarData.h"
#include "CastleWarDeadLayer.h"
#include "CastleWarFarmLose.h"
#include "CastleWarPopups.h"
#include "CastleWarWaitLayer.h"
#include "GuiManager.h"
#include "RecordingEventPanels.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "engine/files/FileUtils.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

// startWithAll() lists these by index, so a new entry must be added there as well.
constexpr const char* kAllLayouts[] = {"Castle_War_Battle", "Castle_War_dead", "Castle_War_CD",
                                       "Castle_War_farm_lose"};

class CastleWarQueueTest : public EngineTestFixture {
  protected:
    // The queue is a singleton, so one left by an earlier test is dropped before this test adds
    // messages.
    void SetUp() override {
        EngineTestFixture::SetUp();
        CastleWarControl::destroy();
    }
    // The queue and then the panel registry go while the engine is still up; the engine fixture is
    // torn down last.
    void TearDown() override {
        CastleWarControl::destroy();
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }

    // The registry with the popups whose layouts are given.
    void start(std::initializer_list<const char*> layouts) {
        const std::filesystem::path from = std::filesystem::path(ZOV_GENERATED_ASSETS) / "layout";
        std::filesystem::create_directories(_dir.path() + "layout");
        for (const char* name : layouts) {
            // copy_file() throws if the source is missing or the target exists, so a layout may be
            // listed once and start() called once per test.
            std::filesystem::copy_file(from / (std::string(name) + ".ccbi"),
                                       _dir.path() + "layout/" + name + ".ccbi");
        }
        // The temp directory goes on the search path, not the generated assets, so a layout left
        // out is not found through it.
        engine::FileUtils::getInstance()->addSearchPath(_dir.path());
        ui::PanelMakers& makers = GuiManager::instance()->panelMakers();
        // The recordings are added before the game's own makers, and the accessors below need the
        // recordings to be the ones built.
        recording::addEventRecordings(makers);
        app::addAllPanelMakers(makers);
        app::installUiServices();
        // A failed ASSERT in a helper returns from the helper only; the test itself would run on.
        ASSERT_NE(nullptr, GuiManager::instance()->getTopUILayer());
    }
    void startWithAll() { start({kAllLayouts[0], kAllLayouts[1], kAllLayouts[2], kAllLayouts[3]}); }

    // Fetched anew on each call, since SetUp() and TearDown() destroy the instance.
    static CastleWarControl& queue() { return *CastleWarControl::instance(); }
    // The popups on stage, as their recordings.
    static recording::CastleWarBattleLayer* fight() {
        // Null when the popup is not on stage, but also when the game's plain class was built
        // instead of the recording.
        return dynamic_cast<recording::CastleWarBattleLayer*>(castlewar::shownPanel<CastleWarBattleLayer>());
    }
    static recording::CastleWarDeadLayer* dead() {
        return dynamic_cast<recording::CastleWarDeadLayer*>(castlewar::shownPanel<CastleWarDeadLayer>());
    }
    static recording::CastleWarWaitLayer* wait() {
        return dynamic_cast<recording::CastleWarWaitLayer*>(castlewar::shownPanel<CastleWarWaitLayer>());
    }
    static recording::CastleWarFarmLose* lost() {
        return dynamic_cast<recording::CastleWarFarmLose*>(castlewar::shownPanel<CastleWarFarmLose>());
    }
    static int showing() {
        return (fight() ? 1 : 0) + (dead() ? 1 : 0) + (wait() ? 1 : 0) + (lost() ? 1 : 0);
    }
    // The message is built from a local record that is gone on return, so it has to hold its own
    // copy. The tests do not delete what they queue.
    static BaseCastleMsg* fightMsg(const char* enemy) {
        battle::CityBattleAttackRet ret;
        ret.set_enemy_name(enemy);
        ret.set_att_or_def(true);
        return new CastleFightMsg(ret);
    }

    // Each test gets a new fixture object and so a fresh directory, which keeps one test's layouts
    // out of the next.
    TempDir _dir;
};

TEST_F(CastleWarQueueTest, OneFramesMessagesOpenTheirPopupsOneAfterAnother) {
    startWithAll();
    queue().addCastleMsgAndRun(fightMsg("Lu"));
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    queue().addCastleMsgAndRun(new CastleWaitMsg(30));
    ASSERT_NE(nullptr, fight());
    EXPECT_EQ("Lu", fight()->getAttackRet().enemy_name()) << "the popup has its own copy";
    EXPECT_EQ(1, showing());
    // The message whose popup is showing is no longer counted: three were added, one is open and
    // two wait.
    EXPECT_EQ(2u, queue().getQueuedCount());

    // Closing reports the finish, and the next popup opens within this same call, with no frame
    // run in between.
    fight()->closeBattleLayer();
    ASSERT_NE(nullptr, dead());
    EXPECT_EQ(1, showing());
    EXPECT_EQ(1, dead()->getCountdownCount());

    dead()->closeDeadLayer();
    ASSERT_NE(nullptr, wait());
    EXPECT_EQ(1, showing());

    wait()->timeUp();
    EXPECT_EQ(0, showing());
    EXPECT_FALSE(queue().getIsRunning());
    EXPECT_EQ(0u, queue().getQueuedCount());
}

TEST_F(CastleWarQueueTest, DeathsQueuedBeforeAnAcceptedReviveRunThroughUnopened) {
    startWithAll();
    queue().addCastleMsgAndRun(fightMsg("Ma"));
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    // The revive marks the two waiting deaths as over but does not remove them, so the count stays
    // 2. They are passed over when the fight popup closes and the queue moves on.
    queue().relive();
    ASSERT_NE(nullptr, fight()) << "a revive leaves the fight popup up";
    EXPECT_EQ(2u, queue().getQueuedCount());
    fight()->closeBattleLayer();
    EXPECT_EQ(0, showing());
    EXPECT_FALSE(queue().getIsRunning());
    EXPECT_EQ(0u, queue().getQueuedCount());
}

TEST_F(CastleWarQueueTest, AReviveWhileTheDeathPopupShowsClosesItAndRunsTheNext) {
    startWithAll();
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    queue().addCastleMsgAndRun(new CastleFarmDeadMsg(40));
    ASSERT_NE(nullptr, dead());
    // Closing the death popup finishes its message, so the lost-yard message runs at once. That
    // one is not a death the revive cancels, and its 40 reaches the popup.
    queue().relive();
    EXPECT_EQ(nullptr, dead());
    ASSERT_NE(nullptr, lost());
    EXPECT_EQ(40, lost()->getWoodNum());
    lost()->closeLoseLayer();
    EXPECT_FALSE(queue().getIsRunning());
    queue().relive();
    EXPECT_FALSE(queue().getIsRunning()) << "no death popup: nothing to finish";
}

TEST_F(CastleWarQueueTest, CleaningWhileAPopupShowsLeavesItAndItsCloseFindsTheQueueIdle) {
    startWithAll();
    queue().addCastleMsgAndRun(fightMsg("Zhang"));
    queue().addCastleMsgAndRun(new CastleWaitMsg(5));
    // Cleaning empties the queue and marks it idle without touching the stage. The open popup will
    // still report its finish later, and the queue must take that without starting anything.
    queue().cleanMsg();
    EXPECT_FALSE(queue().getIsRunning());
    EXPECT_EQ(0u, queue().getQueuedCount());
    ASSERT_NE(nullptr, fight()) << "the open popup stays";
    fight()->closeBattleLayer();
    EXPECT_EQ(0, showing()) << "its finish starts nothing";
    EXPECT_FALSE(queue().getIsRunning());
}

TEST_F(CastleWarQueueTest, AMessageAfterCleaningOpensBesideThePopupStillUp) {
    startWithAll();
    queue().addCastleMsgAndRun(new CastleWaitMsg(5));
    ASSERT_NE(nullptr, wait());
    queue().cleanMsg();
    // The queue is idle after the cleaning, so the fight opens at once although the old cooldown
    // is still up. The death that follows has to wait, which gives a count of 1.
    queue().addCastleMsgAndRun(fightMsg("Guan"));
    EXPECT_NE(nullptr, fight());
    EXPECT_NE(nullptr, wait()) << "beside the old one";
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    EXPECT_EQ(1u, queue().getQueuedCount());
    fight()->closeBattleLayer();
    ASSERT_NE(nullptr, dead());
    EXPECT_EQ(nullptr, wait()) << "a death popup replaces the cooldown";
}

TEST_F(CastleWarQueueTest, APopupThatCannotBeBuiltDoesNotHoldTheQueue) {
    start({"Castle_War_Battle", "Castle_War_dead", "Castle_War_farm_lose"});  // no cooldown popup
    // With its layout left out the popup cannot be built, and opening it directly gives null.
    EXPECT_EQ(nullptr, CastleWarWaitLayer::showCastleWarWaitLayer());
    queue().addCastleMsgAndRun(new CastleWaitMsg(5));
    EXPECT_FALSE(queue().getIsRunning()) << "finished at once";
    queue().addCastleMsgAndRun(fightMsg("Zhao"));
    queue().addCastleMsgAndRun(new CastleWaitMsg(5));
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    ASSERT_NE(nullptr, fight());
    // This one close moves past two messages: the cooldown fails to open and counts as finished,
    // then the death popup opens.
    fight()->closeBattleLayer();
    EXPECT_NE(nullptr, dead()) << "the cooldown that did not open is passed over";
    EXPECT_EQ(0u, queue().getQueuedCount());
}

TEST_F(CastleWarQueueTest, TwoCooldownsInARowEachGetAPopup) {
    startWithAll();
    queue().addCastleMsgAndRun(fightMsg("Huang"));
    queue().addCastleMsgAndRun(new CastleWaitMsg(5));
    queue().addCastleMsgAndRun(new CastleWaitMsg(6));
    fight()->closeBattleLayer();
    ASSERT_NE(nullptr, wait());
    // Taken before the first cooldown ends. The same panel object serves both, so its count goes
    // on: if the first opening made it 1, the second makes it 2.
    const int countdowns = wait()->getCountdownCount();
    wait()->timeUp();
    ASSERT_NE(nullptr, wait()) << "the second cooldown is up, not taken down with the first";
    EXPECT_EQ(countdowns + 1, wait()->getCountdownCount()) << "with a new countdown";
    EXPECT_TRUE(queue().getIsRunning());
    wait()->timeUp();
    EXPECT_EQ(0, showing());
    EXPECT_FALSE(queue().getIsRunning());
}

// A message of kind 9 opens no popup, so nothing on stage can report its finish. The queue stays
// running and holds the death behind it until CastleMsgFinish() is called by hand.
TEST_F(CastleWarQueueTest, AKindNoHandlerMakesWaitsForSomePopupToFinish) {
    startWithAll();
    queue().addCastleMsgAndRun(new BaseCastleMsg(9));
    EXPECT_TRUE(queue().getIsRunning());
    EXPECT_EQ(0, showing());
    queue().addCastleMsgAndRun(new CastleDeadMsg());
    EXPECT_EQ(nullptr, dead());
    queue().CastleMsgFinish();
    EXPECT_NE(nullptr, dead());
    // Added while the death message is running, when a real message would have waited and made the
    // count 1.
    queue().addCastleMsgAndRun(nullptr);
    EXPECT_EQ(0u, queue().getQueuedCount()) << "no message is no message";
}

TEST_F(CastleWarQueueTest, ALostYardPopupAlreadyUpKeepsItsCount) {
    startWithAll();
    auto* popup =
        dynamic_cast<recording::CastleWarFarmLose*>(CastleWarFarmLose::showCastleWarFarmLoseLayer(12));
    ASSERT_NE(nullptr, popup);
    // Asking again gives back the popup already up and ignores the new number, so it still shows
    // 12 and not 30.
    EXPECT_EQ(popup, CastleWarFarmLose::showCastleWarFarmLoseLayer(30));
    EXPECT_EQ(12, popup->getWoodNum());
    EXPECT_EQ(static_cast<engine::Node*>(GuiManager::instance()->getTopUILayer()), popup->getParent());
}

}  // namespace

namespace {

// Needs no recordings or copied layouts. The war data is a singleton, so it is destroyed to keep
// the flag from reaching another test.
class CastleWarSceneTest : public EngineTestFixture {
  protected:
    void TearDown() override {
        CastleWarData::destroy();
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }
};

TEST_F(CastleWarSceneTest, OnlyTheLoginScreensEndTheStayInTheWar) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    app::installUiServices();
    struct Case {
        const char* scene;
        bool stillInWar;
    };
    // CastleWar comes again after EnterGame, so the switch to LoginScene also starts from a scene
    // that keeps the stay.
    for (const Case& c : {Case{"CastleWar", true}, Case{"GameMainUi", true}, Case{"gameMapScene", true},
                          Case{"EnterGame", false}, Case{"CastleWar", true}, Case{"LoginScene", false}}) {
        // Raised before each switch, so every case is judged alone; otherwise the flag cleared by
        // EnterGame would still be down for the next one.
        getCastleWarData()->setInCastleWar(true);
        GuiManager::instance()->switchToScene(c.scene);
        EXPECT_EQ(c.stillInWar, getCastleWarData()->isInCastleWar()) << c.scene;
    }
}

}  // namespace
