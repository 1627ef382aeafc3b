/*
 * Draws the hero pop-up's scrolling body from table rows looked up by a hero's base id. Loading
 * the layout binds its named nodes to each panel's members; onCreate uses those nodes as positions
 * for the bond labels and the three pages it builds; updateBaseInfo then fills them in. The body
 * passes the id on to each page, and the pages share nothing else with one another. Bond labels
 * and pages are held through retained pointers that the destructors give back, and an
 * updateBaseInfo that finds such a pointer still null skips it.
 */
#include "CardInfoPages.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CardRows.h"
#include "DataPool.h"
#include "LabelDrawing.h"
#include "MainServices.h"
#include "RelationData.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "skillbody.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

namespace {

// The pattern must hold exactly one floating-point conversion, and the result is cut at 63
// characters. A value of 5.5 with "%.2f%%" gives "5.50%".
std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// --- the attributes ---------------------------------------------------------------

CardInfoProperty::CardInfoProperty()
    : _members{"CardInfoPages.cpp",
               {ZOV_MEMBER("_heroani_bkg", _heroAniBkg), ZOV_MEMBER("_attack_label", _attack),
                ZOV_MEMBER("_defence_label", _defence), ZOV_MEMBER("_life_label", _life),
                ZOV_MEMBER("_crit_label", _crit), ZOV_MEMBER("_acc_label", _acc),
                ZOV_MEMBER("_dodge_label", _dodge), ZOV_MEMBER("_touch_label", _touch)}} {}

// Only names the layout assigns to this panel itself are tried against the binding list; another
// target or an unlisted name goes on to the base class.
bool CardInfoProperty::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Static, so the value can be asked for without a page. The formula lives in DataPool, whose
// instance must exist by then.
float CardInfoProperty::getBaseValue(int base, float growth, int star, int level) {
    return DataPool::instance()->getBaseValue(base, growth, star, level);
}

// Works from the hero's table row alone: the star comes from the row and the level is fixed at 1,
// so no owned card's progress enters the numbers.
void CardInfoProperty::updateBaseInfo(int baseId) {
    _baseId = baseId;
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId));
    if (_heroAniBkg != nullptr) {
        // Emptied before the new figure goes in, or the figures of successive heroes would pile up
        // in one node. When no figure can be made, the node stays empty.
        _heroAniBkg->removeAllChildren();
        if (engine::Node* figure = mainscreen::mainServices().createUnitFigure(baseId, 1)) {
            _heroAniBkg->addChild(figure);
        }
    }
    const int star = static_cast<int>(row.starlevel());
    // The cast drops the fraction instead of rounding, so 152.9 is shown as "152".
    const auto whole = [](float value) { return std::to_string(static_cast<int>(value)); };
    ui::setText(_attack,
                whole(getBaseValue(static_cast<int>(row.initattack()), row.attackgrowth(), star, 1)));
    ui::setText(_defence,
                whole(getBaseValue(static_cast<int>(row.initdefence()), row.defencegrowth(), star, 1)));
    ui::setText(_life, whole(getBaseValue(static_cast<int>(row.initmaxhp()), row.maxhpgrowth(), star, 1)));
    // The row holds these four rates as fractions of one, so 0.125 is multiplied by 100 and shown
    // as "12.50%".
    ui::setText(_crit, printed("%.2f%%", row.initcritical() * 100.0));
    ui::setText(_dodge, printed("%.2f%%", row.initdodge() * 100.0));
    ui::setText(_acc, printed("%.2f%%", row.initacc() * 100.0));
    ui::setText(_touch, printed("%.2f%%", row.inittough() * 100.0));
}

// --- the skills and bonds ------------------------------------------------------------

CardInfoSkill::CardInfoSkill()
    : _members{"CardInfoPages.cpp",
               {ZOV_MEMBER("_hero_skill_label", _heroSkill), ZOV_MEMBER("_leader_skill_label", _leaderSkill),
                ZOV_MEMBER("defaultNode", _defaultNode), ZOV_MEMBER("m_pUseAngerLabel", _useAnger)}} {}

// The loop variable is a reference so that releaseRetained works on the member slots themselves
// and not on copies of the pointers.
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

