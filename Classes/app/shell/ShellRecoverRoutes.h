#pragma once
// The shell's answers to the recycling hall (item::RecoverRoutes): the
// hero-soul cells from the shop screens' exchange cell, the hero details'
// star-up page and the hero-soul shop entered again. Installed by
// `installRecoverRoutes` at start-up.
#include "RecoverRoutes.h"

namespace app {

class ShellRecoverRoutes : public item::RecoverRoutes {
  public:
    // An "ExchangeCell" built from its layout.
    engine::Node* makeSoulCell() const override;
    // Its setThisId and updateBaseInfo.
    void showSoulCell(engine::Node* cell, uint64_t thisId) const override;
    uint64_t soulCellId(const engine::Node* cell) const override;
    // The open hero details: updateBaseInfo (card, false), then their tab
    // button 51 pressed (value 1).
    void heroStarUpPage(uint64_t cardId) const override;
    // The open "NewPvpShopPanel": entered as kind 2 from panel 1 on tab 0,
    // its timer started.
    void soulShopReturn() const override;
};

void installRecoverRoutes();

}  // namespace app
