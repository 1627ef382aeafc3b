// The emitter with animatable properties: frame grids, the frame step, the
// half-texel coordinates, the particle anchor, the active switch and the
// layout properties, on real textures and a real layout file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CCBPParticleSystemExt.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

namespace {

// Makes a texture of side x side pixels from as many rows of 'W'. The release gives up the
// reference that came with the image once the texture has been created from it.
engine::Texture2D* squareTexture(unsigned side) {
    engine::Image* image = fixtureImage(std::vector<std::string>(side, std::string(side, 'W')));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    return texture;
}

// One still particle at a time, where the emitter is.
CCBPParticleSystemExt* oneParticle() {
    // Set up so that the same particle can be followed through a test: the fixed seed makes runs
    // repeatable, at 1000 a second one is due in the first update of 0.01 s, the total of 1 lets
    // no second one in, and a life of 10 s outlasts the updates made here.
    CCBPParticleSystemExt* emitter = CCBPParticleSystemExt::create();
    emitter->setTotalParticles(1);
    emitter->setRandomSeed(3);
    emitter->setEmissionRate(1000);
    emitter->setLife(10);
    emitter->setStartSize(10);
    // The end size follows the start size, so the quad stays 10 wide however old the particle is.
    emitter->setEndSize(engine::ParticleSystemQuad::START_SIZE_EQUAL_TO_END_SIZE);
    emitter->setPositionType(engine::ParticleSystemQuad::PositionType::GROUPED);
    return emitter;
}

// Adds nothing to the engine fixture; it gives these tests a suite name of their own.
class ParticleExtTest : public EngineTestFixture {};

TEST_F(ParticleExtTest, ATwoByTwoGridOfASquareTextureAndItsFrameStep) {
    CCBPParticleSystemExt* emitter = oneParticle();
    emitter->setTexture(squareTexture(64));
    emitter->setSplitX(2);
    emitter->setSplitY(2);
    emitter->setIntervalTime(0.1f);
    EXPECT_EQ(4, emitter->getFrameCount());
    // 64 texels split in two give frames of 32 x 32. The origins run along x first and then y, so
    // frame 3 begins at (32, 32).
    EXPECT_EQ(engine::Rect(0, 0, 32, 32), emitter->getFrameRect());
    EXPECT_EQ((std::vector<engine::Vec2>{{0, 0}, {32, 0}, {0, 32}, {32, 32}}), emitter->getFrameOrigins());

    // 0.01 s is far below the interval of 0.1 s, yet the frame goes from 0 to 1, as a new particle
    // steps at once. Each update of 0.11 s then passes the interval once: 2, 3, and round to 0.
    emitter->update(0.01f);
    ASSERT_EQ(1u, emitter->getParticleCount());
    std::vector<int> shown{emitter->getParticles()[0].frameIndex};
    for (int i = 0; i < 3; ++i) {
        emitter->update(0.11f);
        shown.push_back(emitter->getParticles()[0].frameIndex);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0}), shown) << "a newborn steps on its first update";

    // Back on frame 3: its half-texel coordinates.
    emitter->update(0.11f);
    emitter->update(0.11f);
    emitter->update(0.11f);
    ASSERT_EQ(3, emitter->getParticles()[0].frameIndex);
    const engine::V2F_C4B_T2F_Quad& quad = emitter->getQuads()[0];
    // Frame 3 covers texels 32 to 64. Moved half a texel inwards, its edges are 32.5 / 64 = 65/128
    // and 63.5 / 64 = 127/128, which keeps linear filtering from taking in the neighbouring frame.
    EXPECT_FLOAT_EQ(65.0f / 128.0f, quad.tl.texCoords.x);
    EXPECT_FLOAT_EQ(65.0f / 128.0f, quad.tl.texCoords.y);
    EXPECT_FLOAT_EQ(127.0f / 128.0f, quad.br.texCoords.x);
    EXPECT_FLOAT_EQ(127.0f / 128.0f, quad.br.texCoords.y);
    // The top corners share one y and the bottom corners another, so the frame is neither turned
    // nor skewed.
    EXPECT_EQ(quad.tl.texCoords.y, quad.tr.texCoords.y);
    EXPECT_EQ(quad.bl.texCoords.y, quad.br.texCoords.y);
}

