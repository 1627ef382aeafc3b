#pragma once
// The reward hall's VIP daily-benefit page ("RewardFuLi"): the player's level
// and today's benefit (up to five items, from vipRight_base's vipDayReward)
// with its collect button, or the notice of a level without one; the top-level
// notice; and the list of the higher levels' benefits, one
// VipDailyRewardPanel ("RewardFuLiCellSmall") a level. Collecting sends an
// empty massive::GetDailyVipAward; the answer reaches the VIP store.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class HeroHeader;

class RewardBenefitPanel : public CCBIPanel,
                           public engine::TableViewDataSource,
                           public engine::TableViewDelegate {
    ZOV_PANEL(RewardBenefitPanel, CCBIPanel)

  public:
    static constexpr int kRowTag = 900;
    static constexpr int kIcons = 5;
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 104.0f;

    RewardBenefitPanel();
    ~RewardBenefitPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateBaseInfo();
    // Makes the list on the first call; reloads it on every call.
    void refreshTableView();
    void clickGain(engine::Ref* sender, unsigned event);

    // The rows: one a level above the player's and above those without a benefit.
    static int rowCount();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    HeroHeader* getIcon(int k) const { return _icons[k]; }
    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _vipLevel = nullptr;
    engine::Node* _rewards[kIcons] = {};
    engine::Node* _hasGainBtn = nullptr;
    engine::Node* _cannotGainBtn = nullptr;
    engine::Node* _gainBtn = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _rewardLayer = nullptr;
    engine::Node* _vipLevelLow = nullptr;
    engine::Node* _maxVipLevelTip = nullptr;
    HeroHeader* _icons[kIcons] = {};          // children of the reward places' parents
    engine::TableView* _tableView = nullptr;  // retained, made on the first refresh
    ui::PanelBinding _members;
};

// One higher VIP level's daily benefit in the benefit list: row index i shows
// the level i + 1 above both the player's and the highest without a benefit.
class VipDailyRewardPanel : public CCBIPanel {
    ZOV_PANEL(VipDailyRewardPanel, CCBIPanel)

  public:
    static constexpr int kIcons = 5;

    VipDailyRewardPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    // The level this row shows.
    int levelOf() const;
    void updateBaseInfo();

    HeroHeader* getIcon(int k) const { return _icons[k]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = 0;
    engine::Node* _vipLevel = nullptr;
    engine::Node* _adjust[kIcons] = {};
    HeroHeader* _icons[kIcons] = {};  // children of the places' parents
    ui::PanelBinding _members;
};
