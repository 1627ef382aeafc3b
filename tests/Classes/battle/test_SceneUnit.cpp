// The battle unit: building from the enemy record and the tables, effective
// statistics, HP and death, stars, equipment passives and bonds, skills and
// the attack scope change.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestSupport.h"
#include "TeamManager.h"
#include "Trace.h"

namespace {

using BattleTest::Battle;
using BattleTest::enemy;

// Loads tables in which each unit row serves one subject: plain statistics, stars, bonds, boss
// traits, or a variant of the skill texts. A test builds units from short records through a
// Battle, which places them and gives them ids, and then reads either the unit itself, the
// managers of its side, or the records and log lines the battle gathered. Most expectations hang
// on order, rounding or a row that does not exist, so a change to the tables can alter several
// tests at once.
class SceneUnitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Some gaps are needed by the tests: there is no evolution row 20003 and no bond row 73.
        // Evolution rows are keyed by unit and star, so 20001 is star 1 of unit 2, and 20006 lies
        // one past its star 5. Units 10 to 14 vary the skill texts, each one stopping the setup at
        // another step.
        BattleTest::loadTables({
            {"unitdata",
             "datas { tbxid: 1 id: 1 scale: 1 actionType: 1010101 attackType: 1010101 }"
             "datas { tbxid: 2 id: 2 scale: 1 starLevel: 1 feature: 3 featureUnlock: 3 }"
             "datas { tbxid: 3 id: 3 scale: 1 jiBanTreasure: \"70;71;72;73;74\" }"
             "datas { tbxid: 4 id: 4 scale: 1 isBoss: 1 nationality: 2 sex: 1 }"
             "datas { tbxid: 10 id: 10 scale: 1 updateSkill: \"1,11;2,12\" passiveSkill: 20 leaderSkill: 30 "
             "        bossskill: \"[40,41]\" }"
             "datas { tbxid: 11 id: 11 scale: 1 updateSkill: \"1\" passiveSkill: 20 bossskill: \"[40]\" }"
             "datas { tbxid: 12 id: 12 scale: 1 updateSkill: \"1,11;2\" passiveSkill: 20 bossskill: \"[40]\" "
             "}"
             "datas { tbxid: 13 id: 13 scale: 1 updateSkill: \"1,11\" passiveSkill: 20 leaderSkill: 30 }"
             "datas { tbxid: 14 id: 14 scale: 1 updateSkill: \"\" leaderSkill: 30 bossskill: \"[]\" }"},
            {"skillbody",
             "datas { tbxid: 11 id: 11 } datas { tbxid: 12 id: 12 } datas { tbxid: 20 id: 20 }"
             "datas { tbxid: 30 id: 30 } datas { tbxid: 40 id: 40 } datas { tbxid: 41 id: 41 }"},
            {"unitevolution",
             "datas { tbxid: 20001 id: 20001 effectId: 901 } datas { tbxid: 20002 id: 20002 effectId: 902 }"
             "datas { tbxid: 20004 id: 20004 effectId: 904 } datas { tbxid: 20005 id: 20005 effectId: 905 }"
             "datas { tbxid: 20006 id: 20006 effectId: 906 }"},
            {"jiBanTreasure_data",
             "datas { tbxid: 70 id: 70 jiBanEffect: 700 treasureID: \"501;502\" }"
             "datas { tbxid: 71 id: 71 jiBanEffect: 710 treasureID: \"501;503\" }"
             "datas { tbxid: 72 id: 72 jiBanEffect: 720 treasureID: \"502\" }"
             "datas { tbxid: 74 id: 74 jiBanEffect: 740 treasureID: \"\" }"},
            {"equipmentdata",
             "datas { tbxid: 6001 equip_id: 6001 activate_nature: \"801,1;802,5\" add_nature: 0 }"},
            {"star_effect_data", "datas { tbxid: 33 id: 33 }"},
        });
    }
};

