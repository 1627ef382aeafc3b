#pragma once
// The hero handbook page ("Tujian"): its five country tabs, the grid of
// famous generals (`HandBookGrid`) and the collection button. The selected
// country lives in `HandBookManager`, so a reopened handbook shows the last
// one. While on screen it follows the manager's red points and the handbook
// states. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"

class HandBookPage : public CCBIPanel,
                     public CCGridViewDataSource,
                     public CCGridViewDelegate,
                     public CoverBtnDelegate {
    ZOV_PANEL(HandBookPage, CCBIPanel)

  public:
    static constexpr int kTabs = 5;
    static constexpr float kCellWidth = 145.0f;
    static constexpr float kCellHeight = 160.0f;
    static constexpr int kColumns = 4;
    static constexpr int kCellTag = 998;
    static constexpr int kGridZOrder = 10;

    HandBookPage();
    ~HandBookPage() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Asks for the handbook states (2022), then draws the tabs.
    void onEnter() override;
    void onExit() override;
    void refreshView() override { initCoverBtns(); }

    void initCoverBtns();
    // Country tab n pressed, the others normal; the grid redrawn.
    void click(int clickType) override;
    void updateBaseInfo();
    void updateRedPoint();
    void refreshGridView();
    void clickBack(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickCollect(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    // A touch of the hero at that index: the information layer in place or pushed.
    void heroTouched(unsigned idx);

    CCGridView* getGrid() const { return _grid; }
    CoverBtn* getTab(int i) const { return i >= 0 && i < kTabs ? _tabs[i] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _adjust[kTabs] = {};
    engine::Node* _collectRedPoint = nullptr;
    ui::PanelBinding _members;
    CoverBtn* _tabs[kTabs] = {};  // retained
    CCGridView* _grid = nullptr;  // retained
    Zov::Connection _redPoints;
    Zov::Connection _statesApplied;
};
