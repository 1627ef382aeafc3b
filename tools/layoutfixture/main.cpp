// Writes root-only fixture layouts.
//   layoutfixture DIRECTORY LAYOUT CLASS [BASE]
//     makes DIRECTORY/layout/LAYOUT.ccbi whose root is CLASS built on BASE.
//   layoutfixture --table PanelTable.def DIRECTORY
//     makes one such file per layout name of the panel table, its root the
//     row's binding class name, else its class name (the first row of a
//     layout decides).
//   layoutfixture --layouts TABLE DIRECTORY
//   layoutfixture --pictures TABLE DIRECTORY
//     makes the layouts or the pictures and frame lists of a fixture table
//     (FixtureTables.h).
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "FixtureTables.h"
#include "engine/layout/LayoutFixture.h"

namespace {

int writeTable(const char* tablePath, const char* directory) {
    std::ifstream table(tablePath);
    if (!table) {
        std::fprintf(stderr, "layoutfixture: cannot read %s\n", tablePath);
        return 1;
    }
    const std::regex row(
        R"re(^ZOV_PANEL_ROW\(\s*\d+\s*,\s*(\w+)\s*,\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\)\s*$)re");
    std::set<std::string> written;
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) {
            continue;
        }
        ++rows;
        const std::string layout = match[2];
        const std::string root = match[3].length() != 0 ? match[3].str() : match[1].str();
        if (layout.empty() || !written.insert(layout).second) {
            continue;
        }
        if (!engine::LayoutFixture::writeRootOnly(directory, layout, root)) {
            std::fprintf(stderr, "layoutfixture: cannot write layout %s\n", layout.c_str());
            return 1;
        }
    }
    if (rows == 0) {
        std::fprintf(stderr, "layoutfixture: no rows in %s\n", tablePath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--table") {
        return writeTable(argv[2], argv[3]);
    }
    if (argc == 4 && (std::string(argv[1]) == "--layouts" || std::string(argv[1]) == "--pictures")) {
        const std::string error = std::string(argv[1]) == "--layouts"
                                      ? layoutfixture::writeLayoutTable(argv[2], argv[3])
                                      : layoutfixture::writePictureTable(argv[2], argv[3]);
        if (!error.empty()) {
            std::fprintf(stderr, "layoutfixture: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr,
                     "usage: %s DIRECTORY LAYOUT CLASS [BASE]\n       %s --table PanelTable.def DIRECTORY\n"
                     "       %s --layouts|--pictures TABLE DIRECTORY\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    const bool ok = argc == 5 ? engine::LayoutFixture::writeRootOnly(argv[1], argv[2], argv[3], argv[4])
                              : engine::LayoutFixture::writeRootOnly(argv[1], argv[2], argv[3]);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write layout %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
