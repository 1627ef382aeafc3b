#pragma once
// The famous generals (layout "mingjianglu"): a grid of hero heads
// (`CardHeadCell`, layout "CardHeader") in two views, the handbook's heroes
// (2, masked while in handbook state 1) and the heroes a shard exchange gives
// (1, with the shard bar and a ready marker). A touch opens the hero
// information (handbook view) or the shard exchange (exchange view). Entering
// asks for the handbook states (2022) and reloads the exchanges; while on
// screen the grid redraws on the handbook's "states applied". A main-frame
// panel that takes every touch that begins on it. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class Sprite;
}

// One head of the grid; it takes no touches (the grid reports them).
class CardHeadCell : public CCBIPanel {
    ZOV_PANEL(CardHeadCell, CCBIPanel)

  public:
    static constexpr int kExchangeType = 1;
    static constexpr int kHandbookType = 2;

    CardHeadCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Takes the full bar width as laid out.
    void onCreate() override;

    // An exchange id (type 1) or a hero base id (type 2).
    void updateBaseInfo(int id, int type);
    void updateDefault(int baseId);
    void updateExchangeCard();
    void updateHandbookCard();

    int getId() const { return _id; }
    int getType() const { return _type; }
    float getBarWidth() const { return _barWidth; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _heroImage = nullptr;
    engine::Sprite* _heroQuality = nullptr;
    engine::Node* _progressBkg = nullptr;
    engine::Node* _cardProgress = nullptr;
    engine::Node* _maskLayer = nullptr;
    engine::Node* _exchangeTipIcon = nullptr;
    ui::PanelBinding _members;
    int _id = 0;
    int _type = 0;
    float _barWidth = 0.0f;
};

class CardHandbookLayer : public CCBIPanel,
                          public CCGridViewDataSource,
                          public CCGridViewDelegate,
                          public CoverBtnDelegate {
    ZOV_PANEL(CardHandbookLayer, CCBIPanel)

  public:
    static constexpr int kExchangeView = 1;
    static constexpr int kHandbookView = 2;
    static constexpr float kCellSide = 126.0f;
    static constexpr int kColumns = 4;
    static constexpr int kHeadTag = 1;
    static constexpr int kExchangeZOrder = 1000;
    // 2022: the header alone.
    static constexpr uint16_t kReqBookInfo = 2022;

    CardHandbookLayer();
    ~CardHandbookLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Makes the grid once.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Reloads the grid when it exists.
    virtual void updateHandbook();
    // Another view: stored and the grid reloaded; the same one changes nothing.
    void setGridType(int type);
    int getGridType() const { return _gridType; }
    // The view buttons: tags 1 and 2 choose the view.
    void buttonCallBack(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    void showHandBookCardInfo(int baseId);
    void showExchangeCardInfo(int exchangeId);
    void initBtns();
    int getEnterType() const { return _enterType; }
    void setEnterType(int type) { _enterType = type; }
    // The toggle button's click does nothing here.
    void click(int /*clickType*/) override {}

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    // A touch of the head at that index.
    void headTouched(unsigned idx);

    CCGridView* getGrid() const { return _grid; }
    CoverBtn* getToggle() const { return _toggle; }
    int getReloads() const { return _reloads; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void reload();

    engine::Node* _tipLabel = nullptr;
    engine::Node* _gridBkg = nullptr;
    engine::Node* _adjust2 = nullptr;
    ui::PanelBinding _members;
    int _gridType = kHandbookView;
    int _enterType = 0;
    int _reloads = 0;
    CCGridView* _grid = nullptr;  // retained
    CoverBtn* _toggle = nullptr;  // retained
    Zov::Connection _statesApplied;
};
