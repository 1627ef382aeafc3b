#pragma once
// The notice of an opened chapter chest (layout "ChoosePassTips"): the item
// received and how many. Its close button (tag 8) pops it and tells the
// scripts ("getStarRewardOk").
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}  // namespace engine

class ChoosePassTips : public CCBIPanel {
    ZOV_PANEL(ChoosePassTips, CCBIPanel)

  public:
    static constexpr int kCloseTag = 8;

    ChoosePassTips();
    ~ChoosePassTips() override;

    // The item's picture (a sprite-frame name) and the number received.
    virtual void initLayer(const std::string& picture, int number);
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  protected:
    std::string _picture;
    int _number = 0;

  private:
    engine::Sprite* _itemIcon = nullptr;  // retained
    engine::Node* _itemNum = nullptr;     // retained (a bitmap-font label)
    ui::PanelBinding _members;
};
