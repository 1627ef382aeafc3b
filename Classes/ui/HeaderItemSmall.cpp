/*
 * Fills a small item cell from the item tables and opens the item details when its button fires in
 * long-touch mode. The layout reader first binds the nodes and the button selector;
 * loadDaoJuWithId then writes picture, frame, count and shard overlay into those nodes and keeps
 * the id. buttonCallback later hands that id to GuiManager. Nodes the layout did not supply stay
 * null and are skipped.
 */
#include "HeaderItemSmall.h"

#include <cstdio>

#include "GuiManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace {

// The small shard overlay of the item types that have one.
struct Overlay {
    unsigned int type;
    const char* picture;
};
constexpr Overlay kOverlays[] = {
    {12, "HH_bolizha_xiao.png"},
    {15, "HH_bolizha_bao_xiao.png"},
    {21, "HH_bolizha_zhuang_xiao.png"},
    {26, "HH_bolizha_dao_xiao.png"},
};

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

HeaderItemSmall::HeaderItemSmall()
    : _members{"headeritemsmall",
               {
                   ZOV_MEMBER("iconSpriteS", _iconSpriteS),
                   ZOV_MEMBER("pinzhiSpriteS", _pinzhiSpriteS),
                   ZOV_MEMBER("lieWenSpriteS", _lieWenSpriteS),
                   ZOV_MEMBER("enhanceLevelS", _enhanceLevelS),
                   ZOV_MEMBER("daojuLayerS", _daojuLayerS),
                   ZOV_MEMBER("numLabelS", _numLabelS),
                   ZOV_MEMBER("headerBtnSmall", _headerBtnSmall),
               }} {}

// The binding table is asked only when this cell is the target; a name it does not take falls
// through to the base panel.
bool HeaderItemSmall::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeaderItemSmall::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HeaderItemSmall::buttonCallback);
    }
    return engine::ControlHandler();
}

void HeaderItemSmall::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void HeaderItemSmall::loadDaoJuWithId(unsigned int itemId, int count) {
    _itemId = itemId;
    // An empty cell (id 0) reads no row: the all-zero row is what it shows,
    // and a lookup of id 0 would only log a table miss.
    const pb::itemlistdata_data& item =
        itemId != 0 ? tbx::itemlistdata(itemId) : pb::itemlistdata_data::default_instance();
    const pb::itemlistquality_quality& quality =
        itemId != 0 ? tbx::itemlistquality(item.level()) : pb::itemlistquality_quality::default_instance();
    // Hidden before each load, because the loop at the end shows the overlay only for a matching
    // type; otherwise a reused cell would keep the previous item's shards.
    setShown(_lieWenSpriteS, false);
    setShown(_daojuLayerS, true);
    setShown(_iconSpriteS, true);
    setShown(_pinzhiSpriteS, true);
    // The frame comes from the quality row that the item's level selects, not from the item row
    // itself.
    if (itemId != 0) {
        ui::showFrame(_iconSpriteS, item.itempics());
        ui::showFrame(_pinzhiSpriteS, quality.framesmall());
    }
    if (_numLabelS != nullptr) {
        char text[16];
        // Sixteen bytes hold any 32-bit int with sign and terminator. There is no shortening here:
        // 123456 shows as "123456".
        std::snprintf(text, sizeof text, "%d", count);
        _numLabelS->setString(text);
    }
    // Runs after the general showing above and so overrides it for an empty cell. The count stays
    // as written; setNumsVisible hides it.
    if (itemId == 0) {
        setShown(_iconSpriteS, false);
        setShown(_pinzhiSpriteS, false);
        setShown(_enhanceLevelS, false);
    }
    // Types are unique in the table, so the first match ends the search. The row of an empty cell
    // has type 0, which matches none.
    for (const Overlay& overlay : kOverlays) {
        if (overlay.type == item.type()) {
            ui::showFrame(_lieWenSpriteS, overlay.picture);
            setShown(_lieWenSpriteS, true);
            break;
        }
    }
}

void HeaderItemSmall::setNumsVisible(bool visible) {
    setShown(_numLabelS, visible);
}

void HeaderItemSmall::setButtonLongTouch(bool on) {
    if (_headerBtnSmall != nullptr) {
        _headerBtnSmall->setLongTouchMode(on);
    }
    // Kept even when no button is bound, since buttonCallback decides by this flag and not by the
    // button's own mode.
    _longTouch = on;
}

void HeaderItemSmall::buttonCallback(engine::Ref*, unsigned) {
    if (_longTouch) {
        GuiManager::instance()->addItemInfoPanel(_itemId);
    }
}
