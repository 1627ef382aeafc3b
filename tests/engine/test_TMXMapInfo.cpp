// The tile-map reader: what it takes from a map file, what it logs and
// skips, the maps it refuses whole, tile rectangles and the values of its
// dictionaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXDictionary.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTilesetInfo.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

using engine::TMXDictionary;
using engine::TMXMapInfo;
using engine::TMXTilesetInfo;

namespace {

// The chest's gid 3221225532 is 0xC000003C: the top two bits are flip flags and the rest is 60, an
// id of the second tileset. One property is named x like an attribute of the object, and the story
// property has its value as element text with a line break instead of in an attribute.
const char* const kTown = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="10" height="8" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="32" spacing="2" margin="1">
  <image source="ground.png" width="138" height="70"/>
 </tileset>
 <tileset firstgid="50" source="props.tsx"/>
 <layer name="floor" width="10" height="8"><data encoding="csv">1,1,1</data></layer>
 <objectgroup name="things">
  <properties>
   <property name="kind" value="spawn"/>
   <property name="story">first line
second line</property>
  </properties>
  <object name="chest" type="loot" gid="3221225532" x="64" y="96" width="32" height="32">
   <properties>
    <property name="count" value="3"/>
    <property name="x" value="999"/>
   </properties>
  </object>
  <object x="1.5" y="nan"/>
 </objectgroup>
 <objectgroup name="empty"/>
</map>
)";

// A map of one tileset whose header and tileset attributes are given.
std::string mapWith(const std::string& mapAttributes, const std::string& tilesetAttributes = "",
                    const std::string& image = "ground.png") {
    // The attributes are pasted in as given, so a caller writes the quotes itself and can leave
    // out an attribute to test its default or its absence.
    return "<map " + mapAttributes + "><tileset firstgid=\"1\" " + tilesetAttributes + "><image source=\"" +
           image + "\"/></tileset></map>";
}

// These two are the parts that load, used where a test wants to spoil only one other part of the
// map.
const std::string kGoodMap =
    "orientation=\"orthogonal\" width=\"10\" height=\"8\" tilewidth=\"32\" tileheight=\"32\"";
const std::string kGoodTiles = "tilewidth=\"32\" tileheight=\"32\"";

// Everything a read gives, as text, so that two reads can be compared whole.
std::string described(const TMXMapInfo* map) {
    // A refused map gets a text of its own, so a comparison with it fails with a readable message
    // instead of a crash.
    if (map == nullptr) {
        return "no map";
    }
    std::string out = "map " + std::to_string(map->getMapSize().width) + "x" +
                      std::to_string(map->getMapSize().height) + " tiles " +
                      std::to_string(map->getTileSize().width) + "x" +
                      std::to_string(map->getTileSize().height) + " orientation " +
                      std::to_string(map->getOrientation()) + "\n";
    // Entries and points are written in their stored order, so two reads that differ only in order
    // give different texts.
    auto entries = [&](const TMXDictionary& dictionary) {
        for (const auto& [name, value] : dictionary.entries()) {
            out += " " + name + "=" + value.asString();
        }
        for (const TMXDictionary::Point& point : dictionary.getPolylinePoints()) {
            out += " (" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
        }
        out += "\n";
    };
    for (const TMXTilesetInfo* tileset : map->getTilesets()) {
        out += "tileset " + tileset->getName() + " " + std::to_string(tileset->getFirstGid()) + " " +
               tileset->getSourceImage() + " " + std::to_string(tileset->getSpacing()) + "\n";
        // Tile properties are looked up by gid, so a range of ids is tried, 64 from the first id
        // of the tileset. Where the ranges of two tilesets overlap, a tile is listed twice; that
        // does no harm, as it happens in both texts compared.
        for (uint32_t gid = tileset->getFirstGid(); gid < tileset->getFirstGid() + 64; ++gid) {
            if (const TMXDictionary* properties = map->getPropertiesForGID(gid)) {
                out += "tile " + std::to_string(gid);
                entries(*properties);
            }
        }
    }
    for (const engine::TMXObjectGroup& group : map->getObjectGroups()) {
        out += "group " + group.getGroupName();
        entries(group.getProperties());
        for (const TMXDictionary& object : group.getObjects()) {
            out += " object";
            entries(object);
        }
    }
    return out;
}

