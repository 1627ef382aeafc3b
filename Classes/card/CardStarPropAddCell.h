#pragma once
// One line of a summed general-star bonus (layout "Tujianjiachengcell"): the
// bonus category's icon, its caption and the bonus in whole percent. Mode 1
// reads the stars of the player viewed last, any other mode the player's
// own. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CardStarPropAddCell : public CCBIPanel {
    ZOV_PANEL(CardStarPropAddCell, CCBIPanel)

  public:
    static constexpr int kViewedPlayer = 1;

    CardStarPropAddCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // The row: the index-th category with a bonus.
    virtual void setCurrentindex(int index) { _index = index; }
    int getCurrentindex() const { return _index; }
    virtual void updateBaseInfo(int mode);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _icon = nullptr;
    engine::Node* _desc = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};
