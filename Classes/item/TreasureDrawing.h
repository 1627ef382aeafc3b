#pragma once
// What the treasure panels draw alike: attribute values and the experience
// bar, the item's head. Main thread.
#include <initializer_list>
#include <string>

class HeroHeader;

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

namespace item {

// "%.0f" of a value of an integer-valued table, else "%.2f%" of the value
// held within int's range (Zov::heldWithin): a percentage that is no number
// shows 0 and one past int its bound, never "nan" or a run of digits.
std::string treasureValue(double value, bool integral);
// The equipment row's base value of an attribute type (life, attack and
// defence from the integer columns for an integer-valued table).
double tableMainValue(unsigned equipId, int type);
// A bar filling from the left made in a sprite's place (z-order 1, the
// sprite hidden), the labels raised above it; null without a sprite with a
// parent. Autoreleased, added to the sprite's parent.
engine::ProgressTimer* makeExpBar(engine::Node* sprite, std::initializer_list<engine::Node*> labels);

// A head centred on a placeholder, its long touch off, added to the
// placeholder's parent; null without a placeholder with a parent.
// Autoreleased.
HeroHeader* makeHeadOn(engine::Node* placeholder);
// The treasure on its head: the picture, no count, the enhance level.
void showTreasureHead(HeroHeader* head, unsigned baseId, int level);

}  // namespace item
