// The chat window and its rows over the loopback gateway: the tabs, the send
// checks in their order, the 2030 that goes up, the lines delivered while the
// window is open, and the rows' taps (2208, the guild-dungeon screen).
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "CCLabelTTFExtend.h"
#include "CCMediaText.h"
#include "ChatAniPanel.h"
#include "ChatCell.h"
#include "ChatMainPanel.h"
#include "ChatManager.h"
#include "GuildFB_main.pb.h"
#include "LegionData.h"
#include "MyEditBox.h"
#include "SceneMainCharacter.h"
#include "SocialLoopbackFixture.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/files/UserDefault.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "union.pb.h"

namespace {

using loopservers::Bytes;
using loopservers::ChatLineFields;

// Low byte first. The top byte is widened to unsigned before its shift, since a value of 128 or
// more would otherwise reach the sign bit of an int. The length is not checked, so at + 4 must lie
// within the record.
uint32_t le32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint64_t le64(const Bytes& b, size_t at) {
    return le32(b, at) | static_cast<uint64_t>(le32(b, at + 4)) << 32;
}
// Stops at the first zero byte, at the field's width or at the end of the record, whichever comes
// first, so a full field needs no terminator.
std::string textAt(const Bytes& b, size_t at, size_t width) {
    std::string s;
    for (size_t i = at; i < at + width && i < b.size() && b[i] != 0; ++i) {
        s += static_cast<char>(b[i]);
    }
    return s;
}

// Looks at the node's own flag and not at its parents'; a null node counts as hidden.
bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// The buttons the rich text made of its markup.
int buttons(engine::Node* node) {
    // The node itself counts too, then its children at every depth.
    int n = dynamic_cast<engine::ControlButton*>(node) != nullptr ? 1 : 0;
    for (engine::Node* child : node->getChildren()) {
        n += buttons(child);
    }
    return n;
}

class ChatScreensTest : public SocialLoopbackTest {
  protected:
    void SetUp() override {
        // The manager goes before the base fixture starts, so lines and the unread flag from an
        // earlier test cannot reach this one.
        ChatManager::destroy();
        SocialLoopbackTest::SetUp();
        engine::UserDefault::getInstance()->setStringForKey("BLACKNAME", "");
        // Toasts take their words from these rows, and the send tests compare them literally:
        // 21002 asks for a partner, 21005 refuses an empty text and 21006 sending too fast.
        ZovTest::loadTable(tbx::errorcode(), R"(
            datas { tbxid: 21002 id: 21002 alertCn: "请先选择私聊对象" }
            datas { tbxid: 21005 id: 21005 alertCn: "发言内容不能为空" }
            datas { tbxid: 21006 id: 21006 alertCn: "发言太快" }
        )");
        ZovTest::loadTable(tbx::GuildFB_main(), R"(
            datas { tbxid: 10 id: 10 name: "虎牢关" type: 1 time: 90 }
            datas { tbxid: 11 id: 11 name: "长坂坡" type: 2 time: 45 }
        )");
        // An empty guild record leaves the player without a guild, which the first send check
        // relies on.
        getLegionData()->initArmyInfo(Union::union_info());
        // Counts lines once the manager has stored them; deliverLines waits on this counter
        // instead of on the network.
        _added = ChatManager::signals().lineAdded.connect([this](int) { ++_lines; });
        notifymanager::instance()->clear();
        _self = SceneMainCharacter::instance()->GetMainData()->charid;
    }
    void TearDown() override {
        // Both panels are closed while the loopback and the manager still exist; the second is the
        // one a guild-dungeon row opens.
        GuiManager::instance()->closePanel("ChatMainPanel");
        GuiManager::instance()->closePanel("LegionBattleLayer");
        SocialLoopbackTest::TearDown();
        ChatManager::destroy();
    }
    ChatManager& chat() { return *ChatManager::instance(); }

