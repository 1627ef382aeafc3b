#pragma once
// The zone file "zov.xml": login servers, zones, named URLs and switches,
// reconnect values. Downloaded at every start; values stay text and are
// converted where they are used.
#include <map>

#include "ConfigReader.h"

namespace config {

struct zov_t {
    struct clientver_t {
        Value verid;  // lowest application version allowed
        void load(const Doc& doc, Node e);
    };
    struct crashreport_t {
        Value baseUrl;
        void load(const Doc& doc, Node e);
    };
    struct gamemodel_t {
        Value type;  // "normal", anything else is review mode
        void load(const Doc& doc, Node e);
    };
    struct paymodel_t {
        Value type;  // "ok" enables top-ups
        void load(const Doc& doc, Node e);
    };
    struct reconn_t {
        Value disconn_interval;  // seconds after a loss before a gateway login
        Value interval;          // seconds between gateway connect attempts
        Value maxcount;          // gateway connect attempts per login
        void load(const Doc& doc, Node e);
    };
    struct server_t {
        Value id;
        Value ip;
        Value port;
        void load(const Doc& doc, Node e);
    };
    struct url_t {
        Value link;
        Value name;
        void load(const Doc& doc, Node e);
    };
    struct pelando_t {
        Value type;  // "ok" shows the VIP-club button
        void load(const Doc& doc, Node e);
    };
    struct zone_t {
        Value id;
        Value name;
        Value noticeid;
        Value state;     // 1 and 2 have markers; 2 is maintenance
        Value statenew;  // the zone's resource version tag
        void load(const Doc& doc, Node e);
    };

    clientver_t clientver;
    crashreport_t crashreport;
    gamemodel_t gamemodel;
    paymodel_t paymodel;
    reconn_t reconn;
    server_t server;
    std::map<Value, server_t> servers;  // login servers, in key order
    std::map<Value, url_t> url;         // keyed by entry name
    pelando_t pelando;
    std::map<Value, zone_t> zone;  // keyed by zone number

    void load(const Doc& doc, Node e);

    // Lookups never insert into the shared maps.
    const url_t* findUrl(const char* name) const;
    // The link of a named entry; the empty text when there is none.
    Value urlLink(const char* name) const;
    const zone_t* findZone(unsigned int number) const;

    // Traces every port outside 1..65535 and every negative or non-numeric
    // reconnect value; returns false when any was found. Consumers use
    // to_port/to_count, which refuse the same values.
    bool validate() const;
};

}  // namespace config
