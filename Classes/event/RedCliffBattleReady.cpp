/*
 * Runs the line-up screen before a stage fight: a paged list of the player's cards, four line-up
 * slots and the enemy's units with the stage buff. The line-up lives in _slots (card ids, 0 for
 * empty), with _baseIds holding the heroes' base ids so that the same hero is not placed twice.
 * Touches and the page buttons change this state and then call refreshView, which resets the card
 * flags, rebuilds _cards and redraws everything from them. The fight button turns the filled slots
 * into the battle request. A hired mercenary is a special card, told apart by _mercenaryId and
 * looked up through its own getter.
 */
#include "RedCliffBattleReady.h"

#include <json/json.h>

#include <algorithm>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "RedBattleData.h"
#include "RedCliffHeroCell.h"
#include "RobCmds.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "red_cliff_map.pb.h"
#include "star_effect_data.pb.h"
#include "union.pb.h"
#include "unitdata.pb.h"

namespace {

const int kFightTag = 1;
const int kPreviousTag = 5;
const int kNextTag = 6;
const int kCloseTag = 8;
const uint32_t kLocked = 32;
const uint32_t kUnlocked = 2;
const uint32_t kNoBuff = 1;
const uint32_t kPlayerSide = 1;
const char* const kSameHero = "不能上阵相同武将";
// Enemy unit n stands at foe sprite kFoeSprite[n - 1] (1-based names).
const int kFoeSprite[RedCliffBattleReady::kSlots] = {3, 2, 1, 4};
// Grid position of slots 1 to 4, sent with the fight request. onCreate holds the reverse mapping,
// so a change here must be made there too.
const RedCliffBattleReady::Position kSlotPositions[RedCliffBattleReady::kSlots] = {
    {3, 1}, {3, 2}, {2, 3}, {3, 3}};

void errorToast(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

// Detaches the node before giving up the held reference, so the member's own reference keeps it
// alive while the parent lets go. A null member or a node without a parent skips the detaching.
template <class T>
void dropNode(T*& node) {
    if (node != nullptr && node->getParent() != nullptr) {
        node->removeFromParent();
    }
    ui::releaseRetained(node);
}

// The point of a touch in a node's space.
engine::Vec2 pointIn(const engine::Node* node, const engine::Touch* touch) {
    return node->convertToNodeSpace(touch->getLocation());
}

// The stage buff's row; none for id 0.
const pb::star_effect_data_data* buffRow(uint32_t buffId) {
    return buffId != 0 ? &tbx::star_effect_data(buffId) : nullptr;
}

}  // namespace

// Reads who a buff favours from the first object of a JSON array: [{"source":"wei"}] gives "wei".
// On any other shape it returns false and leaves *source untouched; drawBuff then marks the whole
// favoured side.
bool RedCliffBattleReady::buffSource(const std::string& effect, std::string* source) {
    Json::Value root;
    if (!tbx::parseJson(effect, &root) || !root.isArray() || root.empty() || !root[0].isObject()) {
        return false;
    }
    const Json::Value& value = root[0]["source"];
    if (!value.isString()) {
        return false;
    }
    *source = value.asString();
    return true;
}

// Slots count from 1 here; anything outside 1 to kSlots gives {0, 0}, which is no slot's position.
RedCliffBattleReady::Position RedCliffBattleReady::slotPosition(int slot) {
    return slot >= 1 && slot <= kSlots ? kSlotPositions[slot - 1] : Position{0, 0};
}

// The eight hero sprites share one array: the first four are the list places, the last four the
// line-up slots. Drawing finds slot i at 4 + i while the touch code subtracts kPerPage, so both
// rest on a page of four.
RedCliffBattleReady::RedCliffBattleReady()
    : _members{
          "RedCliffBattleReady.cpp",
          {
              ZOV_MEMBER("m_pHeroSp1", _heroSp[0]),       ZOV_MEMBER("m_pHeroSp2", _heroSp[1]),
              ZOV_MEMBER("m_pHeroSp3", _heroSp[2]),       ZOV_MEMBER("m_pHeroSp4", _heroSp[3]),
              ZOV_MEMBER("m_pHeroSp5", _heroSp[4]),       ZOV_MEMBER("m_pHeroSp6", _heroSp[5]),
              ZOV_MEMBER("m_pHeroSp7", _heroSp[6]),       ZOV_MEMBER("m_pHeroSp8", _heroSp[7]),
              ZOV_MEMBER("m_pFoeHeroSp1", _foeSp[0]),     ZOV_MEMBER("m_pFoeHeroSp2", _foeSp[1]),
              ZOV_MEMBER("m_pFoeHeroSp3", _foeSp[2]),     ZOV_MEMBER("m_pFoeHeroSp4", _foeSp[3]),
              ZOV_MEMBER("m_pCurAllNum", _curAllNum),     ZOV_MEMBER("m_pFightNum", _fightNum),
              ZOV_MEMBER("m_pFoeFightNum", _foeFightNum), ZOV_MEMBER("m_pBuffLabel", _buffLabel),
              ZOV_MEMBER("m_pLeftPageBtn", _leftPageBtn), ZOV_MEMBER("m_pRightPageBtn", _rightPageBtn),
              ZOV_MEMBER("m_pBuffIcon", _buffIcon),       ZOV_MEMBER("callHelpBtn", _callHelpBtn),
              ZOV_MEMBER("zhuzhenLabel", _zhuzhenLabel),  ZOV_MEMBER("hadzhuzhenLabel", _hadZhuzhenLabel),
              ZOV_MEMBER("helper1", _helpers[0]),         ZOV_MEMBER("helper2", _helpers[1]),
              ZOV_MEMBER("helper3", _helpers[2]),         ZOV_MEMBER("helper4", _helpers[3]),
          }} {}

// Cells and heads are held by an extra reference of this panel, so each must be released here even
// if its parent has already dropped it.
RedCliffBattleReady::~RedCliffBattleReady() {
    clearDragImage();
    for (int i = 0; i < kSlots; ++i) {
        ui::releaseRetained(_slotCells[i]);
        ui::releaseRetained(_enemyCells[i]);
    }
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool RedCliffBattleReady::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RedCliffBattleReady::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RedCliffBattleReady::buttonCallback);
    }
    if (target == this && selectorName == "clickCallHelp") {
        return engine::controlHandler(this, &RedCliffBattleReady::clickCallHelp);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// --- lookups -----------------------------------------------------------------

MonsterCard* RedCliffBattleReady::cardOf(uint64_t id) const {
    // An empty slot holds id 0 and so resolves to no card, which lets callers pass slot contents
    // in unchecked.
    if (id == 0) {
        return nullptr;
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The mercenary is fetched through its own getter, so _mercenaryId must be set before its id
    // is looked up.
    return id == _mercenaryId ? cards->getZhuzhenCard() : cards->getCardById(id);
}

bool RedCliffBattleReady::hasBaseId(uint32_t baseId) const {
    return std::find(_baseIds.begin(), _baseIds.end(), baseId) != _baseIds.end();
}

uint64_t RedCliffBattleReady::getSlotId(int slot) const {
    return slot >= 1 && slot <= kSlots ? _slots[slot - 1] : 0;
}

// List places count from 0, while the slot and enemy getters around it count from 1.
HeroHeader* RedCliffBattleReady::getListHead(int place) const {
    return place >= 0 && place < kPerPage ? _heads[place] : nullptr;
}

RedCliffHeroCell* RedCliffBattleReady::getSlotCell(int slot) const {
    return slot >= 1 && slot <= kSlots ? _slotCells[slot - 1] : nullptr;
}

RedCliffHeroCell* RedCliffBattleReady::getEnemyCell(int unit) const {
    return unit >= 1 && unit <= kSlots ? _enemyCells[unit - 1] : nullptr;
}

engine::Sprite* RedCliffBattleReady::getHeroSprite(int index) const {
    return index >= 0 && index < 8 ? _heroSp[index] : nullptr;
}

// Rounds up: with four per page, 5 cards give (5 + 3) / 4 = 2 pages. An empty list still counts as
// one page, which keeps the clamp range in refreshView valid.
int RedCliffBattleReady::getPageCount() const {
    const int n = static_cast<int>(_cards.size());
    return n == 0 ? 1 : (n + kPerPage - 1) / kPerPage;
}

// Matches a hero's table row against the buff's target word, either a sex or a nationality. An
// unknown word favours nobody, and base id 0, used for an enemy place without a unit, is turned
// away before the table is read.
bool RedCliffBattleReady::buffForCard(const std::string& target, uint32_t baseId) {
    if (baseId == 0) {
        return false;
    }
    const pb::unitdata_data& row = tbx::unitdata(baseId);
    return (target == "man" && row.sex() == 1) || (target == "woman" && row.sex() == 0) ||
           (target == "qun" && row.nationality() == 0) || (target == "wei" && row.nationality() == 1) ||
           (target == "wu" && row.nationality() == 2) || (target == "shu" && row.nationality() == 3);
}

// --- life ----------------------------------------------------------------------

void RedCliffBattleReady::onCreate() {
    CCBIPanel::onCreate();
    setTouchEnabled(true);
    setTouchMode(engine::Layer::TOUCHES_ONE_BY_ONE);
    // The line-up the server remembers for this stage.
    MonsterCardManager* cards = MonsterCardManager::instance();
    for (const msg::t_BattleCardData& entry : getRedBattleData()->getDetailInfo().team()) {
        MonsterCard* card = nullptr;
        // The mercenary's id is remembered here so that updateChiBiData and cardOf can recognise
        // its slot on the first redraw.
        if (entry.mercenary()) {
            _mercenaryId = entry.thisid();
            card = cards->getZhuzhenCard();
        } else {
            card = cards->getCardById(entry.thisid());
        }
        // An entry whose card cannot be found still fills its slot below but blocks no base id.
        // removeZhuzhenFromChiBiList skips such a card in the same way.
        if (card != nullptr) {
            _baseIds.push_back(card->getBaseId());
        }
        // Reverse of kSlotPositions: x = 2 occurs only for slot 3, and the rest follow from y, so
        // (3, 3) becomes slot 4. A position that fits none leaves slot at 0 and fills nothing.
        int slot = 0;
        if (entry.posx() == 2) {
            slot = 3;
        } else if (entry.posy() == 1) {
            slot = 1;
        } else if (entry.posy() == 2) {
            slot = 2;
        } else if (entry.posy() == 3) {
            slot = 4;
        }
        if (slot != 0) {
            _slots[slot - 1] = entry.thisid();
        }
    }
}

void RedCliffBattleReady::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(kLocked);
    // A change of the mercenary redraws the whole view, as it alters the list, the help button and
    // perhaps a slot.
    _zhuzhenChanged = MonsterCardManager::signals().zhuzhenChanged.connect([this] { refreshView(); });
    refreshView();
}

void RedCliffBattleReady::onExit() {
    // The connected lambda captures this, so it is cut before the panel leaves the scene; onEnter
    // connects it again.
    _zhuzhenChanged.disconnect();
    clearDragImage();
    // Undoes the lock mode set in onEnter, so the two calls must stay paired.
    setEventLockMode(kUnlocked);
    CCBIPanel::onExit();
}

// --- data ------------------------------------------------------------------------

void RedCliffBattleReady::updateChiBiData() {
    // Rebuilds the card flags from _slots, which is the only source of truth for the line-up:
    // first all flags are cleared, then the cards found in slots are marked. Cards taken out since
    // the last redraw lose their mark this way.
    MonsterCardManager* cards = MonsterCardManager::instance();
    _cards = cards->getCardsForChibi();
    MonsterCard* mercenary = cards->getZhuzhenCard();
    if (mercenary != nullptr) {
        mercenary->setOnChiBi(false);
    }
    for (MonsterCard* card : _cards) {
        card->setOnChiBi(false);
        card->setIsZhuzhen(false);
    }
    for (uint64_t id : _slots) {
        if (id == 0) {
            continue;
        }
        // Compared with the id known so far; _mercenaryId is brought up to date only after this
        // loop.
        if (id == _mercenaryId) {
            if (mercenary != nullptr) {
                mercenary->setIsZhuzhen(true);
                mercenary->setOnChiBi(true);
            }
        } else if (MonsterCard* card = cards->getCardById(id)) {
            card->setOnChiBi(true);
        }
    }
    // Fetched a second time because the flags have changed since the first call, so the list
    // reflects the line-up just marked.
    _cards = cards->getCardsForChibi();
    if (mercenary != nullptr) {
        _mercenaryId = mercenary->getThisId();
        // The mercenary goes to the front, so it is the first entry of page 1 and shifts the
        // player's own cards by one.
        _cards.insert(_cards.begin(), mercenary);
    }
}

// Works for any card, not just a mercenary: it frees one entry of the card's base id so that this
// hero can be placed again. The slot itself is left alone, so the caller must overwrite or clear
// it.
void RedCliffBattleReady::removeZhuzhenFromChiBiList(uint64_t cardId) {
    const MonsterCard* card = cardOf(cardId);
    if (card == nullptr) {
        return;
    }
    const auto it = std::find(_baseIds.begin(), _baseIds.end(), card->getBaseId());
    if (it != _baseIds.end()) {
        _baseIds.erase(it);
    }
}

// Takes a slot index from 0 and does no checks. The caller must have refused a base id already in
// the line-up and freed that of the slot's former hero, or _baseIds no longer matches _slots.
void RedCliffBattleReady::placeInSlot(int slotIndex, uint64_t id, uint32_t baseId) {
    _slots[slotIndex] = id;
    _baseIds.push_back(baseId);
    refreshView();
}

void RedCliffBattleReady::emptySlot(int slotIndex) {
    // Must come before the slot is zeroed: the base id is found through the card id, and with 0 it
    // would stay listed and keep the hero from being placed again. A slot that is already empty
    // passes through without effect.
    removeZhuzhenFromChiBiList(_slots[slotIndex]);
    _slots[slotIndex] = 0;
    refreshView();
}

// --- drawing -----------------------------------------------------------------------

void RedCliffBattleReady::refreshView() {
    // Comes first because the hired flag, the page count and all drawing below read _cards and the
    // card flags.
    updateChiBiData();
    // Without an army there is nobody to ask for help, so the button and both labels vanish.
    // Otherwise exactly one of the two labels shows, depending on whether a listed card is flagged
    // as a helper.
    if (getLegionData()->getArmyInfoId() == 0) {
        ui::setShown(_callHelpBtn, false);
        ui::setShown(_zhuzhenLabel, false);
        ui::setShown(_hadZhuzhenLabel, false);
    } else {
        const bool hired = std::any_of(_cards.begin(), _cards.end(),
                                       [](const MonsterCard* card) { return card->getIsZhuzhen(); });
        ui::setShown(_callHelpBtn, true);
        if (_callHelpBtn != nullptr) {
            _callHelpBtn->setEnabled(!hired);
        }
        ui::setShown(_zhuzhenLabel, !hired);
        ui::setShown(_hadZhuzhenLabel, hired);
    }
    const int pages = getPageCount();
    // The list may have shrunk since the page was chosen: page 3 of a list that now has 2 pages
    // becomes page 2.
    _page = std::clamp(_page, 1, pages);
    ui::setText(_curAllNum, "(" + std::to_string(_page) + "/" + std::to_string(pages) + ")");
    if (pages == 1) {
        ui::setShown(_leftPageBtn, false);
        ui::setShown(_rightPageBtn, false);
    } else {
        ui::setShown(_leftPageBtn, _page != 1);
        ui::setShown(_rightPageBtn, _page != pages);
    }
    // The buff is drawn last because it puts its marks on the heads and cells that the three calls
    // before it create or reset.
    drawList();
    drawSlots();
    drawEnemies();
    drawBuff();
}

void RedCliffBattleReady::drawList() {
    MonsterCard* mercenary = MonsterCardManager::instance()->getZhuzhenCard();
    for (int i = 0; i < kPerPage; ++i) {
        // Pages count from 1: place 1 on page 2 shows entry (2 - 1) * 4 + 1 = 5.
        const size_t entry = static_cast<size_t>((_page - 1) * kPerPage + i);
        MonsterCard* card = entry < _cards.size() ? _cards[entry] : nullptr;
        if (card == nullptr) {
            dropNode(_heads[i]);
            ui::setShown(_helpers[i], false);
            continue;
        }
        // Heads are kept between redraws and only reloaded, unlike the slot and enemy cells, which
        // are built anew each time.
        if (_heads[i] == nullptr && _heroSp[i] != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                _heroSp[i]->addChild(head);
                head->setContentSize(engine::Size(0.0f, 0.0f));
                head->setPosition(engine::Vec2(0.0f, 0.0f));
                head->setButtonEnable(false);
                ui::setRetained(_heads[i], head);
            }
        }
        if (HeroHeader* head = _heads[i]) {
            head->loadHerdWithCardId(card->getThisId(), 0, true, card == mercenary ? 1 : 0);
            head->setHeaderOnChiBi(card->getOnChiBi());
            head->setHeaderDeath(card->getCurrentHp() == 0);
            head->setCanChibi(card->getCanChiBi());
            // Clears the mark left by the card this head showed before; drawBuff sets it again
            // only where the buff applies.
            head->setChibiBuff(false, "");
        }
        ui::setShown(_helpers[i], card->getIsZhuzhen());
    }
}

