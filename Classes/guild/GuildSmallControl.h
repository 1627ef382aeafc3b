#pragma once
// The action popup of one member row: the button layer by the player's own
// rank ("btnLayer2" on the own row, 1 for the leader, 4 for a vice leader, 3
// otherwise), close, look, and expel, appoint and leave through the
// confirmation `GuildTips` (the popup stays).
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class GuildSmallControl : public CCBIPanel {
    ZOV_PANEL(GuildSmallControl, CCBIPanel)

  public:
    GuildSmallControl();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The layer (1-4) shown for the member looked at, by the player's id and
    // title; the rank of the member looked at plays no part.
    static int buttonLayer(uint64_t currentId, uint64_t ownId, uint32_t ownTitle);
    // Command 2208 asking for a player's card: 18 bytes, the id at 10.
    static std::vector<uint8_t> observeRecord(uint64_t userId);

    void setCurrentMemberId(uint64_t id) { _currentMemberId = id; }
    uint64_t getCurrentMemberId() const { return _currentMemberId; }
    void updateBaseInfo();
    void clickClose(engine::Ref* sender, unsigned event);
    void clickLook(engine::Ref* sender, unsigned event);
    void clickKnick(engine::Ref* sender, unsigned event);
    void clickAppoint(engine::Ref* sender, unsigned event);
    void clickQuit(engine::Ref* sender, unsigned event);

  private:
    uint64_t _currentMemberId = 0;
    engine::Node* _layers[4] = {nullptr, nullptr, nullptr, nullptr};
    ui::PanelBinding _members;
};
