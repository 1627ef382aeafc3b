/*
 * Draws a team's equipment screen: the selected hero's portrait and figures, one cell per hero
 * place and equipment slot, the two bonus tables, the partner's icon and the red points. The
 * selection is not kept here but in NewEquipManager as a hero index, so taps, swipes and the
 * line-up signal change that index and then call updateBaseInfo, which reads everything again from
 * the store. Store signals are connected while the panel is on stage and start either a full
 * redraw or a red point refresh. The last drawn fighting number stays in the panel, because the
 * counting animation needs the old value after the store already holds the new one.
 */
#include "NewEquipMainPanel.h"

#include <cmath>

#include "CardTeamManager.h"
#include "GameActions.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipCell.h"
#include "NewEquipDrawing.h"
#include "NewEquipInfoPanel.h"
#include "NewEquipList.h"
#include "NewEquipManager.h"
#include "NewEquipdef.h"
#include "Package.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistNewEquipStar.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Green marks a bonus step that has been reached, grey one that is still ahead.
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kGrey(143, 143, 143);

// The director's clock, which only moves forward.
double directorSeconds() {
    return engine::Director::getInstance()->getTotalTime();
}

// Skips a null node, so callers can loop over a whole row of labels without testing each one.
void setColour(engine::Node* node, const engine::Color3B& colour) {
    if (node != nullptr) {
        node->setColor(colour);
    }
}

// A null sender or one that is not a node gives 0. The click methods subtract 1 from the tag, so 0
// becomes place -1 and their range test drops it.
int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

}  // namespace

// Ties each layout name to its field. The layout counts from 1 and the arrays from 0, so "hero1"
// fills _heroSpots[0]. In the bonus rows, column 0 is the level or star, 1 attack, 2 defence and 3
// blood; updateActiveProp and fillRefineRow write by those column numbers, so a changed order here
// would put values under the wrong heading.
NewEquipMainPanel::NewEquipMainPanel()
    : _members{"NewEquipMainPanel.cpp",
               {
                   ZOV_MEMBER("level", _level),
                   ZOV_MEMBER("name", _name),
                   ZOV_MEMBER("talent", _talent),
                   ZOV_MEMBER("fight", _fight),
                   ZOV_MEMBER("heroImg", _heroImg),
                   ZOV_MEMBER("hero1", _heroSpots[0]),
                   ZOV_MEMBER("hero2", _heroSpots[1]),
                   ZOV_MEMBER("hero3", _heroSpots[2]),
                   ZOV_MEMBER("hero4", _heroSpots[3]),
                   ZOV_MEMBER("equip1", _equipSpots[0]),
                   ZOV_MEMBER("equip2", _equipSpots[1]),
                   ZOV_MEMBER("equip3", _equipSpots[2]),
                   ZOV_MEMBER("equip4", _equipSpots[3]),
                   ZOV_MEMBER("level1", _activeRows[0][0]),
                   ZOV_MEMBER("attack1", _activeRows[0][1]),
                   ZOV_MEMBER("defend1", _activeRows[0][2]),
                   ZOV_MEMBER("blood1", _activeRows[0][3]),
                   ZOV_MEMBER("level2", _activeRows[1][0]),
                   ZOV_MEMBER("attack2", _activeRows[1][1]),
                   ZOV_MEMBER("defend2", _activeRows[1][2]),
                   ZOV_MEMBER("blood2", _activeRows[1][3]),
                   ZOV_MEMBER("starlevel1", _refineRows[0][0]),
                   ZOV_MEMBER("refineatt1", _refineRows[0][1]),
                   ZOV_MEMBER("refinedef1", _refineRows[0][2]),
                   ZOV_MEMBER("refinehp1", _refineRows[0][3]),
                   ZOV_MEMBER("starlevel2", _refineRows[1][0]),
                   ZOV_MEMBER("refineatt2", _refineRows[1][1]),
                   ZOV_MEMBER("refinedef2", _refineRows[1][2]),
                   ZOV_MEMBER("refinehp2", _refineRows[1][3]),
                   ZOV_MEMBER("oriAtt", _ori[0]),
                   ZOV_MEMBER("oriDef", _ori[1]),
                   ZOV_MEMBER("oriHp", _ori[2]),
                   ZOV_MEMBER("addAtt", _add[0]),
                   ZOV_MEMBER("addDef", _add[1]),
                   ZOV_MEMBER("addHp", _add[2]),
                   ZOV_MEMBER("defIcon", _defIcon),
                   ZOV_MEMBER("defFrame", _defFrame),
                   ZOV_MEMBER("cardRedPoint1", _cardRedPoints[0]),
                   ZOV_MEMBER("cardRedPoint2", _cardRedPoints[1]),
                   ZOV_MEMBER("cardRedPoint3", _cardRedPoints[2]),
                   ZOV_MEMBER("cardRedPoint4", _cardRedPoints[3]),
                   ZOV_MEMBER("positionRedPoint1", _positionRedPoints[0]),
                   ZOV_MEMBER("positionRedPoint2", _positionRedPoints[1]),
                   ZOV_MEMBER("positionRedPoint3", _positionRedPoints[2]),
                   ZOV_MEMBER("positionRedPoint4", _positionRedPoints[3]),
               }} {}

