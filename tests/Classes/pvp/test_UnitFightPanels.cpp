// The season panel, its opponent rows and the opponent detail over loopback
// TCP: a logged-in session whose gateway receives what the panels send and
// sends the season's replies, the real handler and stores, the game's panel
// registry with the layouts of assets/layout/, a frozen server clock and the
// scheduler run by hand (the countdown's ticks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleBetweenServerRank.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "HeroHeader.h"
#include "SeasonReplies.h"
#include "ServerBattleRankData.h"
#include "TableCatalogue.h"
#include "UnitFightData.h"
#include "UnitFightEnterCell.h"
#include "UnitFightEnterLayer.h"
#include "UnitFightFinishLayer.h"
#include "UnitFightHintLayer.h"
#include "UnitFightMainCell.h"
#include "UnitFightMainLayer.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/Control.h"
#include "gamedata.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::seasonBytes;
using loopservers::seasonReply;

// Tests drive the panels from both ends: season() delivers a server state through the real
// handler, text() and shown() read the resulting widgets by member name, press() and the touch
// calls act as the player, and nth() and received() read what reached the gateway. SetUp must
// finish before season() is used, because its times are offsets from _now.
class UnitFightPanelTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Ids 11 and 12 are the ones enemy() gives to its leader and cards. The detail test reads
        // these names back from the hero cells, so the two helpers must change together.
        ZovTest::loadTable(tbx::unitdata(), R"(
            datas { tbxid: 11 id: 11 name: "吕布" artRes: "lvbu" }
            datas { tbxid: 12 id: 12 name: "貂蝉" artRes: "diaochan" }
        )");
        // Both stores are singletons that outlive a test. They are dropped here and again in
        // TearDown so that a season delivered in one test is not on show in the next.
        UnitFightData::destroy();
        ServerBattleRankData::destroy();
        logInRunning();
        closePanels();
        engine::Director::getInstance()->mainLoop(0.0f);
        engine::Director::getInstance()->mainLoop(0.0f);
        // The server's clock stands still from here.
        s_frozen = GameTime::localClock();
        // The clock function returns a stored value, so every later reading gives the same
        // instant. The lambda can do without a capture because s_frozen is static.
        GameTime::setClock([] { return s_frozen; });
        // Read after the freeze, so _now and the panels' own idea of the time agree to the second.
        // A reading taken before it could fall in the previous second and shift every expected
        // countdown text by one.
        _now = static_cast<uint32_t>(GameTime::instance()->GetServerSecondTime());
        // Clears the seen mark so that the first opening in each test counts as new, whatever the
        // login or an earlier test left in it.
        gamedata::instance()->updateFunEffectState(UnitFightMainLayer::kNewFlag, 0);
    }
    // The order matters: panels go first, while the session and stores they use still exist, then
    // the real clock returns, then the session ends, and the stores are destroyed last.
    void TearDown() override {
        closePanels();
        GameTime::setClock(nullptr);
        PropertyRoadTest::TearDown();
        UnitFightData::destroy();
        ServerBattleRankData::destroy();
    }

    static void closePanels() {
        // Closing goes by name, so a panel that a new test opens has to be added to this list.
        // Otherwise nothing here removes it before the next test.
        removePanels({"UnitFightMainLayer", "UnitFightEnterLayer", "UnitFightHintLayer",
                      "BattleBetweenServerRank", "UnitFightRuleLayer", "UnitFightFinishLayer"});
        notifymanager::instance()->clear();
    }

    // The season panel as the main frame shows it: over the running scene.
    UnitFightMainLayer* openMain() {
        auto* panel = ZovGuiManager::registry()->showCentredPanel<UnitFightMainLayer>();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The caller can therefore receive null and has to check it before use.
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel != nullptr && panel->isRunning());
        return panel;
    }

    // A season state: open or not, the end or next start this many seconds
    // from now, and the opponents' text.
    bool season(bool open, int toEnd, int toStart, const std::string& enemys, int refreshes = 1) {
        // Negative offsets work although _now is unsigned: the sum wraps, so a toStart of -5 gives
        // the second five before _now. The enemys text is pasted in as it stands and must be empty
        // or whole blocks from enemy(); their order decides which row shows each one. The race,
        // score, rank and fights left are fixed, and the tests expect exactly these values.
        return deliver(seasonReply("csvrBattle.BattleMainInfo",
                                   std::string("isopen: ") + (open ? "true" : "false") +
                                       " end_time: " + std::to_string(_now + toEnd) +
                                       " next_start_time: " + std::to_string(_now + toStart) +
                                       " race_id: 3 score: 320 rank: 12 left_num: 4" +
                                       " refresh_num: " + std::to_string(refreshes) + " " + enemys));
    }
    // State 1 is an opponent still to beat and 2 a beaten one, as the row tests use them. Every
    // opponent gets the same charid, so only the name, state, cards and items tell two of them
    // apart.
    static std::string enemy(const std::string& name, int state, int cards, int items) {
        std::string text =
            "enemys { name: \"" + name + "\" state: " + std::to_string(state) +
            " charid: 123456789012 leaderid: 11 level: 50 rank: 3 fight_capacity: 900 platform: \"安卓\"" +
            " phoneSys: \"android\" zonenum: \"7区\"";
        for (int i = 0; i < cards; ++i) {
            // Base ids alternate and levels climb: three cards give 11 at level 40, 12 at 41 and
            // 11 at 42.
            text +=
                " cards { baseid: " + std::to_string(11 + i % 2) + " level: " + std::to_string(40 + i) + " }";
        }
        for (int i = 0; i < items; ++i) {
            text += " items { itemid: " + std::to_string(100 + i) + " num: 2 }";
        }
        return text + " }";
    }

    template <class P>
    static engine::Node* child(P* panel, const std::string& name) {
        return panel != nullptr ? panel->getMember(name) : nullptr;
    }
    template <class P>
    static std::string text(P* panel, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child(panel, name));
        return label != nullptr ? label->getString() : "<none>";
    }
    template <class P>
    static bool shown(P* panel, const std::string& name) {
        engine::Node* node = child(panel, name);
        // False means hidden or not found at all. Only a true result proves that the member
        // exists.
        return node != nullptr && node->isVisible();
    }

    static engine::Control* button(engine::Node* node, int tag) {
        // Depth first: a child is tested before its own children, and the first match wins. The
        // starting node itself is not tested, and a node that has the tag but is not a control is
        // passed over.
        for (engine::Node* c : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(c);
            if (control != nullptr && control->getTag() == tag) {
                return control;
            }
            if (engine::Control* found = button(c, tag)) {
                return found;
            }
        }
        return nullptr;
    }
    static bool press(engine::Node* node, int tag) {
        engine::Control* control = button(node, tag);
        if (control == nullptr) {
            return false;
        }
        // The event goes straight to the control, with no touch travelling through the screen, so
        // a test needs no coordinates.
        control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
        return true;
    }

    // Runs scheduled callbacks as if one second had passed, without drawing a frame. The frozen
    // clock does not move with it.
    static void tick() { engine::Director::getInstance()->getScheduler()->update(1.0f); }

    std::vector<std::string> received(const std::string& type) const {
        std::vector<std::string> out;
        // A snapshot that does not wait. An empty result shows that nothing was sent only when
        // flush() ran first.
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(type)) {
            out.emplace_back(bytes.begin(), bytes.end());
        }
        return out;
    }
    std::string nth(const std::string& type, size_t n) {
        if (!_gateway->waitForProto(type, 3000, n)) {
            return "<none>";
        }
        return received(type).at(n - 1);
    }
    // What the client sent so far has arrived: a probe sent after it has.
    void flush() {
        // The count is taken first so that flush() can run several times in a test. The probe is a
        // real BuyBattleTime message, so a test that counts those must allow for one more per
        // flush.
        const size_t before = received("csvrBattle.BuyBattleTime").size();
        CmdHandler::instance()->send_protomsg(csvrBattle::BuyBattleTime());
        ASSERT_NE(nth("csvrBattle.BuyBattleTime", before + 1), "<none>");
    }

    static UnitFightHintLayer* hint() { return ZovGuiManager::getPanel<UnitFightHintLayer>(); }
    static int enterLayersOnTop() {
        int n = 0;
        // Looks at direct children of the top layer only, which is where the detail is expected to
        // be attached.
        for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
            n += dynamic_cast<UnitFightEnterLayer*>(c) != nullptr ? 1 : 0;
        }
        return n;
    }

    static uint64_t s_frozen;
    uint32_t _now = 0;
};

