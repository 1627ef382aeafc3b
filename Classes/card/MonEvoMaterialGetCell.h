#pragma once
// One stage row of a material's sources (layout "ShengXingCaiLiaoHuoQuCell"):
// the stage's name and its lock mark. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class MonEvoMaterialGetCell : public CCBIPanel {
    ZOV_PANEL(MonEvoMaterialGetCell, CCBIPanel)

  public:
    // Why a campaign stage cannot be entered from the sources.
    enum StageLock { kOpen = 0, kNotUnlocked, kChapterNotCleared, kLevelTooLow };

    MonEvoMaterialGetCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    // The stage not unlocked, the previous chapter of type 3 not cleared, or
    // the player below the chapter's level, in that order.
    static StageLock campaignLock(uint32_t stage);

    int getPassId() const { return _passId; }
    void setPassId(int passId) { _passId = passId; }
    // A campaign stage.
    void updateBaseInfo();
    // A solo challenge stage.
    void updateRefineInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* hasLock = nullptr;
    engine::Node* title = nullptr;
    ui::PanelBinding _members;

    int _passId = 0;
};
