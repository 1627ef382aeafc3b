/*
 * Opens the quit dialog and the leave-battle prompt, presses their buttons by tag and checks what
 * is left on screen and in the game's singletons. The quit dialog is opened through static calls
 * and hangs on the top UI layer, while the prompt goes through the GUI manager's panel stack. A
 * test enters a scene, prepares shared state, opens the panel, presses a button, usually runs a
 * frame and then reads the result. GameState, BattleControl, FriendManager and the tables outlive
 * a single case, so the loops set them again before each check that depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnterGameLayer.h"
#include "GamePassInfo.h"
#include "GameScene.h"
#include "QuitGameLayer.h"
#include "QuitTipLayer.h"
#include "ScreenFixture.h"
#include "TableCatalogue.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "friend.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "support/TableLoad.h"

namespace {

// Every test starts in CreateRole, a scene no confirm leads to, so a switch to EnterGame or
// LoginScene can be told from no switch.
class QuitGameLayerTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        enterScene("CreateRole");
    }
    // Looks the panel up on each call and gives null when none is registered. The label and group
    // helpers below dereference it unchecked, so a test asserts showing() or knows the panel
    // exists before using them.
    QuitGameLayer* dialog() const { return ZovGuiManager::getPanel<QuitGameLayer>(); }
    // Both halves are needed: after a cancel the panel can still be registered but has no parent,
    // and that counts as not showing.
    bool showing() const { return dialog() != nullptr && dialog()->getParent() != nullptr; }
    std::string label() const { return dialog()->getShowLabel()->getString(); }
    bool errorGroup() const { return dialog()->getNetErrorNode()->isVisible(); }
    bool normalGroup() const { return dialog()->getNormNode()->isVisible(); }
    // What the session holds that a return to the login screen empties.
    static void fillSession() {
        // Each value differs from its emptied state, so a reset is visible. Cases that do not
        // reset leave their entries behind and the next call adds more; that does no harm, because
        // the lists are only tested for emptiness and the energy count is set to 4, not added to.
        FriendManager* friends = FriendManager::instance();
        friends->getFriendInfo()->push_back(FriendInfo());
        friends->getfriendListInfo()->push_back(FriendInfomation());
        friends->getFriendSendList()->push_back(friends::ReqGetEnergy());
        friends->setEnergyTimes(4);
        BattleControl::instance()->setInBattle(true);
        NetErrorManager::instance()->sendMsg(12);
    }
};

TEST_F(QuitGameLayerTest, EachTypeShowsItsTextGroupAndDropsTheConnectionAsTheTableSays) {
    struct Case {
        int type;
        const char* text;
        // True when the net error group shows, false when the normal group does; the two are never
        // up together.
        bool error;
        // True when merely opening the dialog moves GameState from Run to Null, before a button is
        // pressed.
        bool drops;
    };
    // Types 0, 1 and 12 share the plain question, so a type outside the known range falls back to
    // it. Types 9 to 11 show the caller's text and 2 to 8 a fixed one.
    const Case cases[] = {
        {0, "   确定退出游戏吗？", false, false},
        {1, "   确定退出游戏吗？", false, false},
        {2, "网络异常， 退出游戏", true, false},
        {3, "账号在其他设备登录", true, false},
        {4, "网络需要重定向，请稍候再试", true, false},
        {5, "网络异常，请重新登录", true, false},
        {6, "服务器维护中", true, false},
        {7, "授权失效,请重新登录", true, true},
        {8, "连接异常,退出后重新启动", true, true},
        {9, "服务器说：稍后再来", true, true},
        {10, "服务器说：稍后再来", true, true},
        {11, "服务器说：稍后再来", true, true},
        {12, "   确定退出游戏吗？", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Types 7 to 11 leave the state at Null. Without this line type 8 would pass on what type
        // 7 left, and type 12, which expects Run, would fail after type 11.
        GameState::set(GameState::Run);
        if (c.type >= 9 && c.type <= 11) {
            QuitGameLayer::showQuitGameLayerWithStr(c.type, "服务器说：稍后再来");
        } else {
            QuitGameLayer::showQuitGameLayer(c.type);
        }
        // Stops here if nothing came up, since the checks below dereference the dialog.
        ASSERT_TRUE(showing());
        EXPECT_EQ(m_gui->getTopUILayer(), dialog()->getParent());
        EXPECT_EQ(QuitGameLayer::kTag, dialog()->getTag());
        EXPECT_EQ(QuitGameLayer::kZOrder, dialog()->getZOrder());
        EXPECT_EQ(engine::Vec2(320.0f, 480.0f), dialog()->getPosition());
        EXPECT_EQ(c.text, label());
        EXPECT_EQ(c.error, errorGroup());
        EXPECT_EQ(!c.error, normalGroup());
        EXPECT_EQ(c.drops ? GameState::Null : GameState::Run, GameState::get()) << "dropped as it comes up";
        // The dialog and the layer that holds it are locked separately, and cancel has to release
        // both.
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, dialog()->getEventLockMode());
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, m_gui->getTopUILayer()->getEventLockMode());
        ASSERT_NE(nullptr, QuitGameLayer::current());
        EXPECT_EQ(c.type, QuitGameLayer::current()->type);
        // Cancel only closes and unlocks.
        ASSERT_TRUE(press(dialog(), 2));
        EXPECT_FALSE(showing());
        EXPECT_EQ(nullptr, QuitGameLayer::current());
        EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, m_gui->getTopUILayer()->getEventLockMode());
        // Reads the dialog after it was closed, which works because cancel detaches the panel
        // without unregistering it.
        EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, dialog()->getEventLockMode());
    }
    // The loop never clears the recorded calls, so this one check covers the cancels of all
    // thirteen types.
    EXPECT_TRUE(javaMethods().empty() || !javaCalled("loginWithId")) << "cancel never quits";
}

TEST_F(QuitGameLayerTest, ConfirmActsByType) {
    struct Case {
        int type;
        const char* outcome;  // "login", "quit", "browser", "restart", "nothing"
    };
    // Types with the same look can act differently: 0 and 1 show the same question, yet 0 quits
    // and 1 goes to the login screen.
    const Case cases[] = {{0, "quit"},     {1, "login"}, {2, "quit"},    {3, "login"}, {4, "browser"},
                          {5, "login"},    {6, "login"}, {7, "login"},   {8, "quit"},  {9, "login"},
                          {10, "restart"}, {11, "quit"}, {12, "nothing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string outcome = c.outcome;
        // Login and restart cases end in another scene, so each case has to come back here for the
        // scene check to mean anything.
        enterScene("CreateRole");
        fillSession();
        // Makes the cached platform flag non-zero; the check below takes zero as proof that the
        // cache was cleared.
        userLogoManager::instance()->add_Vn_ThirdPlatdata(3, "a", "b", "c", "open", 0, "pf", "k", "app",
                                                          "key", "offer");
        // Drops the calls recorded by earlier cases and by the setup, so javaCalled answers for
        // this confirm alone.
        clearJavaCalls();
        // The friend screens hear of the emptied lists through the store.
        std::vector<std::string> heard;
        // The lambdas keep a reference to the list of heard names, which is declared before the
        // connections and therefore destroyed after them.
        FriendManager::Signals& signals = FriendManager::signals();
        const Zov::Connection friends =
            signals.friendsChanged.connect([&heard] { heard.push_back("friends"); });
        const Zov::Connection platform =
            signals.platformFriendsChanged.connect([&heard] { heard.push_back("platform"); });
        const Zov::Connection gifts = signals.giftsChanged.connect([&heard] { heard.push_back("gifts"); });
        // The variant with text serves every type here, because only the type decides what confirm
        // does.
        QuitGameLayer::showQuitGameLayerWithStr(c.type, "text");
        ASSERT_TRUE(press(dialog(), QuitGameLayer::kConfirmTag));
        // Sampled before the frame runs, to show that the button itself removes the dialog; the
        // later check shows that the frame does not change the outcome.
        const bool shownAfterConfirm = showing();
        frame();
        sdk->waitIdle();
        maker->waitIdle();
        const bool reset = outcome == "login" || outcome == "restart";
        EXPECT_EQ(reset, FriendManager::instance()->getFriendInfo()->empty());
        EXPECT_EQ(reset, FriendManager::instance()->getfriendListInfo()->empty());
        EXPECT_EQ(reset, FriendManager::instance()->getFriendSendList()->empty());
        EXPECT_EQ(reset ? 0 : 4, FriendManager::instance()->getEnergyTimes());
        // Comparing whole vectors fixes the order of the three signals and that each fires once,
        // and that none fires without a reset.
        EXPECT_EQ(
            reset ? std::vector<std::string>({"friends", "platform", "gifts"}) : std::vector<std::string>(),
            heard);
        EXPECT_EQ(!reset, BattleControl::instance()->getInBattle());
        EXPECT_EQ(reset, NetErrorManager::instance()->getPendingMsgs().empty());
        // Login request 5 ends the game; the redirect page also signs in again through it.
        EXPECT_EQ(outcome == "quit" || outcome == "browser", javaCalled("loginWithId"));
        // The login screen restarts its login: the platform logs out, the cache is cleared.
        EXPECT_EQ(reset, javaCalled("ObLogout"));
        EXPECT_EQ(reset, userLogoManager::instance()->flag() == 0);
        if (outcome == "login") {
            EXPECT_EQ("EnterGame", m_gui->getCurSceneName());
        } else if (outcome == "restart") {
            EXPECT_EQ("LoginScene", m_gui->getCurSceneName());
        } else {
            EXPECT_EQ("CreateRole", m_gui->getCurSceneName());
        }
        // The dialog leaves for the login screen and the browser; it stays up
        // while the game ends, on the restart and on a type without action.
        const bool stays = outcome == "quit" || outcome == "restart" || outcome == "nothing";
        EXPECT_EQ(stays, shownAfterConfirm);
        EXPECT_EQ(stays, showing());
        // The restart's dialog enters the start-up scene with the top UI
        // layer and locks it again; every other confirm leaves it unlocked.
        EXPECT_EQ(outcome == "restart" ? engine::Node::EVENT_LOCK_ALL : engine::Node::EVENT_LOCK_NORMAL,
                  m_gui->getTopUILayer()->getEventLockMode());
        // Quit, restart and unknown types leave the dialog up; closing it lets the next case start
        // without one.
        QuitGameLayer::close();
    }
}

TEST_F(QuitGameLayerTest, ReopeningWithAnotherTypeRefreshesTextGroupAndConnection) {
    QuitGameLayer::showQuitGameLayer(0);
    ASSERT_TRUE(showing());
    QuitGameLayer* first = dialog();
    // Set after the first opening, so the checks below see only what the re-opens do: type 3 keeps
    // Run, type 7 drops to Null.
    GameState::set(GameState::Run);
    QuitGameLayer::showQuitGameLayer(3);
    EXPECT_EQ(first, dialog()) << "one dialog at most";
    EXPECT_EQ(3, dialog()->getQuitType());
    EXPECT_EQ("账号在其他设备登录", label()) << "the text matches what confirm does";
    EXPECT_TRUE(errorGroup());
    EXPECT_FALSE(normalGroup());
    EXPECT_EQ(GameState::Run, GameState::get());
    QuitGameLayer::showQuitGameLayer(7);
    EXPECT_EQ(GameState::Null, GameState::get()) << "types 7 to 11 drop the connection on a re-open too";
    QuitGameLayer::showQuitGameLayerWithStr(9, "");
    EXPECT_EQ("", label()) << "an empty server text shows empty";
    // The dialog has been opened as 0, 3, 7 and 9 by now. Confirm follows the last type, and 9
    // leads to the login screen.
    ASSERT_TRUE(press(dialog(), QuitGameLayer::kConfirmTag));
    frame();
    EXPECT_EQ("EnterGame", m_gui->getCurSceneName());
}

TEST_F(QuitGameLayerTest, TheDialogOutlastsSceneSwitches) {
    QuitGameLayer::showQuitGameLayer(5);
    QuitGameLayer* shown = dialog();
    for (const char* scene : {"SelectZone", "CreateRole", "SelectZone"}) {
        SCOPED_TRACE(scene);
        enterScene(scene);
        frame();
        EXPECT_TRUE(showing()) << "it lives on the top UI layer";
        // The same pointer shows that the dialog was carried over, not closed and built again for
        // the new scene.
        EXPECT_EQ(shown, dialog());
        ASSERT_NE(nullptr, QuitGameLayer::current());
        EXPECT_EQ(5, QuitGameLayer::current()->type);
    }
    ASSERT_TRUE(press(dialog(), 2));
    frame();
    EXPECT_FALSE(showing()) << "until a button removes it";
}

class QuitTipLayerTest : public ScreenFixture {
  protected:
    QuitTipLayer* push() {
        auto* tip = dynamic_cast<QuitTipLayer*>(m_gui->getOrCreatePanel("QuitTipLayer"));
        // EXPECT is used because ASSERT can only appear in functions returning void; the caller
        // asserts on the returned pointer instead.
        EXPECT_NE(nullptr, tip);
        if (tip != nullptr) {
            m_gui->pushPanel(tip, true, m_gui->getTopUILayer());
            frame();
        }
        return tip;
    }
};

TEST_F(QuitTipLayerTest, OutsideABattleTheLayoutsTextStaysAndCancelPops) {
    enterScene("CreateRole");
    QuitTipLayer* tip = push();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("确定要退出战斗么？", tip->getInfoLabel()->getString());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, tip->getEventLockMode());
    // The point lies far outside the screen, so accepting it shows that the prompt claims touches
    // without testing their position.
    engine::Touch* touch = engine::Touch::create(1, engine::Vec2(5000.0f, 5000.0f));
    EXPECT_TRUE(tip->ccTouchBegan(touch)) << "touches on it are always its own";
    ASSERT_TRUE(press(tip, QuitTipLayer::kCancelTag));
    frame();
    EXPECT_TRUE(m_gui->getPanelStack().empty());
    // Unlike the quit dialog, the prompt is gone once popped, so the tip pointer must not be used
    // after this frame.
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<QuitTipLayer>()) << "popped and released";
}

TEST_F(QuitTipLayerTest, InABattleItNamesTheStageAndWarnsWhereLeavingIsADefeat) {
    // The three stages differ in FuBen_type: 3 and 4 bring the defeat warning, 5 keeps the
    // layout's question.
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 301 id: 301 name: "虎牢关" FuBen_type: 3 }
        datas { tbxid: 302 id: 302 name: "长坂坡" FuBen_type: 4 }
        datas { tbxid: 303 id: 303 name: "赤壁" FuBen_type: 5 }
    )");
    // The areaId list ties the three stages to one chapter, whose name is the title expected for
    // each of them.
    ZovTest::loadTable(tbx::mapcopydata(), R"(
        datas { tbxid: 30 id: 30 name: "第三章" areaId: "[301,302,303]" }
    )");
    // Dropped after the tables are loaded, so no instance made before these rows existed is used
    // by the test.
    GamePassInfo::destroy();
    enterScene("CreateRole");
    struct Case {
        uint32_t stage;
        const char* stageName;
        bool warns;
    };
    for (const Case& c : {Case{301, "虎牢关", true}, Case{302, "长坂坡", true}, Case{303, "赤壁", false}}) {
        SCOPED_TRACE(c.stage);
        // The stage must be chosen and the battle flag set before the prompt is pushed, since its
        // texts are read straight afterwards.
        BattleControl::instance()->createSceneMap(c.stage);
        BattleControl::instance()->setInBattle(true);
        QuitTipLayer* tip = push();
        ASSERT_NE(nullptr, tip);
        EXPECT_EQ(c.stageName, tip->getCopyNameLabel()->getString());
        EXPECT_EQ("第三章", tip->getTitleLabel()->getString());
        EXPECT_EQ(c.warns ? std::string(QuitTipLayer::kDefeatWarning) : std::string("确定要退出战斗么？"),
                  tip->getInfoLabel()->getString());
        // Confirm pops the tip, reports the early exit and leaves the battle view.
        ASSERT_TRUE(press(tip, QuitTipLayer::kConfirmTag));
        frame();
        EXPECT_TRUE(m_gui->getPanelStack().empty());
        EXPECT_EQ(nullptr, BattleControl::instance()->getGameScene()) << "the battle is left";
        EXPECT_FALSE(BattleControl::instance()->getInBattle());
        EXPECT_FALSE(BattleControl::instance()->getGuildBattle())
            << "to the main screen, not the guild scene";
        EXPECT_EQ("GameMainUi", m_gui->getCurSceneName());
        // Confirm ends in GameMainUi; leaving it keeps the next stage's scene check from passing
        // on this one's result.
        enterScene("CreateRole");
    }
    // The tables and GamePassInfo are shared by the whole process, so the stages and the chapter
    // loaded above are replaced before later tests run.
    ZovTest::loadTable(tbx::mapdata(), "");
    ZovTest::loadTable(tbx::mapcopydata(), "");
    GamePassInfo::destroy();
}

}  // namespace
