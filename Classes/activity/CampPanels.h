#pragma once
// The camp hub and the bun-eating screens. Least forms: each keeps what the
// replies hand it; the art, the tabs and the game itself grow with the camp
// events. The hub follows the session's can-eat flag and the treasure hunt's
// log lines and the penalty boss's numbers while on screen.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "Signal.h"

// The camp hub: treasure hunt, bun eating and the penalty boss as tabs.
class CampPanel : public CCBIPanel {
    ZOV_PANEL(CampPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Shows the bun-eating tab's reward button by the session's can-eat flag.
    virtual void updataRewardBtn();

  protected:
    bool _rewardLit = false;

  private:
    Zov::Connection _canEat;
    Zov::Connection _searchText;
    Zov::Connection _penalty;
};

// The bun-eating screen.
class EatBunsLayer : public CCBIPanel {
    ZOV_PANEL(EatBunsLayer, CCBIPanel)

  public:
    // The meal's state: stores the best count and the share (percent × 100)
    // in the session data, shows them, and lets the player eat by canEat.
    void updateLayerInfo(bool canEat, uint32_t best, uint32_t share);

  protected:
    bool _eatEnabled = false;
    std::string _bestText;
    std::string _shareText;
};

// The popup of a meal's result.
class EatBunsGetLayer : public CCBIPanel {
    ZOV_PANEL(EatBunsGetLayer, CCBIPanel)

  public:
    // Shows the stamina gained, the buns eaten and the share beaten (percent ×
    // 100) and the top-eater icon; stores buns eaten and share in the session data.
    void initView(uint32_t tili, bool top, uint32_t eaten, uint32_t share);
    // The share as the screens show it: "%0.2f%%" of share / 100.
    static std::string shareText(uint32_t share);

  protected:
    std::string _tiliText;
    std::string _eatenText;
    std::string _shareText;
    bool _top = false;
};
