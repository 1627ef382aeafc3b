#pragma once
// The chat blacklist (layout "SettingBlackName"), opened from the settings
// panel: one `BlackNameCell` row per blocked player, ascending by id, in a
// table on "adjustLayer". While on screen it reloads when the list changes.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Layer;
class LabelTTF;
}  // namespace engine

class BlackNamePanel : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(BlackNamePanel, CCBIPanel)

  public:
    static constexpr int kRowTag = 900;

    BlackNamePanel();
    ~BlackNamePanel() override;

    void onEnter() override;
    void onExit() override;
    // Nothing: the list is built by refreshTableView.
    virtual void updateBaseInfo() {}
    // Builds the list on first use and reloads it from the chat blacklist.
    virtual void refreshTableView();
    void clickClose(engine::Ref* sender, unsigned event);
    engine::TableView* getTableView() const { return _tableView; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Layer* _adjustLayer = nullptr;    // retained
    engine::TableView* _tableView = nullptr;  // retained
    ui::PanelBinding _members;
    Zov::Connection _changed;
};

// One blocked player (layout "SettingBlackNameCell"): the name and the
// remove button.
class BlackNameCell : public CCBIPanel {
    ZOV_PANEL(BlackNameCell, CCBIPanel)

  public:
    static constexpr int kRemoved = 21004;

    BlackNameCell();

    uint64_t getThisId() const { return _thisId; }
    void setThisId(uint64_t id) { _thisId = id; }
    // "name" shows the blocked player's name.
    void updateBaseInfo();
    // Unblocks the row's player (stored at once) and says so.
    void clickRemove(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _name = nullptr;  // retained
    uint64_t _thisId = 0;
    ui::PanelBinding _members;
};
