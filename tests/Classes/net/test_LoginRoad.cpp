// The log-in road end to end over loopback: the three sign-ins byte for byte
// at the login server, the gateway log-in under the initial key, the switch to
// the session key, the running game and the send order across both links.
#include <algorithm>
#include <cstring>
#include <tuple>

#include "GuiManager.h"
#include "LoginRoadFixture.h"
#include "RoleLevelUp.h"
#include "TopUILayerBase.h"

namespace {

// One run of the end-to-end test: how to sign in, and a chosen byte of the session key.
struct Case {
    SignIn signIn;
    uint8_t keyByte2;  // the session key's byte 2: the masks after the log-in
};

// Joins the loopback fixture with the parameter interface, so that the one test body can run for
// each Case.
class LoginRoadEndToEnd : public LoginRoadTest, public ::testing::WithParamInterface<Case> {};

// Every byte the layout does not name is zero; the clear body may carry the pad.
void expectZeroExcept(const loopservers::Bytes& body, size_t size,
                      std::initializer_list<std::pair<size_t, size_t>> named) {
    // With size 18 and the range {14, 4}, bytes 10 to 13 must be zero, 14 to 17 are skipped, and
    // everything from 18 on must be zero again. The assertion ends only this helper; the calling
    // test goes on.
    for (size_t i = 0; i < body.size(); ++i) {
        bool inNamed = i < 10;  // the header: id, order, time
        for (const auto& range : named) {
            inNamed = inNamed || (i >= range.first && i < range.first + range.second);
        }
        if (!inNamed || i >= size) {
            ASSERT_EQ(body[i], 0) << "byte " << i;
        }
    }
}

TEST_P(LoginRoadEndToEnd, SignsInAndRuns) {
    const Case c = GetParam();
    loopservers::Config config;
    // Must be set before configure() hands the settings to the servers.
    config.sessionKey[2] = c.keyByte2;
    config.keyOffset = 10;
    configure(config);
    useSignIn(c.signIn);

    ASSERT_TRUE(logIn());
    EXPECT_EQ(GameState::get(), GameState::Run);
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"))
        << "the log-in waited behind it";
    // Gives the client a few more frames, so the check is on a settled screen and not on the
    // moment Run was reached.
    pumpFor(50);
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown()) << "the wait overlay is gone once the game runs";
    EXPECT_EQ(nullptr, GuiManager::instance()->getTopUILayer()->getChildByTag(GuiManager::kLoadingTag));
    const Cmd::CharacterMainData* stored = getMainData();
    ASSERT_NE(stored, nullptr);
    // Viewing the record as bytes pins the place and width of the name, 33 bytes at offset 8, as
    // well as its value.
    const uint8_t* record = reinterpret_cast<const uint8_t*>(stored);
    EXPECT_EQ(text(loopservers::Bytes(record, record + sizeof(*stored)), 8, 33), "loopback");
    EXPECT_TRUE(gameconfig::instance()->getIsGameRun());
    EXPECT_EQ(gameconfig::instance()->getIsMaintenance(), 0);

    // The login server: 104/120, then the sign-in.
    const std::vector<loopservers::Received> fl = _login->received().all();
    // Exact, since the login server should receive nothing beyond the version and the sign-in.
    ASSERT_EQ(fl.size(), 2u);
    const loopservers::Bytes& version = fl[0].body;
    // A lower bound, because padding may follow the 18 bytes of the layout.
    ASSERT_GE(version.size(), 18u);
    EXPECT_EQ(version[0], 104);
    EXPECT_EQ(version[1], 120);
    EXPECT_EQ(le32(version, 14), 14052201u);
    expectZeroExcept(version, 18, {{14, 4}});
    // The helper skips the ten header bytes, so the time word at 6 to 9 needs this check of its
    // own.
    EXPECT_EQ(le32(version, 6), 0u);

