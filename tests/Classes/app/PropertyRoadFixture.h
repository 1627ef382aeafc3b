#pragma once
// A running session against the loopback gateway for the player-property
// handler's rows: `logIn` as on the login road, then `deliver` sends bodies
// over the link and pumps frames until the client has handled every one of
// them (a probe command sent after them has arrived). The battle controller,
// the waits, the rename panel and the scene are reset around each test.
#include <vector>

#include "BattleControl.h"
#include "Classes/net/LoginRoadFixture.h"
#include "DataPool.h"
#include "GDController.h"
#include "NetErrorManager.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "gamedata.h"

class PropertyRoadTest : public LoginRoadTest {
  protected:
    // An id no handler uses; its deliveries are counted.
    static constexpr uint16_t kProbeId = 241 + 256 * 8;
#pragma pack(push, 1)
    struct stProbe : Cmd::CmdBase<241, 8> {};
#pragma pack(pop)

    void SetUp() override {
        LoginRoadTest::SetUp();
        uiServices().finished.clear();
        resetProperty();
        CmdHandler::instance()->cmd_dispatcher().func_reg<stProbe>([](const stProbe*, uint32_t) {
            ++probes();
            return true;
        });
    }
    void TearDown() override {
        resetProperty();
        LoginRoadTest::TearDown();
    }

    // Takes the named panels out of the registry; one a test entered leaves
    // the stage first, so it follows no store after the test.
    template <size_t N>
    static void removePanels(const char* const (&names)[N]) {
        GuiManager* gui = GuiManager::instance();
        for (const char* name : names) {
            Panel* panel = gui->getPanel(name);
            if (panel != nullptr && panel->isRunning() && panel->getParent() == nullptr) {
                panel->onExit();
            }
            gui->removePanel(name);
        }
    }

    // The requests of this type that still wait.
    static size_t pending(MessageType type) {
        size_t n = 0;
        for (const std::unique_ptr<MessageInfo>& request : NetErrorManager::instance()->getPendingMsgs()) {
            n += request->getMsgType() == type ? 1 : 0;
        }
        return n;
    }

    // Logs in with the current configuration and the platform sign-in.
    void logInRunning() {
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
    }

    // Sends the bodies, each exactly as given, and waits until they are handled.
    bool deliver(const std::vector<loopservers::Bytes>& bodies, int timeoutMs = 5000) {
        std::vector<loopservers::Bytes> all = bodies;
        all.push_back(loopservers::commandBody(kProbeId, 10));
        const unsigned before = probes();
        _gateway->send(all);
        return pumpUntil([before] { return probes() > before; }, timeoutMs);
    }
    bool deliver(const loopservers::Bytes& body) {
        return deliver(std::vector<loopservers::Bytes>{body});
    }

    // Waits until everything the client has sent so far has reached the
    // gateway: a probe sent after it has arrived (one link, in order). A count
    // of the gateway's commands taken without it may miss a request still on
    // its way; the probe itself counts as one more command.
    void sentHaveArrived() {
        const loopservers::Bytes probe = loopservers::commandBody(kProbeId, 10);
        const size_t before = sent(kProbeId).size();
        CmdHandler::instance()->sendcmd(probe.data(), static_cast<int>(probe.size()));
        ASSERT_TRUE(pumpUntil([&] { return sent(kProbeId).size() > before; }, 3000));
    }

    // The game commands of this id the gateway has received, in arrival order.
    std::vector<loopservers::Bytes> sent(uint16_t id) const {
        std::vector<loopservers::Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }

    // A registry panel shown centred on the stage; a failure when it does not run.
    template <class T>
    T* open() {
        auto* panel = ZovGuiManager::registry()->showCentredPanel<T>();
        EXPECT_TRUE(panel != nullptr && panel->isRunning());
        return panel;
    }

    // Logs in, then lets a scene the log-in switched to take the stage.
    void logInOnStage() {
        configure(loopservers::Config());
        logInRunning();
        engine::Director* director = engine::Director::getInstance();
        if (director->getNextScene() != nullptr) {
            director->mainLoop(0.0f);
        }
    }

    // A binary command of this id and size with a 32-bit value at 10.
    static loopservers::Bytes command32(uint16_t id, uint32_t value, size_t size = 14) {
        loopservers::Bytes body = loopservers::commandBody(id, size);
        loopservers::putLE32(body, 10, value);
        return body;
    }

    static void resetProperty() {
        if (BattleControl::exists()) {
            BattleControl::instance()->clearWhenNetError();
        }
        gamedata::instance()->setIsInBattleEndLayer(false);
        NetErrorManager::instance()->clearData();
        GDController::instance()->clearStep();
        GuiManager* gui = GuiManager::instance();
        for (const char* name : {"CreateName", "EnterBattleTips"}) {
            gui->removePanel(name);
        }
        if (TopUILayerBase* top = gui->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        gui->switchToScene("gameCityScene");
        RecordingGuiManager::current()->clearCalls();
        notifymanager::instance()->clear();
        QuitGameLayer::close();
    }

    static unsigned& probes() {
        static unsigned count = 0;
        return count;
    }
};
