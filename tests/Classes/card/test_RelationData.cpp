// The bond store: loading the bonds and their indexes, the effects and the
// detail lines of a line-up, the ratio's edge cases and the assistant slots.
#include "CardTestSupport.h"
#include "RelationBattleQueries.h"

using namespace CardTest;

namespace {

card::CardBaseInfo cardOf(uint32_t hero, uint32_t capacity, uint32_t hp = 1000, uint32_t attack = 100,
                          uint32_t defence = 100) {
    card::CardBaseInfo c;
    c.set_baseid(hero);
    c.set_id(hero * 10);
    c.set_fightcapacity(capacity);
    c.set_hp(hp);
    c.set_attack(attack);
    c.set_defence(defence);
    return c;
}

const char* kEffect =
    R"('[{"effect":"attack","basevalue":0.1,"addvalue":0.2},{"effect":"life","basevalue":0.3,"addvalue":0.4},{"effect":"speed","basevalue":0.5,"addvalue":0}]')";

class RelationDataTest : public CardStoreFixture {
  protected:
    void SetUp() override {
        CardStoreFixture::SetUp();
        loadTable(tbx::lieutenantGenerals_settings(), R"(datas { tbxid: 1 id: 1 jiBanName: "1.25" })");
        loadTable(tbx::jiBan_data(), std::string(R"(
            datas { tbxid: 1 jiBanID: 7 jiBanName: "first" wuJiangIncluding: "1;2;3" effect: )") +
                                         kEffect +
                                         R"( }
            datas { tbxid: 2 jiBanID: 7 jiBanName: "second" wuJiangIncluding: "1;9" }
            datas { tbxid: 5 jiBanID: 5 jiBanName: "pair" desWords: "two" wuJiangIncluding: "1;2" effect: "not json" }
            datas { tbxid: 6 jiBanID: 6 wuJiangIncluding: "1;2;3;4;5;6;7;8;9;10" effect: '{"effect":"attack"}' })");
        loadTable(tbx::jiBanTreasure_data(), R"(
            datas { tbxid: 40 id: 40 jiBanName: "relic" jiBanDesc: "three" heroId: "2;1" treasureID: "500;501;502;503" }
            datas { tbxid: 2 id: 5 heroId: "3" treasureID: "600" })");
    }
    static RelationData* bonds() { return getRelationData(); }
};

TEST_F(RelationDataTest, LoadsEachBondOnceWithItsIndexes) {
    const HeroBaseRelation* seven = bonds()->getHeroRelation(7);
    ASSERT_NE(nullptr, seven);
    EXPECT_EQ(3u, seven->heroCount);  // the earlier row of id 7 wins
    EXPECT_EQ(2u, seven->heroIds[1]);
    EXPECT_STREQ("pair", bonds()->getRebationByBaseID(5)->getRelationName());
    EXPECT_STREQ("two", bonds()->getRebationByBaseID(5)->getRelationDscp());
    EXPECT_STREQ("relic", bonds()->getRebationByBaseID(40)->getRelationName());
    EXPECT_STREQ("three", bonds()->getRebationByBaseID(40)->getRelationDscp());
    ASSERT_EQ(3u, seven->effects.size());
    EXPECT_EQ(1, seven->effects[0].type);
    EXPECT_EQ(3, seven->effects[1].type);
    EXPECT_EQ(2, seven->effects[2].type);  // any other text is defence
    EXPECT_FLOAT_EQ(0.4f, seven->effects[1].addValue);
    EXPECT_TRUE(bonds()->getHeroRelation(5)->effects.empty());  // not JSON
    EXPECT_TRUE(bonds()->getHeroRelation(6)->effects.empty());  // JSON, not an array
    EXPECT_EQ(8u, bonds()->getHeroRelation(6)->heroCount);

    // The hero bond of id 5 keeps its place over the treasure bond of id 5.
    EXPECT_EQ(kHeroRelation, bonds()->getRebationByBaseID(5)->type);
    EXPECT_EQ(kItemRelation, bonds()->getRebationByBaseID(40)->type);
    EXPECT_EQ(nullptr, bonds()->getRebationByBaseID(99));
    EXPECT_EQ(3u, bonds()->itemRelations().at(40).treasureCount);

    std::vector<const BaseRelation*> found;
    EXPECT_TRUE(bonds()->getBaseRelationByHeroID(1, found, 16));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(40u, found[0]->id);
    found.clear();
    EXPECT_FALSE(bonds()->getBaseRelationByHeroID(1, found, -1, true));  // the check never holds
    EXPECT_EQ(4, bonds()->getRelationNumByHeroId(1, -1));
    EXPECT_EQ(3, bonds()->getRelationNumByHeroId(1, 1));
    EXPECT_EQ(0, bonds()->getRelationNumByHeroId(77, -1));
    found.clear();
    EXPECT_TRUE(bonds()->getBaseRelationByItemID(502, found));
    EXPECT_FALSE(bonds()->getBaseRelationByItemID(503, found = {}));
}

TEST_F(RelationDataTest, EffectsGoToEachMainCardAndAssistantsOnlyCompleteTheBond) {
    // Bond 7 {1;2;3}: heroes 1 and 2 main, 3 only an assistant.
    const RelationData::CardList mains = {cardOf(1, 1000), cardOf(2, 500)};
    const RelationData::CardList present = {cardOf(3, 800)};
    std::vector<RelationEffect> effects;
    bonds()->getRelationEffect(mains, present, effects);
    std::vector<std::pair<uint32_t, uint32_t>> got;
    for (const RelationEffect& e : effects) {
        got.emplace_back(e.relationId, e.card.baseid());
    }
    // In index order (ascending bond id) for each main card: bond 5 {1;2}
    // and bond 7; bond 6 misses members.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{5, 1}, {7, 1}, {5, 2}, {7, 2}}), got);
    // Ratio 500 / 1000 / 1.25 = 0.4.
    EXPECT_FLOAT_EQ(0.1f + 0.4f * 0.2f, effects[1].attackRate);
    EXPECT_FLOAT_EQ(0.3f + 0.4f * 0.4f, effects[1].hpRate);
    EXPECT_FLOAT_EQ(0.5f, effects[1].defenceRate);
    EXPECT_FLOAT_EQ(0.f, effects[0].attackRate);  // bond 5 has no effects

    std::vector<RelationDetailInfo> lines;
    bonds()->fillRelationDetailInfo(mains, present, {}, lines);
    std::vector<uint32_t> order;
    for (const RelationDetailInfo& line : lines) {
        order.push_back(line.relationId);
    }
    // Active first, then the inactive one with every member present.
    EXPECT_EQ((std::vector<uint32_t>{5, 7, 6}), order);
    EXPECT_TRUE(lines[0].active);
    EXPECT_FALSE(lines[1].active);  // hero 3 is not a valid assistant
    EXPECT_EQ(3u, lines[1].memberPresent.size());
    EXPECT_TRUE(lines[1].memberPresent.at(3));
    EXPECT_FLOAT_EQ(0.f, lines[1].capacityRatio);
    EXPECT_EQ(0u, lines[1].strongestBaseId);
    EXPECT_FLOAT_EQ(0.1f, lines[1].attack);
    EXPECT_FLOAT_EQ(0.3f, lines[1].attackMax);
    EXPECT_FALSE(lines[2].memberPresent.at(4));

    lines.clear();
    bonds()->fillRelationDetailInfo(mains, present, {3}, lines);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(7u, lines[0].relationId);  // both active and complete: more members first
    EXPECT_EQ(5u, lines[1].relationId);
    EXPECT_TRUE(lines[0].active);
    EXPECT_EQ(1u, lines[0].strongestBaseId);
    EXPECT_EQ(2u, lines[0].weakestBaseId);
    EXPECT_FLOAT_EQ(0.4f, lines[0].capacityRatio);
}

TEST_F(RelationDataTest, RatioEdgeCases) {
    // Equal capacities: 1 / 1.25, below the cap.
    EXPECT_FLOAT_EQ(0.8f, RelationData::capacityRatio(700, 700));
    loadTable(tbx::lieutenantGenerals_settings(), R"(datas { tbxid: 1 id: 1 jiBanName: "0.5" })");
    EXPECT_FLOAT_EQ(1.f, RelationData::capacityRatio(700, 700));  // 2, capped
    EXPECT_FLOAT_EQ(0.f, RelationData::capacityRatio(0, 0));      // no strongest capacity
    loadTable(tbx::lieutenantGenerals_settings(), "");
    EXPECT_FLOAT_EQ(0.f, RelationData::capacityRatio(300, 700));  // no divisor

    // The points of an effect over cards of capacity 0 stay finite.
    std::vector<RelationEffect> effects;
    bonds()->getRelationEffect({cardOf(1, 0), cardOf(2, 0)}, {}, effects);
    EXPECT_EQ(2u, effects.size());
    EXPECT_EQ(0u, bonds()->getTotalFightCapacity(effects));  // no hero rows: no points
}

TEST_F(RelationDataTest, ABondFromThreeMainCardsCountsThreeTimesInPointsOnceInTheList) {
    loadTable(tbx::battleconfigdata(), R"(
        datas { tbxid: 4 id: 4 value: "10" } datas { tbxid: 5 id: 5 value: "10" }
        datas { tbxid: 6 id: 6 value: "10" })");
    loadTable(tbx::unitquality(), "datas { tbxid: 1 id: 1 factor: 1 }");
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 1 id: 1 quality: 1 initAttack: 10 initDefence: 10 initMaxHp: 100 }
        datas { tbxid: 2 id: 2 quality: 1 initAttack: 20 initDefence: 10 initMaxHp: 100 }
        datas { tbxid: 3 id: 3 quality: 1 initAttack: 40 initDefence: 10 initMaxHp: 100 })");
    loadTable(tbx::jiBan_data(), R"(datas { tbxid: 1 jiBanID: 9 wuJiangIncluding: "1;2;3"
        effect: '[{"effect":"attack","basevalue":0.5,"addvalue":0}]' })");
    const RelationData::CardList mains = {cardOf(1, 10), cardOf(2, 10), cardOf(3, 10)};
    std::vector<RelationEffect> effects;
    bonds()->getRelationEffect(mains, {}, effects);
    ASSERT_EQ(3u, effects.size());
    // Each card: attack 100 x 0.5 = 50 over its own initial attack x 10.
    EXPECT_EQ(50u + 25u + 12u, bonds()->getTotalFightCapacity(effects));
    std::vector<RelationDetailInfo> lines;
    bonds()->fillRelationDetailInfo(mains, {}, {}, lines);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(9u, lines[0].relationId);
}