    const loopservers::Bytes& s = fl[1].body;
    ASSERT_GE(s.size(), 10u);
    EXPECT_EQ(s[0], 104);
    EXPECT_EQ(le32(s, 6), 0u);
    // The three layouts share only the account at 10 and the byte at 91; the id byte tells them
    // apart, so each is checked at its own offsets.
    switch (c.signIn) {
        case SignIn::Platform:
            // The last text field ends at 318 + 1024 = 1342 and one more byte follows, hence 1343.
            ASSERT_GE(s.size(), 1343u);
            EXPECT_EQ(s[1], 102);  // 99 + platform 3
            EXPECT_EQ(text(s, 10, 48), "open-id-777");
            EXPECT_EQ(s[91], 5);
            EXPECT_EQ(text(s, 174, 48), "app-id-1");
            EXPECT_EQ(text(s, 222, 48), "app-key-Q5");
            EXPECT_EQ(text(s, 270, 48), "open-id-777");
            EXPECT_EQ(text(s, 318, 1024), "tok-access-Q1");
            EXPECT_EQ(s[144], 2);
            EXPECT_EQ(s[1342], 1);
            // Listing a range only exempts it from the zero check: 93 and 94 may hold anything,
            // while 92, which is not listed, must be zero.
            expectZeroExcept(s, 1343,
                             {{10, 48},
                              {91, 1},
                              {93, 2},
                              {144, 2},
                              {174, 48},
                              {222, 48},
                              {270, 48},
                              {318, 1024},
                              {1342, 1}});
            break;
        case SignIn::InNet:
            ASSERT_GE(s.size(), 189u);
            EXPECT_EQ(s[1], 20);
            EXPECT_EQ(text(s, 10, 48), "dev-account");
            EXPECT_EQ(s[91], 5);
            EXPECT_EQ(s[167], 2);
            expectZeroExcept(s, 189, {{10, 48}, {91, 1}, {93, 2}, {167, 1}});
            break;
        case SignIn::Account:
            ASSERT_GE(s.size(), 198u);
            EXPECT_EQ(s[1], 2);
            EXPECT_EQ(text(s, 10, 48), "maker-account");
            EXPECT_EQ(text(s, 58, 33), "806217");
            EXPECT_EQ(s[91], 5);
            EXPECT_EQ(text(s, 102, 13), "aa:bb:cc");
            EXPECT_EQ(le32(s, 173), 0xFFFFFFFBu);  // -5 sign-extended to 64 bits
            // The upper half of the 64-bit value. Zero extension would leave 0 here.
            EXPECT_EQ(le32(s, 177), 0xFFFFFFFFu);
            EXPECT_EQ(text(s, 181, 17), "acct-token-Q7");
            // The fields meet end to end: 173 + 8 = 181 and 181 + 17 = 198, the size of the
            // layout.
            expectZeroExcept(s, 198, {{10, 48}, {58, 33}, {91, 1}, {93, 2}, {102, 13}, {173, 8}, {181, 17}});
            break;
    }

