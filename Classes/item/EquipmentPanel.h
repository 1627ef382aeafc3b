#pragma once
// The treasure list (layout "EquipmentList"), in one of three functions kept
// by the bag (`Package::getEquipPanelType`): choosing the treasure a hero
// wears in a position (1), browsing the treasures (2) and choosing the
// strengthening materials (3). Rows (`SingleItemPanel` in a sliding wrapper)
// show the store's list from its last entry down; a reload slides them in one
// after another. The combine button carries a badge while some treasure can
// be combined; in function 3 the action bar (tag 88) confirms or drops the
// choice. While on screen it follows the bag's "items removed" and
// "treasure unequipped". Main thread.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "Package.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class SingleItemPanel;
namespace engine {
class ControlButton;
}

class EquipmentPanel : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(EquipmentPanel, CCBIPanel)

  public:
    static constexpr int kBackToTreasures = TURN_TREASURE_LIST;  // the screen a browse returns to
    static constexpr int kWrapperTag = 900;
    static constexpr int kBarTag = 88;
    static constexpr int kCloseTag = 1;
    static constexpr int kCombineTag = 2;
    static constexpr float kEnterDelay = 0.15f;
    static constexpr float kEnterStep = 0.05f;
    static constexpr int kMaterialsMax = 5;

    EquipmentPanel();
    ~EquipmentPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual int get_FunType() const { return _funType; }
    virtual void set_FunType(int type) { _funType = type; }
    virtual int getEquipPosition() const { return _equipPosition; }
    virtual void setEquipPosition(int position) { _equipPosition = position; }
    virtual uint64_t getCardId() const { return _cardId; }
    virtual void setCardId(uint64_t id) { _cardId = id; }
    virtual uint64_t getcurrentWearId() const { return _currentWearId; }
    virtual void setcurrentWearId(uint64_t id) { _currentWearId = id; }
    virtual int getBackPanel() const { return _backPanel; }
    virtual void setBackPanel(int screen) { _backPanel = screen; }
    virtual int getrecordForInfoPanel() const { return _recordForInfoPanel; }
    virtual void setrecordForInfoPanel(int screen) { _recordForInfoPanel = screen; }

    // Reloads the rows, sliding them in (the table made at first use).
    virtual void refreshTableView();
    // Reloads the rows at once.
    virtual void updateFunType();
    virtual void updateSelectPanel();
    virtual void setHeChengBtnVis(bool visible);
    // On its combining tab, back to a screen: the combine button shown, the
    // function type and the list drawn for it.
    void showCombining(int backPanel);
    virtual void resetSelectPanelState();
    void updateOriSelected(const std::vector<uint64_t>& ids) { _oriSelected = ids; }
    // Close (no sender or tag 1) and combine (tag 2).
    virtual void clickClose(engine::Ref* sender, int how);
    virtual void clickSure();
    virtual void clickBack();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    const std::vector<uint64_t>& getOriSelected() const { return _oriSelected; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The row a list cell shows, or null.
    static SingleItemPanel* rowOf(engine::TableViewCell* cell);

  private:
    void clickButton(engine::Ref* sender, unsigned event);
    int rowCount() const;
    void reload(bool entering);

    engine::Vec2 _savedOffset{-100.0f, -100.0f};
    int _funType = EQUIP_FUN_CHOOSE_FOR_HERO;
    int _equipPosition = 0;
    uint64_t _cardId = 0;
    uint64_t _currentWearId = 0;
    engine::TableView* _tableView = nullptr;  // retained
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _adjustLayerForBtns = nullptr;
    SingleItemPanel* _selectPanel = nullptr;
    engine::Node* _noItems = nullptr;
    engine::Node* _btnStastus = nullptr;
    bool _isEntering = true;
    float _enterDelay = kEnterDelay;
    std::vector<uint64_t> _oriSelected;
    int _backPanel = TURN_DEFAULT;
    int _recordForInfoPanel = TURN_DEFAULT;
    engine::ControlButton* _hechengBtn = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _itemsRemoved;
    Zov::Connection _treasureUnequipped;
};
