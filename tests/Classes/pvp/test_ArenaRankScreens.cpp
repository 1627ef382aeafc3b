// The arena rank board with its line-up popup, and the reward list, over
// loopback TCP: a logged-in session (player 4242) whose gateway receives what
// the screens send and sends the board (2193) and the line-ups (2195) through
// the real handler, the rank data and the shell's arena answers; the game's
// panel registry with the layouts of assets/layout/ and the tables as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardTeamManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "GameMainUi.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "MonsterCardManager.h"
#include "PvpRandLayer.h"
#include "PvpRankCell.h"
#include "PvpRankInfo.h"
#include "PvpReplies.h"
#include "PvpRewardList.h"
#include "PvpRewardListCell.h"
#include "RankData.h"
#include "SceneMainCharacter.h"
#include "ShellArenaScreens.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "global_timemain.pb.h"
#include "itemlistdata.pb.h"
#include "massive.pb.h"
#include "pkgroup_reward.pb.h"
#include "pkrank_reward.pb.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;

// Sent with the player's own entry: a row carrying this id counts as the player's own, which the
// screen answers by itself, while a row such as 900001 leads to a request.
constexpr uint64_t kOwnId = 4242;  // the gateway's main record
// Ids of single cards, as the line-ups hold them, not of unit rows. The own-row test gives 7001
// the unit 101 and 7002 the unit 102.
constexpr uint64_t kCardA = 7001;
constexpr uint64_t kCardB = 7002;

