// The guild dungeon's battle end over a logged-in session against the
// loopback gateway, with stage 101 up as the battle: the gateway's
// union_fb.union_battle_res reaches the battle's action queue through the
// real guild handler, and the shell's answer to 1052 opens the victory or the
// defeat panel on the top UI layer with the items folded and cut to its
// holders; its button returns to the guild scene, whose dungeon screen asks
// the gateway for the instances. The quit prompt of the battle menu (battle
// type 8) goes back to the battle, or abandons it with the leave request.
#include <google/protobuf/stubs/logging.h>

#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleEndCell.h"
#include "BattleMenu.h"
#include "BattleScene.h"
#include "Classes/battle/RoundTestSupport.h"
#include "Classes/net/LoginRoadFixture.h"
#include "GameScene.h"
#include "GuildReplies.h"
#include "LegionBattleEndLayer.h"
#include "LegionBattleFailLayer.h"
#include "LegionBattleLayer.h"
#include "LegionBattleQuitLayer.h"
#include "LegionTeasureEndLayer.h"
#include "LegionTeasureQuitLayer.h"
#include "LegionTreasurefailLayer.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"
#include "union_fb.pb.h"

namespace {

using loopservers::guildReply;

const std::string kCopy = union_fb::union_copy().GetTypeName();

class LegionBattleEndTest : public LoginRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(nullptr);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        RoundTest::loadTables();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        std::string items;
        for (int id : {501, 502, 503, 504, 505, 506, 507, 508, 509, 510}) {
            const std::string n = std::to_string(id);
            items += "datas { tbxid: " + n + " item_id: " + n + " id: " + n + " name: 'i" + n +
                     "' itemPic: 'item_" + n + ".png' type: 1 level: 1 }";
        }
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        ZovTest::loadTable(tbx::itemlistdata(), items);
        google::protobuf::SetLogHandler(previous);
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        GuiManager::instance()->clearPanelQueue();
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        BattleControl::instance()->clearWhenNetError();
        GuiManager* gui = GuiManager::instance();
        gui->clearPanelQueue();
        for (const char* name : {"LegionBattleEndLayer", "LegionBattleFailLayer", "LegionBattleQuitLayer",
                                 "LegionTeasureEndLayer", "LegionTreasurefailLayer", "LegionTeasureQuitLayer",
                                 "LegionBattleLayer"}) {
            if (Panel* panel = gui->getPanel(name)) {
                panel->removeFromParent();
            }
            gui->removePanel(name);
        }
        LoginRoadTest::TearDown();
    }

    // Stage 101 started on the battle scene.
    static void startStage() {
        GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
        engine::Director::getInstance()->mainLoop(0.0f);
        BattleControl* control = BattleControl::instance();
        if (control->getBattleScene() == nullptr) {
            control->setBattleScene(BattleScene::create());
        }
        control->createSceneMap(101);
        control->getGameScene()->initWithMapData(RoundTest::stage(101));
        control->gameStart();
        control->setMapId(101);
    }

    // The result as the server writes it: "id count" pairs.
    static std::string result(uint32_t type, uint32_t win, const std::vector<std::pair<int, int>>& items) {
        std::string text = "type: " + std::to_string(type) + " is_win: " + std::to_string(win) +
                           " damage_value: 12345 old_finish_percent: 20 new_finish_percent: 45";
        for (const auto& [id, n] : items) {
            text += " items { item_id: " + std::to_string(id) + " item_num: " + std::to_string(n) + " }";
        }
        return text;
    }

    // The panel of that name once it stands on the top UI layer.
    static Panel* onTopLayer(const char* name) {
        Panel* panel = nullptr;
        pumpUntil([&] {
            panel = GuiManager::instance()->getPanel(name);
            return panel != nullptr && panel->getParent() != nullptr &&
                   panel->getParent() == GuiManager::instance()->getTopUILayer();
        });
        return panel;
    }

    template <class Layer>
    static std::vector<std::pair<int, std::string>> cells(Layer* layer, size_t slots) {
        std::vector<std::pair<int, std::string>> out;
        for (size_t i = 0; i < slots; ++i) {
            BattleEndCell* cell = layer->getCell(i);
            if (cell == nullptr) {
                continue;
            }
            auto* num = dynamic_cast<engine::LabelTTF*>(cell->getMember("num"));
            out.emplace_back(cell->getCardID(), num != nullptr ? num->getString() : "<none>");
        }
        return out;
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool pressTag(engine::Node* node, int tag) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(node);
            button != nullptr && button->getTag() == tag) {
            button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
            return true;
        }
        for (engine::Node* child : node->getChildren()) {
            if (pressTag(child, tag)) {
                return true;
            }
        }
        return false;
    }
    size_t sent(const std::string& type) const { return _gateway->protoMessages(type).size(); }

    RoundTest::StageFiles _files;
};

