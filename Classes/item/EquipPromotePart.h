#pragma once
// Where a forging material comes from (layout "EquipPromotePart"): its name,
// type, description, picture and quality frame, and a table of the campaign
// stages whose drops hold it. An open stage opens the stage entry, which
// keeps the road back (this panel, the material and the forged item) in the
// session data for the return after the battle; back returns to forging on
// the same item. While on screen the stage entry's close reloads the table.
// Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class EquipPromotePart : public CCBIPanel,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
    ZOV_PANEL(EquipPromotePart, CCBIPanel)

  public:
    static constexpr float kCellWidth = 588.0f;
    static constexpr float kCellHeight = 93.0f;
    static constexpr int kStageTag = 100;
    static constexpr int kEliteChapterType = 3;  // mapcopydata Type of the sweep-mode chapters
    // The campaign's stage row and stage entry, by their registry names.
    static constexpr const char* kStageRow = "ChoosePasscell";
    static constexpr const char* kStageEntry = "EnterBattleTips";
    static constexpr int kNormalEntry = 0;
    static constexpr int kSweepEntry = 1;

    EquipPromotePart();
    ~EquipPromotePart() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual uint32_t getDaoJuId() const { return _daoJuId; }
    virtual void setDaoJuId(uint32_t itemId) { _daoJuId = itemId; }
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t uniqueId) { _thisId = uniqueId; }

    void reloadTableView();
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The back button: forging on the same item.
    void back();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint32_t stageAt(unsigned idx) const;

    engine::Node* _daojuLabel = nullptr;
    engine::Node* _typeLabel = nullptr;
    engine::Node* _desLabel = nullptr;
    engine::Node* _tableSizeLayer = nullptr;
    engine::Node* _iconSprite = nullptr;
    engine::Node* _nextPinzhiSprite = nullptr;
    ui::PanelBinding _members;

    uint32_t _daoJuId = 0;
    uint64_t _thisId = 0;
    engine::TableView* _tableView = nullptr;  // retained once made
    Zov::Connection _stageEntryClosed;
};
