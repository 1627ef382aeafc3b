#pragma once
// One stage of the elite strip (layout "ChoosePassNewCell"): the boss
// portrait, the attempts or purchases left, the lock, the unlock level, the
// new mark and the stars, drawn from the dungeon store.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ElitePassCell : public CCBIPanel, public AnimateCompletedDelegate {
    ZOV_PANEL(ElitePassCell, CCBIPanel)

  public:
    static constexpr int kStarTag = 1000;
    static constexpr float kStarScale = 0.7f;

    ElitePassCell();
    ~ElitePassCell() override;

    void onCreate() override;
    // Drops the star node, which holds the cell as its delegate.
    void onExit() override;
    // The index-th stage of that chapter.
    void updateLayer(int chapter, int index);
    void updateLayer();
    void setSelect(bool selected);

    int32_t getStage() const { return _stage; }
    HeroHeader* getHeader() const { return _header; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    void completedAnimationSequenceNamed(const char* name) override;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

  private:
    engine::Node* _selectTip = nullptr;        // retained
    engine::Node* _unselectTip = nullptr;      // retained
    engine::Node* _headHost = nullptr;         // retained
    engine::Sprite* _newOpenTip = nullptr;     // retained
    engine::Node* _starHost = nullptr;         // retained
    engine::Node* _lockIcon = nullptr;         // retained
    engine::LabelTTF* _leftTime = nullptr;     // retained
    engine::LabelTTF* _unlockLevel = nullptr;  // retained
    ui::PanelBinding _members;
    HeroHeader* _header = nullptr;
    int32_t _chapter = 0;
    int _index = 0;
    int32_t _stage = 0;
};
