// The stage entry, its tips and the dungeon mode chooser in a session against
// the loopback gateway, on the director's virtual clock: the panels read from
// the layouts of assets/layout, the progress from the gateway's 2039 and 2040,
// the player's stamina and VIP level from its main record 2142, and what they
// send checked byte for byte at the gateway (2036, 2045, the mode notices).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "CampaignScreenSupport.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "CopyFunEnum.h"
#include "ElitePassLayer.h"
#include "EnterBattleTips.h"
#include "EnterBattleTipsHero.h"
#include "FeatureCmds.h"
#include "FragmentBadge.h"
#include "FreqBuyTips.h"
#include "FreqTips.h"
#include "GameDataListener.h"
#include "GamePassInfo.h"
#include "LockedTips.h"
#include "MonsterCardManager.h"
#include "PanelAnimation.h"
#include "RobCmds.h"
#include "RobReplies.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "StrengthTips.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "VipInfoMainPanel.h"
#include "buydata.pb.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlSlider.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "newmassive.pb.h"
#include "support/TableLoad.h"
#include "taskControlManager.h"
#include "vipRight_base.pb.h"

namespace {

using campaignscreen::le32;
using campaignscreen::pressOn;
using campaignscreen::shown;

using loopservers::Bytes;

// These ids have to match the rows of loadTables() and the progress delivered in SetUp. The looks
// and refusals tested below follow from that pairing of cost, stars and attempts.
constexpr uint32_t kSwept = 101;      // normal, three stars, Strength 6, five drops
constexpr uint32_t kFree = 102;       // normal, open, Strength 0
constexpr uint32_t kTreasure = 103;   // FuBen_type 10, one star
constexpr uint32_t kCostly = 104;     // Strength 60, more than the player holds
constexpr uint32_t kElite = 2001;     // elite, three stars
constexpr uint32_t kEliteNew = 2002;  // elite, not cleared
// Chosen against the costs: 48 / 6 gives 8 sweeps of a normal stage, while stage 104 at 60 is out
// of reach.
constexpr uint32_t kStamina = 48;

// A constant in place of the device's time, so that the client time inside an entry request can be
// compared exactly.
uint32_t fixedClock() {
    return 1712345678u;
}

void loadTables() {
    // Stage 102 names 101 as its predecessor, which SetUp reports as cleared. Stage 105 carries
    // function 28 and is never reported as cleared, so what it unlocks stays locked. The elite
    // rows' buyTimes of 9 deliberately differs from the VIP row's 3, which exposes a price
    // computed from the wrong one.
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 101 id: 101 name: "桃林渡口" pre_id: 0 Strength: 6 FuBen_type: 1
                rewardInfo: "[900, 7001, 952, 7101, 8101]" }
        datas { tbxid: 102 id: 102 name: "落雁坡" pre_id: 101 Strength: 0 FuBen_type: 1 rewardInfo: "[300]" }
        datas { tbxid: 103 id: 103 name: "断桥夜战" pre_id: 0 Strength: 6 FuBen_type: 10 }
        datas { tbxid: 104 id: 104 name: "长坂坡" pre_id: 0 Strength: 60 FuBen_type: 1 }
        datas { tbxid: 105 id: 105 name: "赤壁" pre_id: 0 mapUnlockfunc: "28" }
        datas { tbxid: 2001 id: 2001 name: "虎牢关" pre_id: 0 Strength: 6 buyTimes: 9 }
        datas { tbxid: 2002 id: 2002 name: "官渡" pre_id: 0 Strength: 6 buyTimes: 9 }
    )");
    ZovTest::loadTable(tbx::mapcopydata(), R"(
        datas { tbxid: 101 id: 101 Type: 1 areaId: "[101,102,103,104,105]" }
        datas { tbxid: 501 id: 501 Type: 3 areaId: "[2001,2002]" }
    )");
    // The levels contain ties on purpose: 7001 and 7101 share level 3, 900 and 8101 share level 1.
    // That makes the order of the drops depend on more than the level.
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 900 id: 900 itemPic: "i900.png" type: 1 level: 1 }
        datas { tbxid: 7001 id: 7001 itemPic: "i7001.png" type: 9 level: 3 }
        datas { tbxid: 952 id: 952 itemPic: "i952.png" type: 6 level: 2 }
        datas { tbxid: 7101 id: 7101 itemPic: "i7101.png" type: 15 level: 3 }
        datas { tbxid: 8101 id: 8101 itemPic: "i8101.png" type: 26 level: 1 }
        datas { tbxid: 300 id: 300 itemPic: "i300.png" type: 12 level: 2 }
    )");
    // The frame follows the item's level: item 300 has level 2 and is drawn with q2.png.
    ZovTest::loadTable(tbx::itemlistquality(), R"(
        datas { tbxid: 1 id: 1 frameBig: "q1.png" }
        datas { tbxid: 2 id: 2 frameBig: "q2.png" }
        datas { tbxid: 3 id: 3 frameBig: "q3.png" }
    )");
    // VIP 2 (row 3) buys three elite attempts a day.
    ZovTest::loadTable(tbx::vipRight_base(), R"(
        datas { tbxid: 1 id: 1 vipLevel: 0 }
        datas { tbxid: 2 id: 2 vipLevel: 1 superiorCopyBuyTimes: 1 }
        datas { tbxid: 3 id: 3 vipLevel: 2 superiorCopyBuyTimes: 3 }
    )");
    // Row n is the price of the n-th purchase. Rows 4 to 6 and 8 do not exist, so a wrongly
    // computed row shows up as a wrong or missing price.
    ZovTest::loadTable(tbx::buydata(), R"(
        datas { tbxid: 1 times: 1 cost: 20 }
        datas { tbxid: 2 times: 2 cost: 40 }
        datas { tbxid: 3 times: 3 cost: 80 }
        datas { tbxid: 7 times: 7 cost: 500 }
    )");
    // Level 10 opens the elite chapters; the solo challenge opens with stage 105.
    ZovTest::loadTable(tbx::characterdata(), R"(
        datas { tbxid: 10 level: 10 open_new: "5" }
    )");
}

