// Buffs: every effect type applied and undone, groups, count-downs and their
// removal records, and the attack-scope seal's draw.
#include <gtest/gtest.h>

#include <sstream>

#include "BattleTestSupport.h"
#include "CBufferStatusM.h"

namespace {

using BattleTest::Battle;

// The table of buffs under test. For ids 1 to 24 the group equals the id, so a loop can add and
// clear by the same number. The faction column ends up as the number of rounds: row 102 with
// faction 3 lasts three rounds. For type 21 the value counts in thousandths, so 200 raises the
// maximum HP by a fifth.
std::string buffRows() {
    std::ostringstream rows;
    for (int type = 1; type <= 24; ++type) {
        // buff id = effect type = group
        rows << "datas { tbxid: " << type << " id: " << type << " type: " << type << " group: " << type
             << " percent: 150 value: " << (type == 21 || type == 22 ? 200 : 3000) << " faction: 2 }";
    }
    // two buffs of one group, and a class-2 buff
    rows << "datas { tbxid: 101 id: 101 type: 1 group: 50 percent: 10 value: 100 faction: 2 }"
            "datas { tbxid: 102 id: 102 type: 2 group: 50 percent: 20 value: 200 faction: 3 }"
            "datas { tbxid: 103 id: 103 type: 3 group: 60 value: 7 faction: 1 }"
            "datas { tbxid: 121 id: 121 type: 21 group: 70 value: 200 faction: 1 }";
    return rows.str();
}

class CBufferStatusMTest : public ::testing::Test {
  protected:
    // Unit row 1 can attack in all eight directions, rows 2 and 3 in three, and row 3 is a boss.
    // In bufftype, buffOrDebuff is the class by which buffs are counted down: types 1 and 2 are
    // class 1, type 3 is class 2.
    void SetUp() override {
        BattleTest::loadTables({
            {"unitdata",
             "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 11111111 }"
             "datas { tbxid: 2 id: 2 scale: 1 attackType: 10101000 }"
             "datas { tbxid: 3 id: 3 scale: 1 attackType: 10101000 isBoss: 1 }"},
            {"buffdata", buffRows()},
            {"bufftype",
             "datas { tbxid: 1 effect_id: 1 buffOrDebuff: 1 } datas { tbxid: 2 effect_id: 2 buffOrDebuff: 1 }"
             "datas { tbxid: 3 effect_id: 3 buffOrDebuff: 2 }"},
        });
    }
};

// Every stored value of a unit, to compare before and after.
std::vector<int64_t> snapshot(SceneUnit& u) {
    // The qualified calls read the values stored in SceneUnitData, whatever SceneUnit makes of the
    // same getter. The last two entries of the list go through the unit itself, so both the stored
    // figures and the computed ones are compared.
    const SceneUnitData& d = u;
    std::vector<int64_t> v = {static_cast<int64_t>(d.SceneUnitData::getMaxHp()),
                              static_cast<int64_t>(d.SceneUnitData::getAttack()),
                              static_cast<int64_t>(d.SceneUnitData::getDef()),
                              static_cast<int64_t>(d.getCurrentHp()),
                              d.SceneUnitData::getMissRate(),
                              d.SceneUnitData::getCriticalRate(),
                              d.SceneUnitData::getHitRate(),
                              d.SceneUnitData::getTough(),
                              d.SceneUnitData::getAttackTime(),
                              d.getTmpAttackPct(),
                              d.getTmpAttack(),
                              d.getTmpHitRate(),
                              d.getTmpTough(),
                              d.getTmpDefPct(),
                              d.getTmpDef(),
                              d.getTmpCrit(),
                              d.getTmpMiss(),
                              d.getTmpMaxHpPct(),
                              d.getTmpMaxHp(),
                              d.getTmpAttackTime(),
                              d.getBuffMaxHpPct(),
                              d.getCombExtraRatio(),
                              u.getScope(),
                              static_cast<int64_t>(u.getAttack()),
                              static_cast<int64_t>(u.getMaxHp())};
    // The scopes are lists of digits, so they are appended one by one; a seal that is not fully
    // lifted shows up here.
    for (uint32_t digit : u.getAttackScope()) {
        v.push_back(digit);
    }
    for (uint32_t digit : u.getWalkScope()) {
        v.push_back(digit);
    }
    return v;
}

// Fills the modifiers with nonzero values before a buff is added. An undo that reset a field to
// zero, instead of taking back its own share, would then be noticed.
void giveStats(SceneUnit& u) {
    u.setTmpAttackPct(40);
    u.setTmpAttack(700);
    u.setTmpHitRate(5);
    u.setTmpTough(6);
    u.setTmpDefPct(-30);
    u.setTmpDef(-200);
    u.setTmpCrit(7);
    u.setTmpMiss(8);
    u.setTmpMaxHpPct(100);
    u.setTmpMaxHp(1000);
    u.setBuffMaxHpPct(250);
    u.setTmpAttackTime(1);
    u.setCombExtraRatio(9);
    // Set last, because the maximum depends on the modifiers above: 10000 plus 100 per mille is
    // 11000, plus 1000 is 12000, plus 250 per mille is 15000. An exact half avoids rounding when
    // HP is rescaled with the maximum and back.
    u.setCurrentHp(7500);  // exactly 500 per mille of 15000
}

TEST_F(CBufferStatusMTest, EveryTypeIsUndoneExactly) {
    for (int type = 1; type <= 24; ++type) {
        // A new battle for each type gives a clean unit and an empty record list, so exactly one
        // removal record can be expected.
        Battle b;
        SceneNpc* u = b.npc(
            "baseid: 1 maxhp: 10000 attack: 5000 defend: 4000 critical: 1000 dodge: 2000 "
            "acc: 3000 tough: 4000 attacktimes: 2",
            {{2, 2}});
        giveStats(*u);
        const std::vector<int64_t> before = snapshot(*u);
        CBufferStatusM& buffs = u->getBufferStatus();
        if (type == 18) {
            // A seal needs the digits it takes away, which the table row does not carry, so they
            // are given as the last field. Sealing 10010 out of 11111111 leaves 11101101.
            SkillEffectData seal{0, 18, 18, 0, 2000, 2, 10010};
            ASSERT_TRUE(buffs.addBuffer(seal));
        } else {
            ASSERT_TRUE(buffs.addBuffer(static_cast<uint32_t>(type))) << type;
        }
        const std::vector<int64_t> applied = snapshot(*u);
        // Types 7 to 10 and 17 are expected to leave every compared value alone. For the other
        // types the snapshot must differ, which keeps the undo check below from passing on a buff
        // that did nothing.
        const bool changes = (type >= 1 && type <= 6) || (type >= 11 && type <= 16) || type >= 18;
        EXPECT_EQ(changes, applied != before) << "type " << type;
        // clearBuffer takes the group, which in these rows is the same number as the type.
        buffs.clearBuffer(static_cast<uint32_t>(type));
        EXPECT_EQ(before, snapshot(*u)) << "type " << type;
        EXPECT_TRUE(buffs.members().empty());
        ASSERT_EQ(1u, b.sink.all<stRemoveBuff>().size()) << type;
        EXPECT_EQ(static_cast<uint32_t>(type), b.sink.all<stRemoveBuff>()[0]->buffId);
    }
}

TEST_F(CBufferStatusMTest, WhatTheTypesChange) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1 maxhp: 10000 attack: 5000", {{2, 2}});
    CBufferStatusM& buffs = u->getBufferStatus();
    // The fields are, in order, the result slot, buff id, effect type, percent, value, rounds and
    // extra data. Type 1 adds percent and value to two separate attack modifiers.
    buffs.addBuffer(SkillEffectData{0, 1, 1, 200, 5000, 2, 0});
    EXPECT_EQ(200, u->getTmpAttackPct());
    EXPECT_EQ(5000, u->getTmpAttack());
    buffs.addBuffer(SkillEffectData{0, 20, 20, 0, 2500, 2, 0});
    EXPECT_EQ(-2, u->getTmpAttackTime()) << "2500 / -1000, truncated";
    // Types 20 and 13 subtract: a positive value lowers the modifier, so 40 is stored as -40.
    buffs.addBuffer(SkillEffectData{0, 13, 13, 0, 40, 2, 0});
    EXPECT_EQ(-40, u->getTmpCrit());
    EXPECT_TRUE(b.logged("1 add buff 1,effectid:1,value:5000,percent:200,extraData:0"));
    // The buffs were added as 1, 20, 13 but are removed as 1, 13, 20, so the order of the removal
    // records does not depend on the order of adding.
    buffs.clearAll();
    EXPECT_EQ(0, u->getTmpAttackPct());
    EXPECT_EQ(0, u->getTmpAttackTime());
    EXPECT_EQ(0, u->getTmpCrit());
    std::vector<uint32_t> removed;
    for (const stRemoveBuff* r : b.sink.all<stRemoveBuff>()) {
        removed.push_back(r->buffId);
        EXPECT_EQ(u->getId(), r->unitId);
    }
    EXPECT_EQ((std::vector<uint32_t>{1, 13, 20}), removed) << "in group order";
}

