// The sound system over the kit's recorder: the start-up's calls line by line,
// each start-up failure, the event lookup and the bank groups, the music and
// ambience state, effects by name, id and state, and the shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SoundTestSupport.h"

using namespace soundtest;
using Lines = std::vector<std::string>;

namespace {

// Drives a KitSoundSystem against a recorder that writes down the calls reaching the sound kit as
// text lines, so the tests compare whole call sequences rather than heard sound. A typical test
// sets the music and sound switches, calls start(), which hands back a position in the recorder's
// call list, performs a step, and compares since(mark) with the expected lines. since(mark) also
// moves the mark forward, so a later check sees just the newer calls, and a bare since(mark)
// throws away lines that are of no interest. Beside the lines, the tests read the recorder's
// misuse count, live banks and playing ids, and the system's own flags and bank lists.
class KitSoundSystemTest : public SoundFixture {};

// The kit's start-up as the client makes it, with music on.
Lines startUpLines() {
    // These lines are compared by position, so their order matters as much as their text. The list
    // comes to 47 lines: 9 here, 32 plug-ins, then 6 for the asset path, the two banks, the music
    // object and its first event.
    Lines lines = {
        "mem.init maxPools=20",
        "mem.createPool size=4194304 block=1024 attributes=1",
        "mem.setPoolName 0 PrepareEventPool",
        "stream.create maxStreams=16",
        "io.init ioMemory=4194304 asyncOpen=1",
        "sound.init defaultPool=4194304 prepareEventPool=0 lowerEnginePool=4194304",
        "music.init",
        "comm.init pool=262144",
        "sound.registerCodec company=0 codec=4",
    };
    // The groups follow the order of registration and are not sorted by type: type 3 of company 0
    // comes first, then type 2, then type 3 again. Merging groups that share a type and company
    // would reorder the expected lines and break the comparison.
    const struct {
        unsigned type, company;
        std::vector<unsigned> ids;
    } groups[] = {
        {3, 0, {108, 109, 110, 115, 118, 106, 125, 131, 126, 105, 129, 135, 136, 130, 138, 139}},
        {2, 0, {101, 100, 102, 200, 148}},
        {3, 0, {127, 116}},
        {2, 0, {119, 120}},
        {3, 256, {110, 103}},
        {3, 260, {0, 1, 2}},
        {6, 260, {3}},
    };
    // Expands the table to one line per id: 16 + 5 + 2 + 2 + 2 + 3 + 1 = 31 plug-ins.
    for (const auto& group : groups) {
        for (unsigned id : group.ids) {
            lines.push_back("sound.registerPlugin type=" + std::to_string(group.type) +
                            " company=" + std::to_string(group.company) + " id=" + std::to_string(id));
        }
    }
    // The 32nd plug-in stands outside the table because its line carries an extra create=null at
    // the end.
    lines.push_back("sound.registerPlugin type=3 company=260 id=4 create=null");
    // Music_Play must stay the last line: the start-up test with music off drops it with a single
    // pop_back().
    for (const char* line :
         {"io.setAssetManager null", "io.setBasePath data/music/", "sound.loadBank Init.bnk pool=-1",
          "sound.loadBank Music.bnk pool=-1", "sound.registerGameObject 100 Music listeners=1",
          "sound.postEvent Music_Play on 100"}) {
        lines.push_back(line);
    }
    return lines;
}

// The shut-down takes the modules in the reverse of their start-up order: comm, music, sound, io,
// stream and memory last. The file packages are unloaded just before io.term, while the io layer
// is still up.
const Lines kTermLines = {"comm.term", "music.term",     "sound.term", "io.unloadAllFilePackages",
                          "io.term",   "stream.destroy", "mem.term"};

}  // namespace

