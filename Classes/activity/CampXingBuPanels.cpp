/*
 * Implements the penalty boss's panels, from the hub and its list cells through the payment popup
 * and the fight show to the result. The hub sends a start request when attempts are left and
 * otherwise opens the payment popup, which sends the same request. The show plays the fight on the
 * client: each animation callback adds one hero's power to the damage, and the last one opens the
 * result popup, which closes the show. The panels share the stage, attempts, price and reward held
 * by XunBaoManager, and both hub and show take their boss from currentXingBuRow.
 */
#include "CampXingBuPanels.h"

#include <cstdio>
#include <vector>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "XingBu_data.pb.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "newmassive.pb.h"
#include "unitdata.pb.h"

namespace {

using activity::tagOf;

// The value is passed as long long, so the pattern needs one 64-bit conversion such as %lld or
// %llu; a plain %d would not match the argument. 32 bytes hold any 64-bit number with a short
// pattern, and snprintf cuts off longer text.
std::string format(const char* pattern, long long value) {
    char text[32];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

// The owned cards among the first line-up's entries 1 to 4, each in its
// entry's place (null where the entry names no owned card); empty when the
// line-up holds fewer than four entries.
std::vector<MonsterCard*> firstFour() {
    std::vector<MonsterCard*> cards;
    const card::SingleTeamInfo* team = CardTeamManager::instance()->getCardTeamInfo(0);
    // Checked before card_id(k) is read below, which needs four entries: a team of three yields an
    // empty list, not three cards.
    if (team == nullptr || team->card_id_size() < CampXingBu::kSlots) {
        return cards;
    }
    for (int k = 0; k < CampXingBu::kSlots; ++k) {
        cards.push_back(MonsterCardManager::instance()->getCardById(team->card_id(k)));
    }
    return cards;
}

// Sends an empty request and changes nothing locally. Free and paid attempts go out as the same
// message, so the client does not tell the server which one it is.
void sendStart() {
    CmdHandler::instance()->send_protomsg(newmassive::ReqStartPunish());
}

}  // namespace

// Gives the row of the current stage, with row 1 standing in while the stage is 0 or below: stage
// 4 gives row 4, stage 0 gives row 1.
const pb::XingBu_data_data& currentXingBuRow() {
    const int stage = XunBaoManager::instance()->getXingBuIndex();
    return tbx::XingBu_data(stage > 0 ? static_cast<unsigned int>(stage) : 1u);
}

// --- CampXingBu ----------------------------------------------------------------------

CampXingBu::CampXingBu()
    : _members{"CampXingBu.cpp",
               {
                   ZOV_MEMBER("headLayers1", _headLayers[0]),   ZOV_MEMBER("headLayers2", _headLayers[1]),
                   ZOV_MEMBER("headLayers3", _headLayers[2]),   ZOV_MEMBER("headLayers4", _headLayers[3]),
                   ZOV_MEMBER("m_pScrollLayer", _scrollLayer),  ZOV_MEMBER("m_pHeroFPLabel1", _fpLabels[0]),
                   ZOV_MEMBER("m_pHeroFPLabel2", _fpLabels[1]), ZOV_MEMBER("m_pHeroFPLabel3", _fpLabels[2]),
                   ZOV_MEMBER("m_pHeroFPLabel4", _fpLabels[3]), ZOV_MEMBER("m_pHeroFPSp1", _fpSprites[0]),
                   ZOV_MEMBER("m_pHeroFPSp2", _fpSprites[1]),   ZOV_MEMBER("m_pHeroFPSp3", _fpSprites[2]),
                   ZOV_MEMBER("m_pHeroFPSp4", _fpSprites[3]),   ZOV_MEMBER("m_pBossNameLabel", _bossName),
                   ZOV_MEMBER("m_pThingsLabel", _things),       ZOV_MEMBER("m_pPlaceLabel", _place),
                   ZOV_MEMBER("m_pBoosHpLabel", _bossHp),       ZOV_MEMBER("m_pRewardLabel", _reward),
                   ZOV_MEMBER("m_pXingBuTimeLabel", _times),    ZOV_MEMBER("m_pXingBuBtnNode", _startNode),
                   ZOV_MEMBER("m_pXingBuPayBtnNode", _payNode),
               }} {}

// Gives back the reference that onCreate took through setRetained.
CampXingBu::~CampXingBu() {
    ui::releaseRetained(_table);
}

bool CampXingBu::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    // The target test keeps out variables meant for another owner; names the binding doesn't know
    // go on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampXingBu::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampXingBu::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Puts a head and a power value in each slot that has a card. Slot k belongs to line-up entry k,
// so a missing card leaves a gap and the later heroes do not move up. Heads are added and not
// replaced, which is why onCreate calls this and refreshView does not.
void CampXingBu::fillHeroSlots() {
    const std::vector<MonsterCard*> cards = firstFour();
    for (size_t k = 0; k < cards.size(); ++k) {
        ui::setShown(_headLayers[k], false);
        ui::setShown(_fpLabels[k], false);
        ui::setShown(_fpSprites[k], false);
        MonsterCard* card = cards[k];
        if (card == nullptr) {
            continue;
        }
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->loadHeadWithBaseId(card->getBaseId(), 0, true);
            head->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            // The hidden layer only marks the place. The head becomes its sibling, since a hidden
            // parent would hide the head as well.
            if (engine::LayerColor* place = _headLayers[k]) {
                head->setPosition(place->getPosition());
                if (engine::Node* parent = place->getParent()) {
                    parent->addChild(head);
                }
            }
        }
        ui::setText(_fpLabels[k], "战力:" + format("%lld", card->getFightingCapacityWithNE()));
        ui::setShown(_fpLabels[k], true);
        ui::setShown(_fpSprites[k], true);
    }
}

