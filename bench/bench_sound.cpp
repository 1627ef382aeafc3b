// Playing an effect by its sound-table id, for an event whose bank is already
// filed, against the kit's bare post of the same event id in the same run.
// The goal: playEffect at most three times the bare post (the effect looks
// the row and the bank up, prepares the event and posts it), the counter
// "effect/post" of BM_PlayEffect_Ratio.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `effect/post` (`BM_PlayEffect_Ratio`, median of three): baseline the kit's bare post of the same
//   event id, against `playEffect` by sound-table id with its bank filed; goal ≤ 3; last run 2.80.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchRatio.h"
#include "Config.h"
#include "KitSoundSystem.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "engine/files/FileUtils.h"
#include "platform/SoundKit.h"
#include "platform/SoundKitRecorder.h"
#include "sounddata.pb.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSoundId = 7;
constexpr const char* kEvent = "ui_click_confirm";
constexpr int kIterations = 200000;  // the recorder keeps every call: bounded

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The banks on disk, the bank list, the groups and a sound table of a few
// hundred rows; built once for the run.
struct Ground {
    std::string root;
    Ground() {
        root = (fs::temp_directory_path() / ("zov-bench-sound-" + std::to_string(::getpid()))).string() + "/";
        const std::string music = root + "data/music/";
        for (const char* bank : {"Init.bnk", "Music.bnk", "ui.bnk", "battle.bnk"}) {
            write(music + bank, "bank");
        }
        std::string list = "<SoundBanksInfo><SoundBanks>";
        for (const char* bank : {"battle", "ui"}) {
            list += std::string("<SoundBank><Path>") + bank + ".bnk</Path><IncludedEvents>";
            for (int i = 0; i < 200; ++i) {
                list += std::string("<Event Name=\"") + bank + "_" + std::to_string(i) + "\"/>";
            }
            if (std::string(bank) == "ui") {
                list += std::string("<Event Name=\"") + kEvent + "\"/>";
            }
            list += "</IncludedEvents></SoundBank>";
        }
        write(music + "SoundbanksInfo.xml", list + "</SoundBanks></SoundBanksInfo>");

        const std::string groups =
            "<musicBnk><map var=\"ui_bnk\" key=\"id\"><music_info id=\"1\" bnk_name=\"ui.bnk\"/></map>"
            "<map var=\"battle_bnk\" key=\"id\"><music_info id=\"1\" "
            "bnk_name=\"battle.bnk\"/></map></musicBnk>";
        config::init([&groups](config::Doc& doc, const char* name) -> config::Node {
            return std::string(name) == "musicBnk.xml"
                       ? config::parse_document(doc, groups.data(), groups.size())
                       : nullptr;
        });

        pb::sounddata table;
        for (int id = 1; id <= 500; ++id) {
            pb::sounddata_sound* row = table.add_datas();
            row->set_tbxid(id);
            row->set_id(id);
            row->set_filename(id == kSoundId ? std::string(kEvent) + ".ogg"
                                             : "sound_" + std::to_string(id) + ".ogg");
        }
        const std::string bytes = table.SerializeAsString();
        Zov::XMLParser index;
        index.load_from_string("<tbx><file name=\"pb.sounddata\" path=\"s.tbx\"/></tbx>");
        tbx::mgr loader;
        loader.loadconfig(index);
        loader.load_table("pb.sounddata",
                          const_cast<tbx::table<pb::sounddata, pb::sounddata_sound>&>(tbx::sounddata()),
                          [&bytes](const std::string&, unsigned char*& buffer, int& length) {
                              buffer = new unsigned char[bytes.size()];
                              std::copy(bytes.begin(), bytes.end(), buffer);
                              length = static_cast<int>(bytes.size());
                          });

        engine::FileUtils::getInstance()->setResourcePath(root);
        engine::FileUtils::getInstance()->setWritablePath(root + "writable/");
        Zov::ResourceManager::instance()->setEngine(
            std::make_unique<Zov::DirectoryResourceEngine>(root, root + "writable/"));
        Zov::ResourceManager::instance()->init();
    }
    ~Ground() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// A started sound system over a fresh recorder, the event's bank filed.
void restart() {
    static Ground ground;
    KitSoundSystem* sound = kitSoundSystem();
    // The last start's memory pool goes back at exit, before the system itself goes.
    struct StopAtExit {
        ~StopAtExit() { kitSoundSystem()->Term(); }
    };
    static StopAtExit stopAtExit;
    sound->Term();
    soundkit::SoundKitRecorder::instance().reset();
    sound->Initial();
    sound->playEffect(kSoundId, 0);
}

void BM_BarePostEvent(benchmark::State& state) {
    restart();
    const soundkit::UniqueId event = soundkit::idFromString(kEvent);
    for (auto _ : state) {
        benchmark::DoNotOptimize(soundkit::sound::postEvent(event, KitSoundSystem::kMusicObject));
    }
}
BENCHMARK(BM_BarePostEvent)->Iterations(kIterations)->Repetitions(3);

void BM_PlayEffectBySoundId(benchmark::State& state) {
    restart();
    SoundSystem* sound = getSoundSystem();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound->playEffect(kSoundId, 0));
    }
    const std::string check = soundkit::SoundKitRecorder::instance().calls().back();
    if (check.find("sound.postEvent #") != 0) {
        state.SkipWithError(("the effect was not posted: " + check).c_str());
    }
}
BENCHMARK(BM_PlayEffectBySoundId)->Iterations(kIterations)->Repetitions(3);

// Batches of each in every iteration, as many calls in all as above.
void BM_PlayEffect_Ratio(benchmark::State& state) {
    constexpr int kBatch = 100;
    restart();
    SoundSystem* sound = getSoundSystem();
    const soundkit::UniqueId event = soundkit::idFromString(kEvent);
    ZovBench::timeRatio(
        state, "effect/post",
        [sound] {
            for (int i = 0; i < kBatch; ++i) {
                benchmark::DoNotOptimize(sound->playEffect(kSoundId, 0));
            }
        },
        [event] {
            for (int i = 0; i < kBatch; ++i) {
                benchmark::DoNotOptimize(soundkit::sound::postEvent(event, KitSoundSystem::kMusicObject));
            }
        });
    const std::string check = soundkit::SoundKitRecorder::instance().calls().back();
    if (check.find("sound.postEvent #") != 0) {
        state.SkipWithError(("the effect was not posted: " + check).c_str());
    }
}
BENCHMARK(BM_PlayEffect_Ratio)->Iterations(kIterations / 200)->Repetitions(3);

}  // namespace
