/*
 * Checks the friend store on its own, with no network: replies are built as protobuf messages or
 * plain lists, handed to the store's methods and read back through its getters. The store is a
 * shared instance, so the fixture destroys it before and after each test. Several tests count the
 * store's signals to tell a reply that was taken from one that was ignored. The list getters
 * return pointers into the live store, so a pointer taken once also shows what later replies put
 * there.
 */
#include <gtest/gtest.h>

#include "FriendManager.h"

namespace {

class FriendManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { FriendManager::destroy(); }
    void TearDown() override { FriendManager::destroy(); }
    FriendManager& store() { return *FriendManager::instance(); }
};

// Sets the two fields the tests look at: the id to recognise a record by, and the fighting
// strength the sort goes by.
massive::RetOtherUserInfo friendRecord(uint64_t charid, uint32_t fightpoint) {
    massive::RetOtherUserInfo info;
    info.mutable_main()->set_charid(charid);
    info.mutable_main()->set_fightpoint(fightpoint);
    return info;
}

// The sender id identifies the gift after sorting, and the creation time is the sort key.
friends::ReqGetEnergy gift(uint64_t from, uint32_t createTime) {
    friends::ReqGetEnergy g;
    g.set_from_char_id(from);
    g.set_create_time(createTime);
    return g;
}

TEST_F(FriendManagerTest, StartsWithTheTabsAndNothingElse) {
    EXPECT_EQ(store().getCurrentItemType(), 0);
    EXPECT_EQ(store().getEnergyTimes(), 0);
    EXPECT_TRUE(store().getFriendInfo()->empty());
    EXPECT_TRUE(store().getfriendListInfo()->empty());
    EXPECT_TRUE(store().getFriendSendList()->empty());
    EXPECT_EQ(store().getFriendAchieveList()->times, 0u);
    EXPECT_TRUE(store().getFriendAchieveList()->flags.empty());
}

TEST_F(FriendManagerTest, ItemTypeByIndexOutsideTheListIsZero) {
    const struct {
        int index;
        // The list holds 0, 1 and 2 at the indices of the same value. Index 3 is the first one
        // past the end, while -1 and 1 << 30 cover a negative and a very large index. A miss
        // returns 0, which is also a valid type, so callers cannot tell the two apart.
        int want;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {1 << 30, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(store().getItemTypeByIndex(c.index), c.want) << c.index;
    }
}

TEST_F(FriendManagerTest, FriendRecordsReplaceOrAppendAndMissingEntriesReadFalseAndEmpty) {
    int changes = 0;
    Zov::Connection c = FriendManager::signals().friendsChanged.connect([&] { ++changes; });

    // No multimsg is set, so it reads as its default 0 and the reply replaces. One energy flag and
    // one open id stand against two records, which leaves the second record on its defaults.
    friends::RetFriendInfo first;
    *first.add_data() = friendRecord(1, 10);
    *first.add_data() = friendRecord(2, 20);
    first.add_energy(true);
    first.add_openid("open-1");
    store().storeFriendInfo(first);
    auto* list = store().getfriendListInfo();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[0].energy);
    EXPECT_EQ((*list)[0].openid, "open-1");
    EXPECT_FALSE((*list)[1].energy);
    EXPECT_EQ((*list)[1].openid, "");

    friends::RetFriendInfo more;
    // A non-zero multimsg marks a continuation: record 3 goes behind records 1 and 2.
    more.set_multimsg(1);
    *more.add_data() = friendRecord(3, 30);
    store().storeFriendInfo(more);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[2].data.main().charid(), 3u);

    friends::RetFriendInfo fresh;
    // Back to 0, written out this time: the three stored records give way to a single one, as they
    // did for the unset field.
    fresh.set_multimsg(0);
    *fresh.add_data() = friendRecord(4, 40);
    store().storeFriendInfo(fresh);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].data.main().charid(), 4u);
    // Three replies, three signals, whether the list was replaced or extended.
    EXPECT_EQ(changes, 3);
}