TEST_F(KitSoundSystemTest, StartUpMakesTheKitsCallsInOrder) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        // The recorder outlives the pass, so its calls are cleared first; otherwise the second
        // pass would compare against the first one's lines.
        recorder().reset();
        setSwitches(music, true);
        ASSERT_TRUE(sound()->Initial());
        Lines want = startUpLines();
        if (!music) {
            want.pop_back();  // no "Music_Play"
        }
        const Lines got = recorder().calls();
        // An assertion rather than an expectation, because it ends the test on a length mismatch;
        // the loop below indexes got by want's size and could otherwise read past its end.
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(want[i], got[i]) << "line " << i;
        }
        EXPECT_EQ(33u, recorder().plugins().size());  // the codec and 32 plug-ins
        EXPECT_EQ((std::set<std::string>{"Init.bnk", "Music.bnk"}), recorder().loadedBanks());
        EXPECT_EQ("Music", recorder().gameObjects().at(100));
        EXPECT_EQ(1u, recorder().hookAllocations());  // the prepare-event pool
        EXPECT_EQ((Lines{"Init.bnk", "Music.bnk"}), sound()->bankList("common"));
        EXPECT_EQ(0u, recorder().misuseCount());

        // Started already: nothing more reaches the kit.
        const size_t before = recorder().calls().size();
        // A repeated Initial() reports true but adds no line, so callers may ask again without a
        // second start.
        EXPECT_TRUE(sound()->Initial());
        EXPECT_EQ(before, recorder().calls().size());
        // Needed between the passes: without it the system would still count as started, and the
        // second pass's Initial() would return true with an empty call list.
        sound()->Term();
    }
}

