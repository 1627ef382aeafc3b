#pragma once
// The preview of a chapter chest not reached yet (layout
// "ChoosePassRewards"): the stars it needs and the first item it holds with
// its count. The game's touches stay locked while it is up; any button
// closes it.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ChoosePassRewards : public CCBIPanel {
    ZOV_PANEL(ChoosePassRewards, CCBIPanel)

  public:
    static constexpr uint32_t kLockedMode = 32;
    static constexpr uint32_t kNormalMode = 2;

    ChoosePassRewards();
    ~ChoosePassRewards() override;

    // The open preview or a new one centred on the top layer, filled with
    // the chapter's chest (1, else 2).
    static ChoosePassRewards* showChoosePassRewards(int32_t chapter, int32_t chest);
    // The number before the first ":" of a drop list's first element
    // ("301:1,..."), 0 without one.
    static uint32_t leadingNumber(const std::string& list);
    void updateLayer(int32_t chapter, int32_t chest);
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    uint32_t getItem() const { return _item; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _itemIcon = nullptr;   // retained
    engine::LabelTTF* _itemNum = nullptr;  // retained
    engine::LabelTTF* _starNum = nullptr;  // retained
    ui::PanelBinding _members;
    uint32_t _item = 0;
};
