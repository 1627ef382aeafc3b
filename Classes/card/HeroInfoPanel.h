#pragma once
// The hero details panel and its level-up layer. Least form: the layer counts
// the redraws the player data asks for; the hero screens grow with the card
// collection.
#include <cstdint>

#include "CCBIPanel.h"
#include "Signal.h"

class HeroInfoLevelUp : public CCBIPanel {
    ZOV_PANEL(HeroInfoLevelUp, CCBIPanel)

  public:
    // Redraws the player's coins and merit against the level's costs.
    void updateLayer() { ++_updateCount; }
    int getUpdateCount() const { return _updateCount; }

  private:
    int _updateCount = 0;
};

class HeroInfoPanel : public CCBIPanel {
    ZOV_PANEL(HeroInfoPanel, CCBIPanel)

  public:
    // The level-up layer, or null while it is not open.
    HeroInfoLevelUp* getLevelUpLayer() { return _levelUp; }
    void openLevelUpLayer() {
        if (_levelUp == nullptr && (_levelUp = HeroInfoLevelUp::create()) != nullptr) {
            _levelUp->retain();
        }
    }
    ~HeroInfoPanel() override {
        if (_levelUp != nullptr) {
            _levelUp->release();
        }
    }

    // The card the panel shows.
    uint64_t getMyId() const { return _myId; }
    void setMyId(uint64_t id) { _myId = id; }
    // Redraws the shown card's fighting capacity. Least form: counts redraws.
    void updateFightPV() { ++_fightRedraws; }
    int getFightRedrawCount() const { return _fightRedraws; }

    // While on screen, each new main record redraws the open level-up layer,
    // and each record applied to the shown card redraws its fighting capacity.
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    Zov::Connection _cardRecord;
    uint64_t _myId = 0;
    int _fightRedraws = 0;
    HeroInfoLevelUp* _levelUp = nullptr;  // retained once opened
};
