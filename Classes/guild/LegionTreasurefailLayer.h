#pragma once
// The defeat panel of a guild treasure hunt (layout "GuildFB_TreaFailed"):
// eight reward cells centred on its holders, the won items in the first ones,
// lowest ids first, the others empty. It opens over the battle on the top UI
// layer and is refilled on every show; its button leaves the battle for the
// guild-dungeon screen. On screen it takes every touch.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class BattleEndCell;
class stLegionBattleEnd;

namespace engine {
class Sprite;
}

class LegionTreasurefailLayer : public CCBIPanel {
    ZOV_PANEL(LegionTreasurefailLayer, CCBIPanel)

  public:
    static constexpr size_t kSlots = 8;

    static LegionTreasurefailLayer* showLegionTreasurefailLayer(const stLegionBattleEnd& record);

    LegionTreasurefailLayer();
    ~LegionTreasurefailLayer() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(const stLegionBattleEnd& record);
    void buttonCallBack(engine::Ref* sender, unsigned event);
    BattleEndCell* getCell(size_t i) const { return i < kSlots ? _cells[i] : nullptr; }

  private:
    std::array<engine::Sprite*, kSlots> _items{};
    ui::PanelBinding _members;
    std::array<BattleEndCell*, kSlots> _cells{};  // retained, beside the holders
};