uint64_t UnitFightPanelTest::s_frozen = 0;

TEST_F(UnitFightPanelTest, EnteringAsksForTheSeasonAndMarksItSeenOnce) {
    openMain();
    EXPECT_EQ(nth("csvrBattle.EnterCSvrBattle", 1), "");
    // The body is one protobuf field: 0x08 announces field 1 as a varint, and 0x02 is its value.
    EXPECT_EQ(nth("newmassive.ServerBattleNew", 1), std::string("\x08\x02", 2)) << "server_battle 2";
    // Flag numbers start at 1 while the state list starts at 0, hence the - 1.
    EXPECT_EQ(gamedata::instance()->getFunEffectState()[UnitFightMainLayer::kNewFlag - 1], 2u);
    removePanels({"UnitFightMainLayer"});
    openMain();
    EXPECT_EQ(nth("csvrBattle.EnterCSvrBattle", 2), "");
    flush();
    EXPECT_EQ(received("newmassive.ServerBattleNew").size(), 1u) << "sent while the flag was not set only";
}

TEST_F(UnitFightPanelTest, OpenSeasonShowsItsStateAndCountsDown) {
    UnitFightMainLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    // 90061 seconds are 25 * 3600 + 60 + 1, so the label must read 25:01:01: hours run past 24 and
    // are not folded into days.
    ASSERT_TRUE(season(true, 90061, 0, enemy("吕布", 1, 1, 1) + enemy("貂蝉", 2, 1, 1), 0));
    EXPECT_EQ(text(panel, "openFinishTime"), "25:01:01");
    EXPECT_EQ(text(panel, "openGameNum"), "第3赛期");
    EXPECT_EQ(text(panel, "curScore"), "320");
    EXPECT_EQ(text(panel, "curRank"), "12");
    EXPECT_EQ(text(panel, "fightNum"), "4");
    EXPECT_EQ(text(panel, "refreshNum"), "0");
    EXPECT_FALSE(shown(panel, "refreshTipNode")) << "no free refresh left";
    EXPECT_TRUE(shown(panel, "openTipNode"));
    EXPECT_FALSE(shown(panel, "m_pCloseTipNode"));
    EXPECT_TRUE(shown(panel, "m_pRefreshBtn"));

    // Two opponents: their rows show them, the other two stay loading.
    UnitFightMainCell* first = panel->getRow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(first, "infoNode"));
    EXPECT_FALSE(shown(first, "loadingNode"));
    EXPECT_EQ(text(first, "nameLabel"), "吕布");
    EXPECT_EQ(text(first, "zoneLabel"), "android安卓");
    EXPECT_EQ(text(first, "zoneIdLabel"), "7区");
    EXPECT_EQ(text(first, "levelLabel"), "LV.50");
    EXPECT_EQ(text(first, "rankLabel"), "3");
    EXPECT_EQ(text(first, "fightNum"), "900");
    EXPECT_FALSE(shown(first, "loseTipNode"));
    EXPECT_TRUE(shown(panel->getRow(1), "loseTipNode")) << "the beaten opponent";
    for (int i : {2, 3}) {
        EXPECT_TRUE(shown(panel->getRow(i), "loadingNode")) << i;
        EXPECT_FALSE(shown(panel->getRow(i), "infoNode")) << i;
    }

    // The server's second stands still: each tick takes one second off.
    tick();
    EXPECT_EQ(text(panel, "openFinishTime"), "25:01:00");
    tick();
    EXPECT_EQ(text(panel, "openFinishTime"), "25:00:59");
}

