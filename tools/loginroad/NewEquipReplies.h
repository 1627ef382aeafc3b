#pragma once
// Builders of the gateway's new-equipment replies for the tests and readers
// of what the client sends about it: the assignment equip::NewEquipData, the
// pieces as a msg::RefreshObject from a readable fixture, and the client's
// equip::NewEquipAutoWear and card::EquipRedPoint as the gateway received them.
// A piece fixture is one piece a line,
// "thisid=31 baseid=800 owner=1001 level=5 star=2 num=1" (thisid and baseid
// needed; owner is the wearing card, level the strengthening level, star the
// refine star, each 0 when left out, num 1; '#' starts a comment).
#include <cstdint>
#include <string>
#include <vector>

#include "FixtureLines.h"
#include "LoopServers.h"
#include "card.pb.h"
#include "equip.pb.h"

namespace loopservers {

// A 2134 carrying equip::NewEquipData: one set a hero (its slots' unique ids,
// 0 for an empty slot, as many as given) and the `defendindex` list.
Bytes newEquipDataCommand(const std::vector<std::vector<uint64_t>>& sets,
                          const std::vector<uint32_t>& defendIndex = {});
// A 2134 carrying msg::RefreshObject with the fixture's pieces in order; an
// empty body for a line it cannot read (named in `error`, else printed to
// stderr).
Bytes newEquipPiecesCommand(const std::string& fixture, FixtureError* error = nullptr);
// A 2134 carrying card::EquipRedPoint: per card its slot flags.
Bytes equipRedPointCommand(const std::vector<std::pair<uint64_t, std::vector<bool>>>& records,
                           uint32_t status = 0);

// What the client sent so far, decoded, in arrival order.
std::vector<equip::NewEquipAutoWear> receivedAutoWears(const Gateway& gateway);
std::vector<card::EquipRedPoint> receivedRedPoints(const Gateway& gateway);

}  // namespace loopservers
