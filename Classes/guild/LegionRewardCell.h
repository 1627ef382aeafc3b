#pragma once
// One member row of the reward distribution (layout "GuildFB_RewardListCell"):
// the member's name, damage and activity and, on "awardNode", the row's loot
// icon. It keeps the member's index in the panel's working copy. Its touches
// go to the table and its icon.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class LegionRewardIcon;
struct LegionRewardMem;

namespace engine {
class LabelTTF;
class Touch;
}  // namespace engine

class LegionRewardCell : public CCBIPanel {
    ZOV_PANEL(LegionRewardCell, CCBIPanel)

  public:
    LegionRewardCell();
    ~LegionRewardCell() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Stores the member (index in the working copy) and fills the row.
    void updateLayer(int memberIndex);
    // Fills the row again from its member.
    void updateLayer();
    unsigned getListIndex() const { return _listIndex; }
    void setListIndex(unsigned index);
    // Whether a drag may end here: the finger is over the row's icon and the
    // row's member holds nothing stored on the server yet.
    bool checkAlloc(engine::Touch* touch) const;

    int getMemberIndex() const { return _memberIndex; }
    LegionRewardMem* getRewardMem() const;
    LegionRewardIcon* getRewardIcon() const { return _rewardIcon; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _awardNode = nullptr;
    engine::LabelTTF* _nameLabel = nullptr;
    engine::LabelTTF* _demageLabel = nullptr;
    engine::LabelTTF* _activeNum = nullptr;
    ui::PanelBinding _members;
    unsigned _listIndex = 0;
    LegionRewardIcon* _rewardIcon = nullptr;  // retained child of awardNode
    int _memberIndex = -1;
};
