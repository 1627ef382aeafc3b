#pragma once
// A player's world for the loopback gateway: the commands it sends once the
// log-in is answered (after the main record and the map screen) and the
// answers to the requests the client sends later, read from a folder of
// readable fixtures and built by the gateway's reply builders, byte for byte
// as the tests build them.
//
// The folder's "index.txt" holds one entry a line ('#' a comment):
//   send KIND [TYPE] FILE [key=value ...] [login=N]
//       a body sent once the log-in is answered; the bodies go in index order;
//       with login=N after the N-th answered log-in only (1 the first)
//   set KEY=VALUE ...
//       settings of the servers the world brings (LoopServers.h's applySetting
//       keys, such as the main record's bu_quan_equip_lv); the program's own
//       flags win over them
//   on REQUEST [times=N] [after=M] [login=L] KIND [TYPE] FILE [key=value ...]
//       a body sent each time (at most N times, from the M+1th on, counted
//       afresh at each log-in; with login=L after the L-th answered log-in
//       only) the client sends REQUEST: a command id, or the type name of the
//       message a 2134 carries; several entries of one request answer in index
//       order
// FILE is a file of the folder; KIND names its builder and form:
//   cards max=N  2003: card lines of CardReplies.h; N the card bag's size
//   evoprop      2019: card lines of CardReplies.h, each card after its next star
//   evoret       2021: card lines of CardReplies.h, each card after a star-up done;
//                sent, the first line; on a request (2018, 2020), the line of
//                the card it names, and none for a card the file lacks
//   compres value=N  2017: one card line of CardReplies.h, the card after its
//                development; N the reply's value (at most 65535)
//   advance      2029: two card lines of CardReplies.h, the hero before a gear
//                advancement and after it
//   cardmax      2008: "max=65", the card bag's new capacity
//   bag          msg.RefreshObject: item lines of BagReplies.h
//   pieces       msg.RefreshObject: new-equipment lines of NewEquipReplies.h
//   handbook     2023: "hero=101 state=2"
//   stages       2039: "stage=101 rounds=3 stars=3"
//   elite part=P the elite stages and the chapter race, lines named by entry=:
//                "entry="stage" stage=5001 rounds=5 stars=3 left=2 buy=1 bought=0",
//                "entry="race" charid=9 name="..." openid="..." stage=103",
//                "entry="result" stage=103 won=0 time=119"; P is stages (2039
//                of the starred stages), counts (2041 of every stage), race
//                (copy.CopyCompetition) or result (copy.CopyCompetitor)
//   mails        2076: "id=1 state=1 from=0 sender="..." title="..." text="..."
//                time=N itemgot=1 money=0 gold=0 item1=900 num1=2" (slots 1-6)
//   mail         2077: one mail line
//   chat line=N  2030: the N-th of the file's chat lines "channel=3 talker=9001
//                name="..." level=20 time=N text="..." target=0 targetname="..."
//                raid=0" (talker 18446744073709551615: a system line); a
//                delivery, sent after the first log-in only (a reconnect does
//                not deliver a line again)
//   notice       2032: one server notice "type=3 text="..."" (row=N for type 6)
//   observe      2209: player cards "charid=9003 name="..." level=25 guild="..."
//                guildrank=0 pkrank=58 hero1=103 star1=3 (heroes 1-4) fight=N";
//                sent, the first line; on a request (2208), the card of the
//                player it names, and none for a player the file lacks
//   fragments    2235: "fragment=7101 num=2"
//   composed     2236: "treasure=7001 thisid=25", the treasure a combine made
//   moneytree    2180: "left=3 made=2"
//   meal         2171: "eat=1 best=36 share=8000", the bun meal's state (eat 1:
//                a meal is open), the player's best count, the share out-eaten
//                (percent x 100)
//   mealresult   2174: "tili=10 top=0 eaten=12 share=6500", a meal's result:
//                stamina gained, the top-eater flag, buns eaten, share beaten
//   acculogin    2175: "day1=0 day2=1 ... day7=0" (1: collectable now)
//   residents    2167: "state=0 left=0" (state 2: levied, left seconds to go)
//   chibirank    2035: "name="..." rank=1 score=900 head=101 vip=0", the
//                player's own entry marked own=1
//   robtime      2232: "protect=3600"
//   robpower     2233: "max=10 power=7 free=600"
//   robcounter   2182: "refresh=2"
//   robcities    2220: "charid=9 name="..." fight=900 item=7101 flag=0 guild=0",
//                at most four cities (missing ones all zero)
//   roblog       2222: "charid=9 name="..." hero1=101 fight=900 time=N result=1
//                again=0 item=7101 read=0" (heroes 1-4)
//   robplayer    2227: "charid=9 name="..." level=12 hero1=101 star1=2 fight=900
//                power=7" (heroes and stars 1-4), a scouted city's holder
//   proto TYPE   2134 carrying the message TYPE (full name) read from
//                protobuf text; rows=FIELD:TABLE[,FIELD:TABLE] names the
//                fields (at any depth) whose values are rows of a table
// A list (handbook, stages, mails, fragments, residents, chibirank, roblog,
// robcities) may open
// with a line "count=N", which must equal its entries (the ranking's: those
// besides the own one). Every id a fixture names that is
// the key of a table row (a card's or item's baseid, a handbook hero, a
// stage, a mail's or report's item, a fragment, the fields of rows=) must
// have that row in the table texts TABLES/NAME.txt (rows of package pb, by
// tbxid); a card, item or mail id appears once in its list.
//
// A fixture that does not read stops the reading at once with the file, line
// and reason, named from the folder's own name: "world/cards.txt:12: unknown
// key 'stra'"; nothing is built then, so the gateway never starts half-fed.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LoopServers.h"

namespace loopservers {

struct World {
    std::vector<Bytes> push;              // in the index's order
    std::set<size_t> pushFirstLogInOnly;  // indices of `push` sent after the first log-in only
    // Bodies sent after one answered log-in only (login=N: 1 the first), after
    // `push`, in the index's order; apart from `push`, so that a reader of
    // `push` alone never sends them at every log-in.
    std::vector<std::pair<int, Bytes>> pushAtLogIn;
    std::vector<Script> scripts;  // in the index's order
    // What each push body is, e.g. "2003 cards.txt"; then what each script
    // answers, e.g. "on 2079: 2077 mail_read.txt".
    std::vector<std::string> contents;
    // Indices of `push` built by the kind "stages" (the dungeon progress 2039).
    std::set<size_t> pushDungeonProgress;
    // The "set" entries' settings, in the index's order.
    std::vector<std::pair<std::string, std::string>> settings;
};

// Reads `dir`/index.txt and its fixtures, checking ids against the table
// texts in `tablesDir`; false with the error (as above) when any fails.
bool loadWorld(const std::string& dir, const std::string& tablesDir, World& world, std::string& error);

// The servers' settings of a world run: a fresh config with the world's
// "set" entries, then the given ones over them in order (a key "config"
// names a config file); false with the error of the first that fails.
bool settingsOverWorld(const World& world, const std::vector<std::pair<std::string, std::string>>& given,
                       Config& config, std::string& error);

// The folder a world's tables are read from when none is given: "tables"
// beside the world folder (the sample set's layout).
std::string defaultWorldTables(const std::string& dir);

// Names for the gateway's log: a command id, with the type of a 2134
// ("2134 massive.RequestSignInInfoCmd") or the quoted text of a GM command
// line ("2031 \"//item 1001 5\"", control bytes escaped).
std::string describeBody(const Bytes& body);

}  // namespace loopservers
