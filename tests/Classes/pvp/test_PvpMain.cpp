// The arena home panel over loopback TCP: a logged-in session whose gateway
// receives the panel's rank requests and sends the rank (2185) through the
// real handler and opponent store, the game's panel registry with the layout
// "PvpMain" of assets/layout/, the group table and a defence line-up of
// owned cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardTeamManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "GameMainUi.h"
#include "HeroHeader.h"
#include "MonsterCardManager.h"
#include "PvpMain.h"
#include "PvpMatchManager.h"
#include "PvpReplies.h"
#include "PvpRewardList.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Control.h"
#include "pkgroup_reward.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;

// The ids of two owned cards. SetUp ties them to units 501 and 502, and the line-up refers to the
// cards by these ids.
constexpr uint64_t kCardA = 7001;
constexpr uint64_t kCardB = 7002;

// Each test starts logged in, with three reward groups, two owned cards, a defence line-up that
// has gaps, and the arena not yet marked as seen.
class PvpMainTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Ranges are inclusive: 1 to 10 and 11 to 1000, with nothing above. The third row has no
        // comma and so forms no range, which means even rank 5000 does not match it. The second
        // row's tbxid differs from its id, so the two cannot be mixed up unnoticed.
        ZovTest::loadTable(tbx::pkgroup_reward(), R"(
            datas { tbxid: 1 id: 1 rank: "1,10" rank_txt: "" group_name: "王者组" group_art: "" group_art_small: ""
                    group_art_home: "jjc_group1.png" rank_reward: "" group_reward: "" }
            datas { tbxid: 7 id: 2 rank: "11,1000" rank_txt: "" group_name: "精英组" group_art: ""
                    group_art_small: "" group_art_home: "jjc_group2.png" rank_reward: "" group_reward: "" }
            datas { tbxid: 3 id: 3 rank: "5000" rank_txt: "" group_name: "无逗号组" group_art: ""
                    group_art_small: "" group_art_home: "jjc_group3.png" rank_reward: "" group_reward: "" })");
        ZovTest::loadTable(tbx::unitdata(), R"(
            datas { tbxid: 501 id: 501 name: "关羽" artRes: "guanyu" }
            datas { tbxid: 502 id: 502 name: "张飞" artRes: "zhangfei" })");
        // Dropped before the login, so that what the login stores is not thrown away with the old
        // instance.
        PvpMatchManager::destroy();
        logInRunning();
        const std::vector<uint8_t> list =
            CardTest::cardList(50, {CardTest::Card{kCardA, 501}, CardTest::Card{kCardB, 502}});
        // The cards have to be owned before the line-up names them, so the list is loaded ahead of
        // setDefence.
        ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
        // Slots 0 and 2 are empty and slots 1 and 3 hold cards, so a slot's index differs from its
        // rank among the filled slots.
        setDefence({0, kCardA, 0, kCardB});
        // Zero stands for not yet seen. Without this reset, the first opening could find the arena
        // already seen and send no CompetitionNew.
        gamedata::instance()->updateFunEffectState(PvpMain::kNewFlag, 0);
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // The panels go while the session still stands. The frame exists only in the tests that open
    // it, and it is taken off its parent before the registry drops it.
    void TearDown() override {
        removePanels({"PvpMain"});
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->removeFromParent();
            GuiManager::instance()->removePanel(GameMainUi::msClassTypeName);
        }
        PropertyRoadTest::TearDown();
        PvpMatchManager::destroy();
    }

    // Team 1 is the defence; the empty team 0 ahead of it keeps it second in the list. Zeros are
    // added too, because the position in card_id is the slot number that getHead takes.
    static void setDefence(const std::vector<uint64_t>& slots) {
        card::TeamInfo teams;
        teams.add_data()->set_team_id(0);
        card::SingleTeamInfo* defence = teams.add_data();
        defence->set_team_id(1);
        for (uint64_t id : slots) {
            defence->add_card_id(id);
        }
        CardTeamManager::instance()->setCardTeamData(teams);
    }

    PvpMain* open() {
        auto* panel = ZovGuiManager::registry()->showCentredPanel<PvpMain>();
        // EXPECT is used because gtest's ASSERT macros cannot return from a function with a
        // result. Callers that use the panel check it for null themselves.
        EXPECT_TRUE(panel != nullptr && panel->isRunning());
        return panel;
    }

    size_t sent(uint16_t id) const {
        size_t n = 0;
        // Counts over the whole log, which these tests do not clear, so the expected numbers grow
        // from step to step.
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }
    // Everything sent so far has arrived: a probe sent after it has.
    void flush() {
        const Bytes probe = loopservers::commandBody(2192, 10);
        // The probe travels on the same TCP stream as the panel's requests, so its arrival proves
        // theirs. Comparing with the earlier count keeps an older probe from ending the wait.
        const size_t before = sent(2192);
        CmdHandler::instance()->sendcmd(probe.data(), static_cast<int>(probe.size()));
        ASSERT_TRUE(pumpUntil([&] { return sent(2192) > before; }, 3000));
    }

    static std::vector<std::string> frameToasts() {
        std::vector<std::string> names;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            // Only messages of type 4 are kept, in the order in which they wait. Their text is the
            // name of the picture that was asked for.
            if (m.type == 4) {
                names.push_back(m.text);
            }
        }
        return names;
    }
    static bool press(engine::Node* node, int tag) {
        for (engine::Node* c : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(c);
            if (control != nullptr && control->getTag() == tag) {
                control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
                // Returns as soon as the event is sent. The handler may switch panels and change
                // the child list being walked, so the loop must not go on after it.
                return true;
            }
            if (press(c, tag)) {
                return true;
            }
        }
        return false;
    }
    // Gives null when the member is missing or is not a label.
    static engine::LabelTTF* label(PvpMain* panel, const std::string& name) {
        return dynamic_cast<engine::LabelTTF*>(panel->getMember(name));
    }
};

