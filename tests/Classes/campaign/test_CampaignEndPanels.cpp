// The panels that close a dungeon episode, over stage 101 on the virtual
// clock with the fixture layouts "LoseGuide" and "MapPass": the defeat
// advice's fighting capacity and its ways out by tag (the panel named for the
// main screen, the lock notices, the guild scene for guild battles), and the
// chapter-cleared panel's look by review mode and platform, its pictures,
// its two buttons and the share notification.
#include <google/protobuf/stubs/logging.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "BattleViewServices.h"
#include "CardTeamManager.h"
#include "Classes/battle/BattleViewTestSupport.h"
#include "Classes/card/CardTestSupport.h"
#include "GamePassInfo.h"
#include "LockedTips.h"
#include "LoseBattleTip.h"
#include "MapPass.h"
#include "MonsterCardManager.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "ShareMap.h"
#include "TopUILayerBase.h"
#include "characterdata.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "notifymanager.h"
#include "sounddata.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using engine::ControlButton;

// Answers the review and platform questions from the two public fields, which a test sets before
// it opens a panel, and logs both kinds of outgoing call in one list. Because the list is shared,
// a comparison also checks the order between music and the guild screen.
class RecordingViewServices : public battle::BattleViewServices {
  public:
    bool isReview() override { return review; }
    int loginPlatform() override { return platform; }
    void playBackgroundMusic(const std::string& fileName, bool loop) override {
        // With "main.mp3" and loop true this stores "music main.mp3 loop", the exact text the
        // tests compare with.
        calls.push_back("music " + fileName + (loop ? " loop" : ""));
    }
    void showLegionBattleLayer() override { calls.push_back("guild dungeons"); }
    bool review = false;
    int platform = 0;
    std::vector<std::string> calls;
};

// The scripts' chapter-done event records its chapter.
const char* const kMapDone = R"lua(
done = {}
function mapDone(chapter) done[#done + 1] = chapter return 0 end
)lua";

// Depth-first search that tests the node itself before its children. A hidden child is skipped
// with its whole subtree, so a button inside a hidden node is not found even when its own flag
// says visible. Nodes that are not ControlButtons never match, whatever their tag, and nullptr
// means no visible button has it.
ControlButton* buttonWithTag(engine::Node* node, int tag) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (button->getTag() == tag && button->isVisible()) {
            return button;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (child->isVisible()) {
            if (ControlButton* found = buttonWithTag(child, tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Rows of one table; fixture rows leave out the columns a test does not
// need, and protobuf's complaint about them is only noise here.
template <class T, class Row>
void rows(const tbx::table<T, Row>& table, const std::string& text) {
    // SetLogHandler returns the handler it replaces. Keeping it lets the last line put it back, so
    // protobuf's messages are silenced for this one load only.
    google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
    ZovTest::loadTable(table, text);
    google::protobuf::SetLogHandler(previous);
}

// Sends the release event straight to the button, with no touch position involved. A null button,
// such as a failed buttonWithTag search, fails the test here instead of being dereferenced, but
// ASSERT leaves only this helper and the calling test runs on.
void press(ControlButton* button) {
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
}

// Base of both suites in this file. A test that calls lose() finishes with afterwards(), once for
// each tip, because lose() keeps a reference that only afterwards() gives back.
class CampaignEndPanelsTest : public BattleViewTest::ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_GENERATED_ASSETS) + "/");
        // Sound row 2 supplies the file name behind the "music main.mp3 loop" entry that the tests
        // expect when a battle is left.
        rows(tbx::sounddata(), "datas { tbxid: 2 id: 2 filename: 'main.mp3' }");
        rows(tbx::characterdata(), "");  // no unlock levels
        rows(tbx::mapcopydata(), "");
        // Only a pointer to this fixture's member is handed over, so TearDown has to reset it
        // before the fixture is destroyed.
        BattleControl::setServices(&_services);
        SceneMainCharacter::destroy();
        GamePassInfo::destroy();
        // Running the script again assigns a fresh empty table to done, so chapters recorded by an
        // earlier test are not seen in this one.
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(kMapDone));
        // toasts() is compared as a whole list, so notices left over from before would break the
        // comparison.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        BattleControl::setServices(nullptr);
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
        SceneMainCharacter::destroy();
        GamePassInfo::destroy();
        ViewFixture::TearDown();
    }

    // The tip as the battle controller shows it when the defeat ends, over a
    // started battle of that map.
    LoseBattleTip* lose(uint32_t mapId) {
        enterBattleView(static_cast<int>(mapId));
        startBattle(mapId);
        _services.calls.clear();  // the start's own music
        control()->showLostTipLayer();
        auto* tip = ZovGuiManager::getPanel<LoseBattleTip>();
        EXPECT_NE(tip, nullptr);
        // ASSERT cannot be used in a function that returns a value, so a missing tip is only
        // reported here and nullptr is returned. Callers check it again with ASSERT_NE.
        if (tip != nullptr) {
            tip->retain();  // leaving lets it go
            _held.push_back(tip);
        }
        return tip;
    }
    // The first frame lets a scene change requested by a press happen while the tips are still
    // held. Then the references are dropped, the panel queue and the battle are cleared, and a
    // second frame runs. Both frames pass zero seconds, so the clock does not advance.
    void afterwards() {
        m_director->mainLoop(0.0f);
        for (Panel* panel : _held) {
            panel->release();
        }
        _held.clear();
        GuiManager::instance()->clearPanelQueue();
        control()->clearWhenNetError();
        m_director->mainLoop(0.0f);
    }
    // Copies the texts of the waiting notices in their order without removing them, so it can be
    // called repeatedly.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const auto& t : notifymanager::instance()->waiting()) {
            texts.push_back(t.text);
        }
        return texts;
    }

    RecordingViewServices _services;
    // Tips retained by lose(), one reference each, until afterwards() releases them.
    std::vector<Panel*> _held;
};

