// Skill target areas: which tiles and units an effect reaches from its
// origin, filtered by faction, ordered by target type, cut to the target
// number and marked where a datum would change the unit; the direction code.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "CSkillManager.h"

namespace {

using BattleTest::Battle;
using Entry = CSkillManager::_stPosEntry;

// Places units on tiles and checks which entries an effect yields for a caster. Most tests pass a
// hand-built SkillEffect to getEffectEntrys; two insert a skill and use getEffectEntryMap, which
// gathers the entries of its effects under their ids. The tests follow the search in turn: origin
// from the centre, offsets that stay on the map, faction filter, order, cut and mark. The result
// is true when an entry is marked, so a list full of tiles can still come with false. The last
// test covers the direction codes between units.
class CSkillManagerAreaTest : public ::testing::Test {
  protected:
    // Skill 100 lists effect 900 on both sides of 901, to show how repeated ids are gathered.
    // Skill 101 has a single effect measured from the map origin. The bufftype rows put buff type
    // 1 in class 1 and type 3 in class 2, which the clean checks rely on.
    void SetUp() override {
        BattleTest::loadTables({
            {"unitdata", "datas { tbxid: 1 id: 1 scale: 1 } datas { tbxid: 2 id: 2 scale: 2 }"},
            {"skillbody",
             "datas { tbxid: 100 id: 100 angerCost: 30 effect: \"900,901,900\" }"
             "datas { tbxid: 101 id: 101 angerCost: 30 effect: \"902\" }"},
            {"skilleffect",
             "datas { tbxid: 900 id: 900 center: 0 targetPosition: \"1,0\" targetFaction: 1 targetType: 1 "
             "        targetNumber: 9 effect: '[{\"type\":\"push\"}]' }"
             "datas { tbxid: 901 id: 901 center: 2 targetPosition: \"0,0\" targetFaction: 3 targetType: 1 "
             "        targetNumber: 9 effect: '[{\"type\":\"damage\",\"percent\":1000}]' }"
             "datas { tbxid: 902 id: 902 center: 1 targetPosition: \"0,0\" targetFaction: 3 targetType: 1 "
             "        targetNumber: 9 effect: '[{\"type\":\"damage\",\"percent\":1000}]' }"},
            {"bufftype",
             "datas { tbxid: 1 effect_id: 1 buffOrDebuff: 1 } datas { tbxid: 3 effect_id: 3 buffOrDebuff: 2 "
             "}"},
        });
    }

    // The default datum is damage, which marks a living unit whatever its state, so tests of area
    // and order need not prepare the targets.
    static SkillEffect effect(uint32_t faction, uint32_t type, uint32_t number, PosList offsets,
                              std::vector<SkillEffectData> datas = {{SkillEffectData::kDamage}}) {
        SkillEffect e;
        e.effectId = 1;
        e.center = 0;
        e.targetFaction = faction;
        e.targetType = type;
        e.targetNumber = number;
        e.offsets = std::move(offsets);
        e.datas = std::move(datas);
        return e;
    }
};

// (tile, unit id or 0) of each entry, in list order.
std::vector<std::pair<CPoint, uint32_t>> shape(const std::vector<Entry>& entries) {
    std::vector<std::pair<CPoint, uint32_t>> out;
    for (const Entry& e : entries) {
        out.emplace_back(e.pos, e.unit != nullptr ? e.unit->getId() : 0u);
    }
    return out;
}

TEST_F(CSkillManagerAreaTest, FactionsChooseTheEntries) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{2, 2}});
    SceneNpc* friendUnit = b.npc("baseid: 1 maxhp: 1000", {{3, 2}});
    ScenePlayerCharacter* enemy = b.hero("baseid: 1 maxhp: 1000", {{2, 3}});
    const PosList offsets{{1, 0}, {0, 1}, {-1, 0}};  // friend, enemy, empty (1, 2)
    const uint32_t f = friendUnit->getId();
    const uint32_t e = enemy->getId();
    struct Case {
        uint32_t faction;
        std::vector<std::pair<CPoint, uint32_t>> expected;  // units last collected first, then empty tiles
    };
    // Offsets are visited as friend, enemy, empty. Units go in front of those found before, so
    // with faction 3 the enemy precedes the friend, and empty tiles follow. A unit of the wrong
    // faction is left out altogether and does not count as an empty tile. Faction 4 lists the
    // tiles in visiting order without their units, and 0 and 5 list nothing.
    const Case cases[] = {
        {1, {{{2, 3}, e}, {{1, 2}, 0}}},
        {2, {{{3, 2}, f}, {{1, 2}, 0}}},
        {3, {{{2, 3}, e}, {{3, 2}, f}, {{1, 2}, 0}}},
        {4, {{{3, 2}, 0}, {{2, 3}, 0}, {{1, 2}, 0}}},
        {0, {}},
        {5, {}},
    };
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    for (const Case& c : cases) {
        std::vector<Entry> entries;
        const bool affected =
            m.getEffectEntrys(effect(c.faction, 1, 9, offsets), caster->getId(), entries, {});
        EXPECT_EQ(c.expected, shape(entries)) << "faction " << c.faction;
        const bool enemyHit = c.faction == 1 || c.faction == 3;
        // Faction 4 returns three entries and still false, because a mark needs a unit.
        EXPECT_EQ(enemyHit || c.faction == 2, affected) << "faction " << c.faction;
    }
}

