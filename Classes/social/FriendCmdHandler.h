/*
 * Declares the handler that turns friend and stamina messages into store updates and popups. The
 * message methods take their protobuf message by const reference, so forward declarations are
 * enough here and the generated headers are included only where the messages are read.
 */
#pragma once
// The friend and stamina-gift replies. Its place in the registry order is
// fixed.
#include "SubCmdHandler.h"

namespace friends {
class RetFriendInfo;
class ResEnergyList;
class ResGetEnergy;
class EnergyAchieve;
class ResFriendEnergy;
class debugFriends;
}  // namespace friends
namespace newmassive {
class SendHdMediaID;
}

class FriendCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    void on_RetFriendInfo(const friends::RetFriendInfo& message);
    void on_ResEnergyList(const friends::ResEnergyList& message);
    void on_ResGetEnergy(const friends::ResGetEnergy& message);
    void on_EnergyAchieve(const friends::EnergyAchieve& message);
    void on_ResFriendEnergy(const friends::ResFriendEnergy& message);
    void on_debugFriends(const friends::debugFriends& message);
    void on_SendHdMediaID(const newmassive::SendHdMediaID& message);
};
