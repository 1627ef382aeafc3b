// Skill data: elements built from `skillbody` and `skilleffect`, the three
// text formats, keys, and the filtered initiative list.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "CSkillManager.h"

namespace {

using BattleTest::Battle;

// Each test builds a Battle on the same small tables, inserts skills through one side's manager
// and reads the elements back by key. An insert turns a skill row into one element with a
// SkillEffect for each id it lists; the position text becomes offsets and the JSON becomes datas.
// The later tests check what follows from the stored elements: turned patterns, key order,
// replacement, removal and the count of usable initiative skills. The last one checks the random
// pick, which needs no skill at all.
class CSkillManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTest::loadTables({
            {"unitdata", "datas { tbxid: 1 id: 1 scale: 1 } datas { tbxid: 2 id: 2 scale: 1 isBoss: 1 }"},
            {"skillbody",
             "datas { tbxid: 100 id: 100 name: \"strike\" angerCost: 30 effect: \"900,900\" }"
             "datas { tbxid: 101 id: 101 effect: \"901,902,903\" }"
             "datas { tbxid: 102 id: 102 effect: \"\" }"
             "datas { tbxid: 103 id: 103 effect: \"904,777\" }"},
            {"skilleffect",
             "datas { tbxid: 900 id: 900 center: 0 targetPosition: \"1,2|3,4|\" targetFaction: 1 targetType: "
             "101 "
             "        targetNumber: 2 effect: "
             "'[{\"type\":\"damage\",\"percent\":1200,\"value\":50,\"times\":2}]' }"
             "datas { tbxid: 901 id: 901 center: 1 targetPosition: \"1,2||3,4\" "
             "        effect: '[{\"type\":\"buff\"},{\"type\":\"push\"},{\"type\":\"buff\",\"id\":null}]' }"
             "datas { tbxid: 902 id: 902 center: 2 targetPosition: \"x|5|7,8,9| -2 , 3\" "
             "        effect: '[{\"type\":\"buff\",\"id\":60},{\"type\":\"clean\",\"effect\":2,\"value\":3},"
             "                 {\"type\":\"heal\"},7,{\"type\":\"summon\",\"id\":\"bad\"},"
             "                 "
             "{\"type\":\"getAnger\",\"value\":1e30},{\"type\":\"loseAnger\",\"value\":-4}]' }"
             "datas { tbxid: 903 id: 903 effect: \"{not json\" }"
             "datas { tbxid: 904 id: 41 center: 2 targetPosition: \"0,1\" targetFaction: 1 }"},
            {"buffdata", "datas { tbxid: 60 id: 60 type: 1 percent: 200 value: 5000 faction: 2 }"},
        });
    }
};

TEST_F(CSkillManagerTest, ElementsFromTheTables) {
    Battle b;
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    // The arguments are skill id, unit id, kind and side; the key {100, 7} holds the first two in
    // the same order.
    m.insertSkillElment(100, 7, SkillElement::kInitiative, kSceneUnitNpc);
    const SkillElement* e = m.findSkillElement(SkillKey{100, 7});
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("strike", e->name);
    EXPECT_EQ(30u, e->angerCost);
    ASSERT_EQ(2u, e->effects.size()) << "an effect id twice gives two";
    const SkillEffect& f = e->effects[1];
    EXPECT_EQ(900u, f.effectId);
    EXPECT_EQ((PosList{{1, 2}, {3, 4}}), f.offsets) << "a trailing separator adds nothing";
    EXPECT_EQ(1u, f.targetFaction);
    EXPECT_EQ(101u, f.targetType);
    EXPECT_EQ(2u, f.targetNumber);
    ASSERT_EQ(1u, f.datas.size());
    // A damage entry is type 1 with percent and value in the next two fields, while times goes to
    // the sixth: 1200, 50, then 2.
    EXPECT_EQ((SkillEffectData{1, 1200, 50, 0, 0, 2, 0}), f.datas[0]);

    // The insert returns nothing, so a refusal shows only in the count, which stays at the one
    // element of skill 100.
    m.insertSkillElment(0, 7, 0, 1);
    m.insertSkillElment(555, 7, 0, 1);
    EXPECT_EQ(1u, m.elements().size()) << "skill 0 and a skill without a row insert nothing";
}