// A filled first slot means the labels exist. Without that test a second call would add five more
// children on top of the first ones.
void CardInfoSkill::onCreate() {
    CCBIPanel::onCreate();
    if (_bonds[0] != nullptr) {
        return;
    }
    const engine::Vec2 at = _defaultNode != nullptr ? _defaultNode->getPosition() : engine::Vec2();
    for (engine::LabelTTF*& slot : _bonds) {
        engine::LabelTTF* label = engine::LabelTTF::create("", "HYb9gj.ttf", 22.0f);
        // With the anchor at the top left, a label's y is its upper edge and longer text grows
        // downward; the stacking in reLayoutLabel relies on this.
        label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        // The fixed width wraps long bond text, while the zero height leaves the height to the
        // text, which reLayoutLabel reads back as the content height.
        label->setDimensions(engine::Size(550.0f, 0.0f));
        label->enableStroke(engine::Color3B(0, 0, 0), 2.0f);
        label->setHorizontalAlignment(engine::TextAlignment::LEFT);
        label->setPosition(at);
        label->setVisible(false);
        addChild(label);
        ui::setRetained(slot, label);
    }
}

// Null comes back for an index outside 0 to 4, and also for a slot onCreate has not filled yet.
engine::LabelTTF* CardInfoSkill::getBondLabel(int index) const {
    return index >= 0 && index < kBondLabels ? _bonds[index] : nullptr;
}

// The order matters: the rage line is hidden before updateSkill, which shows it again only for a
// skill it finds, and the bond labels get their text and visibility before reLayoutLabel measures
// them.
void CardInfoSkill::updateBaseInfo(int baseId) {
    _baseId = baseId;
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId));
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
    // An absent store, a failed lookup and an empty result all end as an empty list. The null test
    // comes first so that an absent store is not called, and the clear drops entries a failed
    // lookup may have left.
    if (store == nullptr ||
        !store->getBaseRelationByHeroID(static_cast<uint32_t>(baseId), bonds, -1, false, 0) ||
        bonds.empty()) {
        engine::EngineLog::log("get relation info empty %d", baseId);
        bonds.clear();
    }
    if (bonds.empty()) {
        if (_bonds[0] != nullptr) {
            _bonds[0]->setString("无");
            _bonds[0]->setVisible(true);
        }
    } else {
        // Bonds past the fifth are not drawn: of seven found, the first five fill the labels in
        // list order.
        for (size_t i = 0; i < bonds.size() && i < static_cast<size_t>(kBondLabels); ++i) {
            if (_bonds[i] == nullptr) {
                continue;
            }
            // Null name or text is replaced by an empty string, because building a std::string
            // from a null pointer is undefined. The colon stays, so a bond without text ends in
            // it.
            const char* name = bonds[i]->getRelationName();
            const char* text = bonds[i]->getRelationDscp();
            _bonds[i]->setString(std::string(name != nullptr ? name : "") + ":" +
                                 (text != nullptr ? text : ""));
            _bonds[i]->setVisible(true);
        }
    }
    reLayoutLabel();
}

