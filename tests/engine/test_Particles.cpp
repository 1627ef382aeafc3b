/*
 * Drives particle systems by hand-fed time steps and compares live counts, positions, sizes,
 * colours and quad corners with values worked out from the settings. Most tests call update()
 * directly on a system outside any scene, so simulated time is just the sum of the steps they
 * pass. One test runs the system under the director instead, because it checks removal from a
 * parent. Two helpers build the emitters: a randomised one for repeatability and limits, and a
 * motionless single particle for life keys and sizes.
 */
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
// At 30 a second and a life of at most 1.5 s, about 45 particles live at once, below the limit of
// 50, so the limit does not hold emission back. The variances give the seed something to change.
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

// Each live particle adds eight floats to values, in a fixed order, so two frames can be compared
// as plain vectors.
struct Frame {
    unsigned count;
    std::vector<float> values;  // positions and quad corners of every particle
};

// Builds a new system for each call, so nothing but the seed and the number of steps can tell two
// runs apart.
std::vector<Frame> run(uint32_t seed, int frames) {
    ParticleSystemQuad* system = fountain(seed);
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        system->update(1.0f / 30.0f);
        Frame f;
        f.count = system->getParticleCount();
        for (unsigned k = 0; k < f.count; ++k) {
            const engine::Particle& p = system->getParticles()[k];
            // Particle k and quad k belong together. Green is the colour channel recorded because
            // it varies at birth and fades to 0, while red stays 1 and blue stays 0.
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
        // The floats are compared exactly, with no tolerance: the same seed and steps must give
        // the same bits of arithmetic.
        EXPECT_EQ(first[i].values, second[i].values) << "frame " << i;
    }
    // About one a frame at 30 a second, fewer as the first ones die.
    EXPECT_GT(first[29].count, 15u);
    // Index 29 is the 30th step, one second in, so at most 30 can have been born.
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
    // 0.01 s at 1000 a second is enough for ten births, but the limit of 1 leaves one. This step
    // also moves the newborn: dir.y becomes -0.1 and pos.y -0.001. The 0.5 s step then takes dir.y
    // to -5.1 and adds -2.55.
    system->update(0.01f);
    ASSERT_EQ(1u, system->getParticleCount());
    system->update(0.5f);
    const engine::Particle& p = system->getParticles()[0];
    // dir += g dt, pos += dir dt: two steps of 0.01 and 0.5 s.
    EXPECT_NEAR(-0.001f - 2.55f, p.pos.y, 1e-4f);
    EXPECT_EQ(4.0f, p.size);
    const engine::V2F_C4B_T2F_Quad& q = system->getQuads()[0];
    // The corners lie half the size, 4 / 2 = 2, either side of the position.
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
    // Both steps turn the particle: 1.01 s at 90 degrees a second is 90.9 degrees.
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
    // Finishing removes the system from the scene, which drops the scene's reference; this one
    // keeps the object alive for the checks after that.
    system->retain();
    m_director->advance(0.4);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 5u);
    m_director->advance(0.2);
    EXPECT_FALSE(system->isActive());  // the duration is over
    const unsigned left = system->getParticleCount();
    EXPECT_GT(left, 0u);
    // 1.8 s have now passed. Births ended by about 0.6 s and each life is exactly 1 s, as the
    // variance was set to 0.
    m_director->advance(1.2);  // every particle has run out
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_EQ(nullptr, system->getParent());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(0.0f, system->getElapsed());
    system->update(0.1f);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->resetSystem();  // live particles end on the next update
    // A step of zero seconds clears the ended particles and leaves no time for new births.
    system->update(0.0f);
    EXPECT_EQ(0u, system->getParticleCount());
    system->stopSystem();
    // A full second would bring about 30 births if the system were still emitting.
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
    // Lowering the limit cuts the live count at once, without an update.
    system->setTotalParticles(2);
    EXPECT_EQ(2u, system->getParticleCount());

    // The counter is shared by all drawing, so it is zeroed first; both remaining particles then
    // go out in one draw call.
    engine::RenderContext::resetDrawCalls();
    system->visit();
    EXPECT_EQ(1u, engine::RenderContext::getDrawCalls());
}

namespace {
// One particle at a time, born where the emitter is, standing still.
ParticleSystemQuad* still(float life) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(1);
    system->setRandomSeed(7);
    // A first step of 0.002 s is already enough for a birth: 1000 × 0.002 = 2, held to 1 by the
    // limit.
    system->setEmissionRate(1000);
    system->setLife(life);
    system->setStartSize(10);
    system->setEndSize(0);
    system->setStartColor(engine::Color4F(1, 1, 1, 1));
    system->setEndColor(engine::Color4F(0, 0, 0, 1));
    system->setPositionType(ParticleSystemQuad::PositionType::GROUPED);
    return system;
}
}  // namespace

