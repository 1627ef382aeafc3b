// The hero panel's level-up layer, the card upgrade panel and the card detail
// pop-up in a session against the loopback gateway, over their fixture
// layouts, on the director's virtual clock with a replaced wall clock: the
// hold to level (the 400 ms guard, the repeat, three refusals a hold, the
// control events), each step's toast, voice, redraws, effect and script
// event (a real Lua function), the counts and colours, the attributes in
// single precision, the lock request (2006) and the 2024 requests, each
// checked byte for byte at the gateway; the hero panel's upgrade button
// handing its card to the upgrade panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <string>
#include <vector>

#include "Audiomanager.h"
#include "CardReplies.h"
#include "CardScreenSupport.h"
#include "CardUiServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/RecordingCardPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "GameMainUi.h"
#include "HeroInfoLevelUp.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "LevelUpHold.h"
#include "MakeMoneyTreePanel.h"
#include "MonsterBag.h"
#include "MonsterCard.h"
#include "MonsterCardInfoPanel.h"
#include "MonsterCardManager.h"
#include "MonsterUpgrade.h"
#include "PanelMultiplex.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Control.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "skillbody.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"
#include "unitupgrade.pb.h"

namespace {

using cardscreen::pressOn;
using cardscreen::toasts;

using engine::Control;

// 101: voices 7001 and 7002, rates 0.15 and 0.9; 102: no voice. Both on
// plan 1, whose levels cost 100 coins and 10 merit each.
const char* const kHeroes = R"(
    datas { tbxid: 101 id: 101 name: "苍岚" MaxLevel: 60 levelExpPlan: 1 artRes: "hero101"
            initMaxHp: 1000 MaxHpGrowth: 20.3 initAttack: 100 AttackGrowth: 3.3 initDefence: 80
            DefenceGrowth: 1.1 normalVoice: "7001:7002" initDodge: 0.15 initAcc: 0.9 queueCost: 7
            activeSkill: 11 leaderSkill: 12 }
    datas { tbxid: 102 id: 102 name: "华雄" MaxLevel: 60 levelExpPlan: 1 artRes: "hero102"
            initMaxHp: 500 initAttack: 50 initDefence: 40 initDodge: 0.29 initAcc: 0.5 }
)";

// Builds the cost rows and the ability rows for levels 1 to 40 in one pass and returns them as one
// string with '#' between the halves. SetUp cuts at the first '#', so neither half may contain
// that character. Each level costs 10 merit and 100 coins, and its ability value is seven times
// the level: level 10 gives 70, level 11 gives 77. A test that raises a card past the last row
// needs a longer loop.
std::string levelRows() {
    std::string upgrade;
    std::string ability;
    for (int level = 1; level <= 40; ++level) {
        const std::string l = std::to_string(level);
        upgrade += "datas { tbxid: " + std::to_string(10000 + level) + " planid: 1 exp: 10 money: 100 }\n";
        ability += "datas { tbxid: " + l + " level: " + l + " value: " + std::to_string(level * 7) + " }\n";
    }
    return upgrade + "#" + ability;
}

// The wall clock in milliseconds that the 400 ms guard reads. Only the tests move it; advancing
// the director's clock leaves it alone. A test that presses the same panel twice must therefore
// add to it by hand, or the second press is dropped as too fast.
uint64_t g_now = 10000;
uint64_t fakeNow() {
    return g_now;
}

// The trace sink is a plain function pointer that cannot carry a fixture, so the lines live in a
// function-local static. They outlast a test, which is why SetUp clears them.
std::vector<std::string>& traced() {
    static std::vector<std::string> lines;
    return lines;
}
// Copies the text into a string of its own, so a kept line does not depend on how long the
// caller's buffer lives.
void keepTrace(const char* text) {
    traced().emplace_back(text);
}

// The voices the steps play, picked by the shell's sound manager from the
// hero's list.
struct RecordingVoices : card::CardUiServices {
    // The choice of voice goes through the real sound manager, and only playing is replaced. The
    // tests thus see which of a hero's listed voices was picked without making a sound.
    int defaultVoiceId(uint32_t baseId) override {
        return Audiomanager::instance()->getDefaultVoiceId(static_cast<int>(baseId));
    }
    void playVoice(int soundId) override { played.push_back(soundId); }
    std::vector<int> played;
};

// The card bag, its grid redraws counted.
struct CountingBag : MonsterBag {
    // The real redraw runs first and is counted afterwards, so the bag behaves as usual and the
    // count covers finished redraws.
    void refreshGridView() override {
        MonsterBag::refreshGridView();
        ++gridRedraws;
    }
    int gridRedraws = 0;
};

// The fixture shared by all the tests below. It joins two clocks that run apart: advance() moves
// the director's clock, which drives the hold's ticks, while g_now moves the wall clock behind the
// press guard. Panels come from the registry and outlive a removal from the stage, so a test can
// take one off, check what was sent, and add it again.
class LevelUpRoad : public PropertyRoadTest {
  protected:
    // Registers the recording kinds that the tests later reach by casting what the registry hands
    // back. Without CountingBag here, the cast from MonsterBag in the pop-up test would give null.
    static void addPanels(ui::PanelMakers& makers) {
        MainTest::addMainRecordings(makers);
        ZovTest::addRecording<CountingBag>(makers);
        ZovTest::addRecording<CardTest::RecordingHeroInfoPanel>(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addPanels); }