    // Enters the window by hand after creating it. On failure it returns null with the expectation
    // already recorded, so callers have to check before use.
    ChatMainPanel* openWindow() {
        auto* window = dynamic_cast<ChatMainPanel*>(GuiManager::instance()->createPanel("ChatMainPanel"));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            window->onEnter();
        }
        // The fixture's art is missing (each missing picture is a toast).
        notifymanager::instance()->clear();
        return window;
    }
    // What the player card's private button does.
    ChatMainPanel* privateChatWith(uint64_t id, const std::string& name) {
        // The partner is set first, but a new window goes to the World tab, so the click on tab 2
        // is what leads back to Private before the name and the list are redrawn.
        chat().setTalkerId(id);
        chat().setTalkerName(name);
        chat().setCurrentChatType(ChatManager::Private);
        ChatMainPanel* window = openWindow();
        if (window != nullptr) {
            window->click(2);
            window->updateBaseInfo();
            window->refreshTableView();
        }
        return window;
    }
    static void type(ChatMainPanel* window, const std::string& text) {
        // Editing has to begin before the text is set, as it does when a player taps the box.
        window->editBoxEditingDidBegin(window->getEditBox());
        window->getEditBox()->setText(text);
    }
    bool deliverLines(const std::vector<ChatLineFields>& lines) {
        std::vector<Bytes> bytes;
        for (const ChatLineFields& l : lines) {
            bytes.push_back(loopservers::chatLine(l));
        }
        // The target counts from the lines seen so far, so earlier deliveries do not satisfy the
        // wait. A blocked sender's line fires no lineAdded, so it would never be reached with one
        // in the list.
        const int want = _lines + static_cast<int>(lines.size());
        return deliver(bytes, [&] { return _lines >= want; });
    }
    // Picks the commands with this id from what the gateway has received, in order. They arrive
    // over a connection, so a test pumps before it reads them.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }
    // Tests compare the whole list, so one extra toast fails them; that is why they clear the
    // queue between steps.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            texts.push_back(m.text);
        }
        return texts;
    }
    // The ChatCell is a child of the table's cell, found by its tag. Null means that the table has
    // no cell at that index or that the child is of another type.
    static ChatCell* row(ChatMainPanel* window, unsigned index) {
        engine::TableViewCell* cell = window->getTableView()->cellAtIndex(index);
        return cell != nullptr ? dynamic_cast<ChatCell*>(cell->getChildByTag(ChatMainPanel::kRowTag))
                               : nullptr;
    }

    uint64_t _self = 0;
    int _lines = 0;
    Zov::Connection _added;
};

// The time is fixed, and level 20 is what a row later shows as "LV.20". Tests set the dungeon or
// the receiver on the returned value.
ChatLineFields line(uint32_t channel, uint64_t talker, const std::string& name, const std::string& text) {
    ChatLineFields f;
    f.channel = channel;
    f.talker = talker;
    f.time = 1699990000;
    f.level = 20;
    f.name = name;
    f.text = text;
    return f;
}

