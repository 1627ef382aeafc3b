// The card store's selections and its client-side level-up, over real table
// rows and card lists: the one-key toggles, the automatic development
// material, the contribution and cost, the evolution steps and materials, the
// sell and rebirth lists, a development result applied, and the order and
// effect of each level-up check.
#include <algorithm>
#include <cstring>

#include "CardTestSupport.h"
#include "CharacterMainData.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"

using namespace CardTest;

namespace {

// A card record with the fields these tests set.
struct Rec {
    // The tests fill Rec by position, as in Rec{2, 202, 1, 0, 0, true}, so the order of these
    // fields matters: a field added or moved in the middle would silently shift values in the test
    // cards. New fields belong at the end, with a default.
    uint64_t id = 0;
    uint32_t baseid = 0;
    uint32_t level = 1;
    uint32_t star = 0;
    uint32_t state = 0;
    bool lock = false;
    uint64_t acuexp = 0;
    uint32_t equipLevel = 0;
    uint32_t hp = 0, attack = 0, defend = 0;
};

// Turns the short test form into the store's wire record. The lock becomes 1 or 0 and hp goes to
// maxhp.
Cmd::CardData record(const Rec& r) {
    Cmd::CardData d;
    d.thisid = r.id;
    d.baseid = r.baseid;
    d.level = r.level;
    d.star = r.star;
    d.state = r.state;
    d.lock = r.lock ? 1 : 0;
    d.acuexp = r.acuexp;
    d.equipLevel = r.equipLevel;
    d.maxhp = r.hp;
    d.attack = r.attack;
    d.defend = r.defend;
    return d;
}

// Builds the bytes of a card list message: the card count sits at offset 13, and the records
// follow from offset 15 end to end, so card i starts at 15 + kSize * i. The buffer is sized for
// exactly that, and the count has to fit in 16 bits.
std::vector<uint8_t> list(const std::vector<Rec>& cards) {
    Zov::RecordWriter out(15 + Cmd::CardData::kSize * cards.size());
    out.u16(11, 100).u16(13, static_cast<uint16_t>(cards.size()));
    for (size_t i = 0; i < cards.size(); ++i) {
        record(cards[i]).write(out, 15 + Cmd::CardData::kSize * i);
    }
    return out.take();
}

// What the store asked of the screens, in order.
struct ScreenRecorder : ToastRecorder {
    std::vector<int> codes;
    int moneyTreeOffers = 0;
    // The answer offerMoneyTree gives back to the store. When it is false the store goes on to
    // show its "coins short" toast; when it is true the offer stands alone.
    bool heroPanelOpen = false;
    void showMsgErrorCode(int code, int) override { codes.push_back(code); }
    bool offerMoneyTree() override {
        ++moneyTreeOffers;
        return heroPanelOpen;
    }
};

class CardSelections : public CardStoreFixture {
  protected:
    // The base fixture is set up first, then the recorder is registered and the tables loaded, so
    // that whatever a test triggers is already recorded.
    void SetUp() override {
        CardStoreFixture::SetUp();
        setCardStoreListener(&screens);
        // 201..204 qualities 1..4, trainable; 205 not trainable; 206 element 7.
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 201 id: 201 quality: 1 canBeTrainPart: 1 baseExp: 100 wuxing: 1 levelExpPlan: 1 }
            datas { tbxid: 202 id: 202 quality: 2 canBeTrainPart: 1 baseExp: 100 wuxing: 1 levelExpPlan: 1 }
            datas { tbxid: 203 id: 203 quality: 3 canBeTrainPart: 1 baseExp: 100 wuxing: 2 levelExpPlan: 1 }
            datas { tbxid: 204 id: 204 quality: 4 canBeTrainPart: 1 baseExp: 100 wuxing: 2 levelExpPlan: 1 }
            datas { tbxid: 205 id: 205 quality: 2 canBeTrainPart: 0 baseExp: 100 wuxing: 1 }
            datas { tbxid: 206 id: 206 quality: 3 canBeTrainPart: 1 baseExp: 100 wuxing: 7 })");
        // The key is levelExpPlan * 10000 + level: 10001 is plan 1 at level 1 and 10003 is plan 1
        // at level 3. The odd totalmoney of 101 is there to make rounding visible when it is
        // halved.
        loadTable(tbx::unitupgrade(), R"(
            datas { tbxid: 10001 exp: 5 totalexp: 40 money: 10 totalmoney: 101 }
            datas { tbxid: 10003 exp: 5 totalexp: 70 money: 10 totalmoney: 300 })");
    }
    void TearDown() override {
        // The listener points at a member of this fixture, so it is taken away before the fixture
        // goes; otherwise the store would keep a dangling pointer into the next test.
        setCardStoreListener(nullptr);
        SceneMainCharacter::destroy();
        Package::destroy();
        CardStoreFixture::TearDown();
    }
    // Goes through initData, the way a real list arrives. A failed ASSERT here leaves this helper
    // and not the calling test, so the test carries on and its later expectations fail as well.
    static void loadCards(const std::vector<Rec>& cards) {
        const std::vector<uint8_t> bytes = list(cards);
        ASSERT_TRUE(MonsterCardManager::instance()->initData(bytes.data(), bytes.size()));
    }
    // Collects the ids of the cards whose given flag is set, in the order of the store's vector.
    // Expected lists must therefore follow the loading order, not the numeric order of the ids.
    static std::vector<uint64_t> ticked(bool (MonsterCard::*flag)() const) {
        std::vector<uint64_t> ids;
        for (const MonsterCard* card : cards()->getCardsVector()) {
            if ((card->*flag)()) {
                ids.push_back(card->getThisId());
            }
        }
        return ids;
    }
    static std::vector<uint64_t> idsOf(const std::vector<MonsterCard*>& list) {
        std::vector<uint64_t> ids;
        for (const MonsterCard* card : list) {
            ids.push_back(card->getThisId());
        }
        return ids;
    }
    // Sets the level, coins and exploit that the level-up checks read. Everything else in the
    // record is zeroed first, so no stack garbage reaches the character.
    static void player(uint32_t level, uint32_t money, uint64_t exploit) {
        Cmd::CharacterMainData data;
        std::memset(&data, 0, sizeof(data));
        data.level = level;
        data.money = money;
        data.exploit = exploit;
        SceneMainCharacter::instance()->SetMainData(&data);
    }

    ScreenRecorder screens;
};

