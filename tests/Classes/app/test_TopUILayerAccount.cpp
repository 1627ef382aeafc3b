// The top layer's account checks with the shell's services over the fake
// Java world, on the director's clock: the deferred account notice and forced
// re-login, the return to the login screen, the platform error codes, and a
// timer that outlives a scene switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountDiff.h"
#include "Classes/app/AllShellServices.h"
#include "EnterGameLayer.h"
#include "QuitGameLayer.h"
#include "ScreenFixture.h"
#include "TopUILayer.h"
#include "engine/director/Director.h"
#include "platform/FakePublisherSdk.h"
#include "support/HomeCityRows.h"

namespace {

// Arms the top layer's delayed checks, moves the director's clock and looks at what came of them:
// a panel among the layer's children, a waiting toast, a change of scene or a quit dialog. Several
// tests look once before the delay ends and once after it, so a check that fires too early fails
// as well. Toasts, login cache, operate type and game state live in shared objects outside the
// fixture, so they are cleared or set anew where a test depends on them.
class TopUILayerAccount : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        // Saved after the base SetUp and restored before the base TearDown, so the base class
        // finds its own services at both ends.
        _before = MainTest::saveMainServices();
        MainTest::installMainServices(&_shell);
        sdk->setInstalled(platform::FakePublisherSdk::kHalvex, true);
        sdk->setInstalled(platform::FakePublisherSdk::kMirra, true);
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        QuitGameLayer::close();
        _before.restore();
        ScreenFixture::TearDown();
    }
    TopUILayer* top() { return dynamic_cast<TopUILayer*>(m_gui->getTopUILayer()); }
    // Finds the panel by its type among the direct children; null stands for a notice that has not
    // been shown yet.
    AccountDiff* accountDiff() {
        AccountDiff* found = nullptr;
        for (engine::Node* child : top()->getChildren()) {
            found = found != nullptr ? found : dynamic_cast<AccountDiff*>(child);
        }
        return found;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& entry : notifymanager::instance()->waiting()) {
            out.push_back(entry.text);
        }
        return out;
    }
    // Leaves the cache's flag non-zero. The tests read a flag of 0 as a cleared login.
    static void cachePlatformLogin() {
        userLogoManager::instance()->add_Vn_ThirdPlatdata(3, "tok-a", "tok-p", "tok-r", "open-id", 0, "pf",
                                                          "pk", "app", "key", "offer");
    }

    app::test::AllShellServices _shell;
    MainTest::SavedMainServices _before;
};

TEST_F(TopUILayerAccount, TheAccountNoticeComesAfterAFifthOfASecond) {
    enterScene("EnterGame");
    ASSERT_NE(nullptr, top());
    top()->diffAccountView(3);
    EXPECT_EQ(3, top()->getPlatform());
    // 0.15 s is short of the 0.2 s delay and the next step makes 0.25 s, which leaves 0.05 s on
    // either side for whole frames.
    advance(0.15);
    EXPECT_EQ(nullptr, accountDiff());
    advance(0.1);
    AccountDiff* panel = accountDiff();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1001, panel->getZOrder());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), panel->getAnchorPoint());
    const engine::Size& size = top()->getContentSize();
    EXPECT_EQ(engine::Vec2(size.width / 2.0f, size.height / 2.0f), panel->getPosition());
}

TEST_F(TopUILayerAccount, ATimerArmedBeforeASceneSwitchFiresAfterIt) {
    enterScene("EnterGame");
    top()->diffAccountView(2);
    // The switch comes while the 0.2 s timer is still pending; a timer dropped with the old scene
    // would leave no panel to find.
    enterScene("LoginScene");
    advance(0.3);
    EXPECT_NE(nullptr, accountDiff()) << "the layer moved with its timer";
}

TEST_F(TopUILayerAccount, AForcedReLoginRestartsTheLoginScreen) {
    enterScene("EnterGame");
    cachePlatformLogin();
    GameState::set(GameState::Run);
    top()->diffForceLoginAct();
    advance(0.15);
    // Toast and clearing both wait for the timer: at 0.15 s nothing has happened, at 0.25 s both
    // have.
    EXPECT_TRUE(toasts().empty());
    EXPECT_NE(0, userLogoManager::instance()->flag());
    advance(0.1);
    EXPECT_EQ("EnterGame", m_gui->getCurSceneName());
    EXPECT_EQ((std::vector<std::string>{"发生异账号，即将重新登陆"}), toasts());
    EXPECT_EQ(0, userLogoManager::instance()->flag()) << "the login cache was cleared";
}

