// The dungeon handler over loopback TCP: the gateway sends each dungeon
// command byte for byte to a logged-in client, which dispatches it on its
// frame to the real handler, store, battle controller, panel registry and Lua.
#include <lua.hpp>

#include "BattleControl.h"
#include "BattleResultActions.h"
#include "CampaignTestSupport.h"
#include "Classes/net/LoginRoadFixture.h"
#include "Classes/net/SessionLogCapture.h"
#include "CmdHandler.h"
#include "EnterBattleTips.h"
#include "FeatureCmds.h"
#include "GamePassInfo.h"
#include "Panel.h"
#include "RecordingCampaignPanels.h"
#include "ShellUiServices.h"
#include "battle.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Node.h"
#include "message.pb.h"

namespace {

using namespace CampaignTest;
using loopservers::Bytes;

// Each test hands command bytes to the gateway and pumps client frames until a condition holds,
// then reads the result from the store, the panels or the recorded calls. The store is rebuilt for
// every test, while the panel registry is shared by the suite and only cleared of the panels that
// matter here.
class CopyCmdHandlerTest : public LoginRoadTest {
  protected:
    // An id no handler uses; its deliveries are counted.
    static constexpr uint16_t kProbeId = 241 + 256 * 8;
#pragma pack(push, 1)
    // The template arguments must agree with kProbeId: 241 + 256 * 8 is 2289, with 241 in the low
    // byte and 8 in the next one. If they differ, the probe is never counted and every deliverAll
    // runs out of time.
    struct stProbe : Cmd::CmdBase<241, 8> {};
#pragma pack(pop)
    // The count lasts for the whole process and is never reset, so callers compare it with an
    // earlier reading instead of with a fixed number. Being static, it can also be reached from
    // the handler below, which captures nothing.
    static unsigned& probes() {
        static unsigned count = 0;
        return count;
    }

    static void SetUpTestSuite() {
        setUpSuite(&CampaignTest::addCampaignRecordings);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        CampaignTest::loadDungeonTables();
        GamePassInfo::destroy();
        useSignIn(SignIn::Platform);
        // Connected before the login and not reset after it, so tests that wait for exactly 1 also
        // depend on signing in raising no progress signal.
        _progress = GamePassInfo::signals().progressChanged.connect([this] { ++_progressSignals; });
        CmdHandler::instance()->cmd_dispatcher().func_reg<stProbe>([](const stProbe*, uint32_t) {
            ++probes();
            return true;
        });
        ASSERT_TRUE(logIn());
        // Each test starts with none of the panels the handler shows.
        GuiManager::instance()->clearPanelQueue();
        for (const char* name : {"BattleEndLayer", "EnterBattleTips"}) {
            GuiManager::instance()->closePanel(name);
        }
        // Drops the calls recorded during login and cleanup, so a later
        // called("removeLoadingPanel") can only be due to the command under test.
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        // Stops the log capture here rather than in the test that starts it, so it also ends when
        // an assertion leaves that test early.
        SessionLogCapture::stop();
        LoginRoadTest::TearDown();
        GamePassInfo::destroy();
    }

    // Sends the commands and runs frames until `done` holds.
    bool deliver(const std::vector<Bytes>& commands, const std::function<bool()>& done) {
        _gateway->send(commands);
        return pumpUntil(done);
    }
    // Sends the commands, then a probe command no handler uses; its arrival
    // marks that all of them have been handled (several of the commands raise
    // the progress signal themselves, so that signal cannot mark the end).
    bool deliverAll(std::vector<Bytes> commands) {
        // Has to be read before anything is sent. The probe goes last, and since TCP keeps the
        // order of the bytes, its arrival means the earlier commands have been through the
        // dispatcher.
        const unsigned before = probes();
        commands.push_back(loopservers::commandBody(kProbeId, 10));
        return deliver(commands, [before] { return probes() > before; });
    }

    static bool sentProto(const loopservers::Gateway& gateway, const std::string& type) {
        for (const loopservers::Received& r : gateway.gameCommands()) {
            if (loopservers::protoTypeName(r.body) == type) {
                return true;
            }
        }
        return false;
    }

    GamePassInfo& store() {
        return *GamePassInfo::instance();
    }

