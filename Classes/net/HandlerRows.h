#pragma once
// A command handler's registration table is a `<Handler>Rows.def` file in its
// folder, one row a line, in the order its `init` registers them:
//   ZOV_CMD_ROW(number, id, record, state)        the binary command `Cmd::record`, 16-bit id `id`
//   ZOV_MSG_ROW(number, package, message, state)  the protobuf message `package::message`
// The number is the row's place, 1 up. A row's handler is `on_` and the
// record's or message's name, a member of the handler class. Its state:
//   built     `init` registers it;
//   replaced  `init` registers it, but a later registration of the same key (a
//             later row of the table, or a handler later in the registry order)
//             replaces it, so it never runs; the row's comment names which;
//   open      not written yet: it keeps its place and registers nothing.
// `init` walks its table with the registering form of the two macros:
//     #define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
//     #define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
//     #include "MailRows.def"
//     #undef ZOV_CMD_ROW
//     #undef ZOV_MSG_ROW
// A binary row's id is checked against its record's `ID`, and the handler's
// signature against the record or message type, where `init` compiles;
// test_HandlerRows walks every table against the running registry.
#include <type_traits>

#include "CmdHandler.h"

#define ZOV_REGISTER_CMD_ROW(number, id, record, state) ZOV_REGISTER_CMD_ROW_##state(id, record)
#define ZOV_REGISTER_CMD_ROW_built(id, record)                                \
    static_assert(Cmd::record::ID == (id), #record "::ID is the row's " #id); \
    CmdHandler::instance()->cmd_dispatcher().func_reg<Cmd::record>(           \
        this, &std::remove_pointer_t<decltype(this)>::on_##record);
#define ZOV_REGISTER_CMD_ROW_replaced(id, record) ZOV_REGISTER_CMD_ROW_built(id, record)
#define ZOV_REGISTER_CMD_ROW_open(id, record)

#define ZOV_REGISTER_MSG_ROW(number, package, message, state) ZOV_REGISTER_MSG_ROW_##state(package, message)
#define ZOV_REGISTER_MSG_ROW_built(package, message)                     \
    CmdHandler::instance()->msg_dispatcher().func_reg<package::message>( \
        this, &std::remove_pointer_t<decltype(this)>::on_##message);
#define ZOV_REGISTER_MSG_ROW_replaced(package, message) ZOV_REGISTER_MSG_ROW_built(package, message)
#define ZOV_REGISTER_MSG_ROW_open(package, message)
