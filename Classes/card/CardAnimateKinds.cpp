#include "CardAnimateKinds.h"

#include <cstdio>

#include "LabelDrawing.h"
#include "MainServices.h"
#include "PanelBinding.h"
#include "RelationData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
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
    ui::showFrame(sprite, tbx::unitdata(heroId).artres() + "_DT.png");
    sprite->setVisible(true);
}

}  // namespace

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

void RelationAnimate::updateRelation(uint32_t leftBond, uint32_t rightBond) {
    updateNode(leftBond, leftNode, topLabel);
    updateNode(rightBond, rightNode, bottomLabel);
    const auto voice = [](uint32_t bond) { return bond != 0 ? tbx::jiBan_data(bond).jibanvoice() : 0u; };
    const uint32_t right = voice(rightBond);
    soundId = static_cast<int>(right != 0 ? right : voice(leftBond));
}

void RelationAnimate::updateNode(uint32_t bondId, engine::Node* box, engine::Node* nameLabel) {
    engine::Node* pictures = box != nullptr ? box->getChildByTag(1) : nullptr;
    if (pictures == nullptr) {
        return;
    }
    const RelationData* store = getRelationData();
    const BaseRelation* found = store != nullptr ? store->getRebationByBaseID(bondId) : nullptr;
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

void RelationAnimate::playRelationSound() {
    if (soundId != 0) {
        mainscreen::mainServices().playEffect(soundId);
    }
}

namespace card {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<CardAnimateNode>();
    kinds.add<RelationAnimate>();
}

}  // namespace card
