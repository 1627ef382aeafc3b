/*
 * Answers the client's card and equipment requests from figures kept in memory. load() fills them
 * first: it runs the fixtures through the reply builders and reads the values back from the built
 * bytes, so both come from one reading of the text. answer() then matches a body against the
 * requests handled here, hands line-up changes to _assists and passes the rest to _next. Level-ups
 * and enhancements change the kept figures in place under _mutex, so a later answer goes on from
 * the earlier ones.
 */
#include "WorldCards.h"

#include <google/protobuf/text_format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "NewEquipReplies.h"
#include "RecordReader.h"
#include "card.pb.h"
#include "equip.pb.h"
#include "lieutenantGenerals_data.pb.h"
#include "unitdata.pb.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"

namespace loopservers {

namespace {

namespace fs = std::filesystem;

bool readText(const fs::path& path, std::string& text, std::string& error) {
    // Binary mode keeps the bytes as they are on disk; text mode would translate line ends on
    // Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + " cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Parses one table text into its message; the file's base name also serves as the type name in the
// error.
template <class Table>
bool readTable(const std::string& dir, const std::string& name, Table& table, std::string& error) {
    std::string text;
    if (!readText(fs::path(dir) / (name + ".txt"), text, error)) {
        return false;
    }
    google::protobuf::TextFormat::Parser parser;
    // Without this, a row lacking a required field would fail the whole table.
    parser.AllowPartialMessage(true);
    if (!parser.ParseFromString(text, &table)) {
        error = name + ".txt does not parse as pb." + name;
        return false;
    }
    return true;
}

// The message bytes of a received 2134 of this type, or false.
bool messageOf(const Bytes& body, const std::string& typeName, std::string& message) {
    if (protoTypeOf(body) != typeName) {
        return false;
    }
    message = protoMessageOf(body);
    return true;
}

}  // namespace

// Fills the maps without taking _mutex, so it has to finish before another thread calls answer().
// On false the maps may be partly filled.
bool WorldCards::load(const std::string& worldDir, const std::string& tablesDir, uint32_t playerLevel,
                      std::string& error) {
    // A world without cards has nothing of theirs to answer; one without
    // line-ups holds none to change.
    std::string cards;
    std::string teams;
    if (!fs::exists(fs::path(worldDir) / "cards.txt")) {
        return true;
    }
    // A missing lineups.txt leaves `teams` empty, while one that exists but cannot be read is an
    // error.
    if (!readText(fs::path(worldDir) / "cards.txt", cards, error) ||
        (fs::exists(fs::path(worldDir) / "lineups.txt") &&
         !readText(fs::path(worldDir) / "lineups.txt", teams, error))) {
        return false;
    }
    pb::unitdata heroes;
    pb::unitlevelability levels;
    pb::unitstar stars;
    pb::lieutenantGenerals_data slots;
    if (!readTable(tablesDir, "unitdata", heroes, error) ||
        !readTable(tablesDir, "unitlevelability", levels, error) ||
        !readTable(tablesDir, "unitstar", stars, error) ||
        !readTable(tablesDir, "lieutenantGenerals_data", slots, error)) {
        return false;
    }
    // The card list's records, read back at the card layout's offsets.
    FixtureError why;
    const Bytes list = cardListCommand(0, cards, &why);
    // An empty body is the builder's refusal; `why` then holds the line and reason.
    if (list.empty()) {
        error = "cards.txt:" + std::to_string(why.line) + ": " + why.message;
        return false;
    }
    Zov::RecordReader counted(list.data(), list.size());
    // The 16-bit record count sits at offset 13, so the records start at 15, one every
    // kCardRecordSize bytes.
    counted.seek(13);
    const uint16_t n = counted.u16();
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 15 + kCardRecordSize * i;
        // Each record gets its own reader, so the offsets below count from the record's start.
        Zov::RecordReader in(list.data() + at, kCardRecordSize);
        const uint64_t id = in.u64();
        Figures f;
        f.baseId = in.u32();
        in.seek(28);
        f.level = in.u32();
        f.hp = in.u32();
        f.attack = in.u32();
        f.defence = in.u32();
        in.seek(70);
        f.star = in.u32();
        _cards[id] = f;
    }
    for (const pb::unitdata_data& row : heroes.datas()) {
        _growth[row.tbxid()] = Growth{row.maxhpgrowth(), row.attackgrowth(), row.defencegrowth()};
    }
    for (const pb::unitlevelability_levelability& row : levels.datas()) {
        _levelValues[row.tbxid()] = row.value();
    }
    for (const pb::unitstar_star& row : stars.datas()) {
        _starGrowth[row.tbxid()] = row.grow_value();
    }
    // The new equipment's pieces, read back from the builder's own message.
    if (fs::exists(fs::path(worldDir) / "pieces.txt")) {
        std::string pieces;
        if (!readText(fs::path(worldDir) / "pieces.txt", pieces, error)) {
            return false;
        }
        FixtureError pieceWhy;
        const Bytes built = newEquipPiecesCommand(pieces, &pieceWhy);
        msg::RefreshObject read;
        if (built.empty() || !read.ParseFromString(protoMessageOf(built))) {
            error = "pieces.txt:" + std::to_string(pieceWhy.line) + ": " + pieceWhy.message;
            return false;
        }
        for (const msg::t_Object& piece : read.objs()) {
            _pieces[piece.thisid()] = piece;
        }
    }
    // The highest slot number whose level the player has reached: with rows (level 1, number 1),
    // (10, 2) and (20, 3), a level 12 player has 2. It must be known before _assists.load(), which
    // takes it.
    _slots = 0;
    for (const pb::lieutenantGenerals_data_data& row : slots.datas()) {
        if (row.level() <= playerLevel && static_cast<int>(row.number()) > _slots) {
            _slots = static_cast<int>(row.number());
        }
    }
    return _assists.load(teams, cards, _slots, error);
}

// For callers that do not hold _mutex; code already holding it uses levelUpInfoLocked(), as
// locking a std::mutex twice in one thread is undefined.
Bytes WorldCards::levelUpInfo(uint64_t cardId) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return levelUpInfoLocked(cardId);
}

