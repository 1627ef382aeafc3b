#pragma once
// The strip of the treasures of one treasure type (layout
// "AnDuChenCangLabel"), with three type tabs each carrying the number that
// can be assembled. A child panel: the combine panel holds one, the robbing
// main panel another (its rob flag set). Its cells are the robbing area's
// treasure cells, commanded through `TreasureStripCell`. Main thread.
#include <cstdint>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

// What the strip asks of one of its cells (the robbing area's treasure cell).
class TreasureStripCell {
  public:
    virtual ~TreasureStripCell() = default;
    virtual void setIsInRob(bool inRob) = 0;
    // The index-th treasure of the type.
    virtual void updateCellByIndex(int index, int type) = 0;
    virtual void setSelect(bool selected) = 0;
    // From the robbing strip it opens the combine panel; the open combine
    // panel shows the cell's treasure.
    virtual void executeTouchEvent() = 0;
};

class TreasureListLayer : public CCBIPanel,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
    ZOV_PANEL(TreasureListLayer, CCBIPanel)

  public:
    static constexpr int kTypes = 3;
    static constexpr int kCellTag = 1;
    static constexpr int kTabSpriteTag = 5;
    static constexpr float kCellSide = 116.0f;

    TreasureListLayer();
    ~TreasureListLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual bool getIsInRob() const { return _isInRob; }
    virtual void setIsInRob(bool inRob) { _isInRob = inRob; }
    void chooseItem(uint32_t treasureId);
    void updateLayerState(int type);
    void updateTreasure();
    void updateButtonState(int type);
    engine::Rect getCellRectInScreen(int index) const;
    // A tab button (its tag the type).
    void clickTab(int type);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int getType() const { return _type; }
    int getTouchIndex() const { return _touchIndex; }
    engine::TableView* getTableView() const { return _tableView; }
    static TreasureStripCell* cellOf(engine::TableViewCell* cell);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallBack(engine::Ref* sender, unsigned event);

    uint32_t _chooseId = 0;
    engine::TableView* _tableView = nullptr;  // retained
    int _type = 1;
    int _touchIndex = -1;
    bool _isInRob = false;
    engine::Node* _bkgNode = nullptr;
    engine::Node* _tipIcon[kTypes] = {};
    engine::Node* _tipIconLabel[kTypes] = {};
    ui::PanelBinding _members;
};
