#pragma once
// The recruit screens and their popups. The list and the panel redraw on the player
// data's "recruit values changed" while on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "CoverBtn.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "message.pb.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

// The recruit list ("gachaList"): the three recruit kinds with their costs,
// how many draws the player can afford, their locks, the free single draw's
// countdown and the draws left until a guaranteed high-quality hero. Its
// buttons (tags 1 to 3) send the draws or open the confirmation.
class GachaList : public CCBIPanel {
    ZOV_PANEL(GachaList, CCBIPanel)

  public:
    GachaList();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // The three kinds: jade seals, one draw (free when the countdown is 0)
    // and eleven draws.
    static constexpr int kYuxiKind = 1;
    static constexpr int kSingleKind = 2;
    static constexpr int kElevenKind = 3;
    // A kind button; the sender's tag is the kind.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Asks the server for the countdown and the counters.
    void getTimeFromServer();
    // Starts the free-recruit countdown from this many seconds; a running
    // countdown is re-armed.
    void startTimeLeft(int seconds);
    // The draws left until a guaranteed hero; the other line at 0.
    void setLeftCritTime(int draws);
    // Holds presses for `delay` seconds, then cleanClickLock; nothing while
    // already held.
    void delayUnLock(float delay);
    // Presses count again and the top UI layer takes input normally.
    void cleanClickLock();
    void showTimeLabel();
    // One second of the countdown.
    void updataTimeLeft(float dt);
    int getGachaType() const { return _gachaType; }
    bool isClickLocked() const { return _clickLock; }
    bool isCounting() const;
    // A layout member by its name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _timeLeft = 0;
    int _leftCritTime = 0;

  private:
    void sendRecruit(uint32_t count, uint32_t payKind);
    void openConfirmation(int kind);

    engine::Node* _gachaNum1 = nullptr;  // retained, each
    engine::Node* _gachaNum2 = nullptr;
    engine::Node* _gachaNum3 = nullptr;
    engine::Node* _costLabel1 = nullptr;
    engine::Node* _costLabel2 = nullptr;
    engine::Node* _costLabel3 = nullptr;
    engine::Node* _gachaNumFrame1 = nullptr;
    engine::Node* _gachaNumFrame2 = nullptr;
    engine::Node* _timeLeftLabel = nullptr;
    engine::Node* _timeCatLabel = nullptr;
    engine::Node* _yuxiLock = nullptr;
    engine::Node* _yilianLock = nullptr;
    engine::Node* _shiyiLock = nullptr;
    engine::Node* _labelLayer1 = nullptr;
    engine::Node* _labelLayer2 = nullptr;
    engine::Node* _labelLayerNum = nullptr;
    engine::Node* _purpleLayer = nullptr;
    engine::Node* _orangeLayer = nullptr;
    ui::PanelBinding _members;
    bool _clickLock = false;
    int _gachaType = 0;
    Zov::Connection _recruit;
};

// The recruit panel ("gachaPanel"): three tabs, the recruit list, the
// hero-soul exchange grid of the bag's fragments (ExchangeCell) with its
// sale controls, and the hero-soul shop's goods (NewPvpShopCell, shop type
// 4). The last tab chosen is kept in the panel history under "click". It
// follows the player data's recruit values, the handbook's exchange state
// and the shop store's goods while on screen.
class GachaPanel : public CCBIPanel,
                   public CCGridViewDataSource,
                   public CCGridViewDelegate,
                   public CoverBtnDelegate {
    ZOV_PANEL(GachaPanel, CCBIPanel)

  public:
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
    Zov::Connection _exchange;
    Zov::Connection _goods;
};

// The recruit failure popups: hero bag full, not enough jade seals, not
// enough gems. Each holds input while on screen and closes on tag 8.
class GachaHint : public CCBIPanel {
  public:
    static constexpr int kCloseTag = 8;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

  protected:
    // A button other than close.
    virtual void pressed(int /*tag*/) {}
};

class gachaHintFull : public GachaHint {
    ZOV_PANEL(gachaHintFull, GachaHint)

  public:
    // Expand the bag; sell heroes.
    static constexpr int kExpandTag = 6;
    static constexpr int kSellTag = 7;

  protected:
    void pressed(int tag) override;
};
class gachaHintYuxi : public GachaHint {
    ZOV_PANEL(gachaHintYuxi, GachaHint)
};
// The gem-shortage popup keeps the panel it was opened from, for the
// top-up panel's way back.
class gachaHintCash : public GachaHint {
    ZOV_PANEL(gachaHintCash, GachaHint)

  public:
    static constexpr int kTopUpTag = 7;
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

  protected:
    void pressed(int tag) override;

  private:
    std::string _fromPanel;
};

// The confirmation of a paid gem draw ("gachaQueRen"): its question and
// cost; sure (tag 1) sends the draw, cancel (tag 2) closes.
class GachaQueRen : public CCBIPanel {
    ZOV_PANEL(GachaQueRen, CCBIPanel)

  public:
    GachaQueRen();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void refreshView() override;
    // Which draw it confirms: 2 one draw, 3 eleven.
    virtual void setGachaType(int type) { _gachaType = type; }
    int getGachaType() const { return _gachaType; }
    static constexpr int kSureTag = 1;
    static constexpr int kCancelTag = 2;
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _titleLabel = nullptr;  // retained
    engine::Node* _moneyNum = nullptr;    // retained
    ui::PanelBinding _members;
    int _gachaType = 0;
};

// The recruit result panel ("gachaEnd"): the icons of a recruit of several
// cards, the cost of drawing again (the recruit list's last kind), the draw
// again button (8 OK, 1 again, 2 share) and the share footer, or the OK
// footer in review mode or off the publisher's apps. A share that went
// through ("GAME_SHARE_OK") disables the share button.
class GachaEnd : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(GachaEnd, CCBIPanel)

  public:
    static constexpr int kOkTag = 8;
    static constexpr int kAgainTag = 1;
    static constexpr int kShareTag = 2;
    static constexpr int kMaxIcons = 11;
    GachaEnd();
    ~GachaEnd() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // Shows the cards of the result.
    virtual void updataView(const msg::RecruitRes& result);
    void shareSuccCallBack();
    void heroHeaderWithIdx(int /*id*/, const std::string& /*text*/) override {}
    void heroHeaderWithIdxAndItem(int id, bool isItem) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    const msg::RecruitRes& getResult() const { return _result; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    msg::RecruitRes _result;
    std::vector<engine::Node*> _icons;  // children: the icons of the result shown
    engine::Sprite* _iconSp = nullptr;
    engine::Node* _numLabel = nullptr;
    engine::Node* _okBtnNode = nullptr;
    engine::Node* _shareNode = nullptr;
    engine::ControlButton* _shareBtn = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};

// The hero-soul pop-up of a one-card recruit that drew a hero's soul
// ("gachaSoulGet"): the soul's item icon, which opens the hero the soul
// belongs to; any button closes it.
class gachaSoulGet : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(gachaSoulGet, CCBIPanel)

  public:
    gachaSoulGet();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // The icon of the soul's item and how many were drawn.
    virtual void initHeroHead(int itemId, int count);
    void heroHeaderWithIdx(int /*id*/, const std::string& /*text*/) override {}
    void heroHeaderWithIdxAndItem(int id, bool isItem) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _headNode = nullptr;  // retained
    ui::PanelBinding _members;
};