// The arguments are black, white and green in that order. The store compares them with the choice
// it remembers and touches cards only for a colour that changed. Cards 2 (locked) and 3 (deployed)
// show which cards a toggle passes over.
TEST_F(CardSelections, OneKeyTogglesActOnlyWhenTheyChange) {
    loadCards({Rec{1, 202}, Rec{2, 202, 1, 0, 0, true}, Rec{3, 202, 1, 0, 1}, Rec{4, 203}, Rec{5, 202},
               Rec{6, 204}});
    cards()->getCardById(4)->setIsGoingSell(true);  // a green ticked by hand

    cards()->updateAfterOneKeySelect(false, true, false);
    EXPECT_EQ((std::vector<uint64_t>{1, 4, 5}), ticked(&MonsterCard::getIsGoingSell))
        << "white ticks the unlocked undeployed whites; green, unchanged, keeps its hand tick";

    cards()->getCardById(2)->setIsGoingSell(true);  // locked, ticked by hand
    // Black alone changes here and adds card 6. White stays on and is not run again, so the hand
    // tick on the locked card 2 survives.
    cards()->updateAfterOneKeySelect(true, true, false);
    EXPECT_EQ((std::vector<uint64_t>{1, 2, 4, 5, 6}), ticked(&MonsterCard::getIsGoingSell));

    // If an unchanged white were applied again, card 1 would get its tick back in the next call.
    cards()->getCardById(1)->setIsGoingSell(false);
    cards()->updateAfterOneKeySelect(true, true, false);  // nothing changed: nothing touched
    EXPECT_EQ((std::vector<uint64_t>{2, 4, 5, 6}), ticked(&MonsterCard::getIsGoingSell));

    // Ticks card 1 by hand so that switching white off has both a hand tick and a toggle tick
    // (card 5) to clear. Card 2 is locked and keeps its tick.
    cards()->getCardById(1)->setIsGoingSell(true);
    cards()->updateAfterOneKeySelect(true, false, false);
    EXPECT_EQ((std::vector<uint64_t>{2, 4, 6}), ticked(&MonsterCard::getIsGoingSell))
        << "white off unticks the unlocked undeployed whites, hand-ticked ones too";
    EXPECT_TRUE(cards()->getBlackCardSelected());
    EXPECT_FALSE(cards()->getWhiteCardSelected());
}

