/*
 * Builds the star, collection progress and lighting replies as protobuf commands, and decodes the
 * matching requests from a gateway. The state lives with the caller: lightStar() computes new
 * records, which cardStarCommand() can then turn into a reply. The request functions share one
 * template that pairs each message with the body that carried it.
 */
#include "CardStarReplies.h"

namespace loopservers {

namespace {

constexpr uint32_t kMaxStars = 3;

// Collects the bodies first and then fills in the messages by position, so it depends on
// gameCommands() and protoMessages() listing this type in the same order.
template <class Message>
std::vector<ProtoRequest<Message>> requestsOf(const Gateway& gateway) {
    const std::string type = Message().GetTypeName();
    std::vector<ProtoRequest<Message>> requests;
    for (const Received& received : gateway.gameCommands()) {
        if (protoTypeOf(received.body) != type) {
            continue;
        }
        requests.push_back({Message(), received.body});
    }
    // The message bytes in the same order, parsed.
    const std::vector<Bytes> messages = gateway.protoMessages(type);
    // Bounded by both lengths; a body without a counterpart keeps a default message.
    for (size_t i = 0; i < requests.size() && i < messages.size(); ++i) {
        requests[i].message.ParseFromArray(messages[i].data(), static_cast<int>(messages[i].size()));
    }
    return requests;
}

}  // namespace

Bytes cardStarCommand(const std::vector<StarRecord>& records) {
    card::ResponseCardStar message;
    for (const StarRecord& record : records) {
        card::CardStar* star = message.add_card_star();
        star->set_card_id(record.hero);
        star->set_card_star(record.lit);
        star->set_card_have(record.have ? 1 : 0);
        star->set_card_new(record.isNew ? 1 : 0);
    }
    return protoCommand(message);
}

Bytes cardNumberCommand(uint32_t blueNumber, uint32_t blueTarget, uint32_t purpleNumber,
                        uint32_t purpleTarget) {
    card::CardNumber message;
    message.set_blue_number(blueNumber);
    message.set_blue_target(blueTarget);
    message.set_purple_number(purpleNumber);
    message.set_purple_target(purpleTarget);
    return protoCommand(message);
}

Bytes illumeCardCommand() {
    return protoCommand(card::ResponseIllumeCard());
}

// Works on its own copy, so the caller's records stay as they were. For starId 1012 the hero is
// 1012 / 10 = 101 and the place 1012 % 10 = 2, so a record of 101 goes from 1 to 2 only if it has
// exactly one star lit and is owned.
std::vector<StarRecord> lightStar(std::vector<StarRecord> records, uint32_t starId) {
    for (StarRecord& record : records) {
        if (record.hero == starId / 10 && record.have && record.lit < kMaxStars &&
            record.lit + 1 == starId % 10) {
            ++record.lit;
        }
    }
    return records;
}

std::vector<ProtoRequest<card::RequestIllumeCard>> illumeCardRequests(const Gateway& gateway) {
    return requestsOf<card::RequestIllumeCard>(gateway);
}

std::vector<ProtoRequest<card::RequestClearNewCard>> clearNewCardRequests(const Gateway& gateway) {
    return requestsOf<card::RequestClearNewCard>(gateway);
}

std::vector<ProtoRequest<card::RequestBlueCollect>> blueCollectRequests(const Gateway& gateway) {
    return requestsOf<card::RequestBlueCollect>(gateway);
}

std::vector<ProtoRequest<card::RequestPurpleCollect>> purpleCollectRequests(const Gateway& gateway) {
    return requestsOf<card::RequestPurpleCollect>(gateway);
}

}  // namespace loopservers