TEST_F(KitSoundSystemTest, EachStartUpFailureGivesItsTextAndLeavesTheKitAlone) {
    // One failing kit call and its consequences. detail narrows the failure to calls with that
    // argument, as 110 does for plug-ins, and is empty where the call name is enough. started is
    // what both InitKit and Initial must return. shutDown stays empty for the rows that start,
    // because the loop leaves them before comparing it.
    struct Case {
        const char* call;
        sk::Result result;
        const char* detail;
        bool started;
        const char* text;
        Lines shutDown;  // what Term then shuts down
    };
    // The later the failure, the longer the shut-down. comm.term and music.term come even when
    // mem.init failed, while the lower layers are ended only once reached: a failed stream.create
    // adds mem.term, a failed io.init adds the io and stream lines, and sound.term first appears
    // when music.init fails after a good sound.init. Failures of comm.init and of a plug-in leave
    // a text but do not stop the start.
    const Case cases[] = {
        {"mem.init",
         sk::Fail,
         "",
         false,
         "soundkit::mem::init() returned result 2",
         {"comm.term", "music.term"}},
        {"stream.create",
         sk::Fail,
         "",
         false,
         "soundkit::streams::create() failed",
         {"comm.term", "music.term", "mem.term"}},
        {"io.init",
         sk::InsufficientMemory,
         "",
         false,
         "FilePackageIO::init() returned result 7",
         {"comm.term", "music.term", "io.unloadAllFilePackages", "io.term", "stream.destroy", "mem.term"}},
        {"sound.init",
         sk::InvalidParameter,
         "",
         false,
         "soundkit::sound::init() returned result 5",
         {"comm.term", "music.term", "io.unloadAllFilePackages", "io.term", "stream.destroy", "mem.term"}},
        {"music.init", sk::Fail, "", false, "soundkit::music::init() returned result 2", kTermLines},
        {"comm.init",
         sk::Fail,
         "",
         true,
         "soundkit::comm::init() returned result 2. Communication between the sound authoring application "
         "and "
         "the game will not be possible.",
         {}},
        {"sound.registerPlugin",
         sk::InvalidParameter,
         "110",
         true,
         "soundkit::sound::registerPlugin() returned result 5.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        recorder().reset();
        // Set up again after each reset, since both halves of the loop need the same failure on a
        // fresh recorder.
        recorder().failCall(c.call, c.result, c.detail);
        // The text, through the start-up step itself.
        KitSoundSystem::Settings settings;
        KitSoundSystem::GetDefaultSettings(settings);
        char text[KitSoundSystem::kTextSize] = {};
        EXPECT_EQ(c.started, sound()->InitKit(settings, text, sizeof text));
        EXPECT_EQ(std::string(c.text), text);
        // TermKit is called after a failed InitKit as well as a good one; the misuse count then
        // shows that ending a half-made start breaks none of the recorder's rules.
        sound()->TermKit();
        EXPECT_EQ(0u, recorder().misuseCount());

        // And through Initial: a failed start leaves the kit alone until Term.
        recorder().reset();
        recorder().failCall(c.call, c.result, c.detail);
        EXPECT_EQ(c.started, sound()->Initial());
        if (c.started) {
            sound()->Term();
            continue;
        }
        // The mark is taken after the failed start's own calls, so whatever the next block of
        // calls sends to the kit would show up in the comparison that follows it.
        size_t mark = recorder().calls().size();
        sound()->playEffect("click", 0);
        sound()->playEffect(3, 0);
        sound()->playEffect("hit", "grp", "st");
        sound()->playBackgroundMusic("bgm", true);
        sound()->stopBackgroundMusic(true);
        sound()->reStartBackgroundMusic();
        sound()->pauseBackgroundMusic();
        sound()->resumeBackgroundMusic();
        sound()->playBackgroundAmbience("wind", true);
        sound()->stopBackgroundAmbience(false);
        sound()->reStartBackgroundAmbience();
        sound()->stopEffect(1);
        sound()->clearDataByGroup("ui");
        sound()->clearAllMusicData();
        sound()->update();
        sound()->suspend();
        sound()->wakeupFromSuspend();
        sound()->test();
        EXPECT_FALSE(sound()->Initial());  // no second start over what the first left up
        EXPECT_EQ(Lines{}, since(mark));
        // A failed start never got as far as registering the music object, so the expected lines
        // begin with comm.term and hold no unregisterGameObject, unlike the shut-down of a running
        // system.
        sound()->Uninitial();  // shuts down what the start left, no unregistering
        EXPECT_EQ(c.shutDown, since(mark));
        EXPECT_FALSE(recorder().memoryUp() || recorder().streamsUp() || recorder().soundUp());
        // The first shut-down clears the leftover state, so a second one finds nothing to end and
        // sends no calls.
        sound()->Term();
        EXPECT_EQ(Lines{}, since(mark));
        EXPECT_EQ(0u, recorder().misuseCount())
            << (recorder().misuses().empty() ? "" : recorder().misuses()[0]);
        // The memory taken through the hooks must be given back however far the start came.
        EXPECT_EQ(0u, recorder().hookAllocations());
    }
}

TEST_F(KitSoundSystemTest, FailureTextsAreCutToTheBuffer) {
    recorder().failCall("stream.create");
    KitSoundSystem::Settings settings;
    KitSoundSystem::GetDefaultSettings(settings);
    char text[12];
    // Fills the buffer with a known letter, so a write beyond the stated size can be seen.
    std::memset(text, 'z', sizeof text);
    // The size passed is 10 although the buffer holds 12. Nine characters of the message fit,
    // "soundkit:", with the terminator at index 9, so index 10 must still hold its z.
    EXPECT_FALSE(sound()->InitKit(settings, text, 10));
    EXPECT_EQ("soundkit:", std::string(text));
    EXPECT_EQ('z', text[10]);
    sound()->TermKit();
}

TEST_F(KitSoundSystemTest, PluginFailuresLeaveTheLastCodeAndTheStartGoesOn) {
    // The failures strike in registration order, not in the order set here: 110 of company 0, then
    // 116, then 110 of company 256, and id 3 of company 260 last. That last one is
    // InsufficientMemory, so the text ends in result 7. The detail has to match the whole id: were
    // "3" matched inside 130 or 103, more than four plug-ins would be lost.
    recorder().failCall("sound.registerPlugin", sk::InvalidParameter, "110");  // company 0 and 256
    recorder().failCall("sound.registerPlugin", sk::InsufficientMemory, "3");  // company 260's mixer
    recorder().failCall("sound.registerPlugin", sk::Fail, "116");
    KitSoundSystem::Settings settings;
    KitSoundSystem::GetDefaultSettings(settings);
    char text[KitSoundSystem::kTextSize] = {};
    EXPECT_TRUE(sound()->InitKit(settings, text, sizeof text));
    EXPECT_EQ(std::string("soundkit::sound::registerPlugin() returned result 7."), text);
    // Four registrations fail, one id twice and two ids once, so 29 of the 33 entries remain, the
    // codec among them.
    EXPECT_EQ(33u - 4u, recorder().plugins().size());
    const Lines names = recorder().callNames();
    EXPECT_EQ(32, std::count(names.begin(), names.end(), std::string("sound.registerPlugin")));  // all tried
    sound()->TermKit();
}

TEST_F(KitSoundSystemTest, AMissingFirstBankStillRegistersTheMusicObject) {
    // Removed before start(), because the banks are loaded during the start-up. With Init.bnk
    // gone, Music.bnk is not loaded either, as the empty set of loaded banks shows.
    std::remove((dir.path() + "data/music/Init.bnk").c_str());
    size_t mark = start();
    EXPECT_EQ("Music", recorder().gameObjects().at(100));
    EXPECT_TRUE(recorder().loadedBanks().empty());
    EXPECT_TRUE(sound()->bankList("common").empty());
    EXPECT_FALSE(sound()->loadbnks());
    // Drops the lines of the explicit loadbnks() call, so the next check covers the effect alone.
    since(mark);
    // The bank list was not read: "hit" is a bank of its own name.
    sound()->playEffect("hit", 0);
    EXPECT_EQ((Lines{"sound.prepareBank hit load all", "sound.prepareEvent load hit", post("hit")}),
              since(mark));
}

TEST_F(KitSoundSystemTest, WithoutTheBankListEveryEventIsABankOfItsOwnName) {
    // The empty entry stands for a list file that does not exist; the other two are written as
    // files that cannot be read as a bank list. All three must behave alike.
    for (const char* list : {"", "<SoundBanksInfo", "not xml at all"}) {
        SCOPED_TRACE(list);
        recorder().reset();
        if (*list) {
            dir.write("data/music/SoundbanksInfo.xml", list);
        } else {
            std::remove((dir.path() + "data/music/SoundbanksInfo.xml").c_str());
        }
        size_t mark = start();
        EXPECT_EQ("Music", recorder().gameObjects().at(100));
        EXPECT_TRUE(sound()->bankList("common").empty());
        // Two plays give the same three lines. A bank found by the fallback is filed in no group,
        // so nothing remembers that it was prepared and it is prepared again. The fallback name is
        // the part after the slash, click, while the event keeps its full name.
        for (int i = 0; i < 2; ++i) {
            sound()->playEffect("ui/click", 0);
            EXPECT_EQ((Lines{"sound.prepareBank click load all", "sound.prepareEvent load ui/click",
                             post("ui/click")}),
                      since(mark));
        }
        sound()->Term();
    }
}

TEST_F(KitSoundSystemTest, EventsAreLookedUpByTheirLastNamePartAndBanksFiledByGroup) {
    setSwitches(true, true);
    size_t mark = start();
    // Looking an event up is not a pure query: it also prepares the event's bank. ui.bnk is
    // therefore already filed when the table below begins, which is why "panel/open_panel" expects
    // no bank line there.
    const KitSoungInfo info = sound()->getKitSoungInfoByEventName("ui/click");
    EXPECT_EQ(Lines{"sound.prepareBank ui.bnk load all"}, since(mark));  // the bank of "click"
    // The slash matters in two ways: the bank is found by "click", but the event id is made from
    // the whole name "ui/click". Hashing the short name would post a different event.
    EXPECT_EQ(sk::idFromString("ui/click"), info.eventId);
    EXPECT_NE(sk::idFromString("click"), info.eventId);
    EXPECT_EQ("ui/click", info.eventName);
    EXPECT_EQ(100u, info.gameObject);

    struct Case {
        const char* event;
        const char* bank;   // the bank prepared the first time
        const char* group;  // where it is filed ("" none: prepared at every play)
    };
    // A null bank means that no prepareBank line is expected, because the bank is already in hand.
    // An empty group means that the bank is not filed, whether the list names it, as with
    // extra.bnk, or the name is the fallback.
    const Case cases[] = {
        {"panel/open_panel", nullptr, "ui"}, {"hit", "battle.bnk", "battle"},
        {"coin", "common.bnk", "common"},    {"guide/tip", "guide.bnk", "guide"},
        {"both", "shared.bnk", "ui"},        {"odd", "extra.bnk", ""},
        {"unknown", "unknown", ""},          {"lost", "lost", ""},
        {"bgm", nullptr, "common"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        for (int play = 0; play < 2; ++play) {
            sound()->playEffect(c.event, 0);
            Lines want;
            // A filed bank is prepared on the first play only, an unfiled one on both. So "coin"
            // gives three lines and then two, while "odd" gives three lines twice.
            if (c.bank && (play == 0 || !*c.group)) {
                want.push_back(std::string("sound.prepareBank ") + c.bank + " load all");
            }
            want.push_back(std::string("sound.prepareEvent load ") + c.event);
            want.push_back(post(c.event));
            EXPECT_EQ(want, since(mark)) << "play " << play;
        }
    }
    // Banks stay in the order they were filed, so ui.bnk from the first lookup stands before
    // shared.bnk from "both".
    EXPECT_EQ((Lines{"ui.bnk", "shared.bnk"}), sound()->bankList("ui"));
    EXPECT_EQ((Lines{"battle.bnk"}), sound()->bankList("battle"));
    EXPECT_EQ((Lines{"Init.bnk", "Music.bnk", "common.bnk"}), sound()->bankList("common"));
    EXPECT_EQ((Lines{"guide.bnk"}), sound()->bankList("guide"));
    EXPECT_TRUE(sound()->isBnkLoad("shared.bnk"));
    EXPECT_FALSE(sound()->isBnkLoad("extra.bnk"));
    // "click" is in the ui bank and, later, the battle bank: the first one holds it.
    since(mark);
    sound()->playEffect("click", 0);
    EXPECT_EQ((Lines{"sound.prepareEvent load click", post("click")}), since(mark));
    EXPECT_EQ(0u, recorder().misuseCount());
}

TEST_F(KitSoundSystemTest, BackgroundMusicFollowsItsFlags) {
    using Step = std::function<void()>;
    // One step of a scenario: the action, the exact lines it sends and the playing flag
    // afterwards. The two are checked apart because the flag can be true with nothing posted, as
    // when music is played while switched off.
    struct Row {
        const char* what;
        Step step;
        Lines posted;
        bool playing;  // isBackgroundMusicPlaying afterwards
    };
    KitSoundSystem* s = sound();
    const std::string bgm = post("bgm");
    const std::string stop = "sound.postEvent Music_Stop on 100";
    const std::string play = "sound.postEvent Music_Play on 100";
    // Each inner list is one scenario on a freshly started system, and its rows depend on those
    // before them. In the second, one stop(true) leads to a restart that posts just bgm, but a
    // second stop(true) in a row, though it sends nothing itself, makes the next restart post
    // Music_Play before bgm. stop(false) clears the flag without a kit call, and pausing or
    // resuming leaves the flag as it was.
    const std::vector<std::vector<Row>> runs = {
        {
            // Music off: remembered and flagged, so a restart waits for a stop.
            {"music off", [] { setSwitches(false, true); }, {}, false},
            {"play", [s] { s->playBackgroundMusic("bgm", true); }, {}, true},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {}, true},
            {"music on", [] { setSwitches(true, true); }, {}, true},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {}, true},
            {"stop(false)", [s] { s->stopBackgroundMusic(false); }, {}, false},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {bgm}, true},
        },
        {
            {"play",
             [s] { s->playBackgroundMusic("bgm", true); },
             {"sound.prepareEvent load bgm", bgm},
             true},
            {"stop(true)", [s] { s->stopBackgroundMusic(true); }, {stop}, false},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {bgm}, true},  // keeps its playing id
            {"restart again", [s] { s->reStartBackgroundMusic(); }, {}, true},
            {"stop(true)", [s] { s->stopBackgroundMusic(true); }, {stop}, false},
            {"stop(true) twice", [s] { s->stopBackgroundMusic(true); }, {}, false},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {play, bgm}, true},
            {"stop(false)", [s] { s->stopBackgroundMusic(false); }, {}, false},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {bgm}, true},
            {"pause",
             [s] { s->pauseBackgroundMusic(); },
             {"sound.postEvent Master_Audio_Close on 100"},
             true},
            {"resume",
             [s] { s->resumeBackgroundMusic(); },
             {"sound.postEvent Master_Audio_Open on 100"},
             true},
        },
        {
            // An effect after a stop leaves the music's restart working.
            {"play",
             [s] { s->playBackgroundMusic("bgm", true); },
             {"sound.prepareEvent load bgm", bgm},
             true},
            {"stop(true)", [s] { s->stopBackgroundMusic(true); }, {stop}, false},
            {"effect",
             [s] { s->playEffect("coin", 0); },
             {"sound.prepareBank common.bnk load all", "sound.prepareEvent load coin", post("coin")},
             false},
            {"effect by id",
             [s] { s->playEffect(4, 0); },
             {"sound.prepareBank plain load all", "sound.prepareEvent load plain", post("plain")},
             false},
            {"restart", [s] { s->reStartBackgroundMusic(); }, {bgm}, true},
        },
        {
            // Nothing remembered: nothing to restart.
            {"restart", [s] { s->reStartBackgroundMusic(); }, {}, false},
            {"stop(true)", [s] { s->stopBackgroundMusic(true); }, {}, false},
        },
    };
    for (size_t run = 0; run < runs.size(); ++run) {
        // Restores the switches for every run, since the first scenario changes them on its way.
        setSwitches(true, true);
        size_t mark = start();
        for (const Row& row : runs[run]) {
            row.step();
            EXPECT_EQ(row.posted, since(mark)) << "run " << run << ": " << row.what;
            EXPECT_EQ(row.playing, s->isBackgroundMusicPlaying()) << "run " << run << ": " << row.what;
        }
        // Ends the system so that the remembered music and its flags do not reach the next
        // scenario, whose start() must begin anew.
        s->Term();
        recorder().reset();
    }
}

