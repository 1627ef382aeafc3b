#pragma once
// What the chapter chests of the star reward and elite screens are drawn
// with: the chest's animation and its "claimed" mark. Main thread.
class AnimateNode;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace campaign {

// The chest's animation, kept when it ends, added to the host when there is
// one; null when it cannot be made.
AnimateNode* chestNode(const char* file, engine::Node* host);
// The hidden "claimed" mark, added to the host when there is one.
engine::Sprite* claimedMark(engine::Node* host);

}  // namespace campaign