TEST_F(LegionBattleEndTest, AVictoryFoldsTheItemsAndItsButtonReturnsToTheGuildDungeons) {
    startStage();
    _gateway->send({guildReply("union_fb.union_battle_res", result(1, 1, {{501, 1}, {501, 2}, {501, 3}}))});
    auto* victory = dynamic_cast<LegionBattleEndLayer*>(onTopLayer("LegionBattleEndLayer"));
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(text(victory->getMember("demageLabel")), "12345");
    EXPECT_EQ(text(victory->getMember("completeBefore")), "20%");
    EXPECT_EQ(text(victory->getMember("completeAfter")), "45%");
    EXPECT_EQ(cells(victory, 8), (std::vector<std::pair<int, std::string>>{{501, "6"}}))
        << "one cell, counts added";
    EXPECT_EQ(GuiManager::instance()->getPanel("LegionBattleFailLayer"), nullptr);

    const size_t asked = sent(kCopy);
    ASSERT_TRUE(pressTag(victory, 1));
    ASSERT_TRUE(pumpUntil([] {
        engine::Director::getInstance()->mainLoop(0.0f);
        return GuiManager::instance()->getCurSceneName() == "ArmyMainUi";
    }));
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr) << "the battle is gone";
    ASSERT_TRUE(_gateway->waitForProto(kCopy, 3000, asked + 1));
    EXPECT_EQ(_gateway->protoMessages(kCopy).at(asked), loopservers::Bytes()) << "an empty instance request";
    EXPECT_NE(GuiManager::instance()->getPanel("LegionBattleLayer"), nullptr) << "the dungeon screen opened";
}

TEST_F(LegionBattleEndTest, EachPanelShowsItsLowestItemsUpToItsHolders) {
    struct Case {
        const char* name;
        uint32_t type;
        uint32_t win;
        int items;
        const char* panel;
        size_t shown;
    };
    for (const Case& c : {Case{"a victory of ten", 1, 1, 10, "LegionBattleEndLayer", 8},
                          Case{"a defeat of five", 1, 0, 5, "LegionBattleFailLayer", 4},
                          Case{"is_win 7 wins", 1, 7, 2, "LegionBattleEndLayer", 2},
                          Case{"a treasure hunt's victory of ten", 2, 1, 10, "LegionTeasureEndLayer", 8},
                          Case{"a treasure hunt's defeat of two", 3, 0, 2, "LegionTreasurefailLayer", 2}}) {
        SCOPED_TRACE(c.name);
        startStage();
        std::vector<std::pair<int, int>> items;
        for (int i = c.items; i >= 1; --i) {  // the reply lists them highest first
            items.emplace_back(500 + i, 1);
        }
        _gateway->send({guildReply("union_fb.union_battle_res", result(c.type, c.win, items))});
        Panel* panel = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            panel = GuiManager::instance()->getPanel(c.panel);
            return panel != nullptr && panel->getParent() != nullptr;
        }));
        std::vector<std::pair<int, std::string>> expected;
        for (size_t i = 1; i <= c.shown; ++i) {
            expected.emplace_back(500 + static_cast<int>(i), "");
        }
        std::vector<std::pair<int, std::string>> got;
        if (auto* victory = dynamic_cast<LegionBattleEndLayer*>(panel)) {
            got = cells(victory, 8);
        } else if (auto* defeat = dynamic_cast<LegionBattleFailLayer*>(panel)) {
            got = cells(defeat, 4);
        } else if (auto* found = dynamic_cast<LegionTeasureEndLayer*>(panel)) {
            got = cells(found, 8);
        } else if (auto* lost = dynamic_cast<LegionTreasurefailLayer*>(panel)) {
            // Every slot gets its cell; those beyond the items stay empty.
            got = cells(lost, 8);
            ASSERT_EQ(got.size(), 8u);
            for (size_t i = c.shown; i < got.size(); ++i) {
                EXPECT_EQ(got[i].first, 0) << i;
            }
            got.resize(c.shown);
        }
        for (auto& cell : got) {
            cell.second.clear();  // the ids only; a count of 1 is not shown
        }
        EXPECT_EQ(got, expected);
        for (const char* other : {"LegionBattleEndLayer", "LegionBattleFailLayer", "LegionTeasureEndLayer",
                                  "LegionTreasurefailLayer"}) {
            if (std::string(other) != c.panel) {
                Panel* wrong = GuiManager::instance()->getPanel(other);
                EXPECT_TRUE(wrong == nullptr || wrong->getParent() == nullptr) << other;
            }
        }
        BattleControl::instance()->clearWhenNetError();
        GuiManager::instance()->clearPanelQueue();
        if (panel != nullptr) {
            panel->removeFromParent();
        }
        GuiManager::instance()->removePanel(c.panel);
    }
}

