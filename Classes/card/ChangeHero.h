#pragma once
// The hero swap panel (layout "changehero"): the candidates of one line-up
// position in the card list of bag function 12; touching one puts it on the
// position (2014), the take-off button takes the position's hero off (2013)
// behind the wait overlay. The server's line-up reply closes it through
// `clickBack`. The list, its offset and its sort live as long as the panel,
// which the registry keeps for the next edit. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class ChangeHero : public CCBIPanel, public ui::FrameNeedsOwner, public MonsterBagLayerDelegate {
    ZOV_PANEL(ChangeHero, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kOneHeroLeftCode = 10801;
    static constexpr int kDownLayerZ = 100;
    static constexpr int kBackZ = 200;

    ChangeHero();
    ~ChangeHero() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // Leaves the swap: back one panel in the main frame, the line-up screen
    // told the mode it was opened for.
    virtual void clickBack(engine::Ref* sender, int value);
    // The line-up and the position (from 0) to edit; the line-up becomes the current one.
    virtual void setTeamDataWithIdx(int team, int slot);
    void clickDownPosition(engine::Ref* sender, unsigned event);
    void clickSort(engine::Ref* sender, unsigned event);

    void updateSortInfo();
    void refreshCardNum();
    void updateDownBtnVis();
    void bagTouchedIndex(uint64_t cardId, int index) override;
    void updateBtnView(const std::string& normalImage, const std::string& lightImage, bool flag) override;

    // False (with the toast) when another position holds the same hero.
    bool ableToAddTeam(uint64_t cardId) const;
    void sendEnterTeamMsg(uint64_t cardId);
    // False (with error 10801) when the line-up holds one hero only.
    bool ableLeaveTeam() const;
    void sendLeaveTeamMsg();

    int getTeamIndex() const { return TeamIndex; }
    void setTeamIndex(int value) { TeamIndex = value; }
    // Counted from 1: position p is p + 1.
    int getSelectIndex() const { return SelectIndex; }
    void setSelectIndex(int value) { SelectIndex = value; }
    bool getPvpTeam() const { return PvpTeam; }
    void setPvpTeam(bool value) { PvpTeam = value; }
    bool getPvpDefence() const { return PvpDefence; }
    void setPvpDefence(bool value) { PvpDefence = value; }
    MonsterBagLayer* getBagLayer() const { return bagLayer; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void backFromLayout(engine::Ref* sender, unsigned event) { clickBack(sender, static_cast<int>(event)); }

    int TeamIndex = -1;
    int SelectIndex = -1;
    bool PvpTeam = false;
    bool PvpDefence = false;
    engine::Vec2 _keptOffset{-100.0f, -100.0f};
    MonsterBagLayer* bagLayer = nullptr;  // retained
    engine::Layer* adjustLayer = nullptr;
    engine::ControlButton* downPositionBtn = nullptr;
    engine::Node* downWriting = nullptr;
    engine::Node* cardNumLabel = nullptr;
    engine::Sprite* sortImage = nullptr;
    engine::ControlButton* sortButton = nullptr;
    engine::LayerColor* downLayer = nullptr;
    engine::ControlButton* backBtn = nullptr;
    ui::PanelBinding _members;
};
