/*
 * Keeps a chapter's star count on screen and lets its two chests be previewed or claimed. The
 * count shown is held apart from the stored one: choosing a chapter takes the settled stars, and a
 * flight sets it back and raises it by one per landing. Every change ends in the parameterless
 * updateLayer, which rereads the chest state and thresholds and redraws. Claims go out as a
 * message, and the chests change look when the stored state is announced.
 */
#include "StarRewardLayer.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "ChoosePassRewards.h"
#include "CmdHandler.h"
#include "GameActions.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "StarChests.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapcopydata.pb.h"
#include "message.pb.h"

namespace {

const char* const kFlyFile = "UI_stagestarfly";
const int kStarSound = 1016;

}  // namespace

// The random seed varies the flight curves from run to run; seedShift replaces it when repeatable
// curves are wanted.
StarRewardLayer::StarRewardLayer()
    : _members{"StarRewardLayer.cpp",
               {
                   ZOV_MEMBER("StarInfoLabel", _starLabel),
                   ZOV_MEMBER("starReward1", _chestHost1),
                   ZOV_MEMBER("starReward2", _chestHost2),
               }},
      _shiftDraw(std::random_device{}()) {}

StarRewardLayer::~StarRewardLayer() = default;

// The marks are added after the chests, on the same hosts, so that they draw over them. The hosts
// must be bound by now, or the pieces get no parent.
void StarRewardLayer::onCreate() {
    CCBIPanel::onCreate();
    _chest1 = campaign::chestNode("UI_star_award1", _chestHost1);
    _chest2 = campaign::chestNode("UI_star_award2", _chestHost2);
    _claimed1 = campaign::claimedMark(_chestHost1);
    _claimed2 = campaign::claimedMark(_chestHost2);
}

void StarRewardLayer::onEnter() {
    CCBIPanel::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, "ChoosePass_OpenRewards",
                                                           [this](engine::Ref*) { updateLayer(); });
    // The chest notice can come before the chest's state: redraw on the state too.
    _starRewards = GamePassInfo::signals().starRewardsChanged.connect([this] { updateLayer(); });
}

// Both callbacks capture this, so each subscription made in onEnter has to end here before the
// layer can go away.
void StarRewardLayer::onExit() {
    _starRewards.disconnect();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    CCBIPanel::onExit();
}

// Passing false leaves out stars whose animation is still pending; showStarFly passes true to
// count them too.
void StarRewardLayer::updateLayer(int32_t chapter) {
    _chapter = chapter;
    _shownStars = GamePassInfo::instance()->getChapterStarNum(chapter, false);
    updateLayer();
}

// Needs _chapter and _shownStars set beforehand. With 10 stages and 21 stars the label reads
// "21/30", as a stage gives at most 3.
void StarRewardLayer::updateLayer() {
    GamePassInfo* store = GamePassInfo::instance();
    const size_t stages = store->getallPassWithChapter(_chapter).size();
    if (_starLabel != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%u/%u", _shownStars, unsigned(stages * 3));
        _starLabel->setString(text);
    }
    const pb::mapcopydata_data& row = tbx::mapcopydata(static_cast<uint32_t>(_chapter));
    _threshold1 = row.starnum1();
    _threshold2 = row.starnum2();
    const STMapStarReward chests = store->getRewardMapWithId(static_cast<uint32_t>(_chapter));
    const struct {
        AnimateNode* chest;
        engine::Sprite* mark;
        uint32_t threshold;
        bool taken;
    } rows[kChestCount] = {{_chest1, _claimed1, _threshold1, chests.taken1},
                           {_chest2, _claimed2, _threshold2, chests.taken2}};
    // With thresholds 15 and 30 and 21 stars shown, an unclaimed first chest loops its glow while
    // the second rests. A claimed chest also rests, with its mark on. Both chest animations must
    // have these two timeline names.
    for (const auto& chest : rows) {
        if (chest.chest != nullptr) {
            chest.chest->runAnimate(
                _shownStars >= chest.threshold && !chest.taken ? "award1_loop" : "award1_list", 0.0f);
        }
        if (chest.mark != nullptr) {
            chest.mark->setVisible(chest.taken);
        }
    }
}

