#pragma once
// What the penalty boss's panels (`CampXingBu`, `CampXingBuPay`,
// `CampXingBuPlay`, `CampXingBuEnd`) share: the current boss's row, the
// first line-up's four heroes, the start request and the number format.
// Main thread.
#include <string>
#include <vector>

class MonsterCard;
namespace pb {
class XingBu_data_data;
}  // namespace pb

// The current boss's row: the stage's, row 1 at stage 0.
const pb::XingBu_data_data& currentXingBuRow();

namespace xingbu {

// A number text; checked like printf, so each call's values must match its
// pattern.
__attribute__((format(printf, 1, 2))) std::string format(const char* pattern, ...);

// The owned cards among the first line-up's entries 1 to 4, each in its
// entry's place (null where the entry names no owned card); empty when the
// line-up holds fewer than four entries.
std::vector<MonsterCard*> firstFour();

void sendStart();

}  // namespace xingbu
