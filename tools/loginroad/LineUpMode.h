#pragma once
// The gateway's line-up answers: it keeps the player's line-ups (the
// card.TeamInfo it sent at log-in) and answers each line-up request of the
// client with a card.SingleTeamInfo of the changed line-up: 2011 swaps two
// positions (u16 line-up at 10, u16 positions at 12 and 14), 2013 takes a
// position off (u16 line-up at 10, u16 position at 12), 2014 puts a card on
// (u16 line-up at 10, u16 position at 12, u64 card at 14). Positions count
// from 0; a request shorter than its layout, for a line-up it does not hold
// or a position past the eight places is noted and not answered. Commands
// it does not know go to the next responder (the battle mode), if any.
// Called on the gateway's thread; `notes` may be read from another.
#include <mutex>
#include <string>
#include <vector>

#include "LoopServers.h"
#include "card.pb.h"

namespace loopservers {

class LineUpMode : public Responder {
  public:
    static constexpr int kPlaces = 8;

    explicit LineUpMode(const card::TeamInfo& teams, Responder* next = nullptr);
    // The line-ups of the first card.TeamInfo among the bodies (a world's
    // log-in bodies); false when there is none.
    static bool teamsFromBodies(const std::vector<Bytes>& bodies, card::TeamInfo& teams);

    std::vector<Bytes> answer(const Bytes& body) override;
    std::vector<Bytes> due() override;

    // "2014 line-up 0 position 3 card 1013", "short 2011 of 12 bytes", ...
    std::vector<std::string> notes() const;
    card::TeamInfo teams() const;

  private:
    void note(const std::string& line);

    Responder* _next;
    mutable std::mutex _mutex;
    card::TeamInfo _teams;            // under _mutex
    std::vector<std::string> _notes;  // under _mutex
};

}  // namespace loopservers
