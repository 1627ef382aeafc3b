// Voices from the unit table, sounds by id through the sound system, and the
// audio-type table over the engine's simple audio player.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Audiomanager.h"
#include "SoundTestSupport.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "unitdata.pb.h"

using namespace soundtest;
using Lines = std::vector<std::string>;

namespace {

// Row 1 is the ordinary case, colon-separated ids whose first entry is the default sound (11). Row
// 2 has empty lists and a death voice that is no number, both read as 0. Row 4 holds the awkward
// input: 99999999999 is clamped to 2147483647, ":" yields nothing but 0, and the death voice "-4"
// keeps its sign.
constexpr const char* kUnits = R"(
datas { tbxid: 1 normalVoice: "11:12:13" skillVoice: "21:22" deathVoice: "" }
datas { tbxid: 2 normalVoice: "" skillVoice: "" deathVoice: "x" }
datas { tbxid: 3 normalVoice: "7" skillVoice: "8" deathVoice: "31" }
datas { tbxid: 4 normalVoice: "99999999999:5" skillVoice: ":" deathVoice: "-4" }
)";

class AudiomanagerTest : public SoundFixture {
  protected:
    static void SetUpTestSuite() {
        SoundFixture::SetUpTestSuite();
        GameDataTest::loadTable(tbx::unitdata(), kUnits);
    }
    void TearDown() override {
        // Dropping the singleton after each test lets the next one start from fresh state: one
        // test expects a last sound id of 0, another a status of 0 for a type not yet touched.
        Audiomanager::destroy();
        SoundFixture::TearDown();
    }
    Audiomanager* audio() { return Audiomanager::instance(); }
};

TEST_F(AudiomanagerTest, VoicesComeFromTheUnitsFields) {
    Audiomanager* a = audio();
    const struct {
        int unit;
        int defaultSound, death;
        std::set<int> normal, skill;
    } cases[] = {
        {1, 11, 0, {11, 12, 13}, {21, 22}},        {2, 0, 0, {0}, {0}},   {3, 7, 31, {7}, {8}},
        {4, 2147483647, -4, {2147483647, 5}, {0}}, {999, 0, 0, {0}, {0}},  // no such unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(c.defaultSound, a->getUnitDefaultSoundId(c.unit));
        EXPECT_EQ(c.death, a->getDeathVoiceId(c.unit));
        std::set<int> normal, skill;
        // The voice is drawn at random, so one call proves little. With three equally likely
        // entries, the chance that 200 draws miss one of them is about 3 * (2/3)^200, which is
        // practically zero, so the exact set comparison does not flicker.
        for (int i = 0; i < 200; ++i) {
            normal.insert(a->getDefaultVoiceId(c.unit));
            skill.insert(a->getUseSkillVoiceId(c.unit));
        }
        EXPECT_EQ(c.normal, normal);  // every entry is reached, nothing else
        EXPECT_EQ(c.skill, skill);
    }
}

TEST_F(AudiomanagerTest, TheVoiceChoiceFollowsItsSeedAlone) {
    Audiomanager* a = audio();
    auto draws = [a] {
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) {
            picks.push_back(a->getDefaultVoiceId(1));
        }
        return picks;
    };
    a->seedVoiceChoice(7);
    const std::vector<int> first = draws();
    a->seedVoiceChoice(7);
    EXPECT_EQ(first, draws());
    // Within one second the choices still differ, and the process-wide
    // generator is not moved by them.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u);
    // The first lrand48() after srand48(5) is noted, then the generator is reset and 20 voices are
    // drawn. If the draws used the process-wide generator, it would have moved on and the next
    // lrand48() would differ from the noted value.
    srand48(5);
    const long expected = lrand48();
    srand48(5);
    draws();
    EXPECT_EQ(expected, lrand48());
}

TEST_F(AudiomanagerTest, SoundsPlayThroughTheSoundSystem) {
    setSwitches(true, true);
    // The mark is a position in the call log. Each since(mark) below is compared with the lines of
    // its own step alone, so the checks depend on their order.
    size_t mark = start();
    Audiomanager* a = audio();
    a->playSound(1, false);
    EXPECT_EQ((Lines{"sound.prepareBank a.b load all", "sound.prepareEvent load a.b", post("a.b")}),
              since(mark));
    // The self-test sound runs the self-test first, then plays like any other.
    a->stopAndStartNewVoice(10086);
    EXPECT_EQ((Lines{"sound.postEvent Play_RecordableMusic on 10", "sound.prepareBank voice load all",
                     "sound.prepareEvent load voice", post("voice")}),
              since(mark));
    a->stopAndStartNewVoice(3);
    EXPECT_EQ((Lines{"sound.prepareBank ui.bnk load all", "sound.prepareEvent load click", post("click")}),
              since(mark));
    // Four calls but two expected lines: in this state stopSound and pauseSound on sound 1 post
    // nothing.
    a->stopAllMusic();
    a->startAllMusic();
    a->stopSound(1, true);
    a->pauseSound(1);
    EXPECT_EQ(
        (Lines{"sound.postEvent Master_Audio_Close on 100", "sound.postEvent Master_Audio_Open on 100"}),
        since(mark));
    // With the second switch off, the same playSound call that posted above leaves no line.
    setSwitches(true, false);
    a->playSound(1, false);
    EXPECT_EQ(Lines{}, since(mark));

    EXPECT_EQ(0, a->getLastPalySoundId());
    a->setLastPalySoundId(12);
    EXPECT_EQ(12, a->getLastPalySoundId());
    EXPECT_TRUE(a->musicIsPlaying());
    a->setMusicState(false);
    EXPECT_FALSE(a->musicIsPlaying());
}

