#pragma once
// The GM console of a test account ("GMCode"): the commands of the table
// gm_code in a list, a command line, and the execution of a line. A line
// without "//" acts on the client alone ("autofight", "fightspeed3",
// "battleAnger factor=N", else the Lua global the line names); a line with
// "//" goes to the server as 2031, and "//closeInfo", "//OpenLog" and
// "//setFPS=N" also act here. It lives on the top UI layer (tag 1015) for the
// rest of the run once made: closing only hides it.
#include <cstdint>
#include <map>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

// One command of the list: its name and its text.
class NewGMCommand {
  public:
    NewGMCommand(std::string name, std::string command)
        : _name(std::move(name)), _command(std::move(command)) {}
    virtual ~NewGMCommand() = default;
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getCommand() const { return _command; }
    virtual void setCommand(const std::string& command) { _command = command; }

  private:
    std::string _name;
    std::string _command;
};

class NewGMPanel : public CCBIPanel,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public engine::EditBoxDelegate {
    ZOV_PANEL(NewGMPanel, CCBIPanel)

  public:
    static constexpr int kTag = 1015;  // on the top UI layer
    static constexpr int kCellTag = 900;
    static constexpr float kCellWidth = 523.0f;
    static constexpr float kCellHeight = 100.0f;

    NewGMPanel();
    ~NewGMPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickClose" and "clickSure".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Every entry (also when the top UI layer moves into a new scene).
    void onEnter() override;
    // The commands read, the list reloaded, the command line made once.
    void refreshView() override;
    // Adds the rows of gm_code whose key (id - 1) is not in the list yet.
    void initTableData();
    void initMapFromTable();
    // Makes the list on the first call, on "adjustLayer"'s place; reloads it.
    void refreshTableView();
    // Makes the command line once, on "readPosition"'s place.
    void initWritingContent();
    // Shown again: the command line keeps its text.
    void clearBox() {}

    void clickClose() { setVisible(false); }
    // Runs the command line.
    void clickSure();
    void clickClose(engine::Ref*, unsigned) { clickClose(); }
    void clickSure(engine::Ref*, unsigned) { clickSure(); }

    // --- the list ----------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    // Cell i shows the entry N - 1 - i in key order: the bottom-up list then
    // reads ascending from the top, whatever gaps the ids leave.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    // Fills the command line and notes the name; runs nothing.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // --- the command line --------------------------------------------------
    // An empty line starts as "//".
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    const std::map<int32_t, NewGMCommand>& getCommands() const { return _commands; }
    engine::TableView* getTableView() const { return _tableView; }
    engine::EditBox* getEditBox() const { return _editBox; }
    const std::string& getLastName() const { return _lastName; }

  private:
    // The entry a cell shows, or null.
    const NewGMCommand* commandAtCell(unsigned idx) const;

    std::map<int32_t, NewGMCommand> _commands;      // key: gm_code id - 1
    engine::Layer* _adjustLayer = nullptr;          // retained
    engine::TableView* _tableView = nullptr;        // retained
    engine::EditBox* _editBox = nullptr;            // retained
    engine::Scale9Sprite* _readPosition = nullptr;  // retained
    std::string _lastName;
    ui::PanelBinding _members;
};
