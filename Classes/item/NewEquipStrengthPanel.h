#pragma once
// Strengthening one new-equipment piece (layout "NewEquipUpgrade"): its
// picture, name, wearer, level now and next, the stat now and next, and the
// first two materials of the next level (item 9999 is the player's money).
// One level or one key sends the request behind the wait overlay; too little
// money opens the money tree instead, the cap refuses with 11301. A swipe of
// the middle layer goes to the hero's previous or next piece. While on
// screen a strengthening reply redraws it and, when it succeeded, plays
// "UI_equipcrit" with the critical multiple on its tag-10 label or
// "UI_levelup", and after a one-key request the stat gain. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class Sprite;
}

class HeroHeader;

class NewEquipStrengthPanel : public CCBIPanel {
    ZOV_PANEL(NewEquipStrengthPanel, CCBIPanel)

  public:
    // The label of "UI_equipcrit" that shows the multiple.
    static constexpr int kCritLabelTag = 10;
    static constexpr uint32_t kMoneyId = 9999;
    static constexpr int kCapCode = 11301;
    static constexpr float kSwipe = 100.0f;

    NewEquipStrengthPanel();
    ~NewEquipStrengthPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    // Takes the swipe layer's home position.
    void refreshView() override;

    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    virtual void updateBaseInfo();
    // The stat gained since the last one-key request, floating up.
    virtual void playPropChangeAni();
    void clickOneTime();
    void clickOneKey();
    void clickBack();
    void goToNextCardPanel(bool next);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* materialIcon(int k) const { return k >= 0 && k < 2 ? _materials[k] : nullptr; }
    int32_t levelBeforeOneKey() const { return _levelBeforeOneKey; }

  private:
    void clickOneTime(engine::Ref* sender, unsigned event);
    void clickOneKey(engine::Ref* sender, unsigned event);
    void clickBack(engine::Ref* sender, unsigned event);
    void strengthen(bool oneKey);
    void enhanced(bool res, uint32_t critnum, bool oneKey);
    static uint32_t have(uint32_t itemId);

    uint64_t _thisId = 0;
    HeroHeader* _materials[2] = {};  // retained
    int32_t _levelBeforeOneKey = 0;
    bool _dragging = false;
    float _dragStartX = 0.0f;
    engine::Vec2 _home;

    engine::Sprite* _equipIcon = nullptr;
    engine::Sprite* _equipFrame = nullptr;
    engine::Node* _materialSpots[2] = {};
    engine::Node* _leftBtn = nullptr;
    engine::Node* _rightBtn = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _level = nullptr;
    engine::Node* _heroName = nullptr;
    engine::Node* _oriLevel = nullptr;
    engine::Node* _laterLevel = nullptr;
    engine::Node* _oriProp = nullptr;
    engine::Node* _laterProp = nullptr;
    engine::Node* _prop = nullptr;
    engine::Node* _own[2] = {};
    engine::Node* _need[2] = {};
    engine::Node* _moveLayer = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    Zov::Connection _enhanced;
};
