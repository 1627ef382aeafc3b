// The other-player card over loopback TCP: the gateway's 2209 through the
// real chat handler and the shell's social answer onto the top UI layer, the
// card's buttons and heads with what they send, and a friend's card filled
// from the friend store; the game's panel registry with the layout
// "ChatPerson" of assets/layout/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatMainPanel.h"
#include "ChatManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "CoverBtn.h"
#include "FriendManager.h"
#include "HeroHeader.h"
#include "RankData.h"
#include "ShellFeatureListeners.h"
#include "SocialCmdListener.h"
#include "TableCatalogue.h"
#include "TalkerInfo.h"
#include "TopUILayerBase.h"
#include "ViewMain.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;

constexpr uint64_t kOwnId = 4242;  // the gateway's main record

// The defaults describe another player, 77 against the logged-in 4242, with no guild, no arena
// rank and gaps in slots 1 and 3. A default card therefore already covers the fallback texts and
// the packing of heads, and a test sets only the fields it is about.
struct CardFields {
    uint64_t id = 77;
    std::string name = "韩烈";
    uint32_t unionRank = 3;
    uint32_t pkRank = 0;
    uint32_t level = 18;
    std::string guild;
    // Runs parallel to stars by slot, and 0 marks an empty slot. The ids used here have to be
    // among the unitdata rows loaded in SetUp.
    uint32_t heroes[4] = {101, 0, 102, 0};
    uint32_t stars[4] = {4, 0, 2, 0};
    uint32_t fight = 4321;
};

// A 2209 of 166 bytes: id at 10, name at 18, guild rank 50, arena rank 54,
// level 58, guild name 62, four 16-byte slots from 94, fighting capacity 158.
Bytes observeCommand(const CardFields& f) {
    Bytes b = loopservers::commandBody(2209, 166);
    // The 64-bit id goes out as two little-endian halves, low half first: 77 puts 77 at byte 10
    // and 0 at byte 14.
    loopservers::putLE32(b, 10, static_cast<uint32_t>(f.id));
    loopservers::putLE32(b, 14, static_cast<uint32_t>(f.id >> 32));
    // The name has bytes 18 to 49, 32 in all, and the copy checks no length, so a test name has to
    // fit. "韩烈" takes 6 bytes in UTF-8.
    std::copy(f.name.begin(), f.name.end(), b.begin() + 18);
    loopservers::putLE32(b, 50, f.unionRank);
    loopservers::putLE32(b, 54, f.pkRank);
    loopservers::putLE32(b, 58, f.level);
    // An empty guild copies nothing, which is how a player without a guild is sent. The field runs
    // from 62 to 93, so the limit is 32 bytes as for the name.
    std::copy(f.guild.begin(), f.guild.end(), b.begin() + 62);
    for (int i = 0; i < 4; ++i) {
        // Slot i starts at 94 + 16 * i with the hero id, and its stars follow 4 bytes later: slot
        // 2 has its hero at 126 and its stars at 130. Slot 3 ends at 158, exactly where the
        // fighting capacity begins.
        loopservers::putLE32(b, 94 + 16 * i, f.heroes[i]);
        loopservers::putLE32(b, 98 + 16 * i, f.stars[i]);
    }
    loopservers::putLE32(b, 158, f.fight);
    return b;
}

