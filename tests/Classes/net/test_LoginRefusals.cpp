// The refusal tables of both links: each code's notice, dialog, state and the
// maintenance and forced-update marks, with the commands routed as received.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Classes/ui/RecordingGuiManager.h"
#include "CmdHandler.h"
#include "EnterGameLayer.h"
#include "GameState.h"
#include "GuiManager.h"
#include "LoginCmds.h"
#include "QuitGameLayer.h"
#include "RecordingShell.h"
#include "SessionServices.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "gameconfig.h"
#include "notifymanager.h"
#include "support/TempDir.h"

namespace {

// One row: code and loginOpen are the input, the rest is what the client must show afterwards.
struct Expect {
    int code;
    bool loginOpen;
    const char* notice;  // null: none
    int noticeType;
    int dialog;  // 0: none
    GameState::State state;
    // 7 means untouched, because SetUp() plants that value before each row.
    int maintenance;
    bool reload;
};

// Feeds hand-made refusal commands straight to the command parser, without servers or sockets. The
// shell, GUI recorder and singletons are shared by the whole suite, so SetUp() wipes what they
// recorded.
class Refusals : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_dir = new TempDir();
        engine::FileUtils::getInstance()->setWritablePath(s_dir->path());
        RecordingGuiManager::install();
        app::installSessionServices();
        // Set after the services are installed, so that the recording shell is the listener in
        // force during the tests.
        net::setSessionListener(&s_shell);
    }
    static void TearDownTestSuite() {
        // Takes the static shell out of use before the singletons are destroyed. The directory
        // behind the writable path is deleted last, when they are gone.
        app::installSessionListener();
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
        // The login screen and the dialogs are panels of the registry now;
        // no frame here ever drains the pool.
        GuiManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
        delete s_dir;
    }
    void SetUp() override {
        notifymanager::instance()->clear();
        QuitGameLayer::close();
        s_shell.clear();
        RecordingGuiManager::current()->clearCalls();
        gameconfig::instance()->setIsMaintenance(7);  // neither 0 nor 1: every change shows
        gameconfig::instance()->setForceUpdate(0);
    }
    // Builds the shortest refusal: a ten-byte header, zero but for the two id bytes, then the code
    // at byte 10.
    static std::vector<uint8_t> command(uint8_t cmd, uint8_t para, uint8_t code) {
        std::vector<uint8_t> b(11, 0);
        b[0] = cmd;
        b[1] = para;
        b[10] = code;
        return b;
    }
    // Calls the parser directly, so nothing is deciphered on the way. The result tells whether the
    // command was accepted, and each caller asserts it.
    static bool route(const std::vector<uint8_t>& b) {
        return CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(b.data()),
                                                     static_cast<uint32_t>(b.size()));
    }
    static TempDir* s_dir;
    static RecordingShell s_shell;
};
TempDir* Refusals::s_dir = nullptr;
RecordingShell Refusals::s_shell;

TEST_F(Refusals, LoginServerTable) {
    // Codes 6 and 8 mark maintenance as 1; 4, 16 and 17 leave the planted 7; 19, 255 and 9 set 0.
    // Codes 6 and 8 appear twice because an open login screen changes what is shown.
    const Expect table[] = {
        {4, true, "帐号密码错误", 2, 0, GameState::FlServer, 7, false},
        {6, true, nullptr, 0, 0, GameState::FlServer, 1, true},
        {6, false, nullptr, 0, 0, GameState::FlServer, 1, false},
        {8, true, "服务器维护中", 2, 0, GameState::FlServer, 1, false},
        {8, false, nullptr, 0, 6, GameState::FlServer, 1, false},
        {16, false, nullptr, 0, 7, GameState::Null, 7, false},
        {17, false, nullptr, 0, 8, GameState::Null, 7, false},
        {19, false, "未知错误", 2, 0, GameState::FlServer, 0, false},
        {255, false, "未知错误", 2, 0, GameState::FlServer, 0, false},
        {9, false, "用户满", 2, 0, GameState::FlServer, 0, false},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(::testing::Message() << "code " << e.code << (e.loginOpen ? " login open" : ""));
        // The framework runs SetUp() once per test, not per row. Without this call the toasts and
        // dialogs of earlier rows would pile up and break the size checks.
        SetUp();
        EnterGameLayer::setOpen(e.loginOpen);
        // Codes 16 and 17 must move the state to Null, so each row has to start from a different
        // state.
        GameState::set(GameState::FlServer);
        ASSERT_TRUE(route(command(104, 3, static_cast<uint8_t>(e.code))));
        const auto toasts = notifymanager::instance()->waiting();
        if (e.notice != nullptr) {
            // Fatal on purpose: toasts[0] is read next.
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].text, e.notice);
            EXPECT_EQ(toasts[0].type, e.noticeType);
            EXPECT_EQ(toasts[0].delay, 0.0f);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        const auto& dialogs = s_shell.dialogs();
        if (e.dialog != 0) {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0], e.dialog);
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
        EXPECT_EQ(GameState::get(), e.state);
        EXPECT_EQ(gameconfig::instance()->getIsMaintenance(), e.maintenance);
        const auto& screen = s_shell.loginScreenCalls();
        // The emptiness test comes first because it guards screen[0]. A false reload also accepts
        // a screen call other than reloadLogin in first place.
        EXPECT_EQ(!screen.empty() && screen[0] == "reloadLogin", e.reload);
        // The wait overlay always goes.
        const auto& calls = RecordingGuiManager::current()->calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "removeLoadingPanel"), calls.end());
        // Run inside the loop so that one row's pending work is spent before the next row sets its
        // state.
        CmdHandler::instance()->update();  // the deferred disconnect
    }
    // The open flag is static and would otherwise carry over into later tests.
    EnterGameLayer::setOpen(false);
}

