#pragma once
// The applications to the guild (layout "Guild_Apply"), a popup over the
// guild main screen: the member count against the level's limit and one
// GuildApplyCell row per waiting application, in the reply's order; refuse
// all, the settings and close. It draws itself on entry and, while on
// screen, on a new application list.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class Layer;
}  // namespace engine

class GuildApplyList : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(GuildApplyList, CCBIPanel)

  public:
    // The tag of a row's GuildApplyCell in its table cell.
    static constexpr int kCellTag = 900;

    GuildApplyList();
    ~GuildApplyList() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override {}

    // Redraws the member count and reloads the application table.
    virtual void updateBaseInfo();
    // Creates the table on first use and reloads it.
    void refreshTableView();

    // The settings, unless the player is a vice leader or elite whose
    // position may not change them.
    void clickSet(engine::Ref* sender, unsigned event);
    // Goes, and asks for the member list again.
    void clickClose(engine::Ref* sender, unsigned event);
    // Refuses every application.
    void clickRefuse(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _tableView; }

  private:
    engine::LabelTTF* _memberNum = nullptr;
    engine::Layer* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _tableView = nullptr;  // retained
    std::vector<Zov::Connection> _connections;
};
