/*
 * Loads a sample world: loadWorld walks the folder's index.txt, builds a reply body from the
 * fixture file of each send or on entry, and gathers the bodies and the set entries' settings in a
 * World. The readers of an index line take its words from left to right, kinds() picks the
 * builder, and addPush, addScript and their keyed variants store the result. Builders share one
 * TableRows, which checks ids against the table texts, and one map of fixtures already read. The
 * first fault stops the load with an error that names the file, and leaves the caller's World
 * untouched.
 */
#include "World.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "ActivityReplies.h"
#include "BagReplies.h"
#include "CardReplies.h"
#include "FeatureCmds.h"
#include "FixtureLines.h"
#include "NewEquipReplies.h"
#include "PvpReplies.h"
#include "RecruitReplies.h"
#include "RedBattleReplies.h"
#include "RobReplies.h"
#include "copy.pb.h"

namespace loopservers {

namespace fs = std::filesystem;
namespace gp = google::protobuf;

namespace {

constexpr size_t kMaxFixtureBytes = 1 << 20;  // a sample world's file is a few kilobytes
constexpr size_t kMaxEntries = 0xFFFF;        // what a 16-bit count can say
constexpr size_t kMaxBody = 0xFFFF;           // what one packet carries

// A failure: "FILE:LINE: reason" (FILE named from the world folder's name).
struct Failure {
    std::string text;
};

// Returns the whole file in `out`, or false with the reason in `why` and `out` left as it was. The
// error_code overloads keep the filesystem calls from throwing, and a folder and a missing path
// both end as "no such file". A file of exactly 1048576 bytes still passes; one byte more is
// refused before the file is opened.
bool readFile(const fs::path& path, std::string& out, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "no such file";
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFixtureBytes) {
        why = ec ? "cannot be read" : "is larger than " + std::to_string(kMaxFixtureBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A stream that failed to open has its fail bit set without the end-of-file bit, so a file
    // that cannot be opened is caught here, after the copy, and not at the constructor.
    if (!in && !in.eof()) {
        why = "cannot be read";
        return false;
    }
    out = text.str();
    return true;
}

// ---- table rows ------------------------------------------------------------------

// The row ids (tbxid) of the tables' texts, read when first asked for.
class TableRows {
  public:
    explicit TableRows(std::string dir) : _dir(std::move(dir)) {}

    // Whether the table has a row of this id; false with `why` when it has
    // none or its text cannot be read.
    bool has(const std::string& table, uint64_t id, std::string& why) {
        // `why` comes from load() when the table could not be read, and is set here when the table
        // was read but lacks the row. Either way it is worded to follow the id, as in "baseid 7
        // has no row in unitdata".
        const std::set<uint64_t>* rows = load(table, why);
        if (rows == nullptr) {
            return false;
        }
        if (rows->count(id) == 0) {
            why = "has no row in " + table;
            return false;
        }
        return true;
    }

  private:
    // Answers from the two caches first, so a table's text is read at most once in the life of
    // this object, whether that went well or not. The pointer stays good while later tables are
    // loaded, because inserting into a std::map does not move its other nodes.
    const std::set<uint64_t>* load(const std::string& table, std::string& why) {
        const auto done = _rows.find(table);
        if (done != _rows.end()) {
            return &done->second;
        }
        const auto failed = _failed.find(table);
        if (failed != _failed.end()) {
            why = failed->second;
            return nullptr;
        }
        const std::string reason = read(table);
        if (!reason.empty()) {
            // The failure is remembered with its full wording, so each later id of the same table
            // gets the same reason without another try at the file.
            _failed[table] = why = "cannot be checked: " + reason;
            return nullptr;
        }
        // read() has already made this entry, so an empty table comes back as an empty set, not as
        // a null pointer, and its ids then fail as missing rows.
        return &_rows[table];
    }

    // Empty when the table was read into _rows[table]. Only a name of the
    // table schemas makes a path, so a name from the index stays in the folder.
    std::string read(const std::string& table) {
        // A table called unitdata is looked up as the message pb.unitdata, which must have a
        // repeated message field `datas` whose rows have a `tbxid` of type uint32 or int32. Each
        // step allows for a null from the one before, so a missing piece ends in the one "no
        // table" reason.
        const gp::Descriptor* type =
            gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pb." + table);
        const gp::FieldDescriptor* datas = type != nullptr ? type->FindFieldByName("datas") : nullptr;
        const gp::FieldDescriptor* key = datas != nullptr && datas->message_type() != nullptr
                                             ? datas->message_type()->FindFieldByName("tbxid")
                                             : nullptr;
        const bool signedKey = key != nullptr && key->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT32;
        if (key == nullptr || !datas->is_repeated() ||
            (key->cpp_type() != gp::FieldDescriptor::CPPTYPE_UINT32 && !signedKey)) {
            return "no table " + table;
        }
        const fs::path path = fs::path(_dir) / (table + ".txt");
        std::string text;
        std::string why;
        if (!readFile(path, text, why)) {
            return path.string() + " " + why;
        }
        std::unique_ptr<gp::Message> message(
            gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
        gp::TextFormat::Parser parser;
        // Just the ids are wanted here, so a row that lacks a field its schema marks as required
        // does not spoil the whole table.
        parser.AllowPartialMessage(true);
        if (!parser.ParseFromString(text, message.get())) {
            return path.string() + " does not parse";
        }
        // Reached once the text has parsed, so a failed read leaves no half-filled entry that
        // load() would later take for a good table.
        std::set<uint64_t>& rows = _rows[table];
        const gp::Reflection* reflection = message->GetReflection();
        for (int i = 0; i < reflection->FieldSize(*message, datas); ++i) {
            const gp::Message& row = reflection->GetRepeatedMessage(*message, datas, i);
            // Signed keys by their unsigned bit pattern, as the table store keeps them.
            rows.insert(signedKey ? static_cast<uint32_t>(row.GetReflection()->GetInt32(row, key))
                                  : row.GetReflection()->GetUInt32(row, key));
        }
        return std::string();
    }

    // The folder of the tables' texts; a table's file there is its name with .txt added.
    std::string _dir;
    std::map<std::string, std::set<uint64_t>> _rows;
    // The reasons for the tables that could not be read, by table name. A name is in at most one
    // of the two maps, which is what lets load() look in them one after the other.
    std::map<std::string, std::string> _failed;
};

// ---- key=value records --------------------------------------------------------------

// One key of a world fixture: a number that fits `bytes`, or a text that
// fits `bytes` with its terminating zero.
struct Key {
    const char* name;
    // For a text this is the size of the field with its zero, so 33 allows 32 bytes of text.
    int bytes;
    bool text = false;
};

struct Record {
    // Counted from 1 in the fixture as written; the checks report a fault of this record at that
    // line.
    int line = 0;
    // A key the line does not give has no entry here, which is how the checks tell an absent key
    // from a written 0.
    std::map<std::string, FixtureWord> words;

    // An absent key reads as 0, so the builders take an omitted field as zero without asking. Code
    // that must tell the two apart looks in `words` first, as checkRows and checkUnique do.
    uint64_t number(const std::string& key) const {
        const auto found = words.find(key);
        uint64_t value = 0;
        if (found != words.end()) {
            fixtureNumber(found->second.value, value);
        }
        return value;
    }
    // The narrowing casts rely on readRecords having refused values wider than the key's declared
    // bytes. A key read with u32 has to be declared with 4 bytes or fewer, and one read with u8
    // with 1, or the high bits would be dropped without a word.
    uint32_t u32(const std::string& key) const { return static_cast<uint32_t>(number(key)); }
    uint8_t u8(const std::string& key) const { return static_cast<uint8_t>(number(key)); }
    std::string text(const std::string& key) const {
        const auto found = words.find(key);
        return found != words.end() ? found->second.value : std::string();
    }
};

// The fixture being read: its name for errors, and its text.
struct Fixture {
    std::string name;  // "world/cards.txt"
    std::string text;

    // "world/cards.txt:12: why in \"the line\"", or without a line
    // "world/cards.txt: why"; the reason and the line escaped.
    Failure at(int line, const std::string& why) const {
        if (line <= 0) {
            return Failure{name + ": " + escapedText(why, false)};
        }
        return Failure{name + ":" + std::to_string(line) + ": " + escapedText(why, false) + " in " +
                       shownLine(lineText(line))};
    }

    // The text of line `number` (1 for the first), without its line end.
    std::string lineText(int number) const {
        // Steps over number - 1 line ends, then cuts the line out. For "a\nbc\r\n" and number 2,
        // start moves from 0 to 2, the line end is found at 5, the carriage return at 4 is
        // dropped, and "bc" is returned. A number past the last line leaves start at the text's
        // end and gives an empty string.
        size_t start = 0;
        for (int at = 1; at < number && start < text.size(); ++at) {
            const size_t end = text.find('\n', start);
            start = end == std::string::npos ? text.size() : end + 1;
        }
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        return start < text.size() ? text.substr(start, end - start) : std::string();
    }
};

// The record lines of a fixture: their numbers and their text without the
// comment; blank lines left out (as the builders' walk leaves them).
struct TextLine {
    int number = 0;
    std::string content;
};
// Blank and comment lines are dropped but still counted, so the numbers agree with
// Fixture::lineText: in a text of a comment, an empty line and a record, the record is number 3. A
// last line without a line end is still read, since the end of the text then closes it.
std::vector<TextLine> textLines(const std::string& text) {
    std::vector<TextLine> lines;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string content = fixtureContent(text.substr(start, end - start));
        start = end + 1;
        // A line of spaces, tabs or a lone carriage return counts as blank, so files with Windows
        // line ends leave no empty records behind.
        if (content.find_first_not_of(" \t\r") != std::string::npos) {
            lines.push_back({number, std::move(content)});
        }
    }
    return lines;
}

// Reads a fixture of the world's own record forms: each word a known key
// with a number or a text that fits, each key once a line. A list may open
// with a line "count=N" alone (`hasCount`, `count`).
bool readRecords(const Fixture& fixture, const std::vector<Key>& keys, bool list,
                 std::vector<Record>& records, bool& hasCount, uint64_t& count, Failure& failure) {
    // `records` is appended to, and the rule for the count line looks at whether it is empty, so
    // callers pass a fresh vector. On a fault the records read so far stay in it, and the callers
    // drop them by returning false.
    hasCount = false;
    for (const TextLine& line : textLines(fixture.text)) {
        std::string why;
        std::vector<FixtureWord> words;
        if (!splitFixtureWords(line.content, words, &why)) {
            failure = fixture.at(line.number, why);
            return false;
        }
        // The count line is the unquoted word count=N and nothing else, and it exists for lists
        // alone. In a one-record fixture, count is a key like the others and is refused unless the
        // kind lists it.
        if (list && words.size() == 1 && words[0].key == "count" && !words[0].quoted) {
            // Asking for empty `records` is what puts the count before the entries. It also makes
            // the count line the first one with content, which readList relies on when it reports
            // a count that does not match.
            if (hasCount || !records.empty()) {
                failure = fixture.at(line.number, "the count comes once, before the entries");
                return false;
            }
            if (!fixtureNumber(words[0].value, count) || count > kMaxEntries) {
                failure = fixture.at(line.number, "'count' takes a whole number up to " +
                                                      std::to_string(kMaxEntries) + ", not '" +
                                                      words[0].value + "'");
                return false;
            }
            hasCount = true;
            continue;
        }
        Record record;
        record.line = line.number;
        for (FixtureWord& word : words) {
            const Key* key = nullptr;
            for (const Key& k : keys) {
                // Takes the matching key and otherwise keeps what was found before, so `key` stays
                // null just when no entry of the list matches.
                key = word.key == k.name ? &k : key;
            }
            if (key == nullptr) {
                why = "unknown key '" + word.key + "'";
            } else if (record.words.count(word.key) != 0) {
                why = "key '" + word.key + "' given twice";
            } else if (key->text && !word.quoted) {
                why = "'" + word.key + "' takes a text in double quotes";
            } else if (key->text && (word.value.size() >= static_cast<size_t>(key->bytes) ||
                                     word.value.find('\0') != std::string::npos)) {
                // A text declared with 33 bytes passes with 32 and fails with 33, which leaves
                // room for the terminating zero. A zero inside the text is refused by the same
                // branch, since it would end the text early.
                why =
                    "text of '" + word.key + "' is longer than " + std::to_string(key->bytes - 1) + " bytes";
            } else if (!key->text) {
                uint64_t value = 0;
                if (word.quoted || !fixtureNumber(word.value, value)) {
                    why = "'" + word.key + "' takes a whole number, not '" + word.value + "'";
                } else if (!fixtureFits(value, key->bytes)) {
                    // A key of one byte takes up to 255; 256 is refused here rather than cut to 0
                    // by the cast in Record::u8.
                    why = "'" + word.key + "' does not fit " + std::to_string(key->bytes) + " byte(s)";
                }
            }
            if (!why.empty()) {
                failure = fixture.at(line.number, why);
                return false;
            }
            // The key is copied out first because the word is moved into the map, and its own key
            // string goes with it.
            const std::string name = word.key;
            record.words.emplace(name, std::move(word));
        }
        records.push_back(std::move(record));
    }
    return true;
}

// ---- what a kind checks ------------------------------------------------------------

// A key whose values must be rows of these tables.
struct RowCheck {
    std::string key;
    // The id must have a row in each of these tables, not just in one of them: a piece's baseid is
    // looked up in itemlistdata and then in itemlistNewEquip.
    std::vector<std::string> tables;
    bool required = true;  // false: 0 means none (an empty slot)
};

// The words of each record line of a builder's own fixture (already read by
// its builder), with their line numbers.
std::vector<Record> plainRecords(const std::string& text) {
    // No reason is asked of splitFixtureWords, because builderFixture comes here after the builder
    // has accepted the same text. There is no key list either, so the words are whatever the
    // builder allows; of two equal keys on a line, emplace keeps the first.
    std::vector<Record> records;
    for (const TextLine& line : textLines(text)) {
        Record record;
        record.line = line.number;
        std::vector<FixtureWord> words;
        splitFixtureWords(line.content, words, nullptr);
        for (FixtureWord& word : words) {
            const std::string key = word.key;
            record.words.emplace(key, std::move(word));
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Stops at the first fault, going by line, then by check, then by the check's tables. A key the
// line does not give is passed over, so a check guards the values that are present and does not
// make a key mandatory.
bool checkRows(const Fixture& fixture, const std::vector<Record>& records,
               const std::vector<RowCheck>& checks, TableRows& tables, Failure& failure) {
    for (const Record& record : records) {
        for (const RowCheck& check : checks) {
            if (record.words.count(check.key) == 0) {
                continue;
            }
            const uint64_t id = record.number(check.key);
            if (id == 0 && !check.required) {
                continue;  // an empty slot: no attachment, no hero
            }
            for (const std::string& table : check.tables) {
                std::string why;
                if (!tables.has(table, id, why)) {
                    failure = fixture.at(record.line, check.key + " " + std::to_string(id) + " " + why);
                    return false;
                }
            }
        }
    }
    return true;
}

bool checkUnique(const Fixture& fixture, const std::vector<Record>& records, const std::string& key,
                 Failure& failure) {
    std::map<uint64_t, int> seen;
    for (const Record& record : records) {
        if (record.words.count(key) == 0) {
            continue;
        }
        const uint64_t id = record.number(key);
        const auto [at, added] = seen.emplace(id, record.line);
        if (!added) {
            failure = fixture.at(record.line, key + " " + std::to_string(id) + " again (first on line " +
                                                  std::to_string(at->second) + ")");
            return false;
        }
    }
    return true;
}

// ---- the kinds ------------------------------------------------------------------------

// What an index entry gives its kind.
struct Entry {
    // Points into the map of fixtures that loadWorld holds, so an entry must not be used after
    // that call has ended.
    const Fixture* fixture = nullptr;
    std::string type;                          // proto: the message's full name
    // Filled by readExtras, which has already refused keys the kind does not take. The kind still
    // has to check that a word it needs is there and that its value makes sense.
    std::map<std::string, std::string> extra;  // the entry's key=value words
    int indexLine = 0;
    std::string indexName;  // "world/index.txt"
    std::string indexText;  // the index line as read

    // "world/index.txt:2: why in \"the line\"": the reason and the line, escaped.
    Failure refused(const std::string& why) const {
        // For faults of the index line itself, such as a missing max=. Faults in a fixture go
        // through Fixture::at, so an error points at the file that has to be edited.
        return Failure{indexName + ":" + std::to_string(indexLine) + ": " + escapedText(why, false) + " in " +
                       shownLine(indexText)};
    }
};

using Build = std::function<bool(const Entry&, TableRows&, Bytes&, Failure&)>;

// Reads a list fixture of the world's own form: its records, and the count
// of those `counted` says (all by default), which must equal the count line
// when there is one.
bool readList(
    const Entry& entry, const std::vector<Key>& keys, const char* what, std::vector<Record>& records,
    uint16_t& count, Failure& failure,
    const std::function<bool(const Record&)>& counted = [](const Record&) { return true; }) {
    // `count` is worked out from the records; the count line is just compared with it, and a list
    // without that line is accepted too. With the default `counted` the result equals
    // records.size(), so a builder may use either.
    bool hasCount = false;
    uint64_t given = 0;
    if (!readRecords(*entry.fixture, keys, true, records, hasCount, given, failure)) {
        return false;
    }
    size_t entries = 0;
    for (const Record& r : records) {
        entries += counted(r) ? 1 : 0;
    }
    // Checked before the cast to 16 bits below, which would turn 65536 entries into 0.
    if (entries > kMaxEntries) {
        failure = entry.fixture->at(records.back().line,
                                    "more than " + std::to_string(kMaxEntries) + " " + what + " entries");
        return false;
    }
    if (hasCount && given != entries) {
        const std::vector<TextLine> lines = textLines(entry.fixture->text);
        // An accepted count line comes before the records, so it is the first line textLines
        // returns and the complaint can be placed on it.
        failure = entry.fixture->at(lines.front().number, "count " + std::to_string(given) + " but " +
                                                              std::to_string(entries) + " " + what +
                                                              " entries follow");
        return false;
    }
    count = static_cast<uint16_t>(entries);
    return true;
}

// Reads a fixture of exactly one record of the world's own form.
bool readOne(const Entry& entry, const std::vector<Key>& keys, Record& record, Failure& failure) {
    std::vector<Record> records;
    bool hasCount = false;
    uint64_t count = 0;
    if (!readRecords(*entry.fixture, keys, false, records, hasCount, count, failure)) {
        return false;
    }
    if (records.size() != 1) {
        failure = entry.fixture->at(records.size() > 1 ? records[1].line : 0,
                                    "holds " + std::to_string(records.size()) + " records, not one");
        return false;
    }
    record = std::move(records[0]);
    return true;
}

// A sender or a title may hold up to 32 bytes and the text up to 256. This list, mailItemChecks
// and mailOf agree on the names item1 to item6 and num1 to num6 by spelling alone, so a change to
// the slots has to be made in the three together.
const std::vector<Key>& mailKeys() {
    static const std::vector<Key> keys = {
        {"id", 4},           {"state", 2}, {"from", 8},    {"sender", 33, true}, {"title", 33, true},
        {"text", 257, true}, {"time", 4},  {"itemgot", 4}, {"money", 4},         {"gold", 4},
        {"item1", 4},        {"num1", 4},  {"item2", 4},   {"num2", 4},          {"item3", 4},
        {"num3", 4},         {"item4", 4}, {"num4", 4},    {"item5", 4},         {"num5", 4},
        {"item6", 4},        {"num6", 4}};
    return keys;
}

// An item of 0 is an unused slot, so a mail with one attachment gives item1 and num1 and may leave
// out the others.
std::vector<RowCheck> mailItemChecks() {
    std::vector<RowCheck> checks;
    for (int slot = 1; slot <= 6; ++slot) {
        checks.push_back({"item" + std::to_string(slot), {"itemlistdata"}, false});
    }
    return checks;
}

// A report's lost item and its robber's heroes (0: none).
const std::vector<RowCheck>& robLogChecks() {
    // Also used for the robplayer kind, whose lines have no item key; checkRows passes over a
    // missing key, so the item check does nothing there.
    static const std::vector<RowCheck> checks = {{"item", {"itemlistdata"}, false},
                                                 {"hero1", {"unitdata"}, false},
                                                 {"hero2", {"unitdata"}, false},
                                                 {"hero3", {"unitdata"}, false},
                                                 {"hero4", {"unitdata"}, false}};
    return checks;
}

// The player cards (2209), one line a player: "charid=9003 name="..." level=25
// guild="..." guildrank=0 pkrank=58 hero1=103 star1=3 ... fight=12800";
// each answers the 2208 naming its player (the id at 10).
bool readObservedCards(const Entry& entry, TableRows& tables, std::vector<std::pair<uint64_t, Bytes>>& cards,
                       Failure& failure) {
    // Runs twice for an on entry: once when the kind builds its body, and again in
    // addObserveScript, which needs the card of each player. Names and guilds hold up to 31 bytes
    // here, one less than the names in the arena and rob fixtures.
    static const std::vector<Key> keys = {{"charid", 8}, {"name", 32, true},  {"guildrank", 4}, {"pkrank", 4},
                                          {"level", 4},  {"guild", 32, true}, {"hero1", 4},     {"star1", 4},
                                          {"hero2", 4},  {"star2", 4},        {"hero3", 4},     {"star3", 4},
                                          {"hero4", 4},  {"star4", 4},        {"fight", 4}};
    static const std::vector<RowCheck> checks = {{"hero1", {"unitdata"}, false},
                                                 {"hero2", {"unitdata"}, false},
                                                 {"hero3", {"unitdata"}, false},
                                                 {"hero4", {"unitdata"}, false}};
    std::vector<Record> records;
    uint16_t count = 0;
    // The ids must differ because addObserveScript makes them the keys that pick a reply.
    if (!readList(entry, keys, "player card", records, count, failure) ||
        !checkUnique(*entry.fixture, records, "charid", failure) ||
        !checkRows(*entry.fixture, records, checks, tables, failure)) {
        return false;
    }
    // A file without cards is refused, so that the observe kind may take cards.front() without a
    // test of its own.
    if (records.empty()) {
        failure = entry.fixture->at(0, "holds no player card");
        return false;
    }
    // Cleared once the checks have passed, so a refused fixture leaves the caller's list as it
    // was.
    cards.clear();
    for (const Record& r : records) {
        ObservedCardFields card;
        card.charId = r.number("charid");
        card.name = r.text("name");
        card.unionRank = r.u32("guildrank");
        card.pkRank = r.u32("pkrank");
        card.level = r.u32("level");
        card.unionName = r.text("guild");
        for (int h = 0; h < 4; ++h) {
            // Slots count from 0 and the keys from 1: heroes[0] takes hero1 and star1. A slot the
            // line leaves out becomes a pair of zeros.
            card.heroes[h] = {r.u32("hero" + std::to_string(h + 1)), r.u32("star" + std::to_string(h + 1))};
        }
        card.fightPoint = r.u32("fight");
        cards.emplace_back(card.charId, observeUserInfo(card));
    }
    return true;
}

// The arena fixture: one own line (rank, challenges left, cooldown, and the
// player's own board entry: id, leader and fighting capacity), the
// opponents, the reports, the rank board's entries and a ranked player's
// attack and defence line-ups, each line named by its entry= text. The own
// and opponent lines' group, and the own line's best rank and group so far
// and the new best's rewards, are the battle mode's (its arena result and
// what follows it).
const std::vector<Key>& arenaKeys() {
    // One key list serves the six entry forms, so a key that a line's form has no use for is read
    // and ignored instead of being refused.
    static const std::vector<Key> keys = {
        {"entry", 16, true}, {"rank", 4},   {"challenges", 2}, {"cooldown", 4},   {"charid", 8},
        {"name", 33, true},  {"leader", 4}, {"fight", 4},      {"hero1", 4},      {"hero2", 4},
        {"hero3", 4},        {"hero4", 4},  {"time", 4},       {"type", 4},       {"trend", 4},
        {"vip", 4},          {"group", 4},  {"best", 4},       {"best_group", 4}, {"rank_reward", 4},
        {"group_reward", 4}};
    return keys;
}

const std::vector<RowCheck>& arenaChecks() {
    // None is required: a written 0 means no group or an empty place in the line-up, while another
    // value needs its row.
    static const std::vector<RowCheck> checks = {
        {"group", {"pkgroup_reward"}, false}, {"best_group", {"pkgroup_reward"}, false},
        {"leader", {"unitdata"}, false},      {"hero1", {"unitdata"}, false},
        {"hero2", {"unitdata"}, false},       {"hero3", {"unitdata"}, false},
        {"hero4", {"unitdata"}, false}};
    return checks;
}

PvpOpponent arenaOpponent(const Record& r) {
    PvpOpponent o;
    o.charId = r.number("charid");
    o.leaderBaseId = r.u32("leader");
    o.name = r.text("name");
    o.fightPoint = r.u32("fight");
    o.rank = r.u32("rank");
    return o;
}

PvpLog arenaReport(const Record& r) {
    PvpLog log;
    log.charId = r.number("charid");
    log.name = r.text("name");
    for (int h = 0; h < 4; ++h) {
        // A hero the line leaves out is 0 in its own slot, and later heroes do not move up: hero1
        // and hero3 alone fill slots 0 and 2.
        log.team.baseIds[h] = r.u32("hero" + std::to_string(h + 1));
    }
    log.team.fightPoint = r.u32("fight");
    log.fightTime = r.u32("time");
    log.reportType = r.u32("type");
    log.rank = r.u32("rank");
    log.rankTrend = r.u32("trend");
    return log;
}

// A line-up line: its four heroes' base ids, fighting capacity and leader.
PvpTeam arenaTeam(const Record& r) {
    PvpTeam team;
    for (int h = 0; h < 4; ++h) {
        team.baseIds[h] = r.u32("hero" + std::to_string(h + 1));
    }
    team.fightPoint = r.u32("fight");
    team.leaderBaseId = r.u32("leader");
    return team;
}

PvpBangEntry boardEntry(const Record& r) {
    // Takes the rank written on the line, not the line's place in the file, so the order of the
    // board lines and their ranks are the fixture's business.
    PvpBangEntry e;
    e.charId = r.number("charid");
    e.leaderBaseId = r.u32("leader");
    e.name = r.text("name");
    e.rank = r.u32("rank");
    e.fightPoint = r.u32("fight");
    e.mirraVipState = r.u32("vip");
    return e;
}

// The arena's replies of one part: "rank" 2185, "opponents" 2187, "reports"
// 2202, "cooldown" 2196, "board" 2193, "team" 2195 (the attack line's player
// with both line-ups).
bool buildArena(const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
    // The whole fixture is read and checked whichever part is asked for. One file can thus serve
    // an index line for each part, and a bad report line also stops the entry that wants just the
    // rank.
    std::vector<Record> records;
    uint16_t count = 0;
    if (!readList(entry, arenaKeys(), "arena", records, count, failure) ||
        !checkRows(*entry.fixture, records, arenaChecks(), tables, failure)) {
        return false;
    }
    // These point into `records`, which must not grow or be moved from while they are in use. Of
    // several own, attack or defence lines the last one counts.
    const Record* own = nullptr;
    const Record* attack = nullptr;
    const Record* defence = nullptr;
    std::vector<PvpOpponent> opponents;
    std::vector<PvpLog> logs;
    std::vector<PvpBangEntry> board;
    for (const Record& r : records) {
        const std::string kind = r.text("entry");
        if (kind == "own") {
            own = &r;
        } else if (kind == "opponent") {
            // The test comes before the push, so six are kept and the seventh opponent line is the
            // one reported.
            if (opponents.size() == 6) {
                failure = entry.fixture->at(r.line, "more than six opponents");
                return false;
            }
            opponents.push_back(arenaOpponent(r));
        } else if (kind == "report") {
            logs.push_back(arenaReport(r));
        } else if (kind == "board") {
            board.push_back(boardEntry(r));
        } else if (kind == "attack") {
            attack = &r;
        } else if (kind == "defence") {
            defence = &r;
        } else {
            failure = entry.fixture->at(
                r.line, "entry is own, opponent, report, board, attack or defence, not '" + kind + "'");
            return false;
        }
    }
    // Asked for whatever the part is, even for reports and team, which do not read the own line.
    if (own == nullptr) {
        failure = entry.fixture->at(0, "no own entry (entry=\"own\")");
        return false;
    }
    const auto part = entry.extra.find("part");
    // An entry without part= gives an empty name, which none of the branches takes, so it ends in
    // the same complaint as a misspelt part.
    const std::string which = part != entry.extra.end() ? part->second : std::string();
    if (which == "rank") {
        body = pvpInfoCommand(own->u32("rank"));
    } else if (which == "opponents") {
        // The challenges key is declared with 2 bytes, so the cast to 16 bits loses nothing.
        body = matchPlayerCommand(static_cast<uint16_t>(own->number("challenges")), opponents);
    } else if (which == "reports") {
        // readList has held the whole file to 65535 entries, so the number of reports among them
        // fits the 16-bit count.
        body = pvpLogCommand(static_cast<uint16_t>(logs.size()), logs);
    } else if (which == "cooldown") {
        body = battleColdTimeCommand(own->u32("cooldown"));
    } else if (which == "board") {
        // The id, leader, rank and fighting capacity are copied from the own line; its name and
        // vip are not set here even when the line gives them.
        PvpBangEntry self;
        self.charId = own->number("charid");
        self.leaderBaseId = own->u32("leader");
        self.rank = own->u32("rank");
        self.fightPoint = own->u32("fight");
        body = bangInfoCommand(self, static_cast<uint16_t>(board.size()), board);
    } else if (which == "team") {
        if (attack == nullptr || defence == nullptr) {
            failure =
                entry.fixture->at(0, "part=team needs an entry=\"attack\" and an entry=\"defence\" line");
            return false;
        }
        // The player's id, name and rank are taken from the attack line; the defence line adds its
        // heroes, fighting capacity and leader.
        body = pvpTeamInfoCommand(attack->number("charid"), attack->text("name"), attack->u32("rank"),
                                  arenaTeam(*attack), arenaTeam(*defence));
    } else {
        failure = entry.fixture->at(
            0, "part= is rank, opponents, reports, cooldown, board or team, not '" + which + "'");
        return false;
    }
    return true;
}

// The elite fixture: the elite stages' progress and attempts, one race
// opponent and one race result, each line named by its entry= text.
const std::vector<Key>& eliteKeys() {
    static const std::vector<Key> keys = {{"entry", 16, true},  {"stage", 4},  {"rounds", 4},
                                          {"stars", 4},         {"left", 4},   {"buy", 4},
                                          {"bought", 1},        {"charid", 8}, {"name", 33, true},
                                          {"openid", 64, true}, {"won", 1},    {"time", 4}};
    return keys;
}

// The elite fixture's replies of one part: "stages" 2039, "counts" 2041,
// "race" copy.CopyCompetition, "result" copy.CopyCompetitor.
bool buildElite(const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
    // As with the arena, each part reads and checks the file in full. The stage check is a
    // required one and covers race and result lines too, so a stage written there as 0 is looked
    // up like the others and needs a row in mapdata.
    std::vector<Record> records;
    uint16_t count = 0;
    if (!readList(entry, eliteKeys(), "elite", records, count, failure) ||
        !checkRows(*entry.fixture, records, {{"stage", {"mapdata"}}}, tables, failure)) {
        return false;
    }
    std::vector<StageProgress> stages;
    std::vector<EliteCount> counts;
    const Record* race = nullptr;
    const Record* result = nullptr;
    for (const Record& r : records) {
        const std::string kind = r.text("entry");
        if (kind == "stage") {
            // A stage with no stars is left out of the progress but still gets its attempts: with
            // three stages of 3, 0 and 2 stars, `stages` has two entries and `counts` has three.
            if (r.u32("stars") != 0) {
                stages.push_back({r.u32("stage"), r.u32("rounds"), r.u32("stars")});
            }
            counts.push_back({r.u32("stage"), r.u32("left"), r.u32("buy"), r.u8("bought")});
        } else if (kind == "race" || kind == "result") {
            (kind == "race" ? race : result) = &r;
        } else {
            failure = entry.fixture->at(r.line, "entry is stage, race or result, not '" + kind + "'");
            return false;
        }
    }
    const auto part = entry.extra.find("part");
    const std::string which = part != entry.extra.end() ? part->second : std::string();
    if (which == "stages") {
        body = passMapList(stages, static_cast<uint16_t>(stages.size()));
    } else if (which == "counts") {
        body = eliteMapCount(counts, static_cast<uint16_t>(counts.size()));
    } else if (which == "race" && race != nullptr) {
        // A race part without a race line does not come here but falls through to the last branch,
        // whose text says that the line is needed; the result part works the same way.
        copy::CopyCompetition message;
        message.set_charid(race->number("charid"));
        message.set_name(race->text("name"));
        // The fixture names one stage, so the race starts and ends on it.
        message.set_start_mapid(race->u32("stage"));
        message.set_end_mapid(race->u32("stage"));
        message.set_openid(race->text("openid"));
        body = protoCommand(message);
    } else if (which == "result" && result != nullptr) {
        copy::CopyCompetitor message;
        message.set_mapid(result->u32("stage"));
        message.set_result(result->u8("won") != 0);
        message.set_time(result->u32("time"));
        body = protoCommand(message);
    } else {
        failure = entry.fixture->at(
            0, "part= is stages, counts, race or result (with its line), not '" + which + "'");
        return false;
    }
    return true;
}

// Serves both the mails and the mail kind, so a field added here reaches the list and the detail
// alike. The narrowing of `state` is covered by its declared 2 bytes.
MailFields mailOf(const Record& r) {
    MailFields mail;
    mail.id = r.u32("id");
    mail.state = static_cast<uint16_t>(r.number("state"));
    mail.fid = r.number("from");
    mail.fname = r.text("sender");
    mail.title = r.text("title");
    mail.text = r.text("text");
    mail.createtime = r.u32("time");
    mail.itemgot = r.u32("itemgot");
    mail.money = r.u32("money");
    mail.gold = r.u32("gold");
    for (int slot = 0; slot < 6; ++slot) {
        // The keys count from 1, so slot 0 reads item1 and num1.
        const std::string n = std::to_string(slot + 1);
        mail.slots[slot] = {r.u32("item" + n), r.u32("num" + n)};
    }
    return mail;
}

// A builder's own fixture: built by it (which names a line it cannot read),
// then its ids checked.
Build builderFixture(std::function<Bytes(const std::string&, FixtureError*)> build,
                     std::vector<RowCheck> checks, std::string unique) {
    // The captures are by value because the returned function outlives this call: some are kept in
    // the static map of kinds() for the rest of the run. Capturing by reference would leave them
    // with the dead parameters.
    return [=](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
        FixtureError error;
        body = build(entry.fixture->text, &error);
        // An empty body is the sign of a failure. The builder tells the line and the reason
        // through `error`; when it gives no message, a general one takes its place.
        if (body.empty()) {
            failure =
                entry.fixture->at(error.line, error.message.empty() ? "cannot be built" : error.message);
            return false;
        }
        // The ids are checked after the build, on a second and looser reading of the text, so a
        // malformed line is reported by the builder in its own words and not as a missing row.
        const std::vector<Record> records = plainRecords(entry.fixture->text);
        return checkUnique(*entry.fixture, records, unique, failure) &&
               checkRows(*entry.fixture, records, checks, tables, failure);
    };
}

// The protobuf text of one message: its parse errors by line, and its row checks.
class ParseErrors : public gp::io::ErrorCollector {
  public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
        if (first.empty()) {
            // The parameter hides the member of the same name, hence this->.
            this->line = line + 1;
            first = "column " + std::to_string(column + 1) + ": " + message;
        }
    }
    int line = 0;
    std::string first;
};

// Walks the fields that are set in the message and, by calling itself, in the messages inside it.
// `rows` maps a field's short name to a table and applies at each depth, so a rule for heroid
// covers a heroid in the outer message and in a nested one. `tree` is followed in step to give
// line numbers and may be null.
bool checkMessageRows(const Fixture& fixture, const gp::Message& message,
                      const gp::TextFormat::ParseInfoTree* tree,
                      const std::map<std::string, std::string>& rows, TableRows& tables, Failure& failure) {
    const gp::Reflection* reflection = message.GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields gives just the fields that are set, so an id the text leaves out is not checked.
    reflection->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        const int n = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
        for (int i = 0; i < n; ++i) {
            // The parse tree wants -1 as the index of a field that is not repeated.
            const int index = field->is_repeated() ? i : -1;
            if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
                const gp::Message& nested = field->is_repeated()
                                                ? reflection->GetRepeatedMessage(message, field, i)
                                                : reflection->GetMessage(message, field);
                // Without a tree for the nested message its ids are still checked; a fault there
                // is then reported without a line.
                const gp::TextFormat::ParseInfoTree* inner =
                    tree != nullptr ? tree->GetTreeForNested(field, index) : nullptr;
                if (!checkMessageRows(fixture, nested, inner, rows, tables, failure)) {
                    return false;
                }
                continue;
            }
            // Message fields have been dealt with above, so a rule bites on plain fields, and a
            // field without a rule is passed over.
            const auto rule = rows.find(field->name());
            if (rule == rows.end()) {
                continue;
            }
            uint64_t id = 0;
            switch (field->cpp_type()) {
                case gp::FieldDescriptor::CPPTYPE_UINT32:
                    id = field->is_repeated() ? reflection->GetRepeatedUInt32(message, field, i)
                                              : reflection->GetUInt32(message, field);
                    break;
                case gp::FieldDescriptor::CPPTYPE_UINT64:
                    id = field->is_repeated() ? reflection->GetRepeatedUInt64(message, field, i)
                                              : reflection->GetUInt64(message, field);
                    break;
                case gp::FieldDescriptor::CPPTYPE_INT32: {
                    const int32_t v = field->is_repeated() ? reflection->GetRepeatedInt32(message, field, i)
                                                           : reflection->GetInt32(message, field);
                    id = static_cast<uint64_t>(static_cast<int64_t>(v));
                    break;
                }
                default:
                    // Reached when a rule names a field of some other type, such as a string. It
                    // shows just when the text sets that field, since unset fields are not walked.
                    failure = fixture.at(0, "rows= names " + field->name() + ", which holds no id");
                    return false;
            }
            std::string why;
            if (!tables.has(rule->second, id, why)) {
                // The tree counts lines from 0 and gives -1 where it knows no place for the field,
                // so adding 1 yields either the real line number or the 0 that means no line.
                const int line = tree != nullptr ? tree->GetLocation(field, index).line + 1 : 0;
                failure = fixture.at(line, field->name() + " " + std::to_string(id) + " " + why);
                return false;
            }
        }
    }
    return true;
}

bool buildProto(const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
    const gp::Descriptor* type = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(entry.type);
    if (type == nullptr) {
        failure = entry.refused("no message type '" + entry.type + "'");
        return false;
    }
    std::map<std::string, std::string> rows;
    const auto given = entry.extra.find("rows");
    if (given != entry.extra.end()) {
        // rows=id:unitdata,item:itemlistdata becomes two rules. A pair is split at its first colon
        // and needs text on both sides, so ":unitdata" and "id:" are refused. A field given twice
        // keeps the later table.
        std::istringstream list(given->second);
        std::string pair;
        while (std::getline(list, pair, ',')) {
            const size_t colon = pair.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size()) {
                failure = entry.refused("rows= takes FIELD:TABLE pairs, not '" + pair + "'");
                return false;
            }
            rows[pair.substr(0, colon)] = pair.substr(colon + 1);
        }
    }
    // New() on the prototype returns a message the caller owns. The error collector and the
    // location tree are connected before the parse, because the parser fills them while it reads.
    std::unique_ptr<gp::Message> message(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
    ParseErrors errors;
    gp::TextFormat::ParseInfoTree tree;
    gp::TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    parser.WriteLocationsTo(&tree);
    if (!parser.ParseFromString(entry.fixture->text, message.get())) {
        failure = entry.fixture->at(errors.line, errors.first.empty() ? "does not parse" : errors.first);
        return false;
    }
    // Done on the parsed message and before the body is built, while the tree can still tell the
    // line an unknown id stands on.
    if (!checkMessageRows(*entry.fixture, *message, &tree, rows, tables, failure)) {
        return false;
    }
    body = protoCommand(*message);
    if (body.empty()) {
        failure = entry.fixture->at(0, "the message does not fit one 2134");
        return false;
    }
    return true;
}

const std::map<std::string, Build>& kinds() {
    // Built at the first call and shared from then on. Each function either fills `body` and
    // returns true or sets `failure` and returns false. A new kind needs an entry here, and if it
    // takes key=value words they must also be let through in readExtras, or the index line is
    // refused before the function runs.
    static const std::map<std::string, Build> all = {
        {"cards",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             const auto max = entry.extra.find("max");
             uint64_t size = 0;
             // max= has no default, so leaving it out is a fault of the index line and is reported
             // there, not in the card file.
             if (max == entry.extra.end() || !fixtureNumber(max->second, size) || size > 0xFFFF) {
                 failure = entry.refused("cards takes max=N, the card bag's size (at most 65535)");
                 return false;
             }
             // Made anew for each entry, because the size comes from the index line and has to be
             // bound into the builder; the result is called at once.
             return builderFixture(
                 [size](const std::string& text, FixtureError* error) {
                     return cardListCommand(static_cast<uint16_t>(size), text, error);
                 },
                 {{"baseid", {"unitdata"}}}, "id")(entry, tables, body, failure);
         }},
        {"evoprop", builderFixture([](const std::string& text,
                                      FixtureError* error) { return evolutionPropCommand(text, error); },
                                   {{"baseid", {"unitdata"}}}, "id")},
        // A star-up done (2020): the success flag and the card after its star;
        // the card line is read as the preview's, which names a bad line.
        {"evoret", builderFixture(
                       [](const std::string& text, FixtureError* error) {
                           // evolutionRetCommand is not handed `error`, so the text first goes
                           // through evolutionPropCommand, which is. An empty result there becomes
                           // an empty body, which builderFixture turns into the complaint.
                           return evolutionPropCommand(text, error).empty() ? Bytes()
                                                                            : evolutionRetCommand(1, text);
                       },
                       {{"baseid", {"unitdata"}}}, "id")},
        // A gear advancement done (2029): the hero's card before it and after it.
        {"advance", builderFixture([](const std::string& text,
                                      FixtureError* error) { return equipAdvanceCommand(text, error); },
                                   {{"baseid", {"unitdata"}}}, "")},
        // A development done (2016): the developed card and the reply's value;
        // the card line is read as the preview's, which names a bad line.
        {"compres",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             const auto given = entry.extra.find("value");
             uint64_t value = 0;
             // The limit keeps the cast to 16 bits below from changing the value: 65536 would
             // otherwise be sent as 0.
             if (given == entry.extra.end() || !fixtureNumber(given->second, value) || value > 0xFFFF) {
                 failure = entry.refused("compres takes value=N, the development's value (at most 65535)");
                 return false;
             }
             return builderFixture(
                 [value](const std::string& text, FixtureError* error) {
                     // The preview is built for its error report alone and then thrown away.
                     return evolutionPropCommand(text, error).empty()
                                ? Bytes()
                                : compCardResCommand(text, static_cast<uint16_t>(value));
                 },
                 {{"baseid", {"unitdata"}}}, "id")(entry, tables, body, failure);
         }},
        // The card bag's new capacity after a purchase of room (2007).
        {"cardmax",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"max", 4}}, r, failure)) {
                 return false;
             }
             body = cardMaxNumCommand(r.u32("max"));
             return true;
         }},
        {"bag", builderFixture([](const std::string& text,
                                  FixtureError* error) { return refreshObjectCommand(text, error); },
                               {{"baseid", {"itemlistdata"}}}, "thisid")},
        {"pieces", builderFixture([](const std::string& text,
                                     FixtureError* error) { return newEquipPiecesCommand(text, error); },
                                  {{"baseid", {"itemlistdata", "itemlistNewEquip"}}}, "thisid")},
        {"handbook",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             // A hero may come once and needs a row in unitdata. A count line is compared with the
             // records, but the reply is made from the states alone.
             if (!readList(entry, {{"hero", 4}, {"state", 1}}, "handbook", records, count, failure) ||
                 !checkUnique(*entry.fixture, records, "hero", failure) ||
                 !checkRows(*entry.fixture, records, {{"hero", {"unitdata"}}}, tables, failure)) {
                 return false;
             }
             std::vector<BookState> states;
             for (const Record& r : records) {
                 states.emplace_back(r.u32("hero"), r.u8("state"));
             }
             body = bookInfoCommand(states);
             return true;
         }},
        {"stages",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             if (!readList(entry, {{"stage", 4}, {"rounds", 4}, {"stars", 4}}, "stage", records, count,
                           failure) ||
                 !checkUnique(*entry.fixture, records, "stage", failure) ||
                 !checkRows(*entry.fixture, records, {{"stage", {"mapdata"}}}, tables, failure)) {
                 return false;
             }
             std::vector<StageProgress> stages;
             for (const Record& r : records) {
                 stages.push_back({r.u32("stage"), r.u32("rounds"), r.u32("stars")});
             }
             // Each record is counted here, so `count` and stages.size() are equal.
             body = passMapList(stages, count);
             return true;
         }},
        {"mails",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             if (!readList(entry, mailKeys(), "mail", records, count, failure) ||
                 !checkUnique(*entry.fixture, records, "id", failure) ||
                 !checkRows(*entry.fixture, records, mailItemChecks(), tables, failure)) {
                 return false;
             }
             std::vector<MailFields> mails;
             for (const Record& r : records) {
                 mails.push_back(mailOf(r));
             }
             body = refreshMailList(mails, count);
             return true;
         }},
        {"mail",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             Record record;
             // The same keys and item checks as for the list of mails; there is one record, so no
             // test for a repeated id is needed.
             if (!readOne(entry, mailKeys(), record, failure) ||
                 !checkRows(*entry.fixture, {record}, mailItemChecks(), tables, failure)) {
                 return false;
             }
             body = showMailDetail(mailOf(record));
             return true;
         }},
        {"fragments",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             if (!readList(entry, {{"fragment", 4}, {"num", 4}}, "fragment", records, count, failure) ||
                 !checkUnique(*entry.fixture, records, "fragment", failure) ||
                 !checkRows(*entry.fixture, records, {{"fragment", {"itemlistdata"}}}, tables, failure)) {
                 return false;
             }
             std::vector<std::pair<uint32_t, uint32_t>> pairs;
             for (const Record& r : records) {
                 pairs.emplace_back(r.u32("fragment"), r.u32("num"));
             }
             body = composeTreasureDataCommand(count, pairs);
             return true;
         }},
        {"composed",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"treasure", 4}, {"thisid", 8}}, r, failure) ||
                 !checkRows(*entry.fixture, {r}, {{"treasure", {"itemlistdata"}}}, tables, failure)) {
                 return false;
             }
             // `thisid` is declared with 8 bytes and so read with number(); u32() would cut off
             // its upper half.
             body = composeTreasureCommand(r.u32("treasure"), r.number("thisid"));
             return true;
         }},
        {"residents",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             if (!readList(entry, {{"state", 2}, {"left", 4}}, "resident", records, count, failure)) {
                 return false;
             }
             std::vector<Resident> residents;
             for (const Record& r : records) {
                 // `state` is declared with 2 bytes, so going from 32 to 16 bits loses nothing.
                 residents.emplace_back(static_cast<uint16_t>(r.u32("state")), r.u32("left"));
             }
             body = residentListCommand(residents);
             return true;
         }},
        {"moneytree",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"left", 4}, {"made", 4}}, r, failure)) {
                 return false;
             }
             // The fixture holds unsigned numbers and the casts make them signed, so 4294967295 in
             // the file is sent as -1.
             body =
                 moneyTreeCommand(static_cast<int32_t>(r.u32("left")), static_cast<int32_t>(r.u32("made")));
             return true;
         }},
        // The bun meal's state (2171) and a meal's result (2174).
        {"meal",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"eat", 1}, {"best", 4}, {"share", 4}}, r, failure)) {
                 return false;
             }
             // A flag is a one-byte number in the file, and a value other than 0 means true.
             body = chiBaoZiTimeCommand(r.u8("eat") != 0, r.u32("best"), r.u32("share"));
             return true;
         }},
        {"mealresult",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"tili", 4}, {"top", 1}, {"eaten", 4}, {"share", 4}}, r, failure)) {
                 return false;
             }
             body = chiBaoZiTiLiCommand(r.u32("tili"), r.u8("top") != 0, r.u32("eaten"), r.u32("share"));
             return true;
         }},
        {"acculogin",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry,
                          {{"day1", 4},
                           {"day2", 4},
                           {"day3", 4},
                           {"day4", 4},
                           {"day5", 4},
                           {"day6", 4},
                           {"day7", 4}},
                          r, failure)) {
                 return false;
             }
             std::vector<uint32_t> states;
             // The seven states go out in the order of the days, whatever their order on the line,
             // and a day left out is sent as 0.
             for (const char* day : {"day1", "day2", "day3", "day4", "day5", "day6", "day7"}) {
                 states.push_back(r.u32(day));
             }
             body = accuLoginCommand(states);
             return true;
         }},
        {"chibirank",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             // The own line is not counted, so a file that says count=2 holds three lines: the
             // player's own and two others.
             if (!readList(
                     entry,
                     {{"name", 33, true}, {"rank", 4}, {"score", 4}, {"head", 4}, {"vip", 4}, {"own", 1}},
                     "rank", records, count, failure, [](const Record& r) { return r.number("own") == 0; }) ||
                 !checkRows(*entry.fixture, records, {{"head", {"unitdata"}}}, tables, failure)) {
                 return false;
             }
             const Record* own = nullptr;
             std::vector<ChibiRankEntry> entries;
             for (const Record& r : records) {
                 const ChibiRankEntry e{r.text("name"), r.u32("rank"), r.u32("score"), r.u32("head"),
                                        r.u32("vip")};
                 // The count check does not look at the number of own lines, so that is settled
                 // here. The pointer into `records` also remembers the line of the first one for
                 // the complaint.
                 if (r.number("own") != 0) {
                     if (own != nullptr) {
                         failure = entry.fixture->at(r.line, "a second own entry (the first on line " +
                                                                 std::to_string(own->line) + ")");
                         return false;
                     }
                     own = &r;
                 } else {
                     entries.push_back(e);
                 }
             }
             if (own == nullptr) {
                 failure = entry.fixture->at(0, "no own entry (own=1)");
                 return false;
             }
             // The count says the entries after the own one.
             const ChibiRankEntry mine{own->text("name"), own->u32("rank"), own->u32("score"),
                                       own->u32("head"), own->u32("vip")};
             body = chibiRankCommand(count, mine, entries);
             return true;
         }},
        {"robtime",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"protect", 4}}, r, failure)) {
                 return false;
             }
             body = robCityTimeCommand(r.u32("protect"));
             return true;
         }},
        {"robpower",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"max", 4}, {"power", 4}, {"free", 4}}, r, failure)) {
                 return false;
             }
             body = robCityBattleDataCommand(r.u32("max"), r.u32("power"), r.u32("free"));
             return true;
         }},
        {"robcounter",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"refresh", 4}}, r, failure)) {
                 return false;
             }
             body = refreshCounterDataCommand(r.u32("refresh"));
             return true;
         }},
        {"robcities",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             if (!readList(entry,
                           {{"charid", 8},
                            {"name", 33, true},
                            {"fight", 4},
                            {"item", 4},
                            {"flag", 1},
                            {"guild", 1}},
                           "city", records, count, failure) ||
                 !checkRows(*entry.fixture, records, {{"item", {"itemlistdata"}, false}}, tables, failure)) {
                 return false;
             }
             // Each line is counted, so a count above 4 means that records[4], the fifth line,
             // exists and can be named.
             if (count > 4) {
                 failure = entry.fixture->at(records[4].line, "more than 4 cities");
                 return false;
             }
             std::vector<RobCity> cities;
             for (const Record& r : records) {
                 RobCity city;
                 city.charId = r.number("charid");
                 city.name = r.text("name");
                 city.fightPoint = r.u32("fight");
                 // An item left out or written as 0 passes the table check and is sent as 0.
                 city.itemId = r.u32("item");
                 city.extraFlag = r.u8("flag");
                 city.sameGuild = r.u8("guild");
                 cities.push_back(city);
             }
             body = robCityInfoCommand(cities);
             return true;
         }},
        {"robplayer",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry,
                          {{"charid", 8},
                           {"name", 33, true},
                           {"level", 4},
                           {"hero1", 4},
                           {"hero2", 4},
                           {"hero3", 4},
                           {"hero4", 4},
                           {"star1", 4},
                           {"star2", 4},
                           {"star3", 4},
                           {"star4", 4},
                           {"fight", 4},
                           {"power", 4}},
                          r, failure) ||
                 !checkRows(*entry.fixture, {r}, robLogChecks(), tables, failure)) {
                 return false;
             }
             RobTarget target;
             target.charId = r.number("charid");
             target.name = r.text("name");
             target.level = r.u32("level");
             // Index 0 takes hero1 and star1, and so on to hero4 and star4. The stars are not tied
             // to the heroes by a check, so a star without its hero is sent as written.
             for (int h = 0; h < 4; ++h) {
                 target.heroIds[h] = r.u32("hero" + std::to_string(h + 1));
                 target.heroStars[h] = r.u32("star" + std::to_string(h + 1));
             }
             target.teamFightPoint = r.u32("fight");
             target.power = r.u32("power");
             body = robCityPlayerCommand(target);
             return true;
         }},
        {"roblog",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             if (!readList(entry,
                           {{"charid", 8},
                            {"name", 33, true},
                            {"hero1", 4},
                            {"hero2", 4},
                            {"hero3", 4},
                            {"hero4", 4},
                            {"fight", 4},
                            {"time", 4},
                            {"result", 4},
                            {"again", 1},
                            {"item", 4},
                            {"read", 1}},
                           "report", records, count, failure) ||
                 !checkRows(*entry.fixture, records, robLogChecks(), tables, failure)) {
                 return false;
             }
             std::vector<RobLog> logs;
             for (const Record& r : records) {
                 RobLog log;
                 log.charId = r.number("charid");
                 log.name = r.text("name");
                 for (int h = 0; h < 4; ++h) {
                     log.heroIds[h] = r.u32("hero" + std::to_string(h + 1));
                 }
                 log.fightPoint = r.u32("fight");
                 log.time = r.u32("time");
                 log.result = r.u32("result");
                 log.isAgain = r.u8("again");
                 log.itemId = r.u32("item");
                 log.isRead = r.u8("read");
                 logs.push_back(log);
             }
             body = robLogCommand(count, logs);
             return true;
         }},
        {"chat",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             std::vector<Record> records;
             uint16_t count = 0;
             const std::vector<Key> keys = {
                 {"channel", 4},     {"talker", 8}, {"target", 8},      {"time", 4},
                 {"level", 4},       {"raid", 4},   {"name", 32, true}, {"targetname", 32, true},
                 {"text", 256, true}};
             if (!readList(entry, keys, "chat line", records, count, failure)) {
                 return false;
             }
             // N counts the chat lines from 1, leaving out blank lines and the count line, so it
             // is not the line number in the file. One file can hold a whole conversation, with an
             // index entry for each line that is to be sent.
             const auto line = entry.extra.find("line");
             uint64_t n = 0;
             if (line == entry.extra.end() || !fixtureNumber(line->second, n) || n == 0 ||
                 n > records.size()) {
                 failure =
                     entry.fixture->at(0, "line=N must name one of its " + std::to_string(records.size()) +
                                              " chat lines (named on " + entry.indexName + ":" +
                                              std::to_string(entry.indexLine) + ")");
                 return false;
             }
             // n lies between 1 and records.size() here, so n - 1 is a valid index.
             const Record& r = records[static_cast<size_t>(n - 1)];
             ChatLineFields fields;
             fields.channel = r.u32("channel");
             fields.talker = r.number("talker");
             fields.target = r.number("target");
             fields.time = r.u32("time");
             fields.level = r.u32("level");
             fields.raid = r.u32("raid");
             fields.name = r.text("name");
             fields.targetName = r.text("targetname");
             fields.text = r.text("text");
             body = chatLine(fields);
             return true;
         }},
        {"notice",
         [](const Entry& entry, TableRows&, Bytes& body, Failure& failure) {
             Record r;
             if (!readOne(entry, {{"type", 4}, {"row", 4}, {"text", 256, true}}, r, failure)) {
                 return false;
             }
             body = serverNotice(r.u32("type"), r.u32("row"), r.text("text"));
             return true;
         }},
        // Sent, the first player's card; on a request (2208), the card of the
        // player it names, and none for a player the file lacks.
        {"observe",
         [](const Entry& entry, TableRows& tables, Bytes& body, Failure& failure) {
             std::vector<std::pair<uint64_t, Bytes>> cards;
             if (!readObservedCards(entry, tables, cards, failure)) {
                 return false;
             }
             body = cards.front().second;
             return true;
         }},
        {"arena", &buildArena},
        {"elite", &buildElite},
        {"proto", &buildProto},
    };
    return all;
}

