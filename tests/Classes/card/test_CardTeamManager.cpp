// The line-up store: positions, members, the hero checks, the records of a
// line-up, the bonds gained and the golden fighting capacity.
#include "CardTestSupport.h"
#include "battleconfigdata.pb.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

using namespace CardTest;

namespace {

// Entry order is the position in the line-up and 0 marks an empty position; assists go into their
// own list.
card::SingleTeamInfo team(uint32_t id, std::vector<uint64_t> cardIds, std::vector<uint64_t> assists = {}) {
    card::SingleTeamInfo t;
    t.set_team_id(id);
    for (uint64_t c : cardIds) {
        t.add_card_id(c);
    }
    for (uint64_t a : assists) {
        t.add_assist_id(a);
    }
    return t;
}

class CardTeamManagerTest : public CardStoreFixture {
  protected:
    static CardTeamManager* teams() { return CardTeamManager::instance(); }
    // Hands the store one whole message, so a second call replaces the line-ups of the first.
    // Line-up indexes follow the argument order.
    static void setTeams(std::initializer_list<card::SingleTeamInfo> list) {
        card::TeamInfo info;
        for (const card::SingleTeamInfo& t : list) {
            *info.add_data() = t;
        }
        teams()->setCardTeamData(info);
    }
};

TEST_F(CardTeamManagerTest, PositionsMembersAndHeroChecks) {
    // Card takes the card id and then the hero's base id, so cards 1 and 3 are two copies of hero
    // 101. The inteam flags are the cards' own record of their line-ups and are set apart from the
    // message below.
    Card a{1, 101}, b{2, 102}, c{3, 101}, d{4, 103};
    a.inteam[0] = 1, b.inteam[1] = 1;
    ASSERT_TRUE(load(cardList(50, {a, b, c, d})));
    setTeams({team(0, {1, 0, 2, 0, 0, 0, 0, 4}, {3}), team(1, {2, 77})});

    EXPECT_EQ(2, teams()->getMemberNumInTeam());
    EXPECT_TRUE(teams()->posHaveGeneral(0));
    EXPECT_FALSE(teams()->posHaveGeneral(1));
    EXPECT_EQ(2u, teams()->getCurTeamIdxId(2));
    EXPECT_TRUE(teams()->teamContainCard(2));
    EXPECT_FALSE(teams()->teamContainCard(4));  // position 7 is not a battle position
    // A hero may stand once in the battle positions, but the position being filled is left out of
    // the comparison: hero 101 may replace itself at 0 and may not appear again at 1.
    EXPECT_TRUE(teams()->baseIdOK(101, 0));     // its own position
    EXPECT_FALSE(teams()->baseIdOK(101, 1));    // position 0 holds hero 101
    EXPECT_TRUE(teams()->baseIdOK(103, 1));
    EXPECT_TRUE(teams()->canChooseCard(1));  // default: the current line-up, 0
    // The answer follows the inteam flags and not the message: card 2 stands in line-up 0, yet its
    // flag is set for line-up 1, so it is refused here and accepted there. Card 99 is unknown to
    // the store and refused.
    EXPECT_FALSE(teams()->canChooseCard(2));
    EXPECT_TRUE(teams()->canChooseCard(2, 1));
    EXPECT_FALSE(teams()->canChooseCard(99));
    EXPECT_TRUE(teams()->hasGeneralWithBaseId(103));  // at entry 7
    EXPECT_TRUE(teams()->hasGeneralWithBaseId(101));
    EXPECT_FALSE(teams()->hasGeneralWithBaseId(104));
    // The list holds base ids: assist card 3 comes back as hero 101.
    EXPECT_EQ(std::vector<uint32_t>{101}, teams()->getAssistCardIDVect(0));

    // Line-up 1's unknown card counts as empty.
    teams()->setCurSelectedTeam(1);
    EXPECT_EQ(1, teams()->getMemberNumInTeam());
    EXPECT_FALSE(teams()->posHaveGeneral(1));
    EXPECT_TRUE(teams()->canChooseCard(2));

    // The swap works on the selected line-up in the stored message: {2, 77} becomes {77, 2},
    // unknown card included.
    EXPECT_TRUE(teams()->ExchangeTeamPos(0, 1));
    EXPECT_EQ(77u, teams()->getCurTeamIdxId(0));
    EXPECT_EQ(2u, teams()->getCurTeamIdxId(1));
}

TEST_F(CardTeamManagerTest, OutsideTheMessageReadsEmpty) {
    Card a{1, 101};
    a.capacity = 900;
    ASSERT_TRUE(load(cardList(50, {a})));
    EXPECT_EQ(0, teams()->getMemberNumInTeam());  // no line-ups yet
    EXPECT_EQ(nullptr, teams()->getCardTeams());
    setTeams({team(0, {1})});
    for (int index : {-1, 1, 5}) {
        EXPECT_EQ(nullptr, teams()->getCardTeamInfo(index));
        EXPECT_TRUE(teams()->getMainCardVect(index).empty());
        EXPECT_TRUE(teams()->getAssistCardVect(index).empty());
        EXPECT_EQ(0u, teams()->getFightingCapacityWith(index));
    }
    // Position 1 lies past the single entry of this line-up, 4 and 8 past the four battle
    // positions.
    for (int position : {-1, 1, 4, 8}) {
        EXPECT_EQ(0u, teams()->getFightWith(0, position));
        EXPECT_EQ(0u, teams()->getCurTeamIdxId(position));
        EXPECT_FALSE(teams()->posHaveGeneral(position));
    }
    // The selection takes an index the message does not hold; the readers then find an empty
    // line-up, and the exchange still returns true.
    teams()->setCurSelectedTeam(3);
    EXPECT_EQ(0, teams()->getMemberNumInTeam());
    EXPECT_FALSE(teams()->canChooseCard(1));
    EXPECT_TRUE(teams()->ExchangeTeamPos(0, 1));

    // A single line-up with an index the message does not hold changes nothing.
    teams()->updateCardTeamData(team(4, {1}));
    EXPECT_EQ(1, teams()->getCardTeams()->data_size());
}

TEST_F(CardTeamManagerTest, RecordsOfALineUp) {
    Card a{1, 101}, b{2, 102};
    // newHp is larger than hp, so taking the new-equipment part off would fall below zero: the
    // line-up record must show 0 and not wrap round. Attack gives 60 - 10 = 50 and defence 40 - 0
    // = 40.
    a.hp = 500, a.attack = 60, a.defend = 40, a.capacity = 700, a.newAtk = 10, a.newHp = 600;
    b.hp = 300, b.capacity = 100;
    ASSERT_TRUE(load(cardList(50, {a, b})));
    setTeams({team(0, {0, 1, 99, 0, 0, 0, 0, 2}, {2, 0, 55})});

    const std::vector<card::CardBaseInfo> main = teams()->getMainCardVect(0);
    ASSERT_EQ(8u, main.size());  // every entry the message holds
    // Empty and unknown entries keep their place as blank records, so an index in the result is
    // still the position.
    EXPECT_FALSE(main[0].has_id());
    EXPECT_EQ(101u, main[1].baseid());
    EXPECT_EQ(50u, main[1].attack());  // without its own new-equipment part
    EXPECT_EQ(40u, main[1].defence());
    EXPECT_EQ(0u, main[1].hp());
    EXPECT_EQ(700u, main[1].fightcapacity());
    EXPECT_FALSE(main[2].has_baseid());
    EXPECT_EQ(2u, main[7].id());

    const std::vector<card::CardBaseInfo> assists = teams()->getAssistCardVect(0);
    ASSERT_EQ(3u, assists.size());
    EXPECT_EQ(300u, assists[0].hp());
    EXPECT_FALSE(assists[1].has_id());
    EXPECT_FALSE(assists[2].has_id());

    const std::vector<card::CardBaseInfo> all = teams()->getAllCardVect();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(500u, all[0].hp());  // the plain record keeps the totals
    // 700 and not 800: the capacities of the two cards are not added up.
    EXPECT_EQ(700u, teams()->getUserFightWithoutEquip());
    // Positions 0 to 3 only: card 2 at entry 7 adds nothing.
    EXPECT_EQ(700u, teams()->getFightingCapacityWith(0));
}

TEST_F(CardTeamManagerTest, NoCardsNoCapacity) {
    EXPECT_EQ(0u, teams()->getUserFightWithoutEquip());
}

TEST_F(CardTeamManagerTest, BondsGainedAscendingAndNoneWithoutChange) {
    loadTable(tbx::jiBan_data(), R"(
        datas { tbxid: 1 jiBanID: 30 wuJiangIncluding: "101;102" }
        datas { tbxid: 2 jiBanID: 10 wuJiangIncluding: "102;103" }
        datas { tbxid: 3 jiBanID: 20 wuJiangIncluding: "101" })");
    // Bond 20 needs hero 101 alone and was complete before, so it is not reported. Bonds 30 and 10
    // become complete and come back sorted by jiBanID, not in table order. Losing heroes, as in
    // the last call, reports nothing.
    EXPECT_EQ((std::vector<uint32_t>{10, 30}), teams()->getChangeRelation({101}, {101, 102, 103}));
    EXPECT_TRUE(teams()->getChangeRelation({101, 102}, {101, 102}).empty());
    EXPECT_TRUE(teams()->getChangeRelation({101, 102, 103}, {101}).empty());
}

TEST_F(CardTeamManagerTest, LineUpsRaiseChangedOnEachReplacement) {
    int changes = 0;
    Zov::Connection watch = CardTeamManager::signals().changed.connect([&] { ++changes; });
    setTeams({team(0, {1}), team(1, {2})});
    teams()->updateCardTeamData(team(1, {3}));
    EXPECT_EQ(2, changes);
    EXPECT_EQ(3u, teams()->getCardTeamInfo(1)->card_id(0));
}

// The capacity of a line-up: each position's capacity with its new-equipment
// points, plus the bond points truncated after each addition.
TEST_F(CardTeamManagerTest, GoldenFightingCapacity) {
    loadTable(tbx::battleconfigdata(), R"(
        datas { tbxid: 4 id: 4 value: "10" } datas { tbxid: 5 id: 5 value: "8" }
        datas { tbxid: 6 id: 6 value: "1" })");
    loadTable(tbx::unitquality(), "datas { tbxid: 3 id: 3 factor: 1.2 }");
    loadTable(tbx::lieutenantGenerals_settings(), R"(datas { tbxid: 1 id: 1 jiBanName: "1.6" })");
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 101 id: 101 quality: 3 initAttack: 100 initDefence: 80 initMaxHp: 1000 }
        datas { tbxid: 102 id: 102 quality: 3 initAttack: 120 initDefence: 60 initMaxHp: 900 })");
    loadTable(tbx::jiBan_data(), R"(datas { tbxid: 1 jiBanID: 1 wuJiangIncluding: "101;102"
        effect: '[{"effect":"attack","basevalue":0.05,"addvalue":0.05},{"effect":"life","basevalue":0.1,"addvalue":0},{"effect":"defence","basevalue":0.02,"addvalue":0.04}]' })");

    Card first{1001, 101};
    // Without the new-equipment part the first card enters the bond with attack 1200, defence 800
    // and hit points 10000; the second has none to take off.
    first.capacity = 5000, first.attack = 1300, first.defend = 880, first.hp = 11000;
    first.newAtk = 100, first.newDef = 80, first.newHp = 1000;
    Card second{1002, 102};
    second.capacity = 4000, second.attack = 1200, second.defend = 600, second.hp = 9000;
    ASSERT_TRUE(load(cardList(50, {first, second})));
    setTeams({team(0, {1001, 1002, 0, 0})});

    // The first card gains 22 points over its capacity of 5000 for its new equipment; the second
    // has none and stays at 4000.
    EXPECT_EQ(5022u, teams()->getFightWith(0, 0));
    EXPECT_EQ(4000u, teams()->getFightWith(0, 1));
    std::vector<RelationEffect> effects;
    getRelationData()->getRelationEffect(teams()->getMainCardVect(0), teams()->getAssistCardVect(0), effects);
    ASSERT_EQ(2u, effects.size());
    EXPECT_EQ(27u, getRelationData()->getTotalFightCapacity(effects));
    // 5022 + 4000 + 27 = 9049; the two empty positions add nothing.
    EXPECT_EQ(9049u, teams()->getFightingCapacityWith(0));
}

}  // namespace