    // The gateway: 2049 and 2052 under the initial key.
    std::vector<loopservers::Received> gw = _gateway->received().all();
    // Not an exact count: heartbeats may already have followed the two log-in commands.
    ASSERT_GE(gw.size(), 2u);
    const loopservers::Bytes& gv = gw[0].body;
    ASSERT_GE(gv.size(), 18u);
    EXPECT_EQ(gv[0], 1);
    EXPECT_EQ(gv[1], 8);
    EXPECT_EQ(le32(gv, 14), 14052201u);
    expectZeroExcept(gv, 18, {{14, 4}});
    const loopservers::Bytes& gl = gw[1].body;
    ASSERT_GE(gl.size(), 4556u);
    EXPECT_EQ(gl[0], 4);
    EXPECT_EQ(gl[1], 8);
    EXPECT_EQ(le32(gl, 19), config.gatewayFlag);
    // The field at 102 is 16 bits wide. The mask drops bytes 104 and 105, where the platform
    // sign-in's token begins.
    EXPECT_EQ(le32(gl, 102) & 0xFFFF, 1u);
    // The account and platform sign-ins differ in byte 18 and in the two words after the header:
    // the account one sends back the words of the login server's reply, the platform one sends 0.
    switch (c.signIn) {
        case SignIn::Platform:
            EXPECT_EQ(gl[18], 0);
            EXPECT_EQ(le32(gl, 10), 0u);
            EXPECT_EQ(text(gl, 23, 48), "test-device-id");
            EXPECT_EQ(text(gl, 71, 16), "4139");
            EXPECT_EQ(le32(gl, 92), 12u);
            EXPECT_EQ(le32(gl, 96), 34u);
            EXPECT_EQ(gl[100], 3);
            EXPECT_EQ(text(gl, 104, 1024), "tok-access-Q1");
            EXPECT_EQ(text(gl, 1128, 1024), "tok-pay-Q2");
            EXPECT_EQ(text(gl, 2200, 48), "app-key-Q5");
            EXPECT_EQ(text(gl, 3272, 1024), "pf-key-Q4");
            break;
        case SignIn::InNet:
            // This sign-in puts its account name in the field where the platform one sends the
            // device id.
            EXPECT_EQ(text(gl, 23, 48), "dev-account");
            EXPECT_EQ(text(gl, 71, 16), "4139");
            break;
        case SignIn::Account:
            EXPECT_EQ(gl[18], 1);
            EXPECT_EQ(le32(gl, 10), config.replyWords[0]);
            EXPECT_EQ(le32(gl, 14), config.replyWords[1]);
            EXPECT_EQ(text(gl, 23, 48), "maker-account");
            EXPECT_EQ(text(gl, 71, 16), "806217");
            break;
    }

    // Heartbeats are answered under the session key, and so is a later command.
    ASSERT_TRUE(pumpUntil([this] { return _gateway->heartbeatAnswers() >= 1; }, 3000));
    uint8_t command[40] = {};
    command[0] = 50;
    command[1] = 8;
    for (int i = 10; i < 40; ++i) {
        // Makes a varied payload that wraps at a byte: i = 36 gives 252, i = 37 gives 259 - 256 =
        // 3.
        command[i] = static_cast<uint8_t>(i * 7);
    }
    ASSERT_TRUE(CmdHandler::instance()->sendcmd(command, sizeof(command)));
    ASSERT_TRUE(pumpUntil([this] { return !_gateway->gameCommands().empty(); }, 3000));
    const loopservers::Bytes sent = _gateway->gameCommands()[0].body;
    // May be longer than what was sent, because of padding.
    ASSERT_GE(sent.size(), sizeof(command));
    // Compares from byte 10 only, since the header holds the send order, which is not the zero put
    // there above.
    EXPECT_EQ(0, std::memcmp(sent.data() + 10, command + 10, sizeof(command) - 10));

    // One send order across both links, without a gap.
    std::vector<uint32_t> orders;
    for (const loopservers::Received& r : fl) {
        orders.push_back(le32(r.body, 2));
    }
    // Reads the gateway's list afresh, so the heartbeats and the command just sent are part of the
    // sequence.
    for (const loopservers::Received& r : _gateway->received().all()) {
        orders.push_back(le32(r.body, 2));
    }
    for (size_t i = 1; i < orders.size(); ++i) {
        // The login server's two commands come first, so if they carry n and n + 1, the gateway's
        // version command must carry n + 2. The starting value is left open.
        EXPECT_EQ(orders[i], orders[i - 1] + 1) << "command " << i;
    }
}