// Fixture for the rank board and its popup, and the base of the reward list's fixture. A test
// opens a screen, delivers a command as the gateway would, and reads the result from the screen's
// named members. For the other direction it first waits until what the screen sent has arrived,
// then reads the gateway's record. Each test starts with no waiting messages and with the
// membership display off.
class ArenaRankScreensTest : public PropertyRoadTest {
  protected:
    // The order counts: the base brings up the session's surroundings, the city and unit tables
    // are filled before the log-in that lands in a city, and the arena's answers are installed
    // once the player is in. The messages are cleared last, so that those of the log-in don't mix
    // with the ones a test looks for, and one frame of zero length runs without moving the clock
    // on.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        ZovTest::loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "关羽" artRes: "guanyu" }
            datas { tbxid: 102 id: 102 name: "张飞" artRes: "zhangfei" }
            datas { tbxid: 103 id: 103 name: "赵云" artRes: "zhaoyun" })");
        logInRunning();
        app::installArenaScreens();
        SceneMainCharacter::instance()->setMirraVipOn(false);
        notifymanager::instance()->clear();
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // Undoes SetUp from the outside in: the named panels first, then the main frame that may have
    // held them, and the base's own parts at the end. A test that opened no frame gets null here
    // and skips that step.
    void TearDown() override {
        removePanels({"PvpRankInfo", "PvpRandLayer", "PvpRewardList", "HeroInfoPanel", "NewCard"});
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            // Two holders have to let go of the frame: the node tree it is shown in and the
            // registry that finds it by name.
            frame->removeFromParent();
            GuiManager::instance()->removePanel(GameMainUi::msClassTypeName);
        }
        SceneMainCharacter::instance()->setMirraVipOn(false);
        // Takes back what installArenaScreens set, so that a later test of another fixture doesn't
        // have its arena replies answered by these screens.
        pvp::setArenaScreens(nullptr);
        PropertyRoadTest::TearDown();
    }

    // Reads the requests for a hero's details that the gateway has recorded so far in the test, in
    // order of arrival. The wait comes first because an empty result proves something only once
    // everything sent earlier is in. A body that can't be parsed fails the test but still takes
    // its place in the list, so the count stays true.
    std::vector<massive::GetOtherUserInfo> detailsAsked() {
        sentHaveArrived();
        std::vector<massive::GetOtherUserInfo> out;
        for (const Bytes& body : _gateway->protoMessages("massive.GetOtherUserInfo")) {
            massive::GetOtherUserInfo m;
            EXPECT_TRUE(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
            out.push_back(m);
        }
        return out;
    }

    // Picks from the waiting messages those of type 4 whose text starts with the prefix, and keeps
    // their order, which the rank test compares. A text shorter than the prefix is simply unequal.
    static std::vector<std::string> frameToasts(const std::string& prefix) {
        std::vector<std::string> names;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            if (m.type == 4 && m.text.compare(0, prefix.size(), prefix) == 0) {
                names.push_back(m.text);
            }
        }
        return names;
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

    // Builds a board entry whose values follow from the rank, so a row can be told by its text:
    // rank 2 gives the name 将2 and 1002 fight points. The leader 101 is one of the unit rows
    // loaded in SetUp.
    static loopservers::PvpBangEntry entry(uint64_t charId, uint32_t rank, uint32_t vip = 0) {
        loopservers::PvpBangEntry e;
        e.charId = charId;
        e.leaderBaseId = 101;
        e.name = "将" + std::to_string(rank);
        e.rank = rank;
        e.fightPoint = 1000 + rank;
        e.mirraVipState = vip;
        return e;
    }
    // The board open with these entries; the player's own entry at rank 4.
    PvpRandLayer* board(const std::vector<loopservers::PvpBangEntry>& entries) {
        // The board has to be open before the reply is delivered, since the tests look at what the
        // reply does to a board on screen. On null the calling test stops at its own check.
        PvpRandLayer* layer = open<PvpRandLayer>();
        if (layer == nullptr) {
            return nullptr;
        }
        loopservers::PvpBangEntry own = entry(kOwnId, 4);
        // Set apart from the 1004 that rank 4 would give, so the own line can't pass by showing
        // the figure of a row.
        own.fightPoint = 61000;
        EXPECT_TRUE(
            deliver(loopservers::bangInfoCommand(own, static_cast<uint16_t>(entries.size()), entries)));
        return layer;
    }
    // The table's cell is only a holder; the row with the members is its child under kRowTag.
    // Gives null when there is no cell at the index or the child is of another type, which the
    // tests check before using it.
    static PvpRankCell* row(PvpRandLayer* layer, unsigned index) {
        engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(index);
        return cell != nullptr ? dynamic_cast<PvpRankCell*>(cell->getChildByTag(PvpRandLayer::kRowTag))
                               : nullptr;
    }
    // Sets both of the player's line-ups at once: team 0 is the attack, team 1 the defence. An id
    // of 0 leaves its place empty without moving the later ones, and a list may be shorter than
    // the four places of the popup.
    static void setLineUps(const std::vector<uint64_t>& attack, const std::vector<uint64_t>& defence) {
        card::TeamInfo teams;
        card::SingleTeamInfo* a = teams.add_data();
        a->set_team_id(0);
        for (uint64_t id : attack) {
            a->add_card_id(id);
        }
        card::SingleTeamInfo* d = teams.add_data();
        d->set_team_id(1);
        for (uint64_t id : defence) {
            d->add_card_id(id);
        }
        CardTeamManager::instance()->setCardTeamData(teams);
    }
};

