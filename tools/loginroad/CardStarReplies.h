#pragma once
// The general stars and the handbook's collection at the gateway: builders of
// the star state (card.ResponseCardStar), the progress (card.CardNumber) and
// the lighting answer, and the decoding of the four requests the game sends
// (card.RequestIllumeCard, card.RequestClearNewCard, card.RequestBlueCollect,
// card.RequestPurpleCollect), each with its raw 2134 body.
#include <cstdint>
#include <vector>

#include "LoopServers.h"
#include "card.pb.h"

namespace loopservers {

// One hero's stars as the server keeps them.
struct StarRecord {
    uint32_t hero = 0;
    uint32_t lit = 0;  // 0 to 3
    bool have = true;
    bool isNew = false;
};

Bytes cardStarCommand(const std::vector<StarRecord>& records);
Bytes cardNumberCommand(uint32_t blueNumber, uint32_t blueTarget, uint32_t purpleNumber,
                        uint32_t purpleTarget);
Bytes illumeCardCommand();

// The star state after lighting `starId` (hero x 10 + place): the hero's
// next star only; any other id changes nothing.
std::vector<StarRecord> lightStar(std::vector<StarRecord> records, uint32_t starId);

// A request received: its message and the 2134 body that carried it.
template <class Message>
struct ProtoRequest {
    Message message;
    Bytes body;
};
std::vector<ProtoRequest<card::RequestIllumeCard>> illumeCardRequests(const Gateway& gateway);
std::vector<ProtoRequest<card::RequestClearNewCard>> clearNewCardRequests(const Gateway& gateway);
std::vector<ProtoRequest<card::RequestBlueCollect>> blueCollectRequests(const Gateway& gateway);
std::vector<ProtoRequest<card::RequestPurpleCollect>> purpleCollectRequests(const Gateway& gateway);

}  // namespace loopservers
