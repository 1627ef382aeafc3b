#pragma once
// The confirmation of a member action: usage 1 expels, 2 appoints (its three
// buttons tagged 1-3 give the ranks 2-4), 3 leaves the guild. Expel and leave
// send their request at once; an appointment is checked first: a member who
// left meanwhile, or one who already holds the rank, gets a toast instead.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class GuildTips : public CCBIPanel {
    ZOV_PANEL(GuildTips, CCBIPanel)

  public:
    // Usages.
    static constexpr int kExpel = 1;
    static constexpr int kAppoint = 2;
    static constexpr int kLeave = 3;
    static constexpr int kZOrder = 1001;

    // The open confirmation or a new one (put on the guild main screen when
    // that is open and it has no parent), z-order 1001, set to the usage and
    // the target and redrawn; null when it cannot be built.
    static GuildTips* openFor(int usage, uint64_t target);

    GuildTips();
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void setPanelUsage(int usage) { _usage = usage; }
    int getPanelUsage() const { return _usage; }
    void setUserId(uint64_t id) { _userId = id; }
    uint64_t getUserId() const { return _userId; }
    // Shows the layer of the usage, hiding the other two; another usage
    // changes nothing.
    void updateBaseInfo();

    void clickClose(engine::Ref* sender, unsigned event);
    void clickKnick(engine::Ref* sender, unsigned event);
    void clickQuit(engine::Ref* sender, unsigned event);
    // The sender's tag chooses the rank.
    void clickAssign(engine::Ref* sender, unsigned event);
    void assign(int tag);

  private:
    // Removes this confirmation and hides an open action popup.
    void finish();

    int _usage = kExpel;
    uint64_t _userId = 0;
    engine::Node* _knickLayer = nullptr;
    engine::Node* _assignLayer = nullptr;
    engine::Node* _quitLayer = nullptr;
    ui::PanelBinding _members;
};
