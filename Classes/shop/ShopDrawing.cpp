#include "ShopDrawing.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "PvpShopManager.h"
#include "ShopRows.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "global_timemain.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace shop {

namespace {

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// A whole number of the whole text; false for anything else.
bool wholeNumber(const std::string& text, long* value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return false;
    }
    *value = parsed;
    return true;
}

}  // namespace

void setItemName(engine::Node* label, unsigned itemId) {
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    setText(label, item.name());
    const pb::itemlistquality_quality& quality = shop::rowOf(tbx::itemlistquality(), item.level());
    setQualityColours(label, quality.txtcolour(), quality.miaobiancolour());
}

bool refreshTimeText(const std::string& time, std::string* text) {
    const std::vector<std::string> parts = split(time, ',');
    long hour = 0;
    long minute = 0;
    if (parts.size() < 2 || !wholeNumber(parts[0], &hour) || !wholeNumber(parts[1], &minute)) {
        return false;
    }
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
    for (const std::string& entry : StringUtil::split(list, ";")) {
        const std::vector<std::string> parts = StringUtil::split(entry, ",");
        if (parts.empty()) {
            continue;
        }
        RewardEntry e;
        e.itemId = static_cast<unsigned>(Zov::VarType(parts[0]));
        e.count = parts.size() > 1 ? static_cast<int>(Zov::VarType(parts[1])) : 0;
        entries.push_back(e);
    }
    return entries;
}

void fillRewardIcons(HeroHeader** icons, engine::Node* const* places, int n,
                     const std::vector<RewardEntry>& entries) {
    for (int k = 0; k < n; ++k) {
        engine::Node* place = places[k];
        if (icons[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(place->getPosition());
                head->setButtonLongTouch(true);
                place->getParent()->addChild(head);
                icons[k] = head;
            }
        }
        HeroHeader* icon = icons[k];
        if (icon == nullptr) {
            continue;
        }
        const size_t at = static_cast<size_t>(k);
        ui::setShown(icon, at < entries.size());
        if (at < entries.size()) {
            icon->setItemId(entries[at].itemId);
            icon->loadDaoJuWithId(entries[at].itemId, entries[at].count, false);
        }
    }
}

}  // namespace shop
