// General stars over real tables: the bonus sums with their truncation, the
// two list orders, the collection red point, the country tabs, the next star
// to light and the signals of the server pushes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CardTestSupport.h"
#include "HandBookManager.h"
#include "SceneMainCharacter.h"
#include "Trace.h"
#include "jiangxingcollect.pb.h"
#include "jiangxingdata.pb.h"
#include "mapdata.pb.h"
#include "star_effect_data.pb.h"

using namespace CardTest;

namespace {

// One server record: the hero, how many of its stars are lit, whether it is owned, and whether it
// is marked new.
struct Star {
    uint32_t hero, lit, have, isNew;
};

// Copies the numbers unchecked, so a test can send counts no table allows, such as 7 lit stars or
// 4294967295.
card::ResponseCardStar stars(const std::vector<Star>& list) {
    card::ResponseCardStar message;
    for (const Star& s : list) {
        card::CardStar* record = message.add_card_star();
        record->set_card_id(s.hero);
        record->set_card_star(s.lit);
        record->set_card_have(s.have);
        record->set_card_new(s.isNew);
    }
    return message;
}

// A star id is the hero id with the star's number as its last digit, and the integer division gets
// the hero back: 1003 / 10 is 100.
std::string starRow(uint32_t id, uint32_t type, uint32_t buff) {
    const std::string n = std::to_string(id);
    return "datas { tbxid: " + n + " id: " + n + " unitId: " + std::to_string(id / 10) +
           " type: " + std::to_string(type) + " buffId: " + std::to_string(buff) + " }\n";
}

class GeneralStars : public CardStoreFixture {
  protected:
    void SetUp() override {
        CardStoreFixture::SetUp();
        HandBookManager::destroy();
        SceneMainCharacter::destroy();
        // An empty map table puts no feature behind a stage, so the red point depends on progress
        // alone until a test loads a lock.
        loadTable(tbx::mapdata(), "");
        // Shares are fractions that the manager turns into whole percents. A star reaches its row
        // here through its buffId, so stars with the same buffId share one value.
        loadTable(tbx::star_effect_data(), R"(
            datas { tbxid: 1 id: 1 num: 0.05 } datas { tbxid: 2 id: 2 num: 0.1 }
            datas { tbxid: 3 id: 3 num: 0.53 } datas { tbxid: 4 id: 4 num: 0.125 })");
        // Hero 100: stars 1 and 2 of category 5 (5 % and 10 %), star 3 of category 5 too.
        // Hero 200: one star of 53 % in category 2; hero 300: two of 12.5 % in category 3.
        loadTable(tbx::jiangxingdata(), starRow(1001, 5, 1) + starRow(1002, 5, 2) + starRow(1003, 5, 2) +
                                            starRow(2001, 2, 3) + starRow(3001, 3, 4) + starRow(3002, 3, 4) +
                                            starRow(4001, 1, 1));
        // Type 1 holds the blue targets (5, then 9) and type 2 the purple one (3). The server
        // names a target by row id, not by the number to reach.
        loadTable(tbx::jiangxingcollect(), R"(
            datas { tbxid: 11 id: 11 type: 1 num: 5 } datas { tbxid: 12 id: 12 type: 1 num: 9 }
            datas { tbxid: 21 id: 21 type: 2 num: 3 })");
    }
    void TearDown() override {
        HandBookManager::destroy();
        SceneMainCharacter::destroy();
        // The collection test loads a stage lock; emptying the table keeps it out of later tests.
        loadTable(tbx::mapdata(), "");
        CardStoreFixture::TearDown();
    }
    static HandBookManager* manager() { return HandBookManager::instance(); }
};

TEST_F(GeneralStars, BonusesTruncateEachStarAndCountOnlyLitStars) {
    // An empty answer is valid: every sum is 0, and so is the category at an index with nothing
    // behind it.
    manager()->updateResponseCardStar(stars({}));
    EXPECT_EQ(0, manager()->getAddPropNum(5));
    EXPECT_EQ(0, manager()->getActiveAddPropNum());
    EXPECT_EQ(0, manager()->getPropTypeByIndex(0));

    manager()->updateResponseCardStar(stars({{100, 2, 1, 0}, {200, 1, 1, 0}, {300, 2, 1, 0}}));
    EXPECT_EQ(15, manager()->getAddPropNum(5)) << "5 + 10; star 3 is not lit";
    EXPECT_EQ(52, manager()->getAddPropNum(2)) << "0.53 × 100 is 52.999996 in single precision";
    // Each share is cut to a whole percent before it is added. Adding first would give 25.
    EXPECT_EQ(24, manager()->getAddPropNum(3)) << "two 12.5 % stars give 12 each";
    EXPECT_EQ(0, manager()->getAddPropNum(1));
    EXPECT_EQ(5, manager()->getActiveStarNum());
    // This counts the categories in the star table (1, 2, 3 and 5), lit or not, while the next
    // line counts just those with a bonus.
    EXPECT_EQ(4, manager()->getCardStarTypeNum());
    EXPECT_EQ(3, manager()->getActiveAddPropNum());
    // The categories with a bonus come in ascending order whatever the order of the records, and
    // an index past the last one gives 0.
    EXPECT_EQ(2, manager()->getPropTypeByIndex(0));
    EXPECT_EQ(3, manager()->getPropTypeByIndex(1));
    EXPECT_EQ(5, manager()->getPropTypeByIndex(2));
    EXPECT_EQ(0, manager()->getPropTypeByIndex(3));

    // Hero 100 has three stars, so 7 lit still adds 5 + 10 + 10.
    manager()->updateResponseCardStar(stars({{100, 7, 1, 0}}));
    EXPECT_EQ(25, manager()->getAddPropNum(5)) << "more than 3 lit counts as 3";

    manager()->updateOthersResponseCardStar(stars({{200, 1, 1, 0}}));
    EXPECT_EQ(52, manager()->getOthersAddPropNum(2));
    EXPECT_EQ(0, manager()->getOthersAddPropNum(5));
    EXPECT_EQ(1, manager()->getOthersActiveStarNum());
    EXPECT_EQ(25, manager()->getAddPropNum(5)) << "the viewed player's stars are apart";
}

// A table's share and the server's counts may be anything: each share holds
// at the int range (0 for not a number) and the sums are held there too.
TEST_F(GeneralStars, HostileSharesAndCountsHoldAtTheIntRange) {
    // Converting a float outside the int range, or not a number, to int is undefined in C++, so
    // the limits have to be applied before the conversion. -3 is within range and passes through:
    // -300 for each star, -600 together.
    const struct {
        const char* what;
        float num;   // both stars of hero 300 (category 3)
        int bonus;   // their two shares summed
        int others;  // with hero 100's 5 and 10 in category 5
    } rows[] = {
        {"-3", -3.0f, -600, 15},
        {"nan", NAN, 0, 15},
        {"inf", INFINITY, 2147483647, 15},
        {"1e10", 1e10f, 2147483647, 15},
        {"2^31", 2147483648.0f, 2147483647, 15},
        {"2^63", 9223372036854775808.0f, 2147483647, 15},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Row 4 is used by hero 300's two stars alone. Hero 100 uses rows 1 and 2, so its 15 must
        // survive every value tried here.
        ZovTest::editRow(tbx::star_effect_data(), 4,
                         [&](pb::star_effect_data_data& row) { row.set_num(r.num); });
        manager()->updateResponseCardStar(stars({{100, 2, 1, 0}, {300, 2, 1, 0}}));
        EXPECT_EQ(r.bonus, manager()->getAddPropNum(3));
        EXPECT_EQ(r.others, manager()->getAddPropNum(5));
    }
    // Lit counts past the int range, summed: the largest int.
    manager()->updateResponseCardStar(stars({{100, 2147483647, 1, 0}, {200, 4294967295u, 1, 0}}));
    // 4294967295 would be -1 as a signed int and pull the sum down, so the count has to be limited
    // before it is added.
    EXPECT_EQ(2147483647, manager()->getActiveStarNum());
    // Each count fits an int here, but the sum goes one past the largest, so the addition itself
    // must be held too.
    manager()->updateOthersResponseCardStar(stars({{100, 2147483647, 1, 0}, {200, 1, 1, 0}}));
    EXPECT_EQ(2147483647, manager()->getOthersActiveStarNum());
}

// The order runs: 1003 is marked new, 1005 has one star lit, 1004 two, 1002 is not owned, and 1001
// has all three lit. A finished hero thus comes even after one the player lacks.
TEST_F(GeneralStars, HeroOverviewOrder) {
    manager()->updateResponseCardStar(
        stars({{1001, 3, 1, 0}, {1002, 0, 0, 0}, {1003, 1, 1, 1}, {1004, 2, 1, 0}, {1005, 1, 1, 0}}));
    std::vector<int> heroes = {1001, 1002, 1003, 1004, 1005};
    // The comparator is static and reads the records held by the manager, so the answer must be
    // stored before sorting.
    std::sort(heroes.begin(), heroes.end(), HandBookManager::sortForCardCell);
    EXPECT_EQ(heroes, (std::vector<int>{1003, 1005, 1004, 1002, 1001}));
    // std::sort needs a strict ordering: a hero must not come before itself, or the sort has
    // undefined behaviour.
    EXPECT_FALSE(HandBookManager::sortForCardCell(1003, 1003));

    // The page's own list sorts only on the overview.
    EXPECT_EQ(manager()->getStarUnitIds(), (std::vector<int>{100, 200, 300, 400}));
    manager()->updateResponseCardStar(stars({{400, 0, 1, 0}, {200, 3, 1, 0}}));
    // With a category tab chosen, sortCardCell() leaves the list in its earlier order; index -1 is
    // the overview and lets it sort.
    manager()->setCardStarIndex(0);
    manager()->sortCardCell();
    EXPECT_EQ(manager()->getStarUnitIds(), (std::vector<int>{100, 200, 300, 400}));
    manager()->setCardStarIndex(-1);
    manager()->sortCardCell();
    // 400 is owned with nothing lit, 100 and 300 have no record and keep ascending order, and 200
    // is complete and goes last.
    EXPECT_EQ(manager()->getStarUnitIds(), (std::vector<int>{400, 100, 300, 200}));
}

TEST_F(GeneralStars, StarListOrder) {
    manager()->updateResponseCardStar(stars({{1001, 1, 1, 0}, {1002, 0, 1, 0}, {1003, 3, 1, 0}}));
    // By the id rule these are stars 1 and 2 of hero 1001, star 2 of hero 1002 and star 3 of hero
    // 1003. With 1, 0 and 3 lit, only 10012 and 10022 are unlit, and they come first.
    std::vector<int> list = {10011, 10022, 10012, 10033};
    std::sort(list.begin(), list.end(), HandBookManager::sortForSmallCell);
    EXPECT_EQ(list, (std::vector<int>{10012, 10022, 10011, 10033}));

    manager()->updateResponseCardStar(stars({{100, 1, 1, 0}}));
    // Tab indexes start at 0 and categories at 1, so index 4 sorts category 5.
    manager()->setCardStarIndex(4);  // category 5
    manager()->sortSmallCell();
    EXPECT_EQ(manager()->getCardStarDataByType(5), (std::vector<int>{1002, 1003, 1001}));
    EXPECT_TRUE(manager()->getCardStarDataByType(42).empty());
    // The lookup must not insert, as operator[] on a std::map would, or reading an unknown
    // category would add a tab.
    EXPECT_EQ(4, manager()->getCardStarTypeNum()) << "asking for an absent category adds none";
}

TEST_F(GeneralStars, CollectionRedPoint) {
    struct Case {
        uint32_t blue, blueTarget, purple, purpleTarget;
        bool red;
    };
    // Either colour reaching its target is enough, and equal counts as reached: 5 of 5 is red, 4
    // of 5 is not. Target 999 never counts, not even at 999, whereas 77, which has no row either,
    // counts as 0 to reach and is red at 0.
    const Case cases[] = {
        {5, 11, 0, 21, true},  {4, 11, 0, 21, false}, {4, 11, 3, 21, true},  {999, 999, 999, 999, false},
        {0, 999, 3, 21, true}, {9, 12, 0, 999, true}, {0, 77, 0, 999, true},  // a target without a row has 0
                                                                              // to reach
    };
    for (const Case& c : cases) {
        card::CardNumber progress;
        progress.set_blue_number(c.blue);
        progress.set_blue_target(c.blueTarget);
        progress.set_purple_number(c.purple);
        progress.set_purple_target(c.purpleTarget);
        manager()->updateCardProgress(progress);
        EXPECT_EQ(c.red, manager()->handbookRedPoint())
            << c.blue << "/" << c.blueTarget << " " << c.purple << "/" << c.purpleTarget;
    }
    // The highest row id of each type, not the highest number to reach.
    EXPECT_EQ(12u, manager()->getBlueCardMaxTableId());
    EXPECT_EQ(21u, manager()->getPurpleCardMaxTableId());

    // Feature 38 behind a stage not passed: no red point whatever the progress.
    loadTable(tbx::mapdata(), "datas { tbxid: 5 id: 5 mapUnlockfunc: '38' }");
    // The character is built again after the lock is loaded, so it starts from the new map table
    // with no stage passed.
    SceneMainCharacter::destroy();
    SceneMainCharacter::instance()->initCharacterData();
    card::CardNumber ready;
    // 50 is well past row 11's 5, so without the lock this would be red; the false below comes
    // from the lock.
    ready.set_blue_number(50);
    ready.set_blue_target(11);
    manager()->updateCardProgress(ready);
    EXPECT_FALSE(manager()->handbookRedPoint());
}

// The table store's lines for ids it cannot find.
std::vector<std::string>& tableMisses() {
    // The trace sink is a plain function pointer and can capture nothing, so the lines are kept in
    // a static that both the sink and the test can reach.
    static std::vector<std::string> lines;
    return lines;
}
void keepTableMiss(const char* text) {
    // Other trace output is ignored. The text is copied into a string, so the list does not depend
    // on the caller's buffer.
    if (std::string(text).find("[tbx error]") != std::string::npos) {
        tableMisses().emplace_back(text);
    }
}

TEST_F(GeneralStars, BeforeAnyProgressTheTargetsAre0AndNameNoRowToLookUp) {
    // The start progress, all zero: tier 0 has no row, so its 0 to reach
    // counts as reached, with no "not found" line for the id 0.
    tableMisses().clear();
    Zov::setTraceSink(&keepTableMiss);
    // Asked before any progress is pushed, to cover the starting values; the second reading covers
    // an empty message from the server.
    const bool red = manager()->handbookRedPoint();
    manager()->updateCardProgress(card::CardNumber());
    const bool redAfterEmpty = manager()->handbookRedPoint();
    // The results are held in variables so that the sink is taken out before the first check can
    // report.
    Zov::setTraceSink(nullptr);
    EXPECT_TRUE(red);
    EXPECT_TRUE(redAfterEmpty);
    // front() on an empty vector would be undefined, but the message is evaluated only when the
    // check fails, and then there is at least one line.
    EXPECT_TRUE(tableMisses().empty()) << tableMisses().front();
}

TEST_F(GeneralStars, HandbookTabsFollowTheHandbookOrder) {
    // Loaded before the first call to the manager in this test, so its lists are built from these
    // heroes. 15 stays out with regardAsMingJiang 0.
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 11 id: 11 quality: 2 regardAsMingJiang: 1 nationality: 3 }
        datas { tbxid: 12 id: 12 quality: 4 regardAsMingJiang: 1 nationality: 3 }
        datas { tbxid: 13 id: 13 quality: 2 regardAsMingJiang: 2 nationality: 3 }
        datas { tbxid: 14 id: 14 quality: 4 regardAsMingJiang: 1 nationality: 1 }
        datas { tbxid: 15 id: 15 quality: 5 regardAsMingJiang: 0 nationality: 3 }
        datas { tbxid: 16 id: 16 quality: 1 regardAsMingJiang: 1 nationality: 0 }
        datas { tbxid: 17 id: 17 quality: 1 regardAsMingJiang: 1 nationality: 9 })");
    // No tab has been set yet, so all six listed heroes count. They sort by quality, and equal
    // ones come with the lower id first, unlike in HandBookData.
    EXPECT_EQ(6, manager()->getHandBookCardNum());
    EXPECT_EQ(manager()->getHandbookCards(), (std::vector<int>{12, 14, 11, 13, 16, 17}))
        << "regardAsMingJiang 2 is in the list too";
    // Tab 2 shows nationality 3 and keeps the order of the full list. Tab 1 shows nationality 1,
    // and tab 4 the hero with nationality 0.
    manager()->setHandBookIndex(2);
    ASSERT_EQ(3, manager()->getHandBookCardNum());
    EXPECT_EQ(12, manager()->getCardBaseIdByIndex(0));
    EXPECT_EQ(11, manager()->getCardBaseIdByIndex(1));
    EXPECT_EQ(13, manager()->getCardBaseIdByIndex(2));
    EXPECT_EQ(0, manager()->getCardBaseIdByIndex(3));
    EXPECT_EQ(0, manager()->getCardBaseIdByIndex(-1));
    manager()->setHandBookIndex(1);
    EXPECT_EQ(1, manager()->getHandBookCardNum());
    manager()->setHandBookIndex(4);
    EXPECT_EQ(1, manager()->getHandBookCardNum());
    EXPECT_EQ(16, manager()->getCardBaseIdByIndex(0));
    manager()->setHandBookIndex(5);
    // Hero 17 with nationality 9 is in the full list but not under this tab, and an empty tab
    // gives 0 for its first index.
    EXPECT_EQ(0, manager()->getHandBookCardNum());
    EXPECT_EQ(0, manager()->getCardBaseIdByIndex(0));
}

