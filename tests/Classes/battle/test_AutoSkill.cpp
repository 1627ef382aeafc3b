// Automatic skills: when a unit releases by itself and where it aims, the
// warnings of ready enemy skills, and the player's release that decides the
// fight (the round ends, no move follows).
#include <gtest/gtest.h>

#include "GameGlobalConfig.h"
#include "RoundRecords.h"
#include "RoundTestSupport.h"

namespace {

using BattleTest::Battle;

// One damage effect is shared by all the rows, so two effects differ only in the tiles they cover
// and in what those tiles are counted from. The id fills both tbxid and id.
std::string effectRow(uint32_t id, const std::string& tiles, uint32_t center) {
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " center: " + std::to_string(center) + " targetPosition: '" + tiles +
           "' targetFaction: 3 targetType: 1 targetNumber: 9"
           " effect: '[{\"type\":\"damage\",\"percent\":1500,\"value\":10,\"times\":1}]' }";
}

// The effect id goes in as quoted text and must match an effectRow id, as 300 does with 950.
std::string skillRow(uint32_t id, uint32_t cost, uint32_t effect) {
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " angerCost: " + std::to_string(cost) + " effect: '" + std::to_string(effect) + "' }";
}

class AutoSkillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTest::loadTables({
            {"unitdata", "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 11111111 }"},
            {"mapdata", "datas { tbxid: 1 id: 1 FuBen_type: 1 areaId: '[1001]' }"},
            {"skillbody", skillRow(300, 2, 950) + skillRow(301, 2, 951) + skillRow(302, 2, 952)},
            // 950: the tile (2,3) from the map origin; 951: far off the grid
            // from any aimed tile; 952: the aimed tile itself.
            {"skilleffect", effectRow(950, "2,3", 1) + effectRow(951, "9,9", 2) + effectRow(952, "0,0", 2)},
        });
        GameGlobalConfig::init();
    }
};

TEST_F(AutoSkillTest, ReleasesWhenReadyAndAimsOnlyWhereItReachesAUnit) {
    struct Case {
        const char* what;
        uint32_t skill;
        int32_t energy;
        bool boss;
        bool released;
    };
    // The three skills cost 2 each, so energy 1 is the only shortage here. The boss and skill 301
    // get 5, well over the cost, which leaves the boss flag and the missing target as the reasons
    // for no release.
    const Case cases[] = {
        {"an unaimed skill reaching a unit", 300, 2, false, true},
        {"short of energy", 300, 1, false, false},
        {"a boss never releases by itself", 300, 5, true, false},
        {"an aimed skill that reaches no unit anywhere", 301, 5, false, false},
        {"an aimed skill aimed at the first tile holding a unit", 302, 5, false, true},
    };
    for (const Case& c : cases) {
        // A new battle for each case starts with an empty sink; actions left by an earlier case
        // would count as a release.
        Battle b;
        SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{0, 0}});
        // The hero stands on (2,3), the tile effect 950 names from the map origin, so skill 300
        // reaches it without aiming. Its 100000000 hit points against an attack of 300000 keep the
        // fight going after the hit.
        b.hero("baseid: 1 maxhp: 100000000", {{2, 3}});
        caster->setEnergyPoint(c.energy);
        caster->setIsBoss(c.boss);
        CSkillManager& skills = b.scene.getSkillManager(kSceneUnitNpc);
        skills.insertSkillElment(c.skill, caster->getId(), SkillElement::kInitiative, kSceneUnitNpc);
        b.scene.autoReleaseSkill(caster);
        const std::vector<uint32_t> types = b.sink.types();
        EXPECT_EQ(c.released, !types.empty()) << c.what;
        if (c.released) {
            EXPECT_EQ(ACTION_TYPE_SHOW_SKILL_EFFECT, types.front()) << c.what;
            const auto shown = b.sink.all<stClientShowSkillEffect>();
            ASSERT_EQ(1u, shown.size());
            const auto released = b.sink.all<stClientSkillEffect>();
            ASSERT_EQ(1u, released.size());
            const CPoint expected = c.skill == 302 ? CPoint(0, 0) : CPoint(0, 0);
            EXPECT_EQ(expected, released[0]->targetPoint) << c.what;
            EXPECT_EQ(shown[0]->effect.effects.size(), released[0]->effects.size());
        }
    }
}

