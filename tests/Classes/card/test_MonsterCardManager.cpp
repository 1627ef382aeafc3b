// The card store: command 2003 and 2015 decoded at their offsets, the map and
// list kept 1:1, the stat-rise toasts, the record signal, the derived values,
// the mercenary card's ownership and the Dav Ozedi order.
#include <functional>
#include <memory>
#include <set>

#include "CardTestSupport.h"
#include "red_cliff_settings.pb.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

using namespace CardTest;

namespace {

// Adds nothing to the shared fixture, so its tests begin from whatever CardStoreFixture sets up.
// Tests that need hero, skill or settings rows load those tables themselves before they read a
// value that depends on them.
class MonsterCardManagerTest : public CardStoreFixture {};

// Every field of the record at its offset, each value distinct, and the
// accessor that must read it.
struct FieldCase {
    // Counted from the start of the record, not of the command. listWithDistinctRecord adds the
    // record's own start, so the field at offset 8 of the second record lands at byte 245 + 8 =
    // 253.
    size_t offset;
    // Bytes the field takes in the record: 8 and 4 select the wide writers in
    // listWithDistinctRecord, and any other width is written as a single byte.
    int width;
    uint64_t value;
    // Widens the accessor's result to 64 bits so that one comparison serves fields of different
    // types. It is a std::function rather than a plain function pointer because the gear entries
    // capture their slot number.
    std::function<uint64_t(const MonsterCard&)> read;
};

// Describes the 230-byte record as data, so that building the bytes and checking the accessors
// share one table. Fields are packed without padding: the 8-byte value at 12 follows the 4-byte
// one at 8, and the last field starts at 226 and ends at 230. A new or moved field must be changed
// here, together with the sizes written out in the tests.
std::vector<FieldCase> everyField() {
    std::vector<FieldCase> f = {
        {0, 8, 0x0102030405060708ull, [](const MonsterCard& c) { return c.getThisId(); }},
        {8, 4, 1001, [](const MonsterCard& c) { return c.getBaseId(); }},
        {12, 8, 0x1112131415161718ull, [](const MonsterCard& c) { return c.getGetTime(); }},
        {20, 8, 0x2122232425262728ull, [](const MonsterCard& c) { return c.getExp(); }},
        {28, 4, 1002, [](const MonsterCard& c) { return c.getLevel(); }},
        {32, 4, 1003, [](const MonsterCard& c) { return c.getMaxHp(); }},
        {36, 4, 1004, [](const MonsterCard& c) { return c.getAttack(); }},
        {40, 4, 1005, [](const MonsterCard& c) { return c.getDefend(); }},
        {44, 4, 1006, [](const MonsterCard& c) { return c.getAttacktimes(); }},
        {48, 4, 1007, [](const MonsterCard& c) { return c.getCritical(); }},
        {52, 4, 1008, [](const MonsterCard& c) { return c.getDodge(); }},
        {56, 4, 1009, [](const MonsterCard& c) { return c.getTough(); }},
        {60, 4, 1010, [](const MonsterCard& c) { return c.getAcc(); }},
        {64, 1, 1, [](const MonsterCard& c) { return uint64_t(c.getNewflag()); }},
        {65, 1, 1, [](const MonsterCard& c) { return uint64_t(c.getLock()); }},
        {66, 4, 1011, [](const MonsterCard& c) { return c.getState(); }},
        {70, 4, 1012, [](const MonsterCard& c) { return c.getStar(); }},
        {74, 8, 0x3132333435363738ull, [](const MonsterCard& c) { return c.getAcuexp(); }},
        {82, 4, 1013, [](const MonsterCard& c) { return c.getEquipLevel(); }},
        {86, 1, 0x41, [](const MonsterCard& c) { return c.getInteam()[0]; }},
        {87, 1, 0x42, [](const MonsterCard& c) { return c.getInteam()[1]; }},
        {88, 1, 0x43, [](const MonsterCard& c) { return c.getInteam()[2]; }},
        {89, 1, 0x44, [](const MonsterCard& c) { return c.getInteam()[3]; }},
        {90, 4, 1014, [](const MonsterCard& c) { return c.getSp(); }},
        {94, 4, 1015, [](const MonsterCard& c) { return c.getmaxhpEquip(); }},
        {98, 4, 1016, [](const MonsterCard& c) { return c.getattackEquip(); }},
        {102, 4, 1017, [](const MonsterCard& c) { return c.getdefendEquip(); }},
        {106, 4, 1018, [](const MonsterCard& c) { return c.getcriticalEquip(); }},
        {110, 4, 1019, [](const MonsterCard& c) { return c.getdodgeEquip(); }},
        {114, 4, 1020, [](const MonsterCard& c) { return c.gettoughEquip(); }},
        {118, 4, 1021, [](const MonsterCard& c) { return c.getaccEquip(); }},
        {122, 4, 1022, [](const MonsterCard& c) { return c.getmaxhpBody(); }},
        {126, 4, 1023, [](const MonsterCard& c) { return c.getattackBody(); }},
        {130, 4, 1024, [](const MonsterCard& c) { return c.getdefendBody(); }},
        {134, 4, 1025, [](const MonsterCard& c) { return c.getcriticalBody(); }},
        {138, 4, 1026, [](const MonsterCard& c) { return c.getdodgeBody(); }},
        {142, 4, 1027, [](const MonsterCard& c) { return c.gettoughBody(); }},
        {146, 4, 1028, [](const MonsterCard& c) { return c.getaccBody(); }},
        {150, 4, 1029, [](const MonsterCard& c) { return c.getFightingCapacity(); }},
        {154, 4, 1030, [](const MonsterCard& c) { return c.getMaxhpSkill(); }},
        {158, 4, 1031, [](const MonsterCard& c) { return c.getAttackSkill(); }},
        {162, 4, 1032, [](const MonsterCard& c) { return c.getDefenseSkill(); }},
        {166, 4, 1033, [](const MonsterCard& c) { return c.getCriticalSkill(); }},
        {170, 4, 1034, [](const MonsterCard& c) { return c.getDodgeSkill(); }},
        {174, 4, 1035, [](const MonsterCard& c) { return c.getToughSkill(); }},
        {178, 4, 1036, [](const MonsterCard& c) { return c.getAccSkill(); }},
        {182, 4, 1037, [](const MonsterCard& c) { return c.getSpSkill(); }},
        {186, 4, 1038, [](const MonsterCard& c) { return c.getAttacktimeSkill(); }},
        {214, 4, 1045, [](const MonsterCard& c) { return c.getUpgradeSkill(); }},
        {218, 4, 1046, [](const MonsterCard& c) { return c.getnewequipatk(); }},
        {222, 4, 1047, [](const MonsterCard& c) { return c.getnewequipdef(); }},
        {226, 4, 1048, [](const MonsterCard& c) { return c.getnewequiphp(); }},
    };
    // The six worn-gear ids fill the gap the table leaves between 186 + 4 = 190 and 214. Slot 5
    // sits at 190 + 4 * 5 = 210 with value 1044, so the values also run on without a break between
    // 1038 and 1045.
    for (int slot = 0; slot < 6; ++slot) {
        // The slot is captured by value because the reader is called long after this loop has
        // ended.
        f.push_back({size_t(190 + 4 * slot), 4, uint64_t(1039 + slot),
                     [slot](const MonsterCard& c) { return c.getGearWorn()[slot]; }});
    }
    return f;
}

// Builds a list command of three records: a plain card with id 7, the record holding the table's
// values, and a second card with id 7. The distinct record sits in the middle, so a wrong record
// stride or header size would shift its fields and show up in the checks. Its start is handed back
// through distinctAt, which must not be null.
std::vector<uint8_t> listWithDistinctRecord(const std::vector<FieldCase>& fields, size_t* distinctAt) {
    // A 15-byte header and three records of 230 bytes make 705 bytes.
    Zov::RecordWriter out(15 + 230 * 3);
    // The capacity is a 16-bit value at 11 and the record count a 16-bit value at 13, directly
    // before the first record at 15. The capacity of 11 differs from the count of 3, so mixing up
    // the two would be noticed.
    out.u8(10, 0xEE).u16(11, 11).u16(13, 3);
    writeCard(out, 15, Card{7, 101});
    *distinctAt = 15 + 230;
    for (const FieldCase& f : fields) {
        if (f.width == 8) {
            out.u64(*distinctAt + f.offset, f.value);
        } else if (f.width == 4) {
            out.u32(*distinctAt + f.offset, static_cast<uint32_t>(f.value));
        } else {
            out.u8(*distinctAt + f.offset, static_cast<uint8_t>(f.value));
        }
    }
    writeCard(out, 15 + 460, Card{7, 202});  // repeats the first card's id
    return out.take();
}

TEST_F(MonsterCardManagerTest, CardListReadsEveryFieldAtItsOffsetAndKeepsTheFirstOfARepeatedId) {
    const std::vector<FieldCase> fields = everyField();
    size_t distinctAt = 0;
    const std::vector<uint8_t> command = listWithDistinctRecord(fields, &distinctAt);
    ASSERT_TRUE(cards()->initData(command.data(), command.size()));

    EXPECT_EQ(11, cards()->getMaxsize());
    // Three records arrive but two cards are stored, because the repeated id adds nothing to the
    // list either. If it did, map and list would no longer match.
    ASSERT_EQ(2, cards()->getOwnCardNum());
    EXPECT_EQ(101u, cards()->getCardById(7)->getBaseId());  // the first record of id 7 stays
    EXPECT_EQ(cards()->getCardById(7), cards()->getCardByIndex(0));
    const MonsterCard* distinct = cards()->getCardById(0x0102030405060708ull);
    ASSERT_NE(nullptr, distinct);
    // Index 1 shows that the list follows the order of the records in the command.
    EXPECT_EQ(distinct, cards()->getCardByIndex(1));
    for (const FieldCase& f : fields) {
        EXPECT_EQ(f.value, f.read(*distinct)) << "offset " << f.offset;
    }
    // The client's own fields are not in the record.
    EXPECT_EQ(1000, distinct->getCurrentHp());
    EXPECT_FALSE(distinct->getIsGoingSell());

    // The record written back gives the same bytes.
    Cmd::CardData decoded;
    // The reader is given exactly one record's bytes. This round trip adds to the accessor checks
    // above: alone it would also pass if reading and writing agreed on the same wrong offset.
    Zov::RecordReader in(command.data() + distinctAt, Cmd::CardData::kSize);
    ASSERT_TRUE(decoded.read(in));
    Zov::RecordWriter out(Cmd::CardData::kSize);
    decoded.write(out, 0);
    EXPECT_EQ(std::vector<uint8_t>(command.begin() + distinctAt, command.begin() + distinctAt + 230),
              out.data());
}

TEST_F(MonsterCardManagerTest, EmptyListEmptiesTheStoreAndTakesTheCapacity) {
    ASSERT_TRUE(load(cardList(50, {Card{1, 101}, Card{2, 102}})));
    // A count of zero is a valid command, not a failed one. The list replaces the store's content
    // instead of merging into it, so cards 1 and 2 must go even though no record mentions them.
    ASSERT_TRUE(load(cardList(80, {})));
    EXPECT_EQ(0, cards()->getOwnCardNum());
    EXPECT_EQ(nullptr, cards()->getCardById(1));
    EXPECT_EQ(80, cards()->getMaxsize());
}

// A command is checked for its full length before anything is applied. The refused commands carry
// other ids, another capacity and another level than the stored card, so even a partly applied one
// would be caught by the checks after them.
TEST_F(MonsterCardManagerTest, ShortCommandsAreRefusedWholeAndChangeNothing) {
    ASSERT_TRUE(load(cardList(50, {Card{1, 101, 0, 3}})));
    int changes = 0;
    Zov::Connection watch = MonsterCardManager::signals().changed.connect([&] { ++changes; });

    std::vector<uint8_t> three = cardList(99, {Card{4}, Card{5}, Card{6}});
    ASSERT_EQ(705u, three.size());
    // One byte short of 705: the header and the first two records are complete, yet neither of
    // them may be taken over.
    EXPECT_FALSE(cards()->initData(three.data(), 704));
    // The lengths stop below the 15-byte header, where the record count at 13 cannot be read in
    // full; 14 is the longest such length.
    for (size_t length : {size_t(0), size_t(10), size_t(14)}) {
        EXPECT_FALSE(cards()->initData(three.data(), length)) << length;
    }
    // The length would be sufficient here, so it is the null pointer itself that has to be
    // refused.
    EXPECT_FALSE(cards()->initData(nullptr, 705));
    std::vector<uint8_t> one = cardUpdate(Card{1, 101, 0, 9});
    EXPECT_FALSE(cards()->refreshData(one.data(), 239, true));

    EXPECT_EQ(50, cards()->getMaxsize());
    ASSERT_EQ(1, cards()->getOwnCardNum());
    EXPECT_EQ(3u, cards()->getCardById(1)->getLevel());
    EXPECT_EQ(0, changes);

    // A longer command is read to its records.
    three.resize(800, 0xAB);
    EXPECT_TRUE(cards()->initData(three.data(), three.size()));
    EXPECT_EQ(3, cards()->getOwnCardNum());
    // The signal fires once for the whole command, not once per card, and the refused commands
    // before it did not fire it.
    EXPECT_EQ(1, changes);
}

TEST_F(MonsterCardManagerTest, UpdatesAppendNewCardsSilentlyAndToastEachRiseInOrder) {
    ASSERT_TRUE(load(cardList(50, {Card{1}, Card{2}})));
    // Toasts are enabled for this update, but a card that was not in the store has no earlier
    // values to compare with, so its attack of 500 is not announced as a rise.
    Card fresh{9, 101};
    fresh.attack = 500;
    ASSERT_TRUE(update(fresh, true));
    EXPECT_EQ(3, cards()->getOwnCardNum());
    EXPECT_EQ(2, cards()->getIndexByCardId(9));  // appended, nothing reordered
    EXPECT_TRUE(toasts.texts.empty());

    // Gives card 1 known stats to measure the following updates against. The update is sent with
    // toasts switched off, so setting up this baseline announces nothing.
    Card before{1};
    before.hp = 1000, before.attack = 200, before.defend = 100, before.critical = 5, before.dodge = 5;
    before.tough = 5, before.acc = 5;
    ASSERT_TRUE(update(before, false));
    EXPECT_TRUE(toasts.texts.empty());

    // A drop in hit points and attack stays silent, as do the stats that are unchanged.
    Card fallen = before;
    fallen.hp = 900, fallen.attack = 150;
    ASSERT_TRUE(update(fallen, true));
    EXPECT_TRUE(toasts.texts.empty());

    // The rise is measured from the last stored value, 150, and not from the earlier 200: 150 +
    // 120 = 270 must read as +120.
    Card rise = fallen;
    rise.attack = fallen.attack + 120;
    ASSERT_TRUE(update(rise, true));
    EXPECT_EQ(std::vector<std::string>{"攻击+120"}, toasts.texts);
    EXPECT_EQ(std::vector<int>{2}, toasts.types);

    toasts.texts.clear();
    Card all = rise;
    // Every stat rises by a different amount, so each text can be traced to its stat. The expected
    // order puts dodge last, after toughness and accuracy, although dodge comes before both in the
    // record; the last four texts carry a percent sign.
    all.hp += 1, all.attack += 2, all.defend += 3, all.critical += 4, all.tough += 5, all.acc += 6;
    all.dodge += 7;
    ASSERT_TRUE(update(all, true));
    EXPECT_EQ(
        (std::vector<std::string>{"生命+1", "攻击+2", "防御+3", "暴击+4%", "韧性+5%", "命中+6%", "闪避+7%"}),
        toasts.texts);
    // Stored attack after the two rises: 150 + 120 + 2.
    EXPECT_EQ(272u, cards()->getCardById(1)->getAttack());
}

TEST_F(MonsterCardManagerTest, SetMonsterDataCopiesTheLineUpFlagsAndReportsTheCardUpdateDoesNeither) {
    std::vector<uint64_t> reported;
    Zov::Connection watch =
        MonsterCardManager::signals().cardRecordApplied.connect([&](uint64_t id) { reported.push_back(id); });
    // This card is not in the store. Both methods write through the pointer they are given and
    // need no card with that id to be loaded.
    MonsterCard card;
    card.setIsGoingSell(true);
    Cmd::CardData record;
    record.thisid = 42;
    record.level = 8;
    record.inteam[2] = 1;

    cards()->updateMonsterData(&card, record);
    EXPECT_EQ(8u, card.getLevel());
    // The level was copied by the same call, so the flag is left out on purpose: updateMonsterData
    // keeps the line-up flags the card already had.
    EXPECT_EQ(0, card.getInteam()[2]);
    EXPECT_TRUE(reported.empty());

    cards()->setMonsterData(&card, record);
    EXPECT_EQ(1, card.getInteam()[2]);
    // The id reported is the one in the record, and one entry means that just the second of the
    // two calls raised this signal.
    EXPECT_EQ(std::vector<uint64_t>{42}, reported);
    EXPECT_TRUE(card.getIsGoingSell());  // a record never touches the client's marks
}

// updateMonsterData is a write of the store like 2015's: it reports the card;
// setMonsterData (a card of the list, or another player's) does not.
TEST_F(MonsterCardManagerTest, UpdateMonsterDataReportsTheCardSetMonsterDataDoesNot) {
    std::vector<uint64_t> updated;
    Zov::Connection watch =
        MonsterCardManager::signals().cardUpdated.connect([&](uint64_t id) { updated.push_back(id); });
    MonsterCard card;
    Cmd::CardData record;
    record.thisid = 42;
    record.attack = 300;
    cards()->setMonsterData(&card, record);
    EXPECT_TRUE(updated.empty());
    record.attack = 310;
    cards()->updateMonsterData(&card, record);
    EXPECT_EQ(310u, card.getAttack());
    EXPECT_EQ(std::vector<uint64_t>{42}, updated);
    cards()->updateMonsterData(nullptr, record);
    EXPECT_EQ(std::vector<uint64_t>{42}, updated) << "no card, no report";
}

TEST_F(MonsterCardManagerTest, RemovingACardDropsItFromMapAndList) {
    ASSERT_TRUE(load(cardList(50, {Card{1}, Card{2}, Card{3}})));
    cards()->removeCard(2);
    // Removing an id the store does not hold is allowed and changes nothing, which the count of 2
    // below confirms.
    cards()->removeCard(77);
    EXPECT_EQ(2, cards()->getOwnCardNum());
    EXPECT_EQ(nullptr, cards()->getCardById(2));
    // The list closes the gap, so card 3 moves from index 2 to index 1. An index kept across a
    // removal may therefore name another card or, like 2 here, lie past the end, where the lookup
    // returns null as it does for a negative index.
    EXPECT_EQ(1, cards()->getIndexByCardId(3));
    EXPECT_EQ(nullptr, cards()->getCardByIndex(2));
    EXPECT_EQ(nullptr, cards()->getCardByIndex(-1));
}

// Follows a card through the tables: its hero id finds the hero row, and that row leads on to the
// quality factor, the active skill and the upgrade plan. The second card uses hero id 555, which
// has no row, to pin down what the same calls return then.
TEST_F(MonsterCardManagerTest, DerivedValuesReadTheHeroRows) {
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 101 id: 101 quality: 3 initAttack: 100 initDefence: 80 initMaxHp: 1000
                queueCost: 6 levelExpPlan: 7 activeSkill: 900 }
        datas { tbxid: 103 id: 103 quality: 2 })");
    // The key joins the hero's plan and the card's level: 7 * 10000 + 5 = 70005. A card of another
    // level would need its own row to get a price.
    loadTable(tbx::unitupgrade(), "datas { tbxid: 70005 planid: 70005 totalmoney: 5 }");
    loadTable(tbx::skillbody(), "datas { tbxid: 900 id: 900 angerCost: 35 }");
    // Weights for the equipment points, stored as text: 10 for attack, 8 for defence and 1 for hit
    // points. Each is multiplied by the equipment stat over the hero's initial stat and by the
    // quality factor, so attack gives 100 / 100 * 10 * 1.2 = 12.
    loadTable(tbx::battleconfigdata(), R"(
        datas { tbxid: 4 id: 4 value: "10" } datas { tbxid: 5 id: 5 value: "8" }
        datas { tbxid: 6 id: 6 value: "1" })");
    loadTable(tbx::unitquality(), "datas { tbxid: 3 id: 3 factor: 1.2 }");

    // The equipment stats equal the hero's initial stats, which makes each ratio exactly 1. They
    // also equal the card's totals, so the main attack, total minus equipment part, comes to 100 -
    // 100 = 0.
    Card c{1, 101, 0, 5};
    c.attack = 100, c.newAtk = 100, c.defend = 80, c.newDef = 80, c.hp = 1000, c.newHp = 1000;
    c.capacity = 300;
    Card noRow{2, 555};
    noRow.attack = 50, noRow.newAtk = 60, noRow.capacity = 10;
    ASSERT_TRUE(load(cardList(50, {c, noRow})));
    MonsterCard* card = cards()->getCardById(1);
    EXPECT_EQ(2u, card->getPrice());
    EXPECT_EQ(3u, card->getQuality());
    EXPECT_EQ(6u, card->getCommandNum());
    EXPECT_EQ(0u, card->getMainAtk());
    EXPECT_EQ(35u, card->getHeroSkillAnger());
    // 12 + 9.6 + 1.2 in single precision: 22.8, truncated.
    EXPECT_EQ(22u, card->getEquipFighting());
    // The card's own capacity plus the truncated equipment points: 300 + 22.
    EXPECT_EQ(322u, card->getFightingCapacityWithNE());
    EXPECT_EQ(3u, cards()->getCardQulity(1));
    EXPECT_EQ(0u, cards()->getCardQulity(99));

    // No hero row: no initial stat to divide by, so no points.
    const MonsterCard* orphan = cards()->getCardById(2);
    // The result is unsigned, so 50 - 60 has to be held at 0; a plain subtraction would wrap to a
    // huge number.
    EXPECT_EQ(0u, orphan->getMainAtk());  // the part is larger than the total
    EXPECT_EQ(0u, orphan->getEquipFighting());
    EXPECT_STREQ("mix_star3.png", MonsterCardManager::getResByStarNum(3));
    EXPECT_STREQ("mix_star9.png", MonsterCardManager::getResByStarNum(9));
}

