/*
 * Small helpers for the shop panels: clamped numbers, guarded sprite frames and closing a popup.
 */
#include "CastleWarShopDrawing.h"

#include <climits>

#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "engine/sprites/Sprite.h"

namespace castlewar {

int asInt(int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

void showFrameOf(engine::Sprite* sprite, const std::string& name) {
    if (sprite != nullptr) {
        ui::showFrame(sprite, name);
    }
}

int playerDiamonds() {
    return SceneMainCharacter::exists() ? asInt(SceneMainCharacter::instance()->getUserGold()) : 0;
}

void closeSelf(engine::Node* popup) {
    // Retain and autorelease keep the popup alive until the pool is drained, so a button handler
    // of its own can still return after the removal.
    popup->retain();
    popup->autorelease();
    if (popup->getParent() != nullptr) {
        popup->removeFromParent();
    }
}

}  // namespace castlewar