void unloadTables() {
    // The unary plus turns each captureless lambda into a plain function pointer. Without it every
    // lambda has a type of its own and the braced list could not be deduced. Loading an empty text
    // leaves a table without rows, so this may also follow a test that filled only some of them.
    for (auto* load : {+[] { ZovTest::loadTable(tbx::mapdata(), ""); },
                       +[] { ZovTest::loadTable(tbx::mapcopydata(), ""); },
                       +[] { ZovTest::loadTable(tbx::itemlistdata(), ""); },
                       +[] { ZovTest::loadTable(tbx::itemlistquality(), ""); },
                       +[] { ZovTest::loadTable(tbx::vipRight_base(), ""); },
                       +[] { ZovTest::loadTable(tbx::buydata(), ""); },
                       +[] { ZovTest::loadTable(tbx::characterdata(), ""); }}) {
        load();
    }
}

// A child panel of that type, or null.
Panel* childPanel(const engine::Node* parent, const std::string& type) {
    if (parent == nullptr) {
        return nullptr;
    }
    // Looks at direct children alone and returns the first match. A panel nested deeper, or one
    // kept by the registry without being shown, is not found, which is what the tests rely on to
    // tell shown from merely created.
    for (engine::Node* child : parent->getChildren()) {
        auto* panel = dynamic_cast<Panel*>(child);
        if (panel != nullptr && panel->getTypeName() == type) {
            return panel;
        }
    }
    return nullptr;
}

template <class P>
void press(P* panel, int tag) {
    // Calls the handler directly with a made-up control carrying the tag, so no touch has to be
    // routed through the scene. As a template it accepts any panel class with a buttonCallback.
    panel->buttonCallback(pressOn(tag), 0);
}

std::string textOf(engine::Node* node) {
    // Casting a null node gives null, so a member missing from the layout ends in "(no label)" and
    // fails the comparison with a readable text instead of crashing.
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) {
        return ttf->getString();
    }
    if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node)) {
        return bm->getString();
    }
    return "(no label)";
}

std::string runningTimeline(CCBIPanel* panel) {
    engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
    return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
}

// Puts the player in front of a known set of stages, stamina and purchases. Sending often takes
// two steps: advance() runs the director's timers, and arrives() or pumpFor() then lets the
// traffic through with that clock standing still. A test that skips the first step would wait for
// a request whose timer has not run out.
class StageEntryRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        loadTables();
        // Progress from an earlier test would add stars to these stages, so the store is dropped
        // before the session fills it again.
        GamePassInfo::destroy();
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        rob::setDeviceClock(fixedClock);
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        top()->clearSceneReplace(false);
        top()->stopAllActions();
        BattleControl::instance()->setGuildBattle(false);
        // Delivered before the progress and checked fatally, because the colours and sweep counts
        // below are worked out from these 48 points of stamina.
        ASSERT_TRUE(mainRecord(kStamina, 2, 1));
        // 101 and 2001 cleared with three stars, 103 with one; 2001 has two
        // attempts left, 2002 none with two purchases left.
        ASSERT_TRUE(deliver({loopservers::passMapList({{kSwept, 3, 3}, {kTreasure, 3, 1}}, 2),
                             loopservers::passMapOne({kElite, 4, 3}, 2, 3),
                             loopservers::passMapOne({kEliteNew, 0, 0}, 0, 2)}));
        // Ten free places keep the full-bag refusal out of the way. The test that wants it sets
        // the size to the number of cards owned.
        MonsterCardManager::instance()->setMaxsize(MonsterCardManager::instance()->getOwnCardNum() + 10);
        SceneMainCharacter::instance()->setZeroInfo(0);
        SceneMainCharacter::instance()->setUserGold(1000);
        gamedata::instance()->setTypeEnum(0);
        for (int slot : {1, 2}) {
            // Slots 1 and 2 belong to the mode chooser's elite and solo modes. At 0 neither has
            // been announced, so an unlocked one still plays its effect.
            gamedata::instance()->updateFunEffectState(slot, 0);
        }
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        _frame->refreshView();  // its feature host
        // Forgets the calls made while the session was set up, so overlays() starts from zero in
        // each test.
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        static const char* const kPanels[] = {
            "EnterBattleTips",  "FreqTips",       "FreqBuyTips",    "StrengthTips", "CopyFunEnum",
            "LockedTips",       "ElitePassLayer", "BattleEndLayer", "GameMainUi",   "MakeMoneyTreeTips",
            "VipInfoMainPanel", "CopyMainFun",    "BuyStrength"};
        // Panels are registered by name and could outlive the test that opened them. Left in
        // place, a later getPanel() would find an old one and take it for newly opened.
        removePanels(kPanels);
        taskControlManager::instance()->setForbidSigleInfo(newmassive::FuncForbidInfo());
        // Takes the fixed clock away again, as the function is installed globally and not per
        // session.
        rob::setDeviceClock(nullptr);
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        unloadTables();
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    // The director's clock on in frames of 1/64 s: at least `seconds`.
    static void advance(float seconds) {
        // Whole frames, rounded up: 0.35 s is 22.4 frames, so 23 run. Waits given one after
        // another are rounded separately and add up to slightly more than their sum.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Replaces three fields in a copy of the current record and leaves the others, the level among
    // them, as they were. staminaBuys counts the purchases left, not those made: 0 leads to the
    // limit tip.
    bool mainRecord(uint32_t stamina, uint32_t vip, uint32_t staminaBuys) {
        Cmd::CharacterMainData data = *getMainData();
        data.strength = stamina;
        data.vipLevel = vip;
        data.buyStrengthTimes = staminaBuys;
        Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        return deliver(body);
    }
    // Copies of the matching bodies in order of arrival, over the whole session. Empty when none
    // came, so check the size or wait with arrives() before taking [0].
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    std::vector<Bytes> sentProto(const std::string& type) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::protoTypeName(r.body) == type) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Waits for a command of this id to reach the gateway (the clock still).
    bool arrives(uint16_t id, size_t count = 1) {
        // Returns as soon as enough have come, so it cannot show that no further one follows.
        // Tests that need an exact number compare the list afterwards.
        return pumpUntil([this, id, count] { return sent(id).size() >= count; }, 3000);
    }
    // The 2045 requests at the gateway, as (stage, count).
    std::vector<std::pair<uint32_t, uint32_t>> sweeps() const {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const Bytes& body : sent(2045)) {
            // The stage is read at 10 and the count at 14, so 18 bytes are the least a request can
            // have. A shorter one fails the test and is left out of the result instead of being
            // read past its end.
            EXPECT_GE(body.size(), 18u);
            if (body.size() >= 18) {
                out.emplace_back(le32(body, 10), le32(body, 14));
            }
        }
        return out;
    }

    static EnterBattleTips* open(uint32_t stage, bool elite) {
        // The popup is reused from stage to stage. A pointer from an earlier call may therefore
        // show the stage opened last, and nothing should be read through it for the previous one.
        EnterBattleTips* tips = EnterBattleTips::showEnterBattleTips(stage, elite);
        EXPECT_NE(nullptr, tips);
        EXPECT_TRUE(tips != nullptr && tips->isRunning());
        return tips;
    }
    // The wait overlays asked for since the test began.
    static size_t overlays() {
        size_t n = 0;
        // One overlay stands for one awaited answer. The tests use the count to see that a second
        // tap or a refused sweep does not leave the player waiting.
        for (const std::string& call : RecordingGuiManager::current()->calls()) {
            n += call == "addLoadingPanel(false)" ? 1 : 0;
        }
        return n;
    }

    MainTest::RecordingGameMainUi* _frame = nullptr;
};