TEST_F(CBufferStatusMTest, ASameGroupBuffReplacesQuietly) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1 maxhp: 10000", {{2, 2}});
    CBufferStatusM& buffs = u->getBufferStatus();
    ASSERT_TRUE(buffs.addBuffer(101u));
    // Rows 101 and 102 share group 50, and a group holds one buff. Adding the second first takes
    // back the 10 percent attack of the first, then applies its own 20 percent defence with its
    // own three rounds.
    ASSERT_TRUE(buffs.addBuffer(102u));
    ASSERT_EQ(1u, buffs.members().size());
    EXPECT_EQ(102, buffs.getBuffMember(50)->data.param1);
    EXPECT_EQ(3, buffs.getBuffMember(50)->rounds);
    EXPECT_EQ(0, u->getTmpAttackPct()) << "the first one undone";
    EXPECT_EQ(20, u->getTmpDefPct());
    // A replacement writes the log line for the cleared buff but pushes no removal record, unlike
    // clearBuffer and a buff that runs out.
    EXPECT_TRUE(b.sink.records.empty()) << "no stRemoveBuff";
    EXPECT_TRUE(b.logged("clear buff 101"));
}

TEST_F(CBufferStatusMTest, CountDownsByClass) {
    Battle b;
    ScenePlayerCharacter* h = b.hero("baseid: 1 maxhp: 10000", {{2, 2}});
    CBufferStatusM& buffs = h->getBufferStatus();
    ASSERT_TRUE(buffs.addBuffer(2u));    // class 1, 2 rounds
    ASSERT_TRUE(buffs.addBuffer(103u));  // class 2, 1 round
    // The lists contain groups, not buff ids: buff 103 is found as 60.
    EXPECT_EQ((std::vector<uint32_t>{2}), buffs.getBufferByType(1));
    EXPECT_EQ((std::vector<uint32_t>{60}), buffs.getBufferByType(2));
    // Only buffs of the given class lose a round. Buff 2 goes from 2 to 1 and stays without a
    // record; at the next call it reaches 0, is undone and its removal is recorded.
    buffs.countReduce(1);
    EXPECT_EQ(1, buffs.getBuffMember(2)->rounds);
    EXPECT_TRUE(b.sink.records.empty());
    buffs.countReduce(1);
    EXPECT_EQ(nullptr, buffs.getBuffMember(2));
    ASSERT_EQ(1u, b.sink.records.size());
    EXPECT_EQ(2u, b.sink.all<stRemoveBuff>()[0]->buffId);
    EXPECT_EQ(0, h->getTmpDefPct());
    EXPECT_NE(nullptr, buffs.getBuffMember(60)) << "the other class is untouched";
    buffs.countReduce(2);
    EXPECT_TRUE(buffs.members().empty());
}

