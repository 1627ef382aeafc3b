#pragma once
// The card upgrade panel (layout "monsterUpgrade"), a full panel of the main
// frame: one card's hit points, attack and defence, what the next level adds
// and its price in merit and coins (red when short, white again once
// affordable). Holding the level-up button (tag 1) buys levels through the
// card store's client-side level-up; back (tag 8) returns in the main frame.
// Leaving the stage tells the server the card's level once more. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "LevelUpHold.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class MonsterUpgrade : public CCBIPanel {
    ZOV_PANEL(MonsterUpgrade, CCBIPanel)

  public:
    static constexpr int kLevelUpTag = 1;
    static constexpr int kBackTag = 8;
    static constexpr int kLevelGainedCode = 10601;
    static constexpr int kLevelUpEvent = 16;
    // Every this many levels the hero speaks.
    static constexpr uint32_t kVoiceEvery = 5;

    MonsterUpgrade();
    ~MonsterUpgrade() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    uint64_t getMyCardId() const { return MyCardId; }
    void setMyCardId(uint64_t id) { MyCardId = id; }

    // Shows a card (nothing drawn when the store lacks it).
    virtual void updateBaseInfo(uint64_t cardId);
    // One level-up step of the hold.
    void cardLevelUp();
    void buttonCallback(engine::Ref* sender, unsigned event);

    // A hero's hit points, attack and defence at a level and star count:
    // (initial + growth x the level's value) x the star's multiplier, in
    // single precision, truncated (DataPool::getShownBaseValue).
    static std::array<int, 3> attributes(uint32_t baseId, uint32_t level, uint32_t star);

    const card::LevelUpHold& getHold() const { return _hold; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    void onEnter() override;
    void onExit() override;

  private:
    bool levelOnce();

    engine::Node* monsterName = nullptr;
    engine::Node* monsterLevelLabel = nullptr;
    engine::Node* monsterLevel = nullptr;
    engine::Node* monsterHP = nullptr;
    engine::Node* monsterAttack = nullptr;
    engine::Node* monsterDefence = nullptr;
    engine::Node* levelGrowth = nullptr;
    engine::Node* hPGrowth = nullptr;
    engine::Node* attackGrowth = nullptr;
    engine::Node* defenceGrowth = nullptr;
    engine::Node* upExp = nullptr;
    engine::Node* upMoney = nullptr;
    engine::Sprite* monsterIcon = nullptr;
    std::array<engine::Sprite*, 5> stars{};  // oneStar ... fiveStar
    ui::PanelBinding _members;

    uint64_t MyCardId = 0;
    card::LevelUpHold _hold;
};
