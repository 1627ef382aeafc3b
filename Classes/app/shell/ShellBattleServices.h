#pragma once
// The shell's answers to the battle's view (battle::BattleViewServices): the
// other features' panels it opens when a battle is left or a result comes,
// the units' death voices, the battle's music, the review switch and the
// login platform, the stage entry after a sweep and the stage's share card.
// Installed by `installBattleServices` at start-up.
#include "BattleViewServices.h"

namespace app {

class ShellBattleServices : public battle::BattleViewServices {
  public:
    // LegionBattleLayer::showLegionBattleLayer.
    void showLegionBattleLayer() override;
    // Audiomanager::getDeathVoiceId.
    int getDeathVoiceId(int baseUnitId) override;

    // The arena's panels, filled from the record, centred and pushed on the
    // stack; their buttons give the lock back. A panel that cannot be made
    // gives it back at once.
    void showPvpEnd(const stPvpEnd& record) override;
    void showPvpHighRank(const stPvpHighRank& record) override;
    void showPvpHighGroup(const stPvpHighGroup& record) override;
    void showSharePvp(engine::Node* parent, uint32_t groupId) override;
    // "RobFightEnd", popped first when open, laid over the battle.
    void showRobReward(const stRobReward& record) override;
    // "RedBattleEndLayer" laid over the battle.
    void showRedBattleReward(const stRedBattleReward& record) override;
    // SoloBattleEnd::showSoloBattleEnd, then the record's items.
    void showSoloEnd(const stSoloEnd& record) override;
    // The guild result panel of the record's kind and outcome.
    void showLegionBattleEnd(const stLegionBattleEnd& record) override;
    // The season's victory (UnitFightBattleEndLayer::showUnitFightBattleEndLayer)
    // or defeat (UnitFightBattleLoseLayer::showUnitFightBattleLoseLayer).
    void showUnitFightBattleEnd(const stUnitFightBattleEnd& record) override;

    // The sound system's background music and the audio facade's switch.
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void setMusicState(bool on) override;
    void startAllMusic() override;
    void stopAllMusic() override;

    // --- the result screen, the battle menu and the defeat advice ---------
    // gameconfig::isReview; userLogoManager::platform.
    bool isReview() override;
    int loginPlatform() override;
    // The sound system's background music stopped.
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