    // The tables are filled before the base fixture starts the session, so the panels and the card
    // list find their rows from the first message on. The trace, toast and script records are
    // reset last, so whatever the login itself produced does not count in a test.
    void SetUp() override {
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        const std::string rows = levelRows();
        const size_t cut = rows.find('#');
        ZovTest::loadWholeTable(tbx::unitupgrade(), rows.substr(0, cut));
        ZovTest::loadWholeTable(tbx::unitlevelability(), rows.substr(cut + 1));
        ZovTest::loadWholeTable(tbx::unitstar(), R"(
            datas { tbxid: 1 id: 1 star_num: 0 grow_value: 1.0 }
            datas { tbxid: 2 id: 2 star_num: 1 grow_value: 1.7 }
        )");
        ZovTest::loadWholeTable(tbx::skillbody(), R"(
            datas { tbxid: 11 id: 11 name: "雷击" desc: "对敌方单体造成伤害" }
            datas { tbxid: 12 id: 12 name: "统帅" desc: "全军攻击提高" }
        )");
        ZovTest::loadWholeTable(tbx::errorcode(),
                                R"(datas { tbxid: 10601 id: 10601 alertCn: "%s升级成功" })");
        PropertyRoadTest::SetUp();
        loopservers::Config config;
        config.level = 30;
        config.money = 100000;
        config.exploit = 4242;
        configure(config);
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        // The cast succeeds only because a recording frame is registered for the main UI's name;
        // the tests read its list of switches and its count of player info reloads.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        _frame->refreshView();  // its feature host
        // g_now is a global and keeps the value the previous test left, so each test starts it
        // again from the same number.
        g_now = 10000;
        card::LevelUpHold::setWallClock(&fakeNow);
        // This hands out the address of a member of the fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        card::setCardUiServices(&_voices);
        traced().clear();
        Zov::setTraceSink(&keepTrace);
        // Defines the script function the level-up steps call, and an empty list it appends to.
        // Each call leaves one string of hero id and level, such as "101:11". Assigning the list
        // anew also drops the entries of an earlier test.
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(
                         "levelUps = {} function heroCardLevelUp(id, level) "
                         "levelUps[#levelUps + 1] = id .. ':' .. level end"));
        notifymanager::instance()->clear();
    }
    // The order matters. The hooks are cleared while the objects behind them still exist, the
    // panels leave the scene before the registry drops them, and the session ends after that. The
    // tables are emptied last, when no panel is left to read them.
    void TearDown() override {
        Zov::setTraceSink(nullptr);
        card::setCardUiServices(nullptr);
        card::LevelUpHold::setWallClock(nullptr);
        // A panel that a test already took off the stage is still in this list, so the call must
        // also suit a node without a parent.
        for (engine::Node* node : _shown) {
            node->removeFromParent();
        }
        _shown.clear();
        static const char* const kPanels[] = {"HeroInfoLevelUp", "MonsterUpgrade", "MonsterCardInfoPanel",
                                              "HeroInfoPanel",   "MonsterBag",     "GameMainUi"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        // The unary plus turns each lambda into a plain function pointer. Every lambda has a type
        // of its own, so without it the braced list would have no common element type and the loop
        // would not compile.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitupgrade(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitlevelability(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitstar(), ""); },
                             +[] { ZovTest::loadTable(tbx::errorcode(), ""); },
                             +[] { ZovTest::loadTable(tbx::skillbody(), ""); }}) {
            unload();
        }
    }

    // Sends a card list to the client as the server would. The fixture text holds one card per
    // line as key=value pairs. The result is false when delivery failed, so the tests wrap the
    // call in ASSERT_TRUE before they look up a card.
    bool cards(const std::string& fixture) { return deliver(loopservers::cardListCommand(50, fixture)); }
    static SceneMainCharacter* player() { return getMainCharacter(); }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
    static MonsterCard* card(uint64_t id) { return MonsterCardManager::instance()->getCardById(id); }

    // A panel of the registry on the running scene.
    template <class T>
    T* onStage() {
        // The registry returns the panel it already has or makes one, so repeated calls give the
        // same object. It joins the scene and the clean-up list only while it has no parent, which
        // keeps it from being added twice. A failed cast is only an EXPECT here, because ASSERT
        // cannot be used in a function that returns a value; callers assert on the pointer
        // themselves.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->getOrCreatePanel(T::msClassTypeName));
        EXPECT_NE(nullptr, panel);
        if (panel != nullptr && panel->getParent() == nullptr) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
            _shown.push_back(panel);
        }
        return panel;
    }
    HeroInfoLevelUp* layer(uint64_t cardId) {
        HeroInfoLevelUp* shown = onStage<HeroInfoLevelUp>();
        if (shown != nullptr) {
            // The card is set once the layer is on the stage. Opening it for a card also asks the
            // server for that card's figures, which the test of the layer's drawing checks as
            // exactly one request.
            shown->setCardThisId(cardId);
        }
        return shown;
    }
    // The levels of the 2024s the gateway holds for a card, in order, once
    // `atLeast` of them came; each checked byte for byte: id, the card at 10,
    // its level at 18, the batch pad after the 20 bytes zero.
    std::vector<uint16_t> levelsSent(uint64_t cardId, size_t atLeast, int timeoutMs = 3000) {
        // Filters afresh on every call, because the gateway's list grows while the loop pumps. It
        // counts from the start of the session, so atLeast means the total for this card and not
        // what came since the last call.
        const auto forCard = [this, cardId] {
            std::vector<loopservers::CardIdRequest> mine;
            for (const loopservers::CardIdRequest& request : loopservers::levelUpRequests(*_gateway)) {
                if (request.id == cardId) {
                    mine.push_back(request);
                }
            }
            return mine;
        };
        // With atLeast 0 the condition holds at once and the timeout plays no part. The short pump
        // that follows is then the whole wait, and it is what lets a caller claim that nothing was
        // sent. In the other cases it gives surplus requests time to arrive, so that they show up
        // in the comparison.
        pumpUntil([&] { return forCard().size() >= atLeast; }, timeoutMs);
        pumpFor(30);
        std::vector<uint16_t> levels;
        for (const loopservers::CardIdRequest& request : forCard()) {
            EXPECT_TRUE(request.ok);
            const loopservers::Bytes& body = request.body;
            EXPECT_GE(body.size(), 20u);
            // EXPECT only records the failure and carries on, so a short body has to be skipped
            // here or the reads below would run past its end.
            if (body.size() < 20) {
                continue;
            }
            // The command number comes low byte first: E8 07 is 0x07E8, which is 2024.
            EXPECT_EQ(0xE8, body[0]);
            EXPECT_EQ(0x07, body[1]);
            uint64_t id = 0;
            // Reads the eight id bytes from the highest, body[17], down to the lowest, body[10],
            // shifting the sum up by one byte each time. For card 7 the bytes 17 to 11 are zero
            // and body[10] adds the 7.
            for (size_t i = 8; i > 0; --i) {
                id = id << 8 | body[9 + i];
            }
            EXPECT_EQ(cardId, id);
            for (size_t pad = 20; pad < body.size(); ++pad) {
                EXPECT_EQ(0, body[pad]) << "pad byte " << pad;
            }
            // The message itself is 20 bytes and the padding may add at most seven.
            EXPECT_LE(body.size(), 27u);
            // The level is two bytes, low byte first, so level 16 arrives as 10 00.
            levels.push_back(static_cast<uint16_t>(body[18] | body[19] << 8));
        }
        return levels;
    }
    // Reads the script's list back through the Lua stack. Each entry is copied into a string
    // before it is popped, since Lua may free a string that is no longer on the stack. The last
    // pop removes the table, so the stack is as deep afterwards as it was before.
    std::vector<std::string> luaLevelUps() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        std::vector<std::string> seen;
        lua_getglobal(L, "levelUps");
        const int n = static_cast<int>(lua_objlen(L, -1));
        // Lua lists count from 1, so the loop runs up to and including n.
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            seen.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return seen;
    }

    MainTest::RecordingGameMainUi* _frame = nullptr;
    RecordingVoices _voices;
    std::vector<engine::Node*> _shown;
};