void RedCliffBattleReady::drawSlots() {
    uint64_t power = 0;
    for (int i = 0; i < kSlots; ++i) {
        // Building the cell anew also puts one that was dragged away back on its slot.
        dropNode(_slotCells[i]);
        engine::Sprite* at = _heroSp[4 + i];
        MonsterCard* card = cardOf(_slots[i]);
        if (card == nullptr || at == nullptr || at->getParent() == nullptr) {
            continue;
        }
        const bool mercenary = _slots[i] == _mercenaryId;
        // The mercenary's strength comes from a different getter than that of the player's own
        // cards. A slot without a card or a usable sprite adds nothing to the total.
        power += mercenary ? card->getFightingCapacity() : card->getFightingCapacityWithNE();
        RedCliffHeroCell* cell = ZovGuiManager::createPanelOnly<RedCliffHeroCell>();
        if (cell == nullptr) {
            continue;
        }
        at->getParent()->addChild(cell);
        // The cell is a sibling of the slot sprite, so the sprite's position applies directly; the
        // offset shifts it down and left by kCellOffset.
        cell->setPosition(at->getPosition() - engine::Vec2(kCellOffset, kCellOffset));
        cell->initLayer(_slots[i], mercenary ? 1 : 0);
        cell->setContentSize(engine::Size(0.0f, 0.0f));
        ui::setRetained(_slotCells[i], cell);
    }
    ui::setText(_fightNum, std::to_string(power));
}

