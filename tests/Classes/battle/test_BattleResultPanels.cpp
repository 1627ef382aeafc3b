// The battle's result screen, pause menu and error dialog opened as the
// action queue and the HUD open them, over stage 101 on the virtual clock
// with the fixture layouts "BattleEnd", "BattleEndCell", "BattleMenu" and
// "BattleError": the labels and the star timeline's counting, the reward
// grid, confirming after a battle and after a sweep, the no-reward count-down,
// sharing, the headings by game type, the two switches, the quit panels and
// the error dialog's way out.
#include <google/protobuf/stubs/logging.h>

#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "BattleEndCell.h"
#include "BattleEndLayer.h"
#include "BattleErrorLayer.h"
#include "BattleMenu.h"
#include "BattleSceneTestSupport.h"
#include "BattleViewServices.h"
#include "CardInfoLayer.h"
#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "GameSettingManager.h"
#include "GameTime.h"
#include "NewCardData.h"
#include "RobData.h"
#include "RoleLevelUp.h"
#include "SceneMainCharacter.h"
#include "ShareStar.h"
#include "ShellBattleServices.h"
#include "TopUILayerBase.h"
#include "UnitViewTestSupport.h"
#include "characterdata.pb.h"
#include "engine/files/UserDefault.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "sounddata.pb.h"
#include "unitquality.pb.h"

namespace {

using engine::ControlButton;
using engine::LabelBMFont;
using engine::LabelTTF;

// What the result screen and the menu ask of the shell, in order.
class RecordingViewServices : public battle::BattleViewServices {
  public:
    // The answers come from the public fields below, so a test sets them before it opens the panel
    // that asks.
    bool isReview() override { return review; }
    int loginPlatform() override { return platform; }
    // Each request becomes one line of text, so a test compares order and arguments in a single
    // vector. A looped main.mp3 is recorded as "music main.mp3 loop".
    void playBackgroundMusic(const std::string& fileName, bool loop) override {
        calls.push_back("music " + fileName + (loop ? " loop" : ""));
    }
    // The flag picks the wording, so a test that expects "stop music" also checks that release was
    // true.
    void stopBackgroundMusic(bool release) override {
        calls.push_back(release ? "stop music" : "pause music");
    }
    void refreshEnterBattleTips(bool shopOpened) override {
        calls.push_back(shopOpened ? "refresh stage entry, shop" : "refresh stage entry");
    }
    void showShareStar(uint32_t passId) override { calls.push_back("share " + std::to_string(passId)); }

