#pragma once
// The shell's answers to the battle's view (battle::BattleViewServices): the
// other features' panels it opens when a battle is left and the units'
// death voices, the review switch and the login platform, the background
// music, the stage entry after a sweep and the stage's share card. Installed by `installBattleServices` at
// start-up.
#include "BattleViewServices.h"

namespace app {

class ShellBattleServices : public battle::BattleViewServices {
  public:
    // LegionBattleLayer::showLegionBattleLayer.
    void showLegionBattleLayer() override;
    // Audiomanager::getDeathVoiceId.
    int getDeathVoiceId(int baseUnitId) override;

    // --- the result screen, the battle menu and the defeat advice ---------
    // gameconfig::isReview; userLogoManager::platform.
    bool isReview() override;
    int loginPlatform() override;
    // The sound system's background music.
    void playBackgroundMusic(const std::string& fileName, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    // EnterBattleTips::refreshData on the open stage entry, which leaves its
    // parent when a shop opened.
    void refreshEnterBattleTips(bool shopOpened) override;
    // A ShareStar made, shown on the top UI layer from (0, 0) as a pop-up,
    // filled for the stage (at z-order 1000 meanwhile) and left at 101.
    void showShareStar(uint32_t passId) override;
};

// Installs the one ShellBattleServices on the battle controller (idempotent).
void installBattleServices();

}  // namespace app