// Runs the same hold on both panels, each with a card of its own, so the levels and requests of
// one cannot hide a fault in the other. The wall clock stands still throughout: the second panel's
// press acts at the same g_now as the first one's, which shows that the 400 ms guard belongs to a
// single hold and is not shared.
TEST_F(LevelUpRoad, HoldingLevelsAtOnceThenEveryQuarterSecondFromThreeQuarters) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10 star=1\nid=8 baseid=101 level=10 star=1\n"));
    player()->setUserMoney(100000);
    player()->setUserExploit(1000);
    HeroInfoLevelUp* levelUp = layer(7);
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, levelUp);
    ASSERT_NE(nullptr, upgrade);
    upgrade->updateBaseInfo(8);
    const struct {
        Panel* panel;
        uint64_t card;
        const card::LevelUpHold* hold;
    } holders[] = {{levelUp, 7, &levelUp->getHold()}, {upgrade, 8, &upgrade->getHold()}};
    const auto press = [&](Panel* panel, unsigned event) {
        if (panel == levelUp) {
            levelUp->buttonCallback(pressOn(1), event);
        } else {
            upgrade->buttonCallback(pressOn(1), event);
        }
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.card);
        // 1.3 s held: levels at 0, 0.75, 1.0 and 1.25 s.
        press(h.panel, Control::TOUCH_DOWN);
        EXPECT_EQ(11u, card(h.card)->getLevel()) << "one level at once";
        // At 0.7 s the first repeat is still 0.05 s away. The next 0.1 s crosses 0.75 s, and the
        // 0.5 s after that takes in the ticks at 1.0 and 1.25 s, so the level goes 11, 12, 14.
        advance(0.7);
        EXPECT_EQ(11u, card(h.card)->getLevel());
        advance(0.1);
        EXPECT_EQ(12u, card(h.card)->getLevel());
        advance(0.5);
        EXPECT_EQ(14u, card(h.card)->getLevel());
        press(h.panel, Control::TOUCH_UP_INSIDE);
        EXPECT_FALSE(h.hold->isRunning());
        EXPECT_FALSE(h.hold->isRepeating());
        advance(1.0);
        EXPECT_EQ(14u, card(h.card)->getLevel()) << "released: no more ticks";
        // Every bought level sends its own request at once. The steps are not gathered up until
        // the release.
        EXPECT_EQ((std::vector<uint16_t>{11, 12, 13, 14}), levelsSent(h.card, 4));
    }
    // Coins and merit paid for the eight levels.
    EXPECT_EQ(100000u - 800u, player()->getUserMoney());
    EXPECT_EQ(1000u - 80u, player()->getUserExploit());
}

// The first control with the tag under `node`, depth first.
Control* taggedControl(engine::Node* node, int tag) {
    auto* control = dynamic_cast<Control*>(node);
    if (control != nullptr && node->getTag() == tag) {
        return control;
    }
    for (engine::Node* child : node->getChildren()) {
        if (Control* found = taggedControl(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// The layouts bind the level-up buttons (tag 1) for the hold's own events:
// a finger down on the button itself levels at once and repeats, its lift
// inside, or outside, ends the hold.
TEST_F(LevelUpRoad, TheLayoutsLevelUpButtonsTakeTheHoldsTouchDownAndLift) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10 star=1\nid=8 baseid=101 level=10 star=1\n"));
    player()->setUserMoney(100000);
    player()->setUserExploit(1000);
    HeroInfoLevelUp* levelUp = layer(7);
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, levelUp);
    ASSERT_NE(nullptr, upgrade);
    upgrade->updateBaseInfo(8);
    const struct {
        Panel* panel;
        uint64_t card;
        const card::LevelUpHold* hold;
        unsigned lift;
    } holders[] = {{levelUp, 7, &levelUp->getHold(), Control::TOUCH_UP_INSIDE},
                   {upgrade, 8, &upgrade->getHold(), Control::TOUCH_UP_OUTSIDE}};
    for (const auto& h : holders) {
        SCOPED_TRACE(h.card);
        Control* button = taggedControl(h.panel, 1);
        ASSERT_NE(nullptr, button) << "the layout's level-up button";
        // Sending the event through the button, not through buttonCallback, is what tests the
        // binding made in the layout. Without that binding nothing would start here.
        button->sendActionsForControlEvents(Control::TOUCH_DOWN);
        EXPECT_TRUE(h.hold->isRunning());
        EXPECT_EQ(11u, card(h.card)->getLevel()) << "one level as the finger goes down";
        advance(0.8);
        EXPECT_EQ(12u, card(h.card)->getLevel()) << "the hold repeats";
        button->sendActionsForControlEvents(h.lift);
        EXPECT_FALSE(h.hold->isRunning());
        EXPECT_FALSE(h.hold->isRepeating());
        advance(1.0);
        EXPECT_EQ(12u, card(h.card)->getLevel());
        g_now += 1000;
    }
}

// The limit is inclusive: a press 399 ms after the last is dropped and one at 400 ms acts. Both
// panels work on card 7, whose level keeps rising from case to case, so each case compares with
// the level it found and not with a fixed number.
TEST_F(LevelUpRoad, APressWithin400MsOfTheLastIsIgnored) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10\n"));
    player()->setUserMoney(100000);
    player()->setUserExploit(1000);
    HeroInfoLevelUp* levelUp = layer(7);
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, levelUp);
    ASSERT_NE(nullptr, upgrade);
    upgrade->updateBaseInfo(7);
    const struct {
        const char* name;
        uint64_t gap;  // ms between the two presses
        bool secondActs;
    } cases[] = {
        {"layer", 399, false}, {"layer", 400, true}, {"upgrade", 300, false}, {"upgrade", 400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.gap));
        traced().clear();
        // A long pause before each case, so that the last press of the case before cannot block
        // the first tap of this one.
        g_now += 5000;
        const uint32_t before = card(7)->getLevel();
        const auto tap = [&] {
            if (std::string(c.name) == "layer") {
                levelUp->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
                levelUp->buttonCallback(pressOn(1), Control::TOUCH_UP_INSIDE);
            } else {
                upgrade->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
                upgrade->buttonCallback(pressOn(1), Control::TOUCH_UP_INSIDE);
            }
        };
        tap();
        g_now += c.gap;
        tap();
        EXPECT_EQ(before + (c.secondActs ? 2u : 1u), card(7)->getLevel());
        const bool logged = std::find(traced().begin(), traced().end(), "亲....点的太快了") != traced().end();
        // A dropped press leaves a trace line and an accepted one leaves none, so the line must
        // appear in exactly the cases where the second press does nothing.
        EXPECT_EQ(!c.secondActs, logged);
    }
    // Another tag does nothing.
    const uint32_t level = card(7)->getLevel();
    // The pause rules out the press guard as the reason why nothing happens; only the tag is left
    // to explain it.
    g_now += 5000;
    levelUp->buttonCallback(pressOn(2), Control::TOUCH_DOWN);
    EXPECT_EQ(level, card(7)->getLevel());
    EXPECT_FALSE(levelUp->getHold().isRunning());
}

