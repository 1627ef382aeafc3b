/*
 * Shows a team handed to it: a cell per card, and the texts, stars, treasures and equipment pieces
 * of the one chosen card. onCreate builds the cells, item heads and info panel at places the
 * layout marks, so it has to run before updateLayer, which fills only what exists. updateLayer
 * stores the team and picks a card; from then on a change of choice goes through refreshCardInfo,
 * which redraws from the stored team and _chosen. The press handlers read that same state to open
 * the assistants view and the item details.
 */
#include "ViewHero.h"

#include <cstdio>

#include "CardPanels.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MonsterCardManager.h"
#include "NewEquipInfoPanel.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TopUILayerBase.h"
#include "TreasureInfoPanel.h"
#include "ViewHeroCell.h"
#include "ViewHeroInfo.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"
#include "zObject.h"

namespace {

bool isPiece(const msg::t_Object& object) {
    return tbx::itemlistdata().get(object.baseid()).type() == NewEquipManager::kEquipType;
}

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The fallback is -1 and not 0, because 0 is a valid cell and piece position; chooseCell and
    // pressPiece turn negatives away.
    return node != nullptr ? node->getTag() : -1;
}

// A head made from its layout at a place, hidden.
void makeAt(engine::Node* place, HeroHeader*& slot) {
    // A filled slot is left alone, so running this twice makes no second head. The place is only a
    // marker: the head takes its position and joins its parent as a sibling, which is why a place
    // without a parent is passed over.
    if (slot != nullptr || place == nullptr || place->getParent() == nullptr) {
        return;
    }
    if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
        head->setPosition(place->getPosition());
        head->setVisible(false);
        place->getParent()->addChild(head);
        ui::setRetained(slot, head);
    }
}

}  // namespace

ViewHero::ViewHero()
    : _members{"ViewHero.cpp",
               {ZOV_MEMBER("m_pNameLabel", _nameLabel),
                ZOV_MEMBER("m_pLevelLabel", _levelLabel),
                ZOV_MEMBER("m_pFightPointLabel", _fightPointLabel),
                ZOV_MEMBER("m_pEquipLevelLabel", _equipLevelLabel),
                ZOV_MEMBER("m_pZiZhiLabel", _ziZhiLabel),
                ZOV_MEMBER("m_pHeroCardSp", _heroCardSp),
                ZOV_MEMBER("m_pHeroEquipSp0", _piecePlaces[0]),
                ZOV_MEMBER("m_pHeroEquipSp1", _piecePlaces[1]),
                ZOV_MEMBER("m_pHeroEquipSp2", _piecePlaces[2]),
                ZOV_MEMBER("m_pHeroEquipSp3", _piecePlaces[3]),
                ZOV_MEMBER("m_pHeroHeaderSp0", _cellPlaces[0]),
                ZOV_MEMBER("m_pHeroHeaderSp1", _cellPlaces[1]),
                ZOV_MEMBER("m_pHeroHeaderSp2", _cellPlaces[2]),
                ZOV_MEMBER("m_pHeroHeaderSp3", _cellPlaces[3]),
                ZOV_MEMBER("m_pStarSp0", _starSp[0]),
                ZOV_MEMBER("m_pStarSp1", _starSp[1]),
                ZOV_MEMBER("m_pStarSp2", _starSp[2]),
                ZOV_MEMBER("m_pStarSp3", _starSp[3]),
                ZOV_MEMBER("m_pStarSp4", _starSp[4]),
                ZOV_MEMBER("m_pSkllLabel", _skillLabel),
                ZOV_MEMBER("m_pTreasureSp0", _treasurePlaces[0]),
                ZOV_MEMBER("m_pTreasureSp1", _treasurePlaces[1]),
                ZOV_MEMBER("m_pTreasureSp2", _treasurePlaces[2]),
                ZOV_MEMBER("m_pHeroInfoLayer", _heroInfoLayer),
                ZOV_MEMBER("tooManyStar", _tooManyStar)}} {}

ViewHero::~ViewHero() {
    // Each object kept with setRetained holds a reference of this panel's own, apart from the one
    // its parent has, and it is given back here.
    for (ViewHeroCell*& cell : _cells) {
        ui::releaseRetained(cell);
    }
    for (HeroHeader*& head : _treasureHeads) {
        ui::releaseRetained(head);
    }
    for (HeroHeader*& head : _pieceHeads) {
        ui::releaseRetained(head);
    }
    ui::releaseRetained(_info);
}

