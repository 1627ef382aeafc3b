// The Dav Ozedi stage view, line-up, hero cells and battle end in a session
// against the loopback gateway: the gateway sends the cards, the stages, the
// stage detail and the mercenary byte for byte, the real handlers write the
// stores, the panels (their layouts from assets/layout) redraw, and what they
// send is read back at the gateway.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BattleViewServices.h"
#include "CCGridView.h"
#include "CardReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "DataPool.h"
#include "EventResultActions.h"
#include "GuildReplies.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "MonsterCardManager.h"
#include "RedBattleData.h"
#include "RedBattleEndLayer.h"
#include "RedBattleReplies.h"
#include "RedBattleViewLayer.h"
#include "RedCliffBattleReady.h"
#include "RedCliffHeroCell.h"
#include "RedCliffMapLayer.h"
#include "RobCmds.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "battle.pb.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "massive.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "red_cliff_diffLevel.pb.h"
#include "red_cliff_map.pb.h"
#include "red_cliff_settings.pb.h"
#include "skillbody.pb.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "union.pb.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;

// The row is picked by the number of passes plus one, and beyond the last row the last one stays
// in use: 0 passes give 1.0, 1 pass gives 1.25, and 2 or 5 passes give 2.0.
const char* const kDiffRows = R"(
    datas { tbxid: 1 id: 1 rewardFactor: 1.0 }
    datas { tbxid: 2 id: 2 rewardFactor: 1.25 }
    datas { tbxid: 3 id: 3 rewardFactor: 2.0 })";

// The player's cards: 1 and 2 the same hero, 5 below the least level 30.
const char* const kCards =
    "id=1 baseid=101 level=40 capacity=500\n"
    "id=2 baseid=101 level=40 capacity=400\n"
    "id=3 baseid=102 level=40 capacity=300\n"
    "id=4 baseid=103 level=40 capacity=200\n"
    "id=5 baseid=104 level=10 capacity=100";

// One enemy unit. The tests fill it by position, so the order of the fields matters: {109, 455, 2,
// 2100} is hero 109 with 455 HP, 2 rage and power 2100. HP is counted per mille, so the default of
// 1000 is full health.
struct Unit {
    uint32_t baseId;
    uint32_t leftHp = 1000;
    uint32_t anger = 0;
    uint32_t fight = 0;
    uint32_t star = 0;
    uint32_t level = 0;
};
// A card's place as it travels in the message, not as the slot number on screen. As the tests
// below show, x 3 with y 1, 2 and 3 are slots 1, 2 and 4, and x 2 is slot 3.
struct Slot {
    uint64_t id;
    uint32_t x;
    uint32_t y;
    bool mercenary = false;
};
// What a card of the player brings from earlier fights. A leftHp of 0 marks it as dead, and the
// line-up then refuses it.
struct Carried {
    uint64_t id;
    uint32_t leftHp;
    uint32_t anger;
};

// Builds the stage detail that the line-up and the stage view are drawn from. The enemy's id
// 70003, level 14 and name are fixed here, and tests compare against these values. The team says
// where cards stand, the players what HP and rage they have left; a card may be in one list and
// not in the other.
Bytes detailCommand(uint32_t stage, const std::vector<Unit>& units, uint32_t buff,
                    const std::vector<Slot>& team = {}, const std::vector<Carried>& players = {}) {
    battle::ChibiBattleDetailInfo message;
    message.set_mapid(stage);
    battle::ChibiMap* enemy = message.mutable_enemy_info();
    enemy->set_mapid(stage);
    enemy->set_enemyid(70003);
    enemy->set_enemy_level(14);
    enemy->set_enemy_name("蔡瑁");
    enemy->set_buffid(buff);
    for (const Unit& u : units) {
        msg::t_BattleEnemyData* unit = enemy->add_units();
        unit->set_baseid(u.baseId);
        unit->set_lefthp(u.leftHp);
        unit->set_anger(u.anger);
        unit->set_fightpoint(u.fight);
        unit->set_star(u.star);
        unit->set_level(u.level);
    }
    for (const Slot& s : team) {
        msg::t_BattleCardData* entry = message.add_team();
        entry->set_thisid(s.id);
        entry->set_posx(s.x);
        entry->set_posy(s.y);
        entry->set_mercenary(s.mercenary);
    }
    for (const Carried& c : players) {
        msg::t_BattleCardData* entry = message.add_players();
        entry->set_thisid(c.id);
        entry->set_lefthp(c.leftHp);
        entry->set_anger(c.anger);
    }
    return loopservers::protoCommand(message);
}

// A null node counts as not shown, so one check covers both a missing and a hidden node. Only the
// node's own flag is read, not that of its parents.
bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// A constant time, so that the client_time of a fight request can be compared byte for byte.
uint32_t fixedClock() {
    return 1767100000u;
}

