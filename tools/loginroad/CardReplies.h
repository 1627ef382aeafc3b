#pragma once
// Builders of the gateway's card and line-up replies for the tests, and
// readers of the card requests the client sent. Card records come from a
// readable fixture, one card a line:
//   "id=1001 baseid=101 level=5 star=2 hp=900 attack=80 defend=60 state=1 lock=1"
// with the keys id, baseid, time, exp, level, hp, attack, defend, critical,
// dodge, tough, acc, newflag, lock, state (1 deployed), star, acuexp,
// equiplevel, inteam0 to inteam3, capacity (the fighting capacity) and gear0
// to gear5 (nonzero: the gear slot holds its item), newequipatk, newequipdef
// and newequiphp (the new equipment's parts of the stats); a key
// left out is 0, '#' starts a comment, a value wider than its field is
// refused. Protobuf replies (packages card and equip) are written as their
// type name and protobuf text, e.g.
//   cardReply("card.SingleTeamInfo", "team_id: 0 card_id: [1001, 0, 1002]").
// The handbook's 2023 is built by RecruitReplies.h.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "FixtureLines.h"
#include "LoopServers.h"

namespace loopservers {

constexpr size_t kCardRecordSize = 230;

// 2003: capacity at 11, the fixture's cards counted at 13, records from 15.
// With `error`, a line it cannot read is named there instead of on stderr.
Bytes cardListCommand(uint16_t capacity, const std::string& cards, FixtureError* error = nullptr);
// 2008: the new capacity at 10 (14 bytes).
Bytes cardMaxNumCommand(uint32_t capacity);
// 2015: the fixture's one card at 10 (240 bytes).
Bytes updateCardCommand(const std::string& card);
// 2017: the developed card at 10 and the value at 240 (242 bytes).
Bytes compCardResCommand(const std::string& card, uint16_t value);
// 2019: the card after the star-up at 10 (240 bytes).
Bytes evolutionPropCommand(const std::string& card, FixtureError* error = nullptr);
// 2021: the success flag at 10, the evolved card at 11 (241 bytes).
Bytes evolutionRetCommand(uint8_t success, const std::string& card);
// 2029: a gear advancement, the fixture's two cards: the hero before it at 10,
// after it at 240 (470 bytes); an empty body unless it holds exactly two.
Bytes equipAdvanceCommand(const std::string& cards, FixtureError* error = nullptr);
// An empty body for a fixture it cannot read (printed to stderr); a single-card
// builder takes the first card of its fixture.

// A 2134 carrying the card.* or equip.* message of that full type name read
// from the text; an empty body for an unknown type or an unreadable text.
Bytes cardReply(const std::string& typeName, const std::string& text);

// The card requests the gateway received, decoded, in arrival order; one
// shorter than its layout (or its count) reads as `ok` false.
struct CardIdsRequest {
    bool ok = false;
    uint64_t target = 0;        // 2016: the developing card
    std::vector<uint64_t> ids;  // 2016 materials, 2027 cards
    size_t size = 0;            // the length its count gives
    Bytes body;                 // as received (the batch pad may follow)
};
struct CardIdRequest {
    bool ok = false;
    uint64_t id = 0;     // 2005: the card seen; 2006: the card whose lock flips; 2018 and 2020: the
                         // evolving card; 2024: the card
    uint16_t level = 0;  // 2024: the level after the step
    size_t size = 0;     // the layout's length
    Bytes body;          // as received (the batch pad may follow)
};
std::vector<CardIdsRequest> compCardRequests(const Gateway& gateway);       // 2016
std::vector<CardIdsRequest> decomposeCardRequests(const Gateway& gateway);  // 2027
std::vector<CardIdRequest> evolutionPropRequests(const Gateway& gateway);   // 2018
std::vector<CardIdRequest> evolutionCardRequests(const Gateway& gateway);   // 2020
std::vector<CardIdRequest> levelUpRequests(const Gateway& gateway);         // 2024
std::vector<CardIdRequest> clearNewFlagRequests(const Gateway& gateway);    // 2005
std::vector<CardIdRequest> lockStateRequests(const Gateway& gateway);       // 2006
// 2007 carries the header only: `ok` when it is whole, `id` 0.
std::vector<CardIdRequest> addCardMaxNumRequests(const Gateway& gateway);
// The this_id lists of the equip::RequestPreCardCmd received.
std::vector<std::vector<uint64_t>> preCardRequests(const Gateway& gateway);

// The assistant-general requests received (card.ChangeAssistInfo and
// card.AutoAssist), decoded, in arrival order; `message` is the message's
// bytes as received, `ok` false for bytes that do not parse.
struct AssistRequest {
    bool ok = false;
    bool automatic = false;  // card.AutoAssist (only team_id)
    uint64_t cardId = 0;
    bool state = false;
    uint32_t teamId = 0;
    Bytes message;
};
std::vector<AssistRequest> assistRequests(const Gateway& gateway);

// The server's side of the assistant generals, a gateway responder: it keeps
// the line-ups (a card.TeamInfo text) and the cards (card lines), and answers
// each card.ChangeAssistInfo and card.AutoAssist with the card.SingleTeamInfo
// of the line-up whose assistants it changed: a card is added (with its
// assist_info: base id, id, stats and capacity) while the line-up has fewer
// than `slots` assistants and the card is owned and neither a main hero nor
// an assistant there, and removed when it is an assistant; the automatic
// request adds the owned cards outside the line-up in the fixture's order
// until the slots are full. A request for a line-up it does not hold is
// answered with nothing. Thread-safe.
class AssistAnswers : public Responder {
  public:
    // False (the error named) for a text or card line that does not read.
    bool load(const std::string& teamsText, const std::string& cards, int slots, std::string& error);
    std::vector<Bytes> answer(const Bytes& body) override;
    std::string teamsText() const;

  private:
    struct Card {
        uint64_t id = 0;
        uint32_t baseId = 0, hp = 0, attack = 0, defence = 0, capacity = 0;
    };
    mutable std::mutex _mutex;
    std::string _teams;  // card.TeamInfo, serialised
    std::vector<Card> _cards;
    int _slots = 0;
};

}  // namespace loopservers
