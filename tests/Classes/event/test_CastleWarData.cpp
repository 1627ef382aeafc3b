// The castle-war state: the shop's table counts read from the real table
// store, the bought-buff sums, the enemy lookup and display order, the
// relative city lookup, the farm result and the signals the panels follow.
// The refresh tick's requests are seen at the gateway in the dungeon
// handler's loopback test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CastleWarData.h"
#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "TableCatalogue.h"
#include "support/TableLoad.h"

namespace {

// Every test here goes through the shared object behind getCastleWarData(). It is destroyed both
// before and after each test, so figures stored by one test are not read by the next.
class CastleWarDataTest : public ::testing::Test {
  protected:
    void SetUp() override { CastleWarData::destroy(); }
    void TearDown() override { CastleWarData::destroy(); }

    // Ids run from 1, so loadShop(3, 5) gives vehicles 1 to 3 and buffs 1 to 5. A count of 0 skips
    // the loop and loads an empty text, which stands for a table without rows.
    static void loadShop(int vehicles, int buffs) {
        std::string cars;
        for (int i = 1; i <= vehicles; ++i) {
            cars += "datas { tbxid: " + std::to_string(i) + " id: " + std::to_string(i) + " }\n";
        }
        std::string boosts;
        for (int i = 1; i <= buffs; ++i) {
            boosts += "datas { tbxid: " + std::to_string(i) + " id: " + std::to_string(i) + " }\n";
        }
        ZovTest::loadTable(tbx::Castle_War_car(), cars);
        ZovTest::loadTable(tbx::Castle_War_buff(), boosts);
    }

    // Each pair is an enemy's id and its refresh type. Order and repeated ids are kept, so the
    // pair at position i becomes enemy(i).
    static battle::CityBattleUserData withEnemies(const std::vector<std::pair<uint64_t, uint32_t>>& enemies) {
        battle::CityBattleUserData user;
        for (const auto& e : enemies) {
            battle::CityBattleEnemyData* enemy = user.add_enemy();
            enemy->set_enemyid(e.first);
            enemy->set_refresh_type(e.second);
            enemy->set_name("enemy " + std::to_string(e.first));
        }
        return user;
    }

