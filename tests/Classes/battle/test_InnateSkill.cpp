// Innate skills from `star_effect_data` rows as text: the parsed store, the
// conditions, the damage, resistance and cure sums as the strikes and skills
// use them, team passives, and the passives that cast a skill once a chain.
#include <gtest/gtest.h>

#include <string>

#include "BattleTestSupport.h"
#include "GameGlobalConfig.h"
#include "InnateSkillData.h"
#include "SkillRecords.h"

namespace {

using BattleTest::Battle;

// Gives one row in protobuf text form, with the same number as tbxid and id. The JSON stands
// between single quotes, so it must not hold a single quote itself.
std::string innateRow(uint32_t id, uint32_t kind, const std::string& json) {
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " target: " + std::to_string(kind) + " effect: '" + json + "' }";
}

// The tests name these rows by id in thirdSkills, setEquipSkills and setStarSkills, so a changed
// number here changes the sums worked out below. The second argument is the kind: rows of kind 1
// work for the unit that has them, while row 4, of kind 2, works for its team mates.
std::string innateRows() {
    return innateRow(1, 1, R"([{"type":"extraDamage","percent":2.5},{"type":"extraDamage","percent":2.5}])") +
           innateRow(2, 1, R"([{"type":"extraDamage","percent":500,"value":7,"target":"shu"}])") +
           innateRow(
               3, 1,
               R"([{"type":"firstAttackAntiDamage","percent":300},{"type":"antiDamage","percent":100}])") +
           innateRow(4, 2, R"([{"type":"ringLightBuff","percent":250,"value":3}])") +
           innateRow(5, 1, R"([{"type":"woundedCast","id":300},{"type":"deathCast","id":301}])") +
           innateRow(6, 1, R"([{"type":"skillDamage","percent":500}])") +
           innateRow(7, 1, R"([{"type":"antiSkillDamage","percent":500,"value":4000}])") +
           innateRow(8, 1, R"([{"type":"cureBuff","percent":500,"value":3}])") +
           innateRow(9, 1, R"([{"type":"extraDamage","percent":1}])") +
           // the later row of id 9 replaces the earlier
           innateRow(9, 2, R"([{"type":"noSuchType","value":"x","percent":"y","source":"wu","id":12}])") +
           innateRow(10, 1, "not json") + innateRow(11, 1, R"([{"type":"killCast","id":302}])");
}

// With center 0 the tiles count from the caster, so "0,0" is the caster's own tile. With center 1
// they name a tile of the board: "2,3" reaches the unit on (2, 3) although the caster stands on
// (2, 2). Faction 3 serves here both for damage to a hero and for an npc's cure of another npc.
std::string effectRow(uint32_t id, const std::string& json, const std::string& tiles, uint32_t center,
                      uint32_t faction) {
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " center: " + std::to_string(center) + " targetPosition: '" + tiles +
           "' targetFaction: " + std::to_string(faction) + " targetType: 1 targetNumber: 9 effect: '" + json +
           "' }";
}

// Loads one small set of tables for all tests of the fixture. Skills name their effects by id, so
// skillbody 210 with '910,910' applies effect 910 twice, and 213 applies 913 and then 914.
class InnateSkillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTest::loadTables({
            {"battleconfigdata",
             "datas { tbxid: 1 id: 1 value: '1500' } datas { tbxid: 12 id: 12 value: '500' }"
             "datas { tbxid: 16 id: 16 value: '1000' }"},
            {"unitdata", "datas { tbxid: 1 id: 1 scale: 1 attackType: 11111111 }"},
            {"star_effect_data", innateRows()},
            {"skillbody",
             "datas { tbxid: 210 id: 210 effect: '910,910' }"  // several hits on (2, 3)
             "datas { tbxid: 211 id: 211 effect: '911' }"
             "datas { tbxid: 212 id: 212 effect: '912' }"
             "datas { tbxid: 300 id: 300 effect: '920' } datas { tbxid: 301 id: 301 effect: '920' }"
             "datas { tbxid: 302 id: 302 effect: '920' } datas { tbxid: 213 id: 213 effect: '913,914' }"},
            {"buffdata", "datas { tbxid: 10 id: 10 type: 3 group: 10 value: 5 faction: 2 }"},
            {"bufftype", "datas { tbxid: 3 effect_id: 3 buffOrDebuff: 2 }"},
            {"skilleffect",
             effectRow(910, R"([{"type":"damage","percent":1000,"times":1}])", "2,3", 1, 3) +
                 effectRow(911, R"([{"type":"damage","percent":1500,"value":10,"times":1}])", "2,3", 1, 3) +
                 effectRow(912, R"([{"type":"recover","percent":200}])", "2,3", 1, 3) +
                 // the cast skill: energy for its caster
                 effectRow(920, R"([{"type":"getAnger","value":5}])", "0,0", 0, 2) +
                 effectRow(913, R"([{"type":"damage","percent":1000,"times":1}])", "2,3", 1, 3) +
                 effectRow(914, R"([{"type":"buff","id":10}])", "3,3", 1, 3)},
        });
        GameGlobalConfig::init();
    }
};