bool ViewHero::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ViewHero::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &ViewHero::buttonCallback);
        }
        if (selectorName == "headerBtnCallback") {
            return engine::controlHandler(this, &ViewHero::headerBtnCallback);
        }
        if (selectorName == "newEquipBtnCallback") {
            return engine::controlHandler(this, &ViewHero::newEquipBtnCallback);
        }
        if (selectorName == "infoBtnCallback") {
            return engine::controlHandler(this, &ViewHero::infoBtnCallback);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ViewHero::onCreate() {
    CCBIPanel::onCreate();
    // One loop serves both the cells and the piece heads, as the layout binds four places of each;
    // kCells must not grow past the number of piece places.
    for (size_t k = 0; k < kCells; ++k) {
        engine::Node* place = _cellPlaces[k];
        if (_cells[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (ViewHeroCell* cell = ZovGuiManager::createPanelOnly<ViewHeroCell>()) {
                cell->setPosition(place->getPosition());
                cell->setVisible(false);
                place->getParent()->addChild(cell);
                ui::setRetained(_cells[k], cell);
            }
        }
        makeAt(_piecePlaces[k], _pieceHeads[k]);
    }
    for (size_t k = 0; k < kTreasures; ++k) {
        makeAt(_treasurePlaces[k], _treasureHeads[k]);
    }
    if (_info == nullptr && _heroInfoLayer != nullptr) {
        if (ViewHeroInfo* info = ZovGuiManager::createPanelOnly<ViewHeroInfo>()) {
            _heroInfoLayer->addChild(info);
            ui::setRetained(_info, info);
        }
    }
    if (_heroInfoLayer != nullptr) {
        _heroInfoLayer->setVisible(false);
        _heroInfoLayer->setZOrder(kInfoZ);
    }
}

void ViewHero::updateLayer(const massive::UserTeamData& team, const card::SingleTeamInfo& teamInfo,
                           uint32_t baseId) {
    // Kept as copies, so later presses can read the team after the caller's objects are gone.
    // Pointers from chosenCard point into _team and must not be held across this assignment.
    _team = team;
    _teamInfo = teamInfo;
    for (int k = 0; k < _team.data_size() && k < kCells; ++k) {
        const massive::UserCardData& card = _team.data(k);
        if (ViewHeroCell* cell = _cells[static_cast<size_t>(k)]) {
            cell->setVisible(true);
            cell->updateLayer(card.baseid());
        }
        // The search does not stop at a match, so of two cards with the same base id the later is
        // chosen. With no match the previous choice stays, and chosenCard checks it against the
        // new team.
        if (card.baseid() == baseId) {
            _chosen = k;
        }
    }
    refreshCardInfo();
}

const massive::UserCardData* ViewHero::chosenCard() const {
    // Null for an empty team or a choice beyond the cards or the cells, which the callers check
    // for.
    return _chosen >= 0 && _chosen < _team.data_size() && _chosen < kCells ? &_team.data(_chosen) : nullptr;
}

std::string ViewHero::skillText(uint32_t heroId) {
    // The skill id is the second comma-separated field of the first group before ';':
    // "1,203,5;2,204" gives "1,203,5" and then 203. The text returned is the skill's description,
    // while its name only decides whether the skill counts as present.
    const std::string& skills = tbx::unitdata(heroId).updateskill();
    const std::string first = skills.substr(0, skills.find(';'));
    const size_t comma = first.find(',');
    // Covers an empty list, a group with no comma and one that ends at its first comma, such as
    // "7,".
    if (first.empty() || comma == std::string::npos || comma + 1 >= first.size()) {
        return "无技能";
    }
    // Without a second comma, find gives npos and the length comes out far too long, which substr
    // cuts at the end of the string: "1,203" still gives 203.
    const std::string part = first.substr(comma + 1, first.find(',', comma + 1) - comma - 1);
    const uint32_t skill = tbx::itemUnsigned(part);
    const pb::skillbody_body& body = tbx::skillbody(skill);
    return body.name().empty() ? std::string("无技能") : body.desc();
}

void ViewHero::refreshCardInfo() {
    const massive::UserCardData* card = chosenCard();
    if (card == nullptr) {
        return;
    }
    for (ViewHeroCell* cell : _cells) {
        if (cell != nullptr) {
            cell->setChoosed(false);
        }
    }
    if (ViewHeroCell* cell = _cells[static_cast<size_t>(_chosen)]) {
        cell->setChoosed(true);
    }
    const pb::unitdata_data& row = tbx::unitdata(card->baseid());
    char text[64];
    ui::setText(_nameLabel, row.name());
    ui::setText(_levelLabel, std::to_string(card->level()));
    ui::setText(_fightPointLabel, std::to_string(card->fight()));
    std::snprintf(text, sizeof text, "+%u阶", card->equiplv());
    ui::setText(_equipLevelLabel, text);
    std::snprintf(text, sizeof text, "资质：%u", row.naturalgift());
    ui::setText(_ziZhiLabel, text);
    ui::setText(_skillLabel, skillText(card->baseid()));
    ui::showFrame(dynamic_cast<engine::Sprite*>(_heroCardSp), row.artres() + "_DT.png");

    for (engine::Node* star : _starSp) {
        ui::setShown(star, false);
    }
    const uint32_t stars = card->star();
    // Up to kStars stars light separate marks, so 3 stars light indexes 0 to 2; above that the
    // marks stay dark and one badge stands for the whole number.
    if (stars <= kStars) {
        for (uint32_t k = 0; k < stars; ++k) {
            ui::setShown(_starSp[k], true);
        }
        ui::setShown(_tooManyStar, false);
    } else {
        ui::setShown(_tooManyStar, true);
        // Marks exist for 1 to 9 stars; above them the badge keeps its picture.
        const std::string mark = MonsterCardManager::getResByStarNum(static_cast<int>(stars));
        if (!mark.empty()) {
            ui::showFrame(dynamic_cast<engine::Sprite*>(_tooManyStar), mark);
        }
    }

    // Heads are hidden first and shown again only for items the card has; otherwise a slot this
    // card leaves empty would still show the previous card's item.
    for (HeroHeader* head : _treasureHeads) {
        ui::setShown(head, false);
    }
    for (const msg::t_Object& treasure : card->treasure()) {
        const uint32_t place = tbx::equipmentdata(treasure.baseid()).equip_place();
        // Treasure places count from 1: place 3 uses index 2, and place 0 finds no head.
        HeroHeader* head = place >= 1 && place <= kTreasures ? _treasureHeads[place - 1] : nullptr;
        if (head == nullptr) {
            continue;
        }
        head->setVisible(true);
        head->loadDaoJuWithId(treasure.baseid(), 0, true);
        head->setNumsVisible(false);
        head->setHeroHeaderDelegate(this);
    }

    for (HeroHeader* head : _pieceHeads) {
        ui::setShown(head, false);
    }
    for (const msg::t_Object& piece : card->newequip()) {
        const uint32_t slot = tbx::itemlistNewEquip(piece.baseid()).ne_type();
        // Piece slots count from 0, unlike treasure places, so ne_type is the index itself. No
        // delegate is set on these heads: presses on pieces arrive through newEquipBtnCallback.
        HeroHeader* head = slot < kPieces ? _pieceHeads[slot] : nullptr;
        if (head == nullptr) {
            continue;
        }
        head->setVisible(true);
        head->loadDaoJuWithId(piece.baseid(), 0, true);
        head->setNumsVisible(false);
    }
    if (_info != nullptr) {
        _info->updateInfo(*card);
    }
}

void ViewHero::headerBtnCallback(engine::Ref* sender, unsigned /*event*/) {
    chooseCell(tagOf(sender));
}

void ViewHero::chooseCell(int index) {
    // The same limits as in chosenCard, so the redraw finds a card; a press on a cell with no card
    // keeps the present choice.
    if (index >= 0 && index < _team.data_size() && index < kCells) {
        _chosen = index;
        refreshCardInfo();
    }
}

void ViewHero::infoBtnCallback(engine::Ref* /*sender*/, unsigned event) {
    // Shown only while the button is held. Each of the three touch endings below must hide the
    // layer, or it would stay up after a drag off the button.
    if (event == engine::Control::TOUCH_DOWN) {
        ui::setShown(_heroInfoLayer, true);
    } else if (event == engine::Control::TOUCH_UP_INSIDE || event == engine::Control::TOUCH_UP_OUTSIDE ||
               event == engine::Control::TOUCH_CANCEL) {
        ui::setShown(_heroInfoLayer, false);
    }
}

void ViewHero::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) != kAssistantsTag) {
        return;
    }
    auto* generals = ZovGuiManager::createPanelOnly<LieutenantGenerals>();
    if (generals == nullptr) {
        return;
    }
    addChild(generals, kAssistantsZ);
    std::vector<card::CardBaseInfo> mains;
    for (const massive::UserCardData& card : _team.data()) {
        card::CardBaseInfo info;
        info.set_baseid(card.baseid());
        // The assistants view takes CardBaseInfo, so the team's cards are converted: maximum hp
        // goes in as hp, and main_fight, not the fight value shown in the label, as fighting
        // capacity.
        info.set_hp(card.maxhp());
        info.set_attack(card.atk());
        info.set_defence(card.def());
        info.set_fightcapacity(card.main_fight());
        mains.push_back(info);
    }
    // Empty entries fill the list up to kCells; with four cells, a team of 3 gets one.
    while (mains.size() < kCells) {
        mains.emplace_back();
    }
    std::vector<card::CardBaseInfo> assists(_teamInfo.assist_info().begin(), _teamInfo.assist_info().end());
    std::vector<int> assistIds;
    for (const card::CardBaseInfo& assist : assists) {
        assistIds.push_back(static_cast<int>(assist.baseid()));
    }
    generals->viewRelationWithData(mains, assists, assistIds);
}