double WorldCards::starGrowthOf(uint32_t star) const {
    // The star table's rows are keyed by the star count plus one (row 1 is a
    // card without stars); a star without a row grows nothing.
    const auto row = _starGrowth.find(star + 1u);
    return row != _starGrowth.end() ? row->second : 0.0;
}

// Raises the card in place, one level at a time, up to `level` or the table's last one; a card
// already there stays unchanged. The caller holds _mutex.
void WorldCards::raise(Figures& f, uint32_t level) const {
    // No growth is known past the table's last level value: the card stops there.
    const uint32_t last = _levelValues.empty() ? 0 : _levelValues.rbegin()->first;
    const double starGrowth = starGrowthOf(f.star);
    const auto growth = _growth.find(f.baseId);
    const Growth g = growth != _growth.end() ? growth->second : Growth();
    for (; f.level < level && f.level < last; ++f.level) {
        const auto now = _levelValues.find(f.level);
        const auto next = _levelValues.find(f.level + 1);
        // A level missing from the table adds no figures, yet the card still passes through it.
        const double step = now != _levelValues.end() && next != _levelValues.end()
                                ? (next->second - now->second) * starGrowth
                                : 0.0;
        // The fraction is dropped at every level, not once at the end. Level values 10 and 14 with
        // star growth 1.5 give a step of 6; a growth of 2.6 then makes 15.6, and 15 is added.
        // Negative gains count as 0, since converting them to unsigned would be undefined.
        const auto gained = [step](double perLevel) {
            const double value = perLevel * step;
            return value > 0 ? static_cast<uint32_t>(value) : 0u;
        };
        f.hp += gained(g.hp);
        f.attack += gained(g.attack);
        f.defence += gained(g.defence);
    }
}

