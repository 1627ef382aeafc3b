// The new equipment over loopback: the gateway's pieces and assignment
// reaching the store through the top-up handler's new-equipment row, the
// line-up bonus they give the card store's records and capacity, one-key
// wearing and the red points as the gateway receives them, a short
// assignment read within its bounds, and the strengthening, combining and
// refining replies passed on by the top-up handler's rows.
#include <string>
#include <vector>

#include "BagReplies.h"
#include "CardItemQueries.h"
#include "Classes/card/CardTestSupport.h"
#include "GuiManager.h"
#include "NewEquipCell.h"
#include "NewEquipDrawing.h"
#include "NewEquipManager.h"
#include "NewEquipReplies.h"
#include "NewEquipdef.h"
#include "Package.h"
#include "PropertyRoadFixture.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Node.h"
#include "errorcode.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"

namespace {

using ZovTest::loadTable;

// These ids reappear as literals in the piece lists (owner=1001, owner=1002) and in the encoded
// bytes of the defence link test, so a changed value has to be changed there too.
constexpr uint64_t kCardA = 1001;
constexpr uint64_t kCardB = 1002;

// Positions count: a 0 keeps a place empty, so in {kCardA, kCardB, 0, 1003} the last hero stays at
// position 3. A list shorter than four is passed on as it is, without padding.
card::SingleTeamInfo team(uint32_t id, std::vector<uint64_t> cardIds) {
    card::SingleTeamInfo t;
    t.set_team_id(id);
    for (uint64_t c : cardIds) {
        t.add_card_id(c);
    }
    return t;
}

// Each test gets the item tables below and the selected team 0, then loads its own cards, teams
// and gateway data. The managers are process-wide instances, so every test relies on TearDown to
// leave none of its state behind.
class NewEquipRoad : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // 810 attack 10, 820 defence 20, 830 life 30; 840..843 one of each
        // slot for wearing, graded by NE_class.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 810 item_id: 810 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 820 item_id: 820 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 830 item_id: 830 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 840 item_id: 840 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 841 item_id: 841 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 842 item_id: 842 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 843 item_id: 843 type: 25 addMax: 1 level: 3 }
            datas { tbxid: 844 item_id: 844 type: 25 addMax: 1 level: 4 })");
        // NE_type is the slot and NE_class the grade compared when wearing. 844 is the one grade 4
        // piece for slot 2, above 830 and 842 (both grade 3), so tests use it both as a better
        // piece and as one that must not be taken.
        loadTable(tbx::itemlistNewEquip(), R"(
            datas { tbxid: 810 NE_type: 0 NE_class: 3 NE_atk: 10 }
            datas { tbxid: 820 NE_type: 1 NE_class: 3 NE_def: 20 }
            datas { tbxid: 830 NE_type: 2 NE_class: 3 NE_hp: 30 }
            datas { tbxid: 840 NE_type: 0 NE_class: 5 NE_atk: 1 }
            datas { tbxid: 841 NE_type: 1 NE_class: 4 NE_def: 1 }
            datas { tbxid: 842 NE_type: 2 NE_class: 3 NE_hp: 1 }
            datas { tbxid: 843 NE_type: 3 NE_class: 2 NE_hp: 1 }
            datas { tbxid: 844 NE_type: 2 NE_class: 4 NE_hp: 1 })");
        teams()->setCurSelectedTeam(0);
    }
    // The managers go before the base class is torn down, the reverse of SetUp. Left alive, a hero
    // index, assignment or red point record from one test would be seen by the next.
    void TearDown() override {
        Package::destroy();
        NewEquipManager::destroy();
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
        RelationData::destroy();
        PropertyRoadTest::TearDown();
    }
    static CardTeamManager* teams() { return CardTeamManager::instance(); }
    static NewEquipManager* store() { return NewEquipManager::instance(); }
    // The order of the list is the order of the teams in the message. Index 0 is the main line-up
    // and index 1 the defence team, matching the ids passed to team().
    static void setTeams(std::initializer_list<card::SingleTeamInfo> list) {
        card::TeamInfo info;
        for (const card::SingleTeamInfo& t : list) {
            *info.add_data() = t;
        }
        teams()->setCardTeamData(info);
    }
    // A failing ASSERT_TRUE in here ends only this helper, not the calling test. The test is
    // marked as failed but runs on with whatever cards were stored.
    static void loadCards(const std::vector<CardTest::Card>& list) {
        const std::vector<uint8_t> bytes = CardTest::cardList(50, list);
        ASSERT_TRUE(MonsterCardManager::instance()->initData(bytes.data(), bytes.size()));
    }
};

