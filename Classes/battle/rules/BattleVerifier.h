#pragma once
// The replay of a submitted result: a fresh battle from the same map message
// plays the recorded player inputs, one round per recorded snapshot, with the
// revives the server granted; every snapshot and the result's counters must
// come out as submitted. It draws from the map message's random list only.
#include <cstdint>
#include <string>
#include <vector>

#include "battle.pb.h"
#include "message.pb.h"

class BattleClock;
class BattleScripts;

class BattleVerifier {
  public:
    struct Verdict {
        bool pass = true;
        uint32_t round = 0;  // the round of the first difference (0: the result as a whole)
        std::string field;   // what differs: "id", "tile", "hp", "round", "rounds", "move", "win", ...
        std::string text() const;
    };

    // clock null: the system clock; scripts null: BattleScripts::current().
    // Neither is owned.
    explicit BattleVerifier(const msg::RefreshMapData& map, BattleClock* clock = nullptr,
                            BattleScripts* scripts = nullptr);

    // revives: the answers the server gave to the revive requests, in order.
    Verdict verify(const battle::ReqLeaveMap& result, const std::vector<bool>& revives = {}) const;

  private:
    msg::RefreshMapData _map;
    BattleClock* _clock;
    BattleScripts* _scripts;
};
