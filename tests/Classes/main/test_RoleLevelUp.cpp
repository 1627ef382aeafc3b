// The level-up popup: filled from the gateway's 2145 over loopback (levels,
// stamina, the caps of the level table, the second value), the preview of
// the next function by level with the shine 2 s later, the share or OK group
// once the opening sequence ends, the share card it opens, a share success
// that disables its share buttons, and the confirmation's Lua event in a real
// Lua state; the battle reward form.
#include <cstring>
#include <lua.hpp>
#include <string>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "BattleResultActions.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Config.h"
#include "RoleLevelUp.h"
#include "ShareStar.h"
#include "TableCatalogue.h"
#include "characterdata.pb.h"
#include "characterunlockdata.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/ui/ControlButton.h"
#include "support/TableLoad.h"
#include "userLogoManager.h"

namespace {

// Installs a loader that answers for one file name only; a request for another name gets a null
// node, so a test sees just the xml given here. The lambda keeps its own copy of the xml but only
// the pointer of the name, so pass a string literal or something that lives as long.
void loadConfig(const char* file, const std::string& xml) {
    config::init([file, xml](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != file) {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// Replaces the configuration with a document holding just the gamemodel type. Call it before
// creating a popup whose buttons should depend on it, as the group test does in its loop.
void setReview(bool review) {
    loadConfig("zov.xml",
               std::string("<zov><gamemodel type=\"") + (review ? "review" : "normal") + "\"/></zov>");
}

// The unlock preview rows: functions at levels 5, 10 and 15.
constexpr const char* kUnlockRows = R"(
    datas { tbxid: 1 ID: 1 function: 23 level: 5 title: "布阵" des: "五级开启布阵" icon: "unlock_23.png" }
    datas { tbxid: 2 ID: 2 function: 12 level: 10 title: "日常" des: "十级开启日常" icon: "unlock_12.png" }
    datas { tbxid: 3 ID: 3 function: 7 level: 15 title: "竞技场" des: "十五级开启竞技场" icon: "unlock_7.png" })";

// Logs a level 9 character in over loopback, with small tables whose values the tests can tell
// apart. The static helpers build gateway records, place popups and read their members by name.
class RoleLevelUpRoad : public PropertyRoadTest {
  protected:
    // Tables, configuration and the Lua function are put in place before the login, so the
    // character starts on these rows. The levelUpsSeen counter starts again from 0 for each test.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        AnimateActionManager::instance()->init();
        // The three caps differ (60, 62, 64), so a label filled from the wrong level's row shows a
        // wrong number. A test using another level as the character's own has no row here.
        ZovTest::loadTable(tbx::characterdata(), R"(
            datas { tbxid: 9 level: 9 exp: 90 exp_sum: 0 MaxStrength: 60 leaderShip: 0 open_new: '' }
            datas { tbxid: 10 level: 10 exp: 100 exp_sum: 0 MaxStrength: 62 leaderShip: 0 open_new: '' }
            datas { tbxid: 11 level: 11 exp: 110 exp_sum: 0 MaxStrength: 64 leaderShip: 0 open_new: '' })");
        ZovTest::loadTable(tbx::characterunlockdata(), kUnlockRows);
        setReview(false);
        engine::LuaEngine::getInstance()->executeString(
            "levelUpsSeen = 0\n"
            "function levelUpOk() levelUpsSeen = levelUpsSeen + 1 end");
        loopservers::Config config;
        // The same level as the "before" record in popupFor, so the character and the popup agree
        // on the starting point.
        config.level = 9;
        configure(config);
        logInRunning();
        // The first argument is the platform number. With 1 and no review the popup ends on a
        // share group; the group test passes 3 to get the OK group instead.
        userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "a", "p", "r", "open-id-777", 0, "pf", "k",
                                                          "app", "key", "offer");
    }
    // Tables and configuration are shared by the whole process, so they are emptied and put back
    // to review before the base fixture closes down.
    void TearDown() override {
        ZovTest::loadTable(tbx::characterdata(), "");
        ZovTest::loadTable(tbx::characterunlockdata(), "");
        setReview(true);
        PropertyRoadTest::TearDown();
    }

    // Builds a character record from zeroed memory, so a field not set here goes out as 0 rather
    // than as stray bytes. The popup's second value travels in spare3.
    static Cmd::CharacterMainData record(uint32_t level, uint32_t strength, uint32_t second) {
        Cmd::CharacterMainData data;
        std::memset(&data, 0, sizeof data);
        data.charid = 4242;
        std::strcpy(data.name, "loopback");
        data.level = level;
        data.strength = strength;
        data.spare3 = second;
        data.mirraVipState = SceneMainCharacter::kNoMirraVipInfo;
        return data;
    }
    // Wraps a record as command 2142, which gives the client its character data. The copy starts
    // at the command's own data offset, behind the header.
    static loopservers::Bytes mainCommand(const Cmd::CharacterMainData& data) {
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        return body;
    }
    // 2145: the record before (which the client skips) and the one after.
    static loopservers::Bytes levelUpCommand(const Cmd::CharacterMainData& before,
                                             const Cmd::CharacterMainData& after) {
        // The body is 10 bytes of header and two records back to back: the old one at offset 10,
        // the new one at 10 plus the size of a record. The length must cover both, or the second
        // copy runs past the end.
        loopservers::Bytes body = loopservers::commandBody(2145, 10 + 2 * sizeof(Cmd::CharacterMainData));
        std::memcpy(body.data() + 10, &before, sizeof before);
        std::memcpy(body.data() + 10 + sizeof before, &after, sizeof after);
        return body;
    }

    // Counts direct children of the top layer only, so a popup nested deeper would not be found.
    static size_t popups() {
        size_t n = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            n += dynamic_cast<RoleLevelUp*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }
    // A popup as its owners place it: on the top UI layer, entered (the
    // fixture's layer is not on a running scene).
    static RoleLevelUp* place(RoleLevelUp* popup) {
        // A null popup passes straight through, leaving the caller's ASSERT_NE to report it. The
        // isRunning check keeps onEnter from running twice when addChild has already entered the
        // popup.
        if (popup != nullptr) {
            GuiManager::instance()->getTopUILayer()->addChild(popup, 200);
            if (!popup->isRunning()) {
                popup->onEnter();
            }
        }
        return popup;
    }
    // Fills the popup before it is placed, so onEnter finds its values ready. Old level and
    // strength are fixed at 9 and 30; only the new level varies.
    static RoleLevelUp* popupFor(uint32_t newLevel) {
        RoleLevelUp* popup = ZovGuiManager::createPanelOnly<RoleLevelUp>();
        if (popup != nullptr) {
            popup->initView(record(9, 30, 0), record(newLevel, 30, 0));
        }
        return place(popup);
    }
    template <class Label = engine::LabelTTF>
    static std::string text(RoleLevelUp* popup, const char* member) {
        auto* label = dynamic_cast<Label*>(popup->getMember(member));
        return label != nullptr ? label->getString() : "<none>";
    }
    // False means hidden, but also a missing member or a root that is no RoleLevelUp. An
    // EXPECT_FALSE alone therefore doesn't prove that the node exists.
    static bool shown(engine::Node* root, const char* member) {
        auto* popup = dynamic_cast<RoleLevelUp*>(root);
        engine::Node* node = popup != nullptr ? popup->getMember(member) : nullptr;
        return node != nullptr && node->isVisible();
    }
    // Calls the callback directly with a bare node carrying the tag. No touch handling takes part,
    // so whether the real button is enabled plays no role.
    static void press(RoleLevelUp* popup, int tag) {
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        popup->buttonCallback(button, 0);
    }
    // Moves the engine's clock by one step of the given length, without real waiting. Timers of
    // all popups still scheduled advance together.
    static void seconds(float s) { engine::Director::getInstance()->getScheduler()->update(s); }
    // Reads the global that levelUpOk increments. The pop balances the push of lua_getglobal, so
    // repeated calls leave the Lua stack as it was.
    static int levelUpsSeen() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "levelUpsSeen");
        const int seen = static_cast<int>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return seen;
    }
};

