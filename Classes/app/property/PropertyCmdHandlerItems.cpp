// The player-property handler's rows of items, equipment, treasures and hero
// growth replies: they file the bag's records and tell the item and hero
// screens what changed, with the card and effects a reply names, through the
// bag's and the card store's signals; they open the gift contents and the
// resolve panel, and end the waits of the requests that caused them.
#include <cstdio>

#include "CardData.h"
#include "GetItemPanel.h"
#include "GuiManager.h"
#include "ItemPanels.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "Package.h"
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
#include "RecordReader.h"
#include "SoundSystem.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "equipmentdata.pb.h"
#include "jiBanTreasure_data.pb.h"
#include "notifymanager.h"

namespace {

constexpr int kWearSound = 1020;
constexpr int kDecomposeSound = 1023;
constexpr int kGetItemZ = 1000;
// Bytes for one formatted toast, the terminating NUL included.
constexpr size_t kToastBuffer = 1024;

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.f);
}

// Looks the place up in the equipment table by the item's base id. The pointer is dereferenced
// unchecked, so callers pass only an item that getItemById has found.
uint32_t treasurePlace(const zObject* object) {
    return tbx::equipmentdata(object->baseid()).equip_place();
}

// Ends the pending request of the given type. A handler that returns without calling this leaves
// that request waiting.
void endWait(MessageType type) {
    NetErrorManager::instance()->receiveMsg(type);
}

}  // namespace

// Files the records first and signals afterwards, so listeners of itemsChanged read the finished
// bag. An empty list still sets the flag, closes the loading panel and signals once.
void PropertyCmdHandler::on_RefreshObject(const msg::RefreshObject& received) {
    Package* bag = Package::instance();
    for (const msg::t_Object& object : received.objs()) {
        bag->updateObject(object);
    }
    bag->setNeedUpdateShowItems(true);
    GuiManager::instance()->removeLoadingPanel(true);
    Package::signals().itemsChanged.emit();
}

// Unlike a refresh, a removal leaves the loading panel alone and sends a second signal,
// itemsRemoved, for listeners that care only about items going away. Both are sent after the last
// id is removed.
void PropertyCmdHandler::on_RemoveObject(const msg::RemoveObject& received) {
    Package* bag = Package::instance();
    for (uint64_t id : received.ids()) {
        bag->remove(id);
    }
    bag->setNeedUpdateShowItems(true);
    Package::signals().itemsChanged.emit();
    Package::signals().itemsRemoved.emit();
}

bool PropertyCmdHandler::on_stDecomposeEffect(const Cmd::stDecomposeEffect* /*cmd*/, uint32_t /*length*/) {
    getSoundSystem()->playEffect(kDecomposeSound, 1);
    MonsterCardManager::signals().heroesResolved.emit();
    return true;
}

void PropertyCmdHandler::on_EquipItem(const msg::EquipItem& received) {
    if (const zObject* object = Package::instance()->getItemById(received.equipid())) {
        // One worn item goes out as a list of one place, so it shares the signal of the automatic
        // equip.
        Package::signals().treasuresWorn.emit(received.cardid(), {treasurePlace(object)});
    }
    // Also for an item the bag does not hold: the request was answered.
    endWait(MessageInfo::Equip_Item);
}

void PropertyCmdHandler::on_UnequipItem(const msg::UnequipItem& /*received*/) {
    Package::signals().heroGearChanged.emit();
    Package::signals().treasureUnequipped.emit();
    endWait(MessageInfo::Unequip_Item);
}

void PropertyCmdHandler::on_EquipItemAuto(const msg::EquipItemAuto& received) {
    // Closed before the early return below, so that a reply with nothing to show does not leave
    // the loading panel up.
    GuiManager::instance()->removeLoadingPanel(true);
    Package* bag = Package::instance();
    // The size test must stay first, because equip_data(0) is out of range on an empty list. The
    // first entry decides for the whole reply: if the bag lacks its item, later entries are not
    // looked at.
    if (received.equip_data_size() == 0 || bag->getItemById(received.equip_data(0).equipid()) == nullptr) {
        return;  // nothing to show: the wait runs its own course
    }
    std::vector<uint32_t> places;
    // Entries whose item is not in the bag are skipped, so the list can be shorter than the reply:
    // three entries with the second unknown give two places. It holds at least one, as the first
    // item was found above.
    for (const msg::EquipItem& entry : received.equip_data()) {
        if (const zObject* object = bag->getItemById(entry.equipid())) {
            places.push_back(treasurePlace(object));
        }
    }
    // The card of the first entry stands for the whole reply; the other entries' card ids are not
    // read.
    Package::signals().treasuresWorn.emit(received.equip_data(0).cardid(), places);
    endWait(MessageInfo::Equip_Item_Auto);
}

void PropertyCmdHandler::on_EquipLevelup(const msg::EquipLevelup& received) {
    if (Package::instance()->getItemById(received.equipid()) != nullptr) {
        Package::signals().equipLevelledUp.emit(received.equipid());
    }
}