    int _progressSignals = 0;
    Zov::Connection _progress;
};

TEST_F(CopyCmdHandlerTest, ProgressListOfNoStagesStillSignalsOnce) {
    const STPassInfo before = store().getPassInfoWithId(1002);
    ASSERT_TRUE(deliver({loopservers::passMapList({}, 0)}, [&] { return _progressSignals == 1; }));
    // The wait above ends at the first signal; the extra 50 ms of frames give a second one the
    // chance to show up.
    pumpFor(50);
    EXPECT_EQ(_progressSignals, 1);
    EXPECT_EQ(store().getPassInfoWithId(1002).isOpen, before.isOpen);
}

TEST_F(CopyCmdHandlerTest, ProgressListUsesOnlyTheEntriesThatArrived) {
    // Five entries promised, one sent.
    ASSERT_TRUE(
        deliver({loopservers::passMapList({{1002, 7, 2}}, 5)}, [&] { return _progressSignals == 1; }));
    // The entry {1002, 7, 2} is stage, rounds and stars. The promised count of 5 must not make the
    // handler read past the one entry received.
    const STPassInfo info = store().getPassInfoWithId(1002);
    EXPECT_TRUE(info.isOpen);
    EXPECT_EQ(info.star, 2u);
    EXPECT_EQ(info.roundNum, 7u);
    EXPECT_FALSE(info.starAniPending) << "the list reply never animates";
    // Stage 1003 was not in the list; it is opened as a result of 1002 having been passed.
    EXPECT_TRUE(store().getPassInfoWithId(1003).isOpen);
}

TEST_F(CopyCmdHandlerTest, OneStageAnimatesAndLogsItsPurchases) {
    // The capture has to run before the command is sent, or the purchase line would be missed.
    SessionLogCapture::start();
    ASSERT_TRUE(
        deliver({loopservers::passMapOne({1001, 9, 3}, 2, 4)}, [&] { return _progressSignals == 1; }));
    // The stage had 0 stars before, so all 3 count as newly won and the star animation is due. The
    // last two arguments, 2 and 4, are the attempts and the purchases left.
    const STPassInfo info = store().getPassInfoWithId(1001);
    EXPECT_EQ(info.star, 3u);
    EXPECT_EQ(info.addStar, 3u);
    EXPECT_TRUE(info.starAniPending);
    EXPECT_EQ(info.roundNum, 9u);
    EXPECT_EQ(info.leftCount, 2);
    EXPECT_EQ(info.leftBuy, 4);
    // Passing 1001 opens the next stage, and unlike the list reply this one leaves its unlock
    // animation pending.
    EXPECT_TRUE(store().getPassInfoWithId(1002).unlockAniPending);
    EXPECT_EQ(SessionLogCapture::linesWith("stPassMapOne 1001, leftbuy:4"), 1u);
}

TEST_F(CopyCmdHandlerTest, ShortFixedRecordsAreRefused) {
    Bytes shortOne = loopservers::passMapOne({1001, 9, 3}, 2, 4);
    shortOne.resize(29);
    Bytes shortChest = loopservers::mapPhaseReward(0, 300, 1);
    shortChest.resize(27);
    // A refused record changes nothing that could be waited for, so the probe marks the end. Only
    // then do 0 stars and the absence of a popup show a refusal rather than a command still on its
    // way.
    ASSERT_TRUE(deliverAll({shortOne, shortChest}));
    EXPECT_EQ(store().getPassInfoWithId(1001).star, 0u);
    for (Panel* p : GuiManager::instance()->getPanelStack()) {
        EXPECT_NE(p->getTypeName(), "ChoosePassTips");
    }
}

TEST_F(CopyCmdHandlerTest, AttemptCountsEventStagesAndTheIgnoredSweepTime) {
    // Order matters: stage 40 is sent twice so that the second record replaces the first, and 41
    // is added before the end notice removes it. The notice also names 77, which was never
    // announced and has to be passed over.
    ASSERT_TRUE(deliverAll({
        loopservers::eliteMapCount({{2001, 3, 1, 1}, {2002, 5, 0, 0}}, 3),
        loopservers::notifyActivityMap({{40, 1, 500, 100}}, 1),
        loopservers::notifyActivityMap({{40, 0, 0, 900}, {41, 1, 7, 8}}, 2),
        loopservers::notifyActivityEnd({41, 77}, 2),
        loopservers::raidNextTime(),
    }));
    const STPassInfo elite = store().getPassInfoWithId(2001);
    EXPECT_EQ(elite.leftCount, 3);
    EXPECT_EQ(elite.leftBuy, 1);
    EXPECT_TRUE(elite.haveBuy);
    EXPECT_EQ(store().getPassInfoWithId(2002).leftCount, 5) << "an unknown stage gets a record";
    const Cmd::stActivityData known = store().getActivityDataWithId(40);
    EXPECT_EQ(known.isOpen, 0) << "the entry is replaced whole";
    EXPECT_EQ(known.closeTime, 0u);
    EXPECT_EQ(known.openTime, 900u);
    // A lookup of an unknown event stage gives an empty record, so mapId 0 means that 41 is gone.
    EXPECT_EQ(store().getActivityDataWithId(41).mapId, 0u);
}

TEST_F(CopyCmdHandlerTest, StageRewardRaisesTheVictoryEventAndIsReleasedWithoutABattle) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The Lua function is a global defined by the test. It collects each stage id in a table, so
    // both the id and the number of events can be read back.
    ASSERT_EQ(lua->executeString(
                  "victories = {} function levelVictoryMessage(id) victories[#victories + 1] = id end"),
              0);
    loopservers::RewardFields reward;
    reward.passId = 1002;
    reward.stars = 3;
    reward.items = {{300, 5}, {300, 9}};
    ASSERT_TRUE(deliver({loopservers::passMapReward(reward, 2)}, [&] { return _progressSignals == 1; }));
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, "victories");
    lua_rawgeti(L, -1, 1);
    EXPECT_EQ(lua_tointeger(L, -1), 1002);
    // After the first read the stack holds the table and one value, so the table is now at -2.
    // With this second read three values are on the stack, which is what lua_pop removes.
    lua_rawgeti(L, -2, 2);
    EXPECT_TRUE(lua_isnil(L, -1)) << "one event";
    lua_pop(L, 3);
    // Confirms the precondition of the case: no battle scene exists that could have taken the
    // reward action.
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr);
}