// The zero key byte is run with the shortest and the longest of the road's differences: the
// account and platform sign-ins.
INSTANTIATE_TEST_SUITE_P(SignIns, LoginRoadEndToEnd,
                         ::testing::Values(Case{SignIn::Platform, 0xA5}, Case{SignIn::InNet, 0xA5},
                                           Case{SignIn::Account, 0xA5}, Case{SignIn::Platform, 0x00},
                                           Case{SignIn::Account, 0x00}));

using LoginRoadRepeat = LoginRoadTest;

TEST_F(LoginRoadRepeat, TwoHundredLogInsInARowWithNoDelay) {
    useSignIn(SignIn::Platform);
    for (int i = 0; i < 200; ++i) {
        const bool in = logIn();
        if (!in) {
            // Counts the commands on the newest gateway link, to show how far the failed log-in
            // got. ADD_FAILURE does not stop the test, so the assertion below still reports the
            // round and state.
            size_t last = 0;
            for (const auto& r : _gateway->received().all()) {
                last += r.connection == _gateway->connections() ? 1 : 0;
            }
            ADD_FAILURE() << "gateway connections " << _gateway->connections() << ", commands on the last "
                          << last << ", socket state " << CmdHandler::instance()->get_state();
        }
        ASSERT_TRUE(in) << "log-in " << i << " stopped in state " << GameState::get();
        CmdHandler::instance()->exitConnect();
        gameconfig::instance()->setIsGameRun(false);
        // A job left from this round could disturb the next log-in and upset the exact totals
        // below.
        ASSERT_TRUE(pumpUntil(jobsIdle, 2000));
    }
    // 200 on each side means that no round needed a second attempt.
    EXPECT_EQ(_gateway->connections(), 200);
    EXPECT_EQ(_login->connections(), 200);
}

TEST_F(LoginRoadRepeat, GatewayDroppingTheLinkWhileTheLogInIsQueuedDoesNotHoldTheJobThread) {
    loopservers::Config config;
    config.drop = loopservers::Drop::GwAfterVersion;
    // Only the first link is dropped; the second must survive for logIn() to succeed.
    config.dropCount = 1;
    configure(config);
    useSignIn(SignIn::Platform);
    // Two gateway attempts: a dropped log-in is one of them.
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 0, 2});
    // The first gateway link dies under the log-in; the road starts again at the
    // login server and the second one runs.
    ASSERT_TRUE(logIn(8000));
    // Two on each server: a link lost during the log-in sends the client back to the login server,
    // not just to the gateway again.
    EXPECT_EQ(_gateway->connections(), 2);
    EXPECT_EQ(_login->connections(), 2);
}

TEST_F(LoginRoadRepeat, AGatewayReplyWithAKeyOffsetAbove50IsRefused) {
    loopservers::Config config;
    config.keyOffset = 51;
    configure(config);
    useSignIn(SignIn::Platform);
    // Starts the road directly instead of through logIn(), as this run must never reach Run.
    GuiManager::instance()->reConnectToFlserver();
    ASSERT_TRUE(pumpUntil([] { return GuiManager::instance()->isReconnectShown(); }));
    // Leaves time for a mistaken gateway connection to show up before the count is checked.
    pumpFor(100);
    EXPECT_EQ(GameState::get(), GameState::Null);
    EXPECT_EQ(_gateway->connections(), 0);
}

TEST_F(LoginRoadRepeat, OverTheWireRefusalsReachTheirHandlers) {
    loopservers::Config config;
    config.flRefusal = 4;
    configure(config);
    useSignIn(SignIn::Platform);
    GuiManager::instance()->reConnectToFlserver();
    ASSERT_TRUE(pumpUntil([] { return !notifymanager::instance()->waiting().empty(); }));
    EXPECT_EQ(notifymanager::instance()->waiting()[0].text, "帐号密码错误");

    resetSession();
    // -1 turns the login server's refusal off, so the road gets as far as the gateway, which now
    // refuses with code 9.
    config.flRefusal = -1;
    config.gwRefusal = 9;
    configure(config);
    GuiManager::instance()->reConnectToFlserver();
    // Waits for any notice at all, so the one from the first half must be gone by now or this
    // would pass at once.
    ASSERT_TRUE(pumpUntil([] { return !notifymanager::instance()->waiting().empty(); }));
    EXPECT_EQ(notifymanager::instance()->waiting()[0].text, "本区已满,请选择新区");
    EXPECT_EQ(GameState::get(), GameState::Null);
}

}  // namespace