// Follows one round trip, request 2192 and reply 2193, and then a second reply without a new
// request. The own line is filled from the separate own entry, the rows from the list, even though
// the player stands in both.
TEST_F(ArenaRankScreensTest, EnteringAsksForTheBoardAndTheReplyFillsTheOwnLineAndTheRows) {
    PvpRandLayer* layer = board({entry(900001, 1), entry(900002, 2), entry(kOwnId, 4)});
    ASSERT_NE(layer, nullptr);
    // Without this wait the count below could be read before the request has crossed the
    // connection.
    sentHaveArrived();
    const std::vector<Bytes> asked = sent(2192);
    ASSERT_EQ(asked.size(), 1u);
    const loopservers::PvpRequest request = loopservers::readPvpRequest(asked[0]);
    EXPECT_TRUE(request.ok);
    // The header alone is 10 bytes; the request for a player's line-ups has 18, the same header
    // and an id of 8 bytes.
    EXPECT_EQ(request.size, 10u);
    EXPECT_TRUE(request.restZero) << "the header alone (its order and time stamped by the session)";
    // Stops the test here if the count is wrong, as the loop below asks for cells 0 to 2.
    ASSERT_EQ(layer->getTableView()->getNumberOfCells(), 3u);
    EXPECT_EQ(text(layer->getMember("rankNum")), "4");
    // Rank 4 is the first to be written as a number; the picture beside it is for ranks 1 to 3.
    // The second reply at the end, with rank 2, turns both around.
    EXPECT_TRUE(layer->getMember("rankNum")->isVisible());
    EXPECT_FALSE(layer->getMember("rankNumSprite")->isVisible());
    EXPECT_EQ(text(layer->getMember("fightNum")), "61000");
    // The name comes from the player's main data. The own entry carries 将4, which would show here
    // if the reply were used instead.
    EXPECT_EQ(text(layer->getMember("userName")), pvp::nameText(getMainData()->name));
    const char* names[] = {"将1", "将2", "将4"};
    for (unsigned i = 0; i < 3; ++i) {
        PvpRankCell* r = row(layer, i);
        ASSERT_NE(r, nullptr) << i;
        // Row numbers start at 1, cell indices at 0. The number is the place in the list and not
        // the rank: the third row has number 3 and rank 4.
        EXPECT_EQ(r->getRow(), static_cast<int>(i) + 1);
        EXPECT_EQ(text(r->getMember("userName")), names[i]) << i;
        ASSERT_NE(r->getHead(), nullptr);
        // The head hangs under the layout's UserHeader node, not directly under the row.
        EXPECT_EQ(r->getHead()->getParent(), r->getMember("UserHeader"));
    }
    // A later board while on screen redraws it.
    ASSERT_TRUE(deliver(loopservers::bangInfoCommand(entry(kOwnId, 2), 1, {entry(kOwnId, 2)})));
    // The new list replaces the old one: one entry leaves one cell, not four.
    EXPECT_EQ(layer->getTableView()->getNumberOfCells(), 1u);
    EXPECT_FALSE(layer->getMember("rankNum")->isVisible());
    EXPECT_TRUE(layer->getMember("rankNumSprite")->isVisible());
}

