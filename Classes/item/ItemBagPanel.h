#pragma once
// The item bag (layout "Bag"): four tab buttons over one list of the bag's
// items, a row (`SingleItemPanel`) per item, greatest `sortValue` last so the
// top row shows the least, and the action bar (`ItemBtnsPanel`, tag 88) over
// the list for the touched row. Each entry shows tab 0 with its rows sliding
// in; the pressed row survives reloads. While on screen it follows the bag's
// "items changed" with `refreshTableView`. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class SingleItemPanel;

class ItemBagPanel : public CCBIPanel,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public CoverBtnDelegate {
    ZOV_PANEL(ItemBagPanel, CCBIPanel)

  public:
    static constexpr int kTabs = 4;
    static constexpr int kWrapperTag = 900;
    static constexpr int kRowTag = 1;
    static constexpr int kBarTag = 88;
    static constexpr float kEnterDelay = 0.15f;
    static constexpr int kPressedTabZ = 800;
    static constexpr int kChosenRedPointZ = 1000;
    static constexpr int kOtherRedPointZ = 100;

    ItemBagPanel();
    ~ItemBagPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual int getItemType() const { return _itemType; }
    virtual void setItemType(int type) { _itemType = type; }
    // A tab button's click (and refreshView's tab 0).
    void click(int tab) override;
    virtual uint64_t getSelectItemId() const { return _selectItemId; }
    virtual void setSelectItemId(uint64_t id) { _selectItemId = id; }

    // Re-sorts the bag and reloads the rows.
    virtual void refreshTableView();
    void resetSelectPanelState();
    // The tab selectors: the list of the tab, the buttons' look left alone.
    void pressOneBtn(int tab);
    void initCoverBtns();
    void updateBagRedPoints();
    void pressBtn(int /*tab*/) {}
    void resetBtn(int /*tab*/) {}
    void clickClose();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    CoverBtn* tabButton(int k) const { return k >= 0 && k < kTabs ? _tabButtons[k] : nullptr; }
    int getCurrentTab() const { return _currentTab; }
    SingleItemPanel* getSelectPanel() const { return _selectPanel; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The row a list cell shows, or null.
    static SingleItemPanel* rowOf(engine::TableViewCell* cell);

  private:
    void clickAll(engine::Ref* /*sender*/, unsigned /*event*/) { pressOneBtn(0); }
    void clickEquip(engine::Ref* /*sender*/, unsigned /*event*/) { pressOneBtn(1); }
    void clickBreak(engine::Ref* /*sender*/, unsigned /*event*/) { pressOneBtn(2); }
    void clickOther(engine::Ref* /*sender*/, unsigned /*event*/) { pressOneBtn(3); }
    void clickClose(engine::Ref* sender, unsigned event);
    void removeActionBar();

    int _itemType = 0;
    engine::TableView* _tableView = nullptr;  // retained
    int _currentTab = -1;
    SingleItemPanel* _selectPanel = nullptr;
    uint64_t _selectItemId = 0;
    CoverBtn* _tabButtons[kTabs] = {};  // retained
    bool _rowsEntering = false;
    float _enterDelay = kEnterDelay;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _adjustLayerForBtns = nullptr;
    engine::Node* _noItems = nullptr;
    engine::Node* _adjust[kTabs] = {};
    engine::Node* _redPoint[kTabs] = {};
    ui::PanelBinding _members;
    Zov::Connection _itemsChanged;
};
