// The developer's test pieces outside a session: the scene "HelloWorld",
// the grid's test data source in a real grid view and the sprite mask read
// back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCGridView.h"
#include "HelloWorld.h"
#include "MaskedSprite.h"
#include "TestGridDataSource.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"

namespace {

class TestPieces : public EngineTestFixture {};

TEST_F(TestPieces, HelloWorldShowsNothingAndSwallowsTouches) {
    engine::Scene* scene = HelloWorld::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(1u, scene->getChildren().size());
    auto* layer = dynamic_cast<HelloWorld*>(scene->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getChildren().empty());
    engine::Touch* touch = engine::Touch::create(0, engine::Vec2());
    EXPECT_TRUE(layer->ccTouchBegan(touch));
    layer->ccTouchMoved(touch);
    layer->ccTouchEnded(touch);
    EXPECT_EQ(1, std::count(m_log.begin(), m_log.end(), "ssss"));
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(TestPieces, GridDataSourceCyclesItsColours) {
    TestGridDataSource source;
    CCGridView* grid = CCGridView::create(&source, engine::Size(400.0f, 160.0f));
    ASSERT_NE(grid, nullptr);
    grid->m_gridDelegate = &source;
    grid->reloadData();
    EXPECT_EQ(5, grid->getColumn());
    EXPECT_EQ(4, grid->getRow());
    EXPECT_EQ(50u, grid->getCellCount());
    EXPECT_EQ(engine::Size(80.0f, 40.0f), source.cellSizeForGrid(grid));
    const engine::Color3B colours[] = {{0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
    for (unsigned i = 0; i < 6; ++i) {
        CCGridViewCell* cell = grid->gridCellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        auto* layer = dynamic_cast<engine::LayerColor*>(cell->getChildByTag(TestGridDataSource::kLayerTag));
        ASSERT_NE(layer, nullptr) << i;
        EXPECT_EQ(colours[i % 3], layer->getColor()) << i;
        EXPECT_EQ(255, layer->getOpacity());
        EXPECT_EQ(engine::Size(80.0f, 40.0f), layer->getContentSize());
        auto* label = dynamic_cast<engine::LabelTTF*>(TestGridDataSource::labelOf(cell));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::to_string(i), label->getString());
        EXPECT_EQ(engine::Vec2(40.0f, 20.0f), label->getPosition());
    }
    CCGridViewCell* cell = grid->gridCellAtIndex(1);
    auto* label = dynamic_cast<engine::LabelTTF*>(TestGridDataSource::labelOf(cell));
    engine::Touch* touch = engine::Touch::create(0, engine::Vec2());
    source.gridCellTouchHighlight(grid, cell, touch);
    EXPECT_EQ("Highlight", label->getString());
    source.gridCellTouchUnHighlight(grid, cell, touch);
    EXPECT_EQ("UnHighlight", label->getString());
    source.gridCellTouched(grid, cell);
    EXPECT_EQ("Touched", label->getString());
    source.gridCellAtIndex(grid, cell, 1);
    EXPECT_EQ(1u, cell->getChildren().size()) << "the layer is made once per cell";
}

// The rows of a picture against fixture letters; "." is any transparent pixel.
void expectPixels(const engine::Image& pixels, const std::vector<std::string>& rows, const char* what) {
    ASSERT_EQ(rows.front().size(), pixels.getWidth()) << what;
    ASSERT_EQ(rows.size(), pixels.getHeight()) << what;
    for (unsigned y = 0; y < rows.size(); ++y) {
        for (unsigned x = 0; x < rows[y].size(); ++x) {
            const engine::Color4B want = fixtureColor(rows[y][x]);
            const engine::Color4B got = pixels.getPixel(x, y);
            EXPECT_EQ(want.a, got.a) << what << " " << x << "," << y;
            if (want.a != 0) {
                EXPECT_EQ(want.r, got.r) << what << " " << x << "," << y;
                EXPECT_EQ(want.g, got.g) << what << " " << x << "," << y;
                EXPECT_EQ(want.b, got.b) << what << " " << x << "," << y;
            }
        }
    }
}

TEST_F(TestPieces, MaskKeepsThePictureWhereItIsOpaqueAndTheSpriteIsMirrored) {
    auto sprite = [](const std::vector<std::string>& rows) {
        engine::Image* image = fixtureImage(rows);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        image->release();
        engine::Sprite* made = engine::Sprite::createWithTexture(texture);
        made->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        made->setPosition(0.0f, 0.0f);
        return made;
    };
    engine::Sprite* picture = sprite({"RGBR", "BRGB"});
    engine::Sprite* mask = sprite({"WW..", "WW.."});
    engine::Sprite* masked = maskedSpriteWidthSprite(picture, mask);
    ASSERT_NE(masked, nullptr);
    const engine::Image* pixels = masked->getTexture()->getImage();
    ASSERT_NE(pixels, nullptr);
    // The composite keeps the picture's rows upright.
    expectPixels(*pixels, {"RG..", "BR.."}, "texture");

    // The new sprite is flipped horizontally: drawn, its columns run the
    // other way, its rows stay.
    EXPECT_TRUE(masked->isFlipX());
    EXPECT_FALSE(masked->isFlipY());
    masked->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    masked->setPosition(0.0f, 0.0f);
    engine::RenderTexture* shown = engine::RenderTexture::create(4, 2);
    ASSERT_NE(shown, nullptr);
    shown->beginWithClear(0, 0, 0, 0);
    masked->visit();
    shown->end();
    expectPixels(shown->getPixels(), {"..GR", "..RB"}, "drawn");

    EXPECT_EQ(nullptr, maskedSpriteWidthSprite(nullptr, mask));
}

}  // namespace
