// The mail list, its rows and the reading panel over stored mails that came
// over loopback TCP.
#include <string>
#include <vector>

#include "HeroHeader.h"
#include "MailCell.h"
#include "MailContent.h"
#include "MailManager.h"
#include "MailPanel.h"
#include "SocialLoopbackFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ControlButton.h"

namespace {

using loopservers::MailFields;

// Builds one mail record. Attachments fill the slots from index 0 on, so a count of 6 gives items
// 900 to 905 in amounts 1 to 6. The loop does not check the count against the size of `slots`, so
// callers must stay within it. `itemgot` is passed apart from the count, and the caller has to
// keep the two in step.
MailFields mail(uint32_t id, uint16_t state, uint32_t createtime, uint32_t itemgot, int attachments) {
    MailFields m;
    m.id = id;
    m.state = state;
    m.createtime = createtime;
    m.title = "title " + std::to_string(id);
    m.text = "text " + std::to_string(id);
    m.fname = "sender";
    m.itemgot = itemgot;
    for (int i = 0; i < attachments; ++i) {
        m.slots[i] = {900u + static_cast<uint32_t>(i), 1u + static_cast<uint32_t>(i)};
    }
    return m;
}

// A member that is missing counts as not shown. EXPECT_FALSE(shown(...)) therefore passes for an
// absent member too, while EXPECT_TRUE proves both that it exists and that it is visible.
bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

class MailScreensTest : public SocialLoopbackTest {
  protected:
    void SetUp() override {
        // The store is dropped before the base fixture starts, so no mail of an earlier test shows
        // up in this one's list.
        MailManager::destroy();
        SocialLoopbackTest::SetUp();
        _changed = MailManager::signals().mailChanged.connect([this](uint32_t) { ++_changes; });
    }
    void TearDown() override {
        GuiManager::instance()->closePanel("MailPanel");
        SocialLoopbackTest::TearDown();
        MailManager::destroy();
    }
    // The target is worked out from the running count before anything is sent, one signal per
    // mail: with 2 changes counted, a list of 3 waits for 5. Signals of earlier deliveries
    // therefore cannot end the wait too soon.
    bool deliverMails(const std::vector<MailFields>& list) {
        const int want = _changes + static_cast<int>(list.size());
        return deliver({loopservers::refreshMailList(list, static_cast<uint16_t>(list.size()))},
                       [&] { return _changes >= want; });
    }
    MailPanel* openList() {
        auto* list = dynamic_cast<MailPanel*>(GuiManager::instance()->createPanel("MailPanel"));
        EXPECT_NE(list, nullptr);
        if (list != nullptr) {
            list->onEnter();
        }
        return list;
    }
    // Null when the table has no cell at the index, or when the cell has no MailCell under the row
    // tag.
    static MailCell* row(MailPanel* list, unsigned index) {
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(index);
        return cell != nullptr ? dynamic_cast<MailCell*>(cell->getChildByTag(MailPanel::kRowTag)) : nullptr;
    }
    // Touches the cell as the table would, then takes the first MailContent among the list's
    // children. A reader opened earlier must be closed first, or the search could return that one
    // instead.
    static MailContent* open(MailPanel* list, unsigned index) {
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(index);
        list->tableCellTouched(list->getTableView(), cell);
        for (engine::Node* child : list->getChildren()) {
            if (auto* reader = dynamic_cast<MailContent*>(child)) {
                return reader;
            }
        }
        return nullptr;
    }

