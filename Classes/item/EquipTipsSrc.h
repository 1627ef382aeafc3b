#pragma once
// One drop-stage cell of the combine view's grid (layout "EquipTipsSrc"): the
// stage's name and a lock over a stage the player cannot enter yet.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class EquipTipsSrc : public CCBIPanel {
    ZOV_PANEL(EquipTipsSrc, CCBIPanel)

  public:
    EquipTipsSrc();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    void updateWithId(int stage);
    int getPassId() const { return _passId; }
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // Why the stage cannot be entered now ("关卡未开启" or the chapter's level
    // text), or empty when it can.
    static std::string lockText(int stage);

  private:
    engine::Node* _passName = nullptr;
    engine::Sprite* _lockSprite = nullptr;
    ui::PanelBinding _members;
    int _passId = 0;
};