TEST_F(NewEquipRoad, AssignmentFromTheGatewayGivesTheLineUpBonus) {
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
    // The new-equipment share already inside the record is given by newAtk, newDef and newHp. The
    // expected values below show it taken out before the store's bonus is added, so it isn't
    // counted twice.
    CardTest::Card first{kCardA, 101};
    first.capacity = 5000, first.attack = 1300, first.defend = 880, first.hp = 11000;
    first.newAtk = 100, first.newDef = 80, first.newHp = 1000;
    // No new-equipment share is set for this card, so its expected values are simply the record
    // plus the bonus.
    CardTest::Card second{kCardB, 102};
    second.capacity = 4000, second.attack = 1200, second.defend = 600, second.hp = 9000;
    loadCards({first, second});
    setTeams({team(0, {kCardA, kCardB, 0, 0})});

    loopservers::Config config;
    // Pieces are pushed ahead of the assignment because the assignment names them only by thisid.
    // Both heroes get pieces of the same three base ids, and the last two sets are empty.
    config.push = {
        loopservers::newEquipPiecesCommand(R"(
                       thisid=31 baseid=810 owner=1001
                       thisid=32 baseid=820 owner=1001
                       thisid=33 baseid=830 owner=1001
                       thisid=41 baseid=810 owner=1002
                       thisid=42 baseid=820 owner=1002
                       thisid=43 baseid=830 owner=1002
                   )"),
        loopservers::newEquipDataCommand({{31, 32, 33, 0}, {41, 42, 43, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})};
    configure(config);
    int stored = 0;
    // Connected before the login, since the pushed assignment may arrive while logging in and its
    // signal would otherwise be missed.
    Zov::Connection watch = NewEquipManager::signals().assignmentStored.connect(
        [&stored](const NewEquipPropChange&) { ++stored; });
    logInRunning();
    // The queries below need the stored assignment, so the loop is pumped until its signal has
    // been heard rather than for a fixed time.
    ASSERT_TRUE(pumpUntil([&stored] { return stored == 1; }));

    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        // The last argument picks the stat: 1 attack, 2 defence, 3 life. Each place wears 810, 820
        // and 830, which give 10, 20 and 30.
        EXPECT_EQ(store()->getEquipPropForTeam(p, true, 1), 10);
        EXPECT_EQ(store()->getEquipPropForTeam(p, true, 2), 20);
        EXPECT_EQ(store()->getEquipPropForTeam(p, true, 3), 30);
    }
    const std::vector<card::CardBaseInfo> main = teams()->getMainCardVect(0);
    ASSERT_GE(main.size(), 2u);
    // First hero: attack 1300 - 100 + 10 = 1210, defence 880 - 80 + 20 = 820, life 11000 - 1000 +
    // 30 = 10030.
    EXPECT_EQ(main[0].attack(), 1210u);
    EXPECT_EQ(main[0].defence(), 820u);
    EXPECT_EQ(main[0].hp(), 10030u);
    // Second hero, with nothing to take out: attack 1200 + 10 = 1210, defence 600 + 20 = 620, life
    // 9000 + 30 = 9030.
    EXPECT_EQ(main[1].attack(), 1210u);
    EXPECT_EQ(main[1].defence(), 620u);
    EXPECT_EQ(main[1].hp(), 9030u);
    // The records' capacities sum to 5000 + 4000 = 9000, so the equipment must account for exactly
    // 49 more.
    EXPECT_EQ(teams()->getFightingCapacityWith(0), 9049u);
}

