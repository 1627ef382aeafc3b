#pragma once
// The end of a Dav Ozedi battle ("RedCliffBattleEnd"), laid over the battle
// by its result record (1035): the battle's score, counted up from 0 when the
// timeline reaches "scoreKeyFrameCall", the event total, the victory banner
// for a won battle and the rewards in a grid of item heads in ascending item
// id. A touched reward opens its details; confirm leaves the battle for the
// Dav Ozedi map, won or lost. It keeps its own copy of the record's data.
#include <cstdint>
#include <map>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"

class stRedBattleReward;

namespace engine {
class Sprite;
}

class RedBattleEndLayer : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(RedBattleEndLayer, CCBIPanel)

  public:
    static constexpr int kHeadTag = 1;
    static constexpr float kCellSide = 116.0f;
    static constexpr unsigned kColumns = 4;
    static constexpr unsigned kRows = 4;
    static constexpr int kEnterSound = 4;
    static constexpr float kCountSeconds = 0.5f;

    RedBattleEndLayer();
    ~RedBattleEndLayer() override;

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;

    // Takes the record's score, total, win flag and rewards, then redraws.
    void updateLayer(const stRedBattleReward* record);
    void updateLayer();
    // "scoreKeyFrameCall": the score counts from 0.
    void runScoreAni();
    // The index-th reward in ascending item id; false past the end.
    bool getRewardByIndex(int index, uint32_t& itemId, uint32_t& count) const;
    void confirmBtnEvent(engine::Ref* sender, unsigned event);

    // Every touch that reaches the panel is its own.
    bool ccTouchBegan(engine::Touch* touch) override;

    void onCreate() override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    CCGridView* getGrid() const { return _grid; }
    uint32_t getScore() const { return _score; }
    uint32_t getTotalScore() const { return _totalScore; }
    bool isWin() const { return _win; }

  private:
    uint32_t _score = 0;
    uint32_t _totalScore = 0;
    bool _win = false;
    std::map<uint32_t, uint32_t> _rewards;
    engine::Node* _awardBkgLayer = nullptr;
    engine::Node* _scoreLabel = nullptr;
    engine::Node* _totalScoreLabel = nullptr;
    engine::Sprite* _fightEndTip = nullptr;
    ui::PanelBinding _members;
    CCGridView* _grid = nullptr;  // retained
};
