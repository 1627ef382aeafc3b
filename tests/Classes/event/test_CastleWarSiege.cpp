// The castle-war map, the ranking, the lumber yard and the wood-cutting game
// in a session against the loopback gateway, in the scene "CastleWar": the
// gateway sends the war's messages byte for byte, the real handlers write the
// war store, the panels (their layouts from assets/layout) redraw and send
// their requests, read back at the gateway; timers run on the director's
// clock.
#include <cmath>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "CastleRankList.h"
#include "CastleWarControl.h"
#include "CastleWarData.h"
#include "CastleWarFarm.h"
#include "CastleWarFarmLose.h"
#include "CastleWarFarmPlay.h"
#include "CastleWarMapLayer.h"
#include "CastleWarPopups.h"
#include "CastleWarReplies.h"
#include "CastleWarTown.h"
#include "Castle_War_car.pb.h"
#include "Castle_War_farm.pb.h"
#include "Castle_War_rank_reward.pb.h"
#include "Castle_War_settings.pb.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "engine/actions/Speed.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/Control.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "sounddata.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;
using loopservers::castleWarReply;

std::string textOf(const engine::Node* node) {
    return ui::textOf(node);
}

// A null node reads as hidden. A true result therefore also proves that the member exists, while a
// false one doesn't tell a hidden node from an absent one, which is why tests assert the panel
// itself first.
bool visible(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// Answers false for null and for a node that is not a Control, so a true result also proves the
// member's type.
bool enabled(const engine::Node* node) {
    const auto* control = dynamic_cast<const engine::Control*>(node);
    return control != nullptr && control->isEnabled();
}

// Side 1 holds places 1 (yard) and 2 (town), side 0 places 3 and 4.
std::string cities(uint32_t ownHp, uint32_t enemyHp, uint32_t ownVehicles = 0, uint32_t enemyVehicles = 0,
                   uint32_t countdown = 0) {
    // Builds the protobuf text of one CityBattleCityData. Places 2 and 4 carry hit points,
    // vehicles and a name; places 1 and 3 carry head counts alone. The counts differ so that a
    // label shows which place it was read from: 1 + 4 = 5 for place 2, 2 + 3 = 5 for place 1, 5 +
    // 1 = 6 for place 3. The place 4 entry has no head counts.
    return "city_data { place: 1 att_player_num: 2 def_player_num: 3 } "
           "city_data { place: 2 maxhp: 10000 currenthp: " +
           std::to_string(ownHp) + " vehicle_num: " + std::to_string(ownVehicles) +
           " att_player_num: 1 def_player_num: 4 city_name: \"东城\" } "
           "city_data { place: 3 att_player_num: 5 def_player_num: 1 } "
           "city_data { place: 4 maxhp: 20000 currenthp: " +
           std::to_string(enemyHp) + " vehicle_num: " + std::to_string(enemyVehicles) +
           " city_name: \"西城\" } left_refresh_vehicle_time: " + std::to_string(countdown);
}

// Each test starts logged in, on side 1, with full towns (10000 and 20000) and the castle-war
// scene settled. Messages go through deliver, whose result is asserted, and requests are read back
// with sent. Time moves when a test runs frames itself, so seconds can be counted exactly.
class CastleWarSiegeTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(nullptr); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadWholeTable(tbx::sounddata(), R"(
            datas { tbxid: 8 id: 8 filename: "castle_create" }
            datas { tbxid: 4000 id: 4000 filename: "castle_bgm" })");
        ZovTest::loadWholeTable(tbx::Castle_War_car(), R"(
            datas { tbxid: 1 id: 1 carName: "Ram" mapArt: "UI_CastleCar1" })");
        // Farm 1 lasts 30 s and pays 50, numbers that the wood game tests count on. Farm 2 is the
        // one with colour 2, and its reward of 30 is what the yard page shows before an offer has
        // come.
        ZovTest::loadWholeTable(tbx::Castle_War_farm(), R"(
            datas { tbxid: 1 id: 1 farmName: "松林" farmTime: 30 winReward: 50 colour: 3 }
            datas { tbxid: 2 id: 2 farmName: "竹林" farmTime: 20 winReward: 30 colour: 2 }
            datas { tbxid: 3 id: 3 farmName: "枫林" farmTime: 10 winReward: 10 colour: 3 }
            datas { tbxid: 4 id: 4 farmName: "杉林" farmTime: 5 winReward: 5 colour: 3 })");
        // The colours are strings of numbers split by colons. Row 3 has all three parts, and the
        // offer test expects its 10:20:30 as the text colour of farm 1.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 2 id: 2 txtColour: "10:20" miaoBianColour: "1:2" }
            datas { tbxid: 3 id: 3 txtColour: "10:20:30" miaoBianColour: "1:2:3" })");
        ZovTest::loadWholeTable(tbx::Castle_War_settings(), R"(
            datas { tbxid: 27 id: 27 setName: "mu_icon.png" }
            datas { tbxid: 28 id: 28 setName: "res_icon.png" })");
        configure(loopservers::Config());
        logInRunning();
        // Both records are in the war store before the scene opens, so the map's first drawing
        // already has hit points, names and rank. The first test reads 10000 and rank 7 without
        // sending anything. Place 0 is none of the four places.
        ASSERT_TRUE(
            deliver(castleWarReply<battle::CityBattleUserData>("place: 0 team: 1 rank: 7 score: 260")));
        ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleCityData>(cities(10000, 20000))));
        GuiManager::instance()->switchToScene("CastleWar");
        // The scene switch takes effect in the director's loop, so frames must run before the map
        // can be looked up.
        settleScene();
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // The casts give the list one element type, which the range loop needs. All four lookups
        // are done before the first panel is removed, and a panel that isn't open comes back null
        // and is skipped. A town panel is not in this list, so a test that opens one removes it
        // itself.
        for (Panel* panel : {static_cast<Panel*>(castlewar::shownPanel<CastleWarFarm>()),
                             static_cast<Panel*>(castlewar::shownPanel<CastleWarFarmPlay>()),
                             static_cast<Panel*>(castlewar::shownPanel<CastleRankList>()),
                             static_cast<Panel*>(castlewar::shownPanel<CastleWarFarmLose>())}) {
            if (panel != nullptr) {
                panel->removeFromParent();
            }
        }
        CastleWarControl::instance()->cleanMsg();
        // The director outlives the test, so a time scale left over from a game that ended early
        // would change how fast the next test's seconds pass.
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        frame();
        PropertyRoadTest::TearDown();
    }

    // Two short frames, enough for a scene switch to be carried out. The test that leaves the war
    // relies on the same two before it looks for the map again.
    static void settleScene() {
        engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
    }
    static void advance(float seconds) {
        // Steps of 1/64 s are exact in binary floating point, so 64 frames add up to one whole
        // second without drift. A part of a frame is rounded up: 0.2 s is 12.8 frames, so 13 run.
        // The 0.001 taken off keeps a rounding error in the product from adding a frame: 1 s gives
        // 63.999, which rounds up to 64. Zero seconds runs no frame.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    void flushClient() {
        // The marker is a CityBattlePlayerRelive sent behind whatever the client has sent so far;
        // once the gateway holds it, the earlier requests have been recorded as well. The count is
        // taken before sending, so a marker from an earlier flush can't end the wait.
        const size_t markers = _gateway->protoMessages("battle.CityBattlePlayerRelive").size() + 1;
        CmdHandler::instance()->send_protomsg(battle::CityBattlePlayerRelive());
        ASSERT_TRUE(_gateway->waitForProto("battle.CityBattlePlayerRelive", 3000, markers));
    }
    template <class Message>
    std::vector<Message> sent(const char* type) {
        // Flushing first makes an empty result mean that nothing was sent, not that it is still on
        // the way. If the flush fails, its assertion returns from flushClient alone and the
        // reading below goes on.
        flushClient();
        std::vector<Message> out;
        // The gateway's record is cumulative: the result holds the earlier messages of this type
        // too. Tests therefore compare counts before and after, or look at back() for the latest.
        for (const Bytes& body : _gateway->protoMessages(type)) {
            Message message;
            // EXPECT and not ASSERT, because a fatal assertion can't return from a function that
            // has a result.
            EXPECT_TRUE(message.ParseFromArray(body.data(), static_cast<int>(body.size())));
            out.push_back(message);
        }
        return out;
    }
    // Looked up anew on every call, and null once the war's scene has been left.
    static CastleWarMapLayer* map() { return castlewar::shownPanel<CastleWarMapLayer>(); }
    bool city(const std::string& text) { return deliver(castleWarReply<battle::CityBattleCityData>(text)); }
    bool user(const std::string& text) { return deliver(castleWarReply<battle::CityBattleUserData>(text)); }
    // The texts of the falling numbers under the bar's parent.
    static std::vector<std::string> falling(CastleWarMapLayer* m, bool own) {
        std::vector<std::string> out;
        // The falling numbers are children of the bar's parent, beside the bar. Its other children
        // fail the cast below and are skipped.
        engine::Node* bar = m->getMember(own ? "selfBloodBar" : "enemyBloodBar");
        for (engine::Node* child : bar->getParent()->getChildren()) {
            if (auto* label = dynamic_cast<LabelAnimateNode*>(child)) {
                out.push_back(textOf(label->getLabelTTF(0)));
            }
        }
        return out;
    }
    // One second of the map's clock (exactly one of its ticks), then the
    // shown hit points.
    static std::string second(CastleWarMapLayer* m, bool own) {
        // A whole second of frames moves the playback by one queued part, so calling this n times
        // plays n parts.
        advance(1.0f);
        return textOf(m->getMember(own ? "selfBloodCur" : "enemyBloodCur"));
    }
};

