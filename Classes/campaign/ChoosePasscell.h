#pragma once
// The list row of one dungeon stage ("ChoosePassCell"), as the item-source
// lists show it: name, stars, lock level, attempts (or the event stage's
// time) and the boss when the stage has one. The row takes no touches; its
// list handles the selection. Every fill redraws it whole, except the star
// and boss nodes, which stay until the row leaves the stage.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ChoosePasscell : public CCBIPanel, public AnimateCompletedDelegate {
    ZOV_PANEL(ChoosePasscell, CCBIPanel)

  public:
    static constexpr int kStarTag = 1000;
    static constexpr int kBossTag = 10001;
    static constexpr int kBossPortraitTag = 10;
    static constexpr float kStarX = 505.0f;
    static constexpr float kStarY = 61.0f;
    static constexpr float kActivityRefresh = 60.0f;
    static constexpr int kAttemptsZ = 10000;

    ChoosePasscell();

    // The boss unit of a `titleHero` text: its leading number when positive.
    static int bossOf(const std::string& titleHero);

    // Fills the row; attemptsLook shows the attempts, else the event time.
    void updateCellData(int stage, int index, bool unused, bool attemptsLook);
    void refreshActivitydata();
    int getStage() const { return _stage; }
    int getIndex() const { return _index; }
    int getStarNum() const { return _starNum; }
    int getBossUnit() const { return _boss; }
    bool isActivityLook() const { return _activityLook; }
    AnimateNode* getStarNode() const { return _starNode; }
    AnimateNode* getBossNode() const { return _bossNode; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    void JingYingPass(const struct STPassInfo& info);
    void bossAction(bool openWithStars);

    int _stage = 0;
    int _index = 0;
    int _starNum = 0;
    int _boss = 0;
    bool _activityLook = false;
    AnimateNode* _starNode = nullptr;
    AnimateNode* _bossNode = nullptr;

    engine::LabelTTF* _nameLabel = nullptr;
    engine::Node* _jingYingLayer = nullptr;
    engine::Node* _todayNumSprite = nullptr;
    engine::Node* _buyNumSprite = nullptr;
    engine::LabelTTF* _todayNum = nullptr;
    engine::Node* _activityLayer = nullptr;
    engine::LabelTTF* _timeLabel = nullptr;
    engine::LabelTTF* _unlockLevel = nullptr;
    engine::Node* _bossLayer = nullptr;
    engine::Node* _general[4] = {};
    engine::Node* _quality[4] = {};
    ui::PanelBinding _members;
};