// --- showing ----------------------------------------------------------------------

TEST_F(StageEntryRoad, AThreeStarStageShowsItsNameDropsCostAndTheSlider) {
    EnterBattleTips* tips = open(kSwept, false);
    EXPECT_EQ("桃林渡口", textOf(tips->getMember("passTitleLabel")));
    // The exchange scheme puts 7101 before 7001 (both level 3), and of the
    // two level-1 items the first listed.
    EXPECT_EQ((std::vector<uint32_t>{7101, 7001, 952, 900, 8101}), EnterBattleTips::sortedDrops(kSwept));
    // Four of the five sorted drops fit, so 8101 falls off the end. Both this array and the marker
    // names are indexed up to kDropCount and must hold at least that many.
    const uint32_t expected[] = {7101, 7001, 952, 900};
    for (int k = 0; k < EnterBattleTips::kDropCount; ++k) {
        EnterBattleTipsHero* cell = tips->getDropCell(k);
        ASSERT_NE(nullptr, cell) << k;
        EXPECT_EQ(expected[k], cell->getItemId());
        EXPECT_TRUE(cell->isLongTouch());
        EXPECT_EQ(tips->getMember("m_pBattleNode"), cell->getParent());
        const char* marker[] = {"daoju1", "daoju2", "daoju3", "daoju4"};
        EXPECT_EQ(tips->getMember(marker[k])->getPosition().x, cell->getPosition().x);
    }
    // Item 7101 has type 15, a fragment type, while 7001 has type 9 and stays whole.
    EXPECT_TRUE(shown(tips->getDropCell(0)->getMember("lieWenSprite"))) << "a treasure fragment cracks";
    EXPECT_FALSE(shown(tips->getDropCell(1)->getMember("lieWenSprite")));
    EXPECT_EQ("6", textOf(tips->getMember("tiLiBM")));
    EXPECT_EQ((engine::Color3B{255, 255, 255}), tips->getMember("tiLiBM")->getColor());
    // Stamina over cost: 48 / 6 = 8. The slider's upper end of 15 below does not depend on it.
    EXPECT_EQ(8, tips->getMaxSaoDangTimes());
    EXPECT_TRUE(shown(tips->getMember("guaJiLayer")));
    EXPECT_FALSE(shown(tips->getMember("midEnterGameBtn")));
    EXPECT_FALSE(shown(tips->getMember("m_pThreeStarLayer")));
    engine::ControlSlider* slider = tips->getSlider();
    ASSERT_NE(nullptr, slider);
    EXPECT_EQ(1.0f, slider->getMinimumValue());
    EXPECT_EQ(15.0f, slider->getMaximumValue());
    // The button's tag is taken as the number of sweeps. Three of them cost 3 * 6 = 18, and the
    // cost label follows.
    tips->changeNumCallback(pressOn(3), 0);
    EXPECT_EQ(3, tips->getSaoDangNum());
    EXPECT_EQ("3次", textOf(tips->getMember("m_pSapDanNumLabel")));
    EXPECT_EQ("18", textOf(tips->getMember("tiLiBM")));
}

// A stage listing 20,000 drop ids, four of them with levels: the four shown
// come out at once, in the exchange scheme's order.
TEST(StageEntryDrops, AHostileListOfTwentyThousandIdsIsOrderedAsFarAsShownAtOnce) {
    // Builds the list "[1,2,...,20000]" in ascending order, so the items with levels lie scattered
    // and the sort has to move them to the front.
    std::string list = "[1";
    for (int id = 2; id <= 20000; ++id) {
        list += "," + std::to_string(id);
    }
    ZovTest::loadTable(tbx::mapdata(), "datas { tbxid: 990 id: 990 rewardInfo: \"" + list + "]\" }");
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 7 id: 7 level: 5 }        datas { tbxid: 5000 id: 5000 level: 4 }
        datas { tbxid: 12000 id: 12000 level: 4 }  datas { tbxid: 19999 id: 19999 level: 6 }
    )");
    // A steady clock, since a change of the system time must not alter the measured span.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint32_t> drops = EnterBattleTips::sortedDrops(990);
    const auto took = std::chrono::steady_clock::now() - start;
    // Emptied before the checks: a fatal one returns at once and would leave these rows to the
    // next test.
    unloadTables();
    ASSERT_EQ(20000u, drops.size());
    // By level: 19999 with 6, then 7 with 5. Items 5000 and 12000 share level 4 and keep the order
    // in which the stage lists them.
    EXPECT_EQ((std::vector<uint32_t>{19999, 7, 5000, 12000}),
              std::vector<uint32_t>(drops.begin(), drops.begin() + 4));
    // A wide bound meant for growth, not speed: comparing every pair of 20,000 ids would take
    // about 200 million steps.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000) << "milliseconds";
}

