#pragma once
// The reward hall's VIP gift-bag page ("RewardLayer"): one VipGiftCell
// ("RewardLiBaoCell") per level with a bag, lowest level on top. A row shows
// the level's name, list and sale price, up to three of the bag's items and
// whether the bag is locked, buyable or bought; buying opens (or re-targets)
// the one BuyVipBagTips popup on the top UI layer.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class HeroHeader;

namespace shop {
struct RewardEntry;
}

class VipBagPanel : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(VipBagPanel, CCBIPanel)

  public:
    static constexpr int kRowTag = 900;
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 165.0f;

    VipBagPanel();
    ~VipBagPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Makes the list on the first call; reloads it (keeping the scroll) on every call.
    void refreshTableView();
    // The VIP level of row i (from 0 at the top).
    static int levelOfRow(unsigned row);

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _adjustLayer = nullptr;
    engine::TableView* _tableView = nullptr;  // retained, made on the first refresh
    ui::PanelBinding _members;
};

// One VIP level's gift bag. As a table's source it would list the bag's items,
// one 75 x 75 row each, though no table is made from it.
class VipGiftCell : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(VipGiftCell, CCBIPanel)

  public:
    static constexpr int kIcons = 3;
    static constexpr float kItemSide = 75.0f;
    static constexpr int kItemTag = 900;

    VipGiftCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    // Row i holds an icon (tag 900) of the bag's item i.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    virtual int getVipLevel() const { return _vipLevel; }
    virtual void setVipLevel(int level) { _vipLevel = level; }

    void updateBaseInfo();
    // Opens the purchase popup for this level, or re-targets the open one.
    void clickGain(engine::Ref* sender, unsigned event);

    HeroHeader* getIcon(int k) const { return _icons[k]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The entries of the level's vipReward list.
    std::vector<shop::RewardEntry> bagItems() const;

    int _vipLevel = 0;
    engine::Node* _vipNum = nullptr;
    engine::Node* _oriPrice = nullptr;
    engine::Node* _nowPrice = nullptr;
    engine::Node* _cannotGainBtn = nullptr;
    engine::Node* _gainBtn = nullptr;
    engine::Node* _hasGainBtn = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _awards[kIcons] = {};
    HeroHeader* _icons[kIcons] = {};  // children of the award places' parents
    ui::PanelBinding _members;
};