// Card 4 is never ticked and must not appear in any sum. The three ticked cards use rows 10001,
// 10003 and 10001 of the upgrade table.
TEST_F(CardSelections, SellingAmountsOverTheTickedCards) {
    loadCards({Rec{1, 202}, Rec{2, 203, 3}, Rec{3, 204}, Rec{4, 201}});
    for (uint64_t id : {1, 2, 3}) {
        cards()->getCardById(id)->setIsGoingSell(true);
    }
    EXPECT_EQ(3, cards()->getSellingCardsNum());
    // The ticked cards have qualities 2, 3 and 4, so an exact match on 3 would give 1; the count
    // covers more than the quality asked for.
    EXPECT_EQ(2, cards()->getSellingCardsByQuality(3));
    EXPECT_EQ(2, cards()->getSellingCardQualityOverBlueNum());
    // Halving happens per card, before adding: 101, 300 and 101 give 50 + 150 + 50 = 250, whereas
    // half of the sum 502 would be 251.
    EXPECT_EQ(50u + 150u + 50u, cards()->getSellingCardsPrice()) << "half of each totalmoney, rounded down";
    // This amount comes from the totalexp column, 40 at level 1 and 70 at level 3, and is not
    // halved.
    EXPECT_EQ(40u + 70u + 40u, cards()->getSellingCardsGold());
    EXPECT_EQ(cards()->getSellingCardsGold(), cards()->getFlourNumBySelling());
    EXPECT_EQ(0, cards()->isAnySellEquip());
    cards()->clearSellstate();
    EXPECT_EQ(0, cards()->getSellingCardsNum());
}

// Four cards that the automatic choice must pass over come first in the list, followed by 25 that
// qualify, five more than it may take.
TEST_F(CardSelections, AutomaticDevelopmentMaterialTakesTheFirstTwenty) {
    std::vector<Rec> all;
    all.push_back(Rec{900, 202});           // the developing card
    all.push_back(Rec{901, 202, 1, 3});     // 3 stars: never automatic
    all.push_back(Rec{902, 202, 1, 1, 1});  // deployed
    all.push_back(Rec{903, 205, 1, 1});     // not trainable
    for (uint64_t id = 1; id <= 25; ++id) {
        all.push_back(Rec{id, 201, 1, 1, 0, id == 3});  // a locked one is still taken
    }
    loadCards(all);
    // The developing card is itself a trainable hero with no stars, so only this id keeps it from
    // being chosen as its own material.
    cards()->setDevelopingId(900);

    cards()->selectCardsAsDeveMaterial();
    std::vector<uint64_t> expected;
    for (uint64_t id = 1; id <= 20; ++id) {
        expected.push_back(id);
    }
    EXPECT_EQ(expected, ticked(&MonsterCard::getIsUsedDeve));
    EXPECT_EQ(20, cards()->getSelectedDeveNum());
    EXPECT_EQ(0, cards()->getDeveWarnCardNum());
    // The list to choose from by hand is wider than the automatic one: it has no limit of twenty
    // and it admits the 3-star card. The developing, deployed and untrainable cards stay out of
    // both.
    EXPECT_EQ(26, cards()->getAbleUseToDeveCardNum()) << "the 3-star card and the 25";
    EXPECT_EQ(901u, cards()->getAbleUseToDeveCardByIndex(0)->getThisId());
    EXPECT_EQ(nullptr, cards()->getAbleUseToDeveCardByIndex(26));

    // The automatic choice never takes this card, but a hand tick may. It then counts as a
    // material that needs a warning, while the twenty 1-star cards do not.
    cards()->getCardById(901)->setIsUsedDeve(true);  // by hand
    EXPECT_EQ(1, cards()->getDeveWarnCardNum());
    EXPECT_EQ(901u, cards()->getDeveWarnCardByIndex(0)->getThisId());
    EXPECT_EQ(nullptr, cards()->getDeveWarnCardByIndex(1));

    cards()->selectCardsAsDeveMaterial();  // a new choice clears the hand tick
    EXPECT_EQ(0, cards()->getDeveWarnCardNum());
}

// Card 1 is of element 2. Hero 206 has element 7 and leaves its contribution at 130; hero 203
// shares the element and raises it to 130 x 1.2 = 156.
TEST_F(CardSelections, DevelopmentContributionAndCost) {
    struct Case {
        uint32_t developing;  // hero of the developing card
        uint32_t expected;
    } cases[] = {{206, 130}, {203, 156}, {0, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.developing);
        loadCards({Rec{1, 203, 1, 0, 0, false, 40}, Rec{2, c.developing}});
        // In the last case the developing id 99 names no card, so there is no element to match and
        // the plain 130 is expected.
        cards()->setDevelopingId(c.developing == 0 ? 99 : 2);
        // The contribution is a property of the card and is known before it is ticked. The gain
        // and the cost add up ticked cards, here a single one, and the cost is two coins per
        // point: 260 or 312.
        EXPECT_EQ(c.expected, cards()->getCardById(1)->getDeveContriExp());
        cards()->getCardById(1)->setIsUsedDeve(true);
        EXPECT_EQ(c.expected, cards()->getDeveGainExp());
        EXPECT_EQ(2 * c.expected, cards()->getDeveCostGold());
    }
}