TEST_F(CopyCmdHandlerTest, SweepResultShowsTheResultPanelWithNothingElseOpen) {
    loopservers::RewardFields reward;
    reward.stars = 3;
    reward.oldGold = 100;
    reward.newGold = 250;
    reward.oldExp = 7;
    reward.newExp = 40;
    reward.newExpMax = 90;
    reward.expGain = 33;
    reward.oldFlagstone = 4;
    reward.newFlagstone = 6;
    reward.oldLevel = 9;
    reward.newLevel = 9;
    reward.doubleDrop = 1;
    reward.items = {{300, 2}, {301, 5}, {300, 9}};
    RecordingBattleEndLayer* shown = nullptr;
    ASSERT_TRUE(deliver({loopservers::raidMapReward(reward, 3)}, [&] {
        // The cast gives null as long as the panel is not registered, which keeps the frames
        // running. Afterwards it also gives access to the recorded calls.
        shown = dynamic_cast<RecordingBattleEndLayer*>(GuiManager::instance()->getPanel("BattleEndLayer"));
        return shown != nullptr;
    }));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    const std::vector<Panel*>& stack = GuiManager::instance()->getPanelStack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), shown), stack.end());
    EXPECT_NE(shown->getParent(), nullptr);

    // The panel keeps the sweep's reward, in sweep mode, after the action has gone.
    EXPECT_EQ(shown->getCalls(), std::vector<std::string>{"updateLayer sweep"});
    EXPECT_TRUE(shown->sweep());
    // The panel must own or share this reward, because the action that brought it has already been
    // dispatched by the time it is read here.
    const stBattleReward* kept = shown->reward();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->items, (std::map<uint32_t, uint32_t>{{300, 2}, {301, 5}}))
        << "the earlier pair of an item";
    EXPECT_EQ(kept->isSweep, 1);
    // The sweep command was built without a stage id, so passId stays 0.
    EXPECT_EQ(kept->passId, 0u);
    EXPECT_EQ(kept->canShare, 0);
    EXPECT_EQ(kept->getSceneType(), 0u);
    EXPECT_EQ(kept->stars, 3u);
    EXPECT_EQ(kept->oldGold, 100u);
    EXPECT_EQ(kept->newGold, 250u);
    EXPECT_EQ(kept->oldExp, 7u);
    EXPECT_EQ(kept->newExp, 40u);
    EXPECT_EQ(kept->newExpMax, 90u);
    EXPECT_EQ(kept->expGain, 33u);
    EXPECT_EQ(kept->oldFlagstone, 4u);
    EXPECT_EQ(kept->newFlagstone, 6u);
    EXPECT_EQ(kept->doubleDrop, 1);

    // A second sweep fills the panel already shown again.
    reward.items = {{302, 1}};
    // The panel already exists, so its presence no longer tells the test anything. Emptying the
    // recorded calls makes the next entry the sign that the second sweep has arrived.
    shown->clearCalls();
    ASSERT_TRUE(deliver({loopservers::raidMapReward(reward, 1)}, [&] { return !shown->getCalls().empty(); }));
    EXPECT_EQ(GuiManager::instance()->getPanel("BattleEndLayer"), shown);
    // Only item 302 remains: the new reward replaces the old one and is not merged with it.
    EXPECT_EQ(shown->reward()->items, (std::map<uint32_t, uint32_t>{{302, 1}}));
}

