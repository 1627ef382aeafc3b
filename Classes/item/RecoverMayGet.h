#pragma once
// The preview of what recycling returns (layout "HuishouGet"): the cards
// marked for sale (preview type 1) or the selected new equipment (type 2), a
// grid of the reply's items with their counts, paired by position. Cancel
// (tag 1) sends nothing and keeps the selections; confirm sells the marked
// cards (2027) or decomposes the selected equipment, sends nothing before the
// reply came, and always clears the equipment selection. A tap on a cell
// opens the item's information popup. Takes every touch while shown. Main
// thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "RecoverReturns.h"
#include "Signal.h"
#include "equip.pb.h"

class RecoverMayGet : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(RecoverMayGet, CCBIPanel)

  public:
    static constexpr unsigned kCellsPerLine = 3;
    static constexpr float kCellWidth = 140.0f;
    static constexpr float kCellHeight = 126.0f;
    enum PreviewType { kNoPreview = 0, kCardsPreview = 1, kEquipPreview = 2 };

    RecoverMayGet();
    ~RecoverMayGet() override;

    // The preview of the cards marked for sale in the card store: the open
    // preview or a new one, shown centred on the top UI layer, and
    // equip::RequestPreCardCmd with the marked cards. Null when it cannot be
    // built.
    static RecoverMayGet* showForSellingCards();
    // The open preview or a new one, shown centred on the top UI layer.
    static RecoverMayGet* showOnTopLayer();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override {}

    void layoutView();
    virtual void reloadData(const equip::ResponsePreCardCmd& preview);
    virtual void reloadEquipData(const equip::ResponsePreEquipCmd& preview);
    void buttonCallback(int tag);

    // --- the grid ---
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    void gridCellTouchHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridCellTouchUnHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;

    const std::vector<EquipItem>& getItems() const { return _items; }
    int getPreviewType() const { return _previewType; }
    CCGridView* getGridView() const { return _gridView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void reload(int type, std::vector<EquipItem> items);
    using Panel::close;
    void close();

    engine::Node* _tableLayer = nullptr;
    CCGridView* _gridView = nullptr;  // retained once made
    std::vector<EquipItem> _items;
    int _previewType = kNoPreview;
    engine::Vec2 _touchPoint;
    item::ReturnsTouch _touch;
    ui::PanelBinding _members;
    std::vector<Zov::Connection> _previews;  // the recycling answers, while on stage
};
