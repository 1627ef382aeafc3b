#pragma once
// The rows of the cross-server ranking panel, each a layout panel in a table
// cell refilled from its row index: the current season's top two
// (BattleRankBigCell, with the leader's head, which observes like the row)
// and the others (BattleRankSmallCell), a past season's ten players
// (BattleHistoryRankICell, each with an observe button under the past
// seasons' latch; "无" and no button past the season's players), and a
// reward bracket (BattleRankRewardCell, up to three reward heads).
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class ServerBattleRankData;

namespace csvrBattle {
class OnceRaceInfo;
class UserRankInfo;
}  // namespace csvrBattle

// A row panel that knows its row.
class BattleRankRow : public CCBIPanel {
  public:
    int getCurrentindex() const { return _index; }
    void setCurrentindex(int index) { _index = index; }
    engine::Node* getMember(const std::string& name) const { return members().find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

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

namespace battle_rank {

std::string scoreText(uint32_t score);
ServerBattleRankData* ranks();
// The current season's entry at a row, or null past the list.
const csvrBattle::UserRankInfo* currentEntry(int index);
// A past season by its row, or null past the list.
const csvrBattle::OnceRaceInfo* pastSeason(int index);

}  // namespace battle_rank