TEST_F(LevelUpRoad, ThreeRefusalsEndTheHoldAndTheControlEventsStopTheTicks) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10\nid=8 baseid=102 level=10\n"));
    player()->setUserExploit(1000);
    player()->setUserMoney(50);  // short of the 100 a level costs

    // The upgrade panel without the hero panel: the store's toast each
    // refusal, kept waiting while the clock runs.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The toasts are read after the clock has run for three seconds. With the toast manager still
    // ticking, it would take them off its waiting list meanwhile and the comparison would come up
    // short.
    scheduler->pauseTarget(notifymanager::instance());
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    upgrade->updateBaseInfo(8);
    upgrade->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
    // The press itself is refused at 0 s, then the ticks at 0.75 and 1.0 s. That makes three
    // refusals, and the remaining two seconds add neither a toast nor a count.
    advance(3.0);
    EXPECT_EQ((std::vector<std::string>{"铜钱不足", "铜钱不足", "铜钱不足"}), toasts(notifymanager::Notify2));
    EXPECT_EQ(3, upgrade->getHold().getFailures());
    EXPECT_TRUE(upgrade->getHold().isRunning()) << "still held, silent";
    scheduler->resumeTarget(notifymanager::instance());
    // The next press starts a fresh hold.
    g_now += 1000;
    upgrade->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
    // The new press sets the count back to 0, and its own refusal makes it 1. Had the count gone
    // on from 3, this hold would have been silent from the start.
    EXPECT_EQ(0 + 1, upgrade->getHold().getFailures());
    upgrade->buttonCallback(pressOn(1), Control::TOUCH_UP_INSIDE);

    // The layer with the hero panel open: the money tree over it, once.
    auto* hero = onStage<CardTest::RecordingHeroInfoPanel>();
    ASSERT_NE(nullptr, hero);
    HeroInfoLevelUp* levelUp = layer(7);
    ASSERT_NE(nullptr, levelUp);
    g_now += 1000;
    levelUp->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
    advance(3.0);
    EXPECT_EQ(3, levelUp->getHold().getFailures());
    int trees = 0;
    // Three refusals must still leave one money tree on the hero panel, so its children are
    // counted and not merely searched for a match.
    for (engine::Node* child : hero->getChildren()) {
        trees += dynamic_cast<MakeMoneyTreePanel*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, trees);
    EXPECT_EQ(10u, card(7)->getLevel());
    // A refused step changes no level and sends no request.
    EXPECT_TRUE(levelsSent(7, 0, 50).empty());

    // The control events on a running hold, with enough coins now.
    player()->setUserMoney(100000);
    // Lists what each control event does to a hold that has one refusal on its count. Lifting the
    // finger, inside or outside, ends the hold. Dragging out and a cancel only stop the ticks, so
    // isRunning stays true. The inside lift alone among the ending and stopping events leaves the
    // count at 1. The last four events change nothing.
    const struct {
        unsigned event;
        bool running;  // after the event
        int failures;  // after the event, from 1 before it
    } events[] = {
        {Control::DRAG_OUTSIDE, true, 0},      {Control::TOUCH_UP_INSIDE, false, 1},
        {Control::TOUCH_UP_OUTSIDE, false, 0}, {Control::TOUCH_CANCEL, true, 0},
        {Control::DRAG_INSIDE, true, 1},       {Control::DRAG_ENTER, true, 1},
        {Control::DRAG_EXIT, true, 1},         {Control::VALUE_CHANGED, true, 1},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.event);
        // A press refused once (merit short), then merit enough for the ticks.
        player()->setUserExploit(0);
        g_now += 1000;
        levelUp->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
        ASSERT_EQ(1, levelUp->getHold().getFailures());
        player()->setUserExploit(1000);
        levelUp->buttonCallback(pressOn(1), e.event);
        EXPECT_EQ(e.running, levelUp->getHold().isRunning());
        EXPECT_EQ(e.failures, levelUp->getHold().getFailures());
        const bool ticking = e.event >= Control::DRAG_INSIDE && e.event != Control::DRAG_OUTSIDE &&
                             e.event != Control::TOUCH_UP_INSIDE && e.event != Control::TOUCH_UP_OUTSIDE &&
                             e.event != Control::TOUCH_CANCEL;
        // The repeat is expected for DRAG_INSIDE, DRAG_ENTER, DRAG_EXIT and VALUE_CHANGED and for
        // no other event in the table. It is checked apart from isRunning because a hold can be
        // running without ticking.
        EXPECT_EQ(ticking || e.event == Control::DRAG_INSIDE || e.event == Control::DRAG_ENTER ||
                      e.event == Control::DRAG_EXIT || e.event == Control::VALUE_CHANGED,
                  levelUp->getHold().isRepeating());
        const uint32_t before = card(7)->getLevel();
        advance(1.0);
        // No time has passed since the press, so one second takes in the ticks at 0.75 and 1.0 s:
        // two levels if the hold repeats, none if it does not.
        EXPECT_EQ(before + (levelUp->getHold().isRepeating() ? 2u : 0u), card(7)->getLevel());
        // Some of these events leave the hold running, so it is ended here; otherwise its ticks
        // would carry over into the next case.
        levelUp->stopCardLevelUp();
        EXPECT_FALSE(levelUp->getHold().isRunning());
        EXPECT_FALSE(levelUp->getHold().isRepeating());
    }
}

