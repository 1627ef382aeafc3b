#pragma once
// The penalty boss's fight show ("CampXingBuPlay"), whose timeline strikes
// the boss five times a hero. The numbers are the treasure-hunt store's; the
// show only displays, the server decides.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

class CampXingBuPlay : public CCBIPanel {
    ZOV_PANEL(CampXingBuPlay, CCBIPanel)

  public:
    static constexpr int kHitsPerHero = 5;
    static constexpr int kHeroes = 4;
    static constexpr float kBarScale = 0.8f;
    CampXingBuPlay();
    ~CampXingBuPlay() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override {}
    // One hit of the timeline.
    void fightCallBack();
    int getHeroCount() const { return _heroCount; }
    int getHitCount() const { return _hitCount; }
    uint32_t getDamage() const { return _damage; }
    float getHpPercentage() const;
    // The reward shown at that damage: min + (max - min) × damage / hp, at
    // most max; 0 when hp or max is 0.
    static int shownReward(uint32_t minReward, uint32_t maxReward, uint32_t damage, uint32_t hp);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _bossName = nullptr;            // retained
    engine::LabelTTF* _atkNum = nullptr;              // retained
    engine::LabelTTF* _reward = nullptr;              // retained
    engine::Sprite* _bossHpSp = nullptr;              // retained
    engine::Sprite* _bossHpFrameSp = nullptr;         // retained
    engine::Sprite* _bossHeadSp = nullptr;            // retained
    std::array<engine::Node*, kHeroes> _heroNodes{};  // retained
    ui::PanelBinding _members;
    engine::ProgressTimer* _hpBar = nullptr;  // retained
    int _heroCount = 0;
    int _hitCount = 0;
    uint32_t _bossHp = 0;
    std::array<uint32_t, kHeroes> _capacities{};
    uint32_t _damage = 0;
};
