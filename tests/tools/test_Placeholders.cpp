// The sample set's placeholder art over a small data folder of real files: a
// layout naming frames of each kind, a frame list and a picture that hold two
// of them, and names that must never be written; the sheet and its frame list
// read back by the engine's own PNG and plist readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Placeholders.h"
#include "engine/files/PlistReader.h"
#include "engine/files/PlistValue.h"
#include "engine/textures/Image.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sampleassets::Kind;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A screen of each kind of piece: a background by its name, a button's
// frame, a bar by its node, an icon by its name and one by default; a frame
// the set's list holds, a picture it holds, a name that leaves the folder, a
// second naming of the background (its first naming gives the size).
const char* const kLayout = R"(<layout>
  <!-- <node class="CCSprite" displayFrame="in_a_comment.png"/> -->
  <node class="CCLayer" customClass="Screen" contentSize="640,960">
    <node class="CCSprite" displayFrame="panel_bg.png" contentSize="400,300"/>
    <node class="CCControlButton" preferedSize="120,60">
      <prop name="title|1" type="string" value="确定"/>
      <prop name="backgroundSpriteFrame|1" type="spriteFrame" value="ok_normal.png"/>
    </node>
    <node class="CCScale9Sprite" memberName="expProgress" spriteFrame="line.png" preferedSize="200,16"/>
    <node class="CCSprite" displayFrame="hero_icon.png"/>
    <node class="CCSprite" displayFrame="stone.png"/>
    <node class="CCSprite" displayFrame="held.png"/>
    <node class="CCSprite" displayFrame="images/empty.png"/>
    <node class="CCSprite" displayFrame="../outside.png"/>
    <node class="CCSprite" displayFrame="/etc/absolute.png"/>
    <node class="CCSprite" displayFrame="panel_bg.png" contentSize="10,10"/>
  </node>
</layout>)";

const char* const kHeldList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
  <key>held.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
  <key>width</key><integer>4</integer><key>height</key><integer>4</integer></dict>
</dict><key>metadata</key><dict><key>format</key><integer>0</integer>
<key>textureFileName</key><string>held_sheet.png</string></dict></dict></plist>)";

struct Placed {
    int x, y, width, height;
};

int integer(const engine::PlistValue& dict, const char* key) {
    const engine::PlistValue* v = dict.find(key);
    return v != nullptr ? int(v->asInteger()) : -1;
}