void RedCliffBattleReady::drawEnemies() {
    const battle::ChibiMap& enemy = getRedBattleData()->getDetailInfo().enemy_info();
    uint64_t power = 0;
    // The total covers every unit sent, including those beyond the kSlots places or without a
    // sprite to stand on.
    for (const msg::t_BattleEnemyData& unit : enemy.units()) {
        power += unit.fightpoint();
    }
    for (int i = 0; i < kSlots; ++i) {
        dropNode(_enemyCells[i]);
        // Reset along with the cell, so a place that stays empty keeps no base id from an earlier
        // draw.
        _enemyBaseIds[i] = 0;
        // Unit 1 (i = 0) stands at foe sprite 3, which is _foeSp[2].
        engine::Sprite* at = _foeSp[kFoeSprite[i] - 1];
        if (i >= enemy.units_size() || at == nullptr || at->getParent() == nullptr) {
            continue;
        }
        const msg::t_BattleEnemyData& unit = enemy.units(i);
        RedCliffHeroCell* cell = ZovGuiManager::createPanelOnly<RedCliffHeroCell>();
        if (cell == nullptr) {
            continue;
        }
        at->getParent()->addChild(cell);
        cell->setPosition(at->getPosition() - engine::Vec2(kCellOffset, kCellOffset));
        cell->initFoeLayer(unit.baseid(), static_cast<int>(unit.lefthp()), static_cast<int>(unit.anger()));
        cell->setContentSize(engine::Size(0.0f, 0.0f));
        ui::setRetained(_enemyCells[i], cell);
        _enemyBaseIds[i] = unit.baseid();
    }
    ui::setText(_foeFightNum, std::to_string(power));
}

