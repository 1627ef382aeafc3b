// Skill releases over the real tables: the energy gate, the records and
// their order, what each effect type computes against the HP snapshot, what
// applying changes, the round log's copy, and previews that change nothing.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

#include "BattleTestSupport.h"
#include "GameGlobalConfig.h"
#include "RoundRecords.h"
#include "SkillRecords.h"

namespace {

using BattleTest::Battle;

// Effects aim at fixed tiles (centre 1: the map origin) unless a test needs
// the caster's position (centre 0).
std::string effectRow(uint32_t id, const std::string& json, const std::string& tiles = "2,3",
                      uint32_t center = 1, uint32_t faction = 3, uint32_t number = 9) {
    // Builds one text-format table row whose key and id are equal. The JSON sits in single quotes
    // so that its own double quotes need no escaping; a single quote inside it would end the field
    // early. The tile list is an "x,y" string read relative to the chosen centre, so the default
    // "2,3" with centre 1 is always tile (2, 3), wherever the caster stands.
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " center: " + std::to_string(center) + " targetPosition: '" + tiles +
           "' targetFaction: " + std::to_string(faction) +
           " targetType: 1 targetNumber: " + std::to_string(number) + " effect: '" + json + "' }";
}

// The effects argument is the comma-separated list of effect ids a skill runs, in order: "901,902"
// gives skill 202 two effects in one release.
std::string skillRow(uint32_t id, uint32_t cost, const std::string& effects) {
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " angerCost: " + std::to_string(cost) + " effect: '" + effects + "' }";
}

// Loads the small set of rows all tests here share. Skills 200 and 201 run the same effect 900 and
// differ only in cost, 4 against 0. Skill 202 runs 901 and 902, and from 203 on skill 20x runs
// effect 90x, up to 210 with 910. Changing a percent or value here shifts the worked numbers in
// several tests at once.
void loadTables() {
    BattleTest::loadTables({
        {"battleconfigdata",
         "datas { tbxid: 1 id: 1 value: '1500' } datas { tbxid: 12 id: 12 value: '500' }"},
        {"mapdata",
         "datas { tbxid: 1 id: 1 luaAddUnitOrNot: 0 } datas { tbxid: 2 id: 2 luaAddUnitOrNot: 1 }"},
        {"unitdata",
         "datas { tbxid: 1 id: 1 scale: 1 actionType: 10101010 } datas { tbxid: 2 id: 2 scale: 2 }"
         "datas { tbxid: 5 id: 5 scale: 1 }"},
        {"skillbody", skillRow(200, 4, "900") + skillRow(201, 0, "900") + skillRow(202, 0, "901,902") +
                          skillRow(203, 0, "903") + skillRow(204, 0, "904") + skillRow(205, 0, "905") +
                          skillRow(206, 0, "906") + skillRow(207, 0, "907") + skillRow(208, 0, "908") +
                          skillRow(209, 0, "909") + skillRow(210, 0, "910")},
        {"skilleffect",
         effectRow(900, R"([{"type":"damage","percent":1500,"value":10,"times":1}])") +
             effectRow(901, R"([{"type":"damage","percent":1000,"lostPercent":500,"times":1}])") +
             effectRow(902, R"([{"type":"damage","percent":1000,"lostPercent":500,"times":1}])") +
             effectRow(903, R"([{"type":"damage","percent":1000,"times":3}])") +
             effectRow(904, R"([{"type":"recover","percent":200}])") +
             effectRow(905, R"([{"type":"push"}])", "0,1", 0, 1) +
             effectRow(906, R"([{"type":"clean","effect":2,"value":2}])") +
             effectRow(907, R"([{"type":"summon","id":5}])", "4,4", 1, 4) +
             effectRow(
                 908,
                 R"([{"type":"buff","id":10},{"type":"getAnger","value":7},{"type":"loseAnger","value":2},)"
                 R"({"type":"recover","value":1}])") +
             effectRow(909, R"([{"type":"buff","id":10},{"type":"buff","id":11}])") +
             // A row whose second id differs from its key.
             "datas { tbxid: 910 id: 12 center: 1 targetPosition: '2,3' targetFaction: 3 targetType: 1 "
             "targetNumber: 9 effect: '[{\"type\":\"damage\",\"percent\":1000,\"times\":1}]' }"},
        {"buffdata",
         "datas { tbxid: 10 id: 10 type: 3 group: 10 value: 5 faction: 2 }"
         "datas { tbxid: 11 id: 11 type: 3 group: 11 value: 5 faction: 2 }"
         "datas { tbxid: 12 id: 12 type: 3 group: 12 value: 5 faction: 2 }"},
        {"bufftype", "datas { tbxid: 3 effect_id: 3 buffOrDebuff: 2 }"},
    });
    // Kept after the table load, so that the global settings are set up with this file's rows
    // already in place.
    GameGlobalConfig::init();
}

// The tables are loaded again before each test, so no test depends on what an earlier one loaded.
// Battles are not part of the fixture: each test, and each case within a test, builds its own.
class SkillReleaseTest : public ::testing::Test {
  protected:
    void SetUp() override { loadTables(); }
};

// An enemy caster at (2, 2) beside a hero at (2, 3), each side with a second
// unit far off so that no release ends the fight.
struct Duel {
    // Attack 300,000 against defence 100,000 leaves the 200,000 that the damage figures start
    // from. The hero's HP is a parameter because the default of 10,000,000 survives any skill
    // here, while 1,000,000 makes lost HP, healing limits and death easy to reach.
    explicit Duel(Battle& b, const std::string& heroHp = "10000000") {
        caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{2, 2}});
        target = b.hero("baseid: 1 maxhp: " + heroHp + " defend: 100000", {{2, 3}});
        b.npc("baseid: 1 maxhp: 1000000", {{0, 0}});
        b.hero("baseid: 1 maxhp: 1000000", {{4, 0}});
    }
    // Skill elements are kept per side, so an element inserted through this manager serves enemy
    // casters only; a hero's skill has to go through the manager for kSceneUnitPlayer.
    CSkillManager& skills(Battle& b) { return b.scene.getSkillManager(kSceneUnitNpc); }
    // The element has to be inserted before the release, since a release without one is refused
    // with false. The point (2, 3) ends up in the record as the target point, but it does not
    // choose the tiles: those come from the effect row. The result tells whether a unit was
    // affected, not whether the skill ran.
    bool release(Battle& b, uint32_t skill) {
        skills(b).insertSkillElment(skill, caster->getId(), SkillElement::kInitiative, kSceneUnitNpc);
        return skills(b).releaseSkill(skill, caster->getId(), CPoint(2, 3));
    }
    // Plain pointers to units made through the Battle. Nothing here deletes them, so a Duel is
    // only of use next to the Battle it was built with.
    SceneUnit* caster;
    SceneUnit* target;
};