// Follows the queue of losses from message to label. A loss of 2600 is split into equal parts,
// while 900, 300 and 200 come as four empty parts and one with the whole amount. Either way a loss
// takes five seconds.
TEST_F(CastleWarSiegeTest, TheMapPlaysLossesBackInFivePartsOneASecond) {
    CastleWarMapLayer* m = map();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ("10000", textOf(m->getMember("selfBloodCur")));
    EXPECT_EQ("东城", textOf(m->getMember("selfName")));
    EXPECT_EQ("西城", textOf(m->getMember("enemyName")));
    // The head count is attackers plus defenders of place 2, 1 + 4.
    EXPECT_EQ("5人，0辆攻城车", textOf(m->getMember("selfCityNum")));
    EXPECT_EQ("5人", textOf(m->getMember("selfFormNum"))) << "own yard: place 1";
    EXPECT_EQ("6人", textOf(m->getMember("targetFormNum")));
    EXPECT_EQ("7", textOf(m->getMember("myRank")));
    ASSERT_NE(nullptr, m->getBar(true));
    EXPECT_FLOAT_EQ(100.0f, m->getBar(true)->getPercentage());

    // 2600: five falling -520, one a second.
    ASSERT_TRUE(city(cities(7400, 20000)));
    EXPECT_EQ("10000", textOf(m->getMember("selfBloodCur"))) << "the shown value moves only by playback";
    for (const char* expected : {"9480", "8960", "8440", "7920", "7400"}) {
        EXPECT_EQ(expected, second(m, true));
        // Exactly one number is expected each second, so the label of the last part must be gone
        // from the bar's parent by the time the next one is read.
        EXPECT_EQ(std::vector<std::string>{"-520"}, falling(m, true)) << expected;
    }
    // 7400 of 10000. The bar follows the shown value, so it reaches 74 with the fifth part.
    EXPECT_FLOAT_EQ(74.0f, m->getBar(true)->getPercentage());
    // A sixth second finds the queue empty and changes nothing.
    EXPECT_EQ("7400", second(m, true));

    // 900 on the enemy: four quiet seconds, then -900, mirrored.
    ASSERT_TRUE(city(cities(7400, 19100)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ("20000", second(m, false)) << i;
        // An empty part uses up its second without making a label, so no "-0" falls.
        EXPECT_TRUE(falling(m, false).empty());
    }
    EXPECT_EQ("19100", second(m, false));
    ASSERT_EQ(std::vector<std::string>{"-900"}, falling(m, false));

    // 300 and 200 within a second: ten parts, ten seconds.
    ASSERT_TRUE(city(cities(7100, 19100)));
    ASSERT_TRUE(city(cities(6900, 19100)));
    // A second loss is queued behind the first and not merged with it: 5 + 5 parts, though both
    // arrived before a single tick.
    EXPECT_EQ(10u, m->getQueue(true).size());
    // The fifth tick takes the 300 off 7400. Ticks six to nine are the empty parts of the second
    // loss, so 7100 still stands after nine, and the tenth takes off the 200.
    for (int i = 0; i < 9; ++i) {
        second(m, true);
    }
    EXPECT_EQ("7100", textOf(m->getMember("selfBloodCur")));
    EXPECT_EQ("6900", second(m, true));
    EXPECT_TRUE(m->getQueue(true).empty());

    // A repair keeps the old value; the next loss counts from the repaired one.
    ASSERT_TRUE(city(cities(9000, 19100)));
    advance(6.0f);
    // Six seconds are more than a full playback of five, so a queued change would have shown by
    // now. The raise from 6900 to 9000 leaves the label alone.
    EXPECT_EQ("6900", textOf(m->getMember("selfBloodCur")));
    ASSERT_TRUE(city(cities(8000, 19100)));
    // 8000 is less than the repaired 9000 but more than the 6900 on show, and such a message
    // queues nothing.
    EXPECT_TRUE(m->getQueue(true).empty()) << "9000 was never received as a loss";
}

TEST_F(CastleWarSiegeTest, ShownHitPointsStopAtZero) {
    // Queued parts larger than what is shown, as after a repair between losses.
    CastleWarMapLayer* m = map();
    ASSERT_NE(nullptr, m);
    // Together 12000 is taken from the 10000 on show. Split like the 2600 above, this is ten parts
    // of 1200: eight leave 400, and the ninth must stop at 0 instead of going to -800.
    m->pushBloodInfo(6000, true);
    m->pushBloodInfo(6000, true);
    for (int i = 0; i < 10; ++i) {
        // The tick is called directly, so ten parts play without running a frame.
        m->timeUpdate(1.0f);
    }
    EXPECT_EQ(0, m->getShownHp(true));
    EXPECT_EQ("0", textOf(m->getMember("selfBloodCur")));
    EXPECT_FLOAT_EQ(0.0f, m->getBar(true)->getPercentage());
    // A loss of zero or less is refused at the queue, so it costs no five seconds of empty parts
    // and a negative amount can't raise the hit points.
    m->pushBloodInfo(0, true);
    m->pushBloodInfo(-5, true);
    EXPECT_TRUE(m->getQueue(true).empty());
}

// The two nodes are driven crosswise. The vehicle count of the own town (place 2) decides about
// the one under EnemyVehicleNode, and the count of the enemy town (place 4) about the one under
// VehicleBkgNode.
TEST_F(CastleWarSiegeTest, TheMapShowsTheVehicleAnimationsByTheirCounts) {
    CastleWarMapLayer* m = map();
    ASSERT_NE(nullptr, m);
    engine::Node* foe = m->getMember("EnemyVehicleNode")->getChildByTag(CastleWarMapLayer::kTeamVehicleTag);
    engine::Node* team = m->getMember("VehicleBkgNode")->getChildByTag(CastleWarMapLayer::kTeamVehicleTag);
    ASSERT_NE(nullptr, foe);
    ASSERT_NE(nullptr, team);
    struct Case {
        uint32_t ownVehicles, enemyVehicles, vehicleType;
        bool foeShown, teamShown;
    };
    // The foe's animation shows at 3 vehicles and not at 2. The team's shows at 2 while the
    // player's vehicle_type is 0, but with type 1 it takes 3: the player's own vehicle is drawn
    // separately, so the count has to exceed it by two.
    for (const Case& c : {Case{3, 0, 0, true, false}, Case{2, 0, 0, false, false}, Case{0, 2, 0, false, true},
                          Case{0, 2, 1, false, false}, Case{0, 3, 1, false, true}}) {
        ASSERT_TRUE(user("place: 0 team: 1 hurt_value: 77 vehicle_type: " + std::to_string(c.vehicleType)));
        ASSERT_TRUE(city(cities(10000, 20000, c.ownVehicles, c.enemyVehicles)));
        EXPECT_EQ(c.foeShown, visible(foe)) << c.ownVehicles;
        EXPECT_EQ(c.teamShown, visible(team)) << c.enemyVehicles << " " << c.vehicleType;
    }
    // The own vehicle carries its damage.
    auto* own = dynamic_cast<LabelAnimateNode*>(
        m->getMember("VehicleBkgNode")->getChildByTag(CastleWarMapLayer::kOwnVehicleTag));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ("77", textOf(own->getLabelTTF(0)));
    ASSERT_TRUE(user("place: 0 team: 1 vehicle_type: 0"));
    // With vehicle_type back at 0 the node is gone from its parent, not just hidden, and no new
    // city data was needed for it.
    EXPECT_EQ(nullptr, m->getMember("VehicleBkgNode")->getChildByTag(CastleWarMapLayer::kOwnVehicleTag));
}

TEST_F(CastleWarSiegeTest, TheCountdownStopsAtZeroUntilNewCityData) {
    CastleWarMapLayer* m = map();
    ASSERT_NE(nullptr, m);
    // 62 s is shown as minutes and seconds, 01:02, and three ticks later as 00:59.
    ASSERT_TRUE(city(cities(10000, 20000, 0, 0, 62)));
    EXPECT_EQ("01:02", textOf(m->getMember("timeLabel")));
    advance(3.0f);
    EXPECT_EQ("00:59", textOf(m->getMember("timeLabel")));
    // New city data replaces the running countdown: it goes on from 2, not from 59.
    ASSERT_TRUE(city(cities(10000, 20000, 0, 0, 2)));
    // Three seconds more than the countdown has left. The label and the counter must both rest at
    // zero and not run past it.
    advance(5.0f);
    EXPECT_EQ("00:00", textOf(m->getMember("timeLabel")));
    EXPECT_EQ(0u, m->getCountdown());
}

// The sprites are numbered from the player's view, the places are absolute. Sprites 1 and 2 are
// the own and the other town, 3 and 4 the own and the other yard. Sprite 4 thus means place 3 for
// side 1 and place 1 for side 0.
TEST_F(CastleWarSiegeTest, TappingAPlaceAsksForItsPlaceBySide) {
    CastleWarMapLayer* m = map();
    ASSERT_NE(nullptr, m);
    struct Case {
        uint32_t team;
        int sprite;
        uint32_t place;
    };
    for (const Case& c : {Case{1, 4, 3}, Case{0, 4, 1}, Case{1, 1, 2}, Case{0, 2, 2}, Case{1, 3, 1}}) {
        ASSERT_TRUE(user("place: 0 team: " + std::to_string(c.team)));
        // Counted after the side has been set and before the taps, because the gateway's record
        // still holds the requests of the earlier cases.
        const size_t before = sent<battle::EnterScene>("battle.EnterScene").size();
        m->ExtSpriteTouched(c.sprite);
        m->ExtSpriteTouched(7);  // no such place: nothing
        std::vector<battle::EnterScene> enters = sent<battle::EnterScene>("battle.EnterScene");
        // Exactly one more for two taps, which also proves that sprite 7 sent nothing.
        ASSERT_EQ(before + 1, enters.size()) << c.sprite;
        EXPECT_EQ(c.place, enters.back().place()) << c.team << " " << c.sprite;
    }
}

TEST_F(CastleWarSiegeTest, TheMapsButtonsOpenTheRankingOnceAndLeaveTheWar) {
    CastleWarMapLayer* m = map();
    ASSERT_NE(nullptr, m);
    m->pressButton(CastleWarMapLayer::kRankTag);
    CastleRankList* ranks = castlewar::shownPanel<CastleRankList>();
    ASSERT_NE(nullptr, ranks);
    m->pressButton(CastleWarMapLayer::kRankTag);
    // The second press finds the ranking open and leaves it as it is. The same pointer and the
    // single request show that no second panel was built.
    EXPECT_EQ(ranks, castlewar::shownPanel<CastleRankList>());
    EXPECT_EQ(1u, sent<battle::GetRank>("battle.GetRank").size()) << "one ranking, one request";
    ranks->removeFromParent();

    // Set by hand so that the false read after leaving is a change made by the leave button and
    // not just the starting value.
    getCastleWarData()->setInCastleWar(true);
    m->pressButton(CastleWarMapLayer::kLeaveTag);
    // The name of the panel to return to is set as soon as the button is pressed; the scene itself
    // changes in the frames that follow.
    EXPECT_EQ("PVEList2", gamedata::instance()->getPassPanelName());
    settleScene();
    EXPECT_FALSE(getCastleWarData()->isInCastleWar());
    EXPECT_EQ(nullptr, map()) << "the main scene replaced the war's";
}

// --- the ranking ---------------------------------------------------------------

TEST_F(CastleWarSiegeTest, TheRankingAsksForTheTopTwentyAndColoursNamesBySide) {
    // A reward is a list of "item,count" pairs split by semicolons. Row 1 has two pairs, row 2 has
    // four for three heads, and id 3 is left out, so that a full, an overfull and an empty row are
    // all met.
    ZovTest::loadWholeTable(tbx::Castle_War_rank_reward(), R"(
        datas { tbxid: 1 id: 1 rank: "1" rank_txt: "第1名" rank_reward: "5,10;7,1" }
        datas { tbxid: 2 id: 2 rank: "2" rank_txt: "第2名" rank_reward: "5,1;6,2;7,3;8,4" }
        datas { tbxid: 4 id: 4 rank: "4" rank_txt: "第4名" rank_reward: "9" })");
    ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
        datas { tbxid: 5 id: 5 level: 1 } datas { tbxid: 6 id: 6 level: 1 }
        datas { tbxid: 7 id: 7 level: 1 } datas { tbxid: 8 id: 8 level: 1 })");
    ASSERT_TRUE(user("place: 0 team: 1 rank: 4 name: \"loopback\" score: 260"));
    map()->pressButton(CastleWarMapLayer::kRankTag);
    CastleRankList* ranks = castlewar::shownPanel<CastleRankList>();
    ASSERT_NE(nullptr, ranks);
    std::vector<battle::GetRank> asks = sent<battle::GetRank>("battle.GetRank");
    // The size is asserted first because the lines below index the vector.
    ASSERT_EQ(1u, asks.size());
    EXPECT_EQ(1u, asks[0].low_rank());
    EXPECT_EQ(20u, asks[0].high_rank());
    EXPECT_EQ("4.", textOf(ranks->getMember("m_pRankNum")));
    EXPECT_EQ("loopback", textOf(ranks->getMember("m_pUserName")));
    EXPECT_EQ("260", textOf(ranks->getMember("m_pUserScore")));

    ASSERT_TRUE(
        deliver(castleWarReply<battle::RankRet>("infos { rank: 1 name: \"林渊\" score: 980 team: 0 } infos { "
                                                "rank: 2 name: \"苏清\" score: 540 team: 1 }")));
    // Rows of both pages carry the same tag, so the cast is what tells them apart. Null means that
    // there is no cell at this index or that it holds a row of the other kind.
    auto rankRow = [&](unsigned i) -> CastleRankListPlayerCell* {
        engine::TableViewCell* cell = ranks->getTable()->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<CastleRankListPlayerCell*>(cell->getChildByTag(CastleRankList::kCellTag))
                   : nullptr;
    };
    // Row 1 is asked for because both records are needed: row 0 belongs to side 0 and row 1 to
    // side 1, and each has its own name colour.
    ASSERT_NE(nullptr, rankRow(1));
    EXPECT_EQ("1.", textOf(rankRow(0)->getMember("m_pRankNum")));
    EXPECT_EQ("林渊", textOf(rankRow(0)->getMember("m_pUserName")));
    EXPECT_EQ("980", textOf(rankRow(0)->getMember("m_pUserScore")));
    EXPECT_EQ(engine::Color3B(206, 32, 34), rankRow(0)->getMember("m_pUserName")->getColor());
    EXPECT_EQ(engine::Color3B(35, 221, 255), rankRow(1)->getMember("m_pUserName")->getColor());

    // The rewards: three rows for ids 1, 2, 3 (3 is the empty default row).
    ranks->pressButton(3);
    EXPECT_EQ(CastleRankList::kRewardPage, ranks->getPage());
    EXPECT_TRUE(visible(ranks->getMember("m_pPageOneBtn1")));
    EXPECT_TRUE(visible(ranks->getMember("m_pPlayerTwoBtn2")));
    // Three rows for ids 1 to 3, so id 4 with its incomplete reward "9" is not among them.
    ASSERT_EQ(3u, ranks->numberOfCellsInTableView(ranks->getTable()));
    auto rewardRow = [&](unsigned i) -> CastleRankListCell* {
        engine::TableViewCell* cell = ranks->getTable()->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<CastleRankListCell*>(cell->getChildByTag(CastleRankList::kCellTag))
                   : nullptr;
    };
    EXPECT_EQ(nullptr, rankRow(0)) << "the ranking rows are gone";
    // What one reward row must show: its caption, and which of the three item heads are visible.
    // Two pairs light two heads, four pairs light all three, and the empty default row lights none
    // and keeps the bare caption prefix.
    struct Row {
        const char* text;
        std::vector<bool> heads;
    };
    const std::vector<Row> rows = {{"排名范围：第1名", {true, true, false}},
                                   {"排名范围：第2名", {true, true, true}},
                                   {"排名范围：", {false, false, false}}};
    for (unsigned i = 0; i < rows.size(); ++i) {
        CastleRankListCell* row = rewardRow(i);
        ASSERT_NE(nullptr, row) << i;
        EXPECT_EQ(rows[i].text, textOf(row->getMember("groupLabel")));
        for (int k = 0; k < 3; ++k) {
            // All three heads exist in every row, even the empty one; a row without rewards hides
            // them.
            ASSERT_NE(nullptr, row->getHeader(k));
            EXPECT_EQ(rows[i].heads[k], row->getHeader(k)->isVisible()) << i << " " << k;
            // The layout's own item nodes stay hidden in every row, also where no head is shown in
            // their place.
            EXPECT_FALSE(row->getMember(k == 0 ? "item1" : k == 1 ? "item2" : "item3")->isVisible());
        }
    }
    // The first number of each pair is the item: "5,10;7,1" gives heads 5 and 7.
    EXPECT_EQ(5u, rewardRow(0)->getHeader(0)->getItemId());
    EXPECT_EQ(7u, rewardRow(0)->getHeader(1)->getItemId());

    // Back to the ranking: rows of the ranking kind again, scrolled to the top.
    ranks->getTable()->setContentOffset(engine::Vec2(0.0f, 0.0f));
    ranks->pressButton(2);
    ASSERT_NE(nullptr, rankRow(0));
    EXPECT_EQ(nullptr, rewardRow(0));
    EXPECT_FLOAT_EQ(ranks->getTable()->minContainerOffset().y, ranks->getTable()->getContentOffset().y);
    ranks->pressButton(1);
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleRankList>());
}

