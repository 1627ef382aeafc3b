/*
 * Builds byte-exact game command bodies from text fixtures and decodes the card requests that a
 * gateway recorded. Fixture lines become fixed-size card records, which the reply builders copy
 * into bodies at set offsets; protobuf replies are parsed from text instead. The request functions
 * pick bodies out of the gateway's commands by id or by message type and turn them into structs,
 * marking short ones as not ok. AssistAnswers joins both directions: after load() has given it
 * line-ups and cards, answer() decodes a request, changes the stored line-ups under a mutex and
 * returns the changed line-up.
 */
#include "CardReplies.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <map>
#include <memory>

#include "FixtureLines.h"
#include "RecordReader.h"
#include "card.pb.h"
#include "equip.pb.h"

namespace loopservers {

namespace {

// The builders write some of these ids into new bodies; the request readers compare the others
// with commandId() of what was received.
constexpr uint16_t kRefreshCardList = 2003;
constexpr uint16_t kClearCardNewFlag = 2005;
constexpr uint16_t kChangeCardLockState = 2006;
constexpr uint16_t kAddCardMaxNum = 2007;
// Ten bytes is the header alone. The other layouts here put their first field at offset 10 or
// later for the same reason.
constexpr size_t kAddCardMaxNumSize = 10;
constexpr uint16_t kRefreshCardMaxNum = 2008;
constexpr uint16_t kUpdateCardData = 2015;
constexpr uint16_t kCompCard = 2016;
constexpr uint16_t kCompCardRes = 2017;
constexpr uint16_t kGetEvolutionProp = 2018;
constexpr uint16_t kRetEvolutionProp = 2019;
constexpr uint16_t kEvolutionCard = 2020;
constexpr uint16_t kEvolutionRet = 2021;
constexpr uint16_t kEquipLevelup = 2029;
constexpr uint16_t kAcuLevelupCard = 2024;
constexpr uint16_t kDecomposeCard = 2027;

// Each fixture key: its offset in the record and its width in bytes.
struct Field {
    size_t at;
    size_t width;
};
// Bytes that no key names, such as 44 to 47, cannot be set from a fixture. AssistAnswers::load()
// reads records by fixed skips that rely on these offsets, so a moved field must be moved there
// too.
const std::map<std::string, Field>& fields() {
    static const std::map<std::string, Field> all = {
        {"id", {0, 8}},        {"baseid", {8, 4}},      {"time", {12, 8}},      {"exp", {20, 8}},
        {"level", {28, 4}},    {"hp", {32, 4}},         {"attack", {36, 4}},    {"defend", {40, 4}},
        {"critical", {48, 4}}, {"dodge", {52, 4}},      {"tough", {56, 4}},     {"acc", {60, 4}},
        {"newflag", {64, 1}},  {"lock", {65, 1}},       {"state", {66, 4}},     {"star", {70, 4}},
        {"acuexp", {74, 8}},   {"equiplevel", {82, 4}}, {"inteam0", {86, 1}},   {"inteam1", {87, 1}},
        {"inteam2", {88, 1}},  {"inteam3", {89, 1}},    {"capacity", {150, 4}}, {"gear0", {190, 4}},
        {"gear1", {194, 4}},   {"gear2", {198, 4}},     {"gear3", {202, 4}},    {"gear4", {206, 4}},
        {"gear5", {210, 4}},
    };
    return all;
}

// The new equipment's parts of the stats.
const std::map<std::string, Field>& newEquipFields() {
    // The last field ends at 226 + 4 = 230, exactly kCardRecordSize, so the record has no room for
    // a field after it.
    static const std::map<std::string, Field> all = {
        {"newequipatk", {218, 4}}, {"newequipdef", {222, 4}}, {"newequiphp", {226, 4}}};
    return all;
}

// The fixture's records, or false for a line it cannot read.
bool readCards(const std::string& fixture, std::vector<Bytes>& cards, FixtureError* error = nullptr) {
    // Records are appended to `cards` as lines are read, so after a false return the vector may
    // still hold the lines before the bad one. Callers here discard it in that case.
    return readFixtureLines(
        fixture, "card",
        [&cards](const std::string& line, std::string* why) {
            Zov::RecordWriter record(kCardRecordSize);
            const bool read = readFixtureWords(
                line,
                [&record](const std::string& key, uint64_t value, std::string& refused) {
                    // The two tables share no key, so the order of the lookup does not matter. A
                    // key in neither table ends up in newEquipFields() and fails the find below,
                    // which refuses the line.
                    const std::map<std::string, Field>& table =
                        fields().count(key) != 0 ? fields() : newEquipFields();
                    const auto found = table.find(key);
                    if (found == table.end()) {
                        return false;
                    }
                    const Field& f = found->second;
                    // Checked before the casts below, which would otherwise drop the high bits
                    // without notice: 256 for the one-byte `lock` would be stored as 0.
                    if (!fixtureFits(value, static_cast<int>(f.width))) {
                        refused = "'" + key + "' does not fit " + std::to_string(f.width) + " byte(s)";
                        return false;
                    }
                    switch (f.width) {
                        case 1:
                            record.u8(f.at, static_cast<uint8_t>(value));
                            break;
                        case 4:
                            record.u32(f.at, static_cast<uint32_t>(value));
                            break;
                        // Stands for width 8, the only other width in the tables. A field added
                        // with a width of 2 would land here too and overwrite the six bytes after
                        // it, so a new width needs its own case.
                        default:
                            record.u64(f.at, value);
                            break;
                    }
                    return true;
                },
                why);
            // A record is kept only when its whole line was read, so a refused word never leaves a
            // half-filled card behind.
            if (read) {
                cards.push_back(record.take());
            }
            return read;
        },
        error);
}

// A body of this id and size with the fixture's first card at `at`.
Bytes withCard(uint16_t id, size_t size, size_t at, const std::string& fixture,
               FixtureError* error = nullptr) {
    std::vector<Bytes> cards;
    // A fixture that yields no card is treated like an unreadable one, because cards[0] below
    // needs at least one record.
    if (!readCards(fixture, cards, error) || cards.empty()) {
        return Bytes();
    }
    Bytes body = commandBody(id, size);
    // The copy does not check the room left: `size` must be at least `at` + kCardRecordSize. For
    // 2021 that is 11 + 230 = 241, exactly the size its builder passes.
    std::copy(cards[0].begin(), cards[0].end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    return body;
}

// Copies the matching bodies in the order gameCommands() gives them, so the request lists built
// from them keep that order.
std::vector<Bytes> received(const Gateway& gateway, uint16_t id) {
    std::vector<Bytes> bodies;
    for (const Received& r : gateway.gameCommands()) {
        if (commandId(r.body) == id) {
            bodies.push_back(r.body);
        }
    }
    return bodies;
}

// A count-prefixed id list: n (u16) at `countAt`, ids from countAt + 2. The
// received body may carry the batch pad at its end, so only a shorter body
// than the count says is refused.
CardIdsRequest readIds(const Bytes& body, size_t countAt, bool withTarget) {
    CardIdsRequest request;
    Zov::RecordReader in(body.data(), body.size());
    // Skips the header. With a target, its eight bytes fill 10 to 17, which is why such a request
    // has its count at 18.
    in.seek(10);
    if (withTarget) {
        request.target = in.u64();
    }
    in.seek(countAt);
    const uint16_t n = in.u16();
    // Testing ok() stops the loop at the first read past the end, so a large count in a short body
    // does not fill the list with thousands of values. The value of that failed read is still
    // pushed, so `ids` is meaningful only when `ok` is true.
    for (uint16_t i = 0; i < n && in.ok(); ++i) {
        request.ids.push_back(in.u64());
    }
    request.ok = in.ok();
    // Computed from the count, not from the bytes present, so a caller can tell the layout from a
    // trailing pad. Three materials in a 2016 give 18 + 2 + 8 * 3 = 44, even if the body is longer
    // or shorter.
    request.size = countAt + 2 + 8 * static_cast<size_t>(n);
    request.body = body;
    return request;
}

// The id fills bytes 10 to 17 and the optional level 18 and 19, hence a size of 18 or 20. Bytes
// after that do not make the request fail.
CardIdRequest readId(const Bytes& body, bool withLevel) {
    CardIdRequest request;
    Zov::RecordReader in(body.data(), body.size());
    in.seek(10);
    request.id = in.u64();
    if (withLevel) {
        request.level = in.u16();
    }
    request.ok = in.ok();
    request.size = withLevel ? 20 : 18;
    request.body = body;
    return request;
}

}  // namespace

// Unlike the single-card builders, this one accepts a fixture without cards: the body is then the
// 15 leading bytes with a count of 0.
Bytes cardListCommand(uint16_t capacity, const std::string& fixture, FixtureError* error) {
    std::vector<Bytes> cards;
    if (!readCards(fixture, cards, error)) {
        return Bytes();
    }
    // Two cards make 15 + 2 * 230 = 475 bytes, with records at 15 and 245.
    Bytes body = commandBody(kRefreshCardList, 15 + kCardRecordSize * cards.size());
    // Both numbers are stored low byte first. A capacity of 300 (0x012c) becomes 0x2c at 11 and
    // 0x01 at 12.
    body[11] = static_cast<uint8_t>(capacity & 0xff);
    body[12] = static_cast<uint8_t>(capacity >> 8);
    body[13] = static_cast<uint8_t>(cards.size() & 0xff);
    body[14] = static_cast<uint8_t>(cards.size() >> 8);
    for (size_t i = 0; i < cards.size(); ++i) {
        std::copy(cards[i].begin(), cards[i].end(),
                  body.begin() + static_cast<std::ptrdiff_t>(15 + kCardRecordSize * i));
    }
    return body;
}

Bytes cardMaxNumCommand(uint32_t capacity) {
    Bytes body = commandBody(kRefreshCardMaxNum, 14);
    putLE32(body, 10, capacity);
    return body;
}

Bytes updateCardCommand(const std::string& card) {
    return withCard(kUpdateCardData, 10 + kCardRecordSize, 10, card);
}

Bytes compCardResCommand(const std::string& card, uint16_t value) {
    Bytes body = withCard(kCompCardRes, 12 + kCardRecordSize, 10, card);
    // An unreadable fixture gives an empty body, and writing at 240 would then be out of bounds.
    // The card ends at 10 + 230 = 240, so the value follows it directly.
    if (!body.empty()) {
        body[240] = static_cast<uint8_t>(value & 0xff);
        body[241] = static_cast<uint8_t>(value >> 8);
    }
    return body;
}

Bytes evolutionPropCommand(const std::string& card, FixtureError* error) {
    return withCard(kRetEvolutionProp, 10 + kCardRecordSize, 10, card, error);
}

Bytes evolutionRetCommand(uint8_t success, const std::string& card) {
    // The success flag takes byte 10, which pushes the card one byte further than in the other
    // single-card replies.
    Bytes body = withCard(kEvolutionRet, 11 + kCardRecordSize, 11, card);
    if (!body.empty()) {
        body[10] = success;
    }
    return body;
}

Bytes equipAdvanceCommand(const std::string& fixture, FixtureError* error) {
    std::vector<Bytes> cards;
    if (!readCards(fixture, cards, error)) {
        return Bytes();
    }
    // readCards() reports unreadable lines itself; a wrong number of good lines has to be reported
    // here, and only the message is set because no single line is at fault.
    if (cards.size() != 2) {
        if (error != nullptr) {
            error->message = "takes two card lines, the hero before the advancement and after it";
        }
        return Bytes();
    }
    Bytes body = commandBody(kEquipLevelup, 10 + 2 * kCardRecordSize);
    std::copy(cards[0].begin(), cards[0].end(), body.begin() + 10);
    std::copy(cards[1].begin(), cards[1].end(),
              body.begin() + static_cast<std::ptrdiff_t>(10 + kCardRecordSize));
    return body;
}

// The type is looked up by name at run time, so a new message in either package can be built
// without a change here.
Bytes cardReply(const std::string& typeName, const std::string& text) {
    // The card and equip schemas are linked in through these references, so
    // their types are in the generated pool.
    static const google::protobuf::Message* const kSchemas[] = {
        &card::TeamInfo::default_instance(), &equip::ResponsePreCardCmd::default_instance()};
    (void)kSchemas;
    // The generated pool finds only types whose generated code is linked into the program, and the
    // name must be the full one, such as "card.SingleTeamInfo".
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (type == nullptr) {
        std::fprintf(stderr, "cardReply: no type %s\n", typeName.c_str());
        return Bytes();
    }
    // The prototype belongs to the factory and must not be freed; New() makes a separate message
    // that the caller owns, so it goes into a unique_ptr.
    std::unique_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    if (!google::protobuf::TextFormat::ParseFromString(text, message.get())) {
        std::fprintf(stderr, "cardReply: cannot read the %s text\n", typeName.c_str());
        return Bytes();
    }
    return protoCommand(*message);
}

std::vector<CardIdsRequest> compCardRequests(const Gateway& gateway) {
    std::vector<CardIdsRequest> requests;
    for (const Bytes& body : received(gateway, kCompCard)) {
        // The developing card's id lies between the header and the count, so the count is at 18
        // rather than 10.
        requests.push_back(readIds(body, 18, true));
    }
    return requests;
}

std::vector<CardIdsRequest> decomposeCardRequests(const Gateway& gateway) {
    std::vector<CardIdsRequest> requests;
    for (const Bytes& body : received(gateway, kDecomposeCard)) {
        requests.push_back(readIds(body, 10, false));
    }
    return requests;
}

std::vector<CardIdRequest> evolutionPropRequests(const Gateway& gateway) {
    std::vector<CardIdRequest> requests;
    for (const Bytes& body : received(gateway, kGetEvolutionProp)) {
        requests.push_back(readId(body, false));
    }
    return requests;
}

std::vector<CardIdRequest> evolutionCardRequests(const Gateway& gateway) {
    std::vector<CardIdRequest> requests;
    for (const Bytes& body : received(gateway, kEvolutionCard)) {
        requests.push_back(readId(body, false));
    }
    return requests;
}

std::vector<CardIdRequest> levelUpRequests(const Gateway& gateway) {
    std::vector<CardIdRequest> requests;
    for (const Bytes& body : received(gateway, kAcuLevelupCard)) {
        requests.push_back(readId(body, true));
    }
    return requests;
}

std::vector<CardIdRequest> clearNewFlagRequests(const Gateway& gateway) {
    std::vector<CardIdRequest> requests;
    for (const Bytes& body : received(gateway, kClearCardNewFlag)) {
        requests.push_back(readId(body, false));
    }
    return requests;
}

std::vector<CardIdRequest> lockStateRequests(const Gateway& gateway) {
    std::vector<CardIdRequest> requests;
    for (const Bytes& body : received(gateway, kChangeCardLockState)) {
        requests.push_back(readId(body, false));
    }
    return requests;
}

std::vector<CardIdRequest> addCardMaxNumRequests(const Gateway& gateway) {
    std::vector<CardIdRequest> requests;
    for (const Bytes& body : received(gateway, kAddCardMaxNum)) {
        // There is no field to decode, so a length check replaces the reader and `id` keeps its 0.
        CardIdRequest request;
        request.ok = body.size() >= kAddCardMaxNumSize;
        request.size = kAddCardMaxNumSize;
        request.body = body;
        requests.push_back(request);
    }
    return requests;
}

std::vector<std::vector<uint64_t>> preCardRequests(const Gateway& gateway) {
    std::vector<std::vector<uint64_t>> requests;
    for (const Bytes& bytes : gateway.protoMessages(equip::RequestPreCardCmd().GetTypeName())) {
        equip::RequestPreCardCmd request;
        // A message that does not parse is left out, so the result can be shorter than the list of
        // messages received. One that parses without ids still adds an empty list.
        if (request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            requests.emplace_back(request.this_id().begin(), request.this_id().end());
        }
    }
    return requests;
}

namespace {

// The message bytes of a received 2134 of this type, or false.
bool protoOf(const Bytes& body, const std::string& typeName, Bytes& message) {
    // `message` is left untouched on a mismatch, so callers can try one type after another with
    // the same buffer.
    if (protoTypeOf(body) != typeName) {
        return false;
    }
    const std::string carried = protoMessageOf(body);
    message.assign(carried.begin(), carried.end());
    return true;
}

}  // namespace

std::vector<AssistRequest> assistRequests(const Gateway& gateway) {
    std::vector<AssistRequest> requests;
    for (const Received& r : gateway.gameCommands()) {
        // A fresh request for each command keeps values from an earlier one out of fields that
        // this message type does not set.
        AssistRequest request;
        if (protoOf(r.body, card::ChangeAssistInfo().GetTypeName(), request.message)) {
            card::ChangeAssistInfo change;
            request.ok =
                change.ParseFromArray(request.message.data(), static_cast<int>(request.message.size()));
            request.cardId = change.card_id();
            request.state = change.state();
            request.teamId = change.team_id();
        } else if (protoOf(r.body, card::AutoAssist().GetTypeName(), request.message)) {
            card::AutoAssist automatic;
            // A message of the right type that does not parse is still listed, with `ok` false,
            // whereas AssistAnswers::answer() gives such a message no reply.
            request.ok =
                automatic.ParseFromArray(request.message.data(), static_cast<int>(request.message.size()));
            request.automatic = true;
            request.teamId = automatic.team_id();
        } else {
            // Commands of other types are passed over, so positions in the result do not match
            // positions in gameCommands().
            continue;
        }
        requests.push_back(request);
    }
    return requests;
}

// Both inputs are read into locals before the mutex is taken. A failure in either one returns
// early and leaves the line-ups, cards and slots of an earlier load() in force.
bool AssistAnswers::load(const std::string& teamsText, const std::string& cards, int slots,
                         std::string& error) {
    card::TeamInfo teams;
    if (!google::protobuf::TextFormat::ParseFromString(teamsText, &teams)) {
        error = "the line-ups do not read as card.TeamInfo";
        return false;
    }
    std::vector<Bytes> records;
    FixtureError why;
    if (!readCards(cards, records, &why)) {
        error = "card line " + std::to_string(why.line) + ": " + why.message;
        return false;
    }
    std::vector<Card> read;
    for (const Bytes& record : records) {
        Zov::RecordReader reader(record.data(), record.size());
        Card c;
        c.id = reader.u64();
        c.baseId = reader.u32();
        // The id and base id end at 12 and hp starts at 32, so 20 bytes are skipped: time, exp and
        // level.
        reader.skip(32 - 12);
        c.hp = reader.u32();
        c.attack = reader.u32();
        c.defence = reader.u32();
        // Defence ends at 44 and the capacity starts at 150, so this passes over 106 bytes.
        reader.skip(150 - 44);
        c.capacity = reader.u32();
        read.push_back(c);
    }
    // The three members are replaced under one lock, so a concurrent answer() sees either the old
    // set or the new one, not new line-ups with old cards.
    std::lock_guard<std::mutex> lock(_mutex);
    _teams = teams.SerializeAsString();
    _cards = read;
    _slots = slots;
    return true;
}

std::string AssistAnswers::teamsText() const {
    card::TeamInfo teams;
    {
        // The lock covers only the read of `_teams`; the text is printed from the local copy, so
        // answer() is not held up by the formatting.
        std::lock_guard<std::mutex> lock(_mutex);
        teams.ParseFromString(_teams);
    }
    std::string text;
    google::protobuf::TextFormat::PrintToString(teams, &text);
    return text;
}

namespace {

// What a 2134 asks of the assistants: one card in or out, or the team filled.
struct AssistChange {
    // When `automatic` is set, `cardId` and `add` keep their defaults and carry no meaning.
    uint32_t teamId = 0;
    bool automatic = false;
    uint64_t cardId = 0;
    bool add = false;
};

// False for a body that is no assistant request, or one that does not parse.
bool readAssistChange(const Bytes& body, AssistChange& out) {
    Bytes message;
    if (protoOf(body, card::ChangeAssistInfo().GetTypeName(), message)) {
        card::ChangeAssistInfo change;
        if (!change.ParseFromArray(message.data(), static_cast<int>(message.size()))) {
            return false;
        }
        out.teamId = change.team_id();
        out.cardId = change.card_id();
        // The message's `state` tells the direction: true puts the card in, false takes it out.
        out.add = change.state();
        return true;
    }
    if (protoOf(body, card::AutoAssist().GetTypeName(), message)) {
        card::AutoAssist request;
        if (!request.ParseFromArray(message.data(), static_cast<int>(message.size()))) {
            return false;
        }
        out.teamId = request.team_id();
        out.automatic = true;
        return true;
    }
    return false;
}

// Searches the main heroes and the assistants alike, so a card cannot be added as an assistant
// while it already fills either role in this line-up.
bool inTeam(const card::SingleTeamInfo& team, uint64_t id) {
    for (uint64_t main : team.card_id()) {
        if (main == id) {
            return true;
        }
    }
    for (uint64_t assist : team.assist_id()) {
        if (assist == id) {
            return true;
        }
    }
    return false;
}

// The team without that assistant (and its card's line).
void dropAssist(card::SingleTeamInfo& team, uint64_t cardId) {
    // Starting from a full copy keeps the line-up's other fields; only the two assistant lists are
    // emptied and refilled.
    card::SingleTeamInfo kept = team;
    kept.clear_assist_id();
    kept.clear_assist_info();
    for (int i = 0; i < team.assist_id_size(); ++i) {
        if (team.assist_id(i) == cardId) {
            continue;
        }
        kept.add_assist_id(team.assist_id(i));
        // Ids and info lines are matched by index, so they must be dropped together. A line-up
        // loaded with fewer info lines than ids is accepted, and its extra ids are kept without a
        // line.
        if (i < team.assist_info_size()) {
            *kept.add_assist_info() = team.assist_info(i);
        }
    }
    team = kept;
}

}  // namespace

// Once the line-up is found, a reply is sent even if nothing changed, for instance when the slots
// are full, the card is not owned, or the card to remove is not an assistant. The reply then shows
// the line-up as it stood.
std::vector<Bytes> AssistAnswers::answer(const Bytes& body) {
    AssistChange change;
    if (!readAssistChange(body, change)) {
        return {};
    }
    // Held from reading `_teams` to writing it back, so two requests at once cannot each start
    // from the same state and lose one of the changes.
    std::lock_guard<std::mutex> lock(_mutex);
    card::TeamInfo teams;
    teams.ParseFromString(_teams);
    card::SingleTeamInfo* team = nullptr;
    for (card::SingleTeamInfo& entry : *teams.mutable_data()) {
        if (entry.team_id() == change.teamId) {
            // Points into `teams`, so edits through it are part of what is serialised below. If
            // two entries share a team id, the last one is taken.
            team = &entry;
        }
    }
    if (team == nullptr) {
        return {};
    }
    // Appends to both lists in step, which keeps the index pairing that dropAssist() relies on.
    const auto addCard = [team](const Card& c) {
        team->add_assist_id(c.id);
        card::CardBaseInfo* info = team->add_assist_info();
        info->set_baseid(c.baseId);
        info->set_id(c.id);
        info->set_hp(c.hp);
        info->set_attack(c.attack);
        info->set_defence(c.defence);
        info->set_fightcapacity(c.capacity);
    };
    if (change.automatic) {
        for (const Card& c : _cards) {
            // Tested again for each card because addCard() raises the count. With 2 slots, one
            // assistant and owned cards 1001 (a main hero), 1003 and 1004, the loop skips 1001,
            // adds 1003 and stops before 1004.
            if (team->assist_id_size() >= _slots) {
                break;
            }
            if (!inTeam(*team, c.id)) {
                addCard(c);
            }
        }
    } else if (change.add) {
        if (team->assist_id_size() < _slots && !inTeam(*team, change.cardId)) {
            // The stats in the reply come from the loaded card, not from the request, so an id
            // that was not loaded adds nothing.
            for (const Card& c : _cards) {
                if (c.id == change.cardId) {
                    addCard(c);
                }
            }
        }
    } else {
        dropAssist(*team, change.cardId);
    }
    // Stored before the reply is returned, so the next request and teamsText() start from the
    // state the client is told about.
    _teams = teams.SerializeAsString();
    return {protoCommand(*team)};
}

}  // namespace loopservers