TEST_F(SceneUnitTest, ServerRatesAreDividedAndHpStartsFull) {
    Battle b;
    // Rates are divided by 100 and cut: 12345 and 12399 both give 123, 99 gives 0 and 100 gives 1.
    SceneNpc* u = b.npc(
        "baseid: 1 maxhp: 8000 attack: 3000 defend: 2000 critical: 12345 dodge: 12399 "
        "tough: 99 acc: 100 sp: 40 attacktimes: 2 fightpoint: 777",
        {{1, 1}});
    EXPECT_EQ(123, u->getCriticalRate());
    EXPECT_EQ(123, u->getMissRate());
    EXPECT_EQ(0, u->getTough());
    EXPECT_EQ(1, u->getHitRate());
    EXPECT_EQ(8000u, u->getCurrentHp());
    EXPECT_EQ(40, u->getEnergyPoint());
    EXPECT_EQ(2, u->getAttackTime());
    EXPECT_EQ(777u, u->getFightCapacity());
    EXPECT_EQ(1u, u->getId()) << "the battle's first id";
    EXPECT_FALSE(u->getIsLeader());
    EXPECT_EQ(1010101, u->getScope()) << "the scope ends as the attack type";
    EXPECT_EQ(u, b.scene.findEntryBaseByPos(CPoint(1, 1))) << "placed on its tiles";

    // The record has no maxhp, yet the unit ends up with a maximum of 1.
    SceneNpc* boss = b.npc("baseid: 4", {{2, 2}});
    EXPECT_TRUE(boss->getIsBoss());
    EXPECT_EQ(2u, boss->getCountry());
    EXPECT_EQ(1u, boss->getSex());
    EXPECT_EQ(1u, boss->getMaxHp()) << "never 0";
}

TEST_F(SceneUnitTest, EffectiveStatisticsNeverReachZero) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1 maxhp: 10000 attack: 5000 defend: 5000", {{1, 1}});
    // Percentages are in thousandths and apply to the base before the flat part is added, and the
    // result is held at 1 or more. With -500 and 100 on a base of 5000: 5000 x 500 / 1000 + 100 =
    // 2600. The pair -4999 and -4998 shows the floor beginning exactly at 1.
    struct Case {
        int32_t pct;
        int64_t flat;
        uint64_t attack;
    };
    for (const Case& c :
         {Case{0, 0, 5000}, Case{200, 0, 6000}, Case{-1500, 0, 1}, Case{-1000, 0, 1}, Case{0, -5000, 1},
          Case{0, -4999, 1}, Case{0, -4998, 2}, Case{-500, 100, 2600}, Case{0, 7, 5007}}) {
        // The setters replace the earlier value instead of adding to it, so one unit can serve the
        // whole list.
        u->setTmpAttackPct(c.pct);
        u->setTmpAttack(c.flat);
        u->setTmpDefPct(c.pct);
        u->setTmpDef(c.flat);
        EXPECT_EQ(c.attack, u->getAttack()) << c.pct << " " << c.flat;
        EXPECT_EQ(c.attack, u->getDef()) << c.pct << " " << c.flat;
    }
    // HP has a third factor from buffs, applied last to the sum of the other two: 10000 x 1.1 +
    // 1000 = 12000, and then x 1.5 = 18000. Applied before the flat part it would give 17500.
    struct HpCase {
        int32_t pct;
        int64_t flat;
        int32_t buffPct;
        uint64_t maxHp;
    };
    for (const HpCase& c : {HpCase{0, 0, 0, 10000}, HpCase{100, 0, 0, 11000}, HpCase{0, 0, 500, 15000},
                            HpCase{100, 1000, 500, 18000}, HpCase{0, -10001, 0, 1}, HpCase{0, -10000, 0, 1},
                            HpCase{-2000, 0, 0, 1}, HpCase{0, 0, -1000, 1}}) {
        u->setTmpMaxHpPct(c.pct);
        u->setTmpMaxHp(c.flat);
        u->setBuffMaxHpPct(c.buffPct);
        EXPECT_EQ(c.maxHp, u->getMaxHp()) << c.pct << " " << c.flat << " " << c.buffPct;
    }
    // The floors differ: attack times stay at 1 or more, while the critical rate may fall to 0.
    u->setTmpAttackTime(-5);
    EXPECT_EQ(1, u->getAttackTime());
    u->setTmpCrit(-500);
    EXPECT_EQ(0, u->getCriticalRate());
}