// --- the lumber yard -----------------------------------------------------------

std::string enemies(int n) {
    // Returns n enemy entries with a leading space, ready to be appended to a user record; zero
    // gives an empty string. Ids run from 101 and names from e1. in_farm is i % 2, so e1 is
    // cutting wood and e2 is not.
    std::string out;
    for (int i = 1; i <= n; ++i) {
        out +=
            " enemy { enemyid: " + std::to_string(100 + i) + " refresh_type: 1 name: \"e" +
            std::to_string(i) +
            "\" level: 12 fight_capacity: 900 icon: 102 left_hp: 500 wood_num: 7 resource_num: 9 in_farm: " +
            std::to_string(i % 2) + " left_farm_time: 4 }";
    }
    return out;
}

TEST_F(CastleWarSiegeTest, TheOwnYardOpensOnItsPageAndTheOthersOnThePlayers) {
    // For side 1, place 1 is its own yard. Receiving a user record with that place is what opens
    // the panel; nothing is pressed.
    ASSERT_TRUE(user("place: 1 team: 1 rank: 3 score: 55"));
    CastleWarFarm* farm = castlewar::shownPanel<CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    EXPECT_TRUE(visible(farm->getMember("m_pFarmMainLayer")));
    EXPECT_FALSE(visible(farm->getMember("m_pPlayerLayer")));
    EXPECT_TRUE(visible(farm->getMember("m_pFarmBtn2")));
    EXPECT_EQ("2 人正在进攻", textOf(farm->getMember("m_pAtkNumLabel")));
    EXPECT_EQ("3 人正在防守", textOf(farm->getMember("m_pDefNumLabel")));
    EXPECT_EQ("3", textOf(farm->getMember("m_pMyRankLabel")));
    // The request and the gateway's answer are the same message type. This is the client's
    // request, as no offer has been delivered yet.
    EXPECT_EQ(1u, sent<battle::CityBattleWood>("battle.CityBattleWood").size()) << "the offer is asked for";
    ASSERT_NE(nullptr, farm->getFarmMain());
    // The caption is built from the name of the side's town, place 2, since place 1 carries no
    // name.
    EXPECT_EQ("东城的伐木场", textOf(farm->getFarmMain()->getMember("m_pFarmName")));
    EXPECT_EQ("30", textOf(farm->getFarmMain()->getMember("m_pFarmNums2")))
        << "row 2's reward until an offer";

    // Tag 1 leaves at once; the other side's yard opens on the players.
    farm->pressButton(1);
    // The panel closes without waiting for an answer from the gateway.
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarFarm>());
    EXPECT_EQ(1u, sent<battle::LeaveScene>("battle.LeaveScene").size());
    ASSERT_TRUE(user("place: 3 team: 1"));
    farm = castlewar::shownPanel<CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    EXPECT_FALSE(visible(farm->getMember("m_pFarmMainLayer")));
    EXPECT_TRUE(visible(farm->getMember("m_pPlayerLayer")));
    // In the other side's yard the page button is disabled, and the press of tag 2 below shows
    // that the handler refuses the switch as well.
    EXPECT_FALSE(enabled(farm->getMember("m_pFarmBtn1")));
    farm->pressButton(2);
    EXPECT_FALSE(visible(farm->getMember("m_pFarmMainLayer"))) << "the yard tab does nothing";
    EXPECT_EQ("5 人正在进攻", textOf(farm->getMember("m_pAtkNumLabel")));
    // A second record only redraws; the head counts stay.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleCityData>(
        "city_data { place: 3 att_player_num: 9 } left_refresh_vehicle_time: 0")));
    ASSERT_TRUE(user("place: 3 team: 1 rank: 8"));
    EXPECT_EQ("5 人正在进攻", textOf(farm->getMember("m_pAtkNumLabel")));
    EXPECT_EQ("8", textOf(farm->getMember("m_pMyRankLabel")));
    farm->pressButton(4);
    std::vector<battle::EnterScene> enters = sent<battle::EnterScene>("battle.EnterScene");
    // back() on an empty vector is undefined, hence the fatal assertion before it.
    ASSERT_FALSE(enters.empty());
    EXPECT_EQ(98u, enters.back().place());
}