// Runs the real panels and message handlers against the loopback gateway. A test delivers a
// command, opens a panel with one of the helpers below, works it by touches or buttons, and then
// reads the nodes, the toasts or what reached the gateway. The stores and the panel manager are
// shared by all tests, which is why SetUp and TearDown put them back.
class RedCliffBattleTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(&MainTest::addMainRecordings);
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");  // the arrows
    }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Stage 1 has four drops and stage 2 has three, which decides whether place 4 is free for
        // an extra item. Stage 3 leads to 21, which has no row. The buffTarget differs as well:
        // stages 1 and 3 mark the player's cards, stage 2 the enemy's.
        ZovTest::loadWholeTable(tbx::red_cliff_map(), R"(
            datas { tbxid: 9999 id: 9999 way: "1,2" Lv: 0 }
            datas { tbxid: 1 id: 1 name: "乌林" way: "3,4" Lv: 1 drop: "900,3;901,1;902,2;903,5" changeDrop: "100,5" buffTarget: 1 }
            datas { tbxid: 2 id: 2 name: "陆口" way: "3,4" Lv: 1 drop: "900,3;901,1;902,2" changeDrop: "100,5;1,1" buffTarget: 2 }
            datas { tbxid: 3 id: 3 name: "夏口" way: "21" Lv: 2 drop: "902,3;900,1" buffTarget: 1 })");
        ZovTest::loadWholeTable(tbx::red_cliff_diffLevel(), kDiffRows);
        // Setting 4 is the least level for joining. At 30 it keeps card 5, on level 10, out of the
        // line-up.
        ZovTest::loadWholeTable(tbx::red_cliff_settings(), R"(datas { tbxid: 4 id: 4 settings_value: 30 })");
        // Effect 601 names a source that cards can match. 602 has no source, in 603 the source is
        // a number, and in 604 the entry is not an object. Row 1 has no effect at all.
        ZovTest::loadWholeTable(tbx::star_effect_data(), R"(
            datas { tbxid: 1 id: 1 description: "无" red_buff_icon: "buff_1.png" }
            datas { tbxid: 601 id: 601 effect: "[{\"source\":\"wei\"}]" description: "魏国武将攻击+10%" red_buff_icon: "buff_601.png" }
            datas { tbxid: 602 id: 602 effect: "[{\"attr\":\"hp\"}]" description: "全体武将生命+5%" red_buff_icon: "buff_602.png" }
            datas { tbxid: 603 id: 603 effect: "[{\"source\":7}]" red_buff_icon: "buff_603.png" }
            datas { tbxid: 604 id: 604 effect: "[\"wei\"]" red_buff_icon: "buff_604.png" })");
        // The nationality numbers are 1 for wei, 2 for wu, 3 for shu and 0 for qun, and sex is 1
        // for man. Heroes 101 and 109 use the skill that costs rage, 102 and 110 the one that
        // costs none.
        ZovTest::loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 artRes: "hero101" nationality: 1 sex: 1 actionType: 10000000 activeSkill: 7001 }
            datas { tbxid: 102 id: 102 artRes: "hero103" nationality: 2 sex: 0 activeSkill: 7002 }
            datas { tbxid: 103 id: 103 artRes: "hero103" nationality: 3 sex: 1 }
            datas { tbxid: 104 id: 104 artRes: "hero101" nationality: 0 sex: 0 }
            datas { tbxid: 109 id: 109 artRes: "hero101" nationality: 1 activeSkill: 7001 }
            datas { tbxid: 110 id: 110 artRes: "hero103" nationality: 2 activeSkill: 7002 })");
        ZovTest::loadWholeTable(tbx::skillbody(), R"(
            datas { tbxid: 7001 id: 7001 angerCost: 4 }
            datas { tbxid: 7002 id: 7002 angerCost: 0 })");
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 type: 1 level: 1 }
            datas { tbxid: 901 item_id: 901 id: 901 type: 1 level: 1 }
            datas { tbxid: 9999 item_id: 9999 id: 9999 type: 1 level: 1 })");
        // Each code gets a short text of its own, so a toast in a test tells exactly which code
        // was raised.
        ZovTest::loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 17003 id: 17003 alertCn: "empty line-up" }
            datas { tbxid: 17004 id: 17004 alertCn: "line-up full" }
            datas { tbxid: 17005 id: 17005 alertCn: "dead hero" }
            datas { tbxid: 17006 id: 17006 alertCn: "may not join" })");
        // Comes after the tables are loaded and before any message arrives, so the stage graph is
        // read from the rows above and not from an earlier test's.
        RedBattleData::destroy();
        configure(loopservers::Config());
        logInRunning();
        for (int frame = 0; frame < 2; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);  // the scene switched to runs
        }
        getLegionData()->setArmyInfoId(0);
        rob::setDeviceClock(&fixedClock);
        // The cards and the stages go through the real handlers. Stages 1 and 2 arrive as open and
        // stage 3 as 0; stage 21 is left out on purpose.
        ASSERT_TRUE(deliver(loopservers::cardListCommand(60, kCards)));
        ASSERT_TRUE(
            deliver(loopservers::chibiMapCommand({{9999, 2}, {1, 3}, {2, 3}, {3, 0}}, false, 0, 0, 0)));
        // Drops whatever login and delivery queued, so that toasts() reports only what the test
        // itself causes.
        notifymanager::instance()->clear();
    }
    // Panels go first, while the stores they draw from still exist. The clock, the guild id and
    // the hired card live outside the fixture and would otherwise carry over into the next test.
    // The stage data is destroyed last, after the base class has ended the session.
    void TearDown() override {
        for (const char* name : {"RedBattleViewLayer", "RedCliffBattleReady", "RedCliffMapLayer",
                                 "RedBattleEndLayer", "ArmyHelperHire"}) {
            Panel* panel = GuiManager::instance()->getPanel(name);
            if (panel != nullptr && panel->getParent() != nullptr) {
                panel->removeFromParent();
            }
            GuiManager::instance()->closePanel(name);
        }
        rob::setDeviceClock(nullptr);
        getLegionData()->setArmyInfoId(0);
        MonsterCardManager::instance()->updataZhuzhenCard(nullptr);
        PropertyRoadTest::TearDown();
        RedBattleData::destroy();
    }

    // Returns the messages of one type that have reached the gateway. It first sends a probe and
    // waits for it: messages arrive in the order they were sent, so once the probe is in, so is
    // everything before it. This lets a test prove that nothing was sent without sleeping. The
    // list holds earlier messages too, not just those since the last call.
    template <class Message>
    std::vector<Message> sent(const char* type) {
        // Counts the probes already received plus the new one, because a probe from an earlier
        // call would end the wait too soon.
        const size_t probes = _gateway->protoMessages("newmassive.ReqExpeditionPoint").size() + 1;
        CmdHandler::instance()->send_protomsg(newmassive::ReqExpeditionPoint());
        EXPECT_TRUE(_gateway->waitForProto("newmassive.ReqExpeditionPoint", 3000, probes));
        std::vector<Message> out;
        for (const Bytes& body : _gateway->protoMessages(type)) {
            Message message;
            EXPECT_TRUE(message.ParseFromArray(body.data(), static_cast<int>(body.size())));
            out.push_back(message);
        }
        return out;
    }
    // Returns the waiting toasts and empties the queue, so each call covers the time since the one
    // before. Messages of other kinds are left out of the result but cleared with the rest.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            if (info.type == notifymanager::Notify2) {
                out.push_back(info.text);
            }
        }
        notifymanager::instance()->clear();
        return out;
    }
    // Fetches the panel, creating it if needed, and adds it to the given parent or the running
    // scene unless it already has a parent. Returns null when the panel is not of the type asked
    // for.
    template <class T>
    static T* open(const char* name, engine::Node* parent = nullptr) {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->getOrCreatePanel(name));
        if (panel != nullptr && panel->getParent() == nullptr) {
            (parent != nullptr ? parent : engine::Director::getInstance()->getRunningScene())
                ->addChild(panel);
        }
        return panel;
    }
    static RedBattleViewLayer* view(uint32_t stage) {
        auto* v = open<RedBattleViewLayer>("RedBattleViewLayer");
        if (v != nullptr) {
            v->refreshView();
            v->updateLayer(stage);
        }
        return v;
    }
    // The stage is set before the panel joins the scene, because entering it draws the line-up. A
    // panel that is already on screen does not enter again, so it is refreshed by hand. It keeps
    // its slots in that case; closeLineUp is needed to have them read from the detail again.
    static RedCliffBattleReady* lineUp(int stage = 1) {
        auto* ready = dynamic_cast<RedCliffBattleReady*>(
            GuiManager::instance()->getOrCreatePanel("RedCliffBattleReady"));
        if (ready != nullptr) {
            ready->setMapId(stage);
            if (ready->getParent() == nullptr) {
                engine::Director::getInstance()->getRunningScene()->addChild(ready);
            } else {
                ready->refreshView();
            }
        }
        return ready;
    }
    // A touch at the centre of hero sprite `index` of the line-up.
    static engine::Touch* touchOn(RedCliffBattleReady* ready, int index) {
        static int id = 0;
        // Sprites 0 to 3 are the places of the card list and 4 to 7 are slots 1 to 4, so slot n is
        // sprite n + 3. The position is relative to the sprite's parent, hence the conversion
        // through it.
        engine::Sprite* sprite = ready->getHeroSprite(index);
        return engine::Touch::create(++id, sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
    }
    static engine::Touch* touchAt(RedCliffBattleReady* ready, float x, float y) {
        return engine::Touch::create(99, ready->convertToWorldSpace(engine::Vec2(x, y)));
    }
    // A touch that ends where it began, without a move. Returns false when the panel does not take
    // the touch, in which case no end is sent.
    static bool tap(RedCliffBattleReady* ready, int index) {
        engine::Touch* touch = touchOn(ready, index);
        if (!ready->ccTouchBegan(touch)) {
            return false;
        }
        ready->ccTouchEnded(touch);
        return true;
    }
    // Begins on one sprite and moves and ends at the target touch. The moves are what tell it from
    // a tap: on a filled slot a tap removes the card, while a drag back onto the same slot keeps
    // it.
    static bool drag(RedCliffBattleReady* ready, int from, engine::Touch* to) {
        if (!ready->ccTouchBegan(touchOn(ready, from))) {
            return false;
        }
        ready->ccTouchMoved(to);
        ready->ccTouchMoved(to);
        ready->ccTouchEnded(to);
        return true;
    }
    // The card ids in slots 1 to 4, with 0 for an empty slot.
    static std::vector<uint64_t> slots(const RedCliffBattleReady* ready) {
        return {ready->getSlotId(1), ready->getSlotId(2), ready->getSlotId(3), ready->getSlotId(4)};
    }
    // The whole card list in its order, not just the four cards of the current page.
    static std::vector<uint64_t> listIds(const RedCliffBattleReady* ready) {
        std::vector<uint64_t> out;
        for (const MonsterCard* card : ready->getCardList()) {
            out.push_back(card->getThisId());
        }
        return out;
    }
    static RedBattleData& red() { return *getRedBattleData(); }
    // The line-up leaves, so that the next one is built anew from the detail.
    static void closeLineUp() {
        Panel* panel = GuiManager::instance()->getPanel("RedCliffBattleReady");
        if (panel != nullptr && panel->getParent() != nullptr) {
            panel->removeFromParent();
        }
        // Takes the panel out of the manager, so that the next getOrCreatePanel builds a new
        // object.
        GuiManager::instance()->removePanel("RedCliffBattleReady");
    }
};

