/*
 * Fills a popup for one dungeon instance from two config tables and the guild store, then sends
 * the join request for it. The static show method goes through LegionStageEntry, and updateLayer
 * does the filling. It keeps the three ids in members, because the button callback later builds
 * its request from them. Head and reward widgets are created on the first fill that finds their
 * holder sprites, then reused and only reloaded, shown or hidden.
 */
#include "LegionTreaEnterLayer.h"

#include <cstdint>
#include <vector>

#include "CmdHandler.h"
#include "EnterBattleTipsHero.h"
#include "GuildFB_main.pb.h"
#include "GuildUi.h"
#include "HeroHeader.h"
#include "LegionBattleEnterLayer.h"
#include "LegionData.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"
#include "union_fb.pb.h"

LegionTreaEnterLayer* LegionTreaEnterLayer::showLegionTreaEnterLayer(int levelId, int copyId,
                                                                     uint64_t instanceId) {
    // showTreasure hands back the entry interface; the cast yields null when that is null or an
    // object of another class.
    return dynamic_cast<LegionTreaEnterLayer*>(LegionStageEntry::showTreasure(levelId, copyId, instanceId));
}

LegionTreaEnterLayer::LegionTreaEnterLayer()
    : _members{
          "legiontreaenterlayer",
          {ZOV_MEMBER("BattleNameLabel", _battleNameLabel), ZOV_MEMBER("OpenNameLabel", _openNameLabel),
           ZOV_MEMBER("enemyFightLabel", _enemyFightLabel), ZOV_MEMBER("ememy1", _enemies[0]),
           ZOV_MEMBER("ememy2", _enemies[1]), ZOV_MEMBER("ememy3", _enemies[2]),
           ZOV_MEMBER("ememy4", _enemies[3]), ZOV_MEMBER("item1", _items[0]), ZOV_MEMBER("item2", _items[1]),
           ZOV_MEMBER("item3", _items[2]), ZOV_MEMBER("item4", _items[3])}} {}

// Each widget was retained on creation in updateLayer, on top of the reference its parent node
// holds, so the panel has to give up its own here.
LegionTreaEnterLayer::~LegionTreaEnterLayer() {
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
    for (EnterBattleTipsHero*& reward : _rewards) {
        ui::releaseRetained(reward);
    }
}

void LegionTreaEnterLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionTreaEnterLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionTreaEnterLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionTreaEnterLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionTreaEnterLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionTreaEnterLayer::updateLayer(int levelId, int copyId, uint64_t instanceId) {
    _levelId = levelId;
    _copyId = copyId;
    _instanceId = instanceId;
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(static_cast<uint32_t>(copyId));
    const pb::mapdata_data& stage = tbx::mapdata(static_cast<uint32_t>(levelId));
    guild::setText(_battleNameLabel, row.name());
    guild::setText(_enemyFightLabel, std::to_string(row.suggestfightpoint()));
    // The store is searched by int, so the 64-bit id is narrowed to its low 32 bits for this
    // lookup; the join request sends it whole.
    if (const LegionCopyInfo* inst =
            getLegionData()->getCopyInfoByID(static_cast<int>(static_cast<uint32_t>(instanceId)))) {
        guild::setText(_openNameLabel, inst->triggerName);
    }

    const std::vector<uint32_t> enemies = LegionBattleEnterLayer::jsonIds(stage.enemyinfo());
    for (size_t i = 0; i < kSlots; ++i) {
        HeroHeader*& head = _heads[i];
        engine::Sprite* holder = _enemies[i];
        // True only until the slot has its head. A missing holder, or one without a parent, leaves
        // the slot empty, and the next fill tries again.
        if (head == nullptr && holder != nullptr && holder->getParent() != nullptr) {
            ui::setRetained(head, ZovGuiManager::createPanelOnly<HeroHeader>());
            if (head != nullptr) {
                const engine::Size size = holder->getContentSize();
                // The head becomes a sibling of its holder, so both positions share one coordinate
                // space. Half the holder's size is added: a holder at (100, 50) measuring 80 by 80
                // puts the head at (140, 90).
                head->setPosition(holder->getPosition() +
                                  engine::Vec2(size.width / 2.0f, size.height / 2.0f));
                holder->getParent()->addChild(head);
            }
        }
        if (head == nullptr) {
            continue;
        }
        if (i < enemies.size()) {
            head->loadHeadWithBaseId(static_cast<unsigned int>(enemies[i]), 0, true);
        }
        // Hides heads left over from an earlier fill with more enemies. With two ids, slots 0 and
        // 1 show and slots 2 and 3 are hidden; ids past the fourth are not shown.
        head->setVisible(i < enemies.size());
    }

    std::vector<uint32_t> items;
    for (int64_t id : LegionBattleEnterLayer::jsonIds(stage.rewardinfo())) {
        items.push_back(static_cast<uint32_t>(id));
    }
    // Sorting has to come before the loop, which takes only the first kSlots entries: with six
    // rewards, the two sorted last are the ones dropped.
    items = LegionBattleEnterLayer::byItemLevel(std::move(items));
    for (size_t i = 0; i < kSlots; ++i) {
        EnterBattleTipsHero*& cell = _rewards[i];
        engine::Sprite* holder = _items[i];
        if (cell == nullptr && holder != nullptr && holder->getParent() != nullptr) {
            ui::setRetained(cell, ZovGuiManager::createPanelOnly<EnterBattleTipsHero>());
            if (cell != nullptr) {
                // Unlike the heads, a reward cell takes the holder's position without the
                // half-size offset.
                cell->setPosition(holder->getPosition());
                holder->getParent()->addChild(cell);
            }
        }
        if (cell == nullptr) {
            continue;
        }
        if (i < items.size()) {
            cell->loadDatWithHeroId(items[i]);
        }
        cell->setVisible(i < items.size());
    }
}

void LegionTreaEnterLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == 1) {
        ZovGuiManager::registry()->popPanel(this);
        return;
    }
    if (tag == 2) {
        // Uses the ids of the latest updateLayer call. The panel is not popped on this path.
        union_fb::union_join_copy join;
        join.set_id(_instanceId);
        join.set_level_id(static_cast<uint32_t>(_levelId));
        CmdHandler::instance()->send_protomsg(join);
    }
}
