#pragma once
// The campaign tab's list of timed and competitive modes (layout
// "PVEList2"): five `PveListCell` entries (arena, city robbing, Dav Ozedi,
// castle siege, cross-server season) with their locks, red points and new
// badges; touching one checks its unlock and the forbid lists and opens the
// mode. Each refresh plays, half a second later, the unlock effect of an
// entry newly unlocked; the season's plays when the list is scrolled to it.
// While on screen it redraws when the expedition red points or a new main
// record are stored and when a stage battle's reward arrives. The layout buttons (tags 1-4) open
// the first three modes and the season's check-in, the last at most once per
// two seconds of the device clock.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class PVEList2 : public CCBIPanel,
                 public ui::FrameNeedsOwner,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate {
    ZOV_PANEL(PVEList2, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kEntries = 5;
    static constexpr float kCellWidth = 600.0f;
    static constexpr float kCellHeight = 200.0f;
    static constexpr int kCellTag = 1;
    static constexpr int kEffectZ = 10;
    static constexpr float kEffectDelay = 0.5f;
    // The row and the button that open the season.
    static constexpr int kSeasonRow = 4;
    static constexpr int kSeasonButtonTag = 4;

    PVEList2();
    ~PVEList2() override;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Reloads the entries, then plays the unlock effects 0.5 s later.
    void refreshView() override;
    void playUnlockEffect();
    // A touch on the row of that index.
    void tableCellTouched(int index);
    // The mode buttons, by tag.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Hides the list and stops it taking touches (the season opens).
    virtual void clearTableViewEvent();
    bool getTableTouches() const { return _tableTouches; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::TableView* getTable() const { return _table; }
    const std::vector<engine::Node*>& getEntries() const { return _entries; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void playEffectOn(int entry);
    static void sendCheckIn();
    static void enterDavOzedi();

    engine::Node* _listHost = nullptr;  // retained
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    std::vector<engine::Node*> _entries;  // each retained
    uint64_t _lastCheckInSecond = 0;
    bool _tableTouches = true;
    Zov::Connection _redPoints;
    Zov::Connection _battleRewarded;
    Zov::Connection _mainData;
};