class TMXMapInfoTest : public EngineTestFixture {
  protected:
    // Counts lines instead of just finding one, so that a test can demand that a note is logged
    // exactly once.
    size_t linesWith(const std::string& text) const {
        return size_t(std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(TMXMapInfoTest, ReadsSizesTilesetsAndObjectGroups) {
    // The second argument is the folder of the map, which a text cannot tell by itself; picture
    // names are joined to it.
    TMXMapInfo* map = TMXMapInfo::createWithXML(kTown, "maps");
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(engine::Size(10, 8), map->getMapSize());
    EXPECT_EQ(engine::Size(32, 32), map->getTileSize());
    EXPECT_EQ(TMXMapInfo::ORTHOGONAL, map->getOrientation());

    ASSERT_EQ(2u, map->getTilesets().size());
    const TMXTilesetInfo* ground = map->getTilesets()[0];
    EXPECT_EQ("ground", ground->getName());
    EXPECT_EQ(1u, ground->getFirstGid());
    EXPECT_EQ(2u, ground->getSpacing());
    EXPECT_EQ(1u, ground->getMargin());
    EXPECT_EQ("maps/ground.png", ground->getSourceImage()) << "relative to the map's folder";
    EXPECT_EQ(engine::Size(138, 70), ground->getImageSize());
    // The external tileset stays in the list although its file is not read, so the list keeps one
    // entry per tileset element and gid 60 of the chest still has an owner.
    const TMXTilesetInfo* props = map->getTilesets()[1];
    EXPECT_EQ(50u, props->getFirstGid()) << "an external tileset keeps its ids";
    EXPECT_TRUE(props->getSourceImage().empty()) << "and shows nothing";

    ASSERT_EQ(2u, map->getObjectGroups().size());
    const engine::TMXObjectGroup* things = map->getObjectGroup("things");
    ASSERT_NE(nullptr, things);
    EXPECT_EQ("spawn", things->getProperties().getString("kind"));
    EXPECT_EQ("first line\nsecond line", things->getProperties().getString("story"));
    ASSERT_EQ(2u, things->getObjects().size());
    const TMXDictionary& chest = things->getObjects()[0];
    // The raw value with its top bits is kept, so code that wants the plain id has to mask it: the
    // low 29 bits give 60.
    EXPECT_EQ(3221225532u, chest.getUnsigned("gid")) << "flip flags kept";
    EXPECT_FLOAT_EQ(64.0f, chest.getFloat("x")) << "a property does not replace the position";
    // The file counts y from the top. The map is 8 rows of 32 pixels, 256 high, so 96 becomes 160.
    EXPECT_FLOAT_EQ(256.0f - 96.0f, chest.getFloat("y")) << "from the bottom edge";
    EXPECT_FLOAT_EQ(32.0f, chest.getFloat("width"));
    EXPECT_FLOAT_EQ(32.0f, chest.getFloat("height"));
    EXPECT_EQ("chest", chest.getString("name"));
    EXPECT_EQ("loot", chest.getString("type"));
    EXPECT_EQ(3, chest.getInt("count"));
    const TMXDictionary& bare = things->getObjects()[1];
    // An object without a gid reads 0, the same as any name the dictionary does not have.
    EXPECT_EQ(0u, bare.getUnsigned("gid"));
    EXPECT_FLOAT_EQ(1.5f, bare.getFloat("x"));
    // The bad number becomes 0 before y is turned round, so the result is 256 - 0, the top edge of
    // the map, and not 0.
    EXPECT_FLOAT_EQ(256.0f, bare.getFloat("y")) << "a y that is not a number reads 0";
    EXPECT_EQ(nullptr, map->getObjectGroup("missing"));

    // Parts that are not read cost one note each and do not make the map fail.
    EXPECT_EQ(1u, linesWith("tile layer \"floor\" not read"));
    EXPECT_EQ(1u, linesWith("external tileset \"props.tsx\" not read"));
}

TEST_F(TMXMapInfoTest, OrientationsAndTheLimitsThatStillLoad) {
    struct Case {
        std::string text;
        unsigned orientation;
    };
    // The second case sits on the upper limits: 1000 tiles a side and 4096 for tile size and
    // spacing, while 1001 and 4097 are refused in the next test. The third leaves out the
    // orientation, which then counts as orthogonal, and has a picture name with a folder and a
    // blank.
    for (const Case& c : {
             Case{mapWith(
                      "orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"",
                      kGoodTiles),
                  TMXMapInfo::ISOMETRIC},
             Case{mapWith("orientation=\"hexagonal\" width=\"1000\" height=\"1000\" tilewidth=\"4096\" "
                          "tileheight=\"4096\"",
                          "tilewidth=\"4096\" tileheight=\"1\" spacing=\"4096\" margin=\"0\""),
                  TMXMapInfo::HEXAGONAL},
             Case{mapWith("width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"", kGoodTiles,
                          "sub/a b.png"),
                  TMXMapInfo::ORTHOGONAL},
         }) {
        // Cleared for each case, so that the check for an empty log speaks of this map alone.
        m_log.clear();
        TMXMapInfo* map = TMXMapInfo::createWithXML(c.text, "");
        ASSERT_NE(nullptr, map) << c.text;
        EXPECT_EQ(c.orientation, map->getOrientation()) << c.text;
        EXPECT_TRUE(m_log.empty()) << c.text;
    }
}

TEST_F(TMXMapInfoTest, HostileMapsAreRefusedWholeWithOneLine) {
    const std::string tooWide = "width=\"1001\" height=\"8\" tilewidth=\"32\" tileheight=\"32\"";
    // The first three texts are no map at all. The others take a map that would load and spoil one
    // part of it, so the refusal can be put down to that part. The limits are tried on both sides,
    // with zero, negative and too large values and one number beyond 64 bits. The picture names
    // are absolute, have a drive letter or climb out of the folder, in one case only after first
    // going down into images.
    for (const std::string& text : {
             std::string("this is not XML"),
             std::string("<map width=\"10\""),
             std::string("<plist/>"),
             mapWith("width=\"0\" height=\"8\" tilewidth=\"32\" tileheight=\"32\"", kGoodTiles),
             mapWith(tooWide, kGoodTiles),
             mapWith("width=\"10\" height=\"-3\" tilewidth=\"32\" tileheight=\"32\"", kGoodTiles),
             mapWith("width=\"10\" height=\"99999999999999999999\" tilewidth=\"32\" tileheight=\"32\"",
                     kGoodTiles),
             mapWith("width=\"10\" height=\"8\" tilewidth=\"0\" tileheight=\"32\"", kGoodTiles),
             mapWith("width=\"10\" height=\"8\" tilewidth=\"32\" tileheight=\"4097\"", kGoodTiles),
             mapWith("width=\"10\" height=\"8\" tilewidth=\"32\" tileheight=\"32\"", ""),
             mapWith(kGoodMap, "tilewidth=\"4097\" tileheight=\"32\""),
             mapWith(kGoodMap, kGoodTiles + " spacing=\"-32\""),
             mapWith(kGoodMap, kGoodTiles + " margin=\"5000\""),
             mapWith(kGoodMap, kGoodTiles, "/etc/passwd"),
             mapWith(kGoodMap, kGoodTiles, "../outside.png"),
             mapWith(kGoodMap, kGoodTiles, "images/../../outside.png"),
             mapWith(kGoodMap, kGoodTiles, "C:\\ground.png"),
             mapWith("orientation=\"staggered\" width=\"10\" height=\"8\" tilewidth=\"32\" tileheight=\"32\"",
                     kGoodTiles),
         }) {
        m_log.clear();
        EXPECT_EQ(nullptr, TMXMapInfo::createWithXML(text, "maps")) << text;
        // One line in all, so a refusal does not come with a trail of further messages.
        ASSERT_EQ(1u, m_log.size()) << text;
        // A map given as text has no file name to show, so "(text)" stands where the path stands
        // for a map read from a file.
        EXPECT_NE(std::string::npos, m_log[0].find("tile map (text) refused: ")) << m_log[0];
    }
}

TEST_F(TMXMapInfoTest, RefusedMapsLogNoNotes) {
    // The layer comes before the bad picture. A reader that logged its note as soon as it met the
    // layer would give two lines here, so notes have to wait until the whole map is accepted.
    const std::string text =
        "<map width=\"10\" height=\"8\" tilewidth=\"32\" tileheight=\"32\"><layer name=\"a\"/>"
        "<tileset firstgid=\"1\" tilewidth=\"32\" tileheight=\"32\"><image "
        "source=\"../x.png\"/></tileset></map>";
    EXPECT_EQ(nullptr, TMXMapInfo::createWithXML(text, ""));
    ASSERT_EQ(1u, m_log.size());
    EXPECT_NE(std::string::npos, m_log[0].find("picture name \"../x.png\" is absolute or climbs"));
}

// A chapter map as the campaign reads it: backgrounds and stages by gid,
// path lines as polylines, the dot frames as group properties.
const char* const kChapter =
    R"(<map orientation="orthogonal" width="20" height="50" tilewidth="32" tileheight="30">
 <tileset firstgid="1" name="pics" tilewidth="32" tileheight="32">
  <image source="pics.png" width="64" height="64"/>
  <tile id="0"><properties><property name="picture" value="bg_1"/></properties></tile>
  <tile id="2"><properties><property name="picture" value="house"/><property name="size" value="2"/></properties></tile>
  <tile id="2"><properties><property name="picture" value="second"/></properties></tile>
 </tileset>
 <tileset firstgid="10" name="more" tilewidth="32" tileheight="32">
  <tile id="1"><properties><property name="picture" value="tower"/></properties></tile>
 </tileset>
 <objectgroup name="level">
  <object name="101" gid="3" x="100" y="700"/>
 </objectgroup>
 <objectgroup name="line">
  <properties><property name="line_an" value="dot_dim.png"/><property name="line_liang" value="dot_lit.png"/></properties>
  <object name="101-102" x="100" y="700"><polyline points="0,0 20,30  -5.5,+7 broken 8,9"/></object>
  <object name="plain" x="1" y="2"/>
 </objectgroup>
</map>)";

TEST_F(TMXMapInfoTest, ChapterMapObjectsPolylinesAndTilePropertiesByGid) {
    // With an empty folder the picture names stay as they are in the file.
    TMXMapInfo* map = TMXMapInfo::createWithXML(kChapter, "");
    ASSERT_NE(nullptr, map);
    const engine::TMXObjectGroup* level = map->getObjectGroup("level");
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1u, level->getObjects().size());
    const TMXDictionary& stage = level->getObjects()[0];
    EXPECT_EQ("101", stage.getString("name"));
    // A whole number reads as text without decimals, "100" and not "100.000000", so it can be
    // compared with other texts.
    EXPECT_EQ("100", stage.getString("x")) << "attributes also read as texts";
    EXPECT_EQ("800", stage.getString("y")) << "50 x 30 pixels high, less the file's 700";
    EXPECT_EQ(3u, stage.getUnsigned("gid"));
    EXPECT_TRUE(stage.getPolylinePoints().empty());

    const engine::TMXObjectGroup* line = map->getObjectGroup("line");
    ASSERT_NE(nullptr, line);
    EXPECT_EQ("dot_dim.png", line->getProperties().getString("line_an"));
    EXPECT_EQ("dot_lit.png", line->getProperties().getString("line_liang"));
    const auto& points = line->getObjects()[0].getPolylinePoints();
    struct P {
        float x, y;
    };
    // The file has two blanks in a row and a number with a plus sign, and both are accepted. The
    // word "broken" drops out alone, and reading goes on with the pair 8,9.
    const std::vector<P> want = {{0, 0}, {20, 30}, {-5.5f, 7}, {8, 9}};
    ASSERT_EQ(want.size(), points.size()) << "a pair without its comma is skipped";
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(want[i].x, points[i].x) << i;
        // The object's own y is turned to count from the bottom, but these offsets are not. Code
        // that places the points has to subtract them: the point 20,30 of the object at 100,800
        // lies at 120,770.
        EXPECT_FLOAT_EQ(want[i].y, points[i].y) << i << " offsets as in the file, y down";
    }
    EXPECT_TRUE(line->getObjects()[1].getPolylinePoints().empty());
    EXPECT_EQ(nullptr, map->getObjectGroup("map")) << "a missing group";

