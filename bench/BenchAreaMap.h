#pragma once
// The set-up the battle benchmarks share: an area's map file under a fresh
// folder of /tmp with the resource manager reading from that folder, and the
// two units they fight with.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "unitdata.pb.h"

namespace ZovBench {

// A folder made from the mkdtemp `pattern` holding data/map/r.tmx, a map of
// `side` x `side` tiles of 160 pixels; the resource manager reads from it
// (writing under writable/). The folder back.
inline std::string writeAreaMap(const char* pattern, int side) {
    std::string made = pattern;
    const std::string dir = mkdtemp(made.data());
    std::filesystem::create_directories(dir + "/data/map");
    const std::string edge = std::to_string(side);
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map width=\"" + edge + "\" height=\"" + edge +
        "\" tilewidth=\"160\" tileheight=\"160\"><tileset firstgid=\"1\" name=\"g\"/></map>";
    FILE* f = std::fopen((dir + "/data/map/r.tmx").c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    Zov::ResourceManager::instance()->setEngine(
        std::make_unique<Zov::DirectoryResourceEngine>(dir + "/", dir + "/writable/"));
    Zov::ResourceManager::instance()->init();
    return dir;
}

// The unit rows of the hero 1 and the enemy 2001.
inline pb::unitdata battleUnits() {
    pb::unitdata units;
    for (uint32_t id : {1u, 2001u}) {
        auto* row = units.add_datas();
        row->set_tbxid(id);
        row->set_id(id);
        row->set_scale(1);
        row->set_actiontype(11111111);
        row->set_attacktype(11111111);
        row->set_selfprotectweight(1.0f);
    }
    return units;
}

}  // namespace ZovBench