// --- the stage view ------------------------------------------------------------

TEST_F(RedCliffBattleTest, TheMultiplierFollowsThePassesAndScalesTheDrops) {
    ASSERT_TRUE(deliver(detailCommand(2, {{109}, {110}}, 0)));
    // The extra item's amount grows with the player's level, so the expected value is worked out
    // from the level the session really has.
    const double level = SceneMainCharacter::instance()->getUserLevel();
    struct Case {
        int passes;
        const char* text;
        float factor;
        int drop900;  // int(3 x f + 0.5)
    };
    for (const Case& c : {Case{0, "1.0", 1.0f, 3}, Case{1, "1.3", 1.25f, 4}, Case{2, "2.0", 2.0f, 6},
                          Case{5, "2.0", 2.0f, 6}}) {
        // changeDrop "100,5;1,1": the first pair in key order is (1, 1).
        const int extraWant = static_cast<int>((1.0 + 1.0 * level) * c.factor + 0.5);
        // Pass 1 selects factor 1.25. The 3 pieces of item 900 then become int(3.75 + 0.5) = 4.
        // The label rounds the factor to "1.3", but the amounts are worked out with 1.25.
        red().setPassNum(c.passes);
        RedBattleViewLayer* v = view(2);
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(c.text, ui::textOf(v->getMember("power"))) << c.passes;
        EXPECT_FLOAT_EQ(c.factor, v->getRewardFactor());
        EXPECT_EQ(std::to_string(c.passes), ui::textOf(v->getMember("passNum")));
        HeroHeader* first = RedBattleViewLayer::headOf(v->getRewardPlace(1));
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(900u, first->getItemId()) << "ascending item id";
        EXPECT_EQ(std::to_string(c.drop900), ui::textOf(first->getMember("numLabelS"))) << c.passes;
        HeroHeader* extra = RedBattleViewLayer::headOf(v->getRewardPlace(4));
        ASSERT_NE(nullptr, extra);
        EXPECT_TRUE(shown(v->getRewardPlace(4))) << "three drops: the extra item in place 4";
        EXPECT_EQ(9999u, extra->getItemId());
        EXPECT_EQ(std::to_string(extraWant), ui::textOf(extra->getMember("numLabelS"))) << c.passes;
    }
    // 1 x 1.25 + 0.5 is 1.75, and the fraction is cut off.
    EXPECT_EQ(1u, RedBattleViewLayer::scaled(1, 1.25f));
    EXPECT_EQ(UINT32_MAX, RedBattleViewLayer::scaled(4.0e9, 2.0f)) << "clamped to the unsigned range";
    EXPECT_EQ(0u, RedBattleViewLayer::scaled(-5, 1.0f));
    // int(value x factor + 0.5) through the checked cast: the hostile factors.
    const struct {
        double value;
        float factor;
        uint32_t amount;
    } amounts[] = {
        {3, 1.25f, 4u},
        {2, 1.25f, 3u},
        {1, 0.49f, 0u},
        {-0.4, 1.0f, 0u},
        {-0.6, 1.0f, 0u},
        {3, -3.0f, 0u},
        {3, std::nanf(""), 0u},
        {3, std::numeric_limits<float>::infinity(), 4294967295u},
        {0, std::numeric_limits<float>::infinity(), 0u},
        {3, 1e10f, 4294967295u},
        {3, 2147483648.0f, 4294967295u},
        {2147483647, 1.0f, 2147483647u},
        {4294967295.0, 1.0f, 4294967295u},
    };
    // Some of the rows worked out: 2 x 1.25 + 0.5 is exactly 3, and 1 x 0.49 + 0.5 is 0.99 and so
    // 0. A negative result gives 0 and one beyond the range gives the largest value. Zero times
    // infinity is NaN, which also gives 0.
    for (const auto& a : amounts) {
        EXPECT_EQ(a.amount, RedBattleViewLayer::scaled(a.value, a.factor)) << a.value << " x " << a.factor;
    }

    // Four drops: no extra item, even with changeDrop.
    RedBattleViewLayer* v = view(1);
    // Stage 1 has four drops of its own, so all places are taken and the changeDrop of its row
    // finds none.
    for (int place = 1; place <= 4; ++place) {
        EXPECT_TRUE(shown(v->getRewardPlace(place))) << place;
    }
    EXPECT_EQ(903u, RedBattleViewLayer::headOf(v->getRewardPlace(4))->getItemId());
    // Two enemy units: heads 1 and 2.
    EXPECT_TRUE(shown(v->getHeadPlace(1)));
    EXPECT_TRUE(shown(v->getHeadPlace(2)));
    EXPECT_FALSE(shown(v->getHeadPlace(3)));
    EXPECT_FALSE(shown(v->getHeadPlace(4)));
    // The name and the level come from the delivered detail, while the stage name below comes from
    // the table row.
    EXPECT_EQ("蔡瑁", ui::textOf(v->getMember("nameLabel")));
    EXPECT_EQ("Lv.14", ui::textOf(v->getMember("levelLabel")));
    EXPECT_EQ("乌林", ui::textOf(v->getMember("nodeName")));
    // A stage with no live state shows no rewards.
    v = view(21);
    // Stage 21 is named by stage 3's way but has neither a row nor a state in the map message.
    EXPECT_FALSE(shown(v->getRewardPlace(1)));
}