TEST_F(CopyCmdHandlerTest, SweepResultLetsAnOpenEntryPopupShowTheLevelUpAgain) {
    auto* tips = dynamic_cast<EnterBattleTips*>(GuiManager::instance()->createPanel("EnterBattleTips"));
    ASSERT_NE(tips, nullptr);
    // Set beforehand so that the wait below can see the handler turn it off. The reward has no
    // items, which shows that the flag is reset even for an empty sweep.
    tips->setNotShowLevelupPanel(true);
    loopservers::RewardFields reward;
    EXPECT_TRUE(
        deliver({loopservers::raidMapReward(reward, 0)}, [&] { return !tips->getNotShowLevelupPanel(); }));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
}

TEST_F(CopyCmdHandlerTest, SweepResultClosesTheStageEntryThatWaitedForItAndRedrawsTheEliteScreen) {
    GuiManager* gui = GuiManager::instance();
    auto* elite = dynamic_cast<RecordingElitePassLayer*>(gui->createPanel("ElitePassLayer"));
    ASSERT_NE(elite, nullptr);
    elite->updateLayer(501);
    // The panel is not in a running scene, so it is entered by hand. The onExit at the end must
    // match this call, or the panel would still follow the store after the test.
    elite->onEnter();  // on screen: it follows the store
    elite->clearCalls();
    elite->redraws = 0;
    struct Case {
        int mode;
        // Of the three modes only kCloseAfterSweepMode makes the popup close itself. The elite
        // mode is included to show that being an elite stage is not enough.
        bool closes;
    } cases[] = {
        {0, false}, {EnterBattleTips::kEliteMode, false}, {EnterBattleTips::kCloseAfterSweepMode, true}};
    // Having a parent is how the test tells an open popup from a closed one. The holder is in no
    // scene, so the reference taken here is what keeps it alive through all the rounds.
    engine::Node* holder = engine::Node::create();  // where the popup shows
    holder->retain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* tips = dynamic_cast<EnterBattleTips*>(gui->createPanel("EnterBattleTips", true));
        ASSERT_NE(tips, nullptr);
        tips->setPassId(1001, c.mode);
        holder->addChild(tips);
        loopservers::RewardFields reward;
        reward.items = {{300, 2}, {301, 1}};
        RecordingBattleEndLayer* shown = nullptr;
        // Waits for the reward as well as the panel, since the checks below read through that
        // pointer.
        ASSERT_TRUE(deliver({loopservers::raidMapReward(reward, 2)}, [&] {
            shown = dynamic_cast<RecordingBattleEndLayer*>(gui->getPanel("BattleEndLayer"));
            return shown != nullptr && shown->reward() != nullptr;
        }));
        EXPECT_EQ(shown->reward()->items, (std::map<uint32_t, uint32_t>{{300, 2}, {301, 1}}));
        EXPECT_EQ(tips->getParent() == nullptr, c.closes);
        // Exactly one redraw per sweep, whether or not the popup closes, and still for the chapter
        // 501 it was given before.
        EXPECT_EQ(1, elite->redraws) << "its chapter again";
        EXPECT_EQ(501, elite->getChapter());
        elite->redraws = 0;
        // In two of the modes the popup is still attached. It and the result panel must go before
        // the next round, whose wait could otherwise be met by the panel of this one.
        tips->removeFromParent();
        gui->closePanel("BattleEndLayer");
        gui->closePanel("EnterBattleTips");
        frame();
    }
    holder->release();
    elite->onExit();
    gui->removePanel("ElitePassLayer");
}