TEST_F(LoginRoadRepeat, AGatewayLevelUpReachesTheShellAndLeavesTheStoredRecord) {
    loopservers::Config config;
    config.levelUpMs = 0;
    configure(config);
    useSignIn(SignIn::Platform);
    // Looks up the popup again after each removal until none is found, so several stacked ones go
    // too.
    auto clearPopups = [] {
        TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
        while (RoleLevelUp* shown = RoleLevelUp::findOn(top)) {
            shown->removeFromParent();
        }
    };
    clearPopups();
    // Searches afresh on every call instead of keeping a pointer, which frames pumped in between
    // could leave dangling.
    auto popup = []() -> const RoleLevelUp* {
        return RoleLevelUp::findOn(GuiManager::instance()->getTopUILayer());
    };
    ASSERT_TRUE(logIn());
    // The notice comes from the gateway after the log-in, so it needs its own wait.
    ASSERT_TRUE(pumpUntil([&popup] { return popup() != nullptr; }));
    EXPECT_EQ(popup()->getOldLevel(), 12u);
    EXPECT_EQ(popup()->getNewLevel(), 13u);
    EXPECT_EQ(popup()->getZOrder(), 200);
    EXPECT_EQ(popup()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(getMainData(), nullptr);
    // Packed fields are copied before they are compared.
    const uint32_t stored = getMainData()->level;
    EXPECT_EQ(stored, 12u) << "the level-up notice does not change the stored record";
    // The character object must agree with the record: still 12, though the popup shows 13.
    EXPECT_EQ(getMainCharacter()->getUserLevel(), 12u);
    EXPECT_EQ(getMainData()->nameText(), "loopback");
    // The top layer is reached through a singleton, so a popup left here could meet a later test.
    clearPopups();
}

// What the start-up scene sets when the zone file asks for the installed
// version code: both version commands carry it, on the wire.
TEST_F(LoginRoadRepeat, TheClientVersionSetForTheSessionTravelsInBothVersionCommands) {
    // 120 fits in one byte, while 0x7FFFFFFF fills all four, so a narrowed field would show.
    const uint32_t versions[] = {120, 0x7FFFFFFF, FlCmdHandler::kVersion};
    for (uint32_t v : versions) {
        SCOPED_TRACE(v);
        resetSession();
        // Both lists are emptied so that fl[0] and gw[0] are this round's version commands and not
        // the previous round's.
        _login->received().clear();
        _gateway->received().clear();
        // Has to come before logIn(), which sends both version commands.
        CmdHandler::instance()->setVersion(v);
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        const std::vector<loopservers::Received> fl = _login->received().all();
        ASSERT_FALSE(fl.empty());
        ASSERT_GE(fl[0].body.size(), 18u);
        EXPECT_EQ(fl[0].body[0], 104);
        EXPECT_EQ(fl[0].body[1], 120);
        EXPECT_EQ(le32(fl[0].body, 14), v);
        const std::vector<loopservers::Received> gw = _gateway->received().all();
        ASSERT_FALSE(gw.empty());
        ASSERT_GE(gw[0].body.size(), 18u);
        EXPECT_EQ(gw[0].body[0], 1);
        EXPECT_EQ(gw[0].body[1], 8);
        EXPECT_EQ(le32(gw[0].body, 14), v);
    }
    // Puts the constant back on the shared handler, whatever value the list above ends with.
    CmdHandler::instance()->setVersion(FlCmdHandler::kVersion);
}
