#pragma once
// The arena's opponent list and battle reports (layout "PvpMatchList"), a
// full-screen feature panel of the main frame: two tabs over one table view,
// the six opponents the server offers (PvpMatchListCell rows) and the recent
// fights (PvpMatchListCellReport rows), with the challenges left, the
// cooldown counting down on the director's clock with its clear button, the
// player's fighting capacity and rank, and the refresh button. Creation asks
// for the opponents and the reports; while on screen it redraws on the
// opponent store's signals.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

// Told which opponent row was chosen.
class PvpMatchListCellDelegate {
  public:
    virtual ~PvpMatchListCellDelegate() = default;
    virtual void cellTouchDown(int index) = 0;
};

class PvpMatchList : public CCBIPanel,
                     public ui::FrameNeedsOwner,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public CoverBtnDelegate,
                     public PvpMatchListCellDelegate {
    ZOV_PANEL(PvpMatchList, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kOpponents = 1;
    static constexpr int kReports = 2;
    static constexpr int kRowTag = 100;
    // Tags of "buttonCallback".
    static constexpr int kRefreshTag = 3;
    static constexpr int kClearCooldownTag = 4;
    static constexpr int kBackTag = 8;

    PvpMatchList();
    ~PvpMatchList() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Redraws from the opponent store (restarting the cooldown from the
    // stored value) on the opponents tab.
    void refreshView() override;
    // The list has its data: the wait ends.
    virtual void loadDataFinish();
    void initReportLayer();
    void switchToChooseUserLayer();
    void switchToMatchReportLayer();
    void click(int tab) override;
    void cellTouchDown(int index) override;
    void startTimeLeft(int seconds);
    void updataTimeLeft(float dt);
    void showTimeLabel();
    void initBtns();
    void buttonCallback(engine::Ref* sender, unsigned event);

    int getMode() const { return _mode; }
    int getCountdown() const { return _countdown; }
    engine::TableView* getTableView() const { return _table; }
    // The row panel of a cell in use, or null.
    Panel* getRow(unsigned index) const;
    // The touch routing of the table: began on a cell, moved, ended on a cell.
    void touchBegan();
    void touchMoved();
    void touchEnded(engine::TableViewCell* cell, const engine::Vec2& location);

    // The table view's.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::TableView* _table = nullptr;  // retained
    bool _touched = false;
    int _mode = kOpponents;
    CoverBtn* _matchTab = nullptr;   // retained
    CoverBtn* _reportTab = nullptr;  // retained
    int _countdown = 0;
    engine::LabelTTF* _loadDataTip = nullptr;
    engine::Layer* _bkgLayer = nullptr;
    engine::Layer* _chooseUserLayer = nullptr;
    std::array<engine::LayerColor*, 6> _adjustLayers{};
    engine::LabelTTF* _leftCountLabel = nullptr;
    engine::LabelTTF* _leftTimeLabel = nullptr;
    engine::LabelTTF* _myFPLabel = nullptr;
    engine::LabelTTF* _myRankLabel = nullptr;
    engine::Node* _cdBtnNode = nullptr;
    engine::Layer* _downLayer = nullptr;
    engine::Layer* _matchReportLayer = nullptr;
    engine::Node* _buttonSprite0 = nullptr;
    engine::Node* _buttonSprite1 = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
    Zov::Connection _opponents;
    Zov::Connection _reports;
    Zov::Connection _coldTime;
};
