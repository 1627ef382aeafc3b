// The mail handler and store over loopback TCP.
#include <cstring>
#include <memory>

#include "MailManager.h"
#include "Mail_cmdhandler.h"
#include "SocialLoopbackFixture.h"
#include "support/PanelRecorders.h"
#include "support/StrictOrder.h"

namespace {

using loopservers::MailFields;

// `itemgot` and the slots keep their defaults here; tests about attachments set them on the
// returned record.
MailFields mail(uint32_t id, uint16_t state, uint32_t createtime, const std::string& title = "t") {
    MailFields m;
    m.id = id;
    m.state = state;
    m.createtime = createtime;
    m.title = title;
    m.text = "body of " + std::to_string(id);
    m.fname = "sender";
    return m;
}

class MailCmdHandlerTest : public SocialLoopbackTest {
  protected:
    void SetUp() override {
        // Each test starts from an empty store, which the exact counts and the "new mail" sound
        // checks rely on.
        MailManager::destroy();
        SocialLoopbackTest::SetUp();
        _changed = MailManager::signals().mailChanged.connect([this](uint32_t) { ++_changes; });
    }
    void TearDown() override {
        SocialLoopbackTest::TearDown();
        MailManager::destroy();
    }
    MailManager& mails() { return *MailManager::instance(); }
    // Sends the commands and waits until the store has taken `changes` more mails.
    bool deliverMails(const std::vector<loopservers::Bytes>& commands, int changes) {
        // `changes` counts mailChanged signals, not commands, and a refused command adds none.
        // Tests of refusals therefore put a good command last: its signal ends the wait, and by
        // then the refused ones before it have been handled.
        const int want = _changes + changes;
        return deliver(commands, [&] { return _changes >= want; });
    }
    // Goes through all the game commands the gateway has received and keeps the ids of those that
    // parse as a read notice, in order of arrival and with repeats.
    std::vector<uint32_t> readMailIds() const {
        std::vector<uint32_t> ids;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            uint32_t id = 0;
            if (loopservers::readMailId(r.body, id)) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    int _changes = 0;
    Zov::Connection _changed;
};

TEST_F(MailCmdHandlerTest, ListsMergeAndARepeatedMailChangesOnlyItsAttachmentState) {
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({mail(1, 1, 100), mail(2, 0, 200)}, 2)}, 2));
    // The repeat differs from the stored mail in state, time and title as well as in `itemgot`.
    // Only `itemgot` may get through: the title stays "t", the time 200, and the mail stays read
    // although the repeat says unread.
    MailFields again = mail(2, 1, 999, "other title");
    again.itemgot = 2;
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({again}, 1)}, 1));
    EXPECT_EQ(mails().getMailNum(), 2) << "the mail the second list lacks stays";
    const MailData* two = mails().getMailById(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getItemgot(), 2u);
    EXPECT_STREQ(two->getTitle(), "t");
    EXPECT_FALSE(two->getIsNewMail());
    EXPECT_EQ(two->getCreatetime(), 200u);
}

TEST_F(MailCmdHandlerTest, AListShorterThanItsCountIsRefusedWhole) {
    loopservers::Bytes list = loopservers::refreshMailList({mail(1, 1, 100), mail(2, 1, 100)}, 2);
    // One byte short of what a count of 2 needs. Mail 1 is complete in the bytes that remain, yet
    // it must not be stored either, because the list is taken whole or not at all. Mail 3 comes in
    // a list of its own and gives the one signal awaited.
    list.resize(list.size() - 1);
    ASSERT_TRUE(deliverMails({list, loopservers::refreshMailList({mail(3, 1, 100)}, 1)}, 1));
    EXPECT_EQ(mails().getMailNum(), 1);
    EXPECT_EQ(mails().getMailById(1), nullptr);
}

TEST_F(MailCmdHandlerTest, ShortDetailsAndDeletionsAreRefused) {
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({mail(1, 1, 100)}, 1)}, 1));
    loopservers::Bytes detail = loopservers::showMailDetail(mail(9, 1, 10));
    detail.resize(414);
    loopservers::Bytes removal = loopservers::delMail(1);
    removal.resize(13);
    // The cut records go first and the whole detail last, so its signal marks the point where all
    // three have been dealt with. Mail 9 must then be absent, mail 1 still present, and the sound
    // played once.
    ASSERT_TRUE(deliverMails({detail, removal, loopservers::showMailDetail(mail(2, 1, 10))}, 1));
    EXPECT_EQ(mails().getMailById(9), nullptr);
    EXPECT_NE(mails().getMailById(1), nullptr);
    EXPECT_EQ(_sounds.played, (std::vector<int>{1013})) << "only the whole detail";
}

