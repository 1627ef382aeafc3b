/*
 * Drives two small close-button panels whose layout is bound by name at load time. The layout
 * loader offers each member and control callback to the panel, which claims those whose target is
 * itself and whose name it knows, and answers false or null otherwise. A click then reaches
 * onBtnClick, where the sender's tag decides whether the panel closes.
 */
#include "SystemPanels.h"

#include "PanelBinding.h"
#include "engine/labels/LabelTTF.h"

SystemWarning::~SystemWarning() {
    ui::releaseRetained(mInfo);
}

void SystemWarning::onCreate() {
    CCBIPanel::onCreate();
    // The base's onCreate runs first, so the order and x set here win; y is kept as found.
    setZOrder(kZOrder);
    setPosition(kX, getPosition().y);
}

void SystemWarning::setText(const std::string& text) {
    if (mInfo != nullptr) {
        mInfo->setString(text);
    }
}

void SystemWarning::onBtnClick(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr && node->getTag() == kCloseTag) {
        close(true, true);
    }
}

bool SystemWarning::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && memberName == "mInfo") {
        // A node of another type casts to null, so setText then does nothing, yet the name still
        // counts as handled.
        ui::setRetained(mInfo, dynamic_cast<engine::LabelTTF*>(node));
        return true;
    }
    return false;
}

engine::ControlHandler SystemWarning::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "onBtnClick") {
        return engine::controlHandler(this, &SystemWarning::onBtnClick);
    }
    return nullptr;
}

void SystemTest::onBtnClick(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr && node->getTag() == kCloseTag) {
        close(true, true);
    }
}

engine::ControlHandler SystemTest::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "onBtnClick") {
        return engine::controlHandler(this, &SystemTest::onBtnClick);
    }
    return nullptr;
}