TEST_F(UnitFightPanelTest, ClosedSeasonWhoseStartPassedReadsEndedFromTheNextTick) {
    UnitFightMainLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    // With the start five seconds in the past there is nothing to count down. The label holds its
    // placeholder until the scheduler runs once, and only then changes to the ended text.
    ASSERT_TRUE(season(false, 0, -5, ""));
    EXPECT_EQ(text(panel, "finishTime"), "--:--:--");
    EXPECT_EQ(text(panel, "gameNums"), "第3赛期");
    EXPECT_FALSE(shown(panel, "openTipNode"));
    EXPECT_TRUE(shown(panel, "m_pCloseTipNode"));
    EXPECT_FALSE(shown(panel, "m_pRefreshBtn"));
    EXPECT_FALSE(shown(panel, "refreshTipLabel"));
    tick();
    EXPECT_EQ(text(panel, "finishTime"), "活动已结束");

    // A closed season with its start ahead counts down to it.
    ASSERT_TRUE(season(false, 0, 3661, ""));
    EXPECT_EQ(text(panel, "finishTime"), "01:01:01");
}

TEST_F(UnitFightPanelTest, RowsOpenTheDetailOnlyForAnOpponentStillToBeat) {
    UnitFightMainLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(season(true, 600, 0, enemy("吕布", 1, 1, 1) + enemy("貂蝉", 2, 1, 1)));
    // The touch passed is null here and below, so these calls hold only while the row's handlers
    // do not read it.
    EXPECT_TRUE(panel->getRow(0)->ccTouchBegan(nullptr)) << "a row takes every touch";
    panel->getRow(1)->ccTouchEnded(nullptr);
    panel->getRow(2)->ccTouchEnded(nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<UnitFightEnterLayer>(), nullptr) << "beaten, or no opponent";
    panel->getRow(0)->ccTouchEnded(nullptr);
    auto* detail = ZovGuiManager::getPanel<UnitFightEnterLayer>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getTargetIndex(), 0);
    // The open detail has to go first, or the last check would find this one and not show whether
    // the closed season opened another.
    removePanels({"UnitFightEnterLayer"});

    // The opponent is again in state 1, so the closed season is the only thing that can stop the
    // row from opening.
    ASSERT_TRUE(season(false, 0, 600, enemy("吕布", 1, 1, 1)));
    panel->getRow(0)->ccTouchEnded(nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<UnitFightEnterLayer>(), nullptr) << "the season is closed";
}

