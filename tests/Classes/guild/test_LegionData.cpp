/*
 * Feeds the guild store protobuf messages built in memory and reads the result back through its
 * getters, with no screen or connection involved. The fixture drops the store before and after a
 * test, so state passes between calls within one test but not from one test to the next. Instance
 * lists depend on the order of calls: the reset flag decides whether the next list rebuilds the
 * store or merges into it, and reward lists need their instance to be there first. Trace output is
 * collected in a list, so a test can also check what the store reports when a lookup fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuildTestSupport.h"
#include "LegionData.h"
#include "Trace.h"

namespace {

// A function-local static lets the captureless sink lambda reach the list without a fixture
// pointer. It outlives a single test, which is why SetUp clears it.
std::vector<std::string>& traced() {
    static std::vector<std::string> lines;
    return lines;
}

class LegionDataTest : public ::testing::Test {
  protected:
    // The store is dropped after the tables load, so the next getLegionData() call builds it from
    // these rows and not from what an earlier test had loaded.
    void SetUp() override {
        GuildTest::loadGuildTables();
        LegionData::destroy();
        traced().clear();
        Zov::setTraceSink([](const char* text) { traced().push_back(text); });
    }
    // Resetting the sink stops later tests from writing into the list, and dropping the store
    // stops them from inheriting instances or members.
    void TearDown() override {
        Zov::setTraceSink(nullptr);
        LegionData::destroy();
    }
    // Looks the store up on each call instead of keeping a reference, which would dangle after
    // destroy().
    LegionData& store() { return *getLegionData(); }

    // Stage ids count up from 1 in the order of the percentages, so {100, 50, 0} becomes stages 1,
    // 2 and 3. The returned pointer belongs to the message and stays valid while further instances
    // are added to it.
    static union_fb::union_copy_info* addInstance(union_fb::union_copy& m, uint64_t id, uint32_t copyId,
                                                  std::vector<uint32_t> percents = {}) {
        union_fb::union_copy_info* c = m.add_infos();
        c->set_id(id);
        c->set_copy_id(copyId);
        uint32_t level = 1;
        for (uint32_t p : percents) {
            union_fb::union_copy_level_info* l = c->add_level_infos();
            l->set_level_id(level++);
            l->set_finish_percent(p);
        }
        return c;
    }
};

TEST_F(LegionDataTest, DungeonsComeFromTheTableFirstRowWinning) {
    const LegionBattleInfo* staged = store().getBaseBattleInfo(10);
    ASSERT_NE(staged, nullptr);
    const std::map<uint32_t, uint32_t> levels{{1001, 5}, {1002, 6}};
    EXPECT_EQ(staged->levelMap, levels);
    ASSERT_EQ(staged->rewardList.size(), 2u);
    EXPECT_EQ(staged->rewardList[0].itemId, 10u);
    EXPECT_EQ(staged->rewardList[0].itemNum, 1u);
    EXPECT_EQ(staged->rewardList[1].itemId, 11u);
    EXPECT_EQ(staged->rewardList[1].itemNum, 2u);

    const LegionBattleInfo* repeated = store().getBaseBattleInfo(11);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->levelMap.count(2001), 1u) << "the first row of an id stays";
    EXPECT_TRUE(store().getBaseBattleInfo(20)->levelMap.empty());
    EXPECT_TRUE(store().getBaseBattleInfo(20)->rewardList.empty());

    // Five rows, four ids: every row counts by its type.
    EXPECT_EQ(store().getBaseBattleSize(1), 4);
    // The type counts add up to 4 + 1 = 5 rows, so the repeated row is counted although its data
    // is dropped. For 0 the answer equals the number of distinct ids.
    EXPECT_EQ(store().getBaseBattleSize(2), 1);
    EXPECT_EQ(store().getBaseBattleSize(0), 4);
    // The index runs over the ids 10, 11, 20 and 30, so 3 is the last valid position and 4 gives
    // null.
    EXPECT_EQ(store().getBaseBattleInfoByIndex(3)->id, 30u);
    EXPECT_EQ(store().getBaseBattleInfoByIndex(4), nullptr);
    EXPECT_EQ(store().getBaseBattleInfo(99), nullptr);
}

TEST_F(LegionDataTest, InstanceProgressIsTheMeanOfItsStages) {
    // The mean is cut down, not rounded: (100 + 99) / 2 = 99.5 gives 99. An instance without
    // stages gives 0 and must not divide by zero.
    const struct {
        std::vector<uint32_t> percents;
        uint32_t mean;
    } cases[] = {{{100, 50, 0}, 50}, {{100, 99}, 99}, {{}, 0}};
    for (const auto& c : cases) {
        union_fb::union_copy m;
        addInstance(m, 5, 10, c.percents);
        // The previous case's refresh lowered the flag and used the same id 5. Raising it again
        // makes this case start from a rebuilt list instead of a merge.
        store().setResetCopy(true);
        store().refreshCopyInfo(m);
        ASSERT_NE(store().getCopyInfoByID(5), nullptr);
        EXPECT_EQ(store().getCopyInfoByID(5)->finishPercent, c.mean);
    }
}

TEST_F(LegionDataTest, InstancesMergeByIdUntilAReset) {
    union_fb::union_copy first;
    // The low 32 bits of this id are 3, so the plain id 3 in the second message has to find this
    // same entry, while the entry keeps its full 64-bit id.
    addInstance(first, (7ull << 32) | 3, 10)->set_trigger_name("甲");
    addInstance(first, 4, 11);
    EXPECT_TRUE(store().getResetCopy()) << "a fresh store rebuilds its first list";
    store().refreshCopyInfo(first);
    EXPECT_FALSE(store().getResetCopy());

    union_fb::union_copy second;
    union_fb::union_copy_info* again = addInstance(second, 3, 20, {40});
    again->set_trigger_name("乙");
    for (int i = 0; i < 2; ++i) {
        union_fb::union_copy_share_info* s = again->add_share_info();
        s->set_user_id(9);
        s->set_baseid(10);
        s->set_num(1);
    }
    store().refreshCopyInfo(second);
    // Sending the same message twice tells replacing from appending: the share list must end with
    // 2 records, not 4. The two equal records within one message both stay.
    store().refreshCopyInfo(second);
    ASSERT_EQ(store().getLegionBattleSize(), 2u) << "an instance missing from a merge stays";
    const LegionCopyInfo* merged = store().getCopyInfoByID(3);
    EXPECT_EQ(merged->triggerName, "乙");
    EXPECT_EQ(merged->copyId, 10u) << "kept from the entry's creation";
    EXPECT_EQ(merged->instanceId, (7ull << 32) | 3);
    EXPECT_EQ(merged->shareList.size(), 2u) << "one per share record of the last message";
    EXPECT_EQ(store().getCopyInfoByIndex(0), merged);
    EXPECT_EQ(store().getCopyInfoByIndex(-1), nullptr);
    EXPECT_EQ(store().getCopyInfoByIndex(2), nullptr);
    EXPECT_EQ(store().getCopyInfoByCopyID(11)->instanceId, 4u);

    // Clearing also raises the reset flag, so the next list rebuilds the store.
    store().clearCopyInfo();
    EXPECT_EQ(store().getLegionBattleSize(), 0u);
    EXPECT_TRUE(store().getResetCopy());
}

TEST_F(LegionDataTest, MembersSortByTitleThenContribution) {
    Union::union_member members;
    // The lower title goes first, so member 2 leads. Members 1 and 3 share title 3, and the larger
    // contribution, 9 against 2, puts 3 ahead of 1.
    const struct {
        uint64_t id;
        uint32_t title;
        uint32_t contribute;
    } rows[] = {{1, 3, 2}, {2, 1, 5}, {3, 3, 9}};
    for (const auto& r : rows) {
        Union::union_member_info* m = members.add_members();
        m->set_user_id(r.id);
        m->set_title(r.title);
        m->set_contribute(r.contribute);
    }
    int changes = 0;
    Zov::Connection c = LegionData::signals().membersChanged.connect([&] { ++changes; });
    store().updateUnionMember(members);
    // One signal for the whole message, not one per member.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store().getMemberIdList(), (std::vector<uint64_t>{1, 2, 3})) << "kept in message order";
    store().sortGuildMembers();
    EXPECT_EQ(store().getMemberIdList(), (std::vector<uint64_t>{2, 3, 1}));
    EXPECT_TRUE(store().isUnionMember(3));
    EXPECT_FALSE(store().isUnionMember(4));
    // The lookup returns a record even for an unknown id, so a caller has to test user_id() for 0
    // or ask isUnionMember() first.
    EXPECT_EQ(store().getUnionMemberById(4).user_id(), 0u) << "an absent player reads the empty record";
    EXPECT_EQ(store().getUnionMemberById(4).title(), 0u);
}

TEST_F(LegionDataTest, MemberSortHoldsForIdsFarApart) {
    // Equal in every other key: the low 32 bits decide, larger first, also
    // for values whose 32-bit difference overflows.
    Union::union_member members;
    // By their low halves these rank 0xffffffff, 0x80000002, 0x7fffffff, 5, 1, so the largest
    // 64-bit id comes next to last. 0x80000002 - 1 doesn't fit a signed 32-bit integer, so
    // comparing by the sign of the difference would order that pair wrongly.
    const std::vector<uint64_t> ids{0x00000001, 0x80000002, 0x7fffffff, 0xffffffff, 0x100000005};
    for (int round = 0; round < 8; ++round) {
        for (uint64_t id : ids) {
            // Eight rounds make 40 members. The shift also carries 0xffffffff past 32 bits: adding
            // 0x1000 leaves a low half of 0xfff, which moves it far down the order.
            members.add_members()->set_user_id(id + static_cast<uint64_t>(round) * 0x1000);
        }
    }
    store().updateUnionMember(members);
    store().sortGuildMembers();
    const std::vector<uint64_t>& sorted = store().getMemberIdList();
    // Adding 0u makes the int count unsigned, so the comparison with size_t doesn't mix signs.
    ASSERT_EQ(sorted.size(), members.members_size() + 0u);
    for (size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_GE(static_cast<uint32_t>(sorted[i - 1]), static_cast<uint32_t>(sorted[i]));
    }
}

TEST_F(LegionDataTest, ApplicationsAndTheAppliedGuilds) {
    Union::union_apply_list list;
    list.add_infos()->set_user_id(8);
    store().updateUnionApplyList(list);
    EXPECT_EQ(store().getApplyInfoById(8).user_id(), 8u);
    EXPECT_EQ(store().getApplyInfoById(9).user_id(), 0u);

    Union::union_require_list guilds;
    guilds.add_apply_list(70);
    guilds.add_require_list()->set_level(3);
    // Added before the reply arrives, so that its absence afterwards shows the reply replaces the
    // local list.
    store().addApplyList(5);
    store().updataUnionRequireList(guilds);
    EXPECT_EQ(store().getApplyList(), (std::vector<uint64_t>{70})) << "replaced by the reply";
    EXPECT_EQ(store().getRequireList().size(), 1u);
    // Adding doesn't filter duplicates and cancelling removes a single entry: two adds and one
    // cancel leave one 71.
    store().addApplyList(71);
    store().addApplyList(71);
    store().cancelApplyList(71);
    EXPECT_EQ(store().getApplyList(), (std::vector<uint64_t>{70, 71}));
    store().cancelApplyList(99);
    EXPECT_EQ(store().getApplyArmyCount(), 2);

    Union::union_rank rank;
    rank.add_require_list()->set_level(1);
    rank.add_require_list()->set_level(2);
    store().setArmyRank(rank);
    EXPECT_EQ(store().getArmyRankRequireList().size(), 2u);
    // Appending to the earlier list would put level 1 at this index. Reading 2 shows that the rank
    // reply replaced the guild list as well.
    EXPECT_EQ(store().getRequireList()[1].level(), 2u);
}

TEST_F(LegionDataTest, MercenaryListsAndTheirOrders) {
    Union::ResMercenary dispatched;
    // The groove is sent once for the whole reply and copied into each list entry.
    dispatched.set_groove(3);
    dispatched.add_mercenary()->set_card_position(2);
    dispatched.add_mercenary()->set_card_position(0);
    store().updataUnionMercenary(dispatched);
    ASSERT_EQ(store().getUnionMercenaryList().size(), 2u);
    EXPECT_EQ(store().getUnionMercenaryList()[1].groove, 3u);
    EXPECT_EQ(store().getPositionList(), (std::vector<int32_t>{2, 0}));

    Union::ResDisMerList cards;
    // Level goes before fight, both descending: level 9 leads with a fight of just 10, then the
    // two level-5 cards follow as 300 and 100.
    const uint32_t rows[][2] = {{5, 100}, {9, 10}, {5, 300}};
    for (const auto& r : rows) {
        massive::UserCardData* card = cards.add_card();
        card->set_level(r[0]);
        card->set_fight(r[1]);
    }
    store().updataDisMercenaryList(cards);
    const std::vector<massive::UserCardData>& sorted = store().getDisMercenaryList();
    EXPECT_EQ(sorted[0].level(), 9u);
    EXPECT_EQ(sorted[1].fight(), 300u);
    EXPECT_EQ(sorted[2].fight(), 100u);

    Union::ResMercenaryList hire;
    hire.add_list()->mutable_card()->set_fight(1);
    hire.add_list()->mutable_card()->set_fight(7);
    store().updataMercenaryList(hire);
    store().sortMerListByfight(2);
    EXPECT_EQ(store().getMercenaryList()[0].card().fight(), 1u) << "an unknown mode sorts nothing";
    store().sortMerListByfight(1);
    EXPECT_EQ(store().getMercenaryList()[0].card().fight(), 7u);

    // Equal fights keep the reply's order, through repeated sorts of both modes.
    Union::ResMercenaryList ties;
    // Owners divisible by 3 have the higher fight. Common std::sort implementations use an
    // insertion sort for short ranges, which keeps ties in order by chance, so 17 entries show a
    // stable order better than a handful would.
    for (uint64_t owner : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u}) {
        Union::mercenaryList* entry = ties.add_list();
        entry->set_charid(owner);
        entry->mutable_card()->set_fight(owner % 3 == 0 ? 900 : 500);
    }
    store().updataMercenaryList(ties);
    for (int mode : {0, 1, 0}) {
        store().sortMerListByfight(mode);
        std::vector<uint64_t> owners;
        for (const Union::mercenaryList& entry : store().getMercenaryList()) {
            owners.push_back(entry.charid());
        }
        EXPECT_EQ(owners, (std::vector<uint64_t>{3, 6, 9, 12, 15, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17}))
            << mode;
    }
}

TEST_F(LegionDataTest, RewardSharingMarksWhatWasGiven) {
    union_fb::union_copy instances;
    union_fb::union_copy_info* c = addInstance(instances, 40, 10);
    union_fb::union_copy_share_info* given = c->add_share_info();
    given->set_user_id(2);
    given->set_baseid(10);
    given->set_num(1);
    // The instance has to be stored before the reward list arrives: its share record is what marks
    // item 10 as given to member 2.
    store().refreshCopyInfo(instances);

    union_fb::union_copy_share_list list;
    list.set_id(40);
    list.set_copy_id(10);
    // Item 10 comes twice but shares one map entry, hence two entries for three records.
    for (uint32_t id : {10u, 11u, 10u}) {
        union_fb::union_copy_drop_item* item = list.add_items();
        item->set_baseid(id);
        item->set_num(id == 11 ? 4 : 1);
    }
    const struct {
        uint64_t id;
        uint32_t damage;
    } members[] = {{1, 5}, {2, 80}, {3, 20}};
    for (const auto& m : members) {
        union_fb::union_copy_share_member* sm = list.add_members();
        sm->set_user_id(m.id);
        sm->set_damage_value(m.damage);
    }
    store().refreshRewardList(list);
    // Rewards are looked up by dungeon id, here 10, and not by the instance id 40.
    LegionRewardInfo* info = store().getRewardInfoByID(10);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->instanceId, 40u);
    ASSERT_EQ(info->itemMap.size(), 2u);
    EXPECT_TRUE(info->itemMap[10].shared);
    EXPECT_EQ(info->itemMap[10].memberId, 2u);
    EXPECT_FALSE(info->itemMap[11].allocated);
    ASSERT_EQ(info->memberList.size(), 3u);
    // Members are ordered by damage, largest first: 80, 20, 5.
    EXPECT_EQ(info->memberList[0].memberId, 2u);
    EXPECT_TRUE(info->memberList[0].allocated);
    EXPECT_EQ(info->memberList[0].itemId, 10u);
    EXPECT_EQ(info->memberList[1].memberId, 3u);
    EXPECT_EQ(info->getRewardMemByID(7), nullptr);

    // A list for a dungeon with no instance drops the earlier state.
    store().clearCopyInfo();
    store().refreshRewardList(list);
    EXPECT_EQ(store().getRewardInfoByID(10), nullptr);
    // Counting, instead of searching for one match, also proves that the earlier successful
    // refresh logged no such line. The comparison is exact, down to the trailing space.
    size_t logged = 0;
    for (const std::string& line : traced()) {
        logged += line == "find copy 10 error copy no in List " ? 1 : 0;
    }
    EXPECT_EQ(logged, 1u);
}

}  // namespace