NewEquipMainPanel::~NewEquipMainPanel() = default;

bool NewEquipMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    // The target is tested first, so a matching name that belongs to another object is not bound
    // to this panel's fields. Whatever is not taken here goes on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipMainPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    using Button = void (NewEquipMainPanel::*)(engine::Ref*, unsigned);
    // Each click method also has an overload that takes a tag or nothing. The cast to Button picks
    // the one with the control signature; without it the method's address would be ambiguous.
    if (target == this) {
        if (selectorName == "clickHero") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipMainPanel::clickHero));
        }
        if (selectorName == "clickBack") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipMainPanel::clickBack));
        }
        if (selectorName == "clickEquip") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipMainPanel::clickEquip));
        }
        if (selectorName == "clickOneKey") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipMainPanel::clickOneKey));
        }
        if (selectorName == "clickDef") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipMainPanel::clickDef));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipMainPanel::onEnter() {
    // The entry time is what clickEquip measures its guard period from.
    _enteredAt = directorSeconds();
    CardTeamManager::instance()->setCurSelectedTeam(0);
    CCBIPanel::onEnter();
    // The portrait's resting place has to be read before a drag can move it, since
    // portraitHomeAgain puts it back to this value.
    refreshView();
    // The place that changed becomes the selected one. If the change left it empty, updateBaseInfo
    // moves the selection on to a place with a card.
    _lineUpReplaced = CardTeamManager::signals().lineUpReplaced.connect([this](int changed) {
        NewEquipManager::instance()->setHeroIndex(changed);
        updateBaseInfo();
    });
    NewEquipSignals& equipment = NewEquipManager::signals();
    _assignment = equipment.assignmentStored.connect(
        [this](const NewEquipPropChange& change) { assignmentStored(change); });
    _redPoints = equipment.redPointsChanged.connect([this] { updateRedPointInfo(); });
}

// The connected lambdas capture this panel, so they are cut before the base class takes it off the
// stage; a signal fired later no longer reaches it. onEnter connects them again.
void NewEquipMainPanel::onExit() {
    _redPoints.disconnect();
    _assignment.disconnect();
    _lineUpReplaced.disconnect();
    CCBIPanel::onExit();
}

void NewEquipMainPanel::refreshView() {
    if (_heroImg != nullptr) {
        _home = _heroImg->getPosition();
    }
}

// The order matters. playFightNumAni starts from _lastFight, which updateBaseInfo overwrites with
// the new number. If the fighting number goes from 1200 to 1350, this order counts 1200 to 1350;
// with the redraw first it would count from 1350 to 1350. A change without texts skips the
// floating lines but still counts and redraws.
void NewEquipMainPanel::assignmentStored(const NewEquipPropChange& change) {
    if (!change.texts.empty()) {
        playPropChangeAni(change.texts, change.markers);
    }
    playFightNumAni();
    updateBaseInfo();
}

