// Map object layers over the engine's tile-map reader, on the fixture map
// data/objects.tmx (10 x 8 tiles of 32 x 32, tilesets from ids 1 and 50, the
// object group "things"), its two pictures written by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TMXObjectBatchNode.h"
#include "TMXObjectLayer.h"
#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTilesetInfo.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

using engine::Vec2;

namespace {

std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(ZOV_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TMXObjectLayerTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        const std::vector<std::string> picture(128, std::string(128, 'W'));
        m_dir.write("ground.png", fixturePng(picture));
        m_dir.write("props.png", fixturePng(picture));
        m_text = fixtureText("objects.tmx");
        ASSERT_FALSE(m_text.empty());
    }

    // The fixture map, with one text of it replaced.
    engine::TMXMapInfo* map(const std::string& from = std::string(), const std::string& to = std::string()) {
        std::string text = m_text;
        if (!from.empty()) {
            text.replace(text.find(from), from.size(), to);
        }
        return engine::TMXMapInfo::createWithXML(text, m_dir.path());
    }

    TMXObjectBatchNode* batch(TMXObjectLayer* layer, int tag) {
        return dynamic_cast<TMXObjectBatchNode*>(layer->getChildByTag(tag));
    }

    TempDir m_dir;
    std::string m_text;
};

TEST_F(TMXObjectLayerTest, LoadingMakesABatchPerTilesetAndASpritePerObjectWithAnId) {
    TMXObjectLayer* layer = TMXObjectLayer::create("things", map(), true);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(engine::Size(32, 32), layer->getTileSize());
    EXPECT_EQ(engine::Size(10, 8), layer->getMapTileSize());
    EXPECT_EQ(engine::Size(320, 256), layer->getMapSize());
    EXPECT_FLOAT_EQ(29.0f, layer->getBatchCapacity());
    EXPECT_EQ("spawn", layer->getProperties().getString("kind"));
    EXPECT_EQ((std::vector<int>{10000050, 10000001}), layer->getBatchTags()) << "in the order first needed";

    TMXObjectBatchNode* props = batch(layer, 10000050);
    TMXObjectBatchNode* ground = batch(layer, 10000001);
    ASSERT_NE(nullptr, props);
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(101, props->getZOrder());
    EXPECT_EQ(100, ground->getZOrder());
    EXPECT_EQ(29u, props->getCapacity());
    EXPECT_EQ(engine::Size(320, 256), props->getContentSize());
    EXPECT_EQ(engine::Size(128, 128), props->getTileSet()->getImageSize()) << "the loaded picture's size";

    // gid 60 and the mirrored 60 in the second tileset, gid 10 in the first; the
    // object without an id makes nothing.
    ASSERT_EQ(2u, props->getChildrenCount());
    ASSERT_EQ(1u, ground->getChildrenCount());
    for (engine::Node* child : props->getChildren()) {
        auto* sprite = static_cast<engine::Sprite*>(child);
        EXPECT_EQ(-1, sprite->getTag());
        EXPECT_EQ(engine::Rect(64, 64, 32, 32), sprite->getTextureRect())
            << "cut by the low 29 bits: tile 10 of a four-tile row";
        EXPECT_EQ(Vec2(0, 0), sprite->getAnchorPoint());
        EXPECT_EQ(props->getTexture(), sprite->getTexture());
    }
    EXPECT_EQ(Vec2(64, 160), props->getChildren()[0]->getPosition()) << "y from the bottom edge";
    EXPECT_EQ(Vec2(96, 192), props->getChildren()[1]->getPosition());
    EXPECT_EQ(engine::Rect(32, 64, 32, 32),
              static_cast<engine::Sprite*>(ground->getChildren()[0])->getTextureRect());
    EXPECT_EQ(nullptr, layer->tileAt(Vec2(2, 2))) << "sprites made at load are not found by position";
    EXPECT_EQ(nullptr, layer->tileAt(Vec2(1, 0)));
}

TEST_F(TMXObjectLayerTest, ObjectPositionsMapToTiles) {
    engine::TMXMapInfo* info = map();
    TMXObjectLayer* layer = TMXObjectLayer::create("things", info, false);
    ASSERT_NE(nullptr, layer);
    const engine::TMXDictionary& chest = info->getObjectGroup("things")->getObjects()[0];
    EXPECT_EQ(Vec2(2, 2), layer->objectPosToTilePos(Vec2(chest.getFloat("x"), chest.getFloat("y"))))
        << "the file's (64, 96)";
    struct Case {
        Vec2 object;
        Vec2 tile;
    };
    for (const Case& c : {
             Case{Vec2(0, 300), Vec2(0, -1)},
             Case{Vec2(319, 1), Vec2(9, 7)},
             Case{Vec2(1e30f, -1e30f), Vec2(2147483647.0f, 2147483647.0f)},
             Case{Vec2(-1e30f, 1e30f), Vec2(-2147483648.0f, -2147483648.0f)},
         }) {
        EXPECT_EQ(c.tile, layer->objectPosToTilePos(c.object)) << c.object.x << ", " << c.object.y;
    }
}

