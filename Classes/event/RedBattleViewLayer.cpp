/*
 * Presents one stage before its fight: enemy heads, scaled rewards, names and buff. onCreate puts
 * an item head into each tagged place once, and updateLayer then hides all places and shows those
 * it can fill. The reward factor comes from refreshView, run by onEnter, so it has to be set
 * before updateLayer scales the amounts. The enemy is read from the shared detail info and the
 * rewards from the live stage, so both must already hold the stage asked for.
 */
#include "RedBattleViewLayer.h"

#include <cmath>
#include <cstdio>

#include "GuiManager.h"
#include "LabelDrawing.h"
#include "NumberCast.h"
#include "RankData.h"
#include "RedBattleData.h"
#include "RedCliffMapLayer.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "red_cliff_diffLevel.pb.h"
#include "red_cliff_map.pb.h"
#include "star_effect_data.pb.h"

namespace {

const int kCloseTag = 1;
const int kFightTag = 2;
const uint32_t kLocked = 32;
const uint32_t kUnlocked = 2;

// Places are children tagged from 1 up. A missing holder or child gives null, which headOf passes
// on.
engine::Node* placeIn(engine::Node* holder, int place) {
    return holder != nullptr ? holder->getChildByTag(place) : nullptr;
}

// The amount a reward head takes: its count field is an int.
int headCount(uint32_t amount) {
    return Zov::clampedTo<int>(amount);
}

}  // namespace

RedBattleViewLayer::RedBattleViewLayer()
    : _members{"RedBattleViewLayer.cpp",
               {
                   ZOV_MEMBER("headBkgNode", _headBkgNode),
                   ZOV_MEMBER("rewardBkgNode", _rewardBkgNode),
                   ZOV_MEMBER("nameLabel", _nameLabel),
                   ZOV_MEMBER("levelLabel", _levelLabel),
                   ZOV_MEMBER("nodeName", _nodeName),
                   ZOV_MEMBER("BuffDscp", _buffDscp),
                   ZOV_MEMBER("buffIcon", _buffIcon),
                   ZOV_MEMBER("passNum", _passNumLabel),
                   ZOV_MEMBER("power", _powerLabel),
               }} {}

RedBattleViewLayer::~RedBattleViewLayer() = default;

bool RedBattleViewLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RedBattleViewLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RedBattleViewLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::Node* RedBattleViewLayer::getHeadPlace(int place) const {
    return placeIn(_headBkgNode, place);
}

engine::Node* RedBattleViewLayer::getRewardPlace(int place) const {
    return placeIn(_rewardBkgNode, place);
}

HeroHeader* RedBattleViewLayer::headOf(engine::Node* place) {
    // Null for a missing place, an empty one or a child of another type, so callers need a single
    // test.
    return place != nullptr ? dynamic_cast<HeroHeader*>(place->getChildByTag(kHeadTag)) : nullptr;
}

void RedBattleViewLayer::onCreate() {
    CCBIPanel::onCreate();
    for (engine::Node* holder : {_headBkgNode, _rewardBkgNode}) {
        for (int place = 1; place <= kPlaces; ++place) {
            engine::Node* at = placeIn(holder, place);
            // A place that already has its head is left alone, so a repeated onCreate adds no
            // second one.
            if (at == nullptr || at->getChildByTag(kHeadTag) != nullptr) {
                continue;
            }
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(engine::Vec2(0.0f, 0.0f));
                at->addChild(head, 0, kHeadTag);
            }
        }
    }
}

void RedBattleViewLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    setEventLockMode(kLocked);
}

void RedBattleViewLayer::onExit() {
    // Counterpart of the kLocked mode set in onEnter.
    setEventLockMode(kUnlocked);
    CCBIPanel::onExit();
}

float RedBattleViewLayer::factorForPasses(int passes) {
    const int rows = tbx::red_cliff_diffLevel().datas_size();
    if (rows < 1) {
        // No difficulty rows: nothing to scale by, so the rewards read 0.
        return 0.0f;
    }
    // Rows count from 1 and passes from 0: with 10 rows, 0 passes read row 1, 9 read row 10, and
    // more stay at row 10. Comparing before adding keeps a huge pass count from overflowing. A
    // negative count ends below row 1 and gives 0.
    const int row = passes <= rows - 1 ? passes + 1 : rows;
    return row >= 1 ? tbx::red_cliff_diffLevel(static_cast<unsigned>(row)).rewardfactor() : 0.0f;
}

std::string RedBattleViewLayer::factorText(float factor) {
    // The tenths of the magnitude: a negative factor (a broken row) rounds as
    // its positive does and shows its sign once, before the whole part.
    const int tenths = Zov::truncatedTo<int>(std::fabs(factor) * 10.0f + 0.5f);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%d", factor < 0.0f && tenths != 0 ? "-" : "", tenths / 10,
                  tenths % 10);
    return text;
}

uint32_t RedBattleViewLayer::scaled(double value, float factor) {
    // Rounds to the nearest whole amount: 15 at factor 1.5 is 22.5, which becomes 23.
    return Zov::truncatedTo<uint32_t>(value * static_cast<double>(factor) + 0.5);
}

