// The settings panel in a session against the loopback gateway, read from the
// layout "Setting": the switches drawn from the stored settings, music and
// sound toggled with the sound system on the kit recorder, every button (the
// handbook on the main frame, log out, the redeem code, the blacklist once,
// close, the three pages through the fake maker platform), review mode, the
// whole-screen main frame and a character id past 32 bits.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Config.h"
#include "GameMainUi.h"
#include "GameSetting.h"
#include "GameSettingManager.h"
#include "KitSoundSystem.h"
#include "PanelMultiplex.h"
#include "PublisherSettings.h"
#include "TableCatalogue.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/labels/LabelTTF.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JavaCallRecord.h"
#include "platform/JniSupport.h"
#include "platform/SoundKit.h"
#include "platform/SoundKitRecorder.h"
#include "sounddata.pb.h"
#include "support/TableLoad.h"
#include "userLogoManager.h"

namespace {

// Every panel these tests may leave open; TearDown removes them by these names, so a test that
// opens another named panel needs it added here.
const char* const kPanels[] = {"GameSetting", "GameMainUi", "BlackNamePanel"};
// 4294967296 + 5, so an id cut to 32 bits would show as 5 and fail the label check.
constexpr uint64_t kCharId = (1ull << 32) + 5;

// The zone file's game mode: anything but "normal" is review mode.
void setReview(bool review) {
    const std::string xml =
        std::string("<zov><gamemodel type=\"") + (review ? "review" : "normal") + "\"/></zov>";
    // The lambda holds its own copy of xml, so it can still be called after this function has
    // returned. Any name other than zov.xml gets a null node.
    config::init([xml](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != "zov.xml") {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

class GameSettingRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        // Row 2 supplies the file name that the music test expects to be posted when music is
        // switched back on.
        ZovTest::loadTable(tbx::sounddata(), "datas { tbxid: 2 id: 2 filename: \"bgm_city.ogg\" }");
        PropertyRoadTest::SetUp();
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        // The keys are negative: false under NOT_MUSIC or NOT_SOUND means the switch is on. Both
        // are written for each test because the tests flip and store them.
        settings->setBoolForKey(GameSettingManager::NOT_MUSIC, false);
        settings->setBoolForKey(GameSettingManager::NOT_SOUND, false);
        settings->flush();
        setReview(false);
        // Cleared before the sound system starts, so the record also holds the events that its
        // start posts. Tests that count events therefore take a baseline or look at the last
        // entries.
        soundkit::SoundKitRecorder::instance().reset();
        ASSERT_TRUE(kitSoundSystem()->Initial());
        platform::JniSupport::setJavaVM(jvm.vm());
        configure(loopservers::Config());
        logInRunning();
        // Needs the login above, since the character data is dereferenced here. The copy keeps all
        // other fields and changes only the id, then goes back in as a command body with the
        // struct placed at its data offset.
        Cmd::CharacterMainData data = *getMainData();
        data.charid = kCharId;
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        ASSERT_TRUE(deliver(body));
    }
    void TearDown() override {
        // Panels go first, while the platform and sound objects they may use still exist. The
        // maker is idle before it is destroyed, and it goes before the thread is detached from the
        // JVM it was built on.
        removePanels(kPanels);
        maker->waitIdle();
        maker.reset();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        kitSoundSystem()->Term();
        soundkit::SoundKitRecorder::instance().reset();
        // Review mode and the publisher settings outlive a single test, so both are put back here.
        setReview(false);
        app::setPublisherSettings(app::PublisherSettings());
        ZovTest::loadTable(tbx::sounddata(), "");
        PropertyRoadTest::TearDown();
    }

    // The panel as the city opens it: on the main frame, entered.
    GameSetting* openSettings() {
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        // EXPECT is used because ASSERT cannot return from a function with a result; the null
        // check below does that, and callers assert on the returned panel.
        EXPECT_NE(nullptr, _frame);
        auto* panel = dynamic_cast<GameSetting*>(GuiManager::instance()->getOrCreatePanel("GameSetting"));
        EXPECT_NE(nullptr, panel);
        if (panel == nullptr || _frame == nullptr) {
            return nullptr;
        }
        if (panel->getParent() == nullptr) {
            _frame->addChild(panel, 999);
        }
        // Entry is called by hand, within this function, so the toasts, log lines and whole-screen
        // switch it causes are there once openSettings returns.
        panel->onEnter();
        return panel;
    }
    // Stands in for a touch: the callback gets a bare node carrying nothing but the tag, so the
    // tag alone selects the action.
    static void press(GameSetting* panel, int tag) {
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        panel->buttonCallback(button, 0);
    }
    // A missing member gives (-1, -1) instead of a null dereference.
    static engine::Vec2 at(GameSetting* panel, const char* member) {
        engine::Node* node = panel->getMember(member);
        return node != nullptr ? node->getPosition() : engine::Vec2(-1, -1);
    }
    // Joins text and type, as in "set_music.png 4", so one string comparison checks both. The
    // waiting queue is read, not emptied.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text + " " + std::to_string(info.type));
        }
        return texts;
    }
    static size_t posted(const std::string& event) {
        // An event can be recorded by numeric id or by name, so both spellings are looked for.
        const std::string post = "sound.postEvent #" + std::to_string(soundkit::idFromString(event.c_str()));
        const std::string byName = "sound.postEvent " + event + " ";
        size_t n = 0;
        for (const std::string& call : soundkit::SoundKitRecorder::instance().calls()) {
            // The conditional takes the whole || expression, so a call adds 1 if either spelling
            // matches and never 2.
            n += call.compare(0, post.size(), post) == 0 || call.compare(0, byName.size(), byName) == 0 ? 1
                                                                                                        : 0;
        }
        return n;
    }
    // The last n music events posted on the music object, oldest first.
    static std::vector<std::string> lastMusic(size_t n) {
        std::vector<std::string> names;
        // Calls are the outer loop, so the names come out in posting order. Events outside the
        // three listed, such as Music_Stop, are skipped.
        for (const std::string& call : soundkit::SoundKitRecorder::instance().calls()) {
            for (const char* event : {"Music_Play", "bgm_city.ogg", "bgm_battle"}) {
                const std::string post = "sound.postEvent #" + std::to_string(soundkit::idFromString(event));
                const std::string byName = std::string("sound.postEvent ") + event + " ";
                if (call.compare(0, post.size() + 1, post + " ") == 0 ||
                    call.compare(0, byName.size(), byName) == 0) {
                    names.push_back(event);
                }
            }
        }
        // With four names and n = 2 this returns the third and fourth. With n or fewer it returns
        // them all, so the iterator never moves before the beginning.
        return names.size() > n
                   ? std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(n), names.end())
                   : names;
    }
    // Counts events of every kind by testing that the call starts with the prefix.
    static size_t postCount() {
        size_t n = 0;
        for (const std::string& call : soundkit::SoundKitRecorder::instance().calls()) {
            n += call.rfind("sound.postEvent", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    // Looks at direct children only; a child that is not a Panel casts to null and adds nothing.
    static size_t children(engine::Node* parent, const char* type) {
        size_t n = 0;
        for (engine::Node* child : parent->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            n += panel != nullptr && panel->getTypeName() == type ? 1 : 0;
        }
        return n;
    }
    // Advances scheduled actions in one step without waiting in real time.
    static void seconds(float s) { engine::Director::getInstance()->getScheduler()->update(s); }

    // Null until openSettings runs, and replaced each time it runs again.
    MainTest::RecordingGameMainUi* _frame = nullptr;
    platform::FakeJvm jvm;
    // Must stay declared after jvm, because members are initialised in declaration order and this
    // one is built from it.
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};

TEST_F(GameSettingRoad, AFirstRunShowsBothSwitchesOnAndTheWholeCharacterId) {
    std::vector<std::string> log;
    engine::EngineLog::setSink([&log](const std::string& line) { log.push_back(line); });
    GameSetting* panel = openSettings();
    // Taken out before the ASSERT below, which could leave the test while the sink still refers to
    // the local log.
    engine::EngineLog::setSink(nullptr);
    ASSERT_NE(nullptr, panel);
    // No time has been advanced, so the thumbs must be placed at once on opening, not slid there.
    EXPECT_EQ(at(panel, "m_pMusicOn"), at(panel, "m_pThumbMusic"));
    EXPECT_EQ(at(panel, "m_pSoundOn"), at(panel, "m_pThumbSound"));
    const std::vector<std::string> seen = toasts();
    EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "set_music.png 4"))
        << "the picture is asked for";
    EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "set_sound.png 4"));
    auto* id = dynamic_cast<engine::LabelTTF*>(panel->getMember("m_pUserId"));
    ASSERT_NE(nullptr, id);
    EXPECT_EQ("4294967301", id->getString());
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "User Charid 4294967301"));
    EXPECT_TRUE(panel->getMember("exchangebtn")->isVisible());
    EXPECT_EQ(std::vector<bool>{true}, _frame->wholeScreens)
        << "entry switches the main frame to whole screen";
}

