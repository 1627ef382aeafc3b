// The friend chapter race popup in a session against the loopback gateway,
// with its fixture layout: the opponent and the result as the gateway's
// copy.CopyCompetition and copy.CopyCompetitor store them, the start with its
// three prizes, a won and a lost result (the minutes the opponent was faster),
// a special prize list of one entry, the main button's two ways out and the
// portraits redrawn on "PicCompleted" while on screen.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTogether.h"
#include "CampaignScreenSupport.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "FeatureCmds.h"
#include "GamePassInfo.h"
#include "HeroHeader.h"
#include "MapPass.h"
#include "PanelAnimation.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"

namespace {

using campaignscreen::pressOn;
using campaignscreen::shown;
using campaignscreen::textOf;

using loopservers::Bytes;

// Fixture for the race popup. It gives two chapters different prize data, logs a session in at the
// loopback gateway and stores one opponent, so each test only has to open the popup and pick a
// chapter. Chapter 101 is the regular case; chapter 102 holds the odd prize strings that only the
// slot test reads.
class ChapterRace : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        // Chapter 101 races on 102; chapter 102 on 201 with one special prize.
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 pre_id: 0 }
            datas { tbxid: 102 id: 102 pre_id: 101 battleTogether: 1 BTTxtStart: "来比一比" BTTxtWin: "你慢了"
                    BTTxtFail: "你赢了" BTRewardBasic: "900,2" BTRewardSpec: "300,5;301,-1" }
            datas { tbxid: 201 id: 201 pre_id: 102 battleTogether: 1 BTTxtStart: "再来" BTRewardBasic: "900"
                    BTRewardSpec: "301,4" }
        )");
        // The area lists tie a chapter to its race: 101 owns stages 101 and 102, and only 102 has
        // battleTogether set, so a popup updated with 101 must take its texts and prizes from row
        // 102.
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 101 id: 101 Type: 1 areaId: "[101,102]" }
            datas { tbxid: 102 id: 102 Type: 1 areaId: "[201]" }
        )");
        // The progress store is a singleton that outlives a test, so it is dropped before the
        // session starts and again in TearDown. Without that, opponents and results from one test
        // could show up in the next.
        GamePassInfo::destroy();
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        // The opponent: an open id that names no plain file (the default portrait).
        ASSERT_TRUE(deliver(loopservers::protoMessage(
            "copy.CopyCompetition", race("charid: 9 name: \"赵子龙\" openid: \"../x\" start_mapid: 102"))));
        // Logging in and the delivery above may leave texts waiting. Emptying the queue lets a
        // test count only what its own popup causes.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
            // The popups are gathered first and removed afterwards, because removeFromParent
            // changes the very child list that the loop above is walking.
            std::vector<engine::Node*> races;
            for (engine::Node* child : running->getChildren()) {
                if (dynamic_cast<BattleTogether*>(child) != nullptr) {
                    races.push_back(child);
                }
            }
            for (engine::Node* race : races) {
                race->removeFromParent();
            }
        }
        // A won race opens its cleared panel on this layer and not on the scene, so removing the
        // popups alone would leave that panel for the next test.
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::mapdata(), "");
        ZovTest::loadTable(tbx::mapcopydata(), "");
    }

    // Turns readable text format into the wire bytes that deliver() sends. A misspelt field fails
    // the expectation here instead of quietly producing a message without it.
    static std::string race(const std::string& text) {
        copy::CopyCompetition message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message));
        return message.SerializeAsString();
    }
    // Sends a result for stage 102, the race stage of chapter 101. It has to arrive before
    // updateOverLayer(101) is called, since the popup draws from what the session has already
    // stored.
    bool result(bool won, uint32_t seconds) {
        copy::CopyCompetitor message;
        message.set_mapid(102);
        message.set_result(won);
        message.set_time(seconds);
        return deliver(loopservers::protoMessage("copy.CopyCompetitor", message.SerializeAsString()));
    }
    // Puts a new popup on the running scene but draws no race yet; the caller follows with
    // updateLayer for the start or updateOverLayer for the result. It can return null, so callers
    // assert on it before use.
    static BattleTogether* popup() {
        auto* race = ZovGuiManager::createPanelOnly<BattleTogether>();
        EXPECT_NE(nullptr, race);
        if (race != nullptr) {
            race->show(engine::Director::getInstance()->getRunningScene(), true, engine::Vec2(0, 0), nullptr);
        }
        return race;
    }
    static std::string timeline(BattleTogether* race) {
        engine::AnimationManager* manager = race->getPanelAnimation()->GetAnimationMgr();
        return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
    }
    // Finds the chapter cleared panel among the top layer's children, or returns null, which is
    // how the tests tell "only closes" from "closes and opens the next panel".
    static MapPass* clearedOnTop() {
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* cleared = dynamic_cast<MapPass*>(child)) {
                return cleared;
            }
        }
        return nullptr;
    }
};