// Takes the first result on the first tile of the given effect. The at() calls throw when a level
// is empty, so a release that hit nothing fails the test instead of reading out of range. The
// reference points into the record, which must stay alive while it is used.
const stSkillEffectData& onlyResult(const stClientSkillEffect& record, size_t effect = 0) {
    return record.effects.at(effect).targets.at(0).results.at(0);
}

// Skill 200 costs 4 and the caster holds 3. On map 1, whose luaAddUnitOrNot is 0, a hero is
// refused and keeps the 3. On map 2, or with an enemy caster, the skill is released and the energy
// stops at 0 rather than falling to -1. Skill 201 costs nothing, so the 3 stay and no energy
// record is queued.
TEST_F(SkillReleaseTest, EnergyGatesOnlyAPlayersLiveRelease) {
    struct Case {
        const char* what;
        uint32_t map;
        bool hero;
        uint32_t skill;
        bool released;
        int32_t energyAfter;
        // Where energy is paid, the energy record 1019 comes ahead of the skill record 1010.
        std::vector<uint32_t> types;  // what is queued first
    };
    const Case cases[] = {
        {"a hero short of energy on a normal stage", 1, true, 200, false, 3, {}},
        {"the same on a scripted stage", 2, true, 200, true, 0, {1019, 1010}},
        {"an enemy never waits for energy", 1, false, 200, true, 0, {1019, 1010}},
        {"a skill without cost", 1, true, 201, true, 3, {1010}},
    };
    for (const Case& c : cases) {
        Battle b(c.map);
        SceneUnit* caster =
            c.hero ? static_cast<SceneUnit*>(b.hero("baseid: 1 maxhp: 1000000 attack: 300000", {{1, 1}}))
                   : b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{1, 1}});
        SceneUnit* other =
            c.hero ? static_cast<SceneUnit*>(b.npc("baseid: 1 maxhp: 10000000 defend: 100000", {{2, 3}}))
                   : b.hero("baseid: 1 maxhp: 10000000 defend: 100000", {{2, 3}});
        // Set one below the cost of skill 200, so the gate is tested at its edge.
        caster->setEnergyPoint(3);
        CSkillManager& m = b.scene.getSkillManager(caster->getType());
        m.insertSkillElment(c.skill, caster->getId(), SkillElement::kInitiative, caster->getType());
        EXPECT_EQ(c.released, m.releaseSkill(c.skill, caster->getId(), CPoint(2, 3))) << c.what;
        EXPECT_EQ(c.energyAfter, caster->getEnergyPoint()) << c.what;
        std::vector<uint32_t> types = b.sink.types();
        // Cut to the expected length, so only the head of the queue is compared and later records
        // do not matter to this test.
        types.resize(std::min(types.size(), c.types.size()));
        EXPECT_EQ(c.types, types) << c.what;
        EXPECT_EQ(c.released ? 1 : 0, b.scene.getLogData().skill_infos_size()) << c.what;
        // Every case shares one figure because both skills run effect 900: 200,000 x 1500 / 1000 +
        // 10,000 = 310,000, taken from 10,000,000. A refused release leaves the HP whole.
        EXPECT_EQ(c.released ? 9690000u : 10000000u, other->getCurrentHp()) << c.what;
        // Two expected types mark the cases that paid energy. Exactly one update is wanted, and it
        // must carry the energy left after payment, not the cost.
        if (c.released && c.types.size() == 2) {
            const auto energy = b.sink.all<stEnergyUpdate>();
            ASSERT_EQ(1u, energy.size());
            EXPECT_EQ(caster->getId(), energy[0]->points.at(0).unitId);
            EXPECT_EQ(0, energy[0]->points.at(0).energy);
        }
    }
}

