/*
 * Checks the state that drawing leaves behind: scissor rectangles, shader programs, draw call
 * counts, recorded segments and node transforms, and also the calls the audio player records. The
 * tests build small node trees and either call visit() on the root themselves or let the director
 * run whole frames, then read the state back from the view, the render context or the node. Draw
 * calls and current transforms are read through static functions of RenderContext, so tests reset
 * the counter before they count and pop each level they push. Helper nodes note what they saw
 * during the walk, since that state is gone once the walk ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawNode.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"

using engine::Rect;
using engine::Vec2;

class RenderStateTest : public EngineTestFixture {};

// What a clipping node does around its children.
class ClippingNode : public engine::Node {
  public:
    static ClippingNode* create(const Rect& clip) {
        auto* node = new ClippingNode();
        node->init();
        node->m_clip = clip;
        node->autorelease();
        return node;
    }
    void visit() override {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // Both values are read before anything is changed, because the view holds one scissor
        // state that nested nodes share and this node has to put back.
        const bool wasOn = view->isScissorEnabled();
        const Rect saved = view->getScissorRect();
        if (wasOn) {
            // Leaves before any state is touched, so nothing needs restoring; the children are
            // skipped and seen keeps its default value.
            if (!saved.intersectsRect(m_clip)) {
                return;
            }
            // A nested clip may only narrow the outer one. With (0, 0, 100, 100) saved and a clip
            // of (50, 60, 100, 100), the rest is (50, 60, 50, 40).
            const Rect both = saved.intersection(m_clip);
            view->setScissorInPoints(both.origin.x, both.origin.y, both.size.width, both.size.height);
        } else {
            view->enableScissorTest();
            view->setScissorInPoints(m_clip.origin.x, m_clip.origin.y, m_clip.size.width, m_clip.size.height);
        }
        seen = view->getScissorRect();
        engine::Node::visit();
        // Undoes just what was done above: a nested node puts the outer rectangle back for its
        // later siblings, while the outermost one only switches the test off and leaves its
        // rectangle set.
        if (wasOn) {
            view->setScissorInPoints(saved.origin.x, saved.origin.y, saved.size.width, saved.size.height);
        } else {
            view->disableScissorTest();
        }
    }
    Rect m_clip;
    Rect seen;
};

TEST_F(RenderStateTest, ScissorIsSavedIntersectedAndRestored) {
    engine::GLView* view = m_director->getOpenGLView();
    ClippingNode* outer = ClippingNode::create(Rect(0, 0, 100, 100));
    ClippingNode* inner = ClippingNode::create(Rect(50, 60, 100, 100));
    ClippingNode* apart = ClippingNode::create(Rect(200, 200, 10, 10));
    outer->addChild(inner);
    outer->addChild(apart);
    outer->visit();
    EXPECT_EQ(Rect(0, 0, 100, 100), outer->seen);
    EXPECT_EQ(Rect(50, 60, 50, 40), inner->seen);
    EXPECT_EQ(Rect(), apart->seen);  // no overlap: not drawn
    EXPECT_FALSE(view->isScissorEnabled());
    EXPECT_EQ(Rect(0, 0, 100, 100), view->getScissorRect());
    // The outer node sets its rectangle once, the inner one sets the intersection and then
    // restores. The node apart returns early and adds none.
    EXPECT_EQ(3u, view->getScissorSetCount());
}

TEST_F(RenderStateTest, ProgramsRecordSourcesUniformsAndUse) {
    engine::GLProgram* program = engine::GLProgram::create("vertex source", "fragment source");
    ASSERT_NE(nullptr, program);
    program->addAttribute(engine::GLProgram::ATTRIBUTE_NAME_POSITION,
                          engine::GLProgram::VERTEX_ATTRIB_POSITION);
    EXPECT_TRUE(program->link());
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(0, program->getAttribute("a_position"));
    EXPECT_EQ(-1, program->getAttribute("a_other"));
    const int level = program->getUniformLocationForName("u_level");
    // Asking for the same name again must give the same location, so a caller may look it up once
    // and keep the number.
    EXPECT_EQ(level, program->getUniformLocationForName("u_level"));
    program->setUniformLocationWith1f(level, 0.5f);
    ASSERT_NE(nullptr, program->getUniform("u_level"));
    EXPECT_EQ(std::vector<float>{0.5f}, *program->getUniform("u_level"));
    EXPECT_EQ("fragment source", program->getFragmentSource());
    // An empty vertex source yields null instead of a program.
    EXPECT_EQ(nullptr, engine::GLProgram::create("", "x"));

    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    engine::GLProgram* standard = cache->programForKey(engine::ShaderCache::POSITION_TEXTURE_COLOR);
    ASSERT_NE(nullptr, standard);
    EXPECT_TRUE(standard->isLinked());
    cache->addProgram(program, "grey");
    EXPECT_EQ(program, cache->programForKey("grey"));
    // Taken just before the reload, so the check below sees one more link whatever the count was.
    // The reload reaches programs added under a custom key too, not just the standard ones.
    const unsigned links = program->getLinkCount();
    EXPECT_EQ(cache->getProgramCount(), cache->reloadDefaultShaders());
    EXPECT_EQ(links + 1, program->getLinkCount());
    EXPECT_EQ(1u, cache->getReloadCount());

    // Sprites take the textured program the cache holds now, also after it
    // was replaced.
    EXPECT_EQ(standard, engine::Sprite::create()->getShaderProgram());
    // Replaces the program under a standard key. Sprites created later get the new one, so the
    // lookup happens when a sprite is created and not once at start.
    cache->addProgram(program, engine::ShaderCache::POSITION_TEXTURE_COLOR);
    EXPECT_EQ(program, cache->programForKey(engine::ShaderCache::POSITION_TEXTURE_COLOR));
    EXPECT_EQ(program, engine::Sprite::create()->getShaderProgram());
    // Loading the defaults fills in missing keys but must not overwrite a program already stored
    // under one, or a custom program would be lost here.
    cache->loadDefaultShaders();
    EXPECT_EQ(program, engine::Sprite::create()->getShaderProgram()) << "a program of the key stays";
}

TEST_F(RenderStateTest, DrawCallsAreCountedPerDrawingNodeInAFrame) {
    engine::Scene* scene = engine::Scene::create();
    engine::DrawNode* lines = engine::DrawNode::create();
    engine::DrawNode* empty = engine::DrawNode::create();
    scene->addChild(lines);
    scene->addChild(empty);
    lines->drawSegment(Vec2(0, 0), Vec2(10, 0), 1, engine::Color4F(1, 0, 0, 1));
    m_director->runWithScene(scene);
    // Runs one frame before the counter is reset, so that whatever the start of the scene draws
    // stays out of the count.
    m_director->advance(1.0 / 60.0);
    engine::RenderContext::resetDrawCalls();
    // Three sixtieths of a second make three frames. The node without segments issues no call, so
    // the count is 3 and not 6.
    m_director->advance(3.0 / 60.0);
    EXPECT_EQ(3u, engine::RenderContext::getDrawCalls());  // one node, three frames
    lines->setVisible(false);
    engine::RenderContext::resetDrawCalls();
    m_director->advance(1.0 / 60.0);
    EXPECT_EQ(0u, engine::RenderContext::getDrawCalls());
}

TEST_F(RenderStateTest, DrawNodeRecordsSegmentsAndFillsThem) {
    engine::DrawNode* node = engine::DrawNode::create();
    // Radius 0.5 around y = 1 spans 0.5 to 1.5. The pixel centres at 0.5 and 1.5 both lie on an
    // edge, and only the lower one is filled, so the line is one row thick. Rows are listed from
    // the top, which puts red (y = 1) in the last row and blue (y = 3) in the second.
    node->drawSegment(Vec2(0, 1), Vec2(4, 1), 0.5f, engine::Color4F(1, 0, 0, 1));
    node->drawSegment(Vec2(0, 3), Vec2(4, 3), 0.5f, engine::Color4F(0, 0, 1, 1));
    ASSERT_EQ(2u, node->getSegments().size());
    EXPECT_EQ(Vec2(4, 1), node->getSegments()[0].to);
    EXPECT_EQ(0.5f, node->getSegments()[0].radius);
    engine::RenderTexture* target = engine::RenderTexture::create(4, 4);
    target->beginWithClear(0, 0, 0, 0);
    node->visit();
    target->end();
    EXPECT_EQ((std::vector<std::string>{"....", "BBBB", "....", "RRRR"}), fixtureRows(target->getPixels()));
    node->clear();
    EXPECT_TRUE(node->getSegments().empty());
}

TEST_F(RenderStateTest, NodeTransformsConvertBetweenSpaces) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize(engine::Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    // The anchor (5, 5) sits at (10, 10), so the child's origin is (5, 5) in the parent. Scaled by
    // 2 and moved by (100, 50), that gives (110, 60).
    EXPECT_EQ(Vec2(110, 60), child->convertToWorldSpace(Vec2(0, 0)));
    // The way back: (110, 70) is (5, 10) in the parent, and less the origin (5, 5) that leaves (0,
    // 5).
    EXPECT_EQ(Vec2(0, 5), child->convertToNodeSpace(Vec2(110, 70)));
    // The box is in the parent's space, so the parent's scale and position do not show in it.
    EXPECT_EQ(Rect(5, 5, 10, 10), child->boundingBox());
    child->setRotation(90);  // clockwise: the node's x axis points down
    // The point lies 5 to the right of the anchor. The clockwise quarter turn puts it 5 below, at
    // (10, 5) in the parent, which is (120, 60) in the world.
    const Vec2 p = child->convertToWorldSpace(Vec2(10, 5));
    EXPECT_NEAR(120.0f, p.x, 1e-4f);
    EXPECT_NEAR(60.0f, p.y, 1e-4f);
}

namespace {
// Reads the walk's current transform in its draw, as a drawing node does.
class TransformReader : public engine::Node {
  public:
    static TransformReader* create() {
        auto* node = new TransformReader();
        node->init();
        node->autorelease();
        return node;
    }
    void draw() override {
        // Two reads in one draw show whether the first changes what the second gets.
        seen.push_back(engine::RenderContext::currentTransform());
        seen.push_back(engine::RenderContext::currentTransform());
    }
    std::vector<engine::AffineTransform> seen;
};

void expectSame(const engine::AffineTransform& want, const engine::AffineTransform& got, const char* what) {
    EXPECT_NEAR(want.a, got.a, 1e-4f) << what;
    EXPECT_NEAR(want.b, got.b, 1e-4f) << what;
    EXPECT_NEAR(want.c, got.c, 1e-4f) << what;
    EXPECT_NEAR(want.d, got.d, 1e-4f) << what;
    // Translations carry larger numbers than the other four values, and floats are coarser there,
    // so they get ten times the tolerance.
    EXPECT_NEAR(want.tx, got.tx, 1e-3f) << what;
    EXPECT_NEAR(want.ty, got.ty, 1e-3f) << what;
}
}  // namespace

// Each draw of a walk reads its node's world transform, however many levels
// above it drew nothing and whichever draws read before it; a render
// texture's level pushed under a node multiplies onto that node's.
TEST_F(RenderStateTest, EveryDrawOfAWalkReadsItsWorldTransform) {
    // The three plain nodes draw nothing themselves; only the readers ask for a transform. Deep
    // sits below three such levels, side below two and first directly under the root.
    engine::Node* root = engine::Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    engine::Node* middle = engine::Node::create();
    middle->setRotation(30);
    middle->setPosition(7, -3);
    root->addChild(middle);
    engine::Node* inner = engine::Node::create();
    inner->setScaleX(0.5f);
    inner->setScaleY(3.0f);
    inner->setSkewX(10);
    inner->setPosition(-4, 9);
    middle->addChild(inner);
    TransformReader* deep = TransformReader::create();
    deep->setPosition(1, 2);
    inner->addChild(deep);
    TransformReader* side = TransformReader::create();
    side->setRotation(-45);
    middle->addChild(side);
    TransformReader* first = TransformReader::create();
    first->setPosition(5, 5);
    root->addChild(first, -1);
    for (int frame = 0; frame < 2; ++frame) {
        for (TransformReader* reader : {deep, side, first}) {
            reader->seen.clear();
        }
        root->visit();
        for (TransformReader* reader : {deep, side, first}) {
            ASSERT_EQ(2u, reader->seen.size());
            // The expected value is worked out from the node's own chain of parents, apart from
            // the walk. It must be compared before middle moves, or it would describe the next
            // frame.
            expectSame(reader->nodeToWorldTransform(), reader->seen[0], "the draw's first read");
            expectSame(reader->seen[0], reader->seen[1], "read again");
        }
        EXPECT_FLOAT_EQ(0.0f, engine::RenderContext::currentTransform().tx)
            << "nothing current after the walk";
        // Moving a node after the first walk makes the second one fail if it reuses transforms
        // kept from before the move.
        middle->setPosition(20, 30);
    }
    // Pushed by hand from the root down, since each level multiplies onto the one beneath it. The
    // two pops below leave the context empty for later tests.
    engine::RenderContext::pushTransform(root->nodeToParentTransform());
    engine::RenderContext::pushTransform(middle->nodeToParentTransform());
    expectSame(middle->nodeToWorldTransform(), engine::RenderContext::currentTransform(), "pushed levels");
    engine::RenderContext::popTransform();
    engine::RenderContext::popTransform();
}

TEST_F(RenderStateTest, AudioPlayerRecordsMusicAndEffects) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->playBackgroundMusic("music/main.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->pauseBackgroundMusic();
    EXPECT_EQ(engine::SimpleAudioEngine::State::PAUSED, audio->getBackgroundMusicState());
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    const unsigned hit = audio->playEffect("sfx/hit.wav");
    const unsigned loop = audio->playEffect("sfx/rain.wav", true);
    // Effect ids count up from 1 in the order of the calls.
    EXPECT_EQ(1u, hit);
    EXPECT_EQ(2u, loop);
    audio->pauseAllEffects();
    EXPECT_EQ(engine::SimpleAudioEngine::State::PAUSED, audio->getEffect(hit)->state);
    audio->resumeEffect(hit);
    EXPECT_EQ(engine::SimpleAudioEngine::State::PLAYING, audio->getEffect(hit)->state);
    audio->finishEffect(hit);
    audio->finishEffect(loop);  // a loop never ends by itself
    EXPECT_EQ(engine::SimpleAudioEngine::State::STOPPED, audio->getEffect(hit)->state);
    // Both effects were paused and only hit was resumed, so the loop is still paused after the
    // ignored finish.
    EXPECT_EQ(engine::SimpleAudioEngine::State::PAUSED, audio->getEffect(loop)->state);
    audio->stopEffect(99);  // unknown ids are recorded and ignored
    EXPECT_EQ(nullptr, audio->getEffect(99));
    // Volumes are clamped, so 3 becomes 1.
    audio->setEffectsVolume(3);
    EXPECT_EQ(1.0f, audio->getEffectsVolume());
    // Playing, pausing, resuming and stopping leave an entry even for the unknown id 99, while
    // finishEffect and setEffectsVolume leave none. The looping flag is not part of the text.
    EXPECT_EQ((std::vector<std::string>{"playBackgroundMusic music/main.mp3", "pauseBackgroundMusic",
                                        "resumeBackgroundMusic", "stopBackgroundMusic",
                                        "playEffect sfx/hit.wav", "playEffect sfx/rain.wav",
                                        "pauseAllEffects", "resumeEffect 1", "stopEffect 99"}),
              audio->getCalls());
}
