#pragma once
// Shared pieces of the player, central and session data tests: tables filled
// from protobuf text, a recorder of local notifications and sent messages,
// fixed clocks, and a fixture that resets every singleton these stores touch.
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "CCNotificationManager.h"
#include "DataPool.h"
#include "GamePassInfo.h"
#include "GameStores.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "ShellListener.h"
#include "TableCatalogue.h"
#include "basedatamanager.h"
#include "engine/files/FileUtils.h"
#include "gamedata.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JniSupport.h"
#include "support/EngineTestFixture.h"
#include "support/ScopedTimeZone.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

namespace GameDataTest {

using ZovTest::loadTable;

struct DelayedNote {
    std::string text;
    long delay;
    int id;
};
struct DatedNote {
    std::string text;
    std::string date;
    std::string hour;
    std::string minute;
    int id;
};

struct SentMessage {
    std::string type;
    std::string bytes;
};

// The shell's listener with fixed clocks and a recorder for sent messages.
class FixtureListener : public app::ShellListener {
  public:
    FixtureListener(const uint64_t& serverMs, const uint64_t& systemSeconds, std::vector<SentMessage>& sent)
        : _serverMs(serverMs), _systemSeconds(systemSeconds), _sent(sent) {}
    uint64_t serverMsTime() override { return _serverMs; }
    uint64_t systemTime() override { return _systemSeconds; }
    bool sendProto(const google::protobuf::Message& message) override {
        _sent.push_back({message.GetTypeName(), message.SerializeAsString()});
        return true;
    }

  private:
    const uint64_t& _serverMs;
    const uint64_t& _systemSeconds;
    std::vector<SentMessage>& _sent;
};

// Fixed time zone, fixed clocks, recorded notifications and sends; every store
// of the game data is torn down after each test. The shell's listeners and
// store connections stand above the stores, as in the running program.
class GameDataFixture : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_zone.set("CST-8");  // UTC+8 without daylight saving, no zone files needed
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
        app::installSessionListener();
        setGameDataListener(&m_listener);
        app::connectStoreSignals();
        // Reminders reach the maker's Java class; its fake records both forms.
        platform::JniSupport::setJavaVM(m_jvm.vm());
        m_maker->onCall("pushMessage", [this](const platform::JavaCallRecord& call) {
            if (call.args.size() == 3) {
                m_delayed.push_back(
                    {call.text(0), static_cast<long>(call.integer(1)), static_cast<int>(call.integer(2))});
            } else if (call.args.size() == 5) {
                m_dated.push_back({call.text(0), call.text(1), call.text(2), call.text(3),
                                   static_cast<int>(call.integer(4))});
            }
        });
    }

    void TearDown() override {
        app::releaseModeData();
        BattleControl::destroy();
        DataPool::destroy();
        gamedata::destroy();
        SceneMainCharacter::destroy();
        basedatamanager::destroy();
        GamePassInfo::destroy();
        GuiManager::destroy();
        userLogoManager::destroy();
        CCNotificationManager::destroyNotificationManager();
        m_maker.reset();
        platform::JniSupport::setJavaVM(nullptr);
        m_jvm.detachCurrentThread();
        setGameDataListener(nullptr);
        EngineTestFixture::TearDown();
    }

    // Local time in the fixture's zone.
    static uint64_t localTime(int year, int month, int day, int hour, int minute, int second) {
        struct tm t {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return static_cast<uint64_t>(mktime(&t));
    }

    ZovTest::ScopedTimeZone m_zone;
    TempDir m_dir;
    uint64_t m_serverMs = 1000000;
    uint64_t m_systemSeconds = 1767225600;  // 2026-01-01 08:00 at UTC+8
    std::vector<SentMessage> m_sent;
    FixtureListener m_listener{m_serverMs, m_systemSeconds, m_sent};
    std::vector<DelayedNote> m_delayed;
    std::vector<DatedNote> m_dated;
    platform::FakeJvm m_jvm;
    std::unique_ptr<platform::FakeMakerPlatform> m_maker =
        std::make_unique<platform::FakeMakerPlatform>(m_jvm);
};

// A main record with the fields the tests vary.
inline Cmd::CharacterMainData mainRecord(uint64_t charid, uint32_t level, uint32_t vip) {
    Cmd::CharacterMainData data{};
    data.charid = charid;
    std::snprintf(data.name, sizeof(data.name), "%s", "player");
    data.level = level;
    data.vipLevel = vip;
    data.mirraVipState = 16;
    return data;
}

}  // namespace GameDataTest
