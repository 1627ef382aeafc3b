#pragma once
// The sound system's test ground: bank files on disk under "data/music/", the
// bank list read through the resource manager, the bank groups of
// "musicBnk.xml", the sound table, the player's switches in a settings file
// of its own, and the kit's recorder, reset around every test. The one sound
// system is shut down after each test, so the next one starts it afresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/data/GameDataTestSupport.h"
#include "Config.h"
#include "GameSettingManager.h"
#include "KitSoundSystem.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "platform/SoundKit.h"
#include "platform/SoundKitRecorder.h"
#include "sounddata.pb.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace soundtest {

namespace sk = soundkit;

// The bank list: "click" is in two banks (the first one keeps it), "both" is
// in a bank that two groups list, "odd" in a bank no group lists, the music
// and ambience events in "Music.bnk", which is loaded at start.
constexpr const char* kBankList = R"(<?xml version="1.0" encoding="utf-8"?>
<SoundBanksInfo Platform="Android" SchemaVersion="5">
  <SoundBanks>
    <SoundBank Id="1" Language="SFX">
      <ShortName>ui</ShortName>
      <Path>ui.bnk</Path>
      <IncludedEvents>
        <Event Id="11" Name="click"/>
        <Event Id="12" Name="open_panel"/>
      </IncludedEvents>
    </SoundBank>
    <SoundBank Id="2" Language="SFX">
      <Path>battle.bnk</Path>
      <IncludedEvents>
        <Event Id="21" Name="hit"/>
        <Event Id="22" Name="click"/>
      </IncludedEvents>
    </SoundBank>
    <SoundBank Id="3"><Path>common.bnk</Path><IncludedEvents><Event Name="coin"/></IncludedEvents></SoundBank>
    <SoundBank Id="4"><Path>guide.bnk</Path><IncludedEvents><Event Name="tip"/></IncludedEvents></SoundBank>
    <SoundBank Id="5"><Path>shared.bnk</Path><IncludedEvents><Event Name="both"/></IncludedEvents></SoundBank>
    <SoundBank Id="6"><Path>extra.bnk</Path><IncludedEvents><Event Name="odd"/></IncludedEvents></SoundBank>
    <SoundBank Id="7"><ShortName>nopath</ShortName><IncludedEvents><Event Name="lost"/></IncludedEvents></SoundBank>
    <SoundBank Id="8">
      <Path>Music.bnk</Path>
      <IncludedEvents><Event Name="bgm"/><Event Name="bgm_battle"/><Event Name="wind"/></IncludedEvents>
    </SoundBank>
  </SoundBanks>
</SoundBanksInfo>
)";

// ui and battle both list "shared.bnk": the ui group is searched first.
constexpr const char* kMusicBnk = R"(<?xml version="1.0" encoding="UTF-8"?>
<musicBnk>
  <map var="ui_bnk" key="id">
    <music_info id="1" bnk_name="ui.bnk"/>
    <music_info id="2" bnk_name="shared.bnk"/>
  </map>
  <map var="battle_bnk" key="id">
    <music_info id="1" bnk_name="battle.bnk"/>
    <music_info id="2" bnk_name="shared.bnk"/>
  </map>
  <map var="common_bnk" key="id"><music_info id="1" bnk_name="common.bnk"/></map>
  <map var="guide_bnk" key="id"><music_info id="1" bnk_name="guide.bnk"/></map>
</musicBnk>
)";

constexpr const char* kSoundTable = R"(
datas { tbxid: 1 id: 1 filename: "a.b.ogg" }
datas { tbxid: 2 id: 2 filename: ".x" }
datas { tbxid: 3 id: 3 filename: "click.wav" }
datas { tbxid: 4 id: 4 filename: "plain" }
datas { tbxid: 5 id: 5 filename: "ui/click.ogg" }
datas { tbxid: 10086 id: 10086 filename: "voice.ogg" }
)";

class SoundFixture : public EngineTestFixture {
  protected:
    static void SetUpTestSuite() {
        // Loads merge, so the groups stay for the whole run of the test binary.
        config::init([](config::Doc& doc, const char* name) -> config::Node {
            if (std::string(name) != "musicBnk.xml") {
                return nullptr;
            }
            return config::parse_document(doc, kMusicBnk, std::strlen(kMusicBnk));
        });
        GameDataTest::loadTable(tbx::sounddata(), kSoundTable);
    }

    void SetUp() override {
        EngineTestFixture::SetUp();
        recorder().reset();
        for (const char* bank : {"Init.bnk", "Music.bnk", "ui.bnk", "battle.bnk", "common.bnk", "guide.bnk",
                                 "shared.bnk", "extra.bnk"}) {
            dir.write(std::string("data/music/") + bank, "bank");
        }
        dir.write("data/music/SoundbanksInfo.xml", kBankList);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourcePath(dir.path());
        files->setWritablePath(dir.path() + "writable/");
        Zov::ResourceManager* resources = Zov::ResourceManager::instance();
        resources->setEngine(
            std::make_unique<Zov::DirectoryResourceEngine>(dir.path(), dir.path() + "writable/"));
        resources->init();
    }

    void TearDown() override {
        sound()->Term();
        recorder().reset();
        Zov::ResourceManager::destroy();
        EngineTestFixture::TearDown();
    }

    static KitSoundSystem* sound() { return kitSoundSystem(); }
    static sk::SoundKitRecorder& recorder() { return sk::SoundKitRecorder::instance(); }

    // The player's switches, as the settings panel stores them (inverted).
    static void setSwitches(bool music, bool sound) {
        engine::UserDefault::getInstance()->setBoolForKey(GameSettingManager::NOT_MUSIC, !music);
        engine::UserDefault::getInstance()->setBoolForKey(GameSettingManager::NOT_SOUND, !sound);
    }

    // Starts the sound system and returns where its log ends.
    size_t start() {
        EXPECT_TRUE(sound()->Initial());
        return recorder().calls().size();
    }
    // The kit calls made since `mark`, and the mark moved to the end.
    std::vector<std::string> since(size_t& mark) const {
        const std::vector<std::string> all = recorder().calls();
        std::vector<std::string> tail(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
        mark = all.size();
        return tail;
    }
    static std::string post(const std::string& event, unsigned object = 100) {
        return "sound.postEvent #" + std::to_string(sk::idFromString(event.c_str())) + " on " +
               std::to_string(object);
    }

    TempDir dir;
};

}  // namespace soundtest
