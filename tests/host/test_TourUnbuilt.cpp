// The tour's reasons file (host/tour.unbuilt) against the program's sources:
// a panel it says no code path opens ("no opener") is made nowhere outside
// the tests: no create of its class, no use of its type name, no script
// (the game's under Classes/ and assets/) or script binding that names it,
// no layout but its own that holds it or embeds its layout; a panel whose
// opener it says is unreached has an opener to be unreached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource(ZOV_SOURCE_DIR);

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `name` stands in `text` at `at` as a whole word.
bool wholeWordAt(const std::string& text, size_t at, const std::string& name) {
    return (at == 0 || !isWordChar(text[at - 1])) &&
           (at + name.size() >= text.size() || !isWordChar(text[at + name.size()]));
}

bool hasWord(const std::string& text, const std::string& name) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        if (wholeWordAt(text, at, name)) {
            return true;
        }
    }
    return false;
}

struct Sources {
    std::map<std::string, std::string> code;     // Classes/ .cpp, .h, .lua and assets/ .lua, by path
    std::map<std::string, std::string> binding;  // Classes/ .pkg, by path
    std::map<std::string, std::string> layout;   // assets/ .ccbi, by path
    std::string panelTable;                      // Classes/ui/PanelTable.def
};

// The sources of a tree laid out as this repository is: the game's code and
// script bindings under Classes/, the game's scripts and layouts anywhere
// under assets/ (the sample set's own scripts and hero layouts among them).
Sources readSources(const fs::path& root) {
    Sources s;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Classes")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file()) {
            continue;
        }
        if (ext == ".cpp" || ext == ".h" || ext == ".lua") {
            s.code[entry.path().string()] = readFile(entry.path());
        } else if (ext == ".pkg") {
            s.binding[entry.path().string()] = readFile(entry.path());
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file()) {
            continue;
        }
        if (ext == ".lua") {
            s.code[entry.path().string()] = readFile(entry.path());
        } else if (ext == ".ccbi") {
            s.layout[entry.path().string()] = readFile(entry.path());
        }
    }
    s.panelTable = readFile(root / "Classes" / "ui" / "PanelTable.def");
    return s;
}

const Sources& sources() {
    static const Sources all = readSources(kSource);
    return all;
}

// The layouts the registration table gives the class.
std::set<std::string> ownLayouts(const Sources& sources, const std::string& name) {
    std::set<std::string> own;
    const std::regex row("ZOV_PANEL_ROW\\(\\d+, " + name + ", \"([^\"]*)\"");
    const std::string& table = sources.panelTable;
    for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it) {
        own.insert((*it)[1]);
    }
    return own;
}

// Whether the line makes the class through a template on it
// (createPanelOnly<X>(), showCentred<X>(), pushCentred<X>(...),
// cellPanel<X>(...)): any but the registration's add<X>().
bool templateCreate(const std::string& line, const std::string& name) {
    const std::string angled = "<" + name + ">";
    for (size_t at = line.find(angled); at != std::string::npos; at = line.find(angled, at + 1)) {
        size_t word = at;
        while (word > 0 && isWordChar(line[word - 1])) {
            --word;
        }
        if (line.compare(word, at - word, "add") != 0 || at - word != 3) {
            return true;
        }
    }
    return false;
}