TEST_F(TMXObjectLayerTest, TilesPutAtPositionsAreFoundKeptAndRemoved) {
    TMXObjectLayer* layer = TMXObjectLayer::create("things", map(), false);
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(layer->getBatchTags().empty()) << "no sprites asked for, no batch made";
    EXPECT_EQ(1007003, TMXObjectLayer::getTagByPos(Vec2(3, 7)));
    EXPECT_EQ(1000000, TMXObjectLayer::getTagByPos(Vec2(0, 0)));
    EXPECT_EQ(Vec2(96, 0), layer->positionAt(Vec2(3, 7)));

    layer->setTileGid(5, Vec2(3, 7));
    engine::Sprite* first = layer->tileAt(Vec2(3, 7));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1007003, first->getTag());
    EXPECT_EQ(Vec2(96, 0), first->getPosition());
    EXPECT_EQ(engine::Rect(0, 32, 32, 32), first->getTextureRect());
    layer->setTileGid(20, Vec2(0, 0));
    ASSERT_NE(nullptr, layer->tileAt(Vec2(0, 0)));
    EXPECT_EQ(1000000, layer->tileAt(Vec2(0, 0))->getTag());
    EXPECT_EQ((std::vector<int>{10000001}), layer->getBatchTags());

    layer->setTileGid(6, Vec2(3, 7));
    EXPECT_EQ(first, layer->tileAt(Vec2(3, 7))) << "a second id of the tileset keeps the sprite";
    EXPECT_EQ(engine::Rect(0, 32, 32, 32), first->getTextureRect());

    layer->setTileGid(0x40000000u | 55, Vec2(4, 4));
    TMXObjectBatchNode* props = batch(layer, 10000050);
    ASSERT_NE(nullptr, props) << "a flipped id finds its tileset by its low bits";
    EXPECT_EQ(engine::Rect(32, 32, 32, 32), layer->tileAt(Vec2(4, 4))->getTextureRect());
    EXPECT_EQ((std::vector<int>{10000001, 10000050}), layer->getBatchTags());

    layer->setTileGid(0, Vec2(3, 7));
    EXPECT_EQ(nullptr, layer->tileAt(Vec2(3, 7))) << "id 0 removes the tile";
    EXPECT_NE(nullptr, layer->tileAt(Vec2(0, 0)));
    layer->removeTileAtPos(Vec2(4, 4));
    EXPECT_EQ(0u, props->getChildrenCount());
}

TEST_F(TMXObjectLayerTest, OnIsometricMapsEveryObjectIsAtTheFirstTile) {
    TMXObjectLayer* layer = TMXObjectLayer::create(
        "things", map("orientation=\"orthogonal\"", "orientation=\"isometric\""), true);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(engine::TMXMapInfo::ISOMETRIC, layer->getLayerOrientation());
    EXPECT_EQ(Vec2(0, 0), layer->objectPosToTilePos(Vec2(64, 160)));
    EXPECT_EQ(Vec2(0, 0), layer->positionAt(Vec2(3, 7)));
    TMXObjectBatchNode* props = batch(layer, 10000050);
    ASSERT_NE(nullptr, props);
    EXPECT_EQ(2u, props->getChildrenCount()) << "each object still has its sprite";
    layer->setTileGid(7, Vec2(3, 7));
    EXPECT_EQ(Vec2(0, 0), layer->tileAt(Vec2(3, 7))->getPosition());
}

TEST_F(TMXObjectLayerTest, RefusedMapsBuildNothingAndLogOneLine) {
    for (const auto& change : std::vector<std::pair<std::string, std::string>>{
             {"width=\"10\"", "width=\"1001\""},
             {"height=\"8\"", "height=\"0\""},
             {"tileheight=\"32\">", "tileheight=\"4097\">"},
             {"<image source=\"props.png\"/>", "<image source=\"../props.png\"/>"},
             {"<image source=\"ground.png\"/>", "<image source=\"/tmp/ground.png\"/>"},
             {"<?xml", "not XML <?xml"},
         }) {
        m_log.clear();
        engine::TMXMapInfo* refused = map(change.first, change.second);
        EXPECT_EQ(nullptr, refused) << change.second;
        EXPECT_EQ(nullptr, TMXObjectLayer::create("things", refused, true)) << change.second;
        EXPECT_EQ(1u, m_log.size()) << change.second;
    }
}

TEST_F(TMXObjectLayerTest, AMissingGroupOrPictureMakesNothing) {
    TMXObjectLayer* empty = TMXObjectLayer::create("nothing here", map(), true);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->getChildrenCount());
    EXPECT_TRUE(empty->getProperties().empty());

    TMXObjectLayer* blind = TMXObjectLayer::create("things", map("props.png", "gone.png"), true);
    ASSERT_NE(nullptr, blind);
    EXPECT_EQ((std::vector<int>{10000001}), blind->getBatchTags()) << "only the tileset whose picture loads";
    EXPECT_TRUE(logged("gone.png not found"));
    blind->setTileGid(55, Vec2(1, 1));
    EXPECT_EQ(nullptr, blind->tileAt(Vec2(1, 1)));
}

}  // namespace
