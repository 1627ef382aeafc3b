// The layout fixture tool's tables, read back by the engine: a layout row
// becomes a file whose timelines, key frames and member nodes the layout
// reader finds; a picture row becomes PNG bytes with a frame list or a
// bitmap font the caches load; a bad row stops the table with its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "Placeholders.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

// Round-trip tests: each writes a small text table, has the fixture tool turn it into files in a
// temporary output directory, and then loads those files with the engine's own readers and caches.
// The output directory is on the engine's search path, so a table's relative names, such as
// "images/sheet.plist", are also the names the engine loads by. Tables live in a second directory,
// apart from the output.
class LayoutFixtureTablesTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(_out.path());
    }
    // Each call overwrites the same t.table, so a returned path has to be used before the next
    // call replaces its text. The unnamed stream is destroyed at the end of its statement, which
    // flushes and closes the file before the tool opens it.
    std::string table(const std::string& text) {
        const std::string path = _tables.path() + "t.table";
        std::ofstream(path) << text;
        return path;
    }
    // The root of a written layout, read by the engine, with its timelines.
    engine::Node* read(const std::string& name, engine::AnimationManager** manager) {
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        reader->setLayoutDirectory("layout/");
        // The manager is fetched after the read and handed out even when the root is null, so the
        // caller checks both.
        engine::Node* root = reader->readNodeGraphFromFile(name, nullptr);
        *manager = reader->getAnimationManager();
        return root;
    }

    TempDir _tables;
    TempDir _out;
};

// The columns are name, root class, timelines, key frames and members. A member's path is made of
// tags, and a range stands for one node per tag: "1/1-3 CCNode" makes nodes 1, 2 and 3 under node
// 1, and "1/1-3/2 CCSprite" gives each of those three a sprite tagged 2. A word in place of a tag,
// like "label", names a node directly under the root.
TEST_F(LayoutFixtureTablesTest, ALayoutRowIsReadBackWithItsTimelinesKeyFramesAndMembers) {
    const std::string path = table(
        "# comment\n\n"
        "box | CCNode | open 0.6 auto, spin_loop 1.5 loop, shut 0.25 | open 0.5 Hit, shut 0 Done |"
        " 1 CCNode, 1/1-3 CCNode, 1/1-3/2 CCSprite, label CCLabelBMFont\n");
    // An empty string means the table was written; any other result is the error text.
    ASSERT_EQ(layoutfixture::writeLayoutTable(path, _out.path()), "");
    engine::AnimationManager* manager = nullptr;
    engine::Node* root = read("box", &manager);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(manager, nullptr);
    const std::vector<engine::AnimationManager::Sequence>& sequences = manager->getSequences();
    ASSERT_EQ(sequences.size(), 3u);
    EXPECT_EQ(sequences[0].name, "open");
    EXPECT_FLOAT_EQ(sequences[0].duration, 0.6f);
    // The "auto" flag on the first timeline is what selects it here.
    EXPECT_EQ(manager->getAutoPlaySequenceId(), sequences[0].id);
    ASSERT_EQ(sequences[0].callbacks.size(), 1u);
    EXPECT_FLOAT_EQ(sequences[0].callbacks[0].time, 0.5f);
    EXPECT_EQ(sequences[0].callbacks[0].selector, "Hit");
    EXPECT_EQ(sequences[1].chainedId, sequences[1].id) << "a loop chains to itself";
    // A timeline with no flag chains to nothing, which is stored as -1.
    EXPECT_EQ(sequences[2].chainedId, -1);
    // A key frame at time 0 is accepted, and at(0) throws if the callback list is empty instead of
    // reading past it.
    EXPECT_EQ(sequences[2].callbacks.at(0).selector, "Done");

    engine::Node* holder = root->getChildByTag(1);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 3u);
    for (int tag = 1; tag <= 3; ++tag) {
        engine::Node* slot = holder->getChildByTag(tag);
        ASSERT_NE(slot, nullptr) << tag;
        ASSERT_EQ(slot->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<engine::Sprite*>(slot->getChildByTag(2)), nullptr) << tag;
    }
    EXPECT_EQ(root->getChildrenCount(), 2u) << "the holder and the named label";
}

