// The chat handler over loopback TCP: delivered lines into the chat store,
// server notices as toasts, another player's card to the shell.
#include <string>
#include <utility>
#include <vector>

#include "BlackNamePanel.h"
#include "ChatManager.h"
#include "ChatUserCmdHandler.h"
#include "HintEnterCodeOk.h"
#include "LabelDrawing.h"
#include "NoticeTips.h"
#include "SocialLoopbackFixture.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "globalSettingSata_notice.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;
using loopservers::ChatLineFields;

// Time, level and name are fixed here because the first test reads exactly these values back from
// the store. A test passes in just what it varies: channel, sender id and text.
ChatLineFields line(uint32_t channel, uint64_t talker, const std::string& text) {
    ChatLineFields f;
    f.channel = channel;
    f.talker = talker;
    f.time = 1699990000;
    f.level = 20;
    f.name = "苏清";
    f.text = text;
    return f;
}

// A 2032 of that type with the text and its NUL.
Bytes serverNotice(uint32_t type, const std::string& text) {
    // The record is an 18-byte head, then the text, then one zero byte. The vector starts zeroed,
    // so copying the text without a terminator still leaves the NUL in place, and bytes 14 to 17
    // stay 0 until a test writes a table id there. A 12-byte text gives 31 bytes.
    Bytes b(18 + text.size() + 1, 0);
    // The command number goes low byte first: 240 + 7 * 256 = 2032.
    b[0] = 240;
    b[1] = 7;
    loopservers::putLE32(b, 10, type);
    std::copy(text.begin(), text.end(), b.begin() + 18);
    return b;
}

// A 2209 for player 77 "韩烈", level 18, two heroes, fighting capacity 4321.
Bytes playerCard() {
    // 166 bytes is the whole card. The short-card test cuts a single byte off this size and
    // expects a refusal, so the size must stay exact.
    Bytes b(166, 0);
    // Low byte first again: 161 + 8 * 256 = 2209.
    b[0] = 161;
    b[1] = 8;
    loopservers::putLE32(b, 10, 77);
    const std::string name = "韩烈";
    std::copy(name.begin(), name.end(), b.begin() + 18);
    loopservers::putLE32(b, 50, 3);
    loopservers::putLE32(b, 58, 18);
    const std::string guild = "虎豹骑";
    std::copy(guild.begin(), guild.end(), b.begin() + 62);
    // Hero entries are 16 bytes apart, with the id at +0 and the stars at +4: the first at 94 and
    // 98, the second at 110 and 114. Nothing is written for a third hero, so its id reads back as
    // 0.
    loopservers::putLE32(b, 94, 101);
    loopservers::putLE32(b, 98, 4);
    loopservers::putLE32(b, 110, 102);
    loopservers::putLE32(b, 114, 2);
    loopservers::putLE32(b, 158, 4321);
    return b;
}

// Drives the handler through real loopback messages and watches three outlets: the chat store, the
// toast queue and the card listener. The line counter rises with the store's lineAdded signal, so
// tests can wait for a line to arrive instead of sleeping.
class ChatUserCmdHandlerTest : public SocialLoopbackTest {
  protected:
    struct CardRecorder : SocialCmdListener {
        std::vector<ObservedPlayer> cards;
        // Copies the card, so the test can inspect it after the handler's call has returned.
        void showObservedPlayer(const ObservedPlayer& player) override { cards.push_back(player); }
    };

    void SetUp() override {
        // The chat store is a singleton. Dropping it before the base set-up keeps lines stored by
        // an earlier test out of this one's counts.
        ChatManager::destroy();
        SocialLoopbackTest::SetUp();
        // Each test starts with no one blocked.
        engine::UserDefault::getInstance()->setStringForKey("BLACKNAME", "");
        setSocialCmdListener(&_cards);
        _added = ChatManager::signals().lineAdded.connect([this](int) { ++_lines; });
        // The toast queue is shared by the whole process. Without this, a toast left by another
        // test would break the checks that expect exactly one, or none.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        SocialLoopbackTest::TearDown();
        ChatManager::destroy();
    }
    ChatManager& chat() { return *ChatManager::instance(); }