void CampXingBu::onCreate() {
    CCBIPanel::onCreate();
    fillHeroSlots();
    // Without the scroll layer the table gets a default size and no parent; it is still kept in
    // _table.
    const engine::Size size = _scrollLayer != nullptr ? _scrollLayer->getContentSize() : engine::Size();
    engine::TableView* table = engine::TableView::create(this, size);
    if (table == nullptr) {
        return;
    }
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    // The list is display only: touch is off here and tableCellTouched does nothing.
    table->setTouchEnabled(false);
    if (_scrollLayer != nullptr) {
        table->setPosition(_scrollLayer->getPosition());
        if (engine::Node* parent = _scrollLayer->getParent()) {
            parent->addChild(table);
        }
    }
    ui::setRetained(_table, table);
}

void CampXingBu::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CampXingBu::refreshView() {
    // The row is looked up again on every refresh, so a stage change shows up here without
    // rebuilding the panel.
    const pb::XingBu_data_data& row = currentXingBuRow();
    ui::setText(_bossName, row.name());
    ui::setText(_things, row.fananjilu());
    ui::setText(_place, row.xianchang());
    ui::setText(_bossHp, format("%llu", row.hp()));
    char reward[64];
    std::snprintf(reward, sizeof(reward), "%d～%d", static_cast<int>(row.minreward()),
                  static_cast<int>(row.maxreward()));
    ui::setText(_reward, reward);
    const int times = XunBaoManager::instance()->getXingBuTimes();
    ui::setText(_times, format("%lld", times));
    ui::setShown(_startNode, times != 0);
    ui::setShown(_payNode, times == 0);
    // The table is null before onCreate has made it and stays null if creation failed. Reloading
    // makes the cells work out their rows from the new stage.
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CampXingBu::press(int tag) {
    if (tag != 1) {
        return;
    }
    // Any count other than 0 starts directly, the same test refreshView uses to choose the visible
    // button.
    if (XunBaoManager::instance()->getXingBuTimes() != 0) {
        sendStart();
    } else {
        activity::showOnTop(ZovGuiManager::createPanelOnly<CampXingBuPay>());
    }
}

void CampXingBu::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

engine::Size CampXingBu::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(142.0f, 152.0f);
}

// Lists the bosses from the current one to the last. With 8 rows, stage 8 leaves one cell, stage 9
// leaves none, and stage 0 lists all 8. The clamp keeps a negative count from turning into a huge
// unsigned one.
unsigned CampXingBu::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int rows = static_cast<int>(tbx::XingBu_data().count());
    const int stage = XunBaoManager::instance()->getXingBuIndex();
    // A stage past the last boss lists nothing.
    const int cells = stage == 0 ? rows : rows - stage + 1;
    return cells > 0 ? static_cast<unsigned>(cells) : 0u;
}