TEST_F(LayoutFixtureTablesTest, ABadRowStopsTheTableWithItsLine) {
    // The key frame rows cover both ways to miss a timeline: "t 2" lies past the length of 1, and
    // "u" was never listed. In the member rows, a parent has to come before its child, and a range
    // may neither run backwards (5-1) nor reach 100.
    struct Case {
        const char* row;
        const char* why;
    } cases[] = {
        {"a | CCNode | t 1", "five columns"},
        {"../a | CCNode | t 1 | |", "not a plain file name"},
        {"a | Bad-Class | t 1 | |", "not a class name"},
        {"a | CCNode | t | |", "not NAME LENGTH"},
        {"a | CCNode | t -1 | |", "not NAME LENGTH"},
        {"a | CCNode | t nan | |", "not NAME LENGTH"},
        {"a | CCNode | t 1 sometimes | |", "unknown flag"},
        {"a | CCNode | t 1, t 2 | |", "listed twice"},
        {"a | CCNode | t 1 | t 2 Key |", "not within a timeline"},
        {"a | CCNode | t 1 | u 0 Key |", "not within a timeline"},
        {"a | CCNode | t 1 | t 0 bad-key |", "not TIMELINE TIME SELECTOR"},
        {"a | CCNode | | | 1/2 CCNode", "no node listed before it"},
        {"a | CCNode | | | 1 CCNode, 1 CCSprite", "listed twice"},
        {"a | CCNode | | | 5-1 CCNode", "neither a tag"},
        {"a | CCNode | | | 1-100 CCNode", "neither a tag"},
        {"a | CCNode | | | 1 \"x\"", "not PATH CLASS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string path = table(std::string("# first\n") + c.row + "\n");
        const std::string error = layoutfixture::writeLayoutTable(path, _out.path());
        // rfind with position 0 can match only at the start, so the error has to begin with the
        // path and line.
        EXPECT_EQ(error.rfind(path + ":2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // The second row is the one blamed. Getting as far as the duplicate check also shows that
    // empty timeline, key frame and member columns are allowed.
    const std::string twice = table("a | CCNode | | |\na | CCNode | | |\n");
    EXPECT_NE(layoutfixture::writeLayoutTable(twice, _out.path()).find(":2: layout \"a\" listed twice"),
              std::string::npos);
    EXPECT_NE(layoutfixture::writeLayoutTable(table("# nothing\n"), _out.path()).find("no rows"),
              std::string::npos);
    EXPECT_NE(layoutfixture::writeLayoutTable(_tables.path() + "missing", _out.path()).find("cannot be read"),
              std::string::npos);
}

TEST_F(LayoutFixtureTablesTest, APictureRowIsASheetWithItsFrameListOrAFont) {
    const std::string path = table(
        "images/sheet.pkm | 4 | a.png b.png c.png\n"
        "images/plain.png | 8 |\n"
        "fonts/digits.fnt | 5 | 0123\n");
    ASSERT_EQ(layoutfixture::writePictureTable(path, _out.path()), "");
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("images/sheet.plist"));
    engine::SpriteFrame* c = frames->findSpriteFrame("c.png");
    ASSERT_NE(c, nullptr);
    // Frames sit side by side in the order listed, so the third starts at 2 * 4 = 8 and the sheet
    // is 3 * 4 = 12 wide.
    EXPECT_EQ(c->getRect(), engine::Rect(8, 0, 4, 4));
    EXPECT_EQ(c->getTexture()->getPixelsWide(), 12u) << "PNG bytes, whatever the name";
    EXPECT_EQ(c->getTexture()->getPixelsHigh(), 4u);
    // The same texture pointer shows that the frame list refers to the picture by the very name
    // the table gave it.
    EXPECT_EQ(c->getTexture(), engine::TextureCache::getInstance()->addImage("images/sheet.pkm"));
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("images/plain.png")->getPixelsWide(), 8u);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist("images/plain.plist")) << "no frames, no list";
    engine::LabelBMFont* label = engine::LabelBMFont::create("3210", "fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    // Four characters of 5 pixels each make 20 by 5.
    EXPECT_EQ(label->getContentSize(), engine::Size(20, 5));
}

// A picture's frames are the sample placeholders' boxes, not white squares:
// each frame's cell has its kind's border round its kind's fill (a kind read
// from the frame's name), a frameless picture one box of its own name's kind,
// and a font's characters white outlines with clear insides.
TEST_F(LayoutFixtureTablesTest, EachFrameIsABoxOfItsKindsTintWithABorder) {
    const std::string path = table(
        "images/kinds.png | 16 | red_xuetiao.png ok_btn.png wuxing_1.png panel_bg.png\n"
        "images/small.png | 4  | a_bar.png b_icon.png\n"
        "images/glow_bg.png | 6 |\n"
        "images/digits.fnt | 4 | 01\n");
    ASSERT_EQ(layoutfixture::writePictureTable(path, _out.path()), "");
    // Decodes the written file directly, without the texture cache. The caller owns the returned
    // image and releases it. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // lambda that returns a value.
    auto image = [this](const char* file) {
        std::ifstream in(_out.path() + file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* picture = new engine::Image();
        EXPECT_TRUE(
            picture->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
            << file;
        return picture;
    };
    auto colour = [](const uint8_t* rgba) { return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]); };
    // A cell's left edge is its frame's index times the side: the third 16-pixel frame starts at
    // 32.
    struct Cell {
        const char* file;
        unsigned left;
        unsigned side;
        sampleassets::Kind kind;
    } cells[] = {
        {"images/kinds.png", 0, 16, sampleassets::Kind::Bar},
        {"images/kinds.png", 16, 16, sampleassets::Kind::Button},
        {"images/kinds.png", 32, 16, sampleassets::Kind::Icon},
        {"images/kinds.png", 48, 16, sampleassets::Kind::Background},
        {"images/small.png", 0, 4, sampleassets::Kind::Bar},
        {"images/small.png", 4, 4, sampleassets::Kind::Icon},
        {"images/glow_bg.png", 0, 6, sampleassets::Kind::Background},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.left));
        engine::Image* picture = image(c.file);
        const sampleassets::Tint& tint = sampleassets::tintOf(c.kind);
        // The border is 1 pixel thick below a side of 8 and 2 from there on. For the cell at 16,
        // column 17 is still border and column 18, row 2 is already fill.
        const unsigned edge = c.side < 8 ? 1 : 2;
        EXPECT_EQ(picture->getHeight(), c.side) << "the cell keeps its size";
        EXPECT_EQ(picture->getPixel(c.left, 0), colour(tint.border));
        EXPECT_EQ(picture->getPixel(c.left + c.side - 1, c.side - 1), colour(tint.border));
        EXPECT_EQ(picture->getPixel(c.left + edge - 1, c.side / 2), colour(tint.border));
        EXPECT_EQ(picture->getPixel(c.left + edge, edge), colour(tint.fill)) << "inside the border";
        EXPECT_EQ(picture->getPixel(c.left + c.side / 2, c.side / 2), colour(tint.fill));
        picture->release();
    }
    // A font row's picture lies beside its .fnt under the same name with .png; two characters of 4
    // pixels make it 8 wide.
    engine::Image* glyphs = image("images/digits.png");
    EXPECT_EQ(glyphs->getWidth(), 8u);
    for (unsigned left : {0u, 4u}) {
        EXPECT_EQ(glyphs->getPixel(left, 0), engine::Color4B(255, 255, 255, 255)) << left;
        EXPECT_EQ(glyphs->getPixel(left + 1, 1), engine::Color4B(0, 0, 0, 0)) << left;
        EXPECT_EQ(glyphs->getPixel(left + 3, 2), engine::Color4B(255, 255, 255, 255)) << left;
    }
    glyphs->release();
}

TEST_F(LayoutFixtureTablesTest, ABadPictureRowStopsTheTable) {
    // Cells of 0 and 257 are refused for their size, while 256 gets past that check: its row fails
    // on width, since 33 frames of 256 come to 8448 pixels.
    struct Case {
        const char* row;
        const char* why;
    } cases[] = {
        {"images/a.png | 4", "three columns"},
        {"../a.png | 4 |", "not a plain relative path"},
        {"/tmp/a.png | 4 |", "not a plain relative path"},
        {"images/a b.png | 4 |", "not a plain relative path"},
        {"images/a.png | 0 |", "cell"},
        {"images/a.png | 257 |", "cell"},
        {"images/a.png | 4 | x.png x.png", "listed twice"},
        {"images/a.png | 4 | ../x.png", "not a plain name"},
        {"images/a.fnt | 4 |", "characters as one word"},
        {"images/a.fnt | 4 | 00", "each once"},
        {"images/a.png | 256 | a b c d e f g h i j k l m n o p q r s t u v w x y z A B C D E F G", "wider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string path = table(std::string(c.row) + "\n");
        const std::string error = layoutfixture::writePictureTable(path, _out.path());
        EXPECT_EQ(error.rfind(path + ":1: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace
