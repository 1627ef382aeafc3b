// The player-property handler's session rows over loopback: the map-screen
// command's scene decision, the three endings of a session, the server's
// notices, the answers to battle-entry requests and the rename replies.
#include <cstring>
#include <string>

#include "Classes/app/AllShellServices.h"
#include "CreateName.h"
#include "ObPlatform.h"
#include "PropertyCmds.h"
#include "PropertyRoadFixture.h"
#include "TopUILayer.h"
#include "engine/core/EngineLog.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "massive.pb.h"
#include "newmassive.pb.h"
#include "platform/FakeJvm.h"
#include "platform/FakePublisherSdk.h"
#include "platform/JniSupport.h"

namespace {

// The request whose wait the 2037 command may end. The tests open it with sendMsg and count it
// with pending, so 1 means still waiting and 0 means ended.
constexpr MessageType kIntoMap = MessageInfo::Req_Into_Map;

// One starting state, the value command 2037 carries, and what must hold once the command is
// handled. The cases are positional initialisers, so reordering or inserting a field silently
// shifts the meaning of every row, the neighbouring bools above all.
struct MapScreenCase {
    const char* name;
    std::string scene;  // the current scene before
    uint32_t reconnect;
    bool inBattle, inIntro, guildBattle, endLayer;
    // expected
    std::string switchedTo;  // "" when no switch
    // Any value from 0 up is the one transition expected to finish; -1 makes the test expect an
    // empty list.
    int finished;            // the transition finished, -1 for none
    bool waitEnded;
    // When false, the battle and intro flags must still equal what the case set up, which may be
    // true.
    bool battleReset;
    // Checked with or without a reset. The resetting rows expect true even where the flag began
    // false, as in ArmyReenteredEvenInBattle.
    bool guildLeft;  // the guild-battle flag after
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes, so it has to stay in the namespace of MapScreenCase.
void PrintTo(const MapScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class PropertyMapScreen : public PropertyRoadTest, public ::testing::WithParamInterface<MapScreenCase> {};

// Sets up the case, delivers one 2037 command and compares scene, transition, wait and battle
// flags with the row. The run flag must come up in every case, even those where nothing else
// changes.
TEST_P(PropertyMapScreen, PicksTheSceneAndTheWait) {
    const MapScreenCase& c = GetParam();
    configure(loopservers::Config());
    logInRunning();
    GuiManager::instance()->switchToScene(c.scene);
    BattleControl* battle = BattleControl::instance();
    battle->setInBattle(c.inBattle);
    battle->setInIntro(c.inIntro);
    battle->setGuildBattle(c.guildBattle);
    gamedata::instance()->setIsInBattleEndLayer(c.endLayer);
    NetErrorManager::instance()->sendMsg(kIntoMap);
    // Lowered first, so that finding it raised afterwards proves the command did it.
    gameconfig::instance()->setIsGameRun(false);
    // The setup's own switchToScene is recorded too; left in the list, it would fail the rows that
    // expect no switch.
    RecordingGuiManager::current()->clearCalls();

    ASSERT_TRUE(deliver(command32(2037, c.reconnect)));

    EXPECT_TRUE(gameconfig::instance()->getIsGameRun());
    const RecordingGuiManager* gui = RecordingGuiManager::current();
    if (c.switchedTo.empty()) {
        EXPECT_EQ(GuiManager::instance()->getCurSceneName(), c.scene);
        // The scene name alone would miss a switch to the scene already current, so the recorded
        // calls are searched as well. rfind with position 0 matches only at the start of the call,
        // which makes it a prefix test.
        for (const std::string& call : gui->calls()) {
            EXPECT_EQ(call.rfind("switchToScene", 0), std::string::npos) << call;
        }
    } else {
        // The call is checked, not the current scene's name: in a re-entry such as ArmyMainUi to
        // ArmyMainUi the name is the same whether or not the switch happened.
        EXPECT_TRUE(gui->called("switchToScene(" + c.switchedTo + ")"));
    }
    // Comparing whole lists also catches a transition finished twice or a second one finished
    // beside it.
    EXPECT_EQ(uiServices().finished, c.finished >= 0 ? std::vector<int>{c.finished} : std::vector<int>{});
    EXPECT_EQ(pending(kIntoMap), c.waitEnded ? 0u : 1u);
    if (c.battleReset) {
        EXPECT_FALSE(battle->getInBattle());
        EXPECT_FALSE(battle->getInIntro());
    } else {
        EXPECT_EQ(battle->getInBattle(), c.inBattle);
        EXPECT_EQ(battle->getInIntro(), c.inIntro);
    }
    EXPECT_EQ(battle->getGuildBattle(), c.guildLeft);
}

const std::string kBattleScene = DataPool::kBattleSceneName;

// Value 0 finishes no transition: outside the battle scene it enters a screen and resets the
// battle, on the battle scene it only ends the wait. Other values finish the transition of that
// number unless a battle is running or already on screen. So 7 from gameCityScene with no flags
// gives finished {7} and wait 0, while 6 on the battle scene leaves everything but the run flag
// alone. Value 5 shows the intro still counts as finishable although the in-battle flag is set,
// and 4 shows a guild battle keeps the wait.
INSTANTIATE_TEST_SUITE_P(Cases, PropertyMapScreen,
                         ::testing::Values(
                             // name, scene, v, inBattle, intro, guild, endLayer | switched, finished, wait
                             // ended, reset, guild after
                             MapScreenCase{"ArmyReenteredEvenInBattle", "ArmyMainUi", 0, true, false, false,
                                           false, "ArmyMainUi", -1, true, true, true},
                             MapScreenCase{"CastleWarReentered", "CastleWar", 0, false, true, true, false,
                                           "CastleWar", -1, true, true, true},
                             MapScreenCase{"MainFrameAfterLogin", "gameCityScene", 0, false, true, false,
                                           false, "GameMainUi", -1, true, true, true},
                             MapScreenCase{"BehindTheBattleEndLayer", kBattleScene, 0, false, false, false,
                                           true, "", -1, true, false, false},
                             MapScreenCase{"BattleInProgressKeepsTheScene", kBattleScene, 0, true, false,
                                           false, false, "", -1, true, false, false},
                             // A finished transition switches to the battle scene.
                             MapScreenCase{"GuildBattleFinishedWaitKept", "gameCityScene", 4, false, false,
                                           true, false, kBattleScene, 4, false, false, false},
                             MapScreenCase{"IntroFinishedWaitEnded", kBattleScene, 5, true, true, false,
                                           false, kBattleScene, 5, true, false, false},
                             MapScreenCase{"RunningBattleNothing", kBattleScene, 6, true, false, false, false,
                                           "", -1, false, false, false},
                             MapScreenCase{"BattleOnScreenNotRunningNothing", kBattleScene, 6, false, false,
                                           false, false, "", -1, false, false, false},
                             MapScreenCase{"NoBattleFinished", "gameCityScene", 7, false, false, false, false,
                                           kBattleScene, 7, true, false, false},
                             MapScreenCase{"GuildFlagDuringARunningBattleNothing", kBattleScene, 8, true,
                                           false, true, false, "", -1, false, false, true}),
                         [](const ::testing::TestParamInfo<MapScreenCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so a new case's name must keep to
                             // that.
                             return std::string(info.param.name);
                         });

class PropertySession : public PropertyRoadTest {};

// The publisher SDK in a fake Java world, for what the session asks of it.
class PublisherSdk {
  public:
    // The Java VM is set before ObPlatform is initialised with it. ObLogout is made to answer
    // true.
    PublisherSdk() {
        platform::JniSupport::setJavaVM(jvm.vm());
        ObPlatform::GetInstance()->init(jvm.vm());
        sdk->setBoolResult("ObLogout", true);
    }
    // Undoes the setup in reverse. The explicit reset releases the fake SDK before ObPlatform
    // shuts down; left to member destruction, it would go only after this whole body had run.
    ~PublisherSdk() {
        sdk->waitIdle();
        sdk.reset();
        ObPlatform::GetInstance()->shutdown();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
    }
    // Counts the calls recorded since this object was built, so tests compare it with running
    // totals.
    size_t logOuts() const { return sdk->calls().named("ObLogout").size(); }

  private:
    // Must stay declared before sdk: members are built in declaration order and sdk's initialiser
    // uses jvm. Destruction runs the other way, so the VM outlives it.
    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakePublisherSdk> sdk = std::make_unique<platform::FakePublisherSdk>(jvm);
};

// Covers the command twice: once over the live link, which it closes, and once with no link left.
// Both times the dialog of type 3 appears and the publisher is logged out.
TEST_F(PropertySession, LoggedInElsewhereEndsTheSessionAndAsksToQuitEvenWhenAlreadyClosed) {
    configure(loopservers::Config());
    logInRunning();
    PublisherSdk publisher;
    // Without this, the later check for an empty openid could pass on a login that never filled
    // the cache.
    ASSERT_FALSE(userLogoManager::instance()->publishedLoginData().openid.empty());
    _gateway->send({loopservers::commandBody(2177, 10)});
    ASSERT_TRUE(pumpUntil([] { return QuitGameLayer::current() != nullptr; }));
    EXPECT_EQ(QuitGameLayer::current()->type, 3);
    EXPECT_EQ(GameState::get(), GameState::Null);
    EXPECT_EQ(publisher.logOuts(), 1u);
    EXPECT_TRUE(userLogoManager::instance()->publishedLoginData().openid.empty())
        << "the login cache is cleared";

    // Again on a closed connection: the dialog all the same.
    QuitGameLayer::close();
    // With the link gone, the command is built in memory and handed straight to the parser. The
    // memset gives every field besides the two command bytes a defined value.
    Cmd::stNotifyClientOtherLogin notice;
    std::memset(&notice, 0, sizeof(notice));
    notice.byCmd = Cmd::stNotifyClientOtherLogin::CMD;
    notice.byParam = Cmd::stNotifyClientOtherLogin::PARA;
    CmdHandler::instance()->cmd_msg_parse(&notice, sizeof(notice));
    ASSERT_NE(QuitGameLayer::current(), nullptr);
    EXPECT_EQ(QuitGameLayer::current()->type, 3);
    EXPECT_EQ(publisher.logOuts(), 2u);
}

// Differs from the login-elsewhere ending in that the login cache survives, a toast takes the
// place of the quit dialog, and the client goes back to the EnterGame scene.
TEST_F(PropertySession, KickedForBadDataReturnsToTheEntrySceneAndDisconnects) {
    configure(loopservers::Config());
    logInRunning();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // Two children, so that clearing only the first one would still fail the emptiness check.
    top->addChild(engine::Node::create());
    top->addChild(engine::Node::create());
    _gateway->send({loopservers::protoCommand(newmassive::KickUserOff())});
    ASSERT_TRUE(pumpUntil([] { return GameState::get() == GameState::Null; }));
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "数据异常,服务器踢下线.");
    EXPECT_EQ(toasts[0].type, notifymanager::Notify2);
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "EnterGame");
    EXPECT_TRUE(top->getChildren().empty());
    EXPECT_FALSE(userLogoManager::instance()->publishedLoginData().openid.empty())
        << "the login cache is kept";
    EXPECT_EQ(QuitGameLayer::current(), nullptr);
}

// The kick has two stages: at once only a toast, with the session still running, then after a
// second the log-out, the battle reset and the scene change. The test drives the scheduler by
// hand, so no real second passes.
TEST_F(PropertySession, KickedToUpdateAnnouncesAndReturnsToTheStartUpSceneASecondLater) {
    configure(loopservers::Config());
    logInRunning();
    PublisherSdk publisher;
    app::test::AllShellServices shell;
    // The current services are saved before the shell's replace them, and restored at the end
    // while the local shell object still exists.
    const MainTest::SavedMainServices before = MainTest::saveMainServices();
    MainTest::installMainServices(&shell);
    // Raised here so that the reset checked after the timer has something to clear.
    BattleControl::instance()->setInBattle(true);
    std::vector<std::string> log;
    engine::EngineLog::setEnabled(true);
    // The sink holds a reference to the local log, so it has to be taken off before the test
    // returns. The collected lines are searched at the end for the text "tok", which none may
    // contain.
    engine::EngineLog::setSink([&log](const std::string& line) { log.push_back(line); });
    newmassive::KickUserToUpdate kick;
    kick.set_version(99);
    ASSERT_TRUE(deliver(loopservers::protoCommand(kick)));
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "主公有新版本啦.马上更新...");
    EXPECT_EQ(GameState::get(), GameState::Run) << "the connection stays";
    // Read while the link is still up, so a higher count later can be put down to the close that
    // the timer causes.
    const int served = _gateway->served();
    // A scene switch still pending lands on the next frame; the layer then
    // runs in the scene, and its timers with it.
    engine::Director::getInstance()->mainLoop(0.0f);
    ASSERT_TRUE(GuiManager::instance()->getTopUILayer()->isRunning());
    // A one-shot timer of the layer, on the director's scheduler.
    engine::Scheduler* clock = engine::Director::getInstance()->getScheduler();
    // The two steps straddle the one-second mark: at 0.9 nothing may have happened, and at 1.1 in
    // total everything must have.
    clock->update(0.9f);
    EXPECT_NE(GuiManager::instance()->getCurSceneName(), "LoginScene");
    EXPECT_EQ(publisher.logOuts(), 0u);
    clock->update(0.2f);
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "LoginScene");
    EXPECT_EQ(GameState::get(), GameState::Null);
    EXPECT_EQ(publisher.logOuts(), 1u);
    EXPECT_TRUE(userLogoManager::instance()->publishedLoginData().openid.empty())
        << "the login cache is empty";
    EXPECT_FALSE(BattleControl::instance()->getInBattle()) << "the battle state was reset";
    EXPECT_TRUE(pumpUntil([&] { return _gateway->served() > served; })) << "the gateway saw the link close";
    engine::EngineLog::setSink(nullptr);
    before.restore();
    for (const std::string& line : log) {
        EXPECT_EQ(std::string::npos, line.find("tok")) << line;
    }
}