// The fight-point factors of rows 4-6 as hostile cells: a factor that is no
// finite double reads 0, as text without a number does, so it neither
// poisons the other stats' points nor fills the total; a finite one counts
// as the cell says, the total holding between 0 and the unsigned top.
TEST_F(RelationDataTest, HostileFightPointFactorsReadAsTheSharedDecimalReadingGivesThem) {
    loadTable(tbx::unitquality(), "datas { tbxid: 1 id: 1 factor: 1 }");
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 1 id: 1 quality: 1 initAttack: 10 initDefence: 10 initMaxHp: 100 }
        datas { tbxid: 2 id: 2 quality: 1 initAttack: 20 initDefence: 10 initMaxHp: 100 }
        datas { tbxid: 3 id: 3 quality: 1 initAttack: 40 initDefence: 10 initMaxHp: 100 })");
    loadTable(tbx::jiBan_data(), R"(datas { tbxid: 1 jiBanID: 9 wuJiangIncluding: "1;2;3"
        effect: '[{"effect":"attack","basevalue":0.5,"addvalue":0}]' })");
    const struct {
        const char* attack;  // row 4
        const char* others;  // rows 5 and 6 (no defence or life bonus to count)
        uint32_t total;
    } cases[] = {
        {"10", "10", 87u},
        {"10", "nan", 87u},
        {"10", "inf", 87u},
        {"10", "1e400", 87u},
        {"10", "-3", 87u},
        {"0.5", "10", 3u},
        {"nan", "10", 0u},
        {"inf", "10", 0u},
        {"-inf", "10", 0u},
        {"1e400", "10", 0u},
        {"-3", "10", 0u},
        {"-1", "10", 0u},
        {"1e10", "10", 4294967295u},
        {"2147483648", "10", 4294967295u},
        {"9223372036854775808", "10", 4294967295u},
    };
    const RelationData::CardList mains = {cardOf(1, 10), cardOf(2, 10), cardOf(3, 10)};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.attack) + " / " + c.others);
        loadTable(tbx::battleconfigdata(), std::string("datas { tbxid: 4 id: 4 value: \"") + c.attack +
                                               "\" } datas { tbxid: 5 id: 5 value: \"" + c.others +
                                               "\" } datas { tbxid: 6 id: 6 value: \"" + c.others + "\" }");
        std::vector<RelationEffect> effects;
        bonds()->getRelationEffect(mains, {}, effects);
        ASSERT_EQ(3u, effects.size());
        EXPECT_EQ(c.total, bonds()->getTotalFightCapacity(effects));
    }
}