TEST_F(StageEntryRoad, TheItemCellDrawsItsPictureFrameAndCrack) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    auto* image = new engine::Image();
    // 2 x 2 pixels of four bytes each make the 16 bytes initWithRawData() is given.
    const unsigned char rgba[16] = {};
    ASSERT_TRUE(image->initWithRawData(rgba, 2, 2));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    // Registers a frame under the name the cell will ask for and hands it back for the comparison.
    // This has to happen before loadDatWithHeroId(), which looks the pictures up by name.
    auto frame = [&](const char* name) {
        engine::SpriteFrame* made = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                                engine::Vec2(0, 0), engine::Size(2, 2));
        cache->addSpriteFrame(made, name);
        return made;
    };
    engine::SpriteFrame* picture = frame("i300.png");
    engine::SpriteFrame* quality = frame("q2.png");
    engine::SpriteFrame* crack = frame("bolizha_da.png");
    auto* cell = ZovGuiManager::createPanelOnly<EnterBattleTipsHero>();
    ASSERT_NE(nullptr, cell);
    // Item 300 leads to all three frames: its own picture, q2.png through level 2, and the crack
    // through type 12.
    cell->loadDatWithHeroId(300);
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(cell->getMember("iconSprite"))->isFrameDisplayed(picture));
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(cell->getMember("pinzhiSprite"))->isFrameDisplayed(quality));
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(cell->getMember("lieWenSprite"))->isFrameDisplayed(crack));
    EXPECT_TRUE(shown(cell->getMember("lieWenSprite")));
    for (const char* name : {"i300.png", "q2.png", "bolizha_da.png"}) {
        cache->removeSpriteFrameByName(name);
    }
    // The fragment types' badges, big for item cells and small for small icons.
    struct Case {
        uint32_t type;
        const char* big;
        const char* small;
    };
    // Types without a badge give a null name, and a std::string must not be built from null.
    auto text = [](const char* frame) { return std::string(frame != nullptr ? frame : "(none)"); };
    for (const Case& c : {Case{12, "bolizha_da.png", "bolizha_xiao.png"},
                          Case{15, "bolizha_bao_da.png", "bolizha_bao_xiao.png"},
                          Case{21, "bolizha_zhuang_da.png", "bolizha_zhuang_xiao.png"},
                          Case{26, "bolizha_dao_da.png", "bolizha_dao_xiao.png"}, Case{9, "(none)", "(none)"},
                          Case{25, "(none)", "(none)"}}) {
        EXPECT_EQ(c.big, text(ui::fragmentBadgeFrame(c.type, ui::BadgeSize::kBig))) << c.type;
        EXPECT_EQ(c.small, text(ui::fragmentBadgeFrame(c.type, ui::BadgeSize::kSmall))) << c.type;
    }
    // Long press opens the item's details only once it is switched on.
    auto details = [] {
        size_t n = 0;
        for (engine::Node* child : top()->getChildren()) {
            n += child->getTag() == GuiManager::kItemInfoTag ? 1 : 0;
        }
        return n;
    };
    // The button handler is called although long touch is off, so it is the cell's own flag that
    // has to stop the details from opening.
    cell->clickLong(pressOn(0), 0);
    EXPECT_EQ(0u, details());
    cell->setLongTouch(true);
    EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(cell->getMember("longTouchBtn"))->isLongTouchMode());
    cell->clickLong(pressOn(0), 0);
    EXPECT_EQ(1u, details());
}

TEST_F(StageEntryRoad, TheOtherStageLooks) {
    {
        SCOPED_TRACE("Strength 0: cost 0 in white, no sweeps, the disabled look");
        EnterBattleTips* tips = open(kFree, false);
        EXPECT_EQ("0", textOf(tips->getMember("tiLiBM")));
        EXPECT_EQ((engine::Color3B{255, 255, 255}), tips->getMember("tiLiBM")->getColor());
        // The number of sweeps is stamina over cost, which has no value for a cost of 0. The popup
        // answers 0 and shows the button as disabled.
        EXPECT_EQ(0, tips->getMaxSaoDangTimes());
        auto* sweep = dynamic_cast<engine::ControlButton*>(tips->getMember("saoDangBtn"));
        ASSERT_NE(nullptr, sweep);
        // The look is judged by the picture: the normal state now uses the same background sprite
        // as the disabled one.
        EXPECT_EQ(sweep->getBackgroundSpriteForState(engine::Control::STATE_DISABLED),
                  sweep->getBackgroundSpriteForState(engine::Control::STATE_NORMAL));
        EXPECT_TRUE(shown(tips->getMember("midEnterGameBtn")));
        EXPECT_TRUE(shown(tips->getMember("threeStarLbl")));
    }
    {
        SCOPED_TRACE("short stamina: the cost in red");
        EnterBattleTips* tips = open(kCostly, false);
        EXPECT_EQ("60", textOf(tips->getMember("tiLiBM")));
        EXPECT_EQ((engine::Color3B{255, 0, 0}), tips->getMember("tiLiBM")->getColor());
    }
    {
        SCOPED_TRACE("a reward battle below three stars: its hint instead of the three-star one");
        // This block must stay ahead of the next, which reopens the same popup on a normal stage
        // to see that the reward battle's hint does not linger.
        EnterBattleTips* tips = open(kTreasure, false);
        EXPECT_TRUE(shown(tips->getMember("treaBattleTipLabel")));
        EXPECT_FALSE(shown(tips->getMember("threeStarLbl")));
        EXPECT_TRUE(shown(tips->getMember("m_pThreeStarLayer")));
    }
    {
        SCOPED_TRACE("the reused popup on a normal stage after a reward battle: one hint");
        EnterBattleTips* tips = open(kFree, false);
        EXPECT_FALSE(shown(tips->getMember("treaBattleTipLabel")));
        EXPECT_TRUE(shown(tips->getMember("threeStarLbl")));
    }
    {
        SCOPED_TRACE("an elite stage with three stars: the single sweep and its attempts");
        // Two attempts were reported for this stage in SetUp, and the label shows that number
        // rather than a count worked out from stamina.
        EnterBattleTips* tips = open(kElite, true);
        EXPECT_TRUE(shown(tips->getMember("m_pSaoDanOnce")));
        EXPECT_FALSE(shown(tips->getMember("guaJiLayer")));
        EXPECT_EQ("2", textOf(tips->getMember("m_pLeftFreeLabel")));
    }
}