void RedCliffBattleReady::drawBuff() {
    const uint32_t buffId = getRedBattleData()->getDetailInfo().enemy_info().buffid();
    const pb::star_effect_data_data* buff = buffRow(buffId);
    if (buff == nullptr) {
        // No buff row: nothing to describe and no hero favoured.
        return;
    }
    ui::setText(_buffLabel, buff->description());
    if (_buffIcon != nullptr) {
        ui::showFrame(_buffIcon, buff->red_buff_icon());
    }
    // This buff id still gets its text and icon, but no hero on either side is marked.
    if (buffId == kNoBuff) {
        return;
    }
    const std::string& icon = buff->red_buff_icon();
    std::string target;
    const bool bySource = buffSource(buff->effect(), &target);
    // Without a valid map id the side is 0, which falls through to the enemy branch at the end.
    const uint32_t side = _mapId > 0 ? tbx::red_cliff_map(static_cast<unsigned>(_mapId)).bufftarget() : 0;
    if (side == kPlayerSide) {
        for (int i = 0; i < kPerPage; ++i) {
            const size_t entry = static_cast<size_t>((_page - 1) * kPerPage + i);
            if (_heads[i] == nullptr || entry >= _cards.size()) {
                continue;
            }
            const MonsterCard* card = _cards[entry];
            // A buff without a readable source favours everyone on its side; otherwise the card's
            // base id must match the target.
            _heads[i]->setChibiBuff(!bySource || buffForCard(target, card->getBaseId()), icon);
            ui::setShown(_helpers[i], card->getIsZhuzhen());
        }
        for (int i = 0; i < kSlots; ++i) {
            const MonsterCard* card = cardOf(_slots[i]);
            if (_slotCells[i] != nullptr && card != nullptr) {
                _slotCells[i]->setBuffIcon(!bySource || buffForCard(target, card->getBaseId()), icon);
            }
        }
        return;
    }
    // Any side value other than kPlayerSide marks the enemy cells, using the base ids stored by
    // drawEnemies.
    for (int i = 0; i < kSlots; ++i) {
        if (_enemyCells[i] != nullptr) {
            _enemyCells[i]->setBuffIcon(!bySource || buffForCard(target, _enemyBaseIds[i]), icon);
        }
    }
}

