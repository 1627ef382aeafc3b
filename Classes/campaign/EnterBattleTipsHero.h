#pragma once
// A drop icon of the stage-entry popups ("EnterBattleTipsHero"): the item's
// picture, the frame of its level and, for the four breakable kinds, the crack
// overlay; with long press on, holding it opens the item's details.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "DropIconCell.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class EnterBattleTipsHero : public CCBIPanel, public ui::DropIconCell {
    ZOV_PANEL(EnterBattleTipsHero, CCBIPanel)

  public:
    EnterBattleTipsHero();

    // Draws the item: its `itemPic`, its level's `frameBig`, the crack overlay.
    void loadDatWithHeroId(uint32_t item) override;
    uint32_t getItemId() const { return _itemId; }
    void setItemId(uint32_t item) override { _itemId = item; }
    void setLongTouch(bool on) override;
    bool isLongTouch() const { return _longTouch; }
    void clickLong(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _itemId = 0;
    bool _longTouch = false;
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _quality = nullptr;
    engine::Sprite* _crack = nullptr;
    engine::ControlButton* _longTouchBtn = nullptr;
    ui::PanelBinding _members;
};
