#pragma once
// The shard exchange (layout "ExchangeSrc"): one handbook exchange (a
// `unithandbook` row: the hero, the shard item, the shards needed) with the
// shard item, the count held against the price on a bar, and the dungeon
// stages that drop the shard; an unlocked stage opens the stage entry pop-up.
// The exchange goes through `HandBookData::exchangeCard` (msg::ExchangeHero);
// its reply calls `exchangeSuccess`. A row whose price is 0 costs 99999 here,
// and its exchange button ends in error 10902 without a request. It takes
// every touch that begins on it. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/core/Color.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

class CardExchangeLayer : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(CardExchangeLayer, CCBIPanel)

  public:
    static constexpr float kCellWidth = 588.0f;
    static constexpr float kCellHeight = 93.0f;
    static constexpr int kStageCellTag = 1000;
    static constexpr uint32_t kUnpricedNeed = 99999;
    static constexpr int kExchangeFailCode = 10902;

    CardExchangeLayer();
    ~CardExchangeLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Takes the bar width and count colour as laid out; makes the stage list once.
    void onCreate() override;
    // Follows the stage entry's close while on the stage: its drop stages'
    // attempts and the shards held may have changed.
    void onEnter() override;
    void onExit() override;
    void refreshView() override {}

    // The entry point: notes the id in the panel history, takes the drop stages and redraws.
    virtual void updateBaseInfo(int exchangeId);
    // Redraws from the stored id (also when the stage pop-up closes).
    void updateBaseInfo();
    void updateCardSource();
    // After a successful exchange: "兑换成功", the handbook grid reloaded, the layer closed.
    virtual void exchangeSuccess();
    void closeAction();
    // By tag: 1 close, 2 the handbook, 3 the exchange.
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    // A touch of the drop list's row at that index.
    void stageTouched(unsigned idx);

    int getExchangeId() const { return _exchangeId; }
    const std::vector<uint32_t>& getDropList() const { return _dropList; }
    float getBarWidth() const { return _barWidth; }
    CCGridView* getGrid() const { return _grid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _qualitySprite = nullptr;
    engine::Sprite* _iconSprite = nullptr;
    engine::Node* _heroName = nullptr;
    engine::Node* _countLabel = nullptr;
    engine::Node* _progress = nullptr;
    engine::Node* _handbookBtn = nullptr;
    engine::Node* _exchangeBtn = nullptr;
    engine::Node* _sourceBkg = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _stageEntryClosed;

    int _exchangeId = 0;
    std::vector<uint32_t> _dropList;
    float _barWidth = 0.0f;
    engine::Color3B _countColour = engine::Color3B(255, 255, 255);
    CCGridView* _grid = nullptr;  // retained
};
