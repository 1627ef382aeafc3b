#pragma once
// Builders of the gateway's handbook and recruit replies for the tests: the
// binary 2023 (handbook states), the recruit counters and results, the two
// hero exchanges and the new-hero notice; and the decoding of the exchange
// requests the game sent.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "LoopServers.h"
#include "card.pb.h"
#include "message.pb.h"

namespace loopservers {

// One handbook state of a 2023: hero id and state byte.
using BookState = std::pair<uint32_t, uint8_t>;

// 2023: n at 10, the records from 12, 5 bytes each. `cut` bytes are taken off
// the end (a command shorter than its count says).
Bytes bookInfoCommand(const std::vector<BookState>& states, size_t cut = 0);

// A recruit card as the result lists it.
struct RecruitCard {
    uint32_t cardid = 0;
    uint64_t thisid = 0;
    uint32_t type = 0;  // 1 a hero, 2 an item
};

// 2134s of the recruit replies.
Bytes recruitDataCommand(uint32_t leftTime, uint32_t recruitToken, uint32_t leftCritTime, uint32_t nextState);
Bytes recruitResCommand(uint32_t failtype, const std::vector<RecruitCard>& cards = {});
Bytes exchangeHeroCommand(bool done);
Bytes exchangeCardCommand(uint32_t result, uint64_t thisid);
Bytes newCardNotifyCommand(uint32_t baseid);
Bytes refreshCardListCommand();

// The msg::ExchangeHero requests the gateway received, in order.
std::vector<msg::ExchangeHero> exchangeHeroRequests(const Gateway& gateway);

}  // namespace loopservers