TEST_F(LevelUpRoad, TheLayerDrawsCountsPricesAndTheFiguresOfTheLastReply) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10\n"));
    EXPECT_EQ(4242u, player()->getUserExploit()) << "the main record's merit";
    HeroInfoLevelUp* levelUp = layer(7);
    ASSERT_NE(nullptr, levelUp);
    ASSERT_TRUE(_gateway->waitForProto("card.CardLevelUpInfo", 3000));
    card::CardLevelUpInfo asked;
    const std::vector<loopservers::Bytes> sent = _gateway->protoMessages("card.CardLevelUpInfo");
    ASSERT_EQ(1u, sent.size());
    ASSERT_TRUE(asked.ParseFromArray(sent[0].data(), static_cast<int>(sent[0].size())));
    EXPECT_EQ(7u, asked.cardid());
    EXPECT_FALSE(asked.has_maxhp()) << "only the card id";

    const auto text = [&](const char* member) { return ui::textOf(levelUp->getMember(member)); };
    const auto colour = [&](const char* member) { return levelUp->getMember(member)->getColor(); };
    // Before the first reply every figure is 0.
    for (const char* member :
         {"m_pMaxHp", "m_pAttack", "m_pDefend", "m_pMaxHpGrowed", "m_pAttackGrowed", "m_pDefendGrowed"}) {
        EXPECT_EQ("0", text(member)) << member;
    }
    // Balances up to 100000 are written out in full, and from 100001 on in units of ten thousand
    // with the rest cut off: 123456 shows as 12万. A price turns red only when the balance is below
    // it, so 10 merit against a price of 10 stays white and 9 turns it red.
    const struct {
        uint64_t money;
        uint64_t merit;
        const char* moneyText;
        const char* meritText;
        bool moneyShort;
        bool meritShort;
    } balances[] = {
        {100000, 100000, "100000", "100000", false, false},
        {100001, 100001, "10万", "10万", false, false},
        {123456, 9, "12万", "9", false, true},
        {99, 10, "99", "10", true, false},
    };
    const engine::Color3B red(255, 0, 0);
    const engine::Color3B white(255, 255, 255);
    for (const auto& b : balances) {
        SCOPED_TRACE(b.moneyText);
        player()->setUserMoney(static_cast<uint32_t>(b.money));
        player()->setUserExploit(b.merit);
        levelUp->updateLayer();
        EXPECT_EQ(b.moneyText, text("m_pMoneyLabel"));
        EXPECT_EQ(b.meritText, text("m_pGXLabel"));
        EXPECT_EQ("100", text("m_pNeedMoneyLabel"));
        EXPECT_EQ("10", text("m_pNeedGXLabel"));
        EXPECT_EQ(b.moneyShort ? red : white, colour("m_pNeedMoneyLabel"));
        EXPECT_EQ(b.meritShort ? red : white, colour("m_pNeedGXLabel"));
    }
    // The grown figure adds first and cuts the fraction afterwards. 1000.7 + 20.5 is 1021.2 and
    // shows 1021, where cutting each part first would give 1020. 60 + 4.99 shows 64, so the sum is
    // cut and not rounded.
    card::CardLevelUpInfo figures;
    figures.set_maxhp(1000.7);
    figures.set_maxhp_grow(20.5);
    figures.set_attack(88.2);
    figures.set_attack_grow(0.9);
    figures.set_defence(60);
    figures.set_defence_grow(4.99);
    levelUp->setLevelUpData(figures);
    EXPECT_EQ("1000", text("m_pMaxHp"));
    EXPECT_EQ("1021", text("m_pMaxHpGrowed"));
    EXPECT_EQ("88", text("m_pAttack"));
    EXPECT_EQ("89", text("m_pAttackGrowed"));
    EXPECT_EQ("60", text("m_pDefend"));
    EXPECT_EQ("64", text("m_pDefendGrowed"));

    // Leaving the stage tells the server the level once more.
    EXPECT_TRUE(levelsSent(7, 0, 50).empty());
    levelUp->removeFromParent();
    // The layer sends the card's level on leaving even though none was bought here, so the single
    // request carries the unchanged level 10.
    EXPECT_EQ((std::vector<uint16_t>{10}), levelsSent(7, 1));
}

