// The chapter screen read from its layout "PVEMap" over the real table store
// and dungeon store, on a clock of the test's own: the session's return
// panel, the paging buttons and the next-chapter arrow, the click guard, the
// level and clearing refusals, and the hero-soul counter's reward-free check.
#include <gtest/gtest.h>

#include <string>

#include "CampaignScreenSupport.h"
#include "CopyMainFun.h"
#include "CopySceneLayer.h"
#include "GameDataListener.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "Package.h"
#include "PanelAnimation.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "StarRewardLayer.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "support/EngineTestFixture.h"
#include "support/TableLoad.h"
#include "unithandbook.pb.h"

namespace {

using campaignscreen::shown;
using campaignscreen::textOf;

// Time stands still until a test adds to ms, so a time window can be hit to the exact millisecond.
// The start value must stay above the largest age a test subtracts from it: 1000000 - 601000
// leaves 399000, while a smaller start would wrap the unsigned result.
struct TestClock : GameDataListener {
    uint64_t ms = 1000000;
    uint64_t serverMsTime() override { return ms; }
    uint64_t systemMsTime() override { return ms; }
};

// Puts a player of level 10 in front of three chapters and opens the panel inside a running scene.
// The tables, dungeon store, package, character and panel manager are shared by the whole process,
// so whatever SetUp fills, TearDown has to empty or destroy again.
class ChapterScreenTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        // The listener is a plain pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture goes away.
        setGameDataListener(&_clock);
        app::installUiServices();
        app::installAnimateNodes();
        // pre_id chains the stages 101, 102, 201, 301, across the chapter borders.
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 pre_id: 0 }
            datas { tbxid: 102 id: 102 pre_id: 101 }
            datas { tbxid: 201 id: 201 pre_id: 102 }
            datas { tbxid: 301 id: 301 pre_id: 201 }
        )");
        // areaId assigns the stages to chapters: 101 holds two, 102 and 103 one each. At level 10
        // the player meets the 5 of chapter 102 but not the 50 of chapter 103.
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 101 id: 101 name: "黄巾之乱" Type: 1 areaId: "[101,102]" }
            datas { tbxid: 102 id: 102 name: "讨伐董卓" Type: 1 areaId: "[201]" level: 5 }
            datas { tbxid: 103 id: 103 name: "群雄割据" Type: 1 areaId: "[301]" level: 50 }
        )");
        GamePassInfo::destroy();
        GamePassInfo* store = GamePassInfo::instance();
        // With 3 on both of its stages chapter 101 counts as cleared. Stage 201 is present with 0,
        // so chapter 102 can be visited but is not cleared.
        store->addToUnlocData(101, 3, false);
        store->addToUnlocData(102, 3, false);
        store->addToUnlocData(201, 0, false);
        store->setChapterPlay(101);
        store->setLastSelectChapter(101);
        ZovTest::loadTable(tbx::unithandbook(), R"(datas { tbxid: 601228 id: 601228 exchange: 30 })");
        Package::destroy();
        Cmd::CharacterMainData record{};
        record.level = 10;
        SceneMainCharacter::instance()->SetMainData(&record);
        _scene = engine::Scene::create();
        // This reference is the fixture's own and keeps _scene valid until the matching release in
        // TearDown.
        _scene->retain();
        engine::Director::getInstance()->runWithScene(_scene);
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        // The panels leave the scene first, while the store, tables and clock they were built on
        // are still in place.
        _scene->removeAllChildrenWithCleanup(true);
        _scene->release();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::mapdata(), "");
        ZovTest::loadTable(tbx::mapcopydata(), "");
        ZovTest::loadTable(tbx::unithandbook(), "");
        Package::destroy();
        // The character object is not destroyed between tests, so the reward-free values that one
        // test sets are put back to 0 by hand.
        SceneMainCharacter::instance()->setZeroInfo(0);
        SceneMainCharacter::instance()->setLoadTime(0);
        GuiManager::destroy();
        setGameDataListener(nullptr);
        EngineTestFixture::TearDown();
    }
    // Adds the panel to the running scene, which then holds it. The null check is an EXPECT
    // because a fatal gtest assertion cannot be used in a function that returns a value; callers
    // assert on the result themselves.
    CopyMainFun* screen() {
        auto* panel = ZovGuiManager::createPanelOnly<CopyMainFun>();
        EXPECT_NE(nullptr, panel);
        if (panel != nullptr) {
            _scene->addChild(panel);
        }
        return panel;
    }
    // Tag 2 picks the left button and every other value the right one; the tests pass 3. The
    // callback is called directly, so a press reaches the panel even while the button is hidden. A
    // failed ASSERT here leaves only this helper, not the test.
    void press(CopyMainFun* panel, int tag) {
        engine::Node* button = tag == 2 ? panel->getMember("leftPageBtn") : panel->getMember("rightPageBtn");
        ASSERT_NE(nullptr, button);
        panel->buttonCallback(button, 0);
    }
    // The arrow is a sibling of the right button, found by tag under their common parent. A
    // missing button also gives null, so null alone does not prove that the arrow is absent.
    static engine::Node* arrowOf(CopyMainFun* panel) {
        engine::Node* right = panel->getMember("rightPageBtn");
        return right != nullptr && right->getParent() != nullptr
                   ? right->getParent()->getChildByTag(CopyMainFun::kArrowTag)
                   : nullptr;
    }

    static void ownSouls(uint32_t count) {
        msg::t_Object item;
        item.set_thisid(77);
        item.set_baseid(CopyMainFun::kSoulItem);
        item.set_num(count);
        Package::instance()->updateObject(item);
    }
    // The placeholder text equals no timeline name used here, so a panel without a manager
    // compares as not looping and the failure message says why.
    static std::string runningTimeline(CopyMainFun* panel) {
        engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
        return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
    }
    static bool onStack(const std::string& type) {
        for (Panel* p : GuiManager::instance()->getPanelStack()) {
            if (p->getTypeName() == type) {
                return true;
            }
        }
        return false;
    }

    TestClock _clock;
    engine::Scene* _scene = nullptr;
};