// Follows one release through three outputs that must agree: the client record, the text log and
// the round log message. The records count HP in thousands while the unit and the text log hold
// the full number, so 310 and 310000 are the same hit.
TEST_F(SkillReleaseTest, SkillDamageRecordLogAndRoundLog) {
    Battle b;
    Duel d(b);
    ASSERT_TRUE(d.release(b, 201));
    const auto records = b.sink.all<stClientSkillEffect>();
    ASSERT_EQ(1u, records.size());
    const stClientSkillEffect& r = *records[0];
    EXPECT_EQ(d.caster->getId(), r.casterId);
    EXPECT_EQ(201u, r.skillId);
    EXPECT_EQ(CPoint(2, 3), r.targetPoint);
    EXPECT_TRUE(r.extraResults.empty());
    // 300,000 against 100,000: 200,000 x 1500 / 1000 + 10 x 1000
    const stSkillEffectData& hit = onlyResult(r);
    EXPECT_EQ(310u, hit.amount());
    EXPECT_EQ(9690u, hit.hpAfter());
    EXPECT_EQ(9690000u, d.target->getCurrentHp());
    EXPECT_TRUE(
        b.logged(std::to_string(d.caster->getId()) + " 释放技能201,造成效果-------------------------"));
    EXPECT_TRUE(b.logged(std::to_string(d.target->getId()) + " 被造成伤害310000"));
    EXPECT_TRUE(b.logged("结束线-------------------------"));

    // The center is the point given to the release, poslist is the caster's own tile, and m_pos is
    // the tile that was hit. Hurt and remaining HP are in thousands, as in the client record.
    battle::VerifySkillEffect expected;
    const std::string caster = std::to_string(d.caster->getId());
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "m_attid: " + caster +
            " m_skillid: 201 center { posx: 2 posy: 3 } m_effectData { m_nEffectID: 900 "
            "m_nAttackID: " +
            caster +
            " poslist { posx: 2 posy: 2 } m_effects { m_pos { posx: 2 posy: 3 } "
            "m_enemyID: " +
            std::to_string(d.target->getId()) +
            " m_bIsActive: true m_effect { m_effectType: 1 m_hurtValue: 310 m_leftHp: 9690 m_wuxing: 0 "
            "m_wuxingRatio: 1 } } }",
        &expected));
    ASSERT_EQ(1, b.scene.getLogData().skill_infos_size());
    // Comparing the printed text of the whole message also catches a field that is set but not
    // expected, and a failure shows both messages in full.
    EXPECT_EQ(expected.DebugString(), b.scene.getLogData().skill_infos(0).DebugString());
}

// Skill 210 lists effect 910, whose row is keyed 910 but holds id 12. Both outputs must carry 910;
// taking the id from inside the row would give 12 here, which the other rows cannot reveal because
// their two ids are equal.
TEST_F(SkillReleaseTest, TheRecordAndTheRoundLogCarryTheListedEffectId) {
    Battle b;
    Duel d(b);
    ASSERT_TRUE(d.release(b, 210));
    const auto records = b.sink.all<stClientSkillEffect>();
    ASSERT_EQ(1u, records.size());
    ASSERT_EQ(1u, records[0]->effects.size());
    EXPECT_EQ(910u, records[0]->effects[0].effectId);
    EXPECT_EQ(1u, records[0]->effects[0].targets.size()) << "the effect still reaches its tile";
    ASSERT_EQ(1, b.scene.getLogData().skill_infos_size());
    ASSERT_EQ(1, b.scene.getLogData().skill_infos(0).m_effectdata_size());
    EXPECT_EQ(910u, b.scene.getLogData().skill_infos(0).m_effectdata(0).m_neffectid())
        << "the server gets the id the skill lists";
}

TEST_F(SkillReleaseTest, TwoDamageEffectsShareTheSnapshot) {
    Battle b;
    Duel d(b, "1000000");
    // The hero starts 400,000 below its maximum of 1,000,000, so the lostPercent part adds 400,000
    // x 500 / 1000 = 200,000 to the base 200,000.
    d.target->setCurrentHp(600000);
    // The star board works out heroes lost from this starting count. Two at the start and one
    // alive after the release make one lost, which gives the single star checked below.
    b.scene.setInitPlayerCount(2);
    ASSERT_TRUE(d.release(b, 202));
    const stClientSkillEffect& r = *b.sink.all<stClientSkillEffect>().at(0);
    ASSERT_EQ(2u, r.effects.size());
    // 200,000 + 400,000 lost x 500 / 1000 from the real HP, in both effects
    EXPECT_EQ(400u, onlyResult(r, 0).amount());
    EXPECT_EQ(200u, onlyResult(r, 0).hpAfter());
    EXPECT_EQ(400u, onlyResult(r, 1).amount()) << "lostPercent reads the real HP";
    EXPECT_EQ(0u, onlyResult(r, 1).hpAfter()) << "hpAfter goes on from the first prediction";
    EXPECT_TRUE(d.target->isInvalid());
    const std::vector<uint32_t> types = b.sink.types();
    // The full queue is compared, so an extra record or another order fails. The skill record has
    // to come before the death it causes.
    ASSERT_EQ((std::vector<uint32_t>{1010, 1003, 1024}), types) << "the skill, the death, the star board";
    EXPECT_EQ(1u, b.sink.all<stActionDeadInfo>().at(0)->starCount);
    EXPECT_FALSE(b.scene.getAreaOver()) << "a hero is left";
}