TEST_F(AutoSkillTest, AimedSkillPicksTheFirstTileWithTheMostUnits) {
    Battle b;
    SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{0, 0}});
    b.hero("baseid: 1 maxhp: 100000000", {{3, 1}});
    b.hero("baseid: 1 maxhp: 100000000", {{1, 4}});
    CSkillManager& skills = b.scene.getSkillManager(kSceneUnitNpc);
    skills.insertSkillElment(302, caster->getId(), SkillElement::kInitiative, kSceneUnitNpc);
    CPoint point;
    // The return value tells whether a tile was found, and the tile itself comes back in `point`.
    // Skill 302 covers one tile, so (0,0), (1,4) and (3,1) tie with one unit each and the scan
    // order decides.
    ASSERT_TRUE(
        b.scene.selectAutoReleasePos(caster, skills.findActiveSkillElement(caster->getId()), &skills, point));
    EXPECT_EQ(CPoint(0, 0), point);  // the caster's own tile comes first in x, y order
}

TEST_F(AutoSkillTest, WarnsOnlyOfAnEnemySkillWhoseEnergyIsExactlyItsCost) {
    for (const int32_t energy : {1, 2, 3}) {
        Battle b;
        SceneNpc* caster = b.npc("baseid: 1 maxhp: 1000000 attack: 300000", {{0, 0}});
        b.hero("baseid: 1 maxhp: 100000000", {{2, 3}});
        caster->setEnergyPoint(energy);
        b.scene.getSkillManager(kSceneUnitNpc)
            .insertSkillElment(300, caster->getId(), SkillElement::kInitiative, kSceneUnitNpc);
        b.scene.showWarningSkillArea();
        // The skill costs 2, so energies 1, 2 and 3 give 0, 1 and 0 warnings. The match is exact:
        // 3 would be enough for a release but warns of nothing.
        EXPECT_EQ(energy == 2 ? 1u : 0u, b.sink.all<stClientSkillAreaWarning>().size()) << energy;
        EXPECT_EQ(energy, caster->getEnergyPoint());  // a warning releases nothing
    }
}

TEST_F(AutoSkillTest, APlayersReleaseThatDecidesTheFightEndsTheRound) {
    Battle b;
    RoundTest::RecordingSender sender;
    b.scene.setSender(&sender);
    // The area list holds just the current area, so clearing it leaves no further area to go to.
    b.scene.areaList() = {1001};
    b.scene.setAreaId(1001);
    ScenePlayerCharacter* hero = b.hero("baseid: 1 maxhp: 1000000 attack: 300000", {{0, 0}});
    // With 1000 hit points against an attack of 300000, the only enemy falls to this one skill,
    // which is what decides the fight.
    b.npc("baseid: 1 maxhp: 1000", {{2, 3}});
    hero->setEnergyPoint(2);
    b.scene.getSkillManager(kSceneUnitPlayer)
        .insertSkillElment(300, hero->getId(), SkillElement::kInitiative, kSceneUnitPlayer);
    b.scene.setRoundCount(1);
    // (-1,-1) names no tile on the grid. Skill 300 can do without one, as its effect counts from
    // the map origin.
    EXPECT_TRUE(b.scene.executePlayerSkill(hero->getId(), CPoint(-1, -1)));
    EXPECT_TRUE(b.scene.getAreaOver());
    // The count was set to 1 above, so 2 shows that the release itself closed the round.
    EXPECT_EQ(2u, b.scene.getRoundCount());
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_TRUE(sender.results[0].win());
    ASSERT_EQ(1, sender.results[0].battleinfo().actiondata(0).releaseentrys_size());
    EXPECT_EQ(0u, sender.results[0].battleinfo().actiondata(0).entryid());  // no move
}

}  // namespace