TEST_F(TopUILayerAccount, ReturningToLoginEmptiesTheLayerFirst) {
    enterScene("GameMainUi");
    top()->pushTipString("公告", false);
    ASSERT_NE(nullptr, top()->getNoticeTips());
    // A plain node beside the banner shows that the layer drops children it did not make itself.
    top()->addChild(engine::Node::create(), 0, 99997);
    top()->exitToLoginLayer();
    EXPECT_TRUE(top()->getChildren().empty());
    // The pointer has to be cleared along with the child, or the next notice would go to a banner
    // that is no longer in the layer.
    EXPECT_EQ(nullptr, top()->getNoticeTips());
    // Two steps of 0.02 s lie on either side of the 0.03 s delay: after the first the old scene
    // still stands, after the second the switch is due.
    m_director->mainLoop(0.02f);
    EXPECT_EQ("GameMainUi", m_gui->getCurSceneName());
    m_director->mainLoop(0.02f);
    frame();
    EXPECT_EQ("EnterGame", m_gui->getCurSceneName()) << "0.03 s on";
    top()->pushTipString("下一条", false);
    EXPECT_NE(nullptr, top()->getNoticeTips()) << "the next notice brings the banner back";
}

TEST_F(TopUILayerAccount, PlatformErrorCodes) {
    // The login screen's own handling of a code restarts the login, which
    // clears the login cache.
    struct Case {
        int code;
        bool loginScreen;
        int quitDialog;  // 0 for none
    } const cases[] = {{-2, false, 7}, {1003, false, 7}, {5, false, 0}, {-2, true, 7}, {5, true, 0}};
    // Codes -2 and 1003 open quit dialog 7 and set the operate type to 0, while code 5 opens none
    // and leaves it at 3. On the login screen the login cache is cleared as well, with or without
    // a dialog.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.loginScreen ? " on the login screen" : ""));
        // A dialog left by the case before would fail the null check at 0.05 s.
        QuitGameLayer::close();
        enterScene(c.loginScreen ? "EnterGame" : "GameMainUi");
        cachePlatformLogin();
        gameconfig::instance()->setOperateType(3);
        top()->scheduleerrorWithCode(c.code);
        EXPECT_EQ(c.code, top()->getErrorCode());
        advance(0.05);
        EXPECT_EQ(nullptr, QuitGameLayer::current());
        EXPECT_NE(0, userLogoManager::instance()->flag());
        advance(0.1);
        // Works in both directions: the cache must be empty on the login screen and untouched
        // elsewhere.
        EXPECT_EQ(c.loginScreen, userLogoManager::instance()->flag() == 0)
            << "the login screen's own handling";
        const QuitGameLayer::Shown* shown = QuitGameLayer::current();
        if (c.quitDialog == 0) {
            EXPECT_EQ(nullptr, shown);
            EXPECT_EQ(3, gameconfig::instance()->getOperateType());
        } else {
            ASSERT_NE(nullptr, shown);
            EXPECT_EQ(c.quitDialog, shown->type);
            EXPECT_EQ(0, gameconfig::instance()->getOperateType());
        }
    }
}

TEST_F(TopUILayerAccount, AMissingImAppResumesDrawingWithoutAConnection) {
    engine::Director* director = engine::Director::getInstance();
    struct Case {
        bool installed;
        GameState::State state;
        bool resumed;
    } const cases[] = {
        {false, GameState::Null, true}, {true, GameState::Null, false}, {false, GameState::Run, false}};
    // Drawing resumes only when the app is missing and the state is Null; the other two rows each
    // change one of these conditions.
    for (const Case& c : cases) {
        // The instant-messaging app is the game's platform 1, the SDK's Mirra.
        sdk->setInstalled(platform::FakePublisherSdk::kMirra, c.installed);
        GameState::set(c.state);
        // Stopped before each call, so a running director afterwards can only come from the call.
        // The clock is not advanced, so the resume has to happen at once.
        director->stopAnimation();
        top()->scheduleerrorWithCode(5);
        EXPECT_EQ(c.resumed, director->isAnimating()) << c.installed << " " << c.state;
    }
    // The last case leaves the director stopped.
    director->startAnimation();
}

}  // namespace