TEST_F(CastleWarSiegeTest, TheYardPageShowsTheOfferAndCountsTheRefreshDown) {
    ASSERT_TRUE(user("place: 1 team: 1"));
    CastleWarFarm* farm = castlewar::shownPanel<CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    CastleWarFarmMain* page = farm->getFarmMain();
    ASSERT_NE(nullptr, page);
    // An offer of two yards with no wait: the slots show farms 1 and 2 in the order sent, and the
    // refresh button is free at once.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleWood>("baseid: 1 baseid: 2 left_refresh_time: 0")));
    EXPECT_EQ("松林", textOf(page->getMember("m_pFarmLabel1")));
    EXPECT_EQ("耗时 20 秒", textOf(page->getMember("m_pFarmTimeLabel2")));
    // Farm 1 has colour 3, and quality row 3 gives 10:20:30.
    EXPECT_EQ(engine::Color3B(10, 20, 30), page->getMember("m_pFarmLabel1")->getColor());
    EXPECT_EQ("刷新", textOf(page->getMember("m_pRefreshTimeLabel")));
    EXPECT_TRUE(enabled(page->getMember("m_pRefreshBtn")));
    // With fewer than three yards on offer none of the three slots starts a game, not even the two
    // that are filled.
    for (int tag : {1, 2, 3}) {
        page->pressButton(tag);
    }
    EXPECT_TRUE(sent<battle::StartFarm>("battle.StartFarm").empty()) << "two yards: no start";

    // Of five ids the first three fill the slots, here farms 4, 3 and 2. Slot 2 therefore starts
    // farm 3: the request carries the farm's id and not the number of the slot.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleWood>(
        "baseid: 4 baseid: 3 baseid: 2 baseid: 1 baseid: 1 left_refresh_time: 3")));
    EXPECT_EQ("杉林", textOf(page->getMember("m_pFarmLabel1")));
    EXPECT_EQ("竹林", textOf(page->getMember("m_pFarmLabel3")));
    EXPECT_EQ("刷新(3秒)", textOf(page->getMember("m_pRefreshTimeLabel")));
    EXPECT_FALSE(enabled(page->getMember("m_pRefreshBtn")));
    page->pressButton(2);
    std::vector<battle::StartFarm> starts = sent<battle::StartFarm>("battle.StartFarm");
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(3u, starts[0].farm_id());
    page->pressButton(5);
    EXPECT_EQ(1u, sent<battle::CityBattleResetWood>("battle.CityBattleResetWood").size());

    // The count passes through 0 with the button still disabled, and the tick after that frees it.
    // A wait of 3 thus takes four seconds.
    for (const char* caption : {"刷新(2秒)", "刷新(1秒)", "刷新(0秒)"}) {
        advance(1.0f);
        EXPECT_EQ(caption, textOf(page->getMember("m_pRefreshTimeLabel")));
        EXPECT_FALSE(enabled(page->getMember("m_pRefreshBtn")));
    }
    advance(1.0f);
    EXPECT_EQ("刷新", textOf(page->getMember("m_pRefreshTimeLabel")));
    EXPECT_TRUE(enabled(page->getMember("m_pRefreshBtn")));
}