TEST_F(StageEntryRoad, TheOpenPopupFollowsStaminaAndProgress) {
    EnterBattleTips* tips = open(kSwept, false);
    // Ten sweeps at 6 make 60, which 48 does not cover. The record of 100 below covers it without
    // the popup being opened again, and 100 / 6 leaves 16 whole sweeps.
    tips->changeNumCallback(pressOn(10), 0);
    EXPECT_EQ((engine::Color3B{255, 0, 0}), tips->getMember("tiLiBM")->getColor()) << "60 of 48";
    ASSERT_TRUE(mainRecord(100, 2, 1));
    EXPECT_EQ((engine::Color3B{255, 255, 255}), tips->getMember("tiLiBM")->getColor());
    EXPECT_EQ(16, tips->getMaxSaoDangTimes());
    EnterBattleTips* treasure = open(kTreasure, false);
    // The stage had one star when the popup opened. The third arrives while it is shown, and the
    // sweep controls must appear without another call to open().
    ASSERT_TRUE(deliver(loopservers::passMapOne({kTreasure, 2, 3}, 0, 0)));
    EXPECT_TRUE(shown(treasure->getMember("guaJiLayer"))) << "three stars now";
}

// --- entering ---------------------------------------------------------------------

TEST_F(StageEntryRoad, EnteringANormalStageSendsTheStageRequestAfterTheInterlude) {
    EnterBattleTips* tips = open(kFree, false);
    press(tips, EnterBattleTips::kEnterTag);
    // The request goes out after an interlude on the director's clock. These 32 frames let it
    // finish; waiting at the gateway alone would not move it on.
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    const std::vector<Bytes> requests = sent(rob::kReqIntoMap);
    ASSERT_EQ(1u, requests.size());
    const loopservers::RobRequest request = loopservers::readRobRequest(requests[0]);
    EXPECT_EQ(18u, request.size);
    EXPECT_EQ(kFree, request.stageId);
    EXPECT_EQ(fixedClock(), request.clientTime);
    EXPECT_EQ(0, gamedata::instance()->getTypeEnum());
}

TEST_F(StageEntryRoad, AnEliteEntryRecordsTheEliteKind) {
    EnterBattleTips* tips = open(kElite, true);
    press(tips, EnterBattleTips::kEnterTag);
    // Checked before any frame has run: the kind is recorded by the press itself, not when the
    // interlude ends.
    EXPECT_EQ(EnterBattleTips::kEliteKind, gamedata::instance()->getTypeEnum());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    EXPECT_EQ(kElite, loopservers::readRobRequest(sent(rob::kReqIntoMap)[0]).stageId);
}

TEST_F(StageEntryRoad, RefusedEntriesOpenTheirTipAndSendNothing) {
    // An elite stage without attempts: the purchase offer while purchases are
    // left, the purchase-limit tip when none is.
    EnterBattleTips* tips = open(kEliteNew, true);
    press(tips, EnterBattleTips::kEnterTag);
    auto* freq = dynamic_cast<FreqTips*>(childPanel(tips, "FreqTips"));
    ASSERT_NE(nullptr, freq);
    EXPECT_EQ(kEliteNew, freq->getPassId());
    EXPECT_FALSE(freq->isSaoDang());
    EXPECT_EQ("进入关卡？", textOf(freq->getMember("passLabel")));
    // The offer is taken away first, so that the next press acts on the entry popup with nothing
    // left over from this one.
    freq->removeFromParent();
    ASSERT_TRUE(deliver(loopservers::passMapOne({kEliteNew, 0, 0}, 0, 0)));
    press(tips, EnterBattleTips::kEnterTag);
    EXPECT_NE(nullptr, childPanel(tips, "MakeMoneyTreeTips"));

    // A full card bag.
    tips = open(kFree, false);
    // A limit equal to the number of cards owned counts as full. It is raised again right after,
    // or the next case would stop at the bag and not reach the stamina check.
    MonsterCardManager::instance()->setMaxsize(MonsterCardManager::instance()->getOwnCardNum());
    press(tips, EnterBattleTips::kEnterTag);
    EXPECT_NE(nullptr, childPanel(top(), "gachaHintFull"));
    MonsterCardManager::instance()->setMaxsize(MonsterCardManager::instance()->getOwnCardNum() + 10);

    // Short stamina: the stamina tips pushed.
    tips = open(kCostly, false);
    press(tips, EnterBattleTips::kEnterTag);
    Panel* strength = GuiManager::instance()->getPanel("StrengthTips");
    ASSERT_NE(nullptr, strength);
    EXPECT_NE(nullptr, strength->getParent());

    // A full second is twice what a successful entry is given above, and the pump follows it. Any
    // request from the four refusals would have reached the gateway by now.
    advance(1.0f);
    pumpFor(100);
    EXPECT_TRUE(sent(rob::kReqIntoMap).empty());
    EXPECT_TRUE(sent(2045).empty());
}

// --- sweeping ---------------------------------------------------------------------

TEST_F(StageEntryRoad, ASweepIsSentOnceForTwoTapsAndTheResultLetsTheLevelUpShow) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // Defines the script function the sweep calls and lets it collect the stages it is given.
    // executeString() returning 0 means the definition itself ran.
    ASSERT_EQ(0, lua->executeString("swept = {} function instantLevelWin(id) swept[#swept + 1] = id end"));
    EnterBattleTips* tips = open(kSwept, false);
    tips->changeNumCallback(pressOn(3), 0);
    RecordingGuiManager::current()->clearCalls();
    // No frame runs between the two taps, so the second falls within the lock set by the first.
    // Request, overlay and script call must each occur once.
    press(tips, EnterBattleTips::kSweepTag);
    press(tips, EnterBattleTips::kSweepTag);
    EXPECT_TRUE(tips->getNotShowLevelupPanel());
    EXPECT_EQ(1u, overlays());
    ASSERT_TRUE(arrives(2045));
    // 1.9 s is rounded to 122 frames, about 1.91 s, which is still inside the lock of 2 s. A
    // second request delayed by a timer in that span would show up here.
    advance(1.9f);
    pumpFor(100);
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{kSwept, 3}}), sweeps());
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, "swept");
    EXPECT_EQ(1u, lua_objlen(L, -1));
    lua_rawgeti(L, -1, 1);
    EXPECT_EQ(static_cast<lua_Integer>(kSwept), lua_tointeger(L, -1));
    // Two values were pushed, the table and its first element. Popping both leaves the script
    // engine's stack as it was found.
    lua_pop(L, 2);
    // The lock lapses after 2 s.
    advance(0.2f);
    EXPECT_FALSE(tips->isClickLocked());

    // Mode 3: the sweep's result clears the flag and closes the popup.
    tips->setPassId(kSwept, EnterBattleTips::kCloseAfterSweepMode);
    int closed = 0;
    // The handler writes to a local variable, so it is disconnected before the test ends; a later
    // signal would otherwise write to a variable that is gone.
    Zov::Connection watch = GamePassInfo::signals().stageEntryClosed.connect([&closed] { ++closed; });
    loopservers::RewardFields reward;
    reward.stars = 3;
    // Closed, the registry lets it go; the test keeps it to look at.
    tips->retain();
    ASSERT_TRUE(deliver(loopservers::raidMapReward(reward, 0)));
    EXPECT_FALSE(tips->getNotShowLevelupPanel());
    EXPECT_EQ(nullptr, tips->getParent());
    EXPECT_EQ(1, closed);
    tips->release();
    watch.disconnect();
}

