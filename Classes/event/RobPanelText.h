#pragma once
// What the rob panels share: printf-style texts of at most 1023 bytes from
// formats of our own (never from data), the item ids the design settings
// name by their leading number, an item's gold price and the bag's count.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace rob {

// Setting rows naming the items each action costs, and the pursuit step.
enum SettingRow : unsigned {
    kNormalScoutRow = 1001,
    kHighScoutRow = 1003,
    kPursuitStepRow = 1005,
    kPursuitItemRow = 1006,
    kRobItemRow = 1007,
    kProtectItemRow = 1008,
};

// A text from one of the panels' own formats, cut at 1023 bytes.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline std::string
textf(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(text);
}

// The leading decimal number of a setting row's `value` (0 when it has none
// or the row is missing), held within 32 bits.
uint32_t settingNumber(unsigned row);
// How many of the item the bag holds.
uint32_t itemCount(uint32_t itemId);
// One item's gold price.
uint32_t itemPrice(uint32_t itemId);
// The player's gold and VIP level.
uint32_t playerGold();
int playerVipLevel();
// The VIP level that unlocks high scouting.
int highScoutVipLevel();

}  // namespace rob