    bool review = false;
    int platform = 0;
    std::vector<std::string> calls;
};

// The first control button below `node` whose normal title is `title`.
ControlButton* findButtonWithTitle(engine::Node* node, const std::string& title) {
    // Checks the node itself before its children, so the search is depth first in child order. The
    // title must match exactly, and null comes back when no button has it; press() turns that null
    // into a test failure. The node passed in must not be null.
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (button->getTitleForState(engine::Control::STATE_NORMAL) == title) {
            return button;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (ControlButton* found = findButtonWithTitle(child, title)) {
            return found;
        }
    }
    return nullptr;
}

// The stage entry, told to redraw.
struct RecordingEnterBattleTips : EnterBattleTips {
    // Only counts; the tests on the shell's refresh read 1 after the first call and 2 after the
    // second.
    void refreshData() override { ++refreshed; }
    int refreshed = 0;
};

// The scripts' result-screen event records its stage.
const char* const kInstanceWin = R"lua(
wins = {}
function instanceWin(map) wins[#wins + 1] = map return 0 end
)lua";

// Sets up a battle view with result tables, a Lua event recorder and recorded services.
// showResult() opens the screen, advance() moves the virtual clock and press() fires a button, so
// a test steps through a timeline without waiting in real time. BattleMenuTest builds on the same
// setup.
class ResultPanelsTest : public BattleViewTest::SceneFixture {
  protected:
    // The scene fixture's own recordings are kept; the stage entry is added to them.
    void addRecordings(ui::PanelMakers& makers) override {
        SceneFixture::addRecordings(makers);
        ZovTest::addRecording<RecordingEnterBattleTips>(makers);
    }
    void SetUp() override {
        SceneFixture::SetUp();
        // The cells and the frame comparisons look pictures up in the sprite frame cache, so both
        // sheets have to be in it before a panel is opened.
        for (const char* list : {"images/items.plist", "images/result.plist"}) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list)) << list;
        }
        loadRows(tbx::characterdata(),
                 "datas { tbxid: 5 level: 5 exp: 100 } datas { tbxid: 6 level: 6 exp: 200 }");
        // Each row serves one case of the grid test. Types 12, 15, 21 and 26 have a badge and
        // types 3 and 5 have none; level selects the quality frame. Row 3005 also carries id 2001,
        // the hero by which getCellPos() finds its cell.
        loadRows(tbx::itemlistdata(),
                 "datas { tbxid: 1001 item_id: 1001 itemPic: 'item_1.png' type: 12 level: 1 }"
                 "datas { tbxid: 1002 item_id: 1002 itemPic: 'item_2.png' type: 15 level: 1 }"
                 "datas { tbxid: 1003 item_id: 1003 itemPic: 'item_3.png' type: 21 level: 2 }"
                 "datas { tbxid: 1004 item_id: 1004 itemPic: 'item_4.png' type: 26 level: 2 }"
                 "datas { tbxid: 1005 item_id: 1005 itemPic: 'item_5.png' type: 3 level: 2 }"
                 "datas { tbxid: 3005 item_id: 3005 itemPic: 'item_6.png' type: 5 id: 2001 level: 2 }");
        loadRows(tbx::unitquality(),
                 "datas { tbxid: 1 id: 1 frame: 'quality_1.png' } datas { tbxid: 2 id: 2 frame: "
                 "'quality_2.png' }");
        // Row 2 is the music after confirming, row 3 that of a guild dungeon and row 6 that of the
        // arena.
        loadRows(
            tbx::sounddata(),
            "datas { tbxid: 2 id: 2 filename: 'main.mp3' } datas { tbxid: 3 id: 3 filename: 'fuben.mp3' }"
            "datas { tbxid: 6 id: 6 filename: 'pvp.mp3' }");
        // This row names stage 101 in its areaId, which is where the pause menu's chapter heading
        // comes from.
        loadRows(tbx::mapcopydata(), "datas { tbxid: 1 id: 1 name: '黄巾之乱' areaId: '[101, 104]' }");
        // Both singletons are dropped here and again in TearDown, so that neither carries state
        // from one test into the next.
        GamePassInfo::destroy();
        SceneMainCharacter::destroy();
        GuiManager::instance()->setServices(&_sounds);
        BattleControl::setServices(&_services);
        // Running the script again replaces the global wins with an empty table, so each test
        // counts its result events from zero.
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(kInstanceWin));
        // The result comes over the battle scene.
        enterBattleView();
        control()->setMapId(101);
        // A settings file of this test's own: both switches start absent.
        engine::UserDefault::destroyInstance();
        // The path is set after the old settings object is gone and before anything asks for a new
        // one; in the other order the old object's values would still be read.
        engine::FileUtils::getInstance()->setWritablePath(_settings.path());
    }
    void TearDown() override {
        // The services object is a member of this fixture and dies with it, so the battle control
        // must let go of the pointer before that.
        BattleControl::setServices(nullptr);
        GamePassInfo::destroy();
        SceneMainCharacter::destroy();
        SceneFixture::TearDown();
    }

    // The won stage's reward of the gateway: 3 stars, coins 100 -> 250,
    // stones 5 -> 7, experience 40 of 100 -> 90, items 1001 x 2 and 3005 x 1.
    static std::unique_ptr<stBattleReward> reward() {
        // The default case that the tests vary. The level stays at 5, so confirming opens no
        // level-up popup, and canShare is not set, so the plain confirm button shows. The caller
        // owns the result and changes single fields before showing it.
        std::unique_ptr<stBattleReward> r = stBattleReward::create();
        r->setSceneType(1);
        r->passId = 101;
        r->stars = 3;
        r->oldGold = 100;
        r->newGold = 250;
        r->oldFlagstone = 5;
        r->newFlagstone = 7;
        r->oldExp = 40;
        r->newExp = 90;
        r->newExpMax = 100;
        r->expGain = 50;
        r->oldLevel = 5;
        r->newLevel = 5;
        r->addItem(1001, 2);
        r->addItem(3005, 1);
        return r;
    }

    // As the action queue shows a battle's reward: got or made, centred,
    // pushed over the battle, then filled.
    BattleEndLayer* showResult(const stBattleReward& r, bool sweep = false) {
        ZovGuiManager* gui = GuiManager::instance();
        auto* panel = dynamic_cast<BattleEndLayer*>(gui->getOrCreatePanel("BattleEndLayer"));
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and null is returned; callers assert on it.
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) {
            return nullptr;
        }
        // With the anchor point ignored, the position below would place the panel's lower left
        // corner in the middle of the screen instead of its centre.
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size visible = m_director->getVisibleSize();
        panel->setPosition(visible.width / 2, visible.height / 2);
        // The order depends on the kind of result: a sweep is filled before it is pushed, a
        // battle's result is pushed first and filled while on stage. The second argument of
        // pushPanel differs as well.
        if (sweep) {
            panel->updateLayer(r, true);
            gui->pushPanel(panel, false, nullptr);
        } else {
            gui->pushPanel(panel, true, nullptr);
            panel->updateLayer(r, false);
        }
        return panel;
    }

    template <class T>
    static T* member(BattleEndLayer* panel, const std::string& name) {
        // Gives null both for a name the layout lacks and for a member of another type.
        return dynamic_cast<T*>(panel->getMember(name));
    }
    static std::string text(BattleEndLayer* panel, const std::string& name) {
        if (auto* bitmap = member<LabelBMFont>(panel, name)) {
            return bitmap->getString();
        }
        auto* ttf = member<LabelTTF>(panel, name);
        return ttf != nullptr ? ttf->getString() : "<none>";
    }
    static void press(engine::Node* node) {
        auto* button = dynamic_cast<ControlButton*>(node);
        // A failure ends only this helper, so the test that called it continues.
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    }
    void advance(double seconds) {
        const double frame = m_director->getAnimationInterval();
        // Steps by the director's own frame interval. The small margin keeps rounding in the
        // summed time from adding a frame at the end.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            m_director->advance(frame);
        }
    }
    // Looks at isRunning(), which holds only while the node is part of the running scene; a null
    // node counts as off stage.
    static bool onStage(engine::Node* node) { return node != nullptr && node->isRunning(); }
    static bool shows(engine::Sprite* sprite, const std::string& frame) {
        // Compares with the cached frame of that name, so the sheet holding it must be loaded. A
        // null sprite gives false.
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
    }
    static std::vector<int> luaWins() {
        // Reads the global table filled by instanceWin. Lua counts from 1, hence the loop's
        // bounds; each value is popped after it is read and the table at the end, which leaves the
        // Lua stack as it was.
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        std::vector<int> wins;
        lua_getglobal(L, "wins");
        const int n = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            wins.push_back(static_cast<int>(lua_tointeger(L, -1)));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return wins;
    }

    TempDir _settings;
    // The GUI manager and the battle control are given the addresses of these two recorders, so
    // they are members and not locals of SetUp.
    UnitViewTest::RecordingSounds _sounds;
    RecordingViewServices _services;
};

