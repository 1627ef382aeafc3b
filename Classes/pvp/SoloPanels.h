#pragma once
// What the solo ride's panels share: the drop list of a stage, the prices
// and purchases of its settings and VIP rows, the top UI layer's lock, and
// the small drawing steps.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class Node;
class Ref;
}  // namespace engine

namespace solo {

// The top UI layer's event-lock words while a solo popup is up and after.
constexpr uint32_t kLockedMode = 32;
constexpr uint32_t kNormalMode = 2;
// The most drop icons a stage shows.
constexpr size_t kMaxDrops = 8;

void setShown(engine::Node* node, bool shown);
void setText(engine::LabelTTF* label, const std::string& text);
int tagOf(engine::Ref* sender);
void lockTopLayer(bool locked);

// The items of a stage's mapdata rewardInfo, highest item level first (the
// game's own exchange order for equal levels, `ui::dropsByLevel`), settled as
// far as the eight shown; a text that does not parse gives none, id 0 none.
std::vector<uint32_t> stageDrops(uint32_t stage);
// The drops of a solo-ride stage: those of the mapdata row its QianLi_data
// row names.
std::vector<uint32_t> sortedDrops(uint32_t mapId);
// The drops the relive offer shows for the battle's map: a solo-ride
// battle's through its solo-ride row, any other battle's from the stage's
// own mapdata row.
std::vector<uint32_t> reliveDrops(uint32_t mapId, uint32_t battleType);
// The first eight drops in the children of `root` tagged 1 to 8, each slot's
// drop icon (child tag 1) reused or made.
void fillDropIcons(engine::Node* root, const std::vector<uint32_t>& drops);

// The name of the stage's mapdata row; empty for map id 0 (the all-zero row).
std::string stageName(uint32_t mapId);
// Fight purchases the VIP row allows.
int32_t purchasesAllowed();
// The next fight purchase and the next relive in diamonds (unsigned).
uint32_t nextPurchasePrice();
uint32_t nextRelivePrice();

}  // namespace solo
