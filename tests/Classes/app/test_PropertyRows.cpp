// The player-property handler's registration table as PropertyRows.def lists
// it: every built row is registered by PropertyCmdHandler itself, no two rows
// share a key, and no handler that initialises after it takes one of its keys.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"

namespace {

struct Row {
    int number;
    bool binary;
    uint32_t id;      // binary rows
    std::string key;  // the id's digits or the message's full type name
    std::string group;
    bool built;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
#define PROPERTY_CMD(number, id, record, group, state) \
    {number, true, id, #id, #group, std::string(#state) == "built"},
#define PROPERTY_MSG(number, package, message, group, state) \
    {number, false, 0, #package "." #message, #group, std::string(#state) == "built"},
#include "PropertyRows.def"
#undef PROPERTY_CMD
#undef PROPERTY_MSG
    };
    return table;
}

// Runs the inits of only the handlers `keep` accepts on a new connection
// object, then puts the registry back as it was.
template <class Keep>
void withHandlers(Keep keep, const std::function<void(CmdHandler&)>& check) {
    CmdHandlerMgr* mgr = CmdHandlerMgr::instance();
    const std::vector<CmdHandlerMgr::Entry> all = mgr->handlers();
    CmdHandler::destroy();
    for (const CmdHandlerMgr::Entry& entry : all) {
        if (!keep(entry)) {
            mgr->remove(entry.handler);
        }
    }
    check(*CmdHandler::instance());
    CmdHandler::destroy();
    for (const CmdHandlerMgr::Entry& entry : all) {
        if (!keep(entry)) {
            mgr->add(entry.order, entry.name, entry.handler);
        }
    }
}

bool registered(CmdHandler& connection, const Row& row) {
    return row.binary ? connection.cmd_dispatcher().has(row.id) : connection.msg_dispatcher().has(row.key);
}

TEST(PropertyRows, SeventyFiveRowsInOrderWithDistinctKeys) {
    const std::vector<Row>& table = rows();
    ASSERT_EQ(table.size(), 75u);
    std::set<std::string> keys;
    size_t binary = 0;
    const std::set<std::string> groups = {"login", "session", "battle", "items", "recruit", "daily", "chibi"};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].number, static_cast<int>(i) + 1);
        EXPECT_TRUE(keys.insert(table[i].key).second)
            << "row " << table[i].number << " repeats " << table[i].key;
        EXPECT_EQ(groups.count(table[i].group), 1u) << table[i].group;
        binary += table[i].binary ? 1 : 0;
    }
    EXPECT_EQ(binary, 22u);
}

TEST(PropertyRows, TheHandlerRegistersExactlyItsBuiltRows) {
    // Every handler's init, as at start-up.
    CmdHandler* running = CmdHandler::instance();
    for (const Row& row : rows()) {
        if (row.built) {
            EXPECT_TRUE(registered(*running, row)) << "row " << row.number << " " << row.key;
        }
    }
    // The player-property handler's init alone.
    withHandlers([](const CmdHandlerMgr::Entry& e) { return std::string(e.name) == "PropertyCmdHandler"; },
                 [](CmdHandler& connection) {
                     size_t builtCmds = 0;
                     size_t builtMsgs = 0;
                     for (const Row& row : rows()) {
                         EXPECT_EQ(registered(connection, row), row.built)
                             << "row " << row.number << " " << row.key;
                         if (row.built) {
                             ++(row.binary ? builtCmds : builtMsgs);
                         }
                     }
                     // Beside its rows only the connection's own 2134 and 2050.
                     EXPECT_EQ(connection.cmd_dispatcher().size(), builtCmds + 2);
                     EXPECT_EQ(connection.msg_dispatcher().size(), builtMsgs);
                 });
}

TEST(PropertyRows, NoLaterHandlerTakesItsKeysAndOnlyOneEarlierSharesOne) {
    withHandlers([](const CmdHandlerMgr::Entry& e) { return e.order > CmdHandlerMgr::Property; },
                 [](CmdHandler& connection) {
                     for (const Row& row : rows()) {
                         EXPECT_FALSE(registered(connection, row)) << "row " << row.number << " " << row.key;
                     }
                 });
    withHandlers([](const CmdHandlerMgr::Entry& e) { return e.order < CmdHandlerMgr::Property; },
                 [](CmdHandler& connection) {
                     for (const Row& row : rows()) {
                         if (row.key != "2148") {
                             EXPECT_FALSE(registered(connection, row))
                                 << "row " << row.number << " " << row.key;
                         }
                     }
                 });
}

}  // namespace