TEST_F(CopyCmdHandlerTest, ChapterChestPostsTheRedrawAndPushesItsPopup) {
    int posted = 0;
    // Serves only as the identity under which the callback is registered. Both it and the captured
    // counter are locals, so the observer has to be removed before the test returns.
    struct Observer : engine::Ref {
    } observer;
    engine::NotificationCenter::getInstance()->addObserver(&observer, "ChoosePass_OpenRewards",
                                                           [&](engine::Ref*) { ++posted; });
    // Searches the stack by type name because this popup is pushed without being registered, so
    // getPanel cannot find it.
    auto popupOnStack = [] {
        for (Panel* p : GuiManager::instance()->getPanelStack()) {
            if (p->getTypeName() == "ChoosePassTips") {
                return p;
            }
        }
        return static_cast<Panel*>(nullptr);
    };
    ASSERT_TRUE(deliver({loopservers::mapPhaseReward(3, 300, 4)}, [&] { return popupOnStack() != nullptr; }));
    // The search returns the first match only; counting over the whole stack is what would reveal
    // a second popup.
    int popups = 0;
    for (Panel* p : GuiManager::instance()->getPanelStack()) {
        popups += p->getTypeName() == "ChoosePassTips" ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(posted, 1);
    auto* popup = dynamic_cast<RecordingChoosePassTips*>(popupOnStack());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCalls(), std::vector<std::string>{"initLayer"});
    EXPECT_EQ(popup->picture(), "item_300.png") << "the item's picture";
    EXPECT_EQ(popup->number(), 4) << "and how many";
    EXPECT_FALSE(popup->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(GuiManager::instance()->getPanel("ChoosePassTips"), nullptr) << "not registered as open";
    engine::NotificationCenter::getInstance()->removeObserver(&observer, "ChoosePass_OpenRewards");
}

TEST_F(CopyCmdHandlerTest, StarRewardStatesAreStored) {
    // The first reward of map 101 has only a star count and the second only its taken flag.
    // Reading them back as star1 and taken2 shows that the position in the message decides which
    // numbered field is filled.
    msg::MapPhaseRewardInfo info;
    msg::t_MapPhaseReward* entry = info.add_mapreward();
    entry->set_mapid(101);
    entry->add_reward()->set_star(9);
    entry->add_reward()->set_getflag(true);
    int stored = 0;
    Zov::Connection c = GamePassInfo::signals().starRewardsChanged.connect([&] { ++stored; });
    ASSERT_TRUE(deliver({loopservers::protoMessage("msg.MapPhaseRewardInfo", info.SerializeAsString())},
                        [&] { return stored == 1; }));
    const STMapStarReward r = store().getRewardMapWithId(101);
    EXPECT_EQ(r.star1, 9u);
    EXPECT_TRUE(r.taken2);
}

TEST_F(CopyCmdHandlerTest, VerifyFailureOutsideABattleSendsNoLogs) {
    battle::BattleVerifyFail fail;
    battle::BattleRoundLog ask;
    // Neither command leaves a trace in the store, so the probe marks that both were handled.
    ASSERT_TRUE(deliverAll({loopservers::protoMessage("battle.BattleVerifyFail", fail.SerializeAsString()),
                            loopservers::protoMessage("battle.BattleRoundLog", ask.SerializeAsString())}));
    // Gives a reply time to cross the connection; checking at once could pass merely because the
    // gateway had not received it yet.
    pumpFor(100);
    EXPECT_FALSE(sentProto(*_gateway, "battle.BattleRoundLog"));
}

TEST(BattleResultActions, RewardKeepsTheEarlierPairOfAnItem) {
    std::unique_ptr<stBattleReward> reward = stBattleReward::create();
    EXPECT_EQ(reward->getType(), 1023u);
    EXPECT_EQ(reward->getName(), "stBattleReward");
    EXPECT_EQ(reward->isSweep, 0);
    reward->addItem(300, 5);
    reward->addItem(301, 1);
    // Item 300 comes a second time with 9, and the map keeps the earlier 5 instead of replacing or
    // adding to it.
    reward->addItem(300, 9);
    EXPECT_EQ(reward->items, (std::map<uint32_t, uint32_t>{{300, 5}, {301, 1}}));
    EXPECT_EQ(stBattleVerifyFail::create()->getType(), 1034u);
    // Ownership moves into the call, so reward must not be used after this line, even though false
    // says that the action was not taken.
    EXPECT_FALSE(BattleControl::instance()->pushActionCmd(std::move(reward))) << "no battle view: released";
}

}  // namespace
