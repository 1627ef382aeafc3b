#pragma once
// The level-up popup ("RoleLevelUp"): level, stamina, the stamina cap of the
// level and a second value, before and after; a preview of the next function
// the new level brings closer (the large layout), with a shine on its icon
// when the new level itself unlocks one; a share button or an OK button once
// the opening sequence has ended; and on confirmation the tutorial scripts
// hear that the level-up was seen (Lua event 33), unless it was shown in a
// battle. The level-up notice and the battle result fill it with one of the
// `initView` forms and put it on the top UI layer.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CharacterMainData.h"
#include "PanelBinding.h"

class AnimateNode;
class stBattleReward;
namespace engine {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

class RoleLevelUp : public CCBIPanel {
    ZOV_PANEL(RoleLevelUp, CCBIPanel)

  public:
    // The buttons' tags (set in the layout).
    static constexpr int kShareTag = 1;
    static constexpr int kConfirmTag = 8;
    // The Lua event of a seen level-up, the shine's delay and its picture.
    static constexpr int kLevelUpSeenEvent = 33;
    static constexpr float kShineDelay = 2.0f;
    static constexpr const char* kShineAnimation = "UI_city_iconshine";
    // The login platform that shares nothing from here.
    static constexpr int kNoSharePlatform = 3;

    // Lists the layout members and watches "GAME_SHARE_OK".
    RoleLevelUp();
    ~RoleLevelUp() override;

    // The four button groups start hidden; one shows when the opening ends.
    void onCreate() override;
    // Takes every touch while on screen.
    void onEnter() override;
    void onExit() override;
    void refreshView() override {}

    // Fills the popup from two main records; the level before is the
    // player's current level.
    void initView(const Cmd::CharacterMainData& before, const Cmd::CharacterMainData& after);
    // The same with the stored main record (still the one before the
    // level-up) as the one before; nothing without either record.
    void initView(const Cmd::CharacterMainData* after);
    // The same from a battle's or a sweep's reward: the levels, the stamina
    // and the second value before and after.
    void initView(const stBattleReward& reward);

    // Whether the popup was opened on leaving a battle (else after a sweep);
    // confirming one opened in a battle tells the scripts nothing.
    virtual bool getInBattle() const { return _inBattle; }
    virtual void setInBattle(bool inBattle) { _inBattle = inBattle; }

    // Tag 1 shares (the share card "ShareStar" on the popup), tag 8 confirms.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // A share succeeded: both share buttons are disabled.
    void shareSuccCallBack();
    // The shine on the preview icon.
    void unLockEffect();
    // After the base: the share or the OK group of the layout in use.
    void completedAnimationSequenceNamed(const char* name) override;

    uint32_t getOldLevel() const { return _oldLevel; }
    uint32_t getNewLevel() const { return _newLevel; }
    uint32_t getOldTili() const { return _oldTili; }
    uint32_t getNewTili() const { return _newTili; }
    bool isLargeUI() const { return _largeUI; }
    // The shine, once made.
    AnimateNode* getShine() const { return _shine; }

    // The popup shown on the node (the top UI layer), or null.
    static RoleLevelUp* findOn(engine::Node* parent);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // What every form shows: levels, stamina and the second value before and after.
    struct Values {
        uint32_t oldLevel = 0;
        uint32_t newLevel = 0;
        uint32_t oldTili = 0;
        uint32_t newTili = 0;
        uint32_t oldSecond = 0;
        uint32_t newSecond = 0;
    };
    void fill(const Values& values);
    // The preview row for the new level, when function 43 is open.
    void showPreview(uint32_t newLevel);

    engine::LabelTTF* _oldLevelLabel = nullptr;       // retained
    engine::LabelTTF* _newLevelLabel = nullptr;       // retained
    engine::LabelTTF* _oldTiliLabel = nullptr;        // retained
    engine::LabelTTF* _newTiliLabel = nullptr;        // retained
    engine::LabelTTF* _oldMaxTiliLabel = nullptr;     // retained
    engine::LabelTTF* _newMaxTiliLabel = nullptr;     // retained
    engine::LabelBMFont* _oldMaxLabel = nullptr;      // retained
    engine::LabelBMFont* _newMaxLabel = nullptr;      // retained
    engine::ControlButton* _confirmBtn = nullptr;     // retained
    engine::LabelTTF* _okWriting = nullptr;           // retained
    engine::Node* _smallUINode = nullptr;             // retained
    engine::Node* _largeUINode = nullptr;             // retained
    engine::LabelTTF* _title = nullptr;               // retained
    engine::LabelTTF* _desc = nullptr;                // retained
    engine::Sprite* _icon = nullptr;                  // retained
    engine::Node* _shareNode = nullptr;               // retained
    engine::Node* _okBtnNode = nullptr;               // retained
    engine::Node* _shareNodeLarge = nullptr;          // retained
    engine::Node* _okBtnNodeLarge = nullptr;          // retained
    engine::ControlButton* _shareBtn = nullptr;       // retained
    engine::ControlButton* _shareBtnLarge = nullptr;  // retained
    ui::PanelBinding _members;                        // the layout members above, by name
    AnimateNode* _shine = nullptr;                    // retained
    uint32_t _oldLevel = 0;
    uint32_t _newLevel = 0;
    uint32_t _oldTili = 0;
    uint32_t _newTili = 0;
    bool _inBattle = false;
    bool _largeUI = false;
};
