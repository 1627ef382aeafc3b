/*
 * Runs the sound kit's start-up, bank loading, events and shutdown against a recorder that logs
 * the calls, and checks the log, the results and the misuse count. The fixture's startUp() brings
 * the layers up in order from memory to sound, and termAll() takes them down, also after a partial
 * start. The recorder is one shared instance, so it is reset around each test and between the
 * cases that arm a failure. Banks are small files in a temporary folder, which the engine's file
 * lookup is pointed at. Allocations pass through hooks defined here that count them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "platform/FilePackageIO.h"
#include "platform/SoundKit.h"
#include "platform/SoundKitRecorder.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

// The application's allocation hooks: the kit must allocate through them.
namespace {
// Counts up over the whole process and is never reset here, so a test compares it with a value
// taken before.
std::atomic<int> g_hookAllocs{0};
std::atomic<int> g_hookFrees{0};
}  // namespace
namespace soundkit {
void* allocHook(size_t size) {
    ++g_hookAllocs;
    return std::malloc(size);
}
void freeHook(void* pointer) {
    ++g_hookFrees;
    std::free(pointer);
}
}  // namespace soundkit

namespace sk = soundkit;

namespace {

class SoundKitTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        sk::SoundKitRecorder::instance().reset();
        dir.write("data/music/Init.bnk", "bank");
        dir.write("data/music/Music.bnk", "bank");
        dir.write("data/music/ui_main.bnk", "bank");
        engine::FileUtils::getInstance()->setResourcePath(dir.path());
    }
    void TearDown() override {
        sk::SoundKitRecorder::instance().reset();
        EngineTestFixture::TearDown();
    }

    // The start-up the client's sound system makes, stopping at the first failure.
    sk::Result startUp(sk::FilePackageIO& io) {
        // Memory comes first because later layers depend on it: creating the streams before it is
        // refused as misuse.
        sk::MemorySettings memory;
        sk::getDefaultSettings(memory);
        memory.maxPools = 20;
        sk::Result r = sk::mem::init(memory);
        if (r != sk::Success) {
            return r;
        }
        sk::InitSettings init;
        sk::getDefaultSettings(init);
        init.defaultPoolSize = 4 * 1024 * 1024;
        // The pool must exist before sound::init() gets its id through the settings. createPool()
        // reports failure through an invalid id and not a Result, so that is turned into Fail
        // here.
        init.prepareEventPoolId = sk::mem::createPool(nullptr, 4 * 1024 * 1024, 1024, sk::kPoolMalloc);
        if (init.prepareEventPoolId == sk::kInvalidPool) {
            return sk::Fail;
        }
        sk::mem::setPoolName(init.prepareEventPoolId, "PrepareEventPool");
        sk::StreamSettings stream;
        sk::getDefaultSettings(stream);
        if (!sk::streams::create(stream)) {
            return sk::Fail;
        }
        sk::DeviceSettings device;
        sk::getDefaultSettings(device);
        device.ioMemorySize = 4 * 1024 * 1024;
        if ((r = io.init(device, true)) != sk::Success) {
            return r;
        }
        sk::PlatformSettings platform;
        sk::getDefaultSettings(platform);
        if ((r = sk::sound::init(init, platform)) != sk::Success) {
            return r;
        }
        sk::MusicSettings music;
        if ((r = sk::music::init(music)) != sk::Success) {
            return r;
        }
        sk::CommSettings comm;
        sk::comm::init(comm);  // a failure only loses the authoring link
        // The results of these registrations are not checked, so a codec or plug-in that fails to
        // register does not stop the start-up. A test below relies on that.
        sk::sound::registerCodec(0, 4, &sk::createFileSource, &sk::createBankSource);
        for (sk::PluginId id : {108u, 109u}) {
            sk::sound::registerPlugin(sk::PluginType::Effect, 0, id, &sk::createStockPlugin,
                                      &sk::createStockPluginParams);
        }
        sk::sound::registerPlugin(sk::PluginType::Effect, 260, 4, nullptr, &sk::createStockPluginParams);
        io.setAssetManager(nullptr);
        // Set before the loads, since the banks are named without a folder and are looked up below
        // this path.
        io.setBasePath("data/music/");
        sk::BankId bank = 0;
        // A failure leaves the banks already loaded in place: if Music.bnk is missing, Init.bnk is
        // still loaded when this returns.
        for (const char* name : {"Init.bnk", "Music.bnk"}) {
            if ((r = sk::sound::loadBank(name, sk::kDefaultPool, bank)) != sk::Success) {
                return r;
            }
        }
        // Events can be posted only to a registered object, which is why the tests post to 100.
        return sk::sound::registerGameObject(100, "Music", 1);
    }

    // Goes down in reverse: sound before the streams, and the streams before the memory. The
    // guards let it run after a start-up that stopped part of the way, without adding misuse. comm
    // and music are ended without a guard, which the recorder does not count as misuse.
    void termAll(sk::FilePackageIO& io) {
        sk::comm::term();
        sk::music::term();
        if (sk::sound::isInitialized()) {
            sk::sound::term();
        }
        // The guard asks about the streams and not about io, so io.term() also runs when io.init()
        // was the step that failed.
        if (sk::streams::exists()) {
            io.unloadAllFilePackages();
            io.term();
            sk::streams::destroy();
        }
        if (sk::mem::isInitialized()) {
            sk::mem::term();
        }
    }

    TempDir dir;
};

TEST_F(SoundKitTest, StartUpIsLoggedInOrderAndBanksAreFoundOnDisk) {
    sk::SoundKitRecorder& rec = sk::SoundKitRecorder::instance();
    const int allocsBefore = g_hookAllocs;
    sk::FilePackageIO io;
    ASSERT_EQ(sk::Success, startUp(io));
    // The whole log has to match, so an added, dropped or reordered call in startUp() needs the
    // same change here. The calls to getDefaultSettings() do not appear in it.
    EXPECT_EQ((std::vector<std::string>{"mem.init", "mem.createPool", "mem.setPoolName", "stream.create",
                                        "io.init", "sound.init", "music.init", "comm.init",
                                        "sound.registerCodec", "sound.registerPlugin", "sound.registerPlugin",
                                        "sound.registerPlugin", "io.setAssetManager", "io.setBasePath",
                                        "sound.loadBank", "sound.loadBank", "sound.registerGameObject"}),
              rec.callNames());
    EXPECT_EQ("mem.init maxPools=20", rec.calls()[0]);
    EXPECT_EQ("sound.loadBank Init.bnk pool=-1", rec.calls()[14]);
    // A reader following the log gets what it has not seen, and nothing past the end.
    const std::vector<std::string> all = rec.calls();
    EXPECT_EQ(std::vector<std::string>(all.begin() + 14, all.end()), rec.callsFrom(14));
    EXPECT_TRUE(rec.callsFrom(all.size()).empty());
    EXPECT_TRUE(rec.callsFrom(all.size() + 5).empty());
    EXPECT_EQ((std::set<std::string>{"Init.bnk", "Music.bnk"}), rec.loadedBanks());
    // The codec is counted with the plug-ins: the codec, 108, 109 and 260/4 make 4.
    EXPECT_EQ(4u, rec.plugins().size());
    EXPECT_EQ(1, g_hookAllocs - allocsBefore);
    // This is the number still held and not a running total: 1 here, and 0 after termAll().
    EXPECT_EQ(1u, rec.hookAllocations());
    EXPECT_EQ(0u, rec.misuseCount());

    // A bank prepared on demand must exist under the base path too.
    EXPECT_EQ(sk::Success,
              sk::sound::prepareBank(sk::Preparation::Load, "ui_main.bnk", sk::BankContent::All));
    EXPECT_EQ(sk::FileNotFound,
              sk::sound::prepareBank(sk::Preparation::Load, "battle.bnk", sk::BankContent::All));
    // This path leads from data/music/ back to an Init.bnk that exists, so the result shows that
    // the name was refused and not that the file was absent.
    EXPECT_EQ(sk::FileNotFound,
              sk::sound::prepareBank(sk::Preparation::Load, "../music/Init.bnk", sk::BankContent::All));
    EXPECT_EQ(sk::FileNotFound,
              sk::sound::prepareBank(sk::Preparation::Load, "..\\music\\Init.bnk", sk::BankContent::All));
    // A name from data stays below the base path even when the base path is empty.
    io.setBasePath("");
    EXPECT_EQ(sk::FileNotFound,
              sk::sound::prepareBank(sk::Preparation::Load, (dir.path() + "data/music/Music.bnk").c_str(),
                                     sk::BankContent::All));
    io.setBasePath("data/music/");
    EXPECT_EQ((std::set<std::string>{"ui_main.bnk"}), rec.preparedBanks());
    EXPECT_EQ(sk::Success, sk::sound::unloadBank("ui_main.bnk"));
    EXPECT_TRUE(rec.preparedBanks().empty());

    // Found through the engine's search paths as well.
    dir.write("extra/data/music/guide.bnk", "bank");
    // The base path is applied below the search path, so the file is found as
    // extra/data/music/guide.bnk.
    engine::FileUtils::getInstance()->addSearchPath(dir.path() + "extra");
    EXPECT_EQ(sk::Success, sk::sound::prepareBank(sk::Preparation::Load, "guide.bnk", sk::BankContent::All));

    termAll(io);
    EXPECT_FALSE(rec.soundUp());
    EXPECT_FALSE(rec.memoryUp());
    EXPECT_EQ(0u, rec.hookAllocations());
    EXPECT_EQ(0u, rec.misuseCount());
}

TEST_F(SoundKitTest, AnyStartUpStepCanBeMadeToFail) {
    sk::SoundKitRecorder& rec = sk::SoundKitRecorder::instance();
    struct Case {
        const char* call;
        const char* detail;
        const char* lastCall;  // where the start-up stops
    };
    // The detail narrows the failure to one call: "Music.bnk" lets the load of Init.bnk pass and
    // stops the second one, while an empty detail matches whatever the arguments are.
    for (const Case& c : {Case{"mem.init", "", "mem.init"}, Case{"mem.createPool", "", "mem.createPool"},
                          Case{"stream.create", "", "stream.create"}, Case{"io.init", "", "io.init"},
                          Case{"sound.init", "", "sound.init"}, Case{"music.init", "", "music.init"},
                          Case{"sound.loadBank", "Music.bnk", "sound.loadBank"},
                          Case{"sound.registerGameObject", "100", "sound.registerGameObject"}}) {
        // Also drops the failure armed for the previous case, which would otherwise stop this
        // start-up too early.
        rec.reset();
        rec.failCall(c.call, sk::Fail, c.detail);
        sk::FilePackageIO io;
        EXPECT_NE(sk::Success, startUp(io)) << c.call;
        // A failing call is still logged, so finding it as the last entry proves that nothing was
        // called after it.
        EXPECT_EQ(c.lastCall, rec.callNames().back()) << c.call;
        termAll(io);
        EXPECT_EQ(0u, rec.misuseCount()) << c.call << ": " << (rec.misuses().empty() ? "" : rec.misuses()[0]);
    }
    // Failures that do not stop the start-up.
    for (const char* call : {"comm.init", "sound.registerPlugin", "sound.registerCodec", "mem.setPoolName"}) {
        rec.reset();
        rec.failCall(call);
        sk::FilePackageIO io;
        EXPECT_EQ(sk::Success, startUp(io)) << call;
        termAll(io);
    }
    rec.reset();
    rec.failCall("sound.registerPlugin", sk::Fail, "109");
    sk::FilePackageIO io;
    ASSERT_EQ(sk::Success, startUp(io));
    EXPECT_EQ(3u, rec.plugins().size());  // the codec, 108 and 260/4
    termAll(io);
}

TEST_F(SoundKitTest, MissingBankFileFailsTheLoad) {
    std::filesystem::remove(dir.path() + "data/music/Music.bnk");
    sk::FilePackageIO io;
    EXPECT_EQ(sk::FileNotFound, startUp(io));
    EXPECT_EQ((std::set<std::string>{"Init.bnk"}), sk::SoundKitRecorder::instance().loadedBanks());
    termAll(io);
}

TEST_F(SoundKitTest, CallsBeforeStartUpOrAfterTermAreMisuse) {
    sk::SoundKitRecorder& rec = sk::SoundKitRecorder::instance();
    EXPECT_EQ(sk::kInvalidPlayingId, sk::sound::postEvent("Music_Play", 100));
    EXPECT_EQ(sk::NotInitialized, sk::sound::renderAudio());
    EXPECT_EQ(sk::NotInitialized, sk::sound::suspend(false));
    sk::BankId bank;
    EXPECT_EQ(sk::NotInitialized, sk::sound::loadBank("Init.bnk", sk::kDefaultPool, bank));
    EXPECT_FALSE(sk::streams::create(sk::StreamSettings()));  // before memory
    // Each of the five calls above counts once, the refused stream creation included.
    EXPECT_EQ(5u, rec.misuseCount());

    sk::FilePackageIO io;
    ASSERT_EQ(sk::Success, startUp(io));
    EXPECT_EQ(5u, rec.misuseCount());
    termAll(io);
    sk::sound::stopPlayingId(1, 0, sk::Curve::Linear);
    EXPECT_EQ(6u, rec.misuseCount());
}

TEST_F(SoundKitTest, EventsStatesAndPlayingIds) {
    sk::SoundKitRecorder& rec = sk::SoundKitRecorder::instance();
    // Ids ignore letter case, and 0 stands for no name: empty and null names both give it.
    EXPECT_EQ(0u, sk::idFromString(""));
    EXPECT_EQ(0u, sk::idFromString(nullptr));
    EXPECT_EQ(sk::idFromString("Music_Play"), sk::idFromString("music_play"));
    EXPECT_NE(sk::idFromString("Music_Play"), sk::idFromString("Music_Stop"));
    EXPECT_EQ(sk::idFromString("ui/click"), sk::idFromString("ui/click"));

    sk::FilePackageIO io;
    ASSERT_EQ(sk::Success, startUp(io));
    const char* names[] = {"Play_bgm_login"};
    EXPECT_EQ(sk::Success, sk::sound::prepareEvent(sk::Preparation::Load, names, 1));
    EXPECT_EQ((std::set<std::string>{"Play_bgm_login"}), rec.preparedEvents());

    const sk::PlayingId first = sk::sound::postEvent("Play_bgm_login", 100);
    const sk::PlayingId second = sk::sound::postEvent(sk::idFromString("Music_Play"), 100);
    // Playing ids are given out from 1 upwards in posting order, whether the event is named by
    // text or by id.
    EXPECT_EQ(1u, first);
    EXPECT_EQ(2u, second);
    EXPECT_EQ(sk::kInvalidPlayingId, sk::sound::postEvent("", 100));
    EXPECT_EQ(sk::kInvalidPlayingId, sk::sound::postEvent("Play_bgm_login", 10));  // not registered
    rec.failCall("sound.postEvent", sk::Fail, "Master_Audio_Close");
    EXPECT_EQ(sk::kInvalidPlayingId, sk::sound::postEvent("Master_Audio_Close", 100));
    sk::sound::stopPlayingId(first, 0, sk::Curve::Linear);
    EXPECT_EQ((std::set<sk::PlayingId>{second}), rec.activePlayingIds());
    EXPECT_EQ("sound.stopPlayingId 1 fade=0 curve=0", rec.calls().back());

    EXPECT_EQ(sk::Success, sk::sound::setState(sk::idFromString("bgm"), sk::idFromString("battle")));
    EXPECT_EQ(sk::idFromString("battle"), rec.states().at(sk::idFromString("bgm")));

    sk::sound::renderAudio();
    sk::sound::suspend(false);
    EXPECT_TRUE(rec.suspended());
    sk::sound::renderAudio();
    sk::sound::wakeupFromSuspend();
    sk::sound::renderAudio();
    // Three renders were asked for, but the one between suspend() and wakeupFromSuspend() adds no
    // frame.
    EXPECT_EQ(2u, rec.framesRendered());
    EXPECT_EQ(sk::Success, sk::sound::unregisterGameObject(100));
    termAll(io);
    // Posting an empty name or to an unknown object fails, but while the kit is up it is not
    // counted as misuse.
    EXPECT_EQ(0u, rec.misuseCount());
}

}  // namespace