TEST_F(CBufferStatusMTest, MissingBuffsAndHpShares) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1 maxhp: 10000", {{2, 2}});
    CBufferStatusM& buffs = u->getBufferStatus();
    // No row has id 999. The call returns false and leaves neither a buff nor a log line.
    EXPECT_FALSE(buffs.addBuffer(999u));
    EXPECT_TRUE(buffs.members().empty());
    EXPECT_TRUE(b.lines().empty());

    u->setCurrentHp(5000);
    // Buff 121 raises the maximum from 10000 to 12000 and the current HP keeps its share of it,
    // 5000 becoming 6000. Clearing group 70 brings both back down.
    ASSERT_TRUE(buffs.addBuffer(121u));
    EXPECT_EQ(12000u, u->getMaxHp());
    EXPECT_EQ(6000u, u->getCurrentHp()) << "half of the new maximum";
    buffs.clearBuffer(70);
    EXPECT_EQ(5000u, u->getCurrentHp());

    // A manager without a unit refuses to add a buff, even with complete effect data.
    CBufferStatusM orphan(nullptr);
    EXPECT_FALSE(orphan.addBuffer(SkillEffectData{0, 1, 1, 1, 1, 1, 0}));
}

TEST_F(CBufferStatusMTest, TheScopeSealDraws) {
    struct Case {
        const char* what;
        bool hero;
        std::vector<uint32_t> draws;
        uint32_t digits;
    };
    // Digits are numbered from the left starting at 0, so 10101000 has 0, 2 and 4 set. In the
    // second case the first draw of 1 picks 2, and the next draw of 0 picks 0 from the remaining 0
    // and 4, giving 10100000.
    const Case cases[] = {
        // candidates 0, 2, 4: random(3) of 0 picks 0, then random(2) of 1 picks 4
        {"an enemy, 0 and 4", false, {0, 1}, 10001000},
        {"an enemy, 2 then 0", false, {1, 0}, 10100000},
        // a hero's stored digits are mirrored: candidates 0, 4, 6; 6 counts as 2 in the code
        {"a hero, 6 then 0", true, {2, 0}, 10100000},
    };
    for (const Case& c : cases) {
        Battle b;
        b.scene.setRandomList(c.draws);
        SceneUnit* u = c.hero ? static_cast<SceneUnit*>(b.hero("baseid: 2 maxhp: 100", {{2, 2}}))
                              : b.npc("baseid: 2 maxhp: 100", {{2, 2}});
        SkillEffectData data{3, 18, 18, 0, 2000, 2, 0};
        stSkillEffectData result;
        // A leftover value is put into the slot first, so a slot that buffPrepare did not write
        // would be noticed.
        result.slots[3] = 77;
        EXPECT_TRUE(u->getBufferStatus().buffPrepare(data, result));
        // buffPrepare draws the digits and writes them back into the effect data. It must
        // therefore run before addBuffer, which applies what it finds there and draws nothing
        // itself.
        EXPECT_EQ(static_cast<int32_t>(c.digits), data.param6) << c.what;
        // The slot receives what remains of the scope: 10101000 less 10001000 is 100000 in the
        // first case.
        EXPECT_EQ(10101000u - c.digits, result.slots[3]) << c.what;
        EXPECT_EQ(2u, b.scene.getRandomIndex());
        EXPECT_TRUE(b.logged("calc scope2 " + std::to_string(c.digits))) << c.what;
        const std::vector<uint32_t> before = u->getAttackScope();
        ASSERT_TRUE(u->getBufferStatus().addBuffer(data));
        EXPECT_EQ(static_cast<int32_t>(10101000u - c.digits), u->getScope()) << c.what;
        u->getBufferStatus().clearBuffer(18);
        EXPECT_EQ(before, u->getAttackScope()) << c.what;
    }

    Battle b;
    SceneNpc* boss = b.npc("baseid: 3", {{1, 1}});
    SkillEffectData seal{3, 18, 18, 0, 2000, 2, 0};
    stSkillEffectData result;
    EXPECT_TRUE(boss->getBufferStatus().buffPrepare(seal, result));
    // For a boss the value is set to 0 while the slot still gets the full scope, and the call
    // succeeds all the same.
    EXPECT_EQ(0, seal.param4) << "bosses cannot be sealed";
    EXPECT_EQ(10101000u, result.slots[3]);
    SkillEffectData other{3, 1, 1, 0, 2000, 2, 0};
    // An effect that is not a seal has no scope to report, so the 5 placed here must come back as
    // 0.
    result.slots[3] = 5;
    EXPECT_TRUE(boss->getBufferStatus().buffPrepare(other, result));
    EXPECT_EQ(0u, result.slots[3]);
    // Neither call used up a random number, so a boss or another effect type does not shift the
    // draws that follow in the battle.
    EXPECT_EQ(0u, b.scene.getRandomIndex());
}

}  // namespace
