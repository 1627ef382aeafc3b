// The joint attacks as goldens: fixed units and random list in, exact strike
// records, round-log entries, draws and HP out; and the combo preview.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

#include "BattleTestSupport.h"
#include "GameGlobalConfig.h"

namespace {

using BattleTest::Battle;

// K = 500, critical factor 1500, knock-flying threshold (row 16) as given.
void loadTables(const std::string& jifei = "1000") {
    BattleTest::loadTables({
        {"battleconfigdata",
         "datas { tbxid: 1 id: 1 value: '1500' } datas { tbxid: 12 id: 12 value: '500' }"
         "datas { tbxid: 16 id: 16 value: '" +
             jifei + "' }"},
        // 1 strikes in all eight directions, 2 never, 3 is a 2 x 2 that never strikes.
        {"unitdata",
         "datas { tbxid: 1 id: 1 scale: 1 attackType: 11111111 }"
         "datas { tbxid: 2 id: 2 scale: 1 }"
         "datas { tbxid: 3 id: 3 scale: 2 }"},
    });
    // The settings are taken from the tables just loaded, so init has to come second. A test that
    // needs another threshold calls this whole function again rather than changing one row.
    GameGlobalConfig::init();
}

// Filters the battle log down to its draws, in order. Such a line reads "random:index,value", so a
// comparison checks how many values were consumed and also which ones.
std::vector<std::string> draws(Battle& b) {
    std::vector<std::string> out;
    for (const std::string& line : b.lines()) {
        // With start position 0, rfind can match only at the beginning of the line, which makes
        // this a prefix test.
        if (line.rfind("random:", 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// One entry per strike, in strike order and in whole points, while the units themselves hold HP in
// thousandths.
std::vector<uint32_t> leftHp(const stAttackData& record) {
    std::vector<uint32_t> out;
    for (const stAttackSingleData& s : record.m_dataArray) {
        out.push_back(s.m_leftHp);
    }
    return out;
}

class GameSceneAttackTest : public ::testing::Test {
  protected:
    void SetUp() override { loadTables(); }
};

// Two heroes (attack times 1 and 2) on an enemy of 1,000 HP: the first
// misses (one draw), the second hits critically (two draws) and kills.
struct JointAttack {
    // Ids are handed out in order of creation, so the second attacker is created before the first
    // on purpose: an attacker list sorted by id would come out the other way round and fail the
    // order check.
    explicit JointAttack(Battle& b) {
        // Unit values are in thousandths: maxhp 1000000 is 1,000 HP, and attack 300000 against
        // defend 100000 leaves a base damage of 200,000, or 200 points.
        target = b.npc("baseid: 2 maxhp: 1000000 defend: 100000", {{2, 2}});
        target->setMissRate(500);
        second = b.hero("baseid: 1 maxhp: 5000 attack: 300000 attacktimes: 2", {{2, 1}});
        first = b.hero("baseid: 1 maxhp: 5000 attack: 300000 attacktimes: 1", {{1, 2}});
        second->setCriticalRate(500);
        // A check draws value % 1000 + 1 and holds when that is at most the rate. Against 500,
        // value 0 draws 1 and misses; 999 draws 1000 and hits; 499 draws 500 and is just critical.
        // The 7 is a spare that must stay unread.
        b.scene.setRandomList({0, 999, 499, 7});
    }
    SceneUnit* target;
    SceneUnit* first;
    SceneUnit* second;
};

TEST_F(GameSceneAttackTest, JointAttackRecordDrawsAndRoundLog) {
    Battle b;
    JointAttack f(b);
    std::vector<SceneUnit*> attackers;
    // The order is that of the tile tags, x * 100 + y: tile (1,2) has tag 102 and comes before
    // (2,1) with tag 201.
    ASSERT_TRUE(b.scene.getEntryAttackList(f.target, attackers));
    ASSERT_EQ((std::vector<SceneUnit*>{f.first, f.second}), attackers) << "by x, then y, not by id";

    ASSERT_TRUE(b.scene.attackEntry(f.target));
    EXPECT_EQ((std::vector<std::string>{"random:0,0", "random:1,999", "random:2,499"}), draws(b))
        << "a miss draws once, a hit twice";
    const auto records = b.sink.all<stAttackData>();
    ASSERT_EQ(1u, records.size());
    const stAttackData& r = *records[0];
    // The combo count sums attack times, 1 + 2, and includes the strike that missed. The ratio
    // count below it is the number of strikes, 2.
    EXPECT_EQ(3u, r.m_combCount);
    EXPECT_EQ(2u, r.m_attackRatioCount);
    ASSERT_EQ(2u, r.m_dataArray.size());
    const stAttackSingleData& miss = r.m_dataArray[0];
    EXPECT_TRUE(miss.m_miss);
    EXPECT_EQ(0u, miss.m_hurtValue);
    EXPECT_EQ(1000u, miss.m_leftHp);
    EXPECT_FLOAT_EQ(1.0f, miss.m_combRatio);
    const stAttackSingleData& hit = r.m_dataArray[1];
    EXPECT_TRUE(hit.m_critical);
    // 200,000 x combo 1750 x critical 1500 x 2 times
    EXPECT_EQ(1050u, hit.m_hurtValue);
    EXPECT_EQ(0u, hit.m_leftHp);
    // The recorded ratio follows the running combo count: 1.0 after the first strike's single
    // time, 1.75 once the second brings it to 3.
    EXPECT_FLOAT_EQ(1.75f, hit.m_combRatio);
    EXPECT_FLOAT_EQ(1.0f, hit.m_wuxingRatio);
    EXPECT_TRUE(r.m_jifei) << "1,050 x 1000 above 1,000,000";
    EXPECT_TRUE(f.target->getJifei());
    EXPECT_TRUE(f.target->isInvalid());
    EXPECT_TRUE(b.sink.all<stDeadData>().empty()) << "knocked flying: no death notice";
    EXPECT_EQ(1u, f.target->getAttackCount()) << "the miss is no hit";
    EXPECT_EQ(3u, b.scene.getCombCount());

    // The round log keeps the same attack as a protobuf message with ratios in thousandths, so
    // 1.75 appears as 1750. Direction 2 is one tile towards larger x, from (1,2) to (2,2), and 4
    // is one tile towards larger y, from (2,1). Both offsets are 1 because the target is knocked
    // flying.
    battle::VerifyAttackData expected;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "m_combCount: 3 m_attackRatioCount: 2 m_offsetx: 1 m_offsety: 1 m_id: " +
            std::to_string(f.target->getId()) + " m_dataArray { m_selfID: " +
            std::to_string(f.first->getId()) + " m_enemyID: " + std::to_string(f.target->getId()) +
            " m_attackTimes: 1 m_attack: 300 m_direction: 2 m_hurtValue: 0 m_leftHp: 1000 m_wuxing: 0"
            " m_combRatio: 1000 m_critical: false m_miss: true posx: 2 posy: 2 }"
            " m_dataArray { m_selfID: " +
            std::to_string(f.second->getId()) + " m_enemyID: " + std::to_string(f.target->getId()) +
            " m_attackTimes: 2 m_attack: 300 m_direction: 4 m_hurtValue: 1050 m_leftHp: 0 m_wuxing: 0"
            " m_combRatio: 1750 m_critical: true m_miss: false posx: 2 posy: 2 }",
        &expected));
    ASSERT_EQ(1, b.scene.getRoundLogs().at(0).attack_infos_size());
    // Comparing the printed form covers all the fields at once and shows a readable difference
    // when one of them changes.
    EXPECT_EQ(expected.DebugString(), b.scene.getRoundLogs().at(0).attack_infos(0).DebugString());
    // Unlike the record, the log line prints raw thousandths, 1050000 where the record has 1050.
    // The text is matched literally, including its mix of full-width and ASCII commas.
    EXPECT_TRUE(
        b.logged(std::to_string(f.second->getId()) + "攻击" + std::to_string(f.target->getId()) +
                 ",造成1050000伤害，最大血量：1000000,剩余血量:0,暴击率:500,命中率:0,韧性:0,闪避:500,"
                 "攻击力:300000,防御力:100000，攻击力额外加成:0,防御力额外加成:0暴击:true,额外伤害百分比:0,"
                 "额外伤害值:0,抵抗伤害百分比:0,抵抗伤害值:0"));
}

TEST_F(GameSceneAttackTest, BelowTheKnockFlyingThresholdTheTargetDiesInPlace) {
    // Replaces the fixture's threshold before the battle is built. The hit is worth 1,050,000
    // thousandths: above 1000 per mille of the 1,000,000 max HP, but below 1100 per mille, which
    // is 1,100,000.
    loadTables("1100");
    Battle b;
    JointAttack f(b);
    // The record types are checked by position further down, so the sink has to be empty when the
    // attack starts.
    b.sink.clear();
    ASSERT_TRUE(b.scene.attackEntry(f.target));
    const auto records = b.sink.all<stAttackData>();
    ASSERT_EQ(1u, records.size());
    EXPECT_FALSE(records[0]->m_jifei);
    // The offsets are set only for a target knocked flying; one that dies in place keeps 0 in the
    // record and in the round log.
    EXPECT_EQ(0, records[0]->m_offsetx);
    EXPECT_EQ(0u, b.scene.getRoundLogs().at(0).attack_infos(0).m_offsety());
    const std::vector<uint32_t> types = b.sink.types();
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(ACTION_TYPE_ATTACK, types[0]);
    EXPECT_EQ(ACTION_TYPE_DEAD, types[1]) << "the death notice follows the attack";
    EXPECT_EQ(1u, b.sink.all<stDeadData>().size());
    EXPECT_TRUE(f.target->isInvalid());
    EXPECT_FALSE(f.target->getJifei());
}

// The record follows the whole-point rule the strikes are applied with.
TEST_F(GameSceneAttackTest, PredictionMatchesTheAppliedHp) {
    // hp, attack and hpAfter are in thousandths, leftHp is in whole points with one entry per
    // strike.
    struct Case {
        const char* what;
        uint64_t hp;
        std::vector<CPoint> attackers;  // each deals 1,500 (3) or 1,000 (1 attacker) thousandths
        uint64_t attack;
        std::vector<uint32_t> leftHp;
        bool dies;
        uint64_t hpAfter;
        size_t deathNotices;
    };
    // A strike of 1,500 takes one whole point, so 4,000 goes 3, 2, 1 and ends at 1,000 instead of
    // being used up by 4,500. In the second case 1,999 counts as one point: a strike of 1,000
    // kills, and the remaining 999 does not keep the target alive.
    const Case cases[] = {
        {"three strikes of 1,500 on 4,000", 4000, {{1, 2}, {2, 1}, {3, 2}}, 30000, {3, 2, 1}, false, 1000, 0},
        {"one of 1,000 on 1,999", 1999, {{1, 2}}, 20000, {0}, true, 0, 1},
        {"a kill by the second of three: the third still rolls",
         2500,
         {{1, 2}, {2, 1}, {3, 2}},
         30000,
         {1, 0, 0},
         true,
         0,
         0},  // knocked flying: 3 x 1000 above 2,500
    };
    for (const Case& c : cases) {
        Battle b;
        // A defence this large pushes the damage down to its floor of 5 % of the attack, so 30000
        // gives 1,500 and 20000 gives 1,000 whatever the combo.
        SceneUnit* target = b.npc("baseid: 2 defend: 10000000 maxhp: " + std::to_string(c.hp), {{2, 2}});
        for (const CPoint& at : c.attackers) {
            b.hero("baseid: 1 maxhp: 5000 attack: " + std::to_string(c.attack), {at});
        }
        // The list is cyclic, so this one value makes each draw 1000: no strike misses and none is
        // critical at the units' default rates.
        b.scene.setRandomList({999});
        ASSERT_TRUE(b.scene.attackEntry(target)) << c.what;
        const auto records = b.sink.all<stAttackData>();
        ASSERT_EQ(1u, records.size()) << c.what;
        EXPECT_EQ(c.leftHp, leftHp(*records[0])) << c.what;
        // Two draws per attacker, also for strikes on a target that is already at 0. Skipping
        // those would shift the random values of everything that follows.
        EXPECT_EQ(2 * c.attackers.size(), draws(b).size()) << c.what;
        EXPECT_EQ(c.dies, target->isInvalid()) << c.what;
        EXPECT_EQ(c.hpAfter, target->getCurrentHp()) << c.what;
        EXPECT_EQ(c.deathNotices, b.sink.all<stDeadData>().size()) << c.what << ": 1003";
    }
}

TEST_F(GameSceneAttackTest, OneStrikeAndStrikesInTwoDirections) {
    Battle b;
    // The four tiles belong to one unit, so an attacker beside it can reach it in more than one
    // direction. Its 100,000 HP rule out a death.
    SceneUnit* big = b.npc("baseid: 3 maxhp: 100000000 defend: 100000", {{2, 2}, {3, 2}, {2, 3}, {3, 3}});
    SceneUnit* small = b.npc("baseid: 2 maxhp: 100000000 defend: 100000", {{0, 4}});
    // From (1,2) this hero reaches tile (2,2) in direction 2 and (2,3) in direction 3. The other
    // hero, on (0,3), reaches only the small target on (0,4).
    b.hero("baseid: 1 maxhp: 5000 attack: 300000 attacktimes: 2", {{1, 2}});
    b.hero("baseid: 1 maxhp: 5000 attack: 300000", {{0, 3}});
    b.scene.setRandomList({999});

    ASSERT_TRUE(b.scene.attackEntry(big));
    ASSERT_TRUE(b.scene.attackEntry(small));
    const auto records = b.sink.all<stAttackData>();
    ASSERT_EQ(2u, records.size());
    const stAttackData& two = *records[0];
    // Two directions with two attack times each make a combo count of 4, from only 2 strikes.
    EXPECT_EQ(4u, two.m_combCount);
    EXPECT_EQ(2u, two.m_attackRatioCount);
    ASSERT_EQ(2u, two.m_dataArray.size());
    EXPECT_EQ(2u, two.m_dataArray[0].m_direction);
    EXPECT_EQ(3u, two.m_dataArray[1].m_direction);
    // The position recorded is that of the tile struck, (2,3), not the target's first tile.
    EXPECT_EQ(3u, two.m_dataArray[1].posy);
    // combo 2000 on both strikes: 200,000 x 2 x 2 times
    EXPECT_EQ(800u, two.m_dataArray[0].m_hurtValue);
    // The recorded ratio grows with the running count, 1.5 after two times and 2.0 after four, but
    // the damage of both strikes uses the final 2.0.
    EXPECT_FLOAT_EQ(1.5f, two.m_dataArray[0].m_combRatio);
    EXPECT_FLOAT_EQ(2.0f, two.m_dataArray[1].m_combRatio);

    const stAttackData& one = *records[1];
    EXPECT_EQ(1u, one.m_combCount);
    EXPECT_EQ(1u, one.m_attackRatioCount);
    EXPECT_EQ(200u, one.m_dataArray.at(0).m_hurtValue) << "alone: combo 1000";
    EXPECT_FLOAT_EQ(1.0f, one.m_dataArray.at(0).m_combRatio);
    EXPECT_EQ(4u, b.scene.getCombCount()) << "the record keeps the largest";
}

// An attack without a valid striker, or on a null target, must return false and leave no trace: no
// record, no draw and no combo count. Queries with an unknown id answer 0.
TEST_F(GameSceneAttackTest, NoStrikeNoEntry) {
    Battle b;
    SceneUnit* target = b.npc("baseid: 2 maxhp: 1000", {{2, 2}});
    b.hero("baseid: 2 maxhp: 1000", {{1, 2}});  // strikes nowhere
    b.npc("baseid: 1 maxhp: 1000", {{2, 1}});   // a friend
    b.scene.setRandomList({999});
    EXPECT_FALSE(b.scene.attackEntry(target));
    EXPECT_FALSE(b.scene.attackEntry(nullptr));
    EXPECT_TRUE(b.sink.records.empty());
    EXPECT_EQ(0u, b.scene.getRandomIndex());
    EXPECT_EQ(0u, b.scene.getCombCount());
    EXPECT_EQ(0u, b.scene.getBeAttackedNum(target->getId()));
    EXPECT_EQ(0u, b.scene.getBeAttackedNum(999));
    EXPECT_EQ(0u, b.scene.getAttackUnitNum(999));
}

TEST_F(GameSceneAttackTest, ScriptQueries) {
    Battle b;
    SceneUnit* target = b.npc("baseid: 1 maxhp: 1000", {{2, 2}});
    SceneUnit* hero = b.hero("baseid: 1 maxhp: 1000", {{1, 2}});
    b.hero("baseid: 1 maxhp: 1000", {{4, 4}});
    b.npc("baseid: 2 maxhp: 1000", {{0, 2}});
    // Only the hero on (1,2) is adjacent; the one on (4,4) is two tiles away and does not count.
    EXPECT_EQ(1u, b.scene.getBeAttackedNum(target->getId()));
    EXPECT_EQ(2u, b.scene.getAttackUnitNum(hero->getId())) << "both enemies beside it";
    EXPECT_EQ(1u, b.scene.getAttackUnitNum(target->getId()));
}

// The three-argument getCombCount works out the combos as if the unit had already moved along the
// path, while the overload without arguments returns the largest combo so far.
TEST_F(GameSceneAttackTest, ComboPreviewDrawsNothingAndMovesNothing) {
    Battle b;
    SceneUnit* target = b.npc("baseid: 2 maxhp: 1000", {{2, 2}});
    SceneUnit* other = b.npc("baseid: 2 maxhp: 1000", {{4, 4}});
    SceneUnit* moved = b.hero("baseid: 1 maxhp: 1000 attacktimes: 2", {{0, 0}});
    SceneUnit* standing = b.hero("baseid: 1 maxhp: 1000", {{2, 1}});
    b.scene.setRandomList({999});
    // auto makes a copy here, so the later comparison is against the state before the preview, not
    // the live map.
    const auto before = b.scene.getEntryPosMap();

    std::vector<stCombData> out;
    EXPECT_FALSE(b.scene.getCombCount(999, {{1, 2}}, out));
    ASSERT_TRUE(b.scene.getCombCount(moved->getId(), {{1, 2}}, out));
    ASSERT_EQ(1u, out.size()) << "only the enemy someone reaches";
    EXPECT_EQ(target->getId(), out[0].unitId);
    // Two attack times of the moved hero plus one of the hero already standing beside the target.
    EXPECT_EQ(3u, out[0].attackTimes);
    ASSERT_EQ(2u, out[0].partners.size());
    ASSERT_EQ(1u, out[0].partners.at(moved->getId()).size());
    // Direction 2 leads from the previewed tile (1,2) to the target; from the hero's real tile
    // (0,0) the target is out of reach.
    EXPECT_EQ(2, out[0].partners.at(moved->getId())[0].direction);
    EXPECT_EQ(4, out[0].partners.at(standing->getId())[0].direction);

    EXPECT_EQ(0u, b.scene.getRandomIndex());
    EXPECT_EQ(before, b.scene.getEntryPosMap());
    EXPECT_EQ((PosList{{0, 0}}), moved->getPosList());
    EXPECT_EQ((PosList{{4, 4}}), other->getPosList());
    EXPECT_EQ(1u, target->getCurrentHp() / 1000);
}

}  // namespace
