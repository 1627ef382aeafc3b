#pragma once
// The guild-dungeon screen (layout "GuildFB_Main"): the guild's published
// dungeon instances as rows of LegionBattleCell beside the map of the selected
// one: nine stage buttons with their clearance for a stage dungeon, one map
// picture and an enter button for a treasure hunt. Selecting an instance signs
// the player up for it, or asks for its loot distribution once cleared; a
// stage opens the stage entry popup. On screen it takes every touch, asks for
// the instance list on each entry and redraws when the guild store's
// instances change (rebuilt when they were replaced) and after a publication.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

// What the stage entry popup answers, so that the map can open it by its
// registry name: the popup lives with the campaign's reward cells, above this
// library.
class LegionStageEntry {
  public:
    static constexpr const char* kPanelName = "LegionBattleEnterLayer";

    // The open popup or a new one: when it is not on screen yet it is
    // centred, added above the current panel and filled for the stage; an
    // open popup is left as it is. Null when the registry cannot build one.
    static LegionStageEntry* show(int levelId, int copyId, uint64_t instanceId);
    // The treasure hunt's entry popup, by the same road: centred and added
    // when it is not on screen yet, then filled on every call.
    static constexpr const char* kTreasurePanelName = "LegionTreaEnterLayer";
    static LegionStageEntry* showTreasure(int levelId, int copyId, uint64_t instanceId);
    // Stores the stage and fills the popup for it.
    virtual void updateLayer(int levelId, int copyId, uint64_t instanceId) = 0;

  protected:
    virtual ~LegionStageEntry() = default;
};

class LegionBattleLayer : public CCBIPanel,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
    ZOV_PANEL(LegionBattleLayer, CCBIPanel)

  public:
    static constexpr int kCellTag = 1;         // a row's LegionBattleCell in its table cell
    static constexpr int kMarkerTag = 998;     // the uncleared-stage marker in a stage node
    static constexpr int kStageIconTag = 12;   // a stage node's icon
    static constexpr int kStageLabelTag = 11;  // a stage node's percentage
    static constexpr int kStages = 9;

    // The open screen or a new one, centred on the visible area, redrawn and
    // pushed on the panel stack (the screens beneath stay shown); null when
    // it cannot be built.
    static LegionBattleLayer* showLegionBattleLayer();

    LegionBattleLayer();
    ~LegionBattleLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The labels and the list; the scroll position is kept unless `reset`
    // and the number of rows changed.
    virtual void updateLayer(bool reset);
    // Shows the instance at the selected position and signs up for it when
    // it is not cleared.
    virtual void selectDefaultCopy();
    virtual void hidenLoadTip();
    // Shows the instance at that list position on the map.
    void updateBattle(int index);

    void mapClickCall(engine::Ref* sender, unsigned event);
    void buttonCallBack(engine::Ref* sender, unsigned event);
    void enterTreaMap(engine::Ref* sender, unsigned event);

    // --- the table -----------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    int getSelectedIndex() const { return _selectedIndex; }
    int getSelectedCopyId() const { return _selectedCopyId; }
    uint64_t getSelectedInstanceId() const { return _selectedInstanceId; }

  private:
    void reloadTable(bool keepOffset);
    // Asks for the loot distribution of a cleared instance, else signs up.
    void askFor(uint32_t finishPercent) const;

    engine::Node* _battleMapNode = nullptr;
    engine::LabelTTF* _mapNameLabel = nullptr;
    engine::LabelTTF* _fightNumLabel = nullptr;
    engine::Sprite* _noMapListTip = nullptr;
    engine::Layer* _mapListBkg = nullptr;
    engine::Node* _treaBattleBkg = nullptr;
    engine::Sprite* _treaMapIcon = nullptr;
    engine::LayerColor* _loadDataTip = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _tableView = nullptr;  // retained
    int _selectedIndex = 0;
    int _selectedCopyId = 0;
    uint64_t _selectedInstanceId = 0;
    int _highlightIndex = 0;
    unsigned _shownRows = 0;  // the rows of the last reload
    std::vector<Zov::Connection> _connections;
};