TEST_F(RedCliffBattleTest, WithoutDifficultyRowsTheRewardsReadZero) {
    // With no row to pick, the factor is 0, so the 3 pieces of item 900 become int(0 + 0.5) = 0.
    // The places are still drawn.
    ZovTest::loadWholeTable(tbx::red_cliff_diffLevel(), "");
    red().setPassNum(0);
    RedBattleViewLayer* v = view(2);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0.0f, v->getRewardFactor());
    EXPECT_EQ("0.0", ui::textOf(v->getMember("power")));
    EXPECT_EQ("0", ui::textOf(RedBattleViewLayer::headOf(v->getRewardPlace(1))->getMember("numLabelS")));
    ZovTest::loadWholeTable(tbx::red_cliff_diffLevel(), kDiffRows);
}

// Needs no session and no tables, because factorText works on its argument alone.
TEST(RedBattleViewLayerText, AFactorPastTheIntRangeShowsItsBoundAndNaNShowsZero) {
    // The factor is a table cell: a huge one, an infinite one or NaN must not
    // make the multiplier's text undefined, and a negative one shows its sign
    // once, rounded as its magnitude is.
    const struct {
        float factor;
        const char* text;
    } cases[] = {{1.0f, "1.0"},
                 {1.25f, "1.3"},
                 {std::nanf(""), "0.0"},
                 {std::numeric_limits<float>::infinity(), "214748364.7"},
                 {1e10f, "214748364.7"},
                 {2147483648.0f, "214748364.7"},
                 {9223372036854775808.0f, "214748364.7"},
                 {0.04f, "0.0"},
                 {0.05f, "0.1"},
                 {-3.0f, "-3.0"},
                 {-2.95f, "-3.0"},
                 {-2.9f, "-2.9"},
                 {-1.25f, "-1.3"},
                 {-1.0f, "-1.0"},
                 {-0.5f, "-0.5"},
                 {-0.04f, "0.0"},
                 {-0.0f, "0.0"},
                 {-1e10f, "-214748364.7"},
                 {-std::numeric_limits<float>::infinity(), "-214748364.7"}};
    // The text is the factor in tenths, rounded by magnitude and held within the int range: 1.25
    // is 12.5 tenths and rounds to 13, shown as "1.3". The bound 2147483647 reads as
    // "214748364.7". The sign is written only when tenths remain, so -0.04 and -0.0 both show
    // "0.0".
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, RedBattleViewLayer::factorText(c.factor)) << c.factor;
    }
}

TEST_F(RedCliffBattleTest, AnEnemyHeadAsksOnceForTheFirstUnitOfItsHeroAndFightOpensTheLineUp) {
    // Hero 110 stands twice in the enemy line-up, so a lookup that does not stop at the first
    // match would send two requests.
    ASSERT_TRUE(deliver(detailCommand(2, {{110}, {109}, {110}}, 0)));
    RedBattleViewLayer* v = view(2);
    v->heroHeaderWithIdx(110, "");
    // Hero 555 is not among the units, so this call sends nothing.
    v->heroHeaderWithIdx(555, "");
    std::vector<massive::GetOtherUserInfo> asked =
        sent<massive::GetOtherUserInfo>("massive.GetOtherUserInfo");
    ASSERT_EQ(1u, asked.size());
    massive::GetOtherUserInfo want;
    // This is the enemy id that detailCommand puts into every detail. Comparing the serialized
    // bytes also catches a field that should not have been set.
    want.set_userid(70003);
    want.set_type(2);
    want.set_cardtbxid(110);
    EXPECT_EQ(want.SerializeAsString(), asked[0].SerializeAsString()) << asked[0].ShortDebugString();

    // The map has to be open first, since both the stage view and the line-up are hung on it.
    auto* map = open<RedCliffMapLayer>("RedCliffMapLayer");
    ASSERT_NE(nullptr, map);
    map->showBattleViewAtNode(2);
    ASSERT_EQ(map, v->getParent());
    // Button 2 starts the way into the fight: the view leaves the map and the line-up for the same
    // stage takes its place, far above the map's other children.
    v->pressButton(2);
    EXPECT_EQ(nullptr, v->getParent()) << "the view closes";
    auto* ready = dynamic_cast<RedCliffBattleReady*>(GuiManager::instance()->getPanel("RedCliffBattleReady"));
    ASSERT_NE(nullptr, ready);
    EXPECT_EQ(map, ready->getParent());
    EXPECT_EQ(9999, ready->getZOrder());
    EXPECT_EQ(2, ready->getMapId());
    map->showBattleViewAtNode(2);
    // Button 1 only closes the view.
    v->pressButton(1);
    EXPECT_EQ(nullptr, v->getParent());
}

// --- the line-up -----------------------------------------------------------------