TEST_F(RelationDataTest, AssistantSlotsByLevel) {
    loadTable(tbx::lieutenantGenerals_data(), R"(
        datas { tbxid: 1 id: 1 number: 1 level: 10 } datas { tbxid: 2 id: 2 number: 2 level: 20 }
        datas { tbxid: 3 id: 3 number: 4 level: 40 })");
    EXPECT_EQ(0, bonds()->getMaxAssistNum(9));
    EXPECT_EQ(2, bonds()->getMaxAssistNum(39));
    int number = -1, level = -1;
    bonds()->getNextMaxAssist(25, number, level);
    EXPECT_EQ(4, number);
    EXPECT_EQ(40, level);
    number = level = -1;
    bonds()->getNextMaxAssist(50, number, level);  // no next row: untouched
    EXPECT_EQ(-1, number);
}

TEST_F(RelationDataTest, ActivatedMembersNeedACardOfEveryMember) {
    ASSERT_TRUE(load(cardList(50, {Card{1, 1}, Card{2, 2}})));
    std::vector<uint32_t> members;
    bonds()->getActivedRelation(1, members);
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), members);  // bond 5 only
}

// A running battle as the bond store sees it: each side's effect list, by
// bond id.
struct BattleFixture : RelationBattleQueries {
    bool scene = true;
    std::vector<uint32_t> player, opposing;
    mutable std::vector<bool> asked;
    bool getBattleRelationIds(bool playerSide, std::vector<uint32_t>& ids) const override {
        asked.push_back(playerSide);
        if (!scene) {
            return false;
        }
        const std::vector<uint32_t>& side = playerSide ? player : opposing;
        ids.insert(ids.end(), side.begin(), side.end());
        return true;
    }
};