TEST_F(CSkillManagerAreaTest, OriginsAndTilesOffTheMap) {
    Battle b;
    SceneNpc* big = b.npc("baseid: 2 maxhp: 1000", {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    // The last two offsets are the limits of a 32-bit int. Added to an origin such as (1, 2), the
    // first would overflow a signed sum, so the range has to be checked without relying on that
    // sum.
    const PosList offsets{{0, 0}, {-2, 0}, {0, 3}, {2147483647, 0}, {-2147483647 - 1, -2147483647 - 1}};
    struct Case {
        uint32_t center;
        CPoint point;
        PosList expected;
    };
    // With centre 0 the origin is (1, 2): (-1, 2) and (1, 5) fall off the map and only the origin
    // remains. With centre 2 the given point (4, 1) also reaches (2, 1) and (4, 4). The unlisted
    // centre 7 behaves like 2 and starts from the given point.
    const Case cases[] = {
        {0, {4, 4}, {{1, 2}}},  // the smallest x and the largest y of its tiles
        {1, {4, 4}, {{0, 0}, {0, 3}}},
        {2, {4, 1}, {{4, 1}, {2, 1}, {4, 4}}},
        {7, {3, 0}, {{3, 0}, {1, 0}, {3, 3}}},
    };
    for (const Case& c : cases) {
        // Faction 4 keeps the visiting order and lists occupied tiles too, so the expected tiles
        // can be compared directly with the offsets.
        SkillEffect e = effect(4, 1, 9, offsets);
        e.center = c.center;
        std::vector<Entry> entries;
        EXPECT_FALSE(m.getEffectEntrys(e, big->getId(), entries, c.point)) << "faction 4 reaches no unit";
        PosList tiles;
        for (const Entry& entry : entries) {
            tiles.push_back(entry.pos);
        }
        EXPECT_EQ(c.expected, tiles) << "center " << c.center;
    }
    std::vector<Entry> entries;
    EXPECT_FALSE(m.getEffectEntrys(effect(3, 1, 9, offsets), 999, entries, {}));
    EXPECT_TRUE(entries.empty()) << "a missing caster collects nothing";
}

TEST_F(CSkillManagerAreaTest, DeadUnitIsAnEmptyTile) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    ScenePlayerCharacter* dead = b.hero("baseid: 1 maxhp: 1000", {{1, 0}});
    // The unit keeps its place on the map; only its HP says that it is dead.
    dead->setCurrentHp(0);
    std::vector<Entry> entries;
    // Push marks any living unit, so the false here comes from the dead target and not from the
    // datum.
    EXPECT_FALSE(b.scene.getSkillManager(kSceneUnitNpc)
                     .getEffectEntrys(effect(1, 1, 9, {{1, 0}}, {{SkillEffectData::kPush}}), caster->getId(),
                                      entries, {}));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(nullptr, entries[0].unit);
    EXPECT_FALSE(entries[0].affected);
}

TEST_F(CSkillManagerAreaTest, OrderAndCut) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    ScenePlayerCharacter* a = b.hero("baseid: 1 maxhp: 1000", {{1, 0}});
    ScenePlayerCharacter* c = b.hero("baseid: 1 maxhp: 1000", {{2, 0}});
    ScenePlayerCharacter* d = b.hero("baseid: 1 maxhp: 1000", {{3, 0}});
    a->setCurrentHp(500);
    c->setCurrentHp(900);
    d->setCurrentHp(500);
    const PosList offsets{{1, 0}, {4, 0}, {2, 0}, {3, 0}};  // A, empty, C, D
    struct Case {
        uint32_t type;
        uint32_t number;
        std::vector<uint32_t> expected;  // unit ids, 0 for the empty tile
    };
    // A, C and D have 50, 90 and 50 percent HP. Type 101 puts the highest share first and 102 the
    // lowest, and the tie of A and D keeps the order of collection. Type 7 takes the last
    // collected first. The empty tile is visited second but goes last, and the cut comes after the
    // ordering: type 101 with number 2 keeps C and A.
    const Case cases[] = {
        {101, 2, {c->getId(), a->getId()}},
        {101, 9, {c->getId(), a->getId(), d->getId(), 0}},
        {102, 2, {a->getId(), d->getId()}},
        {102, 9, {a->getId(), d->getId(), c->getId(), 0}},
        {7, 2, {d->getId(), c->getId()}},
        {7, 9, {d->getId(), c->getId(), a->getId(), 0}},
        {1, 0, {}},
        {101, 0, {}},
    };
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    for (const Case& t : cases) {
        std::vector<Entry> entries;
        const bool affected =
            m.getEffectEntrys(effect(1, t.type, t.number, offsets), caster->getId(), entries, {});
        std::vector<uint32_t> ids;
        for (const Entry& e : entries) {
            ids.push_back(e.unit != nullptr ? e.unit->getId() : 0u);
        }
        EXPECT_EQ(t.expected, ids) << "type " << t.type << " number " << t.number;
        EXPECT_EQ(t.number != 0, affected) << "type " << t.type << " number " << t.number;
    }
}

