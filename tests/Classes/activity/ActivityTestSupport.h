#pragma once
// The activity stores' tests: the game data fixture (fixed clocks, recorded
// sends and reminders, the shell's store connections) with the activity
// stores torn down after each test, and messages written as protobuf text.
#include <google/protobuf/text_format.h>

#include <string>

#include "CheckinManager.h"
#include "Classes/data/GameDataTestSupport.h"
#include "MakeMoneyTreeManager.h"
#include "TaskManager.h"
#include "XunBaoManager.h"

namespace ActivityTest {

using GameDataTest::loadTable;

template <class Message>
Message parse(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

class ActivityFixture : public GameDataTest::GameDataFixture {
  protected:
    void TearDown() override {
        CheckinManager::destroy();
        TaskManager::destroy();
        XunBaoManager::destroy();
        MakeMoneyTreeManager::destroy();
        GameDataFixture::TearDown();
    }

    // The messages of this type sent so far.
    size_t sentCount(const std::string& type) const {
        size_t n = 0;
        for (const GameDataTest::SentMessage& sent : m_sent) {
            n += sent.type == type ? 1 : 0;
        }
        return n;
    }

    // Sets the player's level and VIP level through a main record.
    void setPlayer(uint32_t level, uint32_t vip) {
        // A first record: a VIP change of a held one would ask for its popup.
        SceneMainCharacter::destroy();
        const Cmd::CharacterMainData record = GameDataTest::mainRecord(1, level, vip);
        SceneMainCharacter::instance()->SetMainData(&record);
    }

    // Runs the engine's timers for this many whole seconds, one second a step.
    void runSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            m_director->getScheduler()->update(1.0f);
        }
    }
};

}  // namespace ActivityTest
