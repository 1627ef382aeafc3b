#pragma once
// What the new-equipment panels draw alike: shown and hidden members, label
// texts, and an item's name in the colours of its quality. Main thread.
#include <string>

namespace engine {
class Node;
}

namespace item {

void setShown(engine::Node* node, bool shown);
// The text of a TTF or bitmap-font label; other nodes are left alone.
void setText(engine::Node* label, const std::string& text);
std::string textOf(const engine::Node* label);
// The item's name on the label, filled and outlined with its quality's
// (itemlistquality row `level`) "r:g:b" texts; a text of fewer than three
// parts leaves that colour as it was.
void setItemName(engine::Node* label, unsigned itemId);

}  // namespace item