// Checks both sides of each limit. The number's size is 55 below 100, 50 up to 999, 40 up to 9999
// and 35 at 10000. Ranks 1, 2 and 3 have a medal and a background of their own; the others in the
// list share one plate and one background.
TEST_F(ArenaRankScreensTest, RanksChooseTheirFontSizeMedalAndBackground) {
    struct Case {
        uint32_t rank;
        float font;
        bool number;
        const char* plate;
        const char* background;
    };
    // Columns: rank, font size, whether the number is seen, picture for the rank, picture behind
    // the row. The medal ranks keep size 55, as the size is set even where the number is hidden.
    const Case cases[] = {
        {99, 55, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
        {100, 50, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
        {999, 50, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
        {1000, 40, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
        {9999, 40, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
        {10000, 35, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
        {1, 55, false, "jjcRank_guanjun.png", "jjcRank_guanjundi.png"},
        {2, 55, false, "jjcRank_yanjun.png", "jjcRank_yajundi.png"},
        {3, 55, false, "jjcRank_jijun.png", "jjcRank_jijundi.png"},
        {4, 55, true, "jjcRank_di4ming.png", "jjcRank_dikuang.png"},
    };
    PvpRandLayer* layer = open<PvpRandLayer>();
    ASSERT_NE(layer, nullptr);
    // One board serves the whole loop; each reply puts a single entry in its first row. The own
    // entry stays at rank 4, so only the row's rank changes between the cases.
    for (const Case& c : cases) {
        // The messages of the case before would otherwise be compared as well, and each case
        // expects exactly two.
        notifymanager::instance()->clear();
        ASSERT_TRUE(deliver(loopservers::bangInfoCommand(entry(kOwnId, 4), 1, {entry(900001, c.rank)})));
        PvpRankCell* r = row(layer, 0);
        ASSERT_NE(r, nullptr) << c.rank;
        auto* number = dynamic_cast<engine::LabelTTF*>(r->getMember("rankNum"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->isVisible(), c.number) << c.rank;
        EXPECT_EQ(number->getFontSize(), c.font) << c.rank;
        // The text is set for the medal ranks too; only its visibility differs.
        EXPECT_EQ(number->getString(), std::to_string(c.rank));
        EXPECT_EQ(number->getZOrder(), 2);
        // The picture changes sides of the number, which stays at 2: as a plate it lies below at
        // 1, as a medal above at 3.
        EXPECT_EQ(r->getMember("randNumSprite")->getZOrder(), c.number ? 1 : 3) << c.rank;
        // The sample set has no rank pictures: the client names the ones it asks for.
        EXPECT_EQ(frameToasts("jjcRank_"), (std::vector<std::string>{c.plate, c.background})) << c.rank;
    }
}

// Two conditions must hold for a tag: the account's display is on, and the entry's state asks for
// it. State 1 shows the super tag, state 2 the plain one, and a state outside these, here 7, shows
// neither.
TEST_F(ArenaRankScreensTest, MembershipTagsShowOnlyWhileTheAccountShowsThem) {
    for (bool display : {false, true}) {
        // Set before the board is opened, so that the rows are already built under this setting.
        SceneMainCharacter::instance()->setMirraVipOn(display);
        PvpRandLayer* layer = board({entry(900001, 1, 1), entry(900002, 2, 2), entry(900003, 3, 7)});
        ASSERT_NE(layer, nullptr);
        const bool super[] = {true, false, false};
        const bool member[] = {false, true, false};
        for (unsigned i = 0; i < 3; ++i) {
            PvpRankCell* r = row(layer, i);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->getMember("m_pSVipTagSp")->isVisible(), display && super[i]) << display << i;
            EXPECT_EQ(r->getMember("m_pVipTagSp")->isVisible(), display && member[i]) << display << i;
        }
        // The board of this pass is taken away, so the next one opens a new board under the other
        // setting and doesn't find the old one.
        layer->removeFromParent();
        removePanels({"PvpRandLayer"});
    }
}

// Goes from a touch on someone else's row to the popup and back: request 2194, reply 2195, the
// heads' own requests, and closing. The popup is made by the reply, so its checks come after the
// delivery.
TEST_F(ArenaRankScreensTest, AnotherRowAsksForItsLineUpsOncePerTouchAndTheReplyFillsThePopupOnTheBoard) {
    PvpRandLayer* layer = board({entry(900001, 1), entry(kOwnId, 4)});
    ASSERT_NE(layer, nullptr);
    PvpRankCell* other = row(layer, 0);
    ASSERT_NE(other, nullptr);
    // The same row is touched on both ways in, once through the table and once through its own
    // button. Each sends its own request, and the second isn't held back while the first has no
    // reply.
    layer->tableCellTouched(layer->getTableView(), layer->getTableView()->cellAtIndex(0));
    other->buttonCallBack();
    sentHaveArrived();
    std::vector<Bytes> asked = sent(2194);
    ASSERT_EQ(asked.size(), 2u) << "one request per touch";
    for (const Bytes& body : asked) {
        const loopservers::PvpRequest request = loopservers::readPvpRequest(body);
        EXPECT_TRUE(request.ok);
        // 10 bytes of header and 8 of the player's id.
        EXPECT_EQ(request.size, 18u);
        EXPECT_EQ(request.charId, 900001u) << "the ranked player's id at 10";
        EXPECT_TRUE(request.restZero);
    }
    EXPECT_EQ(ZovGuiManager::getPanel<PvpRankInfo>(), nullptr) << "nothing shown before the reply";

    // baseIds counts from 0, the popup's heads from 1: baseIds[2] = 103 is the head at place 3.
    // The two line-ups fill different places, so a mix-up of attack and defence would show.
    loopservers::PvpTeam attack;
    attack.baseIds[0] = 101;
    attack.baseIds[2] = 103;
    attack.fightPoint = 4321;
    loopservers::PvpTeam defence;
    defence.baseIds[1] = 102;
    defence.fightPoint = 1234;
    ASSERT_TRUE(deliver(loopservers::pvpTeamInfoCommand(900001, "将1", 1, attack, defence)));
    auto* popup = ZovGuiManager::getPanel<PvpRankInfo>();
    ASSERT_NE(popup, nullptr);
    // The popup belongs to the board's node, so its position below is in the board's coordinates.
    EXPECT_EQ(popup->getParent(), layer);
    const engine::Size outer = layer->getContentSize();
    const engine::Size inner = popup->getContentSize();
    // Centred by its lower left corner: a popup 600 wide on a board 960 wide would stand at x =
    // 180.
    EXPECT_EQ(popup->getPosition(),
              engine::Vec2((outer.width - inner.width) * 0.5f, (outer.height - inner.height) * 0.5f));
    // While it is up, the popup keeps the input to itself; the end of the test checks that closing
    // gives this back.
    EXPECT_EQ(popup->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_FALSE(popup->isSelf());
    EXPECT_EQ(text(popup->getMember("userName")), "将1");
    // Delivered with rank 1, so the icon stands in for the number. The next test covers the number
    // with rank 7.
    EXPECT_FALSE(popup->getMember("RankNum")->isVisible());
    EXPECT_TRUE(popup->getMember("RankIcon")->isVisible());
    // The fight points are a label added under the background node and found by tag, as they are
    // no named member of the layout.
    EXPECT_EQ(text(popup->getMember("atkBkgNode")->getChildByTag(PvpRankInfo::kFightTag)), "4321");
    EXPECT_EQ(text(popup->getMember("defBkgNode")->getChildByTag(PvpRankInfo::kFightTag)), "1234");
    const bool attackShown[] = {true, false, true, false};
    const bool defenceShown[] = {false, true, false, false};
    for (int slot = 1; slot <= 4; ++slot) {
        // A head exists at each of the four places, even an empty one; emptiness is shown by
        // hiding it. That is why the pointer is checked first and the visibility after.
        ASSERT_NE(popup->getHead(true, slot), nullptr);
        EXPECT_EQ(popup->getHead(true, slot)->isVisible(), attackShown[slot - 1])
            << "a baseId 0 hides its head";
        EXPECT_EQ(popup->getHead(false, slot)->isVisible(), defenceShown[slot - 1]);
    }

    // A head asks for that hero's details: type 1 on the attack line-up, 2 on the defence.
    popup->getHead(true, 3)->buttonCallback(nullptr, 0);
    // Place 2 of the defence is baseIds[1], so hero 102 is asked for. The attack head at place 3
    // stands for baseIds[2], hero 103.
    popup->getHead(false, 2)->buttonCallback(nullptr, 0);
    const std::vector<massive::GetOtherUserInfo> details = detailsAsked();
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].userid(), 900001u);
    EXPECT_EQ(details[0].type(), 1u);
    EXPECT_EQ(details[0].cardtbxid(), 103u);
    EXPECT_EQ(details[1].type(), 2u);
    EXPECT_EQ(details[1].cardtbxid(), 102u);
    EXPECT_EQ(ZovGuiManager::getPanel<HeroInfoPanel>(), nullptr) << "opens nothing itself";

    // Closed, the popup leaves the board; the event lock goes back.
    popup->retain();
    // Closing takes the popup off its parent, which may have held the last reference. The retain
    // before it keeps the object alive for the two checks after, and the release gives that
    // reference back.
    popup->buttonCallback(nullptr, 0);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(popup->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL);
    popup->release();
}

// The reply alone is enough to make and fill the popup; the board is only needed to show it.
// Without one the popup stays in the registry with no parent, holding the player's id and texts.
// Rank 7 also covers the number in place of the icon.
TEST_F(ArenaRankScreensTest, LineUpsArrivingWhileTheBoardIsClosedFillThePopupUnshown) {
    loopservers::PvpTeam attack;
    attack.baseIds[0] = 101;
    ASSERT_TRUE(deliver(loopservers::pvpTeamInfoCommand(900007, "将7", 7, attack, loopservers::PvpTeam{})));
    auto* popup = ZovGuiManager::getPanel<PvpRankInfo>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(popup->getCharId(), 900007u);
    EXPECT_EQ(text(popup->getMember("RankNum")), "7");
    EXPECT_TRUE(popup->getMember("RankNum")->isVisible());
    EXPECT_FALSE(popup->getMember("RankIcon")->isVisible());
}

// The own row is answered from local data: the cards and teams set here, not a reply. The test
// runs in the main frame because a touch on an own head switches the frame to the hero panel.
TEST_F(ArenaRankScreensTest, TheOwnRowSendsNothingAndItsHeadsOpenTheHeroPanel) {
    // The line-ups name cards by id, so the cards must be in the store for the popup to find the
    // heroes 101 and 102.
    const std::vector<uint8_t> list =
        CardTest::cardList(50, {CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}});
    ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
    // The attack has a gap in the middle and one place missing, the defence has a single id. The
    // heads shown are thus 1 and 3 on the attack and 1 on the defence.
    setLineUps({kCardA, 0, kCardB}, {kCardB});
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_TRUE(frame != nullptr && frame->getMainPanel() != nullptr);
    frame->mainUISwitchToWithName("PvpRandLayer", true);
    // The switch takes some frames, so the test pumps until the frame names the board as its
    // current panel. Only then is the board taken from the registry and checked to be running.
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpRandLayer"; }, 1000));
    auto* layer = ZovGuiManager::getPanel<PvpRandLayer>();
    ASSERT_TRUE(layer != nullptr && layer->isRunning());
    ASSERT_TRUE(
        deliver(loopservers::bangInfoCommand(entry(kOwnId, 4), 2, {entry(900001, 1), entry(kOwnId, 4)})));
    sentHaveArrived();
    // Counted after the wait, so that commands still on their way from opening the board don't
    // land in the difference.
    const size_t before = _gateway->gameCommands().size();
    PvpRankCell* own = row(layer, 1);
    ASSERT_NE(own, nullptr);
    own->buttonCallBack();
    sentHaveArrived();
    // sentHaveArrived sends one command of its own, hence the one more: with n commands before, n
    // + 1 means the touch added none.
    EXPECT_EQ(_gateway->gameCommands().size(), before + 1) << "only the probe: the own row sends nothing";
    auto* popup = ZovGuiManager::getPanel<PvpRankInfo>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), layer);
    EXPECT_TRUE(popup->isSelf());
    EXPECT_EQ(popup->getCharId(), kOwnId);
    EXPECT_EQ(text(popup->getMember("RankNum")), "4");
    // The own fight points are worked out from the cards of team 0. The entry's 1004 isn't used.
    EXPECT_EQ(text(popup->getMember("atkBkgNode")->getChildByTag(PvpRankInfo::kFightTag)),
              std::to_string(CardTeamManager::instance()->getFightingCapacityWith(0)));
    const bool attackShown[] = {true, false, true, false};
    const bool defenceShown[] = {true, false, false, false};
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(popup->getHead(true, slot)->isVisible(), attackShown[slot - 1]) << slot;
        EXPECT_EQ(popup->getHead(false, slot)->isVisible(), defenceShown[slot - 1]) << "fewer than four ids";
    }
    // Place 3 holds kCardB, the place after the gap.
    popup->getHead(true, 3)->buttonCallback(nullptr, 0);
    EXPECT_TRUE(detailsAsked().empty()) << "the own heads ask for nothing";
    // An own head leads to the hero panel by switching the frame, which again takes some frames to
    // finish.
    EXPECT_TRUE(
        pumpUntil([&] { return frame->getCurGameMainUiPanel() == HeroInfoPanel::msClassTypeName; }, 1000));
}

// Adds the reward tables to the arena fixture. The rows differ in what the tests need: two items,
// four items, an item without a count, and an empty group reward. The arena tests above are not
// run again, as they are bound to the base fixture.
class PvpRewardListTest : public ArenaRankScreensTest {
  protected:
    void SetUp() override {
        ArenaRankScreensTest::SetUp();
        // A reward is a list of "item,count" pairs parted by semicolons: "900,5;901,2" is five of
        // item 900 and two of item 901.
        ZovTest::loadWholeTable(tbx::pkrank_reward(), R"(
            datas { tbxid: 1 id: 1 rank: "1" rank_txt: "第1名" rank_reward: "900,5;901,2" }
            datas { tbxid: 2 id: 2 rank: "2" rank_txt: "第2名" rank_reward: "900,4;901,3;902,2;903,1" }
            datas { tbxid: 3 id: 3 rank: "3" rank_txt: "第3名" rank_reward: "900;901,7" })");
        // Group rows hold a span of ranks, such as "1,10", where the rank rows hold a single one,
        // and have two rewards, one for the rank and one for the group.
        ZovTest::loadWholeTable(tbx::pkgroup_reward(), R"(
            datas { tbxid: 1 id: 1 rank: "1,10" rank_txt: "第1-10名" group_name: "王者组" group_art: ""
                    group_art_small: "jjc_group_s1.png" group_art_home: "" rank_reward: "900,20;901,10"
                    group_reward: "902,1" }
            datas { tbxid: 2 id: 2 rank: "11,50" rank_txt: "第11-50名" group_name: "钻石组" group_art: ""
                    group_art_small: "jjc_group_s2.png" group_art_home: "" rank_reward: "900,1;901,1;902,1;903,1"
                    group_reward: "" })");
        // Hour and minute parted by a comma; the list shows "21,05" as 21:05, with the leading
        // zero kept.
        ZovTest::loadWholeTable(tbx::global_timemain(), R"(
            datas { tbxid: 4 id: 4 systemName: "" time: "21,05" time_txt: "" value: "" })");
        // Item 901 has type 12, the others type 1. The touch test depends on it, as the action of
        // such an item opens the NewCard panel.
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 name: "经验丹" type: 1 }
            datas { tbxid: 901 item_id: 901 id: 901 name: "将魂" type: 12 }
            datas { tbxid: 902 item_id: 902 id: 902 name: "铜钱" type: 1 }
            datas { tbxid: 903 item_id: 903 id: 903 name: "元宝" type: 1 })");
    }
    // As with the board, the row is a child of the table's cell under a tag. Null means no cell at
    // the index or a child of another type.
    static PvpRewardListCell* rewardRow(PvpRewardList* list, unsigned index) {
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(index);
        return cell != nullptr ? dynamic_cast<PvpRewardListCell*>(cell->getChildByTag(PvpRewardList::kRowTag))
                               : nullptr;
    }
    // Gives the item's id as text, or "none" where the place has no icon, so filled and empty
    // places can be compared in one table.
    static std::string itemOf(PvpRewardListCell* r, int place) {
        HeroHeader* icon = r->getIcon(place);
        return icon != nullptr ? std::to_string(icon->getItemId()) : "none";
    }
};

