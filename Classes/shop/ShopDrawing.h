#pragma once
// What the shop panels draw alike: shown and hidden members, label texts and
// colours from the tables' "r:g:b" texts, an item name in its quality's
// colours, the next refresh time of a global_timemain row and an equipment
// attribute's value text. Main thread.
#include <string>

namespace engine {
class Node;
}

namespace shop {

void setShown(engine::Node* node, bool shown);
// The text of a TTF or bitmap-font label; other nodes are left alone.
void setText(engine::Node* label, const std::string& text);
std::string textOf(const engine::Node* label);
// Fill (and stroke, width 2) colours from "r:g:b" texts; a text of fewer than
// three parts leaves that colour as it was.
void setQualityColours(engine::Node* label, const std::string& fill, const std::string& stroke);
// The item's name in the colours of its quality (itemlistquality row `level`).
void setItemName(engine::Node* label, unsigned itemId);
// "9点30分" from a time text "9,30" (a minute of 0 written "00"); false, the
// text untouched, for fewer than two parts or parts that are no numbers.
bool refreshTimeText(const std::string& time, std::string* text);
// The next refresh time of the store's global_timemain row on the label; the
// label keeps its text when the row's time has fewer than two parts.
void showRefreshTime(engine::Node* label);
// An attribute's value: one decimal when its tenths are not whole (with "%"
// after the rates, indexes 3 to 6), else the whole number.
std::string attributeText(int index, float value);

}  // namespace shop
