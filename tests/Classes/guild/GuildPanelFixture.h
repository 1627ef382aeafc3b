#pragma once
// The guild panels of a player without a guild, over loopback TCP: a logged-in
// session whose gateway receives what the panels send and sends the guild
// replies, the real guild handler and store, the game's panel registry with
// the layouts of assets/layout/, the guild tables as text, a virtual clock for
// the scheduler and an injected millisecond clock for the guild list's page
// clicks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ArmyJoinUi.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "GuildReplies.h"
#include "GuildUi.h"
#include "Guild_flag.pb.h"
#include "Guild_level.pb.h"
#include "Guild_settings.pb.h"
#include "LegionData.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/Control.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"

class GuildPanelTest : public PropertyRoadTest {
  protected:
    // The UI answers with the sound effects and the background music played
    // and the chat groups bound.
    class SoundRecorder : public RecordingUiServices {
      public:
        void playEffect(int soundId) override {
            effects.push_back(soundId);
            RecordingUiServices::playEffect(soundId);
        }
        void playBackgroundMusic(const std::string& name, bool loop) override {
            music.push_back(name + (loop ? " looping" : " once"));
        }
        void bindChatGroup(const std::string& guildId, const std::string& guildName) override {
            chatGroups.push_back(guildId + " " + guildName);
        }
        std::vector<int> effects;
        std::vector<std::string> music;
        std::vector<std::string> chatGroups;
    };

    void SetUp() override {
        PropertyRoadTest::SetUp();
        GuiManager::instance()->setServices(&_sounds);
        loadGuildPanelTables();
        LegionData::destroy();
        logInRunning();
        closeGuildPanels();
        settleScene();
        s_now = 1000000;
        ArmyJoinUi::setClock([] { return s_now; });
    }
    void TearDown() override {
        ArmyJoinUi::setClock(nullptr);
        closeGuildPanels();
        GuiManager::instance()->setServices(&uiServices());
        PropertyRoadTest::TearDown();
        LegionData::destroy();
    }

    // 20 emblems; the price 500 and the least level 10; guild levels 1 to 3
    // holding 20, 25 and 30 members; the texts of the error codes the panels
    // and their replies show.
    static void loadGuildPanelTables() {
        std::string flags;
        for (int id = 1; id <= 20; ++id) {
            const std::string n = std::to_string(id);
            flags += "datas { tbxid: " + n + " id: " + n + " bottom: \"shade" + n + ".png\" icon: \"flag" +
                     n + ".png\" }\n";
        }
        ZovTest::loadTable(tbx::Guild_flag(), flags);
        setLeastLevel(10);
        ZovTest::loadTable(tbx::Guild_level(), R"(
            datas { tbxid: 1 level: 1 memberMax: 20 expNeed: 100 expSum: 100 }
            datas { tbxid: 2 level: 2 memberMax: 25 expNeed: 200 expSum: 300 }
            datas { tbxid: 3 level: 3 memberMax: 30 expNeed: 300 expSum: 600 }
        )");
        std::string codes;
        for (int code : {32010, 32011, 32012, 32013, 32014, 32015, 32016, 32017}) {
            const std::string n = std::to_string(code);
            codes += "datas { tbxid: " + n + " id: " + n + " alertCn: \"E" + n + "\" }\n";
        }
        ZovTest::loadTable(tbx::errorcode(), codes);
    }
    static void setLeastLevel(uint32_t level) {
        ZovTest::loadTable(tbx::Guild_settings(), R"(
            datas { tbxid: 1 id: 1 name: "price" value: 500 value2: 0 }
            datas { tbxid: 2 id: 2 name: "least level" value2: 0 value: )" +
                                                      std::to_string(level) + " }");
    }

    // The director makes the last switched-to scene the running one, so the
    // panels pushed on it enter the screen (no time passes).
    static void settleScene() {
        engine::Director::getInstance()->mainLoop(0.0f);
        engine::Director::getInstance()->mainLoop(0.0f);
    }

    static void closeGuildPanels() {
        GuiManager* gui = GuiManager::instance();
        gui->clearPanelQueue();
        for (const char* name : {"ArmyCreateOrJoin", "ArmyCreateUi", "ArmyJoinUi", "ArmyNoticeUi",
                                 "ArmyRuleView", "ArmyMainUi"}) {
            gui->closePanel(name);
        }
        notifymanager::instance()->clear();
        RecordingGuiManager::current()->clearCalls();
    }

    // Opens the panel as the guild screens do: centred and pushed.
    template <class T>
    static T* openCentred() {
        auto* panel = dynamic_cast<T*>(guild::openCentred(T::msClassTypeName));
        EXPECT_NE(panel, nullptr) << T::msClassTypeName;
        return panel;
    }

    // The first control with the tag under the node, depth first; with
    // `direct` among its own children only.
    static engine::Control* button(engine::Node* node, int tag, bool direct = false) {
        if (node == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(child);
            if (control != nullptr && control->getTag() == tag) {
                return control;
            }
            if (!direct) {
                if (engine::Control* found = button(child, tag)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Presses the button (a touch that ends inside it); false without one.
    static bool press(engine::Control* control) {
        if (control == nullptr) {
            return false;
        }
        control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
        return true;
    }
    static bool press(engine::Node* node, int tag, bool direct = false) {
        return press(button(node, tag, direct));
    }

    // The texts of the visible labels under the node, depth first.
    static std::vector<std::string> shownTexts(engine::Node* node) {
        std::vector<std::string> out;
        for (engine::Node* child : node->getChildren()) {
            if (!child->isVisible()) {
                continue;
            }
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
                out.push_back(label->getString());
            }
            const std::vector<std::string> below = shownTexts(child);
            out.insert(out.end(), below.begin(), below.end());
        }
        return out;
    }
    static bool shows(engine::Node* node, const std::string& text) {
        for (const std::string& shown : shownTexts(node)) {
            if (shown == text) {
                return true;
            }
        }
        return false;
    }

    // The feature's toasts (type 2) queued since the last clear.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            if (m.type == notifymanager::Notify2) {
                out.push_back(m.text);
            }
        }
        return out;
    }
    static void clearToasts() { notifymanager::instance()->clear(); }

    // Runs the scheduler on the virtual clock.
    static void advance(float seconds) { engine::Director::getInstance()->getScheduler()->update(seconds); }

    static std::vector<std::string> guiCalls() { return RecordingGuiManager::current()->calls(); }
    static size_t guiCalled(const std::string& call) {
        size_t n = 0;
        for (const std::string& made : guiCalls()) {
            n += made == call ? 1 : 0;
        }
        return n;
    }

    // The messages of that type the gateway has received, each as its bytes.
    std::vector<std::string> received(const std::string& type) const {
        std::vector<std::string> out;
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(type)) {
            out.emplace_back(bytes.begin(), bytes.end());
        }
        return out;
    }
    // Waits for the n-th message of that type and answers its bytes ("" when
    // it did not come).
    std::string nth(const std::string& type, size_t n) {
        if (!_gateway->waitForProto(type, 3000, n)) {
            return "";
        }
        return received(type).at(n - 1);
    }
    static uint64_t s_now;
    SoundRecorder _sounds;
};

inline uint64_t GuildPanelTest::s_now = 0;
