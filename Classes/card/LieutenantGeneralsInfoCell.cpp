/*
 * Fills one bond row: a line of text with the bonuses, an active mark and up to five hero heads.
 * onCreate makes the heads inside the place sprites that the layout bound and records a rectangle
 * for each place; updateCell then hands the heads their heroes and hides the places left over. A
 * touch is turned into the cell's own space, matched against those rectangles and answered with
 * the head's name. The number of heads filled by the last updateCell decides which presses can
 * show a name.
 */
#include "LieutenantGeneralsInfoCell.h"

#include <cstdio>

#include "CardRows.h"
#include "LabelDrawing.h"
#include "LieHeroHeader.h"
#include "LieutenantGenerals.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "jiBan_data.pb.h"

namespace {

// "攻击+12%(Max15%)" when active, "攻击+(Max15%)" when not; empty without a maximum.
std::string part(const char* caption, float now, float most, bool active) {
    // An exact 0 works as a flag here: the bond has no such bonus, and updateCell skips the empty
    // piece so that no stray comma appears.
    if (most == 0) {
        return std::string();
    }
    char text[96];
    if (active) {
        std::snprintf(text, sizeof text, "%s+%d%%(Max%d%%)", caption, LieutenantGenerals::percentOf(now),
                      LieutenantGenerals::percentOf(most));
    } else {
        std::snprintf(text, sizeof text, "%s+(Max%d%%)", caption, LieutenantGenerals::percentOf(most));
    }
    return text;
}

}  // namespace

LieutenantGeneralsInfoCell::LieutenantGeneralsInfoCell()
    : _members{"LieutenantGeneralsInfoCell.cpp",
               {ZOV_MEMBER("unselectedBG", _unselected), ZOV_MEMBER("jbSp0", _places[0]),
                ZOV_MEMBER("jbSp1", _places[1]), ZOV_MEMBER("jbSp2", _places[2]),
                ZOV_MEMBER("jbSp3", _places[3]), ZOV_MEMBER("jbSp4", _places[4]),
                ZOV_MEMBER("selectedBG", _selected), ZOV_MEMBER("nameLabel", _nameLabel),
                ZOV_MEMBER("jibanLabel", _bondLabel), ZOV_MEMBER("activitySp", _activeMark)}} {}

LieutenantGeneralsInfoCell::~LieutenantGeneralsInfoCell() {
    // Gives back the references taken with setRetained in onCreate; the places hold their own as
    // parents.
    for (LieHeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool LieutenantGeneralsInfoCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void LieutenantGeneralsInfoCell::onCreate() {
    CCBIPanel::onCreate();
    for (size_t n = 0; n < kHeads; ++n) {
        engine::Node* place = _places[n];
        // A place the layout did not bind gets no head, and a head already made is kept, so a
        // second call adds nothing.
        if (place == nullptr || _heads[n] != nullptr) {
            continue;
        }
        // The origin holds the place's position, not its lower left corner; rectsContainsPoint
        // relies on that when it centres the hit area.
        _rects[n] = engine::Rect(place->getPosition().x, place->getPosition().y,
                                 place->getContentSize().width, place->getContentSize().height);
        LieHeroHeader* head = ZovGuiManager::createPanelOnly<LieHeroHeader>();
        if (head == nullptr) {
            continue;
        }
        ui::setRetained(_heads[n], head);
        head->ignoreAnchorPointForPosition(false);
        head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        head->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
        place->addChild(head);
    }
}

void LieutenantGeneralsInfoCell::updateCell(const RelationDetailInfo& detail) {
    const std::string text = card::rowOf(tbx::jiBan_data(), detail.relationId).jibanname() + ":";
    std::string joined;
    for (const std::string& piece : {part("攻击", detail.attack, detail.attackMax, detail.active),
                                     part("防御", detail.defence, detail.defenceMax, detail.active),
                                     part("生命", detail.hp, detail.hpMax, detail.active)}) {
        if (!piece.empty()) {
            joined += (joined.empty() ? "" : ",") + piece;
        }
    }
    ui::setText(_bondLabel, text + joined);
    // One bonus at its maximum is enough: attack 0.15 of 0.15 with defence 0.05 of 0.10 sets
    // atMost, and then neither the weakest nor the strongest head is marked.
    const bool atMost = (detail.attackMax != 0 && detail.attack == detail.attackMax) ||
                        (detail.defenceMax != 0 && detail.defence == detail.defenceMax) ||
                        (detail.hpMax != 0 && detail.hp == detail.hpMax);
    ui::setShown(_activeMark, detail.active);
    size_t i = 0;
    for (const auto& member : detail.memberPresent) {
        if (i >= kHeads) {
            break;
        }
        int mark = LieHeroHeader::kNoMark;
        // The weakest is tested first, so a hero that is both gets only that mark.
        if (!atMost && member.first == detail.weakestBaseId) {
            mark = LieHeroHeader::kWeakest;
        } else if (!atMost && member.first == detail.strongestBaseId) {
            mark = LieHeroHeader::kStrongest;
        }
        if (_heads[i] != nullptr) {
            _heads[i]->updateWithId(member.first, member.second, mark);
        }
        ui::setShown(_places[i], true);
        ++i;
    }
    // pressAt reads this count, so a press on a hidden place does not show a name its head kept
    // from an earlier bond.
    _shownHeads = i;
    for (; i < kHeads; ++i) {
        ui::setShown(_places[i], false);
    }
}

void LieutenantGeneralsInfoCell::setNameLabelShow(bool shown) {
    ui::setShown(_nameLabel, shown);
}

int LieutenantGeneralsInfoCell::rectsContainsPoint(const engine::Vec2& point) const {
    for (size_t n = 0; n < kHeads; ++n) {
        const engine::Rect& place = _rects[n];
        // A place at (100, 50) sized 80 by 60 becomes 82 by 62 and takes points from (59, 19) to
        // (141, 81).
        const float width = place.size.width + 2;
        const float height = place.size.height + 2;
        const engine::Rect widened(place.origin.x - width / 2, place.origin.y - height / 2, width, height);
        if (widened.containsPoint(point)) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

void LieutenantGeneralsInfoCell::pressAt(const engine::Vec2& point) {
    const int n = rectsContainsPoint(point);
    if (n < 0) {
        ui::setText(_nameLabel, "");
        return;
    }
    // A press on a hidden place leaves the label as it is, while a miss above clears the label but
    // keeps _name.
    if (static_cast<size_t>(n) < _shownHeads && _heads[static_cast<size_t>(n)] != nullptr) {
        _name = _heads[static_cast<size_t>(n)]->getShowName();
        ui::setText(_nameLabel, _name);
    }
}

bool LieutenantGeneralsInfoCell::ccTouchBegan(engine::Touch* touch) {
    if (touch != nullptr) {
        pressAt(convertToNodeSpace(touch->getLocation()));
    }
    return false;
}
