/*
 * Parses castle war texts into a message the caller supplies, and reads scene and expedition point
 * requests back from a gateway. Requests that do not parse are left out of the lists and counts.
 */
#include "CastleWarReplies.h"

#include <google/protobuf/text_format.h>

#include <cstdio>

#include "newmassive.pb.h"

namespace loopservers {

// The caller's message object decides which type the text must match; its contents should be used
// only after a true return.
bool readCastleWarText(const std::string& text, google::protobuf::Message& message) {
    if (!google::protobuf::TextFormat::ParseFromString(text, &message)) {
        std::fprintf(stderr, "castleWarReply: cannot read the %s text\n", message.GetTypeName().c_str());
        return false;
    }
    return true;
}

std::vector<battle::EnterScene> enterSceneRequests(const Gateway& gateway) {
    std::vector<battle::EnterScene> requests;
    for (const Bytes& bytes : gateway.protoMessages(battle::EnterScene().GetTypeName())) {
        battle::EnterScene request;
        if (request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            requests.push_back(request);
        }
    }
    return requests;
}

// Built on enterSceneRequests(), so entry i belongs to the i-th request that parsed, not to the
// i-th received.
std::vector<uint32_t> enterScenePlaces(const Gateway& gateway) {
    std::vector<uint32_t> places;
    for (const battle::EnterScene& request : enterSceneRequests(gateway)) {
        places.push_back(request.place());
    }
    return places;
}

size_t expeditionPointRequests(const Gateway& gateway) {
    size_t count = 0;
    for (const Bytes& bytes : gateway.protoMessages(newmassive::ReqExpeditionPoint().GetTypeName())) {
        newmassive::ReqExpeditionPoint request;
        // Parsing serves only as a check here: the content is dropped and a malformed request adds
        // 0.
        count += request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) ? 1 : 0;
    }
    return count;
}

}  // namespace loopservers
