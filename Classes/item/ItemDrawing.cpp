/*
 * Holds stateless helpers that turn table rows and counts into texts and pictures on layout nodes.
 * The attribute and quality helpers build on attributeName and setPicture.
 */
#include "ItemDrawing.h"

#include <cstdio>

#include "TableCatalogue.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistforgeLevel.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"

namespace item {

// 9999999 still prints as digits; 10000000 is the first count replaced by the word.
std::string countText(int64_t count) {
    return count > kCountShownMax ? std::string("大量") : std::to_string(count);
}

void setPicture(engine::Node* sprite, const std::string& frameName) {
    // The cast gives null for a null node as well as for one that is no Sprite, so callers can
    // pass layout members unchecked.
    auto* target = dynamic_cast<engine::Sprite*>(sprite);
    if (target == nullptr || frameName.empty()) {
        return;
    }
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame == nullptr) {
        notifymanager::instance()->showmsg(frameName.c_str(), notifymanager::Notify4, 0.0f);
        return;
    }
    target->setDisplayFrame(frame);
}

std::string attributeName(int type) {
    static const char* const kNames[] = {"生命", "攻击", "防御", "暴击", "韧性", "命中", "闪避"};
    return type >= 0 && type < 7 ? kNames[type] : "";
}

void fillAttributePairs(engine::Node* const (&names)[kAttributePairs],
                        engine::Node* const (&values)[kAttributePairs],
                        const std::map<PROPERTY_TYPE, float>& attributes,
                        std::string (*value)(PROPERTY_TYPE, float)) {
    // `k` runs on through both loops. With two attributes, pairs 0 and 1 are filled and pairs 2 to
    // 5 hidden. Filled pairs are shown explicitly because an earlier fill may have hidden them.
    int k = 0;
    for (const auto& attribute : attributes) {
        if (k >= kAttributePairs) {
            break;
        }
        setText(names[k], attributeName(attribute.first));
        setText(values[k], value(attribute.first, attribute.second));
        setShown(names[k], true);
        setShown(values[k], true);
        ++k;
    }
    for (; k < kAttributePairs; ++k) {
        setShown(names[k], false);
        setShown(values[k], false);
    }
}

void setQualityFrame(engine::Node* frame, unsigned itemId) {
    // Id 0 skips the table lookup. Level 0 leaves the frame with the picture it had.
    const unsigned level = itemId == 0 ? 0 : tbx::itemlistdata(itemId).level();
    if (level != 0) {
        setPicture(frame, tbx::itemlistquality(level).framebig());
    }
}

// "0.0" is a marker, not a frame name: callers must compare with it before setPicture, which would
// otherwise look it up and toast it. Id 0, forge level 0 and an empty icon field all give it.
std::string forgeIconOf(unsigned equipId) {
    if (equipId == 0) {
        return "0.0";
    }
    const unsigned forge = tbx::equipmentdata(equipId).equip_level();
    if (forge == 0) {
        return "0.0";
    }
    const std::string& icon = tbx::itemlistforgeLevel(forge).forgeicon();
    return icon.empty() ? std::string("0.0") : icon;
}

}  // namespace item
