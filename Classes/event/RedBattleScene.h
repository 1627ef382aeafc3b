#pragma once
// The Dav Ozedi map: a 640 x 3240 picture dragged up and down in a 640 x 960
// view, read from the tile map "tmx/Red_Cliff.tmx" (background pieces, the
// stages' ships, the link paths). It draws the live stages of RedBattleData
// as ships and chains, and turns a stage just cleared into its explosion,
// the chains locking on and the previews two links ahead fading in.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "RedBattlePathInfo.h"
#include "engine/nodes/Layer.h"

class AnimateNode;
class RedBattleCell;
struct RedInfo;

namespace engine {
class AnimationManager;
class TMXMapInfo;
class Touch;
}  // namespace engine

class RedBattleScene : public engine::Layer {
  public:
    static constexpr float kMapWidth = 640.0f;
    static constexpr float kMapHeight = 3240.0f;
    static constexpr float kViewHeight = 960.0f;
    static constexpr float kTopY = kViewHeight - kMapHeight;  // -2280: the map's top shown
    static constexpr int kCellLayerZ = 999;
    static constexpr int kExplosionZ = 998;
    static constexpr int kFirstBackgroundZ = 5;
    static constexpr const char* kMapFile = "tmx/Red_Cliff.tmx";

    static RedBattleScene* create();
    ~RedBattleScene() override;
    bool init() override;

    // Loads the map and centres on the stage to fight (or the entrance).
    void showRedBattleScene();
    void reloadScene();
    void loadCopyInfo();
    void loadMapBkg();
    void loadCellInfo();
    void loadPathInfo();
    // The gid's "picture" followed by ".png"; "" without properties.
    std::string getImagePathWithGid(uint32_t gid) const;
    void scrollToPassMid(int id);
    void updateSceneLayer();
    void updatePreState();
    void updateRedInfo(const RedInfo& info);
    void showLink(int from, int fromState, int to, int toState, bool changed);
    void showNewPassAnimate();
    void deaccelerateScrolling(float dt);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // The chain's tag: from x 10000 + to, or -1 when that does not fit an int.
    static int linkTag(int64_t from, int64_t to);
    engine::Layer* getScrollLayer() const { return _scrollLayer; }
    engine::Layer* getCellLayer() const { return _cellLayer; }
    RedBattleCell* getCell(int id) const;
    const std::map<int, engine::Vec2>& getCellPositions() const { return _cellPositions; }
    const std::map<std::string, RedBattlePathInfo>& getPaths() const { return _paths; }
    float getSpeed() const { return _speed; }

  protected:
    RedBattleScene() = default;

  private:
    void setScrollY(float y);

    engine::Vec2 _lastTouch;
    bool _moved = false;
    float _speed = 0.0f;
    engine::Layer* _scrollLayer = nullptr;
    engine::Layer* _cellLayer = nullptr;
    engine::Layer* _linkLayer = nullptr;  // the cell layer
    std::map<int, engine::Vec2> _cellPositions;
    std::map<std::string, RedBattlePathInfo> _paths;
    // A chain of the cell layer (a child until the next load) with its
    // animation manager, by tag: pairs of one tag share it.
    struct Chain {
        AnimateNode* node = nullptr;
        engine::AnimationManager* manager = nullptr;
    };
    // A path whose name reads as "%d-%d" and whose tag fits: its chain's
    // tag, its rotation (fixed by the leading two points when read) and the
    // chain of that tag, so a redraw finds all of it in one lookup.
    struct Link {
        const RedBattlePathInfo* path = nullptr;
        int tag = 0;
        float rotation = 0.0f;
        Chain* chain = nullptr;  // an element of _chains
    };
    static uint64_t linkKey(int from, int to) { return (uint64_t(uint32_t(from)) << 32) | uint32_t(to); }
    // The ships by id, the chains by tag, the links by id pair.
    std::map<int, RedBattleCell*> _cells;
    std::unordered_map<int, Chain> _chains;
    std::unordered_map<uint64_t, Link> _links;
    engine::TMXMapInfo* _tileMap = nullptr;  // retained while loading
};