// The result is a 32-bit number worked out in floating point, where converting a value beyond the
// range is undefined. The sum 4000000000 plus a share of acuexp, and 4000000000 x 1.2 =
// 4800000000, both pass 4294967295 and must stop there.
TEST_F(CardSelections, AContributionPastTheRangeHoldsAtTheLargest) {
    // A table's base experience and the record's own may be anything.
    struct Case {
        uint32_t baseExp;  // of hero 203
        uint64_t acuexp;
        uint32_t developing;  // 203: the same element, x 1.2
        uint32_t expected;
    } cases[] = {
        {3000000000u, 0, 206, 3000000000u},
        {4294967295u, 0, 206, 4294967295u},  // 2^32 - 1 is 2^32 in single precision
        {4000000000u, 4000000000u, 206, 4294967295u},
        {4000000000u, 0, 203, 4294967295u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseExp);
        // Changes the row of the material's hero. In the last case the developing card is the same
        // hero, which is what brings in the factor of 1.2.
        ZovTest::editRow(tbx::unitdata(), 203, [&](pb::unitdata_data& row) { row.set_baseexp(c.baseExp); });
        loadCards({Rec{1, 203, 1, 0, 0, false, c.acuexp}, Rec{2, c.developing}});
        cards()->setDevelopingId(2);
        EXPECT_EQ(c.expected, cards()->getCardById(1)->getDeveContriExp());
    }
}