TEST_F(ChapterRace, TheStartShowsTheOpponentTheChallengeAndThreePrizesAndOnlyCloses) {
    BattleTogether* race = popup();
    ASSERT_NE(nullptr, race);
    race->updateLayer(101);
    EXPECT_EQ("赵子龙", textOf(race->getMember("m_pUserNameLabel")));
    EXPECT_EQ("loopback", textOf(race->getMember("m_pUserNameLabelMe")));
    EXPECT_EQ("接受比试", textOf(race->getMember("m_pBtnLabel")));
    EXPECT_EQ("来比一比", textOf(race->getMember("m_pUserTalkLabel")));
    EXPECT_FALSE(shown(race->getMember("m_pOverTimeLabel")));
    EXPECT_TRUE(shown(race->getMember("m_pNormalNode")));
    EXPECT_FALSE(shown(race->getMember("m_pWinNode")));
    // Slot 1 takes the basic prize "900,2" and slots 2 and 3 take the special list "300,5;301,-1"
    // in order. Slots count from 1, hence the slot - 1 when indexing this array.
    const uint32_t items[] = {900, 300, 301};
    for (int slot = 1; slot <= BattleTogether::kPrizes; ++slot) {
        ASSERT_NE(nullptr, race->getPrize(slot));
        EXPECT_EQ(items[slot - 1], race->getPrize(slot)->getItemId()) << slot;
        EXPECT_TRUE(shown(race->getPrize(slot))) << slot;
        EXPECT_FALSE(shown(race->getMember("m_pRewardLayer" + std::to_string(slot))))
            << "the placeholder hides";
    }
    race->buttonCallback(pressOn(BattleTogether::kMainTag), 0);
    EXPECT_EQ(nullptr, race->getParent());
    EXPECT_EQ(nullptr, clearedOnTop()) << "the start only closes";
}

TEST_F(ChapterRace, AWonResultKeepsEveryPrizeAndOpensTheChapterClearedPanel) {
    // The 30 seconds don't appear in any text: a win shows a fixed line, and only a loss turns the
    // time into minutes.
    ASSERT_TRUE(result(true, 30));
    BattleTogether* race = popup();
    ASSERT_NE(nullptr, race);
    race->updateOverLayer(101);
    EXPECT_EQ("您赢了！", textOf(race->getMember("m_pOverTimeLabel")));
    EXPECT_TRUE(shown(race->getMember("m_pOverTimeLabel")));
    EXPECT_EQ("获取大礼", textOf(race->getMember("m_pBtnLabel")));
    // The talk columns are read crosswise: a race the player won shows BTTxtFail, "你赢了", and a
    // lost one shows BTTxtWin, "你慢了". Swapping them to match their names would break both result
    // tests.
    EXPECT_EQ("你赢了", textOf(race->getMember("m_pUserTalkLabel")));
    EXPECT_EQ("win", timeline(race));
    EXPECT_TRUE(shown(race->getMember("m_pWinNode")));
    for (int slot = 1; slot <= BattleTogether::kPrizes; ++slot) {
        EXPECT_TRUE(shown(race->getPrize(slot))) << slot;
    }
    race->buttonCallback(pressOn(1), 0);
    EXPECT_NE(nullptr, race->getParent()) << "other tags do nothing";
    race->buttonCallback(pressOn(BattleTogether::kMainTag), 0);
    EXPECT_EQ(nullptr, race->getParent());
    MapPass* cleared = clearedOnTop();
    ASSERT_NE(nullptr, cleared);
    // The cleared panel is given chapter 101, the id passed to updateOverLayer, and not the race
    // stage 102.
    EXPECT_EQ(101u, cleared->getCopyMapId());
}

