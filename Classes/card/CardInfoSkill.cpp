/*
 * Draws the skill page for a hero's base id: leader skill, active skill with its rage cost, and
 * the hero's bonds. Binding the layout comes first, then onCreate makes a fixed set of hidden bond
 * labels, and updateBaseInfo reuses them for each hero. A label's visibility is the link between
 * filling and stacking, because reLayoutLabel places just the labels that were shown.
 */
#include "CardInfoSkill.h"

#include <cstdio>
#include <vector>

#include "CardRows.h"
#include "LabelDrawing.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"

CardInfoSkill::CardInfoSkill()
    : _members{"CardInfoSkill.cpp",
               {ZOV_MEMBER("_hero_skill_label", _heroSkill), ZOV_MEMBER("_leader_skill_label", _leaderSkill),
                ZOV_MEMBER("defaultNode", _defaultNode), ZOV_MEMBER("m_pUseAngerLabel", _useAnger)}} {}

CardInfoSkill::~CardInfoSkill() {
    for (engine::LabelTTF*& label : _bonds) {
        ui::releaseRetained(label);
    }
}

bool CardInfoSkill::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Runs its label building once, with the first slot as the mark; the positions set here are
// provisional until reLayoutLabel stacks the labels.
void CardInfoSkill::onCreate() {
    CCBIPanel::onCreate();
    if (_bonds[0] != nullptr) {
        return;
    }
    const engine::Vec2 at = _defaultNode != nullptr ? _defaultNode->getPosition() : engine::Vec2();
    for (engine::LabelTTF*& slot : _bonds) {
        engine::LabelTTF* label = engine::LabelTTF::create("", "HYb9gj.ttf", 22.0f);
        label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        label->setDimensions(engine::Size(550.0f, 0.0f));
        label->enableStroke(engine::Color3B(0, 0, 0), 2.0f);
        label->setHorizontalAlignment(engine::TextAlignment::LEFT);
        label->setPosition(at);
        label->setVisible(false);
        // The label is held both as a child and through its retained slot, so the stored pointer
        // stays valid until the destructor releases it.
        addChild(label);
        ui::setRetained(slot, label);
    }
}

engine::LabelTTF* CardInfoSkill::getBondLabel(int index) const {
    return index >= 0 && index < kBondLabels ? _bonds[index] : nullptr;
}

void CardInfoSkill::updateBaseInfo(int baseId) {
    _baseId = baseId;
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId));
    // Hidden up front because updateSkill turns it on again only after it has found a skill and
    // written the cost.
    ui::setShown(_useAnger, false);
    ui::setText(_leaderSkill, card::rowOf(tbx::skillbody(), row.leaderskill()).desc());
    updateSkill(row.updateskill());

    // A hero with fewer bonds than the one shown before leaves no line of it.
    for (engine::LabelTTF* label : _bonds) {
        if (label != nullptr) {
            label->setString("");
            label->setVisible(false);
        }
    }
    std::vector<const BaseRelation*> bonds;
    const RelationData* store = getRelationData();
    // All three ways of having no bonds fall into one branch, so the code below needs to test only
    // for an empty list.
    if (store == nullptr ||
        !store->getBaseRelationByHeroID(static_cast<uint32_t>(baseId), bonds, -1, false, 0) ||
        bonds.empty()) {
        engine::EngineLog::log("get relation info empty %d", baseId);
        bonds.clear();
    }
    if (bonds.empty()) {
        // The first label doubles as the "none" line, and being visible it is stacked like a bond.
        if (_bonds[0] != nullptr) {
            _bonds[0]->setString("无");
            _bonds[0]->setVisible(true);
        }
    } else {
        for (size_t i = 0; i < bonds.size() && i < static_cast<size_t>(kBondLabels); ++i) {
            if (_bonds[i] == nullptr) {
                continue;
            }
            const char* name = bonds[i]->getRelationName();
            const char* text = bonds[i]->getRelationDscp();
            _bonds[i]->setString(std::string(name != nullptr ? name : "") + ":" +
                                 (text != nullptr ? text : ""));
            _bonds[i]->setVisible(true);
        }
    }
    reLayoutLabel();
}

// The skill id is the second comma field of the first semicolon group, so "1,305;2,306" selects
// 305. Later groups are not read.
void CardInfoSkill::updateSkill(const std::string& steps) {
    const std::vector<std::string> groups = tbx::listItems(steps, ";");
    if (groups.empty() || groups[0].empty()) {
        return;
    }
    const std::vector<std::string> parts = tbx::listItems(groups[0], ",");
    if (parts.size() < 2) {
        return;
    }
    const pb::skillbody_body& skill = card::rowOf(tbx::skillbody(), tbx::itemUnsigned(parts[1]));
    // An empty name is taken as no skill, and returning here leaves the rage line hidden.
    if (skill.name().empty()) {
        ui::setText(_heroSkill, "无技能");
        return;
    }
    ui::setText(_heroSkill, skill.desc());
    char text[64];
    std::snprintf(text, sizeof text, "（消耗 %d 点怒气）", static_cast<int>(skill.angercost()));
    ui::setText(_useAnger, text);
    ui::setShown(_useAnger, true);
}

// Works downward from the marker's y using the measured heights, so it must run after the texts
// are set. A 25-high label at y 300 puts the next one at 270, the 5 extra being kBondGap.
void CardInfoSkill::reLayoutLabel() {
    const float y0 = _defaultNode != nullptr ? _defaultNode->getPosition().y : 0.0f;
    float offset = 0.0f;
    for (engine::LabelTTF* label : _bonds) {
        if (label == nullptr || !label->isVisible()) {
            continue;
        }
        label->setPosition(label->getPosition().x, y0 + offset);
        offset -= label->getContentSize().height + kBondGap;
    }
}