TEST_F(RedCliffBattleTest, TheRestoredLineUpTakesItsSlotsAndTheSameHeroNeverStandsTwice) {
    // Card 3 is placed off the board and also listed with 0 HP, so it is dead and stands nowhere.
    // In the list card 2 leads as the only free card that may join, then come the placed 1 and 4,
    // then the dead 3, and last card 5, whose level is too low.
    ASSERT_TRUE(deliver(detailCommand(1, {{109}}, 0, {{1, 3, 1}, {4, 2, 1}, {3, 9, 9}}, {{3, 0, 0}})));
    RedCliffBattleReady* ready = lineUp();
    ASSERT_NE(nullptr, ready);
    EXPECT_EQ((std::vector<uint64_t>{1, 0, 4, 0}), slots(ready))
        << "posx 2 lands in slot 3; (9, 9) is ignored";
    // The list: may join, alive, not placed first; then by power.
    EXPECT_EQ((std::vector<uint64_t>{2, 1, 4, 3, 5}), listIds(ready));
    // A cell exists only for a slot that holds a card.
    ASSERT_NE(nullptr, ready->getSlotCell(1));
    EXPECT_EQ(nullptr, ready->getSlotCell(2));
    ASSERT_NE(nullptr, ready->getSlotCell(3));
    EXPECT_EQ(ready->getHeroSprite(6)->getPosition() - engine::Vec2(66, 66),
              ready->getSlotCell(3)->getPosition());
    // Only the cards standing in a slot count, here 1 and 4. Card 3 was named in the team but adds
    // nothing.
    const uint32_t power = MonsterCardManager::instance()->getCardById(1)->getFightingCapacityWithNE() +
                           MonsterCardManager::instance()->getCardById(4)->getFightingCapacityWithNE();
    EXPECT_EQ(std::to_string(power), ui::textOf(ready->getMember("m_pFightNum")));

    // Card 2 (hero 101, as card 1): refused by a tap and by a drag.
    EXPECT_TRUE(tap(ready, 0));
    EXPECT_EQ(std::vector<std::string>{"不能上阵相同武将"}, toasts());
    EXPECT_TRUE(drag(ready, 0, touchOn(ready, 5)));
    EXPECT_EQ(std::vector<std::string>{"不能上阵相同武将"}, toasts());
    EXPECT_EQ((std::vector<uint64_t>{1, 0, 4, 0}), slots(ready));
    EXPECT_EQ(nullptr, ready->getDragImage()) << "gone when the touch ends";
    // A placed card and a dead one are not taken; a low one toasts 17006.
    EXPECT_FALSE(ready->ccTouchBegan(touchOn(ready, 1)));
    // A card that already stands in a slot is refused silently, unlike the dead one below, which
    // gives its reason as a toast.
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(ready->ccTouchBegan(touchOn(ready, 3)));
    EXPECT_EQ(std::vector<std::string>{"dead hero"}, toasts());
    EXPECT_TRUE(RedBattleViewLayer::headOf(nullptr) == nullptr);
    // The fifth card is on the second page, where it takes place 0. Button 6 turns the page
    // forward and button 5 back.
    ready->pressButton(6);
    EXPECT_FALSE(ready->ccTouchBegan(touchOn(ready, 0)));
    EXPECT_EQ(std::vector<std::string>{"may not join"}, toasts());
    ready->pressButton(5);

    // Slot 1 (card 1) tapped: removed, so card 2 may stand; dragged onto slot 2.
    EXPECT_TRUE(tap(ready, 4));
    EXPECT_EQ((std::vector<uint64_t>{0, 0, 4, 0}), slots(ready));
    // Slot 1 is empty now, so hero 101 is gone. 103 is card 4's hero and 102 is that of card 3,
    // the one placed at (9, 9).
    EXPECT_EQ((std::vector<uint32_t>{103, 102}), ready->getBaseIds())
        << "an ignored entry's hero still counts";
    // With card 1 free again, it and card 2 lead by power. Place 1 is now card 2, the one dragged
    // next.
    ASSERT_EQ((std::vector<uint64_t>{1, 2, 4, 3, 5}), listIds(ready));
    EXPECT_TRUE(drag(ready, 1, touchOn(ready, 5)));
    EXPECT_EQ((std::vector<uint64_t>{0, 2, 4, 0}), slots(ready));
    // Card 1 is now the same hero as card 2 in slot 2.
    const std::vector<uint64_t> list = listIds(ready);
    // The list was sorted anew after the drop, so card 1's place is looked up. It has to be below
    // 4, because only the current page's four places can be touched.
    const int place = static_cast<int>(std::find(list.begin(), list.end(), 1u) - list.begin());
    ASSERT_LT(place, 4);
    EXPECT_TRUE(tap(ready, place));
    EXPECT_EQ(std::vector<std::string>{"不能上阵相同武将"}, toasts());
}

TEST_F(RedCliffBattleTest, SlotsSwapByDragKeepOnTheirOwnAndGoElsewhere) {
    // The places (3, 1) and (2, 3) are slots 1 and 3, which are sprites 4 and 6.
    ASSERT_TRUE(deliver(detailCommand(1, {{109}}, 0, {{1, 3, 1}, {4, 2, 3}})));
    RedCliffBattleReady* ready = lineUp();
    EXPECT_TRUE(drag(ready, 4, touchOn(ready, 6)));
    EXPECT_EQ((std::vector<uint64_t>{4, 0, 1, 0}), slots(ready)) << "swapped";
    EXPECT_TRUE(drag(ready, 4, touchOn(ready, 7)));
    EXPECT_EQ((std::vector<uint64_t>{0, 0, 1, 4}), slots(ready)) << "onto an empty slot";
    EXPECT_TRUE(drag(ready, 7, touchOn(ready, 7)));
    EXPECT_EQ((std::vector<uint64_t>{0, 0, 1, 4}), slots(ready)) << "onto itself: kept";
    // The cell followed the finger during the drag and has to be back on its slot, 66 left of and
    // below the sprite's position.
    EXPECT_EQ(ready->getHeroSprite(7)->getPosition() - engine::Vec2(66, 66),
              ready->getSlotCell(4)->getPosition());
    // No sprite lies at this point, so the card is let go over nothing and leaves the line-up.
    EXPECT_TRUE(drag(ready, 7, touchAt(ready, 320, 940)));
    EXPECT_EQ((std::vector<uint64_t>{0, 0, 1, 0}), slots(ready)) << "elsewhere: removed";
    EXPECT_EQ(std::vector<uint32_t>{101}, ready->getBaseIds());
    // Taking the touch does not mean that anything changes: there is no card to remove, and the
    // slots stay as they are.
    EXPECT_TRUE(tap(ready, 5)) << "an empty slot takes the touch";
    EXPECT_EQ((std::vector<uint64_t>{0, 0, 1, 0}), slots(ready));
    EXPECT_FALSE(ready->ccTouchBegan(touchAt(ready, 320, 940))) << "no sprite";
}