// The list opens on the rank tab. Both lists of ids are read on opening, the group ids too,
// although their tab isn't shown yet.
TEST_F(PvpRewardListTest, TheRankTabShowsItsRowsWithAtMostThreeItemsAndTheTime) {
    PvpRewardList* list = open<PvpRewardList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->showsRanks());
    EXPECT_EQ(list->getRankIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list->getGroupIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(text(list->getMember("mTimeLabel")), "21:05");
    EXPECT_TRUE(list->getMember("m_pRankSp")->isVisible());
    EXPECT_FALSE(list->getMember("m_pTeamSp")->isVisible());
    EXPECT_FALSE(list->getMember("buttonSprite0")->isVisible());
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 3u);
    struct Case {
        const char* rankText;
        const char* items[3];
    };
    // Icons keep the place of their pair in the text. In "900;901,7" the first pair has no count
    // and leaves place 1 empty, while 901 stays at place 2 and doesn't move up.
    const Case cases[] = {
        {"第1名", {"900", "901", "none"}},   // two items: the third place as the layout has it
        {"第2名", {"900", "901", "902"}},    // four items: the first three
        {"第3名", {"none", "901", "none"}},  // an item without a count is skipped
    };
    for (unsigned i = 0; i < 3; ++i) {
        PvpRewardListCell* r = rewardRow(list, i);
        ASSERT_NE(r, nullptr) << i;
        // One row class serves both tabs with a layer for each; here the rank layer is on and the
        // group layer off.
        EXPECT_TRUE(r->getMember("sortRewardLayer")->isVisible());
        EXPECT_FALSE(r->getMember("groupRewardLayer")->isVisible());
        EXPECT_EQ(text(r->getMember("rankLabel")), cases[i].rankText);
        for (int place = 1; place <= 3; ++place) {
            EXPECT_EQ(itemOf(r, place), cases[i].items[place - 1]) << i << " place " << place;
            // On this tab a place stays visible even without an icon. The group tab hides it,
            // which the next test checks.
            EXPECT_TRUE(r->getMember("item" + std::to_string(place))->isVisible()) << i << " place " << place;
        }
    }
}

