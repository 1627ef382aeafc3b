#pragma once
// The line-up requests of the line-up screens (2011, 2013, 2014), written
// with the record writer at their fixed sizes. Each is false when the
// session could not send it. Main thread.
#include <cstdint>

namespace card {

bool sendChangeCardTeamPos(unsigned team, int from, int to);
bool sendDownCardTeam(unsigned team, int position);
bool sendUpCardTeam(unsigned team, int position, uint64_t cardId);

}  // namespace card
