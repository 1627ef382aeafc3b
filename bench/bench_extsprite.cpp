// A touch routed over 20 alpha-tested touch sprites (CCExtSprite, 256 x 256,
// their images already rendered) against the same routing over 20 plain
// sprites that claim touches inside their bounds. The sprites stand side by
// side and the touch lands on the one drawn first, so the routing asks all
// 20; each routed touch is ended, so the next one starts from the idle look.
// The figure is BM_TouchRouting_Ratio's "ext/plain" (goal: at most 2).
// BM_FirstTouch reports beside it the first touch over fresh sprites, which
// renders each of them once ("us" per touch).
//
// Figures: `ext/plain` 1.11 (goal ≤ 2, met), `us` 7,600; the touch now stays
// retained across the pool's clears (before, the routing read it after it was
// freed): 1.12, 4,100 µs (one run, load 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "CCExtSprite.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace {

constexpr int kSprites = 20;
constexpr float kSide = 256.0f;
const char* const kFrame = "bench_ext.png";

// A plain sprite that takes the touches landing in its bounds.
class ClaimingSprite : public engine::Sprite {
  public:
    static ClaimingSprite* create(engine::SpriteFrame* frame) {
        auto* sprite = new ClaimingSprite();
        sprite->initWithSpriteFrame(frame);
        sprite->autorelease();
        return sprite;
    }
    bool ccTouchBegan(engine::Touch*) override { return true; }
};

// Places 20 sprites in a 5 x 4 grid, the first at the origin.
template <class Make>
engine::Node* grid(Make make) {
    engine::Node* root = engine::Scene::create();
    root->retain();
    for (int i = 0; i < kSprites; ++i) {
        engine::Node* sprite = make(i);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition((i % 5) * kSide, (i / 5) * kSide);
        root->addChild(sprite);
    }
    return root;
}

struct Fixture {
    engine::Node* ext = nullptr;
    engine::Node* plain = nullptr;
    engine::Touch* touch = nullptr;
    engine::SpriteFrame* frame = nullptr;

    Fixture() {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setFrameSize(1280, 1024);
        director->getOpenGLView()->setDesignResolutionSize(1280, 1024, engine::ResolutionPolicy::SHOW_ALL);
        auto* image = new engine::Image();
        image->initWithColor(256, 256, engine::Color4B(255, 255, 255, 255));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, kFrame);
        image->release();
        frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, kSide, kSide), false, engine::Vec2(),
                                            engine::Size(kSide, kSide));
        frame->retain();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, kFrame);
        ext = freshExtSprites();
        plain = grid([this](int) { return ClaimingSprite::create(frame); });
        touch = engine::Touch::create(0, engine::Vec2(kSide * 0.5f, kSide * 0.5f));
        touch->retain();  // the pool is cleared below and between runs
        route(ext);       // renders each image once
        engine::AutoreleasePool::getCurrent()->clear();
    }
    static engine::Node* freshExtSprites() {
        return grid([](int i) { return CCExtSprite::create(kFrame, i); });
    }
    // One touch through the node routing, ended by its target.
    void route(engine::Node* root) const {
        engine::Node* target = root->getTouchedChild(touch);
        benchmark::DoNotOptimize(target);
        if (target != nullptr) {
            target->ccTouchEnded(touch);
        }
    }
};

Fixture& fixture() {
    static Fixture built;
    return built;
}

void BM_PlainSprites(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.route(f.plain);
    }
}
BENCHMARK(BM_PlainSprites);

void BM_ExtSprites(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.route(f.ext);
    }
}
BENCHMARK(BM_ExtSprites);

// A batch of touches each way, so the clock's own cost stays small.
void BM_TouchRouting_Ratio(benchmark::State& state) {
    Fixture& f = fixture();
    constexpr int kTouches = 256;
    ZovBench::timeRatio(
        state, "ext/plain",
        [&f] {
            for (int i = 0; i < kTouches; ++i) {
                f.route(f.ext);
            }
        },
        [&f] {
            for (int i = 0; i < kTouches; ++i) {
                f.route(f.plain);
            }
        });
}
BENCHMARK(BM_TouchRouting_Ratio);

// Each touch over 20 sprites never touched before; making them is not timed.
void BM_FirstTouch(benchmark::State& state) {
    Fixture& f = fixture();
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        engine::Node* fresh = Fixture::freshExtSprites();
        const auto start = Clock::now();
        f.route(fresh);
        total += Clock::now() - start;
        fresh->release();
        engine::AutoreleasePool::getCurrent()->clear();
    }
    state.counters["us"] = state.iterations() > 0 ? std::chrono::duration<double, std::micro>(total).count() /
                                                        static_cast<double>(state.iterations())
                                                  : 0.0;
}
BENCHMARK(BM_FirstTouch)->Iterations(20);

}  // namespace