// The amount is per hit: 200,000 x 1000 / 1000, shown as 200. The predicted HP counts all three
// hits, 1000 - 600 = 400, while the unit itself loses 200,000 once. The record and the unit
// therefore differ by design of this check, and hpAfter cannot be used as the unit's HP when times
// is above 1.
TEST_F(SkillReleaseTest, TimesPredictsEveryHitButAppliesOne) {
    Battle b;
    Duel d(b, "1000000");
    ASSERT_TRUE(d.release(b, 203));
    const stSkillEffectData& hit = onlyResult(*b.sink.all<stClientSkillEffect>().at(0));
    EXPECT_EQ(200u, hit.amount());
    EXPECT_EQ(400u, hit.hpAfter()) << "three hits of 200";
    EXPECT_EQ(800000u, d.target->getCurrentHp()) << "one hit applied";
}

TEST_F(SkillReleaseTest, RecoverIsCutAtTheMaximum) {
    struct Case {
        uint64_t hp;
        uint64_t amount;
        uint64_t hpAfter;
    };
    // The heal is 200 / 1000 of the maximum, so 200,000 here. From 500,000 it fits in full; from
    // 900,000 only 100,000 is left to the maximum, and that cut amount is what gets recorded and
    // logged. At full HP the amount is 0.
    for (const Case& c : {Case{1000000, 0, 1000}, Case{500000, 200, 700}, Case{900000, 100, 1000}}) {
        Battle b;
        Duel d(b, "1000000");
        d.target->setCurrentHp(c.hp);
        // The result is false for a full unit, yet the checks below still find a record and a log
        // line with 0: false does not mean that nothing was queued.
        ASSERT_EQ(c.amount != 0, d.release(b, 204)) << "a full unit is not affected";
        const stSkillEffectData& heal = onlyResult(*b.sink.all<stClientSkillEffect>().at(0));
        EXPECT_EQ(c.amount, heal.amount()) << c.hp;
        EXPECT_EQ(c.hpAfter, heal.hpAfter()) << c.hp;
        EXPECT_EQ(c.hpAfter * 1000, d.target->getCurrentHp()) << c.hp;
        EXPECT_TRUE(b.logged(std::to_string(d.target->getId()) + " 加血" + std::to_string(c.amount * 1000)));
    }
}

// Effect 905 is the one row centred on the caster. Its offset (0, 1) from (2, 2) reaches the unit
// on (2, 3), and the push goes one tile further along the same line, to (2, 4). The release
// returns true even when the unit cannot be moved.
TEST_F(SkillReleaseTest, PushMovesOnlyASmallUnitToAFreeTile) {
    struct Case {
        const char* what;
        bool big;
        bool blocked;
        uint32_t movable;
        // For the large unit the tiles are listed by x and then y, though it is created in another
        // order, so the comparison also relies on the position list being kept sorted.
        PosList tilesAfter;
    };
    const Case cases[] = {
        {"one tile, free behind", false, false, 1, {{2, 4}}},
        {"one tile, a unit behind", false, true, 0, {{2, 3}}},
        {"a 2 x 2", true, false, 0, {{2, 3}, {2, 4}, {3, 3}, {3, 4}}},
    };
    for (const Case& c : cases) {
        Battle b;
        SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000", {{2, 2}});
        SceneUnit* target = c.big ? b.hero("baseid: 2 maxhp: 1000000", {{2, 3}, {3, 3}, {2, 4}, {3, 4}})
                                  : b.hero("baseid: 1 maxhp: 1000000", {{2, 3}});
        b.hero("baseid: 1 maxhp: 1000000", {{0, 4}});
        if (c.blocked) {
            b.npc("baseid: 1 maxhp: 1000000", {{2, 4}});
        }
        CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
        m.insertSkillElment(205, caster->getId(), 0, kSceneUnitNpc);
        ASSERT_TRUE(m.releaseSkill(205, caster->getId(), CPoint())) << c.what;
        const stSkillEffectData& push = onlyResult(*b.sink.all<stClientSkillEffect>().at(0));
        // Slot 1 tells whether the unit can move, and slots 2 and 3 hold the tile behind it. That
        // tile is filled in even when it is taken, so a reader has to look at slot 1 before using
        // it.
        EXPECT_EQ(c.movable, push.slots[1]) << c.what;
        if (!c.big) {
            EXPECT_EQ(2u, push.slots[2]) << c.what;
            EXPECT_EQ(4u, push.slots[3]) << c.what;
        }
        EXPECT_EQ(c.tilesAfter, target->getPosList()) << c.what;
        EXPECT_EQ(c.movable == 1, b.logged(std::to_string(target->getId()) + " 击退")) << c.what;
    }
}