TEST_F(SceneUnitTest, HitsCountWholePoints) {
    struct Case {
        uint64_t hp;
        uint64_t damage;
        uint64_t left;
    };
    // HP and damage are compared in whole thousands to decide a death. 1999 holds one point and a
    // hit of 1000 takes one, so the unit dies and its HP becomes 0. 2000 holds two and a hit of
    // 1999 takes one, so it lives on with 2000 - 1999 = 1.
    for (const Case& c :
         {Case{1999, 1000, 0}, Case{2000, 1000, 1000}, Case{2000, 1999, 1}, Case{5000, 9000, 0}}) {
        // A new battle for each case: the rage flags, the death count and the records would
        // otherwise carry over.
        Battle b;
        // Created first and so given id 1, the number the death line names as the killer.
        SceneNpc* attacker = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
        ScenePlayerCharacter* hero = b.hero("baseid: 1 maxhp: " + std::to_string(c.hp), {{1, 1}});
        hero->reduceHp(c.damage, attacker, true, false);
        EXPECT_EQ(c.left, hero->getCurrentHp()) << c.hp << " hit for " << c.damage;
        EXPECT_TRUE(hero->getHurt());
        // The rage goes to the side opposite the one that was hit; the enemy hurt further down
        // sets the player's flag instead.
        EXPECT_TRUE(b.scene.getNpcSpAdd()) << "a hurt hero gives the enemies rage";
        EXPECT_FALSE(b.scene.getPlayerSpAdd());
        const bool died = c.left == 0;
        EXPECT_EQ(died ? 1u : 0u, b.scene.getActionDead());
        EXPECT_EQ(died ? std::vector<uint32_t>{ACTION_TYPE_DEAD} : std::vector<uint32_t>{}, b.sink.types());
        EXPECT_EQ(died, b.logged(std::to_string(hero->getId()) + "被1 杀死"));
    }
    // A dead unit hit again changes nothing; knocked flying dies without a record.
    Battle b;
    SceneNpc* u = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    // Marks the unit as knocked flying before the hit, which keeps the death record out of the
    // sink while the log line is still written.
    u->jifei();
    u->reduceHp(5000, nullptr, true, false);
    u->reduceHp(5000, nullptr, true, false);
    EXPECT_TRUE(b.sink.types().empty());
    EXPECT_EQ(1u, b.lines().size()) << "one death line";
    EXPECT_TRUE(b.scene.getPlayerSpAdd());
}

TEST_F(SceneUnitTest, HealingAndShares) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    u->setCurrentHp(700);
    uint64_t amount = 500;
    // The amount is passed by reference and cut to what was missing, here 1000 - 700 = 300.
    u->addHp(amount, nullptr);
    EXPECT_EQ(300u, amount) << "the amount healed is left with the caller";
    EXPECT_EQ(1000u, u->getCurrentHp());
    // Subtracting 1200 from 1000 in unsigned numbers would give a huge healing value, hence the
    // case.
    u->setCurrentHp(1200);  // above the maximum: nothing to heal, no wrap
    amount = 50;
    EXPECT_EQ(0u, u->getRecoverHpValue(amount, nullptr));
    u->setCurrentHp(400);
    amount = 900;
    // Damage is cut to the HP that is left, 900 to 400. The call just works out the amount: the
    // share read next is still 400 thousandths of 1000.
    EXPECT_EQ(400u, u->getReduceHpData(amount, nullptr));
    EXPECT_EQ(400u, u->getCurrentHpPct());
    u->resetCurrentHpByPct(1);
    EXPECT_EQ(1u, u->getCurrentHp());
    u->setMaxHp(100);
    // One thousandth of 100 is 0.1, which would be cut to 0 and leave a living unit without HP.
    u->resetCurrentHpByPct(1);
    EXPECT_EQ(1u, u->getCurrentHp()) << "a share above 0 keeps at least 1";
    u->resetCurrentHpByPct(0);
    EXPECT_EQ(0u, u->getCurrentHp());
}