TEST_F(ResultPanelsTest, TheRewardFillsTheLabelsAndTheThreeStarTimelineCountsThem) {
    BattleEndLayer* panel = showResult(*reward());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Comparing the whole vector also proves that opening the screen plays no second sound; the
    // next check does the same for the Lua event.
    EXPECT_EQ(_sounds.ids, std::vector<int>{4});
    EXPECT_EQ(luaWins(), std::vector<int>{101});
    EXPECT_TRUE(gamedata::instance()->getIsInBattleEndLayer());
    EXPECT_EQ(text(panel, "_user_gold_label_"), "100");
    EXPECT_EQ(text(panel, "user_award_gold_label"), "150");
    EXPECT_EQ(text(panel, "_user_lagstone_label"), "5");
    EXPECT_EQ(text(panel, "_award_flagstone_label_"), "2");
    EXPECT_EQ(text(panel, "_award_exp_label"), "+50");
    EXPECT_EQ(text(panel, "hero_level_label"), "5");
    engine::Sprite* bar = member<engine::Sprite>(panel, "_exp_progress_bar_");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.4f) << "40 of level 5's 100";
    EXPECT_FALSE(member<engine::Node>(panel, "m_pShareNode")->isVisible());
    EXPECT_TRUE(member<engine::Node>(panel, "ensureBtn")->isVisible());

    // Nothing works before the timeline frees the buttons.
    EXPECT_TRUE(panel->isEventLocked());
    // A press under the lock must have no effect at all: the screen stays and nothing is asked of
    // the services.
    press(panel->getMember("ensureBtn"));
    EXPECT_TRUE(onStage(panel));
    EXPECT_TRUE(_services.calls.empty());

    advance(0.5);
    EXPECT_EQ(text(panel, "_user_gold_label_"), "100") << "the coins start at 0.5 s";
    advance(0.25);
    // At 0.75 s the count is on its way. Only a range is checked, since the exact value depends on
    // how the frames fall.
    const int halfWay = std::stoi(text(panel, "_user_gold_label_"));
    EXPECT_GT(halfWay, 100);
    EXPECT_LT(halfWay, 250);
    // The two labels keep a constant sum, the final 250: with 175 on the left, 75 of the gain
    // would remain on the right.
    EXPECT_EQ(std::stoi(text(panel, "user_award_gold_label")), 250 - halfWay)
        << "the gain counts down with it";
    // The clock now stands one frame past 1.0 s. The coins have arrived, and the stones have just
    // started without having gained a whole one yet.
    advance(0.25 + 1.0 / 30);
    EXPECT_EQ(text(panel, "_user_gold_label_"), "250");
    EXPECT_EQ(text(panel, "user_award_gold_label"), "0");
    EXPECT_EQ(text(panel, "_user_lagstone_label"), "5") << "the stones start at 1.0 s";
    // At about 1.53 s the stones and the bar have finished, yet the buttons are still locked; the
    // timeline has another half second to go.
    advance(0.5);
    EXPECT_EQ(text(panel, "_user_lagstone_label"), "7");
    EXPECT_EQ(text(panel, "_award_flagstone_label_"), "0");
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.9f) << "90 of the 100 needed, at 1.5 s";
    EXPECT_TRUE(panel->isEventLocked());
    advance(0.5);
    EXPECT_FALSE(panel->isEventLocked()) << "freed at 2.0 s";
}

TEST_F(ResultPanelsTest, TheGridShowsOneCellPerItemWithCountsAndBadges) {
    std::unique_ptr<stBattleReward> r = reward();
    BattleEndLayer* panel = showResult(*r);
    ASSERT_NE(panel, nullptr);
    CCGridView* grid = panel->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), panel->getMember("_card_list_bkg_layer"));
    EXPECT_EQ(grid->getViewSize(), engine::Size(464, 348));
    // A view of 464 by 348 with cells of 116 holds 4 columns and 3 rows, which the column count
    // and cell size below confirm.
    EXPECT_EQ(grid->getCellCount(), 2u);
    EXPECT_EQ(grid->getColumn(), 4);
    EXPECT_EQ(panel->cellSizeForGrid(grid), engine::Size(116, 116));
    // The grid's cell is only a holder; the panel that draws the item is its child with tag 1. An
    // index without a cell gives null.
    auto cellOf = [&](unsigned idx) {
        CCGridViewCell* cell = grid->gridCellAtIndex(idx);
        return cell != nullptr ? dynamic_cast<BattleEndCell*>(cell->getChildByTag(1)) : nullptr;
    };
    BattleEndCell* first = cellOf(0);
    BattleEndCell* second = cellOf(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getCardID(), 1001);
    EXPECT_EQ(second->getCardID(), 3005);
    EXPECT_EQ(first->getContentSize(), engine::Size());

    // Each cell: the picture, the quality frame, the count above 1 only, and
    // the badge by item type.
    const struct {
        uint32_t item;
        uint32_t count;
        const char* picture;
        const char* quality;
        const char* badge;  // null: hidden
    } cases[] = {
        {1001, 2, "item_1.png", "quality_1.png", "bolizha_da.png"},
        {1002, 1, "item_2.png", "quality_1.png", "bolizha_bao_da.png"},
        {1003, 3, "item_3.png", "quality_2.png", "bolizha_zhuang_da.png"},
        {1004, 1, "item_4.png", "quality_2.png", "bolizha_dao_da.png"},
        {1005, 1, "item_5.png", "quality_2.png", nullptr},
        {3005, 1, "item_6.png", "quality_2.png", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh cell for each item, so that a picture or badge left from the previous case
        // cannot make this one pass.
        BattleEndCell* cell = ZovGuiManager::createPanelOnly<BattleEndCell>();
        ASSERT_NE(cell, nullptr);
        cell->updateCell(c.item, c.count);
        auto sprite = [&](const char* name) { return dynamic_cast<engine::Sprite*>(cell->getMember(name)); };
        EXPECT_TRUE(shows(sprite("_card_icon_sprite_"), c.picture)) << c.item;
        EXPECT_TRUE(shows(sprite("iconFrame"), c.quality)) << c.item;
        EXPECT_FALSE(sprite("iconFive")->isVisible()) << c.item;
        EXPECT_EQ(sprite("grassIcon")->isVisible(), c.badge != nullptr) << c.item;
        if (c.badge != nullptr) {
            EXPECT_TRUE(shows(sprite("grassIcon"), c.badge)) << c.item;
        }
        auto* num = dynamic_cast<LabelTTF*>(cell->getMember("num"));
        ASSERT_NE(num, nullptr);
        // The number is written even when it is hidden: for a count of 1 the label holds "1" and
        // is invisible.
        EXPECT_EQ(num->isVisible(), c.count > 1) << c.item;
        EXPECT_EQ(num->getString(), std::to_string(c.count)) << c.item;

        // An id without a row only becomes the cell's id.
        cell->updateCell(4444, 9);
        // The unknown item 4444 changes the id alone. The picture and count still belong to the
        // case's item, which shows that the update stops before it draws.
        EXPECT_EQ(cell->getCardID(), 4444);
        EXPECT_TRUE(shows(sprite("_card_icon_sprite_"), c.picture)) << c.item;
        EXPECT_EQ(num->getString(), std::to_string(c.count)) << c.item;
    }

    // An index past the end sets the cell's id to 0.
    panel->gridCellAtIndex(grid, grid->gridCellAtIndex(1), 7);
    // Index 7 lies past the two items. The id is cleared, but the old picture of 3005 stays on the
    // cell.
    EXPECT_EQ(second->getCardID(), 0);
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(second->getMember("_card_icon_sprite_")), "item_6.png"));

    // A tapped cell opens the item's information.
    panel->gridCellTouched(grid, grid->gridCellAtIndex(0));
    EXPECT_NE(GuiManager::instance()->getPanel("ItemInfoPanel"), nullptr);
}