// Effect 906 removes up to two buffs. Each draw picks from the groups still left: with 10, 11 and
// 12, a draw of 2 takes 12, then 0 of the remaining two takes 10, and 11 stays. With a single buff
// the draw of 5 wraps round to index 0, and the work stops after one draw because nothing is left.
TEST_F(SkillReleaseTest, CleanDrawsOncePerRemovedBuff) {
    struct Case {
        std::vector<uint32_t> buffs;
        std::vector<uint32_t> draws;
        std::vector<uint32_t> removed;  // in draw order
        uint32_t drawn;
    };
    // random(3) of 2 takes the third group, then random(2) of 0 the first
    const Case cases[] = {{{10, 11, 12}, {2, 0}, {12, 10}, 2}, {{11}, {5}, {11}, 1}};
    for (const Case& c : cases) {
        Battle b;
        Duel d(b);
        for (uint32_t buff : c.buffs) {
            ASSERT_TRUE(d.target->getBufferStatus().addBuffer(buff));
        }
        // A fixed list replaces chance, and getRandomIndex then tells how many numbers were used.
        // One draw too many or too few would shift every later random result of the battle.
        b.scene.setRandomList(c.draws);
        ASSERT_TRUE(d.release(b, 206));
        EXPECT_EQ(c.drawn, b.scene.getRandomIndex());
        EXPECT_EQ(c.removed, onlyResult(*b.sink.all<stClientSkillEffect>().at(0)).buffGroups);
        for (uint32_t group : c.removed) {
            EXPECT_EQ(nullptr, d.target->getBufferStatus().getBuffMember(group)) << group;
        }
        EXPECT_EQ(c.buffs.size() - c.removed.size(), d.target->getBufferStatus().members().size());
        // The removed groups travel in m_extradata in the order drawn, the same order as
        // buffGroups in the client record.
        const auto& log = b.scene.getLogData().skill_infos(0).m_effectdata(0).m_effects(0).m_effect(0);
        EXPECT_EQ(c.removed, std::vector<uint32_t>(log.m_extradata().begin(), log.m_extradata().end()));
    }
}

// Runs the same summon first as a preview and then live. The order matters: the preview has to
// leave the tile free, and the counts taken before it are reused for the live release.
TEST_F(SkillReleaseTest, SummonLiveAndInAPreview) {
    Battle b;
    Duel d(b);
    CSkillManager& m = d.skills(b);
    m.insertSkillElment(207, d.caster->getId(), 0, kSceneUnitNpc);

    const size_t units = b.scene.getEntryMap().size();
    // Asking for an id uses one up, so the next call must return exactly one more. If the preview
    // took an id, the later check would be off by one.
    const uint32_t nextId = b.scene.dispatchId() + 1;
    stClientSkillEffect preview;
    // An empty tile is no affected unit: the answer is false, the release goes on.
    EXPECT_FALSE(m.releaseSkill(207, d.caster->getId(), &preview, CPoint(), false));
    const stSkillEffectData& planned = onlyResult(preview);
    EXPECT_EQ(0u, preview.effects.at(0).targets.at(0).unitId) << "an empty tile";
    EXPECT_EQ(8u, planned.type);
    // With nothing placed, the unit id in slot 1 and the position in slots 3 and 4 stay 0. Only
    // what the tables give is known: unit 5 in slot 2 and its scale 1 in slot 5.
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 5, 0, 0, 1, 0}),
              std::vector<uint32_t>(planned.slots + 0, planned.slots + 7));
    EXPECT_EQ(units, b.scene.getEntryMap().size()) << "a preview places nothing";
    EXPECT_TRUE(b.sink.records.empty());
    EXPECT_EQ(0, b.scene.getLogData().skill_infos_size());
    EXPECT_EQ(nextId, b.scene.dispatchId()) << "and takes no id";

    // The target tile is still empty when the skill starts, so the answer is false again although
    // a unit is placed. Success is read from the record and the scene instead.
    EXPECT_FALSE(m.releaseSkill(207, d.caster->getId(), CPoint()));
    const stSkillEffectData& placed = onlyResult(*b.sink.all<stClientSkillEffect>().at(0));
    const SceneUnit* summoned = b.scene.findEntryBaseById(placed.slots[1]);
    ASSERT_NE(nullptr, summoned) << "a live release places the unit at once";
    EXPECT_EQ(units + 1, b.scene.getEntryMap().size());
    // The unit's stats come from the map message's extra team, which this
    // battle has not got; the record carries where it stands.
    const CPoint at = summoned->getPos();
    // The id and position are only settled during the live release, so the expected values are
    // taken from the record's id and from the unit it leads to.
    EXPECT_EQ((std::vector<uint32_t>{placed.slots[1], 5, static_cast<uint32_t>(at.x),
                                     static_cast<uint32_t>(at.y), 1}),
              std::vector<uint32_t>(placed.slots + 1, placed.slots + 6));
    EXPECT_TRUE(b.logged(" 召唤单位" + std::to_string(placed.slots[1]) + " "));
}