// An offer that may be renewed now, arriving while an earlier countdown runs,
// enables the button with "刷新" at once, and it stays so.
TEST_F(CastleWarSiegeTest, ARenewableOfferStopsTheRunningCountdown) {
    ASSERT_TRUE(user("place: 1 team: 1"));
    CastleWarFarm* farm = castlewar::shownPanel<CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    CastleWarFarmMain* page = farm->getFarmMain();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleWood>("baseid: 1 left_refresh_time: 3")));
    EXPECT_EQ("刷新(3秒)", textOf(page->getMember("m_pRefreshTimeLabel")));
    advance(1.0f);
    EXPECT_EQ("刷新(2秒)", textOf(page->getMember("m_pRefreshTimeLabel")));
    EXPECT_FALSE(enabled(page->getMember("m_pRefreshBtn")));

    // Arrives with 2 s still on the earlier countdown.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleWood>("baseid: 1 left_refresh_time: 0")));
    EXPECT_EQ("刷新", textOf(page->getMember("m_pRefreshTimeLabel")));
    EXPECT_TRUE(enabled(page->getMember("m_pRefreshBtn")));
    // Had the old countdown gone on, it would write 1 s and then 0 s over the caption and disable
    // the button again. Three seconds are enough to see both.
    for (int second = 1; second <= 3; ++second) {
        advance(1.0f);
        EXPECT_EQ("刷新", textOf(page->getMember("m_pRefreshTimeLabel"))) << second << " s later";
        EXPECT_TRUE(enabled(page->getMember("m_pRefreshBtn"))) << second << " s later";
    }
}

