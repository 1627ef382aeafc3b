// The chapter's star counter and chests, and the chest preview, read from
// their layouts in assets/layout over the real table store and dungeon
// store: the count against the chapter's most, which chest glows, the claimed
// marks following the stored chests, the preview's threshold, item and lock,
// the stars of a flight counted in as they land, a chest's tap below its
// threshold and in the reward-free period, and the chest notice's close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnimateNode.h"
#include "CampaignScreenSupport.h"
#include "ChoosePassRewards.h"
#include "ChoosePassTips.h"
#include "GameDataListener.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "StarRewardLayer.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "support/EngineTestFixture.h"
#include "support/TableLoad.h"

namespace {

using campaignscreen::textOf;

// Both clock readings come from the one settable field, so a test moves time by adding to `ms`.
// Running engine frames does not advance it.
struct TestClock : GameDataListener {
    uint64_t ms = 5000000;
    uint64_t serverMsTime() override { return ms; }
    uint64_t systemMsTime() override { return ms; }
};

// A null node, or one without an animation manager, gives a readable placeholder instead of a
// crash, so a missing chest turns up as a failed string comparison.
std::string timelineOf(AnimateNode* node) {
    engine::AnimationManager* manager = node != nullptr ? node->getCCBAnimationManager() : nullptr;
    return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
}

class ChapterChestsTest : public EngineTestFixture {
  protected:
    // The order matters: clock, search path and layout services come first, then the tables, then
    // a fresh store, and the stage last, since the panels a test creates rely on what stands
    // before them.
    void SetUp() override {
        EngineTestFixture::SetUp();
        setGameDataListener(&_clock);
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        app::installUiServices();
        app::installAnimateNodes();
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 pre_id: 0 }
            datas { tbxid: 102 id: 102 pre_id: 101 }
            datas { tbxid: 103 id: 103 pre_id: 102 }
            datas { tbxid: 104 id: 104 pre_id: 103 }
        )");
        // Chapter 101 has four stages of at most three stars, so its most is 12. The first chest
        // at 6 is within reach of the 7 stars stored below, while the second at 15 lies above even
        // the full 12 and stays unreached in these tests.
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 101 id: 101 Type: 1 areaId: "[101,102,103,104]" starNum1: 6 rewards1: 76
                    starNum2: 15 rewards2: 77 }
        )");
        // rewards1 and rewards2 above name these rows by id. Row 77 lists two items, of which the
        // preview is expected to show the first: item 300 with the count 5, not item 900.
        ZovTest::loadTable(tbx::droplistdata(), R"(
            datas { tbxid: 76 id: 76 dropItemId: "900:1" dropItemNum: "2:1" }
            datas { tbxid: 77 id: 77 dropItemId: "300:1,900:1" dropItemNum: "5:1,1:1" }
        )");
        ZovTest::loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 300 id: 300 itemPicSPEC: "i300.png" }
            datas { tbxid: 900 id: 900 itemPicSPEC: "i900.png" }
        )");
        // The store is a singleton that outlives a test, so it is dropped and made anew. Then 3 +
        // 2 + 2 + 0 stars give the count of 7, and the false leaves no star animation pending that
        // would hold some of them back.
        GamePassInfo::destroy();
        GamePassInfo* store = GamePassInfo::instance();
        store->addToUnlocData(101, 3, false);
        store->addToUnlocData(102, 2, false);
        store->addToUnlocData(103, 2, false);
        store->addToUnlocData(104, 0, false);
        _scene = engine::Scene::create();
        // The extra reference keeps `_scene` valid until TearDown releases it, whatever the
        // director does with the scene.
        _scene->retain();
        engine::Director::getInstance()->runWithScene(_scene);
        // The top layer on stage, as the main frame puts it: the flights and
        // the preview run there.
        if (auto* top = dynamic_cast<engine::Node*>(GuiManager::instance()->getTopUILayer())) {
            // A node can have just one parent, so the layer is added only when it has none yet.
            if (top->getParent() == nullptr) {
                _scene->addChild(top);
            }
        }
        // A frame of zero length lets the director take up the scene without moving any timeline.
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        // The nodes go before the store and the tables they read from. The clock listener is
        // cleared near the end because it points at a member of this fixture, which dies after
        // TearDown.
        _scene->removeAllChildrenWithCleanup(true);
        _scene->release();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::mapdata(), "");
        ZovTest::loadTable(tbx::mapcopydata(), "");
        ZovTest::loadTable(tbx::droplistdata(), "");
        ZovTest::loadTable(tbx::itemlistdata(), "");
        GuiManager::destroy();
        // One test starts a reward-free period in this singleton; the zero ends it for the tests
        // that follow.
        SceneMainCharacter::instance()->setZeroInfo(0);
        setGameDataListener(nullptr);
        EngineTestFixture::TearDown();
    }
    // The widget goes on stage before it is filled, because it follows the stored chests only
    // while on stage. A null layer is reported here and still returned, so the callers assert on
    // it again.
    StarRewardLayer* widget() {
        auto* layer = ZovGuiManager::createPanelOnly<StarRewardLayer>();
        EXPECT_NE(nullptr, layer);
        if (layer != nullptr) {
            _scene->addChild(layer);
            layer->updateLayer(101);
        }
        return layer;
    }
    // The message holds one entry for chapter 101 with both chests, told apart by their star
    // thresholds, 6 and 15, which match the table row.
    static void storeChests(bool taken1, bool taken2) {
        msg::MapPhaseRewardInfo info;
        msg::t_MapPhaseReward* entry = info.add_mapreward();
        entry->set_mapid(101);
        auto* first = entry->add_reward();
        first->set_star(6);
        first->set_getflag(taken1);
        auto* second = entry->add_reward();
        second->set_star(15);
        second->set_getflag(taken2);
        GamePassInfo::instance()->setMsgReward(info);
    }

    // buttonCallback tells the buttons apart by the sender's tag, so a bare node with that tag is
    // enough for a press.
    static engine::Node* press(int tag) {
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        return button;
    }
    // The preview instance is reused, so a closed one may still hang in the layer; a hidden
    // preview therefore counts as none.
    static ChoosePassRewards* previewOnTop() {
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* preview = dynamic_cast<ChoosePassRewards*>(child)) {
                return preview->isVisible() ? preview : nullptr;
            }
        }
        return nullptr;
    }

    TestClock _clock;
    engine::Scene* _scene = nullptr;
};

