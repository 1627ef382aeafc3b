#pragma once
// The layer a battle is drawn on. Loading a map gives it a root layer with
// eighteen order layers, tagged and z-ordered 10000-10017, one per kind of
// content; the ten that hold content laid out in the base geometry are
// scaled by the controller's tile scale, so a battle area of any size fills
// the same 640-pixel field, and 10017, the store of preloaded animations, is
// hidden. Unit views live on 10010 under their unit ids, the HUD on 10009
// (tag 1). It decides nothing: the rules decide, the action queue paces, and
// this layer shows.
//
// Least form: the map load as far as the tile number and the order layers,
// the lookups and the effect entry; the backgrounds, overlays, banners and
// sequences do nothing yet and grow with the battle screen.
#include <cstdint>
#include <vector>

#include "BaseUnit.h"
#include "BattleSceneLayer.h"
#include "engine/nodes/Layer.h"

struct CPoint;

class BattleScene : public engine::Layer {
  public:
    static constexpr int kFirstOrderLayer = 10000;
    static constexpr int kLastOrderLayer = 10017;
    static constexpr int kDarkLayer = 10007;
    static constexpr int kHudLayer = 10009;
    static constexpr int kUnitLayer = 10010;
    static constexpr int kFlagStoneLayer = 10011;
    static constexpr int kUnitEffectLayer = 10014;
    static constexpr int kTopEffectLayer = 10016;
    static constexpr int kCacheLayer = 10017;
    static constexpr int kHudTag = 1;

    static BattleScene* create();
    ~BattleScene() override;

    bool init() override;
    // Stops every action of the scene (pending delayed calls too).
    void onExit() override;

    virtual int getMapId() const { return _mapId; }
    virtual void setMapId(int id) { _mapId = id; }

    // A new root layer for the map: the tile number of its `mapdata`
    // `BattleArea`, the order layers, placed on the screen.
    void loadGameMap(int mapId);
    void initOrderLayer();
    // The order layer of a tag, or null (none before loadGameMap).
    engine::Node* getOrderLayer(int tag) const;
    // The HUD (tag 1 on 10009), or null.
    BattleSceneLayer* getUiLayer() const;
    // The unit view of an id on 10010, or null.
    BaseUnit* getBaseUnitByID(uint32_t id) const;
    // Adds a node to the order layer of a tag; nothing without either.
    void addEffectToScene(engine::Node* node, int tag);
    // A touch point in the root layer's space; (0, 0) before loadGameMap.
    engine::Vec2 touchPointToScene(const engine::Vec2& point) const;
    // Ends bullet time again (the controller's BulletTimeEnd).
    void BulletTimeEnd();

    // --- what grows with the battle screen: nothing yet -----------------
    virtual void clearGameScene() {}
    virtual void gameStart() {}
    virtual void treaGameStart() {}
    virtual void gameWin() {}
    virtual void gameLost() {}
    virtual void reliveUnit() {}
    virtual void EnemyAppear() {}
    virtual void arrowAppear() {}
    virtual void hidenComboInfo() {}
    virtual void addUnitBySkill(uint32_t /*unitId*/, uint32_t /*baseUnitId*/,
                                const std::vector<CPoint>& /*tiles*/) {}
    virtual void hidenSkillAreaAndCleanUp(bool /*flag*/) {}

  protected:
    BattleScene() = default;

  private:
    engine::Layer* _rootLayer = nullptr;  // retained, and a child
    int _mapId = 0;
};
