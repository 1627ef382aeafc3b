#pragma once
// The level-up popup. Least form: it keeps what it compares, the stored main
// record's level and stamina before the level-up against the given record's;
// its labels, the stamina caps and the newly unlocked functions grow with the
// main screen.
#include <cstdint>

#include "CCBIPanel.h"
#include "CharacterMainData.h"

class RoleLevelUp : public CCBIPanel {
    ZOV_PANEL(RoleLevelUp, CCBIPanel)

  public:
    // Fills the popup from the stored record (`getMainData`, still the one
    // before the level-up) and the record after it. A null record fills nothing.
    void initView(const Cmd::CharacterMainData* after);

    uint32_t getOldLevel() const { return _oldLevel; }
    uint32_t getNewLevel() const { return _newLevel; }
    uint32_t getOldTili() const { return _oldTili; }
    uint32_t getNewTili() const { return _newTili; }

    // The popup shown on the node (the top UI layer), or null.
    static RoleLevelUp* findOn(engine::Node* parent);

  private:
    uint32_t _oldLevel = 0;
    uint32_t _newLevel = 0;
    uint32_t _oldTili = 0;
    uint32_t _newTili = 0;
};