TEST_F(InnateSkillTest, TheStoreReadsEveryRow) {
    InnateSkillData& data = *InnateSkillData::instance();
    const InnateSkillUnit* two = data.findInnateSkillUnit(2);
    ASSERT_NE(nullptr, two);
    EXPECT_EQ(1u, two->kind);
    ASSERT_EQ(1u, two->effects.size());
    EXPECT_EQ(kInnateExtraDamage, two->effects[0].type);
    // The element has a target but no source; a condition that is left out becomes kInnateAnyone.
    EXPECT_EQ(kInnateShu, two->effects[0].targetCondition);
    EXPECT_EQ(kInnateAnyone, two->effects[0].sourceCondition);
    EXPECT_EQ(7, two->effects[0].value);
    EXPECT_DOUBLE_EQ(500.0, two->effects[0].percent);

    const InnateSkillUnit* nine = data.findInnateSkillUnit(9);
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(2u, nine->kind) << "the later row replaces the earlier";
    ASSERT_EQ(1u, nine->effects.size());
    // An unknown type name does not drop the element: it is kept as kInnateOther and its other
    // fields are still read.
    EXPECT_EQ(kInnateOther, nine->effects[0].type);
    EXPECT_EQ(12, nine->effects[0].value) << "an id replaces the value";
    EXPECT_DOUBLE_EQ(0.0, nine->effects[0].percent) << "a text is no number";
    EXPECT_EQ(kInnateWu, nine->effects[0].sourceCondition);

    // A row that cannot be parsed is left out by itself; the rows around it are still read.
    EXPECT_EQ(nullptr, data.findInnateSkillUnit(10)) << "not JSON: the row gets no unit";
    EXPECT_EQ(nullptr, data.findInnateSkillUnit(12));

    // The position in this list is the expected number of the type, from 0 for attack to 19 for
    // skillDamage. A new name in the middle would shift all the numbers after it.
    const char* names[] = {"attack",         "defense",
                           "maxHp",          "critical",
                           "tough",          "hit",
                           "dodge",          "mp",
                           "extraDamage",    "antiDamage",
                           "cureBuff",       "antiSkillDamage",
                           "ringLightBuff",  "firstAttackAntiDamage",
                           "attackTimesAdd", "killCast",
                           "deathCast",      "woundedCast",
                           "upgradeSkill",   "skillDamage"};
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(i, InnateSkillData::effectType(names[i])) << names[i];
    }
    // Names are matched with their case, so "Attack" gets 20, the number for a name that is not in
    // the list.
    EXPECT_EQ(20, InnateSkillData::effectType("Attack"));
}

TEST_F(InnateSkillTest, Conditions) {
    Battle b;
    SceneUnit* u = b.npc("baseid: 1 maxhp: 1000", {{0, 0}});
    // One condition with the sex and country the unit is given before it is asked. The same unit
    // serves all cases, so both fields are set anew each time.
    struct Case {
        int32_t condition;
        uint32_t sex;
        uint32_t country;
        bool holds;
    };
    // Sex 1 is a man and 0 a woman; country 0 is qun, 1 wei, 2 wu and 3 shu. Wu and shu are easily
    // swapped, which is why shu is also tried with 2. The plain numbers 0, 1, 2 and 10 stand for
    // no condition and fail.
    const Case cases[] = {
        {kInnateMan, 1, 0, true},
        {kInnateMan, 0, 0, false},
        {kInnateWoman, 0, 1, true},
        {kInnateWei, 0, 1, true},
        {kInnateWei, 0, 3, false},
        {kInnateShu, 0, 3, true},
        {kInnateShu, 0, 2, false},
        {kInnateWu, 0, 2, true},
        {kInnateQun, 0, 0, true},
        {kInnateQun, 0, 3, false},
        {kInnateAnyone, 1, 2, true},
        {0, 1, 1, false},
        {1, 1, 1, false},
        {2, 1, 1, false},
        {10, 1, 1, false},
    };
    for (const Case& c : cases) {
        u->setSex(c.sex);
        u->setCountry(c.country);
        EXPECT_EQ(c.holds, SceneUnit::checkTargetValid(c.condition, u))
            << c.condition << " sex " << c.sex << " country " << c.country;
    }
    // Without a unit even kInnateAnyone fails, so a caller that has no opponent gets no bonus at
    // all.
    EXPECT_FALSE(SceneUnit::checkTargetValid(kInnateAnyone, nullptr));
}