TEST_F(CSkillManagerAreaTest, OrderingTest) {
    Battle b;
    ScenePlayerCharacter* none = b.hero("baseid: 1 maxhp: 1000", {{1, 0}});
    ScenePlayerCharacter* half = b.hero("baseid: 1 maxhp: 1000", {{2, 0}});
    ScenePlayerCharacter* over = b.hero("baseid: 1 maxhp: 1000", {{3, 0}});
    none->setCurrentHp(0);
    half->setCurrentHp(500);
    // With 1000 max HP the share in thousandths is 3000000000, which as a signed 32-bit value is
    // -1294967296 and so sorts below the 0 of the unit without HP.
    over->setCurrentHp(3000000000u);  // a share of 3e9 reads as a signed 32-bit value below 0
    const Entry eo{{3, 0}, over, false};
    const Entry en{{1, 0}, none, false};
    const Entry eh{{2, 0}, half, false};
    const Entry empty{{3, 0}, nullptr, false};
    EXPECT_TRUE(CSkillManager::sorEffectEntrys(eh, en, 101));
    EXPECT_TRUE(CSkillManager::sorEffectEntrys(en, eh, 102));
    // A unit with no HP still goes before an empty tile; the comparison looks only at whether the
    // entry has a unit, not at whether it lives.
    EXPECT_TRUE(CSkillManager::sorEffectEntrys(en, empty, 101));
    EXPECT_FALSE(CSkillManager::sorEffectEntrys(empty, en, 101));
    EXPECT_FALSE(CSkillManager::sorEffectEntrys(empty, empty, 102));
    // Equal entries must compare false both ways, because the standard sorts require a strict
    // order and have undefined behaviour without one.
    EXPECT_FALSE(CSkillManager::sorEffectEntrys(eh, eh, 101));
    EXPECT_TRUE(CSkillManager::sorEffectEntrys(eo, en, 102));
    EXPECT_FALSE(CSkillManager::sorEffectEntrys(eo, en, 101));
    EXPECT_FALSE(CSkillManager::sorEffectEntrys(eh, en, 7)) << "other types order by collection, not here";
}

