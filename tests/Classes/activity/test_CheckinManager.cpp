// The sign-in store: merging the month's records, the summary and each
// day's state, the red point, and the gift box purchase that needs a VIP level.
#include "ActivityTestSupport.h"
#include "checkin_box.pb.h"

namespace {

using namespace ActivityTest;

// The tests feed text-format replies and summaries straight into the store's init methods and read
// the outcome from the one shared instance, so no gateway is involved. The first test needs that
// instance to start empty.
class Checkin : public ActivityFixture {
  protected:
    static CheckinManager* store() { return CheckinManager::instance(); }
    static massive::ResponseSignInDataCmd data(const std::string& text) {
        return parse<massive::ResponseSignInDataCmd>(text);
    }
    // days is how many days are already signed and amount how many can be signed so far. With days
    // 1 and amount 3, day 1 is signed and day 2 is next.
    static massive::RefreshSignInCmd summary(uint32_t days, uint32_t amount, bool signedToday) {
        massive::RefreshSignInCmd message;
        message.set_days(days);
        message.set_amount(amount);
        message.set_is_sign_in(signedToday);
        return message;
    }
};

// Lookups go by id, starting at 1, and give null when there is no record, so callers have to check
// before reading a field.
TEST_F(Checkin, EmptyBeforeTheFirstReply) {
    EXPECT_EQ(0, store()->getSignInBoxSize());
    EXPECT_EQ(nullptr, store()->getSignInDataByIndex(1));
    EXPECT_EQ(nullptr, store()->getSignInBoxByIndex(1));
    EXPECT_FALSE(store()->checkRedPointShow());
    EXPECT_EQ(0, store()->getBuQianNum());
}

TEST_F(Checkin, DaysAndBoxesAreMergedInPlace) {
    int told = 0;
    Zov::Connection watch = CheckinManager::signals().signInDataChanged.connect([&told] { ++told; });
    store()->initSignInDatas(data(R"(
        sign_in_data { id: 1 item_id: 100 number: 1 }
        sign_in_data { id: 2 item_id: 200 number: 2 }
        sign_in_data { id: 3 item_id: 300 number: 3 }
        times: 4
        box_times { id: 1 times: 0 } box_times { id: 2 times: 1 })"));
    // The size counts day cells: three days and two box records give 3. The 4 on the next line is
    // the reply's times field.
    EXPECT_EQ(3, store()->getSignInBoxSize());
    EXPECT_EQ(4, store()->getBuQianNum());
    // A known day again: item and count change, no cell is added; a reply
    // with fewer days keeps the others.
    store()->initSignInDatas(data(R"(
        sign_in_data { id: 2 item_id: 222 }
        times: 1
        box_times { id: 2 times: 2 })"));
    EXPECT_EQ(3, store()->getSignInBoxSize());
    ASSERT_NE(nullptr, store()->getSignInDataByIndex(2));
    EXPECT_EQ(222u, store()->getSignInDataByIndex(2)->item_id());
    EXPECT_EQ(0u, store()->getSignInDataByIndex(2)->number()) << "absent reads as 0";
    EXPECT_EQ(300u, store()->getSignInDataByIndex(3)->item_id());
    // Boxes merge by id as days do: box 2 takes the new count, and box 1, left out of the second
    // reply, still has its record.
    EXPECT_EQ(2u, store()->getSignInBoxByIndex(2)->times());
    EXPECT_EQ(0u, store()->getSignInBoxByIndex(1)->times());
    // The make-up count is replaced by the reply's value, not added to: 4 then 1 reads 1, not 5.
    EXPECT_EQ(1, store()->getBuQianNum());
    // One signal per reply, however many records it carries.
    EXPECT_EQ(2, told);
}

// Box ids 1 to 4 repeat day ids, so the two lists must stay apart: a store that mixed them in
// could show 34 cells.
TEST_F(Checkin, ThirtyDaysAndFourBoxesGiveThirtyCells) {
    std::string text;
    for (int day = 1; day <= 30; ++day) {
        text += "sign_in_data { id: " + std::to_string(day) + " item_id: 7 number: 1 } ";
    }
    for (int box = 1; box <= 4; ++box) {
        text += "box_times { id: " + std::to_string(box) + " } ";
    }
    store()->initSignInDatas(data(text));
    EXPECT_EQ(30, store()->getSignInBoxSize());
}

TEST_F(Checkin, RedPointAndDayStates) {
    struct Case {
        uint32_t days, amount;
        bool signedToday;
        bool redPoint;
        CheckinManager::DayState day1, day2, day3;
    };
    using S = CheckinManager;
    // The red point needs an unsigned today and days below amount. Days up to the signed count are
    // signed; the one after it, if within amount, is today's when unsigned and a make-up when
    // signed; later ones are plain. For 1/3 signed, day 2 is a make-up and day 3 stays plain,
    // although it is within amount.
    const Case cases[] = {
        {0, 1, false, true, S::kSignToday, S::kPlain, S::kPlain},
        {0, 1, true, false, S::kMakeUp, S::kPlain, S::kPlain},
        {1, 3, false, true, S::kSigned, S::kSignToday, S::kPlain},
        {1, 3, true, false, S::kSigned, S::kMakeUp, S::kPlain},
        {2, 2, false, false, S::kSigned, S::kSigned, S::kPlain},
        {0, 0, false, false, S::kPlain, S::kPlain, S::kPlain},
    };
    int told = 0;
    Zov::Connection watch = CheckinManager::signals().summaryChanged.connect([&told] { ++told; });
    for (const Case& c : cases) {
        store()->initRefreshSignInCmd(summary(c.days, c.amount, c.signedToday));
        const std::string name = std::to_string(c.days) + "/" + std::to_string(c.amount) +
                                 (c.signedToday ? " signed" : " unsigned");
        EXPECT_EQ(c.redPoint, store()->checkRedPointShow()) << name;
        EXPECT_EQ(c.day1, store()->dayState(1)) << name;
        EXPECT_EQ(c.day2, store()->dayState(2)) << name;
        EXPECT_EQ(c.day3, store()->dayState(3)) << name;
    }
    // One signal per summary; neighbouring rows differ, so a repeated identical summary is not
    // covered here.
    EXPECT_EQ(static_cast<int>(std::size(cases)), told);
}

// buyBox returns 0 when the request goes out and the required VIP level when it is held back. The
// level is checked here just for a box whose record shows an earlier purchase.
TEST_F(Checkin, ASecondBoxPurchaseBelowItsVipLevelIsNotSent) {
    loadTable(tbx::checkin_box(), R"(
        datas { tbxid: 1 id: 1 day: 3 vip: 4 }
        datas { tbxid: 2 id: 2 day: 7 vip: 4 })");
    store()->initSignInDatas(data("box_times { id: 1 times: 1 } box_times { id: 2 times: 0 }"));
    const std::string box = massive::RequestGetBoxCmd().GetTypeName();
    EXPECT_EQ(4u, store()->buyBox(1, 3)) << "bought once, VIP 3 < 4";
    EXPECT_EQ(0u, sentCount(box));
    EXPECT_EQ(0u, store()->buyBox(1, 4)) << "at the level";
    EXPECT_EQ(0u, store()->buyBox(2, 0)) << "a first purchase is the server's to judge";
    EXPECT_EQ(0u, store()->buyBox(3, 0)) << "no record";
    // The three calls that returned 0 each sent a request, while the refused one left none. The
    // first entry is therefore box 1 at VIP 4.
    ASSERT_EQ(3u, sentCount(box));
    massive::RequestGetBoxCmd sent;
    ASSERT_TRUE(sent.ParseFromString(m_sent[0].bytes));
    EXPECT_EQ(1, sent.id());
}

TEST_F(Checkin, TheCalendarAsksForTheMonth) {
    store()->sendRequestInfo();
    EXPECT_EQ(1u, sentCount(massive::RequestSignInInfoCmd().GetTypeName()));
}

}  // namespace