TEST_F(ResultPanelsTest, TheBarOfALevelWithoutARequirement) {
    // Level 9 has no row: full with any experience, empty without; the
    // share is capped at full.
    const struct {
        uint32_t level;
        uint64_t exp;
        float fill;
    } cases[] = {{9, 0, 0.0f}, {9, 5, 1.0f}, {5, 250, 1.0f}, {5, 25, 0.25f}};
    // The fill is experience over the level's requirement: 25 / 100 gives 0.25, and 250 / 100 is
    // cut from 2.5 to 1.0. Without a requirement there is nothing to divide by, so the result is 0
    // or 1 by whether any experience exists.
    for (const auto& c : cases) {
        std::unique_ptr<stBattleReward> r = reward();
        r->oldLevel = c.level;
        r->oldExp = c.exp;
        // Without stars no timeline runs, so the bar is read exactly as the filling left it.
        r->stars = 0;
        BattleEndLayer* panel = showResult(*r);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(member<engine::Sprite>(panel, "_exp_progress_bar_")->getScaleX(), c.fill)
            << c.level << " " << c.exp;
        // The pop is followed by a pass of the loop, so the panel is off the stage before the next
        // case asks for it again.
        GuiManager::instance()->popPanel();
        m_director->mainLoop(0.0f);
    }
}

TEST_F(ResultPanelsTest, ARewardWithoutItemsGivesAnEmptyGrid) {
    std::unique_ptr<stBattleReward> r = reward();
    r->items.clear();
    BattleEndLayer* panel = showResult(*r);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getGridView()->getCellCount(), 0u);
    // With no cells there is nothing to find, and the zero vector is the answer for "not shown".
    EXPECT_EQ(panel->getCellPos(2001), engine::Vec2());
}

TEST_F(ResultPanelsTest, TheNewHeroesFlyFromTheirCellsOnceTheButtonsAreFree) {
    // A minimal effect with one key frame: the callback at 0.2 s is what later opens the hero's
    // details, and the sequence starts by itself. Its root is a DurationAnimateNode, the type
    // newCards() counts.
    writeLayout("E_newcard", R"(<layout>
  <sequence name="reveal" duration="0.4" autoPlay="true">
    <callback time="0.2" selector="Key_ShowPanel" target="root"/>
  </sequence>
  <node class="CCNode" customClass="DurationAnimateNode"/>
</layout>)");
    // Registers the node classes before the layout naming one of them is built.
    app::installAnimateNodes();
    // The queue holds heroes, not items. Hero 2001 belongs to item 3005, the second item of the
    // reward, so the effect has to start at the second cell.
    NewCardData::instance()->addNewCardID(2001);
    BattleEndLayer* panel = showResult(*reward());
    ASSERT_NE(panel, nullptr);
    // Positions are cell centres measured from the grid's top left corner, with y going down as
    // negative: column 1 gives 1.5 * 116 = 174 and row 0 gives -58.
    EXPECT_EQ(panel->getCellPos(2001), engine::Vec2(1.5f * 116, -0.5f * 116)) << "the second cell, row 0";
    EXPECT_EQ(panel->getCellPos(2002), engine::Vec2()) << "no cell shows it";
    // Counts the effects among the panel's direct children, the level at which they are added.
    auto newCards = [&] {
        int n = 0;
        for (engine::Node* child : panel->getChildren()) {
            n += dynamic_cast<DurationAnimateNode*>(child) != nullptr ? 1 : 0;
        }
        return n;
    };
    advance(1.9);
    EXPECT_EQ(newCards(), 0) << "nothing before the buttons are free";
    // From 1.9 s to 2.05 s, across the 2.0 s at which the buttons come free; that moment starts
    // the first effect.
    advance(0.15);
    ASSERT_EQ(newCards(), 1);
    DurationAnimateNode* effect = nullptr;
    for (engine::Node* child : panel->getChildren()) {
        if (auto* found = dynamic_cast<DurationAnimateNode*>(child)) {
            effect = found;
        }
    }
    engine::Node* list = panel->getMember("_card_list_bkg_layer");
    EXPECT_EQ(effect->getZOrder(), 999);
    // (-232, 174) is half the 464 by 348 view, the step from its centre to its top left corner.
    // Adding the cell's (174, -58) puts the effect at (-58, 116) from the list's position.
    EXPECT_EQ(effect->getPosition(), list->getPosition() + engine::Vec2(-232, 174) + engine::Vec2(174, -58));
    // Its key frame opens the hero's details over the screen.
    advance(0.25);
    // A quarter of a second is enough to pass the key frame at 0.2 s of the effect.
    auto* info = ZovGuiManager::getPanel<CardInfoLayer>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getBaseId(), 2001u);
    EXPECT_EQ(info->getKind(), 1);
    // Takes the hero just shown out of the queue, which leaves it empty for the next step.
    NewCardData::instance()->cleanCard(NewCardData::instance()->getCardID());
    // With the queue empty the next step only shows the confirm button.
    member<engine::Node>(panel, "ensureBtn")->setVisible(false);
    // The confirm button was hidden by hand, so its return can only come from this call. The count
    // of effects stays at 1 because no hero is left to fly.
    panel->nextNewCard();
    EXPECT_TRUE(member<engine::Node>(panel, "ensureBtn")->isVisible());
    EXPECT_EQ(newCards(), 1);
}

TEST_F(ResultPanelsTest, StarsOutsideOneToThreeFreeTheButtonsAtOnce) {
    // Values on both sides of the valid range, so neither zero nor too many stars can leave the
    // player behind locked buttons.
    for (uint32_t stars : {0u, 4u}) {
        std::unique_ptr<stBattleReward> r = reward();
        r->stars = stars;
        BattleEndLayer* panel = showResult(*r);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isEventLocked()) << stars;
        // In a three-star timeline the coins are done by 1.0 s, so still reading 100 after 1.2 s
        // means that nothing is counting.
        advance(1.2);
        EXPECT_EQ(text(panel, "_user_gold_label_"), "100") << "no timeline counts: " << stars;
        GuiManager::instance()->popPanel();
        m_director->advance(m_director->getAnimationInterval());
    }
}