// Types 1, 2 and 3 open dialogs 9, 10 and 11 and drop the connection; types 4 and 0 open none and
// leave it up.
TEST_F(PropertySession, ServerNoticesOpenTheirQuitDialogs) {
    configure(loopservers::Config());
    logInRunning();
    struct Notice {
        uint32_t type;
        int dialog;  // 0: none
    };
    for (const Notice n : {Notice{1, 9}, Notice{2, 10}, Notice{3, 11}, Notice{4, 0}, Notice{0, 0}}) {
        // A dialog left from the previous notice would satisfy the wait below at once and hide a
        // missing one.
        QuitGameLayer::close();
        // Skipped on the first pass, which starts logged in. After types 1, 2 and 3 the state is
        // Null, so the next notice needs a new login; type 0 reuses the one made for type 4.
        if (GameState::get() != GameState::Run) {
            // Dialogs 9 to 11 drop the connection as they come up.
            resetSession();
            logInRunning();
        }
        newmassive::NotifyClientMessage notice;
        notice.set_type(n.type);
        // The text carries %s and %n on purpose. Used as a format string it would read arguments
        // that do not exist, and the comparison with notice.str() shows it passes through
        // unchanged.
        notice.set_str("维护 %s %n " + std::to_string(n.type));
        if (n.dialog != 0) {
            // The dialog drops the connection as it comes up, so what follows
            // the notice in its delivery may never be read: wait for the dialog.
            _gateway->send({loopservers::protoCommand(notice)});
            ASSERT_TRUE(pumpUntil([] { return QuitGameLayer::current() != nullptr; })) << n.type;
        } else {
            // The link stays up here, so deliver can be used, and the check that no dialog opened
            // relies on the notice having been handled when it returns.
            ASSERT_TRUE(deliver(loopservers::protoCommand(notice)));
        }
        if (n.dialog == 0) {
            EXPECT_EQ(QuitGameLayer::current(), nullptr) << n.type;
            continue;
        }
        ASSERT_NE(QuitGameLayer::current(), nullptr) << n.type;
        EXPECT_EQ(QuitGameLayer::current()->type, n.dialog);
        EXPECT_EQ(QuitGameLayer::current()->text, notice.str()) << "the server's text as it came";
        EXPECT_EQ(GameState::get(), GameState::Null) << "dropped as the dialog comes up";
    }
}