// Cards 1 and 2 hold 700 and 150 and are both put in line-up 0, so the label must read 850.
TEST_F(CampaignEndPanelsTest, TheTipShowsLineUpZerosFightingCapacity) {
    CardTest::Card a{1, 101}, b{2, 102};
    a.capacity = 700;
    b.capacity = 150;
    const std::vector<uint8_t> list = CardTest::cardList(50, {a, b});
    ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
    card::TeamInfo teams;
    card::SingleTeamInfo* zero = teams.add_data();
    zero->set_team_id(0);
    zero->add_card_id(1);
    zero->add_card_id(2);
    CardTeamManager::instance()->setCardTeamData(teams);
    // Checks the sum in the manager before any panel exists, so a later failure points at the tip
    // and not at the card data.
    ASSERT_EQ(CardTeamManager::instance()->getFightingCapacityWith(0), 850u);
    LoseBattleTip* tip = lose(101);
    ASSERT_NE(tip, nullptr);
    auto* points = dynamic_cast<engine::LabelBMFont*>(tip->getMember("m_pFightPoint"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getString(), "850");
    afterwards();
}

TEST_F(CampaignEndPanelsTest, EachWayOutNamesTheNextPanelAndLeavesTheBattle) {
    // Every feature unlocked: no unlock rows.
    const struct {
        int tag;
        const char* next;  // the panel the main screen opens, "" for none
    } cases[] = {{1, ""},
                 {2, "GachaPanel"},
                 {3, "MonsterBag"},
                 {4, "MonEvoStartPanel"},
                 {5, "EquipmentPanel"},
                 {6, "NewEquipMainPanel"},
                 {9, ""}};
    for (const auto& c : cases) {
        // Cleared on each pass so that a name left by the previous case cannot satisfy the check,
        // above all for the cases that expect an empty one.
        gamedata::instance()->setPassPanelName("");
        // Any non-zero target would do: leaving the battle must reset it to 0, which could not be
        // seen if it started at 0.
        getRobData()->setTarCharId(55);
        _services.calls.clear();
        LoseBattleTip* tip = lose(101);
        ASSERT_NE(tip, nullptr);
        if (c.tag == 9) {
            // Calls the handler directly with no sender. The expected result is the same as for
            // tag 1: the battle is left for the main screen and no panel is named.
            tip->buttonCallBack(nullptr, 32);  // no button: any other tag
        } else {
            press(buttonWithTag(tip, c.tag));
        }
        EXPECT_EQ(gamedata::instance()->getPassPanelName(), c.next) << c.tag;
        // Compares the complete list, so an extra call, such as opening the guild dungeons, fails
        // as well.
        EXPECT_EQ(_services.calls, std::vector<std::string>{"music main.mp3 loop"}) << c.tag;
        // The scene is changed in the next frame, not inside the press, so a frame has to run
        // before the scene name is read.
        m_director->mainLoop(0.0f);
        EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi") << c.tag;
        EXPECT_EQ(control()->getGameScene(), nullptr) << c.tag;
        EXPECT_EQ(getRobData()->getTarCharId(), 0u) << c.tag;
        afterwards();
    }
}

// Maps 101 and 105 differ in FuBen_type, 8 and 9, and both must take the guild route.
TEST_F(CampaignEndPanelsTest, GuildBattlesReturnToTheGuildScene) {
    rows(tbx::mapdata(),
         "datas { tbxid: 101 id: 101 areaId: '[1001, 1002, 1003]' FuBen_type: 8 BattleArea: 5 }"
         "datas { tbxid: 105 id: 105 areaId: '[1001]' FuBen_type: 9 BattleArea: 5 }");
    for (uint32_t map : {101u, 105u}) {
        getRobData()->setTarCharId(55);
        _services.calls.clear();
        LoseBattleTip* tip = lose(map);
        ASSERT_NE(tip, nullptr);
        // Tag 2 names "GachaPanel" after an ordinary battle. Here the same button must lead to the
        // guild scene, with the music started before the guild dungeons are shown.
        press(buttonWithTag(tip, 2));
        EXPECT_EQ(_services.calls, (std::vector<std::string>{"music main.mp3 loop", "guild dungeons"}))
            << map;
        m_director->mainLoop(0.0f);
        EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "ArmyMainUi") << map;
        EXPECT_EQ(getRobData()->getTarCharId(), 55u) << "the robbing target stays: " << map;
        afterwards();
    }
}