TEST_F(ResultPanelsTest, ConfirmingAfterABattleOpensTheLevelUpOnceAndLeavesTheBattle) {
    // Only a rise opens the popup: an equal level and a lower one both leave the top layer empty.
    const struct {
        uint32_t before, after;
        bool popup;
    } cases[] = {{5, 6, true}, {6, 6, false}, {6, 5, false}};
    for (const auto& c : cases) {
        // Confirming takes the battle down, so every case enters the view and starts a battle
        // anew.
        enterBattleView();
        startBattle();
        ASSERT_NE(control()->getGameScene(), nullptr);
        // Starting a battle asks for music too; clearing here makes the first recorded call the
        // one that confirming causes.
        _services.calls.clear();
        std::unique_ptr<stBattleReward> r = reward();
        r->oldLevel = c.before;
        r->newLevel = c.after;
        r->oldTili = 10;
        r->newTili = 40;
        BattleEndLayer* panel = showResult(*r);
        ASSERT_NE(panel, nullptr);
        panel->retain();  // the scene switch lets it go
        advance(2.1);
        ASSERT_FALSE(panel->isEventLocked());
        // The top layer is checked right after the press, before the scene switch of the next
        // pass.
        TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
        press(panel->getMember("ensureBtn"));
        RoleLevelUp* popup = RoleLevelUp::findOn(top);
        EXPECT_EQ(popup != nullptr, c.popup) << c.before << " -> " << c.after;
        if (popup != nullptr) {
            EXPECT_EQ(popup->getZOrder(), 200);
            EXPECT_TRUE(popup->getInBattle());
            EXPECT_EQ(popup->getOldLevel(), 5u);
            EXPECT_EQ(popup->getNewLevel(), 6u);
            EXPECT_EQ(popup->getNewTili(), 40u);
            EXPECT_TRUE(panel->getHasAddLevelupPanel());
            // Once per panel object: a second confirm opens no second popup.
            popup->removeFromParent();
            // Calls the handler directly, without the button. The level has still risen, so only
            // the flag checked just before keeps a second popup from opening.
            panel->confirmBtnEvent(nullptr, 32);
            EXPECT_EQ(RoleLevelUp::findOn(top), nullptr);
        }
        EXPECT_EQ(_services.calls.front(), "music main.mp3 loop");
        // The press only requests the switch. After this pass the main screen is current, the
        // battle is gone and the panel has left the stage.
        m_director->mainLoop(0.0f);
        EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi");
        EXPECT_EQ(control()->getGameScene(), nullptr);
        EXPECT_FALSE(onStage(panel));
        panel->release();
        // The popup flag belongs to the panel object. Were the object of the first case used
        // again, the flag alone could keep the popup away in the later ones, and they would prove
        // nothing about the levels.
        GuiManager::instance()->closePanel("BattleEndLayer");
        m_director->mainLoop(0.0f);
    }
}

TEST_F(ResultPanelsTest, ASweepShowsTheFinalStateAndConfirmsBackToTheStageEntry) {
    for (bool shop : {false, true}) {
        _services.calls.clear();
        gamedata::instance()->setOpenShopEntrance(shop);
        std::unique_ptr<stBattleReward> r = reward();
        r->isSweep = 1;
        r->canShare = 0;
        r->newLevel = 6;
        // With level 6 as the new level the bar shows 50 / 200 = 0.25 as soon as the panel is
        // filled; the old state would give 40 / 100 = 0.4.
        r->newExp = 50;
        BattleEndLayer* panel = showResult(*r, true);
        ASSERT_NE(panel, nullptr);
        panel->retain();  // popping lets it go
        engine::Sprite* bar = member<engine::Sprite>(panel, "_exp_progress_bar_");
        EXPECT_FLOAT_EQ(bar->getScaleX(), 0.25f) << "50 of level 6's 200 at once";
        EXPECT_FALSE(member<engine::Node>(panel, "m_pShareNode")->isVisible());
        // 1.6 s is past the end of both counts but short of 2.0 s, so the buttons are checked only
        // after another half second.
        advance(1.6);
        EXPECT_EQ(text(panel, "_user_gold_label_"), "250") << "the timeline \"none\" counts too";
        advance(0.5);
        ASSERT_FALSE(panel->isEventLocked());
        press(panel->getMember("ensureBtn"));
        // The order matters here: the music changes first, then the stage entry is refreshed, with
        // the shop flag passed on.
        EXPECT_EQ(_services.calls,
                  (std::vector<std::string>{"music main.mp3 loop",
                                            shop ? "refresh stage entry, shop" : "refresh stage entry"}));
        // Checked both ways, so the tip must also stay away when no shop has opened.
        EXPECT_EQ(GuiManager::instance()->getPanel("OpenShopTip") != nullptr, shop);
        m_director->mainLoop(0.0f);
        EXPECT_FALSE(onStage(panel)) << "popped";
        // Unlike a battle's result, a sweep does not switch to the main screen; the panel is
        // simply popped.
        EXPECT_NE(GuiManager::instance()->getCurSceneName(), "GameMainUi");
        panel->release();
        // Both panels are closed so that the round with a shop starts without anything from the
        // round without one.
        GuiManager::instance()->closePanel("BattleEndLayer");
        GuiManager::instance()->closePanel("OpenShopTip");
        m_director->mainLoop(0.0f);
    }
}

TEST_F(ResultPanelsTest, TheNoRewardCountDownReadsTheServerClock) {
    // The period's length is in milliseconds, as the message carries it.
    const uint64_t now = GameTime::instance()->GetServerMSTime();
    // What is left is the length minus the time since arrival, in whole seconds rounded down.
    // 45000 ms that arrived 30500 ms ago leave 14500 and read 00:00:14; 60000 ms ago is past the
    // end, so both labels hide. A length of 45 is less than one second and hides them too, which
    // catches a reading in seconds.
    const struct {
        uint32_t length;
        uint64_t arrived;
        bool shown;
        const char* first;  // after the first tick
    } cases[] = {{3725000, now, true, "01:02:04"},
                 {45000, now, true, "00:00:44"},
                 {45000, now - 30500, true, "00:00:14"},
                 {45000, now - 60000, false, nullptr},
                 {45, now, false, nullptr},
                 {0, now, false, nullptr}};
    for (const auto& c : cases) {
        // Length and arrival time are set before the panel is opened, because whether the labels
        // show is checked straight after opening.
        SceneMainCharacter::instance()->setZeroInfo(c.length);
        SceneMainCharacter::instance()->setLoadTime(c.arrived);
        BattleEndLayer* panel = showResult(*reward());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(member<engine::Node>(panel, "zerolabel")->isVisible(), c.shown) << c.length;
        EXPECT_EQ(member<engine::Node>(panel, "timeout")->isVisible(), c.shown) << c.length;
        if (c.first != nullptr) {
            EXPECT_EQ(text(panel, "timeout"), c.first);
            // One second and a frame, so that at least one more tick has fallen and the text must
            // have changed.
            advance(1.0 + 1.0 / 30);
            EXPECT_NE(text(panel, "timeout"), c.first) << "a tick a second";
        }
        GuiManager::instance()->popPanel();
        m_director->mainLoop(0.0f);
    }
}