// Gives 0 when the stored index lies outside the places. Callers hand the result to getCardById
// and test for null, so an index out of range and an empty place end the same way for them.
uint64_t NewEquipMainPanel::selectedCard() const {
    const NewEquipManager* store = NewEquipManager::instance();
    const int place = store->getHeroIndex();
    if (place < 0 || place >= kPlaces) {
        return 0;
    }
    return store->getCardIdByIndexInTeam(place);
}

// Creates the cells that do not exist yet, so it can run at the start of each redraw. A cell needs
// its spot from the layout and that spot's parent; where one is lacking, the entry stays null, the
// other cells are still made, and a later redraw tries again.
void NewEquipMainPanel::makeCells() {
    for (int i = 0; i < kPlaces; ++i) {
        if (_equipCells[i] == nullptr && _equipSpots[i] != nullptr &&
            _equipSpots[i]->getParent() != nullptr) {
            if (NewEquipCell* cell = ZovGuiManager::createPanelOnly<NewEquipCell>()) {
                // With the anchor taken into account and set to the middle, the cell's centre
                // lands on the spot. The cell is added to the spot's own parent because the copied
                // position is measured in that parent's coordinates.
                cell->ignoreAnchorPointForPosition(false);
                cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                cell->setPosition(_equipSpots[i]->getPosition());
                _equipSpots[i]->getParent()->addChild(cell);
                _equipCells[i] = cell;
            }
        }
        if (_heroCells[i] == nullptr && _heroSpots[i] != nullptr && _heroSpots[i]->getParent() != nullptr) {
            if (NewEquipHeroCell* cell = ZovGuiManager::createPanelOnly<NewEquipHeroCell>()) {
                cell->ignoreAnchorPointForPosition(false);
                cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                cell->setPosition(_heroSpots[i]->getPosition());
                _heroSpots[i]->getParent()->addChild(cell);
                _heroCells[i] = cell;
            }
        }
    }
}

// Redraws the whole panel from the store. The selection is settled first, because the slots,
// figures, bonuses and red points that follow are all read for the selected hero.
void NewEquipMainPanel::updateBaseInfo() {
    makeCells();
    NewEquipManager* store = NewEquipManager::instance();
    MonsterCardManager* cards = MonsterCardManager::instance();
    // When the selected place has no card, the first occupied place is taken: with cards at places
    // 2 and 3 the loop stops at 2. With no card at all the index ends on the last place, and the
    // null test further down ends the redraw.
    if (cards->getCardById(selectedCard()) == nullptr) {
        for (int place = 0; place < kPlaces; ++place) {
            store->setHeroIndex(place);
            if (cards->getCardById(store->getCardIdByIndexInTeam(place)) != nullptr) {
                break;
            }
        }
    }
    // Read after the fallback above, which may have moved the index.
    const int selected = store->getHeroIndex();
    for (int i = 0; i < kPlaces; ++i) {
        if (_equipCells[i] != nullptr) {
            // The id goes in before the cell draws itself, since the cell is handed nothing else
            // to draw from.
            _equipCells[i]->setThisId(store->slotItemId(selected, i));
            _equipCells[i]->updateBaseInfo();
        }
        if (_heroCells[i] != nullptr) {
            _heroCells[i]->setThisId(store->getCardIdByIndexInTeam(i));
            _heroCells[i]->updateBaseInfo();
        }
    }
    const MonsterCard* card = cards->getCardById(selectedCard());
    // Without a card, the redraw stops after the cells; the labels, bonus tables and partner icon
    // below are not touched.
    if (card == nullptr) {
        return;
    }
    const pb::unitdata_data& unit = tbx::unitdata().get(card->getBaseId());
    item::setText(_level, std::to_string(card->getLevel()));
    item::setText(_name, unit.name());
    // Kept for playFightNumAni, which uses it as the starting number at the next change.
    _lastFight = static_cast<int32_t>(card->getFightingCapacityWithNE());
    item::setText(_fight, std::to_string(_lastFight));
    item::setText(_talent, "资质：" + std::to_string(unit.naturalgift()));
    ui::showFrame(_heroImg, unit.artres() + "_DT.png");
    item::setText(_ori[0], "攻击：" + std::to_string(card->getMainAtk()));
    item::setText(_ori[1], "防御：" + std::to_string(card->getMainDef()));
    item::setText(_ori[2], "血量：" + std::to_string(card->getMainHp()));
    const uint32_t added[3] = {card->getnewequipatk(), card->getnewequipdef(), card->getnewequiphp()};
    for (int i = 0; i < 3; ++i) {
        // A bonus of 0 clears the label instead of showing "+0"; a bonus of 35 shows "+35".
        item::setText(_add[i], added[i] == 0 ? std::string() : "+" + std::to_string(added[i]));
    }
    updateActiveProp();
    updateRefineProp();
    // The partner comes from the store's defence team, at the index the store holds as current.
    // Its icon and frame are filled when there is a card and hidden otherwise, so the picture of
    // an earlier partner does not stay on show.
    const MonsterCard* partner =
        cards->getCardById(store->getCardIdByIndexInDefTeam(static_cast<int32_t>(store->getCurrentDefId())));
    if (partner != nullptr) {
        const pb::unitdata_data& partnerUnit = tbx::unitdata().get(partner->getBaseId());
        ui::showFrame(_defIcon, partnerUnit.artres() + "_s.png");
        ui::showFrame(_defFrame, tbx::unitquality().get(partnerUnit.quality()).frames());
    }
    item::setShown(_defIcon, partner != nullptr);
    item::setShown(_defFrame, partner != nullptr);
    updateRedPointInfo();
}