TEST(PlaceholdersTest, EachMissingFrameIsABoxOfItsSizeInItsKindsTint) {
    TempDir dir;
    const fs::path data = fs::path(dir.path()) / "data";
    writeFile(data / "layout" / "Screen.ccbi", kLayout);
    writeFile(data / "sceneplist" / "images" / "held.plist", kHeldList);
    writeFile(data / "images" / "empty.png", "a picture the set holds");

    std::string summary;
    std::string error;
    ASSERT_TRUE(sampleassets::writePlaceholders(data.string(), &summary, &error)) << error;
    EXPECT_EQ(
        "7 frame(s) named by 1 layout(s), 5 missing drawn as placeholders (1 background, 1 button, 2 icon, "
        "1 bar), sheet 848x300",
        summary);

    const std::string list = readFile(data / "sceneplist" / "images" / "placeholders.plist");
    std::string why;
    const auto plist = engine::PlistReader::parse(list.data(), list.size(), &why);
    ASSERT_NE(nullptr, plist) << why;
    const engine::PlistValue* frames = plist->find("frames");
    ASSERT_NE(nullptr, frames);
    std::map<std::string, Placed> placed;
    for (const auto& [name, frame] : frames->getEntries()) {
        placed[name] = Placed{integer(frame, "x"), integer(frame, "y"), integer(frame, "width"),
                              integer(frame, "height")};
        EXPECT_EQ(integer(frame, "width"), integer(frame, "originalWidth")) << name;
    }
    const engine::PlistValue* texture = plist->find("metadata")->find("textureFileName");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ("placeholders.png", texture->getText());

    const std::string png = readFile(data / "images" / "placeholders.png");
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));

    struct Case {
        const char* name;
        Kind kind;
        int width, height;
    };
    // The layout's sizes where it gives one, else the kind's own.
    const Case cases[] = {{"panel_bg.png", Kind::Background, 400, 300},
                          {"ok_normal.png", Kind::Button, 120, 60},
                          {"line.png", Kind::Bar, 200, 16},
                          {"hero_icon.png", Kind::Icon, 64, 64},
                          {"stone.png", Kind::Icon, 64, 64}};
    ASSERT_EQ(std::size(cases), placed.size()) << list;
    for (const Case& c : cases) {
        ASSERT_EQ(1u, placed.count(c.name)) << c.name;
        const Placed& at = placed[c.name];
        EXPECT_EQ(c.width, at.width) << c.name;
        EXPECT_EQ(c.height, at.height) << c.name;
        const sampleassets::Tint& tint = sampleassets::tintOf(c.kind);
        auto is = [&](int x, int y, const uint8_t* rgba) {
            const engine::Color4B p = sheet.getPixel(unsigned(at.x + x), unsigned(at.y + y));
            return p.r == rgba[0] && p.g == rgba[1] && p.b == rgba[2] && p.a == rgba[3];
        };
        // The border on every edge, two pixels deep; the fill inside.
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {1, at.height / 2},
                                   {at.width - 1, at.height - 1},
                                   {at.width / 2, at.height - 2},
                                   {at.width - 2, 1}}) {
            EXPECT_TRUE(is(x, y, tint.border)) << c.name << " border at " << x << "," << y;
        }
        for (const auto& [x, y] :
             {std::pair{2, 2}, {at.width / 2, at.height / 2}, {at.width - 3, at.height - 3}}) {
            EXPECT_TRUE(is(x, y, tint.fill)) << c.name << " fill at " << x << "," << y;
        }
    }
    // Each kind has its own tint.
    for (Kind a : {Kind::Background, Kind::Button, Kind::Icon, Kind::Bar}) {
        for (Kind b : {Kind::Background, Kind::Button, Kind::Icon, Kind::Bar}) {
            if (a != b) {
                EXPECT_NE(0, std::memcmp(sampleassets::tintOf(a).fill, sampleassets::tintOf(b).fill, 4));
            }
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "outside.png"));

    // A second run over the same folder (the build's next one) draws the same
    // sheet: its own list of the first run is no art the set holds.
    std::string again;
    ASSERT_TRUE(sampleassets::writePlaceholders(data.string(), &again, &error)) << error;
    EXPECT_EQ(summary, again);
    EXPECT_EQ(png, readFile(data / "images" / "placeholders.png"));
    EXPECT_EQ(list, readFile(data / "sceneplist" / "images" / "placeholders.plist"));

    // Run again once the set holds every frame: no sheet is left behind.
    writeFile(data / "layout" / "Screen.ccbi", R"(<layout><node class="CCLayer">
      <node class="CCSprite" displayFrame="held.png"/></node></layout>)");
    ASSERT_TRUE(sampleassets::writePlaceholders(data.string(), &summary, &error)) << error;
    EXPECT_FALSE(fs::exists(data / "images" / "placeholders.png"));
    EXPECT_FALSE(fs::exists(data / "sceneplist" / "images" / "placeholders.plist"));
}

