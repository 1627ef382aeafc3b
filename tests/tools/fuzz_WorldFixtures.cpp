// The gateway's world reader on hostile fixtures: an input is an index line,
// a line "---", then the fixture that line names (f.txt), in a world folder
// beside the sample set's tables. Whatever the text, the reading ends with a
// world or with an error that names the folder's file, never reading past
// its text or building a body a packet cannot carry.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "World.h"

namespace {

// The run's one temporary folder, removed at exit.
struct Folder {
    Folder() {
        path = (std::filesystem::temp_directory_path() / "zov-world-fuzz-XXXXXX").string();
        if (mkdtemp(path.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::create_directories(path + "/world");
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

const std::string& folder() {
    static const Folder dir;
    return dir.path;
}

void write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n---\n");
    const std::string world = folder() + "/world";
    write(world + "/index.txt", input.substr(0, cut));
    write(world + "/f.txt", cut == std::string::npos ? std::string() : input.substr(cut + 5));
    loopservers::World read;
    std::string error;
    const bool ok =
        loopservers::loadWorld(world, std::string(ZOV_SOURCE_DIR) + "/assets/sample/tables", read, error);
    if (ok != error.empty() || (!ok && error.rfind("world/", 0) != 0)) {
        std::abort();
    }
    for (const loopservers::Bytes& body : read.push) {
        if (body.size() < 2 || body.size() > 0xFFFF) {
            std::abort();
        }
    }
    return 0;
}
