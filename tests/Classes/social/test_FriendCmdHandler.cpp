// The friend handler and the online notice over loopback TCP.
#include "AtkCmdHandler.h"
#include "FriendManager.h"
#include "SocialLoopbackFixture.h"
#include "TopUILayerBase.h"
#include "friend.pb.h"
#include "newmassive.pb.h"

namespace {

// Wraps a generated protobuf message for the wire: the name comes from the message's own
// descriptor, for example "friends.ResEnergyList", and the body is its serialised form. Taking the
// name from the type keeps the two from drifting apart.
template <class M>
loopservers::Bytes carried(const M& message) {
    return loopservers::protoMessage(M::descriptor()->full_name(), message.SerializeAsString());
}

// Sends protobuf replies through the loopback connection into the friend store. Two counters
// follow the store's friend and gift signals separately, so a test can wait for one kind of reply
// and see that the other kind did not fire.
class FriendCmdHandlerTest : public SocialLoopbackTest {
  protected:
    void SetUp() override {
        FriendManager::destroy();
        SocialLoopbackTest::SetUp();
        _friends = FriendManager::signals().friendsChanged.connect([this] { ++_friendSignals; });
        _gifts = FriendManager::signals().giftsChanged.connect([this] { ++_giftSignals; });
    }
    void TearDown() override {
        SocialLoopbackTest::TearDown();
        FriendManager::destroy();
    }
    FriendManager& store() { return *FriendManager::instance(); }

    int _friendSignals = 0;
    int _giftSignals = 0;
    Zov::Connection _friends;
    Zov::Connection _gifts;
};

// Fills in character ids only. The energy and openid lists stay empty unless a test adds to them.
// With multimsg 0 the reply replaces the stored list, and with 1 it is appended.
friends::RetFriendInfo friendsReply(std::initializer_list<uint64_t> ids, uint32_t multimsg) {
    friends::RetFriendInfo reply;
    for (uint64_t id : ids) {
        reply.add_data()->mutable_main()->set_charid(id);
    }
    reply.set_multimsg(multimsg);
    return reply;
}

TEST_F(FriendCmdHandlerTest, FriendRecordsReplaceThenAppend) {
    friends::RetFriendInfo first = friendsReply({1, 2}, 0);
    // Energy and openid are lists parallel to the records. One entry for two records leaves the
    // second without a match, and it must read as false and empty instead of reaching past the
    // end.
    first.add_energy(true);
    first.add_openid("o1");
    ASSERT_TRUE(
        deliver({carried(first), carried(friendsReply({3}, 1))}, [&] { return _friendSignals == 2; }));
    auto* list = store().getfriendListInfo();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_TRUE((*list)[0].energy);
    EXPECT_EQ((*list)[0].openid, "o1");
    EXPECT_FALSE((*list)[1].energy);
    EXPECT_EQ((*list)[1].openid, "");
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));

    // The list pointer taken above is used again after this delivery: the store refills the same
    // container. The count of 3 includes the two earlier replies.
    ASSERT_TRUE(deliver({carried(friendsReply({4}, 0))}, [&] { return _friendSignals == 3; }));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].data.main().charid(), 4u);
}

TEST_F(FriendCmdHandlerTest, TheFriendsScreenRedrawsOnEachStoredListWhileOnScreen) {
    auto* screen =
        dynamic_cast<recording::FriendMainPanel*>(GuiManager::instance()->createPanel("FriendMainPanel"));
    ASSERT_NE(screen, nullptr);
    screen->onEnter();
    const int entered = screen->getBaseInfoUpdates();
    EXPECT_EQ(entered, 1) << "the entry shows tab 0";
    friends::EnergyAchieve achieve;
    achieve.set_times(1);
    // Three replies of different kinds, one redraw apiece: the count goes from 1 at entry to 4.
    ASSERT_TRUE(deliver({carried(friendsReply({1}, 0)), carried(friends::ResEnergyList()), carried(achieve)},
                        [&] { return screen->getBaseInfoUpdates() == entered + 3; }));
    EXPECT_EQ(screen->getScheduledDownloads(), 0) << "no platform friend list came";

    // Off stage (held here: the registry lets it go), it no longer follows the store.
    screen->retain();
    screen->onExit();
    // The signal count reaches 2, so the store did take the reply. That makes the unchanged redraw
    // count below a statement about the screen and not about a lost message.
    ASSERT_TRUE(deliver({carried(friendsReply({2}, 0))}, [&] { return _friendSignals == 2; }));
    EXPECT_EQ(screen->getBaseInfoUpdates(), entered + 3);
    screen->release();
    GuiManager::instance()->closePanel("FriendMainPanel");
}

