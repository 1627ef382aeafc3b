#pragma once
// Resolving new equipment (layout "HuishouNE"): the pieces no hero wears in a
// list, lowest quality grade first; a touch selects or deselects a piece, the
// one-key buttons all blue (grade 3) or all green (grade 2) pieces; resolve
// previews the returns, after the warning when a blue or better piece is
// selected. Every visit starts with a fresh list and nothing selected; a
// decompose reply does the same while on screen. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class RecoverEquipResolve : public CCBIPanel,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
    ZOV_PANEL(RecoverEquipResolve, CCBIPanel)

  public:
    static constexpr int kRowTag = 900;
    static constexpr const char* kNothingChosen = "请主公选择要分解的装备";

    // The order key of a held piece.
    struct SortKey {
        uint32_t grade = 0;  // the item row's `level`
        uint32_t level = 0;  // `newequiplv`
        uint32_t baseId = 0;
        uint64_t thisId = 0;
    };

    RecoverEquipResolve();
    ~RecoverEquipResolve() override;

    // Whether a comes before b: false when either has left the bag; else the
    // lower grade, the lower level, the higher base id, the larger unique id.
    static bool equiplistsort(uint64_t a, uint64_t b);
    static bool keyBefore(const SortKey& x, const SortKey& y);
    // The ids in that order; ids gone from the bag follow the held ones in
    // their order.
    static void sortEquipIds(std::vector<uint64_t>& ids);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    void getEquipList();
    virtual void resetAfterRecover();
    void showRecoverResult();
    void buttonCallback(int tag);

    // --- the list ---
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<uint64_t>& getEquipIds() const { return _equipIds; }
    engine::TableView* getTableView() const { return _tableView; }
    bool getBlueOn() const { return _blueOn; }
    bool getGreenOn() const { return _greenOn; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void resetSelection();
    // A fresh list with nothing selected, both marks off.
    void startOver();

    std::vector<uint64_t> _equipIds;
    engine::Node* _greenSp = nullptr;
    engine::Node* _blueSp = nullptr;
    engine::Node* _tableLayer = nullptr;
    engine::TableView* _tableView = nullptr;  // retained once made
    engine::Node* _recoverSp = nullptr;
    engine::Node* _equipLayer = nullptr;
    bool _blueOn = false;
    bool _greenOn = false;
    Zov::Connection _decomposed;
    ui::PanelBinding _members;
};