// The cards cover every kind of step: an ordinary one, an empty material text, the highest star, a
// hero without evolution, a plan with a gap, and deployed cards that may evolve but may not serve
// as material.
TEST_F(CardSelections, EvolutionStepsAndMaterials) {
    // Plan 7: stars 0 to 5; star 1 takes two heroes, star 3 any cards of 2
    // stars; item materials with a run of separators and an empty text.
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 301 id: 301 evolution: 7 }
        datas { tbxid: 302 id: 302 evolution: 0 }
        datas { tbxid: 303 id: 303 evolution: 8 })");
    // The key is evolution * 10000 + star, so 70003 is plan 7 at star 3. Plan 8 has rows for stars
    // 0 and 2 but none for 1, to tell "highest star" from "next star exists".
    loadTable(tbx::unitevolution(), R"(
        datas { tbxid: 70000 id: 70000 evolutionType: 1 evolutionPart: "302,2;;303,1" }
        datas { tbxid: 70001 id: 70001 evolutionType: 1 evolutionPart: "900,3;;901,4;" }
        datas { tbxid: 70002 id: 70002 evolutionType: 1 evolutionPart: "" }
        datas { tbxid: 70003 id: 70003 evolutionType: 2 evolutionPart: "2,3" }
        datas { tbxid: 70004 id: 70004 evolutionType: 1 evolutionPart: "905,1" }
        datas { tbxid: 70005 id: 70005 evolutionType: 1 evolutionPart: "906,2" }
        datas { tbxid: 80000 id: 80000 evolutionType: 5 evolutionPart: "1,1" }
        datas { tbxid: 80002 id: 80002 evolutionType: 1 evolutionPart: "5,5" })");
    loadCards({Rec{1, 301}, Rec{2, 301, 1, 1}, Rec{3, 301, 1, 3}, Rec{4, 301, 1, 5}, Rec{5, 302}, Rec{6, 303},
               Rec{7, 201, 1, 2}, Rec{8, 201, 1, 2, 1}, Rec{9, 201, 1, 2}, Rec{10, 301, 1, 2, 1}});

    // This takes a hero id, not a card id. A hero with evolution 0 gives -1, and the gap at star 1
    // does not stop the search for hero 303, which still finds star 2.
    EXPECT_EQ(5, MonsterCardManager::getCardAbleMaxStar(301));
    EXPECT_EQ(-1, MonsterCardManager::getCardAbleMaxStar(302));
    EXPECT_EQ(2, MonsterCardManager::getCardAbleMaxStar(303));

    EXPECT_EQ(1u, cards()->getCardEvoType(1));
    EXPECT_EQ(2u, cards()->getCardEvoType(10)) << "the row of the next star";
    EXPECT_EQ(0u, cards()->getCardEvoType(6)) << "no row for the next star";
    EXPECT_EQ(0u, cards()->getCardEvoType(4)) << "no row for star 6";
    EXPECT_EQ(0u, cards()->getCardEvoType(5));
    EXPECT_EQ(0u, cards()->getCardEvoType(77));
    EXPECT_FALSE(cards()->ableToEvo(4));

    // Item materials come from the row of the next star: card 1 has 0 stars and reads row 70001.
    // The doubled and the trailing separators add no entries.
    EXPECT_EQ((std::vector<int>{900, 901}), cards()->getEvoMaterialId(1));
    EXPECT_EQ((std::vector<int>{3, 4}), cards()->getEvoMaterialNum(1));
    EXPECT_EQ((std::vector<int>{0}), cards()->getEvoMaterialId(2)) << "an empty text reads as one 0";
    EXPECT_EQ((std::vector<int>{906}), cards()->getEvoMaterialId(4)) << "at the highest star, its own row";
    EXPECT_EQ((std::vector<int>{0}), cards()->getEvoMaterialId(6)) << "a missing row";
    EXPECT_EQ((std::vector<int>{0}), cards()->getEvoMaterialNum(6));
    EXPECT_TRUE(cards()->getEvoMaterialId(5).empty());
    EXPECT_TRUE(cards()->getEvoMaterialId(77).empty());
    EXPECT_FALSE(cards()->hasEnoughEvoMaterial(1)) << "the bag holds none of 900";
    // A missing row gives the same single 0 as an empty text, so having enough material does not
    // show that a next step exists; getCardEvoType tells that by answering 0.
    EXPECT_TRUE(cards()->hasEnoughEvoMaterial(6)) << "0 of item 0";
    EXPECT_TRUE(cards()->hasEnoughEvoMaterial(5)) << "no materials";
    EXPECT_TRUE(cards()->ableToEvo(2)) << "an empty material text asks for nothing";
    EXPECT_FALSE(cards()->ableToEvo(1));
    EXPECT_TRUE(cards()->hasCardAbleEvo());

    // Card materials come from the row of the current star, unlike the item materials: card 1
    // reads row 70000, "302,2;;303,1", meaning two of hero 302 and one of hero 303.
    const std::vector<EvolutionMaterial> heroes = cards()->getEvoMaterial(1);
    ASSERT_EQ(2u, heroes.size());
    EXPECT_EQ(302, heroes[0].getIdOrStar());
    EXPECT_EQ(2, heroes[0].getNum());
    EXPECT_EQ(303, heroes[1].getIdOrStar());
    EXPECT_TRUE(cards()->getEvoMaterial(6).empty()) << "evolution type 5 has no card materials";

    // With evolutionType 2 the text holds a star and a number instead of a hero and a number, so
    // "2,3" in row 70003 asks for three cards of 2 stars. These getters work on the evolving id,
    // which has to be set first.
    cards()->setEvolvingId(3);  // star 3: any three cards of 2 stars
    EXPECT_EQ(3, cards()->getEvoMaterialNum());
    EXPECT_EQ(2, cards()->getEvoMaterialStar());
    EXPECT_EQ((std::vector<uint64_t>{7, 9}), idsOf(cards()->getCardsByStar(2))) << "not deployed";
    EXPECT_EQ(9u, cards()->getCardByIndexAndStar(1)->getThisId());
    EXPECT_EQ(nullptr, cards()->getCardByIndexAndStar(2));

    // An evolving card without card-kind material answers 0 and null.
    for (uint64_t evolving : {6u, 5u, 77u}) {
        // Card 6 has a row of type 5, card 5 a hero without evolution, and 77 is no card at all.
        SCOPED_TRACE(evolving);
        cards()->setEvolvingId(evolving);
        EXPECT_EQ(0, cards()->getEvoMaterialNum());
        EXPECT_EQ(0, cards()->getEvoMaterialStar());
        EXPECT_EQ(nullptr, cards()->getCardByIndexAndStar(0));
    }

    EXPECT_EQ(4, cards()->getHasNextEvoNum()) << "cards 1, 2, 3 and 10 have a next row below star 5";
    // The index runs over the matching cards in store order, 1, 2, 3, 10, so index 2 is card 3.
    // Card 10 is deployed and still counts.
    EXPECT_EQ(3u, cards()->getHasNextEvoCardByIndex(2)->getThisId());
    cards()->getCardById(7)->setIsUsedEvo(true);
    cards()->getCardById(9)->setIsUsedEvo(true);
    // Both used cards would warn otherwise; level 0 leaves card 7 as the only one that does.
    cards()->getCardById(9)->setLevel(0);
    EXPECT_EQ(2, cards()->getUsedEvoCardNum());
    EXPECT_EQ(1, cards()->getEvoWarnCardNum()) << "only a level that is not 0 warns";
    EXPECT_EQ(7u, cards()->getEvoWarnCardByIndex(0)->getThisId());
    cards()->clearUsedEvoData();
    EXPECT_EQ(0, cards()->getUsedEvoCardNum());

    // The resulting hero is found under the bare plan number, 7 for hero 301, in the same table
    // that holds the steps under plan * 10000 + star.
    loadTable(tbx::unitevolution(), "datas { tbxid: 7 id: 7 afterId: 401 }");
    EXPECT_EQ(401u, MonsterCardManager::getBaseIdAfterEvo(301));
}

