#pragma once
// The entry popup of a guild treasure hunt (layout "GuildFB_TreasureStart"):
// the dungeon's name and suggested power, the member who found it, up to four
// enemy heads and up to four rewards, highest item level first; its challenge
// button sends the join request, and the popup stays until its close button.
// It is refilled on every show. On screen it takes every touch.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "LegionBattleLayer.h"
#include "PanelBinding.h"

class EnterBattleTipsHero;
class HeroHeader;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class LegionTreaEnterLayer : public CCBIPanel, public LegionStageEntry {
    ZOV_PANEL(LegionTreaEnterLayer, CCBIPanel)

  public:
    static constexpr size_t kSlots = 4;

    static LegionTreaEnterLayer* showLegionTreaEnterLayer(int levelId, int copyId, uint64_t instanceId);

    LegionTreaEnterLayer();
    ~LegionTreaEnterLayer() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(int levelId, int copyId, uint64_t instanceId) override;
    void buttonCallBack(engine::Ref* sender, unsigned event);

    HeroHeader* getHead(size_t i) const { return i < kSlots ? _heads[i] : nullptr; }
    EnterBattleTipsHero* getReward(size_t i) const { return i < kSlots ? _rewards[i] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _levelId = 0;
    int _copyId = 0;
    uint64_t _instanceId = 0;
    engine::LabelTTF* _battleNameLabel = nullptr;
    engine::LabelTTF* _openNameLabel = nullptr;
    engine::LabelTTF* _enemyFightLabel = nullptr;
    std::array<engine::Sprite*, kSlots> _enemies{};
    std::array<engine::Sprite*, kSlots> _items{};
    ui::PanelBinding _members;
    std::array<HeroHeader*, kSlots> _heads{};             // retained
    std::array<EnterBattleTipsHero*, kSlots> _rewards{};  // retained
};
