#pragma once
// The shell's answers to the arena's replies (pvp::ArenaScreens): another
// player's card opens the hero details on the top UI layer. The line-ups and
// the confirmation popup keep the defaults until their panels grow.
// Installed by `installArenaScreens` at start-up.
#include "ArenaScreens.h"

namespace app {

class ShellArenaScreens : public pvp::ArenaScreens {
  public:
    // "HeroInfoPanel", got or made; when it has no parent it is pushed on
    // the stack over the top UI layer, anchored at its centre in the middle
    // of the layer. Then it is handed the card.
    void showHeroDetail(const Cmd::stRetCardDetailInfo& card) override;
};

void installArenaScreens();

}  // namespace app