// Cards 2, 3, 4 and 6 each have something invested in them, a level above 1, a star or a gear
// level, and belong in the rebirth list. Cards 1, 5 and 7 have nothing and differ only in their
// line-ups.
TEST_F(CardSelections, SellAndRebirthLists) {
    loadCards({Rec{1, 202}, Rec{2, 202, 3}, Rec{3, 202, 1, 1}, Rec{4, 202, 1, 0, 0, false, 0, 2}, Rec{5, 202},
               Rec{6, 202, 9}, Rec{7, 202}});
    card::TeamInfo teams;
    teams.add_data()->add_card_id(5);
    for (int t = 1; t < 4; ++t) {
        teams.add_data();
    }
    card::SingleTeamInfo* fifth = teams.add_data();  // a fifth line-up does not count
    fifth->add_card_id(7);
    for (int p = 0; p < 8; ++p) {
        // Zeros fill the places before it, so card 1 stands at the last of the eight positions of
        // the fourth line-up. Both limits are tested at once, and a scan one short in either would
        // offer card 1 for sale.
        teams.mutable_data(3)->add_card_id(p == 7 ? 1 : 0);  // position 7 counts
    }
    CardTeamManager::instance()->setCardTeamData(teams);

    // The sell list is refreshed here before it is read. Card 5 is held back by the first line-up
    // and card 1 by the fourth, which leaves card 7.
    cards()->updateSellData();
    ASSERT_EQ(1, cards()->getSellHeroNum());
    EXPECT_EQ(7u, cards()->getSellHeroByIndex(0)->getThisId());
    EXPECT_EQ(nullptr, cards()->getSellHeroByIndex(1));

    cards()->updateRebornData();
    std::vector<uint64_t> reborn;
    for (int i = 0; i < cards()->getRebornHeroNum(); ++i) {
        reborn.push_back(cards()->getRebornHeroByIndex(i)->getThisId());
    }
    EXPECT_EQ((std::vector<uint64_t>{6, 2, 3, 4}), reborn) << "higher level first; level, star, gear level";
    EXPECT_FALSE(cards()->ableReborn(cards()->getCardById(1)));
    EXPECT_FALSE(cards()->ableReborn(nullptr));
}

// The materials include two neighbours, 2 and 3, and the last card, 6. Removal that skips an
// element after erasing, or runs past the end, would show up in the remaining ids.
TEST_F(CardSelections, DevelopmentResultRemovesTheMaterialsAndKeepsTheOrder) {
    loadCards({Rec{1, 202}, Rec{2, 202}, Rec{3, 202}, Rec{4, 202}, Rec{5, 202}, Rec{6, 202}});
    // The vector is a temporary that ends with this statement, so the pointer is good only during
    // the call.
    cards()->getCardById(4)->setInteam(std::vector<uint8_t>{1, 0, 1, 0}.data());
    for (uint64_t id : {2, 3, 6}) {
        cards()->getCardById(id)->setIsUsedDeve(true);
    }
    // The result is for card 4, which stays in the list with a new level and health. Its place
    // between 1 and 5 must not change.
    Cmd::CardData result = record(Rec{4, 202, 9, 0, 0, false, 0, 0, 500});
    cards()->resetDataAfterDeve(result);
    EXPECT_EQ((std::vector<uint64_t>{1, 4, 5}), idsOf(cards()->getCardsVector()));
    EXPECT_EQ(nullptr, cards()->getCardById(3));
    EXPECT_EQ(9u, cards()->getCardById(4)->getLevel());
    EXPECT_EQ(500u, cards()->getCardById(4)->getMaxHp());
    EXPECT_EQ(1, cards()->getCardById(4)->getInteam()[2]) << "the line-up flags stay";

    cards()->getCardById(5)->setIsUsedEvo(true);
    // The used card 5 is removed although the result names a card the store does not hold, and
    // card 77 is not added.
    cards()->resetDataAfterEvo(record(Rec{77, 202, 3}));  // an unknown result card
    EXPECT_EQ((std::vector<uint64_t>{1, 4}), idsOf(cards()->getCardsVector()));
}

