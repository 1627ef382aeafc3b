/*
 * Resolves a hero's star talents through a chain of tables: the hero's row gives a plan, plan and
 * star level together key an evolution row, and that row's effect id leads to the text. The
 * binding fills the node arrays as the layout names them, and updateBaseInfo then writes both
 * nodes of each level.
 */
#include "CardInfoStarEffect.h"

#include "CardRows.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

// Layout names of the texts count from 0 and those of the marks from 1, yet both land in the same
// slot: starInborn0 and downStar1 are slot 0, the first star level.
CardInfoStarEffect::CardInfoStarEffect()
    : _members{"CardInfoStarEffect.cpp",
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

void CardInfoStarEffect::updateBaseInfo(int baseId) {
    const uint32_t plan = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId)).stareffect();
    for (int i = 0; i < kStarLevels; ++i) {
        // A star level the hero has no talent for keeps no mark of the hero shown before.
        if (plan == 0) {
            ui::setText(_inborn[i], "无");
            ui::setShown(_downStar[i], false);
            continue;
        }
        // The key leaves four digits for the level, which counts from 1: plan 12 at i = 2 gives
        // 120003.
        const uint32_t effect = tbx::unitevolution(plan * 10000 + static_cast<uint32_t>(i + 1)).effectid();
        // An effect id of 0 yields the empty row, so it ends in the empty-text branch below.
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