TEST_F(GeneralStars, NextStarAndOwnershipAndSignals) {
    int starSignals = 0, progressSignals = 0, redSignals = 0;
    Zov::Connection a = HandBookManager::signals().cardStarChanged.connect([&] { ++starSignals; });
    Zov::Connection b = HandBookManager::signals().progressChanged.connect([&] { ++progressSignals; });
    Zov::Connection c = HandBookManager::signals().redPointChanged.connect([&] { ++redSignals; });
    manager()->updateResponseCardStar(stars({{100, 2, 1, 0}, {200, 0, 0, 1}}));
    manager()->updateCardProgress(card::CardNumber());
    // The viewed player's stars raise no star signal: the count below stays at the one from the
    // own push.
    manager()->updateOthersResponseCardStar(stars({{300, 1, 1, 0}}));
    EXPECT_EQ(1, starSignals);
    EXPECT_EQ(1, progressSignals);
    EXPECT_EQ(2, redSignals);
    // Two stars are lit, so the next is the third: 100 × 10 + 3.
    EXPECT_EQ(1003u, manager()->getNextStarId(100));
    // The record is enough to name the first star, although the hero is not owned.
    EXPECT_EQ(2001u, manager()->getNextStarId(200));
    EXPECT_EQ(0u, manager()->getNextStarId(300)) << "no own record";
    EXPECT_TRUE(manager()->isOwnOneCard(100));
    EXPECT_FALSE(manager()->isOwnOneCard(200));
    // Hero 300 came only in the other player's message, which must not make it the player's own.
    EXPECT_FALSE(manager()->isOwnOneCard(300));
    EXPECT_EQ(-1, manager()->getCardStarIndex());
    EXPECT_EQ(manager()->getPanelTypes(), (std::vector<HBPanelType>{kHBPanelHandBook, kHBPanelCardStar}));
}

}  // namespace
