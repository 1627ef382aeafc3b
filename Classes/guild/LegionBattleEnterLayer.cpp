/*
 * Fills the stage popup from the static tables and the guild store, then keeps it current with a
 * one-second timer. The three-argument updateLayer stores the ids, and the plain updateLayer()
 * re-reads everything from them, so a later refill needs no arguments. The timer runs between
 * onEnter and onExit and calls tick(), which steers by two fields that updateLayer() sets:
 * _remainSeconds, the countdown, and _skipRefresh, which holds back refills. Heads and reward
 * cells are created on the first fill that finds their slot and are reused by later ones.
 */
#include "LegionBattleEnterLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "CmdHandler.h"
#include "DropOrder.h"
#include "EnterBattleTipsHero.h"
#include "GameTime.h"
#include "GuildFB_main.pb.h"
#include "GuildFB_settings.pb.h"
#include "GuildUi.h"
#include "HeroHeader.h"
#include "LegionData.h"
#include "LegionTreaEnterLayer.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"
#include "union_fb.pb.h"

namespace {

constexpr const char* kTickKey = "LegionBattleEnterLayer::tick";
constexpr uint32_t kLockRow = 4;  // GuildFB_settings: seconds a stage stays held

}  // namespace

LegionBattleEnterLayer* LegionBattleEnterLayer::showLegionBattleEnterLayer(int levelId, int copyId,
                                                                           uint64_t instanceId) {
    return dynamic_cast<LegionBattleEnterLayer*>(LegionStageEntry::show(levelId, copyId, instanceId));
}

std::vector<uint32_t> LegionBattleEnterLayer::jsonIds(const std::string& text) {
    return tbx::jsonIds(text);
}

std::vector<uint32_t> LegionBattleEnterLayer::byItemLevel(std::vector<uint32_t> items) {
    // Only the first kSlots places are settled; with six ids the last two stand in no promised
    // order. showRewards reads no further than those four.
    return ui::dropsByLevel(std::move(items), kSlots, ui::LevelSign::Signed);
}

// The strings are the names the layout hands to onAssignCCBMemberVariable, so spellings such as
// "ememy1" and "completePrecent" have to match the layout, not the fields.
LegionBattleEnterLayer::LegionBattleEnterLayer()
    : _members{
          "legionbattleenterlayer",
          {ZOV_MEMBER("BattleNameLabel", _battleNameLabel), ZOV_MEMBER("OpenNameLabel", _openNameLabel),
           ZOV_MEMBER("enemyFightLabel", _enemyFightLabel), ZOV_MEMBER("completePrecent", _completePrecent),
           ZOV_MEMBER("otherFightTip", _otherFightTip), ZOV_MEMBER("canFightTip", _canFightTip),
           ZOV_MEMBER("battleCompletTip", _battleCompletTip), ZOV_MEMBER("canFightNum", _canFightNum),
           ZOV_MEMBER("ememy1", _enemies[0]), ZOV_MEMBER("ememy2", _enemies[1]),
           ZOV_MEMBER("ememy3", _enemies[2]), ZOV_MEMBER("ememy4", _enemies[3]),
           ZOV_MEMBER("item1", _items[0]), ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2]),
           ZOV_MEMBER("item4", _items[3])}} {}

LegionBattleEnterLayer::~LegionBattleEnterLayer() {
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
    for (EnterBattleTipsHero*& reward : _rewards) {
        ui::releaseRetained(reward);
    }
}

bool LegionBattleEnterLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionBattleEnterLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionBattleEnterLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionBattleEnterLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    // The one-second interval is what lets tick() count seconds by subtracting 1 per call; another
    // interval would make the countdown run at the wrong speed.
    schedule(
        kTickKey, [this](float) { tick(); }, 1.0f);
}

