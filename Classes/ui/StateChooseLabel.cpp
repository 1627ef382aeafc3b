/*
 * Sets the chosen index from a tagged button and claims this panel's layout members without
 * storing them.
 */
#include "StateChooseLabel.h"

void StateChooseLabel::clickBtn(engine::Ref* sender) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (button != nullptr && button->getTag() == kChooseOneTag) {
        _index = 1;
    }
}

bool StateChooseLabel::onAssignCCBMemberVariable(engine::Ref* target, const std::string&, engine::Node*) {
    return target == this;
}