// One effect row with four entries, applied in the order listed: buff, energy gain, energy loss,
// heal. Each gives its own result on the same target, and the order shows in the energy, which
// goes 1, 8, 6.
TEST_F(SkillReleaseTest, BuffsAndEnergyApplyAndLogEveryField) {
    Battle b;
    Duel d(b, "1000000");
    d.target->setCurrentHp(990000);
    d.target->setEnergyPoint(1);
    ASSERT_TRUE(d.release(b, 208));
    const stEffectSingleData& t = b.sink.all<stClientSkillEffect>().at(0)->effects.at(0).targets.at(0);
    ASSERT_EQ(4u, t.results.size());
    EXPECT_EQ(10u, t.results[0].slots[1]);
    EXPECT_EQ(2u, t.results[0].slots[2]) << "the buff's rounds";
    ASSERT_NE(nullptr, d.target->getBufferStatus().getBuffMember(10));
    EXPECT_EQ(6, d.target->getEnergyPoint()) << "1 + 7 - 2";
    const auto energy = b.sink.all<stEnergyUpdate>();
    // One update for each change, each with the energy at that moment, rather than a single update
    // with the final 6.
    ASSERT_EQ(2u, energy.size());
    EXPECT_EQ(8, energy[0]->points.at(0).energy);
    EXPECT_EQ(6, energy[1]->points.at(0).energy);
    const std::string id = std::to_string(d.target->getId());
    // The text log shows 3 here, not the buff id 10 that the client record and the round log
    // carry.
    EXPECT_TRUE(b.logged(id + " 增加buff3"));
    EXPECT_TRUE(b.logged(id + " 增加怒气7 "));
    EXPECT_TRUE(b.logged(id + " 减少怒气2 "));

    // The heal of 1 stands for 1,000 HP, so 990,000 becomes 991,000 and m_leftHp reads 991.
    battle::VerifyEffectSingleData expected;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "m_pos { posx: 2 posy: 3 } m_enemyID: " + id +
            " m_bIsActive: true m_effect { m_effectType: 3 m_buffid: 10 m_round: 2 m_value: 0 }"
            " m_effect { m_effectType: 6 m_value: 7 } m_effect { m_effectType: 7 m_value: 2 }"
            " m_effect { m_effectType: 2 m_recoverValue: 1 m_leftHp: 991 }",
        &expected));
    EXPECT_EQ(expected.DebugString(),
              b.scene.getLogData().skill_infos(0).m_effectdata(0).m_effects(0).DebugString());
}

// Covers the two ways a release is refused early: no element for the skill, and an element whose
// caster id belongs to no unit. Both must return before a record is queued or HP is touched.
TEST_F(SkillReleaseTest, AMissingElementOrCasterChangesNothing) {
    Battle b;
    Duel d(b);
    CSkillManager& m = d.skills(b);
    EXPECT_FALSE(m.releaseSkill(201, d.caster->getId(), CPoint())) << "no element";
    m.insertSkillElment(201, 999, 0, kSceneUnitNpc);
    EXPECT_FALSE(m.releaseSkill(201, 999, CPoint())) << "no caster";
    EXPECT_TRUE(b.sink.records.empty());
    EXPECT_EQ(10000000u, d.target->getCurrentHp());

    // Applying a record looks up the caster named in the effect itself, so a record built by hand
    // with an unknown caster must be turned down too.
    stClientSkillEffect gone;
    gone.effects.resize(1);
    gone.effects[0].casterId = 999;
    EXPECT_FALSE(m.processSkillEffect(gone));
}

TEST_F(SkillReleaseTest, GameSceneEntryPointsAndScriptQueries) {
    Battle b;
    Duel d(b);
    SceneUnit* hero = b.hero("baseid: 1 maxhp: 1000000 attack: 300000", {{3, 3}});
    b.scene.getSkillManager(kSceneUnitPlayer).insertSkillElment(201, hero->getId(), 0, kSceneUnitPlayer);
    // The caller's point is kept in the action data as given, while the damage lands on the tile
    // of the effect row. Skill 201 costs nothing, so the energy gate does not come into play.
    EXPECT_TRUE(b.scene.releasePlayerSkill(hero->getId(), 77, CPoint(1, 3)));
    const auto& action = b.scene.getActionData();
    ASSERT_EQ(1, action.releaseentrys_size());
    EXPECT_EQ(hero->getId(), action.releaseentrys(0).id());
    EXPECT_EQ(1u, action.releaseentrys(0).posx());
    EXPECT_EQ(3u, action.releaseentrys(0).posy());
    EXPECT_EQ(9690000u, d.target->getCurrentHp())
        << "the skill aims at the fixed tile (2, 3), whatever pos says";

    // The scene takes the caster first and the skill second, the reverse of the manager. Both are
    // plain numbers, so a swap would still compile.
    EXPECT_FALSE(b.scene.releaseSkill(999, 201));
    d.skills(b).insertSkillElment(201, d.caster->getId(), 0, kSceneUnitNpc);
    EXPECT_TRUE(b.scene.releaseSkill(d.caster->getId(), 201));
    // This call takes no point, and the record then shows (-1, -1) as its target.
    EXPECT_EQ(CPoint(-1, -1), b.sink.all<stClientSkillEffect>().back()->targetPoint);

    // The starting scope is the actionType of unit row 1. An unknown unit gives 0 from both the
    // query and the change.
    EXPECT_EQ(10101010u, b.scene.getAttackScope(d.caster->getId()));
    EXPECT_EQ(0u, b.scene.getAttackScope(999));
    EXPECT_EQ(0u, b.scene.changeAttackScope(999, 1));
    // Cleared so that the comparison below sees only the two records queued by the scope change.
    b.sink.clear();
    EXPECT_EQ(1u, b.scene.changeAttackScope(d.caster->getId(), 10000000));
    EXPECT_EQ((std::vector<uint32_t>{1033, 1016}), b.sink.types());
    EXPECT_EQ(10000000, d.caster->getScope());
}

