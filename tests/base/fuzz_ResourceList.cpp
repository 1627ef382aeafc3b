// The resource list "resources.xml" as the resource manager reads it at its
// start, any bytes: first the section reader alone, whose lookups must give
// each key's earliest value; then the manager over a base folder holding the
// list, which checks each entry's archive type and name, makes the groups
// and opens the archives. The list is a downloadable file: nothing in it may
// end the start.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ConfigFile.h"
#include "FilePack.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "SystemUtil.h"

namespace {

namespace fs = std::filesystem;

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The process's own folder, removed at exit: the base folder "res/data",
// with one pack so that a list naming it opens a real archive, and the
// writable one. Kept in a plain buffer, which outlives the exit handlers.
char g_folder[512];

const char* folder() {
    if (g_folder[0] != '\0') {
        return g_folder;
    }
    const std::string p =
        (fs::temp_directory_path() / ("zov-fuzz-resources-" + std::to_string(::getpid()))).string();
    std::snprintf(g_folder, sizeof g_folder, "%s", p.c_str());
    fs::create_directories(p + "/res/data");
    fs::create_directories(p + "/writable");
    Zov::FilePack pack(p + "/res/data/g.fo", true);
    const std::string member = "member";
    Zov::ObjHead head;
    std::snprintf(head.fileName, sizeof head.fileName, "%s", "a.png");
    head.size = head.orginalSize = static_cast<uint32_t>(member.size());
    head.crc = Zov::SystemUtil::GeneratorCRC32(member.data(), member.size());
    head.compressType = 9;
    pack.packFile("a.png", member.data(), head.size, head);
    std::atexit([] {
        Zov::ResourceManager::destroy();
        std::error_code ec;
        fs::remove_all(g_folder, ec);
    });
    return g_folder;
}

void sections(const uint8_t* data, size_t size) {
    Zov::ConfigFile config;
    config.loadFromMemory(reinterpret_cast<const char*>(data), size);
    for (const auto& section : config.getSectionIterator()) {
        for (const auto& pair : section.second) {
            check(config.getSetting(pair.first, section.first) ==
                  section.second.equal_range(pair.first).first->second);
        }
    }
    check(config.getSetting("", "no such section").empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sections(data, size);
    const std::string dir = folder();
    {
        std::ofstream out(dir + "/res/data/resources.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Zov::ResourceManager::destroy();
    Zov::ResourceManager* resources = Zov::ResourceManager::instance();
    resources->setEngine(std::make_unique<Zov::DirectoryResourceEngine>(dir + "/res", dir + "/writable/"));
    check(resources->init());
    // What the manager kept is found again by the groups' and archives' names.
    Zov::ConfigFile config;
    config.load("resources.xml");
    for (const auto& section : config.getSectionIterator()) {
        for (const auto& pair : section.second) {
            const size_t dot = pair.second.find(".fo");
            if (dot != std::string::npos) {
                (void)resources->getArchive(pair.second.substr(0, dot), section.first);
            }
        }
        (void)resources->getResourcePathByType(section.first);
    }
    (void)resources->open("g/a.png", "rb", 0, 0xFFFFFFFF);
    return 0;
}
