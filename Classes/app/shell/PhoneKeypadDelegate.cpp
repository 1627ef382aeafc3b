#include "PhoneKeypadDelegate.h"

#include "QuitGameLayer.h"
#include "engine/core/EngineLog.h"

PhoneKeypadDelegate* PhoneKeypadDelegate::create() {
    auto* made = new PhoneKeypadDelegate();
    made->autorelease();
    return made;
}

void PhoneKeypadDelegate::keyBackClicked() {
    engine::EngineLog::log("keyBackClicked");
    QuitGameLayer::showQuitGameLayer(0);
}

void PhoneKeypadDelegate::keyMenuClicked() {}
