/*
 * Draws the materials that `MonsterCardManager` lists for the card now evolving, one entry per
 * slot, on entering the stage and on each refresh. The evolving id has to be set in the manager
 * before that, since it selects the list.
 */
#include "CommonMaterialPanel.h"

#include <cstdio>

#include "LabelDrawing.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"

// Layout names count from 1 and the arrays from 0, so "icon1" fills `icon[0]` and "num8" fills
// `num[7]`.
CommonMaterialPanel::CommonMaterialPanel()
    : _members{"CommonMaterialPanel.cpp",
               {ZOV_MEMBER("icon1", icon[0]), ZOV_MEMBER("icon2", icon[1]), ZOV_MEMBER("icon3", icon[2]),
                ZOV_MEMBER("icon4", icon[3]), ZOV_MEMBER("icon5", icon[4]), ZOV_MEMBER("icon6", icon[5]),
                ZOV_MEMBER("icon7", icon[6]), ZOV_MEMBER("icon8", icon[7]), ZOV_MEMBER("num1", num[0]),
                ZOV_MEMBER("num2", num[1]), ZOV_MEMBER("num3", num[2]), ZOV_MEMBER("num4", num[3]),
                ZOV_MEMBER("num5", num[4]), ZOV_MEMBER("num6", num[5]), ZOV_MEMBER("num7", num[6]),
                ZOV_MEMBER("num8", num[7])}} {}

bool CommonMaterialPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CommonMaterialPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CommonMaterialPanel::updateCardInfo() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const std::vector<EvolutionMaterial> materials = cards->getEvoMaterial(cards->getEvolvingId());
    // Stops at the shorter of list and slots: of ten materials the first eight are drawn, and an
    // empty list draws nothing.
    for (size_t i = 0; i < materials.size() && i < static_cast<size_t>(kSlots); ++i) {
        const uint32_t hero = static_cast<uint32_t>(materials[i].getIdOrStar());
        const int need = materials[i].getNum();
        ui::showFrame(icon[i], tbx::unitdata(hero).artres() + ".png");
        const int have = cards->getCardNumByBaseId(hero);
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", have, need);
        ui::setText(num[i], text);
        if (num[i] != nullptr) {
            // Owning exactly enough counts as enough: "3/3" is black, "2/3" is red. The colour is
            // set on both branches, so a red number turns black again on a later refresh.
            num[i]->setColor(have >= need ? engine::Color3B(0, 0, 0) : engine::Color3B(255, 0, 0));
        }
    }
}
