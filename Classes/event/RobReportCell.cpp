/*
 * Draws one row of the rob log. onCreate puts a HeroHeader into each slot holder (tags 1 to
 * kSlots) and one into the item holder; updateCell then fills them from the RobData entry at the
 * given index, so the heads show only if onCreate ran first. Heads are hidden rather than removed,
 * as a row can be filled again with another report.
 */
#include "RobReportCell.h"

#include <cstring>
#include <ctime>

#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "RobData.h"
#include "RobPanelText.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"

namespace {

const engine::Vec2 kHeadAt(38.0f, 38.0f);

HeroHeader* addHead(engine::Node* holder) {
    // A holder the layout lacks gives null, which the callers accept.
    if (holder == nullptr) {
        return nullptr;
    }
    HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head != nullptr) {
        head->setPosition(kHeadAt);
        head->setNumsVisible(false);
        head->setButtonEnable(false);
        // The tag is how getSlotHead finds the head again.
        holder->addChild(head, 0, RobReportCell::kHeadTag);
    }
    return head;
}

}  // namespace

RobReportCell::RobReportCell()
    : _members{"RobReportCell.cpp",
               {ZOV_MEMBER("WinSprite", _winSprite), ZOV_MEMBER("againSprite", _againSprite),
                ZOV_MEMBER("playerName", _playerName), ZOV_MEMBER("fightPoint", _fightPoint),
                ZOV_MEMBER("reportTimeLabel", _reportTimeLabel), ZOV_MEMBER("robItem", _robItem)}} {}

RobReportCell::~RobReportCell() {
    ui::releaseRetained(_itemHead);
}

bool RobReportCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RobReportCell::onCreate() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        addHead(getChildByTag(slot));
    }
    // Only the item head is kept as a member; the slot heads are looked up by tag.
    ui::setRetained(_itemHead, addHead(_robItem));
}

void RobReportCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

HeroHeader* RobReportCell::getSlotHead(int slot) const {
    engine::Node* holder = getChildByTag(slot);
    return holder != nullptr ? dynamic_cast<HeroHeader*>(holder->getChildByTag(kHeadTag)) : nullptr;
}

std::string RobReportCell::reportTime(uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Gives the device's local time; the _r form fills our own struct instead of a shared one.
    if (localtime_r(&t, &local) == nullptr) {
        return std::string();
    }
    char text[1024];
    // strftime returns 0 when the text does not fit, and the buffer's contents cannot be relied on
    // then.
    if (std::strftime(text, sizeof text, "%Y/%m/%d   %H:%M:%S", &local) == 0) {
        return std::string();
    }
    return text;
}

const char* RobReportCell::outcomeFrame(uint32_t result) {
    static const char* const kFrames[] = {"jjcTZ_tiaozhanshengli.png", "jjcTZ_tiaozhanshibai.png",
                                          "jjcTZ_fangshoushengli.png", "jjcTZ_fangshoushibai.png"};
    // The value is unsigned, so one comparison covers the table: 0 to 3 pick a picture, 4 and
    // above give null.
    return result < 4 ? kFrames[result] : nullptr;
}

void RobReportCell::updateCell(int index) {
    _index = index;
    const Cmd::RobLogData* report = getRobData()->getRobLogInfoByIndex(index);
    // An index without a report leaves the row's nodes as they were.
    if (report == nullptr) {
        return;
    }
    ui::setText(_playerName, rob::fieldText(report->name));
    ui::setText(_reportTimeLabel, reportTime(report->time));
    if (_itemHead != nullptr) {
        // No fragment: the head hides without looking up an item 0.
        if (report->itemId != 0) {
            _itemHead->loadDaoJuWithId(report->itemId, 0, false);
        }
        _itemHead->setVisible(report->itemId != 0);
    }
    // Another outcome keeps the picture the row showed.
    if (const char* frame = outcomeFrame(report->result); frame != nullptr && _winSprite != nullptr) {
        ui::showFrame(_winSprite, frame);
    }
    ui::setShown(_againSprite, report->isAgain == 1);
    ui::setText(_fightPoint, rob::textf("%u", report->fightPoint));
    for (int slot = 1; slot <= kSlots; ++slot) {
        HeroHeader* head = getSlotHead(slot);
        if (head == nullptr) {
            continue;
        }
        uint32_t baseId = 0;
        // The base id is the first four bytes of the hero's entry, and memcpy reads them whatever
        // their alignment. Slots count from 1, so slot 1 reads heroes[0]. An id of 0 means no
        // hero: the head hides and nothing is loaded.
        std::memcpy(&baseId, report->heroes[slot - 1], sizeof baseId);
        head->setVisible(baseId != 0);
        if (baseId != 0) {
            head->loadHeadWithBaseId(baseId, 0, false);
        }
    }
}
