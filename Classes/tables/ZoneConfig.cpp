/*
 * Fills the zov_t tree from a parsed configuration document and answers lookups on the result. The
 * top-level load goes through the sections by name, and the nested load functions list the values
 * each section takes. Checking is a separate pass: load does not call validate, so a caller that
 * wants bad ports or counts reported has to run it after loading.
 */
#include "ZoneConfig.h"

#include "Trace.h"

namespace config {

void zov_t::clientver_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(verid)});
}
void zov_t::crashreport_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(baseUrl)});
}
void zov_t::gamemodel_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(type)});
}
void zov_t::paymodel_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(type)});
}
void zov_t::pelando_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(type)});
}

void zov_t::reconn_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(disconn_interval), CONFIG_VALUE(interval), CONFIG_VALUE(maxcount)});
}

void zov_t::server_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(id), CONFIG_VALUE(ip), CONFIG_VALUE(port)});
}

void zov_t::url_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(link), CONFIG_VALUE(name)});
}

void zov_t::zone_t::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(id), CONFIG_VALUE(name), CONFIG_VALUE(noticeid), CONFIG_VALUE(state),
                 CONFIG_VALUE(statenew)});
}

// A null node leaves every member as it was. Nothing is returned, so a caller that must know
// whether anything was read has to check the node itself.
void zov_t::load(const Doc& doc, Node e) {
    if (e == nullptr) {
        return;
    }
    load_struct(doc, e, "clientver", clientver);
    load_struct(doc, e, "crashreport", crashreport);
    load_struct(doc, e, "gamemodel", gamemodel);
    load_struct(doc, e, "paymodel", paymodel);
    load_struct(doc, e, "reconn", reconn);
    load_struct(doc, e, "server", server);
    load_map("servers", "server", servers, doc, e);
    load_map("url", "url", url, doc, e);
    load_struct(doc, e, "pelando", pelando);
    load_map("zone", "zone", zone, doc, e);
}

// The pointer aims into the map itself and is good only while that entry stays there.
const zov_t::url_t* zov_t::findUrl(const char* name) const {
    auto it = url.find(Value(name));
    return it == url.end() ? nullptr : &it->second;
}

// Returns a copy, so it does not depend on the map afterwards. A missing entry and an entry with
// an empty link look the same here; findUrl tells them apart.
Value zov_t::urlLink(const char* name) const {
    const url_t* u = findUrl(name);
    return u == nullptr ? Value() : u->link;
}

const zov_t::zone_t* zov_t::findZone(unsigned int number) const {
    auto it = zone.find(Value(number));
    return it == zone.end() ? nullptr : &it->second;
}

bool zov_t::validate() const {
    // A bad value only clears this flag and the loops go on, so one run traces all the bad values
    // they meet.
    bool ok = true;
    for (const auto& entry : servers) {
        uint16_t port = 0;
        if (!to_port(entry.second.port, port)) {
            TRACE("zov.xml: login server %s has a bad port \"%s\"", entry.first.c_str(),
                  entry.second.port.c_str());
            ok = false;
        }
    }
    const std::pair<const char*, const Value*> counts[] = {{"disconn_interval", &reconn.disconn_interval},
                                                           {"interval", &reconn.interval},
                                                           {"maxcount", &reconn.maxcount}};
    for (const auto& c : counts) {
        int n = 0;
        // An empty value counts as not configured and passes; "-1" is traced and makes the result
        // false.
        if (!c.second->empty() && !to_count(*c.second, n)) {
            TRACE("zov.xml: reconn %s has a bad value \"%s\"", c.first, c.second->c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace config