TEST_F(RoleLevelUpRoad, TheGatewaysLevelUpFillsOnePopupOnTheTopLayer) {
    const Cmd::CharacterMainData before = record(9, 30, 7);
    // The character data goes first, so the level-up finds a character at level 9 to start from.
    ASSERT_TRUE(deliver(mainCommand(before)));
    ASSERT_TRUE(deliver(levelUpCommand(before, record(10, 35, 8))));
    ASSERT_EQ(1u, popups());
    RoleLevelUp* popup = RoleLevelUp::findOn(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(200, popup->getZOrder());
    EXPECT_EQ("9", text(popup, "oldLevel"));
    EXPECT_EQ("10", text(popup, "newLevel"));
    EXPECT_EQ("30", text(popup, "oldTili"));
    EXPECT_EQ("35", text(popup, "newTili"));
    EXPECT_EQ("60", text(popup, "oldMaxTili")) << "the level table's cap of level 9";
    EXPECT_EQ("62", text(popup, "newMaxTili")) << "and of level 10";
    EXPECT_EQ("7", text<engine::LabelBMFont>(popup, "oldMaxLabel"));
    EXPECT_EQ("8", text<engine::LabelBMFont>(popup, "newMaxLabel"));
    // The gateway's popup was not entered by place(), so the test calls onEnter and onExit itself
    // to see the touch lock taken and given back.
    ASSERT_FALSE(popup->isRunning());
    popup->onEnter();
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, popup->getEventLockMode()) << "it takes every touch";
    popup->onExit();
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, popup->getEventLockMode());

    // Clears the first popup, so the count of 0 below can only come from the battle check.
    GuiManager::instance()->getTopUILayer()->removeAllChildrenWithCleanup(true);
    BattleControl::instance()->setInBattle(true);
    ASSERT_TRUE(deliver(levelUpCommand(before, record(10, 35, 8))));
    EXPECT_EQ(0u, popups()) << "none during a battle";
    // The flag lives in a singleton; left set, it would suppress popups in later tests too.
    BattleControl::instance()->setInBattle(false);
}