TEST_F(FriendCmdHandlerTest, TheHomeScreenRedrawsOnEachStoredGiftListWhileOnScreen) {
    auto* city = dynamic_cast<MainTest::RecordingGameCity*>(GuiManager::instance()->createPanel("GameCity"));
    ASSERT_NE(city, nullptr);
    city->onEnter();
    const int before = city->refreshes;
    // The gift list goes first and the friend records second, so waiting for the friend signal
    // means both have been handled. The counter must then have risen by exactly one.
    ASSERT_TRUE(deliver({carried(friends::ResEnergyList()), carried(friendsReply({1}, 0))},
                        [&] { return _friendSignals == 1; }));
    EXPECT_EQ(city->refreshes, before + 1) << "the gift list redraws it, the friend records do not";

    city->retain();
    city->onExit();
    // Waits on the gift signal this time, because gift lists are what redraw this screen. One that
    // still listened after leaving the stage would show before + 2.
    ASSERT_TRUE(deliver({carried(friends::ResEnergyList())}, [&] { return _giftSignals == 2; }));
    EXPECT_EQ(city->refreshes, before + 1);
    city->release();
    GuiManager::instance()->closePanel("GameCity");
}

TEST_F(FriendCmdHandlerTest, GiftListReplacesAlsoWhenEmpty) {
    friends::ResEnergyList gifts;
    gifts.add_req_get_energy()->set_from_char_id(8);
    gifts.set_times(2);
    friends::ResEnergyList none;
    none.set_times(3);
    ASSERT_TRUE(deliver({carried(gifts)}, [&] { return _giftSignals == 1; }));
    EXPECT_EQ(store().getFriendSendList()->size(), 1u);
    EXPECT_EQ(store().getEnergyTimes(), 2);
    // Sent on its own and not together with the first list, so that the filled state could be
    // checked before the empty reply wiped it.
    ASSERT_TRUE(deliver({carried(none)}, [&] { return _giftSignals == 2; }));
    EXPECT_TRUE(store().getFriendSendList()->empty());
    EXPECT_EQ(store().getEnergyTimes(), 3);
}

TEST_F(FriendCmdHandlerTest, TwoCollectionRepliesAskTwiceAndOpenThePanelOnce) {
    // Two replies with two requests each make four messages to wait for. The pumping that follows
    // leaves room for a fifth, which the exact comparison would reveal.
    ASSERT_TRUE(deliver({carried(friends::ResGetEnergy()), carried(friends::ResGetEnergy())},
                        [&] { return sentProtos().size() >= 4; }));
    pumpFor(50);
    EXPECT_EQ(sentProtos(), (std::vector<std::string>{"friends.ReqEnergyList", "friends.ReqEneAchieve",
                                                      "friends.ReqEnergyList", "friends.ReqEneAchieve"}));
    Panel* panel = GuiManager::instance()->getPanel("FriendGetStrengthPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), static_cast<engine::Node*>(GuiManager::instance()->getTopUILayer()));
    // Looking the panel up by name would succeed even with a duplicate on the layer, so its
    // appearances among the children are counted as well.
    int children = 0;
    for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
        children += child == panel ? 1 : 0;
    }
    EXPECT_EQ(children, 1);
}

TEST_F(FriendCmdHandlerTest, AchievementsMediaIdAndTheGiveResult) {
    friends::EnergyAchieve achieve;
    achieve.set_times(6);
    achieve.add_achieve(true);
    newmassive::SendHdMediaID media;
    media.set_mediaid("media-42");
    int achieved = 0;
    Zov::Connection c = FriendManager::signals().achieveChanged.connect([&] { ++achieved; });
    // The panel is opened by a message that comes after the achievements and the media id.
    // Messages are handled in order, so once it exists those values are already stored.
    ASSERT_TRUE(
        deliver({carried(achieve), carried(achieve), carried(media), carried(friends::ResFriendEnergy()),
                 carried(friends::debugFriends())},
                [&] { return GuiManager::instance()->getPanel("FriendSendStrengthPanel") != nullptr; }));
    // The second reply is identical to the first and still signals: listeners are told of each
    // stored reply, not just of a change in value.
    EXPECT_EQ(achieved, 2);
    EXPECT_EQ(store().getFriendAchieveList()->times, 6u);
    EXPECT_EQ(store().getFriendAchieveList()->flags, (std::vector<bool>{true})) << "replaced, not appended";
    EXPECT_EQ(store().mediaId, "media-42");
}

TEST_F(FriendCmdHandlerTest, OnlineNoticeChangesNothingUnderThePropertyHandler) {
    loopservers::Bytes online(10, 0);
    // Low byte first: 100 + 8 * 256 = 2148. The friend reply sent after it marks the moment by
    // which the notice has been handled.
    online[0] = 100;
    online[1] = 8;
    ASSERT_TRUE(deliver({online, carried(friendsReply({1}, 0))}, [&] { return _friendSignals == 1; }));
    EXPECT_FALSE(RecordingGuiManager::current()->called("switchToScene(PassMapCcb)"));
    EXPECT_EQ(GameState::get(), GameState::Run);
}

TEST_F(FriendCmdHandlerTest, TheOnlineNoticesFirstHandlerReturnsToTheStageMap) {
    // Starts from a state other than Run, so that the change made by the handler can be seen. The
    // handler is then called directly, with no connection involved.
    GameState::set(GameState::GateLogin);
    AtkCmdHandler atk;
    Cmd::stNotifyUserOnline notice{};
    EXPECT_TRUE(atk.on_stNotifyUserOnline(&notice, sizeof notice));
    EXPECT_TRUE(RecordingGuiManager::current()->called("switchToScene(PassMapCcb)"));
    EXPECT_EQ(GameState::get(), GameState::Run);
}

}  // namespace