// ---- the index --------------------------------------------------------------------

// The folder's own name, which prefixes every file named in an error.
std::string folderName(const std::string& dir) {
    // A path that ends in a slash has an empty file name, so its parent is taken first:
    // "data/world/" and "data/world" both give "world". A path that comes down to "." has no name
    // worth showing and is called "world" as well.
    fs::path path = fs::path(dir).lexically_normal();
    if (path.filename().empty()) {
        path = path.parent_path();
    }
    const std::string name = path.filename().string();
    return name.empty() || name == "." ? std::string("world") : name;
}

// A file of the world folder: relative, and never above it.
bool insideFolder(const std::string& file) {
    // Works on the parts of the path as written, without touching the disk. maps/a.txt passes;
    // ../a.txt is refused, and so is maps/../a.txt, though it would end inside. The root name test
    // is for Windows paths such as C:a.txt, which name a drive and yet are not absolute.
    const fs::path path(file);
    if (file.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const fs::path& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Sets one of the two ways in which a script names its request: a number goes to commandId, a
// message type name to protoType. A number out of range is refused at once and not tried as a
// name.
bool requestOf(const std::string& text, Script& script) {
    uint64_t id = 0;
    if (fixtureNumber(text, id)) {
        if (id == 0 || id > 0xFFFF) {
            return false;
        }
        script.commandId = static_cast<uint16_t>(id);
        return true;
    }
    // A 2134 carries the type's full name in 33 bytes with its zero.
    if (text.find('.') == std::string::npos || text.size() > 32 ||
        gp::DescriptorPool::generated_pool()->FindMessageTypeByName(text) == nullptr) {
        // The name needs a package and a type compiled into the program, so a mistyped word is
        // refused while the index is read and not kept as a script for a message that does not
        // exist.
        return false;
    }
    script.protoType = text;
    return true;
}

}  // namespace

bool settingsOverWorld(const World& world, const std::vector<std::pair<std::string, std::string>>& given,
                       Config& config, std::string& error) {
    // Works on a fresh Config and copies it to `config` at the very end, so a refused setting
    // leaves the caller's as it was. The world's settings are applied first and the given ones
    // over them, in their order.
    Config laid;
    for (const auto& setting : world.settings) {
        if (!applySetting(laid, setting.first, setting.second, error)) {
            return false;
        }
    }
    for (const auto& setting : given) {
        // "config" is not a setting itself but names a file of settings, which is read at its
        // place in the order: settings given after it are applied over the file's.
        const bool ok = setting.first == "config" ? loadConfigFile(laid, setting.second, error)
                                                  : applySetting(laid, setting.first, setting.second, error);
        if (!ok) {
            return false;
        }
    }
    config = laid;
    return true;
}

std::string defaultWorldTables(const std::string& dir) {
    // Gives the tables folder next to the world folder: "data/world" and "data/world/" both lead
    // to "data/tables", and a bare "world" to "tables". The slash at the end has to go first, or
    // the parent would be the world folder itself.
    fs::path path = fs::path(dir).lexically_normal();
    if (path.filename().empty()) {
        path = path.parent_path();
    }
    return (path.parent_path() / "tables").string();
}

namespace {

// The text field of a GM command line (2031): the bytes at 10 up to the first
// NUL within its 256, quoted, with quotes, backslashes and control bytes
// escaped so that a line cannot steer the log.
std::string gmCommandText(const Bytes& body) {
    constexpr size_t kTextAt = 10;
    constexpr size_t kTextSize = 256;
    std::string out = "\"";
    // Three things end the text: the end of the body, the end of the field at 266 and the first
    // zero. A body of 10 bytes or fewer gives an empty pair of quotes.
    for (size_t i = kTextAt; i < body.size() && i < kTextAt + kTextSize && body[i] != 0; ++i) {
        const uint8_t c = body[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Room for a backslash, an x, two hex digits and the zero, so a line feed comes out as
            // \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

std::string describeBody(const Bytes& body) {
    // Gives the command id and then whatever helps to tell the body apart. The test for a name
    // comes before the general type name, because a role rename is itself a 2134 and would
    // otherwise be described without the new name.
    const uint16_t id = commandId(body);
    if (id == 2031) {
        return "2031 " + gmCommandText(body);
    }
    std::string name;
    if (id == 2163 && body.size() >= 12) {
        // The code is two bytes with the low one first: 0x2C and 0x01 give 300. The size test
        // above makes sure that both are there.
        return "2163 code " + std::to_string(body[10] | body[11] << 8);
    }
    if (namingName(body, name)) {
        // The name shown as the GM text is: quoted, control bytes escaped.
        Bytes asText = commandBody(0, 10);
        // gmCommandText starts reading at byte 10, so the name is put behind a scratch body to get
        // the same quoting and escaping.
        asText.insert(asText.end(), name.begin(), name.end());
        return (id == 2134 ? "2134 massive.ChangeRoleName " : std::to_string(id) + " ") +
               gmCommandText(asText);
    }
    const std::string type = protoTypeOf(body);
    return std::to_string(id) + (type.empty() ? std::string() : " " + type);
}

namespace {

std::vector<std::string> wordsOf(const std::string& content) {
    // Splits at white space and knows no quotes, so a value in the index cannot hold a space; the
    // words of fixture lines come from splitFixtureWords instead.
    std::istringstream in(content);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// A "set" entry's server settings, each checked as the command line's would be; the
// complaint, or empty.
std::string readSettings(const std::vector<std::string>& words, World& world) {
    if (words.size() < 2) {
        return "set takes KEY=VALUE settings";
    }
    // The scratch Config takes each setting just to learn whether it is accepted. What is kept is
    // the key and value as text, which settingsOverWorld applies again later. Settings before a
    // bad one stay in `world`; loadWorld passes its own unfinished World, which is dropped on a
    // fault.
    Config scratch;
    for (size_t at = 1; at < words.size(); ++at) {
        const size_t eq = words[at].find('=');
        // KEY= with nothing after it passes this test and is left for applySetting to judge.
        if (eq == std::string::npos || eq == 0) {
            return "set takes KEY=VALUE settings, not '" + words[at] + "'";
        }
        const std::string key = words[at].substr(0, eq);
        const std::string value = words[at].substr(eq + 1);
        std::string why;
        if (!applySetting(scratch, key, value, why)) {
            return why;
        }
        world.settings.emplace_back(key, value);
    }
    return std::string();
}

// An "on" entry's request, its times= and after=, from `at` on (left past them); the
// complaint, or empty.
// The number of a "login=N" word (the answered log-in an entry follows, 1 the
// first) into `logIn`; the complaint, or empty.
std::string readLogIn(const std::string& word, int& logIn) {
    uint64_t n = 0;
    // "login=" is six characters long, and both callers have tested for it before the call.
    // Log-ins count from 1, which leaves 0 free in loadWorld to mean that none was named.
    if (!fixtureNumber(word.substr(6), n) || n < 1 || n > 1000) {
        return "login= takes the log-in's number, 1 to 1000, not '" + word.substr(6) + "'";
    }
    logIn = static_cast<int>(n);
    return std::string();
}

// The three options may be left out but have a fixed order: times=, after=, login=. A word out of
// order stays unread and is then taken for the kind, so "on 2018 login=2 times=3 evoprop
// cards.txt" ends as unknown kind 'times=3'.
std::string readTrigger(const std::vector<std::string>& words, size_t& at, Script& script) {
    if (at >= words.size() || !requestOf(words[at], script)) {
        return "on takes a command id (1 to 65535) or a message type name, not '" +
               (at < words.size() ? words[at] : std::string()) + "'";
    }
    ++at;
    if (at < words.size() && words[at].rfind("times=", 0) == 0) {
        uint64_t times = 0;
        // A script that may answer zero times would be pointless, so times= starts at 1, while
        // after= below accepts 0.
        if (!fixtureNumber(words[at].substr(6), times) || times == 0 || times > 1000000) {
            return "times= takes a number from 1 to 1000000, not '" + words[at].substr(6) + "'";
        }
        script.times = static_cast<int>(times);
        ++at;
    }
    if (at < words.size() && words[at].rfind("after=", 0) == 0) {
        uint64_t after = 0;
        if (!fixtureNumber(words[at].substr(6), after) || after > 1000000) {
            return "after= takes a number from 0 to 1000000, not '" + words[at].substr(6) + "'";
        }
        script.after = static_cast<int>(after);
        ++at;
    }
    if (at < words.size() && words[at].rfind("login=", 0) == 0) {
        const std::string refused = readLogIn(words[at], script.logIn);
        if (!refused.empty()) {
            return refused;
        }
        ++at;
    }
    return std::string();
}

// A proto entry's type name, then the file every entry names, from `at` on
// (left past them); the complaint, or empty.
std::string readEntryFile(const std::vector<std::string>& words, size_t& at, const std::string& kind,
                          Entry& entry, std::string& file) {
    if (kind == "proto") {
        if (at >= words.size()) {
            return "proto takes a message type name and a file";
        }
        entry.type = words[at++];
    }
    if (at >= words.size()) {
        return kind + " takes a file";
    }
    file = words[at++];
    // Tested before readFixture joins the name to the folder's path, so the file system is not
    // asked about a refused name.
    if (!insideFolder(file)) {
        return "'" + file + "' is not a file of the world folder";
    }
    return std::string();
}

// The fixture file an entry names, read once however many entries name it;
// null (the error set) when it does not read.
const Fixture* readFixture(std::map<std::string, Fixture>& fixtures, const std::string& dir,
                           const std::string& folder, const std::string& file, const std::string& namedOn,
                           std::string& error) {
    // The key is the name as the index writes it, so the entries for several parts of one arena
    // file share a single reading. The returned pointer stays good as more files are added,
    // because a std::map does not move its nodes; Entry relies on that.
    auto found = fixtures.find(file);
    if (found == fixtures.end()) {
        Fixture fixture;
        fixture.name = folder + "/" + file;
        std::string why;
        if (!readFile(fs::path(dir) / file, fixture.text, why)) {
            // A file that cannot be read has no line of its own to show, so the index line that
            // names it is given instead.
            error = fixture.name + ": " + escapedText(why, false) + " (named on " + namedOn + ")";
            return nullptr;
        }
        found = fixtures.emplace(file, std::move(fixture)).first;
    }
    return &found->second;
}

// The key=value words after an entry's file, each a key its kind takes; the
// complaint, or empty.
std::string readExtras(const std::vector<std::string>& words, size_t at, const std::string& kind,
                       Entry& entry) {
    for (; at < words.size(); ++at) {
        const size_t eq = words[at].find('=');
        if (eq == std::string::npos || eq == 0) {
            return "'" + words[at] + "' is not key=value";
        }
        const std::string key = words[at].substr(0, eq);
        // The words a kind takes are listed here, and their values are read by its function in
        // kinds(); the two have to be changed together. A kind that is not named here takes no
        // words at all.
        const bool known = (kind == "cards" && key == "max") || (kind == "proto" && key == "rows") ||
                           ((kind == "arena" || kind == "elite") && key == "part") ||
                           (kind == "chat" && key == "line") || (kind == "compres" && key == "value");
        if (!known) {
            return "unknown key '" + key + "' for " + kind;
        }
        // A key given twice keeps its last value.
        entry.extra[key] = words[at].substr(eq + 1);
    }
    return std::string();
}

// A "send" entry's command, sent after the log-in (a chat's after the first one only).
void addPush(World& world, const std::string& kind, Bytes body, const std::string& what) {
    // The two sets hold places in `push`, so the size is taken before the body is added: it is the
    // index the body is about to get. Adding the body first would mark the place after it.
    if (kind == "chat") {
        world.pushFirstLogInOnly.insert(world.push.size());
    }
    if (kind == "stages") {
        world.pushDungeonProgress.insert(world.push.size());
    }
    world.push.push_back(std::move(body));
    world.contents.push_back(what);
}

// An "on" entry's script, its command the reply.
void addScript(World& world, Script script, Bytes body, const std::string& what) {
    // The one reply is stored with no key beside it; addCardScript and addObserveScript fill
    // `keys` and `replies` in step instead.
    script.replies.push_back(std::move(body));
    world.scripts.push_back(std::move(script));
    world.contents.push_back(what);
}

// An "on" entry of a star-up (evoprop, evoret): each card line of its file is
// the answer to the request naming that card (its id at 10 of 2018 and 2020),
// so each card is answered with its own figures. The file was read whole by
// the kind's builder before.
void addCardScript(World& world, Script script, const std::string& kind, const Fixture& fixture,
                   const std::string& what) {
    // The card's id lies at 10 of 2019, after the success flag at 10 of 2021.
    const size_t idAt = kind == "evoprop" ? 10 : 11;
    // Builds a body from each card line by itself, in place of the single body the kind's builder
    // made of the whole file.
    std::istringstream lines(fixture.text);
    for (std::string line; std::getline(lines, line);) {
        const std::string card = fixtureContent(line);
        if (card.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        Bytes body = kind == "evoprop" ? evolutionPropCommand(card) : evolutionRetCommand(1, card);
        // The eight bytes of the id are read next, so a body too short to hold them, an empty one
        // included, is left out first.
        if (body.size() < idAt + 8) {
            continue;
        }
        uint64_t id = 0;
        for (size_t k = 0; k < 8; ++k) {
            // The id lies with its low byte first: 0x2A, 0x01 and six zeros give 298. The cast has
            // to come before the shift, since from the fifth byte on the shift is wider than an
            // int.
            id |= static_cast<uint64_t>(body[idAt + k]) << (8 * k);
        }
        // Keys and replies grow together, so the same index in both belongs to one card.
        script.keys.push_back(id);
        script.replies.push_back(std::move(body));
    }
    // This is the id's place in the request, byte 10, whichever place it has in the reply.
    script.keyAt = 10;
    world.scripts.push_back(std::move(script));
    world.contents.push_back(what + " (the card asked for)");
}

// An "on" entry of player cards (observe): each card answers the request
// naming its player (the id at 10 of 2208). The file was read whole by the
// kind's builder before.
void addObserveScript(World& world, Script script, const Entry& entry, TableRows& tables,
                      const std::string& what) {
    std::vector<std::pair<uint64_t, Bytes>> cards;
    Failure unused;
    // The failure is not looked at, because the kind's builder has just accepted the same fixture;
    // the fixture and the table rows are already in memory.
    readObservedCards(entry, tables, cards, unused);
    for (auto& [id, body] : cards) {
        script.keys.push_back(id);
        script.replies.push_back(std::move(body));
    }
    script.keyAt = 10;
    world.scripts.push_back(std::move(script));
    world.contents.push_back(what + " (the player asked for)");
}

}  // namespace

// Goes through the index once, from top to bottom, so pushes and scripts are stored in the order
// of their lines. `at` is the shared position in the words: the verb, the request and its options
// for on, the kind, the type for proto, the file, and then the key=value words. Each reader leaves
// it past what it took.
bool loadWorld(const std::string& dir, const std::string& tablesDir, World& world, std::string& error) {
    // Filled in place of `world`, which is assigned after the last line has gone through, so a
    // caller keeps its old world when the load fails.
    World read;
    const std::string folder = folderName(dir);
    const std::string indexName = folder + "/index.txt";
    std::string index;
    std::string why;
    if (!readFile(fs::path(dir) / "index.txt", index, why)) {
        error = indexName + ": " + why;
        return false;
    }
    // One for the whole load, so that entries which check the same table share its rows.
    TableRows tables(tablesDir);
    std::map<std::string, Fixture> fixtures;  // each file read once
    std::istringstream lines(index);
    std::string line;
    // The number goes up for blank and comment lines too, so it matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::vector<std::string> words = wordsOf(fixtureContent(line));
        if (words.empty()) {
            continue;
        }
        // For faults of the index line; the builders and readFixture word their own errors. It
        // returns false, so the callers can leave with a plain return fail(...).
        const auto fail = [&](const std::string& reason) {
            error = indexName + ":" + std::to_string(number) + ": " + escapedText(reason, false) + " in " +
                    shownLine(line);
            return false;
        };
        size_t at = 0;
        const std::string verb = words[at++];
        if (verb == "set") {
            const std::string refused = readSettings(words, read);
            if (!refused.empty()) {
                return fail(refused);
            }
            continue;
        }
        // Made for send entries too, where it stays unused.
        Script script;
        if (verb == "on") {
            const std::string refused = readTrigger(words, at, script);
            if (!refused.empty()) {
                return fail(refused);
            }
        } else if (verb != "send") {
            return fail("unknown entry '" + verb + "' (send, on or set)");
        }
        // A trigger that uses up the line ends here too: "on 2018" with nothing after it has no
        // kind.
        if (at >= words.size()) {
            return fail("no kind after '" + verb + "'");
        }
        const std::string kind = words[at++];
        const auto build = kinds().find(kind);
        if (build == kinds().end()) {
            return fail("unknown kind '" + kind + "'");
        }
        Entry entry;
        entry.indexLine = number;
        entry.indexName = indexName;
        entry.indexText = line;
        std::string file;
        // The readers below share `refused`, and each runs just while it is empty, so the first
        // complaint is the one reported.
        std::string refused = readEntryFile(words, at, kind, entry, file);
        // A send's own last word: the one log-in it follows.
        int logIn = 0;
        // login= is taken off a copy before readExtras, which would refuse it as unknown. It has
        // to be the last word and to come after the file. In an on entry it belongs before the
        // kind, where readTrigger takes it, and at the end it is refused.
        std::vector<std::string> extras = words;
        if (verb == "send" && refused.empty() && extras.size() > at &&
            extras.back().rfind("login=", 0) == 0) {
            refused = readLogIn(extras.back(), logIn);
            extras.pop_back();
        }
        if (refused.empty()) {
            refused = readExtras(extras, at, kind, entry);
        }
        if (!refused.empty()) {
            return fail(refused);
        }
        entry.fixture =
            readFixture(fixtures, dir, folder, file, indexName + ":" + std::to_string(number), error);
        if (entry.fixture == nullptr) {
            return false;
        }
        Bytes body;
        Failure failure;
        if (!build->second(entry, tables, body, failure)) {
            // The failure already names its file and line, so it does not go through fail(), which
            // would put the index line in front.
            error = failure.text;
            return false;
        }
        if (body.size() > kMaxBody) {
            return fail(file + " builds " + std::to_string(body.size()) +
                        " bytes, more than one packet holds");
        }
        // Worded now, because the branches below move the body away.
        const std::string what = describeBody(body) + " " + file;
        // A send with login=N goes to a list of its own with the number and does not pass through
        // addPush, so the marks set there for chat and stages are not made for it.
        if (verb == "send" && logIn != 0) {
            read.pushAtLogIn.emplace_back(logIn, std::move(body));
            read.contents.push_back(what + " (log-in " + std::to_string(logIn) + " only)");
        } else if (verb == "send") {
            addPush(read, kind, std::move(body), what);
        } else if (kind == "observe") {
            // The body built above served the check and the description; the replies come from the
            // cards, one for each player. words[1] is the request as the index writes it, so the
            // text starts "on 2208: " for an entry on 2208.
            addObserveScript(read, std::move(script), entry, tables, "on " + words[1] + ": " + what);
        } else if (kind == "evoprop" || kind == "evoret") {
            addCardScript(read, std::move(script), kind, *entry.fixture, "on " + words[1] + ": " + what);
        } else {
            addScript(read, std::move(script), std::move(body), "on " + words[1] + ": " + what);
        }
    }
    world = std::move(read);
    return true;
}

}  // namespace loopservers
