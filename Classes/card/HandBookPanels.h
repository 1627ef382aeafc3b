#pragma once
// The hero handbook (layouts "TujianMain", "TujianIndex", "Tujian",
// "TujianCell"): the main panel's row of tabs (`HandBookBtn`) hosting the
// handbook page and the general-star page; the handbook page's five country
// tabs and its grid of famous generals (`HandBookGrid`), the uncollected
// ones masked. The selected tab and country live in `HandBookManager`, so a
// reopened handbook shows the last ones. While on screen the main panel
// follows the manager's progress and red points, the page the red points
// and the handbook states. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Sprite;
}
class CardStarPage;

// One tab of the main panel's row; the row takes the touches.
class HandBookBtn : public CCBIPanel {
    ZOV_PANEL(HandBookBtn, CCBIPanel)

  public:
    static constexpr const char* kLockedStarIcon = "tj_jiangxing_hui.png";

    HandBookBtn();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    // The icon frame of a tab index ("" past the two).
    static std::string iconName(int index);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Node* _bg = nullptr;
    engine::Node* _redPoint = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};

// One hero of the handbook grid; the grid takes the touches.
class HandBookGrid : public CCBIPanel {
    ZOV_PANEL(HandBookGrid, CCBIPanel)

  public:
    HandBookGrid();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _qualityImg = nullptr;
    engine::Sprite* _iconSprite = nullptr;
    engine::Node* _mask = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _maskLayer = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};

// The handbook page: country tabs, the hero grid, the collection button.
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

// The handbook's main panel: the tab row and the pages it hosts.
class HandBookMainPanel : public CCBIPanel,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
    ZOV_PANEL(HandBookMainPanel, CCBIPanel)

  public:
    static constexpr float kTabSide = 116.0f;
    static constexpr int kCellTag = 998;
    static constexpr int kStarTab = 1;

    HandBookMainPanel();
    ~HandBookMainPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override { updateBaseInfo(); }

    void updateBaseInfo();
    virtual void refreshTableView();
    // The page of the selected tab shown, the other hidden.
    void updateHandBookInfo();
    // A touch of tab t (the locked general stars, the same tab: nothing).
    void tabTouched(int t);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _table; }
    HandBookPage* getHandBookPage() const { return _page; }
    CardStarPage* getCardStarPage() const { return _starPage; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _btnLayer = nullptr;
    engine::Node* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    HandBookPage* _page = nullptr;        // retained
    CardStarPage* _starPage = nullptr;    // retained
    Zov::Connection _progress;
    Zov::Connection _redPoints;
};
