#pragma once
// What the activity panels do and draw alike: the publisher membership's bonus
// line and the split of the tables' list texts (sign-in and login reward); the
// tag of a pressed button and a pop-up shown modally on the top UI layer from
// its corner (the camp). Main thread.
#include <string>
#include <vector>

#include "GuiManager.h"
#include "Panel.h"
#include "TopUILayerBase.h"
#include "engine/nodes/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace activity {

// The membership line: hidden without the membership display; with it, the
// super member's tag and settings row `superRow`, or the member's tag and
// `memberRow`. A row value "item,count" shows the count and the item's
// special picture; any other value leaves both as they are.
void showMembershipLine(engine::Node* line, engine::Node* memberTag, engine::Node* superTag,
                        engine::LabelTTF* count, engine::Sprite* icon, unsigned memberRow, unsigned superRow);

inline int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// Shown modally on the top UI layer, growing from (0, 0); false without one.
inline bool showOnTop(Panel* panel) {
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    if (panel == nullptr || top == nullptr) {
        return false;
    }
    panel->show(top, true, engine::Vec2(0.0f, 0.0f));
    return true;
}

}  // namespace activity