TEST_F(MonsterCardManagerTest, HeroIdQueries) {
    Card a{1, 101}, b{2, 102}, c{3, 101};
    // The two cards of hero 101 get different capacities so that the result tells which of them a
    // query picked.
    a.capacity = 10, c.capacity = 30;
    ASSERT_TRUE(load(cardList(50, {a, b, c})));
    EXPECT_EQ(cards()->getCardById(3), cards()->getCardByBaseId(101));  // the last one
    EXPECT_EQ(10u, cards()->getCardFightByBaseId(101));                 // the first one
    EXPECT_TRUE(cards()->isOwnCardByBaseId(102));
    EXPECT_FALSE(cards()->isOwnCardByBaseId(103));
    EXPECT_EQ(2, cards()->getCardNumByBaseId(101));
    // The card marked as evolving is left out of the list of cards for its hero, so of cards 1 and
    // 3 just card 3 remains.
    cards()->setEvolvingId(1);
    EXPECT_EQ(std::vector<MonsterCard*>{cards()->getCardById(3)}, cards()->getCardsByBaseId(101));
}

TEST_F(MonsterCardManagerTest, TheStoreOwnsTheMercenaryCard) {
    auto first = std::make_unique<MonsterCard>();
    // The address is noted before the move, because the unique_ptr is empty afterwards. It serves
    // for comparison and must not be dereferenced once the store has replaced the card.
    const MonsterCard* firstCard = first.get();
    cards()->updataZhuzhenCard(std::move(first));
    EXPECT_EQ(firstCard, cards()->getZhuzhenCard());
    auto second = std::make_unique<MonsterCard>();
    const MonsterCard* secondCard = second.get();
    cards()->updataZhuzhenCard(std::move(second));  // the first one is deleted (ASan shows a leak otherwise)
    EXPECT_EQ(secondCard, cards()->getZhuzhenCard());
    cards()->updataZhuzhenCard(nullptr);  // deleted too, and none is left
    EXPECT_EQ(nullptr, cards()->getZhuzhenCard());
    cards()->updataZhuzhenCard(std::make_unique<MonsterCard>());  // released with the store at teardown
}