TEST_F(FriendManagerTest, EnergyListReplacesEvenWhenEmptyAndSetsTheCount) {
    int changes = 0;
    Zov::Connection c = FriendManager::signals().giftsChanged.connect([&] { ++changes; });
    friends::ResEnergyList reply;
    *reply.add_req_get_energy() = gift(7, 100);
    *reply.add_req_get_energy() = gift(8, 200);
    reply.set_times(3);
    store().storeEnergyList(reply);
    ASSERT_EQ(store().getFriendSendList()->size(), 2u);
    EXPECT_EQ((*store().getFriendSendList())[1].from_char_id(), 8u);
    EXPECT_EQ(store().getEnergyTimes(), 3);

    // An empty list is an answer in its own right: the last gift is gone. If the store skipped
    // empty replies, collected gifts would stay on display. The count is taken over too, and the
    // change is signalled.
    friends::ResEnergyList empty;
    empty.set_times(5);
    store().storeEnergyList(empty);
    EXPECT_TRUE(store().getFriendSendList()->empty());
    EXPECT_EQ(store().getEnergyTimes(), 5);
    EXPECT_EQ(changes, 2);
}

TEST_F(FriendManagerTest, AchieveFlagsAreReplacedNotAppended) {
    friends::EnergyAchieve reply;
    reply.set_times(4);
    reply.add_achieve(true);
    reply.add_achieve(false);
    store().storeEnergyAchieve(reply);
    // Storing the same reply twice separates the two behaviours: appending would leave four flags,
    // replacing leaves two.
    store().storeEnergyAchieve(reply);
    EXPECT_EQ(store().getFriendAchieveList()->times, 4u);
    EXPECT_EQ(store().getFriendAchieveList()->flags, (std::vector<bool>{true, false}));
}

TEST_F(FriendManagerTest, LookupsByOpenIdKeepTheLastMatch) {
    // "a" and "c" share an open id with "b" between them, so a search that stopped at its first
    // hit would return "a".
    store().storePlatformFriends(0, {{"a", "same", "", ""}, {"b", "other", "", ""}, {"c", "same", "", ""}});
    ASSERT_NE(store().getOtherInfoByOpenId("same"), nullptr);
    EXPECT_EQ(store().getOtherInfoByOpenId("same")->nickName, "c");
    EXPECT_EQ(store().getOtherInfoByOpenId("none"), nullptr);

    friends::RetFriendInfo reply;
    *reply.add_data() = friendRecord(1, 0);
    *reply.add_data() = friendRecord(2, 0);
    // Both records get the same open id. The lookup must give record 2, following the same
    // last-match rule as the platform list.
    reply.add_openid("dup");
    reply.add_openid("dup");
    store().storeFriendInfo(reply);
    ASSERT_NE(store().getFriendInfoByOpenId("dup"), nullptr);
    EXPECT_EQ(store().getFriendInfoByOpenId("dup")->data.main().charid(), 2u);
    // An empty open id is no key, so looking it up yields null.
    EXPECT_EQ(store().getFriendInfoByOpenId(""), nullptr);
}

TEST_F(FriendManagerTest, PlatformReplyRules) {
    int changes = 0;
    Zov::Connection c = FriendManager::signals().platformFriendsChanged.connect([&] { ++changes; });
    // The own-profile query alone changes nothing, nor does an empty reply.
    store().storePlatformFriends(1, {{"me", "", "", ""}});
    // The leading number names the query. Query 1 left the name unset above, and here a list query
    // with no entries must not set it either or send a signal.
    store().storePlatformFriends(0, {});
    EXPECT_EQ(store().getUserName(), "");
    // A first record without an open id is the player's own profile.
    store().storePlatformFriends(2, {{"me", "", "", ""}, {"x", "ox", "", ""}});
    EXPECT_EQ(store().getUserName(), "me");
    // The whole reply counts as the profile: "x" came along as its second entry and is still not
    // stored as a friend.
    EXPECT_TRUE(store().getFriendInfo()->empty());
    store().storePlatformFriends(2, {{"x", "ox", "m", "http://p"}});
    ASSERT_EQ(store().getFriendInfo()->size(), 1u);
    EXPECT_EQ((*store().getFriendInfo())[0].picture, "http://p");
    // Of the four replies, just the last one stored a friend list, so there is a single signal.
    // Taking over the player's own name does not send it.
    EXPECT_EQ(changes, 1);
}