    struct Case {
        uint32_t gid;
        const char* picture;  // null: no properties
    };
    // A tile's gid is the first id of its tileset plus the tile's own id: 1 + 2 = 3 for the house
    // and 10 + 1 = 11 for the tower. Flip flags are masked off before the search, so 0xE0000003
    // also ends at 3.
    for (const Case& c : {
             Case{1, "bg_1"},
             Case{3, "house"},            // a tile given twice keeps its first properties
             Case{0x80000003u, "house"},  // flipped horizontally
             Case{0xE0000003u, "house"},  // every flip flag
             Case{11, "tower"},           // the second tileset's first id plus 1
             Case{2, nullptr},            // a tile without properties
             Case{10, nullptr},
             Case{0, nullptr},
         }) {
        const TMXDictionary* properties = map->getPropertiesForGID(c.gid);
        if (c.picture == nullptr) {
            // A tile without properties gives null and not an empty dictionary, so a caller has to
            // check before reading a value.
            EXPECT_EQ(nullptr, properties) << c.gid;
        } else {
            ASSERT_NE(nullptr, properties) << c.gid;
            EXPECT_EQ(c.picture, properties->getString("picture")) << c.gid;
        }
    }
    // Comes from the first of the two elements for tile 2; the second one has no size and does not
    // replace it.
    EXPECT_EQ("2", map->getPropertiesForGID(3)->getString("size"));
}