// The keys in falling weight: level high enough, alive, not yet placed, then higher capacity.
// Capacities run against the first three, so sorting by capacity alone would give 1, 2, 3, 5, 4.
// Level counts as a threshold and not as an order: card 5 at level 10 precedes card 4 at level 30
// because 500 beats 100.
TEST_F(MonsterCardManagerTest, DavOzediOrderByItsFourKeys) {
    // Sets the minimum level to 10. The limit is inclusive: the card at level 10 may take part,
    // the one at level 9 may not.
    loadTable(tbx::red_cliff_settings(), "datas { tbxid: 4 id: 4 settings_value: 10 }");
    Card low{1, 0, 0, 9}, dead{2, 0, 0, 20}, placed{3, 0, 0, 20}, weak{4, 0, 0, 30}, strong{5, 0, 0, 10};
    low.capacity = 9999, dead.capacity = 9000, placed.capacity = 8000, weak.capacity = 100;
    strong.capacity = 500;
    ASSERT_TRUE(load(cardList(50, {low, dead, placed, weak, strong})));
    // Current hit points and the placed mark are not in the record, so they can be set only once
    // the list has been loaded.
    cards()->getCardById(2)->setCurrentHp(0);
    cards()->getCardById(3)->setOnChiBi(true);

    std::vector<uint64_t> order;
    for (const MonsterCard* card : cards()->getCardsForChibi()) {
        order.push_back(card->getThisId());
    }
    EXPECT_EQ((std::vector<uint64_t>{5, 4, 3, 2, 1}), order);
    EXPECT_FALSE(cards()->getCardById(1)->getCanChiBi());
    EXPECT_TRUE(cards()->getCardById(5)->getCanChiBi());
    EXPECT_EQ(1, cards()->getIndexByCardId(2));  // the store's list keeps its order
}

}  // namespace