TEST_F(ChatScreensTest, ANewWindowOpensOnTheWorldTabAndReadsThePrivateLinesOnItsTab) {
    // Guild is selected beforehand so that finding World after opening proves that the window made
    // the switch.
    chat().setCurrentChatType(ChatManager::Guild);
    ASSERT_TRUE(deliverLines({line(ChatManager::Private, 5, "苏清", "你好")}));
    ASSERT_TRUE(chat().getHasUnreadPM());
    ChatMainPanel* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(chat().getCurrentChatType(), ChatManager::World);
    ASSERT_NE(window->getTabButton(0), nullptr);
    // The tabs are 0 for World, 1 for Guild and 2 for Private; the pressed one is told by its
    // drawing order.
    EXPECT_EQ(window->getTabButton(0)->getZOrder(), CoverBtn::kPressedZOrder);
    EXPECT_TRUE(shown(window->getMember("redPoint")));
    EXPECT_TRUE(shown(window->getMember("inputLayer1")));
    EXPECT_FALSE(shown(window->getMember("inputLayer2")));
    EXPECT_EQ(window->getEditBox()->getText(), ChatMainPanel::kPlaceholder);
    // Opening also asks the server for the guild record; the request travels through the loopback,
    // so the test pumps until it shows up.
    EXPECT_TRUE(pumpUntil([&] {
        const std::vector<std::string> protos = sentProtos();
        return std::find(protos.begin(), protos.end(), "Union.union_info") != protos.end();
    })) << "the guild record asked for";

    // Showing the private tab is what counts as reading: the flag falls and the red point goes
    // with it.
    window->click(2);
    EXPECT_EQ(chat().getCurrentChatType(), ChatManager::Private);
    EXPECT_FALSE(chat().getHasUnreadPM());
    EXPECT_FALSE(shown(window->getMember("redPoint")));
    EXPECT_EQ(window->getTableView()->getNumberOfCells(), 1u);
    // Open on the private tab, a new private line is read at once.
    ASSERT_TRUE(deliverLines({line(ChatManager::Private, 5, "苏清", "在吗")}));
    EXPECT_FALSE(chat().getHasUnreadPM());
    EXPECT_EQ(window->getTableView()->getNumberOfCells(), 2u);
    // After onExit the manager no longer treats the window as open, although Private is still its
    // selected channel.
    window->onExit();
    ASSERT_TRUE(deliverLines({line(ChatManager::Private, 5, "苏清", "走了")}));
    EXPECT_TRUE(chat().getHasUnreadPM()) << "closed, the window reads nothing";
}

TEST_F(ChatScreensTest, ThePlayerCardsPrivateButtonLandsOnThePrivateTabWithTheName) {
    ChatMainPanel* window = privateChatWith(77, "韩烈");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(chat().getCurrentChatType(), ChatManager::Private);
    auto* talker = dynamic_cast<engine::LabelTTF*>(window->getMember("talker"));
    ASSERT_NE(talker, nullptr);
    EXPECT_TRUE(talker->isVisible());
    EXPECT_EQ(talker->getString(), "韩烈");
    EXPECT_FALSE(shown(window->getMember("noTalker")));
    EXPECT_TRUE(shown(window->getMember("inputLayer2")));
    EXPECT_FALSE(shown(window->getMember("inputLayer1")));
    EXPECT_EQ(window->getTabButton(2)->getZOrder(), CoverBtn::kPressedZOrder);

    // A talker id of 0 means no partner, whatever name is still stored; updateBaseInfo then swaps
    // the name for the hint.
    chat().setTalkerId(0);
    window->updateBaseInfo();
    EXPECT_FALSE(shown(window->getMember("talker")));
    EXPECT_TRUE(shown(window->getMember("noTalker")));
}

TEST_F(ChatScreensTest, SendChecksComeInTheirOrder) {
    ChatMainPanel* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The guild toast comes first, even with nothing typed.
    window->click(1);
    // Nothing is typed here, so the guild toast standing alone shows that the check for an empty
    // text comes later.
    window->sendMsg();
    EXPECT_EQ(toasts(), std::vector<std::string>{"您还不属于任何军团噢！"});
    notifymanager::instance()->clear();

    struct Case {
        const char* typed;
        const char* why;
    };
    // A single character that GBK cannot express refuses the whole text, even beside one that it
    // can. Blanks after the placeholder do not turn it into a message.
    for (const Case& c : {Case{"   \t\r", "blanks only"}, Case{"输入文字  ", "the placeholder"},
                          Case{"笑\xF0\x9F\x98\x80", "an emoji has no GBK form"}}) {
        // Back to World, where neither a guild nor a partner is needed, so the text is the sole
        // reason for a refusal.
        window->click(0);
        type(window, c.typed);
        window->sendMsg();
        EXPECT_EQ(toasts(), std::vector<std::string>{"发言内容不能为空"}) << c.why;
        EXPECT_EQ(window->getEditBox()->getText(), "") << c.why;
        notifymanager::instance()->clear();
    }

    // Private without a partner: 21002, but only after the rate check.
    window->click(2);
    type(window, "你好");
    window->sendMsg();
    EXPECT_EQ(toasts(), std::vector<std::string>{"请先选择私聊对象"});
    notifymanager::instance()->clear();
    const int now = static_cast<int>(std::time(nullptr));
    // Four sends at the present second use up the allowance. There is still no partner, so getting
    // the rate toast this time proves that the rate is checked first.
    for (int i = 0; i < 4; ++i) {
        chat().addSendMsgTime(now);
    }
    window->sendMsg();
    EXPECT_EQ(toasts(), std::vector<std::string>{"发言太快"});
    // Gives a command sent by mistake time to reach the gateway; without the wait the empty list
    // would prove little.
    pumpFor(50);
    EXPECT_TRUE(sent(2030).empty()) << "nothing went up";
}