TEST_F(NewEquipRoad, OneKeyWearingSendsTheBestOfEachSlot) {
    loadTable(tbx::errorcode(), R"(datas { tbxid: 23001 alertCn: "没有更好的装备" })");
    loadCards({CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}});
    setTeams({team(0, {kCardA, kCardB, 0, 0})});
    configure(loopservers::Config());
    logInRunning();
    // Grade outranks level: in slot 1 the grade 4 piece 54 at no level beats 53 at level 9. Level
    // decides only between equal grades, as with 56 over 55 in slot 2. Piece 58 has the highest
    // grade for slot 2 but belongs to the other hero, so it must be left out.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(R"(
        thisid=51 baseid=810 level=2   # slot 0, grade 3
        thisid=52 baseid=840           # slot 0, grade 5: the best
        thisid=53 baseid=820 level=9   # slot 1, grade 3
        thisid=54 baseid=841           # slot 1, grade 4: the best
        thisid=55 baseid=830 level=1   # slot 2, grade 3
        thisid=56 baseid=842 level=4   # slot 2, grade 3 at a higher level: the best
        thisid=57 baseid=843           # slot 3
        thisid=58 baseid=844 owner=1002  # slot 2, grade 4, worn by the other hero
    )")));
    ASSERT_TRUE(deliver(loopservers::newEquipDataCommand({{0, 0, 0, 0}, {0, 0, 58, 0}})));

    // No hero is chosen in this test, so the request has to be for the first place of the line-up,
    // kCardA.
    store()->sendOnekeyWearMsg();
    ASSERT_TRUE(_gateway->waitForProto("equip.NewEquipAutoWear", 3000, 1));
    std::vector<equip::NewEquipAutoWear> sent = loopservers::receivedAutoWears(*_gateway);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cardid(), kCardA);
    // The ids come in slot order, 0 to 3, one for each slot that gains something. All four slots
    // were empty, so all four are listed.
    EXPECT_EQ(std::vector<uint64_t>(sent[0].itemid().begin(), sent[0].itemid().end()),
              (std::vector<uint64_t>{52, 54, 56, 57}));

    // Slot 0 holds grade 3 at level 5: another grade 3 at level 5 is not
    // better, at level 6 it is; the other slots have nothing better.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(R"(
        thisid=52 baseid=810 owner=1001 level=5
        thisid=51 baseid=810 level=5
        thisid=54 baseid=841 owner=1001
        thisid=56 baseid=842 owner=1001 level=4
        thisid=57 baseid=843 owner=1001
        thisid=53 baseid=820 owner=0 level=0
        thisid=55 baseid=830 level=0
    )")));
    // The assignment must now show the four pieces as worn, because the comparison is made against
    // what the hero's slots hold.
    ASSERT_TRUE(deliver(loopservers::newEquipDataCommand({{52, 54, 56, 57}, {0, 0, 58, 0}})));
    std::vector<int> refused;
    Zov::Connection watch =
        NewEquipManager::signals().refused.connect([&refused](int code) { refused.push_back(code); });
    store()->sendOnekeyWearMsg();
    // Checked without pumping the loop: the refusal is decided on the client inside the call and
    // doesn't wait for the gateway.
    EXPECT_EQ(refused, (std::vector<int>{23001}));
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_EQ(toasts.size(), 1u) << "the shell shows the error code";
    EXPECT_EQ(toasts[0].text, "没有更好的装备");
    EXPECT_EQ(toasts[0].type, notifymanager::Notify2);

    // Only the level of 51 changes, from 5 to 6. That single step over the worn level 5 is enough
    // to turn the refusal into a request.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=51 baseid=810 level=6")));
    store()->sendOnekeyWearMsg();
    // The count includes the first request, so 2 means one new message. A request wrongly sent for
    // the refused attempt would show up in the size check below.
    ASSERT_TRUE(_gateway->waitForProto("equip.NewEquipAutoWear", 3000, 2));
    sent = loopservers::receivedAutoWears(*_gateway);
    ASSERT_EQ(sent.size(), 2u) << "the refusal sent nothing";
    // Only the improved slot is listed this time; the three slots already wearing their best are
    // left out rather than repeated.
    EXPECT_EQ(std::vector<uint64_t>(sent[1].itemid().begin(), sent[1].itemid().end()),
              (std::vector<uint64_t>{51}));
}

