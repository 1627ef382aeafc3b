/*
 * Wraps a layout's animation node in a map object and turns game events into named timelines on
 * it. Creation picks the layout by kind and registers the listener; appearing, breaking and
 * picking each start a timeline, and its reported end schedules the stone's removal. The queue
 * lock is timed separately, by the timeline's length, so lock and removal do not wait for each
 * other. An item box also gets its slots filled from the drop record.
 */
#include "FlagStoneObject.h"

#include "ActionRecords.h"
#include "AnimateActionManager.h"
#include "BattleControl.h"
#include "FragmentBadge.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"

namespace {

constexpr int kPickLock = ACTION_TYPE_SHIBAN_EFFECT;  // 1012
// Tags are looked up among one parent's direct children, so the container and a slot's icon can
// both use 1.
constexpr int kContainerTag = 1;
constexpr int kIconTag = 1;     // in a slot: the item's picture
constexpr int kQualityTag = 2;  // in a slot: its quality frame
constexpr int kCountTag = 3;    // in the picture: the count
constexpr int kBadgeTag = 4;    // in the picture: the glass badge of some kinds

// Shows a frame of the cache on a sprite; a missing one keeps the old
// picture and is told to the player by its name.
void showFrame(engine::Node* node, const std::string& name) {
    // The cast also covers a null node, so callers may pass a getChildByTag result unchecked.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite == nullptr) {
        return;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
        sprite->setDisplayFrame(frame);
        return;
    }
    notifymanager::instance()->showmsg(name.c_str(), notifymanager::Notify4, 0.0f);
}

}  // namespace

FlagStoneObject* FlagStoneObject::createFlagStoneObject(uint32_t kind, const stItemCollect* record) {
    auto* stone = new FlagStoneObject();
    // Deleting after a failed init is sound at any stage: _node stays null until a layout was
    // found, and the destructor releases it only when set.
    if (!stone->initWithObjectID(kind, record)) {
        delete stone;
        return nullptr;
    }
    stone->autorelease();
    return stone;
}

FlagStoneObject::~FlagStoneObject() {
    if (_node != nullptr) {
        // The node may outlive the stone (a pending frame holds it): it must
        // not tell a listener that is gone.
        _node->setAniDelegate(nullptr);
        _node->release();
    }
}

// An empty name is the signal for an unknown kind; initWithObjectID then asks for no node and
// fails.
std::string FlagStoneObject::layoutOf(uint32_t kind) {
    switch (kind) {
        case kBoard:
            return "U_board";
        case kHeart:
            return "U_heart";
        case kItemBox:
            return "UI_itembox";
        case kBoardBox:
            return "UI_boardbox";
        default:
            return std::string();
    }
}

bool FlagStoneObject::initWithObjectID(uint32_t kind, const stItemCollect* record) {
    const bool layer = engine::Layer::init();
    _kind = kind;
    const std::string layout = layoutOf(kind);
    AnimateNode* node =
        layout.empty() ? nullptr : AnimateActionManager::instance()->createAnimateNode(layout.c_str());
    if (node == nullptr) {
        return false;
    }
    // This reference is the stone's own, besides the one addChild takes, and keeps _node valid
    // until the destructor releases it, even if the child is detached earlier.
    node->retain();
    _node = node;
    node->setAniDelegate(&_listener);
    addChild(node);
    if ((kind == kItemBox || kind == kBoardBox) && record != nullptr) {
        updateDropItemInfo(record);
    }
    return layer;
}

void FlagStoneObject::objectAppear() {
    if (_node != nullptr) {
        _node->runAnimate("before_list", 0.0f);
    }
}

void FlagStoneObject::objectDisAppear() {
    // An item box returns before the lock is taken, so the queue does not wait for it and no
    // "break" end will remove it here.
    if (_kind == kItemBox || _node == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    // Every lock taken here is paired with a delayed unlock for the timeline's length; an early
    // return between the two would leave the queue held under 1012.
    control->LockActionQueue(kPickLock);
    _node->runAnimate("break", 0.0f);
    control->delayUnLockActionQueue(_node->getRunTimeByName("break"), kPickLock);
}

void FlagStoneObject::pickObject(bool lock) {
    if (_node == nullptr) {
        return;
    }
    _node->runAnimate("eat", 0.0f);
    // Without the lock "eat" still plays and still removes the stone at its end, but the queue
    // runs on meanwhile.
    if (lock) {
        BattleControl* control = BattleControl::instance();
        control->LockActionQueue(kPickLock);
        control->delayUnLockActionQueue(_node->getRunTimeByName("eat"), kPickLock);
    }
}

void FlagStoneObject::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* name,
                                                      bool /*isList*/, bool /*isLoop*/) {
    // A null name becomes an empty string and matches nothing. Other timelines, such as the end of
    // "before_list", must leave the stone on the map.
    const std::string sequence = name != nullptr ? name : "";
    if (sequence != "eat" && sequence != "break" && sequence != "itembox") {
        return;
    }
    // Not inside the timeline's report, which the node is still making: the
    // stone leaves on the next frame.
    scheduleOnce(
        "FlagStoneObject::leave", [this](float) { removeFromParentAndCleanup(true); }, 0.0f);
}

void FlagStoneObject::updateItem(uint32_t itemId) {
    // The picture goes on the node's default sprite, so a layout without one is left as it is.
    if (_kind != kBoardBox || _node == nullptr || _node->getDefaultSprite() == nullptr) {
        return;
    }
    showFrame(_node->getDefaultSprite(), tbx::itemlistdata(itemId).itempic());
}

void FlagStoneObject::updateDropItemInfo(const stItemCollect* record) {
    if (_kind != kItemBox || _node == nullptr || record == nullptr) {
        return;
    }
    engine::Node* container = _node->getChildByTag(kContainerTag);
    if (container == nullptr) {
        return;
    }
    // All slots are hidden first, so refilling with fewer drops leaves no icon of the earlier
    // record showing.
    for (int slot = 1; slot <= kItemSlots; ++slot) {
        if (engine::Node* child = container->getChildByTag(slot)) {
            child->setVisible(false);
        }
    }
    int slot = 0;
    for (const auto& [itemId, count] : record->items) {
        // The slot number rises before the test: with seven drops, items one to five take slots 1
        // to 5, and the sixth makes it 6 and ends the loop.
        if (++slot > kItemSlots) {
            break;
        }
        engine::Node* child = container->getChildByTag(slot);
        if (child == nullptr) {
            // A slot missing from the layout still uses up its number: its drop is not shown, and
            // the next drop goes to the next slot.
            continue;
        }
        child->setVisible(true);
        const pb::itemlistdata_data& item = tbx::itemlistdata(itemId);
        if (engine::Node* icon = child->getChildByTag(kIconTag)) {
            showFrame(icon, item.itempics());
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(icon->getChildByTag(kCountTag))) {
                label->setString(std::to_string(count));
                // A single item shows no number; a count of 2 or more does.
                label->setVisible(count > 1);
            }
            if (engine::Node* badge = icon->getChildByTag(kBadgeTag)) {
                const char* frame = ui::fragmentBadgeFrame(item.type(), ui::BadgeSize::kSmall);
                // The badge is switched both ways, since the slot may have shown another kind of
                // item before; a null frame means this type has none.
                badge->setVisible(frame != nullptr);
                if (frame != nullptr) {
                    showFrame(badge, frame);
                }
            }
        }
        // The quality frame does not depend on the icon: it is set even when the slot has no
        // picture node.
        showFrame(child->getChildByTag(kQualityTag), tbx::itemlistquality(item.level()).framesmall());
    }
}
