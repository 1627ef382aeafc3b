/*
 * Builds the recruiting replies and decodes the exchange requests a Gateway holds. bookInfoCommand
 * writes its bytes by hand at fixed offsets, while the other builders fill a protobuf message and
 * hand it to protoCommand. msg::ExchangeHero serves both ways: exchangeHeroCommand sends it and
 * exchangeHeroRequests reads it back by type name.
 */
#include "RecruitReplies.h"

namespace loopservers {

namespace {

constexpr uint16_t kBookInfoRes = 2023;
// The 10-byte header plus the two-byte count; the entries start right behind it.
constexpr size_t kBookHeader = 12;
constexpr size_t kBookEntry = 5;

}  // namespace

// Here cut is the number of bytes taken off the end, unlike the arena builders' size, which is the
// length to keep.
Bytes bookInfoCommand(const std::vector<BookState>& states, size_t cut) {
    Bytes body = commandBody(kBookInfoRes, kBookHeader + kBookEntry * states.size());
    // The count goes low byte first: 300 states give 44, then 1.
    body[10] = static_cast<uint8_t>(states.size() & 0xff);
    body[11] = static_cast<uint8_t>(states.size() >> 8);
    for (size_t i = 0; i < states.size(); ++i) {
        putLE32(body, kBookHeader + kBookEntry * i, states[i].first);
        // The state byte follows its 4-byte id, so entry 2 has its id at 22 and its state at 26.
        body[kBookHeader + kBookEntry * i + 4] = states[i].second;
    }
    // The comparison keeps the unsigned subtraction from wrapping: two states make 22 bytes, a cut
    // of 3 leaves 19, and a cut of 22 or more leaves an empty body.
    body.resize(cut < body.size() ? body.size() - cut : 0);
    return body;
}

Bytes recruitDataCommand(uint32_t leftTime, uint32_t recruitToken, uint32_t leftCritTime,
                         uint32_t nextState) {
    msg::RecruitData message;
    message.set_lefttime(leftTime);
    message.set_recruittoken(recruitToken);
    message.set_leftcrittime(leftCritTime);
    message.set_next_state(nextState);
    return protoCommand(message);
}

Bytes recruitResCommand(uint32_t failtype, const std::vector<RecruitCard>& cards) {
    msg::RecruitRes message;
    message.set_failtype(failtype);
    for (const RecruitCard& card : cards) {
        msg::RecruitCardInfo* info = message.add_cardinfos();
        info->set_cardid(card.cardid);
        info->set_thisid(card.thisid);
        info->set_type(card.type);
    }
    return protoCommand(message);
}

Bytes exchangeHeroCommand(bool done) {
    msg::ExchangeHero message;
    message.set_exchangeres(done);
    return protoCommand(message);
}

Bytes exchangeCardCommand(uint32_t result, uint64_t thisid) {
    card::ExchangeCard message;
    message.set_result(result);
    message.set_thisid(thisid);
    return protoCommand(message);
}

Bytes newCardNotifyCommand(uint32_t baseid) {
    msg::stGetNewCardNotify message;
    message.set_baseid(baseid);
    return protoCommand(message);
}

Bytes refreshCardListCommand() {
    return protoCommand(card::RefreshCardList());
}

std::vector<msg::ExchangeHero> exchangeHeroRequests(const Gateway& gateway) {
    std::vector<msg::ExchangeHero> requests;
    for (const Bytes& bytes : gateway.protoMessages(msg::ExchangeHero().GetTypeName())) {
        msg::ExchangeHero request;
        // A request that does not parse is skipped, so the size of the result counts decoded
        // requests, not received ones.
        if (request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            requests.push_back(request);
        }
    }
    return requests;
}

}  // namespace loopservers