TEST_F(ChapterScreenTest, EnteringRecordsTheReturnPanelAndShowsTheLastChapter) {
    CopyMainFun* panel = screen();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("CopyMainFun", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(1, gamedata::instance()->getTypeEnum());
    EXPECT_EQ(101, panel->getChapter());
    EXPECT_EQ("黄巾之乱", textOf(panel->getMember("copyNameLabel")));
    EXPECT_FALSE(shown(panel->getMember("leftPageBtn"))) << "the first chapter";
    EXPECT_TRUE(shown(panel->getMember("rightPageBtn"))) << "cleared, with a next chapter";
    EXPECT_NE(nullptr, arrowOf(panel)) << "the next chapter was never shown";
    ASSERT_NE(nullptr, panel->getSceneLayer());
    EXPECT_EQ(101, panel->getSceneLayer()->getChapter());
    ASSERT_NE(nullptr, panel->getStarWidget());
    EXPECT_EQ(101, panel->getStarWidget()->getChapter());
}

TEST_F(ChapterScreenTest, TwoNextTapsWithin500MsPageOnce) {
    CopyMainFun* panel = screen();
    ASSERT_NE(nullptr, panel);
    press(panel, 3);
    EXPECT_EQ(102, panel->getChapter());
    // The first press was at 1000000. The one at 1000499 is refused and the one at 1000500
    // accepted, so the guard covers less than 500 ms, and a refused press does not restart it.
    // These presses use the left button, so one guard serves both directions.
    _clock.ms += 499;
    press(panel, 2);
    EXPECT_EQ(102, panel->getChapter()) << "within 500 ms";
    _clock.ms += 1;
    press(panel, 2);
    EXPECT_EQ(101, panel->getChapter());
    EXPECT_TRUE(shown(panel->getMember("rightPageBtn")));
    EXPECT_NE(nullptr, arrowOf(panel)) << "102 was paged to but never played as new";
}

TEST_F(ChapterScreenTest, TheNextChapterWaitsForItsLevelAndForTheClearing) {
    CopyMainFun* panel = screen();
    ASSERT_NE(nullptr, panel);
    press(panel, 3);
    ASSERT_EQ(102, panel->getChapter());
    EXPECT_FALSE(shown(panel->getMember("rightPageBtn"))) << "102 is not cleared";
    // Called directly, without the button and its click guard, so the refusal can come only from
    // stage 201 still having 0.
    panel->showNextCopyLayer();
    EXPECT_EQ(102, panel->getChapter()) << "关卡未解锁";
    GamePassInfo::instance()->addToUnlocData(201, 3, false);
    // Moves well past the click guard; otherwise the press could be ignored for its timing and the
    // level check would go untested.
    _clock.ms += 1000;
    press(panel, 3);
    EXPECT_EQ(102, panel->getChapter()) << "below level 50: 下一章50级开启";
}

TEST_F(ChapterScreenTest, TheSoulCounterReadsOwnedOfNeededAndLoopsWhenFullUntilTheExchange) {
    struct Case {
        uint8_t exchanged;
        uint32_t owned;
        bool shown;
        const char* text;
        bool loops;
    };
    // 25 of 30 shows the counter without the loop, and 30 of 30 starts it. After the exchange the
    // same 30 souls leave the node hidden and the text at 0/0.
    for (const Case& c : {Case{0, 25, true, "25/30", false}, Case{0, 30, true, "30/30", true},
                          Case{1, 30, false, "0/0", false}}) {
        SCOPED_TRACE(c.owned);
        // Starts from an empty package, so the count of the previous case cannot carry over.
        Package::destroy();
        ownSouls(c.owned);
        GamePassInfo::instance()->setIsExchanged(c.exchanged);
        CopyMainFun* panel = screen();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.shown, shown(panel->getMember("hunponode")));
        EXPECT_EQ(c.text, textOf(panel->getMember("hunponum")));
        EXPECT_EQ(c.loops, runningTimeline(panel) == "full_loop") << runningTimeline(panel);
        panel->removeFromParent();
    }
}

