#pragma once
// A task's go-to: by its row's `easyGo`, the checks and then the switch of the
// main frame to the feature where the task is done, handed the task panel's
// type so that closing it comes back. The daily missions and the target tasks
// have tables of their own: they agree on the recruit, card, bun-eating, city,
// stamina and money-tree kinds and differ on the rest (the daily table asks
// the server's forbid list and knows more kinds; the target table stops a
// chapter the player is too low for with a toast and checks the payment
// switch). Kinds a table does not know do nothing.
class Task;

namespace mission_daily {
void goTo(const Task& task);
}  // namespace mission_daily

namespace mission_target {
void goTo(const Task& task);
}  // namespace mission_target