// Logs a client in against the loopback gateway and installs the shell's listener, so that a
// delivered 2209 can open a card. The chat manager, friend list, stored block list and waiting
// notices are shared by the whole program, which is why they are reset around each test.
class TalkerInfoTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "关羽" artRes: "guanyu" }
            datas { tbxid: 102 id: 102 name: "张飞" artRes: "zhangfei" })");
        // The text that the blocking test expects as its toast; without this row there would be no
        // such wording to look up.
        ZovTest::loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 21003 id: 21003 alertCn: "已屏蔽该玩家" })");
        // Blocking a player writes this key, and the stored value does not go away with the
        // ChatManager. It is reset so that a block made in one test is not there when the next
        // begins.
        engine::UserDefault::getInstance()->setStringForKey("BLACKNAME", "");
        ChatManager::destroy();
        FriendManager::instance()->getfriendListInfo()->clear();
        logInRunning();
        setSocialCmdListener(&_shell);
        // Cleared after the login, so that a notice raised while logging in is not still waiting
        // when a test looks at its toasts.
        notifymanager::instance()->clear();
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        // The listener is a member of this fixture, while the pointer to it is global. It is taken
        // out first, before the panels go and before the fixture itself is destroyed.
        setSocialCmdListener(nullptr);
        // Several tests end with their card still on the top layer, so it is detached there before
        // the registry is told to drop the panels by name.
        if (TalkerInfo* card = ZovGuiManager::getPanel<TalkerInfo>()) {
            card->removeFromParent();
        }
        removePanels({"TalkerInfo", "ChatMainPanel", "FriendMainPanel", "ViewMain"});
        FriendManager::instance()->getfriendListInfo()->clear();
        ChatManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // Gives the bodies with this command id in the order the gateway recorded them. It does not
    // wait: a command still on its way is not in the result, so callers pump or probe first.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }
    // Reads the profile requests only after a probe command has reached the gateway. The probe is
    // sent last on the same ordered connection, so earlier requests have arrived by then, and an
    // empty result means that none was sent rather than that one is late.
    std::vector<massive::GetOtherUserInfo> detailsAsked() {
        const Bytes probe = loopservers::commandBody(kProbeId, 10);
        // The probes already received are counted first because a test may call this twice;
        // waiting for just one probe would then be satisfied by the old one.
        const size_t before = sent(kProbeId).size();
        CmdHandler::instance()->sendcmd(probe.data(), static_cast<int>(probe.size()));
        EXPECT_TRUE(pumpUntil([&] { return sent(kProbeId).size() > before; }, 3000));
        std::vector<massive::GetOtherUserInfo> out;
        for (const Bytes& body : _gateway->protoMessages("massive.GetOtherUserInfo")) {
            massive::GetOtherUserInfo m;
            EXPECT_TRUE(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
            out.push_back(m);
        }
        return out;
    }
    // Returns whichever card is open after the answer was handled. With a card already open that
    // is the old one, since the new answer is dropped, so a test wanting a second card closes the
    // first. The result can be null and callers assert on it.
    TalkerInfo* cardFor(const CardFields& f) {
        EXPECT_TRUE(deliver(observeCommand(f)));
        return ZovGuiManager::getPanel<TalkerInfo>();
    }
    static std::string text(engine::Node* node) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
            return label->getString();
        }
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) {
            return label->getString();
        }
        return "<none>";
    }
    // The card left the screen; the registry lets it go on a later frame.
    bool closed() {
        return pumpUntil([] { return ZovGuiManager::getPanel<TalkerInfo>() == nullptr; }, 1000);
    }
    // False also stands for a member that is missing or is not a ControlButton, so a true result
    // proves both the class and the state.
    static bool enabled(TalkerInfo* card, const char* name) {
        auto* button = dynamic_cast<engine::ControlButton*>(card->getMember(name));
        return button != nullptr && button->isEnabled();
    }
    // The three buttons come first and their three labels after them, so tests compare with six
    // equal values: a button and its label are expected to show and hide together.
    static std::vector<bool> buttonsShown(TalkerInfo* card) {
        std::vector<bool> shown;
        for (const char* name : {"infoBtn", "pmBtn", "shieldBtn", "infoLabel", "pmLabel", "shielLabel"}) {
            shown.push_back(card->getMember(name)->isVisible());
        }
        return shown;
    }

    app::ShellFeatureListeners _shell;
};

