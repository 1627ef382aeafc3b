/*
 * Plays the reveal of a multi-card recruit result, one card per timeline event. setCardsData
 * stores the result and colours the backs. The layout's timeline then calls playEffectCallback1,
 * which draws the card at _revealIndex and steps the index, and playEffectCallback2, which reads
 * the _quality left by that draw. So the second callback has to follow the first for the same
 * card. The two free functions turn a recruit entry into a quality and a hero id through the
 * design tables and the player's cards.
 */
#include "ShopAnimateKinds.h"

#include <string>
#include <vector>

#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "RelationData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "gachadata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

constexpr uint32_t kHeroEntry = 1;
constexpr uint32_t kItemEntry = 2;
// The comparison is strict: quality 3 gets no shine, 4 does.
constexpr int kShineAbove = 3;

}  // namespace

namespace shop {

// An item entry takes two lookups: its card id names a gachadata row, whose itemid names the
// itemlistdata row with the level. A hero entry goes through recruitHero first, so its quality is
// that of the unit behind the owned card.
int recruitQuality(const msg::RecruitCardInfo& entry) {
    if (entry.type() == kItemEntry) {
        return static_cast<int>(tbx::itemlistdata(tbx::gachadata(entry.cardid()).itemid()).level());
    }
    if (entry.type() == kHeroEntry) {
        return static_cast<int>(tbx::unitdata(recruitHero(entry)).quality());
    }
    return 1;
}

unsigned recruitHero(const msg::RecruitCardInfo& entry) {
    if (entry.type() == kItemEntry) {
        return tbx::itemlistdata(tbx::gachadata(entry.cardid()).itemid()).id();
    }
    if (entry.type() == kHeroEntry) {
        // The entry carries the id of one owned card, not of a hero, so the card must already be
        // in MonsterCardManager when this runs. Otherwise the result is 0, and callers go on to
        // look up unit 0.
        const MonsterCard* card = MonsterCardManager::instance()->getCardById(entry.thisid());
        return card != nullptr ? card->getBaseId() : 0;
    }
    return 0;
}

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<EleCardAnimateNode>();
}

}  // namespace shop

EleCardAnimateNode::EleCardAnimateNode()
    : _members{"ShopAnimateKinds.cpp",
               {
                   ZOV_MEMBER("m_pCardSprite0", _backs[0]),
                   ZOV_MEMBER("m_pCardSprite1", _backs[1]),
                   ZOV_MEMBER("m_pCardSprite2", _backs[2]),
                   ZOV_MEMBER("m_pCardSprite3", _backs[3]),
                   ZOV_MEMBER("m_pCardSprite4", _backs[4]),
                   ZOV_MEMBER("m_pCardSprite5", _backs[5]),
                   ZOV_MEMBER("m_pCardSprite6", _backs[6]),
                   ZOV_MEMBER("m_pCardSprite7", _backs[7]),
                   ZOV_MEMBER("m_pCardSprite8", _backs[8]),
                   ZOV_MEMBER("m_pCardSprite9", _backs[9]),
                   ZOV_MEMBER("m_pCardSprite10", _backs[10]),
                   ZOV_MEMBER("m_pHeroSprite", _heroSprite),
                   ZOV_MEMBER("m_pHeroNameLabel", _nameLabel),
                   ZOV_MEMBER("ziZhi", _aptitude),
                   ZOV_MEMBER("reLationLabel", _bonds),
               }} {}

EleCardAnimateNode::~EleCardAnimateNode() = default;