TEST_F(KitSoundSystemTest, AmbiencePlaysStopsAndRestarts) {
    setSwitches(false, false);  // the switches do not apply to ambience
    size_t mark = start();
    KitSoundSystem* s = sound();
    // With false as the second argument the ambience is marked as playing but nothing is posted.
    // The stop that follows therefore passes playing id 0 to the kit.
    s->playBackgroundAmbience("wind", false);
    EXPECT_EQ(Lines{}, since(mark));
    EXPECT_TRUE(s->isBGAplaying());
    s->stopBackgroundAmbience(true);  // never posted: its playing id is none
    EXPECT_EQ(Lines{"sound.stopPlayingId 0 fade=0 curve=0"}, since(mark));

    s->playBackgroundAmbience("wind", true);
    EXPECT_EQ(Lines{post("wind")}, since(mark));
    // Music was off at the start, so no Music_Play is active and the ambience's id is the only one
    // in the set; the set is empty again after the stop below.
    const sk::PlayingId first = *recorder().activePlayingIds().rbegin();
    s->reStartBackgroundAmbience();  // playing: nothing
    EXPECT_EQ(Lines{}, since(mark));
    s->stopBackgroundAmbience(true);
    EXPECT_EQ(Lines{"sound.stopPlayingId " + std::to_string(first) + " fade=0 curve=0"}, since(mark));
    EXPECT_FALSE(s->isBGAplaying());
    EXPECT_TRUE(recorder().activePlayingIds().empty());
    s->stopBackgroundAmbience(true);
    EXPECT_EQ(Lines{}, since(mark));
    // The name survives the stop, so a restart can post it again. It receives a new playing id,
    // and later stops must use that one.
    s->reStartBackgroundAmbience();
    EXPECT_EQ(Lines{post("wind")}, since(mark));
    const sk::PlayingId second = *recorder().activePlayingIds().rbegin();
    EXPECT_NE(first, second);
    // A new ambience stops the one playing first.
    s->playBackgroundAmbience("ui/click", true);
    EXPECT_EQ((Lines{"sound.stopPlayingId " + std::to_string(second) + " fade=0 curve=0",
                     "sound.prepareBank ui.bnk load all", post("ui/click")}),
              since(mark));
    EXPECT_FALSE(s->isBackgroundMusicPlaying());
}