// The effect reaches both sides, so an enemy caster can kill the last of its own side as well as
// the last hero. With no defence the hit is 300,000 x 1500 / 1000 + 10,000 = 460,000, well above
// the target's 100,000 HP.
TEST_F(SkillReleaseTest, TheFightEndsWhenASideIsGone) {
    struct Case {
        bool killHero;
        bool win;
        uint32_t loseType;
    };
    for (const Case& c : {Case{false, true, kGameLoseNone}, Case{true, false, kGameLoseWiped}}) {
        Battle b;
        SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{2, 2}});
        SceneUnit* target = c.killHero ? static_cast<SceneUnit*>(b.hero("baseid: 1 maxhp: 100000", {{2, 3}}))
                                       : b.npc("baseid: 1 maxhp: 100000", {{2, 3}});
        if (!c.killHero) {
            b.hero("baseid: 1 maxhp: 100000", {{0, 0}});
            // A unit at 0 HP no longer counts for its side, so the target's death leaves the
            // enemies with nobody and the player wins.
            caster->setCurrentHp(0);  // only the target is left of its side
        }
        CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
        m.insertSkillElment(201, caster->getId(), 0, kSceneUnitNpc);
        // Both sides still have a living unit at this point. Checking first shows that the end is
        // brought about by the release and not by the setup.
        b.scene.checkGameOver(true);
        EXPECT_FALSE(b.scene.getAreaOver());
        // a dead caster still releases: nothing asks for its HP
        ASSERT_TRUE(m.releaseSkill(201, caster->getId(), CPoint()));
        EXPECT_TRUE(target->isInvalid());
        EXPECT_TRUE(b.scene.getAreaOver());
        EXPECT_EQ(c.win, b.scene.getWinState());
        EXPECT_EQ(c.loseType, b.scene.getGameLoseType());
        // This holds for the winning case too: a hero is left there, but none was lost in the
        // action.
        EXPECT_TRUE(b.sink.all<stActionDeadInfo>().empty()) << "no hero left to see a star board";
    }
}

}  // namespace