TEST_F(PvpMainTest, EveryRefreshAsksForTheRankOnceAndMarksTheArenaSeen) {
    PvpMain* panel = open();
    ASSERT_NE(panel, nullptr);
    flush();
    EXPECT_EQ(sent(2184), 1u);
    EXPECT_EQ(_gateway->protoMessages("newmassive.CompetitionNew").size(), 1u);
    // kNewFlag counts from 1 while the state is indexed from 0, hence the - 1. The value goes from
    // the 0 set in SetUp to 2 on opening.
    EXPECT_EQ(gamedata::instance()->getFunEffectState()[PvpMain::kNewFlag - 1], 2u);
    panel->refreshView();
    flush();
    // A refresh of the open panel asks for the rank again, and so does the reopening below, which
    // brings the count to 3. The CompetitionNew count stays at 1 because the flag is already set.
    EXPECT_EQ(sent(2184), 2u);
    removePanels({"PvpMain"});
    open();
    flush();
    EXPECT_EQ(sent(2184), 3u);
    EXPECT_EQ(_gateway->protoMessages("newmassive.CompetitionNew").size(), 1u) << "only while not yet seen";
}

TEST_F(PvpMainTest, TheRankReplyShowsMedalNumberAndGroup) {
    struct Case {
        uint32_t rank;
        const char* medal;
        bool numberShown;
        float fontSize;
        const char* group;  // the group label after the rank (kept when no range holds it)
    };
    // The order matters: ranks 5000 and 10000 lie in no range and keep the group name that rank
    // 1000 left behind. The font shrinks with the number of digits: 55 for one, 50 for three, 40
    // for four and 35 for five. Ranks 1 to 3 have their own medals and hide the number.
    const Case cases[] = {
        {1, "jjcRank_guanjun.png", false, 55, "王者组"},   {2, "jjcRank_yanjun.png", false, 55, "王者组"},
        {3, "jjcRank_jijun.png", false, 55, "王者组"},     {4, "jjcRank_di4ming.png", true, 55, "王者组"},
        {100, "jjcRank_di4ming.png", true, 50, "精英组"},  {1000, "jjcRank_di4ming.png", true, 40, "精英组"},
        {5000, "jjcRank_di4ming.png", true, 40, "精英组"}, {10000, "jjcRank_di4ming.png", true, 35, "精英组"},
    };
    PvpMain* panel = open();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        // Clears the toasts of the opening and of the previous case, so the first one found below
        // belongs to this reply.
        notifymanager::instance()->clear();
        ASSERT_TRUE(deliver(loopservers::pvpInfoCommand(c.rank)));
        EXPECT_EQ(label(panel, "myRankLabel")->getString(), std::to_string(c.rank));
        // The text is set even for ranks 1 to 3, where the label itself is hidden.
        EXPECT_EQ(label(panel, "m_pRankNumLabel")->getString(), std::to_string(c.rank));
        EXPECT_EQ(label(panel, "m_pRankNumLabel")->isVisible(), c.numberShown) << c.rank;
        EXPECT_FLOAT_EQ(label(panel, "m_pRankNumLabel")->getFontSize(), c.fontSize) << c.rank;
        EXPECT_EQ(label(panel, "groupNameLabel")->getString(), c.group) << c.rank;
        // The test has no picture sheets: each picture asked for is toasted by name.
        const std::vector<std::string> frames = frameToasts();
        ASSERT_FALSE(frames.empty()) << c.rank;
        // Only the first picture is compared, so the medal has to be asked for before any other
        // picture of the reply.
        EXPECT_EQ(frames.front(), c.medal) << c.rank;
    }
}