TEST_F(TMXMapInfoTest, ReadsFilesThroughFileUtilsWithPicturesBesideTheMap) {
    TempDir dir;
    dir.write("maps/town.tmx", kTown);
    // The search path is the folder above maps, so the map is asked for by the same relative name
    // that its pictures then build on.
    engine::FileUtils::getInstance()->addSearchPath(dir.path());
    TMXMapInfo* map = TMXMapInfo::create("maps/town.tmx");
    ASSERT_NE(nullptr, map);
    // The folder is taken from the name the map was asked for, so the path of the temporary
    // directory does not get into the picture name.
    EXPECT_EQ("maps/ground.png", map->getTilesets()[0]->getSourceImage());
    EXPECT_EQ(1u, linesWith("tile map maps/town.tmx: tile layer \"floor\" not read"));

    m_log.clear();
    // A file that is not there gives null and a message of its own, "not found", which is
    // different from a refusal.
    EXPECT_EQ(nullptr, TMXMapInfo::create("maps/missing.tmx"));
    ASSERT_EQ(1u, m_log.size());
    EXPECT_NE(std::string::npos, m_log[0].find("tile map maps/missing.tmx not found"));
}

TEST_F(TMXMapInfoTest, FileReadsFollowRewritesAndMatchTheReadOfACopiedText) {
    TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(dir.path());
    // Each form of the file in turn, each read twice (the second from kept bytes).
    struct Case {
        const char* label;
        std::string content;
        const char* log;  // what the read logs, or null for a map; no content: the file removed
    };
    // The order matters: all forms are written to one path, so bytes kept from the step before
    // would give the wrong result in the next. The list ends with the town, because the checks
    // after the loop compare the kept bytes with it.
    const Case cases[] = {
        {"a town", kTown, nullptr},
        {"a chapter", kChapter, nullptr},
        {"not a map",
         mapWith("orientation=\"round\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"",
                 kGoodTiles),
         "tile map maps/area.tmx refused"},
        {"missing", "", "tile map maps/area.tmx not found"},
        {"the town again", kTown, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Empty content stands for a file that is gone, not for an empty file.
        if (c.content.empty()) {
            std::filesystem::remove(dir.str("maps/area.tmx"));
        } else {
            dir.write("maps/area.tmx", c.content);
        }
        // The log is cleared before each read, so a bad file has to be reported the second time as
        // well as the first.
        for (int read = 0; read < 2; ++read) {
            m_log.clear();
            TMXMapInfo* map = TMXMapInfo::create("maps/area.tmx");
            if (c.log != nullptr) {
                EXPECT_EQ(nullptr, map);
                EXPECT_EQ(1u, linesWith(c.log));
                // Without a map there is nothing to compare with the read from text.
                continue;
            }
            ASSERT_NE(nullptr, map);
            // A copy, since the log is cleared next for the read from text and both are needed
            // below.
            const std::vector<std::string> fileLog = m_log;
            m_log.clear();
            std::string text;
            ASSERT_TRUE(files->getContents("maps/area.tmx", &text));
            // The folder "maps" is passed by hand here because create takes it from the path; with
            // another folder the picture names would differ.
            EXPECT_EQ(described(TMXMapInfo::createWithXML(text, "maps")), described(map));
            ASSERT_EQ(fileLog.size(), m_log.size()) << "the same notes";
            for (size_t i = 0; i < m_log.size(); ++i) {
                // The start of a line names its source, the path or "(text)", so only the part
                // after the first ": " can be the same in both reads.
                const std::string note = fileLog[i].substr(fileLog[i].find(": ") + 2);
                EXPECT_NE(std::string::npos, m_log[i].find(note)) << m_log[i];
            }
        }
    }
    // The map's reads take the kept bytes themselves and leave them as they were.
    const std::shared_ptr<const std::string> kept = files->getSharedContents("maps/area.tmx");
    ASSERT_NE(nullptr, kept);
    ASSERT_NE(nullptr, TMXMapInfo::create("maps/area.tmx"));
    // Comparing shared pointers compares addresses: the same buffer must still be kept, not a new
    // one with equal text.
    EXPECT_EQ(kept, files->getSharedContents("maps/area.tmx"));
    // Guards the kept bytes against a parser that writes into its input, which would spoil the
    // next read of the file.
    EXPECT_EQ(std::string(kTown), *kept);
}

TEST_F(TMXMapInfoTest, TileRectanglesCountRowsOfThePictureByTheLow29Bits) {
    TMXTilesetInfo* tiles = TMXTilesetInfo::create();
    tiles->setFirstGid(10);
    tiles->setTileSize(engine::Size(32, 32));
    tiles->setImageSize(engine::Size(128, 64));
    struct Case {
        uint32_t gid;
        engine::Rect want;
    };
    // The picture is 128 wide, so it has 4 columns of 32. Gid 14 is tile 4 from the first id 10,
    // which is column 0 of row 1, and gid 17 is tile 7, column 3 of row 1. A gid below the first
    // id gives the first tile instead of wrapping to a huge index.
    for (const Case& c : {
             Case{10, engine::Rect(0, 0, 32, 32)}, Case{13, engine::Rect(96, 0, 32, 32)},
             Case{14, engine::Rect(0, 32, 32, 32)},
             Case{0x80000000u | 14, engine::Rect(0, 32, 32, 32)},   // flipped horizontally
             Case{0xE0000000u | 17, engine::Rect(96, 32, 32, 32)},  // all three flips
             Case{3, engine::Rect(0, 0, 32, 32)},                   // below the first id
         }) {
        EXPECT_EQ(c.want, tiles->rectForGID(c.gid)) << c.gid;
    }
    tiles->setSpacing(2);
    tiles->setMargin(1);
    // Two tiles a side with a margin of 1 at the edges and 2 pixels between them, 68 in all. From
    // one tile to the next it is 34 pixels, so the second column starts at 1 + 34 = 35.
    tiles->setImageSize(engine::Size(1 + 32 + 2 + 32 + 1, 1 + 32 + 2 + 32 + 1));
    EXPECT_EQ(engine::Rect(35, 1, 32, 32), tiles->rectForGID(11));
    EXPECT_EQ(engine::Rect(1, 35, 32, 32), tiles->rectForGID(12));
    // A width of 0 gives no usable column count, so the tiles are taken as one column. Gid 13 is
    // tile 3 and lies at y = 1 + 3 * 34 = 103.
    tiles->setImageSize(engine::Size(0, 0));  // not loaded: one column
    EXPECT_EQ(engine::Rect(1, 1 + 3 * 34, 32, 32), tiles->rectForGID(13));
}

TEST(TMXDictionary, ValuesReadInTheFormAskedFor) {
    struct Case {
        TMXDictionary::Value value;
        std::string text;
        double number;
        int asInt;
        uint32_t asUnsigned;
    };
    using V = TMXDictionary::Value;
    // Texts are read up to the first character that does not fit, so "px" is ignored, and 12.75 is
    // cut to 12. A text that is no finite number, such as "inf" or 1e400, reads 0, while a stored
    // number too large for the integer type stops at the limit of that type. Negative values read
    // 0 as unsigned.
    for (const Case& c : {
             Case{V::text(" +12.75px"), " +12.75px", 12.75, 12, 12u},
             Case{V::text("-3"), "-3", -3.0, -3, 0u},
             Case{V::text("word"), "word", 0.0, 0, 0u},
             Case{V::text("inf"), "inf", 0.0, 0, 0u},
             Case{V::text("1e400"), "1e400", 0.0, 0, 0u},
             Case{V::number(3221225532.0), "3221225532", 3221225532.0, 2147483647, 3221225532u},
             Case{V::number(1e20), "1e+20", 1e20, 2147483647, 4294967295u},
             Case{V::number(-1e20), "-1e+20", -1e20, -2147483647 - 1, 0u},
             Case{V::number(160.0), "160", 160.0, 160, 160u},
         }) {
        EXPECT_EQ(c.text, c.value.asString()) << c.text;
        EXPECT_DOUBLE_EQ(c.number, c.value.asDouble()) << c.text;
        EXPECT_EQ(c.asInt, c.value.asInt()) << c.text;
        EXPECT_EQ(c.asUnsigned, c.value.asUnsigned()) << c.text;
    }
    TMXDictionary dictionary;
    dictionary.set("a", V::text("1"));
    dictionary.set("b", V::number(2));
    // Setting a name again replaces its value in place: "a" stays the first entry and reads 3, and
    // the size stays 2.
    dictionary.set("a", V::text("3"));
    ASSERT_EQ(2u, dictionary.size()) << "a name set again keeps its place";
    EXPECT_EQ("a", dictionary.entries()[0].first);
    EXPECT_EQ(3, dictionary.getInt("a"));
    // A missing name gives 0 or the empty text, so a caller cannot tell it from a stored 0 or ""
    // this way.
    EXPECT_EQ(0, dictionary.getInt("missing"));
    EXPECT_EQ("", dictionary.getString("missing"));
}

}  // namespace