TEST_F(PropertySession, BattleEntryAnswersEndTheirWaitAndAlwaysRemoveTheOverlay) {
    configure(loopservers::Config());
    logInRunning();
    // The order matters: a kind's index is the result value whose answer ends its wait. Result 3,
    // for example, must end only Req_Leave_Map.
    const MessageType kinds[] = {MessageInfo::st_Req_Rob_City_Battle, MessageInfo::st_Req_Pvp_Battle,
                                 MessageInfo::Start_Chibi_Battle, MessageInfo::Req_Leave_Map,
                                 MessageInfo::Req_Into_Map};
    // On the battle scene no overlay goes up for a request, so taking the
    // overlay away forgets no request and each answer's own wait shows.
    GuiManager::instance()->switchToScene(DataPool::kBattleSceneName);
    // Runs one past the last index. Result 5 matches no kind, so all five waits must remain, yet
    // the loading panel is still removed.
    for (int result = 0; result <= 5; ++result) {
        NetErrorManager* waits = NetErrorManager::instance();
        // Each round leaves waits open, four of them after result 0, so they are dropped here and
        // every kind starts again with exactly one.
        waits->clearData();
        for (MessageType kind : kinds) {
            waits->sendMsg(kind);
        }
        RecordingGuiManager::current()->clearCalls();
        // Built from its bytes so that a value outside the enumeration travels too.
        const std::string bytes = {0x08, static_cast<char>(result)};
        massive::CommNetConnectRet answer;
        ASSERT_TRUE(answer.ParseFromString(bytes));
        ASSERT_TRUE(deliver(loopservers::protoCommand(answer)));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(pending(kinds[i]), i == result ? 0u : 1u) << "result " << result;
        }
        EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel")) << "result " << result;
    }
}