TEST_F(ParticleExtTest, SplitsBelowOneCountAsOneAndRandomFramesStayInTheGrid) {
    CCBPParticleSystemExt* emitter = oneParticle();
    emitter->setTexture(squareTexture(8));
    // Zero and negative splits are both stored as 1, which keeps the frame size free of a division
    // by zero.
    emitter->setSplitX(0);
    emitter->setSplitY(-4);
    EXPECT_EQ(1, emitter->getSplitX());
    EXPECT_EQ(1, emitter->getFrameCount());
    // With splitY still at 1 this is a grid of 3 x 1, so the allowed indices are 0, 1 and 2.
    emitter->setSplitX(3);
    emitter->setRandomFrameMode(true);
    // With an interval of 0 there is no wait between steps, so the 50 updates give many picks to
    // check against the range.
    emitter->setIntervalTime(0.0f);
    for (int i = 0; i < 50; ++i) {
        emitter->update(0.01f);
        ASSERT_EQ(1u, emitter->getParticleCount());
        EXPECT_LT(emitter->getParticles()[0].frameIndex, 3);
        EXPECT_GE(emitter->getParticles()[0].frameIndex, 0);
    }
}

TEST_F(ParticleExtTest, AnchorIsClampedAndPlacesTheQuad) {
    CCBPParticleSystemExt* emitter = oneParticle();
    // Each component is clamped to 0..1 by itself: -1 becomes 0 and 2 becomes 1.
    emitter->setParticleAnthorPoint(engine::Vec2(-1, 2));
    EXPECT_EQ(engine::Vec2(0, 1), emitter->getParticleAnthorPoint());
    // Anchor (0, 0) puts the particle's bottom left corner on the source position, so the quad of
    // 10 reaches from (100, 100) to (110, 110).
    emitter->setParticleAnthorPoint(engine::Vec2(0, 0));
    emitter->setSourcePosition(engine::Vec2(100, 100));
    emitter->update(0.01f);
    ASSERT_EQ(1u, emitter->getParticleCount());
    const engine::V2F_C4B_T2F_Quad& quad = emitter->getQuads()[0];
    EXPECT_EQ(engine::Vec2(100, 100), quad.bl.vertices);
    EXPECT_EQ(engine::Vec2(110, 100), quad.br.vertices);
    EXPECT_EQ(engine::Vec2(100, 110), quad.tl.vertices);
    EXPECT_EQ(engine::Vec2(110, 110), quad.tr.vertices);

    // No anchor is set on this one, which leaves the particle centred: half of 20 and half of 6 on
    // either side of (100, 100) give (90, 97) and (110, 103). The common size of 10 plays no part
    // in rect mode.
    CCBPParticleSystemExt* centred = oneParticle();
    centred->setSourcePosition(engine::Vec2(100, 100));
    centred->setUseRectParticle(true);
    centred->setStartSizeX(20);
    centred->setEndSizeX(20);
    centred->setStartSizeY(6);
    centred->setEndSizeY(6);
    centred->update(0.01f);
    const engine::V2F_C4B_T2F_Quad& rect = centred->getQuads()[0];
    EXPECT_EQ(engine::Vec2(90, 97), rect.bl.vertices) << "a rect particle has its own width and height";
    EXPECT_EQ(engine::Vec2(110, 103), rect.tr.vertices);
}

