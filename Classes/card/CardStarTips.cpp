/*
 * Draws one hero's stars with the price of the next one, and sends the request that lights it. The
 * hero id set by setCardId keys it all: the star record, the table rows and the request, so it has
 * to be set before updateBaseInfo runs. A redraw goes from updateBaseInfo to drawCost, and repeats
 * on each star push between onEnter and onExit. Confirming changes nothing here by itself; the
 * stars move when the push arrives, and a full set of stars closes the panel.
 */
#include "CardStarTips.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardRows.h"
#include "CardStarDrawing.h"
#include "CardStarPage.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "Package.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiangxingdata.pb.h"
#include "notifymanager.h"

namespace {

using cardstar::kStars;
using cardstar::recordOf;
using cardstar::setColour;
using cardstar::starRow;

const engine::Color3B kEnough(255, 255, 255);

const engine::Color3B kShort(255, 0, 0);

// The leading decimal digits of a text (0 when there are none), held at the
// largest int.
int leadingNumber(const std::string& text) {
    // Reading stops at the first character that is not a digit, so "12a3" gives 12 and "-5" gives
    // 0. The result is therefore never negative, which drawCost relies on when it casts it to
    // unsigned.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Clamping at each digit, not once at the end, keeps the next multiplication by ten within
        // 64 bits however long the text is.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int>(value);
}

}  // namespace

// The layout's names count from 1 and the arrays from 0, so "star1" fills _star[0]. A name the
// layout lacks leaves its field null, hence the null checks before nodes are used.
CardStarTips::CardStarTips()
    : _members{"CardStarTips.cpp",
               {ZOV_MEMBER("star1", _star[0]), ZOV_MEMBER("star2", _star[1]), ZOV_MEMBER("star3", _star[2]),
                ZOV_MEMBER("buff1", _buff[0]), ZOV_MEMBER("buff2", _buff[1]), ZOV_MEMBER("buff3", _buff[2]),
                ZOV_MEMBER("icon1", _icon[0]), ZOV_MEMBER("icon2", _icon[1]),
                ZOV_MEMBER("qualityIcon1", _qualityIcon[0]), ZOV_MEMBER("qualityIcon2", _qualityIcon[1]),
                ZOV_MEMBER("own1", _own[0]), ZOV_MEMBER("own2", _own[1]), ZOV_MEMBER("need1", _need[0]),
                ZOV_MEMBER("need2", _need[1]), ZOV_MEMBER("sureBtn", _sureBtn),
                ZOV_MEMBER("cancelBtn", _cancelBtn), ZOV_MEMBER("cancelWriting", _cancelWriting),
                ZOV_MEMBER("sureWriting", _sureWriting)}} {}

// Gives back the references taken through setRetained in updateBaseInfo and drawCost.
CardStarTips::~CardStarTips() {
    ui::releaseRetained(_animation);
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool CardStarTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardStarTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CardStarTips::clickClose);
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &CardStarTips::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardStarTips::onEnter() {
    CCBIPanel::onEnter();
    // Has to come before a redraw, since updateBaseInfo moves the cancel button and its writing to
    // the positions recorded here.
    refreshView();
    // After the page's redraw, so a closing panel leaves the page re-sorted.
    _stars = HandBookManager::signals().cardStarChanged.connect(1, [this] { updateBaseInfo(); });
}

// Can run inside the star signal's own handler, when updateBaseInfo finds the last star lit and
// removes the panel.
void CardStarTips::onExit() {
    _stars.disconnect();
    CCBIPanel::onExit();
    // The lists kept their order while this panel was open.
    if (CardStarPage* page = ZovGuiManager::getPanel<CardStarPage>()) {
        // A page that exists but is off screen is not redrawn.
        if (page->isRunning()) {
            page->updateBaseInfo();
        }
    }
}

void CardStarTips::refreshView() {
    if (_cancelBtn != nullptr) {
        _cancelBtnHome = _cancelBtn->getPosition();
    }
    if (_cancelWriting != nullptr) {
        _cancelWritingHome = _cancelWriting->getPosition();
    }
}