TEST_F(AudiomanagerTest, AudioTypesDriveTheSimpleAudioPlayer) {
    const unsigned all = Audiomanager::kAllTypes;
    Audiomanager* a = audio();
    engine::SimpleAudioEngine* player = engine::SimpleAudioEngine::getInstance();
    // The closure keeps its own mark and moves it on at each call, so it must be called exactly
    // once per step. Inside it, `all` is the player's call list, not the type constant outside.
    auto calls = [player, mark = size_t(0)]() mutable {
        const Lines& all = player->getCalls();
        Lines tail(all.begin() + static_cast<long>(mark), all.end());
        mark = all.size();
        return tail;
    };
    EXPECT_EQ(0, a->getAudioStatus(1));  // never touched
    a->addAudioTypeSoundForTest(0, 1, 0);
    a->addAudioTypeSoundForTest(0, 4, 0);
    a->addAudioTypeSoundForTest(1, 3, 0);
    a->addAudioTypeSoundForTest(1, 5, 0);
    a->addAudioTypeSoundForTest(2, 2, 0);

    // The steps build on each other and cannot be reordered. Effect ids show it: "play 1" uses up
    // 1 and 2, "play all" hands out 3, 4 and 5, so "stop 2" must stop effect 5. The statuses seen
    // are 0 after play, 1 after pause and 2 after stop. Stopping empties the lists of types 1 and
    // 2 but keeps the two sounds of type 0, which is why the last "play all" starts the music
    // alone.
    const struct {
        const char* what;
        void (Audiomanager::*op)(unsigned);
        unsigned type;
        Lines calls;
        int status;
        size_t sounds0, sounds1, sounds2;
    } steps[] = {
        // Music plays its first sound only, once; effects get new ids.
        {"play 0", &Audiomanager::playAudioType, 0, {"playBackgroundMusic a.b.ogg"}, 0, 2, 2, 1},
        {"play 1",
         &Audiomanager::playAudioType,
         1,
         {"playEffect click.wav", "playEffect ui/click.ogg"},
         0,
         2,
         2,
         1},
        {"pause 1", &Audiomanager::pauseAudioType, 1, {"pauseEffect 1", "pauseEffect 2"}, 1, 2, 2, 1},
        {"pause 0",
         &Audiomanager::pauseAudioType,
         0,
         {"pauseBackgroundMusic", "pauseBackgroundMusic"},
         1,
         2,
         2,
         1},
        {"play all",
         &Audiomanager::playAudioType,
         all,
         {"playBackgroundMusic a.b.ogg", "playEffect click.wav", "playEffect ui/click.ogg", "playEffect .x"},
         0,
         2,
         2,
         1},
        {"pause all",
         &Audiomanager::pauseAudioType,
         all,
         {"pauseBackgroundMusic", "pauseAllEffects"},
         1,
         2,
         2,
         1},
        {"stop 0",
         &Audiomanager::stopAudioType,
         0,
         {"stopBackgroundMusic", "stopBackgroundMusic"},
         2,
         2,
         2,
         1},
        {"stop 2", &Audiomanager::stopAudioType, 2, {"stopEffect 5"}, 2, 2, 2, 0},
        {"play 2", &Audiomanager::playAudioType, 2, {}, 0, 2, 2, 0},  // its list was forgotten
        {"stop all",
         &Audiomanager::stopAudioType,
         all,
         {"stopAllEffects", "stopBackgroundMusic"},
         2,
         2,
         0,
         0},
        {"play all", &Audiomanager::playAudioType, all, {"playBackgroundMusic a.b.ogg"}, 0, 2, 0, 0},
    };
    for (const auto& s : steps) {
        (a->*s.op)(s.type);
        EXPECT_EQ(s.calls, calls()) << s.what;
        // The status is read for the step's own type, so the steps on all types check a status
        // separate from those of types 0, 1 and 2.
        EXPECT_EQ(s.status, a->getAudioStatus(s.type)) << s.what;
        EXPECT_EQ(s.sounds0, a->audioTypeSoundCount(0)) << s.what;
        EXPECT_EQ(s.sounds1, a->audioTypeSoundCount(1)) << s.what;
        EXPECT_EQ(s.sounds2, a->audioTypeSoundCount(2)) << s.what;
    }
    EXPECT_FALSE(player->isBackgroundMusicLooping());
    EXPECT_EQ(2, a->getAudioStatus(0));  // "stop 0" set it; "play all" sets only the all-types status
}

}  // namespace
