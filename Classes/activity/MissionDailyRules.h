#pragma once
// What the daily missions' popups and tab work out alike: the refresh
// choice, the vitality bar, the refresh price and card, and the popups' button
// tags and requests. Main thread.
#include <cstdint>

namespace engine {
class LabelTTF;
class Ref;
}  // namespace engine

namespace mission_daily {
// What a refresh confirmation does: the request's type, or the shortage popup.
enum class RefreshChoice { Gems = 0, Card = 1, Free = 2, ShortOfGems = -1 };
// The card wins whenever one is held; without it the gems must cover the price.
RefreshChoice choosePaidRefresh(int price, int gems, uint32_t cards);
// The vitality bar in percent: a share of 150, full from 120 on.
float vitalityPercent(int vitality);
// Settings row 2 (refresh price) and row 3 (the refresh card's item id).
int refreshPrice();
uint32_t refreshCardId();

// The popups' button tags.
constexpr int kCancel = 1;
constexpr int kConfirm = 2;

void setNumber(engine::LabelTTF* label, int64_t value);
int gems();
int tagOf(engine::Ref* sender);
void sendRefresh(RefreshChoice type);
}  // namespace mission_daily