void ViewHero::newEquipBtnCallback(engine::Ref* sender, unsigned /*event*/) {
    pressPiece(tagOf(sender));
}

void ViewHero::pressPiece(int position) {
    HeroHeader* head =
        position >= 0 && position < kPieces ? _pieceHeads[static_cast<size_t>(position)] : nullptr;
    const massive::UserCardData* card = chosenCard();
    // A visible head is the sign that refreshCardInfo found a piece for this slot, so a press on
    // an empty slot does nothing. The position then serves as the ne_type to look for.
    if (head == nullptr || !head->isVisible() || card == nullptr) {
        return;
    }
    showNewEquipTips(std::vector<msg::t_Object>(card->newequip().begin(), card->newequip().end()), position);
}

// Returns how many other pieces share the shown one's set, or -1 when no piece fits the position
// or the details panel cannot be had.
int ViewHero::showNewEquipTips(const std::vector<msg::t_Object>& objects, int position) {
    const msg::t_Object* shown = nullptr;
    for (const msg::t_Object& object : objects) {
        if (isPiece(object) &&
            static_cast<int>(tbx::itemlistNewEquip(object.baseid()).ne_type()) == position) {
            shown = &object;
            break;
        }
    }
    if (shown == nullptr) {
        return -1;
    }
    const uint32_t set = tbx::itemlistNewEquip(shown->baseid()).ne_group();
    int32_t sameSet = 0;
    // The count takes in the shown piece itself, hence the 1 taken off later: sets 3, 3, 5 and 3
    // with a piece of set 3 shown count 3 and give 2.
    for (const msg::t_Object& object : objects) {
        sameSet += isPiece(object) && tbx::itemlistNewEquip(object.baseid()).ne_group() == set ? 1 : 0;
    }
    auto* tips = dynamic_cast<NewEquipInfoPanel*>(
        GuiManager::instance()->getOrCreatePanel(NewEquipInfoPanel::msClassTypeName));
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    if (tips == nullptr) {
        return -1;
    }
    const zObject piece(*shown, tbx::itemlistdata().get(shown->baseid()));
    tips->updateBaseInfo(&piece);
    tips->updateSuitInfo(&piece, sameSet - 1);
    // Centred on the top layer, as every other opener of the details.
    tips->show(top);
    return sameSet - 1;
}

void ViewHero::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    const massive::UserCardData* card = chosenCard();
    if (card == nullptr) {
        return;
    }
    for (const msg::t_Object& treasure : card->treasure()) {
        // The id is the base id the head was loaded with, so it is matched against the chosen
        // card's treasures, and an id not among them opens nothing.
        if (static_cast<int>(treasure.baseid()) != id) {
            continue;
        }
        auto* info = dynamic_cast<TreasureInfoPanel*>(
            GuiManager::instance()->getOrCreatePanel(TreasureInfoPanel::msClassTypeName));
        if (info == nullptr) {
            return;
        }
        // A panel already on show is only refilled, not added to a parent again.
        if (info->getParent() == nullptr) {
            info->show(GuiManager::instance()->getTopUILayer());
        }
        info->setBackPanel(TURN_INFO_POPUP);
        const zObject object(treasure, tbx::itemlistdata().get(treasure.baseid()));
        const PROPERTY_TYPE main = Package::getMainProp(treasure.baseid());
        info->updateBaseInfoByBaseId(
            treasure.baseid(), true, static_cast<int>(treasure.equipdata().equiplevel()),
            static_cast<int>(object.getEquipExp()), object.getEquipProperty(main), 0);
    }
}