TEST_F(KitSoundSystemTest, EffectsBySoundIdPlayTheFileNameWithoutItsExtension) {
    // Only the last extension is cut, so "a.b.ogg" becomes "a.b" and "x." becomes "x". A dot in
    // first place does not start an extension, so ".x" stays whole rather than turning into an
    // empty event name.
    const struct {
        const char* file;
        const char* event;
    } names[] = {{"a.b.ogg", "a.b"}, {".x", ".x"}, {"plain", "plain"},
                 {"x.", "x"},        {"", ""},     {"ui/click.ogg", "ui/click"}};
    for (const auto& n : names) {
        EXPECT_EQ(n.event, KitSoundSystem::eventNameOfFile(n.file)) << n.file;
    }
    setSwitches(true, true);
    size_t mark = start();
    // The ids pick rows of the fixture's effect table, and the file names found there become event
    // names. Id 5 stands twice to show that ui.bnk, once filed, is not prepared again. For an id
    // without a row the lookup still runs on the empty name, which explains the line with two
    // spaces, but no event is prepared or posted.
    const struct {
        int id;
        Lines lines;
    } cases[] = {
        {1, {"sound.prepareBank a.b load all", "sound.prepareEvent load a.b", post("a.b")}},
        {2, {"sound.prepareBank .x load all", "sound.prepareEvent load .x", post(".x")}},
        {5, {"sound.prepareBank ui.bnk load all", "sound.prepareEvent load ui/click", post("ui/click")}},
        {5, {"sound.prepareEvent load ui/click", post("ui/click")}},
        // No row: the empty name has no id and is not posted.
        {0, {"sound.prepareBank  load all"}},
        {999, {"sound.prepareBank  load all"}},
    };
    for (const auto& c : cases) {
        // The form by id returns 0 even when it posts an event, so its result is no playing id to
        // hand to stopEffect.
        EXPECT_EQ(0u, sound()->playEffect(c.id, 0));
        EXPECT_EQ(c.lines, since(mark)) << c.id;
    }
    // Sound off: nothing reaches the kit, by id, by name or with a state.
    setSwitches(true, false);
    sound()->playEffect(1, 0);
    sound()->playEffect("hit", 0);
    sound()->playEffect("hit", "grp", "st");
    EXPECT_EQ(Lines{}, since(mark));
    EXPECT_EQ(0u, recorder().misuseCount());
}

