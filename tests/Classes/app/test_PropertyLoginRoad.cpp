// The player-property handler's login road over loopback: the main record
// stored for real with its signal, the time sync's balance request and the
// login wait, the stamina countdown, the zero-reward period, the level-up
// popup and the notices it must not show, and 2148 that changes nothing.
#include <cstring>
#include <memory>
#include <string>

#include "CmdHandlerMgr.h"
#include "EnterBattleTips.h"
#include "PropertyCmdHandler.h"
#include "PropertyCmds.h"
#include "PropertyRoadFixture.h"
#include "RoleLevelUp.h"
#include "TableCatalogue.h"
#include "characterdata.pb.h"
#include "massive.pb.h"
#include "newmassive.pb.h"
#include "support/TableLoad.h"

namespace {

// A handler at the place of the online-notice handler that takes 2148 before
// the player-property handler does; it must never run.
class EarlierOnlineHandler : public SubCmdHandler {
  public:
    // The handler takes a `Cmd::stNotifyUserOnline` pointer and a length but ignores both. It
    // captures nothing and only bumps the shared counter, so a test can tell whether it ran
    // without holding this object.
    void init() override {
        CmdHandler::instance()->cmd_dispatcher().func_reg<Cmd::stNotifyUserOnline>(
            [](const Cmd::stNotifyUserOnline*, uint32_t) {
                ++runs();
                return true;
            });
    }
    // The counter is a function-local static, so it exists from its first use whatever the order
    // of static initialisation. Nothing resets it: it adds up over the whole test process, and an
    // expected 0 covers the tests run earlier too.
    static int& runs() {
        static int count = 0;
        return count;
    }
};
// This namespace-scope object is built before the tests run, so the registration is in place for
// all of this binary's tests, not only the one that reads `runs()`.
CmdHandlerRegistrar<EarlierOnlineHandler> g_earlier(CmdHandlerMgr::Atk, "EarlierOnlineHandler");

class PropertyLoginRoad : public PropertyRoadTest {
  protected:
    static RoleLevelUp* popup() { return RoleLevelUp::findOn(GuiManager::instance()->getTopUILayer()); }
    // Counts by dynamic type and so skips other children of the top layer. Unlike `popup()`, which
    // yields a single pointer, it can tell one popup from two; the tests assert a count of 1
    // before they dereference `popup()`.
    static size_t popups() {
        size_t n = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            n += dynamic_cast<RoleLevelUp*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PropertyLoginRoad, TheMainRecordIsStoredWithItsSignalAndTheUnlockMaps) {
    // One row ties unlock type 12 to level 20, which is what `getUnlockLevel` must return for 12
    // further down. It is loaded before the login because the unlock maps are checked straight
    // after it.
    ZovTest::loadTable(tbx::characterdata(), "datas { tbxid: 1 level: 20 open_new: '12' }");
    loopservers::Config config;
    config.roleName = "赵子龙";
    config.level = 21;
    config.money = 98765;
    config.vipLevel = 6;
    config.buyStrength = 3;
    configure(config);
    int raised = 0;
    // Connected before the login, since the record that must raise the signal arrives during it.
    // `raised` is declared first and so outlives the connection that refers to it.
    Zov::Connection watch = SceneMainCharacter::signals().mainDataChanged.connect([&raised] { ++raised; });
    // Cleared by hand so that the true value expected below can only come from this login, not
    // from a test that ran before.
    DataPool::m_bIsLogin = false;
    logInRunning();
    const Cmd::CharacterMainData* stored = getMainData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->nameText(), "赵子龙");
    // EXPECT_EQ binds its arguments by reference. Copying each field to a plain local first works
    // even where the record's layout leaves a field unaligned.
    const uint32_t level = stored->level;
    const uint32_t money = stored->money;
    const uint32_t vip = stored->vipLevel;
    EXPECT_EQ(level, 21u);
    EXPECT_EQ(money, 98765u);
    EXPECT_EQ(vip, 6u);
    const uint32_t purchases = stored->buyStrengthTimes;
    EXPECT_EQ(purchases, 3u) << "the stamina purchases left today";
    EXPECT_EQ(getMainCharacter()->getUnlockLevel(static_cast<UnLockFunType>(12)), 20u);
    EXPECT_TRUE(DataPool::m_bIsLogin);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    ZovTest::loadTable(tbx::characterdata(), "");
}

TEST_F(PropertyLoginRoad, EachMainRecordClearsTheLoginFailures) {
    configure(loopservers::Config());
    logInRunning();
    userLogoManager* cache = userLogoManager::instance();
    // The failures are added after the login, because the login brings a main record of its own
    // that would already have cleared them.
    cache->addFailNum();
    cache->addFailNum();
    engine::UserDefault::getInstance()->setDoubleForKey(userLogoManager::kLastLoginTimeKey, 1234.0);
    // Guards the test itself: if the count were 0 here, the 0 expected after the record would
    // prove nothing.
    ASSERT_GT(cache->getFailNum(), 0);
    // The main record again, as the gateway sends it after a log-in.
    loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
    // The body is filled from the record already stored, so delivering it changes no player value
    // and the cleared failures are the effect left to observe.
    std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, getMainData(),
                sizeof(Cmd::CharacterMainData));
    ASSERT_TRUE(deliver(body));
    EXPECT_EQ(cache->getFailNum(), 0);
    EXPECT_EQ(cache->getLastLoginTime(), 0.0) << "the failures' time goes with them";
}