TEST_F(LevelUpRoad, EachLayerStepToastsSpeaksRedrawsTheHeroPanelAndTellsTheScripts) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10\nid=8 baseid=102 level=20\n"));
    player()->setUserMoney(100000);
    player()->setUserExploit(1000);
    auto* hero = onStage<CardTest::RecordingHeroInfoPanel>();
    ASSERT_NE(nullptr, hero);
    // The hero panel needs its card before its level-up layer is opened from it. The baselines for
    // page children and redraws are taken after both calls, so that only what the step itself does
    // is counted.
    hero->updateBaseInfo(7, false);
    hero->openLevelUpLayer();
    HeroInfoLevelUp* levelUp = hero->getLevelUpLayer();
    ASSERT_NE(nullptr, levelUp);
    levelUp->setMyCardId(7);
    engine::Node* page = hero->getMember("infoPage5");
    ASSERT_NE(nullptr, page);
    const size_t pageChildren = page->getChildren().size();
    const int redraws = hero->baseRedraws;
    _voices.played.clear();  // the hero panel's own greeting

    levelUp->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
    levelUp->buttonCallback(pressOn(1), Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(std::vector<std::string>{"苍岚升级成功"}, toasts(notifymanager::Notify2));
    ASSERT_EQ(1u, _voices.played.size());
    // Hero 101 lists two voices and either may be picked, so the test accepts both and fixes only
    // that exactly one was played.
    EXPECT_TRUE(_voices.played[0] == 7001 || _voices.played[0] == 7002);
    EXPECT_EQ(redraws + 1, hero->baseRedraws);
    EXPECT_EQ(pageChildren + 1, page->getChildren().size()) << "UI_levelup on page 5";
    EXPECT_EQ(std::vector<std::string>{"101:11"}, luaLevelUps());

    // A hero without voices speaks no line.
    notifymanager::instance()->clear();
    levelUp->setMyCardId(8);
    g_now += 1000;
    levelUp->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
    levelUp->buttonCallback(pressOn(1), Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(std::vector<std::string>{"华雄升级成功"}, toasts(notifymanager::Notify2));
    // The list was not cleared after the first hero's step, so a count that stays at 1 means the
    // second hero played nothing.
    EXPECT_EQ(1u, _voices.played.size());
    // The scripts receive the hero's base id and the level reached, not the card's own id: card 7
    // reports as 101 and card 8 as 102.
    EXPECT_EQ((std::vector<std::string>{"101:11", "102:21"}), luaLevelUps());
}

TEST_F(LevelUpRoad, TheUpgradePanelDrawsSinglePrecisionAttributesPricesAndStars) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10 star=1\nid=8 baseid=101 level=10 star=7\n"));
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    const auto text = [&](const char* member) { return ui::textOf(upgrade->getMember(member)); };
    player()->setUserMoney(100000);
    player()->setUserExploit(1000);
    upgrade->updateBaseInfo(7);
    EXPECT_EQ("苍岚", text("monsterName"));
    EXPECT_EQ("10", text("monsterLevel"));
    EXPECT_EQ("10", text("monsterLevelLabel"));
    // (initial + growth x 7L) x 1.7 in float: L 10 gives 4115, 562, 266; L 11 4357, 601, 279.
    EXPECT_EQ("4115", text("monsterHP"));
    EXPECT_EQ("562", text("monsterAttack"));
    EXPECT_EQ("266", text("monsterDefence"));
    EXPECT_EQ("+1", text("levelGrowth"));
    // The gain is the difference of the two figures as displayed, not a cut of the exact gain. The
    // hit points are 4115.7 and 4357.27; cut, they differ by 242, while the exact difference of
    // 241.57 would show as 241.
    EXPECT_EQ("+242", text("hPGrowth"));
    EXPECT_EQ("+39", text("attackGrowth"));
    EXPECT_EQ("+13", text("defenceGrowth"));
    EXPECT_EQ("10", text("upExp"));
    EXPECT_EQ("100", text("upMoney"));
    const char* const kStars[] = {"oneStar", "twoStar", "threeStar", "fourStar", "fiveStar"};
    const auto lit = [&] {
        int n = 0;
        for (const char* star : kStars) {
            n += upgrade->getMember(star)->isVisible() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(1, lit());
    upgrade->updateBaseInfo(8);
    EXPECT_EQ(5, lit()) << "seven stars show five";
    // A star the table lacks reads as 0.
    EXPECT_EQ("0", text("monsterHP"));

    // Prices red when short, white again once affordable.
    const engine::Color3B red(255, 0, 0);
    const engine::Color3B white(255, 255, 255);
    player()->setUserMoney(99);
    player()->setUserExploit(9);
    upgrade->updateBaseInfo(7);
    EXPECT_EQ(red, upgrade->getMember("upMoney")->getColor());
    EXPECT_EQ(red, upgrade->getMember("upExp")->getColor());
    // A balance equal to the price is enough: exactly 100 coins and 10 merit turn both prices
    // white.
    player()->setUserMoney(100);
    player()->setUserExploit(10);
    upgrade->updateBaseInfo(7);
    EXPECT_EQ(white, upgrade->getMember("upMoney")->getColor());
    EXPECT_EQ(white, upgrade->getMember("upExp")->getColor());
}

TEST_F(LevelUpRoad, UpgradeStepsSpeakEveryFifthLevelAndLeavingSendsTheFinalLevel) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=3 star=1\nid=9 baseid=101 level=12\n"));
    player()->setUserMoney(100000);
    player()->setUserExploit(1000);
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    upgrade->updateBaseInfo(7);
    engine::Node* icon = upgrade->getMember("monsterIcon");
    ASSERT_NE(nullptr, icon);
    const int reloads = _frame->playerInfoReloads;
    // Levels 4 to 16, one press each: voices at 5, 10 and 15 only.
    std::vector<uint32_t> spokenAt;
    for (uint32_t level = 4; level <= 16; ++level) {
        // Each press needs its own step of the wall clock, or the 400 ms guard would drop all but
        // the first.
        g_now += 1000;
        const size_t voices = _voices.played.size();
        upgrade->buttonCallback(pressOn(1), Control::TOUCH_DOWN);
        upgrade->buttonCallback(pressOn(1), Control::TOUCH_UP_INSIDE);
        ASSERT_EQ(level, card(7)->getLevel());
        if (_voices.played.size() > voices) {
            spokenAt.push_back(level);
        }
    }
    // The upgrade panel speaks only when the level reached is a multiple of five. The hero panel's
    // layer has no such limit: it speaks on reaching level 11 in the test above.
    EXPECT_EQ((std::vector<uint32_t>{5, 10, 15}), spokenAt);
    EXPECT_EQ("16", ui::textOf(upgrade->getMember("monsterLevel")));
    // Levels 4 to 16 are 13 steps, and each reloads the main frame's player info once.
    EXPECT_EQ(reloads + 13, _frame->playerInfoReloads);
    EXPECT_EQ(std::string("苍岚升级成功"), toasts(notifymanager::Notify2).back());
    EXPECT_EQ("101:16", luaLevelUps().back());
    // Each step's two effects on the icon, the glow behind it.
    int front = 0;
    int back = 0;
    // Every child of the icon is checked, so the loop also shows that the icon holds nothing but
    // effects. Each step leaves one at order 0 and one at -1, which is drawn behind its parent,
    // both centred across the icon at height 50.
    for (engine::Node* child : icon->getChildren()) {
        front += child->getZOrder() == 0 ? 1 : 0;
        back += child->getZOrder() == -1 ? 1 : 0;
        EXPECT_EQ(engine::Vec2(icon->getContentSize().width / 2, 50.0f), child->getPosition());
    }
    EXPECT_EQ(13, front);
    EXPECT_EQ(13, back);

    // Leaving sends the final level; so does a card whose level was never bought.
    upgrade->removeFromParent();
    // Thirteen steps sent one request each and leaving sends one more, so level 16 arrives twice:
    // from the last step and from the departure.
    const std::vector<uint16_t> levels = levelsSent(7, 14);
    ASSERT_EQ(14u, levels.size());
    EXPECT_EQ(16u, levels.back());
    // Removal only took the panel off the stage, so the same object goes back on and is given
    // another card. It is still on the clean-up list from the first time.
    engine::Director::getInstance()->getRunningScene()->addChild(upgrade);
    upgrade->updateBaseInfo(9);
    upgrade->removeFromParent();
    EXPECT_EQ((std::vector<uint16_t>{12}), levelsSent(9, 1));
}

// Table cells and the server's doubles may hold anything: each figure shows
// its type's bound past the range and 0 for not a number.
TEST_F(LevelUpRoad, HostileTableAndWireFiguresShowTheirBoundsOrZero) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=10 star=1 hp=100\n"));
    player()->setUserMoney(100000);
    player()->setUserExploit(100000);
    MonsterUpgrade* upgrade = onStage<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    auto* info = onStage<MonsterCardInfoPanel>();
    ASSERT_NE(nullptr, info);
    HeroInfoLevelUp* levelUp = layer(7);
    ASSERT_NE(nullptr, levelUp);
    // Each column has the limits of its own integer type: the upgrade panel's figures stop at the
    // signed 32-bit maximum, the card's hit points at the unsigned 32-bit one, and the pop-up's
    // and the level-up layer's at the signed 64-bit one. C++ leaves the conversion of an
    // out-of-range or not-a-number value to an integer undefined, so the bound has to be applied
    // before the cast.
    const struct {
        const char* what;
        float table;         // MaxHpGrowth and initDodge of hero 101
        double wire;         // maxhp and maxhp_grow of the level-up figures
        const char* hp;      // the upgrade panel at level 10: (1000 + x x 70) x 1.7
        const char* growth;  // its gain to level 11
        uint32_t stepped;    // the card's 100 hit points after one step: + 7 x x x 1.7
        const char* dodge;   // the card detail pop-up: x x 100 in percent
        const char* wireHp;
        const char* wireGrown;
    } rows[] = {
        {"-3", -3.0f, -3.0, "1343", "+-36", 100u, "-300%", "-3", "-6"},
        {"nan", NAN, NAN, "0", "+0", 100u, "0%", "0", "0"},
        {"inf", INFINITY, INFINITY, "2147483647", "+0", 4294967295u, "9223372036854775807%",
         "9223372036854775807", "9223372036854775807"},
        {"1e10", 1e10f, 1e10, "2147483647", "+0", 4294967295u, "999999995904%", "10000000000", "20000000000"},
        {"2^31", 2147483648.0f, 2147483648.0, "2147483647", "+0", 4294967295u, "214748364800%", "2147483648",
         "4294967296"},
        {"2^63", 9223372036854775808.0f, 9223372036854775808.0, "2147483647", "+0", 4294967295u,
         "9223372036854775807%", "9223372036854775807", "9223372036854775807"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ZovTest::editRow(tbx::unitdata(), 101, [&](pb::unitdata_data& row) {
            row.set_maxhpgrowth(r.table);
            row.set_initdodge(r.table);
        });
        // The step at the end of each row raises the level and may change the hit points, so both
        // are put back before the next row.
        card(7)->setLevel(10);
        card(7)->setMaxHp(100);
        upgrade->updateBaseInfo(7);
        EXPECT_EQ(r.hp, ui::textOf(upgrade->getMember("monsterHP")));
        EXPECT_EQ(r.growth, ui::textOf(upgrade->getMember("hPGrowth")));
        info->updateBaseInfo(7);
        EXPECT_EQ(r.dodge, ui::textOf(info->getMember("mSidestep")));
        card::CardLevelUpInfo figures;
        figures.set_maxhp(r.wire);
        figures.set_maxhp_grow(r.wire);
        levelUp->setLevelUpData(figures);
        EXPECT_EQ(r.wireHp, ui::textOf(levelUp->getMember("m_pMaxHp")));
        EXPECT_EQ(r.wireGrown, ui::textOf(levelUp->getMember("m_pMaxHpGrowed")));
        // Calls the card store directly, with no panel or hold in between, so the press guard does
        // not matter and exactly one level is bought per row.
        ASSERT_TRUE(MonsterCardManager::instance()->clientUpTheCard(7));
        EXPECT_EQ(11u, card(7)->getLevel());
        EXPECT_EQ(r.stepped, card(7)->getMaxHp());
    }
}

TEST_F(LevelUpRoad, BackGoesBackInTheMainFrame) {
    ASSERT_TRUE(cards("id=7 baseid=101 level=3\n"));
    PanelMultiplex* host = _frame->getMainPanel();
    ASSERT_NE(nullptr, host);
    _frame->mainUISwitchToWithName("MonsterBag", false);
    // The name is copied before the second switch changes what the host shows, so it can be
    // compared once Back has been pressed.
    const std::string first = host->getCurrentPanel();
    ASSERT_EQ("MonsterBag", first);
    _frame->mainUISwitchToWithName("MonsterUpgrade", false);
    ASSERT_EQ("MonsterUpgrade", host->getCurrentPanel());
    auto* upgrade = ZovGuiManager::getPanel<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    // Tag 8 is the panel's Back button. It returns to the panel shown before, which is why two
    // panels have to be switched to first.
    upgrade->buttonCallback(pressOn(8), Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(first, host->getCurrentPanel());
}

TEST_F(LevelUpRoad, ThePopUpDrawsTheCardAndLocksUpgradesAndCloses) {
    ASSERT_TRUE(cards(
        "id=1001 baseid=101 level=33 star=7 exp=4400 hp=900 attack=80 defend=60 critical=12 tough=5 lock=0\n"
        "id=1002 baseid=102 level=8 star=2\n"));
    auto* info = onStage<MonsterCardInfoPanel>();
    ASSERT_NE(nullptr, info);
    info->updateBaseInfo(1001);
    const auto text = [&](const char* member) { return ui::textOf(info->getMember(member)); };
    EXPECT_EQ(1001u, info->getMyId());
    EXPECT_EQ("苍岚", text("monsterName"));
    EXPECT_EQ("33", text("mLevel"));
    EXPECT_EQ("33", text("skillLevel"));
    EXPECT_EQ("900", text("mHp"));
    EXPECT_EQ("80", text("mAttack"));
    EXPECT_EQ("60", text("mDefence"));
    EXPECT_EQ("12%", text("mCrit"));
    EXPECT_EQ("5", text("mToughness"));
    EXPECT_EQ("15%", text("mSidestep"));
    // The product is formed in single precision. The float nearest to 0.9 is slightly below it;
    // times 100 it rounds to exactly 90, while the same product in double would be 89.9999976 and
    // be cut to 89.
    EXPECT_EQ("90%", text("mHitRate"));
    EXPECT_EQ("7", text("tonglv"));
    EXPECT_EQ("4400", text("mCurrentExp"));
    EXPECT_EQ("雷击", text("monsterSkill"));
    EXPECT_EQ("对敌方单体造成伤害", text("skillDesc"));
    EXPECT_EQ("统帅", text("teamSkill"));
    EXPECT_EQ("全军攻击提高", text("teamSkillDesc"));
    const char* const kStars[] = {"oneStar", "twoStar", "threeStar", "fourStar", "fiveStar"};
    const auto lit = [&] {
        int n = 0;
        for (const char* star : kStars) {
            n += info->getMember(star)->isVisible() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(5, lit()) << "seven stars show five";
    EXPECT_EQ(MonsterCardInfoPanel::kUnlockedImage, info->getLockImage());
    info->updateBaseInfo(1002);
    EXPECT_EQ(2, lit());
    EXPECT_EQ("29%", text("mSidestep")) << "0.29 x 100 in float is 29";
    EXPECT_EQ("", text("monsterSkill")) << "no skill: none looked up";
    info->updateBaseInfo(1001);

    // Each lock click flips the flag and the picture at once and sends one 2006.
    info->clickLock(nullptr, 0);
    EXPECT_TRUE(card(1001)->getLock());
    EXPECT_EQ(MonsterCardInfoPanel::kLockedImage, info->getLockImage());
    info->clickLock(nullptr, 0);
    EXPECT_FALSE(card(1001)->getLock());
    EXPECT_EQ(MonsterCardInfoPanel::kUnlockedImage, info->getLockImage());
    // Waits for both requests, then pumps a little longer so that a surplus third one would break
    // the exact count.
    pumpUntil([this] { return loopservers::lockStateRequests(*_gateway).size() >= 2; }, 3000);
    pumpFor(30);
    const std::vector<loopservers::CardIdRequest> locks = loopservers::lockStateRequests(*_gateway);
    ASSERT_EQ(2u, locks.size());
    for (const loopservers::CardIdRequest& request : locks) {
        // This is an ASSERT because the iterator ranges below would run past the end of a shorter
        // body.
        ASSERT_GE(request.body.size(), 18u);
        EXPECT_LE(request.body.size(), 25u);
        // D6 07 is 2006 with the low byte first, and the id 1001 is 0x03E9, so it starts E9 03 and
        // fills eight bytes from offset 10. The message ends at byte 18, and zero padding may
        // follow.
        EXPECT_EQ((loopservers::Bytes{0xD6, 0x07}),
                  loopservers::Bytes(request.body.begin(), request.body.begin() + 2));
        EXPECT_EQ((loopservers::Bytes{0xE9, 0x03, 0, 0, 0, 0, 0, 0}),
                  loopservers::Bytes(request.body.begin() + 10, request.body.begin() + 18));
        for (size_t pad = 18; pad < request.body.size(); ++pad) {
            EXPECT_EQ(0, request.body[pad]);
        }
    }

    // Upgrade: the main frame shows the upgrade panel, drawn for the card.
    info->clickUpgrade(nullptr, 0);
    // The list is checked first because back() on an empty vector is undefined.
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ((std::pair<std::string, bool>{"MonsterUpgrade", false}), _frame->switches.back());
    auto* upgrade = ZovGuiManager::getPanel<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(1001u, upgrade->getMyCardId());
    EXPECT_EQ("33", ui::textOf(upgrade->getMember("monsterLevel")));

    // Close: an open card bag redraws its grid, the pop-up leaves.
    info->clickClose(nullptr, 0);
    EXPECT_EQ(nullptr, info->getParent()) << "closes without a bag open";
    // Closing took the pop-up off the stage but kept the object, so it can be added again for the
    // second close, this time with a bag open.
    engine::Director::getInstance()->getRunningScene()->addChild(info);
    auto* bag = dynamic_cast<CountingBag*>(onStage<MonsterBag>());
    ASSERT_NE(nullptr, bag);
    // The baseline is read after the bag has opened, so redraws made by opening it do not count.
    const int redraws = bag->gridRedraws;
    info->clickClose(nullptr, 0);
    EXPECT_EQ(redraws + 1, bag->gridRedraws);
    EXPECT_EQ(nullptr, info->getParent());
}

TEST_F(LevelUpRoad, TheHeroPanelsUpgradeButtonOpensTheUpgradePanel) {
    ASSERT_TRUE(cards("id=1001 baseid=101 level=21 star=1\n"));
    auto* hero = onStage<CardTest::RecordingHeroInfoPanel>();
    ASSERT_NE(nullptr, hero);
    // The hero panel must hold the card before the click, because the id passed on below is read
    // back from it through getMyId.
    hero->updateBaseInfo(1001, false);
    hero->clickUpgrade(nullptr, 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ((std::pair<std::string, bool>{"MonsterUpgrade", false}), _frame->switches.back());
    auto* upgrade = ZovGuiManager::getPanel<MonsterUpgrade>();
    ASSERT_NE(nullptr, upgrade);
    // The hero panel hands over its card; the upgrade panel draws it.
    upgrade->updateBaseInfo(hero->getMyId());
    EXPECT_EQ(1001u, upgrade->getMyCardId());
    EXPECT_EQ("21", ui::textOf(upgrade->getMember("monsterLevel")));
    EXPECT_EQ("苍岚", ui::textOf(upgrade->getMember("monsterName")));
}

}  // namespace