// Command 2161 carries a suggested name and 2163 a verdict on the chosen one. Both are dropped
// while no panel is registered, then checked against an open one.
TEST_F(PropertySession, RenameRepliesReachAnOpenRenamePanelOnly) {
    loopservers::Config config;
    config.randomNames.clear();  // this test sends the suggestions itself
    configure(config);
    logInRunning();
    // The text starts at byte 10, after the command's header. The name is followed by a zero and
    // then "xy", which must not reach the edit box.
    loopservers::Bytes suggested = loopservers::commandBody(2161, 10);
    const std::string name = "诸葛孔明";
    suggested.insert(suggested.end(), name.begin(), name.end());
    suggested.push_back(0);
    suggested.insert(suggested.end(), {'x', 'y'});

    // Closed: dropped.
    ASSERT_TRUE(deliver({suggested, loopservers::commandBody(2163, 12)}));
    EXPECT_TRUE(notifymanager::instance()->waiting().empty());

    CreateName* panel = ZovGuiManager::createPanelOnly<CreateName>();
    ASSERT_NE(panel, nullptr);
    panel->refreshView();  // builds the name box
    // From here on the replies have a panel to land in; the same suggestion that was dropped above
    // now fills the box.
    GuiManager::instance()->registerPanel("CreateName", panel);
    ASSERT_TRUE(deliver(suggested));
    EXPECT_EQ(panel->getEditName(), name);

    // No zero before the command's end: the name runs to the end.
    loopservers::Bytes unterminated = loopservers::commandBody(2161, 10);
    unterminated.insert(unterminated.end(), {'L', 'i', 'u'});
    ASSERT_TRUE(deliver(unterminated));
    EXPECT_EQ(panel->getEditName(), "Liu");
    // A bare 10-byte command holds no text at all. It must empty the box, not leave the earlier
    // "Liu" in it.
    ASSERT_TRUE(deliver(loopservers::commandBody(2161, 10)));
    EXPECT_EQ(panel->getEditName(), "") << "an empty suggestion";
    loopservers::Bytes overLong = loopservers::commandBody(2161, 10);
    // Leaves 5990 letters after the header with no zero among them, far more than the box takes.
    overLong.resize(6000, 'A');
    ASSERT_TRUE(deliver(overLong));
    EXPECT_EQ(panel->getEditName(), std::string(7, 'A')) << "the box keeps its 7 characters";

    struct Verdict {
        uint16_t result;
        std::string toast;  // "" for none
    };
    // Result 4 has its own message, and 7, 0 and 65535 fall back to one that shows the number,
    // with 65535 proving it is treated as unsigned. Result 1 means accepted and comes last,
    // without a toast, so the panel's state can be checked after the loop.
    for (const Verdict& v : {Verdict{4, "含有非法字符"}, Verdict{7, "未知错误7"}, Verdict{0, "未知错误0"},
                             Verdict{65535, "未知错误65535"}, Verdict{1, ""}}) {
        notifymanager::instance()->clear();
        loopservers::Bytes reply = loopservers::commandBody(2163, 12);
        // The result is a 16-bit little-endian value at bytes 10 and 11, so 7 is sent as 07 00 and
        // 65535 as FF FF.
        reply[10] = static_cast<uint8_t>(v.result);
        reply[11] = static_cast<uint8_t>(v.result >> 8);
        ASSERT_TRUE(deliver(reply));
        const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
        if (v.toast.empty()) {
            EXPECT_TRUE(toasts.empty());
        } else {
            ASSERT_EQ(toasts.size(), 1u) << v.result;
            EXPECT_EQ(toasts[0].text, v.toast);
        }
    }
    EXPECT_TRUE(panel->isAccepted());

    // A reply shorter than its 2-byte result is refused.
    CreateName* fresh = CreateName::create();
    GuiManager::instance()->registerPanel("CreateName", fresh);
    notifymanager::instance()->clear();
    loopservers::Bytes shortReply = loopservers::commandBody(2163, 11);
    // Only the low byte of the result is there, and it is 1. Treating the absent high byte as zero
    // would wrongly read as accepted.
    shortReply[10] = 1;
    ASSERT_TRUE(deliver({shortReply, loopservers::commandBody(2163, 10)}));
    EXPECT_FALSE(fresh->isAccepted());
    EXPECT_TRUE(notifymanager::instance()->waiting().empty());
}