TEST_F(ResultPanelsTest, SharingIsOfferedOutsideReviewAndPlatformThree) {
    // The share group and the plain confirm button exclude each other. A single reason is enough
    // to withdraw sharing: the reward does not allow it, a review is on, or the platform is 3.
    const struct {
        bool canShare, review;
        int platform;
        bool shareGroup, confirm;
    } cases[] = {{true, false, 1, true, false},
                 {true, true, 1, false, true},
                 {true, false, 3, false, true},
                 {false, false, 1, false, true}};
    for (const auto& c : cases) {
        // The services answer from these fields while the panel is being filled, so they are set
        // before showResult().
        _services.review = c.review;
        _services.platform = c.platform;
        std::unique_ptr<stBattleReward> r = reward();
        r->canShare = c.canShare ? 1 : 0;
        BattleEndLayer* panel = showResult(*r);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(member<engine::Node>(panel, "m_pShareNode")->isVisible(), c.shareGroup) << c.platform;
        EXPECT_EQ(member<engine::Node>(panel, "ensureBtn")->isVisible(), c.confirm) << c.platform;
        EXPECT_EQ(member<engine::Node>(panel, "m_pEnsureBtnLabel")->isVisible(), c.confirm) << c.platform;
        GuiManager::instance()->popPanel();
        m_director->mainLoop(0.0f);
    }

    // The share button (tag 1) asks for the stage's share card once the
    // buttons are free; a share that went through turns it off.
    _services.calls.clear();
    // The last case left review off and the platform at 1, so setting canShare is all that is
    // needed for the share button to be offered.
    std::unique_ptr<stBattleReward> r = reward();
    r->canShare = 1;
    BattleEndLayer* panel = showResult(*r);
    ASSERT_NE(panel, nullptr);
    auto* share = member<ControlButton>(panel, "m_pShareBtn");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->getTag(), 1);
    press(share);
    EXPECT_TRUE(_services.calls.empty()) << "locked";
    advance(2.1);
    press(share);
    EXPECT_EQ(_services.calls, std::vector<std::string>{"share 101"});
    // Called by hand in place of a completed share, since the recording service only notes the
    // request.
    panel->shareSuccCallBack();
    EXPECT_FALSE(share->isEnabled());
}

TEST_F(ResultPanelsTest, TheShellShowsTheStageShareCardOnTheTopLayer) {
    // The real service, not the recorder, since its effect on the top layer is what is under test.
    app::ShellBattleServices shell;
    shell.showShareStar(101);
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    ShareStar* card = nullptr;
    // The card has no name to look it up by, so it is found among the layer's children by its
    // type.
    for (engine::Node* child : top->getChildren()) {
        if (auto* found = dynamic_cast<ShareStar*>(child)) {
            card = found;
        }
    }
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getZOrder(), 101);
    EXPECT_TRUE(card->getMember("m_pBattleNode")->isVisible()) << "filled for a cleared stage";
    // The top layer is shared between tests, so the card is taken off again.
    card->removeFromParent();
}

TEST_F(ResultPanelsTest, TheShellRedrawsTheOpenStageEntryAndClosesItForTheShopTip) {
    app::ShellBattleServices shell;
    // The call must do nothing when no entry exists, and this is the moment to try it: the panel
    // is made only on the next lines.
    shell.refreshEnterBattleTips(false);  // none open: nothing
    auto* tips =
        dynamic_cast<RecordingEnterBattleTips*>(GuiManager::instance()->getOrCreatePanel("EnterBattleTips"));
    ASSERT_NE(tips, nullptr);
    GuiManager::instance()->pushPanel(tips, true, nullptr);
    shell.refreshEnterBattleTips(false);
    EXPECT_EQ(tips->refreshed, 1);
    EXPECT_NE(tips->getParent(), nullptr);
    // Keeps the entry alive through the call that takes it off the stage, so its counter and
    // parent can still be read.
    tips->retain();
    // The counter reaches 2, so the entry is redrawn even when it is closed by the same call.
    shell.refreshEnterBattleTips(true);
    EXPECT_EQ(tips->refreshed, 2);
    EXPECT_EQ(tips->getParent(), nullptr) << "a shop opened";
    tips->release();
}

