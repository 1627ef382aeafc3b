#pragma once
// The penalty boss: the camp hub's tab ("CampXingBu") with the current boss,
// the first line-up's four heroes and the list of the bosses from the current
// one on ("CampXingBu_head" cells); the paid-attempt popup ("CampXingBu_Pay");
// the fight show ("CampXingBuPlay"), whose timeline strikes the boss five
// times a hero; and the result ("CampXingBu_End") with the server's reward.
// The numbers are the treasure-hunt store's; the show only displays, the
// server decides.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class AnimateNode;
namespace pb {
class XingBu_data_data;
}
namespace engine {
class LabelTTF;
class LayerColor;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The current boss's row: the stage's, row 1 at stage 0.
const pb::XingBu_data_data& currentXingBuRow();

class CampXingBu : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CampXingBu, CCBIPanel)

  public:
    static constexpr int kHeadTag = 123;
    static constexpr int kSlots = 4;
    CampXingBu();
    ~CampXingBu() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void refreshView() override;
    // 1 starts an attempt, or offers a paid one when none is left.
    void press(int tag);
    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void fillHeroSlots();

    std::array<engine::LayerColor*, kSlots> _headLayers{};  // retained
    engine::LayerColor* _scrollLayer = nullptr;             // retained
    std::array<engine::LabelTTF*, kSlots> _fpLabels{};      // retained
    std::array<engine::Sprite*, kSlots> _fpSprites{};       // retained
    engine::LabelTTF* _bossName = nullptr;                  // retained
    engine::LabelTTF* _things = nullptr;                    // retained
    engine::LabelTTF* _place = nullptr;                     // retained
    engine::LabelTTF* _bossHp = nullptr;                    // retained
    engine::LabelTTF* _reward = nullptr;                    // retained
    engine::LabelTTF* _times = nullptr;                     // retained
    engine::Node* _startNode = nullptr;                     // retained
    engine::Node* _payNode = nullptr;                       // retained
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
};

// One boss of the list; cell index 0 is an empty cell.
class CampXingBuHead : public CCBIPanel {
    ZOV_PANEL(CampXingBuHead, CCBIPanel)

  public:
    CampXingBuHead();
    ~CampXingBuHead() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;
    int getCellIndex() const { return _cellIndex; }
    void setCellIndex(int index) { _cellIndex = index; }
    // The table row this cell shows (0 for none).
    unsigned int rowId() const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _frameSp = nullptr;        // retained
    engine::Sprite* _iconSp = nullptr;         // retained
    engine::Sprite* _chooseSp = nullptr;       // retained
    engine::LayerColor* _disenable = nullptr;  // retained
    engine::LabelTTF* _mapLevel = nullptr;     // retained
    engine::LabelTTF* _bossName = nullptr;     // retained
    ui::PanelBinding _members;
    int _cellIndex = 0;
    AnimateNode* _head = nullptr;  // retained
};

// A paid attempt: the gold price, confirm or cancel.
class CampXingBuPay : public CCBIPanel {
    ZOV_PANEL(CampXingBuPay, CCBIPanel)

  public:
    CampXingBuPay();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // 1 asks for the attempt and closes, 2 closes.
    void press(int tag);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _gold = nullptr;  // retained
    ui::PanelBinding _members;
};

// The fight show.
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

// The result: the server's reward.
class CampXingBuEnd : public CCBIPanel {
    ZOV_PANEL(CampXingBuEnd, CCBIPanel)

  public:
    CampXingBuEnd();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // 1 closes the show and this popup.
    void press(int tag);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _reward = nullptr;  // retained
    ui::PanelBinding _members;
};