TEST_F(SceneUnitTest, StarsGrantEvolutionPassivesAndTheFeature) {
    Battle b;
    // Star 5 walks the rows 20001 to 20005. The gap at 20003 is skipped and must not end the walk,
    // or 904 and 905 would be lost.
    ScenePlayerCharacter* h = b.hero("baseid: 2 star: 5", {{1, 1}});
    EXPECT_EQ((std::vector<uint32_t>{901, 902, 904, 905}), h->getStarSkills())
        << "rows 20001..20005, 20003 missing";
    EXPECT_EQ(3u, h->getFeature());
    // The team manager holds the same passives under the unit's id, next to the unit's own list.
    EXPECT_EQ(h->getStarSkills(), b.scene.getTeamManager(kSceneUnitPlayer).getStarSkills().at(h->getId()));
    // The list is built anew from the lower star, so 904 and 905 disappear, whereas the feature
    // gained earlier is kept.
    h->setStar(2);
    EXPECT_EQ((std::vector<uint32_t>{901, 902}), h->getStarSkills());
    EXPECT_EQ(3u, h->getFeature()) << "below the unlock the feature stays";
    h->setStar(4294967295u);  // ends within the rows of this unit
    // The unit has five rows, 20001, 20002, 20004, 20005 and 20006, and the huge star value must
    // neither run past them into other units' rows nor count on without end.
    EXPECT_EQ(5u, h->getStarSkills().size());
    // Unlike the hero above, this unit never reached the unlock star, so there is no earlier
    // feature to keep.
    SceneNpc* n = b.npc("baseid: 2 star: 2", {{2, 2}});
    EXPECT_EQ(0u, n->getFeature()) << "star 2 is below featureUnlock 3";
}

TEST_F(SceneUnitTest, EquipmentAndBonds) {
    Battle b;
    // Item 501 carries equipment 6001 at level 5, at which both effects of that row, 801 and 802,
    // are granted.
    const std::string worn501 = "objs { baseid: 501 equipData { equipid: 6001 equiplevel: 5 } } ";
    const std::string worn502 = "objs { baseid: 502 } ";
    ScenePlayerCharacter* none = b.hero("baseid: 3 " + worn501, {{0, 0}});
    // Equipment effects come first, then those of the bonds in the order of the unit's text. Bond
    // 74 asks for no treasure and is therefore active for any wearer of this row.
    EXPECT_EQ((std::vector<uint32_t>{801, 802, 740}), none->getEquipSkillList());
    EXPECT_EQ((std::vector<uint32_t>{74}), none->getActiveBonds())
        << "70 lacks 502, 71 lacks 503, 73 has no row; 74 names no item";
    ScenePlayerCharacter* both = b.hero("baseid: 3 " + worn501 + worn502, {{1, 0}});
    EXPECT_EQ((std::vector<uint32_t>{801, 802, 700, 720, 740}), both->getEquipSkillList());
    // Item 502 completes bond 70 and by itself satisfies 72; bond 71 still lacks 503.
    EXPECT_EQ((std::vector<uint32_t>{70, 72, 74}), both->getActiveBonds());
    EXPECT_EQ((std::vector<uint32_t>{801, 802}),
              b.scene.getTeamManager(kSceneUnitPlayer).getEquipSkills().at(both->getId()))
        << "bond effects are own passives, not the team's";
    // The result points into the unit's own equipment list, where 502 is the second entry, and is
    // null for an item not worn.
    EXPECT_EQ(&both->getEquipment()[1], both->findEquipObject(502));
    EXPECT_EQ(nullptr, both->findEquipObject(503));
}

