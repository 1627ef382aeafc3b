// The hero handbook over real tables: who is in it, its order, the states of
// command 2023 (whole, short and empty), and the shard exchanges with the bag
// and the card store as they are.
#include <string>
#include <vector>

#include "CardTestSupport.h"
#include "HandBookData.h"
#include "Package.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "unithandbook.pb.h"

using namespace CardTest;

namespace {

// 2023 with these (hero id, state) records; `cut` bytes taken off the end.
std::vector<uint8_t> bookInfo(const std::vector<std::pair<uint32_t, uint8_t>>& states, size_t cut = 0) {
    // The header takes 12 bytes and each record 5 (a u32 id and a u8 state), so two records make
    // 22 bytes.
    Zov::RecordWriter out(12 + 5 * states.size());
    out.u16(0, HandBookData::kBookInfoRes).u16(10, static_cast<uint16_t>(states.size()));
    for (size_t i = 0; i < states.size(); ++i) {
        // Record i starts at 12 + 5i and its state follows the four id bytes: the second record
        // has its id at 17 and its state at 21.
        out.u32(12 + 5 * i, states[i].first).u8(16 + 5 * i, states[i].second);
    }
    std::vector<uint8_t> bytes = out.take();
    // The count in the header stays as written, so a cut command names more records than it
    // carries. `cut` must not exceed the size, because the unsigned subtraction would wrap to a
    // huge resize.
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// Handbook, bag and card store are shared singletons, so the fixture drops what one test put in
// them before the next one runs. The handbook is first asked for in the test bodies, after all
// three tables are in place.
class HandBook : public CardStoreFixture {
  protected:
    void SetUp() override {
        CardStoreFixture::SetUp();
        // Without this, states set by an earlier test could still be in the book when this one
        // expects the starting state 1.
        HandBookData::destroy();
        // 101..105 famous generals (105 twice: the first row counts), 106 not one.
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 quality: 3 starLevel: 2 regardAsMingJiang: 1 nationality: 1 }
            datas { tbxid: 102 id: 102 quality: 3 starLevel: 2 regardAsMingJiang: 1 nationality: 3 }
            datas { tbxid: 103 id: 103 quality: 4 starLevel: 1 regardAsMingJiang: 1 nationality: 2 }
            datas { tbxid: 104 id: 104 quality: 3 starLevel: 3 regardAsMingJiang: 1 }
            datas { tbxid: 105 id: 105 quality: 1 starLevel: 1 regardAsMingJiang: 1 }
            datas { tbxid: 106 id: 106 quality: 5 starLevel: 5 regardAsMingJiang: 2 }
            datas { tbxid: 201 id: 201 quality: 2 starLevel: 1 }
            datas { tbxid: 202 id: 202 quality: 3 starLevel: 1 }
            datas { tbxid: 203 id: 203 quality: 3 starLevel: 1 }
            datas { tbxid: 204 id: 204 quality: 2 starLevel: 2 })");
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 901 type: 12 addMax: 999 } datas { tbxid: 902 type: 12 addMax: 999 }
            datas { tbxid: 903 type: 12 addMax: 999 } datas { tbxid: 904 type: 12 addMax: 999 }
            datas { tbxid: 905 type: 12 addMax: 999 })");
        // Six exchanges, one of them at a zero price and two for hero 201.
        loadTable(tbx::unithandbook(), R"(
            datas { tbxid: 1 id: 1 baseid: 201 itemid: 901 exchange: 10 }
            datas { tbxid: 2 id: 2 baseid: 202 itemid: 902 exchange: 60 }
            datas { tbxid: 3 id: 3 baseid: 203 itemid: 903 exchange: 60 }
            datas { tbxid: 4 id: 4 baseid: 204 itemid: 904 exchange: 10 }
            datas { tbxid: 5 id: 5 baseid: 999 itemid: 905 exchange: 0 }
            datas { tbxid: 6 id: 6 baseid: 201 itemid: 905 exchange: 1 })");
    }
    // Goes in the reverse order of the setup: the handbook first, then the bag that put() fills,
    // and the base fixture last.
    void TearDown() override {
        HandBookData::destroy();
        Package::destroy();
        CardStoreFixture::TearDown();
    }
    static HandBookData* book() { return getHandBookData(); }
    // `id` names the bag object and `item` its table row. Separate stacks need separate ids; a
    // test that changes the number of one stack passes the same id again.
    static void put(uint64_t id, uint32_t item, uint32_t num) {
        msg::t_Object record;
        record.set_thisid(id);
        record.set_baseid(item);
        record.set_num(num);
        Package::instance()->updateObject(record);
    }
    // Reads the list through the index getter, as a page would. Each index below the size must
    // give an entry, since the pointer is used without a null check.
    static std::vector<uint32_t> order() {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < book()->getCardInfoSize(); ++i) {
            ids.push_back(book()->getCardInfoByIndex(static_cast<int>(i))->id);
        }
        return ids;
    }
    // Shows the exchange list as the last reloadExchangeCard() left it, so a test reloads after
    // changing the bag or the cards and before calling this.
    static std::vector<uint32_t> exchangeOrder() {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < book()->getExchangeCardSize(); ++i) {
            ids.push_back(book()->getExchangeCardByIndex(static_cast<int>(i))->id);
        }
        return ids;
    }
    static bool apply(const std::vector<uint8_t>& cmd) {
        return book()->reloadHandBookData(cmd.data(), cmd.size());
    }
};

