#pragma once
// A chapter cleared (layout "MapPass"): the chapter's two share backgrounds
// and its boss, then either sharing or a plain confirmation (buttons by tag:
// 1 confirm, 2 share). A share that went through ("GAME_SHARE_OK") turns its
// share button off.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class MapPass : public CCBIPanel {
    ZOV_PANEL(MapPass, CCBIPanel)

  public:
    MapPass();
    ~MapPass() override;

    void onCreate() override;
    // Shows the chapter of that `mapcopydata` id.
    void updateLayer(uint32_t chapter);
    void buttonCallback(engine::Ref* sender, unsigned event);
    uint32_t getCopyMapId() const { return _copyMapId; }

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Node* _shareNode = nullptr;          // retained
    engine::Node* _okBtnNode = nullptr;          // retained
    engine::Sprite* _bgSp1 = nullptr;            // retained
    engine::Sprite* _bgSp2 = nullptr;            // retained
    engine::ControlButton* _shareBtn = nullptr;  // retained
    engine::Sprite* _bossSp = nullptr;           // retained
    ui::PanelBinding _members;                   // the layout members above, by name
    uint32_t _copyMapId = 0;
};