// A complete command is 14 bytes, a 10-byte header and a 32-bit value. Anything shorter must have
// no effect, and anything longer is handled by its first 14 bytes.
TEST_F(PropertySession, ShortAndLongMapScreenCommands) {
    configure(loopservers::Config());
    logInRunning();
    GuiManager::instance()->switchToScene("gameCityScene");
    NetErrorManager::instance()->sendMsg(kIntoMap);
    gameconfig::instance()->setIsGameRun(false);
    // One byte short of the value, no value at all, and shorter than the header itself.
    ASSERT_TRUE(deliver({loopservers::commandBody(2037, 13), loopservers::commandBody(2037, 10),
                         loopservers::commandBody(2037, 2)}));
    EXPECT_FALSE(gameconfig::instance()->getIsGameRun()) << "refused before anything is applied";
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "gameCityScene");
    EXPECT_EQ(pending(kIntoMap), 1u);
    // The value 0 sits in bytes 10 to 13 and the remaining 2986 bytes are filled with 0xAB. The
    // outcome must equal that of the plain command: from gameCityScene to GameMainUi, with the
    // wait ended.
    loopservers::Bytes longer = command32(2037, 0, 3000);
    std::fill(longer.begin() + 14, longer.end(), 0xAB);
    ASSERT_TRUE(deliver(longer));
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi");
    EXPECT_EQ(pending(kIntoMap), 0u);
}

}  // namespace

