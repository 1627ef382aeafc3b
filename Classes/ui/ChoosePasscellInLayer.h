#pragma once
// The slide-in wrapper of a list row ("ChoosePassCellin"): the row's node
// sits in "BkgNode"; asked to, the wrapper stays hidden for its delay and
// then plays "cellin", else it shows the row at rest at once. It takes no
// touches (its list does).
#include "AnimatedListCell.h"
#include "CCBIPanel.h"

class ChoosePasscellInLayer : public CCBIPanel, public ui::AnimatedListCell {
    ZOV_PANEL(ChoosePasscellInLayer, CCBIPanel)

  public:
    static constexpr float kDefaultDelay = 0.15f;

    ~ChoosePasscellInLayer() override;

    // The row's node replaces whatever "BkgNode" held.
    void setAniCell(engine::Node* node) override;
    engine::Node* getContent() const override { return _content; }
    void setFirstEnter(bool first, float delay) override;
    bool isFirstEnter() const { return _firstEnter; }
    float getDelay() const { return _delay; }
    void refreshView() override;

    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Node* _bkgNode = nullptr;  // retained
    engine::Node* _content = nullptr;
    bool _firstEnter = false;
    float _delay = kDefaultDelay;
};