TEST_F(RelationDataTest, FightRelationInfoSummarisesEachSideOfTheBattle) {
    std::vector<uint32_t> heroes = {42};
    uint32_t count = 9;
    // Nothing installed: no battle, the outputs untouched.
    EXPECT_FALSE(bonds()->getFightRelationInfo(true, heroes, count));
    EXPECT_EQ((std::vector<uint32_t>{42}), heroes);
    EXPECT_EQ(9u, count);

    BattleFixture battle;
    setRelationBattleQueries(&battle);
    // Bond 7 {1;2;3} on three main cards, bond 5 {1;2}, the treasure bond 40
    // and an unknown 99: four bonds, the members of the hero bonds once each.
    battle.player = {7, 5, 7, 40, 7, 99};
    battle.opposing = {6};
    EXPECT_TRUE(bonds()->getFightRelationInfo(true, heroes, count));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), heroes);
    EXPECT_EQ(4u, count);
    EXPECT_TRUE(bonds()->getFightRelationInfo(false, heroes, count));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}), heroes);  // bond 6 keeps 8 members
    EXPECT_EQ(1u, count);
    EXPECT_EQ((std::vector<bool>{true, false}), battle.asked);

    // A side without bonds empties the outputs; a battle gone leaves them.
    battle.player.clear();
    EXPECT_TRUE(bonds()->getFightRelationInfo(true, heroes, count));
    EXPECT_TRUE(heroes.empty());
    EXPECT_EQ(0u, count);
    battle.scene = false;
    heroes = {42};
    count = 9;
    EXPECT_FALSE(bonds()->getFightRelationInfo(true, heroes, count));
    EXPECT_EQ((std::vector<uint32_t>{42}), heroes);
    EXPECT_EQ(9u, count);
    setRelationBattleQueries(nullptr);
    EXPECT_FALSE(bonds()->getFightRelationInfo(false, heroes, count));
}

}  // namespace