TEST_F(FriendManagerTest, SortsStrongestAndNewestFirst) {
    store().sortFriendByFight();  // empty: nothing to do
    friends::RetFriendInfo reply;
    *reply.add_data() = friendRecord(1, 5);
    *reply.add_data() = friendRecord(2, 0xF0000000u);  // above INT32_MAX: compared unsigned
    *reply.add_data() = friendRecord(3, 50);
    // Stored in the order 5, 0xF0000000, 50. Read as a signed number the middle value would be
    // negative and sort last, whereas unsigned it is the largest and comes first.
    store().storeFriendInfo(reply);
    store().sortFriendByFight();
    auto* list = store().getfriendListInfo();
    EXPECT_EQ((*list)[0].data.main().charid(), 2u);
    EXPECT_EQ((*list)[1].data.main().charid(), 3u);
    EXPECT_EQ((*list)[2].data.main().charid(), 1u);

    friends::ResEnergyList gifts;
    *gifts.add_req_get_energy() = gift(1, 10);
    *gifts.add_req_get_energy() = gift(2, 0xFFFFFFF0u);
    *gifts.add_req_get_energy() = gift(3, 30);
    // The same trap with times: 0xFFFFFFF0 would be -16 if signed. Unsigned, it is the newest gift
    // and leads the list.
    store().storeEnergyList(gifts);
    store().sortSendListBytime();
    auto* sent = store().getFriendSendList();
    EXPECT_EQ((*sent)[0].from_char_id(), 2u);
    EXPECT_EQ((*sent)[1].from_char_id(), 3u);
    EXPECT_EQ((*sent)[2].from_char_id(), 1u);
}

TEST_F(FriendManagerTest, ResetForLoginEmptiesTheListsOnly) {
    // Fills all three lists and sets every scalar to a value other than its starting one, so that
    // a field wrongly cleared by the reset is noticed.
    store().storePlatformFriends(0, {{"x", "ox", "", ""}});
    friends::RetFriendInfo reply;
    *reply.add_data() = friendRecord(1, 0);
    store().storeFriendInfo(reply);
    friends::ResEnergyList gifts;
    *gifts.add_req_get_energy() = gift(1, 10);
    gifts.set_times(2);
    store().storeEnergyList(gifts);
    store().setUserName("me");
    store().setUserOpenId("my-open");
    store().setCurrentItemType(2);
    store().lastFriendInfoTime = 11;
    store().lastEnterTime = 12;

    store().resetForLogin();
    EXPECT_TRUE(store().getFriendInfo()->empty());
    EXPECT_TRUE(store().getfriendListInfo()->empty());
    EXPECT_TRUE(store().getFriendSendList()->empty());
    // The collection count belongs to the gift list and is reset with it, although it is not a
    // list itself.
    EXPECT_EQ(store().getEnergyTimes(), 0);
    // The player's identity, the chosen tab and the two timestamps survive. Code that needs them
    // fresh after a login has to set them itself.
    EXPECT_EQ(store().getUserName(), "me");
    EXPECT_EQ(store().getUserOpenId(), "my-open");
    EXPECT_EQ(store().getCurrentItemType(), 2);
    EXPECT_EQ(store().lastFriendInfoTime, 11);
    EXPECT_EQ(store().lastEnterTime, 12);
}

}  // namespace