    CardRecorder _cards;
    int _lines = 0;
    Zov::Connection _added;
};

TEST_F(ChatUserCmdHandlerTest, ALineShorterThanTheRecordIsRefused) {
    Bytes shortLine = loopservers::chatLine(line(ChatManager::World, 9, "short"));
    // 365 bytes is below the fixed record size, so this line must be dropped before any of its
    // fields reach the store.
    shortLine.resize(365);
    // The whole line follows the short one on the same connection. Once it has been stored, the
    // short one has already been handled, so its absence means refusal and not delay.
    ASSERT_TRUE(deliver({shortLine, loopservers::chatLine(line(ChatManager::World, 9, "whole"))},
                        [this] { return _lines >= 1; }));
    // The wait above ends at the first stored line. Pumping on gives a wrongly accepted second
    // line time to show up in the count.
    pumpFor(50);
    ASSERT_EQ(chat().getMsgNumByType(), 1);
    const ChatLine got = chat().getChatDataByIndex(0);
    EXPECT_EQ(got.content, "whole");
    EXPECT_EQ(got.talkerName, "苏清");
    EXPECT_EQ(got.level, 20u);
    EXPECT_EQ(got.sendTime, 1699990000u);
}

TEST_F(ChatUserCmdHandlerTest, PrivateLinesSetTheUnreadFlagAndBlockedSendersAreDropped) {
    chat().addBlackName(66, "blocked");
    // The guild line serves as the marker: when it is counted, the private line from blocked
    // sender 66 has already been processed. The unread flag must then still be false, which also
    // shows that a guild line does not set it.
    ASSERT_TRUE(deliver({loopservers::chatLine(line(ChatManager::Private, 66, "from a blocked one")),
                         loopservers::chatLine(line(ChatManager::Guild, 5, "guild"))},
                        [this] { return _lines >= 1; }));
    EXPECT_FALSE(chat().getHasUnreadPM());
    // The counter runs on from the first delivery, so 2 means the guild line plus this one. Had
    // the blocked line been stored, the private channel would hold 2 messages below instead of 1.
    ASSERT_TRUE(deliver({loopservers::chatLine(line(ChatManager::Private, 5, "hello"))},
                        [this] { return _lines >= 2; }));
    EXPECT_TRUE(chat().getHasUnreadPM());
    EXPECT_EQ(chat().getMsgNumOfChannel(ChatManager::Private), 1);
}

TEST_F(ChatUserCmdHandlerTest, AnOtherTypeOfNoticeIsAToastOfItsTextAsData) {
    // Input is locked beforehand so that the handler's unlocking shows. Starting from the normal
    // mode, the check after delivery would pass even if the notice did nothing to the lock.
    GuiManager::instance()->getTopUILayer()->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    // The text holds "%s", "%n" and a bare "%". Used as a printf pattern it would read arguments
    // that do not exist, so it has to come out byte for byte as it went in.
    ASSERT_TRUE(deliver({serverNotice(7, "兑换成功 %s %n 100%")},
                        [] { return !notifymanager::instance()->waiting().empty(); }));
    EXPECT_EQ(GuiManager::instance()->getTopUILayer()->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL);
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "兑换成功 %s %n 100%");
    EXPECT_EQ(toasts[0].type, notifymanager::Notify1);
}

