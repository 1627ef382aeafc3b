/*
 * Turns design-table rows and texts into what the shop's panels show: names, times, attribute
 * values and reward icons. Reward lists take two steps: rewardEntries parses the table text, and
 * fillRewardIcons draws the result into an icon array that the calling panel keeps between
 * redraws.
 */
#include "ShopDrawing.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "PvpShopManager.h"
#include "ShopRows.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "global_timemain.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace shop {

void setItemName(engine::Node* label, unsigned itemId) {
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    setText(label, item.name());
    // The item's level is the key of the quality row. An item id of 0 gives the default item row,
    // so the label still gets that row's name and colours.
    const pb::itemlistquality_quality& quality = shop::rowOf(tbx::itemlistquality(), item.level());
    setQualityColours(label, quality.txtcolour(), quality.miaobiancolour());
}

bool refreshTimeText(const std::string& time, std::string* text) {
    const std::vector<std::string> parts = tbx::listItems(time, ",");
    // Checked before writing, so on false the caller's text is as it was.
    if (parts.size() < 2) {
        return false;
    }
    const int32_t hour = tbx::itemInt(parts[0]);
    const int32_t minute = tbx::itemInt(parts[1]);
    *text = std::to_string(hour) + "点" + (minute == 0 ? std::string("00") : std::to_string(minute)) + "分";
    return true;
}

void showRefreshTime(engine::Node* label) {
    const unsigned row = static_cast<unsigned>(PvpShopManager::instance()->getTimeIndex());
    std::string text;
    if (refreshTimeText(shop::rowOf(tbx::global_timemain(), row).time(), &text)) {
        setText(label, text);
    }
}

std::string attributeText(int index, float value) {
    // Working in whole tenths decides the format: 125 tenths at index 3 gives "12.5%", at index 1
    // "12.5", while 120 tenths gives "12" at both, with no percent sign.
    const int64_t tenths = ui::truncatedTenths(value);
    char text[64];
    if (tenths % 10 != 0) {
        std::snprintf(text, sizeof(text), "%.1f%s", static_cast<double>(tenths) / 10.0,
                      index >= 3 && index <= 6 ? "%" : "");
    } else {
        std::snprintf(text, sizeof(text), "%" PRId64, tenths / 10);
    }
    return text;
}

std::vector<RewardEntry> rewardEntries(const std::string& list) {
    std::vector<RewardEntry> entries;
    if (list.empty() || list == "0.0") {
        return entries;
    }
    // "101,2;102" gives {101, 2} and {102, 0}; an entry that splits into no parts is dropped, so
    // later entries move up.
    for (const std::vector<std::string>& parts : tbx::listEntries(list, ";", ",")) {
        if (parts.empty()) {
            continue;
        }
        RewardEntry e;
        e.itemId = tbx::itemUnsigned(parts[0]);
        e.count = parts.size() > 1 ? tbx::itemInt(parts[1]) : 0;
        entries.push_back(e);
    }
    return entries;
}

// Both arrays need at least n elements, and icons must start out null and persist between calls,
// since a null slot is what triggers the making. Entries past n are not drawn.
void fillRewardIcons(HeroHeader** icons, engine::Node* const* places, int n,
                     const std::vector<RewardEntry>& entries) {
    for (int k = 0; k < n; ++k) {
        engine::Node* place = places[k];
        if (icons[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(place->getPosition());
                head->setButtonLongTouch(true);
                // The icon becomes a sibling of its place, not a child, so a caller may hide the
                // place and still see the icon. The position is copied once and does not follow
                // later moves of the place.
                place->getParent()->addChild(head);
                icons[k] = head;
            }
        }
        HeroHeader* icon = icons[k];
        if (icon == nullptr) {
            continue;
        }
        const size_t at = static_cast<size_t>(k);
        // Icons are reused, so one filled by a longer list before has to be hidden when the new
        // list is shorter.
        ui::setShown(icon, at < entries.size());
        if (at < entries.size()) {
            icon->setItemId(entries[at].itemId);
            icon->loadDaoJuWithId(entries[at].itemId, entries[at].count, false);
        }
    }
}

}  // namespace shop
