/*
 * Builds the calendar once from placeholders in its layout, then redraws it from the sign-in
 * store. Creation puts a grid, a progress bar and box animations in the placeholders' places and
 * asks the server for the month. While on screen the panel listens to the store's two signals, and
 * both lead to the same full refresh, which reloads the grid; the grid then calls back here for
 * its size and its day cells. Input goes the other way: a button's tag opens a popup or closes the
 * panel, and a touched cell acts for its own day.
 */
#include "CheckinLayer.h"

#include <cstdint>
#include <cstdio>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CheckinBox.h"
#include "CheckinDrawing.h"
#include "CheckinInstr.h"
#include "CheckinManager.h"
#include "Checkincell.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "checkin_box.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"

namespace {

using checkin::resolveButton;
using checkin::showPopup;
using checkin::tagOf;
using checkin::textf;

constexpr float kCellWidth = 115.0f;

constexpr float kCellHeight = 126.0f;

}  // namespace

CheckinLayer::CheckinLayer()
    : _members{"CheckinLayer.cpp",
               {
                   ZOV_MEMBER("m_pGridViewLayer", _gridViewLayer),
                   ZOV_MEMBER("m_pGridBgNode", _gridBgNode),
                   ZOV_MEMBER("m_pCheckinSp", _checkinSp),
                   ZOV_MEMBER("m_pCheckinDayLabel", _checkinDayLabel),
                   ZOV_MEMBER("m_pRewardSp1", _rewardSp[0]),
                   ZOV_MEMBER("m_pRewardSp2", _rewardSp[1]),
                   ZOV_MEMBER("m_pRewardSp3", _rewardSp[2]),
                   ZOV_MEMBER("m_pRewardSp4", _rewardSp[3]),
                   ZOV_MEMBER("_onegift", _giftCaption[0]),
                   ZOV_MEMBER("_twogift", _giftCaption[1]),
                   ZOV_MEMBER("_threegift", _giftCaption[2]),
                   ZOV_MEMBER("_fourgift", _giftCaption[3]),
                   ZOV_MEMBER("m_pVipNode", _vipNode),
                   ZOV_MEMBER("m_pVipTagSpNode", _vipTagSpNode),
                   ZOV_MEMBER("m_pSVipTagSpNode", _sVipTagSpNode),
                   ZOV_MEMBER("m_pVipGetNumLabel", _vipGetNumLabel),
                   ZOV_MEMBER("m_pVipGetIconSp", _vipGetIconSp),
               }} {}

CheckinLayer::~CheckinLayer() {
    ui::releaseRetained(_grid);
    ui::releaseRetained(_bar);
    // Taken by reference, so that releaseRetained gets the array's slot itself and not a copy of
    // the pointer.
    for (AnimateNode*& box : _boxes) {
        ui::releaseRetained(box);
    }
}

bool CheckinLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckinLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_gridViewLayer != nullptr && _gridBgNode != nullptr) {
        // Leaving its parent could drop the last reference to the background node, so one is held
        // until the grid has been created with it.
        _gridBgNode->retain();
        _gridBgNode->removeFromParentAndCleanup(false);
        CCGridView* grid = CCGridView::create(this, _gridViewLayer->getContentSize(), _gridBgNode);
        _gridBgNode->release();
        if (grid != nullptr) {
            grid->ignoreAnchorPointForPosition(false);
            grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            grid->setPosition(0.0f, 0.0f);
            grid->m_gridDelegate = this;
            grid->setBounceable(false);
            grid->setClippingToBounds(true);
            _gridViewLayer->addChild(grid, kGridZOrder);
            ui::setRetained(_grid, grid);
        }
    }
    // The sprite serves as picture and position for the bar and is then hidden. A change rate of
    // (1, 0) with the midpoint at x = 0 makes the bar grow in width only, from its left edge.
    if (_checkinSp != nullptr && _checkinSp->getParent() != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_checkinSp)) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setPosition(_checkinSp->getPosition());
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            _checkinSp->getParent()->addChild(bar);
            bar->setPercentage(0.0f);
            ui::setRetained(_bar, bar);
        }
        _checkinSp->setVisible(false);
    }
    // Boxes count from 1 in the table, the store and the animation names, but from 0 in the
    // arrays, hence k - 1. The captions are set even when a box has no sprite or animation.
    for (int k = 1; k <= kBoxes; ++k) {
        engine::Sprite* place = _rewardSp[k - 1];
        if (place != nullptr) {
            place->setVisible(false);
            char file[32];
            std::snprintf(file, sizeof(file), "UI_active_award%d", k);
            AnimateNode* box = AnimateActionManager::instance()->createAnimateNode(file);
            if (box != nullptr && place->getParent() != nullptr) {
                box->setPosition(place->getPosition());
                place->getParent()->addChild(box);
                box->runAnimate("award1_list", 0.0f);
                ui::setRetained(_boxes[k - 1], box);
            }
        }
        char caption[64];
        std::snprintf(caption, sizeof(caption), "%d%s",
                      static_cast<int>(tbx::checkin_box(static_cast<unsigned>(k)).day()), "天");
        ui::setText(_giftCaption[k - 1], caption);
    }
    CheckinManager::instance()->sendRequestInfo();
}