TEST_F(CSkillManagerAreaTest, MarkingByDataType) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    ScenePlayerCharacter* t = b.hero("baseid: 1 maxhp: 1000 sp: 40", {{1, 0}});
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    // Runs one datum against the unit at (1, 0) and also checks that the returned flag agrees with
    // the mark on the entry. The target's state carries over from call to call, so the order of
    // the checks below matters.
    const auto marked = [&](uint32_t type, int32_t param1 = 0) {
        std::vector<Entry> entries;
        SkillEffectData data;
        data.type = type;
        data.param1 = param1;
        const bool r = m.getEffectEntrys(effect(1, 1, 9, {{1, 0}}, {data}), caster->getId(), entries, {});
        EXPECT_EQ(r, !entries.empty() && entries[0].affected);
        return r;
    };
    EXPECT_TRUE(marked(SkillEffectData::kDamage));
    EXPECT_FALSE(marked(SkillEffectData::kRecover)) << "full HP";
    t->setCurrentHp(999);
    EXPECT_TRUE(marked(SkillEffectData::kRecover));
    // These three types mark the unit without looking at its HP, energy or buffs.
    for (uint32_t type : {SkillEffectData::kBuff, SkillEffectData::kPush, SkillEffectData::kSummon}) {
        EXPECT_TRUE(marked(type)) << type;
    }
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(9));

    EXPECT_FALSE(marked(SkillEffectData::kClean, 2)) << "no buff";
    // The buff added has type 3, which bufftype puts in class 2. A clean for class 2 therefore
    // finds it and one for class 1 does not.
    t->getBufferStatus().addBuffer(SkillEffectData{0, 3, 3, 0, 100, 2, 0});
    EXPECT_FALSE(marked(SkillEffectData::kClean, 1)) << "a buff of another class";
    EXPECT_TRUE(marked(SkillEffectData::kClean, 2));

    EXPECT_FALSE(marked(SkillEffectData::kGetAnger)) << "no initiative skill";
    EXPECT_FALSE(marked(SkillEffectData::kLoseAnger));
    // The energy checks need the cost of the target's own initiative skill, looked up in the
    // manager of the target's side. The same unit id in the caster's manager has no effect.
    b.scene.getSkillManager(kSceneUnitNpc).insertSkillElment(101, t->getId(), SkillElement::kInitiative, 1);
    EXPECT_FALSE(marked(SkillEffectData::kGetAnger)) << "a skill in the other side's manager";
    b.scene.getSkillManager(kSceneUnitPlayer)
        .insertSkillElment(101, t->getId(), SkillElement::kInitiative, 2);
    EXPECT_FALSE(marked(SkillEffectData::kGetAnger)) << "energy 40 above the cost 30";
    EXPECT_TRUE(marked(SkillEffectData::kLoseAnger));
    // One below the cost of 30 leaves room to gain energy, where 40 did not.
    t->setEnergyPoint(29);
    EXPECT_TRUE(marked(SkillEffectData::kGetAnger));
    // Read as unsigned, -1 is 4294967295, far above the cost of 30, so nothing can be gained;
    // there is nothing to lose either.
    t->setEnergyPoint(-1);
    EXPECT_FALSE(marked(SkillEffectData::kGetAnger)) << "compared unsigned";
    EXPECT_FALSE(marked(SkillEffectData::kLoseAnger));

    t->setCurrentHp(0);
    EXPECT_FALSE(marked(SkillEffectData::kPush)) << "a dead unit is no unit";
}

