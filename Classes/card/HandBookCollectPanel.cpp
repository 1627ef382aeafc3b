/*
 * Shows two reward tiers side by side, blue in set 0 and purple in set 1, each drawn by the same
 * routine from the manager's progress. The layout loader first fills the set fields by name;
 * entering then draws once and subscribes to progress, and leaving unsubscribes. A claim changes
 * nothing here: it sends a request, and the next progress signal brings the redraw.
 */
#include "HandBookCollectPanel.h"

#include <algorithm>
#include <cstdio>

#include "CardRows.h"
#include "CmdHandler.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiangxingcollect.pb.h"

namespace {

// The bar's fill is added to the same parent with no order given, so the text needs a higher one
// to stay readable on top of it.
constexpr int kTextZOrder = 2;

// The leading decimal digits of a text (0 when there are none), held at the
// largest int.
int leadingNumber(const std::string& text) {
    // Clamping after each digit keeps the 64-bit value from overflowing however long the text is:
    // the largest step is 2147483647 * 10 + 9. "12x" gives 12, and "-5" gives 0 because the sign
    // ends the scan at once.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int>(value);
}

}  // namespace

// Layout names ending in 1 fill `_sets[0]` and those ending in 2 fill `_sets[1]`. The timers have
// no layout name, as drawSet makes them.
HandBookCollectPanel::HandBookCollectPanel()
    : _members{"HandBookCollectPanel.cpp",
               {ZOV_MEMBER("frame1", _sets[0].frame), ZOV_MEMBER("icon1", _sets[0].icon),
                ZOV_MEMBER("num1", _sets[0].num), ZOV_MEMBER("desc1", _sets[0].desc),
                ZOV_MEMBER("bar1", _sets[0].bar), ZOV_MEMBER("progress1", _sets[0].progress),
                ZOV_MEMBER("btn1", _sets[0].btn), ZOV_MEMBER("finishImg1", _sets[0].finishImg),
                ZOV_MEMBER("frame2", _sets[1].frame), ZOV_MEMBER("icon2", _sets[1].icon),
                ZOV_MEMBER("num2", _sets[1].num), ZOV_MEMBER("desc2", _sets[1].desc),
                ZOV_MEMBER("bar2", _sets[1].bar), ZOV_MEMBER("progress2", _sets[1].progress),
                ZOV_MEMBER("btn2", _sets[1].btn), ZOV_MEMBER("finishImg2", _sets[1].finishImg)}} {}

HandBookCollectPanel::~HandBookCollectPanel() {
    for (Set& set : _sets) {
        // Balances the setRetained in drawSet; the timer's parent holds its own reference.
        ui::releaseRetained(set.timer);
    }
}

bool HandBookCollectPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    // A name the binding doesn't take falls through to the base panel, so inherited members still
    // resolve.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HandBookCollectPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &HandBookCollectPanel::clickClose);
    }
    if (target == this && selectorName == "clickGain") {
        return engine::controlHandler(this, &HandBookCollectPanel::clickGain);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void HandBookCollectPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The qualified call runs this class's version even if a subclass overrides it, while the
    // signal handler below goes through the override.
    HandBookCollectPanel::updateBaseInfo();
    _progress = HandBookManager::signals().progressChanged.connect([this] { updateBaseInfo(); });
}

void HandBookCollectPanel::onExit() {
    // The handler captures `this`, so it is cut before the panel leaves the screen.
    _progress.disconnect();
    CCBIPanel::onExit();
}

void HandBookCollectPanel::refreshView() {
    for (Set& set : _sets) {
        // Only a node's own parent can reorder it, and a layout may lack the text, so both are
        // checked.
        if (set.progress != nullptr && set.progress->getParent() != nullptr) {
            set.progress->getParent()->reorderChild(set.progress, kTextZOrder);
        }
    }
}

