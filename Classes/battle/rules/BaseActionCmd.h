#pragma once
// The base of every battle action record: what the rules hand to the
// presentation (through the battle's ActionSink) or a server result shown on
// top of the battle. The type is the action type (1001-1053), the name the
// record's class name, used only in logs.
#include <cstdint>
#include <string>

class BaseActionCmd {
  public:
    BaseActionCmd(uint32_t type, std::string name) : _type(type), _name(std::move(name)) {}
    virtual ~BaseActionCmd() = default;
    BaseActionCmd(const BaseActionCmd&) = delete;
    BaseActionCmd& operator=(const BaseActionCmd&) = delete;

    virtual uint32_t getSceneType() const { return _sceneType; }
    virtual void setSceneType(uint32_t sceneType) { _sceneType = sceneType; }
    virtual uint32_t getType() const { return _type; }
    virtual void setType(uint32_t type) { _type = type; }
    const std::string& getName() const { return _name; }

  private:
    uint32_t _type;
    uint32_t _sceneType = 0;  // a GameType: kGameTypeRewardBattle for the tile pick-ups of a reward battle
    std::string _name;
};
