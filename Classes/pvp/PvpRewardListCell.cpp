/*
 * Draws one reward row from a table key and finds the icon under a touch point. updateDataWithId
 * shows one of two layers and calls the method that reads the matching table; both methods split
 * the reward string and pass the pieces to fillPlace, which makes an icon at a marked place or
 * reuses the one there. headerTouched later searches those same icons. They are retained by the
 * row, so onExit detaches and releases them, and the destructor releases what is left.
 */
#include "PvpRewardListCell.h"

#include <cmath>
#include <vector>

#include "HeroHeader.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "pkgroup_reward.pb.h"
#include "pkrank_reward.pb.h"

namespace {

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

// The layout counts its places from 1 and the array from 0, so "item3" lands in `_places[2]`.
PvpRewardListCell::PvpRewardListCell()
    : _members{"pvprewardlistcell",
               {ZOV_MEMBER("item1", _places[0]), ZOV_MEMBER("item2", _places[1]),
                ZOV_MEMBER("item3", _places[2]), ZOV_MEMBER("sortRewardLayer", _sortRewardLayer),
                ZOV_MEMBER("groupRewardLayer", _groupRewardLayer), ZOV_MEMBER("rankLabel", _rankLabel),
                ZOV_MEMBER("groupLabel", _groupLabel), ZOV_MEMBER("groupSprite", _groupSprite)}} {}

PvpRewardListCell::~PvpRewardListCell() {
    // onExit has emptied the array for a row that left the scene; this serves a row that was
    // filled but never entered one.
    for (HeroHeader*& icon : _icons) {
        ui::releaseRetained(icon);
    }
}

bool PvpRewardListCell::ccTouchBegan(engine::Touch* /*touch*/) {
    // The list routes the touches.
    return false;
}

void PvpRewardListCell::onExit() {
    for (HeroHeader*& icon : _icons) {
        if (icon != nullptr) {
            // Detached while the row still holds its reference, so the icon stays alive until the
            // release that follows.
            icon->removeFromParentAndCleanup(true);
            ui::releaseRetained(icon);
        }
    }
    CCBIPanel::onExit();
}

bool PvpRewardListCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

HeroHeader* PvpRewardListCell::getIcon(int place) const {
    // Place 3 reads index 2, while 0 and 4 give null instead of an index outside the array.
    return place >= 1 && place <= kPlaces ? _icons[static_cast<size_t>(place - 1)] : nullptr;
}

void PvpRewardListCell::updateDataWithId(int id, bool rank) {
    setShown(_sortRewardLayer, rank);
    setShown(_groupRewardLayer, !rank);
    if (rank) {
        sortRewardWithid(id);
    } else {
        groupRewardWithid(id);
    }
}

void PvpRewardListCell::sortRewardWithid(int id) {
    const pb::pkrank_reward_rank_reward& row = tbx::pkrank_reward(static_cast<uint32_t>(id));
    setText(_rankLabel, row.rank_txt());
    // For example "101,5;102,1" gives two items, so places 1 and 2 are filled and the loop stops
    // before 3.
    const std::vector<std::string> items = tbx::listItems(row.rank_reward(), ";");
    // Places past the list keep what the layout shows.
    for (int k = 1; k <= kPlaces && static_cast<size_t>(k) <= items.size(); ++k) {
        fillPlace(k, items[static_cast<size_t>(k - 1)]);
    }
}

void PvpRewardListCell::groupRewardWithid(int id) {
    const pb::pkgroup_reward_group_reward& row = tbx::pkgroup_reward(static_cast<uint32_t>(id));
    setText(_groupLabel, row.rank_txt());
    ui::showFrame(_groupSprite, row.group_art_small());
    const std::vector<std::string> items = tbx::listItems(row.rank_reward(), ";");
    for (int k = 1; k <= kPlaces; ++k) {
        // Unlike the rank row, this one visits all three places: with two items, k = 3 hides the
        // third mark.
        if (static_cast<size_t>(k) <= items.size()) {
            fillPlace(k, items[static_cast<size_t>(k - 1)]);
        } else {
            setShown(_places[static_cast<size_t>(k - 1)], false);
        }
    }
}

// The place must be 1 to kPlaces, since it is used as an index without a check; both callers keep
// to that range.
void PvpRewardListCell::fillPlace(int place, const std::string& item) {
    const std::vector<std::string> parts = tbx::listItems(item, ",");
    // Tested before any icon is made, so an incomplete item creates nothing and parts[1] can be
    // read below.
    if (parts.size() < 2) {
        return;
    }
    engine::Sprite* mark = _places[static_cast<size_t>(place - 1)];
    // A reference into the array, so setRetained below stores the new icon in its slot.
    HeroHeader*& icon = _icons[static_cast<size_t>(place - 1)];
    if (icon == nullptr && mark != nullptr && mark->getParent() != nullptr) {
        if (HeroHeader* made = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            made->setPosition(mark->getPosition());
            made->setButtonLongTouch(true);
            // The icon joins the mark's parent, which is what makes the position copied from the
            // mark fit.
            mark->getParent()->addChild(made);
            ui::setRetained(icon, made);
        }
    }
    // Still null when the place is not bound, has no parent or the icon panel could not be made.
    if (icon == nullptr) {
        return;
    }
    // The item "101,5" gives the id 101 and the count 5.
    const uint32_t itemId = tbx::itemUnsigned(parts[0]);
    icon->setItemId(itemId);
    icon->loadDaoJuWithId(itemId, tbx::itemInt(parts[1]), false);
}

void PvpRewardListCell::headerTouched(const engine::Vec2& point) {
    for (HeroHeader* icon : _icons) {
        if (icon == nullptr) {
            continue;
        }
        const engine::Size& size = icon->getShowContentSize();
        const engine::Vec2& at = icon->getPosition();
        // The icon stands in its place's parent.
        const engine::Vec2 p = icon->getParent() != nullptr
                                   ? icon->getParent()->convertToNodeSpace(convertToWorldSpace(point))
                                   : point;
        // The icon's position counts as the middle of its area. At x = 100 with a width of 80, p.x
        // from 60 to 140 hits, both edges included; the height is tested the same way.
        if (std::fabs(p.x - at.x) <= size.width / 2 && std::fabs(p.y - at.y) <= size.height / 2) {
            icon->headTouchedAction();
        }
    }
}