// Checks the default card as a whole: its place on the layer, the fallback texts for an empty
// guild and a zero arena rank, the heads and the buttons.
TEST_F(TalkerInfoTest, AnObserveAnswerOpensTheCardCentredOnTheTopLayerWithItsTextsAndPackedHeads) {
    TalkerInfo* card = cardFor(CardFields{});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(card->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(card->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_EQ(card->getThisId(), 77u);
    EXPECT_EQ(card->getHeroName(), "韩烈");
    EXPECT_EQ(text(card->getMember("name")), "韩烈");
    EXPECT_EQ(text(card->getMember("unionName")), "暂无军团");
    EXPECT_EQ(text(card->getMember("unionRank")), "3");
    EXPECT_EQ(text(card->getMember("pkRank")), "暂无排名");
    EXPECT_EQ(text(card->getMember("level")), "LV.18");
    EXPECT_EQ(text(card->getMember("fight")), "4321");
    // Slots 1 and 3 hold heroes: their heads stand in the first two places.
    ASSERT_NE(card->getHead(0), nullptr);
    ASSERT_NE(card->getHead(2), nullptr);
    EXPECT_EQ(card->getHead(1), nullptr);
    EXPECT_EQ(card->getHead(3), nullptr);
    // Heads are indexed by slot from 0, while places are filled without gaps. Slot 1 is empty, so
    // the head of slot 2 stands at "adjust2" and not at a third place.
    for (const auto& [slot, place] : {std::pair<int, const char*>{0, "adjust1"}, {2, "adjust2"}}) {
        HeroHeader* head = card->getHead(slot);
        const engine::Size size = head->getContentSize();
        // The place node gives the corner of the head, whereas the head's own position is its
        // centre, hence the half size: a head 80 by 80 would stand 40 right of and 40 above its
        // place.
        EXPECT_EQ(head->getPosition(),
                  card->getMember(place)->getPosition() + engine::Vec2(size.width / 2, size.height / 2))
            << place;
        EXPECT_EQ(head->getParent(), card->getMember(place)->getParent());
    }
    EXPECT_EQ(buttonsShown(card), std::vector<bool>(6, true));
    EXPECT_TRUE(enabled(card, "pmBtn"));
    EXPECT_TRUE(enabled(card, "shieldBtn"));
    EXPECT_TRUE(enabled(card, "infoBtn"));

    // One card at a time: an answer while one is open is dropped.
    CardFields other;
    other.id = 88;
    other.name = "别人";
    ASSERT_TRUE(deliver(observeCommand(other)));
    EXPECT_EQ(ZovGuiManager::getPanel<TalkerInfo>(), card);
    // The same pointer alone would not show that the answer was dropped, as the open card could
    // have been refilled; the id still being 77 does.
    EXPECT_EQ(card->getThisId(), 77u);
}

TEST_F(TalkerInfoTest, ButtonsFollowWhoIsShownAndWhetherTheFriendsScreenIsOpen) {
    CardFields own;
    // With the id of the logged-in player the card shows the user's own data. The guild and arena
    // rank are set as well, so the real values are seen in place of the fallback texts.
    own.id = kOwnId;
    own.guild = "虎豹骑";
    own.pkRank = 12;
    TalkerInfo* card = cardFor(own);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(card->getMember("unionName")), "虎豹骑");
    EXPECT_EQ(text(card->getMember("pkRank")), "12");
    EXPECT_EQ(buttonsShown(card), std::vector<bool>(6, true));
    // For the own card the two buttons stay visible, as the check above shows, and are only
    // disabled. The friends screen below hides them instead.
    EXPECT_FALSE(enabled(card, "pmBtn")) << "no private message to oneself";
    EXPECT_FALSE(enabled(card, "shieldBtn"));
    EXPECT_TRUE(enabled(card, "infoBtn"));
    card->clickClose(nullptr, 0);
    // The wait is needed before the next answer: while the registry still holds this card, a new
    // 2209 would be dropped.
    EXPECT_TRUE(closed());

    ASSERT_NE(ZovGuiManager::registry()->createPanel("FriendMainPanel"), nullptr);
    card = cardFor(CardFields{});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(buttonsShown(card), std::vector<bool>(6, false))
        << "view-only while the friends screen is open";
}

TEST_F(TalkerInfoTest, DetailAndHeadsAskForTheProfileAndTheHero) {
    TalkerInfo* card = cardFor(CardFields{});
    ASSERT_NE(card, nullptr);
    // The order of the two calls fixes the order of the requests below: the detail button gives
    // asked[0], the head gives asked[1].
    card->clickDetail(nullptr, 0);
    card->getHead(2)->buttonCallback(nullptr, 0);
    const std::vector<massive::GetOtherUserInfo> asked = detailsAsked();
    ASSERT_EQ(asked.size(), 2u);
    // The values 0 below would also be read from fields that were never set, so presence is
    // checked separately.
    EXPECT_TRUE(asked[0].has_type() && asked[0].has_userid() && asked[0].has_cardtbxid())
        << "all three fields set";
    EXPECT_EQ(asked[0].type(), 0u);
    EXPECT_EQ(asked[0].userid(), 77u);
    EXPECT_EQ(asked[0].cardtbxid(), 0u);
    // A head asks with type 1 and its own hero, 102 for slot 2, where the detail button sends type
    // 0 and hero 0.
    EXPECT_EQ(asked[1].type(), 1u);
    EXPECT_EQ(asked[1].userid(), 77u);
    EXPECT_EQ(asked[1].cardtbxid(), 102u);
    EXPECT_EQ(ZovGuiManager::getPanel<TalkerInfo>(), card) << "the detail keeps the card open";
}

TEST_F(TalkerInfoTest, BlockingAndPrivateMessageActOnTheShownPlayerAndCloseTheCard) {
    TalkerInfo* card = cardFor(CardFields{});
    ASSERT_NE(card, nullptr);
    card->clickShield(nullptr, 0);
    EXPECT_TRUE(ChatManager::instance()->isInBlackName(77));
    EXPECT_EQ(ChatManager::instance()->getNameByThisId(77), "韩烈");
    // Each blocked player is stored as the id, a dash, the name and a closing semicolon.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("BLACKNAME", ""), "77-韩烈;");
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, "已屏蔽该玩家");
    EXPECT_EQ(toasts.back().type, notifymanager::Notify2);
    EXPECT_TRUE(closed());

    // Another id and name than the blocked player, so that the chat checks below cannot be met by
    // values left from the first card.
    CardFields other;
    other.id = 99;
    other.name = "苏清";
    card = cardFor(other);
    ASSERT_NE(card, nullptr);
    card->clickPM(nullptr, 0);
    ChatManager* chat = ChatManager::instance();
    EXPECT_EQ(chat->getTalkerId(), 99u);
    EXPECT_EQ(chat->getTalkerName(), "苏清");
    EXPECT_EQ(chat->getCurrentChatType(), ChatManager::Private);
    // No chat window was open before, so this one was made by the button.
    auto* window = ZovGuiManager::getPanel<ChatMainPanel>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), GuiManager::instance()->getTopUILayer());
    ASSERT_NE(window->getTabButton(ChatMainPanel::kPrivateTab), nullptr);
    // The selected tab is recognised by its pressed sprite being the visible one.
    EXPECT_TRUE(window->getTabButton(ChatMainPanel::kPrivateTab)->getPressedSprite()->isVisible())
        << "a window opened for the message shows its private tab";
    EXPECT_TRUE(closed());
}