TEST_F(NewEquipRoad, GainingAPieceTurnsItsSlotsRedPointsOnOncePerHero) {
    loadCards({CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}, CardTest::Card{1003, 103}});
    setTeams({team(0, {kCardA, kCardB, 1003, 0})});
    configure(loopservers::Config());
    logInRunning();
    // Three outcomes for slot 2 against a gained grade 4: hero 0 wears grade 3 (lower), hero 1
    // wears nothing, and hero 2 wears grade 4, where an equal grade isn't an improvement.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(R"(
        thisid=61 baseid=830 owner=1001   # hero 0, slot 2, grade 3
        thisid=62 baseid=844 owner=1003   # hero 2, slot 2, grade 4: not lower
        thisid=70 baseid=844              # the gained piece, grade 4 for slot 2
    )")));
    ASSERT_TRUE(deliver(loopservers::newEquipDataCommand({{0, 0, 61, 0}, {0, 0, 0, 0}, {0, 0, 62, 0}})));
    card::EquipRedPoint red;
    // Every hero starts with four positions switched off, so any point that is on later was turned
    // on by the gained piece.
    for (uint64_t id : {kCardA, kCardB, uint64_t(1003)}) {
        card::EquipRed* record = red.add_show_equip_red();
        record->set_cardid(id);
        for (int slot = 0; slot < 4; ++slot) {
            record->add_position(false);
        }
    }
    store()->updateEquipRedP(red);

    store()->gainNewEquipResetTodayRed(Package::instance()->getItemById(70));
    ASSERT_TRUE(_gateway->waitForProto("card.EquipRedPoint", 3000, 2));
    ASSERT_TRUE(deliver(std::vector<loopservers::Bytes>{}));  // anything later has arrived too
    const std::vector<card::EquipRedPoint> sent = loopservers::receivedRedPoints(*_gateway);
    ASSERT_EQ(sent.size(), 2u) << "heroes 0 and 1 changed, hero 2 holds grade 4";
    for (const card::EquipRedPoint& message : sent) {
        EXPECT_EQ(message.status(), 2u);
    }
    // Each message carries the records of all heroes as they stand when it is sent. The first
    // therefore has hero 0 on and hero 1 still off, and the second has hero 1 on too.
    EXPECT_TRUE(sent[0].show_equip_red(0).position(2));
    EXPECT_FALSE(sent[0].show_equip_red(1).position(2));
    EXPECT_TRUE(sent[1].show_equip_red(1).position(2));
    EXPECT_FALSE(sent[1].show_equip_red(2).position(2));
    // The store's own answer has to agree with what it sent: on for hero 0, still off for the hero
    // already holding grade 4.
    EXPECT_TRUE(store()->todayRedVis(kCardA, 2));
    EXPECT_FALSE(store()->todayRedVis(1003, 2));
}