TEST_F(ParticleTest, ALifeKeyIsReachedAtItsFractionOfTheLifeThenTheEndValues) {
    ParticleSystemQuad* system = still(1.0f);
    system->lifeKey(0).sizeX = 40;
    system->lifeKey(0).sizeY = 20;
    system->lifeKey(0).spin = 90;
    system->lifeKey(0).color = engine::Color4F(0, 1, 0, 1);
    system->setLifeKeyRate(0, 0.5f);
    ASSERT_TRUE(system->lifeKey(0).on);
    system->update(0.002f);  // born
    ASSERT_EQ(1u, system->getParticleCount());
    // Ten steps of 0.05 s bring the age to about 0.502 s, just past the key at half the life. The
    // tolerances cover that overshoot: the size has dropped by about 0.16 from 40.
    for (int i = 0; i < 10; ++i) {
        system->update(0.05f);
    }
    const engine::Particle& half = system->getParticles()[0];
    EXPECT_NEAR(40.0f, half.size, 0.5f);
    EXPECT_NEAR(40.0f, half.width, 0.5f);
    EXPECT_NEAR(20.0f, half.height, 0.5f);
    EXPECT_NEAR(90.0f, half.rotation, 1.0f);
    EXPECT_NEAR(1.0f, half.color.g, 0.02f);
    // Particles are born white, so red at 0 is what shows the key's colour was reached.
    EXPECT_NEAR(0.0f, half.color.r, 0.02f);
    // At about 0.952 s some 0.048 s of the last 0.5 s remain, leaving a size near 40 × 0.096 =
    // 3.84 and green near 0.1.
    for (int i = 0; i < 9; ++i) {
        system->update(0.05f);
    }
    const engine::Particle& late = system->getParticles()[0];
    EXPECT_LT(late.size, 5.0f) << "after the key, on to the end size";
    EXPECT_NEAR(0.0f, late.color.g, 0.15f);
}

TEST_F(ParticleTest, KeyRatesAreClampedAndOnlyStrictlyInsideTurnAKeyOn) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(1);
    struct Case {
        float rate;
        float stored;
        bool on;
    };
    // One key is reused for all the cases, so the 0 after 0.5 also shows that a rate can turn a
    // key off again. Both ends are stored but leave it off, and NaN is stored as 0.
    for (const Case& c : {Case{0.5f, 0.5f, true}, Case{0.0f, 0.0f, false}, Case{1.0f, 1.0f, false},
                          Case{-3.0f, 0.0f, false}, Case{7.0f, 1.0f, false}, Case{NAN, 0.0f, false}}) {
        system->setLifeKeyRate(2, c.rate);
        EXPECT_EQ(c.stored, system->lifeKey(2).rate) << c.rate;
        EXPECT_EQ(c.on, system->lifeKey(2).on) << c.rate;
    }
}

TEST_F(ParticleTest, KeySpeedModelSetsTheMotionOfTheKeyAhead) {
    ParticleSystemQuad* system = still(1.0f);
    system->setAngle(0);
    system->lifeKey(1).speed = 100;
    system->setLifeKeyRate(1, 0.25f);
    system->setUseParticleSpeedModel(true);
    system->update(0.002f);
    ASSERT_EQ(1u, system->getParticleCount());
    // Angle 0 points along +x, so the key's speed of 100 lands wholly in dir.x, already in the
    // step of the birth.
    EXPECT_NEAR(100.0f, system->getParticles()[0].dir.x, 0.01f);
    EXPECT_NEAR(0.0f, system->getParticles()[0].dir.y, 0.01f);
}

TEST_F(ParticleTest, SeparateWidthsAndHeightsGoFromStartToEnd) {
    ParticleSystemQuad* system = still(1.0f);
    // These take the place of the sizes set by still(): width runs 10 to 30, height 4 to 0.
    system->setStartSizeX(10);
    system->setEndSizeX(30);
    system->setStartSizeY(4);
    system->setEndSizeY(0);
    system->update(0.002f);
    ASSERT_EQ(1u, system->getParticleCount());
    EXPECT_NEAR(10.0f, system->getParticles()[0].width, 0.1f);
    EXPECT_NEAR(4.0f, system->getParticles()[0].height, 0.1f);
    for (int i = 0; i < 10; ++i) {
        system->update(0.05f);
    }
    // Just past half the life: 10 + 20 × 0.502 = 20.04 wide and 4 - 4 × 0.502 = 1.99 high.
    EXPECT_NEAR(20.0f, system->getParticles()[0].width, 0.1f);
    EXPECT_NEAR(2.0f, system->getParticles()[0].height, 0.1f);
}
