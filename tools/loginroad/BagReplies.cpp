#include "BagReplies.h"

#include "FixtureLines.h"
#include "message.pb.h"

namespace loopservers {

namespace {

constexpr size_t kCardRecord = 230;
constexpr size_t kCardEquipLevel = 82;

void put64(Bytes& body, size_t at, uint64_t value) {
    putLE32(body, at, static_cast<uint32_t>(value));
    putLE32(body, at + 4, static_cast<uint32_t>(value >> 32));
}

// One fixture line into the record; false for a word it does not know.
bool readItem(const std::string& line, msg::t_Object& item) {
    bool sawId = false;
    bool sawBase = false;
    const bool known = readFixtureWords(line, [&](const std::string& key, uint64_t value) {
        if (key == "thisid") {
            item.set_thisid(value), sawId = true;
        } else if (key == "baseid") {
            item.set_baseid(static_cast<uint32_t>(value)), sawBase = true;
        } else if (key == "num") {
            item.set_num(static_cast<uint32_t>(value));
        } else if (key == "owner") {
            item.set_ownerid(value);
        } else if (key == "equipid") {
            item.mutable_equipdata()->set_equipid(static_cast<uint32_t>(value));
        } else if (key == "level") {
            item.mutable_equipdata()->set_equiplevel(static_cast<uint32_t>(value));
        } else if (key == "maxlevel") {
            item.mutable_equipdata()->set_equipmaxlevel(static_cast<uint32_t>(value));
        } else if (key == "exp") {
            item.mutable_equipdata()->set_equipexp(static_cast<uint32_t>(value));
        } else {
            return false;
        }
        return true;
    });
    return known && sawId && sawBase;
}

}  // namespace

Bytes refreshObjectCommand(const std::string& fixture) {
    msg::RefreshObject message;
    if (!readFixtureLines(fixture, "bag",
                          [&](const std::string& line) { return readItem(line, *message.add_objs()); })) {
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
    Bytes full = commandBody(2029, 10 + 2 * kCardRecord);
    put64(full, 10, cardId);
    putLE32(full, 10 + kCardEquipLevel, levelBefore);
    put64(full, 10 + kCardRecord, cardId);
    putLE32(full, 10 + kCardRecord + kCardEquipLevel, levelAfter);
    full.resize(size < 2 ? 2 : size);
    return full;
}

}  // namespace loopservers
