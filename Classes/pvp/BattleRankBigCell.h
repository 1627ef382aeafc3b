#pragma once

#include <string>

#include "BattleRankRow.h"
#include "CCBIPanel.h"
#include "HeroHeader.h"

namespace engine {
class Sprite;
}

class BattleRankBigCell;

// Hands a tap on the big row's head to its row.
class BattleRankBigCellDelegate : public HeroHeaderDelegate {
  public:
    explicit BattleRankBigCellDelegate(BattleRankBigCell* owner) : _owner(owner) {}
    void heroHeaderWithIdx(int id, const std::string& text) override;

  private:
    BattleRankBigCell* _owner;  // owns this
};

class BattleRankBigCell : public BattleRankRow {
    ZOV_PANEL(BattleRankBigCell, CCBIPanel)

  public:
    static constexpr int kNumZOrder = 10;
    static constexpr int kRankZOrder = 11;

    BattleRankBigCell();
    ~BattleRankBigCell() override;
    void updateBaseInfo();
    // The observe request for this row's player (the head's own id aside).
    void teamCellCallBack(int id);
    HeroHeader* getHead() const { return _head; }

  private:
    engine::Node* _rankNum = nullptr;
    engine::Node* _userName = nullptr;
    engine::Node* _score = nullptr;
    engine::Node* _headSprite = nullptr;
    engine::Sprite* _numSprite = nullptr;
    HeroHeader* _head = nullptr;  // retained
    BattleRankBigCellDelegate _delegate{this};
    ZOV_ROW_MEMBERS;
};
