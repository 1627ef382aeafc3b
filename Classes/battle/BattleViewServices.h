#pragma once
// What the battle's view asks of the areas above it: the panels of other
// features it opens or fills by their own calls, and the shell's sound and
// flags. The battle sits below those areas, so it holds one interface whose
// base methods answer the defaults given here; the shell implements it and
// installs it at start-up (`BattleControl::setServices`), tests install their
// own. Main thread only.
#include <cstdint>
#include <string>

namespace battle {

class BattleViewServices {
  public:
    virtual ~BattleViewServices() = default;

    // Opens the guild-dungeon screen (`LegionBattleLayer::showLegionBattleLayer`)
    // once a guild battle has been left for the guild scene. Default: nothing.
    virtual void showLegionBattleLayer() {}
    // The sound id of a unit's death voice, by its `unitdata` id
    // (`Audiomanager::getDeathVoiceId`); 0 for none. Default: 0.
    virtual int getDeathVoiceId(int /*baseUnitId*/) { return 0; }

    // --- the result screen, the battle menu and the defeat advice ---------
    // The session runs in review mode (`gameconfig::isReview`). Default: false.
    virtual bool isReview() { return false; }
    // The login platform of the cached login data (`userLogoManager::platform`);
    // platform 3 offers no sharing. Default: 0.
    virtual int loginPlatform() { return 0; }
    // The sound system's background music: a file of the sound table played
    // (looping when asked), or stopped. Default: silent.
    virtual void playBackgroundMusic(const std::string& /*fileName*/, bool /*loop*/) {}
    virtual void stopBackgroundMusic(bool /*release*/) {}
    // A sweep's result was confirmed: the open stage-entry popup redraws
    // (`EnterBattleTips::refreshData`) and, when a shop entrance opened, leaves
    // its parent. Default: nothing.
    virtual void refreshEnterBattleTips(bool /*shopOpened*/) {}
    // The share card of a cleared stage on the top UI layer
    // (`ShareStar::updatetLayerBattle`). Default: nothing.
    virtual void showShareStar(uint32_t /*passId*/) {}
};

}  // namespace battle
