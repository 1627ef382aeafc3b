// Hostile submitted results: a result (protobuf text, else wire form) replayed
// on the three-area stage; the first byte gives the revives granted.
#include <google/protobuf/text_format.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "BattleVerifier.h"
#include "RoundTestSupport.h"

namespace {

struct Setup {
    Setup() { RoundTest::loadTables(); }
    RoundTest::StageFiles files;
    msg::RefreshMapData map = RoundTest::stage(105);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) {
        return 0;
    }
    std::vector<bool> revives;
    for (int bit = 0; bit < 3; ++bit) {
        revives.push_back(((data[0] >> bit) & 1) != 0);
    }
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    battle::ReqLeaveMap result;
    google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
    const bool parsed =
        google::protobuf::TextFormat::ParseFromString(body, &result) || result.ParseFromString(body);
    google::protobuf::SetLogHandler(previous);
    if (!parsed) {
        return 0;
    }
    BattleVerifier(setup.map).verify(result, revives);
    return 0;
}
