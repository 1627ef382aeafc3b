#pragma once
// What the host battle tests set on the gateway's battle mode and read back
// from it: the settings of one verdict, and whether the mode noted a line.
#include <algorithm>
#include <string>
#include <vector>

#include "BattleMode.h"

namespace hostbattle {

inline loopservers::BattleSettings verdict(loopservers::BattleVerdict v) {
    loopservers::BattleSettings settings;
    settings.verdict = v;
    return settings;
}

inline bool noted(const loopservers::BattleMode& mode, const std::string& line) {
    const std::vector<std::string> notes = mode.notes();
    return std::find(notes.begin(), notes.end(), line) != notes.end();
}

}  // namespace hostbattle
