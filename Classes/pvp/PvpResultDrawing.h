#pragma once
// What the arena's result panels (`PvpWin`, `PvpLose`, `PvpHighRank`,
// `PvpHighGroup`) share: their confirm selector, the way back to the opponent
// list, the group rows and the small drawing steps. Main thread.
#include <cstdint>
#include <string>

#include "pkgroup_reward.pb.h"

namespace engine {
class LabelTTF;
class Node;
class Ref;
}  // namespace engine

namespace pvp_result {

constexpr const char* kConfirmSelector = "_confirm_btn_callback";

constexpr const char* kReturnPanel = "PvpMatchList";

void setText(engine::LabelTTF* label, const std::string& text);

void setShown(engine::Node* node, bool shown);

// A group's row; no group (id 0, as below the best group) is the empty row,
// a miss the table itself would log.
const pb::pkgroup_reward_group_reward& groupRow(uint32_t id);

// Back to the opponent list once the battle scene has gone.
void leaveBattle();

// Pops the top panel (this one); kept alive while its button still reports.
void popSelf(engine::Ref* self);

}  // namespace pvp_result