// --- buttons -----------------------------------------------------------------------

void RedCliffBattleReady::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives tag 0, which pressButton ignores.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void RedCliffBattleReady::pressButton(int tag) {
    switch (tag) {
        case kFightTag: {
            battle::StartChibiBattle request;
            // Only filled slots are sent, each with its own position, so gaps in the line-up
            // survive: slots 1 and 4 alone go out as (3, 1) and (3, 3).
            for (int i = 0; i < kSlots; ++i) {
                if (_slots[i] == 0) {
                    continue;
                }
                msg::t_BattleCardData* entry = request.add_team();
                entry->set_thisid(_slots[i]);
                entry->set_posx(kSlotPositions[i].x);
                entry->set_posy(kSlotPositions[i].y);
            }
            if (request.team_size() == 0) {
                errorToast(kEmptyError);
                return;
            }
            request.set_mapid(static_cast<uint32_t>(_mapId));
            request.set_client_time(rob::deviceSeconds());
            CmdHandler::instance()->send_protomsg(request);
            NetErrorManager::instance()->sendMsg(kFightWait);
            break;
        }
        case kPreviousTag:
            if (_page > 1) {
                --_page;
                refreshView();
            }
            break;
        case kNextTag:
            if (_page < getPageCount()) {
                ++_page;
                refreshView();
            }
            break;
        case kCloseTag:
            // Taking a reference and handing it to the autorelease pool keeps the panel alive
            // until the pool is drained. Without it, removeFromParent could destroy the object
            // while its own button callback is still running.
            retain();
            autorelease();
            if (getParent() != nullptr) {
                removeFromParent();
            }
            break;
        default:
            break;
    }
}

