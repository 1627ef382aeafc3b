// The stage row and the animated list cell, read from their layouts in
// assets/layout over the real table store and dungeon store, on the
// director's virtual clock: the row's timelines and groups by stage state,
// its boss, its level lock and its event time; the cell's entrance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnimateActionManager.h"
#include "CampaignScreenSupport.h"
#include "ChoosePasscell.h"
#include "ChoosePasscellInLayer.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "PanelAnimation.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "support/EngineTestFixture.h"
#include "support/TableLoad.h"

namespace {

using campaignscreen::shown;
using campaignscreen::textOf;

// A panel without an animation manager yields a fixed text, so a comparison with a timeline name
// fails with a readable message instead of dereferencing null.
std::string timelineOf(CCBIPanel* panel) {
    engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
    return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
}

class StageRowsTest : public EngineTestFixture {
  protected:
    // The base fixture comes first because the search path, services and scene all build on the
    // engine it sets up. The tables are loaded and the store recreated before a test can build its
    // first row.
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        app::installUiServices();
        app::installAnimateNodes();
        // 301 open with 2 stars, 302 open without, 303 closed; 304 needs
        // level 99; the bosses: "12:3", "" and "0:1".
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 301 id: 301 name: "一" pre_id: 0 titleHero: "12:3" }
            datas { tbxid: 302 id: 302 name: "二" pre_id: 301 titleHero: "" }
            datas { tbxid: 303 id: 303 name: "三" pre_id: 302 titleHero: "0:1" }
            datas { tbxid: 304 id: 304 name: "四" pre_id: 0 open_level: 99 }
        )");
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 1 id: 1 Type: 1 areaId: "[301,302,303,304]" }
        )");
        // Dropping the old instance first keeps progress recorded by an earlier test out of this
        // one.
        GamePassInfo::destroy();
        GamePassInfo* store = GamePassInfo::instance();
        // This one record shapes the chain: 301 is passed, which opens 302 through its pre_id,
        // while 302 has no record, so 303 stays closed.
        store->addToUnlocData(301, 2, false);
        // With no attempts left but 3 purchases, 301 has to show its purchase count; 302, with 4
        // attempts, shows the attempts instead.
        store->setLeftCount(301, 0);
        store->setLeftBuy(301, 3);
        store->setLeftCount(302, 4);
        _scene = engine::Scene::create();
        // The fixture holds its own reference, balanced by the release in TearDown, so the pointer
        // stays valid whatever the director does with the scene.
        _scene->retain();
        engine::Director::getInstance()->runWithScene(_scene);
        // A frame of zero length lets the director take up the scene without moving the virtual
        // clock.
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // The panels leave the scene while the store and tables they read still exist. Loading empty
    // text then clears both tables for the next test.
    void TearDown() override {
        _scene->removeAllChildrenWithCleanup(true);
        _scene->release();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::mapdata(), "");
        ZovTest::loadTable(tbx::mapcopydata(), "");
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }
    // Runs whole frames of 1/64 s, a step that floats hold exactly, and rounds a partial frame up:
    // 0.2 s is 12.8 frames, so 13 run. The 0.001 stops a product that lands a hair above a whole
    // number from costing an extra frame.
    static void advance(float seconds) {
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // The cell enters the running scene before it gets its data. A failed creation is recorded
    // with EXPECT, since ASSERT cannot be used in a function that returns a value; callers must
    // therefore check for null themselves.
    ChoosePasscell* row(int stage) {
        auto* cell = ZovGuiManager::createPanelOnly<ChoosePasscell>();
        EXPECT_NE(nullptr, cell);
        if (cell != nullptr) {
            _scene->addChild(cell);
            cell->updateCellData(stage, 0, true, true);
        }
        return cell;
    }

    engine::Scene* _scene = nullptr;
};

