#pragma once
// What the shop panels draw alike: shown and hidden members, label texts and
// colours from the tables' "r:g:b" texts, an item name in its quality's
// colours, the next refresh time of a global_timemain row and an equipment
// attribute's value text. Main thread.
#include <string>
#include <vector>

#include "LabelDrawing.h"

class HeroHeader;

namespace engine {
class Node;
}

namespace shop {

// The label helpers every panel shares, under the shop's names.
using ui::setQualityColours;
using ui::setShown;
using ui::setText;
using ui::textOf;

// The item's name in the colours of its quality (itemlistquality row `level`).
void setItemName(engine::Node* label, unsigned itemId);
// "9点30分" from a time text "9,30" (a minute of 0 written "00"); false, the
// text untouched, for fewer than two parts. Parts are read as every table
// number is (no digits: 0).
bool refreshTimeText(const std::string& time, std::string* text);
// The next refresh time of the store's global_timemain row on the label; the
// label keeps its text when the row's time has fewer than two parts.
void showRefreshTime(engine::Node* label);
// An attribute's value: one decimal when its tenths are not whole (with "%"
// after the rates, indexes 3 to 6), else the whole number.
std::string attributeText(int index, float value);

// One entry of a VIP reward list.
struct RewardEntry {
    unsigned itemId = 0;
    int count = 0;  // 0 for an entry without its count
};
// A VIP reward list ("id,count;id,count"): none for "0.0" or the empty text.
std::vector<RewardEntry> rewardEntries(const std::string& list);
// Item icons over marked places: icon k is made on its earliest fill at place
// k's position in that place's parent, with long touch on, and shows entry k
// when there is one (hidden otherwise). The places stay as they are.
void fillRewardIcons(HeroHeader** icons, engine::Node* const* places, int n,
                     const std::vector<RewardEntry>& entries);

}  // namespace shop
