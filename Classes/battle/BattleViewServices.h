#pragma once
// What the battle's view asks of the areas above it: the panels of other
// features it opens or fills by their own calls, and the shell's sound and
// flags. The battle sits below those areas, so it holds one interface whose
// base methods answer the defaults given here; the shell implements it and
// installs it at start-up (`BattleControl::setServices`), tests install their
// own. Main thread only.
#include <cstdint>
#include <string>

class stPvpEnd;
class stPvpHighRank;
class stPvpHighGroup;
class stRobReward;
class stRedBattleReward;
class stSoloEnd;
class stLegionBattleEnd;
class stUnitFightBattleEnd;

namespace engine {
class Node;
}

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

    // The result panels of other features, one per record, opened while the
    // action queue holds the record's lock where it has one. The arena's
    // panels (1027-1029) give their lock back from their button; the
    // defaults show nothing and give it back at once, so that a missing
    // panel never stalls a battle.
    // 1027: `PvpWin` or `PvpLose`, filled from the record.
    virtual void showPvpEnd(const stPvpEnd& record);
    // 1028: `PvpHighRank`.
    virtual void showPvpHighRank(const stPvpHighRank& record);
    // 1029: `PvpHighGroup`.
    virtual void showPvpHighGroup(const stPvpHighGroup& record);
    // 1032, a won robbery: "RobFightEnd" (an open one is popped first).
    virtual void showRobReward(const stRobReward& /*record*/) {}
    // 1035: "RedBattleEndLayer".
    virtual void showRedBattleReward(const stRedBattleReward& /*record*/) {}
    // 1048: the solo challenge's result panel.
    virtual void showSoloEnd(const stSoloEnd& /*record*/) {}
    // 1052: the guild dungeon's or treasure hunt's result panel.
    virtual void showLegionBattleEnd(const stLegionBattleEnd& /*record*/) {}
    // 1053: the cross-server season's result panel.
    virtual void showUnitFightBattleEnd(const stUnitFightBattleEnd& /*record*/) {}

    // The battle's music: a `sounddata` row's file as background music, the
    // stored music switch handed to the audio facade, and all music started
    // or stopped. Defaults: silent.
    virtual void playBackgroundMusic(const std::string& /*file*/, bool /*loop*/) {}
    virtual void setMusicState(bool /*on*/) {}
    virtual void startAllMusic() {}
    virtual void stopAllMusic() {}

    // --- the result screen, the battle menu and the defeat advice ---------
    // The session runs in review mode (`gameconfig::isReview`). Default: false.
    virtual bool isReview() { return false; }
    // The login platform of the cached login data (`userLogoManager::platform`);
    // platform 3 offers no sharing. Default: 0.
    virtual int loginPlatform() { return 0; }
    // The sound system's background music stopped (the menu's switch turned
    // off). Default: nothing.
    virtual void stopBackgroundMusic(bool /*release*/) {}
    // A sweep's result was confirmed: the open stage-entry popup redraws
    // (`EnterBattleTips::refreshData`) and, when a shop entrance opened, leaves
    // its parent. Default: nothing.
    virtual void refreshEnterBattleTips(bool /*shopOpened*/) {}
    // The share card of a cleared stage on the top UI layer
    // (`ShareStar::updatetLayerBattle`). Default: nothing.
    virtual void showShareStar(uint32_t /*passId*/) {}
    // The share card of a new best arena group, a child of the popup that
    // offers it (`SharePvp::setUIData`). Default: nothing.
    virtual void showSharePvp(engine::Node* /*parent*/, uint32_t /*groupId*/) {}
};

}  // namespace battle