namespace {

// Seven cards chosen so that sort keys collide: 12 and 13 share time and level but differ in
// quality, while 14 and 16 differ in nothing but their id and whether they are deployed. Changing
// a row means working out the expected orders of the tests again.
class CardSortTest : public CardStoreFixture {
  protected:
    void SetUp() override {
        // The base class has to run first, since the lines below load tables and cards into what
        // it prepares.
        CardStoreFixture::SetUp();
        // Quality equals the hero id here, so the hero column in the rows below can be read as the
        // quality.
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 1 id: 1 quality: 1 } datas { tbxid: 2 id: 2 quality: 2 }
            datas { tbxid: 3 id: 3 quality: 3 })");
        // id, hero, time, level, deployed
        const struct {
            uint64_t id;
            uint32_t hero;
            uint64_t time;
            uint32_t level;
            uint32_t state;
        } rows[] = {{10, 3, 100, 5, 1}, {11, 1, 200, 5, 1}, {12, 1, 300, 7, 0}, {13, 2, 300, 7, 0},
                    {14, 2, 301, 7, 0}, {15, 3, 50, 2, 0},  {16, 2, 301, 7, 1}};
        std::vector<Card> list;
        for (const auto& r : rows) {
            Card c{r.id, r.hero, r.time, r.level};
            c.state = r.state;
            list.push_back(c);
        }
        ASSERT_TRUE(load(cardList(50, list)));
    }
    // Reads the order from the store's own list, which the sort methods rearrange in place.
    static std::vector<uint64_t> ids() {
        std::vector<uint64_t> out;
        for (const MonsterCard* card : cards()->getCardsVector()) {
            out.push_back(card->getThisId());
        }
        return out;
    }
};