TEST_F(MailCmdHandlerTest, TheHandlerItselfReadsOnlyWithinTheLengthItIsGiven) {
    // Handed short records directly, past the dispatcher's least lengths.
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({mail(1, 1, 100)}, 1)}, 1));
    // Calls recorded while the list was delivered are forgotten, so the check on
    // removeLoadingPanel further down speaks only for the handler calls made here.
    RecordingGuiManager::current()->clearCalls();
    Mail_cmdhandler handler;
    // The first `size` bytes in a buffer of exactly that size.
    auto cut = [](const loopservers::Bytes& bytes, size_t size) {
        // A buffer of the exact size puts any read beyond `size` outside the allocation, where a
        // memory checker can report it. For size 0 one byte is allocated and nothing is copied
        // into it.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
        std::memcpy(copy.get(), bytes.data(), size);
        return copy;
    };
    const loopservers::Bytes detail = loopservers::showMailDetail(mail(9, 1, 10));
    const loopservers::Bytes removal = loopservers::delMail(1);
    // From no bytes at all up to one byte short of the whole record. The handler returns true for
    // a refused record as well, so the return value does not show the refusal; the store, the
    // sounds and the recorded panel calls checked after the loops do.
    for (size_t size : {size_t{0}, size_t{13}, size_t{14}, detail.size() - 1}) {
        const std::unique_ptr<uint8_t[]> bytes = cut(detail, size);
        EXPECT_TRUE(handler.on_stShowMailDetail(reinterpret_cast<const Cmd::stShowMailDetail*>(bytes.get()),
                                                static_cast<uint32_t>(size)))
            << size;
    }
    for (size_t size : {size_t{0}, size_t{10}, removal.size() - 1}) {
        const std::unique_ptr<uint8_t[]> bytes = cut(removal, size);
        EXPECT_TRUE(handler.on_stDelMail(reinterpret_cast<const Cmd::stDelMail*>(bytes.get()),
                                         static_cast<uint32_t>(size)))
            << size;
    }
    EXPECT_EQ(mails().getMailNum(), 1);
    EXPECT_EQ(mails().getMailById(9), nullptr);
    EXPECT_NE(mails().getMailById(1), nullptr);
    EXPECT_TRUE(_sounds.played.empty());
    EXPECT_FALSE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    // Whole, the same bytes are taken.
    EXPECT_TRUE(handler.on_stDelMail(reinterpret_cast<const Cmd::stDelMail*>(removal.data()),
                                     static_cast<uint32_t>(removal.size())));
    // The same record at its full length does remove mail 1, so the refusals above came from the
    // length and not from the content.
    EXPECT_EQ(mails().getMailById(1), nullptr);
}

TEST_F(MailCmdHandlerTest, ADetailOfANewMailPlaysTheSoundOnce) {
    ASSERT_TRUE(deliverMails({loopservers::showMailDetail(mail(5, 1, 10))}, 1));
    // Mail 5 is already stored by now. The second detail still raises mailChanged, or this wait
    // would fail, but it adds no mail and plays no sound.
    ASSERT_TRUE(deliverMails({loopservers::showMailDetail(mail(5, 1, 10))}, 1));
    EXPECT_EQ(_sounds.played, (std::vector<int>{1013}));
    EXPECT_EQ(mails().getMailNum(), 1);
}

TEST_F(MailCmdHandlerTest, StoredFormOfAMail) {
    MailFields slots = mail(1, 1, 10);
    // Only slots 1 and 4 are filled. The stored lists close the gaps and stay in step with each
    // other: ids {300, 301} and amounts {2, 7}, with no entries for the empty slots.
    slots.slots[1] = {300, 2};
    slots.slots[4] = {301, 7};
    slots.itemgot = 1;
    // One character over what is kept for the title, and the text below one over its own limit: 33
    // becomes 32 and 257 becomes 256, cut rather than refused.
    MailFields full = mail(2, 0, 10, std::string(33, 'T'));
    full.text = std::string(257, 'x');
    MailFields none = mail(3, 0, 10);
    none.slots[0] = {300, 1};  // the state says none, whatever the slots hold
    MailFields got = mail(4, 0, 10);
    // The opposite of the mail above: the state says collected while no slot is filled.
    got.itemgot = 2;
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({slots, full, none, got}, 4)}, 4));

    const MailData* a = mails().getMailById(1);
    EXPECT_EQ(a->getItemIds(), (std::vector<uint32_t>{300, 301}));
    EXPECT_EQ(a->getItemNums(), (std::vector<uint32_t>{2, 7}));
    EXPECT_EQ(std::string(mails().getMailById(2)->getTitle()), std::string(32, 'T'));
    EXPECT_EQ(std::string(mails().getMailById(2)->getText()), std::string(256, 'x'));
    EXPECT_STREQ(a->getFname(), "sender");
    // Both flags follow `itemgot` alone. 1 means attachments not yet gained, 2 means attachments
    // gained, and mail 3 has neither flag in spite of its filled slot, while mail 4 has both
    // without one.
    const struct {
        uint32_t id;
        bool extra;
        bool gained;
    } states[] = {{1, true, false}, {2, false, false}, {3, false, false}, {4, true, true}};
    for (const auto& s : states) {
        EXPECT_EQ(mails().getMailById(s.id)->getHasExtraItem(), s.extra) << s.id;
        EXPECT_EQ(mails().getMailById(s.id)->getHasGainItem(), s.gained) << s.id;
    }
}

