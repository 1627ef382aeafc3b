/*
 * Holds two animation nodes with game data on them: the reveal of a recruited card and the display
 * of hero bonds. For a card, setCardData picks a colour by quality, and the end of each timeline
 * decides what plays next; purple and orange cards loop until touched. For bonds, the
 * updateRelation overloads fill pictures, names and the sound that the layout's timeline later
 * triggers. Both take nodes and callbacks from their layouts by name and pass unknown names on to
 * AnimateNode. They become available through addAnimateKinds.
 */
#include "CardAnimateKinds.h"

#include <cstdio>

#include "CardRows.h"
#include "DeviceServices.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MonsterGrid.h"
#include "PanelBinding.h"
#include "RelationData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gachadata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiBan_data.pb.h"
#include "unitdata.pb.h"

namespace {

// The picture of a hero's card art; a missing frame is toasted and the sprite
// still shows (with its old picture).
void showHero(engine::Node* child, uint32_t heroId) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite == nullptr) {
        return;
    }
    // The frame name is the hero's art name plus a suffix: art "abc" gives "abc_DT.png".
    ui::showFrame(sprite, tbx::unitdata(heroId).artres() + "_DT.png");
    sprite->setVisible(true);
}

}  // namespace

// --- the recruited card's reveal ------------------------------------------------------

const CardAnimateNode::Colour CardAnimateNode::kColourTable[CardAnimateNode::kColours] = {
    {"card_white.png", "cardtoys_w_list", nullptr},
    {"card_green.png", "cardtoys_g_list", nullptr},
    {"card_blue.png", "cardtoys_b_list", nullptr},
    {"card_purple.png", "cardtoys_p_list", "cardtoys_shine_p"},
    {"card_orange.png", "cardtoys_o_list", "cardtoys_shine_o"},
};

CardAnimateNode::CardAnimateNode()
    : _members{"CardAnimateKinds.cpp",
               {ZOV_MEMBER("mSpCard", mSpCard), ZOV_MEMBER("iconSprite", iconSprite),
                ZOV_MEMBER("callBackBtn", callBackBtn)}} {}

CardAnimateNode::~CardAnimateNode() = default;

bool CardAnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // Names not bound here go on to the base, so the members of AnimateNode still get their nodes.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardAnimateNode::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CardAnimateNode::buttonCallback);
    }
    return AnimateNode::onResolveCCBCCControlSelector(target, selectorName);
}