// A level previews the first row whose level is not below it, and the shine comes only on an exact
// match. So 10 takes row 10 with shine, 11 takes row 15 without, and 16 is past the last row and
// falls back to the small layout.
TEST_F(RoleLevelUpRoad, ThePreviewTakesTheFirstRowAtOrAboveTheNewLevel) {
    const struct {
        uint32_t newLevel;
        bool large;
        const char* title;
        bool shine;
    } cases[] = {{10, true, "日常", true},
                 {11, true, "竞技场", false},
                 {15, true, "竞技场", true},
                 {16, false, "", false},
                 {3, true, "布阵", false}};
    for (const auto& c : cases) {
        RoleLevelUp* popup = popupFor(c.newLevel);
        ASSERT_NE(nullptr, popup) << c.newLevel;
        EXPECT_EQ(c.large, popup->isLargeUI()) << c.newLevel;
        EXPECT_EQ(c.large, shown(popup, "largeUI")) << c.newLevel;
        EXPECT_EQ(!c.large, shown(popup, "smallUI")) << c.newLevel;
        EXPECT_EQ(c.large, shown(popup, "title")) << c.newLevel;
        EXPECT_EQ(c.large, shown(popup, "icon")) << c.newLevel;
        if (c.large) {
            EXPECT_EQ(c.title, text(popup, "title")) << c.newLevel;
        }
        // The two steps straddle the delay: 1.99 s is still short of 2 s, and 0.02 s more makes
        // 2.01 s.
        seconds(1.99f);
        EXPECT_EQ(nullptr, popup->getShine()) << "not before 2 s: " << c.newLevel;
        seconds(0.02f);
        EXPECT_EQ(c.shine, popup->getShine() != nullptr) << c.newLevel;
        if (c.shine) {
            AnimateNode* shine = popup->getShine();
            engine::Node* icon = popup->getMember("icon");
            EXPECT_TRUE(shine->isVisible());
            EXPECT_EQ(icon->getParent(), shine->getParent()) << "beside the icon";
            EXPECT_EQ(icon->getPosition(), shine->getPosition());
            EXPECT_EQ(10, icon->getZOrder());
        }
        // Takes the popup off the layer so the next case starts without it.
        popup->removeFromParentAndCleanup(true);
    }
}