TEST_F(ResultPanelsTest, TheMembershipLinesFollowTheMainRecord) {
    // State 1 shows the higher tag and 15%, state 2 the lower one and 10%. The switch must be on
    // as well: state 2 with it off shows nothing, and neither does a state such as 16 that matches
    // no tag.
    const struct {
        uint32_t state;
        bool on;
        const char* node;  // the tag shown, or null
        const char* exp;
        const char* money;
        const char* name;
    } cases[] = {{1, true, "m_pSVipTagSp", "经验+15% ", "金币+15%", "Mirra超级会员"},
                 {2, true, "m_pVipTagSp", "经验+10% ", "金币+10%", "Mirra会员"},
                 {2, false, nullptr, "", "", ""},
                 {16, true, nullptr, "", "", ""}};
    for (const auto& c : cases) {
        // The braces zero the whole record, so the state is the only field that differs from
        // nothing.
        Cmd::CharacterMainData main{};
        main.mirraVipState = c.state;
        SceneMainCharacter::instance()->SetMainData(&main);
        SceneMainCharacter::instance()->setMirraVipOn(c.on);
        // The panel is created after the record is set and is not filled with a reward, so the
        // lines depend on its creation alone.
        BattleEndLayer* panel =
            dynamic_cast<BattleEndLayer*>(ZovGuiManager::createPanelOnly("BattleEndLayer"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(member<engine::Node>(panel, "m_pVipNode")->isVisible(), c.node != nullptr) << c.state;
        for (const char* tag : {"m_pVipTagSp", "m_pSVipTagSp"}) {
            // Holds for the expected tag only, so the loop also proves that the other tag is
            // hidden, and both when none is expected.
            EXPECT_EQ(member<engine::Node>(panel, tag)->isVisible(),
                      c.node != nullptr && std::string(tag) == c.node)
                << c.state << " " << tag;
        }
        EXPECT_EQ(text(panel, "m_pVipExpLabel"), c.exp);
        EXPECT_EQ(text(panel, "m_pVipMoneyLabel"), c.money);
        EXPECT_EQ(text(panel, "m_pVipNameLabel"), c.name);
    }
}

// --- the pause menu and the error dialog ------------------------------------

class BattleMenuTest : public ResultPanelsTest {
  protected:
    void SetUp() override {
        ResultPanelsTest::SetUp();
        // The added maps supply the game types the scene's own maps lack. Maps 101, 103 and 105,
        // which the tests use as well, are not in this list, so kSceneMaps stays part of the text.
        loadRows(
            tbx::mapdata(),
            std::string(BattleViewTest::kSceneMaps) +
                "datas { tbxid: 106 id: 106 name: '单骑' areaId: '[1001, 1002, 1003]' FuBen_type: 6 "
                "BattleArea: 5 }"
                "datas { tbxid: 107 id: 107 areaId: '[1001]' FuBen_type: 7 BattleArea: 5 }"
                "datas { tbxid: 108 id: 108 areaId: '[1001]' FuBen_type: 8 BattleArea: 5 }"
                "datas { tbxid: 109 id: 109 areaId: '[1001]' FuBen_type: 9 BattleArea: 5 }"
                "datas { tbxid: 111 id: 111 areaId: '[1001]' FuBen_type: 11 BattleArea: 5 }"
                "datas { tbxid: 112 id: 112 areaId: '[1001]' FuBen_type: 4 BattleArea: 5 }"
                "datas { tbxid: 113 id: 113 name: '悬赏' areaId: '[1001]' FuBen_type: 10 BattleArea: 5 }");
    }

    // The menu as the HUD opens it, over a started battle of that map.
    BattleMenu* openMenu(uint32_t mapId) {
        // The battle has to be running before the menu is made, because the heading is taken from
        // it. The recorded calls are cleared in between, so a test sees just the requests of the
        // menu itself.
        enterBattleView(static_cast<int>(mapId));
        startBattle(mapId);
        _services.calls.clear();  // the start's own music
        control()->setMapId(static_cast<int>(mapId));
        auto* menu = dynamic_cast<BattleMenu*>(GuiManager::instance()->getOrCreatePanel("BattleMenu"));
        // Only records the failure; the caller receives null and asserts on it.
        EXPECT_NE(menu, nullptr);
        if (menu != nullptr) {
            GuiManager::instance()->addPanel(menu);
        }
        return menu;
    }
    static std::string label(BattleMenu* menu, const std::string& name) {
        engine::Node* node = menu->getMember(name);
        // A hidden label reads "-" and a visible empty one reads "", two outcomes that the heading
        // test tells apart. A visible member has to be one of the two label kinds.
        if (node == nullptr || !node->isVisible()) {
            return "-";
        }
        if (auto* bitmap = dynamic_cast<LabelBMFont*>(node)) {
            return bitmap->getString();
        }
        return dynamic_cast<LabelTTF*>(node)->getString();
    }
    static bool showsImage(BattleMenu* menu, const char* button, engine::Control::State state,
                           const char* frame) {
        // Compares the place in the texture, not a name: the button's image for that state must
        // cover the same rectangle as the wanted frame. A missing button, image or frame gives
        // false.
        auto* control = dynamic_cast<ControlButton*>(menu->getMember(button));
        engine::Scale9Sprite* image =
            control != nullptr ? control->getBackgroundSpriteForState(state) : nullptr;
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame);
        return image != nullptr && wanted != nullptr && image->getTextureRect() == wanted->getRect();
    }
    void closeAll() {
        // Panels go before the battle they lie over, and the pass of the loop carries out what was
        // requested. The stored settings are left as they are.
        GuiManager::instance()->clearPanelQueue();
        control()->clearWhenNetError();
        m_director->mainLoop(0.0f);
    }
};

TEST_F(BattleMenuTest, TheHeadingFollowsTheGameType) {
    // "-" marks a hidden label. Types without a heading of their own, maps 103 and 107, still show
    // the text label, but empty. For map 106 the heading is fixed by the type: the row is named 单骑
    // and the menu says 千里单骑.
    const struct {
        uint32_t map;
        const char* chapter;
        const char* title;
        const char* area;
        const char* pvp;
        const char* areaTitle;
    } cases[] = {
        {101, "黄巾之乱", "101", "1/3", "-", "关卡"},
        {112, "-", "-", "-", "暗度陈仓", "-"},
        {105, "-", "-", "-", "火烧赤壁", "-"},
        {106, "-", "-", "1/3", "千里单骑", "关卡"},
        {108, "-", "-", "-", "军团副本", "-"},
        {109, "-", "-", "-", "宝藏", "-"},
        {113, "-", "-", "-", "悬赏", "-"},
        {111, "-", "-", "-", "群雄逐鹿", "-"},
        {103, "-", "-", "-", "", "-"},
        {107, "-", "-", "-", "", "-"},
    };
    for (const auto& c : cases) {
        BattleMenu* menu = openMenu(c.map);
        ASSERT_NE(menu, nullptr);
        // Guards the table itself: if the battle did not take its type from the map's row, the
        // label checks would compare the wrong mode.
        ASSERT_EQ(static_cast<uint32_t>(control()->getBattleType()), tbx::mapdata(c.map).fuben_type());
        EXPECT_EQ(label(menu, "_chapter_name_"), c.chapter) << c.map;
        EXPECT_EQ(label(menu, "_title_name_"), c.title) << c.map;
        EXPECT_EQ(label(menu, "_area_num_"), c.area) << c.map;
        EXPECT_EQ(label(menu, "_pvp_text"), c.pvp) << c.map;
        if (c.map == 106) {
            EXPECT_EQ(label(menu, "area_title"), c.areaTitle) << c.map;
        }
        closeAll();
    }
}

TEST_F(BattleMenuTest, TheAreaCountReadsTheRunningBattle) {
    BattleMenu* menu = openMenu(101);
    ASSERT_NE(menu, nullptr);
    GameScene* scene = control()->getGameScene();
    // The list is replaced through the returned reference. Area 1002 is its second entry of three,
    // which gives "2/3".
    scene->areaList() = {1001, 1002, 1003};
    scene->setAreaId(1002);
    // The menu is refreshed by hand after each change to the battle, since the labels are filled
    // by refreshView().
    menu->refreshView();
    EXPECT_EQ(label(menu, "_area_num_"), "2/3");
    scene->setAreaId(4711);
    menu->refreshView();
    EXPECT_EQ(label(menu, "_area_num_"), "0/3") << "an area not in the list";
    // Removes the game scene while the menu stays open; a refresh must then cope with there being
    // no battle to ask.
    control()->deleteGameScene();
    menu->refreshView();
    EXPECT_EQ(label(menu, "_area_num_"), "0/0") << "no battle";
}

TEST_F(BattleMenuTest, TheSwitchesStoreTheirOppositeAndChangeTheirImages) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The key is stored negated, so true means the music is off. It is written before the menu
    // opens, as the menu picks its images from it.
    settings->setBoolForKey(GameSettingManager::NOT_MUSIC, true);
    BattleMenu* menu = openMenu(108);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(
        showsImage(menu, "musicBtn", engine::Control::STATE_NORMAL, "battle_kaiqishengyin_putong.png"))
        << "stored true reads off";
    EXPECT_TRUE(
        showsImage(menu, "effectBtn", engine::Control::STATE_NORMAL, "battle_guanbiyinxiao_putong.png"))
        << "absent reads on";
    EXPECT_TRUE(
        showsImage(menu, "effectBtn", engine::Control::STATE_HIGHLIGHTED, "battle_guanbiyinxiao_liang.png"));

    // Music on in a guild dungeon plays row 3; off stops it.
    press(menu->getMember("musicBtn"));
    // One press turns the stored "off" round and starts the music at once: a fixed track is
    // requested first, then the one for this game type.
    EXPECT_TRUE(GameSettingManager::isMusic());
    EXPECT_EQ(_services.calls, (std::vector<std::string>{"music Music_Play loop", "music fuben.mp3 loop"}));
    EXPECT_TRUE(
        showsImage(menu, "musicBtn", engine::Control::STATE_HIGHLIGHTED, "battle_guanbishengyin_liang.png"));
    _services.calls.clear();
    press(menu->getMember("musicBtn"));
    EXPECT_FALSE(GameSettingManager::isMusic());
    // The default passed here is false, so a true result proves that the press wrote the key.
    EXPECT_TRUE(settings->getBoolForKey(GameSettingManager::NOT_MUSIC, false));
    EXPECT_EQ(_services.calls, std::vector<std::string>{"stop music"});

    // The effect switch changes only its setting and its image.
    _services.calls.clear();
    // The sound list is emptied as well, so that the check below shows the press making no sound
    // of its own.
    _sounds.ids.clear();
    press(menu->getMember("effectBtn"));
    EXPECT_FALSE(GameSettingManager::isSound());
    EXPECT_TRUE(settings->getBoolForKey(GameSettingManager::NOT_SOUND, false));
    EXPECT_TRUE(
        showsImage(menu, "effectBtn", engine::Control::STATE_NORMAL, "battle_dakaiyinxiao_putong.png"));
    EXPECT_TRUE(_services.calls.empty());
    EXPECT_TRUE(_sounds.ids.empty());
    closeAll();

    // Inside the arena the music comes from row 6.
    menu = openMenu(103);
    ASSERT_NE(menu, nullptr);
    _services.calls.clear();
    // The second press above left the music off and closeAll() does not touch the settings, so a
    // single press turns it on again here.
    press(menu->getMember("musicBtn"));
    EXPECT_EQ(_services.calls, (std::vector<std::string>{"music Music_Play loop", "music pvp.mp3 loop"}));
    closeAll();
}