// The expected order exercises each sort key: 103 leads on quality 4 despite one star, 104 beats
// the other quality 3 heroes with three stars, 102 and 101 tie on both and the higher id wins, and
// 105 is last with quality 1.
TEST_F(HandBook, FamousGeneralsOnlyInHandbookOrder) {
    EXPECT_EQ(nullptr, book()->getCardInfoByID(106)) << "regardAsMingJiang 2 is not in the handbook";
    EXPECT_EQ(nullptr, book()->getCardInfoByID(201));
    const HandBookCard* one = book()->getCardInfoByID(101);
    // An ASSERT, because the lines below read through the pointer.
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(1, one->state);
    EXPECT_EQ(1u, one->nationality);
    // quality, then star level, then the higher id
    EXPECT_EQ(order(), (std::vector<uint32_t>{103, 104, 102, 101, 105}));
    // Five heroes fill indexes 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(nullptr, book()->getCardInfoByIndex(5));
    EXPECT_EQ(nullptr, book()->getCardInfoByIndex(-1));
}

TEST_F(HandBook, StatesApplyAndEachCommandResortsAndSignals) {
    int applied = 0;
    Zov::Connection watch = HandBookData::signals().statesApplied.connect([&applied] { ++applied; });
    // Hero 4242 has no row. Its record is passed over without failing the command, and the signal
    // comes once per command, not once per record.
    ASSERT_TRUE(apply(bookInfo({{101, 2}, {4242, 3}})));
    EXPECT_EQ(2, book()->getCardInfoByID(101)->state);
    EXPECT_EQ(1, book()->getCardInfoByID(102)->state) << "not named: unchanged";
    EXPECT_EQ(1, applied);

    // With n = 0 the command is just the 12 header bytes, which is a whole command and is
    // accepted.
    ASSERT_TRUE(apply(bookInfo({})));
    EXPECT_EQ(2, book()->getCardInfoByID(101)->state) << "n = 0 resets nothing";
    EXPECT_EQ(2, applied) << "and still tells the handbook page";
    EXPECT_EQ(order(), (std::vector<uint32_t>{103, 104, 102, 101, 105}));
}

TEST_F(HandBook, AShortCommandChangesNothing) {
    int applied = 0;
    Zov::Connection watch = HandBookData::signals().statesApplied.connect([&applied] { ++applied; });
    // The full command is 22 bytes. Taking 1 off loses only the last state byte; taking 5 off
    // leaves 17, exactly one whole record where the header says two.
    for (size_t cut : {size_t(1), size_t(5)}) {
        EXPECT_FALSE(apply(bookInfo({{101, 2}, {102, 2}}, cut))) << cut;
    }
    // One byte less than the header, so not even the count can be read whole.
    const std::vector<uint8_t> headerOnly(11, 0);
    EXPECT_FALSE(apply(headerOnly));
    EXPECT_FALSE(book()->reloadHandBookData(nullptr, 0));
    // The record for 101 was complete in both cut commands, yet its state is still 1: the length
    // has to be checked against the count before the first record is applied.
    EXPECT_EQ(1, book()->getCardInfoByID(101)->state);
    EXPECT_EQ(1, book()->getCardInfoByID(102)->state);
    EXPECT_EQ(0, applied);
}