// Where the program may make a panel of the class: a template create on it,
// a call of its static entry points or a use of its type name (X::create,
// X::show..., X::open..., X::msClassTypeName; not their definitions), its
// name as a string ("X" or a script's 'X', as the registry and the frame
// switches take it), a new X, a script binding naming it, a layout other
// than its own holding it, or a layout that embeds one of its layouts by
// file name (ccbFile="L"). Comment lines are left out.
std::vector<std::string> openers(const Sources& sources, const std::string& name) {
    std::vector<std::string> found;
    const std::regex call("\\b" + name + "::(create\\w*|show\\w*|open\\w*|msClassTypeName)\\b|[\"']" + name +
                          "[\"']|\\bnew\\s+" + name + "\\b");
    // A definition: a return type before the class's qualified name.
    const std::regex definition("^\\s*[\\w:<>]+[\\s*&]+" + name + "::\\w+\\(");
    for (const auto& [path, text] : sources.code) {
        if (text.find(name) == std::string::npos) {
            continue;
        }
        size_t number = 0;
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            ++number;
            const size_t first = line.find_first_not_of(" \t");
            if (line.find(name) == std::string::npos || first == std::string::npos ||
                line.compare(first, 2, "//") == 0 || line.compare(first, 2, "--") == 0) {
                continue;
            }
            if ((templateCreate(line, name) || std::regex_search(line, call)) &&
                !std::regex_search(line, definition)) {
                found.push_back(path + ":" + std::to_string(number) + ": " + line.substr(first));
            }
        }
    }
    for (const auto& [path, text] : sources.binding) {
        if (hasWord(text, name)) {
            found.push_back(path + ": a script binding names it");
        }
    }
    const std::set<std::string> own = ownLayouts(sources, name);
    for (const auto& [path, bytes] : sources.layout) {
        const std::string layout = fs::path(path).stem().string();
        if (own.count(layout) != 0) {
            continue;
        }
        if (hasWord(bytes, name)) {
            found.push_back("layout " + path + " holds it");
        }
        for (const std::string& file : own) {
            if (bytes.find("ccbFile=\"" + file + "\"") != std::string::npos ||
                bytes.find("ccbFile=\"" + file + ".ccbi\"") != std::string::npos) {
                found.push_back("layout " + path + " embeds its layout " + file);
            }
        }
    }
    return found;
}

std::vector<std::string> openers(const std::string& name) {
    return openers(sources(), name);
}

struct Row {
    std::string name, kind, reason;
    size_t line = 0;
};

std::vector<Row> reasonRows() {
    std::vector<Row> rows;
    std::ifstream in(kSource / "host" / "tour.unbuilt");
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Row row;
        row.line = number;
        const size_t open = line.find(" (");
        const size_t close = open == std::string::npos ? std::string::npos : line.find("): ", open);
        if (close != std::string::npos) {
            row.name = line.substr(0, open);
            row.kind = line.substr(open + 2, close - open - 2);
            row.reason = line.substr(close + 3);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

}  // namespace

// The scan finds the openers the game has, whatever form they take.
TEST(TourUnbuilt, TheScanFindsTheGamesOpenersOfEachForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ConfirmSellPanel", "MonsterBag.cpp"},              // createPanelOnly<ConfirmSellPanel>()
        {"SelectZoneLayer", "EnterGameLayer.cpp"},           // getOrCreatePanel("SelectZoneLayer")
        {"NextMapReward", "ShellFeatureScreens.cpp"},        // NextMapReward::showNextRewardMapLayer(...)
        {"TalkerInfo", "FriendListCell.cpp"},                // createPanel(TalkerInfo::msClassTypeName)
        {"CardStarSamllCell", "CardStarAdjustSmall.cpp"},    // cellPanel<CardStarSamllCell>(...)
        {"FriendGetStrengthPanel", "FriendCmdHandler.cpp"},  // showCentred<FriendGetStrengthPanel>()
        {"HeroHeader", "chargeMain.ccbi embeds its layout HeroHeader"},  // ccbFile="HeroHeader"
    };
    for (const auto& [name, where] : cases) {
        const std::string found = joined(openers(name));
        EXPECT_NE(std::string::npos, found.find(where)) << name << found;
    }
    // Its own definitions and registration are no openers.
    EXPECT_EQ("", joined(openers("TeamEdit")));
}