TEST_F(GameSettingRoad, TheMusicSwitchStopsAndRestartsTheMusic) {
    // Battle music is started first so that the restart can be told apart: switching on again must
    // post row 2's music, not resume this one.
    kitSoundSystem()->playBackgroundMusic("bgm_battle", true);
    GameSetting* panel = openSettings();
    ASSERT_NE(nullptr, panel);
    notifymanager::instance()->clear();
    press(panel, GameSetting::kMusicTag);
    EXPECT_FALSE(GameSettingManager::isMusic());
    engine::UserDefault::destroyInstance();  // the stored settings read again
    // The default passed is false, so true can only come from the stored value.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("NOT_MUSIC", false)) << "flushed";
    EXPECT_EQ(1u, posted("Music_Stop"));
    seconds(0.1f);
    EXPECT_EQ(at(panel, "m_pMusicOff"), at(panel, "m_pThumbMusic")) << "after the 0.08 s move";
    const std::vector<std::string> seen = toasts();
    EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "set_music_off.png 4"))
        << "a missing picture toasts its name; the switch still changed";

    const size_t plays = posted("Music_Play");  // the sound system's start posted one
    press(panel, GameSetting::kMusicTag);
    EXPECT_TRUE(GameSettingManager::isMusic());
    EXPECT_EQ(plays + 1, posted("Music_Play"));
    // Counted over the whole test, so this also shows the city music was not posted before the
    // second press.
    EXPECT_EQ(1u, posted("bgm_city.ogg"));
    EXPECT_EQ((std::vector<std::string>{"Music_Play", "bgm_city.ogg"}), lastMusic(2))
        << "row 2's music after it";
    seconds(0.1f);
    EXPECT_EQ(at(panel, "m_pMusicOn"), at(panel, "m_pThumbMusic"));
}