// The layout's timeline calls playEffectCallback by this name, so the moment of the shine is set
// in the layout, not in code.
engine::CallFuncHandler CardAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "playEffectCallback") {
        return [this](engine::Node*) { playEffectCallback(); };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

// Quality counts from 1 and the colour table from 0: 4 gives index 3, purple. Anything out of
// range, such as 0 for an unknown card, falls back to white, so the index is always valid.
int CardAnimateNode::qualityIndexOf(int quality) {
    return quality >= 1 && quality <= kColours ? quality - 1 : 0;
}

// Call this before the opening timeline ends, as the stored result and colour index steer
// everything after it.
void CardAnimateNode::setCardData(const msg::RecruitCardInfo& result) {
    _result = result;
    const pb::gachadata_groups& row = card::rowOf(tbx::gachadata(), result.cardid());
    int quality = 0;
    // An item's quality is the level of the item its gacha row points to. A hero's comes from the
    // owned card, found by its own id, so a hero not yet in the store counts as quality 0 and gets
    // the white card.
    if (result.type() == kItemResult) {
        quality = static_cast<int>(card::rowOf(tbx::itemlistdata(), row.itemid()).level());
    } else if (result.type() == kHeroResult) {
        const MonsterCard* card = MonsterCardManager::instance()->getCardById(result.thisid());
        quality =
            card != nullptr ? static_cast<int>(card::rowOf(tbx::unitdata(), card->getBaseId()).quality()) : 0;
    }
    _qualityIndex = qualityIndexOf(quality);
    ui::showFrame(mSpCard, kColourTable[_qualityIndex].frame);
}

void CardAnimateNode::completedAnimationSequenceNamed(const char* name) {
    // A null name becomes an empty string, because building a std::string from null is undefined.
    const std::string done = name != nullptr ? name : "";
    if (done == "cardtoys_begin_list") {
        // Index 3 and up, purple and orange, wait in the loop with the button enabled; the others
        // go straight to their colour's timeline. Either way the result is put on the card now,
        // before the colour timeline shows it.
        if (_qualityIndex > 2) {
            runAnimate("cardtoys_loop", 0.0f);
            if (callBackBtn != nullptr) {
                callBackBtn->setEnabled(true);
            }
        } else {
            runAnimate(kColourTable[_qualityIndex].timeline, 0.0f);
        }
        putResultOnCard();
    } else if (done == "cardtoys_loop") {
        // The loop is restarted each time it ends, until the button switches to the colour
        // timeline.
        runAnimate("cardtoys_loop", 0.0f);
    }
    AnimateNode::completedAnimationSequenceNamed(name);
}

void CardAnimateNode::putResultOnCard() {
    if (_result.type() == kItemResult) {
        const pb::itemlistdata_data& item =
            card::rowOf(tbx::itemlistdata(), card::rowOf(tbx::gachadata(), _result.cardid()).itemid());
        // The three pictures share one z order, so they stack as listed: quality frame at the
        // back, item picture on it, "bolizha_da.png" in front.
        for (const std::string& picture : {card::rowOf(tbx::itemlistquality(), item.level()).framebig(),
                                           item.itempic(), std::string("bolizha_da.png")}) {
            engine::Sprite* sprite = engine::Sprite::create();
            ui::showFrame(sprite, picture);
            sprite->setPosition(0.0f, 0.0f);
            addChild(sprite, -1);
        }
        engine::LabelTTF* count =
            engine::LabelTTF::create(std::to_string(_result.num()), "HYb9gj.ttf", 22.0f);
        count->setColor(engine::Color3B(0, 255, 0));
        // Anchored at its lower right corner, so longer numbers grow to the left and stay on the
        // card.
        count->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        count->setPosition(52.0f, -52.0f);
        addChild(count, -1);
    } else if (_result.type() == kHeroResult) {
        if (auto* head = ZovGuiManager::createPanelOnly<MonsterGrid>()) {
            head->setPosition(-58.0f, -58.0f);
            addChild(head, -1);
            // A card the store does not hold yet shows an empty head.
            if (const MonsterCard* card = MonsterCardManager::instance()->getCardById(_result.thisid())) {
                head->updateData(card, MonsterGrid::kReveal);
            }
        }
    }
}

// Leaves the waiting loop for the colour timeline. The button is switched off at once so that a
// second touch cannot restart the reveal.
void CardAnimateNode::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    runAnimate(kColourTable[_qualityIndex].timeline, 0.0f);
    if (callBackBtn != nullptr) {
        callBackBtn->setEnabled(false);
    }
}

void CardAnimateNode::playEffectCallback() {
    const char* shine = kColourTable[_qualityIndex].shine;
    // White, green and blue have no shine and end here.
    if (shine == nullptr || !AnimateActionManager::exists()) {
        return;
    }
    if (AnimateNode* effect = AnimateActionManager::instance()->createAniNode<AnimateNode>(shine)) {
        addChild(effect);
    }
}

// These slots are retained by hand when the layout assigns them, so each must be released here; a
// new slot needs an entry in this list and in kMembers.
RelationAnimate::~RelationAnimate() {
    for (engine::Node** slot : {&leftNode, &rightNode, &topLabel, &bottomLabel, &superNode, &relationLabel}) {
        ui::releaseRetained(*slot);
    }
}