TEST_F(StageEntryRoad, AnEliteSweepWithoutAttemptsOffersThePurchaseAndNoOverlay) {
    ASSERT_TRUE(deliver(loopservers::passMapOne({kElite, 4, 3}, 0, 2)));
    EnterBattleTips* tips = open(kElite, true);
    RecordingGuiManager::current()->clearCalls();
    press(tips, EnterBattleTips::kSweepTag);
    auto* freq = dynamic_cast<FreqTips*>(childPanel(tips, "FreqTips"));
    ASSERT_NE(nullptr, freq);
    // The same popup serves entry and sweep. This flag and the count decide what a confirmed
    // purchase goes on to do.
    EXPECT_TRUE(freq->isSaoDang());
    EXPECT_EQ(1, freq->getSaoDangNum());
    EXPECT_EQ("开始扫荡？", textOf(freq->getMember("passLabel")));
    EXPECT_EQ(0u, overlays()) << "nothing was sent, so nothing is awaited";
    EXPECT_FALSE(tips->getNotShowLevelupPanel());
    pumpFor(100);
    EXPECT_TRUE(sent(2045).empty());
}

TEST_F(StageEntryRoad, TheSingleSweepAsksOneBattlesStaminaAndClosesOverTheEliteScreen) {
    // 10 points cover one battle at 6 but not the three chosen on the slider, which need 18. If
    // the single sweep used the slider's count, the stamina tips would open.
    ASSERT_TRUE(mainRecord(10, 2, 1));
    // The entry popup closes on a single sweep over this screen, so the screen has to exist before
    // the button is pressed.
    ASSERT_NE(nullptr, GuiManager::instance()->createPanel("ElitePassLayer", false));
    EnterBattleTips* tips = open(kElite, true);
    tips->changeNumCallback(pressOn(3), 0);
    press(tips, EnterBattleTips::kSweepOnceTag);
    EXPECT_EQ(nullptr, tips->getParent()) << "closed at once over the elite screen";
    ASSERT_TRUE(arrives(2045));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{kElite, 1}}), sweeps());
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("StrengthTips"));
}

// --- the tips ---------------------------------------------------------------------

