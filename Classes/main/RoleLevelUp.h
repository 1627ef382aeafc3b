#pragma once
// The level-up popup. Least form: it keeps what it compares, the stored main
// record's level and stamina before the level-up against the given record's;
// its labels, the stamina caps and the newly unlocked functions grow with the
// main screen.
#include <cstdint>

#include "CCBIPanel.h"
#include "CharacterMainData.h"

class stBattleReward;

class RoleLevelUp : public CCBIPanel {
    ZOV_PANEL(RoleLevelUp, CCBIPanel)

  public:
    // Fills the popup from the stored record (`getMainData`, still the one
    // before the level-up) and the record after it. A null record fills nothing.
    void initView(const Cmd::CharacterMainData* after);
    // Fills the popup from a battle's or a sweep's reward: the levels, the
    // stamina and the two maximum labels before and after.
    void initView(const stBattleReward& reward);
    // Whether the popup was opened on leaving a battle (else after a sweep).
    void setInBattle(bool inBattle) { _inBattle = inBattle; }
    bool getInBattle() const { return _inBattle; }

    uint32_t getOldLevel() const { return _oldLevel; }
    uint32_t getNewLevel() const { return _newLevel; }
    uint32_t getOldTili() const { return _oldTili; }
    uint32_t getNewTili() const { return _newTili; }
    uint32_t getOldMax() const { return _oldMax; }
    uint32_t getNewMax() const { return _newMax; }

    // The popup shown on the node (the top UI layer), or null.
    static RoleLevelUp* findOn(engine::Node* parent);

  private:
    uint32_t _oldLevel = 0;
    uint32_t _newLevel = 0;
    uint32_t _oldTili = 0;
    uint32_t _newTili = 0;
    uint32_t _oldMax = 0;
    uint32_t _newMax = 0;
    bool _inBattle = false;
};
