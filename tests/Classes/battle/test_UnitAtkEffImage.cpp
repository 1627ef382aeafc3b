// The screen still: the running scene captured into a kept texture of the
// window size, replaced by the next capture, let go on release; its object
// map stays empty.
#include <gtest/gtest.h>

#include "UnitAtkEffImage.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"

namespace {

// Takes the still through an empty stage, two captures and two releases, and reads pixels back
// from the kept texture's image. The window is fixed at 64 x 48, so the two-coloured scene splits
// at x = 32 and every expected pixel follows from that. The still is a singleton, so it is
// destroyed before and after each test and no texture is carried over. Ownership is checked
// through reference counts.
class UnitAtkEffImageTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(64, 48);
        m_director->getOpenGLView()->setDesignResolutionSize(64, 48, engine::ResolutionPolicy::SHOW_ALL);
        UnitAtkEffImage::destroy();
    }
    void TearDown() override {
        UnitAtkEffImage::destroy();
        EngineTestFixture::TearDown();
    }
    // A scene whose left half is red and right half blue.
    static engine::Scene* halves() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 32, 48));
        engine::LayerColor* right = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 32, 48);
        right->setPosition(32.0f, 0.0f);
        scene->addChild(right);
        return scene;
    }
    static engine::Color4B pixel(engine::Texture2D* texture, unsigned x, unsigned y) {
        return texture->getImage()->getPixel(x, y);
    }
};

TEST_F(UnitAtkEffImageTest, ACaptureKeepsTheRunningSceneUntilTheNextOrTheRelease) {
    UnitAtkEffImage* still = UnitAtkEffImage::instance();
    EXPECT_EQ(nullptr, still->getscreenShoot()) << "none at first";
    still->screenShoot();
    EXPECT_EQ(nullptr, still->getscreenShoot()) << "no running scene: nothing to capture";

    engine::Scene* scene = halves();
    m_director->runWithScene(scene);
    // A frame of zero length runs between handing over the scene and capturing it, so no time
    // passes.
    m_director->mainLoop(0.0f);
    still->screenShoot();
    engine::Texture2D* first = still->getscreenShoot();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->getImage());
    EXPECT_EQ(64u, first->getImage()->getWidth());
    EXPECT_EQ(48u, first->getImage()->getHeight());
    // x = 5 lies in the red half and x = 50 in the blue one, so a blank or mirrored capture fails
    // here.
    EXPECT_EQ(255, pixel(first, 5, 20).r);
    EXPECT_EQ(0, pixel(first, 5, 20).b);
    EXPECT_EQ(255, pixel(first, 50, 20).b);
    EXPECT_EQ(0, pixel(first, 50, 20).r);
    // References waiting in the autorelease pool would still be counted, so the pool is emptied
    // before the count is read.
    engine::AutoreleasePool::getCurrent()->clear();
    EXPECT_EQ(1u, first->getReferenceCount()) << "only the still keeps it";

    // The screen changes; the next capture shows it and lets the first go.
    first->retain();
    scene->removeAllChildren();
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 64, 48));
    still->screenShoot();
    engine::Texture2D* second = still->getscreenShoot();
    ASSERT_NE(nullptr, second);
    // The test's own reference keeps the first texture alive, so its address cannot be reused and
    // differing pointers do prove a new texture.
    EXPECT_NE(first, second);
    // The count was 2 with the test's reference; the second capture takes away the still's.
    EXPECT_EQ(1u, first->getReferenceCount()) << "released by the second capture";
    first->release();
    EXPECT_EQ(255, pixel(second, 5, 20).g);
    EXPECT_EQ(0, pixel(second, 5, 20).r);

    engine::AutoreleasePool::getCurrent()->clear();
    second->retain();
    still->releaseScreenShoot();
    EXPECT_EQ(nullptr, still->getscreenShoot());
    EXPECT_EQ(1u, second->getReferenceCount());
    second->release();
    still->releaseScreenShoot();  // nothing kept: nothing to do
    EXPECT_TRUE(still->objects().empty());
}

}  // namespace