TEST_F(KitSoundSystemTest, TheStateFormSetsTheStateOnlyWithBothIds) {
    setSwitches(true, true);
    size_t mark = start();
    const auto group = std::to_string(sk::idFromString("grp"));
    const auto state = std::to_string(sk::idFromString("st"));
    sound()->playEffect("hit", "grp", "st");
    // The event, group and state names all go through the same lookup, in that order, so each may
    // prepare a bank; grp and st are in no list and give their own names. This form posts the
    // event without a prepareEvent line, unlike playEffect by name alone.
    EXPECT_EQ((Lines{"sound.prepareBank battle.bnk load all", "sound.prepareBank grp load all",
                     "sound.prepareBank st load all", "sound.setState " + group + " " + state, post("hit")}),
              since(mark));
    EXPECT_EQ(sk::idFromString("st"), recorder().states().at(sk::idFromString("grp")));
    // With either the group or the state empty, setState is skipped but the event still plays.
    // battle.bnk is absent from these lines because the first call filed it. The expected list
    // joins both calls: three lines for the empty group, three for the empty state.
    sound()->playEffect("hit", "", "st");
    sound()->playEffect("hit", "grp", "");
    EXPECT_EQ((Lines{"sound.prepareBank  load all", "sound.prepareBank st load all", post("hit"),
                     "sound.prepareBank grp load all", "sound.prepareBank  load all", post("hit")}),
              since(mark));
    sound()->playEffect("", "grp", "st");  // no event id: the state only
    EXPECT_EQ((Lines{"sound.prepareBank  load all", "sound.prepareBank grp load all",
                     "sound.prepareBank st load all", "sound.setState " + group + " " + state}),
              since(mark));
}

