#pragma once
// The running search: its clock, its log, give up.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class XunBaoNotice;
namespace engine {
class Layer;
class LayerColor;
class LabelTTF;
}  // namespace engine

class XunBaoDoing : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(XunBaoDoing, CCBIPanel)

  public:
    static constexpr int kRowTag = 123;
    static constexpr float kRowWidth = 450.0f;
    static constexpr float kRowHeight = 50.0f;
    // From this many log lines on, the table shows the end of the list.
    static constexpr size_t kScrollFrom = 6;
    XunBaoDoing();
    ~XunBaoDoing() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // 1 closes, 2 opens the give-up popup.
    void press(int tag);
    void showTime(float dt = 0.0f);
    // "%02d:%02d:%02d" of the seconds, hours not capped.
    static std::string clockText(int seconds);
    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::LayerColor* _adjustLayer = nullptr;  // retained
    engine::Layer* _tableLayer = nullptr;        // retained
    engine::LabelTTF* _timeLabel = nullptr;      // retained
    ui::PanelBinding _members;
    XunBaoNotice* _notice = nullptr;      // retained
    engine::TableView* _table = nullptr;  // retained
    Zov::Connection _text;
    Zov::Connection _ended;
};
