#pragma once
// The VIP information panel ("vipMain"), one VIP level a page; other features
// switch the main frame to it and then turn it to the player's own level
// (showOwnLevel). The header tells the player's level and what
// is still to top up, with a bar; the page number is the VIP store's, so the
// panel reopens on the page last shown.
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"

class CCMediaText;
class VipInfoCell;
namespace engine {
class ProgressTimer;
}

// The grid operations answer one page in one cell; no grid view is made from
// them, the page is placed directly.
class VipInfoMainPanel : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(VipInfoMainPanel, CCBIPanel)

  public:
    static constexpr int kBackTag = 5;
    static constexpr int kForwardTag = 6;
    static constexpr int kPageTag = 900;

    VipInfoMainPanel();
    ~VipInfoMainPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // While entered, a new top-up total redraws the header and turns to the
    // player's page, as the openers' three calls do.
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // The header text and the bar.
    virtual void updateBaseInfo();
    virtual void refreshGridView() {}
    // Turns to the page of the player's VIP level (VIP 0 sees level 1's).
    virtual void initOffset();
    // The header, the grid and the page of the player's own level, in that
    // order: what an opener asks, and what a top-up redraws.
    void showOwnLevel();
    // The panel to return to, as the opener hands it on.
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

    void updateVipInfoCell();
    void updateBtnsState();
    void initCellNum();
    // The top-up needed to reach a level from VIP 0 (0 below level 1).
    static int getCostByVipLevel(int level);
    // The header's markup for a VIP level, a total topped up and the page count.
    static std::string headerMarkup(int vipLevel, int toppedUp, int pageCount);
    // The bar's per cent for the same.
    static float barPercent(int vipLevel, int toppedUp, int pageCount);

    void gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* /*cell*/) override {}
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* /*grid*/) override { return 1; }
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;

    void buttonCallback(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    void clickCharge(engine::Ref* sender, unsigned event);

    int getPageCount() const { return _pageCount; }
    CCMediaText* getHeaderText() const { return _header; }
    engine::ProgressTimer* getBar() const { return _bar; }
    VipInfoCell* getPage() const { return _page; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _headerVipLevel = 0;
    std::string _fromPanel;

  private:
    int _pageCount = 0;
    engine::Node* _consumeInfo = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _leftBtn = nullptr;
    engine::Node* _rightBtn = nullptr;
    engine::Node* _progressImg = nullptr;
    engine::Node* _oriVipNum = nullptr;
    engine::Node* _nextVipNum = nullptr;
    CCMediaText* _header = nullptr;         // retained, made on the first updateBaseInfo
    engine::ProgressTimer* _bar = nullptr;  // retained, made on the first updateBaseInfo
    VipInfoCell* _page = nullptr;           // a child, made on the first page change
    Zov::Connection _recharge;
    ui::PanelBinding _members;
};
