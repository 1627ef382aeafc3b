#pragma once
// The card detail pop-up (layout "monsterinfo"): one card of the player with
// its portraits, skills, level, stats, stars and lock state; its buttons
// lock or unlock the card (2006, flipped in the store at once), open the card
// upgrade panel on it, and close (redrawing an open card bag's grid). The
// opener fills it with `updateBaseInfo`. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
class ControlButton;
}  // namespace engine

class MonsterCardInfoPanel : public CCBIPanel {
    ZOV_PANEL(MonsterCardInfoPanel, CCBIPanel)

  public:
    static constexpr const char* kLockedImage = "monsterInfo_Locked.png";
    static constexpr const char* kUnlockedImage = "monsterInfo_unlocked.png";

    MonsterCardInfoPanel();
    ~MonsterCardInfoPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // Nothing: the opener fills the pop-up.
    void refreshView() override {}

    uint64_t getMyId() const { return MyId; }
    void setMyId(uint64_t id) { MyId = id; }

    // Fills every member from the card and its hero, then the lock image.
    void updateBaseInfo(uint64_t cardId);
    // The lock button's normal picture by the card's lock flag.
    void updateLockIcon(uint64_t cardId);

    void clickClose(engine::Ref* sender, unsigned event);
    void clickLock(engine::Ref* sender, unsigned event);
    void clickUpgrade(engine::Ref* sender, unsigned event);

    // The lock picture last asked for; the button shows it when the frame
    // cache holds it.
    const std::string& getLockImage() const { return _lockImage; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* monsterBgImage = nullptr;
    engine::Sprite* topIcon = nullptr;
    engine::Sprite* leftIcon = nullptr;
    engine::Node* monsterName = nullptr;
    engine::Node* monsterSkill = nullptr;
    engine::Node* skillDesc = nullptr;
    engine::Node* teamSkill = nullptr;
    engine::Node* teamSkillDesc = nullptr;
    engine::Node* skillLevel = nullptr;
    engine::Node* mLevel = nullptr;
    engine::Node* mHp = nullptr;
    engine::Node* mAttack = nullptr;
    engine::Node* mDefence = nullptr;
    engine::Node* mCrit = nullptr;
    engine::Node* mToughness = nullptr;
    engine::Node* mSidestep = nullptr;
    engine::Node* mHitRate = nullptr;
    engine::Node* tonglv = nullptr;
    engine::Node* mCurrentExp = nullptr;
    std::array<engine::Sprite*, 5> stars{};  // oneStar ... fiveStar
    engine::ControlButton* lock = nullptr;
    // Bound only: the pop-up never writes them.
    engine::Node* add = nullptr;
    engine::Node* character = nullptr;
    engine::Node* rightIcon = nullptr;
    engine::Node* skillCD = nullptr;
    engine::Node* mMaxExp = nullptr;
    ui::PanelBinding _members;

    uint64_t MyId = 0;
    std::string _lockImage;
};