void RedCliffBattleReady::clickCallHelp(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The mercenary list is requested before the hire panel opens; the reply is not awaited here.
    CmdHandler::instance()->send_protomsg(Union::ReqMercenaryList());
    ZovGuiManager* gui = ZovGuiManager::registry();
    if (Panel* hire = gui->getOrCreatePanel("ArmyHelperHire")) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        // Anchored at its middle and placed at the centre of the visible area, origin included, so
        // it is centred even where that area does not start at 0.
        hire->ignoreAnchorPointForPosition(false);
        hire->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        hire->setPosition(engine::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));
        gui->pushPanel(hire, false, nullptr);
    }
    DataPool::instance()->setCurrentMapId(static_cast<uint32_t>(_mapId));
}

// --- touches ---------------------------------------------------------------------------

MonsterCard* RedCliffBattleReady::touchedListCard() const {
    // Only list places qualify; no touch (-1) and the slot sprites give null.
    if (_touched < 0 || _touched >= kPerPage) {
        return nullptr;
    }
    const size_t entry = static_cast<size_t>((_page - 1) * kPerPage + _touched);
    return entry < _cards.size() ? _cards[entry] : nullptr;
}

// Gives a slot index from 0, or -1 when the point is on no slot; if slots overlap, the lowest one
// wins.
int RedCliffBattleReady::slotAt(const engine::Vec2& point) const {
    for (int i = 0; i < kSlots; ++i) {
        if (_heroSp[4 + i] != nullptr && _heroSp[4 + i]->boundingBox().containsPoint(point)) {
            return i;
        }
    }
    return -1;
}

