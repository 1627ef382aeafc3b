/*
 * Builds activity replies as byte vectors, most of them fixed layouts of little-endian fields that
 * start at offset 10, behind the bytes left to commandBody. The body is sized first and then
 * filled at computed offsets, so a size and its offsets must change together. Builders with a cut
 * parameter can shorten the finished body to give a truncated reply. protoTextCommand instead
 * parses protobuf text into a message and hands it to protoCommand.
 */
#include "ActivityReplies.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <memory>

namespace loopservers {

namespace {

constexpr uint16_t kResidentList = 2167;
constexpr uint16_t kResidentOne = 2169;
constexpr uint16_t kChiBaoZiTime = 2171;
constexpr uint16_t kChiBaoZiInfo = 2172;
constexpr uint16_t kChiBaoZiTiLi = 2174;
constexpr uint16_t kMoneyTree = 2180;
constexpr uint16_t kAccuLogin = 2175;
constexpr size_t kLoginDays = 7;

void putLE16(Bytes& body, size_t at, uint16_t value) {
    body[at] = static_cast<uint8_t>(value & 0xff);
    body[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A cut longer than the body empties it instead of wrapping the unsigned size.
void cutEnd(Bytes& body, size_t cut) {
    body.resize(cut < body.size() ? body.size() - cut : 0);
}

}  // namespace

// Six bytes per entry, a 16-bit and a 32-bit field: two residents make 24 bytes, the second at
// offsets 18 and 20.
Bytes residentListCommand(const std::vector<Resident>& residents) {
    Bytes body = commandBody(kResidentList, 12 + 6 * residents.size());
    putLE16(body, 10, static_cast<uint16_t>(residents.size()));
    for (size_t i = 0; i < residents.size(); ++i) {
        putLE16(body, 12 + 6 * i, residents[i].first);
        putLE32(body, 14 + 6 * i, residents[i].second);
    }
    return body;
}

Bytes residentOneCommand(uint16_t index, uint16_t state, uint32_t left, const std::vector<uint32_t>& rewards,
                         size_t cut) {
    Bytes body = commandBody(kResidentOne, 20 + 8 * rewards.size());
    putLE16(body, 10, index);
    putLE16(body, 12, state);
    putLE32(body, 14, left);
    putLE16(body, 18, static_cast<uint16_t>(rewards.size()));
    for (size_t i = 0; i < rewards.size(); ++i) {
        putLE32(body, 20 + 8 * i, 0xA5A5A5A5u);  // not read by the client
        putLE32(body, 24 + 8 * i, rewards[i]);
    }
    // The count was written before the cut and stays as it was: two rewards make 36 bytes, and a
    // cut of 4 leaves 32 that still announce two.
    cutEnd(body, cut);
    return body;
}

Bytes chiBaoZiTimeCommand(bool canEat, uint32_t best, uint32_t share) {
    Bytes body = commandBody(kChiBaoZiTime, 19);
    // The flag takes a single byte, so the 32-bit fields after it start at the unaligned offsets
    // 11 and 15.
    body[10] = canEat ? 1 : 0;
    putLE32(body, 11, best);
    putLE32(body, 15, share);
    return body;
}

Bytes chiBaoZiInfoCommand() {
    return commandBody(kChiBaoZiInfo, 10);
}

Bytes chiBaoZiTiLiCommand(uint32_t tili, bool top, uint32_t eaten, uint32_t share) {
    Bytes body = commandBody(kChiBaoZiTiLi, 23);
    putLE32(body, 10, tili);
    body[14] = top ? 1 : 0;
    putLE32(body, 15, eaten);
    putLE32(body, 19, share);
    return body;
}

Bytes moneyTreeCommand(int32_t left, int32_t made, size_t cut) {
    Bytes body = commandBody(kMoneyTree, 18);
    // The cast keeps the bit pattern, so -1 is sent as FF FF FF FF.
    putLE32(body, 10, static_cast<uint32_t>(left));
    putLE32(body, 14, static_cast<uint32_t>(made));
    cutEnd(body, cut);
    return body;
}

// Before the cut the body has room for seven days, 38 bytes, whatever the size of states: extra
// states are ignored, and missing ones leave their slots as commandBody made them.
Bytes accuLoginCommand(const std::vector<uint32_t>& states, size_t cut) {
    Bytes body = commandBody(kAccuLogin, 10 + 4 * kLoginDays);
    for (size_t day = 0; day < kLoginDays && day < states.size(); ++day) {
        putLE32(body, 10 + 4 * day, states[day]);
    }
    cutEnd(body, cut);
    return body;
}

// Finds only message types whose generated code is linked into the program, by full name with
// package. An unknown type or text that does not parse gives an empty result.
Bytes protoTextCommand(const std::string& typeName, const std::string& text) {
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (type == nullptr) {
        return Bytes();
    }
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    // The factory keeps the prototype; the object from New belongs to the caller, hence the
    // unique_ptr.
    std::unique_ptr<google::protobuf::Message> message(prototype->New());
    if (!google::protobuf::TextFormat::ParseFromString(text, message.get())) {
        return Bytes();
    }
    return protoCommand(*message);
}

}  // namespace loopservers