// The scan over a tree of its own: a script under assets/ that names a
// panel, a create through a template whose name ends in 'd', a layout that
// embeds another's by file name; a registration and a panel's own layout
// make nothing.
TEST(TourUnbuilt, TheScanSeesScriptsUnderAssetsTemplateCreatesAndEmbeddedLayouts) {
    TempDir tree;
    tree.write("Classes/ui/PanelTable.def",
               "ZOV_PANEL_ROW(1, ScriptTip, \"scriptTip\", \"\")\n"
               "ZOV_PANEL_ROW(2, CentredTip, \"centredTip\", \"\")\n"
               "ZOV_PANEL_ROW(3, EmbeddedCell, \"embeddedCell\", \"\")\n"
               "ZOV_PANEL_ROW(4, Lonely, \"lonely\", \"\")\n");
    tree.write("Classes/ui/Classes.cpp",
               "void add() {\n    makers.add<Lonely>();\n    makers.add<CentredTip>();\n}\n");
    tree.write("Classes/ui/Shows.cpp", "void shows() {\n    showCentred<CentredTip>();\n}\n");
    tree.write("assets/sample/data/script/tips.lua",
               "-- Lonely is named in a comment only\nlocal tip = GuiManager:createPanel('ScriptTip')\n");
    tree.write(
        "assets/layout/holder.ccbi",
        "<layout>\n  <node class=\"CCLayer\" contentSize=\"640,960\">\n"
        "    <node class=\"CCBFile\" ccbFile=\"embeddedCell\" position=\"0,0\"/>\n  </node>\n</layout>\n");
    tree.write("assets/layout/lonely.ccbi",
               "<layout>\n  <node class=\"CCLayer\" customClass=\"Lonely\"/>\n</layout>\n");
    const Sources scanned = readSources(tree.str());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ScriptTip", tree.str("assets/sample/data/script/tips.lua") +
                          ":2: local tip = GuiManager:createPanel('ScriptTip')"},
        {"CentredTip", tree.str("Classes/ui/Shows.cpp") + ":2: showCentred<CentredTip>();"},
        {"EmbeddedCell",
         "layout " + tree.str("assets/layout/holder.ccbi") + " embeds its layout embeddedCell"},
        {"Lonely", ""},
    };
    for (const auto& [name, where] : cases) {
        EXPECT_EQ(where.empty() ? std::string() : "\n  " + where, joined(openers(scanned, name))) << name;
    }
}

TEST(TourUnbuilt, EveryRowHasANameAKindAndAReason) {
    const std::vector<Row> rows = reasonRows();
    ASSERT_FALSE(rows.empty());
    std::set<std::string> names;
    for (const Row& row : rows) {
        EXPECT_FALSE(row.name.empty() || row.kind.empty() || row.reason.empty()) << "line " << row.line;
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " is listed twice";
    }
}

TEST(TourUnbuilt, APanelWithNoOpenerIsMadeNowhereAndAnUnreachedOpenerExists) {
    size_t checked = 0;
    for (const Row& row : reasonRows()) {
        if (row.kind == "no opener") {
            ++checked;
            const std::vector<std::string> found = openers(row.name);
            EXPECT_TRUE(found.empty()) << row.name << " is said to have no opener, but:" << joined(found);
        } else if (row.kind == "opener unreached") {
            ++checked;
            EXPECT_FALSE(openers(row.name).empty())
                << row.name << " is said to have an unreached opener, but nothing makes it: no opener";
        }
    }
    EXPECT_GT(checked, 0u);
}

// A panel another run builds counts in CI's count over the tour, the battle
// modes and the role creation: an "other run" row names one of those runs,
// a mode of scripts/run's --mode=all or its --create-role.
TEST(TourUnbuilt, AnOtherRunRowNamesARunThatCiCounts) {
    std::ifstream script(kSource / "scripts" / "run");
    std::set<std::string> runs = {"--create-role"};
    for (std::string line; std::getline(script, line);) {
        const std::string head = "modes_all=\"";
        if (line.rfind(head, 0) == 0) {
            std::istringstream modes(line.substr(head.size(), line.rfind('"') - head.size()));
            for (std::string mode; modes >> mode;) {
                runs.insert("--mode=" + mode);
            }
        }
    }
    ASSERT_GT(runs.size(), 1u) << "no modes_all line in scripts/run";
    size_t checked = 0;
    for (const Row& row : reasonRows()) {
        if (row.kind != "other run") {
            continue;
        }
        ++checked;
        const size_t at = row.reason.find("./scripts/run ");
        ASSERT_NE(std::string::npos, at) << row.name << ": " << row.reason;
        std::string run = row.reason.substr(at + 14);
        run = run.substr(0, run.find_first_of(" ,;)"));
        EXPECT_EQ(1u, runs.count(run)) << row.name << " names " << run << ", which CI's count does not run";
    }
    EXPECT_GT(checked, 0u);
}