TEST_F(KitSoundSystemTest, GroupsReleaseTheirBanksAndTheCommonBanksStay) {
    setSwitches(true, true);
    start();
    // One event for each bank to be filed: ui.bnk, shared.bnk, battle.bnk, common.bnk and
    // guide.bnk.
    for (const char* event : {"click", "both", "hit", "coin", "tip"}) {
        sound()->playEffect(event, 0);
    }
    size_t mark = recorder().calls().size();
    // None of these releases anything. Group names are matched by case, so "Battle" is not
    // "battle", "all" is no wildcard, and "common" is refused although it holds banks.
    for (const char* other : {"common", "Battle", "", "all"}) {
        sound()->clearDataByGroup(other);
    }
    sound()->clearCommonMusicData();
    EXPECT_EQ(Lines{}, since(mark));
    sound()->clearDataByGroup("battle");
    EXPECT_EQ(Lines{"sound.unloadBank battle.bnk"}, since(mark));
    EXPECT_TRUE(sound()->bankList("battle").empty());
    // One call releases both banks of the group, in the order they were filed.
    sound()->clearDataByGroup("ui");
    EXPECT_EQ((Lines{"sound.unloadBank ui.bnk", "sound.unloadBank shared.bnk"}), since(mark));
    sound()->clearDataByGroup("guide");
    EXPECT_EQ(Lines{"sound.unloadBank guide.bnk"}, since(mark));
    EXPECT_EQ((std::set<std::string>{"common.bnk"}), recorder().preparedBanks());
    EXPECT_EQ((Lines{"Init.bnk", "Music.bnk", "common.bnk"}), sound()->bankList("common"));
    // A released bank is prepared again at its next event.
    sound()->playEffect("hit", 0);
    EXPECT_EQ((Lines{"sound.prepareBank battle.bnk load all", "sound.prepareEvent load hit", post("hit")}),
              since(mark));
    sound()->playEffect("tip", 0);
    since(mark);
    // Releases the banks of the remaining groups. ui is already empty and adds no line, and the
    // common banks are left in place.
    sound()->clearAllMusicData();
    EXPECT_EQ((Lines{"sound.unloadBank battle.bnk", "sound.unloadBank guide.bnk"}), since(mark));
}

