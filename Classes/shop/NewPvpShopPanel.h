#pragma once
// The multi-shop panel (layout "Shop"): one shop at a time as a grid of goods
// cells, two a line, under ten tab buttons over the shop types. Its entry
// kind decides the tabs it offers (the merchants, the arena, Dav Ozedi, the
// cross-server season) and the balance it shows; around the grid the next
// refresh time, the refresh button, the player's rank or clear count and the
// merchants' VIP locks and countdowns. Touching unsold goods opens the buy
// confirmation. It follows the shop store while on screen, and a new VIP
// level asks for the goods again.
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class NewPvpShopPanel : public CCBIPanel,
                        public CCGridViewDataSource,
                        public CCGridViewDelegate,
                        public CoverBtnDelegate {
    ZOV_PANEL(NewPvpShopPanel, CCBIPanel)

  public:
    static constexpr int kTabCount = 10;
    static constexpr int kCellTag = 998;
    static constexpr int kBuyZOrder = 1100;
    static constexpr int kLimitZOrder = 100000;
    static constexpr int kLockZOrder = 2000;
    // Button tags of the layout.
    static constexpr int kRefreshTag = 6;
    static constexpr int kBackTag = 7;
    // Entry kinds.
    static constexpr int kArenaEntry = 1;
    static constexpr int kMerchantEntry = 2;
    static constexpr int kDavOzediEntry = 3;
    static constexpr int kZhuluEntry = 4;

    // Lists the layout members (where their types are whole).
    NewPvpShopPanel();
    ~NewPvpShopPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // Asks the server again for the goods of the selected tab, with the wait overlay.
    virtual void sendMsgGetShopInfo();
    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int type) { _enterType = type; }
    virtual int getLastClickBtn() const { return _lastClickBtn; }
    virtual void setLastClickBtn(int tab) { _lastClickBtn = tab; }
    virtual int getEnterPanelType() const { return _enterPanelType; }
    virtual void setEnterPanelType(int type) { _enterPanelType = type; }
    // Selects a tab: its button pressed, the others normal, its goods asked
    // for (with the wait overlay), its balance line drawn.
    void click(int tab) override;
    virtual void startSchedule();
    virtual void updateBtnsInfo();
    // Entered from a route: its entry and panel types, a tab selected, then
    // its countdown started (startSchedule) or its buttons drawn.
    void enter(int enterType, int panelType, int tab, bool startSchedule);
    virtual void updateBaseInfo();
    virtual void updateMoneyInfo(int tab);
    virtual void refreshGridView();
    void initCoverBtns();

    // The grid: two goods a line, 294 × 138 each.
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    // Touching the goods of this instance id (the grid's touch, by its cell).
    void touchGoods(uint64_t itemId);

    // By the button's tag: 6 refresh, 7 back.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    void goRecover(engine::Ref* sender, unsigned event);

    CoverBtn* getTabButton(int tab) const { return tab >= 0 && tab < kTabCount ? _tabs[tab] : nullptr; }
    CCGridView* getGridView() const { return _gridView; }
    bool isScheduled() const { return _isScheduled; }
    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showMerchantLocks();
    bool ccTouchBegan(engine::Touch* touch) override;
    void tick(float dt);

    int _enterType = 0;
    int _lastClickBtn = 4;
    int _enterPanelType = 0;
    bool _isScheduled = false;
    CoverBtn* _tabs[kTabCount] = {};            // retained, built once
    CCGridView* _gridView = nullptr;            // retained, made on first use
    engine::Node* _btns[kTabCount] = {};        // retained: "btn1" .. "btn10"
    engine::Node* _refresh = nullptr;           // retained
    engine::Node* _goRecoverBtn = nullptr;      // retained
    engine::Node* _btnsLayer = nullptr;         // retained
    engine::Node* _adjustLayer = nullptr;       // retained
    engine::Node* _freshTime = nullptr;         // retained
    engine::Node* _freshlabel = nullptr;        // retained
    engine::Node* _ranknum = nullptr;           // retained
    engine::Node* _ranklabel = nullptr;         // retained
    engine::Node* _passnum = nullptr;           // retained
    engine::Node* _passlabel = nullptr;         // retained
    engine::Node* _time1 = nullptr;             // retained
    engine::Node* _time2 = nullptr;             // retained
    engine::Node* _lock1 = nullptr;             // retained
    engine::Node* _lock2 = nullptr;             // retained
    engine::Node* _zhuluRankWriting = nullptr;  // retained
    engine::Node* _zhuluRank = nullptr;         // retained
    engine::Node* _num1 = nullptr;              // retained
    engine::Sprite* _moneyIcon = nullptr;       // retained
    engine::Sprite* _wuhunIcon = nullptr;       // retained
    engine::Sprite* _zhiyanIcon = nullptr;      // retained
    engine::Sprite* _zhuLuIcon = nullptr;       // retained
    engine::Sprite* _title = nullptr;           // retained
    ui::PanelBinding _members;                  // the layout members above, by name
    Zov::Connection _vipLevel;
    Zov::Connection _goods;
};