TEST_F(ChatScreensTest, ALongTextGoesUpAsItsFiftyLeadingCharactersInAWholeLine) {
    ChatMainPanel* window = privateChatWith(77, "韩烈");
    ASSERT_NE(window, nullptr);
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "字";
    }
    type(window, "  " + text + "  ");
    // Taken before the send, this is the lower bound for the time stamped into the record.
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    window->sendMsg();
    ASSERT_TRUE(pumpUntil([&] { return sent(2030).size() == 1; }));
    const Bytes up = sent(2030)[0];
    ASSERT_GE(up.size(), 366u);
    EXPECT_EQ(le32(up, 10), static_cast<uint32_t>(ChatManager::Private));
    // Going up, the partner's id and name take bytes 14 and 46, the places where a delivered line
    // carries its talker.
    EXPECT_EQ(le64(up, 14), 77u);
    EXPECT_EQ(le64(up, 22), 0u);
    EXPECT_GE(le32(up, 30), before);
    EXPECT_EQ(le32(up, 42), 0u);
    EXPECT_EQ(textAt(up, 46, 32), "韩烈");
    // Two blanks and 48 characters make the fifty, 2 + 48 * 3 = 146 bytes, well inside the 256 of
    // the field.
    std::string fifty = "  ";
    for (int i = 0; i < 48; ++i) {
        fifty += "字";
    }
    EXPECT_EQ(textAt(up, 110, 256), fifty) << "leading blanks stay and count";
    ASSERT_EQ(chat().getSendMsgTimes().size(), 1u);
    // The rate limit remembers the same second that went up in the record.
    EXPECT_EQ(static_cast<uint32_t>(chat().getSendMsgTimes()[0]), le32(up, 30));
    EXPECT_EQ(window->getEditBox()->getText(), "  " + text + "  ") << "kept until a line arrives";
    // A line on any channel will do: this one is for World while the private tab is open, and the
    // box still returns to its placeholder.
    ASSERT_TRUE(deliverLines({line(ChatManager::World, 5, "苏清", "hi")}));
    EXPECT_EQ(window->getEditBox()->getText(), ChatMainPanel::kPlaceholder);
}

