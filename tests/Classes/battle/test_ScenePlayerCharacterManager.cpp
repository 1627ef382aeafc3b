// The heroes of one battle: creation, the leader, and the manager's lookups
// and ownership.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"

namespace {

using BattleTest::Battle;
using BattleTest::enemy;

// Loads a single unit row, so each hero here shares base id 1 and differs by the id its battle
// hands out. The tests follow who must delete a hero: the manager while it holds one, the caller
// after a removal, or the battle for a loose hero marked for auto delete.
class ScenePlayerCharacterManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { BattleTest::loadTables({{"unitdata", "datas { tbxid: 1 id: 1 scale: 1 }"}}); }
};

TEST_F(ScenePlayerCharacterManagerTest, AHeroStartsWithoutTiles) {
    Battle b;
    auto* h = new ScenePlayerCharacter(&b.scene, 99, 3, 4, true, enemy("baseid: 1 maxhp: 100"), true, 0);
    EXPECT_TRUE(h->getPosList().empty());
    // The coordinates given at construction are kept as the refresh position and put the hero on
    // no tile.
    EXPECT_EQ(CPoint(3, 4), h->getRefreshPos());
    EXPECT_TRUE(h->getIsLeader());
    EXPECT_TRUE(h->getAutoDelete());
    EXPECT_EQ(0u, h->getTurn());
    EXPECT_EQ(kSceneUnitPlayer, h->getType());
    ASSERT_TRUE(b.scene.getPlayerCharacters().insertPlayerCharacter(h));
    EXPECT_EQ(h, b.scene.getPlayerCharacters().getLeader());

    card::CardBaseInfo info;
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1.
    ScenePlayerCharacter::fillRelationData(
        info, enemy("baseid: 7 maxhp: 4294967297 attack: 5 defend: 6 fightpoint: 8"));
    EXPECT_EQ(7u, info.baseid());
    EXPECT_EQ(1u, info.hp()) << "the low 32 bits";
    EXPECT_EQ(5u, info.attack());
    EXPECT_EQ(6u, info.defence());
    EXPECT_EQ(8u, info.fightcapacity());
}

TEST_F(ScenePlayerCharacterManagerTest, LookupsAndOwnership) {
    Battle b;
    ScenePlayerCharacterManager& m = b.scene.getPlayerCharacters();
    auto* first = new ScenePlayerCharacter(&b.scene, 0, 0, 0, false, enemy("baseid: 1"), false, 0);
    auto* second = new ScenePlayerCharacter(&b.scene, 0, 0, 0, true, enemy("baseid: 1"), false, 0);
    // Inserted in the reverse of their creation order, so the lookup by base id cannot pass merely
    // by returning the earliest insertion.
    ASSERT_TRUE(m.insertPlayerCharacter(second));
    ASSERT_TRUE(m.insertPlayerCharacter(first));
    EXPECT_FALSE(m.insertPlayerCharacter(first)) << "a repeated id is refused";
    EXPECT_EQ(first, m.findPlayerCharacterByBaseId(1)) << "the smaller id wins";
    EXPECT_EQ(nullptr, m.findPlayerCharacterByBaseId(2));
    EXPECT_EQ(second, m.findPlayerCharacter(second->getId()));
    EXPECT_EQ(second, m.getLeader());

    // Removal takes the hero out without deleting it, so its id can still be read below until the
    // test deletes it.
    ASSERT_TRUE(m.removePlayerCharacter(second->getId()));
    EXPECT_EQ(nullptr, m.getLeader()) << "the leader goes with its entry";
    EXPECT_FALSE(m.removePlayerCharacter(second->getId()));
    delete second;  // given back to the caller

    // The remaining hero goes with the manager's data; the test does not delete it and must not
    // use it after this.
    m.clearData();
    EXPECT_TRUE(m.characters().empty());
}

TEST_F(ScenePlayerCharacterManagerTest, RemovedHeroesAreDeletedOnce) {
    Battle b;
    // Auto delete is on here as well, yet the manager's hold must win. No assertion covers the two
    // heroes: a double delete or a leak shows up as a memory error.
    auto* kept = new ScenePlayerCharacter(&b.scene, 0, 0, 0, false, enemy("baseid: 1"), true, 0);
    b.scene.getPlayerCharacters().insertPlayerCharacter(kept);
    b.scene.insertEntryData(kept);
    b.scene.removeEntry(kept);  // still held by the manager, which deletes it
    auto* loose = new ScenePlayerCharacter(&b.scene, 0, 0, 0, false, enemy("baseid: 1"), true, 0);
    b.scene.insertEntryData(loose);
    b.scene.removeEntry(loose);  // held by nobody: the battle deletes it (auto delete)
    SceneNpc* npc = b.npc("baseid: 1", {{1, 1}});
    b.scene.removeEntry(npc);  // removed enemies are the battle's
    // Still found by id after its removal, because the battle keeps removed enemies.
    EXPECT_EQ(npc, b.scene.findEntryBaseByIdAll(npc->getId()));
}

}  // namespace
