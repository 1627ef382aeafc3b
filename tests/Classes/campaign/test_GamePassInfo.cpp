/*
 * Checks the GamePassInfo singleton against small in-memory tables. Each test starts with no
 * store, feeds a new one through calls such as addToUnlocData or setMsgReward, and reads the
 * outcome back through its getters. Expected numbers come from the rows loadDungeonTables puts in
 * place, unless a test loads its own. Tests that load drop or chapter rows destroy the store again
 * so that its lists are built from them, while the boss tests keep one store on purpose and expect
 * it to follow the changed tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CampaignTestSupport.h"
#include "GamePassInfo.h"
#include "areadata.pb.h"
#include "message.pb.h"
#include "monsterTypedata.pb.h"
#include "support/TableLoad.h"

namespace {

class GamePassInfoTest : public ::testing::Test {
  protected:
    // The tables are loaded before the old store goes, so the first store() call in a test builds
    // its records from complete rows and carries no stars or marks over from an earlier test.
    void SetUp() override {
        CampaignTest::loadDungeonTables();
        GamePassInfo::destroy();
    }
    void TearDown() override { GamePassInfo::destroy(); }
    // Asks for the instance on each call instead of keeping a reference, because several tests
    // call destroy() halfway and a kept reference would then dangle.
    GamePassInfo& store() { return *GamePassInfo::instance(); }
};

// preId and nextId are not mirror images: 1005 and 2001 both name 1003 as predecessor, yet 1003
// has nextId 0. The two stages with preId 0 are the ones open from the start.
TEST_F(GamePassInfoTest, RecordsComeFromTheStageTableFirstRowWinning) {
    const struct {
        uint32_t id;
        bool open;
        uint32_t pre;
        uint32_t next;
    } cases[] = {
        // 1001: the second row with that id is ignored. 1003: 1005 follows it
        // in its chain but is no id neighbour, so 1003 ends its run.
        {1001, true, 0, 1002}, {1002, false, 1001, 1003}, {1003, false, 1002, 0},
        {1004, true, 0, 0},    {1005, false, 1003, 0},    {2001, false, 1003, 0},
    };
    for (const auto& c : cases) {
        const STPassInfo* info = store().getPassInfoById(c.id);
        // ASSERT ends the test here, since the checks below dereference the pointer.
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->isOpen, c.open) << c.id;
        EXPECT_EQ(info->preId, c.pre) << c.id;
        EXPECT_EQ(info->nextId, c.next) << c.id;
        EXPECT_EQ(info->star, 0u);
    }
    // An unknown id has two answers: the pointer getter returns null, which callers must check,
    // and the value getter returns a record whose id is 0.
    EXPECT_EQ(store().getPassInfoById(9999), nullptr);
    EXPECT_EQ(store().getPassInfoWithId(9999).id, 0u);
}

TEST_F(GamePassInfoTest, ChapterListsComeFromTheirJsonAndABadTextGivesNone) {
    EXPECT_EQ(store().getallPassWithChapter(101), (std::vector<int32_t>{1001, 1002, 1003}));
    EXPECT_EQ(store().getallPassWithChapter(102), (std::vector<int32_t>{1004, 1005}));
    // Chapter 103 has no stages but keeps its place in the chapter order. Its empty list must not
    // count as "all passed", and its state stays 0.
    EXPECT_TRUE(store().getallPassWithChapter(103).empty());
    EXPECT_FALSE(store().chapterAllPassWithId(103));
    EXPECT_EQ(store().getChapterState(103), 0);
    EXPECT_EQ(store().getChapterOrder(), (std::vector<uint32_t>{101, 102, 103, 501}));
    // With true, only open stages are listed: of 1001, 1002 and 1003, just 1001 is open in a new
    // store.
    EXPECT_EQ(store().getPassWithChapter(101, true), (std::vector<int32_t>{1001}));
    EXPECT_EQ(store().getChapterIdWithpassId(1005), 102);
    EXPECT_EQ(store().getChapterIdWithpassId(7), 0);
}

TEST_F(GamePassInfoTest, FewerStarsKeepTheStoredOnesButStillOpenSuccessors) {
    store().addToUnlocData(1002, 3, false);
    const STPassInfo before = store().getPassInfoWithId(1002);
    EXPECT_EQ(before.star, 3u);
    EXPECT_FALSE(before.starAniPending) << "the list reply never animates";
    EXPECT_TRUE(store().getPassInfoWithId(1003).isOpen);
    // getPassInfoById hands out the stored record itself, so this write really closes 1003 in the
    // store; the copy in "before" is unaffected.
    store().getPassInfoById(1003)->isOpen = false;  // as if only the stars had come

    // Two stars are fewer than the stored three, so star stays 3, addStar is 0 and no star
    // animation is due. The step that opens successors must run all the same, or 1003 would stay
    // closed.
    store().addToUnlocData(1002, 2, true);
    const STPassInfo after = store().getPassInfoWithId(1002);
    EXPECT_EQ(after.star, 3u);
    EXPECT_FALSE(after.starAniPending);
    EXPECT_EQ(after.addStar, 0u);
    EXPECT_TRUE(store().getPassInfoWithId(1003).isOpen);
    EXPECT_TRUE(store().getPassInfoWithId(1003).unlockAniPending) << "opened now, with animation";
}

TEST_F(GamePassInfoTest, MoreStarsWithAnimationMarkTheRiseAndClearThePredecessor) {
    store().addToUnlocData(1001, 1, true);
    EXPECT_TRUE(store().getPassInfoWithId(1001).starAniPending);
    EXPECT_TRUE(store().getPassInfoWithId(1002).unlockAniPending);

    // Going from 1 star to 3 leaves addStar at 2, the rise and not the new total.
    store().addToUnlocData(1001, 3, true);
    STPassInfo first = store().getPassInfoWithId(1001);
    EXPECT_EQ(first.star, 3u);
    EXPECT_EQ(first.addStar, 2u);
    EXPECT_FALSE(first.unlockAniPending);

    // Progress on 1002 wipes the marks of its predecessor 1001. That leaves 1002 as the stage with
    // a star rise to show and 1003 as the newly opened one, which the two chapter queries below
    // return.
    store().addToUnlocData(1002, 1, true);
    first = store().getPassInfoWithId(1001);
    EXPECT_FALSE(first.starAniPending) << "the predecessor's marks go";
    EXPECT_FALSE(first.unlockAniPending);
    EXPECT_EQ(store().getStarUpPass(101), 1002);
    EXPECT_EQ(store().getNewOpenPass(101), 1003);
}

TEST_F(GamePassInfoTest, OpeningAnEliteStageRemembersIt) {
    store().addToUnlocData(1003, 1, false);
    EXPECT_EQ(store().getLastSelectElite(), 0u) << "no animation, no memory";
    // The first call has already opened the successors of 1003, so a new store is needed for the
    // animated call to find 2001 closed again.
    GamePassInfo::destroy();
    store().addToUnlocData(1003, 1, true);
    EXPECT_EQ(store().getLastSelectElite(), 2001u);
    EXPECT_TRUE(store().getPassInfoWithId(1005).isOpen);
}

TEST_F(GamePassInfoTest, ChaptersOpenWhenTheirPredecessorIsCleared) {
    // chapterIsOpen is false for 101 although getChapterVector lists it two lines below, so the
    // two are not interchangeable for the first chapter.
    EXPECT_FALSE(store().chapterIsOpen(101)) << "the first chapter has no predecessor";
    EXPECT_FALSE(store().chapterIsOpen(102));
    EXPECT_EQ(store().getChapterVector(CopyNormal), (std::vector<uint32_t>{101}));
    // Clearing all three stages of 101 is what opens 102.
    for (uint32_t stage : {1001u, 1002u, 1003u}) {
        store().addToUnlocData(stage, 3, false);
    }
    EXPECT_TRUE(store().chapterIsOpen(102));
    EXPECT_EQ(store().getChapterVector(CopyNormal), (std::vector<uint32_t>{101, 102}));
    EXPECT_EQ(store().getChapterVector(CopyElite), (std::vector<uint32_t>{501}));
    EXPECT_EQ(store().getLastOpenChapter(CopyNormal), 102);
    EXPECT_EQ(store().getPreChapter(101), 0);
    EXPECT_EQ(store().getPreChapter(102), 101);
    EXPECT_EQ(store().getNextChapter(101), 102);
    EXPECT_EQ(store().getNextChapter(501), 0);
}

TEST_F(GamePassInfoTest, ChapterStarsCountPendingOnesOnlyWhenAsked) {
    store().addToUnlocData(1001, 3, false);
    store().addToUnlocData(1002, 2, true);
    // 3 stars on 1001 plus 2 on 1002 make 5. The 2 came with an animation still to play, so the
    // false form gives 3 until setPassStarPlayed(1002) settles them.
    EXPECT_EQ(store().getChapterStarNum(101, true), 5u);
    EXPECT_EQ(store().getChapterStarNum(101, false), 3u);
    store().setPassStarPlayed(1002);
    EXPECT_EQ(store().getChapterStarNum(101, false), 5u);
    EXPECT_EQ(store().getChapterStarNum(103, true), 0u);
}

TEST_F(GamePassInfoTest, ChapterStateOfAnUnviewedChapterWithoutStarsIsExactly16) {
    store().addToUnlocData(1001, 0, true);  // opens 1002 with an unlock mark
    // The whole value is compared, so anything else added to the state besides 16 makes this fail.
    EXPECT_EQ(store().getChapterState(101), 16);
}

TEST_F(GamePassInfoTest, DropAndRewardIndexes) {
    // Item 300 is dropped directly, while 400 and 401 are reached through group 8, which is why 8
    // itself finds nothing.
    EXPECT_EQ(store().getPassListWithId(300), (std::vector<uint32_t>{1001, 1002})) << "each stage once";
    EXPECT_EQ(store().getPassListWithId(400), (std::vector<uint32_t>{1001, 1002}));
    EXPECT_EQ(store().getPassListWithId(401), (std::vector<uint32_t>{1001, 1002}));
    EXPECT_TRUE(store().getPassListWithId(8).empty()) << "a group id is no item";
    EXPECT_EQ(store().getPassListWithRewardCaiLiaoId(500), (std::vector<uint32_t>{1001, 1002}));
    EXPECT_EQ(store().getPassListWithRewardCaiLiaoId(501), (std::vector<uint32_t>{1001}));
    EXPECT_TRUE(store().getPassListWithRewardCaiLiaoId(0).empty());
}

// A drop entry is read with the pattern "%d,%d": its leading number, and a
// group flag when a "," follows that number at once. A number past 32 bits
// names no item or group (4294967295) instead of wrapping onto a low id, and a
// flag past int is as non-zero as any other.
TEST_F(GamePassInfoTest, HostileDropEntriesIndexTheItemsTheirNumbersName) {
    // The comma must touch the number: "8 ,1" stays item 8, whereas "8, 1" is group 8 because %d
    // skips blanks before the flag. "1e10,0" stops at the e and names item 1. Negative numbers
    // turn into their 32-bit unsigned form, so -3 becomes 4294967293. 4294967596 is 2^32 + 300 and
    // 4294967304 is 2^32 + 8, so wrapping would show up as item 300 or group 8.
    const struct {
        const char* entry;
        std::vector<uint32_t> items;
    } cases[] = {
        {"300,0", {300}},
        {"8,1", {400, 401}},
        {"300", {300}},
        {" +300,0", {300}},
        {"8 ,1", {8}},
        {"8x,1", {8}},
        {",1", {0}},
        {"8,", {8}},
        {"8, 1", {400, 401}},
        {"-3,0", {4294967293u}},
        {"-1,0", {4294967295u}},
        {"nan,1", {0}},
        {"inf,0", {0}},
        {"1e10,0", {1}},
        {"2147483648,0", {2147483648u}},
        {"4294967296,0", {4294967295u}},
        {"4294967596,0", {4294967295u}},
        {"9223372036854775808,0", {4294967295u}},
        {"8,-1", {400, 401}},
        {"8,nan", {8}},
        {"8,4294967296", {400, 401}},
        {"8,9223372036854775808", {400, 401}},
        {"4294967304,1", {}},
    };
    // Holds every id the cases name as well as those a wrapped number would land on, so each case
    // also proves what is not indexed.
    const uint32_t probes[] = {0u, 1u, 8u, 300u, 400u, 401u, 2147483648u, 4294967293u, 4294967295u};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ZovTest::loadTable(tbx::droplistdata(),
                           std::string("datas { tbxid: 7 id: 7 dropItemId: \"") + c.entry + "\" }");
        // The drop index lives in the store, so the store must go before the row just loaded can
        // be indexed.
        GamePassInfo::destroy();
        for (const uint32_t item : probes) {
            const bool named = std::find(c.items.begin(), c.items.end(), item) != c.items.end();
            EXPECT_EQ(store().getPassListWithId(item),
                      named ? (std::vector<uint32_t>{1001, 1002}) : std::vector<uint32_t>{})
                << item;
        }
    }
}

TEST_F(GamePassInfoTest, ActivityRecordsAreReplacedWholeAndRemoved) {
    store().setActibityData({{40, 1, 100, 50}, {41, 0, 0, 70}});
    // The second record for 40 replaces the first whole: closeTime falls from 100 to 0 instead of
    // surviving a merge.
    store().setActibityData({{40, 0, 0, 90}});
    const Cmd::stActivityData a = store().getActivityDataWithId(40);
    EXPECT_EQ(a.isOpen, 0);
    EXPECT_EQ(a.closeTime, 0u);
    EXPECT_EQ(a.openTime, 90u);
    // 77 has no record, and removing it must not disturb the rest. A removed or unknown id reads
    // back with mapId 0.
    store().removeActivityData({41, 77});
    EXPECT_EQ(store().getActivityDataWithId(41).mapId, 0u);
    EXPECT_EQ(store().getActivityDataWithId(40).mapId, 40u);
}

TEST_F(GamePassInfoTest, StarRewardsAreReplacedPerChapter) {
    msg::MapPhaseRewardInfo info;
    msg::t_MapPhaseReward* entry = info.add_mapreward();
    entry->set_mapid(101);
    // Rewards are taken by position: the first fills star1 and taken1, the second star2 and
    // taken2. The first sets no getflag, so it reads as false.
    entry->add_reward()->set_star(9);
    msg::t_MapStarReward* second = entry->add_reward();
    second->set_star(18);
    second->set_getflag(true);
    store().setMsgReward(info);
    STMapStarReward r = store().getRewardMapWithId(101);
    EXPECT_EQ(r.star1, 9u);
    EXPECT_FALSE(r.taken1);
    EXPECT_EQ(r.star2, 18u);
    EXPECT_TRUE(r.taken2);

    // entry still points into info, so the same message is sent again with one chest fewer. The
    // old 18 and its taken flag must not linger in the store.
    entry->mutable_reward()->RemoveLast();
    store().setMsgReward(info);
    r = store().getRewardMapWithId(101);
    EXPECT_EQ(r.star2, 0u) << "a missing chest reads as threshold 0, not taken";
    EXPECT_FALSE(r.taken2);
}

TEST_F(GamePassInfoTest, FrontierAndUnlockLevel) {
    EXPECT_TRUE(store().isLastOpenPassInChapter(101, 1001));
    EXPECT_FALSE(store().isLastOpenPassInChapter(101, 1002)) << "not open";
    // Clearing 1001 opens 1002, which moves the frontier on, so 1001 stops being the last open
    // stage.
    store().addToUnlocData(1001, 1, false);
    EXPECT_FALSE(store().isLastOpenPassInChapter(101, 1001));
    EXPECT_EQ(store().getUnlockLevel(1001), 5u) << "above the default level 0";
    EXPECT_EQ(store().getUnlockLevel(1002), 0u);
}

TEST_F(GamePassInfoTest, BossCheckFollowsTheTablesAsTheyAreNow) {
    // Stage 1004 has the same area text as 1001; 11 is a fight area (type 0)
    // naming monster group 7, 12 is not.
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 1001 id: 1001 areaId: "[11,12]" }
        datas { tbxid: 1002 id: 1002 areaId: "[12]" }
        datas { tbxid: 1003 id: 1003 areaId: "not json" }
        datas { tbxid: 1004 id: 1004 areaId: "[11,12]" }
    )");
    ZovTest::loadTable(tbx::areadata(), R"(
        datas { tbxid: 11 id: 11 type: 0 monsterGroup: "[7]" }
        datas { tbxid: 12 id: 12 type: 1 monsterGroup: "[8]" }
    )");
    // The path for stage 1001 is area text "[11,12]", then area 11 of type 0, then group 7, then
    // the last id in its list, 41. The bool depends only on finding a fight area, so an unreadable
    // monster list still gives true. All cases share one store, so an answer remembered from an
    // earlier table would fail.
    const struct {
        const char* monsters;  // group 7's monster list
        uint32_t stage;
        bool boss;
        int32_t monster;  // -1: left as it was
    } cases[] = {
        {R"([{\"id\":40},{\"id\":41}])", 1001, true, 41},
        {R"([{\"id\":40},{\"id\":41}])", 1002, false, -1},
        {R"([{\"id\":40},{\"id\":41}])", 1003, false, -1},
        // The group's list changed: the stage asked before, and one with the
        // same area text, read the new one.
        {R"([{\"id\":50}])", 1001, true, 50},
        {R"([{\"id\":50}])", 1004, true, 50},
        {"not json", 1001, true, -1},
        {R"([{\"name\":1}])", 1004, true, -1},
    };
    for (const auto& c : cases) {
        ZovTest::loadTable(
            tbx::monsterTypedata(),
            std::string("datas { tbxid: 7 monsterGroupID: 7 monsterType: \"") + c.monsters + "\" }");
        // Reset for each case, because the call writes to it only when it finds a monster; callers
        // have to set their own default too.
        int32_t monster = -1;
        EXPECT_EQ(store().isBossPassInfo(int32_t(c.stage), monster), c.boss) << c.stage << " " << c.monsters;
        EXPECT_EQ(monster, c.monster) << c.stage << " " << c.monsters;
    }
}

// A boss area's group number is read as atoi reads it, taken as an id: one
// past 32 bits names no group instead of wrapping onto group 7.
TEST_F(GamePassInfoTest, AGroupNumberPast32BitsNamesNoGroup) {
    ZovTest::loadTable(tbx::mapdata(), R"(datas { tbxid: 1001 id: 1001 areaId: "[11]" })");
    // Two groups are loaded to tell the outcomes apart: 4294967303 is 2^32 + 7, so wrapping would
    // give 41 from group 7, while holding at the highest id gives 42.
    ZovTest::loadTable(tbx::monsterTypedata(), R"(
        datas { tbxid: 7 monsterGroupID: 7 monsterType: "[{\"id\":41}]" }
        datas { tbxid: 4294967295 monsterGroupID: 4294967295 monsterType: "[{\"id\":42}]" }
    )");
    // Reading stops at the first character that is no digit, so "[7:3:1]" is group 7 and "[1e10]"
    // is group 1, which has no row. "[-1]" becomes 4294967295 and finds 42.
    const struct {
        const char* group;
        int32_t monster;  // -1: no group row, left as it was
    } cases[] = {
        {"[7]", 41},
        {"[7:3:1]", 41},
        {"[ 7]", 41},
        {"[-1]", 42},
        {"[-3]", -1},
        {"[nan]", -1},
        {"[1e10]", -1},
        {"[4294967295]", 42},
        {"[4294967296]", 42},
        {"[4294967303]", 42},
        {"[9223372036854775808]", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ZovTest::loadTable(tbx::areadata(), std::string("datas { tbxid: 11 id: 11 type: 0 monsterGroup: \"") +
                                                c.group + "\" }");
        int32_t monster = -1;
        // True in every case, since area 11 is a fight area whether or not its group exists.
        EXPECT_TRUE(store().isBossPassInfo(1001, monster));
        EXPECT_EQ(monster, c.monster);
    }
}

TEST_F(GamePassInfoTest, NumbersNoIdCanHoldReadAsNoneInEveryList) {
    // The downloaded tables may hold any JSON number: one an id cannot hold
    // reads as a non-number does (0 in a stage or area list, skipped as a
    // monster), never as a wrapped or undefined value.
    ZovTest::loadTable(tbx::mapcopydata(), R"(
        datas { tbxid: 501 id: 501 Type: 3 areaId: "[5001, 5002, 1e300]" }
        datas { tbxid: 502 id: 502 Type: 3 areaId: "[-1, 5000000000, -0.5, 1e19, 2001]" }
    )");
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 1001 id: 1001 rewardInfo: "[1e19, -1, 5000000000, 1e300, -0.5, 500]" areaId: "[11, 1e300, -1]" }
    )");
    ZovTest::loadTable(tbx::areadata(), R"(
        datas { tbxid: 11 id: 11 type: 0 monsterGroup: "[7]" }
    )");
    ZovTest::loadTable(tbx::monsterTypedata(), R"(
        datas { tbxid: 7 monsterGroupID: 7
                monsterType: "[{\"id\":41}, {\"id\":-1}, {\"id\":5000000000}, {\"id\":1e300}, {\"id\":1e19}]" }
    )");
    GamePassInfo::destroy();
    EXPECT_EQ(store().getallPassWithChapter(501), (std::vector<int32_t>{5001, 5002, 0}));
    // Bad numbers keep their slot as 0 instead of being dropped, so 2001 stays fifth.
    EXPECT_EQ(store().getallPassWithChapter(502), (std::vector<int32_t>{0, 0, 0, 0, 2001}));
    EXPECT_EQ(store().getPassListWithRewardCaiLiaoId(500), (std::vector<uint32_t>{1001}));
    EXPECT_TRUE(store().getPassListWithRewardCaiLiaoId(UINT32_MAX).empty()) << "-1 is no item id";
    // 705032704 is 5000000000 - 2^32, the id that a plain cut to 32 bits would produce.
    EXPECT_TRUE(store().getPassListWithRewardCaiLiaoId(705032704).empty())
        << "5000000000 is not cut to 32 bits";
    int32_t monster = -1;
    EXPECT_TRUE(store().isBossPassInfo(1001, monster));
    // The last readable id wins: the four entries after 41 are skipped and must not overwrite it.
    EXPECT_EQ(monster, 41);
}

}  // namespace
