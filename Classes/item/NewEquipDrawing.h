#pragma once
// What the new-equipment panels draw alike: shown and hidden members, label
// texts, and an item's name in the colours of its quality. Main thread.
#include <string>

#include "LabelDrawing.h"

namespace engine {
class Node;
}

namespace item {

// The label helpers every panel shares, under the item panels' names.
using ui::setShown;
using ui::setText;
using ui::textOf;

// The item's name on the label, filled and outlined with its quality's
// (itemlistquality row `level`) "r:g:b" texts; a text of fewer than three
// parts leaves that colour as it was.
void setItemName(engine::Node* label, unsigned itemId);
// The same in the quality's text colour only: the label keeps its own outline.
void setItemNameFill(engine::Node* label, unsigned itemId);

}  // namespace item
