// The emitter with animatable properties against the engine's plain quad
// particle system with the same 500 particles: each iteration steps both by
// one frame (alternating which goes first). The extended side plays four
// life keys, steps a 4 × 4 frame grid and writes half-texel coordinates and
// anchored quads. The figure is ext/plain (goal: at most 1.5).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ext/plain` (`BM_ParticleExtUpdate_Ratio`): baseline the engine's plain quad update of the same
//   500 particles; goal ≤ 1.5; last run 1.13.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "CCBPParticleSystemExt.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kParticles = 500;
constexpr float kFrame = 1.0f / 60.0f;

void configure(engine::ParticleSystemQuad* system, engine::Texture2D* texture) {
    system->setTotalParticles(kParticles);
    system->setRandomSeed(11);
    system->setEmissionRate(5000);
    system->setLife(1000);  // nobody dies during the run: always 500 to step
    system->setAngle(90);
    system->setAngleVar(180);
    system->setSpeed(20);
    system->setSpeedVar(5);
    system->setStartSize(16);
    system->setStartSizeVar(4);
    system->setEndSize(2);
    system->setStartSpin(0);
    system->setEndSpin(720);
    system->setGravity(engine::Vec2(0, -10));
    system->setStartColor(engine::Color4F(1, 1, 1, 1));
    system->setEndColor(engine::Color4F(0.2f, 0.2f, 1, 0));
    system->setTexture(texture);
}

void BM_ParticleExtUpdate_Ratio(benchmark::State& state) {
    auto* image = new engine::Image();
    image->initWithColor(64, 64, engine::Color4B(255, 255, 255, 255));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    texture->retain();
    image->release();

    engine::ParticleSystemQuad* plain = engine::ParticleSystemQuad::create(kParticles);
    configure(plain, texture);
    CCBPParticleSystemExt* ext = CCBPParticleSystemExt::create();
    configure(ext, texture);
    ext->setSplitX(4);
    ext->setSplitY(4);
    ext->setIntervalTime(0.05f);
    ext->setParticleAnthorPoint(engine::Vec2(0.2f, 0.7f));
    const float rates[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int k = 0; k < 4; ++k) {
        engine::ParticleLifeKey& key = ext->lifeKey(k);
        key.sizeX = 10.0f + k;
        key.sizeXVar = 2.0f;
        key.sizeY = 8.0f + k;
        key.spin = 90.0f * k;
        key.speed = 15.0f;
        key.speedVar = 3.0f;
        key.color = engine::Color4F(0.5f, 0.25f * k, 1, 1);
        ext->setLifeKeyRate(k, rates[k]);
    }
    plain->retain();
    ext->retain();
    engine::AutoreleasePool::getCurrent()->clear();
    for (int i = 0;
         i < 30 && (plain->getParticleCount() < kParticles || ext->getParticleCount() < kParticles); ++i) {
        plain->update(kFrame);
        ext->update(kFrame);
    }

    Clock::duration plainTime{}, extTime{};
    bool extFirst = false;
    for (auto _ : state) {
        extFirst = !extFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isExt = (side == 0) == extFirst;
            const auto t0 = Clock::now();
            (isExt ? static_cast<engine::ParticleSystemQuad*>(ext) : plain)->update(kFrame);
            (isExt ? extTime : plainTime) += Clock::now() - t0;
        }
    }
    state.counters["ext/plain"] =
        static_cast<double>(extTime.count()) / static_cast<double>(plainTime.count());
    state.counters["particles"] = static_cast<double>(ext->getParticleCount());
    ext->release();
    plain->release();
    texture->release();
}
BENCHMARK(BM_ParticleExtUpdate_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
