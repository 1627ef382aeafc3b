#pragma once
// What the castle-war shop and its popups share: counts held within int, a
// sprite frame set only when bound, the player's diamonds and a popup that
// closes itself. Main thread.
#include <cstdint>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace castlewar {

int asInt(int64_t value);
void showFrameOf(engine::Sprite* sprite, const std::string& name);
// 0 before the player exists.
int playerDiamonds();
// Takes itself off its parent; the caller may still be on its stack.
void closeSelf(engine::Node* popup);

}  // namespace castlewar
