// The shell's start-up builds the card stores, and its teardown ends with the
// player data, the central client state (the battle scene, the per-mode data
// with the bond store, DataPool), the line-ups and the card store, freeing
// every card (LeakSanitizer runs over this test).
#include "BattleControl.h"
#include "Classes/card/CardTestSupport.h"
#include "DataPool.h"
#include "GameStores.h"
#include "SceneMainCharacter.h"
#include "Trace.h"

using namespace CardTest;

namespace {

// One "[data] ... released" line and which stores were still up when it ran.
struct Release {
    std::string what;
    bool player, pool, bonds, teams, cards;
    bool operator==(const Release& o) const {
        return what == o.what && player == o.player && pool == o.pool && bonds == o.bonds &&
               teams == o.teams && cards == o.cards;
    }
};

std::ostream& operator<<(std::ostream& out, const Release& r) {
    return out << r.what << " {player " << r.player << ", pool " << r.pool << ", bonds " << r.bonds
               << ", teams " << r.teams << ", cards " << r.cards << "}";
}

std::vector<Release>& releases() {
    static std::vector<Release> lines;
    return lines;
}

void recordRelease(const char* text) {
    const std::string line(text);
    const std::string head = "[data] ", tail = " released";
    if (line.rfind(head, 0) != 0 || line.size() < head.size() + tail.size() ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
        return;
    }
    releases().push_back({line.substr(head.size(), line.size() - head.size() - tail.size()),
                          SceneMainCharacter::exists(), DataPool::exists(), RelationData::exists(),
                          CardTeamManager::exists(), MonsterCardManager::exists()});
}

class GameStoresTest : public CardStoreFixture {
  protected:
    void TearDown() override {
        Zov::setTraceSink(nullptr);
        BattleControl::destroy();
        SceneMainCharacter::destroy();
        DataPool::destroy();
        app::releaseModeData();
        CardStoreFixture::TearDown();
    }
};

TEST_F(GameStoresTest, TeardownEndsWithThePlayerDataTheClientStateAndTheCardStore) {
    app::createCardStores();
    ASSERT_TRUE(MonsterCardManager::exists());
    ASSERT_TRUE(CardTeamManager::exists());
    // A filled card store, a mercenary, line-ups, the bond store among the
    // per-mode data, the player data, the client state and a battle.
    ASSERT_TRUE(load(cardList(50, {Card{1, 101}, Card{2, 102}, Card{3, 103}})));
    MonsterCardManager::instance()->updataZhuzhenCard(std::make_unique<MonsterCard>());
    card::TeamInfo teams;
    card::SingleTeamInfo* team = teams.add_data();
    team->add_card_id(1);
    team->add_card_id(2);
    CardTeamManager::instance()->setCardTeamData(teams);
    app::createModeData();
    SceneMainCharacter::instance();
    DataPool::instance();
    BattleControl::instance()->createSceneMap(3);

    releases().clear();
    Zov::setTraceSink(&recordRelease);
    app::releaseGameData();
    Zov::setTraceSink(nullptr);

    // Each store is still up while it goes (its own flag is true).
    const std::vector<Release> expected = {
        {"GameScene 3", false, true, true, true, true},
        {"UnitFightData", false, true, true, true, true},
        {"SoloRankData", false, true, true, true, true},
        {"LegionData", false, true, true, true, true},
        {"CastleWarData", false, true, true, true, true},
        {"SoloPassData", false, true, true, true, true},
        {"RedBattleData", false, true, true, true, true},
        {"RobData", false, true, true, true, true},
        {"TreasureData", false, true, true, true, true},
        {"RelationData", false, true, true, true, true},
        {"RankData", false, true, false, true, true},
        {"HandBookData", false, true, false, true, true},
        {"CardTeamManager", false, false, false, true, true},
        {"MonsterCardManager", false, false, false, false, true},
    };
    EXPECT_EQ(expected, releases());
    EXPECT_FALSE(MonsterCardManager::exists());
    EXPECT_FALSE(CardTeamManager::exists());
    EXPECT_FALSE(DataPool::exists());
    EXPECT_FALSE(SceneMainCharacter::exists());
    EXPECT_EQ(nullptr, BattleControl::instance()->getGameScene());

    // A teardown with nothing up does nothing.
    releases().clear();
    Zov::setTraceSink(&recordRelease);
    app::releaseGameData();
    EXPECT_TRUE(releases().empty());
}

}  // namespace