// Changes the group table between opening and switching tabs: it then has three rows, but the list
// goes on with the two ids it took on entry. Going back to the rank tab brings its three rows
// again.
TEST_F(PvpRewardListTest, TheGroupTabHidesEmptyPlacesAndSwitchesWithoutReadingTheTablesAgain) {
    PvpRewardList* list = open<PvpRewardList>();
    ASSERT_NE(list, nullptr);
    // A table changed after entry is not read: the lists of the entry stay.
    ZovTest::loadWholeTable(tbx::pkgroup_reward(), R"(
        datas { tbxid: 1 id: 1 rank: "1,10" rank_txt: "改过" group_name: "" group_art: ""
                group_art_small: "jjc_group_s1.png" group_art_home: "" rank_reward: "900,20;901,10" group_reward: "" }
        datas { tbxid: 2 id: 2 rank: "" rank_txt: "" group_name: "" group_art: "" group_art_small: ""
                group_art_home: "" rank_reward: "" group_reward: "" }
        datas { tbxid: 3 id: 3 rank: "" rank_txt: "" group_name: "" group_art: "" group_art_small: ""
                group_art_home: "" rank_reward: "" group_reward: "" })");
    notifymanager::instance()->clear();
    list->click(PvpRewardList::kGroupTab);
    EXPECT_FALSE(list->showsRanks());
    EXPECT_FALSE(list->getMember("m_pRankSp")->isVisible());
    EXPECT_TRUE(list->getMember("m_pTeamSp")->isVisible());
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 2u) << "the id list of the entry";
    PvpRewardListCell* first = rewardRow(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->getMember("sortRewardLayer")->isVisible());
    EXPECT_TRUE(first->getMember("groupRewardLayer")->isVisible());
    // Row 1 has the same rank reward in the old and the new table, so these checks of the icons
    // hold whichever of the two the row reads.
    EXPECT_EQ(itemOf(first, 1), "900");
    EXPECT_EQ(itemOf(first, 2), "901");
    // Hidden as well as empty, unlike on the rank tab.
    EXPECT_FALSE(first->getMember("item3")->isVisible()) << "two items hide the third place";
    EXPECT_EQ(first->getIcon(3), nullptr);
    list->click(PvpRewardList::kRankTab);
    EXPECT_TRUE(list->showsRanks());
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 3u);
}

