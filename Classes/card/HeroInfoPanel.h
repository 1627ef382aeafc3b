#pragma once
// The hero details panel and its level-up layer. Least form: the layer counts
// the redraws the player data asks for; the hero screens grow with the card
// collection.
#include "Panel.h"
#include "Signal.h"

class HeroInfoLevelUp {
  public:
    // Redraws the player's coins and merit against the level's costs.
    void updateLayer() { ++_updateCount; }
    int getUpdateCount() const { return _updateCount; }

  private:
    int _updateCount = 0;
};

class HeroInfoPanel : public Panel {
    ZOV_PANEL_TYPE(HeroInfoPanel)
  public:
    static HeroInfoPanel* create();
    // The level-up layer, or null while it is not open.
    HeroInfoLevelUp* getLevelUpLayer() { return _hasLevelUp ? &_levelUp : nullptr; }
    void openLevelUpLayer() { _hasLevelUp = true; }

    // While on screen, each new main record redraws the open level-up layer.
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    bool _hasLevelUp = false;
    HeroInfoLevelUp _levelUp;
};
