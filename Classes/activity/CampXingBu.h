#pragma once
// The penalty boss: the camp hub's tab ("CampXingBu") with the current boss,
// the first line-up's four heroes and the list of the bosses from the current
// one on (`CampXingBuHead` cells, "CampXingBu_head"). The numbers are the
// treasure-hunt store's; the show only displays, the server decides.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class CampXingBu : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CampXingBu, CCBIPanel)

  public:
    static constexpr int kHeadTag = 123;
    static constexpr int kSlots = 4;
    CampXingBu();
    ~CampXingBu() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void refreshView() override;
    // 1 starts an attempt, or offers a paid one when none is left.
    void press(int tag);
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
    void fillHeroSlots();

    std::array<engine::LayerColor*, kSlots> _headLayers{};  // retained
    engine::LayerColor* _scrollLayer = nullptr;             // retained
    std::array<engine::LabelTTF*, kSlots> _fpLabels{};      // retained
    std::array<engine::Sprite*, kSlots> _fpSprites{};       // retained
    engine::LabelTTF* _bossName = nullptr;                  // retained
    engine::LabelTTF* _things = nullptr;                    // retained
    engine::LabelTTF* _place = nullptr;                     // retained
    engine::LabelTTF* _bossHp = nullptr;                    // retained
    engine::LabelTTF* _reward = nullptr;                    // retained
    engine::LabelTTF* _times = nullptr;                     // retained
    engine::Node* _startNode = nullptr;                     // retained
    engine::Node* _payNode = nullptr;                       // retained
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
};
