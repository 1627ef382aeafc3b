// Fuzz target: any bytes as the bank list "music/SoundbanksInfo.xml" (a file
// the resource update can replace), read by the sound system's start-up, then
// events played by the names the list may hold.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KitSoundSystem.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "engine/files/FileUtils.h"
#include "platform/SoundKitRecorder.h"

namespace fs = std::filesystem;

namespace {

// Holds the directory tree the sound system reads; the process id in its name keeps fuzz processes
// running side by side from overwriting each other's list.
struct Ground {
    std::string root;
    std::string list;
    Ground() {
        // The closing slash matters, because every path below is made by plain concatenation, as
        // in root + "data/music".
        root = (fs::temp_directory_path() / ("zov-fuzz-sound-" + std::to_string(::getpid()))).string() + "/";
        fs::create_directories(root + "data/music");
        for (const char* bank : {"Init.bnk", "Music.bnk", "ui.bnk"}) {
            std::ofstream(root + "data/music/" + bank) << "bank";
        }
        list = root + "data/music/SoundbanksInfo.xml";
        engine::FileUtils::getInstance()->setResourcePath(root);
        engine::FileUtils::getInstance()->setWritablePath(root + "writable/");
        Zov::ResourceManager::instance()->setEngine(
            std::make_unique<Zov::DirectoryResourceEngine>(root, root + "writable/"));
        Zov::ResourceManager::instance()->init();
    }
    ~Ground() {
        // With an error code a failed removal is not thrown as a filesystem error, which would end
        // the process from inside a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for later ones; only the list file is rewritten each time.
    static Ground ground;
    {
        // The inner block closes, and so flushes, the stream before Initial() runs; truncating
        // drops the tail of a longer earlier input.
        std::ofstream out(ground.list, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    KitSoundSystem* sound = kitSoundSystem();
    if (sound->Initial()) {
        for (const char* event : {"click", "a", "b", "c", "ui/click", "a/b/c", ""}) {
            sound->playEffect(event, 0);
        }
        sound->playBackgroundMusic("a", true);
        sound->clearAllMusicData();
    }
    // Also runs when Initial() returned false, and before the count is read, so misuse during
    // shutdown is caught too.
    sound->Uninitial();
    if (soundkit::SoundKitRecorder::instance().misuseCount() != 0) {
        __builtin_trap();  // the kit was called while down
    }
    soundkit::SoundKitRecorder::instance().reset();
    return 0;
}