bool RedCliffBattleReady::ccTouchBegan(engine::Touch* touch) {
    // The touch state is reset first, as the later handlers rely on it and a previous touch may
    // have left a dragged id behind.
    _dragging = false;
    _draggedId = 0;
    _touched = -1;
    _touchedSlot = false;
    const engine::Vec2 point = pointIn(this, touch);
    for (int i = 0; i < 8; ++i) {
        if (_heroSp[i] != nullptr && _heroSp[i]->boundingBox().containsPoint(point)) {
            _touched = i;
            _touchedSlot = i >= kPerPage;
        }
    }
    if (_touched < 0) {
        return false;
    }
    if (_touchedSlot) {
        // A touch on a slot is accepted even if the slot is empty; releasing it then changes
        // nothing.
        return true;
    }
    const size_t entry = static_cast<size_t>((_page - 1) * kPerPage + _touched);
    if (entry >= _cards.size()) {
        return false;
    }
    const MonsterCard* card = _cards[entry];
    if (card == nullptr) {
        return true;
    }
    // Returning false declines the touch, so no move or end follows for it. A dead hero and one
    // that cannot join explain themselves with a message; one already in the line-up is declined
    // silently.
    if (card->getCurrentHp() == 0) {
        errorToast(kDeadError);
        return false;
    }
    if (card->getOnChiBi()) {
        return false;
    }
    if (!card->getCanChiBi()) {
        _touched = -1;
        errorToast(kCannotJoinError);
        return false;
    }
    return true;
}

