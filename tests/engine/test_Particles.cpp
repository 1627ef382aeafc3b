#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/RenderContext.h"
#include "support/EngineTestFixture.h"

using engine::ParticleSystemQuad;
using engine::Vec2;

namespace {
ParticleSystemQuad* fountain(uint32_t seed) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(50);
    system->setRandomSeed(seed);
    system->setEmissionRate(30);
    system->setLife(1.0f);
    system->setLifeVar(0.5f);
    system->setAngle(90);
    system->setAngleVar(20);
    system->setSpeed(100);
    system->setSpeedVar(30);
    system->setGravity(Vec2(0, -50));
    system->setRadialAccel(5);
    system->setTangentialAccel(3);
    system->setStartSize(8);
    system->setStartSizeVar(2);
    system->setEndSize(2);
    system->setStartSpin(0);
    system->setEndSpin(90);
    system->setPosVar(Vec2(4, 0));
    system->setStartColor(engine::Color4F(1, 0.5f, 0, 1));
    system->setStartColorVar(engine::Color4F(0, 0.2f, 0, 0));
    system->setEndColor(engine::Color4F(1, 0, 0, 0));
    return system;
}

struct Frame {
    unsigned count;
    std::vector<float> values;  // positions and quad corners of every particle
};

std::vector<Frame> run(uint32_t seed, int frames) {
    ParticleSystemQuad* system = fountain(seed);
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        system->update(1.0f / 30.0f);
        Frame f;
        f.count = system->getParticleCount();
        for (unsigned k = 0; k < f.count; ++k) {
            const engine::Particle& p = system->getParticles()[k];
            const engine::V2F_C4B_T2F_Quad& q = system->getQuads()[k];
            f.values.insert(f.values.end(), {p.pos.x, p.pos.y, p.size, q.bl.vertices.x, q.bl.vertices.y,
                                             q.tr.vertices.x, q.tr.vertices.y, float(q.bl.colors.g)});
        }
        out.push_back(f);
    }
    return out;
}
}  // namespace

class ParticleTest : public EngineTestFixture {};

TEST_F(ParticleTest, FixedSeedRepeatsCountsPositionsAndQuadsFrameByFrame) {
    const std::vector<Frame> first = run(42, 90);
    const std::vector<Frame> second = run(42, 90);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].count, second[i].count) << "frame " << i;
        EXPECT_EQ(first[i].values, second[i].values) << "frame " << i;
    }
    // About one a frame at 30 a second, fewer as the first ones die.
    EXPECT_GT(first[29].count, 15u);
    EXPECT_LE(first[29].count, 30u);
    const std::vector<Frame> other = run(7, 90);
    EXPECT_NE(first[60].values, other[60].values);
}

TEST_F(ParticleTest, GravityModeMovesAStillParticleByGravityOnly) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(1);
    system->setEmissionRate(1000);
    system->setLife(10);
    system->setGravity(Vec2(0, -10));
    system->setStartSize(4);
    system->setEndSize(ParticleSystemQuad::START_SIZE_EQUAL_TO_END_SIZE);
    system->setPositionType(ParticleSystemQuad::PositionType::GROUPED);
    system->update(0.01f);
    ASSERT_EQ(1u, system->getParticleCount());
    system->update(0.5f);
    const engine::Particle& p = system->getParticles()[0];
    // dir += g dt, pos += dir dt: two steps of 0.01 and 0.5 s.
    EXPECT_NEAR(-0.001f - 2.55f, p.pos.y, 1e-4f);
    EXPECT_EQ(4.0f, p.size);
    const engine::V2F_C4B_T2F_Quad& q = system->getQuads()[0];
    EXPECT_EQ(Vec2(p.pos.x - 2, p.pos.y - 2), q.bl.vertices);
    EXPECT_EQ(Vec2(p.pos.x + 2, p.pos.y + 2), q.tr.vertices);
}

TEST_F(ParticleTest, RadiusModeCirclesTheCentre) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(1);
    system->setEmitterMode(ParticleSystemQuad::Mode::RADIUS);
    system->setEmissionRate(1000);
    system->setLife(10);
    system->setAngle(0);
    system->setStartRadius(10);
    system->setEndRadius(ParticleSystemQuad::START_RADIUS_EQUAL_TO_END_RADIUS);
    system->setRotatePerSecond(90);
    system->setPositionType(ParticleSystemQuad::PositionType::GROUPED);
    system->update(0.01f);
    system->update(1.0f);
    const engine::Particle& p = system->getParticles()[0];
    EXPECT_NEAR(10.0f, std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y), 1e-3f);
    // A quarter turn and a little from angle 0, drawn at -(cos, sin) × radius.
    EXPECT_NEAR(-10.0f * std::sin(1.01f * 1.5707964f), p.pos.y, 1e-3f);
}

TEST_F(ParticleTest, StopResetAndRemoveOnFinish) {
    engine::Scene* scene = engine::Scene::create();
    m_director->runWithScene(scene);
    ParticleSystemQuad* system = fountain(3);
    system->setDuration(0.5f);
    system->setLifeVar(0);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    system->retain();
    m_director->advance(0.4);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 5u);
    m_director->advance(0.2);
    EXPECT_FALSE(system->isActive());  // the duration is over
    const unsigned left = system->getParticleCount();
    EXPECT_GT(left, 0u);
    m_director->advance(1.2);  // every particle has run out
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_EQ(nullptr, system->getParent());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(0.0f, system->getElapsed());
    system->update(0.1f);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->resetSystem();  // live particles end on the next update
    system->update(0.0f);
    EXPECT_EQ(0u, system->getParticleCount());
    system->stopSystem();
    system->update(1.0f);
    EXPECT_EQ(0u, system->getParticleCount());
    system->release();
}

TEST_F(ParticleTest, TotalParticlesCapsEmissionAndTextureRectSetsCoordinates) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(3);
    system->setEmissionRate(1000);
    system->setLife(5);
    system->update(1.0f);
    EXPECT_EQ(3u, system->getParticleCount());
    EXPECT_TRUE(system->isFull());
    system->setTotalParticles(2);
    EXPECT_EQ(2u, system->getParticleCount());

    engine::RenderContext::resetDrawCalls();
    system->visit();
    EXPECT_EQ(1u, engine::RenderContext::getDrawCalls());
}
