#pragma once
// The battle's HUD over the map (layout "Battle"): the player's and the
// enemy's four skill buttons, the selected skill's information with the
// choice of an aimed skill's tile, the auto and manual fight, speed, skip
// and exit buttons, the pick-up, round, area and time counters and the
// treasure battle's countdown. It holds no rules: it reads the running
// battle, hands the player's decisions to it (a release goes through
// `GameScene::executePlayerSkill`, as the headless driver's and the
// verifier's do) and is refreshed by the action queue and the battle scene.
// It claims a touch only while a skill's information is shown; every other
// touch goes on to the battle field beneath it.
#include <cstdint>
#include <string>
#include <vector>

#include "BattleSkillCell.h"
#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "PanelMakers.h"
#include "engine/core/Geometry.h"

namespace engine {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

class AnimateNode;
struct stEnergyUpdate;

class BattleSceneLayer : public CCBIPanel {
    ZOV_PANEL(BattleSceneLayer, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kHideSeconds = 0.5f;
    // The other holders' slide while a skill's information is shown.
    static constexpr float kAsideY = -350.0f;
    static constexpr float kPvpTimeInterval = 0.5f;
    static constexpr float kTreasureInterval = 1.0f;
    // The treasure battle's countdown starts this far below its table value
    // and plays its warning ("UI_time") at kTreasureWarn.
    static constexpr int kTreasureLead = 3;
    static constexpr int kTreasureWarn = 5;
    static constexpr int kTimeWarnZ = 999;
    static constexpr float kTimeWarnBelowTop = 265.0f;
    // The target marker's place from the player's skill row.
    static constexpr float kTargetX = 320.0f;
    static constexpr float kTargetY = 40.0f;
    static constexpr float kInfoBelow = 160.0f;
    // Error codes of the HUD's toasts.
    static constexpr int kPendingActions = 801;
    static constexpr int kAutoOff = 12102;
    static constexpr int kAutoOn = 12103;
    static constexpr int kCannotRelease = 12104;
    static constexpr int kAutoNeedsVip = 25001;
    static constexpr int kThirdSpeedNeedsVip = 25002;

    BattleSceneLayer();
    ~BattleSceneLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // --- called by the battle -------------------------------------------------
    // A battle's map arrived and it started: on the stage already, the HUD
    // reads the battle as on entering; the buttons made once, then refreshed.
    void loadBattleScene();
    // What entering the stage shows: speed marks, the remembered auto fight,
    // the fight speed and the game type's layout.
    void enterStage();
    // The screen's offset above the field's 1136-point layout (the battle
    // scene tells it once it is placed).
    virtual void ScreenPos(int offsetY);
    virtual void updateBattle();
    // updateBattle, and with withEnemyPower also the enemy's energy.
    virtual void notifyUpdateBattleLayer(bool withEnemyPower);
    virtual void notifyPvpRoundUpdate() { pvpRoundUpdate(); }
    virtual void updatePower(const stEnergyUpdate& record);
    virtual void resetPower();
    virtual void updateSkill(bool withPower);
    void pvpSkillUpdate(bool withPower);
    void updateTitleInfo();
    // One more item picked up (shown at the next updateTitleInfo).
    virtual void updatePickItem() { ++_pickedCount; }
    virtual bool setAutoFight(bool on, bool notify);
    // The first player button showing that unit, or null.
    BattleSkillCell* getSkillCellByHeroID(int unitId) const;
    virtual void startTreaTime();

    // --- the skill buttons' and the layout's ---------------------------------------
    void showSkillInfo(int slot);
    void hidenSkillInfo();
    void updateSkillInfo();
    void runSkillBtnCallBack();
    bool executeSkill(int unitId, int skillId, const engine::Vec2& tile);
    void closeSkillInfo();
    void autoFight();
    void handFight();
    void speedChangeCallBack();
    void callSkipBattle();
    void exitGame();
    void unLockEvent() { _eventLock = false; }
    void showTimeWarnAni() {}
    void pvpRoundUpdate();
    void pvpTimeUpdate();
    void treaTimeUpdate();

    // --- what it shows --------------------------------------------------------------
    bool getEventLock() const { return _eventLock; }
    bool getInfoShown() const { return _infoShown; }
    bool getChoosingTarget() const { return _choosingTarget; }
    int getSelectedSlot() const { return _selectedSlot; }
    int getLeftRound() const { return _leftRound; }
    int getTimeLimit() const { return _timeLimit; }
    int getTreasureCount() const { return _treasureCount; }
    int getPickedCount() const { return _pickedCount; }
    AnimateNode* getTargetMarker() const { return _targetMarker; }
    BattleSkillCell* getPlayerCell(int slot) const;
    BattleSkillCell* getEnemyCell(int slot) const;
    // A layout member by its name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The buttons loadBattleScene makes, or a test's own.
    void setSkillCell(int slot, BattleSkillCell* cell, bool enemy);

  private:
    void closeCallback(engine::Ref*, unsigned) { closeSkillInfo(); }
    void executeCallback(engine::Ref*, unsigned) { runSkillBtnCallBack(); }
    void speedCallback(engine::Ref*, unsigned) { speedChangeCallBack(); }
    void autoCallback(engine::Ref*, unsigned) { autoFight(); }
    void handCallback(engine::Ref*, unsigned) { handFight(); }
    void skipCallback(engine::Ref*, unsigned) { callSkipBattle(); }
    void exitCallback(engine::Ref*, unsigned) { exitGame(); }

    void updateSkillRow(bool enemy, bool withPower);
    void deselectAndClose();
    void showSpeedMarks(float speed, bool third);
    void setLockFor(float seconds);
    bool aimedSkill(uint32_t skillId) const;
    uint32_t shownSkillCount() const;
    void clearTarget();
    // The tile under a touch when it is on the grid.
    bool touchedTile(engine::Touch* touch, engine::Vec2& tile) const;

    engine::LabelBMFont* _awardCard = nullptr;       // retained
    engine::LabelBMFont* _awardFlagstone = nullptr;  // retained
    engine::LabelBMFont* _awardGold = nullptr;       // retained
    engine::LabelBMFont* _roundInfo = nullptr;       // retained
    engine::LabelTTF* _skillName = nullptr;          // retained
    engine::LabelTTF* _skillDscp = nullptr;          // retained
    engine::Node* _skillInfoBkg = nullptr;           // retained
    engine::ControlButton* _skillExecuteBtn = nullptr;
    engine::Sprite* _kingSpr = nullptr;
    engine::Sprite* _boxSpr = nullptr;
    engine::LabelTTF* _leftRoundText = nullptr;
    engine::LabelTTF* _leftTimeText = nullptr;
    engine::LabelTTF* _treaTimeLabel = nullptr;
    engine::Sprite* _treaTipSpr = nullptr;
    engine::LabelBMFont* _leftTime = nullptr;
    engine::LabelBMFont* _roundTxt = nullptr;
    engine::ControlButton* _speedButton = nullptr;
    engine::ControlButton* _autoBtn = nullptr;
    engine::ControlButton* _handBtn = nullptr;
    engine::ControlButton* _skipBtn = nullptr;
    engine::Node* _skillCellHolders[kSlots] = {};
    engine::Node* _enemyCellHolders[kSlots] = {};
    engine::Node* _skillListIcon = nullptr;
    engine::Node* _skillEnemyListIcon = nullptr;
    engine::Sprite* _speedDouble = nullptr;
    engine::Sprite* _speedTriple = nullptr;
    engine::Sprite* _skillIconBtn = nullptr;
    engine::LabelTTF* _areaLabel = nullptr;
    ui::PanelBinding _members;  // the layout members above, by name

    int _selectedSlot = -1;
    bool _eventLock = false;
    bool _treasureStarted = false;
    BattleSkillCell* _playerCells[kSlots] = {};  // retained
    BattleSkillCell* _enemyCells[kSlots] = {};   // retained
    std::vector<engine::Vec2> _homePositions;
    bool _firstLoad = true;
    bool _infoShown = false;
    int _timeLimit = 0;
    int _leftRound = 0;
    int _treasureCount = 0;
    int _screenY = 0;
    AnimateNode* _targetMarker = nullptr;  // retained
    bool _choosingTarget = false;
    engine::Vec2 _lastTile;
    int _pickedCount = 0;
};

namespace battle {

// Adds the makers of the HUD and its skill button.
void addHudPanelMakers(ui::PanelMakers& makers);

}  // namespace battle