void LegionBattleEnterLayer::onExit() {
    unschedule(kTickKey);
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void LegionBattleEnterLayer::updateLayer(int levelId, int copyId, uint64_t instanceId) {
    _levelId = levelId;
    _copyId = copyId;
    _instanceId = instanceId;
    updateLayer();
}

// The stage's enemies on heads made once per slot; slots beyond them hidden.
void LegionBattleEnterLayer::showEnemies(const pb::mapdata_data& stage) {
    const std::vector<uint32_t> enemies = jsonIds(stage.enemyinfo());
    for (size_t i = 0; i < kSlots; ++i) {
        HeroHeader*& head = _heads[i];
        // A head is a child of its slot sprite, so its position is in the sprite's own space: a
        // 100 by 80 sprite puts it at (50, 40). A slot the layout did not bind stays null and is
        // skipped.
        if (head == nullptr && _enemies[i] != nullptr) {
            ui::setRetained(head, ZovGuiManager::createPanelOnly<HeroHeader>());
            if (head != nullptr) {
                const engine::Size size = _enemies[i]->getContentSize();
                head->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
                _enemies[i]->addChild(head);
            }
        }
        if (head == nullptr) {
            continue;
        }
        if (i < enemies.size()) {
            head->loadHeadWithBaseId(enemies[i], 0, true);
            head->setVisible(true);
        } else {
            head->setVisible(false);
        }
    }
}

// The stage's rewards by item level in cells made once per slot; slots
// beyond them hidden.
void LegionBattleEnterLayer::showRewards(const pb::mapdata_data& stage) {
    std::vector<uint32_t> items = byItemLevel(jsonIds(stage.rewardinfo()));
    for (size_t i = 0; i < kSlots; ++i) {
        EnterBattleTipsHero*& cell = _rewards[i];
        engine::Node* holder = _items[i];
        // Unlike a head, the cell becomes a sibling of its holder, so the holder's position can be
        // used unchanged; this is why the holder needs a parent as well.
        if (cell == nullptr && holder != nullptr && holder->getParent() != nullptr) {
            ui::setRetained(cell, ZovGuiManager::createPanelOnly<EnterBattleTipsHero>());
            if (cell != nullptr) {
                cell->setPosition(holder->getPosition());
                cell->setLongTouch(true);
                holder->getParent()->addChild(cell);
            }
        }
        if (cell == nullptr) {
            continue;
        }
        // With two ids, slots 0 and 1 are loaded and 2 and 3 hidden. Hiding matters because a cell
        // may still carry an item from an earlier fill.
        if (i < items.size()) {
            cell->setItemId(items[i]);
            cell->loadDatWithHeroId(items[i]);
            cell->setVisible(true);
        } else {
            cell->setVisible(false);
        }
    }
}

void LegionBattleEnterLayer::updateLayer() {
    const pb::mapdata_data& stage = tbx::mapdata(static_cast<uint32_t>(_levelId));
    const pb::GuildFB_main_main& dungeon = tbx::GuildFB_main().get(static_cast<uint32_t>(_copyId));
    const LegionCopyInfo* inst =
        getLegionData()->getCopyInfoByID(static_cast<int>(static_cast<uint32_t>(_instanceId)));
    // Set before the branches below, so that a missing instance, a missing node or a stage that is
    // not held leaves the timer with nothing to refill. Only the held branch can clear it.
    _skipRefresh = true;
    char text[1024];
    if (inst != nullptr) {
        guild::setText(_openNameLabel, inst->triggerName);
        const auto found = inst->nodeInfoMap.find(static_cast<uint32_t>(_levelId));
        if (found != inst->nodeInfoMap.end()) {
            const LegionNodeInfo& node = found->second;
            guild::setShown(_otherFightTip, node.state == 1);
            guild::setShown(_canFightTip, node.state == 0);
            guild::setShown(_battleCompletTip, node.state == 2);
            std::snprintf(text, sizeof text, "%d%%", static_cast<int>(node.finishPercent));
            guild::setText(_completePrecent, text);
            if (node.state == 1) {
                // Worked in signed 64 bits so that a lock already over gives a negative left,
                // which becomes 0. With enterTime 1000, a setting of 300 and now 1180, left is
                // 120; at 1310 it is -10 and the countdown shows 00:00.
                const int64_t now = static_cast<int64_t>(GameTime::instance()->GetServerMSTime() / 1000);
                const int64_t lock = static_cast<int64_t>(node.enterTime) +
                                     static_cast<int64_t>(tbx::GuildFB_settings().get(kLockRow).value());
                const int64_t left = lock - now;
                _remainSeconds = left <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
                // For a held stage this is false except when the fill falls exactly on the second
                // enterTime + 60 * time; a time of 5 puts that 300 seconds after entry. False lets
                // tick() refill once the countdown is at 0.
                _skipRefresh =
                    now == static_cast<int64_t>(node.enterTime) + 60 * static_cast<int64_t>(dungeon.time());
                showLockText();
            }
        }
        guild::setText(_canFightNum, std::to_string(inst->leftJoinTime));
    }
    guild::setText(_battleNameLabel, stage.name());
    guild::setText(_enemyFightLabel, std::to_string(stage.suggestfightpiont()));

    showEnemies(stage);
    showRewards(stage);
}

void LegionBattleEnterLayer::tick() {
    // The refill waits for the tick after the one that reaches 0: from 2 the ticks give 1, then 0,
    // then updateLayer(). That fill may set a new countdown, so the text is written last.
    if (_remainSeconds > 0) {
        _remainSeconds -= 1;
    } else if (!_skipRefresh) {
        updateLayer();
    }
    showLockText();
}

void LegionBattleEnterLayer::showLockText() {
    char text[1024];
    // 125 seconds give 125 % 3600 / 60 = 2 and 125 % 60 = 5, shown as 02:05.
    std::snprintf(text, sizeof text, "他人正在挑战此关卡（%.2d:%.2d）", _remainSeconds % 3600 / 60,
                  _remainSeconds % 60);
    guild::setText(_otherFightTip, text);
}

void LegionBattleEnterLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == 1 || tag == 3) {
        ZovGuiManager::registry()->popPanel(this);
        return;
    }
    if (tag == 2) {
        union_fb::union_join_copy join;
        join.set_id(_instanceId);
        join.set_level_id(static_cast<uint32_t>(_levelId));
        CmdHandler::instance()->send_protomsg(join);
    }
}

namespace guild {

// LegionStageEntry opens both popups by name through the panel registry, so both makers have to be
// added before the map's first stage or treasure press.
void addStagePanelMakers(ui::PanelMakers& makers) {
    makers.add<LegionBattleEnterLayer>();
    makers.add<LegionTreaEnterLayer>();
}

}  // namespace guild