TEST_F(CastleWarSiegeTest, TheEnemyListKeepsItsScrollOnlyAboveFiveAndAttacksOnceInTwoSeconds) {
    ASSERT_TRUE(user("place: 3 team: 1" + enemies(2)));
    CastleWarFarm* farm = castlewar::shownPanel<CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    engine::TableView* table = farm->getTable();
    ASSERT_NE(nullptr, table);
    // Null when there is no cell at this index or it doesn't hold a player row, so the test
    // asserts the first row before using it.
    auto row = [&](unsigned i) -> CastleWarFarmPlayerCell* {
        engine::TableViewCell* cell = table->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<CastleWarFarmPlayerCell*>(cell->getChildByTag(CastleWarFarm::kCellTag))
                   : nullptr;
    };
    CastleWarFarmPlayerCell* first = row(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("e1", textOf(first->getMember("m_pUserNameLabel")));
    EXPECT_EQ("LV.12", textOf(first->getMember("m_pUserLevelLabel")));
    EXPECT_EQ("900", textOf(first->getMember("m_pUserFightPoint")));
    // The first item slot shows resource_num (9) and the second wood_num (7).
    EXPECT_EQ("9", textOf(first->getMember("m_pItemNum1")));
    EXPECT_EQ("7", textOf(first->getMember("m_pItemNum2")));
    EXPECT_TRUE(visible(first->getMember("m_pFarmAtkNode"))) << "e1 is cutting wood";
    EXPECT_FALSE(visible(first->getMember("m_pAtkNode")));
    EXPECT_FALSE(visible(row(1)->getMember("m_pFarmAtkNode")));
    EXPECT_EQ("采集中…(4)", textOf(first->getMember("m_pFarmLabel")));
    ASSERT_NE(nullptr, first->getHead());
    advance(1.0f);
    // The row counts its left_farm_time down by itself; no new record was delivered.
    EXPECT_EQ("采集中…(3)", textOf(first->getMember("m_pFarmLabel")));

    // Two taps within 2 s: one request carrying the stored entry.
    first->pressButton(1);
    first->pressButton(2);
    std::vector<battle::AttackEnemy> attacks = sent<battle::AttackEnemy>("battle.AttackEnemy");
    ASSERT_EQ(1u, attacks.size());
    EXPECT_EQ(101u, attacks[0].enemy().enemyid());
    EXPECT_EQ("e1", attacks[0].enemy().name());
    // The label already reads 3, but the request carries the entry as it was received, with 4.
    EXPECT_EQ(4u, attacks[0].enemy().left_farm_time());
    // Just past the lock of two seconds, so the next press counts again.
    advance(2.1f);
    first->pressButton(1);
    EXPECT_EQ(2u, sent<battle::AttackEnemy>("battle.AttackEnemy").size());

    // For each length the same record is sent twice with a scroll in between. At 5 entries the
    // list jumps back to the top, at 6 it keeps its place.
    struct Case {
        int count;
        bool keeps;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        ASSERT_TRUE(user("place: 3 team: 1" + enemies(c.count)));
        // 60 units away from the top offset, so that keeping the place and jumping to the top give
        // different values.
        table->setContentOffset(engine::Vec2(0.0f, table->minContainerOffset().y + 60.0f));
        const float scrolled = table->getContentOffset().y;
        ASSERT_TRUE(user("place: 3 team: 1" + enemies(c.count)));
        EXPECT_FLOAT_EQ(c.keeps ? scrolled : table->minContainerOffset().y, table->getContentOffset().y)
            << c.count;
    }
}

// The yard's rows are the yard's record's enemies, players only. A town's
// record (a siege vehicle, which carries no hero icon, ahead of a player)
// arriving while the yard is open opens the town and leaves the yard's rows
// as they were: no row looks a vehicle up as a hero.
TEST_F(CastleWarSiegeTest, ATownsRecordLeavesTheOpenYardsRowsAsTheyWere) {
    ASSERT_TRUE(user("place: 1 team: 1" + enemies(2)));
    CastleWarFarm* farm = castlewar::shownPanel<CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    engine::TableView* table = farm->getTable();
    ASSERT_NE(nullptr, table);
    auto row = [&](unsigned i) -> CastleWarFarmPlayerCell* {
        engine::TableViewCell* cell = table->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<CastleWarFarmPlayerCell*>(cell->getChildByTag(CastleWarFarm::kCellTag))
                   : nullptr;
    };
    ASSERT_NE(nullptr, row(0));
    EXPECT_EQ("e1", textOf(row(0)->getMember("m_pUserNameLabel")));

    // The first entry has refresh_type 0 and a vehicle's baseid but no name or icon; the second is
    // a player with level 15. Had the yard taken over this record, its rows would show other names
    // and levels than e1, e2 and 12.
    ASSERT_TRUE(
        user("place: 4 team: 1 rank: 7 enemy { enemyid: 8001 refresh_type: 0 baseid: 1 left_hp: 600 } "
             "enemy { enemyid: 9101 refresh_type: 1 name: \"霍川\" level: 15 icon: 102 left_hp: 1000 }"));
    CastleWarTown* town = castlewar::shownPanel<CastleWarTown>();
    ASSERT_NE(nullptr, town) << "the town's record opens the town";
    EXPECT_EQ(farm, castlewar::shownPanel<CastleWarFarm>());
    // The yard was opened by a record without a rank, so a 7 here could come only from the town's
    // record.
    EXPECT_NE("7", textOf(farm->getMember("m_pMyRankLabel"))) << "the yard is not redrawn";
    for (unsigned i : {0u, 1u}) {
        ASSERT_NE(nullptr, row(i));
        EXPECT_EQ("e" + std::to_string(i + 1), textOf(row(i)->getMember("m_pUserNameLabel")));
        EXPECT_EQ("LV.12", textOf(row(i)->getMember("m_pUserLevelLabel")));
    }
    // TearDown doesn't remove a town, so it is taken down here.
    town->removeFromParent();
}

// --- the wood-cutting game -----------------------------------------------------

class CastleWarWoodGameTest : public CastleWarSiegeTest {
  protected:
    // The gateway's answer to a start opens the game, so no button is needed. Farm 1 gives 30 s of
    // play and a reward of 50. The result may be null, and each test asserts it before going on.
    CastleWarFarmPlay* start() {
        EXPECT_TRUE(deliver(castleWarReply<battle::StartFarm>("ret: 0 farm_id: 1 maxhit: 120 rank: 2550")));
        return castlewar::shownPanel<CastleWarFarmPlay>();
    }
    // The bead at that height, then a tap with no lock left over.
    static void chopAt(CastleWarFarmPlay* game, float y) {
        // Moves the bead just before the tap. No frame runs in between, so its running action
        // can't carry it away, and with the lock cleared many cuts can be made within one frame.
        engine::Node* bead = game->getMember("m_pBeadSp");
        bead->setPosition(bead->getPosition().x, y);
        game->cleanClickLock();
        game->chop();
    }
    // Box at y 560, 60 high: good strictly between 500 and 560.
    static void good(CastleWarFarmPlay* game) { chopAt(game, 530.0f); }
    // 600 is above the upper edge of the box, so the tap is a miss.
    static void bad(CastleWarFarmPlay* game) { chopAt(game, 600.0f); }
};

TEST_F(CastleWarWoodGameTest, TapsCountOnlyAfterTheIntroAndOnceIn0_3Seconds) {
    CastleWarFarmPlay* game = start();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ("30", textOf(game->getMember("m_pUserLeftTimeLabel")));
    EXPECT_EQ("120", textOf(game->getMember("m_pUserMaxCutLabel")));
    // The rank 2550 is in hundredths of a percent, shown as 25.50%.
    EXPECT_EQ("25.50%", textOf(game->getMember("m_pCityMaxCutLabel")));
    EXPECT_FALSE(visible(game->getMember("m_pFarmEndLayer")));
    game->getMember("m_pBeadSp")->stopAllActions();  // held where the test puts it
    game->getMember("m_pBeadSp")->setPosition(560.0f, 530.0f);
    game->chop();
    // A tap during the intro is dropped before it takes the lock; otherwise it could swallow the
    // first real one.
    EXPECT_EQ(0, game->getHits()) << "the intro is on";
    EXPECT_FALSE(game->isClickLocked());
    // The intro is over after 3.1 s. The bead has no action left, so it still rests at 530 inside
    // the box.
    advance(3.1f);
    ASSERT_TRUE(game->isStarted());

    game->chop();
    // 13 frames, still within the 0.3 s lock of the first cut. The 26 frames further down end
    // about 0.6 s after that cut, so the third tap counts.
    advance(0.2f);
    game->chop();
    EXPECT_EQ(1, game->getHits()) << "0.2 s apart: once";
    advance(0.4f);
    game->chop();
    EXPECT_EQ(2, game->getHits()) << "0.4 s apart: both";

    // Exactly on an edge is a miss.
    for (float y : {560.0f, 500.0f}) {
        chopAt(game, y);
        // The combo stood at 2, so the first edge proves the reset; the unchanged hits below prove
        // that neither edge counted.
        EXPECT_EQ(0, game->getCombo()) << y;
    }
    EXPECT_EQ(2, game->getHits());
}

TEST_F(CastleWarWoodGameTest, ComboGainsSpeedAndTheReport) {
    CastleWarFarmPlay* game = start();
    ASSERT_NE(nullptr, game);
    advance(3.1f);
    ASSERT_TRUE(game->isStarted());
    // Gains by the combo reached: 1 (1..6), 2 (7..15), 3 (16..25), 4 (26+);
    // the score after each of 30 good cuts in a row.
    const int totals[30] = {1,  2,  3,  4,  5,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24,
                            27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 58, 62, 66, 70, 74};
    // Checked after every cut, since the gain changes at 7, 16 and 26. The stages add up as 6 x 1
    // = 6, 9 x 2 = 18 (24), 10 x 3 = 30 (54) and 5 x 4 = 20 (74).
    for (int combo = 1; combo <= 30; ++combo) {
        good(game);
        ASSERT_EQ(combo, game->getCombo());
        ASSERT_EQ(totals[combo - 1], game->getCutTotal()) << combo;
        if (combo == 5) {
            EXPECT_FLOAT_EQ(1.15f, game->getBeadSpeed());
        }
    }
    EXPECT_FLOAT_EQ(2.0f, game->getBeadSpeed());
    // The bead's motion is wrapped in a Speed action found by its tag, so a new factor can be
    // applied while it runs. The game's own number alone would not prove that the bead got faster.
    auto* speed = dynamic_cast<engine::Speed*>(
        game->getMember("m_pBeadSp")->getActionByTag(CastleWarFarmPlay::kBeadActionTag));
    ASSERT_NE(nullptr, speed);
    EXPECT_FLOAT_EQ(2.0f, speed->getSpeed()) << "the running bead took the factor";
    EXPECT_EQ("74", textOf(game->getMember("m_pUserCurrentCutLabel")));
    ASSERT_NE(nullptr, game->getComboNode());
    EXPECT_EQ("30", textOf(game->getComboNode()->getChildByTag(1)));
    bad(game);
    EXPECT_EQ(0, game->getCombo());
    // A miss costs the combo, not the wood already cut.
    EXPECT_EQ(74, game->getCutTotal());
    good(game);
    // 74 + 1, where an unbroken combo would have added 4.
    EXPECT_EQ(75, game->getCutTotal()) << "a miss starts the combo over";
}

TEST_F(CastleWarWoodGameTest, TimeUpReportsTheWoodAndTheVerdictClosesThePanel) {
    CastleWarFarmPlay* game = start();
    ASSERT_NE(nullptr, game);
    advance(3.1f);
    ASSERT_TRUE(game->isStarted());
    // 40 wood: a run of 20 (39), a miss, one more.
    for (int i = 0; i < 20; ++i) {
        good(game);
    }
    bad(game);
    good(game);
    ASSERT_EQ(40, game->getCutTotal());
    // At scale 1 the seconds of advance are the seconds of the game's clock.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    advance(29.0f);
    // One second before the end nothing may have been reported yet.
    EXPECT_TRUE(sent<battle::StopFarm>("battle.StopFarm").empty());
    EXPECT_EQ("1", textOf(game->getMember("m_pUserLeftTimeLabel")));
    advance(1.0f);
    EXPECT_EQ("0", textOf(game->getMember("m_pUserLeftTimeLabel")));
    EXPECT_FALSE(game->isStarted());
    std::vector<battle::StopFarm> reports = sent<battle::StopFarm>("battle.StopFarm");
    ASSERT_EQ(1u, reports.size());
    // The farm's reward of 50 plus the 40 cut.
    EXPECT_EQ(90u, reports[0].wood_num());
    // hit_num carries the wood cut, 40, and not the number of good taps, which is 21.
    EXPECT_EQ(40u, reports[0].hit_num());
    // ret is the gateway's verdict, so the client's report leaves it unset.
    EXPECT_FALSE(reports[0].has_ret());
    EXPECT_TRUE(GuiManager::instance()->isLoadingShown());
    // The helper clears the tap lock, so what refuses this cut is that the game has stopped.
    good(game);
    EXPECT_EQ(40, game->getCutTotal()) << "no taps after time-up";

    ASSERT_TRUE(deliver(castleWarReply<battle::StopFarm>(
        "ret: 0 wood_num: 90 attack: true orign_hp: 1000 left_hp: 455 maxhit: 130 rank: 300")));
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown());
    EXPECT_TRUE(visible(game->getMember("m_pFarmEndLayer")));
    EXPECT_EQ("90", textOf(game->getMember("m_pRewardNumLabel")));
    // 455 of 1000 is 45.5%, and the notice cuts the fraction off.
    EXPECT_EQ("您在伐木过程中部队遭到袭击，生命值由100%降至45%",
              textOf(game->getMember("m_pGameFightLabel")));
    EXPECT_EQ("130", textOf(game->getMember("m_pUserMaxCutLabel")));
    // The panel removes itself when its closing countdown ends. The extra reference keeps the
    // pointer valid for the checks after that and is given back at the end.
    game->retain();
    advance(1.6f);
    EXPECT_EQ("点击关闭界面（1）", textOf(game->getMember("m_pEndGameTime")));
    EXPECT_NE(nullptr, game->getParent());
    advance(1.5f);
    EXPECT_EQ(nullptr, game->getParent()) << "closed 3 s after the verdict";
    game->release();
}

