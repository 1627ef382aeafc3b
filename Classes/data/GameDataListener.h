#pragma once
// What the player, session and central data ask of the areas above them: the
// clocks and the message sender (by default the session's estimate of the
// server clock `GameTime::GetServerMSTime`, the device clock
// `GameTime::getSystemTime` and `CmdHandler::send_protomsg`), and the few
// answers of the screens that the stores' own rules depend on. The stores sit
// below the screens, so they hold one listener whose base methods answer the
// defaults given here; the shell implements it and installs it at start-up,
// tests install their own clocks and recorder. What the stores only report
// goes out as signals of the stores instead. Main thread only.
#include <cstdint>
#include <string>

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

class GameDataListener {
  public:
    virtual ~GameDataListener() = default;

    // Estimated server time, ms.
    virtual uint64_t serverMsTime();
    // Device clock, seconds since the epoch.
    virtual uint64_t systemTime();
    // Device clock, milliseconds since the epoch (by default
    // `GameTime::localClock`): the battle's bullet time is timed by it.
    virtual uint64_t systemMsTime();
    // Sends one protobuf message to the server; false when it is not sent.
    virtual bool sendProto(const google::protobuf::Message& message);

    // The name of the scene the panel registry shows (empty: none yet).
    virtual std::string currentSceneName() { return std::string(); }
    // Runs the script event of a kind (`LuaHandleMsg::executeLuaScript`).
    virtual void runScriptEvent(int /*kind*/) {}
    // Shows the lock tip for a level and a stage id.
    virtual void showLockedTips(int /*level*/, unsigned int /*stageId*/) {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
GameDataListener& gameDataListener();
void setGameDataListener(GameDataListener* listener);
