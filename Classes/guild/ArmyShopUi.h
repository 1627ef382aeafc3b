#pragma once
// The guild shop. Least form: while on screen it redraws on a new guild
// record and after a purchase went through; its goods grow with the shop.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyShopUi : public CCBIPanel {
    ZOV_PANEL(ArmyShopUi, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    std::vector<Zov::Connection> _connections;
};
