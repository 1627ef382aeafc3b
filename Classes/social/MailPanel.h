#pragma once
// The mail list (layout "mail"): one `MailCell` row per stored mail, unread
// first and newest first, in a table on "adjustLayer"; touching a row opens
// the reading panel `MailContent` over the list and marks the mail read.
// While on screen it reloads its table when a mail is stored or removed.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class MailCell;

namespace engine {
class ControlButton;
class Layer;
}  // namespace engine

class MailPanel : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(MailPanel, CCBIPanel)

  public:
    static constexpr int kRowTag = 998;
    static constexpr int kContentZOrder = 10;

    MailPanel();
    ~MailPanel() override;

    // A mail's age as its row shows it: whole minutes below an hour, whole
    // hours below a day, else whole days (signed: a mail from the future
    // shows negative minutes).
    static std::string ageText(int32_t ageSeconds);

    void onEnter() override;
    void onExit() override;
    // The list, then the close button above it.
    void refreshView() override;
    // Makes the table on first use and reloads it from the mail store.
    virtual void refreshTableView();
    // After a new mail (nothing more).
    virtual void updateAfterRecNew() {}
    void clickClose(engine::Ref* sender, unsigned event);

    MailCell* getmyMailContent() const { return _myMailContent; }
    void setmyMailContent(MailCell* cell) { _myMailContent = cell; }
    engine::TableView* getTableView() const { return _tableView; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    MailCell* _myMailContent = nullptr;
    engine::TableView* _tableView = nullptr;    // retained
    engine::Layer* _adjustLayer = nullptr;      // retained
    engine::ControlButton* _backBtn = nullptr;  // retained
    ui::PanelBinding _members;
    std::vector<Zov::Connection> _connections;
};
