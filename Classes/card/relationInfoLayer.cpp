/*
 * Shows a hero's bonds in a fixed set of labels that are made once and refilled for each hero.
 * onCreate builds them hidden, updateBaseInfo fills and shows as many as there are bonds, and
 * reLayoutLabel then stacks the visible ones. Updates before onCreate find no labels to fill.
 */
#include "relationInfoLayer.h"

#include <vector>

#include "LabelDrawing.h"
#include "RelationData.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kFont = "HYb9gj.ttf";
constexpr float kFontSize = 25.0f;
constexpr float kLineWidth = 550.0f;

}  // namespace

relationInfoLayer::relationInfoLayer()
    : _members{"relationInfoLayer.cpp",
               {ZOV_MEMBER("defualtNode", defualtNode), ZOV_MEMBER("tipSprite", tipSprite)}} {}

relationInfoLayer::~relationInfoLayer() {
    // Gives back the reference taken in onCreate, which each label holds besides the one from
    // being a child.
    for (engine::LabelTTF*& label : bondLabels) {
        ui::releaseRetained(label);
    }
}

bool relationInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void relationInfoLayer::onCreate() {
    CCBIPanel::onCreate();
    for (engine::LabelTTF*& slot : bondLabels) {
        engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize);
        if (label == nullptr) {
            continue;
        }
        ui::setRetained(slot, label);
        addChild(label);
        label->ignoreAnchorPointForPosition(false);
        // Anchoring at the top left makes a label's y its upper edge, which the downward stacking
        // in reLayoutLabel depends on.
        label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        // The fixed width wraps long text, while height 0 lets the label grow with its lines.
        label->setDimensions(engine::Size(kLineWidth, 0.0f));
        label->setHorizontalAlignment(engine::TextAlignment::LEFT);
        if (defualtNode != nullptr) {
            label->setPosition(defualtNode->getPosition());
        }
        label->setVisible(false);
    }
}

void relationInfoLayer::updateBaseInfo(uint32_t heroId) {
    heroBaseId = heroId;
    updateBaseInfo();
}

void relationInfoLayer::updateBaseInfo() {
    std::vector<const BaseRelation*> bonds;
    // Without a store the list stays empty, so the page shows the tip just as for a hero with no
    // bonds.
    if (RelationData* store = getRelationData()) {
        store->getBaseRelationByHeroID(heroBaseId, bonds, -1, false);
    }
    if (bonds.empty()) {
        engine::EngineLog::log("get relation info empty %d", static_cast<int>(heroBaseId));
    }
    for (engine::LabelTTF* label : bondLabels) {
        ui::setShown(label, false);
    }
    ui::setShown(tipSprite, false);
    for (size_t i = 0; i < bonds.size() && i < kLines; ++i) {
        if (bondLabels[i] == nullptr) {
            continue;
        }
        const char* name = bonds[i]->getRelationName();
        const char* text = bonds[i]->getRelationDscp();
        // A missing name or description becomes empty text, since building a string from a null
        // pointer is undefined.
        bondLabels[i]->setString(std::string(name != nullptr ? name : "") + ": " +
                                 (text != nullptr ? text : ""));
        bondLabels[i]->setVisible(true);
    }
    if (bonds.empty()) {
        ui::setShown(tipSprite, true);
    }
    // Runs after the texts are set, because the stacking reads each label's new height and
    // visibility.
    reLayoutLabel();
}

void relationInfoLayer::reLayoutLabel() {
    const float top = defualtNode != nullptr ? defualtNode->getPosition().y : 0.0f;
    float offset = 0.0f;
    for (engine::LabelTTF* label : bondLabels) {
        if (label == nullptr || !label->isVisible()) {
            continue;
        }
        label->setPosition(engine::Vec2(label->getPosition().x, top + offset));
        // Offsets grow downward as negative values. With top 400 and heights 30 and 60, the first
        // line sits at 400, the second at 360 and a third would start at 290.
        offset -= label->getContentSize().height + kLineGap;
    }
}