TEST_F(RedCliffBattleTest, PagesFullLineUpsAndTheFightRequest) {
    struct Case {
        const char* cards;
        const char* text;
        bool left;
        bool right;
    };
    // 0-4 cards one page, no buttons; 5 cards (1/2) with the right one.
    for (const Case& c :
         {Case{"", "(1/1)", false, false},
          Case{"id=1 baseid=101 level=40\nid=3 baseid=102 level=40\nid=4 baseid=103 level=40\n"
               "id=6 baseid=109 level=40",
               "(1/1)", false, false},
          Case{kCards, "(1/2)", false, true}}) {
        // The new card list replaces the old one each time. The panel stays open between the
        // cases, so this also covers a redraw with fewer or more cards than before.
        ASSERT_TRUE(deliver(loopservers::cardListCommand(60, c.cards)));
        RedCliffBattleReady* ready = lineUp();
        EXPECT_EQ(c.text, ui::textOf(ready->getMember("m_pCurAllNum"))) << c.cards;
        EXPECT_EQ(c.left, shown(ready->getMember("m_pLeftPageBtn")));
        EXPECT_EQ(c.right, shown(ready->getMember("m_pRightPageBtn")));
    }
    RedCliffBattleReady* ready = lineUp();
    ready->pressButton(6);
    EXPECT_EQ("(2/2)", ui::textOf(ready->getMember("m_pCurAllNum")));
    EXPECT_TRUE(shown(ready->getMember("m_pLeftPageBtn")));
    EXPECT_FALSE(shown(ready->getMember("m_pRightPageBtn")));
    EXPECT_EQ(nullptr, ready->getListHead(1)) << "one card on page 2";
    // Pressing on at the last page stays there, and the two presses back below stop at page 1 in
    // the same way.
    ready->pressButton(6);
    EXPECT_EQ(2, ready->getCurrentPage());
    ready->pressButton(5);
    ready->pressButton(5);
    EXPECT_EQ(1, ready->getCurrentPage());

    // Empty: 17003, nothing sent.
    ready->pressButton(1);
    EXPECT_EQ(std::vector<std::string>{"empty line-up"}, toasts());
    // The button press has to stop before anything is sent. The probe in sent() makes the empty
    // result reliable.
    EXPECT_TRUE(sent<battle::StartChibiBattle>("battle.StartChibiBattle").empty());
    // Card 1 (list place 1) into slot 1; drag card 3 onto slot 2, card 4 onto slot 4.
    const std::vector<uint64_t> list = listIds(ready);
    // Nobody is placed yet, so the four cards that may join come in order of power, and card 5 is
    // last because of its level.
    ASSERT_EQ((std::vector<uint64_t>{1, 2, 3, 4, 5}), list);
    EXPECT_TRUE(drag(ready, 2, touchOn(ready, 5)));
    ASSERT_EQ((std::vector<uint64_t>{1, 2, 4, 3, 5}), listIds(ready)) << "placed cards go after the others";
    // Place 2 again, but another card: once card 3 was placed it moved behind card 4, which took
    // its place.
    EXPECT_TRUE(drag(ready, 2, touchOn(ready, 7)));
    EXPECT_EQ((std::vector<uint64_t>{0, 3, 0, 4}), slots(ready));
    ready->pressButton(1);
    std::vector<battle::StartChibiBattle> fights = sent<battle::StartChibiBattle>("battle.StartChibiBattle");
    ASSERT_EQ(1u, fights.size());
    battle::StartChibiBattle want;
    // Slots 2 and 4 go out as (3, 2) and (3, 3), the same places a delivered line-up uses, and
    // empty slots are not sent. The entries follow the order of the slots.
    want.set_mapid(1);
    msg::t_BattleCardData* a = want.add_team();
    a->set_thisid(3);
    a->set_posx(3);
    a->set_posy(2);
    msg::t_BattleCardData* b = want.add_team();
    b->set_thisid(4);
    b->set_posx(3);
    b->set_posy(3);
    want.set_client_time(fixedClock());
    EXPECT_EQ(want.SerializeAsString(), fights[0].SerializeAsString()) << fights[0].ShortDebugString();
    // The request leaves exactly one pending wait behind.
    EXPECT_EQ(1u, pending(static_cast<MessageType>(RedCliffBattleReady::kFightWait)));
    NetErrorManager::instance()->clearData();
    // Full: the fifth card's tap toasts 17004.
    EXPECT_TRUE(tap(ready, 0));
    EXPECT_EQ((std::vector<uint64_t>{1, 3, 0, 4}), slots(ready)) << "the first free slot";
    ASSERT_EQ(2u, listIds(ready).front());
    // Slot 3 is still free, so it is the shared hero that stops card 2 here and not a full
    // line-up.
    EXPECT_TRUE(drag(ready, 0, touchOn(ready, 6)));
    EXPECT_EQ(std::vector<std::string>{"不能上阵相同武将"}, toasts()) << "card 2 is hero 101 as card 1";
    // Fills all four slots from the server's side. Card 5 stands although its level is below 30,
    // because the level is not checked again for a restored line-up.
    ASSERT_TRUE(deliver(detailCommand(1, {{109}}, 0, {{1, 3, 1}, {3, 3, 2}, {4, 2, 3}, {5, 3, 3}})));
    closeLineUp();
    ready = lineUp();
    ASSERT_EQ((std::vector<uint64_t>{1, 3, 4, 5}), slots(ready));
    // Card 2 also shares its hero with card 1, yet the toast is the one for a full line-up: that
    // is checked before the same-hero rule.
    EXPECT_TRUE(tap(ready, 0));
    EXPECT_EQ(std::vector<std::string>{"line-up full"}, toasts());
}

// --- the mercenary -------------------------------------------------------------

TEST_F(RedCliffBattleTest, TheMercenaryHireShowsForAGuildAndTheHiredCardLeadsTheList) {
    ASSERT_TRUE(deliver(detailCommand(2, {{109}}, 0)));
    RedCliffBattleReady* ready = lineUp(2);
    // SetUp left the guild id at 0. Without a guild neither the button nor either of its two
    // labels is shown.
    EXPECT_FALSE(shown(ready->getMember("callHelpBtn"))) << "no guild";
    EXPECT_FALSE(shown(ready->getMember("zhuzhenLabel")));
    EXPECT_FALSE(shown(ready->getMember("hadzhuzhenLabel")));
    getLegionData()->setArmyInfoId(55);
    // The id is set directly in the store, so the open panel has to be told to redraw.
    ready->refreshView();
    auto* button = dynamic_cast<engine::ControlButton*>(ready->getMember("callHelpBtn"));
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(shown(ready->getMember("zhuzhenLabel")));
    EXPECT_FALSE(shown(ready->getMember("hadzhuzhenLabel")));

    // One press does three things: it asks the gateway for the mercenaries, opens the hire panel
    // and notes the line-up's stage as the current map.
    ready->clickCallHelp(nullptr, 0);
    EXPECT_EQ(1u, sent<Union::ReqMercenaryList>("Union.ReqMercenaryList").size());
    Panel* hire = GuiManager::instance()->getPanel("ArmyHelperHire");
    ASSERT_NE(nullptr, hire);
    EXPECT_NE(nullptr, hire->getParent()) << "pushed";
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), hire->getAnchorPoint());
    EXPECT_EQ(2u, DataPool::instance()->getCurrentMapId());

    // The hired card (hero 101, as card 1) arrives: the open line-up redraws.
    ASSERT_TRUE(deliver(loopservers::guildReply(
        "Union.ResRedCliffMer", "card { thisid: 77 baseid: 101 fight: 800 maxhp: 640 level: 30 }")));
    // Only one mercenary can be hired, so the button is switched off and the label for a finished
    // hire replaces the other.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(shown(ready->getMember("zhuzhenLabel")));
    EXPECT_TRUE(shown(ready->getMember("hadzhuzhenLabel")));
    // The hired card has power 800 against card 1's 500 and meets the least level of 30 exactly,
    // so it heads the list. Only the first place carries the helper mark.
    ASSERT_EQ(77u, listIds(ready).front());
    EXPECT_TRUE(shown(ready->getMember("helper1")));
    EXPECT_FALSE(shown(ready->getMember("helper2")));
    EXPECT_EQ(77u, ready->getMercenaryId());
    // Placed: the mercenary's power is its own capacity.
    EXPECT_TRUE(tap(ready, 0));
    EXPECT_EQ((std::vector<uint64_t>{77, 0, 0, 0}), slots(ready));
    EXPECT_EQ("800", ui::textOf(ready->getMember("m_pFightNum")));
    // The same-hero rule covers the mercenary as well: with its hero 101 in slot 1, the player's
    // own cards of that hero are refused.
    EXPECT_TRUE(tap(ready, 1)) << "card 1 is hero 101 too";
    EXPECT_EQ(std::vector<std::string>{"不能上阵相同武将"}, toasts());
    // The mercenary goes: its slot draws no cell and counts nothing.
    MonsterCardManager::instance()->updataZhuzhenCard(nullptr);
    EXPECT_EQ(nullptr, ready->getSlotCell(1));
    EXPECT_EQ("0", ui::textOf(ready->getMember("m_pFightNum")));
    // The panel is told that it left the scene, although it stays attached. After that, card 78
    // still reaches the store, but the panel keeps showing the id it had.
    ready->onExit();
    ASSERT_TRUE(deliver(loopservers::guildReply(
        "Union.ResRedCliffMer", "card { thisid: 78 baseid: 102 fight: 800 maxhp: 640 level: 30 }")));
    EXPECT_EQ(77u, ready->getMercenaryId()) << "off screen it follows no store";
    // Balances the onExit above, so that the panel is entered again before TearDown really removes
    // it.
    ready->onEnter();
}