bool RelationAnimate::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this) {
        static const struct {
            const char* name;
            engine::Node* RelationAnimate::*slot;
        } kMembers[] = {
            {"leftNode", &RelationAnimate::leftNode},   {"rightNode", &RelationAnimate::rightNode},
            {"topLabel", &RelationAnimate::topLabel},   {"bottomLabel", &RelationAnimate::bottomLabel},
            {"superNode", &RelationAnimate::superNode}, {"relationLabel", &RelationAnimate::relationLabel}};
        for (const auto& member : kMembers) {
            if (memberName == member.name) {
                // The shared setter handles the retain, which is why the slots should not be
                // written directly.
                ui::setRetained(this->*member.slot, node);
                return true;
            }
        }
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler RelationAnimate::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "playsound") {
        return [this](engine::Node*) { playRelationSound(); };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

// Fills the side pictures by tag: tag 1 shows the first hero, tag 2 the second. With two heroes,
// pictures from tag 3 on are hidden; heroes beyond kSidePictures are kept in _heroes but not
// drawn. The label shows the count passed in, not the list's size: 3 gives "X3".
void RelationAnimate::updateRelation(const std::vector<uint32_t>& heroes, uint32_t count) {
    _heroes = heroes;
    _count = count;
    if (superNode != nullptr) {
        for (int tag = 1; tag <= kSidePictures; ++tag) {
            auto* sprite = dynamic_cast<engine::Sprite*>(superNode->getChildByTag(tag));
            if (sprite == nullptr) {
                continue;
            }
            const size_t at = static_cast<size_t>(tag - 1);
            if (at < heroes.size()) {
                showHero(sprite, heroes[at]);
            } else {
                sprite->setVisible(false);
            }
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "X%u", count);
    ui::setText(relationLabel, text);
}

// Left goes with the top label and right with the bottom one. One sound is kept for both bonds:
// the right one's voice wins, and the left one's is used when the right has none. Bond 0 is not
// looked up, and two bonds without a voice leave soundId at 0, which is silent.
void RelationAnimate::updateRelation(uint32_t leftBond, uint32_t rightBond) {
    updateNode(leftBond, leftNode, topLabel);
    updateNode(rightBond, rightNode, bottomLabel);
    const auto voice = [](uint32_t bond) { return bond != 0 ? tbx::jiBan_data(bond).jibanvoice() : 0u; };
    const uint32_t right = voice(rightBond);
    soundId = static_cast<int>(right != 0 ? right : voice(leftBond));
}

void RelationAnimate::updateNode(uint32_t bondId, engine::Node* box, engine::Node* nameLabel) {
    // The pictures sit in a container with tag 1 inside the box; without it the box is left as it
    // was.
    engine::Node* pictures = box != nullptr ? box->getChildByTag(1) : nullptr;
    if (pictures == nullptr) {
        return;
    }
    const RelationData* store = getRelationData();
    const BaseRelation* found = store != nullptr ? store->getRebationByBaseID(bondId) : nullptr;
    // The type is checked before the hero lookup, so an unknown id or a bond of another kind gives
    // null and hides the whole box.
    const HeroBaseRelation* bond =
        found != nullptr && found->type == kHeroRelation ? store->getHeroRelation(bondId) : nullptr;
    if (bond == nullptr) {
        box->setVisible(false);
        return;
    }
    box->setVisible(true);
    for (int tag = 1; tag <= kBoxPictures; ++tag) {
        auto* sprite = dynamic_cast<engine::Sprite*>(pictures->getChildByTag(tag));
        if (sprite == nullptr) {
            continue;
        }
        const uint32_t place = static_cast<uint32_t>(tag - 1);
        // A place is drawn when it is within the bond's count, within the fixed array and not 0.
        // The second test keeps a count above kMaxHeroes from reading past the array. A bond of
        // three heroes hides the pictures from tag 4 on.
        if (place < bond->heroCount && place < HeroBaseRelation::kMaxHeroes && bond->heroIds[place] != 0) {
            showHero(sprite, bond->heroIds[place]);
        } else {
            sprite->setVisible(false);
        }
    }
    if (nameLabel != nullptr) {
        const char* name = bond->getRelationName();
        ui::setText(nameLabel, name != nullptr ? name : "");
    }
}

// Run by the layout's "playsound" callback, so the two-bond updateRelation has to set soundId
// before the timeline gets there.
void RelationAnimate::playRelationSound() {
    if (soundId != 0) {
        mainscreen::deviceServices().playEffect(soundId);
    }
}

namespace card {

// Registers both node classes; another kind added to this code needs its own line here.
void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<CardAnimateNode>();
    kinds.add<RelationAnimate>();
}

}  // namespace card