TEST_F(CardSortTest, FiveTypesWithEitherFlag) {
    // Cards that are not deployed come first, by rising quality 1, 2, 2, 3, followed by the
    // deployed 11, 16, 10 with 1, 2, 3. The descending list is the exact reverse, so it starts
    // with the deployed cards.
    const std::vector<uint64_t> quality = {12, 13, 14, 15, 11, 16, 10};
    const std::vector<uint64_t> qualityDown = {10, 16, 11, 15, 14, 13, 12};
    // Level decides before deployment here: 15 has level 2, then 11 and 10 have level 5, and the
    // rest level 7. Equal levels go by rising quality, which puts 11 before 10 and 12 before the
    // three cards of quality 2.
    const std::vector<uint64_t> level = {15, 11, 10, 12, 16, 14, 13};
    const std::vector<uint64_t> levelDown = {13, 14, 16, 12, 10, 11, 15};
    // Types 0 and 1 are opposite directions of the quality order, 2 and 3 of the level order, and
    // a false flag reverses either. Type 1 with false therefore equals type 0 with true.
    const struct {
        int type;
        bool flag;
        const std::vector<uint64_t>& expected;
    } cases[] = {{0, true, quality}, {1, true, qualityDown}, {0, false, qualityDown}, {1, false, quality},
                 {2, true, level},   {3, true, levelDown},   {2, false, levelDown},   {3, false, level}};
    for (const auto& c : cases) {
        // Without this step a sort that did nothing could pass on the order left by the case
        // before it. Function 7 has no slot, so no remembered type is changed.
        cards()->sortVector(4, true, 7);  // start each from another order
        cards()->sortVector(c.type, c.flag, 7);
        EXPECT_EQ(c.expected, ids()) << "type " << c.type << " flag " << c.flag;
    }
    // The time order ignores the flag: both values must give the same result.
    for (bool flag : {true, false}) {
        cards()->sortVector(0, true, 7);
        cards()->sortVector(4, flag, 7);
        const std::vector<uint64_t> order = ids();
        // Earliest first; at time 300 the higher quality first; 14 and 16 tie.
        EXPECT_EQ((std::vector<uint64_t>{15, 10, 11, 13, 12}),
                  std::vector<uint64_t>(order.begin(), order.begin() + 5));
        // Cards 14 and 16 are equal under this order and may come out either way round, so they
        // are compared as a set.
        EXPECT_EQ((std::set<uint64_t>{14, 16}), std::set<uint64_t>(order.begin() + 5, order.end()));
    }
}