TEST_F(CSkillManagerTest, TextFormats) {
    EXPECT_EQ((PosList{{1, 2}, {0, 0}, {3, 4}}), CSkillManager::parseOffsets("1,2||3,4"));
    // Piece by piece: "x" starts with no number and gives (0, 0), "5" has no comma and gives (5,
    // 0), "7,8,9" stops after two numbers. In " -2 , 3" the leading space is skipped, but the
    // space before the comma ends the match, so y stays 0.
    EXPECT_EQ((PosList{{0, 0}, {5, 0}, {7, 8}, {-2, 0}}), CSkillManager::parseOffsets("x|5|7,8,9| -2 , 3"))
        << "as \"%d,%d\" reads: the comma must follow the number";
    EXPECT_TRUE(CSkillManager::parseOffsets("").empty());
    // Numbers too large for 32 bits are held at the limits. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ((PosList{{2147483647, -2147483647 - 1}}),
              CSkillManager::parseOffsets("99999999999,-99999999999"));

    Battle b;
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(101, 1, SkillElement::kPassive, kSceneUnitNpc);
    const SkillElement* e = m.findSkillElement(SkillKey{101, 1});
    ASSERT_NE(nullptr, e);
    ASSERT_EQ(3u, e->effects.size()) << "also effects without data";
    // Effect 901 holds a buff without an id, a push and a buff whose id is null, so only the push
    // (type 4) remains.
    EXPECT_EQ((std::vector<SkillEffectData>{{4, 0, 0, 0, 0, 0, 0}}), e->effects[0].datas)
        << "buffs without an id are skipped";
    // A buff is joined with its buffdata row: id 60 is followed by that row's type 1, percent 200,
    // value 5000 and faction 2. Of the seven JSON entries five remain, in list order, and 1e30 is
    // held at 2147483647.
    EXPECT_EQ((std::vector<SkillEffectData>{{3, 60, 1, 200, 5000, 2, 0},
                                            {5, 2, 3, 0, 0, 0, 0},
                                            {8, 0, 0, 0, 0, 0, 0},
                                            {6, 2147483647, 0, 0, 0, 0, 0},
                                            {7, -4, 0, 0, 0, 0, 0}}),
              e->effects[1].datas)
        << "unknown types and non-objects are skipped; odd values read safely";
    EXPECT_TRUE(e->effects[2].datas.empty()) << "not JSON";
}

TEST_F(CSkillManagerTest, AnEffectIsKnownByTheIdTheSkillLists) {
    Battle b;
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(103, 1, SkillElement::kInitiative, kSceneUnitNpc);
    const SkillElement* e = m.findSkillElement(SkillKey{103, 1});
    ASSERT_NE(nullptr, e);
    ASSERT_EQ(2u, e->effects.size());
    EXPECT_EQ(904u, e->effects[0].effectId) << "the row's key, not its second id (41)";
    EXPECT_EQ(2u, e->effects[0].center);
    // The missing id 777 still takes a place, so an effect's index matches its position in the
    // skill's list.
    EXPECT_EQ(0u, e->effects[1].effectId) << "a listed id without a row reads as a missing row";
    EXPECT_TRUE(e->effects[1].offsets.empty());
}

TEST_F(CSkillManagerTest, PlayerSidePatternsAreTurned) {
    Battle b;
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitPlayer);
    m.insertSkillElment(100, 1, 0, kSceneUnitPlayer);
    m.insertSkillElment(101, 1, 1, kSceneUnitPlayer);
    // Turning negates both x and y, so (1, 2) becomes (-1, -2). It is already done in the stored
    // offsets, so code that reads them must not turn them again.
    EXPECT_EQ((PosList{{-1, -2}, {-3, -4}}), m.findSkillElement(SkillKey{100, 1})->effects[0].offsets);
    EXPECT_EQ((PosList{{1, 2}, {0, 0}, {3, 4}}), m.findSkillElement(SkillKey{101, 1})->effects[0].offsets)
        << "centre 1 (the map origin) is kept";
    EXPECT_EQ((PosList{{0, 0}, {-5, 0}, {-7, -8}, {2, 0}}),
              m.findSkillElement(SkillKey{101, 1})->effects[1].offsets);
}