// One set of two slots and no defendindex: stored as sent, every query stays
// within the message.
TEST_F(NewEquipRoad, ShortAssignmentIsStoredAndReadInBounds) {
    loadCards({CardTest::Card{kCardA, 101}});
    // The second team is short as well, with one place instead of four, so reads of the defence
    // team are tried beyond its end too.
    setTeams({team(0, {kCardA, 0, 0, 0}), team(1, {kCardA})});
    configure(loopservers::Config());
    logInRunning();
    ASSERT_TRUE(deliver({loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 level=3 star=2\n"
                                                            "thisid=35 baseid=844"),
                         loopservers::newEquipDataCommand({{31, 0}})}));
    // The counts stay at one set and two slots: the store doesn't pad a short message, which
    // leaves the bounds to each query.
    ASSERT_EQ(store()->getNewEquipData().data_size(), 1);
    EXPECT_EQ(store()->getNewEquipData().data(0).index_size(), 2);
    EXPECT_EQ(store()->getNewEquipData().defendindex_size(), 0);
    // Only hero 0 has a set; places 1 to 3 lie beyond the message. Calls whose result is dropped
    // are made just to show that they return for such a place.
    for (int hero = 0; hero < 4; ++hero) {
        store()->setHeroIndex(hero);
        EXPECT_EQ(store()->getCurrentDefId(), 0u);
        EXPECT_EQ(store()->getItemIdByDefIndex(0), hero == 0 ? 0u : 0u);
        store()->getNextEquipId(true, 31);
        store()->getEquipMinRefineLevel();
        store()->getActiveMaxNum();
        store()->haveRedPointForCard(hero);
        for (int stat = 1; stat <= 3; ++stat) {
            // Without a defendindex no set is linked to a defence place, so each defence bonus is
            // 0, even for hero 0, whose set does hold a piece.
            EXPECT_EQ(store()->getEquipPropForTeam(hero, false, stat), 0);
            store()->getEquipPropForTeam(hero, true, stat);
        }
    }
    store()->setHeroIndex(0);
    // Slot 0 of the short set still counts: piece 31 is an 810 and gives its attack of 10.
    EXPECT_EQ(store()->getEquipPropForTeam(0, true, 1), 10);
    // Position 3, and slot 2 of piece 35 below, both lie past the two slots in the set, so
    // choosing and gaining a piece are tried there as well.
    store()->setPosition(3);
    store()->changeEquipVector(35);
    store()->gainNewEquipResetTodayRed(Package::instance()->getItemById(35));
    // Empty places are kept in the result: one hero and three zeros still give four entries.
    EXPECT_EQ(teams()->getMainCardVect(0).size(), 4u);
}