namespace {

// Stars depend on the heroes lost by the last action, those lost in the whole battle, whether any
// hero is alive, and a revival. The same single loss gives 1 star as the battle's first, 2 as its
// second and no board as its third. A revival still sends a board, with 0 stars, which is why -1
// and not 0 stands for no record.
TEST_F(SkillReleaseTest, StarBoardByHeroesLost) {
    struct Case {
        uint32_t actionDead;  // heroes lost by the last attack or skill
        uint32_t deadBefore;  // heroes lost in the whole battle
        uint32_t alive;
        bool revived;
        int stars;  // -1: no record
    };
    const Case cases[] = {
        {0, 1, 1, false, -1}, {1, 1, 1, false, 1}, {1, 2, 1, false, 2},  {1, 3, 1, false, -1},
        {2, 2, 1, false, 3},  {2, 3, 1, false, 2}, {1, 1, 0, false, -1}, {1, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        Battle b;
        for (uint32_t i = 0; i < c.alive; ++i) {
            b.hero("baseid: 1 maxhp: 1000", {{static_cast<int32_t>(i), 0}});
        }
        // The scene is not told the total losses directly; they follow from the starting count
        // minus the heroes alive. The total includes the last action's dead, so 2 of 2 means both
        // fell in that action.
        b.scene.setInitPlayerCount(c.alive + c.deadBefore);
        b.scene.setActionDead(c.actionDead);
        b.scene.setRevived(c.revived);
        b.scene.sendActionDeadInfo();
        const auto records = b.sink.all<stActionDeadInfo>();
        const std::string what =
            "lost " + std::to_string(c.actionDead) + " of " + std::to_string(c.deadBefore);
        if (c.stars < 0) {
            EXPECT_TRUE(records.empty()) << what;
        } else {
            ASSERT_EQ(1u, records.size()) << what;
            EXPECT_EQ(c.stars, records[0]->starCount) << what;
        }
    }
}

// An empty attack must be dropped, or the round log would hold an entry that stands for no strike.
TEST_F(SkillReleaseTest, AnAttackWithoutStrikesLeavesNoLogEntry) {
    Battle b;
    stAttackData empty;
    b.scene.saveAttackCommand(empty);
    EXPECT_EQ(0, b.scene.getLogData().attack_infos_size());
}

}  // namespace

namespace {

// Buffs 10 and 11 have different groups but the same type 3. Released by one skill, only the last
// one stays, while the clean test adds the same buffs one by one through addBuffer and keeps them
// all. The rule belongs to applying a skill, not to the buffer itself.
TEST_F(SkillReleaseTest, BuffsOfOneTypeApplyTheDataStoredLast) {
    Battle b;
    Duel d(b);
    ASSERT_TRUE(d.release(b, 209));
    EXPECT_EQ(1u, d.target->getBufferStatus().members().size());
    EXPECT_NE(nullptr, d.target->getBufferStatus().getBuffMember(11));
    EXPECT_EQ(nullptr, d.target->getBufferStatus().getBuffMember(10));
    const stEffectSingleData& t = b.sink.all<stClientSkillEffect>().at(0)->effects.at(0).targets.at(0);
    EXPECT_EQ(10u, t.results.at(0).slots[1]) << "the record still shows each datum";
    EXPECT_EQ(11u, t.results.at(1).slots[1]);
}

// Complements the summon preview with effects that would use random numbers and take HP. Both
// buffs are in place and two draws are ready, so a preview that did clean would show in the index
// and in the buff count.
TEST_F(SkillReleaseTest, APreviewDrawsNothingAndChangesNothing) {
    Battle b;
    Duel d(b);
    for (uint32_t buff : {10u, 11u}) {
        ASSERT_TRUE(d.target->getBufferStatus().addBuffer(buff));
    }
    b.scene.setRandomList({0, 0});
    CSkillManager& m = d.skills(b);
    stClientSkillEffect preview;
    for (uint32_t skill : {206u, 201u}) {
        m.insertSkillElment(skill, d.caster->getId(), 0, kSceneUnitNpc);
        EXPECT_TRUE(m.releaseSkill(skill, d.caster->getId(), &preview, CPoint(), false));
    }
    // Both previews write into one record, so index 0 is the clean of skill 206 and index 1 the
    // damage of skill 201. A caller that wants a single release has to start from an empty record.
    ASSERT_EQ(2u, preview.effects.size()) << "a release into a record appends";
    EXPECT_TRUE(onlyResult(preview, 0).buffGroups.empty()) << "clean groups are drawn only live";
    EXPECT_EQ(310u, onlyResult(preview, 1).amount());
    EXPECT_EQ(0u, b.scene.getRandomIndex());
    EXPECT_EQ(2u, d.target->getBufferStatus().members().size());
    EXPECT_EQ(10000000u, d.target->getCurrentHp());
    EXPECT_TRUE(b.sink.records.empty());
    EXPECT_EQ(0, b.scene.getLogData().skill_infos_size());
}

// Checks how the slots of the two positional effects map to named message fields. For the push,
// slot 1 becomes repelFlag and slots 2 and 3 the position; for the summon, the slots give unit id,
// base id, position and scale.
TEST_F(SkillReleaseTest, PushAndSummonInTheRoundLog) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000", {{2, 2}});
    SceneUnit* target = b.hero("baseid: 1 maxhp: 1000000", {{2, 3}});
    b.hero("baseid: 1 maxhp: 1000000", {{0, 4}});
    CSkillManager& m = b.scene.getSkillManager(kSceneUnitNpc);
    m.insertSkillElment(205, caster->getId(), 0, kSceneUnitNpc);
    m.insertSkillElment(207, caster->getId(), 0, kSceneUnitNpc);
    ASSERT_TRUE(m.releaseSkill(205, caster->getId(), CPoint()));
    // The result is not checked, because a summon onto an empty tile returns false even when it
    // works.
    m.releaseSkill(207, caster->getId(), CPoint());
    ASSERT_EQ(2, b.scene.getLogData().skill_infos_size());
    battle::VerifyEffectSingleData push;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "m_pos { posx: 2 posy: 3 } m_enemyID: " + std::to_string(target->getId()) +
            " m_bIsActive: true m_effect { m_effectType: 4 repelFlag: true m_posX: 2 m_posY: 4 }",
        &push));
    EXPECT_EQ(push.DebugString(),
              b.scene.getLogData().skill_infos(0).m_effectdata(0).m_effects(0).DebugString());
    // The second skill record belongs to the summon. Its id and tile are copied into the expected
    // text because they are settled only during the release, while m_enemyID is 0 since nobody
    // stood on the aimed tile.
    const stSkillEffectData& placed = onlyResult(*b.sink.all<stClientSkillEffect>().at(1));
    battle::VerifyEffectSingleData summon;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "m_pos { posx: 4 posy: 4 } m_enemyID: 0 m_bIsActive: true m_effect { m_effectType: 8 m_id: " +
            std::to_string(placed.slots[1]) + " baseid: 5 m_posX: " + std::to_string(placed.slots[3]) +
            " m_posY: " + std::to_string(placed.slots[4]) + " scale: 1 }",
        &summon));
    EXPECT_EQ(summon.DebugString(),
              b.scene.getLogData().skill_infos(1).m_effectdata(0).m_effects(0).DebugString());
}

}  // namespace
