// The developer's test panel MemTest in a session against the loopback
// gateway: its five buttons (the main frame's back step, the two scene
// switches, the battle transition's 2036 with the session's map and the
// empty battle::EnterCityBattle, both as the gateway received them).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "GameMainUi.h"
#include "MemTest.h"
#include "PanelMultiplex.h"
#include "TopUILayer.h"
#include "engine/director/Director.h"
#include "engine/ui/Control.h"
#include "gamedata.h"

namespace {

using loopservers::Bytes;
// Holds one panel for the whole test. It is made on its own instead of being opened on a scene,
// and it is reached through its buttons or directly through buttonCallback.
class MemTestSession : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        logInRunning();
        pumpFor(60);
        // A frame of no length lets a scene switch left pending by the login take place before the
        // panel is made, without moving the clock.
        engine::Director::getInstance()->mainLoop(0.0f);
        _panel = ZovGuiManager::createPanelOnly<MemTest>();
        ASSERT_NE(_panel, nullptr);
        // Nothing here gives the panel a parent, so this reference keeps it alive over the frames
        // a test runs; TearDown gives it back.
        _panel->retain();
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped at its assertion, so the pointer can still be
        // null.
        if (_panel != nullptr) {
            _panel->release();
        }
        // The top layer belongs to the GUI manager and not to the fixture, so a transition begun
        // by a test is cancelled here before the base teardown.
        if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
            top->clearSceneReplace(false);
            top->stopAllActions();
        }
        removePanels({"GameMainUi", "GameCity", "RoleLevelUp"});
        PropertyRoadTest::TearDown();
    }
    // Presses the layout's button with this tag.
    void pressButton(int tag) {
        // Going through the control's event also tests the layout's link from the button to its
        // callback. A failed assertion ends only this helper, and the calling test goes on.
        auto* button = dynamic_cast<engine::Control*>(_panel->getChildByTag(tag));
        ASSERT_NE(button, nullptr) << tag;
        button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    }
    static void advance(float seconds) {
        // Rounds up to whole frames: 0.6 s is 38.4 frames, so 39 run and 0.609 s pass.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }

    MemTest* _panel = nullptr;
};

TEST_F(MemTestSession, BackStepNeedsTheMainFrame) {
    GuiManager::instance()->removePanel("GameMainUi");
    pressButton(1);  // nothing to go back in, and nothing breaks
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<GameMainUi>());

    auto* frame = dynamic_cast<GameMainUi*>(GuiManager::instance()->createPanel("GameMainUi", false));
    ASSERT_NE(frame, nullptr);
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640.0f, 854.0f),
                                                  std::vector<std::string>{"GameCity", "RoleLevelUp"});
    ASSERT_NE(host, nullptr);
    frame->setMainPanel(host);
    // The order of the two switches makes the history: GameCity lies under RoleLevelUp, so one
    // step back must land on it.
    host->switchToPanel("GameCity", 0);
    host->switchToPanel("RoleLevelUp", 0);
    ASSERT_EQ("RoleLevelUp", frame->getCurGameMainUiPanel());
    pressButton(1);
    EXPECT_EQ("GameCity", frame->getCurGameMainUiPanel());
}

TEST_F(MemTestSession, SceneButtonsSwitchByName) {
    struct Case {
        int tag;
        const char* scene;
    } const cases[] = {{2, "GameMainUi"}, {5, "ArmyMainUi"}};
    for (const Case& c : cases) {
        // Calls recorded for the previous button would otherwise still be there to satisfy this
        // check.
        RecordingGuiManager::current()->clearCalls();
        pressButton(c.tag);
        EXPECT_TRUE(RecordingGuiManager::current()->called(std::string("switchToScene(") + c.scene + ")"))
            << c.tag;
        EXPECT_EQ(c.scene, GuiManager::instance()->getCurSceneName());
    }
    RecordingGuiManager::current()->clearCalls();
    _panel->buttonCallback(6);
    _panel->buttonCallback(0);
    EXPECT_TRUE(RecordingGuiManager::current()->calls().empty()) << "other tags do nothing";
}

TEST_F(MemTestSession, TransitionButtonEntersTheSessionsMap) {
    // Set before the press, because the request carries the map the session holds at that time.
    gamedata::instance()->setMapId(107);
    pressButton(3);
    auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(top, nullptr);
    EXPECT_NE(nullptr, top->getChildByTag(TopUILayer::kCoverTag)) << "the covering animation plays";
    advance(0.6f);
    ASSERT_TRUE(pumpUntil([this] { return !sent(2036).empty(); }, 3000));
    const Bytes request = sent(2036).front();
    // The map is four bytes from offset 10, so this length also keeps the read below inside the
    // body.
    ASSERT_GE(request.size(), 18u);  // the link may add its pad
    EXPECT_EQ(107u, le32(request, 10));
}

TEST_F(MemTestSession, CityBattleButtonSendsAnEmptyMessage) {
    pressButton(4);
    ASSERT_TRUE(_gateway->waitForProto("battle.EnterCityBattle", 3000));
    const std::vector<Bytes> messages = _gateway->protoMessages("battle.EnterCityBattle");
    ASSERT_EQ(1u, messages.size());
    // A protobuf message with no field set serialises to no bytes, so an empty body is the whole
    // message.
    EXPECT_TRUE(messages[0].empty()) << "no field set";
}

}  // namespace