void RedBattleViewLayer::refreshView() {
    if (_passNumLabel != nullptr) {
        _passNum = getRedBattleData()->getPassNum();
        ui::setText(_passNumLabel, std::to_string(_passNum));
    }
    // Has to follow the block above, as the row is chosen by the pass count stored there. Each
    // value is renewed just when its label exists; otherwise the earlier one stays in use.
    if (_powerLabel != nullptr) {
        _rewardFactor = factorForPasses(_passNum);
        ui::setText(_powerLabel, factorText(_rewardFactor));
    }
}

void RedBattleViewLayer::updateLayer(uint32_t stageId) {
    _stageId = stageId;
    // Hiding everything first keeps heads of an earlier stage from staying visible when this one
    // fills fewer places.
    for (int place = 1; place <= kPlaces; ++place) {
        ui::setShown(getHeadPlace(place), false);
        ui::setShown(getRewardPlace(place), false);
    }
    RedBattleData* data = getRedBattleData();
    const battle::ChibiMap& enemy = data->getDetailInfo().enemy_info();
    // Places count from 1 and units from 0. Units beyond kPlaces are not shown.
    for (int place = 1; place <= kPlaces && place <= enemy.units_size(); ++place) {
        const msg::t_BattleEnemyData& unit = enemy.units(place - 1);
        engine::Node* at = getHeadPlace(place);
        HeroHeader* head = headOf(at);
        if (head == nullptr) {
            continue;
        }
        head->loadHeadWithBaseId(unit.baseid(), 0, true);
        head->setHeadStar(static_cast<int>(unit.star()));
        head->setHeadLevel(static_cast<int>(unit.level()));
        // Taps on enemy heads come back through heroHeaderWithIdx; the reward heads below are
        // given no delegate.
        head->setHeroHeaderDelegate(this);
        ui::setShown(at, true);
    }
    // Without live info the rewards and the buff are skipped, while the enemy's name and level are
    // still drawn.
    const RedInfo* live = data->getRedInfoById(stageId);
    if (live != nullptr && live->baseInfo != nullptr) {
        const BaseRedInfo& node = *live->baseInfo;
        int place = 0;
        for (const auto& [itemId, count] : node.drop) {
            // The place advances even where a head is missing, so every drop keeps its own slot.
            if (++place > kPlaces) {
                break;
            }
            engine::Node* at = getRewardPlace(place);
            if (HeroHeader* head = headOf(at)) {
                head->loadDaoJuWithId(itemId, headCount(scaled(count, _rewardFactor)), false);
                ui::setShown(at, true);
            }
        }
        // The extra reward takes the place after the drops, place 3 for two of them, and is left
        // out from four drops on. Just the first changeDrop entry is used: 100 and 5 at level 20
        // with factor 1.5 give (100 + 5 * 20) * 1.5 = 300.
        if (node.drop.size() <= 3 && !node.changeDrop.empty()) {
            const auto& [a, b] = *node.changeDrop.begin();
            // Held as a double so that the product with the level is not computed in integers and
            // cannot wrap around.
            const double level = SceneMainCharacter::instance()->getUserLevel();
            engine::Node* at = getRewardPlace(static_cast<int>(node.drop.size()) + 1);
            if (HeroHeader* head = headOf(at)) {
                head->loadDaoJuWithId(kExtraItem, headCount(scaled(a + b * level, _rewardFactor)), false);
                ui::setShown(at, true);
            }
        }
    }
    ui::setText(_nameLabel, enemy.enemy_name());
    // Stage 0 is not looked up in the table, and the label keeps its text.
    if (stageId != 0) {
        ui::setText(_nodeName, tbx::red_cliff_map(stageId).name());
    }
    char level[32];
    std::snprintf(level, sizeof level, "Lv.%u", enemy.enemy_level());
    ui::setText(_levelLabel, level);
    if (live != nullptr && live->info.buffid() != 0) {
        const pb::star_effect_data_data& buff = tbx::star_effect_data(live->info.buffid());
        if (_buffIcon != nullptr) {
            ui::showFrame(_buffIcon, buff.red_buff_icon());
        }
        ui::setText(_buffDscp, buff.description());
    }
}

void RedBattleViewLayer::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    const battle::ChibiMap& enemy = getRedBattleData()->getDetailInfo().enemy_info();
    for (const msg::t_BattleEnemyData& unit : enemy.units()) {
        // The id must belong to a unit of the current enemy, otherwise no request is sent. The
        // first match returns, so two units with one base id still cause a single request.
        if (static_cast<int>(unit.baseid()) == id) {
            getRankData()->sendGetCardDetail(enemy.enemyid(), kDetailType, static_cast<int>(unit.baseid()));
            return;
        }
    }
}

void RedBattleViewLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node counts as tag 0, which pressButton ignores.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void RedBattleViewLayer::pressButton(int tag) {
    if (tag != kCloseTag && tag != kFightTag) {
        return;
    }
    // The map panel may hold the last reference.
    retain();
    // Releases that reference when the pool is drained, so _stageId can still be read after the
    // removal below.
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
    if (tag == kFightTag) {
        // The map is told after this panel has left its parent. If no map panel is found, the
        // fight button just closes this one.
        if (RedCliffMapLayer* map = ZovGuiManager::getPanel<RedCliffMapLayer>()) {
            map->showBattleReady(_stageId);
        }
    }
}
