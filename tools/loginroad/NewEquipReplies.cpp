/*
 * Turns plain values or fixture text into protobuf messages wrapped by protoCommand, and decodes
 * the messages a Gateway holds back into typed vectors. The fixture path runs from
 * newEquipPiecesCommand through readFixtureLines to readPiece, which fills one object a line; a
 * refused line discards the whole message. The reading path selects messages by their protobuf
 * type name.
 */
#include "NewEquipReplies.h"

#include "FixtureLines.h"
#include "message.pb.h"

namespace loopservers {

namespace {

// Fills the piece word by word through the callback, then checks that both ids were named. A false
// return can leave the piece partly filled, so the caller has to drop it.
bool readPiece(const std::string& line, msg::t_Object& piece, std::string* why) {
    bool sawId = false;
    bool sawBase = false;
    piece.set_num(1);
    const bool known = readFixtureWords(
        line,
        [&](const std::string& key, uint64_t value, std::string& refused) {
            // thisid and owner are stored as 64 bits; checking the others before the cast keeps
            // 4294967296 from silently becoming 0.
            if (key != "thisid" && key != "owner" && !fixtureFits(value, 4)) {
                refused = "'" + key + "' does not fit 4 bytes";
                return false;
            }
            const uint32_t value32 = static_cast<uint32_t>(value);
            if (key == "thisid") {
                piece.set_thisid(value), sawId = true;
            } else if (key == "baseid") {
                piece.set_baseid(value32), sawBase = true;
            } else if (key == "num") {
                piece.set_num(value32);
            } else if (key == "owner") {
                piece.set_ne_ownerid(value);
            } else if (key == "level") {
                piece.set_newequiplv(value32);
            } else if (key == "star") {
                piece.set_newequipstar(value32);
            } else {
                return false;
            }
            return true;
        },
        why);
    // Entered only when the words were accepted, so a reason already given is not overwritten.
    // With both ids missing, thisid is the one reported.
    if (known && (!sawId || !sawBase)) {
        *why = sawId ? "no baseid" : "no thisid";
    }
    return known && sawId && sawBase;
}

template <class M>
std::vector<M> decoded(const Gateway& gateway) {
    std::vector<M> messages;
    for (const Bytes& bytes : gateway.protoMessages(M().GetTypeName())) {
        M message;
        // Bytes that fail to parse are left out, so the result can be shorter than the gateway's
        // list.
        if (message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            messages.push_back(message);
        }
    }
    return messages;
}

}  // namespace

Bytes newEquipDataCommand(const std::vector<std::vector<uint64_t>>& sets,
                          const std::vector<uint32_t>& defendIndex) {
    equip::NewEquipData message;
    for (const std::vector<uint64_t>& set : sets) {
        equip::NewEquipIndexData* hero = message.add_data();
        // Zeros are added too, because a slot is known only by its place: {31, 0, 32} keeps 32
        // third.
        for (uint64_t id : set) {
            hero->add_index()->set_itemid(id);
        }
    }
    for (uint32_t position : defendIndex) {
        message.add_defendindex(position);
    }
    return protoCommand(message);
}

Bytes newEquipPiecesCommand(const std::string& fixture, FixtureError* error) {
    msg::RefreshObject message;
    if (!readFixtureLines(
            fixture, "piece",
            [&](const std::string& line, std::string* why) {
                // The object joins the message before its line is read; a failed line leaves it
                // there half filled, which is why the error path returns an empty body instead of
                // the message.
                return readPiece(line, *message.add_objs(), why);
            },
            error)) {
        return Bytes();
    }
    return protoCommand(message);
}

Bytes equipRedPointCommand(const std::vector<std::pair<uint64_t, std::vector<bool>>>& records,
                           uint32_t status) {
    card::EquipRedPoint message;
    for (const auto& record : records) {
        card::EquipRed* red = message.add_show_equip_red();
        red->set_cardid(record.first);
        for (bool flag : record.second) {
            red->add_position(flag);
        }
    }
    message.set_status(status);
    return protoCommand(message);
}

std::vector<equip::NewEquipAutoWear> receivedAutoWears(const Gateway& gateway) {
    return decoded<equip::NewEquipAutoWear>(gateway);
}

std::vector<card::EquipRedPoint> receivedRedPoints(const Gateway& gateway) {
    return decoded<card::EquipRedPoint>(gateway);
}

}  // namespace loopservers
