#pragma once
// The victory panel of a guild-dungeon stage (layout "GuildFB_BattleSucceed"):
// the damage dealt, the stage's clearance before and after, and up to eight
// won items, lowest ids first, in reward cells. It opens over the battle on
// the top UI layer; its button leaves the battle for the guild-dungeon screen.
// On screen it takes every touch.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class BattleEndCell;
class stLegionBattleEnd;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace guild {

// The shared steps of the guild-dungeon result panels.
namespace legionend {
// The panel of that class from the registry or a new one; when it has no
// parent yet it is centred and added to the top UI layer. Null when it
// cannot be built.
Panel* openOnTopLayer(const std::string& name);
// Puts the items, in ascending id order, in the reward cells under the
// holders (a cell made once per holder), as many as there are holders and
// items.
void fillItems(const std::map<uint32_t, uint32_t>& items, engine::Sprite* const* holders,
               BattleEndCell** cells, size_t slots);
// "%d%%"
std::string percentText(uint32_t percent);
// Any button: back to the guild-dungeon screen through the battle controller.
void leaveToGuild();
}  // namespace legionend

// What the victory and the defeat panels share: the damage, the clearance
// before and after, the won items in `Slots` reward cells, every touch taken
// while on screen, and the one button. Each binds its own layout's names.
template <size_t Slots>
class LegionResultLayer : public CCBIPanel {
  public:
    static constexpr size_t kSlots = Slots;

    void onEnter() override;
    void onExit() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(const stLegionBattleEnd& record);
    void buttonCallBack(engine::Ref* sender, unsigned event);
    BattleEndCell* getCell(size_t i) const { return i < kSlots ? _cells[i] : nullptr; }

  protected:
    engine::LabelTTF* _demageLabel = nullptr;
    engine::LabelTTF* _before = nullptr;
    engine::LabelTTF* _after = nullptr;
    std::array<engine::Sprite*, kSlots> _items{};
    std::array<BattleEndCell*, kSlots> _cells{};  // children of the holders
};

extern template class LegionResultLayer<4>;
extern template class LegionResultLayer<8>;

}  // namespace guild

class LegionBattleEndLayer : public guild::LegionResultLayer<8> {
    ZOV_PANEL(LegionBattleEndLayer, guild::LegionResultLayer<8>)

  public:
    // Opens the panel over the battle (or takes the open one) and fills it
    // from the record.
    static LegionBattleEndLayer* showLegionBattleEndLayer(const stLegionBattleEnd& record);

    LegionBattleEndLayer();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    ui::PanelBinding _members;
};