// A chat window already open on another channel turns to its private tab
// when a card starts a private message; no second window opens.
TEST_F(TalkerInfoTest, APrivateMessageTurnsAnOpenChatWindowToItsPrivateTab) {
    auto* window = ZovGuiManager::registry()->showCentredOnTopLayer<ChatMainPanel>();
    ASSERT_NE(window, nullptr);
    // Puts the window on the world channel first; without this the later change to the private tab
    // would prove nothing.
    window->click(0);
    ASSERT_EQ(ChatManager::instance()->getCurrentChatType(), ChatManager::World);
    CardFields other;
    other.id = 99;
    other.name = "苏清";
    TalkerInfo* card = cardFor(other);
    ASSERT_NE(card, nullptr);
    card->clickPM(nullptr, 0);
    EXPECT_EQ(ChatManager::instance()->getCurrentChatType(), ChatManager::Private);
    EXPECT_EQ(ChatManager::instance()->getTalkerId(), 99u);
    CoverBtn* privateTab = window->getTabButton(ChatMainPanel::kPrivateTab);
    ASSERT_NE(privateTab, nullptr);
    ASSERT_NE(privateTab->getPressedSprite(), nullptr);
    EXPECT_TRUE(privateTab->getPressedSprite()->isVisible());
    // The tab left behind has to lose its pressed look too, or two tabs would appear selected at
    // once.
    EXPECT_FALSE(window->getTabButton(0)->getPressedSprite()->isVisible());
    EXPECT_EQ(ZovGuiManager::getPanel<ChatMainPanel>(), window) << "the open window is the one used";
    EXPECT_TRUE(closed());
}