TEST_F(UnitFightPanelTest, ButtonsOpenTheRefreshAndPurchasePopupsAndAskForRankings) {
    UnitFightMainLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int refreshes;
        int tag;
        int kind;
    };
    // The refresh button picks its popup by the refreshes left: 0 gives the paid one, 1 or 3 the
    // free one. The buy button leads to the fights popup.
    for (const Case& c : {Case{0, UnitFightMainLayer::kRefreshTag, UnitFightHintLayer::kPaidRefresh},
                          Case{1, UnitFightMainLayer::kRefreshTag, UnitFightHintLayer::kFreeRefresh},
                          Case{3, UnitFightMainLayer::kRefreshTag, UnitFightHintLayer::kFreeRefresh},
                          Case{0, UnitFightMainLayer::kBuyTag, UnitFightHintLayer::kBuyFights}}) {
        ASSERT_TRUE(season(true, 600, 0, "", c.refreshes));
        ASSERT_TRUE(press(panel, c.tag));
        ASSERT_NE(hint(), nullptr);
        EXPECT_EQ(hint()->getKind(), c.kind) << c.refreshes << " refreshes, tag " << c.tag;
        // Removed so that the next round's hint() finds the popup of its own press.
        removePanels({"UnitFightHintLayer"});
    }

    // Rankings while closed ask for the past seasons only.
    ASSERT_TRUE(season(false, 0, 600, ""));
    ASSERT_TRUE(press(panel, UnitFightMainLayer::kRankTag));
    EXPECT_EQ(nth("csvrBattle.GetPreviousRankInfo", 1),
              seasonBytes("csvrBattle.GetPreviousRankInfo", "startRace: 0"));
    flush();
    EXPECT_TRUE(received("csvrBattle.GetCurRank").empty());
    EXPECT_NE(ZovGuiManager::getPanel<BattleBetweenServerRank>(), nullptr);
    ASSERT_TRUE(season(true, 600, 0, ""));
    ASSERT_TRUE(press(panel, UnitFightMainLayer::kRankTag));
    EXPECT_EQ(nth("csvrBattle.GetCurRank", 1),
              seasonBytes("csvrBattle.GetCurRank", "minRank: 1 maxRank: 50"));
    // The second message of this type, because the press during the closed season already sent the
    // first.
    EXPECT_EQ(nth("csvrBattle.GetPreviousRankInfo", 2),
              seasonBytes("csvrBattle.GetPreviousRankInfo", "startRace: 0"));
}