TEST_F(CSkillManagerTest, KeysAndReplacement) {
    Battle b;
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitPlayer);
    // The two inserts differ only in kind, first 1 and then 0, so the kind read back shows which
    // one was kept.
    m.insertSkillElment(100, 1, 1, kSceneUnitPlayer);
    m.insertSkillElment(100, 1, 0, kSceneUnitPlayer);
    ASSERT_EQ(1u, m.elements().size()) << "the same skill twice: the later one";
    EXPECT_EQ(0u, m.findSkillElement(SkillKey{100, 1})->kind);
    // Unit ids past 1000 no longer meet another skill's key.
    m.insertSkillElment(101, 1, 0, kSceneUnitPlayer);
    // The two parts of the key must stay separate: a single number such as skill * 1000 + unit
    // would give 101001 for both (101, 1) and (100, 1001).
    m.insertSkillElment(100, 1001, 0, kSceneUnitPlayer);
    EXPECT_EQ(3u, m.elements().size());
    std::vector<std::pair<uint32_t, uint32_t>> order;
    for (const auto& [key, element] : m.elements()) {
        order.emplace_back(key.skillId, key.unitId);
    }
    // Keys sort by skill id first and unit id second, which puts (100, 1001) before (101, 1).
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{100, 1}, {100, 1001}, {101, 1}}), order);
    // Unit 1 holds skills 100 and 101, both of kind 0; the search by unit alone returns the first
    // in key order.
    EXPECT_EQ(m.findSkillElement(SkillKey{100, 1}), m.findActiveSkillElement(1));
    // Removal takes the unit id first and the skill id second, the reverse of the insert. The
    // result tells whether an element was there to remove.
    EXPECT_TRUE(m.removeSkillElment(1001, 100));
    EXPECT_FALSE(m.removeSkillElment(1001, 100));
    EXPECT_EQ(nullptr, m.findActiveSkillElement(1001));
}

TEST_F(CSkillManagerTest, InitiativeCountsWithAndWithoutBosses) {
    Battle b;
    SceneNpc* minion = b.npc("baseid: 1", {{0, 0}});
    SceneNpc* boss = b.npc("baseid: 2", {{1, 1}});
    CSkillManager& npc = b.scene.getSkillManager(kSceneUnitNpc);
    npc.insertSkillElment(100, minion->getId(), 0, 1);
    npc.insertSkillElment(101, boss->getId(), 0, 1);
    npc.insertSkillElment(102, minion->getId(), 1, 1);  // passive: never counted
    npc.insertSkillElment(102, 77, 0, 1);               // its unit is gone
    // Of the four elements, the minion's skill 100 counts both times and the boss's 101 only when
    // bosses are included. That gives 1 and 2.
    EXPECT_EQ(1u, npc.getInitiativeSkillNum(false));
    EXPECT_EQ(2u, npc.getInitiativeSkillNum(true));
    // The index runs over the same filtered list as the count, in key order: with bosses 100 is at
    // 0 and 101 at 1, without them index 1 is past the end.
    EXPECT_EQ(101u, npc.findSkillElementByIndex(1, true)->skillId);
    EXPECT_EQ(nullptr, npc.findSkillElementByIndex(1, false));

    CSkillManager& player = b.scene.getSkillManager(kSceneUnitPlayer);
    player.insertSkillElment(100, 77, 0, 2);
    EXPECT_EQ(1u, player.getInitiativeSkillNum(false)) << "the player's side has no unit filter";
}

TEST_F(CSkillManagerTest, RandomSelectDrawsInOrder) {
    Battle b;
    b.scene.setRandomList({1, 0, 5});
    std::vector<uint32_t> list = {10, 20, 30, 40};
    // Each pick leaves the pool before the next draw: 20 is taken from four, 10 from {10, 30, 40},
    // and 40 from {30, 40}.
    b.scene.getSkillManager(kSceneUnitNpc).randomSelect(list, 3);
    // random(4) of 1 -> 2: 20; random(3) of 0 -> 1: 10; random(2) of 5 -> 2: 40
    EXPECT_EQ((std::vector<uint32_t>{20, 10, 40}), list);
    std::vector<uint32_t> two = {1, 2};
    b.scene.getSkillManager(kSceneUnitNpc).randomSelect(two, 9);
    EXPECT_EQ(2u, two.size());
    // Three draws above and two here make five. Asking for 9 of 2 must not draw further, since
    // extra draws would move the index for later random numbers.
    EXPECT_EQ(5u, b.scene.getRandomIndex());
}

}  // namespace