bool EleCardAnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    // The binding takes the names listed in the constructor; other targets and names fall through
    // to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler EleCardAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "playEffectCallback1") {
        // The handler captures this without retaining the node, so it must not be run after the
        // node is gone.
        return [this](engine::Node*) { playEffectCallback1(); };
    }
    if (target == this && selectorName == "playEffectCallback2") {
        return [this](engine::Node*) { playEffectCallback2(); };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void EleCardAnimateNode::setCardsData(const msg::RecruitRes& result) {
    // The reply is copied, since the reveals read it long after the caller's message may have
    // gone.
    _cards = result;
    // Bounded on both sides: a result of 3 cards dresses backs 0 to 2, and one of 12 leaves its
    // last card without a back of its own.
    for (int i = 0; i < kBacks && i < _cards.cardinfos_size(); ++i) {
        const int quality = shop::recruitQuality(_cards.cardinfos(i));
        ui::showFrame(_backs[i], tbx::unitquality(static_cast<unsigned>(quality)).cardback());
    }
    ui::setShown(_bonds, false);
}

void EleCardAnimateNode::playEffectCallback1() {
    // The timeline can fire more often than there are cards; the surplus calls end here and change
    // nothing, _quality included.
    if (_revealIndex >= _cards.cardinfos_size()) {
        return;
    }
    // Made once and then reused. If the making fails, _flash stays null and the next reveal tries
    // again, while the card itself is still drawn.
    if (_flash == nullptr && AnimateActionManager::exists()) {
        engine::AnimationManager* manager = nullptr;
        AnimateNode* flash =
            AnimateActionManager::instance()->createAniNode("cardtoys_flash", "SkillAnimateNode", &manager);
        // Only the card kind's node plays the flash.
        if (flash != nullptr && flash->getTypeName() == "SkillAnimateNode") {
            addChild(flash);
            // Auto-removal is off because _flash is a plain pointer used again on later reveals; a
            // node that removed itself would leave it dangling. The same holds for _pieces below.
            flash->setAnimateAutoRemove(false);
            _flash = flash;
        }
    }
    if (_flash != nullptr) {
        _flash->runAnimate("cardtoys11_begin_list", 0.0f);
    }
    if (_pieces == nullptr && AnimateActionManager::exists()) {
        if (AnimateNode* pieces =
                AnimateActionManager::instance()->createAniNode<AnimateNode>("cardtoys_piece")) {
            addChild(pieces);
            pieces->setAnimateAutoRemove(false);
            pieces->setVisible(false);
            _pieces = pieces;
        }
    }
    // Clears the bonds line of the previous card; only the hero branch can show it again.
    ui::setShown(_bonds, false);
    const msg::RecruitCardInfo& entry = _cards.cardinfos(_revealIndex);
    const unsigned hero = shop::recruitHero(entry);
    if (entry.type() == kItemEntry) {
        if (_pieces != nullptr) {
            _pieces->setVisible(true);
            _pieces->runAnimate("cardtoys_piece", 0.0f);
        }
    } else if (entry.type() == kHeroEntry) {
        std::vector<uint32_t> heroes;
        getRelationData()->getActivedRelation(hero, heroes);
        // Two heroes A and B give "（羁绊的武将：A,B）": a comma after each name but the last, which gets
        // the closing bracket. With no heroes the bracket is never added, but the label is then
        // hidden.
        std::string line = "（羁绊的武将：";
        for (size_t i = 0; i < heroes.size(); ++i) {
            line += tbx::unitdata(heroes[i]).name();
            line += i + 1 < heroes.size() ? "," : "）";
        }
        ui::setShown(_bonds, !heroes.empty());
        ui::setText(_bonds, line);
    }
    // For a soul item, recruitHero returns the item's id, which is used here as a unit id too, so
    // picture and aptitude come from the unit table for both kinds. Only the name of an item entry
    // is taken from the item table.
    const pb::unitdata_data& unit = tbx::unitdata(hero);
    ui::setText(_aptitude, "资质:" + std::to_string(unit.naturalgift()));
    ui::showFrame(_heroSprite, unit.artres() + "_DT.png");
    ui::setText(_nameLabel, entry.type() == kItemEntry
                                ? tbx::itemlistdata(tbx::gachadata(entry.cardid()).itemid()).name()
                                : unit.name());
    // Kept for playEffectCallback2. This is the unit's quality, whereas the back of an item entry
    // was chosen by the item's level in recruitQuality.
    _quality = static_cast<int>(unit.quality());
    const pb::itemlistquality_quality& colours = tbx::itemlistquality(unit.quality());
    ui::setQualityColours(_nameLabel, colours.txtcolour(), colours.miaobiancolour());
    // Stepped last, so everything above reads the same entry; afterwards the index equals the
    // number of cards revealed.
    ++_revealIndex;
}

void EleCardAnimateNode::playEffectCallback2() {
    // _quality starts at 0, so a call before the first reveal adds nothing.
    if (_quality <= kShineAbove || !AnimateActionManager::exists()) {
        return;
    }
    if (AnimateNode* shine = AnimateActionManager::instance()->createAnimateNode("cardtoys_shine")) {
        addChild(shine);
        // Unlike the flash and the pieces, no pointer is kept: each qualifying card gets a new
        // shine that removes itself.
        shine->setAnimateAutoRemove(true);
        shine->runAnimate(tbx::unitquality(static_cast<unsigned>(_quality)).gachaeffect().c_str(), 0.0f);
    }
}