namespace {

// These messages are accepted without visible effect: no interface call, scene change, ended wait,
// dialog or toast, and the session keeps running.
TEST_F(PropertySession, TheQuietRowsChangeNothing) {
    configure(loopservers::Config());
    logInRunning();
    GuiManager::instance()->switchToScene("gameCityScene");
    // An open wait for leaving the map gives command 2038 something it could wrongly end.
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Leave_Map);
    RecordingGuiManager::current()->clearCalls();
    massive::QudaoInfo qudao;
    qudao.add_infos(3);
    qudao.add_infos(9);
    // Command 2038 goes out both bare and at 300 bytes, so its length must make no difference
    // either.
    ASSERT_TRUE(deliver({loopservers::commandBody(2038, 10), loopservers::commandBody(2166, 10),
                         loopservers::commandBody(2178, 10), loopservers::commandBody(2038, 300),
                         loopservers::protoCommand(qudao)}));
    EXPECT_TRUE(RecordingGuiManager::current()->calls().empty());
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "gameCityScene");
    EXPECT_EQ(pending(MessageInfo::Req_Leave_Map), 1u) << "leaving the map ends no wait";
    EXPECT_EQ(GameState::get(), GameState::Run);
    EXPECT_EQ(QuitGameLayer::current(), nullptr);
    EXPECT_TRUE(notifymanager::instance()->waiting().empty());
}

}  // namespace
