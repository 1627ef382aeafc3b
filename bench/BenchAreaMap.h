#pragma once
// The set-up the battle benchmarks share: an area's map file under a fresh
// folder of /tmp with the resource manager reading from that folder, the two
// units they fight with, and the unit, map and area tables loaded from bytes.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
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

// Loads the unit, map and area tables from their serialized bytes through
// the real table store's loader.
inline void loadBattleTables(const std::string& units, const std::string& maps, const std::string& areas) {
    const std::map<std::string, std::string> tables = {
        {"unitdata.tbx", units}, {"mapdata.tbx", maps}, {"areadata.tbx", areas}};
    Zov::XMLParser index;
    index.load_from_string(
        "<tbx><file name=\"pb.unitdata\" path=\"unitdata.tbx\"/>"
        "<file name=\"pb.mapdata\" path=\"mapdata.tbx\"/>"
        "<file name=\"pb.areadata\" path=\"areadata.tbx\"/></tbx>");
    tbx::mgr loader;
    loader.loadconfig(index);
    const tbx::mgr::Reader reader = [&tables](const std::string& path, unsigned char*& buffer, int& length) {
        const auto it = tables.find(path);
        if (it == tables.end()) {
            return;
        }
        buffer = new unsigned char[it->second.size() + 1];
        std::memcpy(buffer, it->second.data(), it->second.size());
        length = static_cast<int>(it->second.size());
    };
    loader.load_table("pb.unitdata", tbx::tables::unitdata, reader);
    loader.load_table("pb.mapdata", tbx::tables::mapdata, reader);
    loader.load_table("pb.areadata", tbx::tables::areadata, reader);
}

}  // namespace ZovBench