TEST_F(CastleWarWoodGameTest, AQuietVerdictHidesTheNoticeAndALostYardQueuesItsPopup) {
    CastleWarFarmPlay* game = start();
    ASSERT_NE(nullptr, game);
    // Set to a value other than 1 so that timeUp has something to put back.
    engine::Director::getInstance()->getScheduler()->setTimeScale(2.0f);
    game->timeUp();
    EXPECT_FLOAT_EQ(1.0f, engine::Director::getInstance()->getScheduler()->getTimeScale());
    // A ret of 2 is a lost yard: besides the verdict it brings up the popup with the wood_num of
    // the message.
    ASSERT_TRUE(deliver(castleWarReply<battle::StopFarm>("ret: 2 wood_num: 33 attack: false")));
    EXPECT_FALSE(visible(game->getMember("m_pGameFightLabel")));
    CastleWarFarmLose* lost = castlewar::shownPanel<CastleWarFarmLose>();
    ASSERT_NE(nullptr, lost);
    EXPECT_EQ("33", textOf(lost->getMember("m_pFarmNumLabel")));
    // Tag 1 lets the queue go on: a second loss shows a fresh popup.
    ASSERT_TRUE(deliver(castleWarReply<battle::StopFarm>("ret: 2 wood_num: 44")));
    EXPECT_EQ("33", textOf(lost->getMember("m_pFarmNumLabel"))) << "one popup at a time";
    // The callback goes by the sender's tag, so a bare node with tag 1 does for the button.
    engine::Node* button = engine::Node::create();
    button->setTag(1);
    lost->buttonCallback(button, 0);
    // Looked up anew, because the second loss is shown by another popup and the old pointer may no
    // longer be good.
    CastleWarFarmLose* next = castlewar::shownPanel<CastleWarFarmLose>();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ("44", textOf(next->getMember("m_pFarmNumLabel")));
}

}  // namespace
