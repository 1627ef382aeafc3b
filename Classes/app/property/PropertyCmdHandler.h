#pragma once
// The player-property handler: the gateway's replies about the player's own
// state. `init` registers the built rows of PropertyRows.def in its order; the
// handlers live by group, one source file each: the login road (time sync,
// role creation, the main record, level-up, stamina countdown, zero-reward
// info) in PropertyCmdHandler.cpp, the others in PropertyCmdHandler<Group>.cpp.
#include <cstdint>
#include <memory>

#include "PropertyCmds.h"
#include "SubCmdHandler.h"

// The protobuf messages of the built rows.
#define PROPERTY_CMD(number, id, record, group, state)
#define PROPERTY_MSG(number, package, message, group, state) PROPERTY_MSG_FWD_##state(package, message)
#define PROPERTY_MSG_FWD_built(package, message) \
    namespace package {                          \
    class message;                               \
    }
#define PROPERTY_MSG_FWD_open(package, message)
#include "PropertyRows.def"
#undef PROPERTY_CMD
#undef PROPERTY_MSG
#undef PROPERTY_MSG_FWD_built
#undef PROPERTY_MSG_FWD_open

class PropertyCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    // One handler per built row: `on_` and the record's or message's name.
#define PROPERTY_CMD(number, id, record, group, state) PROPERTY_CMD_DECL_##state(record)
#define PROPERTY_CMD_DECL_built(record) bool on_##record(const Cmd::record* cmd, uint32_t length);
#define PROPERTY_CMD_DECL_open(record)
#define PROPERTY_MSG(number, package, message, group, state) PROPERTY_MSG_DECL_##state(package, message)
#define PROPERTY_MSG_DECL_built(package, message) void on_##message(const package::message& received);
#define PROPERTY_MSG_DECL_open(package, message)
#include "PropertyRows.def"
#undef PROPERTY_CMD
#undef PROPERTY_CMD_DECL_built
#undef PROPERTY_CMD_DECL_open
#undef PROPERTY_MSG
#undef PROPERTY_MSG_DECL_built
#undef PROPERTY_MSG_DECL_open

    PropertyCmdHandler();
    ~PropertyCmdHandler() override;

  private:
    // A stage's map that came before its map screen 2037, while the entry's
    // transition still covered the main screen: the battle is built from it
    // once 2037 has loaded the battle scene (either of its transition ends).
    // It is kept with the send time of the entry it came for, and dropped
    // when 2037 answers another entry.
    bool heldForWaitedEntry() const;
    void startHeldBattle(bool forThisEntry);
    std::unique_ptr<msg::RefreshMapData> _heldMap;
    uint64_t _heldFor = 0;
};