TEST_F(PvpMainTest, TheDefenceLineUpFillsThePlacesInOrderAndKeepsAnEmptiedHead) {
    PvpMain* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getHead(0), nullptr);
    EXPECT_EQ(panel->getHead(2), nullptr);
    ASSERT_NE(panel->getHead(1), nullptr);
    ASSERT_NE(panel->getHead(3), nullptr);
    // Places are handed out to filled slots only: slot 1 gets the first place, daoju1, and slot 3
    // the second, daoju2. Heads are still looked up by slot number.
    EXPECT_EQ(panel->getHead(1)->getPosition(), panel->getMember("daoju1")->getPosition());
    EXPECT_EQ(panel->getHead(3)->getPosition(), panel->getMember("daoju2")->getPosition());
    EXPECT_NE(panel->getHead(1)->getParent(), nullptr);
    // With slot 1 empty, slot 3 is now the first filled slot. Placing it again would move its head
    // to daoju1, so finding it still at daoju2 shows that an existing head is not moved.
    setDefence({0, 0, 0, kCardB});
    panel->refreshView();
    ASSERT_NE(panel->getHead(1), nullptr) << "an emptied slot keeps its head";
    EXPECT_NE(panel->getHead(1)->getParent(), nullptr);
    EXPECT_EQ(panel->getHead(3)->getPosition(), panel->getMember("daoju2")->getPosition()) << "placed once";
}

TEST_F(PvpMainTest, LeavingForgetsTheTaskItWasOpenedFrom) {
    PvpMain* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->setEnterType(3);
    EXPECT_EQ(panel->getEnterType(), 3);
    // Holds a reference of the test's own, so the panel can still be read after its parent and the
    // registry have let go of it. The release at the end balances it.
    panel->retain();
    panel->removeFromParent();
    removePanels({"PvpMain"});
    EXPECT_FALSE(panel->isRunning());
    EXPECT_EQ(panel->getEnterType(), 0) << "back leads to the timed-modes list";
    panel->release();
}

// The back button in the main frame: a task's enter type leads back to the
// task panel, but only until the panel leaves; reopened, it leads to the
// timed-modes list.
TEST_F(PvpMainTest, BackLeadsToTheTaskUntilThePanelLeavesThenToTheTimedModes) {
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_TRUE(frame != nullptr && frame->getMainPanel() != nullptr);
    struct Case {
        bool leaveFirst;
        const char* backTo;
    };
    // Both cases set enter type 3 and press the same button. They differ only in whether the panel
    // was left in between, which resets the type to 0 and so changes where back leads.
    for (const Case& c : {Case{false, "TaskPanel"}, Case{true, "PVEList2"}}) {
        frame->mainUISwitchToWithName("PvpMain", false);
        // The switch is not taken as finished when the call returns, so the frame is pumped until
        // it reports the new panel.
        ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMain"; }, 1000));
        auto* home = ZovGuiManager::getPanel<PvpMain>();
        ASSERT_TRUE(home != nullptr && home->isRunning());
        home->setEnterType(3);
        if (c.leaveFirst) {
            frame->mainUISwitchToWithName("OrgTeams", false);
            ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "OrgTeams"; }, 1000));
            frame->mainUISwitchToWithName("PvpMain", false);
            ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMain"; }, 1000));
            // Fetched again because leaving and coming back may have produced a new panel, and the
            // old pointer must not be used then.
            home = ZovGuiManager::getPanel<PvpMain>();
            ASSERT_NE(home, nullptr);
        }
        ASSERT_TRUE(press(home, PvpMain::kBackTag));
        EXPECT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == c.backTo; }, 1000))
            << "left first: " << c.leaveFirst << ", shows " << frame->getCurGameMainUiPanel();
    }
}

// The rewards button opens the reward list in the main frame on its group
// tab: the groups listed, the group marker shown, the group tab pressed.
TEST_F(PvpMainTest, TheRewardsButtonOpensTheListOnItsGroupTab) {
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_TRUE(frame != nullptr && frame->getMainPanel() != nullptr);
    frame->mainUISwitchToWithName("PvpMain", false);
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMain"; }, 1000));
    auto* home = ZovGuiManager::getPanel<PvpMain>();
    ASSERT_TRUE(home != nullptr && home->isRunning());
    ASSERT_TRUE(press(home, PvpMain::kRewardTag));
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpRewardList"; }, 1000));
    auto* rewards = ZovGuiManager::getPanel<PvpRewardList>();
    ASSERT_TRUE(rewards != nullptr && rewards->isRunning());
    EXPECT_FALSE(rewards->showsRanks());
    // All three rows loaded in SetUp are listed, including the one whose rank has no comma. That
    // row is left out of the matching by rank but not out of this list.
    EXPECT_EQ(3u, rewards->numberOfCellsInTableView(rewards->getTableView())) << "the group rows";
    ASSERT_TRUE(rewards->getMember("m_pTeamSp") != nullptr && rewards->getMember("m_pRankSp") != nullptr);
    EXPECT_TRUE(rewards->getMember("m_pTeamSp")->isVisible());
    EXPECT_FALSE(rewards->getMember("m_pRankSp")->isVisible());
    ASSERT_NE(rewards->getTab(PvpRewardList::kGroupTab), nullptr);
    // Marker and tab have to agree: the group side is shown and pressed while the rank side is
    // neither.
    EXPECT_TRUE(rewards->getTab(PvpRewardList::kGroupTab)->getPressedSprite()->isVisible());
    EXPECT_FALSE(rewards->getTab(PvpRewardList::kRankTab)->getPressedSprite()->isVisible());
    // TearDown removes only PvpMain and the frame, so the list opened here is removed by the test
    // itself.
    removePanels({"PvpRewardList"});
}

}  // namespace
