#pragma once
// The hero-fragment event ("GetZhaoYun"): the hero's figure, the fragments
// owned against the exchange price, and the event's missions, each row
// ("GetZhaoYun_Cell") with the fragments it gives, coloured by its state.
// Every refresh reads the bag, the tables and the stored mission states again.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class Sprite;
}  // namespace engine

class GetZhaoYunCell : public CCBIPanel {
    ZOV_PANEL(GetZhaoYunCell, CCBIPanel)

  public:
    GetZhaoYunCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Fills the row of the index-th event mission.
    void undataCell(int index);
    // The fragments that mission's reward gives (0 without such an entry).
    static int getRewardById(int missionId);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _task = nullptr;
    engine::LabelTTF* _num = nullptr;
    engine::Sprite* _icon = nullptr;
    ui::PanelBinding _members;
};

class GetZhaoYunView : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(GetZhaoYunView, CCBIPanel)

  public:
    static constexpr int kHero = 1228;
    static constexpr unsigned kFragment = 601228;
    static constexpr int kCellTag = 900;

    GetZhaoYunView();
    ~GetZhaoYunView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback": tag 1 the recruit panel's exchange tab, 2 and -1 close.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // On screen it follows the player data's mission states; leaving tells
    // the scripts (event 49).
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    engine::TableView* getTable() const { return _table; }
    engine::Node* getFigure() const { return _figure; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _notice = nullptr;
    engine::LabelTTF* _exchangeText = nullptr;
    engine::LabelTTF* _num = nullptr;
    engine::LabelTTF* _okText = nullptr;
    engine::ControlButton* _exchangeBtn = nullptr;
    engine::ControlButton* _okBtn = nullptr;
    engine::Layer* _listArea = nullptr;
    engine::Layer* _figureArea = nullptr;
    engine::Sprite* _playerIcon = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    engine::Node* _figure = nullptr;      // retained
    Zov::Connection _missions;
};