// Level 10 would give the large layout, as the preview test shows. Here the only difference is in
// the level table, where the one open_new entry is '43' at level 50.
TEST_F(RoleLevelUpRoad, ALockedPreviewFunctionKeepsTheSmallLayout) {
    ZovTest::loadTable(tbx::characterdata(), R"(
        datas { tbxid: 9 level: 9 exp: 90 exp_sum: 0 MaxStrength: 60 leaderShip: 0 open_new: '' }
        datas { tbxid: 50 level: 50 exp: 500 exp_sum: 0 MaxStrength: 90 leaderShip: 0 open_new: '43' })");
    // The character made at login was built from the old table. It is destroyed, delivered again
    // and initialised, so that it reads the rows just loaded.
    SceneMainCharacter::destroy();
    ASSERT_TRUE(deliver(mainCommand(record(9, 30, 0))));
    getMainCharacter()->initCharacterData();
    RoleLevelUp* popup = popupFor(10);
    ASSERT_NE(nullptr, popup);
    EXPECT_FALSE(popup->isLargeUI());
    EXPECT_TRUE(shown(popup, "smallUI"));
    EXPECT_FALSE(shown(popup, "largeUI"));
    // Well past the 2 s after which a matching level would shine.
    seconds(2.5f);
    EXPECT_EQ(nullptr, popup->getShine());
}

