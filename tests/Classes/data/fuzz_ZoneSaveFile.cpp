// The per-zone save file as a damaged or edited copy may hold it, read at
// login from the writable directory into the base-value store: it loads
// exactly when the bytes are a whole snapshot with its main data, and then
// every id holds the text of its last entry; otherwise the store is not made.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "basedatamanager.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "gamedata.h"
#include "serialize.pb.h"
#include "support/TempDir.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Removed with what is in it at exit.
std::string saveDir() {
    static TempDir dir;
    return dir.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = saveDir();
    engine::FileUtils::getInstance()->setWritablePath(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The zone setting names the file: zone_0.dat when there is none.
    std::ofstream(dir + "zone_0.dat", std::ios::binary | std::ios::trunc) << bytes;

    Proto::Serialize snapshot;
    const bool whole = snapshot.ParseFromString(bytes);
    gamedata* session = gamedata::instance();
    expect(session->init() == whole);
    expect(session->getfilename() == "zone_0.dat");
    expect(basedatamanager::exists() == whole);
    if (whole) {
        expect(session->has_maindata());
        std::map<uint32_t, std::string> last;
        for (const Proto::BaseData& entry : snapshot.data()) {
            last[entry.id()] = entry.value();
        }
        basedatamanager* store = basedatamanager::instance();
        for (const auto& entry : last) {
            expect(store->hasValue(entry.first) && store->getValue(entry.first).str() == entry.second);
        }
        basedatamanager::destroy();
    }
    gamedata::destroy();
    return 0;
}