// Runs three touches over the same row: one that moved, one beside the icons and one that is still
// and on an icon. The panel NewCard shows whether the action ran, so the touch that opens it has
// to come last.
TEST_F(PvpRewardListTest, OnlyAStillTouchRunsTheIconAction) {
    PvpRewardList* list = open<PvpRewardList>();
    ASSERT_NE(list, nullptr);
    PvpRewardListCell* r = rewardRow(list, 0);
    ASSERT_NE(r, nullptr);
    HeroHeader* icon = r->getIcon(2);  // item 901, a hero-card item: its action opens the preview
    ASSERT_NE(icon, nullptr);
    // The icon's position is in its parent's coordinates, so the parent converts it to the world
    // point that a touch carries.
    const engine::Vec2 onIcon = icon->getParent()->convertToWorldSpace(icon->getPosition());
    engine::TableViewCell* cell = list->getTableView()->cellAtIndex(0);
    list->touchBegan();
    // The move is remembered until the next touchBegan. The last touch below ends at the same
    // point and does run the action.
    list->touchMoved();
    list->touchEnded(cell, onIcon);
    EXPECT_EQ(GuiManager::instance()->getPanel("NewCard"), nullptr) << "a moved touch runs no icon action";
    list->touchBegan();
    // 200 to the right of the icon, so the touch is still but hits nothing.
    list->touchEnded(cell, onIcon + engine::Vec2(200.0f, 0.0f));
    EXPECT_EQ(GuiManager::instance()->getPanel("NewCard"), nullptr) << "a touch beside the icons";
    list->touchBegan();
    list->touchEnded(cell, onIcon);
    EXPECT_NE(GuiManager::instance()->getPanel("NewCard"), nullptr);
}

}  // namespace