// The popup becomes a child of the item bag panel, so without that panel the reply shows nothing.
// While one popup is open, a further reply is dropped rather than stacked.
void PropertyCmdHandler::on_GiftBagOpenRes(const msg::GiftBagOpenRes& received) {
    ItemBagPanel* bagPanel = ZovGuiManager::getPanel<ItemBagPanel>();
    if (bagPanel == nullptr || ZovGuiManager::getPanel<GetItemPanel>() != nullptr) {
        return;
    }
    GetItemPanel* popup = dynamic_cast<GetItemPanel*>(
        GuiManager::instance()->createPanel(GetItemPanel::msClassTypeName, false));
    if (popup == nullptr) {
        return;
    }
    popup->setZOrder(kGetItemZ);
    std::vector<uint32_t> ids;
    std::vector<uint32_t> counts;
    // One item per count; a count without its id is skipped.
    for (int i = 0; i < received.itemnum_size(); ++i) {
        // With counts 5, 2, 1 and ids 101, 102 the popup gets 101 with 5 and 102 with 2. Ids
        // beyond the last count are not reached either, so both lists keep the same length.
        if (i < received.itemid_size()) {
            ids.push_back(received.itemid(i));
            counts.push_back(received.itemnum(i));
        }
    }
    popup->updatePanleView(ids, counts);
    bagPanel->addChild(popup);
}

// Only the sound depends on success. A refused wear also closes the tips, sends both signals and
// ends the wait.
void PropertyCmdHandler::on_WearXZB(const msg::WearXZB& received) {
    if (received.res()) {
        getSoundSystem()->playEffect(kWearSound, 1);
    }
    if (EquipTips* tips = ZovGuiManager::getPanel<EquipTips>()) {
        tips->closeAction();
    }
    // The hero panel redraws its gear, then shows the worn slot's effect.
    Package::signals().heroGearChanged.emit();
    Package::signals().gearWorn.emit(received.pos());
    endWait(MessageInfo::Wear_XZB);
}

void PropertyCmdHandler::on_CompositeXZB(const msg::CompositeXZB& received) {
    if (!received.res()) {
        toast("合成失败");
        return;
    }
    Package::signals().gearCombined.emit();
    Package::signals().heroGearChanged.emit();
}

void PropertyCmdHandler::on_levelupXZB(const msg::levelupXZB& received) {
    if (!received.res()) {
        toast("进阶失败");
        return;  // the wait stays
    }
    Package::signals().gearAdvanced.emit();
    endWait(MessageInfo::Levelup_XZB);
}

// A failure shows no toast, but the wait ends either way, unlike the advance reply above.
void PropertyCmdHandler::on_EquipEnhance(const msg::EquipEnhance& received) {
    if (received.res()) {
        Package::signals().treasureEnhanced.emit();
    }
    endWait(MessageInfo::Equip_Enhance);
}

bool PropertyCmdHandler::on_stLevelupEffect(const Cmd::stLevelupEffect* /*cmd*/, uint32_t /*length*/) {
    Package::signals().heroGearChanged.emit();
    return true;
}

void PropertyCmdHandler::on_CardLevelUpInfo(const card::CardLevelUpInfo& received) {
    GuiManager::instance()->removeLoadingPanel(true);
    MonsterCardManager::signals().levelUpAnswered.emit(received);
}

void PropertyCmdHandler::on_EquipJibanUpdate(const card::EquipJibanUpdate& received) {
    if (MonsterCardManager::instance()->getCardById(received.cardid()) == nullptr) {
        return;
    }
    for (uint32_t bond : received.effectid()) {
        char text[kToastBuffer];
        // A longer text is cut to fit the buffer and stays terminated. The name's temporary string
        // lives until the call has returned.
        std::snprintf(text, sizeof text, "成功激活羁绊：%s",
                      tbx::jiBanTreasure_data(bond).jibanname().c_str());
        toast(text);
    }
}

bool PropertyCmdHandler::on_stEquipLevelup(const Cmd::stEquipLevelup* cmd, uint32_t length) {
    Zov::RecordReader in(cmd, length);
    in.seek(Cmd::stEquipLevelup::kBeforeOffset);
    Cmd::CardData before;
    Cmd::CardData after;
    // The two card records lie back to back and share one reader, so they must be read in this
    // order. If either read fails, no signal is sent.
    if (before.read(in) && after.read(in)) {
        MonsterCardManager::signals().gearAdvanced.emit(before, after);
    }
    return true;
}

void PropertyCmdHandler::on_SaleCardResult(const card::SaleCardResult& received) {
    // An open resolve panel redraws; none open, one is made.
    Package::signals().soulsResolved.emit();
    Panel* panel = ZovGuiManager::getPanel<RecoverHunPoResolve>();
    if (panel == nullptr) {
        // Made before the result is tested, so a failed sale also brings the panel up.
        panel = GuiManager::instance()->createPanel(RecoverHunPoResolve::msClassTypeName, false);
    }
    if (panel == nullptr || !received.result()) {
        return;
    }
    Package* bag = Package::instance();
    // The selection is emptied before the second signal, so that the redraw no longer finds the
    // sold chips. The first signal came too early for this, and before a newly made panel existed.
    bag->setChipsOnSale({});
    bag->setIsOneKeyBlueState(false);
    Package::signals().soulsResolved.emit();
    toast("分解成功");
}

// A refusal is silent: no toast, no signal.
void PropertyCmdHandler::on_auto_levelxzb(const massive::auto_levelxzb& received) {
    if (received.res()) {
        Package::signals().heroGearChanged.emit();
    }
}

// The reply's content is not read; its arrival alone makes the hero gear redraw.
void PropertyCmdHandler::on_CommonSuccessRet(const massive::CommonSuccessRet& /*received*/) {
    Package::signals().heroGearChanged.emit();
}
