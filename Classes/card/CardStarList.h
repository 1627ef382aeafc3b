#pragma once
// The base of the two lists: a vertical table over "adjustLayer".
//
// Part of the general stars, the page of the handbook's second tab. All read
// `HandBookManager`; the page and the lighting panel redraw on its star
// pushes while on screen. While the lighting panel is open the lists keep
// their order; they re-sort when it closes.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class CardStarList : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    CardStarList();
    ~CardStarList() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Re-sorted (unless the lighting panel is open) and reloaded.
    virtual void updateBaseInfo();
    // A touch of the row at that index.
    virtual void rowTouched(unsigned idx) = 0;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::TableView* getTableView() const { return _table; }
    int getReloads() const { return _reloads; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    virtual void sort() = 0;

  private:
    engine::Node* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    int _reloads = 0;
};