void CheckinLayer::onEnter() {
    CCBIPanel::onEnter();
    // Both handlers capture this, so the connections must not outlive the time on screen; onExit
    // cuts them. The refresh after connecting picks up whatever changed in the store before.
    _data = CheckinManager::signals().signInDataChanged.connect([this] { refreshView(); });
    _summary = CheckinManager::signals().summaryChanged.connect([this] { refreshView(); });
    refreshView();
}

void CheckinLayer::onExit() {
    _data.disconnect();
    _summary.disconnect();
    CCBIPanel::onExit();
}

void CheckinLayer::refreshView() {
    const CheckinManager* store = CheckinManager::instance();
    const int signed_ = store->getSignDay();
    if (_grid != nullptr) {
        _grid->reloadData();
        // From 21 signed days on, the offset is put back to the origin after the reload, without a
        // scroll animation.
        if (signed_ > kScrollBackAfter) {
            _grid->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
        }
    }
    ui::setText(_checkinDayLabel, textf("累计签到：%d天", signed_));
    if (_bar != nullptr) {
        const uint32_t last = tbx::checkin_box(kBoxes).day();
        // A threshold of 0 counts as reached.
        const double ratio = last == 0 ? 1.0 : static_cast<double>(signed_) / static_cast<double>(last);
        // With 7 days signed and a last threshold of 28 the ratio is 0.25 and the bar stands at
        // 25. Results outside 0 to 100 are clamped.
        _bar->setPercentage(ratio >= 1.0 ? 100.0f : static_cast<float>(ratio < 0.0 ? 0.0 : ratio * 100.0));
    }
    for (int k = 1; k <= kBoxes; ++k) {
        const uint32_t needed = tbx::checkin_box(static_cast<unsigned>(k)).day();
        const massive::BoxTimes* record = store->getSignInBoxByIndex(k);
        const uint32_t times = record != nullptr ? record->times() : 0;
        AnimateNode* box = _boxes[k - 1];
        // The box's sequence follows from days and purchases. With a threshold of 7 and 8 days
        // signed, no purchase gives the loop, one purchase the plain list, and two the emptied box
        // without its caption. The test for signed_ >= 0 comes before the cast because a negative
        // count would turn into a huge unsigned one and pass every threshold.
        const char* sequence = "award1_list";
        if (signed_ >= 0 && static_cast<uint32_t>(signed_) >= needed && times == 0) {
            sequence = "award1_loop";
        } else if (times == 2) {
            sequence = "award1_done_empty_list";
            ui::setShown(_giftCaption[k - 1], false);
        }
        if (box != nullptr) {
            box->runAnimate(sequence, 0.0f);
        }
    }
    activity::showMembershipLine(_vipNode, _vipTagSpNode, _sVipTagSpNode, _vipGetNumLabel, _vipGetIconSp,
                                 3007, 3008);
}

void CheckinLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        showPopup<CheckinInstr>();
    } else if (tag == 2) {
        removeFromParent();
    } else if (tag >= 3 && tag <= 6) {
        // Tags 3 to 6 stand for boxes 1 to 4. showPopup gives null when the popup or the top layer
        // is missing, and then there is nothing to fill.
        if (CheckinBox* box = showPopup<CheckinBox>()) {
            box->updateLayer(tag - 2);
        }
    }
}

engine::Size CheckinLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned CheckinLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    // No day records yet means an empty grid; the first reply brings the cells.
    const int cells = CheckinManager::instance()->getSignInBoxSize();
    return cells > 0 ? static_cast<unsigned>(cells) : 0u;
}

void CheckinLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    const unsigned cells = numberOfCellsInGird(nullptr);
    // Rounds up so that a part-filled line still gets its place: 31 cells give (31 + 4) / 5 = 7,
    // and 30 give 34 / 5 = 6.
    inColumn = (cells + kColumns - 1) / kColumns;
    inRow = kColumns;
}

void CheckinLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    // A cell that already holds a day is reused: it only gets its new number and is redrawn here,
    // since it is not added again. Days count from 1, grid cells from 0.
    if (auto* day = dynamic_cast<Checkincell*>(cell->getChildByTag(kCellTag))) {
        day->setCellIndex(static_cast<int>(idx) + 1);
        day->refreshView();
        return;
    }
    Checkincell* day = ZovGuiManager::createPanelOnly<Checkincell>();
    if (day == nullptr) {
        return;
    }
    day->setContentSize(engine::Size(0.0f, 0.0f));
    // The number must be set before addChild, because the day draws itself from it when it enters
    // the scene.
    day->setCellIndex(static_cast<int>(idx) + 1);
    cell->addChild(day, 0, kCellTag);
}

void CheckinLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (auto* day = dynamic_cast<Checkincell*>(cell->getChildByTag(kCellTag))) {
        day->actOnDay();
    }
}
