#pragma once
// Builders of the gateway's daily-play replies for the tests: the city's
// residents (2167, 2169), bun eating (2171, 2172, 2174), the money tree
// (2180), the login days (2175), and the sign-in, task, treasure-hunt and event messages; and the
// decoding of the sign-in and treasure-hunt requests the game sent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LoopServers.h"
#include "massive.pb.h"
#include "message.pb.h"

namespace loopservers {

// One resident of a 2167: state and seconds left.
using Resident = std::pair<uint16_t, uint32_t>;

// 2167: the count at 10, the residents from 12, 6 bytes each.
Bytes residentListCommand(const std::vector<Resident>& residents);
// 2169: index, state and seconds left, then the reward amounts (each entry 4
// unread bytes and the amount). `cut` bytes are taken off the end.
Bytes residentOneCommand(uint16_t index, uint16_t state, uint32_t left, const std::vector<uint32_t>& rewards,
                         size_t cut = 0);
// 2171: can-eat byte, best count, share out-eaten (percent × 100).
Bytes chiBaoZiTimeCommand(bool canEat, uint32_t best, uint32_t share);
// 2172: header only.
Bytes chiBaoZiInfoCommand();
// 2174: stamina, top-eater flag, buns eaten, share beaten (percent × 100).
Bytes chiBaoZiTiLiCommand(uint32_t tili, bool top, uint32_t eaten, uint32_t share);
// 2180: shakes left and made. `cut` bytes are taken off the end.
Bytes moneyTreeCommand(int32_t left, int32_t made, size_t cut = 0);
// 2175: the seven login days' states from 10, 4 bytes each. `cut` bytes are
// taken off the end.
Bytes accuLoginCommand(const std::vector<uint32_t>& states, size_t cut = 0);

// A protobuf reply from its text form ("days: 3 amount: 5"), in a 2134;
// empty when the text does not parse.
Bytes protoTextCommand(const std::string& typeName, const std::string& text);

// The requests of this type the gateway received, in order.
template <class Message>
std::vector<Message> protoRequests(const Gateway& gateway) {
    std::vector<Message> requests;
    for (const Bytes& bytes : gateway.protoMessages(Message().GetTypeName())) {
        Message request;
        if (request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            requests.push_back(request);
        }
    }
    return requests;
}

}  // namespace loopservers