// Shows the highest bonus tier reached and the one after it. The store counts reached tiers from
// 1, while tiers are looked up from 0. With 2 reached of 5, the first row shows tier index 1 in
// green and the second shows index 2. With 0 reached, the rows show indexes 0 and 1, and the first
// is grey.
void NewEquipMainPanel::updateActiveProp() {
    const NewEquipManager* store = NewEquipManager::instance();
    const int32_t reached = store->getActiveMaxNum();
    const int32_t tiers = store->getLevelNum();
    // Fills one row in the column order of the binding table. The first argument of
    // getFourEquipPropValue selects the property: 1 attack, 2 defence, 3 blood.
    auto fill = [store](engine::Node* const* row, int32_t tier) {
        item::setText(row[0], "LV " + std::to_string(store->getLevelByIndex(tier)));
        item::setText(row[1], "攻击+" + std::to_string(store->getFourEquipPropValue(1, tier)));
        item::setText(row[2], "防御+" + std::to_string(store->getFourEquipPropValue(2, tier)));
        item::setText(row[3], "血量+" + std::to_string(store->getFourEquipPropValue(3, tier)));
    };
    fill(_activeRows[0], reached < 1 ? 0 : reached - 1);
    if (reached < tiers) {
        for (engine::Node* label : _activeRows[1]) {
            item::setShown(label, true);
        }
        fill(_activeRows[1], reached < 1 ? 1 : reached);
        for (engine::Node* label : _activeRows[0]) {
            setColour(label, reached >= 1 ? kGreen : kGrey);
        }
    } else {
        // With the last tier reached there is no next one to announce, so the second row is
        // hidden.
        for (engine::Node* label : _activeRows[1]) {
            item::setShown(label, false);
        }
    }
}

// Writes one star level's percentages into a row. The star can be below 1: when the top level is 1
// and reached, updateRefineProp asks for star 0 in the first row. The table is then not consulted,
// and the empty message supplies the factors. It is static so that the reference can bind to it
// and stay valid.
void NewEquipMainPanel::fillRefineRow(int row, int star) {
    static const pb::itemlistNewEquipStar_NewEquipStar none;  // no star row below star 1
    const pb::itemlistNewEquipStar_NewEquipStar& stars =
        star >= 1 ? tbx::itemlistNewEquipStar(static_cast<unsigned>(star)) : none;
    engine::Node* const* labels = _refineRows[row];
    item::setText(labels[0], std::to_string(star));
    item::setText(labels[1], "攻击+" + std::to_string(stars.atk_factor()) + "%");
    item::setText(labels[2], "防御+" + std::to_string(stars.def_factor()) + "%");
    item::setText(labels[3], "血量+" + std::to_string(stars.hp_factor()) + "%");
}