TEST_F(HandBook, ExchangeOrderByShareThenQualityStarAndId) {
    put(1, 901, 10);  // 100 %
    put(2, 902, 30);  // 50 %
    // 70 of 60 would be about 117 %. The cap makes it tie with the exact 100 % entries, so quality
    // decides between them.
    put(3, 903, 70);  // above 100 %: 100 %
    put(4, 904, 10);  // 100 %
    // The shares and the list order are worked out here from the bag, so the reload has to follow
    // the puts.
    book()->reloadExchangeCard();
    const ExchangeCard* over = book()->getExchangeCardById(3);
    ASSERT_NE(nullptr, over);
    EXPECT_FLOAT_EQ(100.0f, over->getPercentage());
    EXPECT_FLOAT_EQ(50.0f, book()->getExchangeCardById(2)->getPercentage());
    EXPECT_FLOAT_EQ(100.0f, book()->getExchangeCardById(5)->getPercentage()) << "a zero price is met";
    // At 100 %: 3 (quality 3) before 4 (quality 2, star 2) before 1 (quality 2, star 1) before
    // 5 (no hero row: 0); then 2 at 50 % and 6 with no shards at all.
    EXPECT_EQ(exchangeOrder(), (std::vector<uint32_t>{3, 4, 1, 5, 2, 6}));
    EXPECT_EQ(30u, book()->getExchangeCardById(2)->count);
}

TEST_F(HandBook, AnOwnedHeroLeavesTheExchangeList) {
    put(1, 901, 10);
    book()->reloadExchangeCard();
    // Hero 201 has exchanges 1 and 6, and the lower one is returned. With `true` an owned hero's
    // exchanges are passed over, which the same call shows below by returning 0.
    EXPECT_EQ(1u, book()->getExchangeCardIDbyBaseID(201, true)) << "the first exchange of the hero";
    ASSERT_TRUE(load(cardList(50, {Card{77, 201}})));
    int changed = 0;
    // Connected after the card is loaded, so the count covers the reload alone.
    Zov::Connection watch = HandBookData::signals().exchangeChanged.connect([&changed] { ++changed; });
    book()->reloadExchangeCard();
    EXPECT_EQ(1, changed);
    // An owned entry leaves the ordered list but can still be found by its id.
    EXPECT_TRUE(book()->getExchangeCardById(1)->owned);
    EXPECT_EQ(0u, book()->getExchangeCardIDbyBaseID(201, true));
    EXPECT_EQ(1u, book()->getExchangeCardIDbyBaseID(201, false));
    EXPECT_EQ(0u, book()->getExchangeCardIDbyBaseID(4242, false));
    // Both exchanges of the hero must be gone, 6 as well as 1.
    for (uint32_t id : exchangeOrder()) {
        EXPECT_NE(201u, book()->getExchangeCardById(static_cast<int>(id))->baseid);
    }
    // The bag holds 10 of item 901 at a price of 10, so the shards would do; ownership alone
    // refuses the exchange.
    EXPECT_FALSE(book()->getExchangeCardById(1)->canChange()) << "owned";
    EXPECT_FALSE(book()->exchangeCard(1));
}

TEST_F(HandBook, CanChangeCountsTheBagNow) {
    book()->reloadExchangeCard();
    // The same entry is kept through both puts with no reload between them, so a changed answer
    // can only come from the bag.
    const ExchangeCard* two = book()->getExchangeCardById(2);
    EXPECT_FALSE(two->canChange());
    // One shard short of the price of 60.
    put(9, 902, 59);
    EXPECT_FALSE(two->canChange());
    put(9, 902, 60);
    EXPECT_TRUE(two->canChange()) << "before the next reload";
    EXPECT_EQ(0u, two->count) << "count is the last reload's";
    EXPECT_FALSE(book()->exchangeCard(4242));
}

}  // namespace
