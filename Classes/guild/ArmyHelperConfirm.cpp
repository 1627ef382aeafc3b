/*
 * Fills a popup for one entry of the guild mercenary list and sends the hire request for it. The
 * opener sets the index and then calls setUIData(), which writes the texts, copies the card into
 * _card and schedules createHerCell() to build the hero row from that copy. clickconfirm() looks
 * the index up in the list again, sends the request and pops the popup, while clickcancel() only
 * pops it.
 */
#include "ArmyHelperConfirm.h"

#include <cstdlib>
#include <vector>

#include "ArmyMercenarycell.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "skillbody.pb.h"
#include "union.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr const char* kHeroRowKey = "ArmyHelperConfirm::createHerCell";
const engine::Vec2 kHeroRowOffset(30.0f, 200.0f);

}  // namespace

ArmyHelperConfirm::ArmyHelperConfirm()
    : _members{"Classes/ArmyHelperConfirm",
               {ZOV_MEMBER("description", _description), ZOV_MEMBER("username", _username),
                ZOV_MEMBER("hero", _hero)}} {}

ArmyHelperConfirm::~ArmyHelperConfirm() {
    ui::releaseRetained(_heroRow);
}

void ArmyHelperConfirm::onExit() {
    // The scheduled callback captures this, so one still pending is dropped when the popup leaves
    // the stage within the delay.
    unschedule(kHeroRowKey);
    CCBIPanel::onExit();
}

bool ArmyHelperConfirm::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyHelperConfirm::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    // Selector names are compared exactly, lower case included; others go on to the base class.
    if (target == this) {
        if (selectorName == "clickcancel") {
            return engine::controlHandler(this, &ArmyHelperConfirm::clickcancel);
        }
        if (selectorName == "clickconfirm") {
            return engine::controlHandler(this, &ArmyHelperConfirm::clickconfirm);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyHelperConfirm::setUIData() {
    const std::vector<Union::mercenaryList>& list = getLegionData()->getMercenaryList();
    // Leaving here keeps the earlier texts and _card as they were and schedules no hero row.
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= list.size()) {
        return;
    }
    const Union::mercenaryList& entry = list[static_cast<size_t>(_currentindex)];
    // Scheduling before _card is set is harmless: the callback runs only after the delay, when
    // this method has finished.
    scheduleOnce(
        kHeroRowKey, [this](float) { createHerCell(); }, kHeroRowDelay);
    // Copied by value, because the list may have changed by the time the delayed row is filled.
    _card = entry.card();

    // "star,skill;star,skill;...": the skill of the highest stage reached,
    // when the stages rise along the text.
    const std::vector<std::string> entries = tbx::listItems(tbx::unitdata(_card.baseid()).updateskill(), ";");
    // Both branches set the anchor, so a popup filled a second time does not keep the placement of
    // the other case.
    if (entries.empty()) {
        if (_description != nullptr) {
            _description->setAnchorPoint(engine::Vec2(0.2f, 0.3f));
        }
        ui::setText(_description, "无技能");
    } else {
        if (_description != nullptr) {
            _description->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        // No stage reached yet shows no other mercenary's skill.
        ui::setText(_description, std::string());
        const int stars = static_cast<int>(_card.star());
        // The loop does not stop at a stage out of reach, so the last match wins. With
        // "1,101;3,102;5,103" and 4 stars it writes the text of skill 101, replaces it with that
        // of 102 and skips 103.
        for (const std::string& stage : entries) {
            const std::vector<std::string> parts = tbx::listItems(stage, ",");
            // An entry without both parts ends the scan; a description already written by an
            // earlier entry stays.
            if (parts.size() < 2) {
                break;
            }
            if (tbx::itemInt(parts[0]) <= stars) {
                const uint32_t skill = tbx::itemUnsigned(parts[1]);
                ui::setText(_description, tbx::skillbody(skill).desc());
            }
        }
    }
    ui::setText(_username, entry.name());
}

void ArmyHelperConfirm::createHerCell() {
    // The row is built once and kept; later fills reuse it and only replace its data.
    if (_heroRow == nullptr) {
        if (ArmyMercenarycell* row = ZovGuiManager::createPanelOnly<ArmyMercenarycell>()) {
            // The row is for display here, so it takes no touches of its own.
            row->setTouchEnabled(false);
            row->ignoreAnchorPointForPosition(false);
            row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            // An unbound hero node counts as the origin. With hero at (10, 20) the row lands at
            // (40, 220), without it at (30, 200).
            const engine::Vec2 at = _hero != nullptr ? _hero->getPosition() : engine::Vec2();
            row->setPosition(engine::Vec2(at.x + kHeroRowOffset.x, at.y + kHeroRowOffset.y));
            addChild(row, 0);
            ui::setRetained(_heroRow, row);
        }
    }
    // Still null when the panel could not be created; the popup then shows its texts without a
    // hero row.
    if (_heroRow != nullptr) {
        _heroRow->setType(ArmyMercenarycell::kConfirm);
        _heroRow->setCellData(_card, std::string());
    }
}

void ArmyHelperConfirm::clickcancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel();
}

void ArmyHelperConfirm::clickconfirm(engine::Ref* /*sender*/, unsigned /*event*/) {
    const std::vector<Union::mercenaryList>& list = getLegionData()->getMercenaryList();
    // The list may have shrunk since the popup was filled, so the index is checked again.
    // Returning here sends nothing and leaves the popup open.
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= list.size()) {
        return;
    }
    const Union::mercenaryList& entry = list[static_cast<size_t>(_currentindex)];
    Union::reqHireMercenary request;
    // The entry is a reference into the list, so both ids are copied into the request before it is
    // sent.
    request.set_char_id(entry.charid());
    request.set_card_id(entry.card().thisid());
    request.set_mapid(DataPool::instance()->getCurrentMapId());
    CmdHandler::instance()->send_protomsg(request);
    // Popping may release this panel: nothing of it is used after.
    GuiManager::instance()->popPanel();
}