TEST_F(ChapterChestsTest, SevenOfTwelveStarsLightTheFirstChestOnly) {
    StarRewardLayer* layer = widget();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ("7/12", textOf(layer->getMember("StarInfoLabel")));
    EXPECT_EQ(6u, layer->getThreshold(1));
    EXPECT_EQ(15u, layer->getThreshold(2));
    // 7 stars pass the first threshold of 6, so chest 1 runs its loop; they fall short of 15, so
    // chest 2 does not.
    EXPECT_EQ("award1_loop", timelineOf(layer->getChest(1)));
    EXPECT_EQ("award1_list", timelineOf(layer->getChest(2)));
    EXPECT_FALSE(layer->getClaimedMark(1)->isVisible());
    EXPECT_FALSE(layer->getClaimedMark(2)->isVisible());
}

TEST_F(ChapterChestsTest, TheStoredChestsRedrawTheWidgetOnStage) {
    StarRewardLayer* layer = widget();
    ASSERT_NE(nullptr, layer);
    storeChests(true, false);
    EXPECT_TRUE(layer->getClaimedMark(1)->isVisible()) << "the chest state alone redraws";
    // A claimed chest stops glowing although the 7 stars still reach its threshold.
    EXPECT_EQ("award1_list", timelineOf(layer->getChest(1)));
    storeChests(true, true);
    EXPECT_TRUE(layer->getClaimedMark(2)->isVisible());
    layer->removeFromParent();
    // Were the widget still listening, these false flags would hide the marks again.
    storeChests(false, false);
    EXPECT_TRUE(layer->getClaimedMark(1)->isVisible()) << "off stage it no longer listens";
}

