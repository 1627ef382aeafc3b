#pragma once
// The shell's answers to the battle's view (battle::BattleViewServices): the
// other features' panels it opens when a battle is left and the units'
// death voices. Installed by `installBattleServices` at start-up.
#include "BattleViewServices.h"

namespace app {

class ShellBattleServices : public battle::BattleViewServices {
  public:
    // LegionBattleLayer::showLegionBattleLayer.
    void showLegionBattleLayer() override;
    // Audiomanager::getDeathVoiceId.
    int getDeathVoiceId(int baseUnitId) override;
};

// Installs the one ShellBattleServices on the battle controller (idempotent).
void installBattleServices();

}  // namespace app
