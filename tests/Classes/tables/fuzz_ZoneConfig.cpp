// The zone file "zov.xml" as the update server sends it, through the reader
// the configuration loader uses: parsed, read into the zone structure twice
// (loads merge), checked, and looked up as the start-up scene, the login
// road and the update download do. Every entry of a keyed map must be found
// again by its key, and the check must refuse exactly the ports and counts
// the conversions refuse.
#include <cstddef>
#include <cstdint>

#include "ConfigReader.h"
#include "ZoneConfig.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    config::Doc doc;
    config::Node root = config::parse_document(doc, reinterpret_cast<const char*>(data), size);
    config::zov_t zone;
    zone.load(doc, root);
    zone.load(doc, root);
    bool ok = true;
    for (const auto& entry : zone.servers) {
        uint16_t port = 0;
        ok = config::to_port(entry.second.port, port) && ok;
        (void)static_cast<int>(entry.second.id);
        (void)entry.second.ip.str();
    }
    for (const config::Value* count :
         {&zone.reconn.disconn_interval, &zone.reconn.interval, &zone.reconn.maxcount}) {
        int n = 0;
        ok = (count->empty() || config::to_count(*count, n)) && ok;
    }
    expect(zone.validate() == ok);
    for (const auto& entry : zone.url) {
        const config::zov_t::url_t* found = zone.findUrl(entry.first.c_str());
        expect(found != nullptr && found == &entry.second);
        expect(zone.urlLink(entry.first.c_str()).str() == entry.second.link.str());
    }
    for (const auto& entry : zone.zone) {
        const config::zov_t::zone_t& z = entry.second;
        (void)static_cast<int>(z.id);
        (void)static_cast<int>(z.noticeid);
        (void)static_cast<int>(z.state);
        (void)z.statenew.str();
        (void)zone.findZone(static_cast<unsigned int>(entry.first));
    }
    (void)zone.findUrl("HttpURL");
    (void)zone.urlLink("RegisteURL");
    (void)zone.findZone(7);
    (void)static_cast<int>(zone.clientver.verid);
    return 0;
}
