/*
 * Lists the star chests a finished chapter still owes the player and claims them when the player
 * goes on. The fill stores the chapter and its two star thresholds, and one check over these and
 * the progress store decides both which slots are shown and whether a claim is sent. The touch
 * lock and the move to the next chapter are borrowed from the plain prompt.
 */
#include "NextMapReward.h"

#include "ChoosePassRewards.h"
#include "CmdHandler.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "NextMapLayer.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "droplistdata.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "message.pb.h"

NextMapReward::NextMapReward()
    : _members{"NextMapReward.cpp",
               {
                   ZOV_MEMBER("rewardIcon1", _icon1),
                   ZOV_MEMBER("rewardIcon2", _icon2),
                   ZOV_MEMBER("rewardLabel1", _label1),
                   ZOV_MEMBER("rewardLabel2", _label2),
               }} {}

NextMapReward::~NextMapReward() = default;

void NextMapReward::showNextRewardMapLayer(int chapter, bool normal) {
    gamedata::instance()->setChapterType(normal ? 1 : 2);
    bool added = false;
    // The flag comes back true only when this call put the prompt up, which keeps a prompt already
    // on show from being filled for another chapter.
    NextMapReward* prompt = GuiManager::instance()->showCentredOnTopLayer<NextMapReward>(&added);
    if (added) {
        prompt->updateLayer(chapter);  // once, when put up
    }
}

// Compares the store's current stars with the thresholds kept by updateLayer, so the answer can
// change while the prompt is open. With thresholds 10 and 20 and 15 stars, chest 1 is claimable if
// not taken and chest 2 is not. A chest number other than 1 is treated as chest 2.
bool NextMapReward::claimable(int chest) const {
    const auto chapter = static_cast<uint32_t>(_chapter);
    const STMapStarReward chests = GamePassInfo::instance()->getRewardMapWithId(chapter);
    const uint32_t stars = GamePassInfo::instance()->getChapterStarNum(_chapter, false);
    return chest == 1 ? !chests.taken1 && stars >= _threshold1 : !chests.taken2 && stars >= _threshold2;
}

void NextMapReward::updateLayer(int chapter) {
    _chapter = chapter;
    const pb::mapcopydata_data& row = tbx::mapcopydata(static_cast<uint32_t>(chapter));
    _threshold1 = row.starnum1();
    _threshold2 = row.starnum2();
    engine::Sprite* icons[] = {_icon1, _icon2};
    engine::LabelTTF* labels[] = {_label1, _label2};
    // Both slots are hidden first, so a slot that gets no chest shows nothing from the layout or
    // an earlier fill.
    for (int i = 0; i < 2; ++i) {
        if (icons[i] != nullptr) {
            icons[i]->setVisible(false);
        }
        if (labels[i] != nullptr) {
            labels[i]->setVisible(false);
        }
    }
    // The slot advances only for a claimable chest, so the rewards close up: with chest 1 taken
    // and chest 2 due, chest 2 appears in the first slot.
    size_t slot = 0;
    for (int chest = 1; chest <= 2; ++chest) {
        if (!claimable(chest)) {
            continue;
        }
        const pb::droplistdata_listdata& drop =
            tbx::droplistdata(chest == 1 ? row.rewards1() : row.rewards2());
        // One item and one count are shown for each chest, taken from the front of the drop row's
        // two texts.
        const uint32_t item = ChoosePassRewards::leadingNumber(drop.dropitemid());
        const uint32_t count = ChoosePassRewards::leadingNumber(drop.dropitemnum());
        if (icons[slot] != nullptr) {
            ui::showFrame(icons[slot],
                          tbx::itemlistdata(item).itempics());  // a missing frame toasts its name
            icons[slot]->setVisible(true);
        }
        if (labels[slot] != nullptr) {
            labels[slot]->setString(std::to_string(count));
            labels[slot]->setVisible(true);
        }
        ++slot;
    }
}

void NextMapReward::onEnter() {
    CCBIPanel::onEnter();
    NextMapLayer::lockTouches(true);
}

void NextMapReward::onExit() {
    // As the plain prompt: off the stage, touches are free again.
    NextMapLayer::lockTouches(false);
    CCBIPanel::onExit();
}

void NextMapReward::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    NextMapLayer::lockTouches(false);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button != nullptr && button->getTag() == kGoOnTag) {
        NextMapLayer::goOnInChapterScreen();
        // The chests are checked again at the press, and a single request goes out even when both
        // are due. It names the prompt's own chapter, which the chapter screen's move does not
        // alter.
        if (claimable(1) || claimable(2)) {
            msg::GetMapPhaseReward claim;
            claim.set_mapid(static_cast<uint32_t>(_chapter));
            claim.set_type(1);
            CmdHandler::instance()->send_protomsg(claim);
        }
    }
    // Removing may release this panel while its button reports.
    retain();
    autorelease();
    removeFromParent();
}

bool NextMapReward::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NextMapReward::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &NextMapReward::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
