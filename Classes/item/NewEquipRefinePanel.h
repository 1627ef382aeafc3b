#pragma once
// Refining one new-equipment piece (layout "NewEquipJingLian"): the piece now
// and after one more star, the materials of the next star, and a table of
// what every star gives (`NewEquipRefineCell`, layout "NewEquipJLCell": the
// stars reached green, the others grey). At the highest star it shows the
// piece alone, without materials or the refine button. While on screen a
// refine reply redraws it and plays "UI_levelup" (0), or tells why not (1,
// 2). Main thread only.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Sprite;
}

class HeroHeader;
class zObject;
class NewEquipCell;

class NewEquipRefinePanel : public CCBIPanel,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
    ZOV_PANEL(NewEquipRefinePanel, CCBIPanel)

  public:
    static constexpr int kRowTag = 900;
    static constexpr uint32_t kMoneyId = 9999;
    static constexpr float kLineHeight = 50.0f;

    NewEquipRefinePanel();
    ~NewEquipRefinePanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    virtual void updataBaseInfo();
    // On a card, drawn.
    void showCard(uint64_t cardId);
    void clickRefine();
    // Tag 1 or 2: the source popup of the first or second material.
    void clickMateral(int tag);
    void clickBack();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    NewEquipCell* equipCell(int k) const { return k >= 0 && k < 3 ? _cells[k] : nullptr; }
    // The first or second material's icon once made, else null.
    HeroHeader* materialIcon(int k) const { return k == 0 || k == 1 ? _materials[k] : nullptr; }
    engine::TableView* getTableView() const { return _table; }

  private:
    void clickBack(engine::Ref* sender, unsigned event);
    void clickRefine(engine::Ref* sender, unsigned event);
    void clickMateral(engine::Ref* sender, unsigned event);
    void refined(uint32_t ret);
    NewEquipCell* cellAt(int k, engine::Node* spot);
    // The steps of updataBaseInfo: the star table, the wearer's name (true
    // when the piece is worn), the table scrolled to the piece's star, and
    // the next star with its materials or the top star alone.
    void showStarTable();
    bool showWearer(const zObject& piece);
    void scrollToStar(int32_t star, int32_t top);
    void showNextStar(const zObject& piece);
    void showMaterials();
    void showTopStar(const zObject& piece, bool worn);
    HeroHeader* materialAt(int k);
    static uint32_t have(uint32_t itemId);

    uint64_t _thisId = 0;
    HeroHeader* _materials[2] = {};       // retained
    NewEquipCell* _cells[3] = {};         // retained: now, next star, the highest-star view
    engine::TableView* _table = nullptr;  // retained
    int32_t _materialIds[2] = {0, 0};

    engine::Node* _equipSpots[3] = {};
    engine::Node* _materialSpots[2] = {};
    engine::Node* _cost = nullptr;
    engine::Node* _refinebtn = nullptr;
    engine::Node* _materialbtn[2] = {};
    engine::Node* _refinetip = nullptr;
    engine::Node* _names[3] = {};
    engine::Node* _heronames[3] = {};
    engine::Node* _materallabel[2] = {};
    engine::Node* _maxlevel = nullptr;
    engine::Node* _adjustlayer = nullptr;
    engine::Node* _costlayer = nullptr;
    engine::Node* _maxlevelnode = nullptr;
    engine::Node* _refinenode = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    Zov::Connection _refined;
};

class NewEquipRefineCell : public CCBIPanel {
    ZOV_PANEL(NewEquipRefineCell, CCBIPanel)

  public:
    NewEquipRefineCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Line i (from 0) of the piece of that item id at that star.
    void updateCell(int line, uint32_t itemId, uint32_t star);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _tip = nullptr;
    engine::Node* _startlevel = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