TEST(PlaceholdersTest, TheKindComesFromTheNameFirstThenFromTheNode) {
    struct Case {
        const char* frame;
        const char* attribute;
        const char* nodeClass;
        const char* member;
        unsigned width;
        Kind kind;
    };
    const Case cases[] = {
        {"main_bg.png", "displayFrame", "CCSprite", "", 0, Kind::Background},
        {"index_di.png", "displayFrame", "CCSprite", "", 0, Kind::Background},
        {"close_btn.png", "displayFrame", "CCSprite", "", 0, Kind::Button},
        {"ok_anniu.png", "displayFrame", "CCSprite", "", 0, Kind::Button},
        {"skill_icon.png", "backgroundSpriteFrame|1", "CCControlButton", "", 0, Kind::Icon},
        {"exp_bar.png", "spriteFrame", "CCScale9Sprite", "", 0, Kind::Bar},
        {"jindu.png", "displayFrame", "CCSprite", "", 0, Kind::Bar},
        {"plain.png", "backgroundSpriteFrame|2", "CCControlButton", "", 0, Kind::Button},
        {"plain.png", "normalSpriteFrame", "CCMenuItemImage", "", 0, Kind::Button},
        {"plain.png", "spriteFrame", "CCScale9Sprite", "hpProgress", 0, Kind::Bar},
        {"plain.png", "displayFrame", "CCSprite", "", 640, Kind::Background},
        {"plain.png", "displayFrame", "CCSprite", "", 80, Kind::Icon},
        {"debris.png", "displayFrame", "CCSprite", "", 0, Kind::Icon},  // "bg" inside a word is no word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, sampleassets::kindOf(c.frame, c.attribute, c.nodeClass, "", c.member, c.width))
            << c.frame << " " << c.attribute;
    }
    for (const char* bad :
         {"", "../a.png", "a/../../b.png", "/abs.png", "a\\b.png", "notes.txt", "tab\t.png"}) {
        EXPECT_FALSE(sampleassets::isFrameName(bad)) << bad;
    }
    EXPECT_TRUE(sampleassets::isFrameName("images/ok.png"));
}

// A frame named first by a node without a size (a button sized by its
// title) and again by one with a size is drawn at the second's size.
TEST(PlaceholdersTest, TheFirstNamingWithASizeGivesTheSize) {
    const auto frames = sampleassets::framesOfLayout(R"(<layout><node class="CCLayer">
      <node class="CCControlButton"><prop name="backgroundSpriteFrame|1" type="spriteFrame" value="b.png"/></node>
      <node class="CCControlButton" preferedSize="50,40"><prop name="backgroundSpriteFrame|1" type="spriteFrame" value="b.png"/></node>
      <node class="CCControlButton" preferedSize="90,90"><prop name="backgroundSpriteFrame|1" type="spriteFrame" value="b.png"/></node>
      <node class="CCSprite" displayFrame="plain.png"/>
    </node></layout>)");
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ("b.png", frames[0].name);
    EXPECT_EQ(Kind::Button, frames[0].kind);
    EXPECT_EQ(50u, frames[0].width);
    EXPECT_EQ(40u, frames[0].height);
    EXPECT_TRUE(frames[0].sized);
    EXPECT_EQ(64u, frames[1].width);  // no naming gives one: the kind's
    EXPECT_FALSE(frames[1].sized);
}

// Tabs and portraits mixed: packed the tallest first, the portraits share a
// row and the tabs another, instead of each portrait lifting a row of tabs.
TEST(PlaceholdersTest, TheSheetPacksTheTallestFramesFirst) {
    auto frame = [](const char* name, unsigned w, unsigned h) {
        sampleassets::Wanted f;
        f.name = name;
        f.width = w;
        f.height = h;
        return f;
    };
    const sampleassets::Sheet sheet = sampleassets::pack(
        {frame("tab1.png", 1024, 50), frame("hero1.png", 1024, 400), frame("tab2.png", 1024, 50),
         frame("hero2.png", 1024, 400), frame("tiny.png", 1, 1)});
    ASSERT_EQ(5u, sheet.frames.size());
    EXPECT_EQ(2048u, sheet.width);
    EXPECT_EQ(450u + 4u, sheet.height);
    std::map<std::string, std::pair<unsigned, unsigned>> at;
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        at[sheet.frames[i].name] = sheet.places[i];
    }
    EXPECT_EQ((std::pair<unsigned, unsigned>{0, 0}), at["hero1.png"]);
    EXPECT_EQ((std::pair<unsigned, unsigned>{1024, 0}), at["hero2.png"]);
    EXPECT_EQ((std::pair<unsigned, unsigned>{0, 400}), at["tab1.png"]);
    EXPECT_EQ((std::pair<unsigned, unsigned>{1024, 400}), at["tab2.png"]);
    EXPECT_EQ((std::pair<unsigned, unsigned>{0, 450}), at["tiny.png"]);  // clamped to 4 x 4
}