// A unit whose row names no bond looks none up: no table miss is logged.
TEST_F(SceneUnitTest, AUnitWithoutBondsLooksNoneUp) {
    std::vector<std::string> lines;
    // Set before the hero is built so that lookups made during the building are caught too.
    Zov::traceLog().setSink([&lines](const char* text) { lines.emplace_back(text); });
    Battle b;
    ScenePlayerCharacter* plain = b.hero("baseid: 1 ", {{0, 0}});
    // The sink writes into a local vector, so it is taken off again before the checks and before
    // that vector ends.
    Zov::traceLog().setSink(nullptr);
    EXPECT_TRUE(plain->getActiveBonds().empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(std::string::npos, line.find("jiBanTreasure_data")) << line;
    }
}

TEST_F(SceneUnitTest, TheDavOzediBuffGoesToItsTarget) {
    struct Case {
        uint32_t buff;
        uint32_t target;
        bool npc;
        bool hero;
    };
    // Target 1 reaches heroes, 2 enemies and 3 both, while 4 reaches nobody. Buff 34 has no row in
    // star_effect_data and is given to nobody even with target 3.
    for (const Case& c : {Case{33, 3, true, true}, Case{33, 2, true, false}, Case{33, 1, false, true},
                          Case{33, 4, false, false}, Case{34, 3, false, false}}) {
        Battle b;
        // The scene's settings are in place before the units are built, and the lists are read
        // afterwards with no further call.
        b.scene.setIsChibi(true);
        b.scene.setExtraBuff(c.buff);
        b.scene.setExtraBuffTarget(c.target);
        SceneNpc* n = b.npc("baseid: 1", {{0, 0}});
        ScenePlayerCharacter* h = b.hero("baseid: 1", {{1, 1}});
        EXPECT_EQ(c.npc ? std::vector<uint32_t>{c.buff} : std::vector<uint32_t>{}, n->getEquipSkillList())
            << c.target;
        EXPECT_EQ(c.hero ? std::vector<uint32_t>{c.buff} : std::vector<uint32_t>{}, h->getEquipSkillList())
            << c.target;
    }
}

TEST_F(SceneUnitTest, ChangeAttackScope) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1", {{2, 2}});
    // The code is read as eight digits with the leading zero restored, so 1010101 becomes
    // 01010101, one list entry per digit.
    ASSERT_EQ((std::vector<uint32_t>{0, 1, 0, 1, 0, 1, 0, 1}), u->getAttackScope());
    // Mode 1 adds the digits set in the code: 10 is 00000010, which switches on the seventh entry
    // and turns 1010101 into 1010111.
    EXPECT_TRUE(u->changeAttackScope(10, 1));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0, 1, 0, 1, 1, 1}), u->getAttackScope());
    EXPECT_EQ(u->getAttackScope(), u->getWalkScope());
    EXPECT_EQ(1010111, u->getScope());
    ASSERT_EQ((std::vector<uint32_t>{ACTION_TYPE_CHANGE_SCOPE}), b.sink.types());
    const stChangeScope* change = b.sink.all<stChangeScope>()[0];
    EXPECT_EQ(u->getId(), change->unitId);
    EXPECT_EQ(1010111, change->scope);
    EXPECT_EQ(1, change->mode);
    EXPECT_TRUE(b.logged("changeAttackScope1 10,1,1"));
    EXPECT_TRUE(b.logged("changeAttackScope2 1010111,1,1"));

    b.sink.clear();
    // Mode 0 replaces the whole scope with the code, and an animation record comes before the
    // change itself.
    u->changeAttackScope(11000000, 0);
    EXPECT_EQ((std::vector<uint32_t>{ACTION_TYPE_CHANGE_SCOPE_ANI, ACTION_TYPE_CHANGE_SCOPE}),
              b.sink.types());
    EXPECT_EQ((std::vector<uint32_t>{1, 1, 0, 0, 0, 0, 0, 0}), u->getAttackScope());
    // Mode -1 takes the code's digits away: 11000000 without 01000000 leaves 10000000.
    u->changeAttackScope(1000000, -1);
    EXPECT_EQ((std::vector<uint32_t>{1, 0, 0, 0, 0, 0, 0, 0}), u->getAttackScope());

    // The player's side reads the same code mirrored left-right.
    ScenePlayerCharacter* h = b.hero("baseid: 1", {{0, 0}});
    // The starting scope is symmetric, so mirroring it gives the same list and the difference
    // shows only after the change below.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0, 1, 0, 1, 0, 1}), h->getAttackScope());
    h->changeAttackScope(10, 1);
    // The digit that set the seventh entry for the enemy sets the third for the hero.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 1, 1, 0, 1, 0, 1}), h->getAttackScope());
}