// Shows the refine level that counts, which is the lowest among the equipment, next to the
// following one. With a top of 10, a lowest level of 3 gives star 3 in green and star 4 in grey. A
// lowest level of 10 has no successor, so the rows show 9 and 10, both green.
void NewEquipMainPanel::updateRefineProp() {
    const NewEquipManager* store = NewEquipManager::instance();
    const int32_t lowest = store->getEquipMinRefineLevel();
    const int32_t top = store->getRefineMaxLevel();
    if (lowest < top) {
        // At level 0 no star has been reached, so both rows look ahead: stars 1 and 2, both grey.
        const int current = lowest == 0 ? 1 : lowest;
        for (engine::Node* label : _refineRows[0]) {
            setColour(label, lowest == 0 ? kGrey : kGreen);
        }
        fillRefineRow(0, current);
        for (engine::Node* label : _refineRows[1]) {
            setColour(label, kGrey);
        }
        fillRefineRow(1, current + 1);
    } else {
        for (auto& row : _refineRows) {
            for (engine::Node* label : row) {
                setColour(label, kGreen);
            }
        }
        fillRefineRow(0, lowest - 1);
        fillRefineRow(1, lowest);
    }
}

// Runs at the end of a full redraw and also alone when the store reports changed red points, so it
// must not rely on anything updateBaseInfo worked out.
void NewEquipMainPanel::updateRedPointInfo() {
    NewEquipManager* store = NewEquipManager::instance();
    const int selected = store->getHeroIndex();
    for (int i = 0; i < kPlaces; ++i) {
        for (engine::Node* point : {_cardRedPoints[i], _positionRedPoints[i]}) {
            if (point != nullptr) {
                // The cells are added at the default order, possibly after the points. Order 2
                // keeps a point above a cell that shares its parent.
                point->setZOrder(2);
            }
        }
        item::setShown(_cardRedPoints[i], store->haveRedPointForCard(i));
        // A card's point depends on its place alone, a slot's point also on the selected hero, so
        // the slot points have to be asked for again when the selection changes.
        item::setShown(_positionRedPoints[i], store->haveRedPointForPosition(i, selected));
    }
}

// Starts the floating lines from the first text, replacing the previous texts and signs. The timer
// then calls playOneAni once per kFloatInterval.
void NewEquipMainPanel::playPropChangeAni(const std::vector<std::string>& texts,
                                          const std::vector<int>& signs) {
    _nextFloat = 0;
    _floatTexts = texts;
    _floatSigns = signs;
    schedule(&NewEquipMainPanel::playOneAni, kFloatInterval);
}

// Shows one line per call. With three texts, three calls each create a label and the fourth finds
// the index at the end and stops the timer.
void NewEquipMainPanel::playOneAni(float /*dt*/) {
    if (_nextFloat >= _floatTexts.size()) {
        unschedule(&NewEquipMainPanel::playOneAni);
        return;
    }
    engine::LabelTTF* label = engine::LabelTTF::create(_floatTexts[_nextFloat], "HYb9gj.ttf", 27);
    if (label == nullptr) {
        return;
    }
    // The signs may be fewer than the texts; a line without a sign counts as a gain. A negative
    // sign makes the line red, anything else green.
    const bool loss = _nextFloat < _floatSigns.size() && _floatSigns[_nextFloat] < 0;
    label->setColor(loss ? engine::Color3B(255, 0, 0) : engine::Color3B(0, 216, 20));
    ++_nextFloat;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    label->setPosition(size.width * 0.5f, size.height * 0.5f + 50.0f);
    label->enableStroke(engine::Color3B(0, 0, 0), 1.0f, false);
    addChild(label);
    // The line starts 50 above the middle of the panel, climbs 100 in one second and then fades
    // for another, so it is visible for about two seconds.
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 100.0f)), engine::FadeTo::fadeOut(1.0f)}));
}

// Counts the fighting number from the last drawn value to the current one. It does nothing while
// _lastFight is 0, when there is no earlier number to count from. If the selected card is gone,
// the count runs down to 0.
void NewEquipMainPanel::playFightNumAni() {
    if (_lastFight == 0 || _fight == nullptr) {
        return;
    }
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(selectedCard());
    const int to = card != nullptr ? static_cast<int>(card->getFightingCapacityWithNE()) : 0;
    _fight->runAction(CCNumberAction::create(1.0f, _lastFight, to, "%d"));
}