    // The sorted list is read only after sortEnemyData() has run for the stored user data; storing
    // the data is a separate step.
    static std::vector<uint64_t> sortedIds(CastleWarData& war) {
        war.sortEnemyData();
        std::vector<uint64_t> ids;
        for (const CastlePlayerData& key : war.getSortedEnemies()) {
            ids.push_back(key.enemyId);
        }
        return ids;
    }
};

TEST_F(CastleWarDataTest, TheShopCountsTheRowsOfItsTwoTablesWhenBuilt) {
    loadShop(3, 5);
    CastleWarData* war = getCastleWarData();
    EXPECT_EQ(3, war->getTableVehicleNum());
    EXPECT_EQ(5, war->getTableBuffNum());
    EXPECT_EQ(8, war->getTableVehicleNum() + war->getTableBuffNum()) << "the shop's cells";
    loadShop(0, 2);
    // The 40 is overwritten by hand, so the 0 expected below has to come from initTableNumInfo()
    // counting the rows anew.
    war->setTableVehicleNum(40);
    war->initTableNumInfo();
    EXPECT_EQ(0, war->getTableVehicleNum());
    EXPECT_EQ(2, war->getTableBuffNum());
    EXPECT_EQ(1, war->getFarmType()) << "the first yard until a game starts";
}

TEST_F(CastleWarDataTest, BoughtBuffsAreSummedByIdAndOptionallyByDiamondPurchase) {
    CastleWarData* war = getCastleWarData();
    EXPECT_EQ(0, war->getBuffNumByBaseId(2, false)) << "no purchases";
    battle::CityBattleUserData user;
    // Each row is buff id, number bought and purchase type. Buff 2 is bought in two parts, 1 of
    // type 1 and 3 of type 2.
    for (const auto& p : std::vector<std::vector<uint32_t>>{{2, 1, 1}, {2, 3, 2}, {5, 4, 1}}) {
        battle::BuyBuffData* bought = user.add_buy_buff_data();
        bought->set_buffid(p[0]);
        bought->set_num(p[1]);
        bought->set_type(p[2]);
    }
    war->updateUserInfo(user);
    struct Case {
        int buff;
        bool onlyType1;
        int sum;
    };
    // Without the filter buff 2 gives 1 + 3 = 4, with it only the 1. Buff 5 has a single purchase
    // of type 1 and gives 4 either way; buff 7 was not bought and gives 0.
    for (const Case& c :
         {Case{2, false, 4}, Case{2, true, 1}, Case{5, false, 4}, Case{5, true, 4}, Case{7, false, 0}}) {
        EXPECT_EQ(c.sum, war->getBuffNumByBaseId(c.buff, c.onlyType1)) << c.buff << " " << c.onlyType1;
    }
}

TEST_F(CastleWarDataTest, EnemiesSortVehiclesFirstThenHigherIdsFirst) {
    CastleWarData* war = getCastleWarData();
    // The type 0 entries 9 and 3 are the vehicles and come first, the higher id leading; 12 and 7
    // follow in the same manner.
    war->updateUserInfo(withEnemies({{7, 1}, {9, 0}, {12, 2}, {3, 0}}));
    EXPECT_EQ((std::vector<uint64_t>{9, 3, 12, 7}), sortedIds(*war));
    // An empty list must also clear the sorted keys, or the four enemies from before would still
    // be listed.
    war->updateUserInfo(withEnemies({}));
    EXPECT_TRUE(sortedIds(*war).empty());
}

TEST_F(CastleWarDataTest, LowIdBitsOrderAsUnsignedNumbersForEveryList) {
    // Ids whose low 32 bits lie more than 2^31 apart: a signed difference
    // of them says both go first, which no sort may be given.
    CastleWarData* war = getCastleWarData();
    std::vector<std::pair<uint64_t, uint32_t>> enemies;
    for (uint32_t i = 0; i < 64; ++i) {
        // Even i sets the top bit of the low word, odd i leaves it small. The high word runs
        // through 0, 1 and 2, so comparing whole 64-bit ids would give another order than the low
        // words do.
        const uint64_t low = (i % 2 == 0) ? 0x80000000u + i : i;
        enemies.emplace_back((uint64_t{i % 3} << 32) | low, i % 5 == 0 ? 0 : 1);
    }
    war->updateUserInfo(withEnemies(enemies));
    war->sortEnemyData();
    const std::vector<CastlePlayerData>& sorted = war->getSortedEnemies();
    ASSERT_EQ(enemies.size(), sorted.size());
    for (size_t i = 1; i < sorted.size(); ++i) {
        const CastlePlayerData& a = sorted[i - 1];
        const CastlePlayerData& b = sorted[i];
        // The comparator must not place the later of two neighbours before the earlier one.
        EXPECT_FALSE(sortEnmey(b, a)) << i;
        // Within a group the low words may not rise. Where the group changes, the earlier entry
        // has to be a vehicle, so the list can change group just once.
        if ((a.refreshType == 0) == (b.refreshType == 0)) {
            EXPECT_GE(static_cast<uint32_t>(a.enemyId), static_cast<uint32_t>(b.enemyId)) << i;
        } else {
            EXPECT_EQ(0u, a.refreshType) << "vehicles first";
        }
    }
    // Both entries have type 1, so the id decides: 0x80000002 is the larger unsigned number and
    // goes first. The two calls together show that only one direction holds.
    EXPECT_TRUE(sortEnmey({1, 1}, {0x80000002u, 1}) == false);
    EXPECT_TRUE(sortEnmey({0x80000002u, 1}, {1, 1}));
    EXPECT_FALSE(sortEnmey({5, 1}, {5, 1})) << "irreflexive";
}

TEST_F(CastleWarDataTest, EnemyLookupNeedsBothKeys) {
    CastleWarData* war = getCastleWarData();
    EXPECT_EQ(nullptr, war->getEnemyDataByThisIdAndType(7, 1)) << "an empty list";
    // Id 7 is there twice, so a lookup by id alone would answer type 2 with the first entry.
    war->updateUserInfo(withEnemies({{7, 1}, {9, 0}, {7, 2}}));
    const battle::CityBattleEnemyData* found = war->getEnemyDataByThisIdAndType(7, 2);
    ASSERT_NE(nullptr, found);
    // Addresses are compared: the result points into the stored user info and is no copy, so it
    // should not be kept across the next updateUserInfo().
    EXPECT_EQ(&war->getUserInfo().enemy(2), found);
    EXPECT_EQ(&war->getUserInfo().enemy(0), war->getEnemyDataByThisIdAndType(7, 1));
    EXPECT_EQ(nullptr, war->getEnemyDataByThisIdAndType(9, 1)) << "present with another type: none";
    EXPECT_EQ(nullptr, war->getEnemyDataByThisIdAndType(8, 0));
}

TEST_F(CastleWarDataTest, RelativeCitiesFollowThePlayersTeam) {
    CastleWarData* war = getCastleWarData();
    battle::CityBattleCityData cities;
    for (uint32_t place : {4u, 3u, 2u, 1u, 3u}) {
        battle::CityState* city = cities.add_city_data();
        city->set_place(place);
        // The size is read after the city was added, so it is the position counted from 1. The
        // places give 41, 32, 23, 14 and 35; place 3 appears as 32 and 35, and the lookup has to
        // find 32.
        city->set_att_player_num(place * 10 + static_cast<uint32_t>(cities.city_data_size()));
    }
    war->updateCityInfo(cities);
    struct Case {
        uint32_t team;
        int index;
        uint32_t attackers;  // place x 10 + its position, the earliest entry of the place
    };
    // Team 1 sees places 1, 2, 3, 4 at indexes 0 to 3, team 0 sees 3, 4, 1, 2. Team 7 gets place 3
    // at index 0, as team 0 does.
    for (const Case& c : {Case{1, 0, 14}, Case{1, 1, 23}, Case{1, 2, 32}, Case{1, 3, 41}, Case{0, 0, 32},
                          Case{0, 1, 41}, Case{0, 2, 14}, Case{0, 3, 23}, Case{7, 0, 32}}) {
        battle::CityBattleUserData user;
        user.set_team(c.team);
        war->updateUserInfo(user);
        battle::CityState city;
        war->getCityInfo(c.index, city);
        EXPECT_EQ(c.attackers, city.att_player_num()) << c.team << " " << c.index;
    }
    battle::CityBattleCityData one;
    // The last case left team 7 stored, so index 0 asks for place 3 while only place 2 exists. The
    // output argument then stays as the caller filled it.
    one.add_city_data()->set_place(2);
    war->updateCityInfo(one);
    battle::CityState untouched;
    untouched.set_city_name("kept");
    war->getCityInfo(0, untouched);
    EXPECT_EQ("kept", untouched.city_name()) << "no city at that place";
    war->getCityInfo(9, untouched);
    EXPECT_EQ("kept", untouched.city_name());
}

TEST_F(CastleWarDataTest, FarmResultOverwritesTheBestHitAndRank) {
    CastleWarData* war = getCastleWarData();
    // The stored 80 and rank 3 are better than the result's 12 and rank 40, so keeping the better
    // figure would fail here.
    war->setUserMaxFarm(80);
    war->setUserMaxFarmRank(3);
    battle::StopFarm result;
    result.set_attack(true);
    result.set_maxhit(12);
    result.set_rank(40);
    result.set_wood_num(9);
    war->updateFarmInfo(result);
    EXPECT_EQ(12, war->getUserMaxFarm()) << "even a lower figure, even when attacked";
    EXPECT_EQ(40, war->getUserMaxFarmRank());
    EXPECT_EQ(9u, war->getFarmInfo().wood_num());
    EXPECT_TRUE(war->getFarmInfo().attack());
}

TEST_F(CastleWarDataTest, EachStoredMessageTellsItsPanels) {
    // The signals are reached through the class, so listeners can connect before this test asks
    // for the object.
    CastleWarData::Signals& signals = CastleWarData::signals();
    std::vector<std::string> heard;
    Zov::Connection city = signals.cityDataChanged.connect([&] { heard.push_back("city"); });
    Zov::Connection user = signals.userDataChanged.connect([&] { heard.push_back("user"); });
    Zov::Connection rank = signals.rankChanged.connect([&] { heard.push_back("rank"); });
    Zov::Connection wood = signals.woodChanged.connect([&] { heard.push_back("wood"); });
    CastleWarData* war = getCastleWarData();
    battle::RankRet ranking;
    ranking.mutable_my_info()->set_rank(4);
    battle::CityBattleWood offer;
    offer.add_baseid(31);
    war->updateCityInfo(battle::CityBattleCityData());
    war->updateUserInfo(battle::CityBattleUserData());
    war->updateRankInfo(ranking);
    war->updateCityBattleWood(offer);
    // The farm result adds nothing to the list: five updates, four entries.
    war->updateFarmInfo(battle::StopFarm());
    EXPECT_EQ((std::vector<std::string>{"city", "user", "rank", "wood"}), heard);
    EXPECT_EQ(4u, war->getRankInfo().my_info().rank());
    EXPECT_EQ(31u, war->getCityBattleWood().baseid(0));
}

TEST_F(CastleWarDataTest, TheTickGathersOnlyInsideTheWarAndEntryRestartsIt) {
    CastleWarData* war = getCastleWarData();
    war->updateCastleInfo(1.0f);
    EXPECT_EQ(0.0f, war->getRefreshElapsed()) << "outside the war nothing gathers";
    war->setInCastleWar(true);
    float sum = 0.0f;
    for (int i = 0; i < 150; ++i) {
        // The expected sum is built by the same float additions as the state's own, so the two can
        // be compared exactly although 1/30 is not exact in binary.
        war->updateCastleInfo(1.0f / 30.0f);
        sum += 1.0f / 30.0f;
    }
    ASSERT_LE(sum, CastleWarData::kRefreshSeconds) << "150 frames are not yet past 5 s";
    EXPECT_EQ(sum, war->getRefreshElapsed());
    // The flag was already set; setting it again must still start the wait from zero.
    war->setInCastleWar(true);
    EXPECT_EQ(0.0f, war->getRefreshElapsed()) << "entering again waits 5 s anew";
    // Two seconds are gathered first, so the zero after leaving shows a reset and not an untouched
    // value.
    war->updateCastleInfo(2.0f);
    war->setInCastleWar(false);
    EXPECT_EQ(0.0f, war->getRefreshElapsed());
    EXPECT_FALSE(war->isInCastleWar());
}

}  // namespace
