// The battle scene's map load of an 8 x 8 area (BattleScene::loadGameMap:
// the table row, the tile number, the eighteen order layers and their
// scales, the floor from its frames, the dark layer, the three move batches
// of 64 sprites, the skill-area batch of 192 markers and the hidden number, each placed at its
// tile and tagged by tile and kind, the old map's root dropped) against
// making the same sprites and batches directly, with their places and tags
// computed in the loop, in the same run. Neither side reads a layout: the
// panel registry and the animation-node manager are not set up, so the HUD,
// the backgrounds and the preloaded animations (the layout reader's work,
// measured in bench_layout and bench_heroheader) are absent from both.
// Pictures and frame lists are the battle's fixtures (tests/fixtures/battle).
// The figure is the counter "load/direct" of BM_LoadGameMap_Ratio (goal: at
// most 1.5).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `load/direct` (`BM_LoadGameMap_Ratio`): baseline the same 415 nodes made directly (root,
//   eighteen order layers, floor, dark layer, three move batches of 64 sprites, 192 skill-area
//   markers, the hidden number), places and tags computed in the loop, against
//   `BattleScene::loadGameMap` of an 8 × 8 area; neither reads a layout (no HUD, backgrounds or
//   preloaded animations); goal ≤ 1.5; last run 1.04.
#include <benchmark/benchmark.h>

#include <string>

#include "BattleControl.h"
#include "BattleScene.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "SkillAreaAni.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrameCache.h"
#include "mapdata.pb.h"

namespace {

constexpr int kMap = 108;
constexpr int kTiles = 8;
constexpr float kCell = 160.0f;  // the base geometry's cell

// Every node under a node, itself included.
long countNodes(const engine::Node* node) {
    long n = 1;
    for (const engine::Node* child : node->getChildren()) {
        n += countNodes(child);
    }
    return n;
}

// The same tree as the map load's, made directly on a holder.
class DirectMap {
  public:
    explicit DirectMap(engine::Node* holder) : _holder(holder) {}

    void build() {
        if (_root != nullptr) {
            _root->removeFromParent();
        }
        _root = engine::Layer::create();
        _holder->addChild(_root);
        engine::Node* layers[18];
        for (int i = 0; i < 18; ++i) {
            layers[i] = engine::Node::create();
            layers[i]->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            _root->addChild(layers[i], 10000 + i, 10000 + i);
        }
        for (int tag : {10004, 10005, 10006, 10008, 10010, 10011, 10012, 10013, 10015, 10014}) {
            layers[tag - 10000]->setScale(0.5f);
        }
        layers[17]->setVisible(false);
        for (int i : {0, 1, 3}) {
            layers[i]->addChild(engine::Node::create(), 0, 1);
        }
        engine::Sprite* down = engine::Sprite::createWithSpriteFrameName("battle_down.png");
        down->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        down->setPosition(engine::Vec2(0.0f, 41.0f));
        layers[3]->addChild(down);
        for (int copy = 0; copy < 2; ++copy) {
            engine::Sprite* floor = engine::Sprite::createWithSpriteFrameName("battle_floor.png");
            floor->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            floor->setPosition(engine::Vec2(copy == 0 ? 0.0f : -640.0f, 0.0f));
            floor->setVisible(copy == 0);
            layers[2]->addChild(floor);
        }
        engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1280.0f, 2272.0f);
        dark->setPosition(engine::Vec2(-400.0f, -496.0f));
        layers[7]->addChild(dark, 0, 10007);
        layers[7]->setVisible(false);
        batch(layers[5], "images/move.png", 1, 1);
        batch(layers[5], "images/move_banself.png", 2, 1);
        batch(layers[4], "images/move_enemy.png", 1, 2);
        engine::SpriteBatchNode* markers = engine::SpriteBatchNode::create("images/target-a.pkm", 20);
        layers[12]->addChild(markers, 0, 1);
        for (int x = 0; x < kTiles; ++x) {
            for (int y = 0; y < kTiles; ++y) {
                for (int kind = 1; kind <= 3; ++kind) {
                    SkillAreaAni* marker = SkillAreaAni::create(kind);
                    marker->setPosition(centre(x, y));
                    marker->setVisible(false);
                    markers->addChild(marker, 0, kind * 1000000 + y * 10000 + x);
                }
            }
        }
        engine::LabelBMFont* number = engine::LabelBMFont::create("1", "images/num_bloodblue.fnt");
        number->setVisible(false);
        layers[17]->addChild(number);
        _root->setPosition(engine::Vec2(0.0f, 248.0f));
        layers[4]->setVisible(false);
        layers[5]->setVisible(false);
    }
    engine::Node* root() const { return _root; }

  private:
    static engine::Vec2 centre(int x, int y) {
        return engine::Vec2(x * kCell + kCell / 2, (kTiles - y - 1) * kCell + kCell / 2);
    }
    static void batch(engine::Node* layer, const char* file, int tag, int kind) {
        engine::SpriteBatchNode* sprites = engine::SpriteBatchNode::create(file, 20);
        layer->addChild(sprites, 0, tag);
        for (int x = 0; x < kTiles; ++x) {
            for (int y = 0; y < kTiles; ++y) {
                engine::Sprite* sprite = engine::Sprite::createWithTexture(sprites->getTexture());
                sprite->setPosition(centre(x, y));
                sprites->addChild(sprite, 0, kind * 1000000 + y * 10000 + x);
            }
        }
    }

    engine::Node* _holder;
    engine::Node* _root = nullptr;  // a child of the holder
};

void BM_LoadGameMap_Ratio(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");
    for (const char* list : {"images/target-a.plist", "images/battle.plist"}) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list)) {
            state.SkipWithError("the battle's fixture frame lists are missing");
            return;
        }
    }
    pb::mapdata maps;
    pb::mapdata_data* row = maps.add_datas();
    row->set_tbxid(kMap);
    row->set_id(kMap);
    row->set_battlearea(kTiles);
    row->set_battle_bg("battle_floor.png");
    row->set_down_bg("battle_down.png");
    ZovBench::completeRows(maps);
    if (!ZovBench::loadTable(state, tbx::mapdata(), maps)) {
        return;
    }

    BattleScene* scene = BattleScene::create();
    scene->retain();
    engine::Node* holder = engine::Node::create();
    holder->retain();
    DirectMap direct(holder);
    scene->loadGameMap(kMap);
    direct.build();
    const long loaded = countNodes(scene->getOrderLayer(10000)->getParent());
    const long made = countNodes(direct.root());
    if (loaded != made || loaded < 1 + 18 + 6 * kTiles * kTiles) {
        state.SkipWithError(("the two trees differ: " + std::to_string(loaded) + " nodes loaded, " +
                             std::to_string(made) + " made")
                                .c_str());
    } else {
        ZovBench::timeRatio(
            state, "load/direct",
            [&] {
                scene->loadGameMap(kMap);
                engine::AutoreleasePool::getCurrent()->clear();
            },
            [&] {
                direct.build();
                engine::AutoreleasePool::getCurrent()->clear();
            });
        state.counters["nodes"] = static_cast<double>(loaded);
    }
    scene->release();
    holder->release();
    engine::AutoreleasePool::getCurrent()->clear();
    BattleControl::destroy();
}
BENCHMARK(BM_LoadGameMap_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