TEST_F(KitSoundSystemTest, RenderingSuspendAndShutDownReachTheKit) {
    setSwitches(true, true);
    size_t mark = start();
    sound()->update();
    sound()->update();
    // Rendered frames are counted apart from the call lines, which is why the list compared
    // further down holds none for update().
    EXPECT_EQ(2u, recorder().framesRendered());
    sound()->suspend();
    EXPECT_TRUE(recorder().suspended());
    // An update while suspended adds no frame; the count stays at 2 until the wake-up.
    sound()->update();
    EXPECT_EQ(2u, recorder().framesRendered());
    sound()->wakeupFromSuspend();
    EXPECT_FALSE(recorder().suspended());
    sound()->update();
    EXPECT_EQ(3u, recorder().framesRendered());
    sound()->stopEffect(42);
    sound()->test();
    EXPECT_EQ((Lines{"sound.suspend render=0", "sound.wakeupFromSuspend",
                     "sound.stopPlayingId 42 fade=0 curve=0", "sound.postEvent Play_RecordableMusic on 10"}),
              since(mark));

    // The frame driver reaches it through getSoundSystem.
    getSoundSystem()->update();
    EXPECT_EQ(4u, recorder().framesRendered());

    sound()->Uninitial();
    // For a system that had fully started, the music object is unregistered first, while the sound
    // engine is still up, and the seven shut-down lines follow.
    Lines want = {"sound.unregisterGameObject 100"};
    want.insert(want.end(), kTermLines.begin(), kTermLines.end());
    EXPECT_EQ(want, since(mark));
    EXPECT_FALSE(sound()->started());
    EXPECT_EQ(0u, recorder().hookAllocations());
    // Shut down: nothing reaches the kit any more.
    sound()->update();
    sound()->playEffect("hit", 0);
    // This request must not linger: the fresh start below expects the playing flag to be false.
    sound()->playBackgroundMusic("bgm", true);
    sound()->Term();
    sound()->Uninitial();
    EXPECT_EQ(Lines{}, since(mark));
    EXPECT_EQ(0u, recorder().misuseCount());

    // A fresh start after the shut-down begins from nothing.
    ASSERT_TRUE(sound()->Initial());
    EXPECT_EQ((Lines{"Init.bnk", "Music.bnk"}), sound()->bankList("common"));
    EXPECT_FALSE(sound()->isBackgroundMusicPlaying());
    EXPECT_EQ(0u, recorder().misuseCount());
}

TEST_F(KitSoundSystemTest, VolumesAreStoredOnly) {
    KitSoundSystem* s = sound();
    // The default of 100 is read before the start, so it comes from the system itself and not from
    // the kit.
    EXPECT_FLOAT_EQ(100.0f, s->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(100.0f, s->getEffectsVolume());
    EXPECT_FLOAT_EQ(100.0f, s->getBackgroundAmbienceVolume());
    size_t mark = start();
    s->setBackgroundMusicVolume(20.0f);
    s->setEffectsVolume(30.0f);
    s->setBackgroundAmbienceVolume(40.0f);
    EXPECT_FLOAT_EQ(20.0f, s->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(30.0f, s->getEffectsVolume());
    EXPECT_FLOAT_EQ(40.0f, s->getBackgroundAmbienceVolume());
    EXPECT_EQ(Lines{}, since(mark));
    // Puts back the values that the opening checks expect, so the changed volumes do not carry
    // over if the same system object is used again.
    s->setBackgroundMusicVolume(100.0f);
    s->setEffectsVolume(100.0f);
    s->setBackgroundAmbienceVolume(100.0f);
}