TEST_F(ChatScreensTest, RowsDrawTheirLineAndAGuildDungeonNoticeOpensItsScreen) {
    ChatLineFields notice = line(ChatManager::World, 5, "苏清", "");
    // A notice carries the dungeon's id and no text; the row composes the description from the
    // table loaded in SetUp.
    notice.raid = 11;
    // The text tries to close its own element and add a button, and the sender's name should be
    // replaced by the system's.
    ChatLineFields system = line(ChatManager::World, ChatLine::kSystemTalker, "whoever",
                                 "</text><button tag='5' text='去'/><text>维护");
    ChatLineFields own = line(ChatManager::World, _self, "我", "own");
    ChatLineFields wide = line(ChatManager::World, 6, "赵云飞", std::string(60, 'W'));
    // Delivered before the window opens, so its first list already holds all four; the row indices
    // below follow this order.
    ASSERT_TRUE(deliverLines({notice, system, own, wide}));
    ChatMainPanel* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getTableView()->getNumberOfCells(), 4u);

    ChatCell* first = row(window, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLine().raidId, 11u);
    EXPECT_EQ(first->getNameLabel()->getString(), "苏清");
    EXPECT_TRUE(first->getNameLabel()->isUnderlined());
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(first->getMember("level"))->getString(), "LV.20");
    EXPECT_FALSE(shown(first->getMember("content")));
    // The height is measured on the plain description, since markup in it would count as width.
    EXPECT_EQ(first->getRows(), ChatManager::getRowNum(ChatManager::getRaidDescWithoutScript(11)));
    // Tapping the notice marks the guild data for a reset and opens the dungeon screen.
    first->onNodeClick(2, "5", 0, engine::Vec2());
    EXPECT_TRUE(getLegionData()->getResetCopy());
    EXPECT_NE(ZovGuiManager::registry()->getPanel("LegionBattleLayer"), nullptr);

    ChatCell* sys = row(window, 1);
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->getNameLabel()->getString(), "系统");
    EXPECT_FALSE(sys->getNameLabel()->isUnderlined());
    EXPECT_FALSE(shown(sys->getMember("level")));
    // This tap and the one on the player's own line should send nothing; both are checked together
    // further down.
    sys->clickInfo(nullptr, 0);
    // A line's markup-like text is shown as written: it makes no button.
    EXPECT_EQ(buttons(sys->getMediaText()), 0);
    // The notice does hold a button, which also shows that the count of 0 above is not just a
    // search that finds none.
    EXPECT_EQ(buttons(first->getMediaText()), 1) << "the dungeon's name";

    ChatCell* mine = row(window, 2);
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->getNameLabel()->isUnderlined());
    mine->clickInfo(nullptr, 0);

    ChatCell* other = row(window, 3);
    ASSERT_NE(other, nullptr);
    const int rows = ChatManager::getRowNum(wide.text);
    ASSERT_GE(rows, 2) << "60 letters are wider than a row";
    EXPECT_EQ(other->getRows(), rows);
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(other->getMember("bgImg"));
    ASSERT_NE(bg, nullptr);
    // The background grows like the cell: 95 for one row and 30 for each further one, so 125 for
    // two and 155 for three.
    EXPECT_EQ(bg->getContentSize().height, 95.0f + 30.0f * static_cast<float>(rows - 1));
    EXPECT_EQ(window->tableCellSizeForIndex(window->getTableView(), 3).height,
              static_cast<float>(ChatManager::cellHeightForRows(rows)));
    // The wait comes before the tap on the other player's row, so the single 2208 seen afterwards
    // can only be that tap's.
    pumpFor(50);
    EXPECT_TRUE(sent(2208).empty()) << "a system line and one's own world line ask for nobody";
    other->clickInfo(nullptr, 0);
    ASSERT_TRUE(pumpUntil([&] { return sent(2208).size() == 1; }));
    // The id asked for starts at byte 10 of the 2208, here the talker of the wide line.
    EXPECT_EQ(le64(sent(2208)[0], 10), 6u);
}

TEST_F(ChatScreensTest, OnesOwnPrivateLineAsksForTheReceiver) {
    ChatLineFields mine = line(ChatManager::Private, _self, "我", "在吗");
    // The receiver is set by hand because the row has to name and ask for 88, not the player who
    // wrote the line.
    mine.target = 88;
    mine.targetName = "黄忠";
    ChatLineFields theirs = line(ChatManager::Private, 88, "黄忠", "在");
    ASSERT_TRUE(deliverLines({mine, theirs}));
    ChatMainPanel* window = privateChatWith(88, "黄忠");
    ASSERT_NE(window, nullptr);
    ChatCell* own = row(window, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getNameLabel()->getString(), "黄忠") << "one's own private line names the receiver";
    // One's own line shows the "to" label and hides the level; the reply below shows the "from"
    // label instead.
    EXPECT_TRUE(shown(own->getMember("toTTF")));
    EXPECT_FALSE(shown(own->getMember("fromTTF")));
    EXPECT_FALSE(shown(own->getMember("level")));
    ChatCell* from = row(window, 1);
    ASSERT_NE(from, nullptr);
    EXPECT_TRUE(shown(from->getMember("fromTTF")));
    EXPECT_FALSE(shown(from->getMember("toTTF")));
    // Unlike the player's own World line, which asks for nobody, a private one leads to the person
    // it was sent to.
    own->clickInfo(nullptr, 0);
    ASSERT_TRUE(pumpUntil([&] { return sent(2208).size() == 1; }));
    const Bytes ask = sent(2208)[0];
    ASSERT_GE(ask.size(), 18u);
    EXPECT_EQ(le64(ask, 10), 88u);
}