TEST(PlaceholdersTest, TheFrameListIsReadLineByLineAndABadLineIsRefusedWithItsPlace) {
    std::vector<sampleassets::Wanted> frames;
    std::string error;
    ASSERT_TRUE(
        sampleassets::readFrameList("# the code's frames\n\nicon 80 80 item_900_s.png\r\n"
                                    "  background\t640 960  \tbg/main.jpg\nbar 200 20 hp.png",
                                    "codeframes.list", &frames, &error))
        << error;
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ("item_900_s.png", frames[0].name);
    EXPECT_EQ(Kind::Icon, frames[0].kind);
    EXPECT_EQ(80u, frames[0].width);
    EXPECT_EQ("bg/main.jpg", frames[1].name);
    EXPECT_EQ(Kind::Background, frames[1].kind);
    EXPECT_EQ(960u, frames[1].height);
    EXPECT_EQ("hp.png", frames[2].name);  // the last line needs no newline
    EXPECT_EQ(Kind::Bar, frames[2].kind);
    for (const sampleassets::Wanted& w : frames) {
        EXPECT_EQ("placeholders", w.sheet) << w.name;
    }

    // A sheet line sends the frames after it to that sheet, until the next.
    frames.clear();
    ASSERT_TRUE(
        sampleassets::readFrameList("icon 8 8 a.png\nsheet vip\nicon 48 48 VIP_1.png\n# badges\n"
                                    "icon 48 48 VIP_2.png\nsheet placeholders\nicon 8 8 b.png\n",
                                    "codeframes.list", &frames, &error))
        << error;
    std::vector<std::pair<std::string, std::string>> sheets;
    for (const sampleassets::Wanted& w : frames) {
        sheets.emplace_back(w.name, w.sheet);
    }
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"a.png", "placeholders"},
                                                                {"VIP_1.png", "vip"},
                                                                {"VIP_2.png", "vip"},
                                                                {"b.png", "placeholders"}}),
              sheets);

    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"icon 80 80 a.png\nicon 80 a.png\n", "f.list:2: wants KIND WIDTH HEIGHT NAME"},
        {"icon 80 80 a.png b.png", "f.list:1: wants KIND WIDTH HEIGHT NAME"},
        {"# c\nportrait 80 80 a.png", "f.list:2: unknown kind \"portrait\""},
        {"icon 0 80 a.png", "f.list:1: a side is no whole number in 1..1024"},
        {"icon 80 1025 a.png", "f.list:1: a side is no whole number in 1..1024"},
        {"icon -8 80 a.png", "f.list:1: a side is no whole number in 1..1024"},
        {"icon 99999999999999999999 80 a.png", "f.list:1: a side is no whole number in 1..1024"},
        {"icon 8x 80 a.png", "f.list:1: a side is no whole number in 1..1024"},
        {"icon 80 80 ../a.png", "f.list:1: \"../a.png\" is no frame name"},
        {"icon 80 80 a.txt", "f.list:1: \"a.txt\" is no frame name"},
        {"icon 80 80 a.png\n\nbutton 9 9 a.png", "f.list:3: \"a.png\" is listed twice"},
        {"sheet vip\nicon 80 80 a.png\nsheet xunbao\nbutton 9 9 a.png",
         "f.list:4: \"a.png\" is listed twice"},
        {"sheet", "f.list:1: wants sheet NAME (1 to 64 of a-z, 0-9 and _)"},
        {"sheet vip badges", "f.list:1: wants sheet NAME (1 to 64 of a-z, 0-9 and _)"},
        {"icon 8 8 a.png\nsheet Vip", "f.list:2: wants sheet NAME (1 to 64 of a-z, 0-9 and _)"},
        {"sheet ../vip", "f.list:1: wants sheet NAME (1 to 64 of a-z, 0-9 and _)"},
        {"sheet vip.plist", "f.list:1: wants sheet NAME (1 to 64 of a-z, 0-9 and _)"},
        {"sheet " + std::string(65, 'a'), "f.list:1: wants sheet NAME (1 to 64 of a-z, 0-9 and _)"},
    };
    for (const Case& c : cases) {
        std::vector<sampleassets::Wanted> out;
        error.clear();
        EXPECT_FALSE(sampleassets::readFrameList(c.text, "f.list", &out, &error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
    }
}

// The frames the code names come from the list: drawn at the list's size in
// its kind's tint unless the set holds them; a frame a layout names too takes
// the list's size and kind (a window's nine-slice); a bad list fails the step.
TEST(PlaceholdersTest, TheListedFramesAreDrawnAtTheListsSizeUnlessHeld) {
    TempDir dir;
    const fs::path data = fs::path(dir.path()) / "data";
    writeFile(data / "layout" / "Screen.ccbi", R"(<layout><node class="CCLayer">
      <node class="CCSprite" displayFrame="hero101.png" contentSize="90,90"/></node></layout>)");
    writeFile(data / "sceneplist" / "images" / "held.plist", kHeldList);
    const fs::path list = fs::path(dir.path()) / "codeframes.list";
    writeFile(list,
              "icon 80 80 item_900_s.png\nicon 80 80 pinzhi_1_s.png\nbackground 300 120 warning_bg.png\n"
              "button 120 120 hero101.png\nicon 8 8 held.png\n");

    std::string summary;
    std::string error;
    ASSERT_TRUE(sampleassets::writePlaceholders(data.string(), &summary, &error, list.string())) << error;
    EXPECT_EQ(
        "1 frame(s) named by 1 layout(s), 4 more by the list, 4 missing drawn as placeholders (1 background, "
        "1 button, 2 icon, 0 bar), sheet 580x120",
        summary);
    const std::string text = readFile(data / "sceneplist" / "images" / "placeholders.plist");
    std::string why;
    const auto plist = engine::PlistReader::parse(text.data(), text.size(), &why);
    ASSERT_NE(nullptr, plist) << why;
    const engine::PlistValue* frames = plist->find("frames");
    ASSERT_NE(nullptr, frames);
    const std::map<std::string, std::pair<int, int>> sizes = {{"hero101.png", {120, 120}},
                                                              {"item_900_s.png", {80, 80}},
                                                              {"pinzhi_1_s.png", {80, 80}},
                                                              {"warning_bg.png", {300, 120}}};
    ASSERT_EQ(sizes.size(), frames->getEntries().size()) << text;
    for (const auto& [name, size] : sizes) {
        const engine::PlistValue* frame = frames->find(name);
        ASSERT_NE(nullptr, frame) << name;
        EXPECT_EQ(size.first, integer(*frame, "width")) << name;
        EXPECT_EQ(size.second, integer(*frame, "height")) << name;
    }
    const std::string png = readFile(data / "images" / "placeholders.png");
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    for (const auto& [name, kind] : {std::pair{"warning_bg.png", Kind::Background},
                                     {"hero101.png", Kind::Button},
                                     {"item_900_s.png", Kind::Icon}}) {
        const engine::PlistValue* frame = frames->find(name);
        const engine::Color4B fill =
            sheet.getPixel(unsigned(integer(*frame, "x") + integer(*frame, "width") / 2),
                           unsigned(integer(*frame, "y") + integer(*frame, "height") / 2));
        const uint8_t* want = sampleassets::tintOf(kind).fill;
        EXPECT_EQ(want[0], fill.r) << name;
        EXPECT_EQ(want[1], fill.g) << name;
        EXPECT_EQ(want[3], fill.a) << name;
    }

    writeFile(list, "icon 80 80 item_900_s.png\nicon 80 item_901_s.png\n");
    EXPECT_FALSE(sampleassets::writePlaceholders(data.string(), &summary, &error, list.string()));
    EXPECT_EQ(list.string() + ":2: wants KIND WIDTH HEIGHT NAME", error);
    EXPECT_FALSE(sampleassets::writePlaceholders(data.string(), &summary, &error,
                                                 (fs::path(dir.path()) / "missing.list").string()));
    EXPECT_NE(std::string::npos, error.find("missing.list")) << error;
}

// A sheet the list names is written apart, under its own name, so a test that
// lays its own art of that name replaces it whole; the main sheet keeps the
// rest. A later run knows its own lists for no art, and a list of that name
// that the set lays itself is never overwritten.
TEST(PlaceholdersTest, ANamedSheetIsWrittenApartUnderItsOwnName) {
    TempDir dir;
    const fs::path data = fs::path(dir.path()) / "data";
    writeFile(data / "layout" / "Screen.ccbi", R"(<layout><node class="CCLayer">
      <node class="CCSprite" displayFrame="hero101.png" contentSize="90,90"/></node></layout>)");
    const fs::path list = fs::path(dir.path()) / "codeframes.list";
    writeFile(list, "icon 80 80 item_900_s.png\nsheet vip\nicon 48 48 VIP_1.png\nicon 48 24 VIP_di.png\n");

    std::string summary;
    std::string error;
    ASSERT_TRUE(sampleassets::writePlaceholders(data.string(), &summary, &error, list.string())) << error;
    EXPECT_EQ(
        "1 frame(s) named by 1 layout(s), 3 more by the list, 4 missing drawn as placeholders (0 background, "
        "0 button, 4 icon, 0 bar), sheet 170x90, sheet vip 96x48",
        summary);
    auto framesOf = [&](const std::string& name, std::string* texture) {
        const std::string text = readFile(data / "sceneplist" / "images" / (name + ".plist"));
        std::string why;
        const auto plist = engine::PlistReader::parse(text.data(), text.size(), &why);
        std::vector<std::string> names;
        EXPECT_NE(nullptr, plist) << name << ": " << why;
        if (plist != nullptr) {
            for (const auto& [frame, value] : plist->find("frames")->getEntries()) {
                names.push_back(frame);
            }
            *texture = plist->find("metadata")->find("textureFileName")->getText();
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    std::string texture;
    EXPECT_EQ((std::vector<std::string>{"hero101.png", "item_900_s.png"}),
              framesOf("placeholders", &texture));
    EXPECT_EQ("placeholders.png", texture);
    EXPECT_EQ((std::vector<std::string>{"VIP_1.png", "VIP_di.png"}), framesOf("vip", &texture));
    EXPECT_EQ("vip.png", texture);
    const std::string png = readFile(data / "images" / "vip.png");
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    EXPECT_EQ(96u, sheet.getWidth());

    // The next build's run: its own named list is no art the set holds.
    std::string again;
    ASSERT_TRUE(sampleassets::writePlaceholders(data.string(), &again, &error, list.string())) << error;
    EXPECT_EQ(summary, again);
    EXPECT_EQ(png, readFile(data / "images" / "vip.png"));

    // The set's own list of that name holds the badges: nothing of it is
    // replaced, and the step says why.
    writeFile(data / "sceneplist" / "images" / "vip.plist", kHeldList);
    EXPECT_FALSE(sampleassets::writePlaceholders(data.string(), &summary, &error, list.string()));
    EXPECT_NE(std::string::npos, error.find("would replace the set's own")) << error;
    EXPECT_EQ(kHeldList, readFile(data / "sceneplist" / "images" / "vip.plist"));
}

}  // namespace
