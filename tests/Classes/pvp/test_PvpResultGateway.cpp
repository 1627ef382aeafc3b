// The arena's result panels over a logged-in session against the loopback
// gateway: the gateway's 2200, 2198 and 2199, byte for byte, reach the
// battle's action queue through the real arena handler while stage 101 is
// up, and the shell opens their panels on the fixture layouts one at a time;
// the last confirm leaves the battle and the main frame reopens the opponent
// list, which asks the gateway for its opponents.
#include <google/protobuf/stubs/logging.h>

#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleScene.h"
#include "Classes/battle/RoundTestSupport.h"
#include "Classes/net/LoginRoadFixture.h"
#include "GameScene.h"
#include "PvpHighGroup.h"
#include "PvpHighRank.h"
#include "PvpLose.h"
#include "PvpReplies.h"
#include "PvpWin.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "pkgroup_reward.pb.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"

namespace {

// Both tests log in over the loopback session, bring stage 101 up with startStage, send reply
// bytes from the gateway and pump until the wanted panel is on top of the stack. confirm then
// presses that panel's button, and sent counts the game commands that came back to the gateway.
class PvpResultGatewayTest : public LoginRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(nullptr);
        // Fills the manager's table of panel makers once for the suite, ahead of its init. The
        // tests never create a result panel themselves; they only wait for the manager to show
        // one.
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        RoundTest::loadTables();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        // SetLogHandler returns the handler it replaces. Null silences protobuf's log for this one
        // load, and the former handler goes back in right after it.
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        ZovTest::loadTable(tbx::pkgroup_reward(),
                           "datas { tbxid: 3 id: 3 group_name: '白银组' group_art: 'item_1.png' }"
                           "datas { tbxid: 4 id: 4 group_name: '黄金组' group_art: 'item_2.png' }");
        google::protobuf::SetLogHandler(previous);
        useSignIn(SignIn::Platform);
        // A fatal failure in SetUp keeps the test body from running, so no test starts on a
        // session that did not log in. TearDown still runs.
        ASSERT_TRUE(logIn());
        // Starts from an empty queue, no pass panel name and the main scene, so a name found after
        // the last confirm can only have been set during the test.
        GuiManager::instance()->clearPanelQueue();
        gamedata::instance()->setPassPanelName("");
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        // The battle and the queued panels are cleared while the session still stands; the base
        // fixture ends it afterwards.
        BattleControl::instance()->clearWhenNetError();
        GuiManager::instance()->clearPanelQueue();
        LoginRoadTest::TearDown();
    }

    // Stage 101 started on the battle scene, as the map message starts it.
    static void startStage() {
        GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
        engine::Director::getInstance()->mainLoop(0.0f);
        BattleControl* control = BattleControl::instance();
        // A battle scene the control already knows is kept; a new one is created only when the
        // switch above left it without one.
        if (control->getBattleScene() == nullptr) {
            control->setBattleScene(BattleScene::create());
        }
        // Has to come first: it makes the game scene that the next line fetches and fills with the
        // stage's data before gameStart runs.
        control->createSceneMap(101);
        control->getGameScene()->initWithMapData(RoundTest::stage(101));
        control->gameStart();
        control->setMapId(101);
    }

    // Looks at the topmost panel only. An empty stack and a top panel of another type both give
    // null, so a T waiting lower in the stack does not count as shown.
    template <class T>
    static T* shown() {
        const auto& stack = GuiManager::instance()->getPanelStack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    // The lambda stores its latest look in panel, so the pointer that ended the wait is the one
    // returned. If the wait runs out, that last look was null, and the caller must check for it.
    template <class T>
    static T* waitFor() {
        T* panel = nullptr;
        pumpUntil([&panel] { return (panel = shown<T>()) != nullptr; });
        return panel;
    }
    // The visible confirm button (the layout's default tag -1).
    static bool confirm(engine::Node* node) {
        // The node itself is tried before its children, depth first, and the first match ends the
        // search. Hidden children are skipped with all they hold, but the visibility of the
        // starting node is not looked at.
        if (auto* button = dynamic_cast<engine::ControlButton*>(node);
            button != nullptr && button->getTag() == -1) {
            button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
            return true;
        }
        for (engine::Node* child : node->getChildren()) {
            if (child->isVisible() && confirm(child)) {
                return true;
            }
        }
        return false;
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    // Counts from the start of the session, so a test takes the number before an act and expects
    // it to grow.
    size_t sent(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }

    // As a member it is built before SetUp and lives until after TearDown, around all use of the
    // stage.
    RoundTest::StageFiles _files;
};

TEST_F(PvpResultGatewayTest, TheServersResultsOpenThePanelsInTurnAndTheLastReturnsToTheOpponentList) {
    startStage();
    loopservers::PvpResult won;
    won.win = 1;
    won.oldRank = 200;
    won.newRank = 150;
    won.oldGroup = 3;
    won.newGroup = 4;
    won.placesNeeded = 12;
    won.follow = 1;
    // All three leave in one send. The first two carry a follow flag of 1, so their confirms keep
    // the battle up; the group reward takes no such flag, and its confirm is the one that leaves.
    _gateway->send({loopservers::pvpResultCommand(won),
                    loopservers::pvpHighRankRewardCommand(150, 300, 0, 4, 1),
                    loopservers::pvpHighGroupRewardCommand(4, 500)});

    PvpWin* victory = waitFor<PvpWin>();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), GuiManager::kBattleScene) << "over the battle";
    EXPECT_EQ(text(victory->getMember("_currank_")), "150");
    EXPECT_EQ(text(victory->getMember("_historyrank_")), "200");
    // The group named is the row below the new one: 4 - 1 = 3, which is 白银组. The 12 is
    // placesNeeded as sent.
    EXPECT_EQ(text(victory->getMember("nextGroupInfo")), "(再提高12名即可进入白银组)");
    pumpFor(100);
    EXPECT_EQ(shown<PvpWin>(), victory) << "the next ones wait for its confirm";
    ASSERT_TRUE(confirm(victory));

    PvpHighRank* rank = waitFor<PvpHighRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(text(rank->getMember("_high_rank_")), "150");
    EXPECT_EQ(text(rank->getMember("_gold_")), "300");
    ASSERT_TRUE(confirm(rank));
    EXPECT_NE(BattleControl::instance()->getGameScene(), nullptr) << "followed: still in battle";

    PvpHighGroup* group = waitFor<PvpHighGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(text(group->getMember("group")), "黄金组");
    EXPECT_EQ(text(group->getMember("num")), "500");
    // Taken before the confirm, so that a 2186 sent earlier cannot satisfy the wait for one more
    // below.
    const size_t asked = sent(2186);
    ASSERT_TRUE(confirm(group));
    // No frame runs between the press and this check: the confirm itself sets the name, and the
    // scene change follows in the frames below.
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "PvpMatchList");
    // The predicate runs a director frame on each try, because the return to the main scene needs
    // frames as well as network pumping.
    ASSERT_TRUE(pumpUntil([] {
        engine::Director::getInstance()->mainLoop(0.0f);
        return GuiManager::instance()->getCurSceneName() == "GameMainUi";
    }));
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr);
    EXPECT_TRUE(pumpUntil([&] { return sent(2186) > asked; })) << "the reopened list asks for its opponents";
    EXPECT_NE(GuiManager::instance()->getPanel("PvpMatchList"), nullptr);
}

TEST_F(PvpResultGatewayTest, ALostResultOpensTheDefeatPanelWhichHandsOverToTheAdvice) {
    startStage();
    loopservers::PvpResult lost;
    // Only the new group is filled in; win keeps its default, and that result opens PvpLose
    // instead of PvpWin.
    lost.newGroup = 4;
    _gateway->send({loopservers::pvpResultCommand(lost)});
    PvpLose* defeat = waitFor<PvpLose>();
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(defeat->getGroup(), 4u);
    ASSERT_TRUE(confirm(defeat));
    EXPECT_NE(GuiManager::instance()->getPanel("LoseBattleTip"), nullptr);
    EXPECT_NE(BattleControl::instance()->getGameScene(), nullptr)
        << "the advice leaves the battle, not the panel";
}

}  // namespace