TEST_F(StageRowsTest, TheRowsTimelinesFollowTheStage) {
    struct Case {
        int stage;
        const char* timeline;
        int stars;
    };
    for (const Case& c :
         {Case{301, "Untitled Timeline", 2}, Case{302, "newstage_loop", 0}, Case{303, "lock_loop", 0}}) {
        SCOPED_TRACE(c.stage);
        ChoosePasscell* cell = row(c.stage);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.timeline, timelineOf(cell));
        EXPECT_EQ(c.stars, cell->getStarNum());
        AnimateNode* stars = cell->getStarNode();
        // The star node exists only for a stage with stars, so 302 and 303 must return null here.
        EXPECT_EQ(c.stars > 0, stars != nullptr);
        if (stars != nullptr) {
            EXPECT_EQ(cell, stars->getParent());
            EXPECT_EQ(ChoosePasscell::kStarTag, stars->getTag());
            EXPECT_EQ(engine::Vec2(505, 61), stars->getPosition());
            EXPECT_EQ("2starcopy", stars->getCCBAnimationManager()->getRunningSequenceName());
        }
    }
}

TEST_F(StageRowsTest, AttemptsOrPurchasesAndTheBoss) {
    ChoosePasscell* cell = row(301);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ("一", textOf(cell->getMember("_nameLabel2")));
    EXPECT_TRUE(shown(cell->getMember("JingYingLayer")));
    EXPECT_FALSE(shown(cell->getMember("activityLayer")));
    EXPECT_FALSE(shown(cell->getMember("todayNumSprite")));
    EXPECT_TRUE(shown(cell->getMember("buyNumSprite")));
    EXPECT_EQ("3", textOf(cell->getMember("todayNum")));
    EXPECT_EQ(12, cell->getBossUnit());
    ASSERT_NE(nullptr, cell->getBossNode());
    EXPECT_EQ(cell->getMember("bossLayer")->getPosition(), cell->getBossNode()->getPosition());
    EXPECT_EQ("pass", cell->getBossNode()->getCCBAnimationManager()->getRunningSequenceName());

    // The same cell is refilled with another stage, so nothing of 301 may linger: the count
    // switches from purchases to attempts, and the empty titleHero resets the boss from 12 to 0.
    cell->updateCellData(302, 1, true, true);
    EXPECT_TRUE(shown(cell->getMember("todayNumSprite")));
    EXPECT_EQ("4", textOf(cell->getMember("todayNum")));
    EXPECT_EQ(0, cell->getBossUnit());

    // The unit is the number before the colon; a missing, zero or non-numeric one gives 0. Without
    // a colon the whole text counts, so "7" gives 7.
    for (const char* text : {"", "0:1", "x:2", ":5"}) {
        EXPECT_EQ(0, ChoosePasscell::bossOf(text)) << text;
    }
    EXPECT_EQ(12, ChoosePasscell::bossOf("12:3"));
    EXPECT_EQ(7, ChoosePasscell::bossOf("7"));

    // Leaving the stage forgets the star and boss nodes.
    cell->removeFromParentAndCleanup(true);
    EXPECT_EQ(nullptr, cell->getStarNode());
    EXPECT_EQ(nullptr, cell->getBossNode());
}

TEST_F(StageRowsTest, ALevelLockHidesBothGroups) {
    // 304 has pre_id 0 like the open 301, so its open_level of 99 is what locks it.
    ChoosePasscell* cell = row(304);
    ASSERT_NE(nullptr, cell);
    EXPECT_FALSE(shown(cell->getMember("JingYingLayer")));
    EXPECT_FALSE(shown(cell->getMember("activityLayer")));
    EXPECT_TRUE(shown(cell->getMember("unlockLevelLal")));
    EXPECT_EQ("99级解锁", textOf(cell->getMember("unlockLevelLal")));
}