TEST_F(MailCmdHandlerTest, UnreadFirstThenNewerFirst) {
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList(
                                 {mail(1, 1, 100), mail(2, 1, 300), mail(3, 1, 200), mail(4, 0, 400)}, 4)},
                             4));
    // The sort is read back by creation time. 400 is the newest but belongs to the only read mail,
    // so it comes after all the unread ones: 300, 200, 100, 400.
    std::vector<uint32_t> order;
    for (int i = 0; i < mails().getMailNum(); ++i) {
        order.push_back(mails().getMailByIndex(i)->getCreatetime());
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{300, 200, 100, 400}));
    EXPECT_TRUE(mails().hasUnreadMail());
    // The valid indexes are 0 to 3; an index equal to the count gives null.
    EXPECT_EQ(mails().getMailByIndex(4), nullptr);
}

TEST_F(MailCmdHandlerTest, CreationTimesHalfARangeApartStillSortIntoOneOrder) {
    // Each of these is more than 2^31 after one of the others, where the sign
    // of a 32-bit difference turns.
    ASSERT_TRUE(deliverMails(
        {loopservers::refreshMailList({mail(1, 1, 0), mail(2, 1, 0x60000000), mail(3, 1, 0xC0000000)}, 3)},
        3));
    // By signed differences these times would form a circle: 0x60000000 is after 0, 0xC0000000 is
    // after 0x60000000, yet 0 - 0xC0000000 wraps to 0x40000000 and puts 0 after 0xC0000000. The
    // result of a sort would then depend on the order of arrival. Compared as unsigned values they
    // have a single order.
    std::vector<uint32_t> order;
    for (int i = 0; i < mails().getMailNum(); ++i) {
        order.push_back(mails().getMailByIndex(i)->getCreatetime());
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{0xC0000000, 0x60000000, 0}));

    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, bool>> expected;  // creation time, unread
    };
    // Each list is written in the order the sort has to give. The last case has an unread mail of
    // time 0 ahead of a read one of 0xFFFFFFFF, so the mark outranks any time, and it puts
    // 0x80000000 next to 0x7FFFFFFF, where the sign bit changes.
    const Case cases[] = {
        {"read", {{0xC0000000, false}, {0x60000000, false}, {0, false}}},
        {"unread", {{0xC0000000, true}, {0x60000000, true}, {0, true}}},
        {"unread first", {{0, true}, {0xFFFFFFFF, false}, {0x80000000, false}, {0x7FFFFFFF, false}}},
    };
    for (const Case& c : cases) {
        // Sized once and not grown afterwards, because `expected` keeps pointers to its elements.
        std::vector<MailData> data(c.expected.size());
        std::vector<const MailData*> expected;
        for (size_t i = 0; i < data.size(); ++i) {
            data[i].setCreatetime(c.expected[i].first);
            data[i].setIsNewMail(c.expected[i].second);
            expected.push_back(&data[i]);
        }
        ZovTest::expectOneOrder(c.what, expected, MailManager::sortMail);
    }
}

TEST_F(MailCmdHandlerTest, ReadingSendsTheNoticeEachTimeAndKeepsThePlace) {
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({mail(1, 1, 100), mail(2, 1, 300)}, 2)}, 2));
    ASSERT_EQ(mails().getMailByIndex(0)->getId(), 2u);
    mails().clickNewMail(2);
    // The mail is already read by this call, and the notice goes out again all the same.
    mails().clickNewMail(2);
    mails().clickNewMail(99);  // unknown: nothing
    ASSERT_TRUE(pumpUntil([&] { return readMailIds().size() >= 2; }));
    // The wait above ends at the second notice. Pumping on for a while gives a third one, from the
    // repeat or from the unknown id, time to arrive and fail the comparison.
    pumpFor(50);
    EXPECT_EQ(readMailIds(), (std::vector<uint32_t>{2, 2}));
    EXPECT_FALSE(mails().getMailById(2)->getIsNewMail());
    EXPECT_EQ(mails().getMailByIndex(0)->getId(), 2u) << "no re-sort until a mail arrives";
}

