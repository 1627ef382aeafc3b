#pragma once
// The small gear marker (layout "EquipTipsCellSmall"): six sit in each hero
// list cell; a worn slot shows the item's small picture, a slot that can be
// worn or combined a marker, one waiting for the hero's level a white marker.
#include <string>

#include "CCBIPanel.h"
#include "Package.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class EquipTipsCellSmall : public CCBIPanel {
    ZOV_PANEL(EquipTipsCellSmall, CCBIPanel)

  public:
    EquipTipsCellSmall();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    void updateEquipInfo(const stGridXZBData& slot);
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _status = nullptr;
    ui::PanelBinding _members;
};