TEST_F(CardSortTest, EachGridRemembersItsType) {
    // Function numbers listed by the slot they map to: 12 is slot 0, 10 is slot 1, and so on.
    // getSortTypeByCase takes the function number and getSortTypeByScene the slot, and both must
    // reach the same stored type. Slot 1 starts with type 0, the others with 1.
    const int functions[] = {12, 10, 9, 13, 6};
    const int initial[] = {1, 0, 1, 1, 1};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(slot, MonsterCardManager::getIndexByCase(functions[slot]));
        EXPECT_EQ(initial[slot], cards()->getSortTypeByCase(functions[slot]));
        EXPECT_EQ(initial[slot], cards()->getSortTypeByScene(slot));
    }
    // Stores the type for function 9 alone; function 12 still has its initial 1.
    cards()->sortVector(3, true, 9);
    EXPECT_EQ(3, cards()->getSortTypeByCase(9));
    EXPECT_EQ(1, cards()->getSortTypeByCase(12));

    cards()->sortVector(2, true, 9);
    cards()->sortVector(0, true, 7);  // sorts, stores nothing
    EXPECT_EQ((std::vector<uint64_t>{12, 13, 14, 15, 11, 16, 10}), ids());
    // Function 7 has no slot, so asking for its type or its index gives -1 although the sort
    // itself was carried out.
    EXPECT_EQ(-1, cards()->getSortTypeByCase(7));
    EXPECT_EQ(-1, MonsterCardManager::getIndexByCase(7));
    EXPECT_EQ(2, cards()->getSortTypeByCase(9));

    cards()->sortVector(7, true, 10);  // no such order: the list stays, the type is kept
    EXPECT_EQ((std::vector<uint64_t>{12, 13, 14, 15, 11, 16, 10}), ids());
    EXPECT_EQ(7, cards()->getSortTypeByCase(10));
}

TEST_F(CardSortTest, RebirthAndEvolutionOrders) {
    cards()->sortForReborn();
    // Levels are compared instead of ids, so the order among cards of equal level is left open.
    std::vector<uint32_t> levels;
    for (const MonsterCard* card : cards()->getCardsVector()) {
        levels.push_back(card->getLevel());
    }
    EXPECT_EQ((std::vector<uint32_t>{7, 7, 7, 7, 5, 5, 2}), levels);

    // No card is ready without its materials in the bag: higher quality first.
    cards()->sortCardsByEvo();
    std::vector<uint32_t> qualities;
    for (const MonsterCard* card : cards()->getCardsVector()) {
        qualities.push_back(card->getQuality());
    }
    EXPECT_EQ((std::vector<uint32_t>{3, 3, 2, 2, 2, 1, 1}), qualities);
}

}  // namespace