TEST_F(ChapterScreenTest, TheSoulCounterOpensTheEventOutsideTheRewardFreePeriodInMilliseconds) {
    // 600,000 ms announced; the player's data loaded 599 s or 601 s ago.
    struct Case {
        uint64_t loadedMsAgo;
        bool notice;
    };
    // The window is 600000 ms. An age of 599000 is still inside and brings the notice; 601000 is
    // outside and opens the event panel. Reading the window as seconds would leave both ages
    // inside, and the second case would fail.
    for (const Case& c : {Case{599000, true}, Case{601000, false}}) {
        SCOPED_TRACE(c.loadedMsAgo);
        SceneMainCharacter::instance()->setZeroInfo(600000);
        SceneMainCharacter::instance()->setLoadTime(_clock.ms - c.loadedMsAgo);
        engine::Node* top = GuiManager::instance()->getTopUILayer();
        ASSERT_NE(nullptr, top);
        // The top layer outlives each case, so a notice left by the previous one would be found
        // again here.
        top->removeAllChildrenWithCleanup(true);
        CopyMainFun* panel = screen();
        ASSERT_NE(nullptr, panel);
        panel->buttonClick(nullptr, 0);
        EXPECT_EQ(c.notice, top->getChildByTag(TopUILayer::kNoRewardViewTag) != nullptr);
        EXPECT_EQ(!c.notice, onStack("GetZhaoYunView"));
        GuiManager::instance()->removePanel("GetZhaoYunView");
        panel->removeFromParent();
    }
}

}  // namespace