engine::TableViewCell* CampXingBu::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    // Heads are created only along with new cells. If the head could not be created, the cast
    // below yields null and the cell stays empty.
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (CampXingBuHead* head = ZovGuiManager::createPanelOnly<CampXingBuHead>()) {
            head->setTag(kHeadTag);
            cell->addChild(head);
        }
    }
    if (auto* head = dynamic_cast<CampXingBuHead*>(cell->getChildByTag(kHeadTag))) {
        // Turns the table's 0-based position into the head's 1-based index, before refreshView
        // reads it through rowId.
        head->setCellIndex(static_cast<int>(idx) + 1);
        head->refreshView();
    }
    return cell;
}

// --- CampXingBuHead --------------------------------------------------------------------

CampXingBuHead::CampXingBuHead()
    : _members{"CampXingBuHead.cpp",
               {
                   ZOV_MEMBER("m_pFrameSp", _frameSp),
                   ZOV_MEMBER("m_pIconSp", _iconSp),
                   ZOV_MEMBER("m_pChooseSp", _chooseSp),
                   ZOV_MEMBER("m_pDisenableLayer", _disenable),
                   ZOV_MEMBER("m_pMapLevelLabel", _mapLevel),
                   ZOV_MEMBER("m_pBossNameLabel", _bossName),
               }} {}

CampXingBuHead::~CampXingBuHead() {
    ui::releaseRetained(_head);
}

bool CampXingBuHead::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CampXingBuHead::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Maps the cell to a table row, with 0 for an unset index. At stage 5, cell 1 gives row 5 and cell
// 2 gives row 6; at stage 0, cell 2 gives row 2. This matches numberOfCellsInTableView, so the
// last cell lands on the last row.
unsigned int CampXingBuHead::rowId() const {
    if (_cellIndex <= 0) {
        return 0;
    }
    const int stage = XunBaoManager::instance()->getXingBuIndex();
    return static_cast<unsigned int>(stage != 0 ? _cellIndex + stage - 1 : _cellIndex);
}

void CampXingBuHead::refreshView() {
    const unsigned int id = rowId();
    // An unset cell keeps whatever it showed; the table row is not looked up with id 0.
    if (id == 0) {
        return;
    }
    const pb::XingBu_data_data& row = tbx::XingBu_data(id);
    ui::setText(_mapLevel, row.unlocklevelname());
    ui::setText(_bossName, row.name());
    // Stage 0 marks no boss as current, although currentXingBuRow falls back to row 1 for the
    // hub's texts.
    const bool current = _cellIndex == 1 && XunBaoManager::instance()->getXingBuIndex() != 0;
    ui::setShown(_chooseSp, current);
    ui::setShown(_disenable, !current);
    // The portrait sits under the icon's parent and survives a refresh, so the old one has to be
    // taken off before the next is added.
    if (_head != nullptr) {
        _head->removeFromParent();
        ui::releaseRetained(_head);
    }
    const std::string art = tbx::unitdata(row.arthead()).artres();
    AnimateNode* head = AnimateActionManager::instance()->createAnimateNode(art.c_str());
    // _head is set only for a portrait that was put on stage, so the next refresh and the
    // destructor deal with exactly that one.
    if (head != nullptr && _iconSp != nullptr && _iconSp->getParent() != nullptr) {
        head->setPosition(_iconSp->getPosition());
        head->setScale(0.7f);
        _iconSp->getParent()->addChild(head);
        ui::setRetained(_head, head);
    }
}

// --- CampXingBuPay ------------------------------------------------------------------------

CampXingBuPay::CampXingBuPay() : _members{"CampXingBuPay.cpp", {ZOV_MEMBER("m_pGoldLabel", _gold)}} {}

bool CampXingBuPay::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampXingBuPay::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampXingBuPay::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Reads the price on every entry, so the popup shows the value the store holds at that moment.
void CampXingBuPay::onEnter() {
    CCBIPanel::onEnter();
    ui::setText(_gold, format("%lld", XunBaoManager::instance()->getXingBuGold()));
}

// Tag 1 sends the request and closes, tag 2 just closes, and other tags do nothing. The popup does
// not wait for an answer.
void CampXingBuPay::press(int tag) {
    if (tag == 1) {
        // The server checks the gems.
        sendStart();
    }
    if (tag == 1 || tag == 2) {
        // The last step, because removal may destroy this panel; no member should be used after
        // it.
        removeFromParentAndCleanup(true);
    }
}

void CampXingBuPay::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

// --- CampXingBuPlay ------------------------------------------------------------------------

