#pragma once
// The stage entry popup of the guild-dungeon map (layout
// "GuildFB_BattleStart"): the stage's name, its recommended fighting capacity,
// up to four enemy heads and four reward icons (highest item level first),
// who published the dungeon, the stage's clearance and state (free, another
// member fighting with the lock's countdown, cleared) and the challenges left;
// its challenge button asks to enter the stage and the popup stays. While on
// screen it takes every touch and counts the lock down each second; once the
// lock has run out it refills itself each second while the stage is still
// held.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "LegionBattleLayer.h"
#include "PanelBinding.h"
#include "PanelMakers.h"

class EnterBattleTipsHero;
class HeroHeader;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace pb {
class mapdata_data;
}  // namespace pb

class LegionBattleEnterLayer : public CCBIPanel, public LegionStageEntry {
    ZOV_PANEL(LegionBattleEnterLayer, CCBIPanel)

  public:
    static constexpr size_t kSlots = 4;

    // The open popup, left as it is, or a new one, centred, added above the
    // current panel and filled for the stage.
    static LegionBattleEnterLayer* showLegionBattleEnterLayer(int levelId, int copyId, uint64_t instanceId);
    // The ids of a JSON array text, in order; nothing for another text, and no
    // entry for an element that is no whole number in the id range.
    static std::vector<uint32_t> jsonIds(const std::string& text);
    // The item ids ordered by their item level read as signed, highest first,
    // by the exchange pass the game always used (equal levels may change
    // places; `ui::dropsByLevel`), settled as far as the four shown.
    static std::vector<uint32_t> byItemLevel(std::vector<uint32_t> items);

    LegionBattleEnterLayer();
    ~LegionBattleEnterLayer() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(int levelId, int copyId, uint64_t instanceId) override;
    // Refills the popup from the stored stage.
    void updateLayer();
    // One tick of the lock countdown.
    void tick();
    void buttonCallBack(engine::Ref* sender, unsigned event);

    int32_t getRemainSeconds() const { return _remainSeconds; }
    bool getSkipRefresh() const { return _skipRefresh; }
    int getLevelId() const { return _levelId; }
    HeroHeader* getHead(size_t i) const { return i < kSlots ? _heads[i] : nullptr; }
    EnterBattleTipsHero* getReward(size_t i) const { return i < kSlots ? _rewards[i] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showEnemies(const pb::mapdata_data& stage);
    void showRewards(const pb::mapdata_data& stage);
    void showLockText();

    engine::LabelTTF* _battleNameLabel = nullptr;
    engine::LabelTTF* _openNameLabel = nullptr;
    engine::LabelTTF* _enemyFightLabel = nullptr;
    engine::LabelTTF* _completePrecent = nullptr;
    engine::LabelTTF* _otherFightTip = nullptr;
    engine::LabelTTF* _canFightTip = nullptr;
    engine::LabelTTF* _battleCompletTip = nullptr;
    engine::LabelTTF* _canFightNum = nullptr;
    std::array<engine::Sprite*, kSlots> _enemies{};
    std::array<engine::Sprite*, kSlots> _items{};
    ui::PanelBinding _members;
    std::array<HeroHeader*, kSlots> _heads{};             // retained
    std::array<EnterBattleTipsHero*, kSlots> _rewards{};  // retained
    int32_t _levelId = 0;
    int32_t _copyId = 0;
    uint64_t _instanceId = 0;
    int32_t _remainSeconds = 0;
    bool _skipRefresh = false;
};

namespace guild {

// Adds the stage entry popup's maker.
void addStagePanelMakers(ui::PanelMakers& makers);

}  // namespace guild