TEST_F(SceneUnitTest, InitSkillAndItsEarlyExits) {
    using Skills = std::vector<std::pair<uint32_t, uint32_t>>;  // (skill id, kind) in key order
    struct Case {
        const char* what;
        std::string record;
        Skills skills;
    };
    // Kind 0 marks initiative and boss skills, 1 the passive and 2 the leader's. In unit 10 the
    // first pair of updateSkill gives 11 and the upgrade moves on to the second, 12. A broken
    // entry stops the steps that follow: unit 11 gets nothing at all, and unit 13, with no boss
    // text, loses its leader skill 30 though the passive is already in.
    const Case cases[] = {
        {"every step", "baseid: 10", {{11, 0}, {20, 1}, {30, 2}, {40, 0}, {41, 0}}},
        {"a first entry of one number ends at once", "baseid: 11", {}},
        {"the upgrade's entry of one number ends after removing the first skill",
         "baseid: 12 upgradeskill: 1",
         {{20, 1}, {40, 0}}},
        {"the upgrade swaps the initiative skill",
         "baseid: 10 upgradeskill: 1",
         {{12, 0}, {20, 1}, {30, 2}, {40, 0}, {41, 0}}},
        {"no JSON array of boss skills: no leader skill", "baseid: 13", {{11, 0}, {20, 1}}},
        {"an empty array still reaches the leader", "baseid: 14", {{30, 2}}},
    };
    for (const Case& c : cases) {
        Battle b;
        ScenePlayerCharacter* h = b.hero(c.record, {{1, 1}}, true);
        // Building the hero has already set up its skills once, so this second run must not leave
        // any of them twice; the expected lists name each one once.
        h->initSkill();  // again, now as the leader
        Skills got;
        for (const auto& [key, element] : b.scene.getSkillManager(kSceneUnitPlayer).elements()) {
            EXPECT_EQ(h->getId(), element->unitId);
            got.emplace_back(element->skillId, element->kind);
        }
        EXPECT_EQ(c.skills, got) << c.what;
    }
    // The first argument counts the entries from 0. Entry 1 of unit 10 is "2,12"; entry 2 does not
    // exist, and entry 1 of unit 12 is a lone "2" without a skill, so both of those give 0.
    EXPECT_EQ(12u, SceneUnit::getSkillId(1, 10));
    EXPECT_EQ(0u, SceneUnit::getSkillId(2, 10));
    EXPECT_EQ(0u, SceneUnit::getSkillId(1, 12));

    // A null scene is allowed: the unit is built but gets no id, which is why it keeps 0.
    SceneUnit orphan(nullptr, enemy("baseid: 10"), {}, kSceneUnitNpc, false);
    EXPECT_EQ(0u, orphan.getId()) << "without a battle nothing is registered or placed";
}