CampXingBuPlay::CampXingBuPlay()
    : _members{"CampXingBuPlay.cpp",
               {
                   ZOV_MEMBER("m_pBossNameLabel", _bossName),
                   ZOV_MEMBER("m_pAtkNumLabel", _atkNum),
                   ZOV_MEMBER("m_pRewardLabel", _reward),
                   ZOV_MEMBER("m_pBossHpSp", _bossHpSp),
                   ZOV_MEMBER("m_pBossHpFrameSp", _bossHpFrameSp),
                   ZOV_MEMBER("m_pBossHeadSp", _bossHeadSp),
                   ZOV_MEMBER("m_pMyHeroNode1", _heroNodes[0]),
                   ZOV_MEMBER("m_pMyHeroNode2", _heroNodes[1]),
                   ZOV_MEMBER("m_pMyHeroNode3", _heroNodes[2]),
                   ZOV_MEMBER("m_pMyHeroNode4", _heroNodes[3]),
               }} {}

CampXingBuPlay::~CampXingBuPlay() {
    ui::releaseRetained(_hpBar);
}

bool CampXingBuPlay::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Connects the layout animation's "fightCallBack" calls to the hit logic, so the animation sets
// the pace of the fight. The lambda captures this and is valid only while the panel lives.
engine::CallFuncHandler CampXingBuPlay::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "fightCallBack") {
        return [this](engine::Node*) { fightCallBack(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

// Prepares the whole fight before the first hit: heroes and their power, boss texts, and the
// health bar. fightCallBack relies on _heroCount and _capacities being filled here.
void CampXingBuPlay::onCreate() {
    CCBIPanel::onCreate();
    const pb::XingBu_data_data& row = currentXingBuRow();
    for (MonsterCard* card : firstFour()) {
        if (card == nullptr) {
            continue;
        }
        const std::string art = tbx::unitdata(card->getBaseId()).artres();
        AnimateNode* hero = AnimateActionManager::instance()->createAnimateNode(art.c_str());
        // Missing cards are skipped and the rest close up, unlike in the hub: cards in entries 1
        // and 3 take nodes 0 and 1.
        if (hero != nullptr && _heroNodes[static_cast<size_t>(_heroCount)] != nullptr) {
            _heroNodes[static_cast<size_t>(_heroCount)]->addChild(hero);
        }
        // Power and count are recorded even if the picture could not be made, so the hero still
        // deals its hits.
        _capacities[static_cast<size_t>(_heroCount)] = card->getFightingCapacityWithNE();
        ++_heroCount;
    }
    ui::setText(_bossName, row.name());
    _bossHp = row.hp();
    ui::setText(_atkNum, "0");
    // Matches what shownReward gives for zero damage when the boss has health and a reward.
    ui::setText(_reward, format("%llu", row.minreward()));
    ui::showFrame(_bossHeadSp, tbx::unitdata(row.arthead()).artres() + "_SC.png");
    if (_bossHpSp != nullptr) {
        // The bar is built from the layout's health sprite and takes its place, so that sprite is
        // hidden below.
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_bossHpSp)) {
            bar->setScale(kBarScale);
            bar->setType(engine::ProgressTimer::Type::BAR);
            // Midpoint at the left and change along x only make the bar shrink towards its left
            // end at full height.
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            const engine::Vec2 at = _bossHpSp->getPosition();
            // The bar is anchored at its left edge, so it moves left from the sprite's centre by
            // half the scaled width: for x 300 and width 200 it lands at 300 - 100 * kBarScale.
            bar->setPosition(at.x - _bossHpSp->getContentSize().width * 0.5f * kBarScale, at.y);
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            if (engine::Node* parent = _bossHpSp->getParent()) {
                parent->addChild(bar);
            }
            _bossHpSp->setVisible(false);
            bar->setPercentage(100.0f);
            ui::setRetained(_hpBar, bar);
        }
    }
}

// Switches the event lock to EVENT_LOCK_ALL while the show is on stage; onExit sets it back to
// normal, so the two must stay paired.
void CampXingBuPlay::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void CampXingBuPlay::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// Scales the reward linearly with the share of health taken off. With rewards 100 to 500, health
// 1000 and damage 250, it is 100 + 400 * 250 / 1000 = 200.
int CampXingBuPlay::shownReward(uint32_t minReward, uint32_t maxReward, uint32_t damage, uint32_t hp) {
    // No boss hp or no reward shows 0 rather than dividing by zero.
    if (hp == 0 || maxReward == 0) {
        return 0;
    }
    // Computed in double, so a minimum above the maximum gives a negative range instead of
    // wrapping around as unsigned.
    const double range = static_cast<double>(maxReward) - static_cast<double>(minReward);
    const double value = static_cast<double>(minReward) + range * static_cast<double>(damage) / hp;
    // Caps the result at the maximum, and the cast drops the fraction: 13.33 shows as 13.
    return value >= maxReward ? static_cast<int>(maxReward) : static_cast<int>(value);
}

float CampXingBuPlay::getHpPercentage() const {
    return _hpBar != nullptr ? _hpBar->getPercentage() : 0.0f;
}

// Handles one hit. The number of hits depends on the heroes alone, so the fight runs through all
// of them even when the boss's health is used up earlier. The reward shown here is worked out
// locally; the result popup reads its own from XunBaoManager.
void CampXingBuPlay::fightCallBack() {
    // A hit without a hero, or after the last one, changes nothing.
    if (_hitCount >= kHitsPerHero * _heroCount) {
        return;
    }
    ++_hitCount;
    // Heroes strike in turn, kHitsPerHero hits each. _hitCount is already raised, hence the minus
    // 1: if each had 3 hits, hits 1 to 3 would go to hero 0 and hit 4 to hero 1. The guard above
    // keeps the index below _heroCount.
    const int hero = (_hitCount - 1) / kHitsPerHero;
    const pb::XingBu_data_data& row = currentXingBuRow();
    // Each hit adds the hero's full power. The sum is 64-bit so that it cannot wrap before it is
    // compared with the health.
    const uint64_t dealt = static_cast<uint64_t>(_damage) + _capacities[static_cast<size_t>(hero)];
    // Damage stops at the boss's health: 900 dealt plus 300 against 1000 gives 1000, not 1200.
    _damage = dealt < row.hp() ? static_cast<uint32_t>(dealt) : row.hp();
    ui::setText(_atkNum, format("%llu", _damage));
    ui::setText(_reward, format("%lld", shownReward(row.minreward(), row.maxreward(), _damage, row.hp())));
    if (_hpBar != nullptr) {
        // The share of health left, 0.75 for 250 damage out of 1000. A boss without health counts
        // as empty, which avoids a division by zero.
        const float left =
            row.hp() != 0 ? 1.0f - static_cast<float>(_damage) / static_cast<float>(row.hp()) : 0.0f;
        _hpBar->setPercentage(left * 100.0f);
    }
    // True just once, on the last hit, because later calls return at the top; the result popup
    // therefore opens a single time. The hit effect below still plays for that hit.
    if (_hitCount == kHitsPerHero * _heroCount) {
        runCCBAnimation("in copy", 0.0f);
        activity::showOnTop(ZovGuiManager::createPanelOnly<CampXingBuEnd>());
    }
    AnimateNode* hit =
        AnimateActionManager::instance()->createAniNode("E_gunhit", "SkillActionAnimate", nullptr);
    // The effect goes under the boss picture's parent, at the same position, and without the
    // picture it is left out.
    if (hit != nullptr && _bossHeadSp != nullptr && _bossHeadSp->getParent() != nullptr) {
        hit->setPosition(_bossHeadSp->getPosition());
        _bossHeadSp->getParent()->addChild(hit);
    }
}

// --- CampXingBuEnd --------------------------------------------------------------------------

CampXingBuEnd::CampXingBuEnd() : _members{"CampXingBuEnd.cpp", {ZOV_MEMBER("m_pRewardLabel", _reward)}} {}

bool CampXingBuEnd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampXingBuEnd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampXingBuEnd::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Takes the reward from the store and not from the show's running figure, so the two can differ.
void CampXingBuEnd::onEnter() {
    CCBIPanel::onEnter();
    ui::setText(_reward, format("%lld", XunBaoManager::instance()->getXingBuReward()));
}

void CampXingBuEnd::press(int tag) {
    if (tag != 1) {
        return;
    }
    // getPanel finds the show by its type name; when it is no longer open, just the popup is
    // removed.
    if (Panel* show = GuiManager::instance()->getPanel(CampXingBuPlay::msClassTypeName)) {
        show->removeFromParent();
    }
    // Kept after the show's removal, as this call may end the popup's own life.
    removeFromParentAndCleanup(true);
}

void CampXingBuEnd::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
