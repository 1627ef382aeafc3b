#pragma once
// The sources of a star-up or refining material (layout
// "ShengXingCaiLiaoHuoQu2"): the stages that drop it (campaign stages, or
// the solo challenge's from equipment refining), each row with its lock and
// a touch that opens the stage's entry; without stages up to four text
// sources whose go buttons jump to other features. Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

namespace engine {
class ControlButton;
}

class MonEvoMaterialGetPanel : public CCBIPanel,
                               public engine::TableViewDataSource,
                               public engine::TableViewDelegate {
    ZOV_PANEL(MonEvoMaterialGetPanel, CCBIPanel)

  public:
    static constexpr int kSources = 4;
    static constexpr int kRefineEntry = 2;
    static constexpr int kCellTag = 900;
    static constexpr float kRowWidth = 462.0f;
    static constexpr float kRowHeight = 100.0f;
    // The jumps of the text sources (`getGoTo`).
    enum Jump { kRecruit = 2, kRob = 10, kCity = 17, kSoulBox = 18, kSell = 22, kResolve = 23 };

    MonEvoMaterialGetPanel();
    ~MonEvoMaterialGetPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    int getItemId() const { return _itemId; }
    virtual void setItemId(int itemId) { _itemId = itemId; }
    uint64_t getCardId() const { return _cardId; }
    void setCardId(uint64_t cardId) { _cardId = cardId; }
    int getBaseId() const { return _baseId; }
    void setBaseId(int baseId) { _baseId = baseId; }
    int getEnterType() const { return _enterType; }
    void setEnterType(int type) { _enterType = type; }

    // The stages of the entry kind that drop the item.
    std::vector<uint32_t> stageList() const;
    virtual void updateBaseInfo();
    virtual void refreshTableView();
    // On an item (a negative id keeps its own), drawn with its list.
    void showItem(int itemId);
    void clickGo(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void jump(int kind);

    engine::Node* adjustLayer = nullptr;
    engine::Node* otherWayLayer = nullptr;
    std::array<engine::Node*, kSources> gainWay{};
    std::array<engine::ControlButton*, kSources> goBtn{};
    std::array<engine::Node*, kSources> writing{};
    engine::Node* noWay = nullptr;
    ui::PanelBinding _members;

    int _itemId = 0;
    uint64_t _cardId = 0;
    int _baseId = 0;
    int _enterType = 0;
    engine::TableView* _tableView = nullptr;  // retained once made
};