TEST_F(ChapterChestsTest, ThePreviewShowsTheThresholdTheFirstItemAndItsCountAndLocksTouches) {
    auto* top = dynamic_cast<engine::Node*>(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(nullptr, top);
    ChoosePassRewards* preview = ChoosePassRewards::showChoosePassRewards(101, 2);
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ("15", textOf(preview->getMember("starNum")));
    EXPECT_EQ("5", textOf(preview->getMember("itemNum")));
    EXPECT_EQ(300u, preview->getItem());
    EXPECT_EQ(ChoosePassRewards::kLockedMode, top->getEventLockMode());
    // Chest 1 leads through row 76 to item 900 with the count 2, so a refill has to change both
    // numbers: 15 to 6 and 5 to 2.
    EXPECT_EQ(preview, ChoosePassRewards::showChoosePassRewards(101, 1)) << "one instance, refilled";
    EXPECT_EQ("6", textOf(preview->getMember("starNum")));
    EXPECT_EQ("2", textOf(preview->getMember("itemNum")));
    preview->buttonCallback(nullptr, 0);
    EXPECT_EQ(ChoosePassRewards::kNormalMode, top->getEventLockMode());
}

TEST_F(ChapterChestsTest, FlyingStarsLandHalfASecondApartAndCountIn) {
    StarRewardLayer* layer = widget();
    ASSERT_NE(nullptr, layer);
    // The true marks the star animation of stage 104 as pending. The store now holds 10 stars, but
    // the widget keeps showing 7 until the flight brings in the other three.
    GamePassInfo::instance()->addToUnlocData(104, 3, true);
    layer->updateLayer(101);
    EXPECT_EQ(7u, layer->getShownStars()) << "a pending star animation is left out";
    const float d = 0.25f;
    // The result is the delay plus the length of the whole flight, here 0.25 + 2.2 = 2.45 s, a
    // little after the last star has landed.
    EXPECT_FLOAT_EQ(d + 2.2f, layer->showStarFly(3, engine::Vec2(300, 300), d));
    EXPECT_EQ(7u, layer->getShownStars());
    struct Landing {
        float at;
        unsigned stars;
    };
    float now = 0.0f;
    // The stars land about d + 1, d + 1.5 and d + 2. The first sample lies just before a landing
    // and still reads 7, the others just after one. `now` runs on between samples, so the list
    // must be in rising order.
    for (const Landing& l :
         {Landing{d + 0.98f, 7}, Landing{d + 1.02f, 8}, Landing{d + 1.52f, 9}, Landing{d + 2.02f, 10}}) {
        while (now < l.at) {
            engine::Director::getInstance()->mainLoop(1.0f / 100.0f);
            now += 1.0f / 100.0f;
        }
        EXPECT_EQ(l.stars, layer->getShownStars()) << "at " << l.at;
    }
    EXPECT_EQ("10/12", textOf(layer->getMember("StarInfoLabel")));
}

TEST_F(ChapterChestsTest, AChestBelowItsThresholdPreviewsAndTheRewardFreePeriodShowsOnlyTheNotice) {
    StarRewardLayer* layer = widget();
    ASSERT_NE(nullptr, layer);
    int notices = 0;
    Zov::Connection watch = SceneMainCharacter::signals().noRewardViewWanted.connect([&] { ++notices; });
    // The period lasts 600000 ms from the load time. With the load set 599000 ms back, the clock
    // stands one second before its end.
    SceneMainCharacter::instance()->setZeroInfo(600000);
    SceneMainCharacter::instance()->setLoadTime(_clock.ms - 599000);
    layer->buttonCallback(press(2), 0);
    EXPECT_EQ(1, notices);
    EXPECT_EQ(nullptr, previewOnTop()) << "only the notice";

    _clock.ms += 2000;  // 601 s since the load
    layer->buttonCallback(press(2), 0);
    EXPECT_EQ(1, notices);
    ChoosePassRewards* preview = previewOnTop();
    ASSERT_NE(nullptr, preview) << "7 of the 15 stars chest 2 needs";
    EXPECT_EQ("15", textOf(preview->getMember("starNum")));
    EXPECT_EQ(ChoosePassRewards::kLockedMode, GuiManager::instance()->getTopUILayer()->getEventLockMode());
}

TEST_F(ChapterChestsTest, TheChestNoticesCloseButtonPopsItAndTellsTheScripts) {
    // The notice reaches the scripts through a global function of this name, so a counter in its
    // place records the calls. executeString gives 0 when the chunk ran without error, so a
    // failing assert in a later chunk shows up as another value.
    ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(
                     "rewardOk = 0 function getStarRewardOk() rewardOk = rewardOk + 1 end"));
    auto* notice =
        dynamic_cast<ChoosePassTips*>(GuiManager::instance()->createPanel("ChoosePassTips", false));
    ASSERT_NE(nullptr, notice);
    ZovGuiManager::registry()->pushPanel(notice, true, GuiManager::instance()->getTopUILayer());
    auto onStack = [notice] {
        for (Panel* p : GuiManager::instance()->getPanelStack()) {
            if (p == notice) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(onStack());
    notice->buttonCallback(press(7), 0);
    EXPECT_TRUE(onStack()) << "another tag does nothing";
    EXPECT_EQ(0, engine::LuaEngine::getInstance()->executeString("assert(rewardOk == 0)"));
    notice->buttonCallback(press(ChoosePassTips::kCloseTag), 0);
    EXPECT_FALSE(onStack());
    EXPECT_EQ(0, engine::LuaEngine::getInstance()->executeString("assert(rewardOk == 1)")) << "event 19 once";
}

}  // namespace