TEST(ChatNoticeTemplate, ParametersFillThePlaceholdersAsPlainText) {
    struct Case {
        const char* pattern;
        const char* parameters;
        const char* shown;
    };
    const Case cases[] = {
        {"%s获得了%s", "", "%s获得了%s"},                // no parameter: the pattern unchanged
        {"%s获得了%s", "韩烈;;赤兔", "韩烈获得了赤兔"},  // two semicolons in a row part nothing
        {"%s来了", ";苏清;", "苏清来了"},                // nor a leading or trailing one
        {"%s %s %s", "a;b;c", "a b c"},
        {"%s %s %s", "a;b;c;d", ""},            // more than three: the empty text
        {"%s和%s", "独", "独和"},               // a placeholder beyond the parameters shows nothing
        {"%d%% %n %s", "%s%n", "%d% %n %s%n"},  // only "%s" and "%%" are read; the parameters are data
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatUserCmdHandler::fillNotice(c.pattern, c.parameters), c.shown)
            << c.pattern << " / " << c.parameters;
    }
    // The filled text is capped at 1023 bytes: a parameter of 2000 is cut, not refused. This
    // differs from too many parameters, which give an empty text.
    const std::string longOne(2000, 'x');
    EXPECT_EQ(ChatUserCmdHandler::fillNotice("%s", longOne).size(), 1023u);
}

