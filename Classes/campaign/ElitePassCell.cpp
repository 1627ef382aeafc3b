/*
 * Draws one stage of an elite chapter and keeps the row usable as it is handed from stage to
 * stage. updateLayer(chapter, index) turns a list position into a stage id, and updateLayer() then
 * redraws everything from the dungeon store's record of that id. Because rows are reused, a redraw
 * sets both the shown and the hidden state of its marks and reuses the star node found by tag. The
 * two completion callbacks write back to the store that the star or unlock animation has been
 * seen.
 */
#include "ElitePassCell.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "ChoosePasscell.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"

namespace {

constexpr const char* kStarFile = "ChoosePassCell_star";

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

// The strings have to match the node names in the layout. A field whose name never arrives stays
// null, hence the null checks further down.
ElitePassCell::ElitePassCell()
    : _members{"ElitePassCell.cpp",
               {
                   ZOV_MEMBER("selectTipNode", _selectTip),
                   ZOV_MEMBER("unselectTipNode", _unselectTip),
                   ZOV_MEMBER("HeroHeadBkg", _headHost),
                   ZOV_MEMBER("newOpenTip", _newOpenTip),
                   ZOV_MEMBER("starBkgNode", _starHost),
                   ZOV_MEMBER("lockTipIcon", _lockIcon),
                   ZOV_MEMBER("leftTimelabel", _leftTime),
                   ZOV_MEMBER("unlockLevelLabel", _unlockLevel),
               }} {}

ElitePassCell::~ElitePassCell() = default;

void ElitePassCell::onCreate() {
    CCBIPanel::onCreate();
    _header = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (_header != nullptr) {
        // With its own button off, the portrait leaves a tap on it to the table that selects rows.
        _header->setButtonEnable(false);
        if (_headHost != nullptr) {
            _headHost->addChild(_header);
        }
    }
}

void ElitePassCell::onExit() {
    if (_starHost != nullptr) {
        if (auto* stars = dynamic_cast<AnimateNode*>(_starHost->getChildByTag(kStarTag))) {
            // Cleared before the removal, so a star node still referenced elsewhere can't call
            // back into this cell.
            stars->setAniDelegate(nullptr);
            stars->removeFromParentAndCleanup(true);
        }
    }
    CCBIPanel::onExit();
}

void ElitePassCell::updateLayer(int chapter, int index) {
    _chapter = chapter;
    _index = index;
    const std::vector<int32_t> stages = GamePassInfo::instance()->getPassWithChapter(chapter, false);
    // An index outside the list gives stage 0: with 5 stages, index 4 is the last valid one. The
    // sign is tested first because a negative index would turn huge in the cast.
    _stage =
        index >= 0 && static_cast<size_t>(index) < stages.size() ? stages[static_cast<size_t>(index)] : 0;
    updateLayer();
}

void ElitePassCell::updateLayer() {
    GamePassInfo* store = GamePassInfo::instance();
    const auto id = static_cast<uint32_t>(_stage);
    const STPassInfo* record = store->getPassInfoById(id);
    if (record == nullptr) {
        return;
    }
    const STPassInfo info = *record;
    if (_leftTime != nullptr) {
        char text[48];
        // One label serves two counts: attempts left in white, or, once none remain, the purchases
        // left in yellow.
        if (info.leftCount >= 1) {
            std::snprintf(text, sizeof text, "剩余次数:%d", info.leftCount);
            _leftTime->setColor(engine::Color3B(255, 255, 255));
        } else {
            std::snprintf(text, sizeof text, "购买次数:%d", info.leftBuy);
            _leftTime->setColor(engine::Color3B(255, 255, 0));
        }
        _leftTime->setString(text);
    }
    setShown(_lockIcon, !info.isOpen);
    const uint32_t lockLevel = store->getUnlockLevel(id);
    // getUnlockLevel gives 0 when no level requirement stands in the way, otherwise the level to
    // print.
    const bool levelOk = lockLevel == 0;
    if (_unlockLevel != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%u级解锁", lockLevel);
        _unlockLevel->setString(text);
        // A closed stage shows the lock icon instead, so the level text appears just for an open
        // stage whose level is still missing.
        _unlockLevel->setVisible(info.isOpen && !levelOk);
    }
    setShown(_newOpenTip, store->isLastOpenPassInChapter(static_cast<uint32_t>(_chapter), id) && levelOk &&
                              info.star == 0);
    const int boss = ChoosePasscell::bossOf(tbx::mapdata(id).titlehero());
    if (_header != nullptr) {
        _header->loadHeadWithBaseId(static_cast<unsigned>(boss), 0, true);
    }
    // Hidden first, because a reused row may still show the stars of its previous stage.
    setShown(_starHost, false);
    if (info.star >= 1 && levelOk) {
        setShown(_starHost, true);
        auto* stars =
            _starHost != nullptr ? dynamic_cast<AnimateNode*>(_starHost->getChildByTag(kStarTag)) : nullptr;
        if (stars == nullptr && _starHost != nullptr) {
            stars = AnimateActionManager::instance()->createAnimateNode(kStarFile);
            if (stars != nullptr) {
                stars->setTag(kStarTag);
                stars->setAnimateAutoRemove(false);
                stars->setAniDelegate(this);
                _starHost->addChild(stars);
                _starHost->setScale(kStarScale);
            }
        }
        if (stars != nullptr) {
            char timeline[32];
            // The star animation plays while it is still pending and the chapter is the newest
            // open elite one; otherwise the other timeline is used. Three stars give "3star" in
            // the first case and "3starcopy" in the second.
            const bool animate = info.starAniPending && _chapter == store->getLastOpenChapter(CopyElite);
            std::snprintf(timeline, sizeof timeline, animate ? "%ustar" : "%ustarcopy", info.star);
            stars->runAnimate(timeline, animate ? 0.5f : 0.0f);
        }
    } else {
        store->setPassUnlickPlayed(id);
    }
    if (info.star == 0) {
        runCCBAnimation(info.isOpen ? "newstage_loop" : "lock_loop", 0.0f);
    } else if (info.isOpen) {
        runCCBAnimation("Untitled Timeline", 0.0f);
    }
}

void ElitePassCell::setSelect(bool selected) {
    setShown(_selectTip, selected);
    setShown(_unselectTip, !selected);
}

void ElitePassCell::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* /*name*/,
                                                    bool /*isList*/, bool /*isLoop*/) {
    GamePassInfo::instance()->setPassStarPlayed(static_cast<uint32_t>(_stage));
}

void ElitePassCell::completedAnimationSequenceNamed(const char* name) {
    CCBIPanel::completedAnimationSequenceNamed(name);
    // The test asks whether "breaklock" begins with the finished name, so "break" passes and
    // "breaklock2" doesn't. An empty name would pass as well, which is why it is excluded first.
    if (name != nullptr && name[0] != '\0' && std::string("breaklock").rfind(name, 0) == 0) {
        runCCBAnimation("newstage_loop", 0.0f);
        GamePassInfo::instance()->setPassUnlickPlayed(static_cast<uint32_t>(_stage));
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        }
    }
}

bool ElitePassCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