// ---------------------------------------------------------------- level-up

class CardLevelUp : public CardSelections {
  protected:
    // The base fixture loads its own rows into unitdata and unitupgrade, so it has to run before
    // the rows for hero 501 are loaded.
    void SetUp() override {
        CardSelections::SetUp();
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 501 id: 501 levelExpPlan: 2 MaxLevel: 30 MaxHpGrowth: 2.5 AttackGrowth: 1.0
                    DefenceGrowth: 0.5 })");
        // Plan 2 at levels 4 to 6, the levels from which the successful steps in these tests
        // start.
        loadTable(tbx::unitupgrade(), R"(
            datas { tbxid: 20004 money: 100 exp: 20 }
            datas { tbxid: 20005 money: 100 exp: 20 }
            datas { tbxid: 20006 money: 100 exp: 20 })");
        // The gain of a step depends on the difference between two levels: 22 - 10 = 12 from 4 to
        // 5, but 30 - 34 = -4 from 6 to 7. A card with 0 stars takes its factor 1.1 from star row
        // 1.
        loadTable(tbx::unitlevelability(), R"(
            datas { tbxid: 4 level: 4 value: 10 } datas { tbxid: 5 level: 5 value: 22 }
            datas { tbxid: 6 level: 6 value: 34 } datas { tbxid: 7 level: 7 value: 30 })");
        loadTable(tbx::unitstar(), R"(datas { tbxid: 1 id: 1 grow_value: 1.1 }
            datas { tbxid: 2 id: 2 grow_value: 2.0 })");
    }
    // CardSelections does not load these two tables, so they are emptied here to keep their rows
    // out of other tests.
    void TearDown() override {
        loadTable(tbx::unitlevelability(), "");
        loadTable(tbx::unitstar(), "");
        CardSelections::TearDown();
    }
    // Looks the card up on every call, so the tests need not hold a pointer across a reload of the
    // list.
    static MonsterCard* card() { return cards()->getCardById(1); }
    static SceneMainCharacter* me() { return SceneMainCharacter::instance(); }
};

// One step from level 4 to 5 costs 100 coins and 20 exploit. The gains lose their fraction instead
// of being rounded, as the defence shows: 6.6 adds 6.
TEST_F(CardLevelUp, OneStepChargesAndRaisesTheCard) {
    loadCards({Rec{1, 501, 4, 0, 0, false, 0, 0, 1000, 200, 100}});
    player(20, 1000, 500);
    ASSERT_TRUE(cards()->cardCanLevelUp(1));
    EXPECT_EQ(20u, cards()->getLevelUpExp(1, 99));

    ASSERT_TRUE(cards()->clientUpTheCard(1));
    EXPECT_EQ(5u, card()->getLevel());
    EXPECT_EQ(1033u, card()->getMaxHp()) << "12 x 2.5 x 1.1 = 33";
    EXPECT_EQ(213u, card()->getAttack()) << "12 x 1.0 x 1.1 = 13.2";
    EXPECT_EQ(106u, card()->getDefend()) << "12 x 0.5 x 1.1 = 6.6";
    EXPECT_EQ(900u, me()->getUserMoney());
    EXPECT_EQ(480u, me()->getUserExploit());
    EXPECT_TRUE(screens.texts.empty());
}

// Without a floor at zero, the difference of -4 would lower the stats, or wrap to a huge number in
// unsigned arithmetic. The level still rises.
TEST_F(CardLevelUp, AFallingTableValueGivesNoGain) {
    loadCards({Rec{1, 501, 6, 1, 0, false, 0, 0, 1000, 200, 100}});
    player(20, 1000, 500);
    ASSERT_TRUE(cards()->clientUpTheCard(1));
    EXPECT_EQ(7u, card()->getLevel());
    EXPECT_EQ(1000u, card()->getMaxHp());
    EXPECT_EQ(200u, card()->getAttack());
    EXPECT_EQ(100u, card()->getDefend());
}

