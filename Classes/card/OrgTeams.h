#pragma once
// The line-up screen (layout "OrgTeams"): the four main positions of a
// line-up with each hero's animation, the selected hero's picture, figures
// and skill, and the line-up's fighting capacity. Dragging a hero onto
// another position swaps them (2011, drawn at once), onto one of the four
// take-off areas asks `XiaZhenConfirm` to take it off; tapping an empty
// position opens the hero swap. While on screen it follows the line-up
// store: a replaced line-up shows the current one again; so does a new
// equipment assignment, with the equipment store's current line-up. Main
// thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class OrgTeams : public CCBIPanel, public ui::FrameNeedsOwner, public CoverBtnDelegate {
    ZOV_PANEL(OrgTeams, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kMainPositions = 4;
    static constexpr int kAreas = 8;
    enum Button { kSwitchTeam = 1, kPicker = 2, kAssists = 3, kBack = 7 };
    static constexpr float kTapLimit = 6.0f;     // a drag under this in both directions is a tap
    static constexpr float kAreaMargin = 20.0f;  // the touch areas are this much wider and higher
    static constexpr int kOneHeroLeftCode = 10801;
    static constexpr int kLockedDropCode = 10802;
    static constexpr int kSwapEvent = 44;
    static constexpr int kEntrySound = 888;

    OrgTeams();
    ~OrgTeams() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    // Shows a line-up and makes it the current one.
    virtual void setTeamDataWithIdx(int index);
    // The attack line-up, for the rob target or the arena opponent.
    virtual void setTeamAttackMode();
    virtual void setIsRob(bool rob) { _isRob = rob; }
    bool getIsRob() const { return _isRob; }
    void setPvpEnter(bool value) { _pvpEnter = value; }
    bool getPvpEnter() const { return _pvpEnter; }
    void setPvpDefence(bool value) { _pvpDefence = value; }
    bool getPvpDefence() const { return _pvpDefence; }
    void buttonCallback(engine::Ref* sender, unsigned event);

    void seticonSprite(const std::string& frame);
    void seticonPinZhi(const std::string& frame);
    void showGeneralInfo(int position);
    void showLeaderInfo(int position);
    void exchangeSprite(int from, int to);
    void xianZhenTips(int position);
    void refreshGeneralLayer(int position, uint32_t heroId);
    void moveGeneralSprite(int position, const engine::Vec2& offset);
    int rectsContainsPoint(const engine::Vec2& point) const;
    void zOrderSelect(engine::Sprite* sprite);
    // Over the bond touch area: the bond lines of the shown line-up, one per
    // bond effect with its own fight points.
    void jiBanDetailInfo(const engine::Vec2& point);
    bool canZhanWeiLevel();

    unsigned getTeamIdx() const { return teamIdx; }
    int getSelectedPos() const { return selectedPos; }
    bool isDragging() const { return dragging; }
    const std::vector<engine::Rect>& getSlotRects() const { return slotRects; }
    engine::Sprite* positionSprite(int area) const {
        return area >= 0 && area < kAreas ? _positions[static_cast<size_t>(area)] : nullptr;
    }
    engine::Node* generalLayer(int position) const {
        return position >= 0 && position < kMainPositions ? generalLayers[static_cast<size_t>(position)]
                                                          : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The touch's point in the base layer.
    engine::Vec2 inBase(engine::Touch* touch) const;
    void putBack(int position);

    unsigned teamIdx = 0;
    int selectedPos = -1;
    engine::Vec2 touchStart;
    bool dragging = false;
    std::vector<engine::Rect> slotRects;
    std::array<engine::Node*, kMainPositions> generalLayers{};  // children of the pictures
    engine::Rect bondTouchRect;
    bool _isRob = false;
    bool _pvpEnter = false;
    bool _pvpDefence = false;

    std::array<engine::Sprite*, kAreas> _positions{};
    engine::Sprite* iconSprite = nullptr;
    engine::Sprite* iconPinZhi = nullptr;
    engine::Sprite* selectedSprite = nullptr;
    engine::Node* nameLabel = nullptr;
    engine::Node* levelLabel = nullptr;
    engine::Node* hpLabel = nullptr;
    engine::Node* atkLabel = nullptr;
    engine::Node* defLabel = nullptr;
    engine::Node* curZDL = nullptr;
    engine::Node* totalZDL = nullptr;
    engine::Sprite* leaderBg = nullptr;
    engine::Node* leaderTitle = nullptr;
    engine::Node* leaderInfo = nullptr;
    engine::LayerColor* baseLayer = nullptr;
    engine::LayerColor* jiBanTouchLayer = nullptr;
    engine::Layer* jiBanLayer = nullptr;
    engine::Node* normalBattleLabel = nullptr;
    engine::Node* jiaChengLabel = nullptr;
    engine::Node* jibanLable0 = nullptr;
    engine::LayerColor* adjust1 = nullptr;
    engine::LayerColor* adjust2 = nullptr;
    engine::Sprite* blackLine = nullptr;
    engine::ControlButton* changeTeamBtn = nullptr;
    engine::ControlButton* mAttackBtn = nullptr;
    engine::ControlButton* mCopyBtn = nullptr;
    engine::ControlButton* mDefendBtn = nullptr;
    engine::ControlButton* backBtn = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _lineUpReplaced;
    Zov::Connection _lineUps;
    Zov::Connection _assignment;
};