// Needs _mutex held. A card that is not kept gets a reply carrying its id alone.
Bytes WorldCards::levelUpInfoLocked(uint64_t cardId) const {
    card::CardLevelUpInfo info;
    info.set_cardid(cardId);
    const auto found = _cards.find(cardId);
    if (found != _cards.end()) {
        const Figures& f = found->second;
        const auto value = [this](uint32_t level) {
            const auto at = _levelValues.find(level);
            return at != _levelValues.end() ? at->second : 0.0;
        };
        const double step = (value(f.level + 1) - value(f.level)) * starGrowthOf(f.star);
        const auto growth = _growth.find(f.baseId);
        const Growth g = growth != _growth.end() ? growth->second : Growth();
        info.set_maxhp(f.hp);
        info.set_attack(f.attack);
        info.set_defence(f.defence);
        info.set_maxhp_grow(g.hp * step);
        info.set_attack_grow(g.attack * step);
        info.set_defence_grow(g.defence * step);
        info.set_level(f.level);
    }
    return protoCommand(info);
}

// Takes _mutex itself, so answer() calls it unlocked. An unknown piece gets a single reply with
// res false.
std::vector<Bytes> WorldCards::enhanced(uint64_t pieceId) {
    equip::NewEquipEnhance answer;
    answer.set_itemid(pieceId);
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _pieces.find(pieceId);
    if (found == _pieces.end()) {
        answer.set_res(false);
        return {protoCommand(answer)};
    }
    // The new level stays in _pieces: a piece at 4 goes to 5, and the next request takes it to 6.
    found->second.set_newequiplv(found->second.newequiplv() + 1);
    msg::RefreshObject piece;
    *piece.add_objs() = found->second;
    answer.set_res(true);
    answer.set_critnum(0);
    // The refreshed piece goes ahead of the result.
    return {protoCommand(piece), protoCommand(answer)};
}

// An empty vector means nothing is sent back. A request recognised here but malformed ends here
// too and does not reach _next.
std::vector<Bytes> WorldCards::answer(const Bytes& body) {
    constexpr uint16_t kAcuLevelupCard = 2024;
    constexpr size_t kAcuLevelupCardSize = 20;
    // The command id is little-endian: 2024 arrives as the bytes E8 07.
    if (body.size() >= 2 && (body[0] | body[1] << 8) == kAcuLevelupCard) {
        if (body.size() < kAcuLevelupCardSize) {
            return {};
        }
        Zov::RecordReader in(body.data(), body.size());
        // The card id fills bytes 10 to 17 and the wanted level 18 and 19, hence the minimum of
        // 20.
        in.seek(10);
        const uint64_t id = in.u64();
        const uint16_t level = in.u16();
        // One lock covers the raise and its reply, so the reply shows the figures this request
        // produced.
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _cards.find(id);
        if (found == _cards.end()) {
            return {};
        }
        raise(found->second, level);
        return {levelUpInfoLocked(id)};
    }
    std::string message;
    if (messageOf(body, card::CardLevelUpInfo().GetTypeName(), message)) {
        card::CardLevelUpInfo asked;
        if (!asked.ParseFromString(message)) {
            return {};
        }
        return {levelUpInfo(asked.cardid())};
    }
    if (messageOf(body, equip::NewEquipEnhance().GetTypeName(), message)) {
        equip::NewEquipEnhance asked;
        if (!asked.ParseFromString(message) || !asked.has_itemid()) {
            return {};
        }
        return enhanced(asked.itemid());
    }
    if (protoTypeOf(body) == card::ChangeAssistInfo().GetTypeName() ||
        protoTypeOf(body) == card::AutoAssist().GetTypeName()) {
        return _assists.answer(body);
    }
    return _next != nullptr ? _next->answer(body) : std::vector<Bytes>();
}

// Nothing here falls due by itself; only the next answerer in the chain can have something.
std::vector<Bytes> WorldCards::due() {
    return _next != nullptr ? _next->due() : std::vector<Bytes>();
}

}  // namespace loopservers