TEST_F(UnitFightPanelTest, DetailShowsTheLeadingFourHeroesAndRewards) {
    // The season panel is not opened here: the detail fills itself from the stored season alone.
    // Six cards and five items exceed the four places of each kind, and the later opponents have
    // fewer, so leftovers from a fuller one would show.
    ASSERT_TRUE(
        season(true, 600, 0, enemy("吕布", 1, 6, 5) + enemy("貂蝉", 1, 2, 3) + enemy("张辽", 1, 0, 1)));
    UnitFightEnterLayer* detail = UnitFightEnterLayer::showUnitFightEnterLayer(0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(text(detail, "nameLabel"), "吕布");
    EXPECT_EQ(text(detail, "levelLabel"), "LV.50");
    EXPECT_EQ(text(detail, "rankLabel"), "3");
    EXPECT_EQ(text(detail, "fightNum"), "900");
    EXPECT_EQ(text(detail, "zoneName"), "android安卓7区");
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "UnitFightMainLayer");
    for (int j = 0; j < 4; ++j) {
        ASSERT_NE(detail->getCell(j), nullptr);
        EXPECT_TRUE(detail->getCell(j)->isVisible()) << j;
        EXPECT_EQ(text(detail->getCell(j), "levelLabel"), std::to_string(40 + j));
        EXPECT_EQ(text(detail->getCell(j), "nameLabel"), j % 2 == 0 ? "吕布" : "貂蝉");
        ASSERT_NE(detail->getRewardHead(j), nullptr);
        EXPECT_TRUE(detail->getRewardHead(j)->isVisible()) << "four of five rewards";
    }

    // Another opponent refills the same popup in place.
    EXPECT_EQ(UnitFightEnterLayer::showUnitFightEnterLayer(1), detail);
    EXPECT_EQ(enterLayersOnTop(), 1);
    EXPECT_EQ(text(detail, "nameLabel"), "貂蝉");
    EXPECT_TRUE(detail->getCell(0)->isVisible());
    EXPECT_TRUE(detail->getCell(1)->isVisible());
    EXPECT_FALSE(detail->getCell(2)->isVisible()) << "two heroes";
    EXPECT_FALSE(detail->getCell(3)->isVisible());
    EXPECT_FALSE(detail->getRewardHead(3)->isVisible()) << "three rewards";

    // One reward after three leaves one head.
    UnitFightEnterLayer::showUnitFightEnterLayer(2);
    EXPECT_TRUE(detail->getRewardHead(0)->isVisible());
    for (int i : {1, 2, 3}) {
        EXPECT_FALSE(detail->getRewardHead(i)->isVisible()) << i;
    }

    // An index with no opponent leaves the popup as it was.
    UnitFightEnterLayer::showUnitFightEnterLayer(7);
    EXPECT_EQ(text(detail, "nameLabel"), "张辽");
}