// Without a star record the stars and texts stay as they are, and drawCost gets key 0.
void CardStarTips::updateBaseInfo() {
    const card::CardStar* record = recordOf(_cardId);
    // Star rows are keyed by hero id times ten plus the star's number: hero 1203 with one star lit
    // asks for 12032, its second star.
    const uint32_t next =
        record != nullptr ? static_cast<uint32_t>(_cardId) * 10 + record->card_star() + 1 : 0;
    // Built once, at the first redraw that finds the first star in the tree, and afterwards just
    // moved, shown or hidden. It shares the stars' parent, so a star's position can be used for it
    // unchanged.
    if (_animation == nullptr && _star[0] != nullptr && _star[0]->getParent() != nullptr) {
        engine::AnimationManager* manager = nullptr;
        if (AnimateNode* node = AnimateActionManager::instance()->createAniNode(
                kStarAnimation, AnimateNode::msClassTypeName, &manager)) {
            node->setAniManager(manager);
            node->setAnimateAutoRemove(false);
            ui::setRetained(_animation, node);
            _star[0]->getParent()->addChild(node);
        }
    }
    if (record != nullptr) {
        const uint32_t lit = record->card_star();
        // k is the star's number, from 1, as in the row key; the arrays take k - 1.
        for (int k = 1; k <= kStars; ++k) {
            ui::setText(_buff[k - 1], starRow(_cardId * 10 + k).dec());
            ui::setShown(_star[k - 1], static_cast<uint32_t>(k) <= lit);
            setColour(_buff[k - 1], static_cast<uint32_t>(k) <= lit ? cardstar::kLit : cardstar::kUnlit);
        }
        // No next star is left to price. The removal may destroy the panel, so nothing of it is
        // touched afterwards, and the return also keeps `lit` a valid index for _star below.
        if (lit >= kStars) {
            ui::setShown(_animation, false);
            removeFromParent();
            return;
        }
        // Counting from 0, _star[lit] is the first unlit star: with one lit, _star[1] is the
        // second star, where the animation plays.
        if (_animation != nullptr && _star[lit] != nullptr) {
            _animation->setPosition(_star[lit]->getPosition());
        }
        ui::setShown(_animation, true);
        ui::setShown(_sureBtn, true);
        if (_cancelBtn != nullptr) {
            _cancelBtn->setPosition(_cancelBtnHome);
        }
        if (_cancelWriting != nullptr) {
            _cancelWriting->setPosition(_cancelWritingHome);
        }
    }
    drawCost(next);
}

// The cost text holds entries split by ";", each an item id and a count split by ",":
// "101,5;102,20" asks for 5 of item 101 in the first slot and 20 of item 102 in the second.
// Entries after the second are ignored.
void CardStarTips::drawCost(uint32_t nextStar) {
    const std::vector<std::string> entries =
        tbx::listItems(card::rowOf(tbx::jiangxingdata(), nextStar).item(), ";");
    for (int j = 0; j < 2; ++j) {
        // Each header is created the first time its slot can hold it and is reused by later
        // redraws, even if the slot was hidden in between.
        if (_heads[j] == nullptr && _qualityIcon[j] != nullptr && _qualityIcon[j]->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(_qualityIcon[j]->getPosition());
                _qualityIcon[j]->getParent()->addChild(head);
                head->setButtonLongTouch(true);
                ui::setRetained(_heads[j], head);
            }
        }
        const std::vector<std::string> parts = static_cast<size_t>(j) < entries.size()
                                                   ? tbx::listItems(entries[static_cast<size_t>(j)], ",")
                                                   : std::vector<std::string>();
        // An entry without its count shows nothing, as a missing one.
        if (parts.size() < 2) {
            ui::setShown(_own[j], false);
            ui::setShown(_need[j], false);
            ui::setShown(_icon[j], false);
            ui::setShown(_qualityIcon[j], false);
            ui::setShown(_heads[j], false);
            continue;
        }
        const int item = leadingNumber(parts[0]);
        const int need = leadingNumber(parts[1]);
        const uint32_t owned = Package::instance()->checkItemNum(static_cast<uint32_t>(item));
        ui::setShown(_own[j], true);
        ui::setShown(_need[j], true);
        char text[1024];
        std::snprintf(text, sizeof text, "%u", owned);
        ui::setText(_own[j], text);
        std::snprintf(text, sizeof text, "/%d", need);
        ui::setText(_need[j], text);
        // Owning exactly the needed count is enough: 5 of 5 is white, 4 of 5 red.
        setColour(_own[j], owned >= static_cast<uint32_t>(need) ? kEnough : kShort);
        ui::setShown(_icon[j], false);
        ui::setShown(_qualityIcon[j], false);
        const pb::itemlistdata_data& row = card::rowOf(tbx::itemlistdata(), static_cast<uint32_t>(item));
        ui::showFrame(_icon[j], row.itempics());
        ui::showFrame(_qualityIcon[j], card::rowOf(tbx::itemlistquality(), row.level()).framesmall());
        // An earlier redraw may have hidden the header for a missing entry, so it is shown again.
        // Its own number is turned off because the owned and needed texts already give the
        // amounts.
        if (_heads[j] != nullptr) {
            _heads[j]->setVisible(true);
            _heads[j]->loadDaoJuWithId(static_cast<unsigned>(item), 0, false);
            _heads[j]->setNumsVisible(false);
        }
    }
}

void CardStarTips::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

// Builds the same key that updateBaseInfo priced, from the record as it stands at the click. The
// loading panel goes up once the request is sent, and CardUser_cmdhandler takes it down when the
// answer comes.
void CardStarTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    const card::CardStar* record = recordOf(_cardId);
    // Without a star record there is no next star to ask for.
    if (record == nullptr) {
        notifymanager::instance()->showMsgErrorCode(kNoRecordCode, "", notifymanager::Notify2, 0.0f);
        return;
    }
    card::RequestIllumeCard request;
    request.set_id(static_cast<uint32_t>(_cardId) * 10 + record->card_star() + 1);
    CmdHandler::instance()->send_protomsg(request);
    GuiManager::instance()->addLoadingPanel(false);
}