// A skill, bond or treasure id of a table text past 32 bits names no row (it
// reads as 4294967295) instead of wrapping onto a low id: 2^32 + 11 is not
// skill 11, 2^32 + 70 not bond 70, 2^32 + 502 not treasure 502. An id within
// 32 bits, a negative one as its 32-bit pattern, reads as it always has.
TEST_F(SceneUnitTest, TextIdsPastThirtyTwoBitsNameNoRow) {
    // Reading stops at the first character that is no digit, so "1e10" gives 1, and a text without
    // a leading number gives 0. 18446744073709551627 is 2^64 + 11 and would come out as 11 even
    // after wrapping in 64 bits. "-1" has the same bit pattern as the mark for a value out of
    // range.
    const struct {
        const char* cell;
        uint32_t skill;
    } skills[] = {
        {"11", 11u},
        {"-3", 4294967293u},
        {"-1", 4294967295u},
        {"-2147483648", 2147483648u},
        {"nan", 0u},
        {"inf", 0u},
        {"1e10", 1u},
        {"2147483648", 2147483648u},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"4294967307", 4294967295u},
        {"9223372036854775808", 4294967295u},
        {"18446744073709551627", 4294967295u},
    };
    for (const auto& c : skills) {
        SCOPED_TRACE(c.cell);
        // Reloaded for each text and before the battle is made, since the hero reads its row while
        // it is being built.
        BattleTest::loadTables(
            {{"unitdata",
              std::string("datas { tbxid: 15 id: 15 scale: 1 updateSkill: \"1,") + c.cell + "\" }"},
             {"skillbody", "datas { tbxid: 11 id: 11 }"}});
        EXPECT_EQ(c.skill, SceneUnit::getSkillId(0, 15));
        Battle b;
        b.hero("baseid: 15", {{1, 1}});
        const auto& elements = b.scene.getSkillManager(kSceneUnitPlayer).elements();
        // Looks at what was really installed, beyond the id that getSkillId returned: skill 11 may
        // appear for the plain "11" and for no other text.
        const bool eleven = std::any_of(elements.begin(), elements.end(),
                                        [](const auto& e) { return e.second->skillId == 11u; });
        EXPECT_EQ(c.skill == 11u, eleven) << "skill 11 installed";
    }

    // The first pair is the control. 4294967366 is 2^32 + 70, 4294967798 is 2^32 + 502, and
    // -4294967226 is 70 - 2^32, which would wrap onto bond 70 from below.
    const struct {
        const char* bond;
        const char* treasure;
        std::vector<uint32_t> active;
    } bonds[] = {
        {"70", "502", {70}},
        {"4294967366", "502", {}},
        {"70", "4294967798", {}},
        {"-4294967226", "502", {}},
    };
    for (const auto& c : bonds) {
        SCOPED_TRACE(std::string(c.bond) + " / " + c.treasure);
        BattleTest::loadTables(
            {{"unitdata", std::string("datas { tbxid: 3 id: 3 scale: 1 jiBanTreasure: \"") + c.bond + "\" }"},
             {"jiBanTreasure_data", std::string("datas { tbxid: 70 id: 70 jiBanEffect: 700 treasureID: \"") +
                                        c.treasure + "\" }"}});
        Battle b;
        ScenePlayerCharacter* h = b.hero("baseid: 3 objs { baseid: 502 } ", {{0, 0}});
        EXPECT_EQ(c.active, h->getActiveBonds());
    }
}

TEST_F(SceneUnitTest, DebugLineNamesTheUnit) {
    Battle b;
    ScenePlayerCharacter* h =
        b.hero("baseid: 2 star: 1 maxhp: 3000 attack: 2000 defend: 1000 sp: 5", {{3, 4}});
    // Opens a second round, whose log sits at index 1, so that lines written while the hero was
    // built do not mix with those of debugMsg.
    b.scene.setRoundCount(2);  // a fresh round log
    h->debugMsg();
    const std::vector<std::string> lines(b.scene.getRoundLogs()[1].infos().begin(),
                                         b.scene.getRoundLogs()[1].infos().end());
    // One line for the unit, one for its own passive and one for the team's copy of it; star 1 of
    // unit 2 leads to row 20001 and so to effect 901 in both.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(
        "[玩家]id:1,baseid:2,atk:2000,def:1000,maxhp:3000,currenthp:3000,walkindex:0,attIndex:0,怒气:5,"
        "posx:3,posy:4",
        lines[0]);
    EXPECT_EQ("id:1,被动:901", lines[1]);
    EXPECT_EQ("id:1,team被动:901", lines[2]);
}

}  // namespace