TEST_F(LegionBattleEndTest, TheQuitPromptGoesBackToTheBattleOrLeavesItWithItsLeaveRequest) {
    startStage();
    // The battle menu's exit for battle type 8, as it opens its prompt.
    const auto exit = [] {
        GuiManager* gui = GuiManager::instance();
        Panel* prompt = gui->getOrCreatePanel(BattleMenu::quitPanelOf(8));
        ASSERT_NE(prompt, nullptr);
        gui->pushPanel(prompt, false, nullptr);
    };
    exit();
    auto* quit =
        dynamic_cast<LegionBattleQuitLayer*>(GuiManager::instance()->getPanel("LegionBattleQuitLayer"));
    ASSERT_NE(quit, nullptr) << "battle type 8 opens the guild dungeon's prompt";
    ASSERT_FALSE(GuiManager::instance()->getPanelStack().empty());
    EXPECT_EQ(GuiManager::instance()->getPanelStack().back(), quit);

    // Tag 1: back to the battle.
    ASSERT_TRUE(pressTag(quit, 1));
    EXPECT_TRUE(GuiManager::instance()->getPanelStack().empty() ||
                GuiManager::instance()->getPanelStack().back() != quit);
    EXPECT_NE(BattleControl::instance()->getGameScene(), nullptr) << "the battle goes on";
    EXPECT_EQ(sent("battle.ReqLeaveMap"), 0u);

    // Tag 2: the battle is abandoned, then the guild scene with its dungeons.
    exit();
    const size_t asked = sent(kCopy);
    ASSERT_TRUE(pressTag(quit, 2));
    ASSERT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 1)) << "the leave request";
    ASSERT_TRUE(_gateway->waitForProto(kCopy, 3000, asked + 1));
    const auto all = _gateway->received().all();
    size_t leave = all.size();
    size_t copy = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string type = loopservers::protoTypeOf(all[i].body);
        if (type == "battle.ReqLeaveMap" && leave == all.size()) {
            leave = i;
        }
        if (type == kCopy) {
            copy = i;
        }
    }
    EXPECT_LT(leave, copy) << "the leave request comes before the return";
    ASSERT_TRUE(pumpUntil([] {
        engine::Director::getInstance()->mainLoop(0.0f);
        return GuiManager::instance()->getCurSceneName() == "ArmyMainUi";
    }));
}

TEST_F(LegionBattleEndTest,
       TheTreasureHuntsButtonsReturnToTheGuildAndItsQuitPromptSkipsTheLeaveOutsideABattle) {
    startStage();
    _gateway->send({guildReply("union_fb.union_battle_res", result(2, 1, {{501, 1}}))});
    auto* found = dynamic_cast<LegionTeasureEndLayer*>(onTopLayer("LegionTeasureEndLayer"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    size_t asked = sent(kCopy);
    ASSERT_TRUE(pressTag(found, 1));
    ASSERT_TRUE(_gateway->waitForProto(kCopy, 3000, asked + 1));
    ASSERT_TRUE(pumpUntil([] {
        engine::Director::getInstance()->mainLoop(0.0f);
        return GuiManager::instance()->getCurSceneName() == "ArmyMainUi";
    }));

    // The battle menu's exit for battle type 9, with no battle running.
    ASSERT_EQ(BattleControl::instance()->getGameScene(), nullptr);
    GuiManager* gui = GuiManager::instance();
    Panel* prompt = gui->getOrCreatePanel(BattleMenu::quitPanelOf(9));
    auto* quit = dynamic_cast<LegionTeasureQuitLayer*>(prompt);
    ASSERT_NE(quit, nullptr);
    gui->pushPanel(prompt, false, nullptr);
    ASSERT_TRUE(pressTag(quit, 1));
    EXPECT_TRUE(gui->getPanelStack().empty() || gui->getPanelStack().back() != quit) << "tag 1 closes it";
    gui->pushPanel(prompt, false, nullptr);
    asked = sent(kCopy);
    ASSERT_TRUE(pressTag(quit, 2));
    ASSERT_TRUE(_gateway->waitForProto(kCopy, 3000, asked + 1));
    EXPECT_EQ(_gateway->protoMessages(kCopy).at(asked), loopservers::Bytes()) << "an empty instance request";
    EXPECT_EQ(sent("battle.ReqLeaveMap"), 0u) << "no battle to report";
}

}  // namespace