TEST_F(RedCliffBattleTest, BuffMarksFollowTheBuffTarget) {
    ASSERT_TRUE(deliver(detailCommand(1, {{109}, {110}}, 0, {{1, 3, 1}, {3, 3, 2}})));
    struct Case {
        uint32_t stage;  // buffTarget 1 (stages 1, 3) or 2 (stage 2)
        uint32_t buff;
        std::vector<bool> heads;    // list places 0-3: cards 2, 4, then the placed 1 and 3
        std::vector<bool> slots;    // slot cells 1, 2 (cards 1, 3)
        std::vector<bool> enemies;  // units 109 (Wei), 110
    };
    const std::vector<bool> none = {false, false, false, false};
    // Buff 601 asks for wei, so on stage 1 it marks cards 1 and 2 with hero 101 but not 3 and 4.
    // Effects without a usable source, 602 to 604, mark every card on the target side. Buff 1 has
    // no effect and marks nobody. On stage 2 the same buffs move to the enemy, where 601 finds
    // unit 109 only.
    for (const Case& c : {
             Case{1, 1, none, {false, false}, {false, false}},
             Case{1, 601, {true, false, true, false}, {true, false}, {false, false}},
             Case{1, 602, {true, true, true, true}, {true, true}, {false, false}},
             Case{1, 603, {true, true, true, true}, {true, true}, {false, false}},
             Case{1, 604, {true, true, true, true}, {true, true}, {false, false}},
             Case{2, 601, none, {false, false}, {true, false}},
             Case{2, 602, none, {false, false}, {true, true}},
         }) {
        // The detail is for stage 1 in all cases. What changes the side is the stage given to
        // lineUp, whose table row holds the buffTarget.
        ASSERT_TRUE(deliver(detailCommand(1, {{109}, {110}}, c.buff, {{1, 3, 1}, {3, 3, 2}})));
        // Without this the open panel would keep its slots, and the case would not start from the
        // delivered line-up.
        closeLineUp();
        RedCliffBattleReady* ready = lineUp(static_cast<int>(c.stage));
        ASSERT_NE(nullptr, ready);
        for (int i = 0; i < 4; ++i) {
            HeroHeader* head = ready->getListHead(i);
            ASSERT_NE(nullptr, head) << i;
            EXPECT_EQ(c.heads[static_cast<size_t>(i)], shown(head->getMember("m_pChibiBuff")))
                << "buff " << c.buff << " stage " << c.stage << " list "
                << ready->getCardList()[i]->getThisId();
        }
        for (int s = 1; s <= 2; ++s) {
            ASSERT_NE(nullptr, ready->getSlotCell(s));
            EXPECT_EQ(c.slots[static_cast<size_t>(s - 1)],
                      shown(ready->getSlotCell(s)->getMember("m_pBuffIcon")))
                << "buff " << c.buff << " slot " << s;
        }
        for (int u = 1; u <= 2; ++u) {
            ASSERT_NE(nullptr, ready->getEnemyCell(u));
            EXPECT_EQ(c.enemies[static_cast<size_t>(u - 1)],
                      shown(ready->getEnemyCell(u)->getMember("m_pBuffIcon")))
                << "buff " << c.buff << " unit " << u;
        }
        if (c.buff == 601) {
            EXPECT_EQ("魏国武将攻击+10%", ui::textOf(ready->getMember("m_pBuffLabel")));
        }
    }
    // The match itself, without a panel: the word is compared with the hero's nationality or sex
    // from the unit table. A word that is neither, such as "fire", matches no card.
    EXPECT_TRUE(RedCliffBattleReady::buffForCard("wei", 101));
    EXPECT_FALSE(RedCliffBattleReady::buffForCard("wei", 102));
    EXPECT_TRUE(RedCliffBattleReady::buffForCard("man", 103));
    EXPECT_TRUE(RedCliffBattleReady::buffForCard("woman", 104));
    EXPECT_TRUE(RedCliffBattleReady::buffForCard("qun", 104));
    EXPECT_TRUE(RedCliffBattleReady::buffForCard("wu", 102));
    EXPECT_TRUE(RedCliffBattleReady::buffForCard("shu", 103));
    EXPECT_FALSE(RedCliffBattleReady::buffForCard("fire", 101));
}

// --- the hero cells --------------------------------------------------------------