TEST_F(MailCmdHandlerTest, TheOpenListAndTheReadingPanelFollowTheStore) {
    // The cast succeeds only if the panel registry makes the recording version, which counts its
    // reloads and updates.
    auto* list = dynamic_cast<recording::MailPanel*>(GuiManager::instance()->createPanel("MailPanel"));
    ASSERT_NE(list, nullptr);
    list->onEnter();
    EXPECT_EQ(list->getTableReloads(), 1) << "entering draws the list";
    auto* reading = ZovTest::make<recording::MailContent>();
    ASSERT_NE(reading, nullptr);
    // The panel has no parent here, so the test holds a reference of its own until the release
    // near the end.
    reading->retain();
    reading->setMailId(2);
    reading->onEnter();

    MailFields collected = mail(2, 0, 20);
    collected.itemgot = 2;
    ASSERT_TRUE(deliverMails(
        {loopservers::showMailDetail(mail(1, 1, 10)), loopservers::showMailDetail(collected)}, 2));
    // One reload from entering plus one for each of the two mails. The list follows every stored
    // mail, while the reading panel below reacts only to the id it was given.
    EXPECT_EQ(list->getTableReloads(), 3);
    EXPECT_EQ(list->getNewMailUpdates(), 2);
    EXPECT_EQ(reading->getGainButtonUpdates(), std::vector<bool>{true}) << "its own mail only";
    MailFields waiting = mail(2, 0, 20);
    // The same mail goes back from 2 to 1. The stored state follows the newest detail in both
    // directions, and the reading panel is told again, this time with false.
    waiting.itemgot = 1;
    ASSERT_TRUE(deliverMails({loopservers::showMailDetail(waiting)}, 1));
    EXPECT_EQ(reading->getGainButtonUpdates(), (std::vector<bool>{true, false}))
        << "attachments still to collect";

    std::vector<uint32_t> removed;
    Zov::Connection c =
        MailManager::signals().mailRemoved.connect([&](uint32_t id) { removed.push_back(id); });
    ASSERT_TRUE(deliver({loopservers::delMail(1)}, [&] { return !removed.empty(); }));
    // 3 reloads so far, a fourth for the `waiting` detail and a fifth for the removal. The
    // new-mail updates go from 2 to 3 only, because a removal does not cause one.
    EXPECT_EQ(list->getTableReloads(), 5) << "and after a removal";
    EXPECT_EQ(list->getNewMailUpdates(), 3);
    reading->onExit();
    reading->release();
    GuiManager::instance()->closePanel("MailPanel");
}

TEST_F(MailCmdHandlerTest, TheHomeScreenMarksEachStoredMailWhileOnScreen) {
    auto* city = dynamic_cast<MainTest::RecordingGameCity*>(GuiManager::instance()->createPanel("GameCity"));
    ASSERT_NE(city, nullptr);
    city->onEnter();
    ASSERT_TRUE(deliverMails(
        {loopservers::showMailDetail(mail(1, 1, 10)), loopservers::showMailDetail(mail(2, 0, 20))}, 2));
    // One of the two mails is unread and the other read, and both are counted: the mark follows
    // the storing of a mail and not its read state.
    EXPECT_EQ(city->newMailMarks, 2);

    // Off stage (held here: the registry lets it go), it no longer follows the store.
    city->retain();
    city->onExit();
    // This succeeds only once mailChanged has been raised for mail 3, so a count still at 2 means
    // the city no longer listens, not that the mail is late.
    ASSERT_TRUE(deliverMails({loopservers::showMailDetail(mail(3, 1, 30))}, 1));
    EXPECT_EQ(city->newMailMarks, 2);
    city->release();
    GuiManager::instance()->closePanel("GameCity");
}

TEST_F(MailCmdHandlerTest, DeletionRemovesTheOverlayAndTheMail) {
    ASSERT_TRUE(deliverMails({loopservers::refreshMailList({mail(1, 1, 100), mail(2, 1, 300)}, 2)}, 2));
    std::vector<uint32_t> removed;
    Zov::Connection c =
        MailManager::signals().mailRemoved.connect([&](uint32_t id) { removed.push_back(id); });
    // The unknown id is sent first. When the removal of mail 1 ends the wait, a signal for 77
    // would already be in the list.
    ASSERT_TRUE(
        deliver({loopservers::delMail(77), loopservers::delMail(1)}, [&] { return !removed.empty(); }));
    EXPECT_EQ(removed, (std::vector<uint32_t>{1})) << "an unknown id signals nothing";
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    EXPECT_EQ(mails().getMailById(1), nullptr);
    EXPECT_EQ(mails().getMailNum(), 1);
    // A mail still in the store would have kept its old title "t". Taking the new one shows that
    // the deletion left nothing of mail 1 behind.
    ASSERT_TRUE(deliverMails({loopservers::showMailDetail(mail(1, 1, 5, "back"))}, 1));
    EXPECT_STREQ(mails().getMailById(1)->getTitle(), "back") << "stored as a new mail";
}

}  // namespace
