#pragma once
// The arena rank board (layout "PvpRank"), a full-screen feature panel of the
// main frame: the ranked players of the last board (PvpRankCell rows in a
// table on "rankListBkg", refilled from RankData each time, never copied) and
// the player's own rank, name and fighting capacity. Entering asks for the
// board (2192); while on screen it redraws on each new board. A row opens
// the line-up popup PvpRankInfo over the board.
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

class PvpRandLayer : public CCBIPanel,
                     public ui::FrameNeedsOwner,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
    ZOV_PANEL(PvpRandLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kRowTag = 1000;
    static constexpr float kCellWidth = 545.0f;
    static constexpr float kCellHeight = 150.0f;

    PvpRandLayer();
    ~PvpRandLayer() override;
    // Builds the list once.
    void onCreate() override;
    // Full screen, the board's signal, then the board request.
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Redraws the list and the own line from the rank data.
    virtual void updateRank();
    void clickClose(engine::Ref* sender, unsigned event);

    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // The table view's.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  private:
    engine::TableView* _table = nullptr;  // retained
    engine::Node* _rankListBkg = nullptr;
    engine::LabelTTF* _userName = nullptr;
    engine::LabelBMFont* _fightNum = nullptr;
    engine::LabelBMFont* _rankNum = nullptr;
    engine::Sprite* _rankNumSprite = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
    Zov::Connection _boardChanged;
};
