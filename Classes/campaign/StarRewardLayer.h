#pragma once
// A chapter's star counter and its two star chests (layout
// "StarRewardLayer"): the stars shown against the chapter's most, each chest
// glowing once its threshold is met and marked once claimed, the preview of a
// chest not yet reached, the claim of one reached, and the stars of a battle
// flying into the counter one by one.
#include <cstdint>
#include <random>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class StarRewardLayer : public CCBIPanel {
    ZOV_PANEL(StarRewardLayer, CCBIPanel)

  public:
    static constexpr int kChestCount = 2;

    StarRewardLayer();
    ~StarRewardLayer() override;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Shows that chapter from its settled stars (pending star animations left out).
    void updateLayer(int32_t chapter);
    // Redraws from the stars shown.
    void updateLayer();
    // Flies count stars from start (world) into the counter from delay on;
    // returns when the last lands plus 0.7 (delay alone for none, 0 when a
    // star cannot be made).
    float showStarFly(int32_t count, const engine::Vec2& start, float delay);
    void addStarNum();
    void buttonCallback(engine::Ref* sender, unsigned event);

    int32_t getChapter() const { return _chapter; }
    uint32_t getShownStars() const { return _shownStars; }
    uint32_t getThreshold(int chest) const { return chest == 1 ? _threshold1 : _threshold2; }
    AnimateNode* getChest(int chest) const { return chest == 1 ? _chest1 : _chest2; }
    engine::Sprite* getClaimedMark(int chest) const { return chest == 1 ? _claimed1 : _claimed2; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The left shift of a flight's curve: 100 to 199.
    void seedShift(uint32_t seed) { _shiftDraw.seed(seed); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _starLabel = nullptr;  // retained
    engine::Node* _chestHost1 = nullptr;     // retained
    engine::Node* _chestHost2 = nullptr;     // retained
    ui::PanelBinding _members;
    AnimateNode* _chest1 = nullptr;
    AnimateNode* _chest2 = nullptr;
    engine::Sprite* _claimed1 = nullptr;
    engine::Sprite* _claimed2 = nullptr;
    int32_t _chapter = 0;
    uint32_t _threshold1 = 99;
    uint32_t _threshold2 = 99;
    uint32_t _shownStars = 0;
    std::minstd_rand _shiftDraw;
    Zov::Connection _starRewards;
};
