#pragma once
// What the bag's panels draw alike: count texts, pictures by sprite-frame
// name (a missing frame is toasted and leaves the sprite), the names of the
// seven attributes and the attribute pairs of the use, sell and tips panels.
// Main thread.
#include <cstdint>
#include <map>
#include <string>

#include "NewEquipDrawing.h"
#include "Package.h"

namespace engine {
class Node;
}

namespace item {

// Counts above this show "大量".
constexpr int64_t kCountShownMax = 9999999;
constexpr int kAttributePairs = 6;

// "%d" of the count, or "大量" above 9,999,999.
std::string countText(int64_t count);
// The sprite shows the frame; a name the frame cache lacks is toasted
// (type 4) and the sprite is left as it was. Empty names do nothing.
void setPicture(engine::Node* sprite, const std::string& frameName);
// "生命", "攻击", ... "闪避" of attribute types 0-6; empty for any other.
std::string attributeName(int type);
// Fills the first pairs with the attributes in type order, as `value` formats
// them, and hides the pairs after the last one; a seventh attribute has no
// pair and is not shown.
void fillAttributePairs(engine::Node* const (&names)[kAttributePairs],
                        engine::Node* const (&values)[kAttributePairs],
                        const std::map<PROPERTY_TYPE, float>& attributes,
                        std::string (*value)(PROPERTY_TYPE, float));
// The quality row of an item row's `level`: its `frameBig` on the frame and
// the item's name in its colours.
void setQualityFrame(engine::Node* frame, unsigned itemId);
// The `forgeIcon` of an equipment row's forge level, or "0.0" when it has none.
std::string forgeIconOf(unsigned equipId);
// True when the picked item of the bag still exists.
inline const zObject* bagItem(uint64_t thisId) {
    return Package::instance()->getItemById(thisId);
}

}  // namespace item
