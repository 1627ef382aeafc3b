#pragma once
// One page of the VIP information panel ("vipMainCell"): level index + 1's
// badge, what is still to top up (or that it is reached), its gift bag with
// list and sale price, and its privilege lines (VipRightDescCell,
// "VipRightDescCell"), white then green.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class HeroHeader;

class VipInfoCell : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(VipInfoCell, CCBIPanel)

  public:
    static constexpr int kLineTag = 900;
    static constexpr int kIcons = 3;

    VipInfoCell();
    ~VipInfoCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    virtual void updateBaseInfo();
    void refreshTableView();
    void clickGo(engine::Ref* sender, unsigned event);

    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    HeroHeader* getIcon(int k) const { return _icons[k]; }
    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

  private:
    int _index = 0;
    engine::Node* _vipLevelImg = nullptr;
    engine::Node* _needWriting = nullptr;
    engine::Node* _needMoney = nullptr;
    engine::Node* _haveGain = nullptr;
    engine::Node* _awards[kIcons] = {};
    engine::Node* _fuliImg = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _goBtn = nullptr;
    engine::Node* _rewardDesc = nullptr;
    engine::Node* _oriPrice = nullptr;
    engine::Node* _nowPrice = nullptr;
    HeroHeader* _icons[kIcons] = {};          // children of the award places' parents
    engine::TableView* _tableView = nullptr;  // retained, made on the first refresh
    ui::PanelBinding _members;
};

// One privilege line of a VIP level.
class VipRightDescCell : public CCBIPanel {
    ZOV_PANEL(VipRightDescCell, CCBIPanel)

  public:
    VipRightDescCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    virtual void updateBaseInfo();
    void setVipLevel(int level) { _vipLevel = level; }
    int getVipLevel() const { return _vipLevel; }
    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _vipLevel = 0;
    int _index = 0;
    engine::Node* _rightDesc = nullptr;
    ui::PanelBinding _members;
};