TEST_F(CampaignEndPanelsTest, LockedFeaturesKeepTheTip) {
    // Level 10 opens evolution, equipment and new equipment; the player is
    // level 5.
    rows(tbx::characterdata(), "datas { tbxid: 10 level: 10 open_new: '2,3,30' }");
    Cmd::CharacterMainData main{};
    main.level = 5;
    SceneMainCharacter::instance()->SetMainData(&main);
    SceneMainCharacter::instance()->initCharacterData();
    for (int tag : {4, 5, 6}) {
        notifymanager::instance()->clear();
        gamedata::instance()->setPassPanelName("");
        LoseBattleTip* tip = lose(101);
        ASSERT_NE(tip, nullptr);
        press(buttonWithTag(tip, tag));
        // Leaving always starts the main music in these tests, so an empty list shows that the
        // press did not begin to leave.
        EXPECT_TRUE(_services.calls.empty()) << tag;
        EXPECT_EQ(gamedata::instance()->getPassPanelName(), "") << tag;
        EXPECT_NE(control()->getGameScene(), nullptr) << "the battle stays: " << tag;
        EXPECT_TRUE(tip->isRunning()) << tag;
        // The three locked buttons answer differently: tag 4 opens the locked-tips panel, tag 6
        // queues a toast, and for tag 5 the test requires only that no toast appears and the
        // battle stays.
        if (tag == 4) {
            ASSERT_NE(GuiManager::instance()->getLockedTips(), nullptr) << "the level is known";
        }
        EXPECT_EQ(toasts(), tag == 6 ? std::vector<std::string>{"功能尚未解锁"} : std::vector<std::string>{})
            << tag;
        afterwards();
    }
}

TEST_F(CampaignEndPanelsTest, EvolutionLockedWithoutKnownValuesDoesNothing) {
    // The stage that opens evolution is row 0 of no chapter: neither a level
    // nor a stage can be named.
    rows(tbx::mapdata(),
         "datas { tbxid: 101 id: 101 areaId: '[1001, 1002, 1003]' FuBen_type: 1 BattleArea: 5 }"
         "datas { tbxid: 900 id: 0 mapUnlockfunc: '2' }");
    SceneMainCharacter::instance()->initCharacterData();
    // Confirms that row 900 really locks evolution. Were it unlocked, the press would leave the
    // battle and the checks below would fail for another reason.
    ASSERT_FALSE(SceneMainCharacter::instance()->funIsUnlock(UNLOCK_HERO_STARUP));
    LoseBattleTip* tip = lose(101);
    ASSERT_NE(tip, nullptr);
    press(buttonWithTag(tip, 4));
    EXPECT_EQ(GuiManager::instance()->getLockedTips(), nullptr);
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(tip->isRunning());
    EXPECT_NE(control()->getGameScene(), nullptr);
    afterwards();
}

// --- the chapter cleared ---------------------------------------------------------

class MapPassTest : public CampaignEndPanelsTest {
  protected:
    // The base SetUp empties the chapter table, so the chapter rows are loaded after it. Chapter 7
    // has all its pictures, while chapter 8 has only its shareBgUp, which gives the missing-frame
    // case.
    void SetUp() override {
        CampaignEndPanelsTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/items.plist"));
        rows(tbx::mapcopydata(),
             "datas { tbxid: 7 id: 7 name: '黄巾之乱' shareBgDown: 'item_1.png' shareBgUp: 'item_2.png'"
             " boss: 2001 }"
             "datas { tbxid: 8 id: 8 name: '董卓' shareBgDown: 'none_a.png' shareBgUp: 'item_2.png'"
             " boss: 2002 }");
        rows(tbx::unitdata(),
             "datas { tbxid: 2001 id: 2001 artRes: 'item_3' }"
             "datas { tbxid: 2002 id: 2002 artRes: 'lvbu' }");
        // item_3_DT.png: the boss's picture is its artRes with "_DT.png".
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // Registers the existing frame under a second name, so boss 2001 with artRes "item_3"
        // finds "item_3_DT.png". The sprite sheet must already be loaded, since the frame is
        // looked up in it.
        frames->addSpriteFrame(frames->findSpriteFrame("item_3.png"), "item_3_DT.png");
        enterBattleView();
    }
    // As the chapter map shows it: made, centred on the top UI layer, filled.
    MapPass* open(uint32_t chapter) {
        auto* panel = dynamic_cast<MapPass*>(GuiManager::instance()->createPanel("MapPass", true));
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            // The layer holds the panel from here on, so a test that still needs the panel after
            // its removal must retain it first.
            GuiManager::instance()->getTopUILayer()->addChild(panel);
            panel->updateLayer(chapter);
        }
        return panel;
    }
    // True only if the node is a sprite that currently displays the named cached frame. A null
    // node or another node type gives false.
    static bool shows(engine::Node* node, const char* frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
    }
    // Reads the script's done list in order. Lua arrays start at 1, and each value is popped
    // before the next read so that the table is back at the top of the stack for index -1. The
    // last pop removes the table and leaves the stack as it was.
    static std::vector<int> chaptersDone() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        std::vector<int> list;
        lua_getglobal(L, "done");
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
            lua_rawgeti(L, -1, i);
            list.push_back(static_cast<int>(lua_tointeger(L, -1)));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return list;
    }
};