// Sets the counter back by the stars about to fly, so that the landings bring it up to the full
// count: 12 stars with 3 flying start at 9. If more fly than are stored, it starts at 0 rather
// than wrapping round.
float StarRewardLayer::showStarFly(int32_t count, const engine::Vec2& start, float delay) {
    const uint32_t all = GamePassInfo::instance()->getChapterStarNum(_chapter, true);
    const uint32_t flying = count > 0 ? static_cast<uint32_t>(count) : 0u;
    _shownStars = all > flying ? all - flying : 0u;
    updateLayer();
    // The stars hang on the top layer, not on this panel, so the landing point is worked out in
    // world coordinates.
    const engine::Vec2 base =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const engine::Vec2 landing(base.x + 29.0f, base.y + 35.0f);
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    for (int32_t i = 0; i < count; ++i) {
        // Stars start 50 apart: three of them leave from 48 left, 2 right and 52 right of the
        // start point.
        const engine::Vec2 from(start.x - 48.0f + 50.0f * float(i), start.y);
        AnimateNode* star = AnimateActionManager::instance()->createAnimateNode(kFlyFile);
        if (star == nullptr) {
            return 0.0f;
        }
        star->setAnimateAutoRemove(false);
        star->setPosition(from);
        if (top != nullptr) {
            top->addChild(star);
        }
        // Both control points sit at the middle of the path, pushed 100 to 199 to the left, so
        // each star bends by a different amount.
        const float shift = 100.0f + float(_shiftDraw() % 100u);
        const engine::Vec2 mid((from.x + landing.x) * 0.5f - shift, (from.y + landing.y) * 0.5f);
        engine::BezierConfig curve;
        curve.endPosition = landing;
        curve.controlPoint1 = mid;
        curve.controlPoint2 = mid;
        // The order matters: the star stays hidden until its sound action is over, counts up only
        // after its flight, and removes itself last, since auto-remove is off.
        star->runAction(engine::Sequence::create(
            {engine::Hide::create(), CCSoundAction::create(kStarSound, delay), engine::Show::create(),
             engine::EaseIn::create(engine::BezierTo::create(1.0f, curve), 1.0f), engine::Hide::create(),
             engine::CallFunc::create([this] { addStarNum(); }), engine::RemoveSelf::create()}));
        delay += 0.5f;
    }
    // Each star adds 0.5 to the delay: two stars from delay 0 get delays 0 and 0.5, and the result
    // is 1.0 + 0.7 = 1.7.
    return count > 0 ? delay + 0.7f : delay;
}

void StarRewardLayer::addStarNum() {
    ++_shownStars;
    updateLayer();
}

void StarRewardLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (SceneMainCharacter::instance()->checkZeroInfo()) {
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : 0;
    if (tag != 1 && tag != 2) {
        return;
    }
    const STMapStarReward chests =
        GamePassInfo::instance()->getRewardMapWithId(static_cast<uint32_t>(_chapter));
    // The test uses the stars shown, so a chest whose last star is still flying opens the preview
    // instead of claiming.
    const bool taken = tag == 1 ? chests.taken1 : chests.taken2;
    const uint32_t threshold = tag == 1 ? _threshold1 : _threshold2;
    if (taken) {
        return;
    }
    if (_shownStars < threshold) {
        ChoosePassRewards::showChoosePassRewards(_chapter, tag);
        return;
    }
    // The claim names the chest by its star threshold, not by its button tag. Nothing is marked as
    // taken here; that waits for the stored state to change.
    msg::GetMapPhaseReward claim;
    claim.set_mapid(static_cast<uint32_t>(_chapter));
    claim.set_star(threshold);
    claim.set_type(0);
    CmdHandler::instance()->send_protomsg(claim);
}

bool StarRewardLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler StarRewardLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &StarRewardLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
