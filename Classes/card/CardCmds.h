#pragma once
// The binary records of the card replies and of the card requests the card
// store sends. Each received record names the least length the dispatcher
// lets through (`kMinSize`); its fields are then read with the bounded
// record reader at the offsets of FORMAT.md, never by casting the bytes.
#include <cstddef>

#include "CardData.h"
#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2003: one unread byte, capacity (u16) at 11, count (u16) at 13, the cards
// from 15; the card store refuses one shorter than its count.
struct stRefreshCardList : CmdBase<211, 7> {
    static constexpr uint32_t kMinSize = 15;
};
// 2008: the new capacity (u32) at 10.
struct stRefreshCardMaxNum : CmdBase<216, 7> {
    static constexpr uint32_t kMinSize = 14;
};
// 2015: one card record at 10.
struct stUpdateCardData : CmdBase<223, 7> {
    static constexpr uint32_t kMinSize = 10 + CardData::kSize;
};
// 2017: the developed card at 10, a u16 at 240 that travels with it.
struct stCompCardRes : CmdBase<225, 7> {
    static constexpr uint32_t kMinSize = 10 + CardData::kSize + 2;
};
// 2019: the card as it will be after the star-up, at 10.
struct stRetEvolutionProp : CmdBase<227, 7> {
    static constexpr uint32_t kMinSize = 10 + CardData::kSize;
};
// 2021: success flag (u8) at 10, the evolved card at 11. Let through from
// the header on: even a short one ends the star-up's wait.
struct stEvolutionRet : CmdBase<229, 7> {
    static constexpr uint32_t kMinSize = 10;
    static constexpr size_t kFullSize = 11 + CardData::kSize;
};
// 2023: count (u16) at 10, 5-byte states from 12; the handbook refuses one
// shorter than its count.
struct stBookInfoRes : CmdBase<231, 7> {
    static constexpr uint32_t kMinSize = 12;
};

// 2005: the card whose new flag was seen (u64) at 10; 18 bytes.
struct stClearCardNewFlag : CmdBase<213, 7> {
    static constexpr size_t kSize = 18;
};
// 2006: the card whose lock flag flips (u64) at 10; 18 bytes.
struct stChangeCardLockState : CmdBase<214, 7> {
    static constexpr size_t kSize = 18;
};
// 2007: the header only; the server decides the slots and the price.
struct stAddCardMaxNum : CmdBase<215, 7> {
    static constexpr size_t kSize = 10;
};
// 2022: the header only; the handbook states come back in a 2023.
struct stReqBookInfo : CmdBase<230, 7> {
    static constexpr size_t kSize = 10;
};
// 2011: line-up (u16) at 10, the two positions swapped (u16, from 0) at 12 and 14.
struct stChangeCardTeamPos : CmdBase<219, 7> {
    static constexpr size_t kSize = 16;
};
// 2013: line-up (u16) at 10, the position taken off (u16, from 0) at 12.
struct stDownCardTeam : CmdBase<221, 7> {
    static constexpr size_t kSize = 14;
};
// 2014: line-up (u16) at 10, the position (u16, from 0) at 12, the card put on (u64) at 14.
struct stUpCardTeam : CmdBase<222, 7> {
    static constexpr size_t kSize = 22;
};

#pragma pack(pop)

// Requests the card store sends, with their fixed sizes.
enum CardRequest : uint16_t {
    kCompCard = 2016,          // developing card (u64) at 10, n (u16) at 18, n material ids from 20
    kGetEvolutionProp = 2018,  // the evolving card (u64) at 10
    kEvolutionCard = 2020,     // the evolving card (u64) at 10
    kAcuLevelupCard = 2024,    // card id (u64) at 10, its new level (u16) at 18
    kDecomposeCard = 2027,     // n (u16) at 10, n card ids from 12
};
constexpr size_t kCompCardHeader = 20;
constexpr size_t kEvolutionRequestSize = 18;
constexpr size_t kAcuLevelupCardSize = 20;
constexpr size_t kDecomposeCardHeader = 12;

static_assert(stRefreshCardList::ID == 2003 && stRefreshCardMaxNum::ID == 2008 &&
                  stUpdateCardData::ID == 2015,
              "ids");
static_assert(stClearCardNewFlag::ID == 2005 && stChangeCardLockState::ID == 2006 &&
                  stAddCardMaxNum::ID == 2007 && stReqBookInfo::ID == 2022,
              "ids");
static_assert(stChangeCardTeamPos::ID == 2011 && stDownCardTeam::ID == 2013 && stUpCardTeam::ID == 2014,
              "ids");
static_assert(stCompCardRes::ID == 2017 && stRetEvolutionProp::ID == 2019 && stEvolutionRet::ID == 2021 &&
                  stBookInfoRes::ID == 2023,
              "ids");

}  // namespace Cmd
