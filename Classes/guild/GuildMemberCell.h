#pragma once
// One row of the guild member list (layout "Guild_MemberCell"): the member's
// level, name, contribution, online state and the badge of its title. The
// row claims no touches itself; the list's table does.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

class GuildMemberCell : public CCBIPanel {
    ZOV_PANEL(GuildMemberCell, CCBIPanel)

  public:
    GuildMemberCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual uint64_t getUserId() const { return _userId; }
    virtual void setUserId(unsigned long long id) { _userId = id; }
    // Fills the row from the member record of its user id (the empty record
    // for an id not in the list).
    void updateBaseInfo();

    // "在线" for `offlineTime` 0, else "离线" and the whole minutes, hours or
    // days since `offlineTime` at `serverSeconds` (the server clock).
    static std::string onlineText(uint32_t offlineTime, int64_t serverSeconds);

  private:
    engine::LabelTTF* _level = nullptr;
    engine::LabelTTF* _name = nullptr;
    engine::LabelTTF* _contribution = nullptr;
    engine::LabelTTF* _online = nullptr;
    uint64_t _userId = 0;
    engine::Node* _badges[4] = {nullptr, nullptr, nullptr, nullptr};
    ui::PanelBinding _members;
};
