#pragma once
// The popup of a meal's result ("ChiBaoZiGet"), with the share button. Main
// thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class EatBunsGetLayer : public CCBIPanel {
    ZOV_PANEL(EatBunsGetLayer, CCBIPanel)

  public:
    static constexpr const char* kShareOk = "GAME_SHARE_OK";
    static constexpr int kNoSharePlatform = 3;
    EatBunsGetLayer();
    ~EatBunsGetLayer() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    // Shows the stamina gained, the buns eaten and the share beaten (percent ×
    // 100) and the top-eater icon; stores buns eaten and share in the session data.
    void initView(uint32_t tili, bool top, uint32_t eaten, uint32_t share);
    // 8 closes back to the camp hub, 1 shows the share card.
    void press(int tag);
    // The share as the screens show it: "%0.2f%%" of share / 100.
    static std::string shareText(uint32_t share);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _textLabel = nullptr;      // retained
    engine::LabelTTF* _eatNumLabel = nullptr;    // retained
    engine::LabelTTF* _beyondCity = nullptr;     // retained
    engine::Sprite* _eatTopIcon = nullptr;       // retained
    engine::Node* _shareNode = nullptr;          // retained
    engine::Node* _okBtnNode = nullptr;          // retained
    engine::ControlButton* _shareBtn = nullptr;  // retained
    ui::PanelBinding _members;
};
