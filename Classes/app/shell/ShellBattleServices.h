#pragma once
// The shell's answers to the battle's view (battle::BattleViewServices): the
// other features' panels it opens when a battle is left or a result comes,
// the units' death voices and the battle's music. Installed by
// `installBattleServices` at start-up.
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
    // "RobFightEnd", popped first when open, laid over the battle.
    void showRobReward(const stRobReward& record) override;
    // "RedBattleEndLayer" laid over the battle.
    void showRedBattleReward(const stRedBattleReward& record) override;
    // SoloBattleEnd::showSoloBattleEnd.
    void showSoloEnd(const stSoloEnd& record) override;
    // The guild result panel of the record's kind and outcome.
    void showLegionBattleEnd(const stLegionBattleEnd& record) override;
    // The season's win or loss panel.
    void showUnitFightBattleEnd(const stUnitFightBattleEnd& record) override;

    // The sound system's background music and the audio facade's switch.
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void setMusicState(bool on) override;
    void startAllMusic() override;
    void stopAllMusic() override;
};

// Installs the one ShellBattleServices on the battle controller (idempotent).
void installBattleServices();

}  // namespace app
