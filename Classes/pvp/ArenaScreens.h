#pragma once
// What the arena's replies open on screen: a ranked player's line-ups (2195)
// on the board's popup, another player's card (2204) for the hero details, and the
// confirmation popup of a refused challenge (2033). Every answer does nothing
// by default; the shell installs the one that reaches the panels.
#include <cstdint>

#include "PvpCmds.h"

namespace pvp {

class ArenaScreens {
  public:
    virtual ~ArenaScreens() = default;
    virtual void showRankTeam(const Cmd::stRetPvpTeamInfo& /*teams*/) {}
    virtual void showHeroDetail(const Cmd::stRetCardDetailInfo& /*card*/) {}
    // Kinds 5 (no challenges left), 6 (opponent in a fight), 7 (opponent's rank changed).
    virtual void showHint(int /*kind*/, uint64_t /*charId*/) {}
};

// The installed answers (the defaults until one is installed).
ArenaScreens& arenaScreens();
// Not owned; null restores the defaults.
void setArenaScreens(ArenaScreens* screens);

}  // namespace pvp