    int _changes = 0;
    Zov::Connection _changed;
};

TEST(MailAgeText, MinutesHoursDaysTruncatedAndSigned) {
    // Ages are in seconds and integer division drops the rest towards zero: 3599 / 60 is 59
    // minutes, 86399 / 3600 is 23 hours, and -90 / 60 is -1, while -30 / 60 is 0 and loses its
    // sign.
    const struct {
        int32_t age;
        const char* text;
    } cases[] = {{0, "0分钟"},   {59, "0分钟"},  {3599, "59分钟"}, {3600, "1小时"},  {86399, "23小时"},
                 {86400, "1天"}, {-30, "0分钟"}, {-90, "-1分钟"},  {2591999, "29天"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MailPanel::ageText(c.age), c.text) << c.age;
    }
}

TEST_F(MailScreensTest, RowsShowTheFirstAttachmentAndTheMarks) {
    // The creation times 100, 90 and 80 make rows 0, 1 and 2 hold mails 1, 2 and 3. Their
    // `itemgot` values cover the three states: 1 still to collect, 2 collected, 0 nothing
    // attached.
    ASSERT_TRUE(deliverMails({mail(1, 1, 100, 1, 6), mail(2, 0, 90, 2, 1), mail(3, 0, 80, 0, 0)}));
    MailPanel* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getTableView(), nullptr);
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 3u);

    MailCell* six = row(list, 0);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->getId(), 1u);
    EXPECT_TRUE(shown(six->getMember("isNewMail")));
    ASSERT_NE(six->getAttachmentHeader(), nullptr);
    EXPECT_TRUE(six->getAttachmentHeader()->isVisible());
    EXPECT_FALSE(shown(six->getMember("hasNoItem")));
    EXPECT_FALSE(shown(six->getMember("hasGained")));

    MailCell* collected = row(list, 1);
    ASSERT_NE(collected, nullptr);
    EXPECT_TRUE(shown(collected->getMember("hasGained")));
    EXPECT_FALSE(shown(collected->getMember("isNewMail")));

    MailCell* none = row(list, 2);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(shown(none->getMember("hasNoItem")));
    // The row may either have no header at all or keep a hidden one; both count as showing no
    // attachment.
    EXPECT_TRUE(none->getAttachmentHeader() == nullptr || !none->getAttachmentHeader()->isVisible());
}

TEST_F(MailScreensTest, TheReaderShowsFourAttachmentsAndTheCollectButtonByState) {
    ASSERT_TRUE(deliverMails({mail(1, 1, 100, 1, 6), mail(2, 0, 90, 2, 1), mail(3, 0, 80, 0, 0)}));
    MailPanel* list = openList();
    ASSERT_NE(list, nullptr);

    MailContent* six = open(list, 0);
    ASSERT_NE(six, nullptr);
    for (size_t i = 0; i < MailContent::kShownAttachments; ++i) {
        ASSERT_NE(six->getAttachmentHeader(i), nullptr) << i;
        EXPECT_TRUE(six->getAttachmentHeader(i)->isVisible()) << i;
    }
    auto* button = dynamic_cast<engine::ControlButton*>(six->getMember("gainItemBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    // Closing takes this reader off the list, so that the next open() finds the new one.
    six->clickClose(nullptr, 0);

    MailContent* collected = open(list, 1);
    ASSERT_NE(collected, nullptr);
    button = dynamic_cast<engine::ControlButton*>(collected->getMember("gainItemBtn"));
    ASSERT_NE(button, nullptr);
    // Once the attachments are collected the button stays on screen but can't be pressed; only a
    // mail without attachments hides it, as the third part checks.
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(collected->getAttachmentHeader(0)->isVisible());
    EXPECT_FALSE(collected->getAttachmentHeader(1)->isVisible());
    collected->clickClose(nullptr, 0);

    MailContent* none = open(list, 2);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(shown(none->getMember("gainItemBtn")));
    EXPECT_FALSE(shown(none->getMember("gainWriting")));
    EXPECT_FALSE(shown(none->getMember("extraLayer")));
    none->clickClose(nullptr, 0);
}

TEST_F(MailScreensTest, OpeningAnUnreadMailClearsItsMarkInItsPlace) {
    // Mail 2 is the oldest but the only unread one, so it starts on top. Sorted again after being
    // read it would fall to the end (100, 80, 50), which is why finding it still in row 0 shows
    // that reading does not sort the list.
    ASSERT_TRUE(deliverMails({mail(1, 0, 100, 0, 0), mail(2, 1, 50, 0, 0), mail(3, 0, 80, 0, 0)}));
    MailPanel* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(row(list, 0)->getId(), 2u) << "unread first";
    MailContent* reader = open(list, 0);
    ASSERT_NE(reader, nullptr);
    reader->clickClose(nullptr, 0);
    MailCell* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getId(), 2u) << "the list keeps its order";
    EXPECT_FALSE(shown(first->getMember("isNewMail")));
}

TEST_F(MailScreensTest, NoMailsNoRows) {
    MailPanel* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 0u);
    EXPECT_TRUE(list->getTableView()->getCellsUsed().empty());
}

}  // namespace