void RedCliffBattleReady::ccTouchMoved(engine::Touch* touch) {
    // Any move counts as a drag, however small, so ccTouchEnded treats a touch as a tap only if no
    // move arrived.
    _dragging = true;
    if (_touched < 0) {
        return;
    }
    if (!_touchedSlot) {
        const MonsterCard* card = touchedListCard();
        // Checked again because a redraw during the touch may have changed the list or the card
        // under this place.
        if (card == nullptr || card->getCurrentHp() == 0 || card->getOnChiBi()) {
            return;
        }
        _draggedId = card->getThisId();
        // The image is made on the first move and only repositioned afterwards.
        if (_dragImage == nullptr) {
            const std::string art = tbx::unitdata(card->getBaseId()).artres();
            if (AnimateNode* image = AnimateActionManager::instance()->createAnimateNode(art.c_str())) {
                addChild(image);
                ui::setRetained(_dragImage, image);
            }
        }
        if (_dragImage != nullptr) {
            _dragImage->setPosition(pointIn(this, touch));
        }
        return;
    }
    // A slot drag moves the real cell and not a copy; _slots stays unchanged until the touch ends.
    RedCliffHeroCell* cell = _slotCells[_touched - kPerPage];
    if (cell != nullptr && cell->getParent() != nullptr) {
        cell->setPosition(pointIn(cell->getParent(), touch) - engine::Vec2(kCellOffset, kCellOffset));
    }
}

void RedCliffBattleReady::clearDragImage() {
    dropNode(_dragImage);
}

void RedCliffBattleReady::ccTouchEnded(engine::Touch* touch) {
    if (_touched < 0) {
        return;
    }
    const engine::Vec2 point = pointIn(this, touch);
    if (!_touchedSlot) {
        if (!_dragging) {
            int free = -1;
            // Stops at the first empty slot: with slots 1 and 3 filled, free ends as index 1, the
            // second slot.
            for (int i = 0; i < kSlots && free < 0; ++i) {
                free = _slots[i] == 0 ? i : -1;
            }
            if (free < 0) {
                errorToast(kFullError);
                return;
            }
            const MonsterCard* card = touchedListCard();
            if (card == nullptr || card->getOnChiBi() || card->getCurrentHp() == 0) {
                return;
            }
            if (hasBaseId(card->getBaseId())) {
                notifymanager::instance()->showmsg(kSameHero, notifymanager::Notify2, 0.0f);
                return;
            }
            placeInSlot(free, card->getThisId(), card->getBaseId());
            return;
        }
        // Done before the checks below, so the image disappears however the drop turns out.
        clearDragImage();
        const int slot = slotAt(point);
        if (slot < 0 || _draggedId == 0) {
            return;
        }
        const MonsterCard* card = cardOf(_draggedId);
        if (card == nullptr) {
            return;
        }
        // Tested while the slot's present hero still counts, so dropping a card on a slot that
        // holds the same base id is refused as well.
        if (hasBaseId(card->getBaseId())) {
            notifymanager::instance()->showmsg(kSameHero, notifymanager::Notify2, 0.0f);
            return;
        }
        // Frees the base id of the hero being replaced; this needs the old id, so it must happen
        // before placeInSlot overwrites it.
        removeZhuzhenFromChiBiList(_slots[slot]);
        placeInSlot(slot, _draggedId, card->getBaseId());
        return;
    }
    const int from = _touched - kPerPage;
    if (_dragging) {
        refreshView();
        const int to = slotAt(point);
        if (to >= 0) {
            // Swapping also moves a hero to an empty slot, as the 0 travels back. The same heroes
            // remain, so _baseIds needs no change, and a drop on the starting slot leaves the
            // line-up as it was.
            std::swap(_slots[from], _slots[to]);
            refreshView();
            return;
        }
    }
    // Reached by a tap on a slot or by a drag that ends outside all slots: both take the hero out
    // of the line-up.
    emptySlot(from);
}