TEST_F(BattleMenuTest, LeavingPushesTheModesQuitPanelAndContinueCloses) {
    // Two modes have a quit panel of their own; an ordinary stage and the arena share the common
    // one.
    const struct {
        uint32_t map;
        const char* quit;
    } cases[] = {{109, "LegionTeasureQuitLayer"},
                 {108, "LegionBattleQuitLayer"},
                 {101, "QuitTipLayer"},
                 {103, "QuitTipLayer"}};
    for (const auto& c : cases) {
        BattleMenu* menu = openMenu(c.map);
        ASSERT_NE(menu, nullptr);
        BattleMenuTest::press(findButtonWithTitle(menu, "退出战斗"));
        Panel* quit = GuiManager::instance()->getPanel(c.quit);
        ASSERT_NE(quit, nullptr) << c.map;
        // The menu itself was laid on with addPanel, whereas the quit panel has to be the last
        // entry on the stack, where popPanel() can take it off.
        EXPECT_EQ(GuiManager::instance()->getPanelStack().back(), quit) << "pushed on the stack";
        EXPECT_EQ(quit->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        const engine::Size visible = m_director->getVisibleSize();
        EXPECT_EQ(quit->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2));
        closeAll();
    }
    // The second half needs a new menu, because closeAll() ended the last case together with its
    // battle.
    BattleMenu* menu = openMenu(101);
    ASSERT_NE(menu, nullptr);
    menu->retain();  // popping lets it go
    BattleMenuTest::press(findButtonWithTitle(menu, "继续战斗"));
    // The button requests the close and the pass carries it out, so the menu is checked only
    // afterwards.
    m_director->mainLoop(0.0f);
    EXPECT_FALSE(onStage(menu));
    menu->release();
}

TEST_F(BattleMenuTest, TheErrorDialogLeavesTheBattleForTheRightList) {
    // The arena and map 105 each replace the list to reopen; the ordinary stage keeps the one it
    // was entered from.
    const struct {
        uint32_t map;
        const char* reopen;
    } cases[] = {{103, "PvpMatchList"}, {105, "RedCliffMapLayer"}, {101, "PVEList2"}};
    for (const auto& c : cases) {
        // Set anew for every case, since the cases before overwrite it. For map 101 the same name
        // must come back unchanged.
        gamedata::instance()->setPassPanelName("PVEList2");
        // A value other than 0, so that the reset checked at the end is seen to happen.
        getRobData()->setTarCharId(77);
        enterBattleView(static_cast<int>(c.map));
        startBattle(c.map);
        ZovGuiManager* gui = GuiManager::instance();
        Panel* dialog = gui->getOrCreatePanel("BattleErrorLayer");
        ASSERT_NE(dialog, nullptr);
        gui->pushPanel(dialog, true, nullptr);
        BattleMenuTest::press(findButtonWithTitle(dialog, "确定"));
        // The name is settled by the press itself, before the scene switch that the next pass
        // carries out.
        EXPECT_EQ(gamedata::instance()->getPassPanelName(), c.reopen) << c.map;
        m_director->mainLoop(0.0f);
        EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi");
        EXPECT_EQ(control()->getGameScene(), nullptr);
        EXPECT_EQ(getRobData()->getTarCharId(), 0u);
        closeAll();
    }
}

}  // namespace