// Sharing is offered only when review mode is off and the platform is not 3. Each refusing case
// changes one of the two conditions, so each is shown to be enough by itself, and exactly one of
// the two button nodes is visible.
TEST_F(MapPassTest, ReviewModeAndPlatformThreeOfferOnlyTheConfirmation) {
    const struct {
        bool review;
        int platform;
        bool share;
    } cases[] = {{false, 1, true}, {true, 1, false}, {false, 3, false}};
    for (const auto& c : cases) {
        _services.review = c.review;
        _services.platform = c.platform;
        MapPass* panel = open(7);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getMember("m_pShareNode")->isVisible(), c.share) << c.platform;
        EXPECT_EQ(panel->getMember("m_pOkBtnNode")->isVisible(), !c.share) << c.platform;
        panel->removeFromParent();
    }
}

TEST_F(MapPassTest, TheChaptersArtworkAndBoss) {
    MapPass* panel = open(7);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCopyMapId(), 7u);
    EXPECT_TRUE(shows(panel->getMember("m_pBgSp1"), "item_1.png")) << "shareBgDown";
    EXPECT_TRUE(shows(panel->getMember("m_pBgSp2"), "item_2.png")) << "shareBgUp";
    EXPECT_TRUE(shows(panel->getMember("m_pBossSp"), "item_3_DT.png"));
    EXPECT_TRUE(toasts().empty());

    // Missing frames keep the pictures and are named in toasts.
    panel->updateLayer(8);
    // Still chapter 7's picture, because "none_a.png" is not in the cache.
    EXPECT_TRUE(shows(panel->getMember("m_pBgSp1"), "item_1.png"));
    EXPECT_TRUE(shows(panel->getMember("m_pBossSp"), "item_3_DT.png"));
    // The background is reported before the boss, whose name is built from artRes "lvbu". Chapter
    // 8's shareBgUp exists and so adds no toast.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"none_a.png", "lvbu_DT.png"}));
    panel->removeFromParent();
}

TEST_F(MapPassTest, ConfirmTellsTheScriptsAndShareOpensTheChaptersCard) {
    MapPass* panel = open(7);
    ASSERT_NE(panel, nullptr);
    // Confirming takes the panel off its layer, and getParent() is read after that, so the test
    // needs its own reference.
    panel->retain();
    press(buttonWithTag(panel, 2));
    ShareMap* card = nullptr;
    for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
        if (auto* found = dynamic_cast<ShareMap*>(child)) {
            card = found;
        }
    }
    ASSERT_NE(card, nullptr) << "on the top UI layer";
    auto* named = dynamic_cast<engine::LabelTTF*>(card->getMember("m_pShareMapLabel"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getString(), "通关了黄巾之乱") << "filled for the chapter";
    card->removeFromParent();
    // Sharing alone must not report the chapter as done; only the confirm button, tag 1, does
    // that.
    EXPECT_TRUE(chaptersDone().empty());

    // A share that went through turns the share button off.
    auto* share = dynamic_cast<ControlButton*>(panel->getMember("m_pShareBtn"));
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isEnabled());
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    EXPECT_FALSE(share->isEnabled());

    // Pressed after the share button was turned off, which shows that confirming still works then.
    // It reports chapter 7 once and removes the panel.
    press(buttonWithTag(panel, 1));
    EXPECT_EQ(chaptersDone(), std::vector<int>{7});
    EXPECT_EQ(panel->getParent(), nullptr);
    // Gives up the test's reference, after which the panel is destroyed. This must come before the
    // second notification, which checks that the panel no longer listens.
    panel->release();
    // Gone with the panel: a later notice reaches nothing.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
}

}  // namespace
