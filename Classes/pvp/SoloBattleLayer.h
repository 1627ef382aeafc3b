#pragma once
// The solo ride's stage list (layout "QianLi_Main"), in the main frame's
// feature area: the stars collected, the fights left with the buy button and
// its marker, and the unlocked stages and one more as SoloBattleCell rows in
// the animated list cell. Entering slides the rows in and scrolls to the
// newest; while on screen it redraws on the solo counters and stage results.
// Buttons of "buttonCallback" by tag: 1 back, 2 the ranking.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class Layer;
class Sprite;
}  // namespace engine

class SoloBattleLayer : public CCBIPanel,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
    ZOV_PANEL(SoloBattleLayer, CCBIPanel)

  public:
    static constexpr float kRowWidth = 588.0f;
    static constexpr float kRowHeight = 124.0f;
    static constexpr int kRowTag = 1;
    static constexpr int kBackTag = 1;
    static constexpr int kRankTag = 2;
    static constexpr int kLuaEnterEvent = 58;
    static constexpr int kSoloFunction = 28;
    // The main frame's feature-effect kind of the solo ride's new mark.
    static constexpr int kNewFlag = 2;
    static constexpr uint32_t kNewFlagSeen = 2;

    SoloBattleLayer();
    ~SoloBattleLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int type) { _enterType = type; }

    // The labels and the rows again.
    void refreshView() override;
    void moreFightNum(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTable() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  protected:
    void scrollToNewest();

    int _enterType = 0;
    engine::LabelTTF* _startLabel = nullptr;
    engine::LabelTTF* _fightLabel = nullptr;
    engine::Layer* _scrollBkgLayer = nullptr;
    engine::Sprite* _buyFightNumIcon = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    bool _firstEnter = false;
    float _firstEnterDelay = 0.0f;

  private:
    std::vector<Zov::Connection> _connections;
};
