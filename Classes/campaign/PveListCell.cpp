/*
 * Draws one row of the campaign's mode list from a fixed table of modes, the player's unlocks and
 * the session's red point data. The layout's named nodes are bound first; updateLayer then fills
 * them for one type and can be called again to redraw. A locked mode ends early with its banner,
 * texts and lock, while an open one goes on to the red point, the count and the new badge.
 */
#include "PveListCell.h"

#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "pk_All_Servers_settings.pb.h"

namespace {

// The types are positions in kModes, so reordering its rows also means changing kCastleSiege and
// kSeason.
constexpr int kTypes = 5;
constexpr int kCastleSiege = 3;
constexpr int kSeason = 4;

// In list order; the season's hint comes from its settings row.
const PveListCell::Mode kModes[kTypes] = {
    {"fuben_jingjichang.png", "白银奖章", "可获得：", 7, 4, 3},
    {"fuben_anduchencang.png", "高级宝物碎片", "可获得：", 16, 5, 4},
    {"fuben_chibizhizhan.png", "炙炎奖章", "可获得：", 22, 6, 5},
    {"fuben_gongchengzhan.png", "", "每天20时开启", 34, 7, 0},
    {"fuben_ZhuLu.png", "", "", 46, 0, 6},
};

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Without a main character every mode counts as locked.
bool unlocked(int feature) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(static_cast<UnLockFunType>(feature));
}

}  // namespace

// An out-of-range type yields row 0, so the reference is always valid; updateLayer draws nothing
// for such a type.
const PveListCell::Mode& PveListCell::mode(int type) {
    return kModes[type >= 0 && type < kTypes ? type : 0];
}

PveListCell::PveListCell()
    : _members{"PveListCell.cpp",
               {
                   ZOV_MEMBER("awardDscp", _award),
                   ZOV_MEMBER("bkgSprite", _banner),
                   ZOV_MEMBER("lockSprite", _lock),
                   ZOV_MEMBER("tipLabel", _tip),
                   ZOV_MEMBER("redPoint", _redPoint),
                   ZOV_MEMBER("nums", _nums),
                   ZOV_MEMBER("newSprite", _newSprite),
               }} {}

PveListCell::~PveListCell() = default;

void PveListCell::updateLayer(int type) {
    if (type < 0 || type >= kTypes) {
        return;
    }
    const Mode& entry = kModes[type];
    if (_award != nullptr) {
        _award->setString(entry.reward);
    }
    ui::showFrame(_banner, entry.banner);  // a missing frame toasts its name
    if (_tip != nullptr) {
        _tip->setString(type == kSeason ? tbx::pk_All_Servers_settings(kSeasonHintRow).words() : entry.hint);
    }
    const bool open = unlocked(entry.feature);
    setShown(_lock, !open);
    // All three are hidden explicitly, or a cell drawn open before would keep them when redrawn
    // locked.
    if (!open) {
        setShown(_redPoint, false);
        setShown(_nums, false);
        setShown(_newSprite, false);
        return;
    }
    gamedata* session = gamedata::instance();
    const newmassive::ResExpeditionPoint& points = session->getZhengzhanRedPointData();
    // Type 0 has no case, so its count stays 0 and its red point hidden. Castle siege knows just
    // yes or no and shows "1"; three tokens on type 1 show "3".
    uint32_t count = 0;
    switch (type) {
        case 1:
            count = points.token();
            break;
        case 2:
            count = points.red_cliff();
            break;
        case kCastleSiege:
            count = points.is_attack_castle() ? 1u : 0u;
            break;
        case kSeason:
            count = points.battler_server();
            break;
        default:
            break;
    }
    setShown(_redPoint, count > 0);
    setShown(_nums, count > 0);
    if (_nums != nullptr && count > 0) {
        _nums->setString(std::to_string(count));
    }
    // effectState counts from 1: the arena's 3 reads index 2, and any state but 2 there shows the
    // badge. Castle siege has 0, which skips the lookup and leaves the badge hidden.
    const bool fresh = entry.effectState != 0 &&
                       session->getFunEffectState()[static_cast<size_t>(entry.effectState - 1)] != 2;
    setShown(_newSprite, fresh);
}

bool PveListCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
