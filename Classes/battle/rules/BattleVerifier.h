#pragma once
// The replay of a submitted result: a fresh battle from the same map message
// (a dungeon's `msg::RefreshMapData`, or the `msg::RefreshPvpMapData` of an
// arena, cross-server season or Dav Ozedi battle, whose both line-ups it sets
// up as the client does) plays the recorded player inputs, one round per
// recorded snapshot, with the revives the server granted and the scripts
// given. Every snapshot, every recorded round action and every field of the
// result must come out as submitted. It draws from the map message's random
// list only.
//
// It reads no clock of its own: the replay's clock stands at the record's
// start time. A result lost by its mode's time limit (the guild dungeon, the
// timed arena map) is taken to have reached the limit at the record's last
// round: the replay must agree up to there and leave the battle undecided;
// that round's recorded skills are released and the limit then ends it, as
// the client's per-frame check does. The start and end times are the client's
// own, so only their order is checked (the end not before the start); a
// battle the client fought on past its time limit and won reads as any win.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BattleTypes.h"
#include "battle.pb.h"
#include "message.pb.h"

class BattleScripts;

class BattleVerifier {
  public:
    struct Verdict {
        bool pass = true;
        uint32_t round = 0;  // the round of the first difference (0: the result as a whole)
        std::string field;   // what differs: "id", "tile", "hp", "round", "rounds", "move", "win", ...
        // The battle's game type as the replay set it up (the mode whose
        // answer the result gets).
        GameType gameType = kGameTypeStage;
        std::string text() const;
    };

    // scripts null: BattleScripts::current(). Not owned; the replay tells it
    // the battle it serves (`BattleScripts::attachBattle`).
    explicit BattleVerifier(const msg::RefreshMapData& map, BattleScripts* scripts = nullptr);
    explicit BattleVerifier(const msg::RefreshPvpMapData& map, BattleScripts* scripts = nullptr);

    // revives: the answers the server gave to the revive requests, in order.
    Verdict verify(const battle::ReqLeaveMap& result, const std::vector<bool>& revives = {}) const;

  private:
    // How the recorded battle ended: played to a decision, left by the
    // player at the round after the last snapshot, or ended by the mode's
    // time limit at the last snapshot.
    enum class Ending { Played, Left, TimeLimit };

    // One replay; none when the ending asked for is the time limit and the
    // mode has none.
    std::optional<Verdict> replay(const battle::ReqLeaveMap& result, const std::vector<bool>& revives,
                                  Ending ending) const;

    bool _pvp;
    msg::RefreshMapData _map;
    msg::RefreshPvpMapData _pvpMap;
    BattleScripts* _scripts;
};
