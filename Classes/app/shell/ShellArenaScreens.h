#pragma once
// The shell's answers to the arena's replies (pvp::ArenaScreens): another
// player's card opens the hero details on the top UI layer, an opponent's
// line-up goes to the open challenge screen, and a refused challenge opens
// the confirmation popup, and a ranked player's line-ups fill the board's
// popup.
// Installed by `installArenaScreens` at start-up.
#include "ArenaScreens.h"

namespace app {

class ShellArenaScreens : public pvp::ArenaScreens {
  public:
    // "HeroInfoPanel", got or made; when it has no parent it is pushed on
    // the stack over the top UI layer, anchored at its centre in the middle
    // of the layer. Then it is handed the card.
    void showHeroDetail(const Cmd::stRetCardDetailInfo& card) override;
    // The open challenge screen's `enemyTeamInfo`; nothing when it is not open.
    // "PvpRankInfo", got or made; put on the board, centred, when it has no
    // parent and the board is open (else filled unshown), then filled.
    void showRankTeam(const Cmd::stRetPvpTeamInfo& teams) override;
    // `PvpHintLayer::showPvpHintLayer` with the kind and the target.
    void showHint(int kind, uint64_t charId) override;
};

void installArenaScreens();

}  // namespace app
