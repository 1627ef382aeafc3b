#pragma once
// Builders of the gateway's item-bag and hero-growth replies for the tests:
// msg::RefreshObject from a readable bag fixture, msg::RemoveObject, and the
// binary 2026, 2028 and 2029. A fixture is one item a line,
// "thisid=1 baseid=900 num=5 owner=7 equipid=950 level=3 maxlevel=40 exp=5"
// (thisid and baseid needed, the rest 0 when left out; '#' starts a comment).
#include <cstdint>
#include <string>
#include <vector>

#include "FixtureLines.h"
#include "LoopServers.h"

namespace loopservers {

// A 2134 carrying msg::RefreshObject with the fixture's items in order; an
// empty body for a line it cannot read (named in `error`, else printed to
// stderr).
Bytes refreshObjectCommand(const std::string& fixture, FixtureError* error = nullptr);
// A 2134 carrying msg::RemoveObject with these ids.
Bytes removeObjectCommand(const std::vector<uint64_t>& ids);
// 2026 and 2028: the header only.
Bytes levelupEffectCommand();
Bytes decomposeEffectCommand();
// 2029: the hero's card record before the advancement at 10 and after it at
// 240 (only its thisid and its equipLevel, record offset 82, set), `size` bytes in all
// (470 as sent; shorter to test a cut record).
Bytes equipLevelupCommand(uint64_t cardId, uint32_t levelBefore, uint32_t levelAfter, size_t size = 470);

}  // namespace loopservers
