// The built sample set holds what its own tables name: a body layout for
// every hero's and monster's artRes (a boss's with "22" after it), a layout
// for each weather, and every picture a table row names as a frame of one of
// its frame lists or a file of its data folder; the notice banner's
// background is the frame the banner asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "Placeholders.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(ZOV_SAMPLE_ROOT) / "data";
const fs::path kTables = fs::path(ZOV_SAMPLE_TABLES);

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The rows of a table's text, comment lines left out.
std::vector<std::string> rowsOf(const std::string& table) {
    std::vector<std::string> rows;
    std::ifstream in(kTables / (table + ".txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("datas", 0) == 0) {
            rows.push_back(line);
        }
    }
    return rows;
}

std::string field(const std::string& row, const std::string& name) {
    std::smatch found;
    const std::regex pattern(name + ": \"([^\"]*)\"");
    return std::regex_search(row, found, pattern) ? found[1].str() : std::string();
}

TEST(SampleSetArt, EveryUnitsBodyAndEveryWeatherHasItsLayout) {
    const std::vector<std::string> units = rowsOf("unitdata");
    ASSERT_GE(units.size(), 20u);
    for (const std::string& row : units) {
        std::string body = field(row, "artRes");
        if (body.empty()) {
            continue;
        }
        if (row.find("isBoss: 1") != std::string::npos) {
            body += "22";
        }
        EXPECT_TRUE(fs::is_regular_file(kData / "layout" / (body + ".ccbi"))) << body << " of " << row;
    }
    const std::vector<std::string> weathers = rowsOf("weather_main");
    ASSERT_FALSE(weathers.empty());
    for (const std::string& row : weathers) {
        const std::string art = field(row, "weatherArt");
        EXPECT_TRUE(fs::is_regular_file(kData / "layout" / (art + ".ccbi"))) << art;
    }
}

TEST(SampleSetArt, EveryPictureATableNamesIsAFrameOrAFileOfTheSet) {
    const std::set<std::string> frames = sampleassets::framesOfLists(kData.string());
    EXPECT_EQ(frames.count("warning_bg.png"), 1u) << "the notice banner's background";
    const std::regex picture("\"([A-Za-z0-9_.@-]+\\.(png|jpg))\"");
    size_t named = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kTables)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        const std::string text = readText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            ++named;
            const bool held = frames.count(name) != 0 || fs::is_regular_file(kData / name) ||
                              fs::is_regular_file(kData / "images" / name);
            EXPECT_TRUE(held) << name << " of " << entry.path().filename().string();
        }
    }
    EXPECT_GE(named, 250u);
}

}  // namespace