TEST_F(GameSettingRoad, TheSoundSwitchSilencesLaterEffectsOnly) {
    GameSetting* panel = openSettings();
    ASSERT_NE(nullptr, panel);
    kitSoundSystem()->playEffect("ui_click", 1);
    const size_t before = postCount();
    // Without this, the equal counts below would hold even if effects never posted anything.
    ASSERT_GT(before, 0u) << "an effect posts while sound is on";
    press(panel, GameSetting::kSoundTag);
    EXPECT_FALSE(GameSettingManager::isSound());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("NOT_SOUND", false));
    EXPECT_EQ(before, postCount()) << "nothing playing is stopped";
    kitSoundSystem()->playEffect("ui_click", 1);
    EXPECT_EQ(before, postCount()) << "a later effect posts nothing";
    seconds(0.1f);
    EXPECT_EQ(at(panel, "m_pSoundOff"), at(panel, "m_pThumbSound"));
}

TEST_F(GameSettingRoad, TheButtons) {
    app::PublisherSettings pages;
    pages.privacyUrl = "https://example.test/privacy";
    pages.servicetUrl = "https://example.test/terms";
    pages.privacypolicy = "https://example.test/licence";
    app::setPublisherSettings(pages);
    GameSetting* panel = openSettings();
    ASSERT_NE(nullptr, panel);
    for (int tag : {GameSetting::kPrivacyTag, GameSetting::kServiceTag, GameSetting::kLicenceTag}) {
        press(panel, tag);
    }
    // The page requests are read only once the fake platform has finished its work.
    maker->waitIdle();
    const std::vector<platform::JavaCallRecord> opened = maker->calls().named("openUrl");
    // Guards the indexing below. The three addresses differ, so a button wired to the wrong page
    // is caught.
    ASSERT_EQ(3u, opened.size());
    EXPECT_EQ(pages.privacyUrl, opened[0].text(0));
    EXPECT_EQ(pages.servicetUrl, opened[1].text(0));
    EXPECT_EQ(pages.privacypolicy, opened[2].text(0));

    press(panel, GameSetting::kRedeemCodeTag);
    EXPECT_EQ(1u, children(panel, "HintEnterCode"));
    press(panel, GameSetting::kBlackListTag);
    press(panel, GameSetting::kBlackListTag);
    EXPECT_EQ(1u, children(panel, "BlackNamePanel")) << "twice adds it once";

    // Filled in first so that the empty ids after logging out prove a change.
    userLogoManager::instance()->setChannelIds("12", "34");
    press(panel, GameSetting::kLogOutTag);
    EXPECT_EQ("", userLogoManager::instance()->channelId()) << "the login cache cleared";
    EXPECT_EQ("", userLogoManager::instance()->rechannelId());
    ASSERT_NE(nullptr, QuitGameLayer::current());
    EXPECT_EQ(1, QuitGameLayer::current()->type);
    QuitGameLayer::close();

    // Keeps the panel alive after the handbook button takes it off its parent, so getParent can
    // still be read; the release below balances it.
    panel->retain();
    press(panel, GameSetting::kHandbookTag);
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"CardHandbookLayer", false}}), _frame->switches);
    EXPECT_EQ(nullptr, panel->getParent()) << "the panel removed";
    panel->release();

    // The handbook press removed the panel, so the remaining buttons need it opened again.
    panel = openSettings();
    ASSERT_NE(nullptr, panel);
    press(panel, 7);  // no action
    EXPECT_NE(nullptr, panel->getParent());
    press(panel, GameSetting::kCloseTag);
    EXPECT_EQ(nullptr, panel->getParent());
}

TEST_F(GameSettingRoad, ReviewModeHidesTheRedeemCodeButton) {
    // Must come before the panel is opened and after SetUp, which selects normal mode. The first
    // test checks the same button as visible in that mode.
    setReview(true);
    GameSetting* panel = openSettings();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->getMember("exchangebtn")->isVisible());
}

}  // namespace
