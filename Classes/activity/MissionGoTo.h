#pragma once
// A daily mission's go-to: by its row's `easyGo`, the checks (the server's
// forbid list, the unlock rules) and then the switch of the main frame to the
// feature where the mission is done, handed the task panel's type so that
// closing it comes back. Kinds the main frame cannot reach do nothing.
class Task;

namespace mission_daily {
void goTo(const Task& task);
}  // namespace mission_daily