void NewEquipMainPanel::portraitHomeAgain() {
    if (_heroImg != nullptr) {
        _heroImg->setPosition(_home);
    }
}

// Moves the selection to the nearest occupied place in the given direction. With cards at places 0
// and 3, going on from 0 passes 1 and 2 and selects 3. It does not wrap round: past either end the
// selection stays, the portrait returns and the "out" animation plays.
void NewEquipMainPanel::goToNextCardPanel(bool next) {
    NewEquipManager* store = NewEquipManager::instance();
    MonsterCardManager* cards = MonsterCardManager::instance();
    const int step = next ? 1 : -1;
    int i = store->getHeroIndex() + step;
    while (i >= 0 && i < kPlaces && cards->getCardById(store->getCardIdByIndexInTeam(i)) == nullptr) {
        i += step;
    }
    if (i < 0 || i >= kPlaces) {
        portraitHomeAgain();
        runCCBAnimation("out", 0.0f);
        return;
    }
    store->setHeroIndex(i);
    updateBaseInfo();
    runCCBAnimation(next ? "right" : "left", 0.0f);
    // The partner panel closes when the hero changes; clickDef redraws it before showing it again.
    if (_def != nullptr) {
        _def->setVisible(false);
    }
}

// A drag starts when the touch lands within 200 to either side of the portrait's position and
// within 250 above or below it. That test uses the panel's coordinates, while the start of the
// drag is kept as the touch's own x, the same measure ccTouchEnded subtracts it from. The touch is
// claimed wherever it lands, and _dragging tells the later steps whether it concerns the portrait.
bool NewEquipMainPanel::ccTouchBegan(engine::Touch* touch) {
    if (_heroImg != nullptr) {
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        const engine::Vec2& portrait = _heroImg->getPosition();
        if (std::fabs(at.x - portrait.x) < 200.0f && std::fabs(at.y - portrait.y) < 250.0f) {
            _dragStartX = touch->getLocation().x;
            _dragging = true;
        }
    }
    return true;
}

void NewEquipMainPanel::ccTouchMoved(engine::Touch* touch) {
    if (_dragging && _heroImg != nullptr) {
        // The portrait follows the finger sideways only; its height stays as it was.
        _heroImg->setPosition(touch->getLocation().x, _heroImg->getPosition().y);
    }
}

void NewEquipMainPanel::ccTouchEnded(engine::Touch* touch) {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    // Dragging to the right goes to the previous hero, to the left to the next. The distance is
    // cut to a whole number and must exceed kSwipe, so a drag of exactly kSwipe counts as no swipe
    // and the portrait goes back.
    const int d = static_cast<int>(touch->getLocation().x - _dragStartX);
    if (d > kSwipe) {
        goToNextCardPanel(false);
    } else if (d < -kSwipe) {
        goToNextCardPanel(true);
    } else {
        portraitHomeAgain();
    }
}

void NewEquipMainPanel::clickHero(engine::Ref* sender, unsigned /*event*/) {
    clickHero(tagOf(sender));
}

// Tags count from 1, so tag 1 is place 0. An occupied place becomes the selected hero; an empty
// one leaves the selection alone and opens the line-up editor at that place in team 0, the team
// onEnter selects.
void NewEquipMainPanel::clickHero(int tag) {
    const int place = tag - 1;
    if (place < 0 || place >= kPlaces) {
        return;
    }
    NewEquipManager* store = NewEquipManager::instance();
    if (MonsterCardManager::instance()->getCardById(store->getCardIdByIndexInTeam(place)) != nullptr) {
        store->setHeroIndex(place);
        updateBaseInfo();
        if (_def != nullptr) {
            _def->setVisible(false);
        }
        return;
    }
    // The line-up editor declares its framed mode itself.
    ui::mainFrame().editTeams(0, place);
}

void NewEquipMainPanel::clickEquip(engine::Ref* sender, unsigned /*event*/) {
    clickEquip(tagOf(sender));
}

