#pragma once
// The camp hub ("Camp"): treasure hunt (tab 0), bun eating (tab 1), penalty
// boss (tab 2). Its selected tab is the treasure-hunt store's camp tab, so it
// survives closing; it follows the store's log lines and penalty-boss numbers
// and the session's can-eat flag while on screen. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class CampPanel : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CampPanel, CCBIPanel)

  public:
    static constexpr int kTabs = 3;
    static constexpr int kButtonTag = 900;
    static constexpr float kCellSide = 116.0f;
    CampPanel();
    ~CampPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    // Asks for the bun-eating and penalty-boss states, then redraws.
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void refreshTableView();
    void refreshXunbaoLayer();
    // Redraws every tab button and the bun-eating tab.
    virtual void updataRewardBtn();
    // A touch on tab t.
    void touchTab(int t);
    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    Panel* getTabPanel(const std::string& className) const;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The tab panel of that slot, built (into `area`) when it is missing or
    // was removed; null when it cannot be built.
    Panel* tabPanel(Panel*& slot, const char* className, engine::Node* area, bool registered);
    void setTitle(const char* frame);

    engine::Layer* _xunBaoLayer = nullptr;    // retained
    engine::Layer* _chiBaoZiLayer = nullptr;  // retained
    engine::Layer* _xingBuLayer = nullptr;    // retained
    engine::LayerColor* _upLayer = nullptr;   // retained
    engine::Sprite* _titleSp = nullptr;       // retained
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    Panel* _chiBaoZi = nullptr;           // retained
    Panel* _xunBaoMain = nullptr;         // retained
    Panel* _xunBaoDoing = nullptr;        // retained
    Panel* _xunBaoReward = nullptr;       // retained
    Panel* _xingBu = nullptr;             // retained
    Zov::Connection _canEat;
    Zov::Connection _searchText;
    Zov::Connection _penalty;
};