TEST_F(ChatUserCmdHandlerTest, ATemplatedNoticeGoesToTheBannerAndAGiftCodeAnswerOpensItsPopup) {
    ZovTest::loadTable(tbx::globalSettingSata_notice(), R"(
        datas { tbxid: 4 id: 4 noticeTxt: "<text>恭喜%s获得%s</text>" }
    )");
    Bytes templated = serverNotice(6, "韩烈;赤兔马");
    // Bytes 14 to 17 carry the id of the notice table row. Here 4 picks the row loaded above, and
    // the message text supplies its parameters, split at the semicolon.
    loopservers::putLE32(templated, 14, 4);
    GuiManager::instance()->getTopUILayer()->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(deliver({templated}, [top] { return top->getNoticeTips() != nullptr; }));
    EXPECT_EQ(GuiManager::instance()->getTopUILayer()->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL);
    NoticeTips* banner = top->getNoticeTips();
    // The banner may already have moved the notice from its queue to the text on display,
    // depending on timing. Gathering both places makes the check hold either way, and it also
    // catches a notice that was added twice.
    std::vector<std::string> texts;
    if (!banner->getCurrentText().empty()) {
        texts.push_back(banner->getCurrentText());
    }
    for (const NoticeTips::LabelInfo& l : banner->getQueue()) {
        texts.push_back(l.text);
    }
    EXPECT_EQ(texts, std::vector<std::string>{"<text>恭喜韩烈获得赤兔马</text>"});

    // Counts the pop-ups among the layer's children by type name. The panel registry cannot be
    // asked, since these pop-ups are not entered there, as the end of the test confirms.
    const auto hints = [top] {
        int n = 0;
        for (engine::Node* child : top->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            n += panel != nullptr && panel->getTypeName() == "HintEnterCodeOk" ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(deliver({serverNotice(5, "兑换成功")}, [&] { return hints() == 1; }));
    // A pop-up shown from the zero point stands centred on the layer, and a
    // second answer stands over the first, not at the layer's corner.
    ASSERT_TRUE(deliver({serverNotice(5, "已兑换")}, [&] { return hints() == 2; }));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::vector<std::string> said;
    for (engine::Node* child : top->getChildren()) {
        if (auto* hint = dynamic_cast<HintEnterCodeOk*>(child)) {
            said.push_back(ui::textOf(hint->getMember("m_pTipsLabel")));
            EXPECT_EQ(hint->getContentSize(), engine::Size(480, 300));
            // Centring leaves half the spare room on either side. For a visible size of 960 x 640
            // the 480 x 300 pop-up would stand at (240, 170).
            EXPECT_EQ(hint->getPosition(),
                      engine::Vec2((visible.width - 480) * 0.5f, (visible.height - 300) * 0.5f))
                << said.back();
            // If the visible size were itself 480 x 300, the centred position would be (0, 0) and
            // the check above could not tell centring from the corner. This one rules that out.
            EXPECT_NE(hint->getPosition(), engine::Vec2(0, 0)) << said.back();
        }
    }
    EXPECT_EQ(said, (std::vector<std::string>{"兑换成功", "已兑换"}))
        << "the server's texts, the later on top";
    EXPECT_EQ(ZovGuiManager::registry()->getPanel("HintEnterCodeOk"), nullptr) << "not among the open panels";
    EXPECT_TRUE(notifymanager::instance()->waiting().empty()) << "no toast";
}

TEST_F(ChatUserCmdHandlerTest, APlayerCardGoesToTheShellAndAShortOneIsRefused) {
    Bytes shortCard = playerCard();
    // One byte short of the whole card. The complete card sent after it shows when the short one
    // has been dealt with.
    shortCard.resize(165);
    ASSERT_TRUE(deliver({shortCard, playerCard()}, [this] { return !_cards.cards.empty(); }));
    pumpFor(50);
    ASSERT_EQ(_cards.cards.size(), 1u);
    const ObservedPlayer& p = _cards.cards[0];
    EXPECT_EQ(p.userId, 77u);
    EXPECT_EQ(p.name, "韩烈");
    EXPECT_EQ(p.unionRank, 3u);
    // The card builder leaves this field at its zero fill, so a non-zero value here would mean
    // that a neighbouring field was read at the wrong offset.
    EXPECT_EQ(p.pkRank, 0u);
    EXPECT_EQ(p.level, 18u);
    EXPECT_EQ(p.unionName, "虎豹骑");
    EXPECT_EQ(p.team[0].heroId, 101u);
    EXPECT_EQ(p.team[0].stars, 4u);
    EXPECT_EQ(p.team[1].heroId, 102u);
    EXPECT_EQ(p.team[2].heroId, 0u);
    EXPECT_EQ(p.fightCapacity, 4321u);
}

TEST_F(ChatUserCmdHandlerTest, TheBlacklistPanelListsAscendingAndRemovesARow) {
    // Added as 30, 7, 12 so that neither insertion order nor its reverse matches the ascending
    // order expected from the panel.
    for (const auto& [id, name] : {std::pair<uint64_t, const char*>{30, "三十"}, {7, "七"}, {12, "十二"}}) {
        chat().addBlackName(id, name);
    }
    auto* list = dynamic_cast<BlackNamePanel*>(GuiManager::instance()->createPanel("BlackNamePanel"));
    ASSERT_NE(list, nullptr);
    list->onEnter();
    list->refreshTableView();
    ASSERT_NE(list->getTableView(), nullptr);
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 3u);
    std::vector<uint64_t> ids;
    for (unsigned i = 0; i < 3; ++i) {
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        auto* row = dynamic_cast<BlackNameCell*>(cell->getChildByTag(BlackNamePanel::kRowTag));
        ASSERT_NE(row, nullptr);
        ids.push_back(row->getThisId());
    }
    EXPECT_EQ(ids, (std::vector<uint64_t>{7, 12, 30}));

    auto* first = dynamic_cast<BlackNameCell*>(
        list->getTableView()->cellAtIndex(0)->getChildByTag(BlackNamePanel::kRowTag));
    // Row 0 is id 7 after sorting. The call must update the table, the block list and the saved
    // string together, without the test asking for a refresh.
    first->clickRemove(nullptr, 0);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 2u);
    EXPECT_FALSE(chat().isInBlackName(7));
    // Saved as id, hyphen, name and a closing semicolon per entry, in ascending id order. The
    // set-up clears this same key, so entries from here do not leak into later tests.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("BLACKNAME"), "12-十二;30-三十;");
    ASSERT_EQ(notifymanager::instance()->waiting().size(), 1u);
    EXPECT_EQ(notifymanager::instance()->waiting()[0].type, notifymanager::Notify2);
    list->onExit();
    GuiManager::instance()->closePanel("BlackNamePanel");
}

}  // namespace
