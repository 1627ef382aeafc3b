#pragma once
// The VIP privileges list ("vipMain"): every VIP level from 1 up as one row
// (PvpRightCell, "vipCell"), scrolled to the player's level, under one line
// telling the player's level and what is still to top up. Opened by name.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class CCMediaText;

namespace shop {
// The VIP panels' top-up button: with payment off the top-up-closed notice
// (once), with top-up locked its lock tip, else the top-up panel.
void vipTopUp();
// The VIP panels' close button: to the named panel, "GameMainUi" to the city,
// none back one step (reopening a hero's star-up page it came from).
void vipClose(const std::string& fromPanel, bool strengthPanel);
}  // namespace shop

class PvpRightPanel : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(PvpRightPanel, CCBIPanel)

  public:
    static constexpr int kCellTag = 998;
    static constexpr float kCellWidth = 590.0f;
    static constexpr float kCellHeight = 226.0f;

    PvpRightPanel();
    ~PvpRightPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    void clickClose(engine::Ref* sender, unsigned event);
    void clickCharge(engine::Ref* sender, unsigned event);
    void initCellNum();
    void refreshTableView();
    void initOffset();
    void updateConsumeInfo();

    // The top-up needed to reach a level from VIP 0 (0 below level 1).
    static int getCostByVipLevel(int level);
    // The coloured line's markup for a VIP level, a total topped up and the row count.
    static std::string consumeMarkup(int vipLevel, int toppedUp, int rows);
    // The list's vertical offset that puts the player's level in view.
    static float offsetFor(int vipLevel, int rows, int viewHeight);

    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    int getCellNum() const { return _cellNum; }
    engine::TableView* getTableView() const { return _tableView; }
    CCMediaText* getConsumeText() const { return _consumeText; }

  private:
    int _cellNum = 0;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _nowVip = nullptr;
    engine::Node* _needMoney = nullptr;
    engine::Node* _nextVip = nullptr;
    engine::Node* _laterDesc = nullptr;
    engine::Node* _consumeInfo = nullptr;
    engine::TableView* _tableView = nullptr;  // retained, made on the first refresh
    CCMediaText* _consumeText = nullptr;      // retained, made on the first refresh
    std::string _fromPanel;
    ui::PanelBinding _members;
};

// One VIP level of the privileges list: badge, privileges, and what is still
// to top up for a level above the player's.
class PvpRightCell : public CCBIPanel {
    ZOV_PANEL(PvpRightCell, CCBIPanel)

  public:
    PvpRightCell();
    ~PvpRightCell() override = default;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    virtual void updateBaseInfo();
    static int getCostByVipLevel(int level) { return PvpRightPanel::getCostByVipLevel(level); }

    void setLevel(int level) { _level = level; }
    int getLevel() const { return _level; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _level = 0;
    engine::Node* _vipLevelImg = nullptr;
    engine::Node* _bgImg = nullptr;
    engine::Node* _vipRightContent = nullptr;
    engine::Node* _needWriting = nullptr;
    engine::Node* _needMoney = nullptr;
    ui::PanelBinding _members;
};