// Two choices combine: share needs platform 1 outside review, otherwise it is OK; the Large
// variant goes with a level that still has a preview row. Level 10 has one, level 16 has none.
TEST_F(RoleLevelUpRoad, TheOpeningSequenceEndsOnTheShareOrTheOkGroup) {
    const struct {
        bool review;
        int platform;
        uint32_t newLevel;
        const char* group;
    } cases[] = {{false, 1, 10, "m_pShareNodeLarge"}, {false, 1, 16, "m_pShareNode"},
                 {true, 1, 10, "m_pOkBtnNodeLarge"},  {true, 1, 16, "m_pOkBtnNode"},
                 {false, 3, 10, "m_pOkBtnNodeLarge"}, {false, 3, 16, "m_pOkBtnNode"}};
    const char* const groups[] = {"m_pShareNode", "m_pOkBtnNode", "m_pShareNodeLarge", "m_pOkBtnNodeLarge"};
    for (const auto& c : cases) {
        // Review state and platform are set before the popup is created, and override what SetUp
        // chose.
        setReview(c.review);
        userLogoManager::instance()->add_Vn_ThirdPlatdata(c.platform, "a", "p", "r", "o", 0, "pf", "k", "app",
                                                          "key", "offer");
        RoleLevelUp* popup = popupFor(c.newLevel);
        ASSERT_NE(nullptr, popup);
        for (const char* group : groups) {
            EXPECT_FALSE(shown(popup, group)) << group << " before the opening ends";
        }
        seconds(0.6f);  // "in" lasts 0.5 s
        // Checks all four groups against the expected name, so exactly one may be visible. This
        // also proves that the expected group exists, which the hidden check above cannot.
        for (const char* group : groups) {
            EXPECT_EQ(std::string(group) == c.group, shown(popup, group))
                << group << " review " << c.review << " platform " << c.platform << " level " << c.newLevel;
        }
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoleLevelUpRoad, AShareSuccessDisablesBothShareButtonsAndConfirmStillWorks) {
    RoleLevelUp* popup = popupFor(10);
    ASSERT_NE(nullptr, popup);
    // Confirm takes the popup off its parent, which may drop the last reference. The extra retain
    // keeps it alive for the getParent check; the matching release comes before the last
    // notification.
    popup->retain();
    // Both layouts' buttons are looked up although level 10 shows only the large one, since the
    // notification has to disable the hidden one as well.
    auto* small = dynamic_cast<engine::ControlButton*>(popup->getMember("m_pShareBtn"));
    auto* large = dynamic_cast<engine::ControlButton*>(popup->getMember("m_pShareBtnLarge"));
    ASSERT_NE(nullptr, small);
    ASSERT_NE(nullptr, large);
    EXPECT_TRUE(small->isEnabled());
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    EXPECT_FALSE(small->isEnabled());
    EXPECT_FALSE(large->isEnabled());
    // Compares against the count before the press, so the check doesn't depend on earlier events.
    const int seen = levelUpsSeen();
    press(popup, RoleLevelUp::kConfirmTag);
    EXPECT_EQ(nullptr, popup->getParent());
    EXPECT_EQ(seen + 1, levelUpsSeen()) << "event 33 once";
    popup->release();
    // A popup gone stops watching: a later share reaches nothing.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
}

TEST_F(RoleLevelUpRoad, ConfirmInABattleRaisesNoEvent) {
    RoleLevelUp* popup = popupFor(10);
    ASSERT_NE(nullptr, popup);
    // This is the popup's own flag, not the one of BattleControl used in the first test. Confirm
    // still closes the popup, but the Lua counter stays.
    popup->setInBattle(true);
    const int seen = levelUpsSeen();
    press(popup, RoleLevelUp::kConfirmTag);
    EXPECT_EQ(0u, popups());
    EXPECT_EQ(seen, levelUpsSeen());
    // A fresh popup without the battle flag, so the missing event after tag 5 is due to the tag
    // and not to the battle.
    RoleLevelUp* other = popupFor(10);
    ASSERT_NE(nullptr, other);
    press(other, 5);
    EXPECT_EQ(1u, popups()) << "another tag does nothing";
    EXPECT_EQ(seen, levelUpsSeen());
}

TEST_F(RoleLevelUpRoad, ShareOpensTheLevelUpCardOnThePopup) {
    RoleLevelUp* popup = popupFor(10);
    ASSERT_NE(nullptr, popup);
    press(popup, RoleLevelUp::kShareTag);
    ShareStar* card = nullptr;
    // The card is looked for among the popup's own children, because it is opened on the popup and
    // not on the top layer.
    for (engine::Node* child : popup->getChildren()) {
        if (auto* found = dynamic_cast<ShareStar*>(child)) {
            card = found;
        }
    }
    ASSERT_NE(nullptr, card);
    EXPECT_TRUE(card->getMember("m_pRoleLevelUpNode")->isVisible());
    // The card shows the new level, 10, and not the old one, 9.
    auto* level = dynamic_cast<engine::LabelTTF*>(card->getMember("m_pRoleLevelLabel"));
    ASSERT_NE(nullptr, level);
    EXPECT_EQ("10", level->getString());
    EXPECT_EQ(1u, popups()) << "the popup stays under its card";
}

// The second initView form takes a reward instead of two records. The reward sets no stamina caps
// here, so 62 and 64 must come from the level table's rows 10 and 11.
TEST_F(RoleLevelUpRoad, TheBattleRewardFormReadsTheRewardsValues) {
    std::unique_ptr<stBattleReward> reward = stBattleReward::create();
    reward->oldLevel = 10;
    reward->newLevel = 11;
    reward->oldTili = 12;
    reward->newTili = 50;
    reward->oldMaxValue = 3;
    reward->newMaxValue = 4;
    RoleLevelUp* popup = ZovGuiManager::createPanelOnly<RoleLevelUp>();
    ASSERT_NE(nullptr, popup);
    // Filled before it is placed, in the same order as popupFor.
    popup->initView(*reward);
    place(popup);
    EXPECT_EQ("10", text(popup, "oldLevel"));
    EXPECT_EQ("11", text(popup, "newLevel"));
    EXPECT_EQ("12", text(popup, "oldTili"));
    EXPECT_EQ("50", text(popup, "newTili"));
    EXPECT_EQ("62", text(popup, "oldMaxTili"));
    EXPECT_EQ("64", text(popup, "newMaxTili"));
    EXPECT_EQ("3", text<engine::LabelBMFont>(popup, "oldMaxLabel"));
    EXPECT_EQ("4", text<engine::LabelBMFont>(popup, "newMaxLabel"));
    EXPECT_TRUE(popup->isLargeUI()) << "level 11 previews the row of level 15";
}

}  // namespace
