#pragma once
// What the treasure panels draw alike: attribute values and the experience
// bar. Main thread.
#include <initializer_list>
#include <string>

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

namespace item {

// "%.0f" of a value of an integer-valued table, else "%.2f%".
std::string treasureValue(double value, bool integral);
// The equipment row's base value of an attribute type (life, attack and
// defence from the integer columns for an integer-valued table).
double tableMainValue(unsigned equipId, int type);
// A bar filling from the left made in a sprite's place (z-order 1, the
// sprite hidden), the labels raised above it; null without a sprite with a
// parent. Autoreleased, added to the sprite's parent.
engine::ProgressTimer* makeExpBar(engine::Node* sprite, std::initializer_list<engine::Node*> labels);

}  // namespace item
