// Every command handler's registration table (its <Handler>Rows.def, the
// player-property handler's PropertyRows.def) against the handlers as they
// run: each row at its place, its key a real command id or message type, its
// method a member of its handler, registered by its handler's init exactly as
// the table lists, and taken by no handler after it unless the row says it is
// replaced. Every handler of the registry has its table. Wrong tables show that
// the check catches each kind of fault.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ArmyCmdHandler.h"
#include "AtkCmdHandler.h"
#include "CardUser_cmdhandler.h"
#include "ChatUserCmdHandler.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "CopyCmdHandler.h"
#include "FriendCmdHandler.h"
#include "Mail_cmdhandler.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "PropertyCmdHandler.h"
#include "ProtoCmdHandler.h"
#include "PvpUserCmdHandler.h"
#include "RechargeCmdHandler.h"
#include "RobUserCmdHandler.h"
#include "TaskControlCmdHandler.h"
#include "UnitFightCmdHandler.h"

namespace {

// State says what a row claims: built and replaced rows must be registered by their own handler,
// while an open row must not be. A replaced row's key must also be registered again later, by a
// further row of its table or by a later handler. The row macros paste these names onto their own,
// so renaming a value means renaming the matching ZOV_ROW_METHOD_ and ZOV_ROW_RECORD_ macros and
// the word in the tables.
enum class State { built, replaced, open };

// The row macros and one test fill a Row by position, so the order of the fields must stay in step
// with them.
struct Row {
    // Counted from 1, so the row at index i must carry i + 1.
    int number;
    bool binary;
    uint32_t id;         // binary rows
    uint32_t recordId;   // the record type's own id, for a binary row that is written; else 0
    std::string key;     // the id's digits or the message's full type name
    std::string method;  // the handler's member
    State state;
};

// Tests copy a Table and spoil the copy, so the check takes the table as an argument and reads
// nothing else about the handler's rows.
struct Table {
    std::string handler;  // its name in the registry
    // A value to compare with the entry's order, not an index into the list: the entry of
    // Mail_cmdhandler has order 100.
    int order;            // its place in the registry
    std::vector<Row> rows;
};

// A written row's method and record are named here, so a table whose row names
// a method its handler lacks, or a record that does not exist, does not build.
#define ZOV_ROW_METHOD_built(name) (static_cast<void>(&ZOV_ROW_HANDLER::on_##name), "on_" #name)
// A replaced row is still written code, so its method has to exist just as for a built one.
#define ZOV_ROW_METHOD_replaced(name) ZOV_ROW_METHOD_built(name)
// An open row only turns the name into text, so its method need not exist yet; the record macro
// below likewise yields 0 without naming the record.
#define ZOV_ROW_METHOD_open(name) "on_" #name
#define ZOV_ROW_RECORD_built(record) Cmd::record::ID
#define ZOV_ROW_RECORD_replaced(record) Cmd::record::ID
#define ZOV_ROW_RECORD_open(record) 0u
// The id goes in twice, as a number and as its spelling, which lets the check compare the two. The
// record name also gives the method: stShowMailDetail becomes on_stShowMailDetail. The state must
// be the bare word built, replaced or open, because it is pasted into the macro names.
#define ZOV_CMD_ROW(number, id, record, state) \
    Row{number, true, id, ZOV_ROW_RECORD_##state(record), #id, ZOV_ROW_METHOD_##state(record), State::state},
// Package and message are joined with a dot, so Union and create_union give the key
// Union.create_union and the method on_create_union. The message type appears only as text here,
// which is why its existence is checked at run time.
#define ZOV_MSG_ROW(number, package, message, state) \
    Row{number, false, 0, 0, #package "." #message, ZOV_ROW_METHOD_##state(message), State::state},
// The group plays no part in the registration and is dropped here; the last test expands the same
// rows again to read it.
#define PROPERTY_CMD(number, id, record, group, state) ZOV_CMD_ROW(number, id, record, state)
#define PROPERTY_MSG(number, package, message, group, state) ZOV_MSG_ROW(number, package, message, state)

// Built once, on the first call, and kept for the whole run, so references into it stay valid.
// ZOV_ROW_HANDLER is looked up where a row is expanded, so it has to name the right class around
// each include and be undefined before the next table defines it anew.
const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
#define ZOV_ROW_HANDLER ChatUserCmdHandler
        {"ChatUserCmdHandler",
         CmdHandlerMgr::Chat,
         {
#include "ChatUserRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER PvpUserCmdHandler
        {"PvpUserCmdHandler",
         CmdHandlerMgr::Pvp,
         {
#include "PvpUserRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER RechargeCmdHandler
        {"RechargeCmdHandler",
         CmdHandlerMgr::Recharge,
         {
#include "RechargeRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER UnitFightCmdHandler
        {"UnitFightCmdHandler",
         CmdHandlerMgr::UnitFight,
         {
#include "UnitFightRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER ArmyCmdHandler
        {"ArmyCmdHandler",
         CmdHandlerMgr::Army,
         {
#include "ArmyRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER AtkCmdHandler
        {"AtkCmdHandler",
         CmdHandlerMgr::Atk,
         {
#include "AtkRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER CardUser_cmdhandler
        {"CardUser_cmdhandler",
         CmdHandlerMgr::CardUser,
         {
#include "CardUserRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER CopyCmdHandler
        {"CopyCmdHandler",
         CmdHandlerMgr::Copy,
         {
#include "CopyRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER FriendCmdHandler
        {"FriendCmdHandler",
         CmdHandlerMgr::Friend,
         {
#include "FriendRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER Mail_cmdhandler
        {"Mail_cmdhandler",
         CmdHandlerMgr::Mail,
         {
#include "MailRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER PropertyCmdHandler
        {"PropertyCmdHandler",
         CmdHandlerMgr::Property,
         {
#include "PropertyRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER ProtoCmdHandler
        {"ProtoCmdHandler",
         CmdHandlerMgr::Proto,
         {
#include "ProtoRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER TaskControlCmdHandler
        {"TaskControlCmdHandler",
         CmdHandlerMgr::TaskControl,
         {
#include "TaskControlRows.def"
         }},
#undef ZOV_ROW_HANDLER
#define ZOV_ROW_HANDLER RobUserCmdHandler
        {"RobUserCmdHandler",
         CmdHandlerMgr::RobUser,
         {
#include "RobUserRows.def"
         }},
#undef ZOV_ROW_HANDLER
    };
    return all;
}

// An unknown name fails the running test but still returns a table, an empty one, so the caller
// can go on.
const Table& tableOf(const std::string& handler) {
    for (const Table& t : tables()) {
        if (t.handler == handler) {
            return t;
        }
    }
    ADD_FAILURE() << "no table for " << handler;
    // Static because the function returns a reference, which must outlive the call.
    static const Table none{};
    return none;
}

// Runs the inits of only the handlers `keep` accepts on a new connection
// object, then puts the registry back as it was.
void withHandlers(const std::function<bool(const CmdHandlerMgr::Entry&)>& keep,
                  const std::function<void(CmdHandler&)>& check) {
    CmdHandlerMgr* mgr = CmdHandlerMgr::instance();
    // A copy of the full list: the loop below removes handlers from the registry, and the copy is
    // also what they are restored from.
    const std::vector<CmdHandlerMgr::Entry> all = mgr->handlers();
    // An existing connection has already run its handlers' inits, so it must go before instance()
    // can build one from the reduced registry.
    CmdHandler::destroy();
    for (const CmdHandlerMgr::Entry& entry : all) {
        if (!keep(entry)) {
            mgr->remove(entry.handler);
        }
    }
    check(*CmdHandler::instance());
    // The connection with only some handlers must not be left for the next caller of instance().
    CmdHandler::destroy();
    for (const CmdHandlerMgr::Entry& entry : all) {
        // The filter is asked a second time here, so it must give the same answer for an entry
        // both times; otherwise a handler would be lost or added twice.
        if (!keep(entry)) {
            mgr->add(entry.order, entry.name, entry.handler);
        }
    }
}

// This tells only that the key is held, not by which handler. The callers find that out by
// choosing which handlers run.
bool registered(CmdHandler& connection, const Row& row) {
    return row.binary ? connection.cmd_dispatcher().has(row.id) : connection.msg_dispatcher().has(row.key);
}

// Gives text such as "row 2 (2077, on_stShowMailDetail)". Several tests compare against this
// wording, so a change of format has to be made there too.
std::string where(const Row& row) {
    return "row " + std::to_string(row.number) + " (" + row.key + ", " + row.method + ")";
}

// The connection registers 2134 and 2050 itself, after every handler.
constexpr uint32_t kConnectionCmds[] = {2134, 2050};

// What is wrong with a table against the registry and its handler; empty when
// the table is right.
std::vector<std::string> problems(const Table& table) {
    std::vector<std::string> found;
    auto problem = [&found, &table](const std::string& text) {
        found.push_back(table.handler + ": " + text);
    };

    // A wrong place is reported and the check goes on, but without an entry of that name there is
    // no init to run, so the check ends there rather than report every written row as
    // unregistered.
    bool listed = false;
    for (const CmdHandlerMgr::Entry& entry : CmdHandlerMgr::instance()->handlers()) {
        if (table.handler == entry.name) {
            listed = true;
            if (entry.order != table.order) {
                problem("at place " + std::to_string(entry.order) + " of the registry, not " +
                        std::to_string(table.order));
            }
        }
    }
    if (!listed) {
        problem("not in the registry");
        return found;
    }

    // Places, keys, and repeats inside the table.
    std::set<uint32_t> cmds;
    std::set<std::string> msgs;
    // Indexes of rows whose key comes again further down the same table; the check against later
    // handlers leaves them out.
    std::set<size_t> replacedInTable;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        // With rows 3 and 4 exchanged, index 2 holds number 4, which is reported as row 4 standing
        // at place 3.
        if (row.number != static_cast<int>(i) + 1) {
            problem(where(row) + " stands at place " + std::to_string(i + 1));
        }
        // A binary row is judged by its id, a message row by its full type name, which must be
        // among the message types compiled into the program.
        if (row.binary) {
            // The id must lie in 1 to 65535 and be spelt as plain decimal digits, since the key is
            // compared as text. Only an id that passes is then held against its record's own id,
            // and open rows skip that, having no record.
            if (row.id == 0 || row.id > 0xFFFF || row.key != std::to_string(row.id)) {
                problem(where(row) + ": not a 16-bit command id");
            } else if (row.state != State::open && row.id != row.recordId) {
                problem(where(row) + ": its record is command " + std::to_string(row.recordId));
            }
        } else if (google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(row.key) ==
                   nullptr) {
            problem(where(row) + ": no such message type");
        }
        // Open rows add nothing to the expected keys and take no part in the search for repeats.
        if (row.state == State::open) {
            continue;
        }
        // The two inserts return different types, so both are cast to void to fit one conditional
        // expression. A repeated key enters its set once, so the sizes compared below count keys,
        // not rows.
        row.binary ? static_cast<void>(cmds.insert(row.id)) : static_cast<void>(msgs.insert(row.key));
        // The search only looks ahead, so of several rows with one key the last counts as current
        // and each earlier one must be marked replaced. It stops at the first repeat, giving at
        // most one such problem for a row.
        for (size_t j = i + 1; j < table.rows.size(); ++j) {
            const Row& later = table.rows[j];
            if (later.state != State::open && later.binary == row.binary && later.key == row.key) {
                replacedInTable.insert(i);
                if (row.state != State::replaced) {
                    problem(where(row) + ": row " + std::to_string(later.number) +
                            " registers its key again; mark it replaced");
                }
                break;
            }
        }
    }

    // The handler's init alone registers exactly the written rows.
    withHandlers([&table](const CmdHandlerMgr::Entry& e) { return table.handler == e.name; },
                 [&](CmdHandler& connection) {
                     for (const Row& row : table.rows) {
                         // Replaced rows are wanted here too: with no other handler in the
                         // registry, nothing else accounts for their key.
                         const bool wanted = row.state != State::open;
                         if (registered(connection, row) != wanted) {
                             problem(where(row) + (wanted ? ": not registered by its handler"
                                                          : ": open, yet registered by its handler"));
                         }
                     }
                     // Counts the connection's own commands that the table does not list itself;
                     // one that it does list is already in cmds and must not be counted twice.
                     size_t ownCmds = 0;
                     for (uint32_t id : kConnectionCmds) {
                         ownCmds += cmds.count(id) == 0 ? 1 : 0;
                     }
                     // The loop above sees only keys the table names, so this count is what finds
                     // a command the table leaves out. With neither connection command listed, a
                     // dispatcher of 12 means the handler registered 10; a table of 9 commands
                     // expects 9 + 2 = 11 and is reported.
                     if (connection.cmd_dispatcher().size() != cmds.size() + ownCmds) {
                         problem("registers " + std::to_string(connection.cmd_dispatcher().size() - ownCmds) +
                                 " commands, its table " + std::to_string(cmds.size()));
                     }
                     // Message types need no allowance, as the connection's own registrations are
                     // both commands.
                     if (connection.msg_dispatcher().size() != msgs.size()) {
                         problem("registers " + std::to_string(connection.msg_dispatcher().size()) +
                                 " message types, its table " + std::to_string(msgs.size()));
                     }
                 });

    // A handler after it takes a key only where the table says so.
    withHandlers([&table](const CmdHandlerMgr::Entry& e) { return e.order > table.order; },
                 [&](CmdHandler& connection) {
                     for (size_t i = 0; i < table.rows.size(); ++i) {
                         const Row& row = table.rows[i];
                         // A key repeated inside the table needs no later handler to replace it;
                         // its last row is still checked here.
                         if (row.state == State::open || replacedInTable.count(i) != 0) {
                             continue;
                         }
                         // The table's own handler is not running now, so a key found here was
                         // registered after it. That includes 2134 and 2050, which the connection
                         // registers whichever handlers are kept.
                         const bool taken = registered(connection, row);
                         if (taken && row.state != State::replaced) {
                             problem(where(row) + ": a later handler replaces it; mark it replaced");
                         } else if (!taken && row.state == State::replaced) {
                             problem(where(row) + ": marked replaced, but nothing registers its key later");
                         }
                     }
                 });
    return found;
}

// Each problem goes on its own indented line; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        out << "\n  " << line;
    }
    return out.str();
}

class HandlerRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // As at start-up: the city-robbing handler joins the registry last,
        // before the connection is built.
        MainCmdHandlerRegisterMgr::instance()->reg();
        // Drops a connection left from before, so the next instance() is built with the complete
        // registry.
        CmdHandler::destroy();
    }
    void TearDown() override { CmdHandler::destroy(); }
};

// The lists are compared element by element, so a new handler needs its table, and at the matching
// position in tables().
TEST_F(HandlerRowsTest, EveryHandlerOfTheRegistryHasOneTable) {
    std::vector<std::string> registry;
    for (const CmdHandlerMgr::Entry& entry : CmdHandlerMgr::instance()->handlers()) {
        registry.push_back(entry.name);
    }
    std::vector<std::string> listed;
    for (const Table& t : tables()) {
        listed.push_back(t.handler);
    }
    // In the registry's order, each once.
    EXPECT_EQ(registry, listed);
}

// Uses an expectation rather than an assertion, so one wrong table does not hide the problems of
// those after it.
TEST_F(HandlerRowsTest, EveryTableIsItsHandlersRegistration) {
    for (const Table& t : tables()) {
        const std::vector<std::string> found = problems(t);
        EXPECT_TRUE(found.empty()) << joined(found);
    }
}

TEST_F(HandlerRowsTest, AtStartUpEveryRowThatIsNotReplacedIsRegistered) {
    // The set-up destroyed the connection, so this call builds it and runs the inits of the whole
    // registry.
    CmdHandler* running = CmdHandler::instance();
    for (const Table& t : tables()) {
        for (const Row& row : t.rows) {
            // Replaced rows are left out: their key is present as well, but that would say nothing
            // about their own handler.
            if (row.state == State::built) {
                EXPECT_TRUE(registered(*running, row)) << t.handler << " " << where(row);
            }
        }
    }
}

TEST_F(HandlerRowsTest, OnlyTheFirstOnlineNoticeIsReplaced) {
    // Across all tables the one key that two rows share: the online notice,
    // which the player-property handler takes over from the earlier one.
    std::vector<std::string> replaced;
    // Holds command ids and message names together; digits and full type names cannot be mistaken
    // for each other.
    std::set<std::string> keys;
    std::vector<std::string> shared;
    for (const Table& t : tables()) {
        for (const Row& row : t.rows) {
            if (row.state == State::replaced) {
                replaced.push_back(t.handler + " " + where(row));
            }
            // The insert fails when an earlier row already holds the key, so the later of the two
            // is recorded. The row of AtkCmdHandler comes first in tables() and enters 2148, and
            // the row of PropertyCmdHandler then lands in the shared list.
            if (row.state != State::open && !keys.insert(row.key).second) {
                shared.push_back(t.handler + " " + where(row));
            }
        }
    }
    EXPECT_EQ(std::vector<std::string>{"AtkCmdHandler row 1 (2148, on_stNotifyUserOnline)"}, replaced);
    EXPECT_EQ(std::vector<std::string>{"PropertyCmdHandler row 2 (2148, on_stNotifyUserOnline)"}, shared);
}

TEST_F(HandlerRowsTest, TheCheckFindsEachFaultOfAWrongTable) {
    // Each probe spoils a copy of a right table in one way and names a text that at least one of
    // the problems must contain. Further problems are allowed, as one fault often shows up in
    // several checks.
    struct Probe {
        const char* what;
        const char* handler;
        std::function<void(Table&)> spoil;
        const char* expected;  // in one of the problems found
    };
    const Probe probes[] = {
        {"a wrong command id", "Mail_cmdhandler",
         [](Table& t) {
             // Id and key change together, so the spelling check passes and the row gets as far as
             // the comparison with its record, which still says 2077.
             t.rows[1].id = 2078;
             t.rows[1].key = "2078";
         },
         "row 2 (2078, on_stShowMailDetail): its record is command 2077"},
        {"a wrong command id, not registered either", "Mail_cmdhandler",
         [](Table& t) {
             // The same fault as above, seen by the other check: the handler's init registers
             // 2077, so 2078 is missing from the dispatcher.
             t.rows[1].id = 2078;
             t.rows[1].key = "2078";
         },
         "row 2 (2078, on_stShowMailDetail): not registered by its handler"},
        {"an id past 16 bits", "ProtoCmdHandler",
         [](Table& t) {
             // Above the 16-bit limit of 65535, with the key matching so that only the range can
             // be at fault.
             t.rows[0].id = 70000;
             t.rows[0].key = "70000";
         },
         "row 1 (70000, on_stProtoMessage_Lua): not a 16-bit command id"},
        {"a misspelt message type", "ArmyCmdHandler", [](Table& t) { t.rows[0].key = "Union.create_unoin"; },
         "row 1 (Union.create_unoin, on_create_union): no such message type"},
        {"two rows changed places", "CopyCmdHandler", [](Table& t) { std::swap(t.rows[2], t.rows[3]); },
         "row 4 (2043, on_stNotifyActivityMap) stands at place 3"},
        {"a row left out", "RobUserCmdHandler", [](Table& t) { t.rows.pop_back(); },
         "registers 10 commands, its table 9"},
        {"a written row marked open", "FriendCmdHandler", [](Table& t) { t.rows[6].state = State::open; },
         "row 7 (newmassive.SendHdMediaID, on_SendHdMediaID): open, yet registered by its handler"},
        {"a row marked built that its handler leaves out", "PropertyCmdHandler",
         [](Table& t) {
             // Number 76 fits its place after the 75 real rows, so the place check stays quiet and
             // the missing registration is what gets reported.
             t.rows.push_back(Row{76, false, 0, 0, "battle.SkipBattle", "on_SkipBattle", State::built});
         },
         "row 76 (battle.SkipBattle, on_SkipBattle): not registered by its handler"},
        {"a replaced row not marked", "AtkCmdHandler", [](Table& t) { t.rows[0].state = State::built; },
         "row 1 (2148, on_stNotifyUserOnline): a later handler replaces it; mark it replaced"},
        {"a row marked replaced that nothing replaces", "Mail_cmdhandler",
         [](Table& t) { t.rows[0].state = State::replaced; },
         "row 1 (2076, on_stRefreshMailList): marked replaced, but nothing registers its key later"},
        {"a key repeated inside the table", "Mail_cmdhandler",
         [](Table& t) {
             // The copy keeps key 2076 and the state built. The problem is reported for row 1, not
             // row 4, since the earlier row is the one whose registration is taken over.
             Row again = t.rows[0];
             again.number = 4;
             t.rows.push_back(again);
         },
         "row 1 (2076, on_stRefreshMailList): row 4 registers its key again; mark it replaced"},
        {"the wrong place in the registry", "Mail_cmdhandler",
         [](Table& t) { t.order = CmdHandlerMgr::Friend; }, "at place 100 of the registry, not 90"},
        {"a handler that is not registered", "Mail_cmdhandler",
         [](Table& t) { t.handler = "MailCmdHandler"; }, "not in the registry"},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        Table spoilt = tableOf(probe.handler);
        probe.spoil(spoilt);
        const std::vector<std::string> found = problems(spoilt);
        bool named = false;
        for (const std::string& line : found) {
            named = named || line.find(probe.expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << "wanted: " << probe.expected << "\nfound:" << joined(found);
    }
}

// The player-property table's own shape: 75 rows, 22 of them binary, each in
// one of the handler's source groups.
TEST(PropertyRows, SeventyFiveRowsInOrderWithDistinctKeysAndKnownGroups) {
    // Reads the table alone, without running a handler, so it needs neither the fixture nor a
    // connection.
    const std::vector<Row>& rows = tableOf("PropertyCmdHandler").rows;
    ASSERT_EQ(rows.size(), 75u);
    std::set<std::string> keys;
    size_t binary = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        // Stricter than the general check, which ignores open rows: here an open row may not
        // repeat a key either.
        EXPECT_TRUE(keys.insert(rows[i].key).second)
            << "row " << rows[i].number << " repeats " << rows[i].key;
        binary += rows[i].binary ? 1 : 0;
    }
    EXPECT_EQ(binary, 22u);
#undef PROPERTY_CMD
#undef PROPERTY_MSG
// From here on a property row expands to its group's name and a comma, so including the table
// again gives one string per row in row order. The earlier definitions are undefined first, since
// a macro cannot be redefined differently while it is in force.
#define PROPERTY_CMD(number, id, record, group, state) #group,
#define PROPERTY_MSG(number, package, message, group, state) #group,
    const std::vector<std::string> groupOfRow = {
#include "PropertyRows.def"
    };
    // A group is only text in the table and a misspelt one would still build, so the names are
    // checked against this set; a new group has to be added here.
    const std::set<std::string> groups = {"login", "session", "battle", "items", "recruit", "daily", "chibi"};
    for (size_t i = 0; i < groupOfRow.size(); ++i) {
        EXPECT_EQ(groups.count(groupOfRow[i]), 1u) << "row " << i + 1 << ": " << groupOfRow[i];
    }
}

}  // namespace