// Uses only the first group of the semicolon list, and that group's second comma field as the
// skill id: "1,2001;2,2002" leads to skill row 2001. The caller has already hidden the rage line,
// so it stays hidden on each path that finds no skill.
void CardInfoSkill::updateSkill(const std::string& steps) {
    const std::vector<std::string> groups = StringUtil::split(steps, ";");
    if (groups.empty() || groups[0].empty()) {
        return;
    }
    const std::vector<std::string> parts = StringUtil::split(groups[0], ",");
    if (parts.size() < 2) {
        return;
    }
    // Text that does not start with a number makes strtoul return 0, so such a field looks up id
    // 0.
    const pb::skillbody_body& skill =
        card::rowOf(tbx::skillbody(), static_cast<uint32_t>(std::strtoul(parts[1].c_str(), nullptr, 10)));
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

// Each label's top edge goes below the one before by that label's height plus kBondGap. With the
// marker at y 400 and heights of 30 and 56, the first three labels land at 400, 365 and 304. Only
// y changes; x stays as onCreate set it.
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

// --- the star talents ------------------------------------------------------------------

CardInfoStarEffect::CardInfoStarEffect()
    : _members{"CardInfoPages.cpp",
               {ZOV_MEMBER("starInborn0", _inborn[0]), ZOV_MEMBER("starInborn1", _inborn[1]),
                ZOV_MEMBER("starInborn2", _inborn[2]), ZOV_MEMBER("starInborn3", _inborn[3]),
                ZOV_MEMBER("starInborn4", _inborn[4]), ZOV_MEMBER("starInborn5", _inborn[5]),
                ZOV_MEMBER("starInborn6", _inborn[6]), ZOV_MEMBER("starInborn7", _inborn[7]),
                ZOV_MEMBER("starInborn8", _inborn[8]), ZOV_MEMBER("downStar1", _downStar[0]),
                ZOV_MEMBER("downStar2", _downStar[1]), ZOV_MEMBER("downStar3", _downStar[2]),
                ZOV_MEMBER("downStar4", _downStar[3]), ZOV_MEMBER("downStar5", _downStar[4]),
                ZOV_MEMBER("downStar6", _downStar[5]), ZOV_MEMBER("downStar7", _downStar[6]),
                ZOV_MEMBER("downStar8", _downStar[7]), ZOV_MEMBER("downStar9", _downStar[8])}} {}

bool CardInfoStarEffect::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Goes through two tables for each star level: the hero's plan and the level form a unitevolution
// key, and the effect id found there picks the description. Plan 0 stands for no talents, so no
// key is built from it.
void CardInfoStarEffect::updateBaseInfo(int baseId) {
    const uint32_t plan = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId)).stareffect();
    for (int i = 0; i < kStarLevels; ++i) {
        // A star level the hero has no talent for keeps no mark of the hero shown before.
        if (plan == 0) {
            ui::setText(_inborn[i], "无");
            ui::setShown(_downStar[i], false);
            continue;
        }
        // The key counts levels from 1 while the arrays count from 0: plan 12 gives 120001 for i =
        // 0 and 120009 for i = 8.
        const uint32_t effect = tbx::unitevolution(plan * 10000 + static_cast<uint32_t>(i + 1)).effectid();
        const std::string& text = card::rowOf(tbx::star_effect_data(), effect).description();
        if (text.empty()) {
            ui::setText(_inborn[i], "无");
            ui::setShown(_downStar[i], false);
            continue;
        }
        ui::setText(_inborn[i], text);
        ui::setShown(_inborn[i], true);
        ui::setShown(_downStar[i], true);
    }
}

// --- the scrolling body ----------------------------------------------------------------

CardInfoGunDong::CardInfoGunDong()
    : _members{"CardInfoPages.cpp",
               {ZOV_MEMBER("m_pAdjustLayers0", _adjust[0]), ZOV_MEMBER("m_pAdjustLayers1", _adjust[1]),
                ZOV_MEMBER("m_pAdjustLayers2", _adjust[2])}} {}

CardInfoGunDong::~CardInfoGunDong() {
    ui::releaseRetained(_property);
    ui::releaseRetained(_skill);
    ui::releaseRetained(_star);
}

bool CardInfoGunDong::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardInfoGunDong::onCreate() {
    CCBIPanel::onCreate();
    if (_property != nullptr) {
        return;
    }
    // A page that could not be created is skipped. Without a marker the page is still added, at
    // whatever position it was created with.
    const auto place = [this](Panel* page, engine::Node* marker) {
        if (page == nullptr) {
            return;
        }
        if (marker != nullptr) {
            page->setPosition(marker->getPosition());
            marker->setVisible(false);
        }
        addChild(page);
    };
    CardInfoProperty* property = ZovGuiManager::createPanelOnly<CardInfoProperty>();
    ui::setRetained(_property, property);
    place(property, _adjust[0]);
    CardInfoSkill* skill = ZovGuiManager::createPanelOnly<CardInfoSkill>();
    ui::setRetained(_skill, skill);
    place(skill, _adjust[1]);
    CardInfoStarEffect* star = ZovGuiManager::createPanelOnly<CardInfoStarEffect>();
    ui::setRetained(_star, star);
    place(star, _adjust[2]);
}

// The mode is only stored here; the pages receive the id alone and so draw the same in either
// mode.
void CardInfoGunDong::updateBaseInfo(int baseId, int infoMode) {
    _baseId = baseId;
    _infoMode = infoMode;
    if (_property != nullptr) {
        _property->updateBaseInfo(baseId);
    }
    if (_skill != nullptr) {
        _skill->updateBaseInfo(baseId);
    }
    if (_star != nullptr) {
        _star->updateBaseInfo(baseId);
    }
}
