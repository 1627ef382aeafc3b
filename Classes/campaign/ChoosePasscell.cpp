/*
 * Draws one stage cell from the stage's progress in GamePassInfo and its row in the map table.
 * updateCellData chooses between the attempts look and the activity look, then adds the boss, the
 * name, and either an unlock level or the stars and a timeline. The star and boss animations are
 * created on first need and reused by later updates until onExit drops them. onEnter starts the
 * timer for the activity times only if _activityLook is set by then.
 */
#include "ChoosePasscell.h"

#include <cstdio>
#include <cstdlib>

#include "AnimateActionManager.h"
#include "GamePassInfo.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr const char* kStarFile = "ChoosePassCell_star";
constexpr const char* kBossFile = "UI_stageboss";
constexpr const char* kRefreshKey = "ChoosePasscell::refreshActivitydata";

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// The cell holds a reference of its own besides the parent's, so the node is both removed and
// released. Clearing the pointer lets the next update create a new node instead of using a dead
// one.
void forget(AnimateNode*& node) {
    if (node != nullptr) {
        node->removeFromParentAndCleanup(true);
        node->release();
        node = nullptr;
    }
}

}  // namespace

ChoosePasscell::ChoosePasscell()
    : _members{"ChoosePasscell.cpp",
               {
                   ZOV_MEMBER("_nameLabel2", _nameLabel),
                   ZOV_MEMBER("JingYingLayer", _jingYingLayer),
                   ZOV_MEMBER("todayNumSprite", _todayNumSprite),
                   ZOV_MEMBER("buyNumSprite", _buyNumSprite),
                   ZOV_MEMBER("todayNum", _todayNum),
                   ZOV_MEMBER("activityLayer", _activityLayer),
                   ZOV_MEMBER("timeLabel", _timeLabel),
                   ZOV_MEMBER("unlockLevelLal", _unlockLevel),
                   ZOV_MEMBER("bossLayer", _bossLayer),
                   ZOV_MEMBER("genseralSprite0", _general[0]),
                   ZOV_MEMBER("genseralSprite1", _general[1]),
                   ZOV_MEMBER("genseralSprite2", _general[2]),
                   ZOV_MEMBER("genseralSprite3", _general[3]),
                   ZOV_MEMBER("pinZhiSprite0", _quality[0]),
                   ZOV_MEMBER("pinZhiSprite1", _quality[1]),
                   ZOV_MEMBER("pinZhiSprite2", _quality[2]),
                   ZOV_MEMBER("pinZhiSprite3", _quality[3]),
               }} {}

