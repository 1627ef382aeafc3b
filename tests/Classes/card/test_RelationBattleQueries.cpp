// The shell answers the bond store's battle questions over the battle
// controller's scene once it has installed its listener.
#include "BattleControl.h"
#include "CardTestSupport.h"
#include "GameDataListener.h"
#include "RelationBattleQueries.h"
#include "ShellListener.h"

using namespace CardTest;

namespace {

class RelationBattleQueriesTest : public CardStoreFixture {
  protected:
    void TearDown() override {
        setRelationBattleQueries(nullptr);
        setGameDataListener(nullptr);
        BattleControl::destroy();
        CardStoreFixture::TearDown();
    }
};

TEST_F(RelationBattleQueriesTest, TheShellAnswersFromTheBattleScene) {
    app::installGameDataListener();
    EXPECT_EQ(&relationBattleQueries(), static_cast<const RelationBattleQueries*>(&app::shellListener()));
    RelationData* bonds = getRelationData();
    std::vector<uint32_t> heroes = {42};
    uint32_t count = 9;
    // No controller, then a controller without a scene: no battle.
    BattleControl::destroy();
    EXPECT_FALSE(bonds->getFightRelationInfo(true, heroes, count));
    EXPECT_FALSE(BattleControl::exists()) << "asking builds no controller";
    BattleControl::instance();
    EXPECT_FALSE(bonds->getFightRelationInfo(true, heroes, count));
    EXPECT_EQ((std::vector<uint32_t>{42}), heroes);
    EXPECT_EQ(9u, count);

    // A scene whose sides hold no cards yet: a battle without bonds.
    BattleControl::instance()->createSceneMap(3);
    EXPECT_TRUE(bonds->getFightRelationInfo(true, heroes, count));
    EXPECT_TRUE(heroes.empty());
    EXPECT_EQ(0u, count);
    heroes = {42};
    EXPECT_TRUE(bonds->getFightRelationInfo(false, heroes, count));
    EXPECT_TRUE(heroes.empty());

    BattleControl::instance()->deleteGameScene();
    heroes = {42};
    EXPECT_FALSE(bonds->getFightRelationInfo(true, heroes, count));
    EXPECT_EQ((std::vector<uint32_t>{42}), heroes);
}

}  // namespace
