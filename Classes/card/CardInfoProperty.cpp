/*
 * Draws the attribute page for a hero's base id: the battle figure comes from the battle calls,
 * the numbers from the hero's table row. The layout's nodes must be bound first, since
 * updateBaseInfo writes into them. Attack, defence and life pass through DataPool, while the four
 * rates are formatted straight from the row.
 */
#include "CardInfoProperty.h"

#include <cstdio>

#include "BattleCalls.h"
#include "CardRows.h"
#include "DataPool.h"
#include "LabelDrawing.h"
#include "RelationData.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "unitdata.pb.h"

namespace {

std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

CardInfoProperty::CardInfoProperty()
    : _members{"CardInfoProperty.cpp",
               {ZOV_MEMBER("_heroani_bkg", _heroAniBkg), ZOV_MEMBER("_attack_label", _attack),
                ZOV_MEMBER("_defence_label", _defence), ZOV_MEMBER("_life_label", _life),
                ZOV_MEMBER("_crit_label", _crit), ZOV_MEMBER("_acc_label", _acc),
                ZOV_MEMBER("_dodge_label", _dodge), ZOV_MEMBER("_touch_label", _touch)}} {}

bool CardInfoProperty::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The page's own labels do not come through here; updateBaseInfo prints DataPool's
// getShownBaseValue instead.
float CardInfoProperty::getBaseValue(int base, float growth, int star, int level) {
    return DataPool::instance()->getBaseValue(base, growth, star, level);
}

void CardInfoProperty::updateBaseInfo(int baseId) {
    _baseId = baseId;
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId));
    if (_heroAniBkg != nullptr) {
        // Clearing first keeps one figure in the node when the page is reused for another hero.
        _heroAniBkg->removeAllChildren();
        if (engine::Node* figure = mainscreen::battleCalls().createUnitFigure(baseId, 1)) {
            _heroAniBkg->addChild(figure);
        }
    }
    const uint32_t star = row.starlevel();
    const DataPool* pool = DataPool::instance();
    // The closing 1 is the level, so the row's star and base values alone decide the text.
    const auto whole = [pool, star](uint32_t base, float growth) {
        return std::to_string(pool->getShownBaseValue(base, growth, star, 1));
    };
    ui::setText(_attack, whole(row.initattack(), row.attackgrowth()));
    ui::setText(_defence, whole(row.initdefence(), row.defencegrowth()));
    ui::setText(_life, whole(row.initmaxhp(), row.maxhpgrowth()));
    // Rates are stored as fractions of one: 0.08 becomes 8.0 and is printed as "8.00%".
    ui::setText(_crit, printed("%.2f%%", row.initcritical() * 100.0));
    ui::setText(_dodge, printed("%.2f%%", row.initdodge() * 100.0));
    ui::setText(_acc, printed("%.2f%%", row.initacc() * 100.0));
    ui::setText(_touch, printed("%.2f%%", row.inittough() * 100.0));
}
