#pragma once
// One application row (layout "Guild_ApplyCell"): the applicant's level, name
// and fight value, accept and refuse. Accepting while the guild holds as many
// members as its level allows sends nothing. The row claims no touches.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class GuildApplyCell : public CCBIPanel {
    ZOV_PANEL(GuildApplyCell, CCBIPanel)

  public:
    GuildApplyCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override {}

    virtual uint64_t getUserId() const { return _userId; }
    virtual void setUserId(unsigned long long id) { _userId = id; }
    // Fills the row from the stored application of its user id.
    void updateBaseInfo();

    void clickReceive(engine::Ref* sender, unsigned event);
    void clickRefuse(engine::Ref* sender, unsigned event);

  private:
    engine::LabelTTF* _level = nullptr;
    engine::LabelTTF* _name = nullptr;
    engine::LabelTTF* _fight = nullptr;
    uint64_t _userId = 0;
    ui::PanelBinding _members;
};