TEST_F(ChatScreensTest, AGuildDungeonNoticeGoesUpAsAGuildLineWithItsDungeon) {
    // Just the id is set, not the name, so the record should carry 77 at byte 14 and an empty name
    // at 46, even though it goes to the guild.
    chat().setTalkerId(77);
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    chat().sendGuildRaidNotice(10);
    ASSERT_TRUE(pumpUntil([&] { return sent(2030).size() == 1; }));
    const Bytes up = sent(2030)[0];
    ASSERT_GE(up.size(), 366u);
    EXPECT_EQ(le32(up, 10), static_cast<uint32_t>(ChatManager::Guild));
    EXPECT_EQ(le64(up, 14), 77u);
    EXPECT_GE(le32(up, 30), before);
    // Byte 42 carries the dungeon, and the text stays empty; the receiving row builds the words
    // from this id.
    EXPECT_EQ(le32(up, 42), 10u);
    EXPECT_EQ(textAt(up, 46, 32), "");
    EXPECT_EQ(textAt(up, 110, 256), "");
    // A notice is entered among the send times like a typed message, so it uses up part of the
    // rate allowance.
    ASSERT_EQ(chat().getSendMsgTimes().size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(chat().getSendMsgTimes()[0]), le32(up, 30));
}

// The bubble as the screens embed it, counting its animations.
class CountingBubble : public ChatAniPanel {
  public:
    void playNewMsgAni() override {
        // Counts first and then runs the real animation, so the panel behaves as it would without
        // the counter.
        ++plays;
        ChatAniPanel::playNewMsgAni();
    }
    int plays = 0;
};

TEST_F(ChatScreensTest, TheBubbleAnimatesOnWorldAndGuildLinesAndShowsTheUnreadPoint) {
    // Made with new, so the test holds a reference of its own and gives it back with release at
    // the end. Both panels are entered by hand, because no scene does it here.
    auto* bubble = new CountingBubble();
    bubble->onEnter();
    auto* drawn = ZovGuiManager::createPanelOnly<ChatAniPanel>();
    ASSERT_NE(drawn, nullptr);
    drawn->onEnter();
    EXPECT_FALSE(shown(drawn->getMember("redPoint")));

    ASSERT_TRUE(
        deliverLines({line(ChatManager::World, 5, "苏清", "w"), line(ChatManager::Guild, 5, "苏清", "g"),
                      line(ChatManager::Extra, 5, "苏清", "x")}));
    // Three lines arrived and two animations ran. deliverLines returns once all three are stored,
    // so the count is final when it is read.
    EXPECT_EQ(bubble->plays, 2) << "world and guild, not the extra channel";
    EXPECT_FALSE(chat().getHasUnreadPM());
    EXPECT_FALSE(shown(drawn->getMember("redPoint")));
    ASSERT_TRUE(deliverLines({line(ChatManager::Private, 5, "苏清", "p")}));
    // A private line does not animate the bubble; it shows the red point instead.
    EXPECT_EQ(bubble->plays, 2);
    EXPECT_TRUE(shown(drawn->getMember("redPoint")));

    // Reading the private tab clears it.
    ChatMainPanel* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The bubble is not touched here: reading the private tab lowers the manager's flag, and the
    // panel already on screen follows it.
    window->click(2);
    EXPECT_FALSE(shown(drawn->getMember("redPoint")));
    // Both panels leave before the release, so neither is still entered when the test gives up its
    // reference.
    drawn->onExit();
    bubble->onExit();
    bubble->release();
}

}  // namespace
