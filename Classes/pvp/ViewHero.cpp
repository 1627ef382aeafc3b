#include "ViewHero.h"

#include "GuiManager.h"
#include "NewEquipInfoPanel.h"
#include "NewEquipManager.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

namespace {

bool isPiece(const msg::t_Object& object) {
    return tbx::itemlistdata().get(object.baseid()).type() == NewEquipManager::kEquipType;
}

}  // namespace

void ViewHero::showNewEquipTips(const std::vector<msg::t_Object>& objects, int position) {
    const msg::t_Object* shown = nullptr;
    for (const msg::t_Object& object : objects) {
        if (isPiece(object) &&
            static_cast<int>(tbx::itemlistNewEquip(object.baseid()).ne_type()) == position) {
            shown = &object;
            break;
        }
    }
    if (shown == nullptr) {
        return;
    }
    const uint32_t set = tbx::itemlistNewEquip(shown->baseid()).ne_group();
    int32_t sameSet = 0;
    for (const msg::t_Object& object : objects) {
        sameSet += isPiece(object) && tbx::itemlistNewEquip(object.baseid()).ne_group() == set ? 1 : 0;
    }
    auto* tips = dynamic_cast<NewEquipInfoPanel*>(
        GuiManager::instance()->getOrCreatePanel(NewEquipInfoPanel::msClassTypeName));
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    if (tips == nullptr) {
        return;
    }
    const zObject piece(*shown, tbx::itemlistdata().get(shown->baseid()));
    tips->updateBaseInfo(&piece);
    tips->updateSuitInfo(&piece, sameSet - 1);
    if (tips->getParent() == nullptr && top != nullptr) {
        top->addChild(tips);
    }
}