TEST_F(InnateSkillTest, ExtraDamageSumsLoseFractionsAndMeetConditions) {
    Battle b;
    SceneUnit* attacker = b.hero("baseid: 1 maxhp: 1000", {{1, 1}});
    SceneUnit* target = b.npc("baseid: 1 maxhp: 1000", {{1, 2}});
    attacker->thirdSkills() = {1, 99};  // 99 has no row: skipped
    // The starting values of -5 show that the call sets both sums itself and does not add to what
    // the caller passes in.
    int32_t sum = -5;
    int64_t flat = -5;
    attacker->getExtraDamageRatio(target, sum, flat);
    // Each 2.5 counts as 2, which gives 4; adding the fractions first would give 5.
    EXPECT_EQ(4, sum) << "2.5 + 2.5 truncated effect by effect";
    EXPECT_EQ(0, flat);

    attacker->thirdSkills() = {2};
    // The target condition of row 2 is asked of the unit being struck, not of the attacker who has
    // the passive. Only country 3, shu, brings the 500 and the flat 7.
    for (uint32_t country : {0u, 1u, 2u, 3u}) {
        target->setCountry(country);
        attacker->getExtraDamageRatio(target, sum, flat);
        EXPECT_EQ(country == 3 ? 500 : 0, sum) << "country " << country;
        EXPECT_EQ(country == 3 ? 7 : 0, flat) << "country " << country;
    }
}

TEST_F(InnateSkillTest, TheFirstHitReductionEndsWithTheFirstHit) {
    Battle b;
    // The large maxhp keeps the defender alive through both strikes. Attack 300,000 less defence
    // 100,000 leaves the 200,000 that the sums below start from.
    SceneUnit* defender = b.npc("baseid: 1 maxhp: 100000000 defend: 100000", {{2, 2}});
    b.hero("baseid: 1 maxhp: 1000 attack: 300000", {{1, 2}});
    defender->thirdSkills() = {3};
    int32_t sum = 0;
    int64_t flat = 0;
    // With no attacker given, the conditions cannot hold, so neither the 300 nor the 100 of row 3
    // is counted.
    defender->getAntiDamageRatio(nullptr, sum, flat);
    EXPECT_EQ(0, sum) << "no attacker meets a condition";

    // Fixes the random rolls, so that both strikes give the same damage apart from the reduction.
    b.scene.setRandomList({999});
    // 200,000 x 1000 / (1000 + 400) = 142,857 while it has not been hit;
    // then x 1000 / 1100 = 181,818
    ASSERT_TRUE(b.scene.attackEntry(defender));
    // attackEntry takes the unit that is struck. The second strike finds a defender that has been
    // hit before, so of the 400 only the lasting 100 is left.
    ASSERT_TRUE(b.scene.attackEntry(defender));
    const auto records = b.sink.all<stAttackData>();
    ASSERT_EQ(2u, records.size());
    // The records hold whole points while the battle counts in thousandths: 142,857 is shown as
    // 142 and 181,818 as 181.
    EXPECT_EQ(142u, records[0]->m_dataArray.at(0).m_hurtValue);
    EXPECT_EQ(181u, records[1]->m_dataArray.at(0).m_hurtValue);
    // The count is kept on the defender and goes up with each hit it takes.
    EXPECT_EQ(2u, defender->getAttackCount());
}