TEST_F(RedCliffBattleTest, HeroCellsShowHpAndRageAndTheEnemysDeath) {
    // The second enemy has 0 HP and so is dead, and each side has a hero whose skill costs no
    // rage. On the player's side cards 1 and 3 bring their own HP and rage.
    ASSERT_TRUE(deliver(detailCommand(1, {{109, 455, 2, 2100}, {110, 0, 3, 1800}, {109, 1000, 9, 400}}, 0,
                                      {{1, 3, 1}, {3, 3, 2}}, {{1, 455, 3}, {3, 1000, 5}})));
    RedCliffBattleReady* ready = lineUp();
    RedCliffHeroCell* one = ready->getSlotCell(1);
    ASSERT_NE(nullptr, one);
    EXPECT_FLOAT_EQ(45.0f, one->getHpPercent()) << "455 per mille: 45 %";
    EXPECT_FLOAT_EQ(75.0f, one->getAngerPercent()) << "3 of the skill's 4";
    EXPECT_FALSE(shown(one->getMember("m_pHpSp"))) << "the bar replaces the fill";
    EXPECT_FALSE(shown(one->getMember("m_pDeathSp")));
    ASSERT_NE(nullptr, one->getArrows());
    // The number is the actionType in hero 101's table row, handed to the arrows unchanged.
    EXPECT_EQ(10000000, one->getArrows()->getArrowDir());
    EXPECT_EQ(UnitArrowLayer::kPlayerUnit, one->getArrows()->getUnitKind());
    // The two sides look in opposite directions: the camera eye is at -1 for the player's cells
    // and at 1 for the enemy's below.
    EXPECT_FLOAT_EQ(-1.0f, one->getMember("m_HeroFatherSp")->getCameraEye().z);
    RedCliffHeroCell* three = ready->getSlotCell(2);
    // Card 3's hero uses the skill with cost 0, so its 5 rage is measured against 10. An enemy
    // cell has no such fallback: the dead unit below has 3 rage and shows 0.
    EXPECT_FLOAT_EQ(50.0f, three->getAngerPercent()) << "a skill without rage cost: out of 10";
    RedCliffHeroCell* foe = ready->getEnemyCell(1);
    ASSERT_NE(nullptr, foe);
    EXPECT_FLOAT_EQ(45.0f, foe->getHpPercent());
    // Unit 109 has 2 rage and its skill costs 4.
    EXPECT_FLOAT_EQ(50.0f, foe->getAngerPercent());
    EXPECT_FALSE(shown(foe->getMember("m_pDeathSp")));
    EXPECT_EQ(UnitArrowLayer::kEnemyUnit, foe->getArrows()->getUnitKind());
    EXPECT_FLOAT_EQ(1.0f, foe->getMember("m_HeroFatherSp")->getCameraEye().z);
    RedCliffHeroCell* dead = ready->getEnemyCell(2);
    EXPECT_FLOAT_EQ(0.0f, dead->getAngerPercent()) << "angerCost 0";
    EXPECT_TRUE(shown(dead->getMember("m_pDeathSp")));
    // Unit n stands on foe sprite 3, 2, 1, 4.
    const char* const sprites[] = {"m_pFoeHeroSp3", "m_pFoeHeroSp2", "m_pFoeHeroSp1"};
    for (int u = 1; u <= 3; ++u) {
        EXPECT_EQ(ready->getMember(sprites[u - 1])->getPosition() - engine::Vec2(66, 66),
                  ready->getEnemyCell(u)->getPosition())
            << u;
    }
    EXPECT_EQ(nullptr, ready->getEnemyCell(4));
    // 2100 + 1800 + 400: the dead unit's power is part of the sum.
    EXPECT_EQ("4300", ui::textOf(ready->getMember("m_pFoeFightNum")));
}

// --- the battle end ----------------------------------------------------------------

TEST_F(RedCliffBattleTest, TheBattleEndShowsSortedRewardsCountsTheScoreAndReturnsToTheMap) {
    // One win with a repeated item and one loss without rewards. Both go through the same panel,
    // so the second round also shows that nothing of the first is left.
    struct Case {
        bool win;
        std::vector<std::pair<uint32_t, uint32_t>> rewards;
    };
    for (const Case& c : {Case{true, {{901, 2}, {900, 5}, {901, 9}}}, Case{false, {}}}) {
        std::unique_ptr<stRedBattleReward> record = stRedBattleReward::create();
        record->score = 120;
        record->totalScore = 3400;
        record->isWin = c.win ? 1 : 0;
        for (const auto& [id, count] : c.rewards) {
            record->addReward(id, count);
        }
        BattleControl::services().showRedBattleReward(*record);
        auto* end = dynamic_cast<RedBattleEndLayer*>(GuiManager::instance()->getPanel("RedBattleEndLayer"));
        ASSERT_NE(nullptr, end);
        // The record is freed before the panel is read, so a panel that only kept a reference
        // would be caught here.
        record.reset();  // the panel keeps its own copy
        EXPECT_EQ("120", ui::textOf(end->getMember("scoreLabel"))) << "at once";
        EXPECT_EQ("3400", ui::textOf(end->getMember("totalScoreLabel")));
        ASSERT_NE(nullptr, end->getGrid());
        // Three rewards make two cells, because 901 was added twice and counts as one item.
        EXPECT_EQ(c.rewards.empty() ? 0u : 2u, end->numberOfCellsInGird(end->getGrid()));
        uint32_t id = 0;
        uint32_t count = 0;
        if (c.win) {
            // Sorted by item id, so 900 comes first although it was added second. An index past
            // the end returns false.
            ASSERT_TRUE(end->getRewardByIndex(0, id, count));
            EXPECT_EQ(std::make_pair(900u, 5u), std::make_pair(id, count));
            ASSERT_TRUE(end->getRewardByIndex(1, id, count));
            EXPECT_EQ(std::make_pair(901u, 2u), std::make_pair(id, count)) << "the first count of 901";
            EXPECT_FALSE(end->getRewardByIndex(2, id, count));
            CCGridViewCell* cell = end->getGrid()->gridCellAtIndex(1);
            ASSERT_NE(nullptr, cell);
            // The head is found in its cell by tag. It has to belong to the second reward, so
            // cells and rewards run in the same order.
            auto* head = dynamic_cast<HeroHeader*>(cell->getChildByTag(RedBattleEndLayer::kHeadTag));
            ASSERT_NE(nullptr, head);
            EXPECT_EQ(901u, head->getItemId());
            end->gridCellTouched(end->getGrid(), cell);
            Panel* info = GuiManager::instance()->getPanel("ItemInfoPanel");
            ASSERT_NE(nullptr, info) << "the item's details open";
            EXPECT_EQ(GuiManager::instance()->getTopUILayer(), info->getParent());
            // The details hang on the top layer and not on the end panel, so they would stay there
            // when the end panel is popped.
            info->removeFromParent();
        } else {
            EXPECT_FALSE(end->getRewardByIndex(0, id, count));
            EXPECT_FALSE(end->isWin());
        }
        // "scoreKeyFrameCall" at 0.5 s of "in": from 0 to the score in 0.5 s.
        for (int frame = 0; frame < 33; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
        const int mid = std::stoi(ui::textOf(end->getMember("scoreLabel")));
        // The label read 120 before the animation began, so a lower number proves that the count
        // restarted from 0.
        EXPECT_LT(mid, 120) << "counting";
        // 40 more frames bring the time to about 1.2 s, past the end of the count at 1.0 s, and
        // the label has to rest on the exact score.
        for (int frame = 0; frame < 40; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
        EXPECT_EQ("120", ui::textOf(end->getMember("scoreLabel")));
        // Emptied first, so that the name found below was set by this confirm and not by the round
        // before.
        gamedata::instance()->setPassPanelName("");
        end->confirmBtnEvent(nullptr, 0);
        EXPECT_EQ(nullptr, end->getParent()) << "popped";
        EXPECT_EQ("RedCliffMapLayer", gamedata::instance()->getPassPanelName());
        // Both panels are closed in the manager, so the next case does not find them open.
        GuiManager::instance()->closePanel("RedBattleEndLayer");
        GuiManager::instance()->closePanel("ItemInfoPanel");
    }
}

}  // namespace