// "102:3" gives 102, and text without a colon is read whole. Empty or non-digit text gives 0,
// which the caller takes as no boss. The limit of nine digits keeps the value within an int, as
// 999999999 is below 2147483647.
int ChoosePasscell::bossOf(const std::string& titleHero) {
    const std::string lead = titleHero.substr(0, titleHero.find(':'));
    if (lead.empty() || lead.size() > 9 || lead.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::atoi(lead.c_str());
}

void ChoosePasscell::updateCellData(int stage, int index, bool /*unused*/, bool attemptsLook) {
    _stage = stage;
    _index = index;
    setShown(_jingYingLayer, attemptsLook);
    setShown(_activityLayer, !attemptsLook);
    // Kept for onEnter, which decides from it whether the activity times need a timer.
    _activityLook = !attemptsLook;
    const auto id = static_cast<uint32_t>(stage);
    GamePassInfo* store = GamePassInfo::instance();
    const STPassInfo info = store->getPassInfoWithId(id);
    if (attemptsLook) {
        JingYingPass(info);
    } else {
        refreshActivitydata();
    }
    _starNum = static_cast<int>(info.star);
    const pb::mapdata_data& row = tbx::mapdata(id);
    _boss = bossOf(row.titlehero());
    if (_boss > 0) {
        // A boss counts as passed only if the stage is open and has at least one star; otherwise
        // its looping animation plays.
        bossAction(info.isOpen && info.star > 0);
    }
    if (_nameLabel != nullptr) {
        _nameLabel->setString(row.name());
        if (engine::Node* parent = _nameLabel->getParent()) {
            // Raises the name one step in its parent, above siblings that shared its order.
            parent->reorderChild(_nameLabel, _nameLabel->getZOrder() + 1);
        }
    }
    const uint32_t lockLevel = store->getUnlockLevel(id);
    // A stage can be open and still wait for a level. The level text, such as "30级解锁" for 30, then
    // replaces both looks set above, and the return skips the stars and the cell's timeline; the
    // boss and the name are already in place.
    if (info.isOpen && lockLevel != 0) {
        setShown(_jingYingLayer, false);
        setShown(_activityLayer, false);
        setShown(_unlockLevel, true);
        if (_unlockLevel != nullptr) {
            char text[32];
            std::snprintf(text, sizeof text, "%u级解锁", lockLevel);
            _unlockLevel->setString(text);
        }
        return;
    }
    setShown(_unlockLevel, false);
    if (_starNum > 0) {
        if (_starNode == nullptr) {
            _starNode = AnimateActionManager::instance()->createAnimateNode(kStarFile);
            if (_starNode != nullptr) {
                // _starNode outlives this call, so the cell takes its own reference, which forget
                // gives back.
                _starNode->retain();
                // With automatic removal left on, the node could go when its timeline ends, while
                // later updates still want to run another one on it.
                _starNode->setAnimateAutoRemove(false);
                _starNode->setAniDelegate(this);
                _starNode->setTag(kStarTag);
                _starNode->setPosition(kStarX, kStarY);
                addChild(_starNode);
            }
        }
        if (_starNode != nullptr) {
            char timeline[32];
            // The star count picks the timeline by name: 3 stars run "3starcopy".
            std::snprintf(timeline, sizeof timeline, "%dstarcopy", _starNum);
            _starNode->runAnimate(timeline, 0.0f);
        }
    }
    // Without stars the timeline tells an open stage from a locked one. With stars an open stage
    // gets the plain timeline, and one that is not open starts none.
    if (_starNum == 0) {
        runCCBAnimation(info.isOpen ? "newstage_loop" : "lock_loop", 0.0f);
    } else if (info.isOpen) {
        runCCBAnimation("Untitled Timeline", 0.0f);
    }
}

void ChoosePasscell::JingYingPass(const STPassInfo& info) {
    // One label serves both counts, and the sprite beside it tells which is meant: with 2 attempts
    // left it shows 2, with none left and 3 purchases left it shows 3 under the buy sprite.
    const bool attempts = info.leftCount > 0;
    setShown(_todayNumSprite, attempts);
    setShown(_buyNumSprite, !attempts);
    if (_todayNum != nullptr) {
        _todayNum->setString(std::to_string(attempts ? info.leftCount : info.leftBuy));
    }
    if (_todayNumSprite != nullptr && _todayNumSprite->getParent() != nullptr) {
        _todayNumSprite->getParent()->setZOrder(kAttemptsZ);
    }
}

void ChoosePasscell::refreshActivitydata() {
    const Cmd::stActivityData data =
        GamePassInfo::instance()->getActivityDataWithId(static_cast<uint32_t>(_stage));
    if (_timeLabel != nullptr) {
        const GameTime* clock = GameTime::instance();
        // An open activity shows its closing time and a closed one its opening time, each with its
        // own text format. Data is fetched anew at each call, so the timer also picks up a switch
        // between the two.
        _timeLabel->setString(data.isOpen != 0 ? clock->getTextFormat(data.closeTime, 2)
                                               : clock->getTextFormat(data.openTime, 1));
    }
    engine::EngineLog::log("%d %d %d", data.isOpen, data.closeTime, data.openTime);
}

// The boss node is placed beside _bossLayer, in the same parent, and takes over its position and
// draw order. Without that layer or its parent nothing is created.
void ChoosePasscell::bossAction(bool openWithStars) {
    engine::Node* parent = _bossLayer != nullptr ? _bossLayer->getParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    if (_bossNode == nullptr) {
        _bossNode = AnimateActionManager::instance()->createAnimateNode(kBossFile);
        if (_bossNode == nullptr) {
            return;
        }
        _bossNode->retain();
        _bossNode->setAnimateAutoRemove(false);
        _bossNode->setTag(kBossTag);
        parent->addChild(_bossNode);
    }
    if (auto* portrait = dynamic_cast<engine::Sprite*>(_bossNode->getChildByTag(kBossPortraitTag))) {
        // The portrait's frame name is the unit's artres with a suffix: "abc" gives "abc_T.png".
        ui::showFrame(portrait, tbx::unitdata(static_cast<uint32_t>(_boss)).artres() + "_T.png");
    }
    // Done for a reused node too, so it follows the layer if that has moved since the last update.
    _bossNode->setPosition(_bossLayer->getPosition());
    parent->reorderChild(_bossNode, _bossLayer->getZOrder());
    _bossNode->runAnimate(openWithStars ? "pass" : "boss_loop", 0.0f);
}

bool ChoosePasscell::ccTouchBegan(engine::Touch* /*touch*/) {
    engine::EngineLog::log("sss");
    return false;
}

void ChoosePasscell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    if (_activityLook) {
        // The key names this timer so that onExit can cancel exactly it; the callback captures the
        // cell and must not run after it has left.
        schedule(
            kRefreshKey, [this](float) { refreshActivitydata(); }, kActivityRefresh);
    }
}

void ChoosePasscell::onExit() {
    unschedule(kRefreshKey);
    // Both animations go with the scene exit; updateCellData has to run again to bring them back.
    forget(_starNode);
    forget(_bossNode);
    CCBIPanel::onExit();
}

void ChoosePasscell::completedAnimationSequenceNamed(const char* name) {
    CCBIPanel::completedAnimationSequenceNamed(name);
    // The end of the unlock animation starts the open-stage loop, records the unlock as played for
    // this stage and returns the top layer to normal touch handling. Other timelines end without
    // effect here.
    if (name != nullptr && std::string(name) == "breaklock") {
        runCCBAnimation("newstage_loop", 0.0f);
        GamePassInfo::instance()->setPassUnlickPlayed(static_cast<uint32_t>(_stage));
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        }
    }
}

// The cell is the star node's delegate and so receives its timeline ends, but nothing has to
// follow them.
void ChoosePasscell::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* /*name*/,
                                                     bool /*isList*/, bool /*isLoop*/) {}

bool ChoosePasscell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // A name is bound only when the layout targets this cell and the table knows it; otherwise the
    // base class decides.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