TEST_F(InnateSkillTest, TeamPassivesComeFromLivingMates) {
    Battle b;
    SceneUnit* attacker = b.hero("baseid: 1 maxhp: 1000", {{1, 1}});
    SceneUnit* mate = b.hero("baseid: 1 maxhp: 1000", {{3, 3}});
    SceneUnit* target = b.npc("baseid: 1 maxhp: 1000", {{1, 2}});
    TeamManager& team = b.scene.getTeamManager(kSceneUnitPlayer);
    // Only kind 2 is lent to mates. Were row 1 counted too, its 2 + 2 would make the sum 254
    // instead of 250.
    team.setEquipSkills(mate->getId(), {4, 1});  // 1 is no team passive
    // Counting a unit that is not in the battle would add row 4 a second time and give 500.
    team.setStarSkills(999, {4});                // a unit that is not in the battle
    int32_t sum = 0;
    int64_t flat = 0;
    attacker->getExtraDamageRatio(target, sum, flat);
    EXPECT_EQ(250, sum);
    EXPECT_EQ(3, flat);
    // The mates are looked at on each call, so a death takes effect at once, with no list to
    // refresh.
    mate->setCurrentHp(0);
    attacker->getExtraDamageRatio(target, sum, flat);
    EXPECT_EQ(0, sum) << "a dead mate lends nothing";
    EXPECT_EQ(0, flat);
}

TEST_F(InnateSkillTest, SkillDamageAndCureBonuses) {
    struct Case {
        const char* what;
        std::vector<uint32_t> caster;
        std::vector<uint32_t> target;
        uint64_t amount;
    };
    // Attack less defence is 200,000; skill effect 911 takes 1500 per thousand of it and adds 10
    // points, which makes 310,000. With +500 that is 310,000 x 1500 / 1000 = 465,000. The
    // resistance gives 465,000 x 1000 / 1500 = 310,000, and the flat 4,000 comes off last, leaving
    // 306,000. Taking it off before the division would show 307.
    const Case cases[] = {
        {"plain", {}, {}, 310},
        {"skill damage +500", {6}, {}, 465},
        {"and resisted by 500 with 4,000 thousandths flat", {6}, {7}, 306},
    };
    for (const Case& c : cases) {
        // A battle of its own for each case keeps the sink to one release, so at(0) is that
        // release.
        Battle b;
        SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{2, 2}});
        SceneUnit* target = b.hero("baseid: 1 maxhp: 10000000 defend: 100000", {{2, 3}});
        b.hero("baseid: 1 maxhp: 1000", {{4, 4}});
        caster->thirdSkills() = c.caster;
        target->thirdSkills() = c.target;
        CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
        // The skill goes into the manager of the caster's side under the caster's id, and is
        // released from that same manager with the same pair.
        m.insertSkillElment(211, caster->getId(), 0, kSceneUnitNpc);
        ASSERT_TRUE(m.releaseSkill(211, caster->getId(), CPoint()));
        const stSkillEffectData& hit =
            b.sink.all<stClientSkillEffect>().at(0)->effects.at(0).targets.at(0).results.at(0);
        EXPECT_EQ(c.amount, hit.amount()) << c.what;
    }

    Battle b;
    SceneNpc* healer = b.npc("baseid: 1 maxhp: 1000000", {{2, 2}});
    SceneUnit* hurt = b.npc("baseid: 1 maxhp: 1000000", {{2, 3}});
    b.hero("baseid: 1 maxhp: 1000", {{4, 4}});
    hurt->setCurrentHp(100000);
    // The cure bonus is read from the unit that is healed, not from the healer.
    hurt->thirdSkills() = {8};
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(212, healer->getId(), 0, kSceneUnitNpc);
    ASSERT_TRUE(m.releaseSkill(212, healer->getId(), CPoint()));
    // 200,000 x 1500 / 1000 + 3 x 1000
    EXPECT_EQ(403000u, hurt->getCurrentHp());
}