TEST_F(StageEntryRoad, TheStaminaTipsBuyButton) {
    struct Case {
        const char* name;
        bool zeroPeriod;
        uint32_t buys;
        const char* opened;
    };
    for (const Case& c :
         {Case{"reward-free period", true, 1, nullptr}, Case{"purchases left", false, 1, "BuyStrength"},
          Case{"none left", false, 0, "MakeMoneyTreeTips"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(mainRecord(kStamina, 2, c.buys));
        SceneMainCharacter::instance()->setLoadTime(gameDataListener().serverMsTime());
        // The reward-free period is counted from the load time set just above. 3600000 keeps it
        // running for the whole case, and 0 means there is none. In the first case a purchase is
        // left and still nothing opens, so the period takes precedence.
        SceneMainCharacter::instance()->setZeroInfo(c.zeroPeriod ? 3600000u : 0u);
        GuiManager* gui = GuiManager::instance();
        for (const char* name : {"BuyStrength", "MakeMoneyTreeTips"}) {
            // Panels left by the previous case would be found by name and counted as opened by
            // this one.
            gui->removePanel(name);
        }
        auto* tips = dynamic_cast<StrengthTips*>(gui->getOrCreatePanel("StrengthTips"));
        ASSERT_NE(nullptr, tips);
        gui->pushPanel(tips, true, nullptr);
        press(tips, StrengthTips::kBuyTag);
        EXPECT_EQ(nullptr, tips->getParent()) << "popped";
        Panel* buy = gui->getPanel("BuyStrength");
        Panel* limit = gui->getPanel("MakeMoneyTreeTips");
        // Being registered is not enough: a panel counts as opened when it also hangs under a
        // parent.
        EXPECT_EQ(c.opened != nullptr && std::string(c.opened) == "BuyStrength",
                  buy != nullptr && buy->getParent() != nullptr);
        const bool limitShown = limit != nullptr && limit->getParent() == top();
        EXPECT_EQ(c.opened != nullptr && std::string(c.opened) == "MakeMoneyTreeTips", limitShown);
        if (limitShown) {
            EXPECT_EQ(StrengthTips::kLimitTipZ, limit->getZOrder());
        }
    }
    SceneMainCharacter::instance()->setZeroInfo(0);
}

TEST_F(StageEntryRoad, ThePurchasePriceFollowsThePurchasesMade) {
    struct Case {
        int32_t leftBuy;
        int price;
    };
    // VIP 2 allows three purchases, so those made are 3 minus those left, and the next one is
    // priced by the row after them: 3 left gives row 1 and 20, 2 left row 2 and 40, 1 left row 3
    // and 80.
    for (const Case& c : {Case{3, 20}, Case{2, 40}, Case{1, 80}}) {
        ASSERT_TRUE(deliver(loopservers::passMapOne({kEliteNew, 0, 0}, 0, static_cast<uint32_t>(c.leftBuy))));
        auto* freq = dynamic_cast<FreqTips*>(GuiManager::instance()->getOrCreatePanel("FreqTips"));
        ASSERT_NE(nullptr, freq);
        freq->setPassId(kEliteNew);
        freq->setPassTypeJingYing(false, 0);
        EXPECT_EQ(c.price, freq->getPrice()) << c.leftBuy;
        EXPECT_EQ(std::to_string(c.price), textOf(freq->getMember("baoshiBmFont")));
    }
}

TEST_F(StageEntryRoad, ConfirmingAPurchaseChecksTheGoldAgainstThePriceShown) {
    // Two purchases left of three: the price shown is row 2's 40; the stage's
    // own buyTimes (9) would name row 8, which costs nothing.
    ASSERT_TRUE(deliver(loopservers::passMapOne({kEliteNew, 0, 0}, 0, 2)));
    EnterBattleTips* tips = open(kEliteNew, true);
    // One short of the price. Had the stage's buyTimes been used, 9 - 2 = 7 purchases would point
    // to the missing row 8, and the purchase would go through for nothing.
    SceneMainCharacter::instance()->setUserGold(39);
    press(tips, EnterBattleTips::kEnterTag);
    auto* freq = dynamic_cast<FreqTips*>(childPanel(tips, "FreqTips"));
    ASSERT_NE(nullptr, freq);
    EXPECT_EQ(40, freq->getPrice());
    press(freq, FreqTips::kConfirmTag);
    EXPECT_NE(nullptr, childPanel(top(), "gachaHintCash"));
    // The offer closes on a refusal too, so the player presses the entry button again to get a new
    // one.
    EXPECT_EQ(nullptr, freq->getParent());

    // Enough gold: the entry, then the sweep with its count.
    SceneMainCharacter::instance()->setUserGold(40);
    press(tips, EnterBattleTips::kEnterTag);
    freq = dynamic_cast<FreqTips*>(childPanel(tips, "FreqTips"));
    ASSERT_NE(nullptr, freq);
    press(freq, FreqTips::kConfirmTag);
    // A confirmed purchase goes on to the normal entry, whose interlude needs these frames before
    // the request leaves.
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    EXPECT_EQ(kEliteNew, loopservers::readRobRequest(sent(rob::kReqIntoMap)[0]).stageId);

    freq = dynamic_cast<FreqTips*>(GuiManager::instance()->getOrCreatePanel("FreqTips"));
    ASSERT_NE(nullptr, freq);
    freq->setPassId(kEliteNew);
    freq->setPassTypeJingYing(true, 1);
    press(freq, FreqTips::kConfirmTag);
    ASSERT_TRUE(arrives(2045));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{kEliteNew, 1}}), sweeps());
    // The sweep was confirmed in the purchase popup, yet the flag that holds back the level-up
    // panel has to be set on the entry popup, which receives the result.
    EXPECT_TRUE(tips->getNotShowLevelupPanel());
}

TEST_F(StageEntryRoad, PurchasePopupsCloseAfterOutAndHandTheVipPageTheirReturnPanel) {
    for (const char* type : {"FreqTips", "FreqBuyTips"}) {
        SCOPED_TRACE(type);
        auto* popup = dynamic_cast<CCBIPanel*>(GuiManager::instance()->getOrCreatePanel(type));
        ASSERT_NE(nullptr, popup);
        top()->addChild(popup);
        // The two popups are handled through their own classes, though both take the close tag
        // defined by FreqTips.
        if (auto* freq = dynamic_cast<FreqTips*>(popup)) {
            press(freq, FreqTips::kCloseTag);
        } else {
            press(static_cast<FreqBuyTips*>(popup), FreqTips::kCloseTag);
        }
        EXPECT_EQ("out", runningTimeline(popup));
        // 16 frames, exactly 0.25 s, and the popup is still there. The 0.1 s below is rounded to 7
        // more, 0.36 s in all, so the removal has to fall between the two.
        advance(0.25f);
        EXPECT_EQ(top(), popup->getParent());
        advance(0.1f);
        // Closed, the registry lets it go: only the layer is asked.
        EXPECT_EQ(nullptr, childPanel(top(), type));
    }
    auto* buy = dynamic_cast<FreqBuyTips*>(GuiManager::instance()->getOrCreatePanel("FreqBuyTips"));
    ASSERT_NE(nullptr, buy);
    top()->addChild(buy);
    buy->setFromPanel("ElitePassLayer");
    press(buy, FreqTips::kVipTag);
    // No frame has run since the press: unlike the close button, the VIP button does not wait for
    // the "out" timeline.
    EXPECT_EQ(nullptr, buy->getParent());
    ASSERT_EQ(1u, _frame->switches.size());
    EXPECT_EQ("VipInfoMainPanel", _frame->switches[0].first);
    auto* vip = ZovGuiManager::getPanel<VipInfoMainPanel>();
    ASSERT_NE(nullptr, vip);
    EXPECT_EQ("ElitePassLayer", vip->getFromPanel());
}

TEST_F(StageEntryRoad, TheLockTipShowsItsLineReplacesTheShownOneAndLeaves) {
    GuiManager* gui = GuiManager::instance();
    // The first argument is a level and the second a stage; the one that is not 0 chooses the
    // sentence. A stage is named by its title from the table, not by its number.
    gui->setLockedTips(12, 0);
    LockedTips* tip = gui->getLockedTips();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("等级达到 12 级解锁", tip->getText());
    ASSERT_FALSE(tip->getChildren().empty());
    EXPECT_EQ("等级达到 12 级解锁", textOf(tip->getChildren()[0])) << "the layout's label shows it";
    advance(0.5f);
    gui->setLockedTips(0, kSwept);
    ASSERT_EQ(tip, gui->getLockedTips()) << "the shown one replaced";
    EXPECT_EQ("通过  桃林渡口  可解锁", tip->getText());
    tip->setLevel(0, 0);
    EXPECT_EQ("通过  桃林渡口  可解锁", tip->getText()) << "nothing to name keeps the text";
    // 58 frames, about 0.91 s after the second showing but 1.41 s after the first. The tip is
    // still up, so showing it again restarted its second. Another 13 frames bring it to 1.11 s and
    // it is gone.
    advance(0.9f);
    EXPECT_NE(nullptr, gui->getLockedTips()) << "1.0 s from the last showing";
    advance(0.2f);
    EXPECT_EQ(nullptr, gui->getLockedTips());
}

