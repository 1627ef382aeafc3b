#pragma once
// What the season's panels share: a row or cell drawn clipped to its own
// rectangle on the screen (inside a clip already in force, to the overlap),
// and the countdown text.
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace pvp {

// Draws `draw` with the scissor set to the node's on-screen rectangle (its
// world position and size scaled by its own and its ancestors' scales); the
// clip in force before is put back after.
void visitClipped(engine::Node* node, const std::function<void()>& draw);

// "HH:MM:SS" of a count of seconds, the hours not capped.
std::string countdownText(int seconds);

}  // namespace pvp