TEST_F(TalkerInfoTest, AFriendCardIsViewOnlyAndItsHeadsOpenTheFriendsProfileWhileTheFriendIsListed) {
    massive::RetOtherUserInfo record;
    record.mutable_main()->set_charid(5);
    record.mutable_main()->set_name("老友");
    record.mutable_main()->set_level(30);
    record.mutable_main()->set_pvprank(0);
    record.mutable_main()->set_fightpoint(9000);
    massive::UserCardData* hero = record.mutable_atk()->add_data();
    hero->set_baseid(102);
    hero->set_star(3);
    hero->set_thisid(55);
    FriendInfomation listed;
    listed.data = record;
    // The list holds its own copy at index 0, and it is the only entry, so index 1 used below lies
    // past the end.
    FriendManager::instance()->getfriendListInfo()->push_back(listed);

    // A friend's card is made directly and filled from a stored record; no 2209 is involved.
    auto* card = ZovGuiManager::registry()->showCentredOnTopLayer<TalkerInfo>();
    ASSERT_NE(card, nullptr);
    card->setIndex(0);
    card->setType(TalkerInfo::kFriendType);
    card->updateDataBaseInfo(record);
    // No friends screen is open in this test, so the buttons are hidden by the friend card itself,
    // unlike in the test of the friends screen.
    EXPECT_EQ(buttonsShown(card), std::vector<bool>(6, false));
    EXPECT_EQ(text(card->getMember("unionRank")), "暂无排名") << "a friend card has no guild rank";
    EXPECT_EQ(text(card->getMember("pkRank")), "暂无排名");
    EXPECT_EQ(text(card->getMember("unionName")), "暂无军团");
    EXPECT_EQ(text(card->getMember("level")), "LV.30");
    EXPECT_EQ(text(card->getMember("fight")), "9000");
    ASSERT_NE(card->getHead(0), nullptr);

    // A friend no longer in the list: the head does nothing.
    card->setIndex(1);
    card->getHead(0)->buttonCallback(nullptr, 0);
    EXPECT_TRUE(detailsAsked().empty());
    // Looks through the direct children of the top layer, so it tells that the profile is really
    // on the screen there.
    auto viewOnTop = [] {
        for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (dynamic_cast<ViewMain*>(c) != nullptr) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(viewOnTop());
    card->setIndex(0);
    card->getHead(0)->buttonCallback(nullptr, 0);
    EXPECT_TRUE(viewOnTop()) << "the friend's stored profile";
    EXPECT_TRUE(detailsAsked().empty()) << "a friend's head asks the server nothing";
}

TEST_F(TalkerInfoTest, AFriendCardFilledAgainHidesTheHeadsOfSlotsNowEmpty) {
    massive::RetOtherUserInfo first;
    first.mutable_main()->set_charid(5);
    for (uint32_t baseId : {101u, 102u}) {
        first.mutable_atk()->add_data()->set_baseid(baseId);
    }
    auto* card = ZovGuiManager::registry()->showCentredOnTopLayer<TalkerInfo>();
    ASSERT_NE(card, nullptr);
    card->updateDataBaseInfo(first);
    ASSERT_TRUE(card->getHead(0) != nullptr && card->getHead(1) != nullptr);
    // Taken before the refill, because the same head object is compared again afterwards.
    const engine::Vec2 second = card->getHead(1)->getPosition();
    // The friend list reuses the open card for a friend with one hero.
    massive::RetOtherUserInfo other;
    other.mutable_main()->set_charid(6);
    // An entry with base id 0 keeps slot 0 present but empty, so hero 102 stays in slot 1 instead
    // of moving up to slot 0.
    other.mutable_atk()->add_data()->set_baseid(0);
    other.mutable_atk()->add_data()->set_baseid(102);
    card->updateDataBaseInfo(other);
    // The head of an emptied slot is kept and hidden rather than destroyed, so getHead(0) is still
    // not null here.
    EXPECT_FALSE(card->getHead(0)->isVisible()) << "no stale hero in an empty slot";
    ASSERT_TRUE(card->getHead(1)->isVisible());
    // On a new card the only hero would be packed into the first place. A refill does not pack
    // again, so the head of slot 1 remains at the second place.
    EXPECT_EQ(card->getHead(1)->getPosition(), second) << "a head made before keeps its place";
}

}  // namespace
