#pragma once

#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "CoverBtn.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "message.pb.h"

class GachaList;

// The recruit panel ("gachaPanel"): three tabs, the recruit list, the
// hero-soul exchange grid of the bag's fragments (ExchangeCell) with its
// sale controls, and the hero-soul shop's goods (NewPvpShopCell, shop type
// 4). The last tab chosen is kept in the panel history under "click". It
// follows the player data's recruit values, the handbook's exchange state
// and the shop store's goods while on screen.
class GachaPanel : public CCBIPanel,
                   public CCGridViewDataSource,
                   public CCGridViewDelegate,
                   public CoverBtnDelegate,
                   public ui::FrameNeedsOwner {
    ZOV_PANEL(GachaPanel, CCBIPanel)

  public:
    // Framed, with both bars.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }
    static constexpr int kRecruitTab = 1;
    static constexpr int kExchangeTab = 2;
    static constexpr int kShopTab = 3;
    static constexpr int kCellTag = 998;
    static constexpr int kBackTag = 8;
    static constexpr int kCloseCardsTag = 9;
    static constexpr int kNoChipsMarked = 10904;
    static constexpr uint16_t kBookRequest = 2022;  // stReqBookInfo

    GachaPanel();
    ~GachaPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // The tab switch (other panels open the exchange with 2, the shop with 3).
    void click(int tab) override;
    // The recruit tokens held.
    virtual void reloadGachaData();
    // Rebuilds the grid for a tab (2 exchange, 3 shop); a new type builds a
    // new grid view.
    virtual void refreshGridView(int type);
    // The exchange tab's red point: enough fragments for a purple hero.
    virtual void updateRedPoint();
    // The shop header (refresh time, currency held) and its goods.
    virtual void updateHunXiaInfo();
    // The exchange tab's sale controls, by tab.
    void updateExchangeInfo(int tab);
    // Plays the reveal of the recruited cards on the top UI layer.
    virtual void beginAnimate(const msg::RecruitRes& result);

    int getEnterType() const { return _enterType; }
    void setEnterType(int type) { _enterType = type; }
    uint64_t getOriCardId() const { return _oriCardId; }
    void setOriCardId(uint64_t id) { _oriCardId = id; }
    bool getIsFormHeroInfo() const { return _isFormHeroInfo; }
    void setIsFormHeroInfo(bool value) { _isFormHeroInfo = value; }

    // The grid: two cells a line.
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    // Touching a fragment (exchange) or goods (shop) of this id.
    void touchChip(uint64_t id);
    void touchGoods(uint64_t id);

    // Tags 8 back, 9 close the card display.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    void clickCancel(engine::Ref* sender, unsigned event);
    void clickSell(engine::Ref* sender, unsigned event);
    void clickOneKeyBlue(engine::Ref* sender, unsigned event);
    void clickSureSell(engine::Ref* sender, unsigned event);
    void clickRefresh(engine::Ref* sender, unsigned event);
    // The fragment list's sell button: the confirmation of the marked
    // fragments (SellChipTip, centred in this panel), or error 10904 when
    // none is marked.
    void sellMarkedChips();

    GachaList* getGachaList() const { return _list; }
    CoverBtn* getTabButton(int tab) const { return tab >= 1 && tab <= 3 ? _tabs[tab - 1] : nullptr; }
    CCGridView* getGridView() const { return _gridView; }
    int getGridType() const { return _gridType; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void clearSellState();

    GachaList* _list = nullptr;       // retained
    CoverBtn* _tabs[3] = {};          // retained
    CCGridView* _gridView = nullptr;  // retained
    int _gridType = 0;
    int _enterType = 0;
    uint64_t _oriCardId = 0;
    bool _isFormHeroInfo = false;
    engine::Node* _recruitNum = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _cardLayer = nullptr;
    engine::Node* _adjust[3] = {};
    engine::Node* _gridLayer = nullptr;
    engine::Node* _sellBtn = nullptr;
    engine::Node* _cancelBtn = nullptr;
    engine::Node* _sellLayer = nullptr;
    engine::Node* _selectedImg = nullptr;
    engine::Node* _sellWriting = nullptr;
    engine::Node* _cancelWriting = nullptr;
    engine::Node* _hasNoTips = nullptr;
    engine::Node* _moneyIcon = nullptr;
    engine::Node* _extraIcon = nullptr;
    engine::Node* _hunXiaLayer = nullptr;
    engine::Node* _freshTime = nullptr;
    engine::Node* _num1 = nullptr;
    engine::Node* _duihuanRed = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
    Zov::Connection _recruit;
    Zov::Connection _heroClosed;
    Zov::Connection _exchange;
    Zov::Connection _goods;
};