// A card may reach the player's level but not pass it: 4 is below 5 and passes, then 5 is not
// below 5 and is refused.
TEST_F(CardLevelUp, OneBelowThePlayerLevelLevelsOnce) {
    loadCards({Rec{1, 501, 4}});
    player(5, 1000, 500);
    EXPECT_TRUE(cards()->clientUpTheCard(1));
    EXPECT_FALSE(cards()->cardCanLevelUp(1));
    EXPECT_FALSE(cards()->clientUpTheCard(1));
    EXPECT_EQ(5u, card()->getLevel());
    // One code after two refusals: cardCanLevelUp answers silently, and clientUpTheCard is the one
    // that reports the reason.
    EXPECT_EQ((std::vector<int>{10605}), screens.codes);
}

// The cases also fail later checks where they can, so the single message that appears shows which
// check runs first. The first case, for example, is at full level, at the player's level and
// without coins or exploit.
TEST_F(CardLevelUp, ChecksInTheirOrderAndARefusalChangesNothing) {
    struct Case {
        const char* what;
        uint32_t level, maxLevel, playerLevel, money;
        uint64_t exploit;
        bool panelOpen;
        const char* toast;  // null: none
        int code;           // 0: none
        int offers;
    } cases[] = {
        {"full level before the player level", 30, 30, 30, 0, 0, false, "武将等级已满", 0, 0},
        {"the player level before the coins", 5, 30, 5, 0, 0, false, nullptr, 10605, 0},
        {"coins short, no hero panel", 5, 30, 20, 99, 0, false, "铜钱不足", 0, 1},
        {"coins short, hero panel open", 5, 30, 20, 99, 0, true, nullptr, 0, 1},
        {"exploit short", 5, 30, 20, 100, 19, false, "功勋不足", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadTable(tbx::unitdata(), "datas { tbxid: 501 id: 501 levelExpPlan: 2 MaxLevel: " +
                                       std::to_string(c.maxLevel) + " MaxHpGrowth: 2.5 }");
        loadCards({Rec{1, 501, c.level, 0, 0, false, 0, 0, 1000}});
        player(c.playerLevel, c.money, c.exploit);
        // Assigning over the recorder clears it but keeps its address, so the registered listener
        // stays valid. It also resets heroPanelOpen, which is why that is set afterwards.
        screens = ScreenRecorder();
        screens.heroPanelOpen = c.panelOpen;

        // Asked first, so that a message from this silent check would appear as a second entry in
        // the lists compared below.
        EXPECT_FALSE(cards()->cardCanLevelUp(1));
        EXPECT_FALSE(cards()->clientUpTheCard(1));
        EXPECT_EQ(c.toast == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.toast},
                  screens.texts);
        EXPECT_EQ(c.code == 0 ? std::vector<int>{} : std::vector<int>{c.code}, screens.codes);
        EXPECT_EQ(c.offers, screens.moneyTreeOffers);
        EXPECT_EQ(c.level, card()->getLevel());
        EXPECT_EQ(1000u, card()->getMaxHp());
        // The refusal comes before anything is charged. In the last case 100 coins are exactly
        // enough, and they must still be there when the exploit, 19 of 20, falls short.
        EXPECT_EQ(c.money, me()->getUserMoney());
        EXPECT_EQ(c.exploit, me()->getUserExploit());
    }
    // An unknown card counts as being at full level, so a caller that looks only at this answer
    // will not offer to level it up.
    EXPECT_TRUE(cards()->isCardFullLevel(77)) << "an unknown card";
    EXPECT_FALSE(cards()->cardCanLevelUp(77));
    EXPECT_FALSE(cards()->clientUpTheCard(77));
}

// Card 2 is in the line-up but already at its highest level, 30, and card 1 could level up but
// stands at position 8, past the eight that are scanned. Moving card 1 to position 2 turns the
// answer to true.
TEST_F(CardLevelUp, TheAttackLineUpCanLevelUp) {
    loadCards({Rec{1, 501, 4}, Rec{2, 501, 30}});
    player(20, 1000, 500);
    card::TeamInfo teams;
    card::SingleTeamInfo* attack = teams.add_data();
    for (uint64_t id : {0u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 1u}) {
        attack->add_card_id(id);  // card 1 at position 8: outside the scan
    }
    CardTeamManager::instance()->setCardTeamData(teams);
    EXPECT_FALSE(cards()->checkHeroTeamHaveLevelUp());
    attack->set_card_id(2, 1);
    CardTeamManager::instance()->setCardTeamData(teams);
    EXPECT_TRUE(cards()->checkHeroTeamHaveLevelUp());
}

}  // namespace
