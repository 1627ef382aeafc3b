/*
 * Keeps a copy of the line-ups, applies the client's three edit commands to it and answers each
 * edit with the whole changed line-up. Other commands pass to the next responder before the lock
 * is taken, so that responder never runs under this object's mutex. Line-ups and notes change
 * together under that mutex, which lets another thread read copies of either.
 */
#include "LineUpMode.h"

#include <cstring>

#include "RecordReader.h"

namespace loopservers {

namespace {

constexpr uint16_t kChangeCardTeamPos = 2011;
constexpr uint16_t kDownCardTeam = 2013;
constexpr uint16_t kUpCardTeam = 2014;
constexpr size_t kChangeSize = 16;
constexpr size_t kDownSize = 14;
constexpr size_t kUpSize = 22;
constexpr uint16_t kProtoMessage = 2134;
constexpr size_t kTypeAt = 10;
constexpr size_t kTypeWidth = 33;
constexpr size_t kLengthAt = 43;
constexpr size_t kMessageAt = 47;

}  // namespace

LineUpMode::LineUpMode(const card::TeamInfo& teams, Responder* next) : _next(next), _teams(teams) {}

bool LineUpMode::teamsFromBodies(const std::vector<Bytes>& bodies, card::TeamInfo& teams) {
    for (const Bytes& body : bodies) {
        if (commandId(body) != kProtoMessage || body.size() < kMessageAt) {
            continue;
        }
        const char* type = reinterpret_cast<const char*>(body.data() + kTypeAt);
        if (std::string(type, strnlen(type, kTypeWidth)) != "card.TeamInfo") {
            continue;
        }
        Zov::RecordReader in(body.data(), body.size());
        in.seek(kLengthAt);
        const uint32_t length = in.u32();
        // The body is known to hold at least 47 bytes here, so the subtraction cannot wrap. A
        // length larger than what follows skips the body instead of reading past it.
        if (!in.ok() || length > body.size() - kMessageAt) {
            continue;
        }
        // Parsing clears the target first, so after a false result the caller must not count on
        // what teams held before.
        if (teams.ParseFromArray(body.data() + kMessageAt, static_cast<int>(length))) {
            return true;
        }
    }
    return false;
}

// Takes no lock: the caller must already hold _mutex, and since std::mutex is not recursive,
// locking here would deadlock answer().
void LineUpMode::note(const std::string& line) {
    _notes.push_back(line);
}

std::vector<std::string> LineUpMode::notes() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _notes;
}

card::TeamInfo LineUpMode::teams() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _teams;
}

std::vector<Bytes> LineUpMode::due() {
    return _next != nullptr ? _next->due() : std::vector<Bytes>();
}

std::vector<Bytes> LineUpMode::answer(const Bytes& body) {
    const uint16_t id = commandId(body);
    if (id != kChangeCardTeamPos && id != kDownCardTeam && id != kUpCardTeam) {
        return _next != nullptr ? _next->answer(body) : std::vector<Bytes>();
    }
    const size_t need = id == kChangeCardTeamPos ? kChangeSize : id == kDownCardTeam ? kDownSize : kUpSize;
    std::lock_guard<std::mutex> lock(_mutex);
    if (body.size() < need) {
        note("short " + std::to_string(id) + " of " + std::to_string(body.size()) + " bytes");
        return {};
    }
    Zov::RecordReader in(body.data(), body.size());
    in.seek(10);
    const uint16_t team = in.u16();
    const uint16_t a = in.u16();
    // The second position exists only in a swap. Zero for the other commands passes the range
    // check below.
    const uint16_t b = id == kChangeCardTeamPos ? in.u16() : 0;
    const uint64_t card = id == kUpCardTeam ? in.u64() : 0;
    if (team >= _teams.data_size() || a >= kPlaces || b >= kPlaces) {
        note(std::to_string(id) + " for line-up " + std::to_string(team) + " position " + std::to_string(a) +
             ": refused");
        return {};
    }
    card::SingleTeamInfo* line = _teams.mutable_data(team);
    // A line-up may hold fewer than eight cards, so it is padded with 0, the empty place, before a
    // position is indexed. With three cards stored, position 7 becomes valid after five additions.
    while (line->card_id_size() < kPlaces) {
        line->add_card_id(0);
    }
    switch (id) {
        case kChangeCardTeamPos: {
            const uint64_t held = line->card_id(a);
            line->set_card_id(a, line->card_id(b));
            line->set_card_id(b, held);
            note("2011 line-up " + std::to_string(team) + " positions " + std::to_string(a) + " and " +
                 std::to_string(b));
            break;
        }
        case kDownCardTeam:
            line->set_card_id(a, 0);
            note("2013 line-up " + std::to_string(team) + " position " + std::to_string(a));
            break;
        // Only 2014 can arrive here, since other ids were passed on above. The card replaces
        // whatever held the position.
        default:
            line->set_card_id(a, card);
            note("2014 line-up " + std::to_string(team) + " position " + std::to_string(a) + " card " +
                 std::to_string(card));
            break;
    }
    // The reply names the line-up by its index, whatever id the stored entry carried.
    line->set_team_id(team);
    return {protoCommand(*line)};
}

}  // namespace loopservers