TEST_F(CSkillManagerAreaTest, PushOnlyNeedsAUnit) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(100, caster->getId(), SkillElement::kInitiative, 1);
    b.scene.setActionDead(3);
    CSkillManager::_stPosEntryMap map;
    EXPECT_FALSE(m.getEffectEntryMap(100, caster->getId(), map, {4, 4}))
        << "push at an empty tile, damage at (4, 4)";
    // The search resets this scene value from 3 to 0 even when it marks nobody.
    EXPECT_EQ(0u, b.scene.getActionDead());
    ASSERT_EQ(2u, map.size());
    // Each of the two passes over effect 900 adds its own entry for the empty tile (1, 0), so the
    // list has two entries for one tile.
    EXPECT_EQ(2u, map[900].size()) << "two effects with id 900 share a list";
    EXPECT_EQ(1u, map[901].size());

    b.hero("baseid: 1 maxhp: 1000", {{1, 0}});
    // Emptied so that the sizes below come from the second search alone.
    map.clear();
    EXPECT_TRUE(m.getEffectEntryMap(100, caster->getId(), map, {4, 4}));
    // The hero is listed twice for the same reason, once for each time the skill names effect 900.
    ASSERT_EQ(2u, map[900].size());
    EXPECT_NE(nullptr, map[900][0].unit);
    EXPECT_TRUE(map[900][0].affected);

    map.clear();
    // Skill 555 was never inserted for this caster, so there is no element to take effects from
    // and the map stays empty.
    EXPECT_FALSE(m.getEffectEntryMap(555, caster->getId(), map, {}));
    EXPECT_TRUE(map.empty());
}

TEST_F(CSkillManagerAreaTest, MapOriginCentre) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{2, 2}});
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(101, caster->getId(), SkillElement::kInitiative, 1);
    // The hero stands on (0, 0) while the point passed below, (3, 3), is empty, so a search from
    // that point would find nobody.
    b.hero("baseid: 1 maxhp: 1000", {{0, 0}});
    CSkillManager::_stPosEntryMap map;
    EXPECT_TRUE(m.getEffectEntryMap(101, caster->getId(), map, {3, 3})) << "center 1: the map origin";
}

TEST_F(CSkillManagerAreaTest, DirectionCodes) {
    // The index is the code. The codes go once round the eight neighbours from (0, -1), with
    // straight steps even and diagonals odd. Opposite directions are four apart: 2 is (1, 0) and 6
    // is (-1, 0).
    const CPoint steps[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (uint32_t code = 0; code < 8; ++code) {
        EXPECT_EQ(code, CSkillManager::directCode(steps[code].x, steps[code].y));
        EXPECT_EQ(steps[code], CSkillManager::directStep(code));
    }
    EXPECT_EQ(CSkillManager::kNoDirect, CSkillManager::directCode(0, 0));
    // A longer step is not shortened to its direction; only differences of -1 to 1 have a code.
    EXPECT_EQ(CSkillManager::kNoDirect, CSkillManager::directCode(2, 0));
    EXPECT_EQ(CPoint(), CSkillManager::directStep(8));
    EXPECT_EQ(CPoint(), CSkillManager::directStep(CSkillManager::kNoDirect));

    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000", {{1, 2}});
    SceneNpc* big = b.npc("baseid: 2 maxhp: 1000", {{2, 1}, {2, 2}, {3, 1}, {3, 2}});
    SceneNpc* far = b.npc("baseid: 1 maxhp: 1000", {{4, 4}});
    SceneNpc* above = b.npc("baseid: 1 maxhp: 1000", {{0, 1}});
    // Of the four tiles of the big unit, (2, 2) lies next to (1, 2), a step of (1, 0) and so code
    // 2. The call the other way round gives the opposite code 6.
    EXPECT_EQ(2u, CSkillManager::calcDirect(caster, big)) << "the nearest tile (2, 2)";
    EXPECT_EQ(6u, CSkillManager::calcDirect(big, caster));
    EXPECT_EQ(7u, CSkillManager::calcDirect(caster, above));
    // From the nearest tile (3, 2) to (4, 4) the difference is (1, 2), which is no single step.
    EXPECT_EQ(CSkillManager::kNoDirect, CSkillManager::calcDirect(big, far)) << "two apart";
    EXPECT_EQ(CSkillManager::kNoDirect, CSkillManager::calcDirect(caster, nullptr));
}

}  // namespace