TEST_F(PropertyLoginRoad, ALaterTimeSyncAsksForTheBalanceAndEndsTheLoginWait) {
    configure(loopservers::Config());
    logInRunning();
    // Requests sent up to now are counted first, so the wait below asks for one more than that.
    // With 1 already sent it waits for a second, and an old request cannot satisfy it.
    const size_t asked = _gateway->protoMessages("massive.ChargeReqGoldInfo").size();
    // Puts a login request in the waiting state, so that the pending count of 0 after the time
    // sync shows the sync ended it.
    NetErrorManager::instance()->sendMsg(NetErrorManager::kLoginRequest);
    ASSERT_TRUE(deliver(command32(2143, 1700000500)));
    EXPECT_EQ(pending(NetErrorManager::kLoginRequest), 0u);
    ASSERT_TRUE(_gateway->waitForProto("massive.ChargeReqGoldInfo", 2000, asked + 1));
    massive::ChargeReqGoldInfo request;
    // Parses the newest request, the one the time sync caused. The string is built from pointer
    // and size, so zero bytes inside the message do not cut it short.
    ASSERT_TRUE(request.ParseFromString(std::string(
        reinterpret_cast<const char*>(_gateway->protoMessages("massive.ChargeReqGoldInfo").back().data()),
        _gateway->protoMessages("massive.ChargeReqGoldInfo").back().size())));
    EXPECT_EQ(request.info().refresh(), 0u);
    EXPECT_EQ(request.info().openid(), "open-id-777");
}

TEST_F(PropertyLoginRoad, StaminaCountdownAndZeroRewardPeriod) {
    configure(loopservers::Config());
    logInRunning();
    newmassive::ZeroInfo zero;
    zero.set_time(600);
    ASSERT_TRUE(deliver({command32(2157, 90), loopservers::protoCommand(zero)}));
    SceneMainCharacter* player = getMainCharacter();
    EXPECT_EQ(player->getCountDown(), 90u);
    // The two times are only checked to be set, because neither is among the values sent (90 and
    // 600).
    EXPECT_NE(player->getRefreshStrengthTime(), 0u);
    EXPECT_EQ(player->getZeroInfo(), 600u);
    EXPECT_NE(player->getLoadTime(), 0u);
}

TEST_F(PropertyLoginRoad, ALevelUpBuildsOnePopupOnTopUnlessABattleOrTheTipsSayNot) {
    loopservers::Config config;
    configure(config);
    logInRunning();
    loopservers::Config after = config;
    after.level = 12;  // 2145 carries level 13
    const loopservers::Bytes levelUp = loopservers::levelUpCommand(after);

    // The same level-up bytes are delivered four times under different conditions: in battle, tips
    // forbidding, tips allowing, no tips. The expected popup counts are 0, 0, 1 and 1. The battle
    // flag is shared state and must be dropped before the tips cases, or it would hide their
    // result.
    BattleControl::instance()->setInBattle(true);
    ASSERT_TRUE(deliver(levelUp));
    EXPECT_EQ(popups(), 0u) << "not during a battle";
    BattleControl::instance()->setInBattle(false);

    EnterBattleTips* tips = EnterBattleTips::create();
    GuiManager::instance()->registerPanel("EnterBattleTips", tips);
    tips->setNotShowLevelupPanel(true);
    ASSERT_TRUE(deliver(levelUp));
    EXPECT_EQ(popups(), 0u) << "not while the battle tips say so";
    tips->setNotShowLevelupPanel(false);
    ASSERT_TRUE(deliver(levelUp));
    ASSERT_EQ(popups(), 1u) << "the tips open and letting it show";
    GuiManager::instance()->removePanel("EnterBattleTips");
    // Clears the popup of the previous case. Otherwise a count of 1 after the next delivery could
    // not tell a new popup from the old one.
    GuiManager::instance()->getTopUILayer()->removeAllChildrenWithCleanup(true);

    ASSERT_TRUE(deliver(levelUp));
    ASSERT_EQ(popups(), 1u);
    EXPECT_EQ(popup()->getZOrder(), 200);
    EXPECT_EQ(popup()->getOldLevel(), 12u);
    EXPECT_EQ(popup()->getNewLevel(), 13u);
    const uint32_t stored = getMainData()->level;
    EXPECT_EQ(stored, 12u) << "the notice leaves the stored record";
}