TEST_F(Refusals, GatewayTable) {
    // The gateway's rows check the forced-update mark where the login server's check maintenance.
    struct GwExpect {
        int code;
        bool loginOpen;
        const char* notice;
        int noticeType;
        int dialog;
        GameState::State state;
        unsigned forceUpdate;
        bool toLogo;
    };
    // Code 1 sets the mark whether or not the login screen is open, but only an open one brings
    // the notice and the scene change. Codes 9 and 17 drop the state to Null; the others keep
    // GateLogin.
    const GwExpect table[] = {
        // The open login screen announces the update before the start-up scene.
        {1, true, "主公有新版本啦.马上更新...", 2, 0, GameState::GateLogin, 1, true},
        {1, false, nullptr, 0, 0, GameState::GateLogin, 1, false},
        {9, false, "本区已满,请选择新区", 0, 0, GameState::Null, 0, false},
        {17, false, nullptr, 0, 8, GameState::Null, 0, false},
        {19, false, "未知错误", 0, 0, GameState::GateLogin, 0, false},
        {16, false, "计费失败", 0, 0, GameState::GateLogin, 0, false},
        {8, false, "网关服务器未开", 0, 0, GameState::GateLogin, 0, false},
    };
    for (const GwExpect& e : table) {
        SCOPED_TRACE(::testing::Message() << "code " << e.code);
        SetUp();
        EnterGameLayer::setOpen(e.loginOpen);
        GameState::set(GameState::GateLogin);
        ASSERT_TRUE(route(command(2, 8, static_cast<uint8_t>(e.code))));
        const auto toasts = notifymanager::instance()->waiting();
        if (e.notice != nullptr) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].text, e.notice);
            EXPECT_EQ(toasts[0].type, e.noticeType);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        const auto& dialogs = s_shell.dialogs();
        // Folds "no dialog" into 0, the value the rows use for none.
        EXPECT_EQ(dialogs.empty() ? 0 : dialogs[0], e.dialog);
        EXPECT_EQ(GameState::get(), e.state);
        EXPECT_EQ(gameconfig::instance()->getForceUpdate(), e.forceUpdate);
        // Any recorded login screen call counts here; its name is not compared.
        EXPECT_EQ(!s_shell.loginScreenCalls().empty(), e.toLogo);
    }
    EnterGameLayer::setOpen(false);
}

TEST(RefusalTexts, CodesWithoutARowGiveTheGenericText) {
    // These codes have no row for either link. 35 lies just past 34, which has a login server text
    // below.
    for (unsigned code : {19u, 35u, 200u, 255u}) {
        EXPECT_STREQ(net::login::flRefusalText(code), "未知错误");
        EXPECT_STREQ(net::login::gwRefusalText(code), "未知错误");
    }
    EXPECT_STREQ(net::login::flRefusalText(34), "图形验证连续错误9次，角色被锁定");
    EXPECT_STREQ(net::login::flRefusalText(18), "帐号被锁定");
    EXPECT_STREQ(net::login::gwRefusalText(20), "新账号不允许登入旧的游戏区");
}

TEST(GatewayReply, ReadWithinItsLength) {
    // 99 is the smallest accepted length: the last byte read is 98, the key offset.
    std::vector<uint8_t> b(99, 0);
    b[0] = 104;
    b[1] = 4;
    std::memset(b.data() + 22, '9', 16);  // no terminator in the 16-byte field
    b[98] = 50;
    for (int i = 0; i < 8; ++i) {
        // The eight key bytes fill 90 to 97, where offset 50 points. One step further, at 51, the
        // key would run into the offset byte itself.
        b[90 + i] = static_cast<uint8_t>(i + 1);
    }
    net::login::GatewayReply reply;
    ASSERT_TRUE(net::login::parseGatewayReply(b.data(), 99, reply));
    // Sixteen nines fill the field, yet 15 come back: the last place in the copy goes to the
    // terminator.
    EXPECT_EQ(std::strlen(reply.address), 15u);
    EXPECT_EQ(reply.key[0], 1);
    EXPECT_EQ(reply.key[7], 8);
    // The same bytes declared one shorter: the offset byte is now outside the length, so the reply
    // is refused although the buffer still holds it.
    EXPECT_FALSE(net::login::parseGatewayReply(b.data(), 98, reply));
    b[98] = 51;
    EXPECT_FALSE(net::login::parseGatewayReply(b.data(), 99, reply));
}

}  // namespace