// The four reply rows: each reply reaches the store's signal as sent; the wait
// overlay goes with both strengthening replies, and the fighting capacity is
// refreshed after the one-level and refine replies only (also when nothing
// on screen could show them).
TEST_F(NewEquipRoad, StrengthenComposeAndRefineRepliesReachTheStore) {
    configure(loopservers::Config());
    logInRunning();
    std::vector<std::string> heard;
    int fights = 0;
    NewEquipSignals& signals = NewEquipManager::signals();
    // Each signal is written down as text, with booleans as 1 or 0, so one comparison covers which
    // signal came, its values and how often it came.
    Zov::Connection enhanced = signals.enhanced.connect([&heard](bool res, uint32_t crit, bool oneKey) {
        heard.push_back("enhanced " + std::to_string(res) + " " + std::to_string(crit) + " " +
                        std::to_string(oneKey));
    });
    Zov::Connection composed = signals.composed.connect([&heard](uint32_t baseId, bool res) {
        heard.push_back("composed " + std::to_string(baseId) + " " + std::to_string(res));
    });
    Zov::Connection refined = signals.refined.connect(
        [&heard](uint32_t ret) { heard.push_back("refined " + std::to_string(ret)); });
    Zov::Connection fight = signals.fightPointChanged.connect([&fights] { ++fights; });

    // The replies name piece 31, though this test never delivers any pieces. The signals must
    // therefore come through without the store holding the piece.
    auto enhance = [](bool res, uint32_t crit) {
        equip::NewEquipEnhance m;
        m.set_itemid(31), m.set_res(res), m.set_critnum(crit);
        return loopservers::protoCommand(m);
    };
    auto autoEnhance = [](bool res, uint32_t crit) {
        equip::NewEquipAutoEnhance m;
        m.set_itemid(31), m.set_res(res), m.set_critnum(crit);
        return loopservers::protoCommand(m);
    };
    auto compose = [](uint32_t baseId, bool res) {
        equip::NewEquipCompose m;
        m.set_baseid(baseId), m.set_res(res);
        return loopservers::protoCommand(m);
    };
    auto refine = [](uint32_t ret) {
        equip::NewEquipRefine m;
        m.set_objid(31), m.set_ret(ret);
        return loopservers::protoCommand(m);
    };
    // One reply and its full effect: the single line expected in heard, how many capacity
    // refreshes follow, and whether the wait overlay is taken away.
    struct Case {
        const char* name;
        loopservers::Bytes reply;
        const char* heard;
        int fights;
        bool removesOverlay;
    };
    // A refusal is handled like a success: the refused one-level reply still refreshes the
    // capacity and removes the overlay, and each refine answer, even the unknown 3, is passed on
    // with one refresh.
    const Case cases[] = {
        {"one level, critical 3", enhance(true, 3), "enhanced 1 3 0", 1, true},
        {"one level, plain", enhance(true, 0), "enhanced 1 0 0", 1, true},
        {"one level refused", enhance(false, 0), "enhanced 0 0 0", 1, true},
        {"one key", autoEnhance(true, 2), "enhanced 1 2 1", 0, true},
        {"combined", compose(810, true), "composed 810 1", 0, false},
        {"combining refused", compose(810, false), "composed 810 0", 0, false},
        {"refined", refine(0), "refined 0", 1, false},
        {"too few materials", refine(1), "refined 1", 1, false},
        {"at the highest star", refine(2), "refined 2", 1, false},
        {"unknown answer", refine(3), "refined 3", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        fights = 0;
        // The overlay is put up anew for each case and confirmed to be there; otherwise the cases
        // expecting its removal would pass with no overlay ever shown.
        GuiManager::instance()->addLoadingPanel(true);
        ASSERT_NE(GuiManager::instance()->getLoadingPanel(), nullptr);
        ASSERT_TRUE(deliver(c.reply));
        // Comparing with a one-element list also fails when a reply raises a second signal or the
        // wrong one.
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(fights, c.fights);
        EXPECT_EQ(GuiManager::instance()->getLoadingPanel() == nullptr, c.removesOverlay);
        // Clears the overlay that the combining and refining cases leave up, so the next case
        // starts from the same state.
        GuiManager::instance()->removeLoadingPanel(true);
    }
}

// The defence link popup from its layout: hero 0's set is linked to defence
// position 0, so the other two defence heroes show and the third place is
// hidden; choosing the second links the set to defence position 3.
TEST_F(NewEquipRoad, DefenceLinkShowsTheOtherDefenceHeroesAndSendsTheChoice) {
    loadTable(tbx::unitquality(), R"(datas { tbxid: 3 id: 3 frameS: "frame_s3.png" })");
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 101 id: 101 quality: 3 artRes: "hero101" }
        datas { tbxid: 102 id: 102 quality: 3 artRes: "hero102" }
        datas { tbxid: 103 id: 103 quality: 3 artRes: "hero103" })");
    loadCards({CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}, CardTest::Card{1003, 103}});
    // The defence team has a gap at position 2. The popup's second choice is therefore position 3,
    // which tells a choice number apart from a defence position.
    setTeams({team(0, {kCardA, kCardB, 0, 0}), team(1, {kCardA, kCardB, 0, 1003})});
    configure(loopservers::Config());
    logInRunning();
    // The second list is the defendindex: the set of hero 0 is linked to defence position 0, that
    // of hero 1 to position 1.
    ASSERT_TRUE(deliver(loopservers::newEquipDataCommand({{0, 0, 0, 0}, {0, 0, 0, 0}}, {0, 1})));
    // The popup works for the store's current hero, so the index is set before updateBaseInfo
    // fills the choices.
    store()->setHeroIndex(0);

    NewEquipdef* popup = ZovGuiManager::createPanelOnly<NewEquipdef>();
    ASSERT_NE(popup, nullptr);
    popup->updateBaseInfo();
    // Layout members are numbered from 1, as are the choices given to clickChange. With positions
    // 1 and 3 to offer, choices 1 and 2 show and the third is hidden.
    for (int i = 1; i <= NewEquipdef::kChoices; ++i) {
        SCOPED_TRACE(i);
        for (const char* kind : {"defIcon", "defFrame"}) {
            engine::Node* node = popup->getMember(kind + std::to_string(i));
            ASSERT_NE(node, nullptr) << kind << " bound from the layout";
            EXPECT_EQ(node->isVisible(), i <= 2) << kind;
        }
    }

    popup->clickChange(3);  // no third hero: nothing sent
    popup->clickChange(2);
    ASSERT_TRUE(_gateway->waitForProto("equip.NewEquipExchangeDef", 3000, 1));
    ASSERT_TRUE(deliver(std::vector<loopservers::Bytes>{}));  // anything later has arrived too
    const std::vector<loopservers::Bytes> sent = _gateway->protoMessages("equip.NewEquipExchangeDef");
    // One message for two clicks: the empty third choice sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    // atkcard 1001 (field 1, varint E9 07), defindex 3 (field 2).
    EXPECT_EQ(sent[0], (loopservers::Bytes{0x08, 0xE9, 0x07, 0x10, 0x03}));
    // A choice that was sent also closes the popup.
    EXPECT_FALSE(popup->isVisible());
}