TEST_F(PropertyLoginRoad, OnlineNoticeChangesNothingAlthoughAnEarlierHandlerTookIt) {
    configure(loopservers::Config());
    logInRunning();
    // Drops the calls recorded during the login, so the empty list expected below speaks of the
    // two notices alone.
    RecordingGuiManager::current()->clearCalls();
    const std::string scene = GuiManager::instance()->getCurSceneName();
    ASSERT_TRUE(deliver({loopservers::commandBody(2148, 10), loopservers::commandBody(2148, 40)}));
    EXPECT_EQ(EarlierOnlineHandler::runs(), 0);
    EXPECT_TRUE(RecordingGuiManager::current()->calls().empty());
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), scene);
    EXPECT_EQ(GameState::get(), GameState::Run);
}

TEST_F(PropertyLoginRoad, ShortRecordsAreRefusedAndNothingIsApplied) {
    configure(loopservers::Config());
    logInRunning();
    SceneMainCharacter* player = getMainCharacter();
    // A full countdown sets 90 first. The short one carries 45, so a value still at 90 shows it
    // was refused.
    ASSERT_TRUE(deliver(command32(2157, 90)));
    // One byte short of each record: the countdown, the level-up, the main record.
    loopservers::Config other;
    other.level = 50;
    loopservers::Bytes shortMain = loopservers::mainRecordCommand(other);
    shortMain.resize(114);
    loopservers::Bytes shortLevelUp = loopservers::levelUpCommand(other);
    shortLevelUp.resize(219);
    // Had any of these been applied it would show: the countdown would be 45, the stored level 50
    // instead of 12, or a popup would be open. `deliver` must still succeed, so a refused record
    // does not stop those behind it.
    ASSERT_TRUE(deliver({command32(2157, 45, 13), shortLevelUp, loopservers::commandBody(2145, 10), shortMain,
                         loopservers::commandBody(2143, 13)}));
    EXPECT_EQ(player->getCountDown(), 90u);
    EXPECT_EQ(popups(), 0u);
    const uint32_t level = getMainData()->level;
    EXPECT_EQ(level, 12u);
    // Longer than their layout: read within what the layout names.
    loopservers::Bytes longLevelUp = loopservers::levelUpCommand(other);
    // The added bytes are 0xEE filler, so a value read from beyond the layout would not match. The
    // popup must still show 51, the configured level 50 plus one.
    longLevelUp.resize(4000, 0xEE);
    ASSERT_TRUE(deliver(longLevelUp));
    ASSERT_EQ(popups(), 1u);
    EXPECT_EQ(popup()->getNewLevel(), 51u);
}

TEST_F(PropertyLoginRoad, TheHandlerItselfReadsTheMainRecordsOnlyWithinTheLengthItIsGiven) {
    configure(loopservers::Config());
    logInRunning();
    // Handed short records directly, past the dispatcher's least lengths.
    loopservers::Config other;
    other.level = 50;
    const loopservers::Bytes main = loopservers::mainRecordCommand(other);
    const loopservers::Bytes levelUp = loopservers::levelUpCommand(other);
    // The first `size` bytes in a buffer of exactly that size.
    auto cut = [](const loopservers::Bytes& bytes, size_t size) {
        // The buffer is no larger than the size asked for, so a memory checker can catch a read
        // past the end. Size 0 still allocates one byte but copies nothing. The caller owns the
        // buffer, which lives for one loop turn.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
        std::memcpy(copy.get(), bytes.data(), size);
        return copy;
    };
    // A separate handler whose `init()` is not called here; its methods are called directly, and
    // their effects are looked for in the shared player data, popups and game state.
    PropertyCmdHandler handler;
    const GameState::State state = GameState::get();
    // The sizes run from nothing at all to one byte less than the full record. Each call must
    // return true even though the record is not applied.
    for (size_t size : {size_t{0}, size_t{10}, size_t{99}, main.size() - 1}) {
        const std::unique_ptr<uint8_t[]> bytes = cut(main, size);
        EXPECT_TRUE(handler.on_stDataCharacterMain(
            reinterpret_cast<const Cmd::stDataCharacterMain*>(bytes.get()), static_cast<uint32_t>(size)))
            << size;
    }
    for (size_t size : {size_t{0}, size_t{115}, size_t{200}, levelUp.size() - 1}) {
        const std::unique_ptr<uint8_t[]> bytes = cut(levelUp, size);
        EXPECT_TRUE(handler.on_stLevelUpUserCmd(reinterpret_cast<const Cmd::stLevelUpUserCmd*>(bytes.get()),
                                                static_cast<uint32_t>(size)))
            << size;
    }
    const uint32_t level = getMainData()->level;
    EXPECT_EQ(level, 12u);
    EXPECT_EQ(popups(), 0u);
    // Compared with the state saved before the calls, since a refused main record must not move
    // the game on either.
    EXPECT_EQ(GameState::get(), state);
}

}  // namespace