TEST_F(StageRowsTest, TheActivityLookRefreshesEveryMinute) {
    GamePassInfo::instance()->setActibityData({Cmd::stActivityData{302, 1, 1700000000u, 1690000000u}});
    auto* cell = ZovGuiManager::createPanelOnly<ChoosePasscell>();
    ASSERT_NE(nullptr, cell);
    // The last argument is false where row() passes true, and the data arrives before the cell
    // enters the scene, so row() cannot be used here.
    cell->updateCellData(302, 0, true, false);
    _scene->addChild(cell);
    EXPECT_TRUE(cell->isActivityLook());
    EXPECT_TRUE(shown(cell->getMember("activityLayer")));
    EXPECT_FALSE(shown(cell->getMember("JingYingLayer")));
    const std::string open = textOf(cell->getMember("timeLabel"));
    EXPECT_FALSE(open.empty());
    // The store changes at once, but the label keeps its old text until the minute is up:
    // unchanged after 59 s, different once the next 71 frames carry the clock past 60 s.
    GamePassInfo::instance()->setActibityData({Cmd::stActivityData{302, 0, 1700000000u, 1800000000u}});
    advance(59.0f);
    EXPECT_EQ(open, textOf(cell->getMember("timeLabel")));
    advance(1.1f);
    EXPECT_NE(open, textOf(cell->getMember("timeLabel"))) << "the opening time now";
}

TEST_F(StageRowsTest, BreakLockEndsInTheLoopAndTheAcknowledgement) {
    GamePassInfo* store = GamePassInfo::instance();
    store->addToUnlocData(302, 1, true);  // opens 303 with its animation pending
    // Without this check the last expectation could pass on a flag that was never set.
    ASSERT_TRUE(store->getPassInfoWithId(303).unlockAniPending);
    ChoosePasscell* cell = row(303);
    ASSERT_NE(nullptr, cell);
    cell->runCCBAnimation("breaklock", 0.0f);
    advance(0.6f);
    EXPECT_EQ("newstage_loop", timelineOf(cell));
    EXPECT_FALSE(store->getPassInfoWithId(303).unlockAniPending);
}

TEST_F(StageRowsTest, TheAnimatedCellEntersAfterItsDelay) {
    auto* wrapper = ZovGuiManager::createPanelOnly<ChoosePasscellInLayer>();
    ASSERT_NE(nullptr, wrapper);
    _scene->addChild(wrapper);
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    wrapper->setAniCell(first);
    wrapper->setAniCell(second);
    EXPECT_EQ(second, wrapper->getContent());
    EXPECT_EQ(nullptr, first->getParent()) << "the first content is replaced";
    ASSERT_NE(nullptr, second->getParent());

    wrapper->setFirstEnter(true, 0.25f);
    EXPECT_FALSE(wrapper->isFirstEnter()) << "played once";
    EXPECT_EQ("cellin", timelineOf(wrapper));
    // Hiding shows after one frame. With the 13 frames that follow, 14/64 s is about 0.22 s, still
    // inside the 0.25 s delay; 7 more make about 0.33 s, past it.
    advance(1.0f / 64.0f);
    EXPECT_FALSE(wrapper->isVisible());
    advance(0.2f);
    EXPECT_FALSE(wrapper->isVisible());
    advance(0.1f);
    EXPECT_TRUE(wrapper->isVisible());

    // The entrance is started again and cut short after one frame, while the cell is still waiting
    // out its delay.
    wrapper->setFirstEnter(true, 0.25f);
    advance(1.0f / 64.0f);
    wrapper->setFirstEnter(false, 0.0f);
    EXPECT_TRUE(wrapper->isVisible()) << "at rest at once";
    EXPECT_EQ("Untitled Timeline", timelineOf(wrapper));
    // Runs well past the abandoned 0.25 s delay, to show that nothing left over from it hides the
    // cell again.
    advance(0.5f);
    EXPECT_TRUE(wrapper->isVisible());
    EXPECT_FALSE(wrapper->ccTouchBegan(nullptr));
}

}  // namespace
