/*
 * Draws one day of the sign-in calendar from CheckinManager and turns a tap on it into the action
 * that fits the day. The day given to setCellIndex must be in place before onEnter, because
 * refreshView looks up the record and the state by it. refreshView keeps the state in _status, and
 * actOnDay later chooses by that stored value, so a tap follows what was last drawn.
 */
#include "Checkincell.h"

#include <cstdint>

#include "ActivityDrawing.h"
#include "CheckinDrawing.h"
#include "CheckinManager.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "massive.pb.h"

namespace {

using checkin::resolveButton;
using checkin::tagOf;
using checkin::textf;

}  // namespace

Checkincell::Checkincell()
    : _members{"Checkincell.cpp",
               {
                   ZOV_MEMBER("m_pPinzhiSp", _pinzhiSp),
                   ZOV_MEMBER("m_pIconSp", _iconSp),
                   ZOV_MEMBER("m_pCellStatus", _cellStatus),
                   ZOV_MEMBER("m_pPatchLabel", _patchLabel),
                   ZOV_MEMBER("m_pAnimateSp", _animateSp),
                   ZOV_MEMBER("m_pZheZhaoSp", _zheZhaoSp),
                   ZOV_MEMBER("m_pItemNum", _itemNum),
                   ZOV_MEMBER("m_pDayLabel", _dayLabel),
               }} {}

bool Checkincell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // Names are bound only when this cell is the target; other targets and unknown names go to the
    // base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler Checkincell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void Checkincell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void Checkincell::refreshView() {
    // A refresh starts again from "default", so a cell that was playing "hint_loop" does not carry
    // it over once its day is signed.
    if (isSequenceExist("default")) {
        runCCBAnimation("default", 0.0f);
    }
    ui::setShown(_zheZhaoSp, false);
    const CheckinManager* store = CheckinManager::instance();
    const massive::SignInData* record = store->getSignInDataByIndex(_day);
    // A day without a record ends here, before its labels, icons or state are touched.
    if (record == nullptr) {
        return;
    }
    ui::setText(_dayLabel, textf("%d天", _day));
    const pb::itemlistdata_data& item = tbx::itemlistdata(record->item_id());
    ui::showFrame(_pinzhiSp, tbx::itemlistquality(item.level()).framesmall());
    ui::showFrame(_iconSp, item.itempics());
    ui::setText(_itemNum, textf("%d", static_cast<int>(record->number())));
    // Both marks are hidden first because a cell is redrawn in place: a day that goes from make-up
    // to signed must lose _patchLabel when _cellStatus appears.
    ui::setShown(_cellStatus, false);
    ui::setShown(_patchLabel, false);
    _status = kPlain;
    _status = store->dayState(_day);
    if (_status == kSigned) {
        ui::setShown(_cellStatus, true);
        ui::showFrame(_cellStatus, "CheckIn_lvgou.png");
    } else if (_status == kMakeUp) {
        ui::setShown(_patchLabel, true);
    } else if (_status == kSignToday && isSequenceExist("hint_loop")) {
        runCCBAnimation("hint_loop", 0.0f);
    }
}

void Checkincell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        actOnDay();
    }
}

void Checkincell::actOnDay() {
    switch (_status) {
        case kSignToday: {
            massive::SignInCmd sign;
            sign.set_day(static_cast<uint32_t>(_day));
            CmdHandler::instance()->send_protomsg(sign);
            GuiManager::instance()->addLoadingPanel(false);
            break;
        }
        // This only asks for the make-up offer; the request carries no day.
        case kMakeUp:
            CmdHandler::instance()->send_protomsg(massive::RequestSignInTimesCmd());
            break;
        default:
            // Plain and signed days both land here and show the reward's item information,
            // provided the store has a record for the day.
            if (const massive::SignInData* record = CheckinManager::instance()->getSignInDataByIndex(_day)) {
                GuiManager::instance()->addItemInfoPanel(record->item_id());
            }
            break;
    }
}