TEST_F(ChapterRace, ALossReadsTheWholeMinutesAndKeepsTheBasicPrizeAlone) {
    // Minutes are cut, not rounded: 119 / 60 gives 1 and 59 / 60 gives 0, so a loss by less than a
    // minute still reads "0分钟".
    const struct {
        uint32_t seconds;
        const char* text;
    } cases[] = {{119, "您输了，您比对手慢了：1分钟"}, {59, "您输了，您比对手慢了：0分钟"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The second round sends another result for the same stage, so the label check also proves
        // that the newer time replaces the stored one.
        ASSERT_TRUE(result(false, c.seconds));
        BattleTogether* race = popup();
        ASSERT_NE(nullptr, race);
        race->updateOverLayer(101);
        EXPECT_EQ(c.text, textOf(race->getMember("m_pOverTimeLabel")));
        EXPECT_EQ("获取小礼", textOf(race->getMember("m_pBtnLabel")));
        EXPECT_EQ("你慢了", textOf(race->getMember("m_pUserTalkLabel")));
        EXPECT_EQ("fail", timeline(race));
        EXPECT_TRUE(shown(race->getMember("m_pLoseNode")));
        EXPECT_TRUE(shown(race->getPrize(1)));
        // Slots 2 and 3 hold the special prizes, which a loss hides; the basic prize in slot 1
        // stays.
        EXPECT_FALSE(shown(race->getPrize(2)));
        EXPECT_FALSE(shown(race->getPrize(3)));
        race->removeFromParent();
    }
}

TEST_F(ChapterRace, OneSpecialEntryFillsTheSecondSlotAndAMalformedPrizeLeavesItsSlotEmpty) {
    BattleTogether* race = popup();
    ASSERT_NE(nullptr, race);
    // Chapter 102 races on stage 201, whose basic prize "900" lacks a count and whose special list
    // is "301,4". The bad first entry must not shift the others: 301 still lands in slot 2, and
    // slot 3 stays at item 0.
    race->updateLayer(102);
    EXPECT_EQ(0u, race->getPrize(1)->getItemId()) << "\"900\" has no count";
    EXPECT_EQ(301u, race->getPrize(2)->getItemId());
    EXPECT_EQ(0u, race->getPrize(3)->getItemId());
    // The cases fix the limits of the parser. A negative count is accepted and a third number is
    // ignored, while a missing or non-numeric part fails. 4294967296 is one more than a uint32_t
    // holds and 2147483648 one more than an int32_t holds, so both fail instead of wrapping.
    const struct {
        const char* text;
        bool read;
        uint32_t item;
        int32_t count;
    } prizes[] = {{"900,2", true, 900, 2}, {"301,-1", true, 301, -1},     {"7,3,9", true, 7, 3},
                  {"900", false, 0, 0},    {",2", false, 0, 0},           {"x,2", false, 0, 0},
                  {"900,", false, 0, 0},   {"4294967296,1", false, 0, 0}, {"1,2147483648", false, 0, 0}};
    for (const auto& p : prizes) {
        // Both outputs start at 0 for every case, so a failed read must leave 0 behind, even when
        // one half, such as the 900 in "900,", could be read.
        uint32_t item = 0;
        int32_t count = 0;
        EXPECT_EQ(p.read, BattleTogether::readPrize(p.text, item, count)) << p.text;
        EXPECT_EQ(p.item, item) << p.text;
        EXPECT_EQ(p.count, count) << p.text;
    }
}

TEST_F(ChapterRace, PicCompletedRedrawsThePortraitsOnlyWhileOnScreen) {
    BattleTogether* race = popup();
    ASSERT_NE(nullptr, race);
    race->updateLayer(101);
    notifymanager::instance()->clear();
    // Counts the waiting texts that name the default portrait and then empties the queue, so each
    // call reports only what was queued since the one before.
    const auto defaults = [] {
        size_t n = 0;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            n += info.text == "Battle_Together_touxiang.png" ? 1 : 0;
        }
        notifymanager::instance()->clear();
        return n;
    };
    race->showDownloadUserHead();
    EXPECT_EQ(1u, defaults()) << "an open id that is no safe name shows the default frame";
    engine::NotificationCenter::getInstance()->postNotification("PicCompleted");
    EXPECT_EQ(1u, defaults());
    race->removeFromParent();
    // The same notification after the popup has left the scene must queue nothing, so the count
    // drops from 1 to 0.
    engine::NotificationCenter::getInstance()->postNotification("PicCompleted");
    EXPECT_EQ(0u, defaults());
}

}  // namespace