TEST_F(UnitFightPanelTest, ChallengeSendsStartBattleAndNoFightsLeftOpensTheBuyPopup) {
    UnitFightMainLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(season(true, 600, 0, enemy("吕布", 1, 1, 1)));
    UnitFightEnterLayer* detail = UnitFightEnterLayer::showUnitFightEnterLayer(0);
    ASSERT_NE(detail, nullptr);
    // The press sends the charid of the opponent on show as enemyid, and the popup then waits for
    // the reply.
    ASSERT_TRUE(press(detail, UnitFightEnterLayer::kChallengeTag));
    EXPECT_EQ(nth("csvrBattle.StartBattle", 1),
              seasonBytes("csvrBattle.StartBattle", "enemyid: 123456789012"));
    EXPECT_NE(detail->getParent(), nullptr) << "the reply decides";

    // A refusal for another reason leaves it open.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.StartBattle", "ret: 1")));
    EXPECT_NE(detail->getParent(), nullptr);
    EXPECT_EQ(hint(), nullptr);

    // Code 4 is the refusal that closes the detail and offers more fights, where code 1 above
    // changed nothing.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.StartBattle", "ret: 4")));
    EXPECT_EQ(enterLayersOnTop(), 0) << "closed";
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hint()->getKind(), UnitFightHintLayer::kBuyFights);
}

TEST_F(UnitFightPanelTest, NewOpponentsRefillTheDetailItsChallengeNames) {
    ASSERT_TRUE(season(true, 600, 0, enemy("吕布", 1, 1, 1)));
    UnitFightEnterLayer* detail = UnitFightEnterLayer::showUnitFightEnterLayer(0);
    ASSERT_NE(detail, nullptr);
    // The detail keeps its index, not its opponent: index 0 now holds a new name, and the open
    // popup follows without being shown again.
    ASSERT_TRUE(season(true, 600, 0, enemy("貂蝉", 1, 1, 1)));
    EXPECT_EQ(text(detail, "nameLabel"), "貂蝉");
    ASSERT_TRUE(season(true, 600, 0, ""));
    EXPECT_EQ(text(detail, "nameLabel"), "貂蝉") << "no opponent at its index: left as it was";
    // The old name is still on the label, but the list is now empty, so the press finds no
    // opponent at index 0 and sends nothing.
    ASSERT_TRUE(press(detail, UnitFightEnterLayer::kChallengeTag));
    flush();
    EXPECT_TRUE(received("csvrBattle.StartBattle").empty()) << "nothing to challenge";
}

TEST_F(UnitFightPanelTest, SeasonEndClosesTheDetailAndShowsTheEnd) {
    // The season panel must be open before the end arrives, as it is the one that brings up the
    // finish popup checked below.
    openMain();
    ASSERT_TRUE(season(true, 600, 0, enemy("吕布", 1, 1, 1)));
    ASSERT_NE(UnitFightEnterLayer::showUnitFightEnterLayer(0), nullptr);
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.ActivityEnd", "race_id: 3")));
    EXPECT_EQ(enterLayersOnTop(), 0);
    EXPECT_TRUE(getUnitFightData()->getShowFinish());
    // The season panel on screen shows the end at once.
    auto* finish = ZovGuiManager::getPanel<UnitFightFinishLayer>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(finish->getInfo().race_id(), 3u);
}

}  // namespace