// A key is on for a rate strictly between 0 and 1. Rates outside are clamped first, so -3 ends as
// 0 and 7 as 1, and both ends mean off. lifeKey counts from 0 while the setters count from 1:
// life1 is lifeKey(0), life4 is lifeKey(3).
TEST_F(ParticleExtTest, KeyRateSettersClampAndSwitch) {
    CCBPParticleSystemExt* emitter = CCBPParticleSystemExt::create();
    struct Case {
        float rate;
        float stored;
        bool on;
    };
    for (const Case& c : {Case{0.5f, 0.5f, true}, Case{0.0f, 0.0f, false}, Case{1.0f, 1.0f, false},
                          Case{-3.0f, 0.0f, false}, Case{7.0f, 1.0f, false}}) {
        emitter->setKeyRatelife1(c.rate);
        EXPECT_EQ(c.stored, emitter->getKeyRatelife1()) << c.rate;
        EXPECT_EQ(c.on, emitter->lifeKey(0).on) << c.rate;
    }
    // The values of a key are stored whether or not its rate has been set; key 4 has been given
    // none here.
    emitter->setLife4_SizeX(12);
    emitter->setLife4_SpeedVar(3);
    emitter->setLife4_Color(engine::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(12.0f, emitter->lifeKey(3).sizeX);
    EXPECT_EQ(3.0f, emitter->getLife4_SpeedVar());
    EXPECT_EQ(0.4f, emitter->getLife4_Color().a);
}

TEST_F(ParticleExtTest, ActiveSwitchRestartsOnlyWhenItChanges) {
    CCBPParticleSystemExt* emitter = oneParticle();
    emitter->update(0.01f);
    ASSERT_EQ(1u, emitter->getParticleCount());
    // Time has to have passed before the check, or a needless restart back to 0 could not be told
    // from doing nothing.
    const float elapsed = emitter->getElapsed();
    emitter->setActive(true);
    EXPECT_EQ(elapsed, emitter->getElapsed()) << "already active: nothing";
    EXPECT_EQ(1u, emitter->getParticleCount());
    emitter->setActive(false);
    EXPECT_FALSE(emitter->isActive());
    emitter->setActive(true);
    EXPECT_TRUE(emitter->isActive());
    // Switching back on restarts the emitter's clock, while the particle from before is still to
    // be cleared away.
    EXPECT_EQ(0.0f, emitter->getElapsed());
    emitter->update(0.01f);  // the ended particle goes
    // With room for a single particle, the new one can appear once the ended one has made way.
    emitter->update(0.01f);
    EXPECT_EQ(1u, emitter->getParticleCount()) << "emitting again";
}

TEST_F(ParticleExtTest, LayoutPropertiesReachTheEmitter) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "layout");
    // Where an attribute holds a pair, the first part is the value and the second its variance:
    // "8,1" is a size of 8 with variance 1. A colour takes four numbers for each, so the 0.5 is
    // the green variance.
    std::ofstream(dir.path() + "layout/fx.ccbi") << R"(<layout>
  <node class="CCParticleSystemQuadExt" splitX="2" splitY="3" intervalTime="0.25" keyRatelife2="0.4"
        life2_SizeX="8,1" life2_Color="1,0,0,1,0,0.5,0,0" particleAnthorPoint="0,1" randomFrameMode="true"
        useRectParticle="true" useParticleSpeedModel="true" startSizeX="5,2" rotationSpeed="30,3" active="false"/>
</layout>)";
    engine::FileUtils::getInstance()->addSearchPath(dir.path());
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    // The name must equal the class attribute in the layout, and the loader is registered before
    // the file is read.
    library->registerNodeLoader("CCParticleSystemQuadExt", ParticleSystemExtLoader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    reader->setLayoutDirectory("layout/");
    auto* emitter = dynamic_cast<CCBPParticleSystemExt*>(reader->readNodeGraphFromFile("fx"));
    ASSERT_NE(nullptr, emitter);
    // Each attribute in the file was claimed by a loader. One whose name no longer matches its
    // loader's, particleAnthorPoint included, would be listed here.
    EXPECT_TRUE(reader->getReport().unknownProperties.empty());
    EXPECT_EQ(2, emitter->getSplitX());
    EXPECT_EQ(6, emitter->getFrameCount());
    EXPECT_EQ(0.25f, emitter->getIntervalTime());
    // The rate 0.4 lies between 0 and 1, so reading it also switches key 2 on, just as the setter
    // does.
    EXPECT_TRUE(emitter->lifeKey(1).on);
    EXPECT_EQ(8.0f, emitter->getLife2_SizeX());
    EXPECT_EQ(1.0f, emitter->getLife2_SizeXVar());
    EXPECT_EQ(0.5f, emitter->getLife2_ColorVar().g);
    EXPECT_EQ(engine::Vec2(0, 1), emitter->getParticleAnthorPoint());
    EXPECT_TRUE(emitter->getRandomFrameMode());
    EXPECT_TRUE(emitter->getUseRectParticle());
    EXPECT_TRUE(emitter->getUseParticleSpeedModel());
    EXPECT_EQ(5.0f, emitter->getStartSizeX());
    EXPECT_EQ(2.0f, emitter->getStartSizeXVar());
    EXPECT_EQ(30.0f, emitter->getRotationSpeed());
    EXPECT_FALSE(emitter->isActive());
}

}  // namespace
