#pragma once
// The GM view's command list: the rows of gm_code, one cell each in
// ascending key order (id - 1) from the top, "name    command"; touching one
// writes its command into the GM view's command line.
#include <cstdint>
#include <map>
#include <string>

#include "engine/nodes/Layer.h"
#include "engine/ui/TableView.h"

class GmPanel;

// One command of the list: its name and its text.
class GMCommandTips {
  public:
    GMCommandTips(std::string name, std::string command)
        : _name(std::move(name)), _command(std::move(command)) {}
    virtual ~GMCommandTips() = default;
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getCommand() const { return _command; }
    virtual void setCommand(const std::string& command) { _command = command; }

  private:
    std::string _name;
    std::string _command;
};

class GMTableView : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
  public:
    static constexpr int kLabelTag = 998;
    static constexpr float kCellWidth = 640.0f;
    static constexpr float kCellHeight = 120.0f;

    static GMTableView* create();
    // Reads gm_code (the first row of an id stays) and makes the table view:
    // 640 wide, 750 high above a visible height of 960, else 550.
    bool init() override;
    ~GMTableView() override;

    virtual GmPanel* getGMPanel() const { return _gmPanel; }
    virtual void setGMPanel(GmPanel* panel) { _gmPanel = panel; }
    // Two sample entries; nothing calls it.
    void loadGMCommand();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    const std::map<int32_t, GMCommandTips>& getCommands() const { return _commands; }
    engine::TableView* getTableView() const { return _tableView; }

  protected:
    GMTableView();

  private:
    // The entry cell i shows (the i-th in key order), or null.
    const GMCommandTips* commandAt(unsigned idx) const;

    std::map<int32_t, GMCommandTips> _commands;  // key: gm_code id - 1
    GmPanel* _gmPanel = nullptr;                 // the owner, not retained
    engine::TableView* _tableView = nullptr;     // a child
};