// A filled slot opens the tips for its piece over this panel; an empty one leads to the list of
// pieces that can be worn there.
void NewEquipMainPanel::clickEquip(int tag) {
    // The clock runs in seconds and the guard is in milliseconds, hence the factor: a click 0.4
    // seconds after entry counts as 400. Clicks before kEntryGuardMs has passed are dropped.
    if ((directorSeconds() - _enteredAt) * 1000.0 < kEntryGuardMs) {
        return;
    }
    const int position = tag - 1;
    if (position < 0 || position >= NewEquipManager::kSlots) {
        return;
    }
    NewEquipManager* store = NewEquipManager::instance();
    const int selected = store->getHeroIndex();
    const uint64_t id = store->slotItemId(selected, position);
    if (Package::instance()->getItemById(id) != nullptr) {
        // Tips that are already open stay as they are, so a second click does not refill or move
        // them.
        if (ZovGuiManager::getPanel<NewEquipInfoPanel>() != nullptr) {
            return;
        }
        auto* tips = dynamic_cast<NewEquipInfoPanel*>(
            GuiManager::instance()->getOrCreatePanel(NewEquipInfoPanel::msClassTypeName));
        if (tips == nullptr) {
            return;
        }
        tips->setThisId(id);
        tips->updateBaseInfo();
        const engine::Size size = getContentSize();
        const engine::Size tipsSize = tips->getContentSize();
        // Half of the spare room goes on each side: a panel 960 wide and tips 600 wide give x =
        // 180.
        tips->setPosition((size.width - tipsSize.width) / 2, (size.height - tipsSize.height) / 2);
        // The panel may come back with a parent already, and a node can be added to one parent
        // only. Order 3 places the tips above the red points, which use 2.
        if (tips->getParent() == nullptr) {
            addChild(tips, 3);
        }
        return;
    }
    if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
        // The slot and the replaced piece, 0 because the slot is empty, are stored before the
        // switch, so the list can find them as soon as it opens.
        store->setPosition(position);
        store->setOriEquipId(0);
        frame.switchTo(NewEquipList::msClassTypeName, false);
        // The usage must be set before the two calls below, because the list draws itself
        // according to it. The list is looked up again since the switch may not have produced one.
        store->setPanelUsage(NEWEQUIP_WEAR);
        if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
            list->updateBaseInfo();
            list->refreshTableView();
        }
    }
    // Reached for an empty slot, whether or not the main frame was there to open the list. It uses
    // the hero index read before the switch.
    store->resetTodayRedPointInfo(selected, position, false);
}

void NewEquipMainPanel::clickOneKey(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickOneKey();
}

void NewEquipMainPanel::clickOneKey() {
    // Sends the request and redraws nothing; the panel follows when the store fires
    // assignmentStored.
    NewEquipManager::instance()->sendOnekeyWearMsg();
}

void NewEquipMainPanel::clickDef(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickDef();
}

// Created at the first click and kept for later ones. It starts hidden, so the toggle at the end
// shows it on that first click and hides it on the second. Its data is refreshed at each click,
// before the toggle.
void NewEquipMainPanel::clickDef() {
    if (_def == nullptr) {
        _def = ZovGuiManager::createPanelOnly<NewEquipdef>();
        if (_def == nullptr) {
            return;
        }
        _def->ignoreAnchorPointForPosition(false);
        // The anchor is the middle of the right edge, so the panel extends to the left of the
        // partner's frame: with the frame at x = 500, its right edge lies at 461.
        _def->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        if (_defFrame != nullptr) {
            _def->setPosition(_defFrame->getPosition().x - 39.0f, _defFrame->getPosition().y);
        }
        addChild(_def);
        _def->setVisible(false);
    }
    _def->updateBaseInfo();
    _def->setVisible(!_def->isVisible());
}

void NewEquipMainPanel::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickBack();
}

void NewEquipMainPanel::clickBack() {
    ui::mainFrame().switchTo("MainHeroLayer", false);
    ui::mainFrame().reloadPlayerInfo();
}

void NewEquipMainPanel::backFromBattle() {
    setIsBattle(true);
    // A full redraw also moves the selection on if its place no longer holds a card.
    updateBaseInfo();
}
