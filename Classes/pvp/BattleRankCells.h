#pragma once
// The rows of the cross-server ranking panel, each a layout panel in a table
// cell refilled from its row index: the current season's top two
// (BattleRankBigCell, with the leader's head, which observes like the row)
// and the others (BattleRankSmallCell), a past season's ten players
// (BattleHistoryRankICell, each with an observe button under the past
// seasons' latch; "无" and no button past the season's players), and a
// reward bracket (BattleRankRewardCell, up to three reward heads).
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

// A row panel that knows its row.
class BattleRankRow : public CCBIPanel {
  public:
    int getCurrentindex() const { return _index; }
    void setCurrentindex(int index) { _index = index; }
    engine::Node* getMember(const std::string& name) const { return members().find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  protected:
    // The row's bound members.
    virtual const ui::PanelBinding& members() const = 0;
    virtual ui::PanelBinding& members() = 0;
    int _index = 0;
};

// The row's table of members (declared after them).
#define ZOV_ROW_MEMBERS                                \
    const ui::PanelBinding& members() const override { \
        return _members;                               \
    }                                                  \
    ui::PanelBinding& members() override {             \
        return _members;                               \
    }                                                  \
    ui::PanelBinding _members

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

class BattleRankSmallCell : public BattleRankRow {
    ZOV_PANEL(BattleRankSmallCell, CCBIPanel)

  public:
    BattleRankSmallCell();
    void updateBaseInfo();

  private:
    engine::Node* _rankNum = nullptr;
    engine::Node* _userName = nullptr;
    engine::Node* _score = nullptr;
    ZOV_ROW_MEMBERS;
};

class BattleHistoryRankICell : public BattleRankRow {
    ZOV_PANEL(BattleHistoryRankICell, CCBIPanel)

  public:
    static constexpr int kPlayers = 10;

    BattleHistoryRankICell();
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void updateBaseInfo();
    // Player `tag` of the season: its observe request, or "暂无信息" past
    // the season's players.
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    engine::Node* _gameTimeInfo = nullptr;
    std::array<engine::Node*, kPlayers> _userNames{};
    std::array<engine::Node*, kPlayers> _scores{};
    std::array<engine::Node*, kPlayers> _checkLabels{};
    std::array<engine::Node*, kPlayers> _checkBtns{};
    ZOV_ROW_MEMBERS;
};

class BattleRankRewardCell : public BattleRankRow {
    ZOV_PANEL(BattleRankRewardCell, CCBIPanel)

  public:
    static constexpr int kRewards = 3;

    BattleRankRewardCell();
    ~BattleRankRewardCell() override;
    void onExit() override;
    void updateBaseInfo();
    HeroHeader* getRewardHead(int slot) const;

  private:
    void clearHeads();
    engine::Node* _rankInfo = nullptr;
    std::array<engine::Node*, kRewards> _items{};
    std::array<HeroHeader*, kRewards> _heads{};  // retained
    ZOV_ROW_MEMBERS;
};
