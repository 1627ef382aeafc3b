/*
 * Builds the bag and hero-growth commands as complete byte bodies. The bag reply passes through
 * two shared fixture readers: one walks the text line by line, the other hands each word of a line
 * to readItem as a key and a number, which become fields of one protobuf item. The fixed-layout
 * commands start from commandBody and are patched in place at byte offsets. Nothing is kept
 * between calls.
 */
#include "BagReplies.h"

#include "FixtureLines.h"
#include "message.pb.h"

namespace loopservers {

namespace {

constexpr size_t kCardRecord = 230;
constexpr size_t kCardEquipLevel = 82;

// The low half goes first: 0x200000001 stores 1 at `at` and 2 at `at` + 4.
void put64(Bytes& body, size_t at, uint64_t value) {
    putLE32(body, at, static_cast<uint32_t>(value));
    putLE32(body, at + 4, static_cast<uint32_t>(value >> 32));
}

// One fixture line into the record; false, with the reason, for a word it
// does not know or a line without its ids.
bool readItem(const std::string& line, msg::t_Object& item, std::string* why) {
    bool sawId = false;
    bool sawBase = false;
    const bool known = readFixtureWords(
        line,
        [&](const std::string& key, uint64_t value, std::string& refused) {
            // thisid and owner alone are stored as 64-bit numbers. Any other value is checked
            // before the cast below, which would silently drop its upper half.
            if (key != "thisid" && key != "owner" && !fixtureFits(value, 4)) {
                refused = "'" + key + "' does not fit 4 bytes";
                return false;
            }
            const uint32_t value32 = static_cast<uint32_t>(value);
            if (key == "thisid") {
                item.set_thisid(value), sawId = true;
            } else if (key == "baseid") {
                item.set_baseid(value32), sawBase = true;
            } else if (key == "num") {
                item.set_num(value32);
            } else if (key == "owner") {
                item.set_ownerid(value);
            } else if (key == "equipid") {
                item.mutable_equipdata()->set_equipid(value32);
            } else if (key == "level") {
                item.mutable_equipdata()->set_equiplevel(value32);
            } else if (key == "maxlevel") {
                item.mutable_equipdata()->set_equipmaxlevel(value32);
            } else if (key == "exp") {
                item.mutable_equipdata()->set_equipexp(value32);
            } else {
                return false;
            }
            return true;
        },
        why);
    // A line already refused keeps the reason it has. With both ids missing, thisid is the one
    // named.
    if (known && (!sawId || !sawBase)) {
        *why = sawId ? "no baseid" : "no thisid";
    }
    return known && sawId && sawBase;
}

}  // namespace

Bytes refreshObjectCommand(const std::string& fixture, FixtureError* error) {
    msg::RefreshObject message;
    if (!readFixtureLines(
            fixture, "bag",
            [&](const std::string& line, std::string* why) {
                // The item is added before its line is read, so a refused line leaves a partial
                // item behind; the whole message is then dropped for an empty body.
                return readItem(line, *message.add_objs(), why);
            },
            error)) {
        return Bytes();
    }
    return protoCommand(message);
}

Bytes removeObjectCommand(const std::vector<uint64_t>& ids) {
    msg::RemoveObject message;
    for (uint64_t id : ids) {
        message.add_ids(id);
    }
    return protoCommand(message);
}

Bytes levelupEffectCommand() {
    return commandBody(2026, 10);
}

Bytes decomposeEffectCommand() {
    return commandBody(2028, 10);
}

Bytes equipLevelupCommand(uint64_t cardId, uint32_t levelBefore, uint32_t levelAfter, size_t size) {
    // Both records are patched at full length (10 + 2 × 230 = 470), with the levels at 92 and 322,
    // and only then is the body cut to `size`.
    Bytes full = commandBody(2029, 10 + 2 * kCardRecord);
    put64(full, 10, cardId);
    putLE32(full, 10 + kCardEquipLevel, levelBefore);
    put64(full, 10 + kCardRecord, cardId);
    putLE32(full, 10 + kCardRecord + kCardEquipLevel, levelAfter);
    full.resize(size < 2 ? 2 : size);
    return full;
}

}  // namespace loopservers