// --- the mode chooser ---------------------------------------------------------------

class ModeChooserRoad : public StageEntryRoad {
  protected:
    // Adds the panel to the top layer when it has no parent yet, so a second call in a test does
    // not attach it twice. The result may be null and is checked by the callers.
    CopyFunEnum* chooser() {
        auto* panel = dynamic_cast<CopyFunEnum*>(GuiManager::instance()->getOrCreatePanel("CopyFunEnum"));
        EXPECT_NE(nullptr, panel);
        if (panel != nullptr && panel->getParent() == nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }
    size_t notices() const { return sentProto("newmassive.RunningManNew").size(); }
};

TEST_F(ModeChooserRoad, LocksFollowTheFeaturesAndANewModeIsAnnouncedOnce) {
    CopyFunEnum* panel = chooser();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(shown(panel->getMember("jingYingLock"))) << "level 10 opens the elite chapters";
    EXPECT_TRUE(shown(panel->getMember("soloLock"))) << "stage 105 is not cleared";
    EXPECT_FALSE(shown(panel->getMember("jingNew")));
    // The effect starts after a short delay on the director's clock, which is why the badge is
    // still hidden just above and visible after these 23 frames.
    advance(0.35f);
    ASSERT_NE(nullptr, panel->getEffect(0));
    EXPECT_TRUE(panel->getEffect(0)->isVisible());
    EXPECT_EQ(panel->getMember("jingYingLock")->getParent(), panel->getEffect(0)->getParent());
    // Index 0 is the elite mode, 1 the solo challenge. The latter's slot is 0 as well, but a
    // locked mode gets neither effect nor badge.
    EXPECT_EQ(nullptr, panel->getEffect(1));
    EXPECT_TRUE(shown(panel->getMember("jingNew")));
    EXPECT_FALSE(shown(panel->getMember("qianliNew")));
    // Slot 1 is index 0 in this list. Moving it from 0 to the announced state is what keeps a
    // later refresh from sending the notice again.
    EXPECT_EQ(CopyFunEnum::kAnnounced, gamedata::instance()->getFunEffectState()[0]);
    ASSERT_TRUE(pumpUntil([this] { return notices() == 1; }, 3000));
    const Bytes body = sentProto("newmassive.RunningManNew")[0];
    newmassive::RunningManNew notice;
    // The payload begins at 47, after its length at 43. Only that many bytes are parsed, since a
    // body can be padded beyond its message.
    ASSERT_GE(body.size(), 47u);
    ASSERT_TRUE(notice.ParseFromArray(body.data() + 47, static_cast<int>(le32(body, 43))));
    EXPECT_EQ(1u, notice.running());

    // State 1: the badge only; state 2: nothing.
    panel->refreshView();
    advance(0.35f);
    EXPECT_TRUE(shown(panel->getMember("jingNew")));
    // Marks the elite mode as visited, after which the badge has to go on the next refresh.
    gamedata::instance()->updateFunEffectState(CopyFunEnum::kEliteSlot, CopyFunEnum::kVisited);
    panel->refreshView();
    advance(0.35f);
    EXPECT_FALSE(shown(panel->getMember("jingNew")));
    pumpFor(100);
    // Checked after both refreshes and a wait, so the one notice is the total. The solo mode's
    // message must be absent, because that mode is locked.
    EXPECT_EQ(1u, notices());
    EXPECT_TRUE(sentProto("newmassive.ThousandMilesNew").empty());
}

TEST_F(ModeChooserRoad, TheButtons) {
    CopyFunEnum* panel = chooser();
    ASSERT_NE(nullptr, panel);
    _frame->switches.clear();
    press(panel, CopyFunEnum::kNormalTag);
    press(panel, CopyFunEnum::kEliteTag);
    ASSERT_EQ(2u, _frame->switches.size());
    EXPECT_EQ(std::make_pair(std::string("CopyMainFun"), true), _frame->switches[0]);
    EXPECT_EQ(std::make_pair(std::string("ElitePassLayer"), true), _frame->switches[1]);
    // The elite button also records which panel and kind of stage are in use. Both values come
    // from the second press, so the order of the two buttons matters to these checks.
    EXPECT_EQ("ElitePassLayer", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(CopyElite, gamedata::instance()->getTypeEnum());

    // A locked mode: the notice only when its unlock is known.
    press(panel, CopyFunEnum::kSoloTag);
    ASSERT_NE(nullptr, GuiManager::instance()->getLockedTips());
    // Stage 105 carries function 28, and its title is what the tip names.
    EXPECT_EQ("通过  赤壁  可解锁", GuiManager::instance()->getLockedTips()->getText());
    EXPECT_EQ(2u, _frame->switches.size());

    // The reward-free period stops the elite chapters, not the normal ones.
    SceneMainCharacter::instance()->setLoadTime(gameDataListener().serverMsTime());
    // With the load time set to now, the period is running during the next two presses. It is
    // ended right after them, so the forbid check below meets the forbid list alone.
    SceneMainCharacter::instance()->setZeroInfo(3600000u);
    press(panel, CopyFunEnum::kEliteTag);
    press(panel, CopyFunEnum::kNormalTag);
    SceneMainCharacter::instance()->setZeroInfo(0);
    // Two switches from the start and one more from the normal chapters; the elite press added
    // none.
    ASSERT_EQ(3u, _frame->switches.size());
    EXPECT_EQ("CopyMainFun", _frame->switches[2].first);

    // A forbid of function 1 stops the normal chapters.
    newmassive::FuncForbidInfo forbid;
    // add_info() returns a pointer into the message, which keeps ownership, so the entry is filled
    // in place and not freed.
    newmassive::FuncData* entry = forbid.add_info();
    entry->set_funcid(1);
    entry->set_funcmark(0);
    taskControlManager::instance()->setForbidSigleInfo(forbid);
    press(panel, CopyFunEnum::kNormalTag);
    // The count stays at 3: the press that opened the chapters a moment ago is now stopped by mark
    // 0 for function 1.
    EXPECT_EQ(3u, _frame->switches.size());
}

}  // namespace
