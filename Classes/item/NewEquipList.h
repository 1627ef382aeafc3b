#pragma once
// The new-equipment list (layout "NewEquipList") in the usage the store keeps:
// wear (the pieces that fit the position being changed, without tabs; a touch
// wears the piece), show (every piece, with strengthen and refine buttons; a
// touch opens the tips) and fragments (with a combine button), the last two
// as its two tabs; and its row `NewEquipListCell` (layout
// "NewEquipListCell"), which the recycling screen shows too. While on screen
// the list redraws for each stored assignment; a piece combined while it is
// open re-sorts the fragments, reloads, shows the obtained popup on the top
// UI layer and re-sorts the show list. Main thread only.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Sprite;
}

class HeroHeader;
class zObject;

class NewEquipList : public CCBIPanel,
                     public ui::FrameNeedsOwner,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public CoverBtnDelegate {
    ZOV_PANEL(NewEquipList, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kRowTag = 900;
    static constexpr int64_t kEntryGuardMs = 1000;
    static constexpr int kTabs = 2;

    NewEquipList();
    ~NewEquipList() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    virtual void updateBaseInfo();
    virtual void refreshTableView();
    // Tab 0 shows every piece, tab 1 the fragments.
    void click(int tab) override;
    // Drawn for the equipment store's usage, on its first row.
    void showFirstRow();
    // Back one panel; an open main page redraws, and an open task panel
    // (the list was reached from a task) shows the tab it was left on.
    void clickBack();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _table; }
    CoverBtn* tabButton(int k) const { return k >= 0 && k < kTabs ? _tabs[k] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void clickBack(engine::Ref* sender, unsigned event);
    void pieceComposed(uint32_t baseId);

    CoverBtn* _tabs[kTabs] = {};          // retained
    engine::TableView* _table = nullptr;  // retained
    double _enteredAt = 0.0;              // the director's clock, in seconds
    engine::Node* _adjustLayerBig = nullptr;
    engine::Node* _adjustLayerSmall = nullptr;
    engine::Node* _adjustBtn[kTabs] = {};
    engine::Node* _line1 = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    Zov::Connection _assignment;
    Zov::Connection _composed;
};

class NewEquipListCell : public CCBIPanel {
    ZOV_PANEL(NewEquipListCell, CCBIPanel)

  public:
    static constexpr int kHeadTag = 6666;

    NewEquipListCell();
    ~NewEquipListCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    void updateBaseInfo();
    void setRecoverMode();
    void clickBtn();
    void clickRefine();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The background frame the combine or strengthen button shows.
    const std::string& buttonFrame() const { return _buttonFrame; }

  private:
    void clickBtn(engine::Ref* sender, unsigned event);
    void clickRefine(engine::Ref* sender, unsigned event);
    void setButtonFrames(const std::string& normal, const std::string& highlighted);
    // The steps of updateBaseInfo.
    void showEquipRow(const zObject& item);
    void showChipRow(const zObject& item);
    void showWearChanges();

    uint64_t _thisId = 0;
    HeroHeader* _head = nullptr;  // retained
    std::string _buttonFrame;
    engine::Node* _icon = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _type = nullptr;
    engine::Node* _heroName = nullptr;
    engine::Node* _prop = nullptr;
    engine::Node* _level = nullptr;
    engine::Node* _num = nullptr;
    engine::Node* _btn = nullptr;
    engine::Node* _refinebtn = nullptr;
    engine::Node* _btnWriting = nullptr;
    engine::Node* _refinewrite = nullptr;
    engine::Node* _starnode = nullptr;
    engine::Node* _star = nullptr;
    engine::Node* _starlevel = nullptr;
    engine::Node* _changeProp[3] = {};
    engine::Node* _recoverSp = nullptr;
    engine::Node* _equipLayer = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
