#pragma once
// What the money tree's panel and popup show, read from their layout members:
// a label's text, whether a member is shown, the success tips under the sure
// button and the timeline the panel plays.
#include <string>
#include <vector>

#include "MakeMoneyTreePanel.h"
#include "PanelAnimation.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"

namespace MoneyTreeTest {

// The text of a label member; "<none>" when the member is no bound label.
template <class P>
std::string text(const P* panel, const char* member) {
    const auto* label = dynamic_cast<const engine::LabelTTF*>(panel->getMember(member));
    return label != nullptr ? label->getString() : "<none>";
}

template <class P>
bool shown(const P* panel, const char* member) {
    const engine::Node* node = panel->getMember(member);
    return node != nullptr && node->isVisible();
}

// The success tips under the sure button, oldest first.
inline std::vector<engine::LabelTTF*> successTips(const MakeMoneyTreePanel* panel) {
    std::vector<engine::LabelTTF*> tips;
    if (const engine::Node* sure = panel->getMember("sureBtn")) {
        for (engine::Node* child : sure->getChildren()) {
            if (auto* tip = dynamic_cast<engine::LabelTTF*>(child);
                tip != nullptr && tip->getTag() == MakeMoneyTreePanel::kSuccessTipTag) {
                tips.push_back(tip);
            }
        }
    }
    return tips;
}

// The layout timeline the panel plays now, empty for none.
inline std::string playing(const Panel* panel) {
    const engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
    return manager != nullptr ? manager->getRunningSequenceName() : std::string();
}

}  // namespace MoneyTreeTest