TEST_F(InnateSkillTest, ACastPassiveFiresOncePerChain) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{2, 2}});
    SceneUnit* hero = b.hero("baseid: 1 maxhp: 100000000 defend: 100000", {{2, 3}});
    b.npc("baseid: 1 maxhp: 100000000", {{4, 4}});
    hero->thirdSkills() = {5};
    // Enters the skills named by the cast passives, 300 and 301 of row 5, in the manager of the
    // hero's side under the hero's id. It has to run after thirdSkills is set, as it works from
    // that list.
    hero->initPassiveTriggerSkill();
    CSkillManager& heroSkills = b.scene.getSkillManager(kSceneUnitPlayer);
    ASSERT_NE(nullptr, heroSkills.findSkillElement(SkillKey{300, hero->getId()}));
    ASSERT_NE(nullptr, heroSkills.findSkillElement(SkillKey{301, hero->getId()}));
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(210, caster->getId(), 0, kSceneUnitNpc);

    // Counts the casts of both triggers together, since the two belong to one passive and share
    // its single firing.
    const auto casts = [&b] {
        size_t n = 0;
        for (const stClientSkillEffect* r : b.sink.all<stClientSkillEffect>()) {
            n += r->skillId == 300 || r->skillId == 301 ? 1 : 0;
        }
        return n;
    };
    // several hits in one release: the wounded cast fires once
    ASSERT_TRUE(m.releaseSkill(210, caster->getId(), CPoint()));
    EXPECT_EQ(1u, casts());
    // Effect 920 gives 5 energy to its caster; a second cast in the release would have made it 10.
    EXPECT_EQ(5, hero->getEnergyPoint());
    // What is remembered is the id of the passive row, 5, and not the skill it cast. That is why a
    // wound cast also uses up the death cast of the same row.
    EXPECT_EQ((std::vector<uint32_t>{5}), hero->getCastPassives());
    // A cast by a passive has no chosen tile, and its record says so with (-1, -1).
    EXPECT_EQ(CPoint(-1, -1), b.sink.all<stClientSkillEffect>().back()->targetPoint);

    // a strike in the same chain: fired already
    b.scene.setRandomList({999});
    // attackEntry by itself does not start a new chain, so the list filled by the release still
    // holds the passive back.
    ASSERT_TRUE(b.scene.attackEntry(hero));
    EXPECT_EQ(1u, casts());
    // the next attack pass starts afresh
    b.scene.clearPassiveEffectList();
    ASSERT_TRUE(b.scene.attackEntry(hero));
    EXPECT_EQ(2u, casts());
    // a new chain fires it again; its death cast belongs to the fired passive
    ASSERT_TRUE(m.releaseSkill(210, caster->getId(), CPoint()));
    EXPECT_EQ(3u, casts());
    // 1,000 left against a loss of 5,000: the hero dies within the chain that has already fired
    // row 5.
    hero->setCurrentHp(1000);
    hero->reduceHp(5000, caster, true, false);
    EXPECT_TRUE(hero->isInvalid());
    EXPECT_EQ(3u, casts()) << "one passive fires once, whatever the trigger";
    b.scene.clearPassiveEffectList();
    // The hero is dead by now and its death cast still goes out, so the casting must not ask for a
    // living caster.
    hero->deadCast(caster);
    EXPECT_EQ(4u, casts());
    EXPECT_EQ(301u, b.sink.all<stClientSkillEffect>().back()->skillId);
}

}  // namespace

namespace {

// A kill cast runs a release on the caster's own skills while its release is
// still being applied: the buffs the outer release computed must still land.
TEST_F(InnateSkillTest, ACastDuringAReleaseKeepsItsBuffs) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{2, 2}});
    // Attack 300,000 with no defence against 100,000 hit points: the first effect of skill 213
    // kills this hero and so sets off the kill cast before the buff of the second effect is given.
    SceneUnit* victim = b.hero("baseid: 1 maxhp: 100000", {{2, 3}});
    SceneUnit* other = b.hero("baseid: 1 maxhp: 1000000", {{3, 3}});
    b.hero("baseid: 1 maxhp: 1000000", {{4, 4}});
    caster->thirdSkills() = {11};
    caster->initPassiveTriggerSkill();
    // Skill 213 and the kill cast 302 are in this same manager, so the inner release runs on the
    // object that is still busy with the outer one. Results kept in members of the manager must
    // survive that.
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(213, caster->getId(), 0, kSceneUnitNpc);
    ASSERT_TRUE(m.releaseSkill(213, caster->getId(), CPoint()));
    EXPECT_TRUE(victim->isInvalid());
    EXPECT_EQ(5, caster->getEnergyPoint()) << "the kill cast ran";
    // The buff goes to (3, 3), a different unit from the one killed, so the kill cannot be the
    // reason for a missing buff.
    EXPECT_NE(nullptr, other->getBufferStatus().getBuffMember(10)) << "the outer release's buff";
    const auto skills = b.sink.all<stClientSkillEffect>();
    // The outer release is recorded before the cast it sets off, the order in which a reader of
    // the records has to play them.
    ASSERT_EQ(2u, skills.size());
    EXPECT_EQ(213u, skills[0]->skillId);
    EXPECT_EQ(302u, skills[1]->skillId);
}

}  // namespace
