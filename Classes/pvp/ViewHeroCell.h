#pragma once
// One hero of another player's line-up (layout "ViewHeroCell"): its icon and
// quality frame, masked unless it is the chosen one. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class ViewHeroCell : public CCBIPanel {
    ZOV_PANEL(ViewHeroCell, CCBIPanel)

  public:
    ViewHeroCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    void updateLayer(uint32_t baseId);
    void setChoosed(bool chosen);

    uint32_t getBaseId() const { return _baseId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _frame = nullptr;
    engine::Node* _icon = nullptr;
    engine::Node* _mask = nullptr;
    ui::PanelBinding _members;
    uint32_t _baseId = 0;
};
