#pragma once
// Area map files for the battle tests: hand-written tile maps in a temp
// directory that the real resource manager reads.
#include <memory>
#include <string>
#include <vector>

#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "support/TempDir.h"

namespace BattleTest {

// One spot object of a map file, in pixels, with its first property.
struct Spot {
    int x;
    int y;
    std::string property;
    int rate;
};

// A tile map of the editor's layout: the size, then one object group per
// name with its spots.
inline std::string tmx(int width, int height,
                       const std::vector<std::pair<std::string, std::vector<Spot>>>& groups) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" "
        "width=\"" +
        std::to_string(width) + "\" height=\"" + std::to_string(height) +
        "\" tilewidth=\"160\" tileheight=\"160\">\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"160\" tileheight=\"160\"/>\n"
        " <layer name=\"ground\" width=\"5\" height=\"5\"><data encoding=\"csv\">1,1,1</data></layer>\n";
    for (const auto& [name, spots] : groups) {
        out += " <objectgroup name=\"" + name + "\" width=\"5\" height=\"5\">\n";
        for (const Spot& s : spots) {
            out += "  <object x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) +
                   "\"><properties><property name=\"" + s.property + "\" value=\"" + std::to_string(s.rate) +
                   "\"/></properties></object>\n";
        }
        out += " </objectgroup>\n";
    }
    return out + "</map>\n";
}

// The resource manager over a temp directory; files go below its "data/".
struct AreaFiles {
    AreaFiles() {
        Zov::ResourceManager* resources = Zov::ResourceManager::instance();
        resources->setEngine(
            std::make_unique<Zov::DirectoryResourceEngine>(dir.path(), dir.path() + "writable/"));
        resources->init();
    }
    ~AreaFiles() { Zov::ResourceManager::destroy(); }
    void write(const std::string& name, const std::string& text) const { dir.write("data/" + name, text); }

    TempDir dir;
};

}  // namespace BattleTest
