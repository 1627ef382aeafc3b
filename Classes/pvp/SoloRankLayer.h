#pragma once
// The solo ride's ranking (layout "QianLiRank"), full screen in the main
// frame: the player's own line (rank, stars, name, farthest stage) and at most
// 50 ranked rows (SoloRankCell), rebuilt on every reload. Entering asks the
// server for the ranking and hides the own line until the reply is drawn;
// while on screen it redraws on a new ranking.
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class SoloRankLayer : public CCBIPanel,
                      public ui::FrameNeedsOwner,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
    ZOV_PANEL(SoloRankLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr float kRowWidth = 545.0f;
    static constexpr float kRowHeight = 150.0f;
    static constexpr int kRowTag = 1000;

    SoloRankLayer();
    ~SoloRankLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The table and the own line from the solo rank data.
    virtual void updateRank();
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTable() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Node* _rankListBkg = nullptr;
    engine::Sprite* _rankNumSprite = nullptr;
    engine::LabelTTF* _userName = nullptr;
    engine::LabelTTF* _rank = nullptr;
    engine::LabelTTF* _starNum = nullptr;
    engine::LabelTTF* _taskName = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    Zov::Connection _rankChanged;
};
