#pragma once
// The guild-dungeon publish list (layout "GuildFB_PublishList"): the guild's
// activity and copy count above one LegionPublishCell row per publishable
// dungeon; a row opens the publish confirmation. Opened by the dungeon
// screen; a second open while it is up changes nothing. It redraws when a
// publication or a notice publication was answered, and closes by its own
// button. On screen it takes every touch.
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
}  // namespace engine

class LegionPublishLayer : public CCBIPanel,
                           public engine::TableViewDataSource,
                           public engine::TableViewDelegate {
    ZOV_PANEL(LegionPublishLayer, CCBIPanel)

  public:
    static constexpr int kCellTag = 1;  // a row's LegionPublishCell in its table cell

    // The list, centred, added above the current panel and filled when it is
    // not up yet; null when it cannot be built.
    static LegionPublishLayer* showLegionPublishLayer();
    // "%d" of the copy count, 0 for one that reads negative as signed.
    static std::string copyCountText(uint32_t count);

    LegionPublishLayer();
    ~LegionPublishLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The two labels and the rows.
    virtual void updateLayer();
    void buttonCallBack(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Layer* _listBkgLayer = nullptr;
    engine::LabelTTF* _activeNumLabel = nullptr;
    engine::LabelTTF* _publishNum = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _tableView = nullptr;  // retained
    std::vector<Zov::Connection> _connections;
};
