#pragma once
// A logged-in client against the loopback gateway with the panel registry
// built, for the mail and friend handlers: the gateway sends their commands
// byte for byte, the client handles them on its frames.
#include <functional>
#include <vector>

#include "Classes/main/RecordingMainPanels.h"
#include "Classes/net/LoginRoadFixture.h"
#include "FeatureCmds.h"
#include "RecordingSocialPanels.h"
#include "ShellUiServices.h"
#include "SocialCmdListener.h"

class SocialLoopbackTest : public LoginRoadTest {
  protected:
    // Counts the sounds the handlers ask for, then plays them as the shell does.
    struct SoundRecorder : SocialCmdListener {
        std::vector<int> played;
        void playSound(int soundId) override { played.push_back(soundId); }
    };

    static void addRecordings(ui::PanelMakers& makers) {
        recording::addSocialRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() {
        LoginRoadTest::setUpSuite(&addRecordings);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        setSocialCmdListener(&_sounds);
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        setSocialCmdListener(nullptr);
        LoginRoadTest::TearDown();
    }

    bool deliver(const std::vector<loopservers::Bytes>& commands, const std::function<bool()>& done) {
        _gateway->send(commands);
        return pumpUntil(done);
    }

    // The type names of the protobuf messages the client sent, in order.
    std::vector<std::string> sentProtos() const {
        std::vector<std::string> names;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            const std::string name = loopservers::protoTypeName(r.body);
            if (!name.empty()) {
                names.push_back(name);
            }
        }
        return names;
    }

    SoundRecorder _sounds;
};
