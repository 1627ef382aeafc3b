#pragma once
// The guild welfare packs (layout "Guild_Receive"), a centred popup: the
// three packs of Guild_receive rows 1 to 3 with their items, activity points,
// experience and prices, the special pack's stock and first three claimers,
// and the claim buttons, grey once any pack was claimed (the special one also
// when its stock is used up). A claim is checked, then sent; the client
// changes nothing until the server's answers arrive. While on screen it takes
// every touch and redraws on a new welfare state and a new guild record.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class ArmyReward : public CCBIPanel {
    ZOV_PANEL(ArmyReward, CCBIPanel)

  public:
    static constexpr int kPacks = 3;
    static constexpr int kCloseTag = -1;
    static constexpr const char* kFree = "G_Receive_mianfeilingqu.png";
    static constexpr const char* kFreeGrey = "G_Receive_mianfeilingqu_hui.png";
    static constexpr const char* kDiamond = "G_Receive_zuanshiduihuan.png";
    static constexpr const char* kDiamondGrey = "G_Receive_zuanshiduihuan_hui.png";

    ArmyReward();
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void refreshView() override;
    void initData();
    void setUIData();
    // One "id,count" entry of a pack: the item's picture and the count as written.
    void setItemData(engine::Sprite* picture, engine::LabelTTF* value, const std::string& entry);
    void setGetStatus();
    void onClickBtn(int pack);
    // Claim (tags 1 to 3) or close (-1).
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool isClaimed() const { return _claimed; }
    // The picture last given to a pack's claim button (1 to 3).
    const std::string& buttonPicture(int pack) const;

  private:
    void setButtonPicture(int pack, const char* frame);

    bool _claimed = false;
    engine::LabelTTF* _values[kPacks][5] = {};
    engine::LabelTTF* _gaojiNeed = nullptr;
    engine::LabelTTF* _tegongNeed = nullptr;
    engine::LabelTTF* _tegongKucun = nullptr;
    engine::LabelTTF* _haobang[3] = {};
    engine::Sprite* _pics[kPacks][3] = {};
    engine::ControlButton* _buttons[kPacks] = {};
    ui::PanelBinding _members;
    std::string _pictures[kPacks];
    std::vector<Zov::Connection> _connections;
};
