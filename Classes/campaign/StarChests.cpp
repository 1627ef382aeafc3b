/*
 * Builds the two pieces a chapter chest is drawn with and returns each for the caller to drive.
 */
#include "StarChests.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "ShowFrame.h"
#include "engine/sprites/Sprite.h"

namespace campaign {

namespace {
constexpr const char* kClaimedFrame = "fuben_yilingqu.png";
}  // namespace

AnimateNode* chestNode(const char* file, engine::Node* host) {
    AnimateNode* node = AnimateActionManager::instance()->createAnimateNode(file);
    if (node != nullptr) {
        // Without this the chest would go when its animation ends, and the caller could not switch
        // its timeline later.
        node->setAnimateAutoRemove(false);
        if (host != nullptr) {
            host->addChild(node);
        }
    }
    return node;
}

engine::Sprite* claimedMark(engine::Node* host) {
    engine::Sprite* mark = engine::Sprite::create();
    ui::showFrame(mark, kClaimedFrame);
    // Hidden until the caller finds the chest claimed.
    mark->setVisible(false);
    if (host != nullptr) {
        host->addChild(mark);
    }
    return mark;
}

}  // namespace campaign