void HandBookCollectPanel::updateBaseInfo() {
    const HandBookManager* book = HandBookManager::instance();
    const card::CardNumber* progress = book->getCardProgress();
    drawSet(_sets[0], progress->blue_number(), progress->blue_target(), book->getBlueCardMaxTableId(),
            "收集%d个蓝色品质武将");
    drawSet(_sets[1], progress->purple_number(), progress->purple_target(), book->getPurpleCardMaxTableId(),
            "收集%d个紫色以上品质武将");
}

void HandBookCollectPanel::drawSet(Set& set, uint32_t count, uint32_t target, uint32_t lastTier,
                                   const char* goalFormat) {
    // A finished colour has a marker instead of a tier id as its target, so the last tier's row is
    // looked up to keep a reward and goal on display.
    const bool done = target == HandBookManager::kAllTiersDone;
    ui::setShown(set.finishImg, done);
    const uint32_t id = done ? lastTier : target;
    const pb::jiangxingcollect_collect& row = card::rowOf(tbx::jiangxingcollect(), id);
    const uint32_t need = row.num();
    // The reward is written as "item,count": "1001,50" gives item 1001 and count 50. A missing
    // part reads as 0.
    const std::vector<std::string> parts = tbx::listItems(row.item(), ",");
    const int itemId = parts.empty() ? 0 : leadingNumber(parts[0]);
    const int rewardCount = parts.size() < 2 ? 0 : leadingNumber(parts[1]);
    // Without an item id the icon and frame keep what they showed before.
    if (itemId != 0) {
        const pb::itemlistdata_data& item = card::rowOf(tbx::itemlistdata(), static_cast<uint32_t>(itemId));
        ui::showFrame(set.icon, item.itempics());
        ui::showFrame(set.frame, card::rowOf(tbx::itemlistquality(), item.level()).framesmall());
    }
    char text[1024];
    std::snprintf(text, sizeof text, "%d", rewardCount);
    ui::setText(set.num, text);
    // The format has to hold exactly one %d, which takes the tier's goal.
    std::snprintf(text, sizeof text, goalFormat, static_cast<int>(need));
    ui::setText(set.desc, text);
    ui::setShown(set.btn, count >= need && !done);
    std::snprintf(text, sizeof text, "%u/%u", count, need);
    ui::setText(set.progress, text);
    // Built on the first draw that finds the bar in a parent, then reused, since later draws only
    // move the percentage.
    if (set.timer == nullptr && set.bar != nullptr && set.bar->getParent() != nullptr) {
        if (engine::ProgressTimer* timer = engine::ProgressTimer::create(set.bar)) {
            timer->setType(engine::ProgressTimer::Type::BAR);
            // Midpoint x 0 with a change rate of 1 across and 0 down makes the bar grow from left
            // to right at full height.
            timer->setMidpoint(engine::Vec2(0.0f, 1.0f));
            timer->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            timer->setPosition(set.bar->getPosition());
            timer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            set.bar->getParent()->addChild(timer);
            ui::setRetained(set.timer, timer);
        }
        // The timer draws the same picture in the same place, so the plain bar would otherwise
        // always look full.
        set.bar->setVisible(false);
    }
    if (set.timer != nullptr) {
        // A tier that asks for no hero is reached: a full bar, no division.
        const float percent =
            need == 0 ? 100.0f
                      : static_cast<float>(std::min(count, need)) * 100.0f / static_cast<float>(need);
        // The count is held at the goal before dividing: 3 of 10 gives 30, and 15 of 10 gives 100.
        set.timer->setPercentage(percent);
    }
}

void HandBookCollectPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Leaving the parent may drop the last reference to the panel, so nothing may use it after
    // this call.
    removeFromParent();
}

void HandBookCollectPanel::clickGain(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Both claim buttons share this handler and differ only by tag. A sender that isn't a node
    // gets 0, which sends nothing.
    const int tag = button != nullptr ? button->getTag() : 0;
    if (tag == kBlueTag) {
        CmdHandler::instance()->send_protomsg(card::RequestBlueCollect());
    } else if (tag == kPurpleTag) {
        CmdHandler::instance()->send_protomsg(card::RequestPurpleCollect());
    }
}