// The page's cells from their layouts over the gateway's pieces: a position
// shows the level only when not 0 and the star badge only when not 0, the
// refining panel's next star always; a hero is dimmed unless selected; a gone
// piece or card hides its cell.
TEST_F(NewEquipRoad, PageCellsShowLevelStarAndSelection) {
    loadCards({CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}});
    setTeams({team(0, {kCardA, kCardB, 0, 0})});
    configure(loopservers::Config());
    logInRunning();
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(R"(
        thisid=31 baseid=810
        thisid=32 baseid=820 level=5 star=2
    )")));
    NewEquipCell* cell = ZovGuiManager::createPanelOnly<NewEquipCell>();
    ASSERT_NE(cell, nullptr);
    struct Case {
        uint64_t id;
        int mode;
        bool shown;
        const char* level;  // null: hidden
        const char* star;   // null: hidden
    };
    // One cell is reused for all cases, so order matters: piece 31 comes again after 32 and must
    // hide the level shown before. For the next star, 0 gives "1" and 2 gives "3". Id 99 was never
    // delivered, which stands for a gone piece.
    const Case cases[] = {
        {31, NewEquipCell::kCurrentStar, true, nullptr, nullptr},
        {32, NewEquipCell::kCurrentStar, true, "5", "2"},
        {31, NewEquipCell::kNextStar, true, nullptr, "1"},
        {32, NewEquipCell::kNextStar, true, "5", "3"},
        {99, NewEquipCell::kCurrentStar, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " mode " + std::to_string(c.mode));
        cell->setThisId(c.id);
        cell->updateRefineInfo(c.mode);
        ASSERT_EQ(cell->isVisible(), c.shown);
        // A hidden cell has nothing more to check; its members may still hold what the previous
        // piece showed.
        if (!c.shown) {
            continue;
        }
        engine::Node* level = cell->getMember("level");
        engine::Node* star = cell->getMember("starlevel");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(level->isVisible(), c.level != nullptr);
        EXPECT_EQ(star->isVisible(), c.star != nullptr);
        // The badge picture and its number have to appear and vanish together.
        EXPECT_EQ(cell->getMember("starsp")->isVisible(), c.star != nullptr);
        if (c.level != nullptr) {
            EXPECT_EQ(item::textOf(level), c.level);
        }
        if (c.star != nullptr) {
            EXPECT_EQ(item::textOf(star), c.star);
        }
    }

    NewEquipHeroCell* hero = ZovGuiManager::createPanelOnly<NewEquipHeroCell>();
    ASSERT_NE(hero, nullptr);
    // Place 1 of the line-up is kCardB, so its cell is the undimmed one and that of kCardA gets
    // the mask.
    store()->setHeroIndex(1);
    hero->setThisId(kCardB);
    hero->updateBaseInfo();
    EXPECT_TRUE(hero->isVisible());
    EXPECT_FALSE(hero->getMember("mask")->isVisible()) << "the selected place";
    hero->setThisId(kCardA);
    hero->updateBaseInfo();
    EXPECT_TRUE(hero->getMember("mask")->isVisible());
    // No card has this id, so the cell that was just showing kCardA must hide itself.
    hero->setThisId(7777);
    hero->updateBaseInfo();
    EXPECT_FALSE(hero->isVisible());
}

}  // namespace
