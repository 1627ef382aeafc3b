/*
 * A title bar that finds its label and its back button by tag instead of through bound members,
 * and routes the layout's click selector to a panel change.
 */
#include "ListTitle.h"

#include "GuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"

void ListTitle::setTitle(const std::string& text) {
    engine::Node* label = getChildByTag(kTitleTag);
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
        ttf->setString(text);
    } else if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(label)) {
        bitmap->setString(text);
    }
}

void ListTitle::onBtnClick(engine::Ref* sender) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (button != nullptr && button->getTag() == kBackTag) {
        GuiManager::instance()->backToLastSubPanel();
    }
}

bool ListTitle::onAssignCCBMemberVariable(engine::Ref* target, const std::string&, engine::Node*) {
    // True for this panel whatever the name, so the node is reported as handled though nothing
    // stores it.
    return target == this;
}

engine::ControlHandler ListTitle::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "onBtnClick") {
        // The handler captures this without retaining it, so it may only be called while the panel
        // lives.
        return [this](engine::Ref* sender, unsigned) { onBtnClick(sender); };
    }
    return engine::ControlHandler();
}
